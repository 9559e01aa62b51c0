// Updater benchmark: downloading a large release archive from a loopback
// server against curl fetching the same file in the same run, the updater's
// peak memory for two archive sizes, and unpacking against Debian's unzip.
//
//   bench_download [megabytes]            (default 200)
//   bench_download --fetch <url> <dir>    (child: one download with the updater's dialog)
#include "Downloader.h"
#include "archiveextractor.h"
#include "httpserver.h"
#include "releaseverifier.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>

QList<QByteArray> trustedReleaseKeys() { return {}; }

namespace {

// Outcome of one child run. peakKiB stays -1 unless the child exited with status 0, and main reads
// that as a failed download.
struct Child {
    double seconds = -1;
    long peakKiB = -1;
};

// Runs a program to its end while this process keeps serving; times it and
// reads its peak memory.
Child runChild(const QString &program, const QStringList &args)
{
    // Builds the null-terminated vector that execvp expects: the program first, then each argument
    // as local 8-bit bytes. storage owns those bytes, so the pointers in argv stay valid until
    // exec.
    QByteArray prog = QFile::encodeName(program);
    QList<QByteArray> storage;
    std::vector<char *> argv{prog.data()};
    for (const QString &a : args) {
        storage << a.toLocal8Bit();
    }
    for (QByteArray &s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    // Timing starts before fork, so the figure includes process creation, exec and the child's own
    // start-up, not only the transfer.
    QElapsedTimer t;
    t.start();
    const pid_t pid = fork();
    if (pid == 0) {
        // execvp searches PATH for bare names such as curl and unzip. If exec fails, _exit(127)
        // skips the atexit handlers and static destructors copied from the parent, and the status
        // 127 turns peakKiB into -1.
        execvp(argv[0], argv.data());
        _exit(127);
    }
    Child c;
    int status = 0;
    rusage usage{};
    // Serve while waiting: poll the child and run the event loop.
    for (;;) {
        // With WNOHANG, wait4 returns 0 while the child runs and returns its pid once it has
        // ended, filling usage with that child's totals. A blocking wait would stop the loopback
        // server in this process from answering the child.
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid)
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    c.seconds = double(t.nsecsElapsed()) / 1e9;
    // On Linux ru_maxrss is peak resident size in KiB. A signal or any exit code other than 0
    // gives -1.
    c.peakKiB = (WIFEXITED(status) && WEXITSTATUS(status) == 0) ? usage.ru_maxrss : -1;
    return c;
}

// Writes 8 files of megabytes/8 MiB each, then zips the tree. The division truncates: 200 gives 8
// × 25 = 200 MiB, 50 gives 8 × 6 = 48 MiB, and anything under 8 gives empty files.
void makeArchive(const QString &dir, int megabytes)
{
    QDir().mkpath(dir + "/release/data");
    // A fixed seed rebuilds the same content on every run, so sizes and timings compare across
    // runs.
    QRandomGenerator rng(42);
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    const int files = 8;
    for (int f = 0; f < files; ++f) {
        QFile out(QStringLiteral("%1/release/data/part%2.bin").arg(dir).arg(f));
        out.open(QIODevice::WriteOnly);
        for (int m = 0; m < megabytes / files; ++m) {
            rng.fillRange(reinterpret_cast<quint32 *>(chunk.data()), chunk.size() / 4);
            // Half random, half text-like: the archive compresses a little, like a release does.
            if (m % 2)
                std::memset(chunk.data(), 'a' + m % 26, size_t(chunk.size() / 2));
            out.write(chunk);
        }
    }
    QProcess zip;
    zip.setWorkingDirectory(dir);
    // Running from dir stores paths under release/. -1 is zip's fastest level, and
    // waitForFinished(-1) has no time limit.
    zip.start("zip", {"-q", "-r", "-1", "release.zip", "release"});
    zip.waitForFinished(-1);
}

// Child mode. Exits 0 only when downloadFinished arrived within 600,000 ms (ten minutes) and
// transferCompleted() is true.
int fetch(const QString &url, const QString &dir)
{
    Downloader d;
    d.setUseCustomInstallProcedures(true);
    d.setDownloadDir(dir);
    d.setFileName(QStringLiteral("release.zip"));
    QSignalSpy finished(&d, &Downloader::downloadFinished);
    d.startDownload(QUrl(url));
    if (!finished.wait(600000))
        return 1;
    return d.transferCompleted() ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Set before QApplication is built, because the platform plugin is loaded at construction.
    // This lets the parent and each --fetch child start without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const QStringList args = app.arguments();
    // The benchmark reruns its own executable, so the measured child peak covers one updater
    // download alone.
    if (args.value(1) == QLatin1String("--fetch"))
        return fetch(args.value(2), args.value(3));

    const int megabytes = args.value(1, "200").toInt();
    QTemporaryDir work;
    std::printf("making a %d MB release archive...\n", megabytes);
    makeArchive(work.path(), megabytes);
    // The quarter-size archive is there to show whether the updater's peak memory grows with
    // archive size.
    makeArchive(work.path() + "/small", megabytes / 4);
    const QString archive = work.filePath("release.zip");
    const QString small = work.filePath("small/release.zip");
    const double mb = double(QFileInfo(archive).size()) / (1 << 20);

    HttpServer server;
    // Both archives are served from this process, which is why runChild keeps the event loop
    // turning.
    server.route("/release.zip", {200, {}, archive, {}, true, -1, 0, 0});
    server.route("/small.zip", {200, {}, small, {}, true, -1, 0, 0});

    QList<double> curlTimes, updaterTimes;
    long peakLarge = 0, peakSmall = 0;
    // Each round clears its folders first. Sorting and taking at(1) gives the median of three
    // rounds, e.g. 2.4, 1.9, 2.1 s gives 2.1 s.
    for (int round = 0; round < 3; ++round) {
        QDir(work.filePath("curl")).removeRecursively();
        QDir().mkpath(work.filePath("curl"));
        const Child curl = runChild("curl", {"-s", "-o", work.filePath("curl/release.zip"), server.url("/release.zip")});
        QDir(work.filePath("dl")).removeRecursively();
        QDir().mkpath(work.filePath("dl"));
        const Child updater = runChild(app.applicationFilePath(), {"--fetch", server.url("/release.zip"), work.filePath("dl")});
        if (curl.peakKiB < 0 || updater.peakKiB < 0) {
            std::fprintf(stderr, "a download failed\n");
            return 1;
        }
        curlTimes << curl.seconds;
        updaterTimes << updater.seconds;
        peakLarge = qMax(peakLarge, updater.peakKiB);
    }
    QDir(work.filePath("dl")).removeRecursively();
    QDir().mkpath(work.filePath("dl"));
    peakSmall = runChild(app.applicationFilePath(), {"--fetch", server.url("/small.zip"), work.filePath("dl")}).peakKiB;
    std::sort(curlTimes.begin(), curlTimes.end());
    std::sort(updaterTimes.begin(), updaterTimes.end());
    // Rate is archive MiB divided by median seconds. A ratio of 0.80 means the updater reaches
    // four fifths of curl's rate.
    const double curlRate = mb / curlTimes.at(1), updaterRate = mb / updaterTimes.at(1);
    std::printf("download of %.0f MB: curl %.0f MB/s, updater %.0f MB/s, ratio %.2f (target >= 0.80)\n", mb, curlRate,
                updaterRate, updaterRate / curlRate);
    std::printf("updater peak memory: %.0f MB archive %ld KiB, %.0f MB archive %ld KiB\n", mb, peakLarge,
                double(QFileInfo(small).size()) / (1 << 20), peakSmall);

    QElapsedTimer t;
    t.start();
    qint64 length = 0;
    // Times one SHA-256 pass over the large archive; the digest itself is discarded.
    ReleaseVerifier::sha256OfFile(archive, &length);
    std::printf("verification digest: %.2f s\n", double(t.nsecsElapsed()) / 1e9);

    QList<double> ours, unzipTimes;
    for (int round = 0; round < 3; ++round) {
        QDir(work.filePath("x1")).removeRecursively();
        QDir().mkpath(work.filePath("x1"));
        t.restart();
        // Only the extract call is timed, whereas unzip's time also includes its process start. A
        // failed extraction ends the run with 1.
        if (!ArchiveExtractor::extract(archive, work.filePath("x1")).ok)
            return 1;
        ours << double(t.nsecsElapsed()) / 1e9;
        QDir(work.filePath("x2")).removeRecursively();
        QDir().mkpath(work.filePath("x2"));
        unzipTimes << runChild("unzip", {"-q", "-o", archive, "-d", work.filePath("x2")}).seconds;
    }
    std::sort(ours.begin(), ours.end());
    std::sort(unzipTimes.begin(), unzipTimes.end());
    // Updater time is divided by unzip time, so lower is better; 1.50 allows half again as long.
    std::printf("unpacking: unzip %.2f s, updater %.2f s, ratio %.2f (target <= 1.50)\n", unzipTimes.at(1), ours.at(1),
                ours.at(1) / unzipTimes.at(1));
    return 0;
}
