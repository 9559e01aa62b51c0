/*
 * Drives AppContext's sendCmd_ methods over a LoopbackChannel and compares the exact bytes each
 * one writes. init attaches one channel the first time, waits until the post-connect queries
 * ending with GetBeepEn have been written, and clears the recorded writes before every test, so
 * each row sees only its own command. The table covers argument formatting, the removal of CR and
 * LF from free text, the escaping of subtitle text, and the board guard. The later tests cover
 * silence while disconnected, which commands log, delayed sends and the local audio cache.
 */
#include "core/appcontext.h"
#include "logcapture.h"
#include "loopbackchannel.h"

#include <QElapsedTimer>
#include <QtTest>

#include <functional>

using Call = std::function<void(AppContext &)>;
// Registering the std::function as a metatype lets each row carry the call it makes.
Q_DECLARE_METATYPE(Call)

// Every command of the command table, with its exact bytes on the wire.
class TestCommands : public QObject
{
    Q_OBJECT
    AppContext &app = AppContext::Instance();
    // nothingIsSentOrLoggedWhileDisconnected drops this channel, so the next init finds no
    // connection and attaches a new one.
    LoopbackChannel *channel = nullptr;

private slots:
    // One link for all rows; the post-connect queries are let through first so
    // that only the command under test reaches the channel.
    void init()
    {
        if (!app.isConnected()) {
            channel = new LoopbackChannel;
            app.attachChannel(channel);
            // The wait allows up to 5 s because PING goes out only about a second after connecting
            // and the other queries follow with delays.
            QTRY_VERIFY_WITH_TIMEOUT(channel->written().contains("GetBeepEn\r\n"), 5000);
        }
        channel->writes.clear();
    }

