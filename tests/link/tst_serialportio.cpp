/*
 * Tests SerialportIO on its own over a pseudo-terminal pair: the channel opens the slave side
 * while the test reads and writes the master side. It checks the signal counts for open, close and
 * loss of the device, and that write returns 0 once the link is gone.
 */
#include "link/serialportio.h"
#include "logcapture.h"
#include "pty.h"

#include <QSignalSpy>
#include <QtTest>

class TestSerialportIO : public QObject
{
    Q_OBJECT
private slots:
    void openWriteReadClose()
    {
        PtyPair pty;
        QVERIFY(pty.isValid());
        SerialportIO channel(pty.slavePath(), 115200, nullptr);
        QSignalSpy connected(&channel, &ClientIO::onConnected);
        QSignalSpy disconnected(&channel, &ClientIO::onDisconnected);
        QSignalSpy ready(&channel, &ClientIO::onReadReady);

        QVERIFY(channel.open());
        QCOMPARE(connected.count(), 1);   // emitted before open() returns
        QCOMPARE(disconnected.count(), 0);

        // A successful write returns 1, not the number of bytes written.
        QCOMPARE(channel.write("PING\r\n"), 1);
        QByteArray atDevice;
        QTRY_VERIFY((atDevice += pty.readAvailable()).contains("PING\r\n"));
        QCOMPARE(atDevice, QByteArray("PING\r\n"));

        pty.write("ZX12\r\n");
        QTRY_VERIFY(ready.count() >= 1);
        QByteArray got;
        // Reads can return partial data, so the results are accumulated until all six bytes are
        // in.
        QTRY_VERIFY((got += channel.read()).size() >= 6);
        QCOMPARE(got, QByteArray("ZX12\r\n"));
        QCOMPARE(channel.read(), QByteArray());   // nothing more, and no blocking

        QVERIFY(channel.close());
        QCOMPARE(disconnected.count(), 1);
        // A second close still returns true but emits no further onDisconnected.
        QVERIFY(channel.close());
        QCOMPARE(disconnected.count(), 1);
        QCOMPARE(channel.read(), QByteArray());
    }

    void deviceGoingAwayEndsTheLinkOnce()
    {
        LogCapture log;
        PtyPair pty;
        QVERIFY(pty.isValid());
        SerialportIO channel(pty.slavePath(), 9600, nullptr);
        QSignalSpy disconnected(&channel, &ClientIO::onDisconnected);
        QVERIFY(channel.open());
        // Closing the master side acts as the device going away. It must produce one logged error
        // and one disconnect, never two.
        pty.closeMaster();
        QTRY_COMPARE(disconnected.count(), 1);
        QTest::qWait(200);
        QCOMPARE(disconnected.count(), 1);
        QCOMPARE(log.count(QStringLiteral("SerialportIO::onError")), 1);
        QCOMPARE(channel.write("GetSW\r\n"), 0);
        QVERIFY(log.contains(QStringLiteral("SerialportIO::write")));
    }

    void missingPortReportsOnlyDisconnected()
    {
        SerialportIO channel(QStringLiteral("/dev/tarvex-no-such-port"), 9600, nullptr);
        QSignalSpy connected(&channel, &ClientIO::onConnected);
        QSignalSpy disconnected(&channel, &ClientIO::onDisconnected);
        // A failed open emits onDisconnected once and onConnected never.
        QVERIFY(!channel.open());
        QCOMPARE(connected.count(), 0);
        QCOMPARE(disconnected.count(), 1);
        QCOMPARE(channel.write("PING\r\n"), 0);
    }
};

QTEST_GUILESS_MAIN(TestSerialportIO)
#include "tst_serialportio.moc"
