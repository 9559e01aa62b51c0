#pragma once

#include <QByteArray>
#include <QObject>

// The one channel to the switcher: moves bytes and reports three events.
// It knows nothing of commands or lines.
class ClientIO : public QObject
{
    Q_OBJECT
public:
    explicit ClientIO(QObject *parent = nullptr) : QObject(parent) {}
    ~ClientIO() override = default;

    virtual bool open() = 0;
    virtual bool close() = 0;
    virtual int write(QByteArray data) = 0;
    virtual QByteArray read() = 0;

signals:
    void onConnected();
    void onDisconnected();
    void onReadReady();
};
