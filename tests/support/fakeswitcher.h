/*
 * Listens on loopback and makes each newly accepted connection the current peer that send() and
 * closePeer() act on. Every chunk any accepted socket delivers is appended to `received` and
 * logged in `arrivals` with its millisecond time on `clock`. Tests wait on peerConnected and
 * bytesReceived or poll these public fields. They may clear `received` between steps, while
 * `arrivals` keeps the whole history for timing checks.
 */
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

// A listening socket on 127.0.0.1 standing in for a switcher: records every
// received byte with its arrival time and sends whatever the test says.
class FakeSwitcher : public QObject
{
    Q_OBJECT
public:
    struct Arrival {
        qint64 ms;
        QByteArray bytes;
    };

    explicit FakeSwitcher(quint16 port = 8080, QObject *parent = nullptr) : QObject(parent)
    {
        m_server.setMaxPendingConnections(4);
        // A failed listen, for example on a port already in use, is only recorded, so the test
        // decides what to do through isListening().
        m_listening = m_server.listen(QHostAddress::LocalHost, port);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                // A later connection replaces m_peer, but the older socket's readyRead handler
                // stays connected and still feeds `received`.
                m_peer = s;
                ++connections;
                connect(s, &QTcpSocket::readyRead, this, [this, s] {
                    const QByteArray bytes = s->readAll();
                    received += bytes;
                    arrivals.append({clock.elapsed(), bytes});
                    emit bytesReceived();
                });
                emit peerConnected();
            }
        });
        clock.start();
    }

    bool isListening() const { return m_listening; }
    QTcpSocket *peer() const { return m_peer; }
    void send(const QByteArray &bytes)
    {
        if (m_peer) {
            m_peer->write(bytes);
            m_peer->flush();
        }
    }
    void closePeer()
    {
        if (m_peer)
            m_peer->close();
    }
    // Time (ms on `clock`) at which `needle` had fully arrived, or -1.
    qint64 arrivalOf(const QByteArray &needle) const
    {
        // Chunks are joined before searching, so a needle split across reads is found at the chunk
        // that completes it: "Get" at 5 ms then "IP\r\n" at 9 ms gives 9 for "GetIP".
        QByteArray sofar;
        for (const Arrival &a : arrivals) {
            sofar += a.bytes;
            if (sofar.contains(needle))
                return a.ms;
        }
        return -1;
    }

    QByteArray received;
    QList<Arrival> arrivals;
    int connections = 0;
    QElapsedTimer clock;

signals:
    void peerConnected();
    void bytesReceived();

private:
    QTcpServer m_server;
    QPointer<QTcpSocket> m_peer;
    bool m_listening = false;
};
