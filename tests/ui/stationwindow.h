/*
 * Drives the application's QML main window in tests through the input a person would give.
 * StationWindow loads a document with the shared AppContext exposed as `appContext`, shows the
 * window and waits until it is exposed. Lookups search the item tree, then the object tree, by
 * object name. click, typeInto and choose become synthetic mouse and key events at item centres,
 * and connectTo chains them into a full network connection against a FakeSwitcher. PageTestScope
 * resets the shared controller's connection choices and working folder around each test and
 * disconnects afterwards.
 */
#pragma once

#include "core/appcontext.h"
#include "fakeswitcher.h"
#include "protocol/modelcatalogue.h"
#include "tempcwd.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

// The real main window under the offscreen platform, driven as a person
// would: mouse clicks on items found by object name, key presses into the
// focused field.
class StationWindow
{
public:
    explicit StationWindow(const QUrl &document = QUrl(QStringLiteral("qrc:/main.qml")))
    {
        // The QML type is registered once per process, because the window is built many times in
        // one run.
        static bool registered = false;
        if (!registered) {
            ModelCatalogue::registerQmlType();
            registered = true;
        }
        engine.rootContext()->setContextProperty(QStringLiteral("appContext"), &AppContext::Instance());
        // The engine is handed to the singleton here and taken back in the destructor, before the
        // engine member is destroyed.
        AppContext::Instance().setEngine(&engine);
        engine.load(document);
        // `window` stays null if the document fails to load, if its root is not a QQuickWindow, or
        // if it is never exposed; callers must check it.
        if (!engine.rootObjects().isEmpty())
            window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        if (window) {
            window->show();
            if (!QTest::qWaitForWindowExposed(window))
                window = nullptr;
        }
    }
    ~StationWindow() { AppContext::Instance().setEngine(nullptr); }
    StationWindow(const StationWindow &) = delete;
    StationWindow &operator=(const StationWindow &) = delete;

    // Any object of the window (popups included) by its object name.
    QObject *object(const QString &name) const
    {
        if (!window)
            return nullptr;
        // The second search covers objects reachable only as QObject children of the window, not
        // through the content item.
        if (QObject *found = find(window->contentItem(), name))
            return found;
        return find(window, name);
    }
    QQuickItem *item(const QString &name) const { return qobject_cast<QQuickItem *>(object(name)); }
    QVariant prop(const QString &name, const char *property) const
    {
        QQuickItem *i = item(name);
        return i ? i->property(property) : QVariant();
    }
    QString text(const QString &name) const { return prop(name, "text").toString(); }
    bool shown(const QString &name) const
    {
        QQuickItem *i = item(name);
        // An item faded to zero opacity counts as not shown even while `visible` is true.
        return i && i->isVisible() && i->opacity() > 0;
    }

