/*
 * Runs the whole updater end to end against a local HTTP server inside a temporary working
 * directory. Each test publishes an update feed, a release zip and its signed statement, then
 * starts a Window with the installed version, the id of a running `sleep` process and the feed
 * URL. Message boxes are answered in order through BoxAnswerer. init lays down the old
 * installation (Tarvex, sub/file.txt) and starts the process; cleanup kills it and deletes server
 * and cwd. Outcomes are read from the files left in the cwd, the boxes seen, the process state and
 * the paths the server was asked for.
 */
#include "Window.h"
#include "boxanswerer.h"
#include "httpserver.h"
#include "releaseverifier.h"
#include "files.h"
#include "tempcwd.h"
#include "testkeys.h"
#include "updatertest.h"
#include "zipmaker.h"

#include <QJsonDocument>
#include <QProcess>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

// The whole updater as an operator meets it: silent check, window, offer,
// download with the station ended, verification, installation, the end.
class TestUpdateFlow : public QObject
{
    Q_OBJECT
    TempCwd *cwd = nullptr;
    HttpServer *server = nullptr;
    // Its process id goes to the updater; a completed install is expected to end it, and every
    // other path leaves it running.
    QProcess *station = nullptr;

    static void writeFile(const QString &path, const QByteArray &bytes) { QVERIFY(TestFiles::write(path, bytes)); }
    static QByteArray readFile(const QString &path) { return TestFiles::read(path); }

