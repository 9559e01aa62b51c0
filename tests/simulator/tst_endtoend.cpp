#include "core/appcontext.h"
#include "simprocess.h"
#include "tempcwd.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

// The controller, without a window, driving the simulated switcher over
// 127.0.0.1:8080 exactly as the station does.
class TestEndToEnd : public QObject
{
    Q_OBJECT
    AppContext &app = AppContext::Instance();
    TempCwd *cwd = nullptr;

    void connectToSimulator()
    {
        // Connecting only counts as done once the identity reply has set mode ZX12 and the
        // follow-up queries have filled the output table.
        app.setConnectType(1);
        app.setCurrentIP(QStringLiteral("127.0.0.1"));
        app.connectTerminal();
        QTRY_VERIFY_WITH_TIMEOUT(app.isConnected(), 6000);
        QTRY_COMPARE_WITH_TIMEOUT(app.mode(), QStringLiteral("ZX12"), 5000);
        QTRY_VERIFY(!app.outputST().isEmpty());
    }

private slots:
    void initTestCase()
    {
        cwd = new TempCwd;
        app.init();
    }
    void cleanupTestCase()
    {
        if (app.isConnected())
            app.disconnectTerminal();
        delete cwd;
    }
    void cleanup()
    {
        // Both tests bind port 8080, so each must end disconnected, with its simulator gone,
        // before the next starts.
        if (app.isConnected())
            app.disconnectTerminal();
    }

    void sessionRoundTrips()
    {
        SimProcess sim({"--model", "ZX12"}, 8080);
        QCOMPARE(sim.waitReady(), quint16(8080));
        connectToSimulator();
        QCOMPARE(app.inChannels(), 8);
        QCOMPARE(app.outChannels(), 8);
        // The simulator starts one to one.
        QTRY_COMPARE(app.sws().size(), 8);
        QCOMPARE(app.sws().at(0).toObject().value("out").toArray(), QJsonArray{"1"});
        QTRY_VERIFY(app.beep());
        QTRY_VERIFY(sim.log().contains("EV beep"));   // the identity line made it beep once
        QVERIFY(sim.log().contains("RX GetBeepEn"));

        // Routing round trip
        app.sendCmd_SW(3, {1, 2});
        // Starting from one to one, input 3 already feeds output 3, so routing outputs 1 and 2 to
        // it gives "03" with outputs 1, 2 and 3 as the first entry.
        QTRY_COMPARE(app.sws().at(0).toObject().value("in").toString(), QStringLiteral("03"));
        QCOMPARE(app.sws().at(0).toObject().value("out").toArray(), (QJsonArray{"1", "2", "3"}));

        // Outputs off and on
        app.sendCmd_SetOutput(2, false);
        QTRY_COMPARE(app.outputST().at(1).toObject().value("isOpen"), QJsonValue(false));
        app.sendCmd_SetOutput(2, true);
        QTRY_COMPARE(app.outputST().at(1).toObject().value("isOpen"), QJsonValue(true));

        // Scene store and recall
        app.sendCmd_SaveSence(3);
        app.sendCmd_SWOTO();
        // SWOTO returns to one to one with eight single entries, so seeing "03" again after
        // CallSence proves the scene was recalled.
        QTRY_COMPARE(app.sws().size(), 8);
        app.sendCmd_CallSence(3);
        QTRY_COMPARE(app.sws().at(0).toObject().value("in").toString(), QStringLiteral("03"));

        // EDID: read a built-in slot, save it, load it, write it to USER2
        app.setCurrentEDIDStr(QString());
        app.sendCmd_GetEDIDData(22);
        // 767 characters is 256 bytes as two-digit hex with single blanks between them: 256 * 2 +
        // 255. The saved file holds the raw 256 bytes.
        QTRY_COMPARE(app.currentEDIDStr().size(), 767);
        const QString edid = app.currentEDIDStr();
        const QString file = QUrl::fromLocalFile(cwd->file("slot22.bin")).toString();
        app.saveEDID_toFile(file);
        QCOMPARE(QFileInfo(cwd->file("slot22.bin")).size(), qint64(256));
        app.setCurrentEDIDStr(QString());
        app.loadEDID_fromFile(file);
        QCOMPARE(app.currentEDIDStr(), edid);
        app.sendCmd_SetEDIDData(10, app.currentEDIDStr());
        app.setCurrentEDIDStr(QString());
        app.sendCmd_GetEDIDData(10);
        QTRY_COMPARE(app.currentEDIDStr(), edid);

        // A board record arrives in inputOutputInfos
        app.sendCmd_SetRXTXBrightness(9, 66);
        QTRY_VERIFY(app.inputOutputInfos().contains("9"));
        QCOMPARE(app.inputOutputInfos().value("9").toObject().value("Brt").toString(), QStringLiteral("66"));
    }

    void linkLossResetsTheStation()
    {
        // Post-connect: PING, GetSW, GetOutput, GetBeepEn, BeepONOnce; the sixth command drops the link.
        SimProcess sim({"--model", "ZX12", "--drop-after", "6"}, 8080);
        QCOMPARE(sim.waitReady(), quint16(8080));
        connectToSimulator();
        QTRY_VERIFY(app.beep());
        const QJsonArray sws = app.sws();
        app.sendCmd_GetIP();
        // GetIP is the sixth command, so the simulator drops the link; the context must clear
        // mode, channel counts and output states, keep the last routing table and not retry.
        QTRY_VERIFY_WITH_TIMEOUT(!app.isConnected(), 5000);
        QCOMPARE(app.mode(), QString());
        QCOMPARE(app.inChannels(), 0);
        QCOMPARE(app.outChannels(), 0);
        QVERIFY(app.outputST().isEmpty());
        QCOMPARE(app.sws(), sws);
        QVERIFY(!app.isConnectPending());
    }
};

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
