/*
 * Serves canned routes over HTTP/1.1 on a loopback port the system picks. serve() buffers a
 * connection's bytes until the blank line that ends the headers, records the path and any
 * User-Agent, then hands off to respond(). respond() writes the status line and headers and gives
 * a heap Transfer to pump(), which sends the body in chunks, either as the socket drains or on a
 * drip timer. Every response says Connection: close, and the server disconnects once the body or
 * the cut-off point has gone out. Unknown paths get a 404.
 */
#pragma once

#include <QFile>
#include <QHostAddress>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// A small HTTP/1.1 server on 127.0.0.1 for the updater's tests and
// benchmarks: fixed bodies or files streamed from disk, redirects, error
// statuses, no Content-Length, slow drips and transfers cut off midway.
class HttpServer : public QObject
{
    Q_OBJECT
public:
    struct Route {
        int status = 200;
        QByteArray body;
        QString file;             // streamed from disk instead of `body`
        QByteArray location;      // for redirects
        bool sendLength = true;   // false: no Content-Length, the end is the close
        qint64 cutAfter = -1;     // close the connection after this many body bytes
        int dripBytes = 0;        // send the body in pieces of this size ...
        int dripMs = 0;           // ... this far apart
    };

    explicit HttpServer(QObject *parent = nullptr) : QObject(parent)
    {
        // Port 0 lets the system choose a free port, which port() and url() then report.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection())
                serve(s);
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path); }
    void route(const QString &path, const Route &r) { m_routes[path] = r; }
    void remove(const QString &path) { m_routes.remove(path); }

    QStringList requested;       // request paths, in order
    QList<QByteArray> userAgents;

private:
    struct Transfer {
        QPointer<QTcpSocket> socket;
        Route route;
        QFile *file = nullptr;
        qint64 sent = 0;
        qint64 total = 0;
    };

    void serve(QTcpSocket *s)
    {
        // The request buffer is per connection and lives on the heap because the lambda outlives
        // serve(). It is deleted when the socket disconnects.
        auto *request = new QByteArray;
        connect(s, &QTcpSocket::readyRead, this, [this, s, request] {
            *request += s->readAll();
            // Headers can arrive over several reads, so parsing waits for the terminating blank
            // line. Any request body is not looked at.
            const int end = request->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> lines = request->left(end).split('\n');
            // For a request line such as "GET /x HTTP/1.1", the second space-separated field is
            // the path.
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            const QString path = QString::fromLatin1(first.value(1));
            requested << path;
            for (const QByteArray &l : lines)
                if (l.toLower().startsWith("user-agent:"))
                    userAgents << l.mid(11).trimmed();
            // Emptying the buffer lets a further request on the same socket be parsed from
            // scratch.
            request->clear();
            respond(s, path);
        });
        connect(s, &QTcpSocket::disconnected, s, [s, request] {
            delete request;
            s->deleteLater();
        });
    }

    void respond(QTcpSocket *s, const QString &path)
    {
        // A path with no route gets a 404 with the body "not found" and a Content-Length.
        Route r = m_routes.value(path, Route{404, "not found", {}, {}, true, -1, 0, 0});
        auto *t = new Transfer;
        t->socket = s;
        t->route = r;
        if (!r.file.isEmpty()) {
            t->file = new QFile(r.file);
            t->file->open(QIODevice::ReadOnly);
            t->total = t->file->size();
        } else {
            t->total = r.body.size();
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + " " + reason(r.status) + "\r\n";
        if (!r.location.isEmpty())
            head += "Location: " + r.location + "\r\n";
        if (r.sendLength)
            head += "Content-Length: " + QByteArray::number(t->total) + "\r\n";
        // With sendLength false, the client can only tell the body has ended when the connection
        // closes.
        head += "Content-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
        s->write(head);
        // A drip paces itself by its timer; everything else refills as bytes leave.
        if (r.dripMs <= 0)
            connect(s, &QTcpSocket::bytesWritten, this, [this, t] { pump(t); });
        // The Transfer and its file are freed with the socket, which is destroyed through
        // deleteLater after it disconnects.
        connect(s, &QObject::destroyed, this, [t] {
            delete t->file;
            delete t;
        });
        pump(t);
    }

    void pump(Transfer *t)
    {
        QTcpSocket *s = t->socket;
        // A socket that is gone or no longer connected ends pumping; this matters for timer and
        // bytesWritten calls that arrive late.
        if (!s || s->state() != QAbstractSocket::ConnectedState)
            return;
        // Keep at most 1 MiB in flight: large files are streamed, never held.
        if (s->bytesToWrite() > (1 << 20))
            return;
        // Example: total 1000 with cutAfter 300 gives limit 300, while Content-Length still
        // announces 1000, so the client sees a short body.
        qint64 limit = t->total;
        if (t->route.cutAfter >= 0)
            limit = qMin(limit, t->route.cutAfter);
        if (t->sent >= limit) {
            // disconnectFromHost waits for bytes already queued to be written before closing.
            s->disconnectFromHost();
            return;
        }
        // At most 256 KiB goes out per call, and dripBytes narrows it further. For example,
        // dripBytes 100 on a 1000-byte body takes ten pieces.
        qint64 n = qMin<qint64>(limit - t->sent, 1 << 18);
        if (t->route.dripBytes > 0)
            n = qMin<qint64>(n, t->route.dripBytes);
        const QByteArray piece = t->file ? t->file->read(n) : t->route.body.mid(int(t->sent), int(n));
        t->sent += piece.size();
        s->write(piece);
        if (t->route.dripMs > 0) {
            QPointer<QTcpSocket> guard(s);
            // The QPointer stops a scheduled drip from pumping a socket that has since been
            // destroyed.
            QTimer::singleShot(t->route.dripMs, this, [this, t, guard] {
                if (guard)
                    pump(t);
            });
        }
    }

    static QByteArray reason(int status)
    {
        switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        // Any status not listed gets the generic phrase "Status"; the number still goes out.
        default: return "Status";
        }
    }

    QTcpServer m_server;
    QMap<QString, Route> m_routes;
};
