#pragma once

#include "link/clientio.h"

#include <QByteArray>
#include <QList>

// A channel with no wire: records every write and feeds scripted replies
// through the real receive path (onReadReady -> read()).
class LoopbackChannel : public ClientIO
{
    Q_OBJECT
public:
    explicit LoopbackChannel(QObject *parent = nullptr) : ClientIO(parent) {}

    bool open() override
    {
        m_open = true;
        emit onConnected();
        return true;
    }
    bool close() override
    {
        if (m_open) {
            m_open = false;
            emit onDisconnected();
        }
        return true;
    }
    int write(QByteArray data) override
    {
        if (!m_open)
            return 0;
        writes.append(data);
        return data.size();
    }
    QByteArray read() override
    {
        QByteArray out;
        out.swap(m_inbox);
        return out;
    }

    // Bytes arriving from the device.
    void feed(const QByteArray &bytes)
    {
        m_inbox.append(bytes);
        emit onReadReady();
    }
    // The device drops the link on its own.
    void drop() { close(); }

    QByteArray written() const
    {
        QByteArray all;
        for (const QByteArray &w : writes)
            all += w;
        return all;
    }

    QList<QByteArray> writes;

private:
    bool m_open = false;
    QByteArray m_inbox;
};