    bool click(QQuickItem *target)
    {
        if (!target || !target->isVisible())
            return false;
        // The click lands on the item's centre mapped to scene coordinates. The 20 ms wait lets
        // the press and release handlers run before the caller looks at the result.
        const QPoint p = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, p);
        QTest::qWait(20);
        return true;
    }
    bool click(const QString &name) { return click(item(name)); }

    // Clicks into the field, selects what it holds and types over it.
    bool typeInto(const QString &name, const QString &keys, bool replace = true)
    {
        QQuickItem *field = item(name);
        if (!click(field))
            return false;
        if (replace) {
            QTest::keyClick(window, Qt::Key_End);
            for (int i = field->property("text").toString().size(); i > 0; --i)
                QTest::keyClick(window, Qt::Key_Backspace);
        }
        for (const QChar c : keys)
            QTest::keyClick(window, c.toLatin1());
        return true;
    }

    // Opens the selector and clicks the entry with this text, as a person does.
    bool choose(const QString &comboName, const QString &entry)
    {
        QQuickItem *combo = item(comboName);
        if (!click(combo))
            return false;
        // The path runs from the combo's popup, to its list view, to that view's content item,
        // whose children are the delegates. Only delegates the list has created can be matched.
        auto *popup = combo->property("popup").value<QObject *>();
        if (!popup || !QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 3000))
            return false;
        auto *list = popup->property("contentItem").value<QQuickItem *>();
        QQuickItem *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
        if (!content)
            return false;
        const auto delegates = content->childItems();
        for (QQuickItem *d : delegates) {
            if (d->property("text").toString() == entry) {
                click(d);
                // Returns true only once the popup has closed, within 3 s.
                return QTest::qWaitFor([&] { return !popup->property("visible").toBool(); }, 3000);
            }
        }
        // With no matching entry, Escape closes the popup and the choice fails.
        QTest::keyClick(window, Qt::Key_Escape);
        return false;
    }

    // Connects over the network page to the fake switcher and answers the
    // identity query with `model`.
    bool connectTo(FakeSwitcher &device, const QString &model)
    {
        AppContext &app = AppContext::Instance();
        // The network type is chosen and the address typed only when the controller does not
        // already hold them.
        if (app.connectType() != 1 && !choose(QStringLiteral("connectTypeBox"), QStringLiteral("Network")))
            return false;
        if (app.currentIP() != QLatin1String("127.0.0.1")
            && !typeInto(QStringLiteral("addressField"), QStringLiteral("127.0.0.1")))
            return false;
        if (!click(QStringLiteral("connectButton")))
            return false;
        // Both sides must agree: the controller reports a link and the fake has accepted a socket.
        if (!QTest::qWaitFor([&] { return app.isConnected() && device.peer(); }, 8000))
            return false;
        // The model reply goes out only after "GetBeepEn\r\n" has arrived. The station must then
        // adopt the model and send "BeepONOnce\r\n".
        if (!QTest::qWaitFor([&] { return device.received.contains("GetBeepEn\r\n"); }, 5000))
            return false;
        device.send(model.toLatin1() + "\r\n");
        if (!QTest::qWaitFor([&] { return app.mode() == model; }, 3000))
            return false;
        const bool beeped = QTest::qWaitFor([&] { return device.received.contains("BeepONOnce\r\n"); }, 3000);
        // Clearing `received` leaves later comparisons with only the bytes sent after connecting;
        // `arrivals` still holds everything.
        device.received.clear();
        return beeped;
    }

    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;

private:
    static QObject *find(QObject *root, const QString &name)
    {
        if (!root)
            return nullptr;
        if (root->objectName() == name)
            return root;
        // The search is depth-first, so the first match in this order wins when names repeat.
        // Visual children are searched before QObject children.
        if (auto *i = qobject_cast<QQuickItem *>(root)) {
            const auto kids = i->childItems();
            for (QQuickItem *c : kids)
                if (QObject *f = find(c, name))
                    return f;
        }
        const auto children = root->children();
        for (QObject *c : children) {
            if (QObject *f = find(c, name))
                return f;
        }
        return nullptr;
    }
};

// Every page test runs in a fresh folder, from the initial connection
// choices (the controller outlives each window), and leaves no link open.
class PageTestScope
{
public:
    PageTestScope()
    {
        // m_cwd is already built when this body runs, so the file removal targets the fresh
        // temporary folder.
        AppContext &app = AppContext::Instance();
        app.setConnectType(0);
        app.setCurrentSerialport(QString());
        app.setCurrentSerialportBaudrate(0);
        app.setCurrentIP(QString());
        QFile::remove(QStringLiteral("setting.data"));
    }
    ~PageTestScope()
    {
        AppContext &app = AppContext::Instance();
        // A channel that exists without a link is also torn down. The 20 ms wait lets queued
        // events run before m_cwd restores the old folder.
        if (app.isConnected() || app.currentChannel())
            app.disconnectTerminal();
        QTest::qWait(20);
    }
    PageTestScope(const PageTestScope &) = delete;
    PageTestScope &operator=(const PageTestScope &) = delete;

private:
    TempCwd m_cwd;   // first in, last out
};
