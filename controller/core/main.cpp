#include "startup.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QGuiApplication app(argc, argv);
    // The product version the build stamps in; the station reports it as its
    // application version.
    QCoreApplication::setApplicationVersion(QStringLiteral(TARVEX_VERSION));
    return Startup::run(app, QUrl(QStringLiteral("qrc:/main.qml")));
}
