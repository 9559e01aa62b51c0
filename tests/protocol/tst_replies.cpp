/*
 * Feeds reply lines straight into a CommandAdapter and checks what they leave in the AppContext
 * singleton. It covers how complete CR LF lines are cut from a buffer, which lines count as
 * unknown or malformed, and how routing, output, text, numeric, EDID, board and identity replies
 * change properties and emit signals. Every test shares one AppContext instance, so earlier tests
 * leave state behind, and tests preset the values they assert on before parsing. The last test
 * uses a loopback channel instead, so identity lines also produce bytes written back and the
 * channel's drop can be seen.
 */
#include "core/appcontext.h"
#include "logcapture.h"
#include "loopbackchannel.h"
#include "protocol/commandadapter.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

// The reply grammar and what each reply does to the controller.
class TestReplies : public QObject
{
    Q_OBJECT
    AppContext &app = AppContext::Instance();
    CommandAdapter parser;

    // AnalyzeData takes its buffer by reference and removes the lines it consumes, so the bytes
    // are copied into a local buffer and any unconsumed tail is thrown away with it.
    void parse(const QByteArray &bytes)
    {
        QByteArray buffer = bytes;
        parser.AnalyzeData(buffer);
    }
    // Compact serialization lets routing and output tables be compared as exact byte strings, so
    // key order, element order and value types all have to match.
    static QByteArray json(const QJsonArray &a) { return QJsonDocument(a).toJson(QJsonDocument::Compact); }

private slots:
    // The two complete lines are applied at once while the unterminated "IP 10" stays in the
    // caller's buffer; appending the rest completes it, so the second call applies "IP 100.0.1"
    // and empties the buffer.
    void framingLeavesThePartialTail()
    {
        QByteArray buffer("SWS 1 2\r\nOutPutST 1 1\r\nIP 10");
        parser.AnalyzeData(buffer);
        QCOMPARE(buffer, QByteArray("IP 10"));
        QCOMPARE(app.outputST().size(), 2);
        buffer += "0.0.1\r\n";
        parser.AnalyzeData(buffer);
        QVERIFY(buffer.isEmpty());
        QCOMPARE(app.ip(), QStringLiteral("100.0.1"));
    }

