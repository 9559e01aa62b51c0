/*
 * Tests the Setting page of the real main window through clicks and keystrokes. After each step
 * they check the shared AppContext, the visible texts and the setting.data the app writes. init()
 * and cleanup() wrap every test function in a PageTestScope, so each starts from the serial
 * default in an empty temporary folder and ends disconnected. Tests that need a device use a
 * FakeSwitcher on its default port with connectTo(), compare the exact command bytes the page
 * sends and feed replies back. The first test loads a separate QML document and runs while the
 * controller is still uninitialised.
 */
#include "fakeswitcher.h"
#include "link/serialportlist.h"
#include "stationwindow.h"
#include "tempcwd.h"

#include <memory>

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

// The Setting page, driven by mouse and keys against a fake switcher.
class TestSettingPage : public QObject
{
    Q_OBJECT
    AppContext &app = AppContext::Instance();
    // The scope is held by pointer so that init() can build it and cleanup() can destroy it.
    std::unique_ptr<PageTestScope> scope;

    static QJsonObject settingsFile()
    {
        QFile f(QStringLiteral("setting.data"));
        // A missing or unreadable file gives an empty object, so every value() check then sees
        // zero, false or an empty string.
        return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
    }

private slots:
    // First, while the controller has never been initialised.
    void selectorsDoNothingBeforeInit()
    {
        // A nested folder of its own makes the final "no setting.data" check independent of
        // anything already in the scope's folder.
        TempCwd here;
        // An extra port name gives portBox an entry to pick; it is cleared at the end.
        SerialPortList::addExtraPort(QStringLiteral("/dev/ttyTARVEX0"));
        StationWindow w(QUrl::fromLocalFile(QFINDTESTDATA("beforeinit.qml")));
        QVERIFY(w.window);
        QVERIFY(!app.inited());
        QVERIFY(w.choose("baudBox", "19200"));
        QVERIFY(w.choose("connectTypeBox", "Network"));
        QVERIFY(w.choose("portBox", "/dev/ttyTARVEX0"));
        // The selectors accepted the choices in the UI, but the controller kept its defaults and
        // nothing reached disk.
        QCOMPARE(app.currentSerialportBaudrate(), 0);
        QCOMPARE(app.connectType(), 0);
        QCOMPARE(app.currentSerialport(), QString());
        QVERIFY(!QFile::exists("setting.data"));
        SerialPortList::clearExtraPorts();
    }

    void init() { scope = std::make_unique<PageTestScope>(); }
    void cleanup() { scope.reset(); }

