/*
 * Tests the updater's appcast check against a local HttpServer. For each test a route serves a
 * JSON body of the form {"updates": {"windows": {...}}}. An Updater or the Ravelin registry
 * fetches it, and the test reads back the parsed values or counts the message boxes. BoxAnswerer
 * clicks the scripted answers in the order the boxes appear. http and https opens are routed to
 * openUrl, so a test can see what would have opened in a browser. silentCheck turns notification
 * off and waits for checkingFinished, so parsing can be checked without any box.
 */
#include "Downloader.h"
#include "Ravelin.h"
#include "Updater.h"
#include "boxanswerer.h"
#include "httpserver.h"
#include "tempcwd.h"
#include "updatertest.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

// The appcast check against a local server, with its message boxes answered.
class TestUpdateCheck : public QObject
{
    Q_OBJECT
    QList<QUrl> opened;

    // Wraps one release object in the "updates" / "windows" nesting the updater reads.
    static QByteArray appcast(const QJsonObject &release)
    {
        return QJsonDocument(QJsonObject{{"updates", QJsonObject{{"windows", release}}}}).toJson();
    }
    // A 200 route with the given body; the other fields stay at the values every plain route here
    // uses.
    static HttpServer::Route ok(const QByteArray &body) { return {200, body, {}, {}, true, -1, 0, 0}; }
    // One check that shows no box, run to its end.
    static bool silentCheck(Updater &u, const QString &url)
    {
        u.setUrl(url);
        u.setNotifyOnUpdate(false);
        QSignalSpy done(&u, &Updater::checkingFinished);
        u.checkForUpdates();
        // Returns false if checkingFinished does not arrive within 5 s.
        return done.wait(5000);
    }

public slots:
    // Registered for http and https in initTestCase, so QDesktopServices::openUrl lands here
    // instead of a browser.
    void openUrl(const QUrl &url) { opened << url; }

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(ravelin);
        // Here no updater window stays open behind the boxes, as it does in the program.
        QApplication::setQuitOnLastWindowClosed(false);
        // This name is what the boxes and the request header are expected to carry.
        QCoreApplication::setApplicationName(QStringLiteral("更新程序"));
        QDesktopServices::setUrlHandler("http", this, "openUrl");
        QDesktopServices::setUrlHandler("https", this, "openUrl");
    }

    // Only a string latest-version is taken. Under any other shape of body, or with no "windows"
    // entry, the values come back empty.
    void readingRules_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QString>("changelog");
        QTest::addColumn<QString>("download");
        QTest::newRow("complete") << appcast({{"latest-version", "1.2.3.4"}, {"changelog", "<b>new</b>"},
                                              {"download-url", "http://h/release.zip"}, {"open-url", ""}})
                                  << "1.2.3.4" << "<b>new</b>" << "http://h/release.zip";
        // A numeric latest-version is ignored, while a changelog in the same object is still read.
        QTest::newRow("number version") << appcast({{"latest-version", 1.5}, {"changelog", "x"}}) << "" << "x" << "";
        QTest::newRow("other platform") << QJsonDocument(QJsonObject{{"updates", QJsonObject{{"linux", QJsonObject{{"latest-version", "9"}}}}}}).toJson()
                                        << "" << "" << "";
        // A body that is not an object, or an "updates" that is not an object, yields no values at
        // all.
        QTest::newRow("array top") << QByteArray("[1,2]") << "" << "" << "";
        QTest::newRow("updates not object") << QByteArray(R"({"updates": 5})") << "" << "" << "";
    }
    void readingRules()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, latest);
        QFETCH(QString, changelog);
        QFETCH(QString, download);
        HttpServer server;
        server.route("/a.json", ok(body));
        Updater u;
        QVERIFY(silentCheck(u, server.url("/a.json")));
        QCOMPARE(u.latestVersion(), latest);
        QCOMPARE(u.changelog(), changelog);
        QCOMPARE(u.downloadUrl(), download);
        QCOMPARE(u.updateAvailable(), !latest.isEmpty());   // the module version is empty here
        // Checks the prefix of the User-Agent on the first request the server recorded.
        QVERIFY(server.userAgents.value(0).startsWith("\xe6\x9b\xb4\xe6\x96\xb0\xe7\xa8\x8b\xe5\xba\x8f/"));
    }

    // After one good check, a server error, a 404, broken JSON and a body of 1 MiB plus 10 bytes
    // each still end the check. They report no update and leave the earlier version and changelog
    // in place.
    void failuresKeepEarlierValues()
    {
        HttpServer server;
        server.route("/a.json", ok(appcast({{"latest-version", "2.0"}, {"changelog", "first"}})));
        Updater u;
        QVERIFY(silentCheck(u, server.url("/a.json")));
        for (const HttpServer::Route &r : {HttpServer::Route{500, "oops", {}, {}, true, -1, 0, 0},
                                           HttpServer::Route{404, "", {}, {}, true, -1, 0, 0}, ok("{not json"),
                                           ok(QByteArray(1024 * 1024 + 10, ' '))}) {
            server.route("/a.json", r);
            QVERIFY(silentCheck(u, server.url("/a.json")));
            QVERIFY(!u.updateAvailable());
            QCOMPARE(u.latestVersion(), QStringLiteral("2.0"));
            QCOMPARE(u.changelog(), QStringLiteral("first"));
        }
    }

    // mandatory-update is kept when absent and set from a boolean, while a non-boolean value
    // clears it to false.
    void mandatoryFlagKeptWhenAbsent()
    {
        HttpServer server;
        server.route("/a.json", ok(appcast({{"latest-version", "2.0"}, {"mandatory-update", true}})));
        Updater u;
        QVERIFY(silentCheck(u, server.url("/a.json")));
        QVERIFY(u.mandatoryUpdate());
        server.route("/a.json", ok(appcast({{"latest-version", "2.0"}})));
        QVERIFY(silentCheck(u, server.url("/a.json")));
        QVERIFY(u.mandatoryUpdate());
        server.route("/a.json", ok(appcast({{"latest-version", "2.0"}, {"mandatory-update", "yes"}})));
        QVERIFY(silentCheck(u, server.url("/a.json")));
        QVERIFY(!u.mandatoryUpdate());
    }

    void redirectsAndTheirBound()
    {
        HttpServer server;
        server.route("/old.json", {302, "", {}, "/new.json", true, -1, 0, 0});
        server.route("/new.json", ok(appcast({{"latest-version", "3.0"}})));
        server.route("/loop.json", {302, "", {}, "/loop.json", true, -1, 0, 0});
        // Ravelin is a process-wide registry that keeps one checker per URL and is queried by the
        // URL first given.
        Ravelin &r = Ravelin::getInstance();
        QSignalSpy done(&r, &Ravelin::checkingFinished);
        const QString url = server.url("/old.json");
        r.setNotifyOnUpdate(url, false);
        r.checkForUpdates(url);
        QTRY_COMPARE(done.count(), 1);
        // checkingFinished carries the URL that answered after the redirect, while the getters
        // still use the original URL.
        QCOMPARE(done.at(0).at(0).toString(), server.url("/new.json"));
        QCOMPARE(r.getLatestVersion(url), QStringLiteral("3.0"));

        const QString loop = server.url("/loop.json");
        r.setNotifyOnUpdate(loop, false);
        r.checkForUpdates(loop);
        // A redirect to itself must still end the check, allowing up to 10 s, and report no
        // update.
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, 10000);
        QVERIFY(!r.getUpdateAvailable(loop));
        // The number of requests to the looping URL stays bounded, at no more than 12.
        QVERIFY(server.requested.count("/loop.json") <= 12);
    }

    void registryKeepsOneCheckerPerUrl()
    {
        Ravelin &r = Ravelin::getInstance();
        // Port 1 is never contacted because no check is run; only the per-URL registry is tested.
        r.setModuleName(QStringLiteral("http://127.0.0.1:1/one"), QStringLiteral("first"));
        r.setModuleName(QStringLiteral("http://127.0.0.1:1/two"), QStringLiteral("second"));
        QCOMPARE(r.getModuleName(QStringLiteral("http://127.0.0.1:1/one")), QStringLiteral("first"));
        QCOMPARE(r.getModuleName(QStringLiteral("http://127.0.0.1:1/two")), QStringLiteral("second"));
        // Each URL gets its own Downloader.
        QVERIFY(r.getDownloader(QStringLiteral("http://127.0.0.1:1/one")) != r.getDownloader(QStringLiteral("http://127.0.0.1:1/two")));
    }

    // A box appears on a found update only when notify-on-update is on. A box saying the version
    // is current appears only when notify-on-finish is on and there is no update.
    void notifyCombinations_data()
    {
        QTest::addColumn<bool>("onUpdate");
        QTest::addColumn<bool>("onFinish");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QString>("box");
        QTest::newRow("both off, update") << false << false << "9.0" << "";
        QTest::newRow("both off, none") << false << false << "" << "";
        QTest::newRow("update on") << true << false << "9.0" << "Version 9.0 of \xe6\x9b\xb4\xe6\x96\xb0\xe7\xa8\x8b\xe5\xba\x8f has been released!";
        QTest::newRow("finish on, none") << false << true << "" << "Congratulations! You are running the latest version of \xe6\x9b\xb4\xe6\x96\xb0\xe7\xa8\x8b\xe5\xba\x8f";
        // With no latest version there is nothing to announce, so notify-on-update alone shows no
        // box.
        QTest::newRow("update on, none") << true << false << "" << "";
    }
    void notifyCombinations()
    {
        QFETCH(bool, onUpdate);
        QFETCH(bool, onFinish);
        QFETCH(QString, latest);
        QFETCH(QString, box);
        HttpServer server;
        server.route("/a.json", ok(appcast({{"latest-version", latest}})));
        Updater u;
        u.setUrl(server.url("/a.json"));
        u.setNotifyOnUpdate(onUpdate);
        u.setNotifyOnFinish(onFinish);
        // No and Close answer any box without starting a download.
        BoxAnswerer answer({QMessageBox::No, QMessageBox::Close});
        QSignalSpy done(&u, &Updater::checkingFinished);
        u.checkForUpdates();
        QTRY_COMPARE(done.count(), 1);
        // The box text is the expected sentence wrapped in an h3 heading.
        QCOMPARE(answer.seen.size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty())
            QCOMPARE(answer.seen.at(0).text, QStringLiteral("<h3>") + box + QStringLiteral("</h3>"));
    }

    // When open-url is set, answering Yes opens that URL, and no download begins.
    void openUrlInsteadOfDownloading()
    {
        HttpServer server;
        server.route("/a.json", ok(appcast({{"latest-version", "9.0"}, {"open-url", "http://example.invalid/get"},
                                           {"download-url", server.url("/release.zip")}})));
        Updater u;
        u.setUrl(server.url("/a.json"));
        QSignalSpy begin(&u, &Updater::downloadBegin);
        BoxAnswerer answer({QMessageBox::Yes});
        // opened is a member, so it is cleared to count only this test's opens.
        opened.clear();
        u.checkForUpdates();
        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(opened.at(0), QUrl("http://example.invalid/get"));
        // Gives a download time to start if one were going to, before checking that none did.
        QTest::qWait(200);
        QCOMPARE(begin.count(), 0);
        QVERIFY(!server.requested.contains("/release.zip"));
    }

    // Answering No to a mandatory release quits the application, and the box's informative text
    // mentions that the update is mandatory.
    void noOnAMandatoryReleaseQuits()
    {
        HttpServer server;
        server.route("/a.json", ok(appcast({{"latest-version", "9.0"}, {"mandatory-update", true}})));
        Updater u;
        u.setUrl(server.url("/a.json"));
        {
            BoxAnswerer answer({QMessageBox::No});
            u.checkForUpdates();
            // runUntilQuit must give 0 here, matching the quit after No.
            QCOMPARE(runUntilQuit(5000), 0);
            QCOMPARE(answer.seen.size(), 1);
            QVERIFY(answer.seen.at(0).informative.contains("mandatory"));
        }

        // The same No on a release that is not mandatory must not end in that quit.
        server.route("/a.json", ok(appcast({{"latest-version", "9.0"}, {"mandatory-update", false}})));
        BoxAnswerer again({QMessageBox::No});
        u.checkForUpdates();
        QCOMPARE(runUntilQuit(1500), 99);
        QCOMPARE(again.seen.size(), 1);
    }
};

QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