    // Each row is a line no reply rule accepts: a lower-case keyword, a leading blank, an unknown
    // identity, an identity followed by a blank, and non-text bytes.
    void linesThatMatchNothing_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("bare CR LF") << QByteArray("\r\n");
        QTest::newRow("leading blank") << QByteArray(" SWS 1 2\r\n");
        QTest::newRow("lower case") << QByteArray("sws 1 2\r\n");
        QTest::newRow("unknown id") << QByteArray("ZX53\r\n");
        QTest::newRow("id with trailing blank") << QByteArray("ZX42 \r\n");
        QTest::newRow("garbage") << QByteArray("\xff\xfe\x01 \x80\r\n");
    }
    void linesThatMatchNothing()
    {
        QFETCH(QByteArray, line);
        // The preset marker table, channel count and mode must all survive, and exactly two log
        // lines are expected: the received line, then the unknown-command report.
        app.setSws(QJsonArray{QStringLiteral("marker")});
        app.setInChannels(7);
        const QString mode = app.mode();
        LogCapture log;
        parse(line);
        QCOMPARE(log.lines.size(), 2);
        QVERIFY(log.lines.at(0).startsWith(QStringLiteral("RX:")));
        QCOMPARE(log.lines.at(1), QStringLiteral("unknown command"));
        QCOMPARE(app.sws(), QJsonArray{QStringLiteral("marker")});
        QCOMPARE(app.inChannels(), 7);
        QCOMPARE(app.mode(), mode);
    }

    // Each SWS field is the input for output 1, 2, 3 and so on; outputs sharing an input are
    // grouped, inputs become two-digit text and entries are sorted by that text. For "SWS 2 2 1
    // 0": outputs 1 and 2 go under "02", output 3 under "01", output 4 under "00". An empty field
    // between two blanks becomes input "00", and "10" sorts after "02".
    void routingTable_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("sws");
        QTest::newRow("grouped") << QByteArray("SWS 2 2 1 0")
                                 << QByteArray(R"([{"in":"00","out":["4"]},{"in":"01","out":["3"]},{"in":"02","out":["1","2"]}])");
        QTest::newRow("one input") << QByteArray("SWS 3 3 3 3") << QByteArray(R"([{"in":"03","out":["1","2","3","4"]}])");
        QTest::newRow("text order") << QByteArray("SWS 10 2")
                                    << QByteArray(R"([{"in":"02","out":["2"]},{"in":"10","out":["1"]}])");
        QTest::newRow("double blank") << QByteArray("SWS 1  2")
                                      << QByteArray(R"([{"in":"00","out":["2"]},{"in":"01","out":["1"]},{"in":"02","out":["3"]}])");
        QTest::newRow("ten outputs") << QByteArray("SWS 1 1 1 1 1 1 1 1 1 1")
                                     << QByteArray(R"([{"in":"01","out":["1","2","3","4","5","6","7","8","9","10"]}])");
    }
    void routingTable()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, sws);
        QSignalSpy spy(&app, &AppContext::swsChanged);
        parse(line + "\r\n");
        // One report must emit swsChanged exactly once, however many entries it produces.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(json(app.sws()), sws);
    }

    void consecutiveReportsEachGetTheirOwnTable()
    {
        // Reports that share inputs with earlier ones (parts of the table are reused).
        const QList<QPair<QByteArray, QByteArray>> reports = {
            {"SWS 1 2 3 4", R"([{"in":"01","out":["1"]},{"in":"02","out":["2"]},{"in":"03","out":["3"]},{"in":"04","out":["4"]}])"},
            {"SWS 1 2 3 3", R"([{"in":"01","out":["1"]},{"in":"02","out":["2"]},{"in":"03","out":["3","4"]}])"},
            {"SWS 1 2 3 4", R"([{"in":"01","out":["1"]},{"in":"02","out":["2"]},{"in":"03","out":["3"]},{"in":"04","out":["4"]}])"},
            {"SWS 4 2 3 1", R"([{"in":"01","out":["4"]},{"in":"02","out":["2"]},{"in":"03","out":["3"]},{"in":"04","out":["1"]}])"},
        };
        // Each report's table must stand alone: the third report gives input "04" back to output 4
        // after the second had grouped outputs 3 and 4 under "03". Each of the four reports emits
        // one signal.
        QSignalSpy spy(&app, &AppContext::swsChanged);
        for (const auto &r : reports) {
            parse(r.first + "\r\n");
            QCOMPARE(json(app.sws()), r.second);
        }
        QCOMPARE(spy.count(), reports.size());
    }

    void outputStatesFollowTheFieldCount()
    {
        // The channel count is set high to show that the number of OutPutST fields, two here,
        // decides the table length while outChannels stays 8; 1 becomes an open output and 0 a
        // closed one.
        app.setOutChannels(8);
        parse("OutPutST 1 0\r\n");
        QCOMPARE(json(app.outputST()), QByteArray(R"([{"index":1,"isOpen":true},{"index":2,"isOpen":false}])"));
        QCOMPARE(app.outChannels(), 8);
    }

    void textValuesKeepTheirBlanks()
    {
        parse("IP  10.0.0.1 \r\nIPMask 255.255.255.0\r\nIPGateWay 10.0.0.254\r\n"
              "ServiceType Hall A \r\nServiceNum \r\nTXMirror 1 2\r\n");
        QCOMPARE(app.ip(), QStringLiteral(" 10.0.0.1 "));
        QCOMPARE(app.ipMask(), QStringLiteral("255.255.255.0"));
        QCOMPARE(app.ipGateway(), QStringLiteral("10.0.0.254"));
        QCOMPARE(app.serviceType(), QStringLiteral("Hall A "));
        QCOMPARE(app.serviceNum(), QString());
    }

    void textStopsAtNul()
    {
        // The explicit length of 17 keeps the NUL byte and the junk after it inside the line; the
        // stored address ends at the NUL.
        parse(QByteArray("IP 1.2.3.4\0junk\r\n", 17));
        QCOMPARE(app.ip(), QStringLiteral("1.2.3.4"));
    }

    // A value of 1, even with extra blanks around it, turns the beeper on; 2 and 0 both leave it
    // off.
    void beeper_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("on");
        QTest::newRow("1") << QByteArray("BeepEn 1") << true;
        QTest::newRow("blanks") << QByteArray("BeepEn  1 ") << true;
        QTest::newRow("2") << QByteArray("BeepEn 2") << false;
        QTest::newRow("0") << QByteArray("BeepEn 0") << false;
    }
    void beeper()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, on);
        // Starting from the opposite state makes every row prove a change rather than a leftover
        // value.
        app.setBeep(!on);
        parse(line + "\r\n");
        QCOMPARE(app.beep(), on);
    }

    void outputLevelsNameTheirPortFirst()
    {
        QSignalSpy pe(&app, &AppContext::currentOutPEChanged);
        QSignalSpy custom(&app, &AppContext::customDataChanged);
        int portSeen = -1;
        // The lambda runs inside the currentOutPEChanged emission, so portSeen being 5 shows the
        // port is stored before the level signal fires.
        auto c = connect(&app, &AppContext::currentOutPEChanged, this, [&] { portSeen = app.currentOutPESWPort(); });
        parse("OutPE 5 3\r\nOutPE 5 3\r\n");
        disconnect(c);
        QCOMPARE(pe.count(), 2);
        // The same OutPE line twice emits the level signal both times but customDataChanged only
        // once, since the second line carries the same id 5 and name "3".
        QCOMPARE(custom.count(), 1);
        QCOMPARE(portSeen, 5);
        QCOMPARE(app.currentOutPE(), 3);
        QCOMPARE(app.getCustomData().id, 5);
        QCOMPARE(app.getCustomData().name, QStringLiteral("3"));

        // OutSW replaces the port set by OutPE with 6 because both replies share
        // currentOutPESWPort; RXEQ keeps only its second field, and GetHDMIAudioInsert stores port
        // 9 and value 1 separately.
        parse("OutSW 6 12\r\nRXEQ 2 9\r\nGetHDMIAudioInsert 9 1\r\n");
        QCOMPARE(app.currentOutPESWPort(), 6);
        QCOMPARE(app.currentOutSW(), 12);
        QCOMPARE(app.currentInEQ(), 9);
        QCOMPARE(app.currentHDMIAudioSelPort(), 9);
        QCOMPARE(app.currentHDMIAudioSel(), 1);
    }

    // Each row names the property a reply writes, which may differ from the keyword (RXRotate sets
    // Rotate, SlipterAudio sets Audioselect). DisplayMode keeps its first field, OutRes its
    // second, and a non-numeric field reads as 0.
    void singleValues_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("value");
        QTest::newRow("DisplayMode") << QByteArray("DisplayMode 2 7") << "DisplayMode" << 2;
        QTest::newRow("SplitterMode") << QByteArray("SplitterMode 5") << "SplitterMode" << 5;
        QTest::newRow("SpliceMode") << QByteArray("SpliceMode 3") << "SpliceMode" << 3;
        QTest::newRow("Resolution") << QByteArray("Resolution 1") << "Resolution" << 1;
        QTest::newRow("RXRotate") << QByteArray("RXRotate 2") << "Rotate" << 2;
        QTest::newRow("SlipterAudio") << QByteArray("SlipterAudio 4") << "Audioselect" << 4;
        QTest::newRow("OutRes") << QByteArray("OutRes 9 6") << "OutRes" << 6;
        QTest::newRow("not a number") << QByteArray("SpliceMode x") << "SpliceMode" << 0;
    }
    void singleValues()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, property);
        QFETCH(int, value);
        // Presetting -99 through the Qt property system ensures the asserted value comes from the
        // parsed line.
        app.setProperty(property.toLatin1(), -99);
        parse(line + "\r\n");
        QCOMPARE(app.property(property.toLatin1()).toInt(), value);
    }

    // Each line has too few fields for its keyword: OutPE, OutRes and RXEQ carry one value where
    // two are read, and DisplayMode with only a blank has none.
    void malformedLinesAreIgnoredWhole_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("property");
        QTest::newRow("OutPE 3") << QByteArray("OutPE 3") << "currentOutPE";
        QTest::newRow("OutRes 9") << QByteArray("OutRes 9") << "OutRes";
        QTest::newRow("bare DisplayMode") << QByteArray("DisplayMode ") << "DisplayMode";
        QTest::newRow("RXEQ 1") << QByteArray("RXEQ 1") << "currentInEQ";
    }
    void malformedLinesAreIgnoredWhole()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, property);
        // The property keeps its preset 42 and the log reports the line as malformed rather than
        // unknown, so a known keyword with bad arguments is rejected as a whole.
        app.setProperty(property.toLatin1(), 42);
        LogCapture log;
        parse(line + "\r\n");
        QCOMPARE(app.property(property.toLatin1()).toInt(), 42);
        QVERIFY(log.contains(QStringLiteral("malformed reply")));
        QVERIFY(!log.contains(QStringLiteral("unknown command")));
    }

    // With two or more fields the first is taken as the slot and the rest, trailing blank trimmed,
    // is the EDID text; a single field is kept whole.
    void edidText_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("edid");
        QTest::newRow("slot and blocks") << QByteArray("EDIDData 9 00 ff ff 00 ") << "00 ff ff 00";
        QTest::newRow("no slot") << QByteArray("EDIDData 00ff00") << "00ff00";
    }
    void edidText()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, edid);
        parse(line + "\r\n");
        QCOMPARE(app.currentEDIDStr(), edid);
    }

    void boardRecords()
    {
        // Starting from an empty map keeps records from earlier tests out of the key comparison.
        app.setInputOutputInfos({});
        QSignalSpy spy(&app, &AppContext::inputOutputInfosChanged);
        parse("GetReadRXTXInfo {\"BoardID\":\"1\",\"Brt\":\"50\"}\r\n"
              "GetReadRXTXInfo {\"BoardID\":\"9\",\"Brt\":\"10\"}\r\n"
              "GetReadRXTXInfo {\"BoardID\":\"9\",\"Brt\":\"70\",\"BoardVersion\":\"V1.2\"}\r\n");
        // Records are keyed by their BoardID string: the second record for board 9 replaces the
        // first, so board 9 shows Brt 70 while board 1 keeps 50, and each accepted record emits
        // once.
        QCOMPARE(spy.count(), 3);
        const QJsonObject infos = app.inputOutputInfos();
        QCOMPARE(infos.keys(), (QStringList{"1", "9"}));
        QCOMPARE(infos.value("9").toObject().value("Brt").toString(), QStringLiteral("70"));
        QCOMPARE(infos.value("1").toObject().value("Brt").toString(), QStringLiteral("50"));

        // Not JSON, no BoardID: nothing changes. A numeric BoardID lands under "".
        parse("GetReadRXTXInfo {broken\r\nGetReadRXTXInfo {\"Brt\":\"1\"}\r\n");
        QCOMPARE(spy.count(), 3);
        parse("GetReadRXTXInfo {\"BoardID\":9}\r\n");
        QVERIFY(app.inputOutputInfos().contains(QString()));
        // The numeric id does not match the text key "9", so that record still holds Brt 70.
        QCOMPARE(app.inputOutputInfos().value("9").toObject().value("Brt").toString(), QStringLiteral("70"));
    }

    void identityLines()
    {
        // Identity lines go through a channel attached to the context rather than the bare parser,
        // so what the context writes back can be read from written().
        auto *channel = new LoopbackChannel;
        app.attachChannel(channel);
        QSignalSpy mode(&app, &AppContext::modeChanged);
        channel->feed("ZX47\r\n");
        // ZX47 gives 8 inputs and 16 outputs and rebuilds the output table to 16 entries.
        QCOMPARE(app.inChannels(), 8);
        QCOMPARE(app.outChannels(), 16);
        QCOMPARE(app.outputST().size(), 16);
        // The second ZX01 resets the eight output states that the OutPutST line had closed, so
        // each reads back with isOpen equal to the JSON value 1.
        channel->feed("ZX01\r\nOutPutST 0 0 0 0 0 0 0 0\r\nZX01\r\n");
        QCOMPARE(app.outputST().size(), 8);
        for (const QJsonValue &v : app.outputST())
            QCOMPARE(v.toObject().value("isOpen"), QJsonValue(1));
        channel->feed("ZX16\r\n");
        QCOMPARE(app.mode(), QStringLiteral("ZX16"));
        QCOMPARE(app.inChannels(), 4);
        QCOMPARE(app.outChannels(), 4);
        // Each of the four identity lines, the repeated ZX01 included, writes one BeepONOnce
        // command and emits modeChanged once.
        QCOMPARE(channel->written(), QByteArray("BeepONOnce\r\n").repeated(4));
        QCOMPARE(mode.count(), 4);

        channel->feed("AudioSelHA 12 1\r\nAudioSelHA 4 1\r\n");
        // With 4 inputs under ZX16 the list has four entries: port 4 sets the last one to 1, and
        // port 12, out of range, changes nothing.
        QCOMPARE(app.AudioHdmiOrAnalog(), QList<int>({0, 0, 0, 1}));

        channel->drop();   // every gate closes with the empty mode
        QCOMPARE(app.mode(), QString());
    }
};

QTEST_GUILESS_MAIN(TestReplies)
#include "tst_replies.moc"
