#include "startup.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    // Every debug message shows where it comes from (QT_MESSAGE_PATTERN overrides).
    qSetMessagePattern(QStringLiteral("%{time hh:mm:ss.zzz} %{file}:%{line} %{function}: %{message}"));
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QGuiApplication app(argc, argv);
    // The product version the build stamps in; the station reports it as its
    // application version.
    QCoreApplication::setApplicationVersion(QStringLiteral(TARVEX_VERSION));
    return Startup::run(app, QUrl(QStringLiteral("qrc:/main.qml")));
}
