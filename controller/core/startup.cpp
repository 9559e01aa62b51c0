#include "startup.h"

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

int Startup::run(QGuiApplication &app, const QUrl &mainDocument)
{
    // The updater is started once per launch. It runs on its own and is
    // never waited for, so it starts as soon as the window has shown its
    // first frame (or right away when there is no window to wait for).
    bool updaterStarted = false;
    auto startUpdater = [&updaterStarted] {
        if (!updaterStarted) {
            updaterStarted = true;
            UpdaterLaunch::start();
        }
    };

    app.setWindowIcon(QIcon(QStringLiteral(":/key.ico")));

    // Serial devices the platform does not enumerate (a simulator's
    // pseudo-terminal, for instance), separated by the path list separator.
    const QString extra = QString::fromLocal8Bit(qgetenv("TARVEX_EXTRA_SERIAL_PORTS"));
    for (const QString &port : extra.split(QDir::listSeparator(), Qt::SkipEmptyParts))
        SerialPortList::addExtraPort(port);

    ModelCatalogue::registerQmlType();
    QQmlApplicationEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("appContext"), &AppContext::Instance());
    AppContext::Instance().setEngine(&engine);

    // Start-up benchmark: report the first frame and leave.
    const bool exitAfterFirstFrame = qEnvironmentVariableIsSet("TARVEX_EXIT_AFTER_FIRST_FRAME");
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreated, &app,
        [&, mainDocument](QObject *obj, const QUrl &objUrl) {
            if (!obj && mainDocument == objUrl) {
                startUpdater();
                QCoreApplication::exit(-1);
                return;
            }
            auto *window = qobject_cast<QQuickWindow *>(obj);
            if (!window) {
                startUpdater();
                return;
            }
            QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&, exitAfterFirstFrame] {
                if (updaterStarted)
                    return;
                startUpdater();
                if (exitAfterFirstFrame) {
                    std::fprintf(stdout, "first-frame\n");
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                }
            }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);

    engine.load(mainDocument);
    const int code = app.exec();
    AppContext::Instance().setEngine(nullptr);
    return code;
}
