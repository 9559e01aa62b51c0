// tarvex-screenshot: renders the station's main window, connected to the
// switcher simulator, with a chosen page for a chosen model into a PNG.
//
//   tarvex-screenshot --model ZX12 --page 0 --out setting.png [--disconnected] [--chinese] [--click NAME]
#include "simprocess.h"
#include "stationwindow.h"
#include "tempcwd.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QPainter>
#include <QQuickItemGrabResult>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Both variables are set before the application object exists, so the platform plugin and
    // Quick backend need no display or GPU.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3.3"));
    // Debug messages are dropped and all other messages go to stderr. stdout therefore carries
    // only the file name printed on success.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &msg) {
        if (type != QtDebugMsg)
            std::fprintf(stderr, "%s\n", qPrintable(msg));
    });

    QCommandLineParser p;
    p.addHelpOption();
    const QCommandLineOption model("model", "Model the simulator answers with.", "id", "ZX12");
    const QCommandLineOption page("page", "Page index to show (0..6).", "n", "0");
    const QCommandLineOption out("out", "PNG file to write.", "file", "tarvex.png");
    const QCommandLineOption disconnected("disconnected", "Do not connect.");
    const QCommandLineOption chinese("chinese", "Switch the UI to Simplified Chinese first.");
    const QCommandLineOption click("click", "Click the item with this object name before the picture (repeatable).", "name");
    p.addOptions({model, page, out, disconnected, chinese, click});
    p.process(app);

    // setting.data is read relative to the working directory, so a throwaway folder holds it. The
    // stored connectType 1 and loopback address make the window start on the network choice.
    TempCwd cwd;
    QFile settings(QStringLiteral("setting.data"));
    settings.open(QIODevice::WriteOnly);
    settings.write(R"({"connectType":1,"currentIP":"127.0.0.1"})");
    settings.close();

    // The simulator is started even with --disconnected, but only a connecting run waits for it
    // and requires port 8080.
    SimProcess sim({QStringLiteral("--model"), p.value(model)}, 8080);
    if (!p.isSet(disconnected) && sim.waitReady() != 8080) {
        std::fprintf(stderr, "tarvex-screenshot: the simulator did not start on 8080\n");
        return 1;
    }
    StationWindow w;
    if (!w.window)
        return 1;
    AppContext &ctx = AppContext::Instance();
    if (p.isSet(chinese))
        ctx.changeLangeuageZhCN(true);
    if (!p.isSet(disconnected)) {
        w.click(QStringLiteral("connectButton"));
        // Connecting counts as done once the controller reports the requested model id, within 10
        // s.
        if (!QTest::qWaitFor([&] { return ctx.mode() == p.value(model); }, 10000)) {
            std::fprintf(stderr, "tarvex-screenshot: no identity from the simulator\n");
            return 1;
        }
        // The three address queries go out and get 1.5 s to be answered before the page tab is
        // clicked.
        ctx.sendCmd_GetIP();
        ctx.sendCmd_GetIPMask();
        ctx.sendCmd_GetIPGateway();
        QTest::qWait(1500);
        // Tab object names are "tab_" plus the index, so --page 3 clicks "tab_3".
        w.click(QStringLiteral("tab_%1").arg(p.value(page)));
    }
    // Clicks run in the order given, each followed by 300 ms. A missing item is reported but does
    // not stop the run.
    for (const QString &name : p.values(click)) {
        if (!w.click(name))
            std::fprintf(stderr, "tarvex-screenshot: no visible item named %s\n", qPrintable(name));
        QTest::qWait(300);
    }
    QTest::qWait(300);
    QImage image = w.window->grabWindow();
    if (image.isNull()) {
        // Some scene graph backends cannot grab the window; grab its content instead.
        QSharedPointer<QQuickItemGrabResult> grab = w.window->contentItem()->grabToImage();
        if (grab && QTest::qWaitFor([&] { return !grab->image().isNull(); }, 5000)) {
            // The content grab is painted onto a canvas filled with the window colour, so areas
            // the content leaves uncovered show that colour in the PNG.
            image = QImage(grab->image().size(), QImage::Format_ARGB32);
            image.fill(w.window->color());
            QPainter painter(&image);
            painter.drawImage(0, 0, grab->image());
        }
    }
    if (image.isNull()) {
        std::fprintf(stderr, "tarvex-screenshot: the window could not be grabbed\n");
        return 1;
    }
    if (!image.save(p.value(out), "PNG")) {
        std::fprintf(stderr, "tarvex-screenshot: cannot write %s\n", qPrintable(p.value(out)));
        return 1;
    }
    std::printf("%s\n", qPrintable(p.value(out)));
    // Before exiting, the language is put back to English and any open link is closed.
    if (p.isSet(chinese))
        ctx.changeLangeuageZhCN(false);
    if (ctx.isConnected())
        ctx.disconnectTerminal();
    return 0;
}
