/*
 * Tests how AppContext reads and writes "setting.data" in the working folder, switches language
 * with a live QML engine, and loads and saves EDID files, all on real files in temporary folders.
 * init() runs before every slot and resets the connection choices inside a throwaway folder, so
 * those saves never reach a test's folder. Each test then opens its own TempCwd, may write a file,
 * and calls app.init() to make the singleton read it. fileObject() parses what is on disk after a
 * call, so the checks see the saved form rather than the in-memory one.
 */
#include "catalogue_sources.h"
#include "core/appcontext.h"
#include "files.h"
#include "tempcwd.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QQmlApplicationEngine>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

// "setting.data", the language switch and EDID files, on real files in
// temporary folders and a real QML engine.
class TestSettings : public QObject
{
    Q_OBJECT
    AppContext &app = AppContext::Instance();

    // A QVERIFY inside a helper returns only from the helper: the failure is recorded, but the
    // calling test carries on.
    static void writeFile(const QString &path, const QByteArray &bytes) { QVERIFY(TestFiles::write(path, bytes)); }
    static QByteArray readFile(const QString &path) { return TestFiles::read(path); }
    // A missing or unparsable file gives an empty object.
    static QJsonObject fileObject() { return QJsonDocument::fromJson(readFile("setting.data")).object(); }

private slots:
    void init()
    {
        // Back to the initial connection choices without touching any file.
        TempCwd scratch;
        // Each of these setters saves at once, which is why they run inside the scratch folder.
        app.setConnectType(0);
        app.setCurrentSerialport(QString());
        app.setCurrentSerialportBaudrate(0);
        app.setCurrentIP(QString());
        // Switched only when on, because changeLangeuageZhCN switches and saves even for the same
        // value.
        if (app.language())
            app.changeLangeuageZhCN(false);
    }

    void noFileGivesDefaultsAndTheFirstChoiceCreatesIt()
    {
        TempCwd cwd;
        app.init();
        QCOMPARE(app.connectType(), 0);
        QVERIFY(!QFile::exists("setting.data"));
        // The first choice creates the file with only that key; no defaults are written along with
        // it.
        app.setCurrentSerialportBaudrate(9600);
        QCOMPARE(fileObject(), (QJsonObject{{"currentSerialportBaudrate", 9600}}));
        // The station's own indented layout.
        QVERIFY(readFile("setting.data").contains("\n    \"currentSerialportBaudrate\": 9600\n"));
    }

