/*
 * Tests the station window's shell: which tabs exist, which page is shown, the footer texts and
 * the TButton control. Each test builds a StationWindow and reads its items by object name. The
 * two helpers turn the tab row and the page stack into plain values that the tests compare. Tests
 * that need a live link connect the window to a FakeSwitcher. That device's model string decides
 * the tab set, and closing its peer ends the link. A fresh PageTestScope is made before each test
 * and destroyed after it, so no test sees another's pages.
 */
#include "fakeswitcher.h"
#include "stationwindow.h"
#include "tempcwd.h"

#include <memory>

#include <QSignalSpy>
#include <QtTest>

// The window shell: tabs gated by connection and model, the footer, TButton.
class TestShell : public QObject
{
    Q_OBJECT
    AppContext &app = AppContext::Instance();
    // Created in init() and reset in cleanup(), so it exists for exactly the span of one test
    // function.
    std::unique_ptr<PageTestScope> scope;

    // Collects the captions of the tabs that exist, in index order, skipping indexes with no tab
    // item. So a set without tab_5 gives six captions even though Custom keeps index 6.
    static QStringList tabs(StationWindow &w)
    {
        QStringList out;
        // Indexes 0 to 6 cover the seven-tab set, the largest set these tests expect.
        for (int i = 0; i <= 6; ++i)
            if (w.item(QStringLiteral("tab_%1").arg(i)))
                out << w.text(QStringLiteral("tabText_%1").arg(i));
        return out;
    }
    // Returns the index of the one visible page. It returns -1 if none is visible, -2 if a page
    // item is missing, -3 if a page's isActive disagrees with its visibility, and -4 if two pages
    // are visible. For example, pages 0 and 4 both visible gives -4 on reaching page 4.
    static int shownPage(StationWindow &w)
    {
        const char *pages[] = {"component_setting", "component_switch", "component_channel_name", "component_sence",
                               "component_advance", "component_videowall", "component_custom"};
        int shown = -1;
        for (int i = 0; i < 7; ++i) {
            QQuickItem *p = w.item(QLatin1String(pages[i]));
            if (!p)
                return -2;
            // isActive and visibility must agree, so a page that is active but hidden counts as a
            // failure rather than as not shown.
            if (p->property("isActive").toBool() != p->isVisible())
                return -3;
            if (p->isVisible()) {
                if (shown != -1)
                    return -4;   // exactly one page is shown
                shown = i;
            }
        }
        return shown;
    }

private slots:
    // This version is what the footer must show, and the window reads it from the application.
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3.3")); }
    void init() { scope = std::make_unique<PageTestScope>(); }
    void cleanup() { scope.reset(); }

    // Without a connection, clicking any other tab must leave the setting page in place.
    void startsOnSettingWithSevenTabsAndIgnoresTabsWhileDisconnected()
    {
        StationWindow w;
        QVERIFY(w.window);
        QCOMPARE(w.window->title(), QStringLiteral("Tarvex"));
        QCOMPARE(w.window->size(), QSize(1024, 768));
        QCOMPARE(tabs(w).size(), 7);
        QCOMPARE(shownPage(w), 0);
        QCOMPARE(w.text("footerState"), QStringLiteral("Disconnected"));
        QCOMPARE(w.text("footerVersion"), QStringLiteral("1.2.3.3"));
        // The model line in the footer only appears once a model is known.
        QVERIFY(!w.shown("footerModel"));
        for (int i = 1; i <= 6; ++i) {
            QVERIFY(w.click(QStringLiteral("tab_%1").arg(i)));
            QCOMPARE(shownPage(w), 0);
        }
        // The selected tab and its strip take the highlight colours, while an unselected strip
        // keeps the plain blue.
        QCOMPARE(w.item("tab_0")->property("color").value<QColor>(), QColor("#074D8B"));
        QCOMPARE(w.item("tabStrip_0")->property("color").value<QColor>(), QColor("#15F7CF"));
        QCOMPARE(w.item("tabStrip_1")->property("color").value<QColor>(), QColor("#338DE3"));
    }