    void wireBytes_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("expected");
        // An empty expected string means the call must write nothing at all.
        auto row = [](const char *name, Call c, const char *bytes) {
            QTest::newRow(name) << c << QByteArray(bytes);
        };
        // Link, routing and outputs
        row("Ping", [](AppContext &a) { a.sendCmd_Ping(); }, "PING\r\n");
        row("GetSW", [](AppContext &a) { a.sendCmd_GetSW(); }, "GetSW\r\n");
        row("GetOutput", [](AppContext &a) { a.sendCmd_GetOutput(); }, "GetOutput\r\n");
        row("SW", [](AppContext &a) { a.sendCmd_SW(3, {1, 2, 5}); }, "SW 3 1 2 5\r\n");
        row("SW empty", [](AppContext &a) { a.sendCmd_SW(4, {}); }, "SW 4\r\n");
        // Duplicate inputs are kept as they are.
        row("SW duplicate", [](AppContext &a) { a.sendCmd_SW(2, {1, 1}); }, "SW 2 1 1\r\n");
        // Values that are not whole numbers become 0: 1.5 and "x" each give 0, while 3 passes
        // through.
        row("SW not whole", [](AppContext &a) { a.sendCmd_SW(2, {1.5, "x", 3}); }, "SW 2 0 0 3\r\n");
        // Negative numbers reach the wire unchanged; nothing checks their range.
        row("SW negative", [](AppContext &a) { a.sendCmd_SW(-1, {-2}); }, "SW -1 -2\r\n");
        row("SWOTO", [](AppContext &a) { a.sendCmd_SWOTO(); }, "SWOTO\r\n");
        row("SetOutput off", [](AppContext &a) { a.sendCmd_SetOutput(3, false); }, "SetOutput 3 0\r\n");
        row("SetOutput on", [](AppContext &a) { a.sendCmd_SetOutput(12, true, 0); }, "SetOutput 12 1\r\n");
        // With the flag false, the row expects 255 on the wire instead of the 7 passed in.
        row("DisplayBanner", [](AppContext &a) { a.sendCmd_DisplayBanner(7, false); }, "DisplayBanner 255\r\n");
        // Network and LCD text
        row("GetIP", [](AppContext &a) { a.sendCmd_GetIP(); }, "GetIP\r\n");
        row("GetIPMask", [](AppContext &a) { a.sendCmd_GetIPMask(); }, "GetIPMask\r\n");
        // The wire word is GetIPGateWay with a capital W; the same holds for SetIPGateWay.
        row("GetIPGateway", [](AppContext &a) { a.sendCmd_GetIPGateway(); }, "GetIPGateWay\r\n");
        // Text is not trimmed, so the leading blank produces two spaces after SetIP.
        row("SetIP blank kept", [](AppContext &a) { a.sendCmd_SetIP(" 10.0.0.5"); }, "SetIP  10.0.0.5\r\n");
        // Address text is not validated, so a comma goes out as given.
        row("SetIPMask commas", [](AppContext &a) { a.sendCmd_SetIPMask("255,255.0.0"); }, "SetIPMask 255,255.0.0\r\n");
        row("SetIPGateway", [](AppContext &a) { a.sendCmd_SetIPGateway("10.0.0.1"); }, "SetIPGateWay 10.0.0.1\r\n");
        row("GetServiceType", [](AppContext &a) { a.sendCmd_GetServiceType(); }, "GetServiceType\r\n");
        row("GetServiceNum", [](AppContext &a) { a.sendCmd_GetServiceNum(); }, "GetServiceNum\r\n");
        row("SetServiceType", [](AppContext &a) { a.sendCmd_SetServiceType("Hall A"); }, "SetServiceType Hall A\r\n");
        // Percent sequences reach the wire literally; they are not treated as placeholders.
        row("SetServiceNum percent", [](AppContext &a) { a.sendCmd_SetServiceNum("%2 %1"); }, "SetServiceNum %2 %1\r\n");
        row("SetServiceNum UTF-8", [](AppContext &a) { a.sendCmd_SetServiceNum(QString::fromUtf8("会议室")); },
            "SetServiceNum \xe4\xbc\x9a\xe8\xae\xae\xe5\xae\xa4\r\n");
        // CR and LF never split free text into two commands.
        row("SetServiceType CR LF", [](AppContext &a) { a.sendCmd_SetServiceType("A\r\nResetFactory"); },
            "SetServiceType AResetFactory\r\n");
        // CR and LF are removed rather than replaced, so the pieces join into one line.
        row("SetIP LF", [](AppContext &a) { a.sendCmd_SetIP("10.0.0.1\nSW 1 2"); }, "SetIP 10.0.0.1SW 1 2\r\n");
        row("SetEDIDData CR", [](AppContext &a) { a.sendCmd_SetEDIDData(9, "00 ff\r\nResetFactory"); },
            "SetEDIDData 9 00 ffResetFactory\r\n");
        // Scenes
        row("SaveSence", [](AppContext &a) { a.sendCmd_SaveSence(3); }, "SceneSave 3\r\n");
        row("CallSence", [](AppContext &a) { a.sendCmd_CallSence(16); }, "SceneCall 16\r\n");
        row("SenceDefault", [](AppContext &a) { a.sendCmd_SenceDefault(); }, "SenceDefault\r\n");
        // Each scene is sent as its number minus one, followed by the interval: {1, 3} with 10
        // gives "0 10 2 10". An empty list sends the bare command and drops the interval.
        row("SetSenceLoopEN", [](AppContext &a) { a.sendCmd_SetSenceLoopEN({1, 3}, 10); }, "SetSenceLoopEN 0 10 2 10\r\n");
        row("SetSenceLoopEN one", [](AppContext &a) { a.sendCmd_SetSenceLoopEN({2}, 3600); }, "SetSenceLoopEN 1 3600\r\n");
        row("SetSenceLoopEN none", [](AppContext &a) { a.sendCmd_SetSenceLoopEN({}, 5); }, "SetSenceLoopEN\r\n");
        row("SetSenceLoopDis", [](AppContext &a) { a.sendCmd_SetSenceLoopDis(); }, "SetSenceLoopDis\r\n");
        // EDID, output driver, equaliser
        row("SetEDID", [](AppContext &a) { a.sendCmd_SetEDID(2, 11); }, "SetEDID 2 11\r\n");
        row("GetEDIDData", [](AppContext &a) { a.sendCmd_GetEDIDData(9); }, "GetEDIDData 9\r\n");
        row("SetEDIDData", [](AppContext &a) { a.sendCmd_SetEDIDData(9, "00 ff ff ff ff ff ff 00"); },
            "SetEDIDData 9 00 ff ff ff ff ff ff 00\r\n");
        row("GetOutPE", [](AppContext &a) { a.sendCmd_GetOutPE(4); }, "GetOutPE 4\r\n");
        row("SetOutPE", [](AppContext &a) { a.sendCmd_SetOutPE(4, 5); }, "SetOutPE 4 5\r\n");
        row("GetOutSW", [](AppContext &a) { a.sendCmd_GetOutSW(4); }, "GetOutSW 4\r\n");
        row("SetOutSW", [](AppContext &a) { a.sendCmd_SetOutSW(4, 15); }, "SetOutSW 4 15\r\n");
        row("GetRXEQ", [](AppContext &a) { a.sendCmd_GetRXEQ(1); }, "GetRXEQ 1\r\n");
        row("SetRXEQ", [](AppContext &a) { a.sendCmd_SetRXEQ(1, 7); }, "SetRXEQ 1 7\r\n");
        // System
        row("GetBeepEn", [](AppContext &a) { a.sendCmd_GetBeepEn(); }, "GetBeepEn\r\n");
        row("SetBeepEn on", [](AppContext &a) { a.sendCmd_SetBeepEn(true); }, "SetBeepEn 1\r\n");
        row("SetBeepEn off", [](AppContext &a) { a.sendCmd_SetBeepEn(false); }, "SetBeepEn 0\r\n");
        row("BeepONOnce", [](AppContext &a) { a.sendCmd_BeepONOnce(); }, "BeepONOnce\r\n");
        row("ResetFactory", [](AppContext &a) { a.sendCmd_ResetFactory(); }, "ResetFactory\r\n");
        // RX/TX boards: the board guard and its two exceptions
        row("ReadRXTXInfo 0", [](AppContext &a) { a.sendCmd_ReadRXTXInfo(0); }, "ReadRXTXInfo 0\r\n");
        row("RxTxReset -1", [](AppContext &a) { a.sendCmd_RxTxResetFactory(-1); }, "RXTXReset -1\r\n");
        row("Brightness board 0", [](AppContext &a) { a.sendCmd_SetRXTXBrightness(0, 50); }, "");
        row("Subtitle board -2", [](AppContext &a) { a.sendCmd_SetSubtitleTXT(-2, "Hi"); }, "");
        row("SetRXTXResolution", [](AppContext &a) { a.sendCmd_SetRXTXResolution(9, 3); }, "SetRXTXResolution 9 3\r\n");
        row("GetRXTXResolution", [](AppContext &a) { a.sendCmd_GetRXTXResolution(9); }, "GetRXTXResolution 9\r\n");
        row("SetRXTXAudioSelect", [](AppContext &a) { a.sendCmd_SetRXTXAudioSelect(9, 1); }, "SetRXTXAudioSelect 9 1\r\n");
        // Several picture commands use short wire words: Brtn, Ctrst, Sharp, ColorR/G/B.
        row("Brightness", [](AppContext &a) { a.sendCmd_SetRXTXBrightness(1, 50); }, "SetRXTXBrtn 1 50\r\n");
        row("Contrast", [](AppContext &a) { a.sendCmd_SetRXTXContrast(1, 40); }, "SetRXTXCtrst 1 40\r\n");
        row("Sharpness", [](AppContext &a) { a.sendCmd_SetRXTXSharpness(1, 30); }, "SetRXTXSharp 1 30\r\n");
        row("ColorR", [](AppContext &a) { a.sendCmd_SetRXTXColorTempR(2, 255); }, "SetRXTXColorR 2 255\r\n");
        row("ColorG", [](AppContext &a) { a.sendCmd_SetRXTXColorTempG(2, 0); }, "SetRXTXColorG 2 0\r\n");
        row("ColorB", [](AppContext &a) { a.sendCmd_SetRXTXColorTempB(2, 128); }, "SetRXTXColorB 2 128\r\n");
        row("VideoWallGap", [](AppContext &a) { a.sendCmd_SetVideoWallGap(9, 10, 20); }, "SetVideoWallGap 9 10 20\r\n");
        row("VideoWall", [](AppContext &a) { a.sendCmd_SetRXTXVideoWall(9, 2, 2, 1, 0, 3); }, "SetRXTXVideoWall 9 2 2 1 0 3\r\n");
        // Subtitles
        row("SubtitleEnable", [](AppContext &a) { a.sendCmd_SetSubtitleEnable(1, 1); }, "SetRXSubtitleEnable 1 1\r\n");
        row("SubtitleColor", [](AppContext &a) { a.sendCmd_SetSubtitleColor(1, 2); }, "SetRXSubtitleTXTColor 1 2\r\n");
        row("SubtitlePos", [](AppContext &a) { a.sendCmd_SetSubtitlePosition(1, 0); }, "SetRXSubtitlePos 1 0\r\n");
        row("SubtitleMove", [](AppContext &a) { a.sendCmd_SetSubtitleScrolling(1, 2); }, "SetRXSubtitleTXTMove 1 2\r\n");
        row("SubtitleBG", [](AppContext &a) { a.sendCmd_SetSubtitleBGColor(1, 4); }, "SetRXSubtitleBG 1 4\r\n");
        // The wire word contains a stray c (SetRXSubtitlecAlpha), and the expected bytes match it
        // exactly.
        row("SubtitleAlpha", [](AppContext &a) { a.sendCmd_SetSubtitleAlpha(1, 50); }, "SetRXSubtitlecAlpha 1 50\r\n");
        row("SubtitleTXT ASCII", [](AppContext &a) { a.sendCmd_SetSubtitleTXT(9, "Hi"); },
            "SetRXSubtitleTXT 9 \\u0048\\u0069\r\n");
        row("SubtitleTXT CJK", [](AppContext &a) { a.sendCmd_SetSubtitleTXT(9, QString::fromUtf8("中é")); },
            "SetRXSubtitleTXT 9 \\u4e2d\\u00e9\r\n");
        row("SubtitleTXT TAB", [](AppContext &a) { a.sendCmd_SetSubtitleTXT(9, "\t"); }, "SetRXSubtitleTXT 9 \\u0009\r\n");
        // A character outside the BMP becomes two escapes, one for each surrogate.
        row("SubtitleTXT non-BMP", [](AppContext &a) { a.sendCmd_SetSubtitleTXT(9, QString::fromUtf8("\xf0\x9f\x98\x80")); },
            "SetRXSubtitleTXT 9 \\ud83d\\ude00\r\n");
        row("SubtitleTXT CR LF escaped", [](AppContext &a) { a.sendCmd_SetSubtitleTXT(9, "\r\n"); },
            "SetRXSubtitleTXT 9 \\u000d\\u000a\r\n");
        // Empty text still leaves the space after the board number.
        row("SubtitleTXT empty", [](AppContext &a) { a.sendCmd_SetSubtitleTXT(9, ""); }, "SetRXSubtitleTXT 9 \r\n");
        // HDMI audio insertion
        row("HDMIAudioInsert", [](AppContext &a) { a.sendCmd_HDMIAudioInsertSlect(9, 1); }, "HDMIAudioInsert 9 1\r\n");
        // The board guard also covers HDMI audio insertion: board 0 sends nothing.
        row("HDMIAudioInsert board 0", [](AppContext &a) { a.sendCmd_HDMIAudioInsertSlect(0, 1); }, "");
        row("GetHDMIAudioInsert", [](AppContext &a) { a.sendCmd_GetHDMIAudio(9); }, "GetHDMIAudioInsert 9\r\n");
        // Splitter models
        row("SetDisplayMode", [](AppContext &a) { a.sendCmd_SetDisplayMode(2); }, "SetDisplayMode 2\r\n");
        row("SetSplitterMode", [](AppContext &a) { a.sendCmd_SetSplitterMode(5); }, "SetSplitterMode 5\r\n");
        row("SetSpliceMode", [](AppContext &a) { a.sendCmd_SetSpliceMode(1); }, "SetSpliceMode 1\r\n");
        // The method name SetRelution maps to the wire word SetResolution. The same kind of
        // renaming applies to RXRotate, TXMirror and SetSlipterAudio.
        row("SetRelution", [](AppContext &a) { a.sendCmd_SetRelution(3); }, "SetResolution 3\r\n");
        row("SetRotate", [](AppContext &a) { a.sendCmd_SetRotate(2); }, "RXRotate 2\r\n");
        row("SetMirror", [](AppContext &a) { a.sendCmd_SetMirror(2, 3); }, "TXMirror 2 3\r\n");
        // SetMirror2 splits one byte into its high and low nibble: 0x23 gives "2 3", the same
        // bytes as SetMirror(2, 3), and 0x41 gives "4 1".
        row("SetMirror2 0x23", [](AppContext &a) { a.sendCmd_SetMirror2(0x23); }, "TXMirror 2 3\r\n");
        row("SetMirror2 0x41", [](AppContext &a) { a.sendCmd_SetMirror2(0x41); }, "TXMirror 4 1\r\n");
        row("SetAudioSelect", [](AppContext &a) { a.sendCmd_SetAudioSelect(2); }, "SetSlipterAudio 2\r\n");
        row("SetAudioHdmiOrAnlog", [](AppContext &a) { a.sendCmd_SetAudioHdmiOrAnlog(3, 1); }, "SetAudioHdmiOrAnalog 3 1\r\n");
        row("GetAudioHdmiOrAnlog", [](AppContext &a) { a.sendCmd_GetAudioHdmiOrAnlog(3); }, "GetAudioHdmiOrAnalog 3\r\n");
    }
    void wireBytes()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, expected);
        call(app);
        // written() is everything recorded since init cleared the writes.
        QCOMPARE(channel->written(), expected);
    }

    void nothingIsSentOrLoggedWhileDisconnected()
    {
        // After the drop, no command writes bytes and none logs its sendCmd_ name.
        channel->drop();
        LogCapture log;
        app.sendCmd_Ping();
        app.sendCmd_GetSW();
        app.sendCmd_GetOutput();
        app.sendCmd_GetIP();
        app.sendCmd_SW(1, {1});
        app.sendCmd_SetOutput(1, true);
        app.sendCmd_ReadRXTXInfo(0);
        app.sendCmd_SetSubtitleTXT(9, "Hi");
        app.sendCmd_BeepONOnce();
        QVERIFY(channel->writes.isEmpty());
        QVERIFY(!log.contains(QStringLiteral("sendCmd_")));
    }

    void fourQueriesLogTheirNames()
    {
        LogCapture log;
        app.sendCmd_Ping();
        app.sendCmd_GetSW();
        app.sendCmd_GetOutput();
        app.sendCmd_GetIP();
        app.sendCmd_GetIPMask();
        // Only four of these five queries log a line containing sendCmd_; the test does not pin
        // down which one stays silent.
        QCOMPARE(log.count(QStringLiteral("sendCmd_")), 4);
    }

    void delayedSendsKeepTheirOrderAndTiming()
    {
        QElapsedTimer t;
        t.start();
        QList<qint64> at;
        // The staggered close of outputs 1..3 with 200, 400, 600 ms.
        for (int k = 1; k <= 3; ++k) {
            // A delayed SetOutput blocks for its delay before writing. Elapsed time is therefore
            // cumulative: 200, 600 and 1200 ms, with 10 ms of slack in each lower bound.
            app.sendCmd_SetOutput(k, false, 200 * k);
            at << t.elapsed();
        }
        QCOMPARE(channel->written(), QByteArray("SetOutput 1 0\r\nSetOutput 2 0\r\nSetOutput 3 0\r\n"));
        QVERIFY2(at[0] >= 190 && at[0] < 1500, qPrintable(QString::number(at[0])));
        QVERIFY2(at[1] >= 590 && at[1] < 2500, qPrintable(QString::number(at[1])));
        QVERIFY2(at[2] >= 1190 && at[2] < 4000, qPrintable(QString::number(at[2])));

        channel->writes.clear();
        t.restart();
        // DelaySW returns only after waiting at least about 200 ms, and then writes an ordinary SW
        // line.
        app.sendCmd_DelaySW(2, {1, 2});
        QVERIFY2(t.elapsed() >= 190, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(channel->written(), QByteArray("SW 2 1 2\r\n"));
    }

    void delayedSwitchChecksTheLinkAfterItsWait()
    {
        // The drop fires at 50 ms, during DelaySW's wait, so that wait must process events. The
        // switch then finds the link gone and sends nothing.
        QTimer::singleShot(50, channel, [this] { channel->drop(); });
        app.sendCmd_DelaySW(2, {1});
        QVERIFY(channel->writes.isEmpty());
    }

    void audioCacheIsLocalOnly()
    {
        // The ZX01 reply sets a model with 8 outputs, so the cache accepts outputs 1 to 8 only.
        channel->feed("ZX01\r\n");   // 8 outputs
        channel->writes.clear();
        QSignalSpy spy(&app, &AppContext::sgAudioHdmiOrAnalogChanged);
        app.cmd_SetAudioHdmiOrAnlog(8, 1);
        app.cmd_SetAudioHdmiOrAnlog(9, 1);
        app.cmd_SetAudioHdmiOrAnlog(0, 1);
        // Outputs 9 and 0 are ignored, leaving a single change signal. Reading an output outside
        // 1..8 returns 0, and the cache writes nothing to the channel.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(app.cmd_GetAudioHdmiOrAnlog(8), 1);
        QCOMPARE(app.cmd_GetAudioHdmiOrAnlog(99), 0);
        QCOMPARE(app.cmd_GetAudioHdmiOrAnlog(0), 0);
        QVERIFY(channel->writes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCommands)
#include "tst_commands.moc"