    void networkChoiceHidesSerialRowsAndSurvivesARestart()
    {
        {
            // The inner block destroys the first window before the stored file is checked and
            // rewritten.
            StationWindow w;
            QVERIFY(w.window);
            QVERIFY(w.shown("portBox"));
            QVERIFY(w.shown("scanButton"));
            QVERIFY(!w.shown("addressField"));
            // The footer starts at "Serialport" because PageTestScope set connectType 0.
            QCOMPARE(w.text("footerLink"), QStringLiteral("Serialport"));
            QVERIFY(w.choose("connectTypeBox", "Network"));
            QVERIFY(!w.shown("portBox"));
            QVERIFY(!w.shown("baudBox"));
            QVERIFY(!w.shown("scanButton"));
            QVERIFY(w.shown("addressField"));
            QVERIFY(w.typeInto("addressField", "10.0.0.7"));
            QCOMPARE(w.text("footerLink"), QStringLiteral("Network"));
            QCOMPARE(w.text("footerAddress"), QStringLiteral("10.0.0.7"));
            QVERIFY(w.shown("footerAddress"));
            QVERIFY(!w.shown("footerSerial"));
        }
        QCOMPARE(settingsFile().value("connectType").toInt(), 1);
        QCOMPARE(settingsFile().value("currentIP").toString(), QStringLiteral("10.0.0.7"));
        app.setConnectType(0);   // a restart must bring the stored choice back
        app.setCurrentIP(QString());
        QFile::remove("setting.data");
        QFile f("setting.data");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"connectType":1,"currentIP":"10.0.0.7"})");
        f.close();
        StationWindow again;
        QCOMPARE(app.connectType(), 1);
        QCOMPARE(again.prop("connectTypeBox", "currentText").toString(), QStringLiteral("Network"));
        QCOMPARE(again.text("addressField"), QStringLiteral("10.0.0.7"));
        QVERIFY(!again.shown("portBox"));
    }

    void addressValidatorRefusesImpossibleKeystrokes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Traced per keystroke: in "256.1" the 6 is refused, leaving "25" and then "25.1". After a
        // leading 0 another digit is refused. A fifth part's dot is refused, so its 5 joins the
        // fourth part.
        QTest::newRow("over 255") << "256.1" << "25.1";
        QTest::newRow("leading zero") << "01.2" << "0.2";
        QTest::newRow("letters") << "1a0.b0.0.1" << "10.0.0.1";
        QTest::newRow("five parts") << "1.2.3.4.5" << "1.2.3.45";
        QTest::newRow("complete") << "192.168.100.254" << "192.168.100.254";
    }
    void addressValidatorRefusesImpossibleKeystrokes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        StationWindow w;
        QVERIFY(w.choose("connectTypeBox", "Network"));
        QSignalSpy stored(&app, &AppContext::currentIPChanged);
        QVERIFY(w.typeInto("addressField", typed));
        QCOMPARE(w.text("addressField"), kept);
        // What the field keeps is exactly what reaches the controller and the file.
        QCOMPARE(app.currentIP(), kept);
        QCOMPARE(settingsFile().value("currentIP").toString(), kept);
    }

    void scanListsPortsAndSelectionIsStored()
    {
        SerialPortList::addExtraPort(QStringLiteral("/dev/ttyTARVEX1"));
        StationWindow w;
        // The port only appears in the list after a scan.
        QVERIFY(w.click("scanButton"));
        QVERIFY(w.choose("portBox", "/dev/ttyTARVEX1"));
        QVERIFY(w.choose("baudBox", "115200"));
        QCOMPARE(app.currentSerialport(), QStringLiteral("/dev/ttyTARVEX1"));
        QCOMPARE(app.currentSerialportBaudrate(), 115200);
        QCOMPARE(w.text("footerSerial"), QStringLiteral("/dev/ttyTARVEX1(115200)"));
        // A scan that no longer lists the port: no selection, the choice is kept.
        SerialPortList::clearExtraPorts();
        QVERIFY(w.click("scanButton"));
        // QTRY is used because the combo updates after the scan. The selection is cleared while
        // the controller keeps its port.
        QTRY_COMPARE(w.prop("portBox", "currentIndex").toInt(), -1);
        QCOMPARE(app.currentSerialport(), QStringLiteral("/dev/ttyTARVEX1"));
    }

    void networkBoxReadAndSave()
    {
        FakeSwitcher device;
        StationWindow w;
        // networkBox appears only once the device is connected.
        QVERIFY(!w.shown("networkBox"));
        QVERIFY(w.connectTo(device, "ZX12"));
        QVERIFY(w.shown("networkBox"));
        QCOMPARE(w.text("connectButton"), QStringLiteral("Disconnect"));

        QVERIFY(w.click("readButton"));
        // Read sends the three queries in this order and as exact bytes.
        QTRY_COMPARE(device.received, QByteArray("GetIP\r\nGetIPMask\r\nGetIPGateWay\r\n"));
        // Replies come as "Name value" lines, and each one fills its field.
        device.send("IP 192.168.0.80\r\nIPMask 255.255.255.0\r\nIPGateWay 192.168.0.1\r\n");
        QTRY_COMPARE(w.text("ipField"), QStringLiteral("192.168.0.80"));
        QCOMPARE(w.text("maskField"), QStringLiteral("255.255.255.0"));
        QCOMPARE(w.text("gatewayField"), QStringLiteral("192.168.0.1"));

        // Clearing here leaves only the commands sent by Save to compare.
        device.received.clear();
        QVERIFY(w.typeInto("gatewayField", "192.168.0.254"));
        QVERIFY(w.typeInto("maskField", "255,255.0.0x"));   // commas pass, letters do not
        QVERIFY(w.click("saveButton"));
        // Save sends all three Set commands, the untouched IP included, in this order.
        QTRY_COMPARE(device.received, QByteArray("SetIP 192.168.0.80\r\nSetIPMask 255,255.0.0\r\n"
                                                 "SetIPGateWay 192.168.0.254\r\n"));
    }

    void beepReportMovesTheSwitchOnly()
    {
        FakeSwitcher device;
        StationWindow w;
        QVERIFY(w.connectTo(device, "ZX12"));
        // A report from the device must move the switch and the state text without sending
        // anything back; the 200 ms wait gives any stray command time to arrive.
        device.send("BeepEn 1\r\n");
        QTRY_VERIFY(w.prop("beepSwitch", "checked").toBool());
        QCOMPARE(w.text("beepState"), QStringLiteral("ON"));
        QTest::qWait(200);
        QCOMPARE(device.received, QByteArray());

        QVERIFY(w.click("beepSwitch"));   // the operator's toggle sends
        QTRY_COMPARE(device.received, QByteArray("SetBeepEn 0\r\n"));
        QCOMPARE(w.text("beepState"), QStringLiteral("ON"));   // until the device reports
        device.send("BeepEn 0\r\n");
        QTRY_COMPARE(w.text("beepState"), QStringLiteral("OFF"));
    }

    void factoryResetYesAndNo()
    {
        FakeSwitcher device;
        StationWindow w;
        QVERIFY(w.connectTo(device, "ZX12"));
        QVERIFY(w.click("factoryResetButton"));
        QTRY_VERIFY(w.shown("resetNo"));
        QCOMPARE(w.object("resetDialog")->property("title").toString(), QStringLiteral("Reset?"));
        QVERIFY(w.click("resetNo"));
        QTRY_VERIFY(!w.shown("resetNo"));
        // 700 ms is longer than the at least 450 ms the Yes path takes to disconnect, so No is
        // shown to schedule neither a command nor a disconnect.
        QTest::qWait(700);
        QCOMPARE(device.received, QByteArray());
        QVERIFY(app.isConnected());

        QVERIFY(w.click("factoryResetButton"));
        QTRY_VERIFY(w.shown("resetYes"));
        QElapsedTimer t;
        // Timing starts before Yes is clicked, so the elapsed check covers the whole span from the
        // click to the disconnect.
        t.start();
        QVERIFY(w.click("resetYes"));
        QTRY_COMPARE(device.received, QByteArray("ResetFactory\r\n"));
        QVERIFY(app.isConnected());   // the dialog stays until the delayed disconnect
        QTRY_VERIFY_WITH_TIMEOUT(!app.isConnected(), 3000);
        QVERIFY2(t.elapsed() >= 450, qPrintable(QString::number(t.elapsed())));
        QTRY_VERIFY(!w.shown("resetYes"));
        QCOMPARE(w.text("connectButton"), QStringLiteral("Connect"));
        QVERIFY(!w.shown("networkBox"));
    }

    void languageSwitchChangesOnlyTexts()
    {
        FakeSwitcher device;
        StationWindow w;
        QVERIFY(w.connectTo(device, "ZX12"));
        // The visit to tab 3 and back means the language switch happens after page changes; the
        // header must still sit on index 0 afterwards.
        QVERIFY(w.click("tab_3"));
        QVERIFY(w.click("tab_0"));
        QVERIFY(w.choose("languageBox", QString::fromUtf8("中文")));
        QCOMPARE(app.connectType(), 1);
        QCOMPARE(w.prop("connectTypeBox", "currentIndex").toInt(), 1);
        QCOMPARE(w.text("connectButton"), QString::fromUtf8("断开"));
        QCOMPARE(w.text("tabText_1"), QString::fromUtf8("通道切换"));
        QCOMPARE(w.text("footerState"), QString::fromUtf8("连接"));
        QVERIFY(w.item("tab_5"));   // still the seven-tab set
        QCOMPARE(w.item("header")->property("currentIndex").toInt(), 0);
        // The language choice is stored as languageCN next to the unchanged connectType.
        QCOMPARE(settingsFile().value("connectType").toInt(), 1);
        QCOMPARE(settingsFile().value("languageCN").toBool(), true);
        // The operator's next choice of connection type is not swallowed.
        QVERIFY(w.choose("connectTypeBox", QString::fromUtf8("串口")));
        QCOMPARE(app.connectType(), 0);
        // The Chinese entries map to the same types, 0 and 1, as the English ones.
        QVERIFY(w.choose("connectTypeBox", QString::fromUtf8("网络")));
        QCOMPARE(app.connectType(), 1);

        // Switching back restores the English texts and leaves the connection type unchanged.
        QVERIFY(w.choose("languageBox", "English"));
        QCOMPARE(w.text("connectButton"), QStringLiteral("Disconnect"));
        QCOMPARE(w.text("tabText_1"), QStringLiteral("Switch"));
        QCOMPARE(app.connectType(), 1);
    }
};

// Provides main(), which runs the private slots in declaration order, so
// selectorsDoNothingBeforeInit comes first.
QTEST_MAIN(TestSettingPage)
#include "tst_settingpage.moc"