    // Publishes `version` with the archive and its statement on the server.
    void publish(const QString &version, const QByteArray &zip, const QByteArray &statement)
    {
        // Together with the next statement this builds the feed {"updates": {"windows":
        // {latest-version, changelog, download-url}}} that the Window reads.
        const QJsonObject release{{"latest-version", version}, {"changelog", "<p>Better routing</p>"},
                                  {"download-url", server->url("/files/release.zip")}};
        server->route("/tarvex/updates.json",
                      {200, QJsonDocument(QJsonObject{{"updates", QJsonObject{{"windows", release}}}}).toJson(), {}, {}, true, -1, 0, 0});
        server->route("/files/release.zip", {200, zip, {}, {}, true, -1, 0, 0});
        // A null statement removes the .sig route, so the updater's request for it fails;
        // makeRelease itself always fills the statement.
        if (statement.isNull())
            server->remove("/files/release.zip.sig");
        else
            server->route("/files/release.zip.sig", {200, statement, {}, {}, true, -1, 0, 0});
    }
    // The archive has a top-level release/ folder holding the new files. The statement is signed
    // over the zip on disk while the scratch directory still exists, and the bytes are read back
    // before QTemporaryDir deletes it on return; the signing reason is ignored.
    QByteArray makeRelease(const QString &version, QByteArray *statement)
    {
        QTemporaryDir scratch;
        const QString zipPath = scratch.filePath("release.zip");
        ZipMaker::write(zipPath, {{"release/Tarvex", "new station " + version.toLatin1(), ZipMaker::Entry::File},
                                  {"release/sub/file.txt", "new file", ZipMaker::Entry::File},
                                  {"release/added.txt", "added", ZipMaker::Entry::File}});
        QString reason;
        *statement = ReleaseVerifier::makeStatement(TestKeys::secretKey(), "windows", version, zipPath, &reason);
        return readFile(zipPath);
    }
    Window *startUpdater()
    {
        return new Window({QStringLiteral("update"), QStringLiteral("1.2.3.3"), QString::number(station->processId()),
                           server->url("/tarvex/updates.json")});
    }
    bool clickUpdateNow(Window *w)
    {
        // The window only appears after the silent check finds an offer; 5 s bounds that wait.
        if (!QTest::qWaitFor([w] { return w->isVisible(); }, 5000))
            return false;
        // Clicking this button is what leads to the offer box that BoxAnswerer answers.
        w->findChild<QPushButton *>("checkButton")->click();
        return true;
    }

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(ravelin);
        // A non-ASCII application name, checked later in the window title and in the offer text.
        QCoreApplication::setApplicationName(QStringLiteral("更新程序"));
    }
    void init()
    {
        cwd = new TempCwd;
        server = new HttpServer;
        writeFile("Tarvex", "old station");
        writeFile("sub/file.txt", "old file");
        station = new QProcess;
        // Sixty seconds outlasts every runUntilQuit timeout used here, so the process is still
        // alive when the updater acts on it.
        station->start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(station->waitForStarted());
    }
    void cleanup()
    {
        station->kill();
        station->waitForFinished();
        delete station;
        delete server;
        delete cwd;
    }

    void installsAVerifiedRelease()
    {
        QByteArray statement;
        publish("1.2.3.4", makeRelease("1.2.3.4", &statement), statement);
        // A single Yes answers the offer; any further box would make seen.size() differ from 1.
        BoxAnswerer answer({QMessageBox::Yes});
        QScopedPointer<Window> w(startUpdater());
        QVERIFY(clickUpdateNow(w.data()));
        QCOMPARE(w->windowTitle(), QString::fromUtf8("更新程序"));
        // 0 means the updater asked the application to quit; 99 would mean the 20 s ran out.
        QCOMPARE(runUntilQuit(20000), 0);
        QCOMPARE(answer.seen.size(), 1);
        QCOMPARE(answer.seen.at(0).text, QString::fromUtf8("<h3>Version 1.2.3.4 of 更新程序 has been released!</h3>"));
        QCOMPARE(readFile("Tarvex"), QByteArray("new station 1.2.3.4"));
        QCOMPARE(readFile("sub/file.txt"), QByteArray("new file"));
        QCOMPARE(readFile("added.txt"), QByteArray("added"));
        // The unpacked release folder and the downloaded zip are both removed after installing.
        QVERIFY(!QFile::exists("release"));
        QVERIFY(!QFile::exists("release.zip"));
        QTRY_COMPARE(station->state(), QProcess::NotRunning);   // the station was ended
        // CrashExit shows the process was killed rather than finishing its sleep.
        QCOMPARE(station->exitStatus(), QProcess::CrashExit);
        QVERIFY(server->requested.contains("/files/release.zip.sig"));
    }

    void refusedArchivesLeaveTheInstallationUnchanged_data()
    {
        // Each row names one way the download or its statement goes wrong; all must end with the
        // old files intact.
        QTest::addColumn<QString>("fault");
        QTest::newRow("tampered archive") << "tampered";
        QTest::newRow("missing statement") << "nostatement";
        QTest::newRow("downgrade") << "older";
        QTest::newRow("transfer cut off") << "cut";
        QTest::newRow("longer than signed") << "longer";
        QTest::newRow("server error") << "500";
    }
    void refusedArchivesLeaveTheInstallationUnchanged()
    {
        QFETCH(QString, fault);
        QByteArray statement;
        const QString version = fault == "older" ? QStringLiteral("1.2.3.2") : QStringLiteral("1.2.3.4");
        QByteArray zip = makeRelease(version, &statement);
        if (fault == "tampered")
            zip[zip.size() / 2] = char(zip.at(zip.size() / 2) ^ 0x20);
        // The longer row appends 4096 bytes after signing, so the transfer exceeds the signed
        // length.
        publish(version, fault == "longer" ? zip + QByteArray(4096, 'x') : zip,
                fault == "nostatement" ? QByteArray() : statement);
        if (fault == "cut")
            server->route("/files/release.zip", {200, zip, {}, {}, true, zip.size() / 2, 0, 0});
        if (fault == "500")
            server->route("/files/release.zip", {500, "broken", {}, {}, true, -1, 0, 0});

        // Yes accepts the offer, Ok dismisses the refusal box that must follow.
        BoxAnswerer answer({QMessageBox::Yes, QMessageBox::Ok});
        QScopedPointer<Window> w(startUpdater());
        QVERIFY(clickUpdateNow(w.data()));
        QCOMPARE(runUntilQuit(20000), 0);
        QCOMPARE(answer.seen.size(), 2);
        QVERIFY2(answer.seen.at(1).text.contains("not installed and the installation is unchanged"),
                 qPrintable(answer.seen.at(1).text));
        QCOMPARE(readFile("Tarvex"), QByteArray("old station"));
        QCOMPARE(readFile("sub/file.txt"), QByteArray("old file"));
        QVERIFY(!QFile::exists("added.txt"));
        QVERIFY(!QFile::exists("release"));
        QVERIFY(!QFile::exists("release.zip"));
    }

    void cancellingTheDownload()
    {
        QByteArray statement;
        const QByteArray zip = makeRelease("1.2.3.4", &statement);
        publish("1.2.3.4", zip, statement);
        // 64 and 100 slow the archive so the transfer is still running when the timer below fires.
        server->route("/files/release.zip", {200, zip, {}, {}, true, -1, 64, 100});   // a slow drip
        // Yes to the offer, Yes to the cancel confirmation, Ok to the final notice.
        BoxAnswerer answer({QMessageBox::Yes, QMessageBox::Yes, QMessageBox::Ok});
        QScopedPointer<Window> w(startUpdater());
        QVERIFY(clickUpdateNow(w.data()));
        // After 800 ms, finds the visible top-level widget named Downloader and presses its stop
        // button.
        QTimer::singleShot(800, this, [] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String("Downloader") && top->isVisible())
                    top->findChild<QPushButton *>("stopButton")->click();
        });
        QCOMPARE(runUntilQuit(20000), 0);
        QCOMPARE(answer.seen.size(), 3);
        QVERIFY(answer.seen.at(1).text.startsWith("Are you sure you want to cancel the download?"));
        QVERIFY(answer.seen.at(2).text.contains("not installed"));
        QCOMPARE(readFile("Tarvex"), QByteArray("old station"));
        QVERIFY(!QFile::exists("release.zip"));
    }

    void sameVersionEndsSilently()
    {
        // Published equals installed; the archive and statement bodies are never requested in this
        // case.
        publish("1.2.3.3", "zip", "statement");
        BoxAnswerer answer({});
        QScopedPointer<Window> w(startUpdater());
        QCOMPARE(runUntilQuit(10000), 0);
        QVERIFY(!w->isVisible());
        QCOMPARE(answer.seen.size(), 0);
        // No install happened, so the process was left alone.
        QCOMPARE(station->state(), QProcess::Running);
    }

    void olderPublishedVersionStillShowsTheWindow()
    {
        publish("1.2.3.2", "zip", "statement");
        QScopedPointer<Window> w(startUpdater());
        // An older published version still opens the window; the download is what refuses it.
        QTRY_VERIFY(w->isVisible());
        // The changelog HTML appears as plain text.
        QTRY_COMPARE(w->findChild<QTextBrowser *>("changelogText")->toPlainText(), QStringLiteral("Better routing"));
        w->findChild<QPushButton *>("closeButton")->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(station->state(), QProcess::Running);
    }

    void noUrlShowsAnErrorAndNoWindow()
    {
        BoxAnswerer answer({QMessageBox::Ok});
        // Only mode and version: no feed URL at all.
        QScopedPointer<Window> w(new Window({QStringLiteral("update"), QStringLiteral("1.2.3.3")}));
        QCOMPARE(answer.seen.size(), 1);
        QCOMPARE(answer.seen.at(0).title, QStringLiteral("error"));
        QCOMPARE(answer.seen.at(0).text, QStringLiteral("url is empty"));
        QCOMPARE(runUntilQuit(5000), 0);   // the program ends
        QVERIFY(!w->isVisible());
        // The error stops the updater before any network request.
        QVERIFY(server->requested.isEmpty());
    }
};

QTEST_MAIN(TestUpdateFlow)
#include "tst_updateflow.moc"
