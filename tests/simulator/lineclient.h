/*
 * Wraps a QTcpSocket as a line client: send appends CR LF, and lines collects CR LF-terminated
 * replies until a count or a timeout, keeping surplus lines and any partial tail for the next
 * call.
 */
#pragma once

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QtTest>

// A bare station stand-in: sends command lines and collects reply lines.
class LineClient
{
public:
    bool connectTo(quint16 port)
    {
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        return socket.waitForConnected(5000);
    }
    void send(const QByteArray &line) { socket.write(line + "\r\n"); socket.flush(); }
    // Reads until `count` complete lines arrived or the time is up.
    QStringList lines(int count, int timeoutMs = 3000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            while (true) {
                const int end = buffer.indexOf("\r\n");
                if (end < 0)
                    break;
                got << QString::fromUtf8(buffer.left(end));
                buffer.remove(0, end + 2);
            }
            // Lines already queued are returned without waiting, and a disconnect with nothing
            // pending ends the wait early; when time runs out fewer than count lines come back.
            if (got.size() >= count)
                break;
            if (!socket.waitForReadyRead(50) && socket.state() != QAbstractSocket::ConnectedState)
                break;
            const QByteArray chunk = socket.readAll();
            if (!chunk.isEmpty())
                chunks << chunk;
            buffer += chunk;
        }
        // Lines beyond count stay in got for the next call.
        const QStringList out = got.mid(0, count);
        got = got.mid(count);
        return out;
    }
    QStringList exchange(const QByteArray &cmd, int expected = 1)
    {
        send(cmd);
        return lines(expected);
    }

    QTcpSocket socket;
    QByteArray buffer;
    QStringList got;
    // Each non-empty read is kept separately so tests can count how a reply was split.
    QList<QByteArray> chunks;
};
