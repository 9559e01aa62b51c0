/*
 * Tests the AppContext singleton. It covers the one-time init(), which setters emit change
 * signals, how setOutChannels shapes the output state and audio caches, mode beeps over a
 * LoopbackChannel, and Delay_MSec. Every slot shares the one instance, so state left by one slot
 * is seen by the next, and the first slot must find it uninitialised. LoopbackChannel stands
 * between the controller and the test: written() shows what was sent, and feed() supplies device
 * lines.
 */
#include "core/appcontext.h"
#include "loopbackchannel.h"
#include "tempcwd.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

class TestAppContext : public QObject
{
    Q_OBJECT
    AppContext &app = AppContext::Instance();

    // After attaching, isConnected() reports true, as setModeBeepsOnlyWhileConnected checks.
    LoopbackChannel *connectLoopback()
    {
        auto *channel = new LoopbackChannel;
        app.attachChannel(channel);
        return channel;
    }

private slots:
    // Runs first: the controller is a singleton and init() runs once.
    void initCreatesTimerAndEmitsOnce()
    {
        // The empty temporary folder means no settings file is read, which makes the final check
        // that none was written meaningful.
        TempCwd cwd;
        QVERIFY(!app.inited());
        QVERIFY(!app.receiveTimer());
        QSignalSpy inited(&app, &AppContext::initedChanged);
        app.init();
        QVERIFY(app.inited());
        QVERIFY(app.receiveTimer());
        // The receive timer is created by init() but stays idle while nothing is connected.
        QVERIFY(!app.receiveTimer()->isActive());
        QCOMPARE(inited.count(), 1);
        // No settings file: defaults stay and nothing is written.
        QCOMPARE(app.connectType(), 0);
        QCOMPARE(app.currentSerialport(), QString());
        QCOMPARE(app.currentSerialportBaudrate(), 0);
        QVERIFY(!QFile::exists(cwd.file("setting.data")));
    }

    void plainSettersEmitEvenForEqualValues_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("ip") << "ip" << QVariant(QStringLiteral("10.0.0.1"));
        QTest::newRow("isConnectPending") << "isConnectPending" << QVariant(false);
        QTest::newRow("currentOutPE") << "currentOutPE" << QVariant(3);
        QTest::newRow("beep") << "beep" << QVariant(true);
        QTest::newRow("DisplayMode") << "DisplayMode" << QVariant(2);
        QTest::newRow("OutRes") << "OutRes" << QVariant(5);
        QTest::newRow("language") << "language" << QVariant(false);
        QTest::newRow("sws") << "sws" << QVariant::fromValue(QJsonArray{1, 2});
    }
    void plainSettersEmitEvenForEqualValues()
    {
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        // An unknown name gives index -1, and property(-1) is invalid, which the QVERIFY below
        // catches.
        const QMetaProperty prop = app.metaObject()->property(app.metaObject()->indexOfProperty(property.toLatin1()));
        QVERIFY(prop.isValid());
        QSignalSpy spy(&app, prop.notifySignal());
        QVERIFY(prop.write(&app, value));
        // Writing the same value twice must emit twice, so these setters do not compare with the
        // old value.
        QVERIFY(prop.write(&app, value));
        QCOMPARE(spy.count(), 2);
    }

    void customDataEmitsOnlyOnChange()
    {
        QSignalSpy spy(&app, &AppContext::customDataChanged);
        MyCustomType v;
        v.id = 5;
        v.name = QStringLiteral("3");
        app.setCustomData(v);
        // Unlike the plain setters, an identical value emits nothing here; only the changed name
        // below triggers a second signal.
        app.setCustomData(v);
        QCOMPARE(spy.count(), 1);
        v.name = QStringLiteral("4");
        app.setCustomData(v);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(app.getCustomData().name, QStringLiteral("4"));
    }

    void setOutChannelsShapesAndSignalOrder()
    {
        QStringList order;
        auto c1 = connect(&app, &AppContext::outputSTChanged, this, [&] {
            order << QStringLiteral("outputST");
            // outChannels must already hold 8 while outputST is being announced, even though
            // outChannelsChanged itself is emitted afterwards.
            QCOMPARE(app.outChannels(), 8);   // already stored when the states arrive
        });
        auto c2 = connect(&app, &AppContext::outChannelsChanged, this, [&] { order << QStringLiteral("outChannels"); });
        app.setOutChannels(8);
        disconnect(c1);
        disconnect(c2);
        QCOMPARE(order, (QStringList{QStringLiteral("outputST"), QStringLiteral("outChannels")}));
        const QJsonArray st = app.outputST();
        QCOMPARE(st.size(), 8);
        for (int k = 0; k < 8; ++k) {
            // Entries are numbered from 1, and each starts open with isOpen 1.
            QCOMPARE(st.at(k).toObject().value("index").toInt(), k + 1);
            QCOMPARE(st.at(k).toObject().value("isOpen"), QJsonValue(1));
        }
        QCOMPARE(app.AudioHdmiOrAnalog(), QList<int>({0, 0, 0, 0, 0, 0, 0, 0}));

        app.setOutChannels(0);
        QVERIFY(app.outputST().isEmpty());
        QVERIFY(app.AudioHdmiOrAnalog().isEmpty());
        // A negative count is treated like zero and leaves the state list empty.
        app.setOutChannels(-3);
        QVERIFY(app.outputST().isEmpty());
    }

    void setModeBeepsOnlyWhileConnected()
    {
        app.setMode(QStringLiteral("ZX01"));   // disconnected: nothing to write to
        LoopbackChannel *channel = connectLoopback();
        QVERIFY(app.isConnected());
        app.setMode(QStringLiteral("ZX01"));
        QCOMPARE(channel->written(), QByteArray("BeepONOnce\r\n"));
        // Dropping the link resets the mode to empty without writing anything to the channel.
        channel->drop();   // the reset to the empty mode sends nothing
        QCOMPARE(channel->written(), QByteArray("BeepONOnce\r\n"));
        QCOMPARE(app.mode(), QString());
    }

    void reconnectLeavesAudioCacheSizedToTheModel()
    {
        LoopbackChannel *channel = connectLoopback();
        // The model reply and then an audio line for output 3 arrive in one feed; the cache must
        // hold 1 for that output.
        channel->feed("ZX01\r\nAudioSelHA 3 1\r\n");
        QCOMPARE(app.cmd_GetAudioHdmiOrAnlog(3), 1);
        channel->drop();
        // Disconnecting empties the cache. After reconnecting, the model reply alone refills it
        // with eight zeros for ZX01.
        QVERIFY(app.AudioHdmiOrAnalog().isEmpty());
        channel = connectLoopback();
        channel->feed("ZX01\r\n");
        QCOMPARE(app.AudioHdmiOrAnalog(), QList<int>({0, 0, 0, 0, 0, 0, 0, 0}));
        channel->drop();
    }

    void delayKeepsTheEventLoopRunning()
    {
        bool handled = false;
        QTimer::singleShot(20, this, [&] { handled = true; });
        QElapsedTimer t;
        t.start();
        Delay_MSec(100);
        QVERIFY(handled);
        // Delay_MSec must wait at least about the requested time. The 95 ms floor allows for timer
        // granularity, and the 2 s ceiling allows for slow machines.
        QVERIFY2(t.elapsed() >= 95, qPrintable(QString::number(t.elapsed())));
        QVERIFY2(t.elapsed() < 2000, qPrintable(QString::number(t.elapsed())));
    }
};

QTEST_GUILESS_MAIN(TestAppContext)
#include "tst_appcontext.moc"
