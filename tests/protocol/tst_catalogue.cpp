/*
 * Checks ModelCatalogue against a table written out independently. sizes_data derives each model's
 * input and output counts from its number, and gates_data lists, for each Gate, the model numbers
 * it opens. The tests check every id from ZX01 to ZX54 in both directions, plus texts that must be
 * rejected, and finally the instance methods used from QML.
 */
#include "protocol/modelcatalogue.h"

#include <QSet>
#include <QtTest>

using Numbers = QSet<int>;
// Registering Gate as a metatype lets it be used as a QTest data column.
Q_DECLARE_METATYPE(ModelCatalogue::Gate)

// Model numbers as the product sheet lists them; the catalogue must agree for
// every one of ZX01..ZX54 and stay closed for the empty mode.
class TestCatalogue : public QObject
{
    Q_OBJECT
    static QString id(int n) { return QStringLiteral("ZX%1").arg(n, 2, 10, QLatin1Char('0')); }
    // Both ends are inclusive, so range(1, 54) holds 54 numbers.
    static Numbers range(int from, int to)
    {
        Numbers s;
        for (int n = from; n <= to; ++n)
            s.insert(n);
        return s;
    }

private slots:
    void sizes_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("inputs");
        QTest::addColumn<int>("outputs");
        for (int n = 1; n <= 54; ++n) {
            int in = 0, out = 0;
            // The bands are: 1–15 are 8×8, 16–38 are 4×4, 39–46 are 16×16, 47–48 have 8 inputs and
            // 16 outputs, 49–50 have 4 inputs and 12 outputs, 51 is 32×32 and 52 is 36×36. ZX53
            // and ZX54 keep 0, so the sizes test expects recognise to return false for them. For
            // example, ZX49 gives 4 and 12, matching qmlFacade.
            if (n <= 15) in = out = 8;
            else if (n <= 38) in = out = 4;
            else if (n <= 46) in = out = 16;
            else if (n <= 48) { in = 8; out = 16; }
            else if (n <= 50) { in = 4; out = 12; }
            else if (n == 51) in = out = 32;
            else if (n == 52) in = out = 36;
            // id pads to two digits, so 5 becomes ZX05.
            QTest::newRow(qPrintable(id(n))) << n << in << out;
        }
    }
    void sizes()
    {
        QFETCH(int, number);
        QFETCH(int, inputs);
        QFETCH(int, outputs);
        ModelCatalogue::MatrixSize size;
        QCOMPARE(ModelCatalogue::recognise(id(number), &size), inputs > 0);
        if (inputs > 0) {
            QCOMPARE(size.inputs, inputs);
            QCOMPARE(size.outputs, outputs);
        }
    }

    void unrecognisedTexts()
    {
        // Lower case, a missing zero pad, surrounding blanks, 55 and 00 must all fail. A null size
        // pointer must also be accepted.
        for (const char *text : {"", "zx01", "ZX1", "ZX01 ", " ZX01", "ZX55", "ZX00"})
            QVERIFY2(!ModelCatalogue::recognise(QString::fromLatin1(text), nullptr), text);
    }

    void gates_data()
    {
        QTest::addColumn<ModelCatalogue::Gate>("gate");
        QTest::addColumn<Numbers>("open");
        QTest::newRow("seven tabs") << ModelCatalogue::SevenTabSet << Numbers{10, 11, 12, 13, 15, 25, 42, 45, 46, 51, 52};
        QTest::newRow("staggered") << ModelCatalogue::StaggeredOutputSwitching << Numbers{20};
        QTest::newRow("tx swing") << ModelCatalogue::TxSwing
                                  << Numbers{4, 5, 8, 9, 14, 15, 21, 22, 29, 32, 43, 44, 47, 48, 49, 50, 54};
        QTest::newRow("pe") << ModelCatalogue::PESetting
                            << Numbers{1, 2, 3, 6, 7, 10, 11, 12, 13, 14, 16, 17, 18, 21, 22, 25, 26, 30, 31,
                                       35, 36, 37, 38, 39, 40, 41, 42, 51, 52, 53};
        // The set difference leaves every number except 45 and 46.
        QTest::newRow("pe/sw block") << ModelCatalogue::PESWREBlock << (range(1, 54) - Numbers{45, 46});
        QTest::newRow("analog audio") << ModelCatalogue::AnalogAudioSelect << Numbers{35, 36};
        QTest::newRow("out port") << ModelCatalogue::OutPortSetting << Numbers{15, 45, 46, 54};
        QTest::newRow("hdmi audio insert") << ModelCatalogue::HDMIAudioInsert << Numbers{14, 21, 22};
        QTest::newRow("subtitle") << ModelCatalogue::SubtitleSetting << Numbers{10, 12, 13, 25, 42, 51, 52, 53};
        QTest::newRow("splitter") << ModelCatalogue::SplitterOrSplice << Numbers{35, 36, 37, 38};
        QTest::newRow("edid from 1") << ModelCatalogue::EdidNumberingFromOne << Numbers{42, 45, 46};
        QTest::newRow("edid 1080p") << ModelCatalogue::EdidGroup1080p << Numbers{10, 12, 13, 25, 42, 51, 52};
        QTest::newRow("edid 4k60") << ModelCatalogue::EdidGroup4K60 << Numbers{14, 19, 20, 21, 22, 23, 33, 34};
        // 4K30 covers everything outside the 1080p and 4K60 groups. Since those two are disjoint,
        // the three EDID groups split 1..54 between them with no overlap.
        QTest::newRow("edid 4k30") << ModelCatalogue::EdidGroup4K30
                                   << (range(1, 54) - Numbers{10, 12, 13, 25, 42, 51, 52} - Numbers{14, 19, 20, 21, 22, 23, 33, 34});
        QTest::newRow("pe/swing defaults") << ModelCatalogue::PESwingDefaults << Numbers{14, 21, 22};
        QTest::newRow("board panel") << ModelCatalogue::BoardSettingsPanel << Numbers{10, 12, 13, 25, 42, 51, 52};
    }
    void gates()
    {
        QFETCH(ModelCatalogue::Gate, gate);
        QFETCH(Numbers, open);
        for (int n = 1; n <= 54; ++n)
            QVERIFY2(ModelCatalogue::gateOpen(gate, id(n)) == open.contains(n), qPrintable(id(n)));
        // An empty mode and an unknown id must keep every gate closed.
        QVERIFY(!ModelCatalogue::gateOpen(gate, QString()));
        QVERIFY(!ModelCatalogue::gateOpen(gate, QStringLiteral("ZX99")));
    }

    void qmlFacade()
    {
        ModelCatalogue c;
        QVERIFY(c.hasSevenTabs(QStringLiteral("ZX12")));
        QVERIFY(!c.hasSevenTabs(QStringLiteral("ZX01")));
        QVERIFY(c.isOpen(ModelCatalogue::SubtitleSetting, QStringLiteral("ZX12")));
        QCOMPARE(c.inputsOf(QStringLiteral("ZX49")), 4);
        QCOMPARE(c.outputsOf(QStringLiteral("ZX49")), 12);
        // The facade lists all 54 ids, including ZX53 and ZX54, which recognise rejects.
        QCOMPARE(c.modelIds().size(), 54);
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
