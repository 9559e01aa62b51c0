/*
 * Checks ReleaseVerifier::verify against statements produced by makeStatement with the test key
 * pair. A fixed 100000-byte archive lives as release.zip in a temporary cwd. Each data row pairs a
 * statement with the bytes on disk, the version the feed offers, the installed version and a
 * fragment expected in the reason, empty when verification must pass. aSecondKeyAndNoKey covers
 * the list of trusted keys itself.
 */
#include "releaseverifier.h"
#include "files.h"
#include "tempcwd.h"
#include "testkeys.h"

#include <QtTest>

using namespace ReleaseVerifier;

// The signed statement beside every release archive.
class TestVerify : public QObject
{
    Q_OBJECT
    TempCwd *cwd = nullptr;
    // Built once in initTestCase and restored to release.zip before each test function.
    QByteArray archive;

    static void writeFile(const QString &path, const QByteArray &bytes) { QVERIFY(TestFiles::write(path, bytes)); }
    // Signs release.zip as it is on disk at the moment of the call; the reason from makeStatement
    // is discarded.
    static QByteArray sign(const QByteArray &secret, const QString &platform, const QString &version)
    {
        QString reason;
        return makeStatement(secret, platform, version, QStringLiteral("release.zip"), &reason);
    }

private slots:
    void initTestCase()
    {
        cwd = new TempCwd;
        // 100000 bytes of a repeating pattern, so one changed byte or a shortened file is
        // detectable.
        for (int i = 0; i < 100000; ++i)
            archive.append(char(i * 31));
    }
    void cleanupTestCase() { delete cwd; }
    void init() { writeFile("release.zip", archive); }

    void cases_data()
    {
        QTest::addColumn<QByteArray>("statement");
        QTest::addColumn<QByteArray>("onDisk");
        QTest::addColumn<QString>("expectedVersion");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("reason");
        // Signing reads release.zip, so the data function writes the pristine archive itself
        // before making statements.
        writeFile("release.zip", archive);
        const QByteArray good = sign(TestKeys::secretKey(), "windows", "1.2.3.4");
        QByteArray changed = archive;
        // Flips the lowest bit of byte 5000 after signing; the statement stays valid but the
        // digest differs.
        changed[5000] = char(changed[5000] ^ 1);
        QByteArray badSignature = good;
        // Sets the third character from the end to '1' if it was '0' and to '0' otherwise, so it
        // always changes.
        badSignature[badSignature.size() - 3] = badSignature.at(badSignature.size() - 3) == '0' ? '1' : '0';
        QByteArray tamperedBody = good;
        tamperedBody.replace("version: 1.2.3.4", "version: 1.2.3.5");

        QTest::newRow("valid") << good << archive << "1.2.3.4" << "1.2.3.3" << "";
        QTest::newRow("untrusted key") << sign(TestKeys::otherSecretKey(), "windows", "1.2.3.4") << archive
                                       << "1.2.3.4" << "1.2.3.3" << "does not trust";
        QTest::newRow("one byte changed") << good << changed << "1.2.3.4" << "1.2.3.3" << "SHA-256";
        QTest::newRow("altered signature") << badSignature << archive << "1.2.3.4" << "1.2.3.3" << "does not match";
        QTest::newRow("altered statement") << tamperedBody << archive << "1.2.3.5" << "1.2.3.3" << "does not match";
        // Prefixing ZZ to the sha256 value makes it undecodable rather than merely wrong.
        QTest::newRow("bad encoding") << QByteArray(good).replace("sha256: ", "sha256: ZZ") << archive << "1.2.3.4"
                                      << "1.2.3.3" << "malformed";
        QTest::newRow("missing statement") << QByteArray() << archive << "1.2.3.4" << "1.2.3.3" << "no signed statement";
        QTest::newRow("not a statement") << QByteArray("<html>404</html>\n") << archive << "1.2.3.4" << "1.2.3.3" << "lines";
        QTest::newRow("wrong platform") << sign(TestKeys::secretKey(), "macos", "1.2.3.4") << archive << "1.2.3.4"
                                        << "1.2.3.3" << "macos";
        QTest::newRow("version mismatch") << good << archive << "1.2.3.5" << "1.2.3.3" << "offers";
        QTest::newRow("older version") << sign(TestKeys::secretKey(), "windows", "1.2.3.2") << archive << "1.2.3.2"
                                       << "1.2.3.3" << "not newer";
        QTest::newRow("same version") << good << archive << "1.2.3.4" << "1.2.3.4" << "not newer";
        // One byte more and, in the next row, one byte fewer than the 100000 the statement signs.
        QTest::newRow("oversized archive") << good << archive + "x" << "1.2.3.4" << "1.2.3.3" << "bytes";
        QTest::newRow("truncated archive") << good << archive.left(99999) << "1.2.3.4" << "1.2.3.3" << "bytes";
        // 5000 extra bytes push the statement past the size the verifier accepts.
        QTest::newRow("oversized statement") << good + QByteArray(5000, '#') << archive << "1.2.3.4" << "1.2.3.3" << "larger";
    }
    void cases()
    {
        QFETCH(QByteArray, statement);
        QFETCH(QByteArray, onDisk);
        QFETCH(QString, expectedVersion);
        QFETCH(QString, installed);
        QFETCH(QString, reason);
        writeFile("release.zip", onDisk);
        // Expectation is platform, offered version, installed version; only the test public key is
        // trusted.
        const Result r = verify(statement, "release.zip", {"windows", expectedVersion, installed}, {TestKeys::publicKey()});
        // An empty reason is contained in every string, so the valid row is checked by ok alone.
        QCOMPARE(r.ok, reason.isEmpty());
        QVERIFY2(r.reason.contains(reason), qPrintable(r.reason));
    }

    void aSecondKeyAndNoKey()
    {
        const QByteArray good = sign(TestKeys::secretKey(), "windows", "2.0");
        // The matching key is second, so a non-matching first key must not cause failure.
        QByteArray otherPk(32, '\x11');
        QVERIFY(verify(good, "release.zip", {"windows", "2.0", "1.0"}, {otherPk, TestKeys::publicKey()}).ok);
        // With no trusted keys, even a good statement is refused.
        const Result none = verify(good, "release.zip", {"windows", "2.0", "1.0"}, {});
        QVERIFY(!none.ok);
        QVERIFY(none.reason.contains("without a release key"));
    }
};

QTEST_GUILESS_MAIN(TestVerify)
#include "tst_verify.moc"
