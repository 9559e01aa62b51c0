#include "core/appcontext.h"
#include "fakeswitcher.h"
#include "link/serialportlist.h"
#include "link/tcpclientio.h"
#include "logcapture.h"
#include "loopbackchannel.h"
#include "pty.h"
#include "tempcwd.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

// The TCP channel and the connection manager against a fake switcher on
// 127.0.0.1:8080 and a pseudo-terminal.
class TestConnection : public QObject
{
    Q_OBJECT
    AppContext &app = AppContext::Instance();
    // TempCwd is created before app.init() and deleted last, after any remaining channel has been
    // disconnected.
    TempCwd *cwd = nullptr;

    void settle()
    {
        // This runs pending deleteLater calls, so replaced channels are really gone before
        // channelCount or findChildren counts them. The short wait then lets queued signals
        // arrive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(20);
    }
    // Counts the ClientIO children of the app, which are the channels that have not yet been
    // deleted.
    int channelCount() const { return app.findChildren<ClientIO *>().size(); }

private slots:
    void initTestCase()
    {
        cwd = new TempCwd;
        app.init();
    }
    void cleanupTestCase()
    {
        // Testing currentChannel instead of isConnected also closes a channel that is still
        // pending.
        if (app.currentChannel())
            app.disconnectTerminal();
        delete cwd;
    }
    void cleanup()
    {
        if (app.isConnected())
            app.disconnectTerminal();
        settle();
    }

    // ---- TCP channel ----

    void tcpConnectsAndTheCheckFindsItConnected()
    {
        FakeSwitcher device;
        QVERIFY(device.isListening());
        LogCapture log;
        TcpClientIO channel(QStringLiteral("127.0.0.1"), 8080, nullptr);
        QSignalSpy connected(&channel, &ClientIO::onConnected);
        QSignalSpy disconnected(&channel, &ClientIO::onDisconnected);
        QVERIFY(channel.open());
        // open() returns before the connection completes. onConnected is emitted later from the
        // event loop.
        QCOMPARE(connected.count(), 0);   // never synchronous
        QTRY_COMPARE(connected.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral("检查连接状态")), 1, 8000);
        QVERIFY(log.lines.contains(QStringLiteral("检查连接状态 true")));
        QCOMPARE(disconnected.count(), 0);

