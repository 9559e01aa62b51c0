/*
 * Sets up Qt and its resources, creates the update window and runs the event loop until quit.
 */
#include "Window.h"

#include <QApplication>
#include <QDebug>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(ravelin);
    QApplication::setApplicationName(QStringLiteral("更新程序"));
    qDebug() << "run update.exe";
    Window window;
    return app.exec();
}
