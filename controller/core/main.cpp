#include "appcontext.h"
#include "updaterlaunch.h"
#include "link/serialportlist.h"
#include "protocol/modelcatalogue.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(TARVEX_VERSION));

    UpdaterLaunch::start();

    app.setWindowIcon(QIcon(QStringLiteral(":/key.ico")));

    // Serial devices the platform does not enumerate (a simulator's
    // pseudo-terminal, for instance), separated by the path list separator.
    const QByteArray extra = qgetenv("TARVEX_EXTRA_SERIAL_PORTS");
    for (const QString &port : QString::fromLocal8Bit(extra).split(QDir::listSeparator(), Qt::SkipEmptyParts))
        SerialPortList::addExtraPort(port);

    ModelCatalogue::registerQmlType();
    QQmlApplicationEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("appContext"), &AppContext::Instance());
    AppContext::Instance().setEngine(&engine);

    const QUrl url(QStringLiteral("qrc:/main.qml"));
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreated, &app,
        [url](QObject *obj, const QUrl &objUrl) {
            if (!obj && url == objUrl)
                QCoreApplication::exit(-1);
        },
        Qt::QueuedConnection);

    // Start-up benchmark: report the first frame and leave.
    if (qEnvironmentVariableIsSet("TARVEX_EXIT_AFTER_FIRST_FRAME")) {
        QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &app, [&](QObject *obj, const QUrl &) {
            if (auto *window = qobject_cast<QQuickWindow *>(obj))
                QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] {
                    std::fprintf(stdout, "first-frame\n");
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                }, Qt::QueuedConnection);
        });
    }

    engine.load(url);
    return app.exec();
}