    void lenientReading_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("connectType");
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("baud");
        QTest::addColumn<QString>("ip");
        QTest::newRow("well formed") << QByteArray(R"({"connectType":1,"currentSerialport":"ttyS0","currentSerialportBaudrate":115200,"currentIP":"10.0.0.2"})")
                                     << 1 << "ttyS0" << 115200 << "10.0.0.2";
        // Values of the wrong JSON type are ignored, not converted. A quoted "1", a fraction or a
        // number given for a string all leave the defaults, and so do a top-level array and
        // truncated JSON.
        QTest::newRow("strings for numbers") << QByteArray(R"({"connectType":"1","currentSerialportBaudrate":"9600"})")
                                             << 0 << "" << 0 << "";
        QTest::newRow("fractions") << QByteArray(R"({"connectType":1.5,"currentSerialportBaudrate":9600.5})")
                                   << 0 << "" << 0 << "";
        QTest::newRow("numbers for strings") << QByteArray(R"({"currentSerialport":5,"currentIP":true})")
                                             << 0 << "" << 0 << "";
        QTest::newRow("array") << QByteArray("[1,2]") << 0 << "" << 0 << "";
        QTest::newRow("broken") << QByteArray("{\"connectType\":1,") << 0 << "" << 0 << "";
    }
    void lenientReading()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, connectType);
        QFETCH(QString, port);
        QFETCH(int, baud);
        QFETCH(QString, ip);
        TempCwd cwd;
        writeFile("setting.data", file);
        app.init();
        QCOMPARE(app.connectType(), connectType);
        QCOMPARE(app.currentSerialport(), port);
        QCOMPARE(app.currentSerialportBaudrate(), baud);
        QCOMPARE(app.currentIP(), ip);
        // No row sets languageCN, so the language stays off in every case.
        QVERIFY(!app.language());
    }

    void completeFileAppliesLanguageFirstAndKeepsItsContent()
    {
        TempCwd cwd;
        const QJsonObject stored{{"languageCN", true}, {"connectType", 1}, {"currentSerialport", "ttyUSB0"},
                                 {"currentSerialportBaudrate", 19200}, {"currentIP", "192.168.1.20"},
                                 {"in", QJsonObject{{"001", "Camera"}}}, {"vendorExtra", QJsonArray{1, "x"}}};
        writeFile("setting.data", QJsonDocument(stored).toJson(QJsonDocument::Compact));
        QStringList order;
        auto c1 = connect(&app, &AppContext::languageChanged, this, [&] { order << "language"; });
        auto c2 = connect(&app, &AppContext::connectTypeChanged, this, [&] { order << "connectType"; });
        app.init();
        disconnect(c1);
        disconnect(c2);
        // The language is applied before connectType, so its change signal comes first.
        QCOMPARE(order, (QStringList{"language", "connectType"}));
        QVERIFY(app.language());
        QCOMPARE(app.currentIP(), QStringLiteral("192.168.1.20"));
        // The file is compared as JSON, so reformatting is allowed, but unknown keys such as "in"
        // and "vendorExtra" must survive init().
        QCOMPARE(fileObject(), stored);
        app.changeLangeuageZhCN(false);
    }

    void unknownMembersSurviveEverySave()
    {
        TempCwd cwd;
        writeFile("setting.data", R"({"vendorExtra":{"a":[1,2]},"VideoWall":{"rows":2,"columns":3}})");
        app.init();
        app.setCurrentIP("10.0.0.1");
        app.changeLangeuageZhCN(false);
        // Keys the station does not know, such as "vendorExtra" and "VideoWall", must come through
        // a full save unchanged.
        app.saveSetting();
        const QJsonObject o = fileObject();
        QCOMPARE(o.value("vendorExtra"), QJsonValue(QJsonObject{{"a", QJsonArray{1, 2}}}));
        QCOMPARE(o.value("VideoWall").toObject().value("columns").toInt(), 3);
        QCOMPARE(o.value("currentIP").toString(), QStringLiteral("10.0.0.1"));
        QCOMPARE(o.value("languageCN"), QJsonValue(false));
    }

    void singleKeySaveTakesTheFileAsBase()
    {
        TempCwd cwd;
        app.init();
        QJsonObject names = app.setting();
        names.insert("out", QJsonObject{{"001", "Projector"}});
        // setSetting alone changes only memory. The next single-key save uses the file as its
        // base, so "out" vanishes from both the file and memory.
        app.setSetting(names);   // not saved by the page
        app.setCurrentSerialport("ttyS1");
        QVERIFY(!fileObject().contains("out"));
        QVERIFY(!app.setting().contains("out"));

        app.setSetting(names);
        // Once saveSetting has put "out" on disk, a later single-key save keeps it.
        app.saveSetting();       // saved names survive the next choice
        app.setCurrentSerialport("ttyS2");
        QCOMPARE(fileObject().value("out").toObject().value("001").toString(), QStringLiteral("Projector"));
    }

    void typingAnAddressRewritesTheFileEachTime()
    {
        TempCwd cwd;
        app.init();
        QSignalSpy setting(&app, &AppContext::settingChanged);
        const QString address = QStringLiteral("10.1.2.3");
        for (int i = 1; i <= address.size(); ++i) {
            app.setCurrentIP(address.left(i));
            QCOMPARE(fileObject().value("currentIP").toString(), address.left(i));
        }
        // Each keystroke gives one settingChanged and one rewrite: 8 characters, 8 signals.
        QCOMPARE(setting.count(), address.size());
    }

    void failedWriteLeavesTheOldFile()
    {
        TempCwd cwd;
        app.init();
        app.setCurrentIP("10.0.0.1");
        const QByteArray before = readFile("setting.data");
        // A directory with the temporary file's name blocks the save. The old file must stay
        // intact while the new address is still kept in memory.
        QVERIFY(QDir().mkdir("setting.data.tmp"));   // the temporary file cannot be made
        app.setCurrentIP("10.0.0.2");
        QCOMPARE(readFile("setting.data"), before);
        QCOMPARE(app.currentIP(), QStringLiteral("10.0.0.2"));   // kept for this run
        QVERIFY(QDir().rmdir("setting.data.tmp"));
        app.setCurrentIP("10.0.0.3");
        QCOMPARE(fileObject().value("currentIP").toString(), QStringLiteral("10.0.0.3"));
        // Once the blocking directory is gone, the next save succeeds and leaves no temporary file
        // behind.
        QVERIFY(!QFile::exists("setting.data.tmp"));
    }

    void unreadableContentIsKeptAsBad()
    {
        TempCwd cwd;
        writeFile("setting.data.bad", "older bad copy");
        writeFile("setting.data", "[\"not\", \"an object\"]");
        app.init();
        app.setConnectType(1);
        // On the first save after reading unusable content, that content replaces the older .bad
        // copy, and the file is rewritten with only the new key.
        QCOMPARE(readFile("setting.data.bad"), QByteArray("[\"not\", \"an object\"]"));
        QCOMPARE(fileObject(), (QJsonObject{{"connectType", 1}}));
        app.setConnectType(0);   // a good file is never copied aside
        QCOMPARE(readFile("setting.data.bad"), QByteArray("[\"not\", \"an object\"]"));
    }

    void languageSwitchRetranslatesALiveDocument()
    {
        TempCwd cwd;
        app.init();
        // The translation context is the document's name.
        writeFile("Setting.qml", "import QtQuick 2.15\nItem { property string label: qsTr(\"Connect\") }\n");
        QQmlApplicationEngine engine;
        app.setEngine(&engine);
        // cwd.file gives the full path, because fromLocalFile needs an absolute path to form a
        // usable URL.
        engine.load(QUrl::fromLocalFile(cwd.file("Setting.qml")));
        QCOMPARE(engine.rootObjects().size(), 1);
        QObject *root = engine.rootObjects().first();
        QCOMPARE(root->property("label").toString(), QStringLiteral("Connect"));

        QVERIFY(!app.languagePending());
        bool pendingInside = false;
        auto c = connect(&app, &AppContext::languageChanged, this, [&] { pendingInside = app.languagePending(); });
        QSignalSpy changed(&app, &AppContext::languageChanged);
        app.changeLangeuageZhCN(true);
        // languagePending is true while languageChanged handlers run and false again once the
        // switch returns.
        QVERIFY(pendingInside);
        QVERIFY(!app.languagePending());
        QCOMPARE(root->property("label").toString(), QString::fromUtf8("连接"));
        QCOMPARE(fileObject().value("languageCN"), QJsonValue(true));

        app.changeLangeuageZhCN(true);   // the same language still switches
        QCOMPARE(changed.count(), 2);
        app.changeLangeuageZhCN(false);
        disconnect(c);
        QCOMPARE(root->property("label").toString(), QStringLiteral("Connect"));
        QVERIFY(!app.language());
        QCOMPARE(fileObject().value("languageCN"), QJsonValue(false));
        // Detaches the engine before it is destroyed at the end of this scope.
        app.setEngine(nullptr);
    }

    void everyListedTextIsTranslated()
    {
        QTranslator zh;
        // The compiled catalogue is loaded from resources; the checks below need every listed
        // source to have a non-empty translation.
        QVERIFY(zh.load(QStringLiteral(":/Tarvex_zh_CN.qm")));
        for (const CatalogueSource &s : kCatalogueSources) {
            const QString t = zh.translate(s.context, s.source);
            // A failure names the context and source text that lacks a translation.
            QVERIFY2(!t.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(s.context, s.source)));
        }
        QCOMPARE(zh.translate("Header", "Switch"), QString::fromUtf8("通道切换"));
        QCOMPARE(zh.translate("Setting", "Language"), QString::fromUtf8("语言(Language)"));
        QCOMPARE(zh.translate("Sence", "Loop Intervel"), QString::fromUtf8("轮询间隔"));
        const QByteArray ts = readFile(QStringLiteral(TARVEX_TS_FILE));
        QVERIFY(!ts.contains("unfinished"));
        // The translation source must have no unfinished entries, and its message count must equal
        // the number of listed sources.
        QCOMPARE(ts.count("<message>"), int(sizeof kCatalogueSources / sizeof kCatalogueSources[0]));
    }

    void edidFiles()
    {
        TempCwd cwd;
        QByteArray block;
        for (int i = 0; i < 256; ++i)
            block.append(char(i));
        writeFile("block.bin", block);
        app.loadEDID_fromFile(QUrl::fromLocalFile(cwd.file("block.bin")).toString());
        // 256 bytes become 256 two-digit hex pairs joined by 255 spaces: 512 + 255 = 767
        // characters.
        QCOMPARE(app.currentEDIDStr().size(), 767);
        QVERIFY(app.currentEDIDStr().startsWith(QStringLiteral("00 01 02")));
        QVERIFY(app.currentEDIDStr().endsWith(QStringLiteral("fe ff")));
        app.saveEDID_toFile(QUrl::fromLocalFile(cwd.file("copy.bin")).toString());
        QCOMPARE(readFile("copy.bin"), block);

        // The tab and spaces are skipped and "fF" parses like "ff", giving the 4 bytes 00 ff ff
        // 0a.
        app.setCurrentEDIDStr(QStringLiteral("00 FF\tfF 0a"));   // non-hex skipped, any case
        app.saveEDID_toFile(QUrl::fromLocalFile(cwd.file("mixed.bin")).toString());
        QCOMPARE(readFile("mixed.bin"), QByteArray("\x00\xff\xff\x0a", 4));

        QSignalSpy spy(&app, &AppContext::currentEDIDStrChanged);
        // A plain path is not accepted as a URL here: the text is cleared to empty, and the change
        // is still signalled once.
        app.loadEDID_fromFile(cwd.file("block.bin"));   // a path, not a file URL
        QCOMPARE(spy.count(), 1);
        QCOMPARE(app.currentEDIDStr(), QString());
        // An empty EDID text still creates the file, with no bytes in it.
        app.saveEDID_toFile(QUrl::fromLocalFile(cwd.file("empty.bin")).toString());
        QVERIFY(QFile::exists("empty.bin"));
        QCOMPARE(readFile("empty.bin"), QByteArray());
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