    void tabSetsFollowTheModel()
    {
        FakeSwitcher device;
        StationWindow w;
        // Connecting with model ZX12 must give the full seven-tab set, including Videowall.
        QVERIFY(w.connectTo(device, "ZX12"));
        QCOMPARE(tabs(w), (QStringList{"Setting", "Switch", "Naming", "Scene", "Advance", "Videowall", "Custom"}));
        QVERIFY(w.shown("footerModel"));
        QCOMPARE(w.text("footerModel"), QStringLiteral("ZX12"));
        QCOMPARE(w.text("footerState"), QStringLiteral("Connected"));

        // A new model line from the device rebuilds the tab row. ZX01 gives the six-tab set
        // without Videowall.
        device.send("ZX01\r\n");
        QTRY_COMPARE(tabs(w), (QStringList{"Setting", "Switch", "Naming", "Scene", "Advance", "Custom"}));
        // Custom is the sixth and last tab and opens page 6.
        QVERIFY(w.click("tab_6"));
        QCOMPARE(shownPage(w), 6);
        QCOMPARE(w.item("tab_6")->property("color").value<QColor>(), QColor("#074D8B"));
        // The Videowall slot has no item in this set, so tabs() skips index 5.
        QVERIFY(!w.item("tab_5"));

        // Switching back to a seven-tab model must not move the user off the page they are on.
        device.send("ZX42\r\n");
        QTRY_COMPARE(tabs(w).size(), 7);
        QCOMPARE(shownPage(w), 6);   // a rebuild keeps the page
    }

    void losingTheLinkReturnsToSetting()
    {
        FakeSwitcher device;
        StationWindow w;
        QVERIFY(w.connectTo(device, "ZX12"));
        QVERIFY(w.click("tab_4"));
        QCOMPARE(shownPage(w), 4);
        // Closing the device's end drops the link, and the window must react on its own.
        device.closePeer();
        QTRY_VERIFY(!app.isConnected());
        // On disconnect the shown page falls back to 0, and the tab colours follow. The former tab
        // 4 goes back to the plain colour.
        QCOMPARE(shownPage(w), 0);
        QCOMPARE(w.item("tab_0")->property("color").value<QColor>(), QColor("#074D8B"));
        QCOMPARE(w.item("tab_4")->property("color").value<QColor>(), QColor("#338DE3"));
        // The empty mode rebuilds the six-tab set.
        QCOMPARE(tabs(w).size(), 6);
        // Once the link is gone the footer hides the model and reports Disconnected again.
        QVERIFY(!w.shown("footerModel"));
        QCOMPARE(w.text("footerState"), QStringLiteral("Disconnected"));
    }

    void buttonThatIsNotEnabled()
    {
        // Loads a small QML scene from the test data instead of the station UI, to exercise the
        // TButton alone.
        StationWindow w(QUrl::fromLocalFile(QFINDTESTDATA("tbutton.qml")));
        QVERIFY(w.window);
        QQuickItem *off = w.item("disabledButton");
        // A disabled button's face is expected at 120% lighter than the base colour, both before
        // and during hover.
        const QColor lighter = QColor("#338DE3").lighter(120);
        auto face = [&](QQuickItem *b) { return b->findChild<QQuickItem *>("face")->property("color").value<QColor>(); };
        QCOMPARE(face(off), lighter);
        // Moves the mouse to a point inside the button so that hover state can be checked to leave
        // the face colour unchanged.
        QTest::mouseMove(w.window, off->mapToScene(QPointF(50, 20)).toPoint());
        QTRY_VERIFY(off->property("hovered").toBool());
        QCOMPARE(face(off), lighter);
        // The click is still delivered to the item, but the scene's click counter must stay at 0.
        // Only the enabled button raises it to 1.
        QVERIFY(w.click(off));
        QCOMPARE(w.window->property("clicks").toInt(), 0);
        QVERIFY(w.click("enabledButton"));
        QCOMPARE(w.window->property("clicks").toInt(), 1);
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
