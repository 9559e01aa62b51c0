/*
 * Tests Updater::compare's version ordering and the Downloader dialog. This covers the size and
 * time texts, its two-decimal rounding and the files it writes. The text tests set m_startTime by
 * hand and call the progress methods directly, then read the labels by object name. The file tests
 * run real downloads from a local HttpServer into a TempCwd folder and wait for downloadFinished.
 */
#include "Downloader.h"
#include "Updater.h"
#include "httpserver.h"
#include "tempcwd.h"
#include "ui_Downloader.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QtTest>

// Version comparison and the download dialog's texts and files.
class TestDownloader : public QObject
{
    Q_OBJECT

    static QString label(Downloader &d, const char *name) { return d.findChild<QLabel *>(name)->text(); }

private slots:
    void initTestCase() { Q_INIT_RESOURCE(ravelin); }

    // compare(x, y) is true only when x is newer. Parts are compared as numbers, and a part that
    // is not a number counts as 0. When all shared parts match, the version with more parts is
    // newer.
    void compare_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<bool>("newer");
        QTest::newRow("patch") << "1.2.3.4" << "1.2.3.3" << true;
        QTest::newRow("equal") << "1.2.3.4" << "1.2.3.4" << false;
        QTest::newRow("older") << "1.2.3.2" << "1.2.3.3" << false;
        // Read as numbers, 10 beats 9, though as text "1.2.10" would sort first.
        QTest::newRow("numeric not text") << "1.2.10" << "1.2.9" << true;
        // Equal shared parts, so the extra part decides: "1.2.0" is newer than "1.2" even though
        // that part is 0.
        QTest::newRow("longer") << "1.2.0" << "1.2" << true;
        QTest::newRow("shorter") << "1.2" << "1.2.0" << false;
        QTest::newRow("against empty") << "1" << "" << true;
        // Both sides have one part worth 0, so they are equal and the result is not newer.
        QTest::newRow("zero against empty") << "0" << "" << false;
        // Two parts against one, so "0.1" counts as newer.
        QTest::newRow("two parts against empty") << "0.1" << "" << true;
        QTest::newRow("both empty") << "" << "" << false;
        // "a" reads as 0, making "1.a" equal to "1.0".
        QTest::newRow("letters read as 0") << "1.a" << "1.0" << false;
        // The empty middle part reads as 0, giving 1,0,2 against 1,0,1.
        QTest::newRow("empty part") << "1..2" << "1.0.1" << true;
    }
    void compare()
    {
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(bool, newer);
        QCOMPARE(Updater::compare(x, y), newer);
    }

    // Sizes under 1024 bytes are shown in bytes. From 1024 bytes they are shown in whole KB, and
    // from 1048576 in whole MB, with the fraction dropped.
    void sizes_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("text");
        QTest::newRow("bytes") << qint64(10) << qint64(1023) << "Downloading updates (10 bytes of 1023 bytes)";
        QTest::newRow("1 KB") << qint64(1024) << qint64(1024) << "Downloading updates (1 KB of 1 KB)";
        // 1048575 / 1024 = 1023.999, shown as 1023 KB because it stays below the MB threshold.
        QTest::newRow("1023 KB") << qint64(1048575) << qint64(1048575) << "Downloading updates (1023 KB of 1023 KB)";
        QTest::newRow("1 MB") << qint64(1048576) << qint64(1048576) << "Downloading updates (1 MB of 1 MB)";
        // 5000000 / 1048576 = 4.77, shown as 4 MB; 10485760 is exactly 10 MB.
        QTest::newRow("4 of 10 MB") << qint64(5000000) << qint64(10485760) << "Downloading updates (4 MB of 10 MB)";
    }
    void sizes()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(QString, text);
        Downloader d;
        // Setting the start to now keeps the time estimate from affecting this check.
        d.m_startTime = uint(QDateTime::currentSecsSinceEpoch());
        d.updateProgress(received, total);
        QCOMPARE(label(d, "downloadLabel"), text);
        // The bar shows the received share in whole percent, e.g. 5000000 * 100 / 10485760 = 47.
        QCOMPARE(d.m_ui->progressBar->value(), int(received * 100 / total));
    }

    // Over 7200 s the time is given in rounded hours. Over 60 s it is given in rounded minutes,
    // and otherwise in seconds, never less than 1. The unit is singular for 1.
    void timeRemaining_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        // 7201 / 3600 = 2.0003, which rounds to about 2 hours.
        QTest::newRow("7201 s") << qint64(7201) << "about 2 hours";
        QTest::newRow("10800 s") << qint64(10800) << "about 3 hours";
        // Exactly 7200 is not over the hours limit, so it shows 7200 / 60 = 120 minutes.
        QTest::newRow("7200 s") << qint64(7200) << "120 minutes";
        QTest::newRow("90 s") << qint64(90) << "2 minutes";
        // 89 / 60 = 1.48 rounds down to 1 minute, while 90 / 60 = 1.5 rounds up to 2.
        QTest::newRow("89 s") << qint64(89) << "1 minute";
        QTest::newRow("60 s") << qint64(60) << "60 seconds";
        QTest::newRow("2 s") << qint64(2) << "2 seconds";
        QTest::newRow("1 s") << qint64(1) << "1 second";
        // Nothing left still reads as 1 second.
        QTest::newRow("0 s") << qint64(0) << "1 second";
    }
    void timeRemaining()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        Downloader d;
        // Ten seconds in at 1000 bytes a second, `seconds` still to go.
        d.m_startTime = uint(QDateTime::currentSecsSinceEpoch()) - 10;
        // 10000 bytes in 10 s is 1000 bytes a second, so a total of 10000 + seconds * 1000 leaves
        // exactly `seconds` to go.
        d.calculateTimeRemaining(10000, 10000 + seconds * 1000);
        QCOMPARE(label(d, "timeLabel"), QStringLiteral("Time remaining: ") + text);

        Downloader fresh;   // within the first second the label stays
        fresh.m_ui->timeLabel->setText(QStringLiteral("as set"));
        // With no whole second elapsed yet, calculateTimeRemaining leaves the label as it was.
        fresh.m_startTime = uint(QDateTime::currentSecsSinceEpoch());
        fresh.calculateTimeRemaining(10, 100);
        QCOMPARE(label(fresh, "timeLabel"), QStringLiteral("as set"));
    }

    // Rounds to two decimals, half up: 1.234 becomes 1.23 and 1.235001 becomes 1.24.
    void rounding()
    {
        QCOMPARE(Downloader::round(1.234f), 1.23f);
        QCOMPARE(Downloader::round(1.235001f), 1.24f);
        QCOMPARE(Downloader::round(3.0f), 3.0f);
    }

    // Starting a download removes a stale .part file. Finishing replaces release.zip, and the
    // previous release.zip becomes release.zip.old.
    void filesOldPartAndDefaultName()
    {
        TempCwd cwd;
        HttpServer server;
        server.route("/dl/", {200, QByteArray("fresh"), {}, {}, true, -1, 0, 0});
        server.route("/dl/release.zip", {200, QByteArray("new archive"), {}, {}, true, -1, 0, 0});
        // An empty release.zip.old already exists, so the rename has to replace it.
        QFile("release.zip.old").open(QIODevice::WriteOnly);
        QFile existing("release.zip");
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("previous");
        existing.close();
        QFile stale("release.zip.part");
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("stale partial bytes");
        stale.close();

        Downloader d;
        // With custom install procedures the dialog handles no install itself, and it stays
        // hidden.
        d.setUseCustomInstallProcedures(true);
        d.setDownloadDir(QStringLiteral("./"));
        d.setFileName(QStringLiteral("release.zip"));
        QSignalSpy finished(&d, &Downloader::downloadFinished);
        d.startDownload(QUrl(server.url("/dl/release.zip")));
        // The stale partial file is gone as soon as startDownload returns, before any bytes
        // arrive.
        QVERIFY(!QFile::exists("release.zip.part"));
        QTRY_COMPARE(finished.count(), 1);
        QFile done("release.zip");
        QVERIFY(done.open(QIODevice::ReadOnly));
        QCOMPARE(done.readAll(), QByteArray("new archive"));
        QFile old("release.zip.old");
        QVERIFY(old.open(QIODevice::ReadOnly));
        // The old copy holds the bytes that release.zip had before this download.
        QCOMPARE(old.readAll(), QByteArray("previous"));
        QVERIFY(!d.isVisible());

        // A URL ending in "/" gives the default name.
        d.setFileName(QStringLiteral("http://127.0.0.1/dl/").split('/').last());
        d.startDownload(QUrl(server.url("/dl/")));
        QTRY_COMPARE(finished.count(), 2);
        // An empty file name falls back to this default name.
        QVERIFY(QFile::exists("RVL_Update.bin"));
    }

    // A body sent without a known size must still be stored in full and the transfer marked
    // complete.
    void bytesAreStoredWithoutASize()
    {
        TempCwd cwd;
        HttpServer server;
        QByteArray body(300000, 'z');
        server.route("/a.zip", {200, body, {}, {}, false, -1, 30000, 60});
        Downloader d;
        d.setUseCustomInstallProcedures(true);
        d.setDownloadDir(QStringLiteral("./"));
        d.setFileName(QStringLiteral("a.zip"));
        QSignalSpy finished(&d, &Downloader::downloadFinished);
        d.startDownload(QUrl(server.url("/a.zip")));
        // While the size is unknown: a busy bar and an unknown time.
        QTRY_COMPARE(d.m_ui->progressBar->maximum(), 0);
        // Without a total, the time and size labels show their unknown-size texts.
        QCOMPARE(label(d, "timeLabel"), QStringLiteral("Time Remaining: Unknown"));
        QCOMPARE(label(d, "downloadLabel"), QStringLiteral("Downloading Updates..."));
        QTRY_COMPARE(finished.count(), 1);
        // The stored file must be exactly the 300000 bytes served.
        QCOMPARE(QFileInfo("a.zip").size(), qint64(body.size()));
        QVERIFY(d.transferCompleted());
    }
};

QTEST_MAIN(TestDownloader)
#include "tst_texts.moc"
