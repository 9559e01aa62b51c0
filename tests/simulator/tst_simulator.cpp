/*
 * Starts a simulator process per test and drives it through LineClient over TCP, or directly
 * through its pseudo-terminal. It checks each command's reply, stored routing, scenes, board
 * values and EDID slots, the scene loop and the event log, plus the fault options that chunk,
 * drop, garble, silence, reboot or inject output. Without a fixed port, the port the simulator
 * reports is used for the connection.
 */
#include "lineclient.h"
#include "simprocess.h"

#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

// The simulator's own behaviour, over real sockets and a pseudo-terminal.
class TestSimulator : public QObject
{
    Q_OBJECT
    static bool checksumsValid(const QString &hexText)
    {
        // fromHex skips the blanks between byte pairs; a valid block is 256 bytes starting with
        // the fixed eight-byte header, and each 128-byte half must sum to 0 modulo 256.
        const QByteArray block = QByteArray::fromHex(hexText.toLatin1());
        if (block.size() != 256 || !block.startsWith(QByteArray::fromHex("00ffffffffffff00")))
            return false;
        for (int b = 0; b < 2; ++b) {
            int sum = 0;
            for (int i = 0; i < 128; ++i)
                sum += quint8(block.at(b * 128 + i));
            if (sum % 256)
                return false;
        }
        return true;
    }

private slots:
    void answers_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QStringList>("replies");
        // Each row is one command and the full list of reply lines it must produce; the row name
        // is the command itself.
        auto row = [](const char *cmd, QStringList r) { QTest::newRow(cmd) << QByteArray(cmd) << r; };
        row("PING", {"ZX12"});
        row("GetSW", {"SWS 1 2 3 4 5 6 7 8"});
        // From the one-to-one start, input 3 goes to outputs 1 and 2 while output 3 already had
        // it.
        row("SW 3 1 2", {"SWS 3 3 3 4 5 6 7 8"});
        row("SWOTO", {"SWS 1 2 3 4 5 6 7 8"});
        row("GetOutput", {"OutPutST 1 1 1 1 1 1 1 1"});
        row("SetOutput 2 0", {"OutPutST 1 0 1 1 1 1 1 1"});
        row("GetIP", {"IP 192.168.0.80"});
        row("SetIP 10.0.0.5", {"IP 10.0.0.5"});
        row("SetIPMask 255.255.0.0", {"IPMask 255.255.0.0"});
        row("SetIPGateWay 10.0.0.1", {"IPGateWay 10.0.0.1"});
        row("SetServiceType Hall A", {"ServiceType Hall A"});
        row("SetServiceNum Room 2", {"ServiceNum Room 2"});
        row("SetOutPE 3 4", {"OutPE 3 4"});
        row("GetOutSW 3", {"OutSW 3 10"});
        row("SetOutSW 3 15", {"OutSW 3 15"});
        row("SetRXEQ 2 7", {"RXEQ 2 7"});
        row("SetBeepEn 0", {"BeepEn 0"});
        row("GetBeepEn", {"BeepEn 1"});
        row("HDMIAudioInsert 9 1", {"GetHDMIAudioInsert 9 1"});
        row("SetRXTXResolution 9 3", {"OutRes 9 3"});
        row("SetDisplayMode 2", {"DisplayMode 2"});
        row("SetSplitterMode 5", {"SplitterMode 5"});
        row("SetSpliceMode 1", {"SpliceMode 1"});
        row("SetResolution 3", {"Resolution 3"});
        row("RXRotate 2", {"RXRotate 2"});
        row("TXMirror 2 3", {"TXMirror 2 3"});
        row("SetSlipterAudio 1", {"SlipterAudio 1"});
        row("SetAudioHdmiOrAnalog 3 1", {"AudioSelHA 3 1"});
        row("SenceDefault", {"SWS 1 2 3 4 5 6 7 8", "OutPutST 1 1 1 1 1 1 1 1"});
    }
    void answers()
    {
        QFETCH(QByteArray, command);
        QFETCH(QStringList, replies);
        // A fresh simulator per row keeps commands such as SetOutput from affecting later rows.
        SimProcess sim({"--model", "ZX12"});
        const quint16 port = sim.waitReady();
        QVERIFY(port);
        LineClient c;
        QVERIFY(c.connectTo(port));
        QCOMPARE(c.exchange(command, replies.size()), replies);
    }

    void stateAndScenes()
    {
        SimProcess sim({"--model", "ZX16"});
        LineClient c;
        QVERIFY(c.connectTo(sim.waitReady()));
        // ZX16 has four outputs starting at 1 2 3 4; routing input 2 to outputs 1 and 4 gives 2 2
        // 3 2.
        QCOMPARE(c.exchange("SW 2 1 4"), QStringList{"SWS 2 2 3 2"});
        QCOMPARE(c.exchange("GetSW"), QStringList{"SWS 2 2 3 2"});
        // SceneSave gets no reply, so it is sent without waiting for lines.
        c.send("SceneSave 3");
        QCOMPARE(c.exchange("SW 4 1 2 3 4"), QStringList{"SWS 4 4 4 4"});
        c.exchange("SetOutput 1 0");
        // Recall restores both the routing and the output state changed after the save, answering
        // with two lines.
        QCOMPARE(c.exchange("SceneCall 3", 2), (QStringList{"SWS 2 2 3 2", "OutPutST 1 1 1 1"}));
        // This call waits out the full three-second timeout before returning no lines.
        QCOMPARE(c.exchange("SceneCall 9", 1).size(), 0);   // never stored: no answer

        // Boards keep their values.
        c.send("SetRXTXBrtn 5 77");
        // The brightness sent without a reply shows up as text in the board 5 record.
        const QStringList record = c.exchange("ReadRXTXInfo 5");
        QVERIFY(record.value(0).startsWith("GetReadRXTXInfo {"));
        QVERIFY(record.value(0).contains("\"BoardID\":\"5\""));
        QVERIFY(record.value(0).contains("\"Brt\":\"77\""));
    }

    void sceneLoopSteps()
    {
        SimProcess sim({"--model", "ZX16"});
        LineClient c;
        QVERIFY(c.connectTo(sim.waitReady()));
        c.exchange("SW 1 1 2 3 4");
        c.send("SceneSave 1");
        c.exchange("SW 2 1 2 3 4");
        c.send("SceneSave 2");
        c.send("SetSenceLoopEN 0 1 1 1");
        // The loop then steps through the stored scenes without further commands: three
        // unsolicited lines alternate scene 1 and scene 2.
        const QStringList steps = c.lines(3, 6000);
        QCOMPARE(steps, (QStringList{"SWS 1 1 1 1", "SWS 2 2 2 2", "SWS 1 1 1 1"}));
        c.send("SetSenceLoopDis");
        // Once disabled, no further step may arrive within 1.5 seconds.
        QCOMPARE(c.lines(1, 1500).size(), 0);
        QTRY_VERIFY(sim.log().contains("EV loop-stop"));
    }

    void edidSlots()
    {
        SimProcess sim({"--model", "ZX01"});   // 8 x 8: USER1..5 = 9..13, OUTPORT1..8 = 14..21, built-in 22..31
        LineClient c;
        QVERIFY(c.connectTo(sim.waitReady()));
        // One slot from each range: the first USER slot, the first output slot, and the first and
        // last built-in slots; every block must pass checksumsValid.
        for (int slot : {9, 14, 22, 31}) {
            const QStringList r = c.exchange("GetEDIDData " + QByteArray::number(slot));
            QVERIFY2(r.size() == 1, qPrintable(QString::number(slot)));
            QVERIFY(r.at(0).startsWith(QStringLiteral("EDIDData %1 ").arg(slot)));
            QVERIFY2(checksumsValid(r.at(0).section(' ', 2)), qPrintable(QString::number(slot)));
        }
        // Slot 32 lies past the built-in range, so no reply arrives.
        QCOMPARE(c.exchange("GetEDIDData 32").size(), 0);
        // User slot 13 stores whatever text it gets, even a three-byte block, and echoes it back.
        QCOMPARE(c.exchange("SetEDIDData 13 00 ff 00"), QStringList{"EDIDData 13 00 ff 00"});
        QCOMPARE(c.exchange("GetEDIDData 13"), QStringList{"EDIDData 13 00 ff 00"});
        QCOMPARE(c.exchange("SetEDIDData 14 00 ff 00").size(), 0);   // output slots are read-only
        QTRY_VERIFY(sim.log().contains("edid-write-refused 14"));
    }

    void beepAndSubtitleAreLogged()
    {
        SimProcess sim({});
        LineClient c;
        QVERIFY(c.connectTo(sim.waitReady()));
        c.send("BeepONOnce");
        // The C++ escapes leave literal backslash-u sequences in the command; the log must show
        // them decoded as "Hi".
        c.send("SetRXSubtitleTXT 1 \\u0048\\u0069");
        QTRY_VERIFY(sim.log().contains("EV beep"));
        QTRY_VERIFY(sim.log().contains("EV subtitle 1 TXT Hi"));
        // Each log line carries a bracketed elapsed time with three decimals before the event.
        QVERIFY(QRegularExpression(QStringLiteral("\\[\\s*\\d+\\.\\d{3}\\] RX BeepONOnce")).match(sim.log()).hasMatch());
    }

    void oneStationAtATime()
    {
        SimProcess sim({});
        const quint16 port = sim.waitReady();
        LineClient first, second;
        QVERIFY(first.connectTo(port));
        QCOMPARE(first.exchange("PING"), QStringList{"ZX12"});
        // The second connection's result is ignored; the simulator must close it while the first
        // keeps answering.
        second.connectTo(port);
        QTRY_COMPARE(second.socket.state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(first.exchange("PING"), QStringList{"ZX12"});
    }

    void faultChunks()
    {
        SimProcess sim({"--chunk-bytes", "3", "--chunk-pause-ms", "30"});
        LineClient c;
        QVERIFY(c.connectTo(sim.waitReady()));
        // The 21-byte reply "SWS 1 2 3 4 5 6 7 8\r\n" goes out in seven 3-byte pieces; requiring
        // only four allows the client to read several pieces at once.
        QCOMPARE(c.exchange("GetSW"), QStringList{"SWS 1 2 3 4 5 6 7 8"});
        QVERIFY2(c.chunks.size() >= 4, qPrintable(QString::number(c.chunks.size())));
    }

    void faultDropAfter()
    {
        SimProcess sim({"--drop-after", "2"});
        LineClient c;
        QVERIFY(c.connectTo(sim.waitReady()));
        QCOMPARE(c.exchange("PING"), QStringList{"ZX12"});
        // This is the second command, so the simulator closes the connection instead of answering.
        c.send("GetSW");
        QTRY_COMPARE(c.socket.state(), QAbstractSocket::UnconnectedState);
    }

    void faultGarbage()
    {
        SimProcess sim({"--garbage-every", "1"});
        LineClient c;
        QVERIFY(c.connectTo(sim.waitReady()));
        // Asking for two lines shows a garbage line after the reply, and a partial SWS line
        // without CR LF then stays in the client's buffer.
        const QStringList got = c.exchange("PING", 2);
        QCOMPARE(got.value(0), QStringLiteral("ZX12"));
        QVERIFY(got.value(1).contains("garbage"));
        QTRY_VERIFY(c.buffer.endsWith("SWS 1 "));   // and a half line
    }

    void faultSilent()
    {
        SimProcess sim({"--silent"});
        LineClient c;
        QVERIFY(c.connectTo(sim.waitReady()));
        // Silent mode logs the command but never answers, so the wait times out empty.
        QCOMPARE(c.exchange("PING").size(), 0);
        QTRY_VERIFY(sim.log().contains("RX PING"));
    }

    void faultReboot()
    {
        SimProcess sim({"--reboot-after", "1", "--reboot-ms", "1500"});
        const quint16 port = sim.waitReady();
        LineClient c;
        QVERIFY(c.connectTo(port));
        c.send("PING");
        // The first command starts the reboot and drops the link; during the 1.5-second reboot new
        // connections are refused, and after a two-second wait one succeeds again.
        QTRY_COMPARE(c.socket.state(), QAbstractSocket::UnconnectedState);
        LineClient refused;
        QVERIFY(!refused.connectTo(port));
        QTest::qWait(2000);
        LineClient again;
        QVERIFY(again.connectTo(port));
        QCOMPARE(again.exchange("PING"), QStringList{"ZX12"});
    }

    void faultFrontPanel()
    {
        SimProcess sim({"--front-panel-every", "1"});
        LineClient c;
        QVERIFY(c.connectTo(sim.waitReady()));
        // No command is sent: within four seconds the simulator must push one SWS line that
        // differs from the one-to-one start.
        const QStringList unsolicited = c.lines(1, 4000);
        QCOMPARE(unsolicited.size(), 1);
        QVERIFY(unsolicited.at(0).startsWith("SWS "));
        QVERIFY(unsolicited.at(0) != QStringLiteral("SWS 1 2 3 4 5 6 7 8"));
    }

    void pseudoTerminal()
    {
        SimProcess sim({"--pty"});
        QVERIFY(sim.waitReady());
        const QString path = sim.ptyPath();
        QVERIFY(!path.isEmpty());
        // O_NOCTTY keeps the terminal from becoming the test's controlling terminal and O_NONBLOCK
        // makes read return at once; qMax turns its -1 on no data into an empty append, and
        // QTRY_VERIFY re-runs the read until the reply has accumulated.
        const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "PING\r\n", 6), ssize_t(6));
        QByteArray got;
        char buf[64];
        QTRY_VERIFY((got += QByteArray(buf, int(qMax<ssize_t>(0, ::read(fd, buf, sizeof buf))))).contains("ZX12\r\n"));
        ::close(fd);
    }
};

QTEST_GUILESS_MAIN(TestSimulator)
#include "tst_simulator.moc"