        device.closePeer();   // the switcher closes: exactly one report
        QTRY_COMPARE(disconnected.count(), 1);
        // Waiting a further 100 ms catches a second disconnect report, which the test forbids.
        QTest::qWait(100);
        QCOMPARE(disconnected.count(), 1);
    }

    void tcpRefusedIsReportedAtTheCheck()
    {
        LogCapture log;
        TcpClientIO channel(QStringLiteral("127.0.0.1"), 8080, nullptr);   // nothing listens
        QSignalSpy disconnected(&channel, &ClientIO::onDisconnected);
        QElapsedTimer t;
        t.start();
        channel.open();
        // The socket error is logged at once, but onDisconnected waits for the check. That is why
        // it arrives no earlier than 4.9 s after open: 5 s minus timer slack.
        QTRY_COMPARE(log.count(QStringLiteral("TcpClientIO::onError")), 1);
        QVERIFY(disconnected.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(disconnected.count(), 1, 10000);
        QVERIFY2(t.elapsed() >= 4900, qPrintable(QString::number(t.elapsed())));
        // Once the link has failed, write returns 0.
        QCOMPARE(channel.write("PING\r\n"), 0);
    }

    // ---- Connection manager ----

    void connectRunsThePostConnectQueries()
    {
        FakeSwitcher device;
        app.setConnectType(1);
        app.setCurrentIP(QStringLiteral("127.0.0.1"));
        QSignalSpy pending(&app, &AppContext::isConnectPendingChanged);
        app.connectTerminal();
        // Pending is raised synchronously inside connectTerminal, before the event loop runs.
        QVERIFY(app.isConnectPending());
        QTRY_VERIFY(app.isConnected());
        QVERIFY(!app.isConnectPending());
        // connectedAt uses the device's own clock, so every arrival gap below is measured on a
        // single clock.
        const qint64 connectedAt = device.clock.elapsed();

        QTRY_VERIFY_WITH_TIMEOUT(device.received.contains("GetBeepEn\r\n"), 5000);
        // The exact byte sequence proves both the order of the queries and that nothing else was
        // sent.
        QCOMPARE(device.received, QByteArray("PING\r\nGetSW\r\nGetOutput\r\nGetBeepEn\r\n"));
        const qint64 ping = device.arrivalOf("PING\r\n") - connectedAt;
        const qint64 output = device.arrivalOf("GetOutput\r\n") - device.arrivalOf("GetSW\r\n");
        const qint64 beep = device.arrivalOf("GetBeepEn\r\n") - device.arrivalOf("GetOutput\r\n");
        // PING must arrive at least 900 ms after connecting, and each later query at least 80 ms
        // after the previous one. The upper bounds leave room for slow machines.
        QVERIFY2(ping >= 900 && ping < 3000, qPrintable(QString::number(ping)));
        QVERIFY2(output >= 80 && output < 1500, qPrintable(QString::number(output)));
        QVERIFY2(beep >= 80 && beep < 1500, qPrintable(QString::number(beep)));
        // The settings file remembers the choices.
        QVERIFY(app.setting().value("connectType").toInt() == 1);
    }

    void peerCloseResetsTheDeviceState()
    {
        FakeSwitcher device;
        app.setConnectType(1);
        app.setCurrentIP(QStringLiteral("127.0.0.1"));
        app.connectTerminal();
        QTRY_VERIFY(app.isConnected());
        QTRY_VERIFY(device.peer());
        device.send("ZX12\r\nSWS 1 2 3 4 1 2 3 4\r\n");
        QTRY_COMPARE(app.mode(), QStringLiteral("ZX12"));
        QCOMPARE(app.outChannels(), 8);
        const QJsonArray sws = app.sws();
        QSignalSpy disconnected(&app, &AppContext::isConnectedChanged);
        device.closePeer();
        QTRY_VERIFY(!app.isConnected());
        QTest::qWait(100);
        // Exactly one isConnectedChanged is emitted. The mode and the channel counts are reset,
        // while sws keeps its last value.
        QCOMPARE(disconnected.count(), 1);
        QCOMPARE(app.mode(), QString());
        QCOMPARE(app.inChannels(), 0);
        QCOMPARE(app.outChannels(), 0);
        QCOMPARE(app.sws(), sws);
        QVERIFY(!app.isConnectPending());
    }

    void replacingTheChannelCancelsTheOldCheck()
    {
        LogCapture log;
        app.setConnectType(1);
        app.setCurrentIP(QStringLiteral("127.0.0.1"));   // nothing listens
        app.connectTerminal();
        QTest::qWait(300);
        // Calling connectTerminal a second time within the first channel's 5 s check replaces that
        // channel. Only the second channel's check may be logged, and the extra 500 ms wait makes
        // sure no stale check from the first channel follows.
        app.connectTerminal();   // within 5 s: the first channel goes
        settle();
        QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral("检查连接状态")), 1, 10000);
        QTest::qWait(500);
        QCOMPARE(log.count(QStringLiteral("检查连接状态")), 1);
        QVERIFY(!app.isConnectPending());
        QVERIFY(!app.isConnected());
    }

    void splitRepliesAndTheReceiveTimeout()
    {
        FakeSwitcher device;
        app.setConnectType(1);
        app.setCurrentIP(QStringLiteral("127.0.0.1"));
        app.connectTerminal();
        QTRY_VERIFY(app.isConnected() && device.peer());
        LogCapture log;
        // A reply split across two packets 200 ms apart is reassembled into one line, which sets
        // ip to 10.0.0.7.
        device.send("IP 10.0");
        QTest::qWait(200);
        device.send(".0.7\r\n");
        QTRY_COMPARE(app.ip(), QStringLiteral("10.0.0.7"));

        device.send("IP 192.168");
        // A partial line left longer than the receive timeout (under 3 s) is logged and dropped.
        // The later ".1.1" then arrives alone, is reported as an unknown command, and leaves ip
        // unchanged.
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("Recived timerout: \"IP 192.168\"")), 3000);
        device.send(".1.1\r\n");
        QTRY_VERIFY(log.lines.contains(QStringLiteral("unknown command")));
        QCOMPARE(app.ip(), QStringLiteral("10.0.0.7"));   // the first part was discarded
    }

    void cyclesLeaveNothingBehind()
    {
        FakeSwitcher device;
        app.setConnectType(1);
        app.setCurrentIP(QStringLiteral("127.0.0.1"));
        LogCapture log;
        // device.connections counts the accepted sockets, so each cycle must open exactly one new
        // connection.
        for (int i = 0; i < 10; ++i) {
            app.connectTerminal();
            QTRY_VERIFY(app.isConnected());
            QTRY_COMPARE(device.connections, i + 1);
            device.send("BeepEn 1\r\n");
            QTRY_VERIFY(log.lines.contains(QStringLiteral("RX: \"BeepEn 1\"")));
            // Clearing the log makes each iteration wait for its own RX line.
            log.lines.clear();
            app.disconnectTerminal();
            QTRY_VERIFY(!app.isConnected());
            QVERIFY(!app.isConnectPending());
        }
        app.connectTerminal();   // replaces the last channel
        QTRY_VERIFY(app.isConnected());
        app.disconnectTerminal();
        settle();
        // After eleven connects, a surviving extra channel or timer would show up in these counts.
        QCOMPARE(channelCount(), 1);   // only the current, closed channel remains
        QCOMPARE(app.findChildren<QTimer *>().size(), 1);   // the receive timer only
        // The receive timer must fire once and must not fire again during a further 800 ms.
        QTRY_VERIFY_WITH_TIMEOUT(log.count(QStringLiteral("Recived timerout:")) >= 1, 3000);
        QTest::qWait(800);
        QCOMPARE(log.count(QStringLiteral("Recived timerout:")), 1);
    }

    void receiveBufferIsBounded()
    {
        LogCapture log;
        auto *channel = new LoopbackChannel;
        app.attachChannel(channel);
        const QByteArray junk(8 * 1024, 'x');
        // 12 × 8 KiB = 96 KiB is fed synchronously with no line end. The bound is logged exactly
        // once, and after the CR LF the parser recovers and handles the IP reply.
        for (int i = 0; i < 12; ++i)   // 96 KiB without a line end, faster than the timeout
            channel->feed(junk);
        QCOMPARE(log.count(QStringLiteral("receive buffer over")), 1);
        channel->feed("\r\nIP 10.9.8.7\r\n");
        QCOMPARE(app.ip(), QStringLiteral("10.9.8.7"));
        // drop ends the link, so the next test starts disconnected.
        channel->drop();
    }

    void disconnectOnAnAlreadyClosedChannel()
    {
        auto *channel = new LoopbackChannel;
        app.attachChannel(channel);
        channel->drop();   // the device went first, as after a factory reset
        QVERIFY(!app.isConnected());
        // Disconnecting a channel that has already dropped must not leave the connection pending.
        app.disconnectTerminal();
        QVERIFY(!app.isConnectPending());
    }

    void serialConnectOverAPseudoTerminal()
    {
        PtyPair pty;
        QVERIFY(pty.isValid());
        // The pty slave is not a system port, so it is registered before the scan and removed
        // again at the end, which keeps it out of later tests.
        SerialPortList::addExtraPort(pty.slavePath());
        app.scanSerialPorts();
        QVERIFY(app.serialPorts().contains(pty.slavePath()));
        app.setConnectType(0);
        app.setCurrentSerialport(pty.slavePath());
        app.setCurrentSerialportBaudrate(115200);
        app.connectTerminal();
        // Unlike TCP, a serial open reports connected before connectTerminal returns.
        QVERIFY(app.isConnected());   // synchronous for serial
        QVERIFY(!app.isConnectPending());
        QByteArray atDevice;
        // Bytes from the pty can arrive in pieces, so they are accumulated until the last query
        // has been read.
        QTRY_VERIFY_WITH_TIMEOUT((atDevice += pty.readAvailable()).contains("GetBeepEn\r\n"), 5000);
        QCOMPARE(atDevice, QByteArray("PING\r\nGetSW\r\nGetOutput\r\nGetBeepEn\r\n"));
        pty.write("ZX16\r\n");
        QTRY_COMPARE(app.mode(), QStringLiteral("ZX16"));
        app.disconnectTerminal();
        QVERIFY(!app.isConnected());
        SerialPortList::clearExtraPorts();
    }

    void unlistedOrEmptyPortIsRefused_data()
    {
        QTest::addColumn<QString>("port");
        // The three rows are a null string, a string of blanks only, and a path missing from the
        // port list.
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
        QTest::newRow("unplugged") << QStringLiteral("/dev/tarvex-unplugged");
    }
    void unlistedOrEmptyPortIsRefused()
    {
        QFETCH(QString, port);
        LogCapture log;
        app.setConnectType(0);
        app.setCurrentSerialport(port);
        QSignalSpy pending(&app, &AppContext::isConnectPendingChanged);
        app.connectTerminal();
        // Two changes: pending is raised and then lowered within the same call, and no channel is
        // created.
        QCOMPARE(pending.count(), 2);   // raised, then lowered
        QVERIFY(!app.isConnectPending());
        QVERIFY(!app.isConnected());
        QVERIFY(!app.currentChannel());
        QVERIFY(log.lines.contains(QStringLiteral("connect without serialport")));
    }
};

QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
