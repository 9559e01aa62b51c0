// switcher-sim: a simulated HDMI matrix switcher for trying, showing and
// testing the station without hardware.
#include "simserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>

// Starts the simulated switcher. It reads the command line, looks up the model and copies the
// fault switches into a FaultOptions. It then starts a SimServer on the TCP address, optionally
// adds a pseudo-terminal, and runs the event loop until it quits. Exit code 2 means an unknown
// model; 1 means the port could not be bound or the terminal could not be opened. The printed
// listening line carries the real port, so a script can start it with port 0 and read the port
// from stdout.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("switcher-sim"));
    // Ignores SIGPIPE, so writing to a terminal or socket whose reader has gone returns an error
    // instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Simulated HDMI matrix switcher speaking the switcher's line protocol."));
    p.addHelpOption();
    const QCommandLineOption model("model", "Model id to answer PING with (ZX01..ZX52).", "id", "ZX12");
    const QCommandLineOption host("host", "Address to listen on.", "address", "127.0.0.1");
    const QCommandLineOption port("port", "TCP port.", "port", "8080");
    const QCommandLineOption pty("pty", "Also serve a pseudo-terminal (its path is printed).");
    const QCommandLineOption logFile("log", "Write the traffic log to this file instead of stdout.", "file");
    const QCommandLineOption chunk("chunk-bytes", "Cut replies into pieces of this many bytes.", "n", "0");
    const QCommandLineOption pause("chunk-pause-ms", "Pause between reply pieces.", "ms", "0");
    const QCommandLineOption drop("drop-after", "Close the link after this many commands.", "n", "0");
    const QCommandLineOption garbage("garbage-every", "After every n-th reply send a garbage line and a half line.", "n", "0");
    const QCommandLineOption silent("silent", "Answer nothing.");
    const QCommandLineOption rebootAfter("reboot-after", "Reboot after this many commands.", "n", "0");
    const QCommandLineOption rebootMs("reboot-ms", "How long a reboot refuses connections.", "ms", "3000");
    const QCommandLineOption front("front-panel-every", "Change routing on the device every n seconds.", "s", "0");
    p.addOptions({model, host, port, pty, logFile, chunk, pause, drop, garbage, silent, rebootAfter, rebootMs, front});
    p.process(app);

    DeviceProfile profile;
    if (!DeviceProfile::lookup(p.value(model), &profile)) {
        std::fprintf(stderr, "switcher-sim: unknown model %s (known: ZX01..ZX52)\n", qPrintable(p.value(model)));
        return 2;
    }
    FaultOptions faults;
    // toInt() gives 0 for text that is not a number, and 0 leaves the matching fault switched off;
    // for example "--chunk-bytes=abc" sends whole replies.
    faults.chunkBytes = p.value(chunk).toInt();
    faults.chunkPauseMs = p.value(pause).toInt();
    faults.dropAfter = p.value(drop).toInt();
    faults.garbageEvery = p.value(garbage).toInt();
    // Silent is a plain flag that takes no value, so only its presence counts.
    faults.silent = p.isSet(silent);
    faults.rebootAfter = p.value(rebootAfter).toInt();
    faults.rebootMs = p.value(rebootMs).toInt();
    faults.frontPanelEverySec = p.value(front).toInt();

    SimServer server(profile, faults);
    if (p.isSet(logFile))
        server.setLogFile(p.value(logFile));
    const QHostAddress address(p.value(host));
    if (!server.listen(address, quint16(p.value(port).toUInt()))) {
        std::fprintf(stderr, "switcher-sim: cannot listen on %s:%s\n", qPrintable(p.value(host)), qPrintable(p.value(port)));
        return 1;
    }
    // Port 0 picks a free port; the line tells which.
    std::printf("switcher-sim: %s (%d x %d) listening on %s:%u\n", qPrintable(profile.id), profile.inputs,
                profile.outputs, qPrintable(p.value(host)), unsigned(server.port()));
    if (p.isSet(pty)) {
        // openPty returns an empty string when posix_openpt, grantpt or unlockpt fails, which is
        // how the check below tells failure apart.
        const QString path = server.openPty();
        if (path.isEmpty()) {
            std::fprintf(stderr, "switcher-sim: cannot open a pseudo-terminal\n");
            return 1;
        }
        std::printf("pty: %s\n", qPrintable(path));
    }
    // Stdout is fully buffered when it is a pipe, so without this flush a reading script would not
    // see the port or pty lines until app.exec() returns.
    std::fflush(stdout);
    return app.exec();
}
