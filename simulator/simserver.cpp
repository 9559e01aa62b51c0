/*
 * Carries lines between one station and the DeviceModel. Bytes from the TCP client or the
 * pseudo-terminal enter onBytes, which cuts them at CR LF, passes each line to DeviceModel::handle
 * and hands its replies to sendLines. Outgoing bytes gather in m_outbox, and pumpOutgoing drains
 * them, whole or in timed chunks, to the TCP client if one is connected, else to the terminal. The
 * FaultOptions decide chunking, garbage lines, silence, dropped links and reboots. Two timers add
 * unsolicited traffic: the scene loop and the optional front panel changes.
 */
#include "simserver.h"

#include <QSocketNotifier>
#include <QTextStream>

#include <cstdio>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

SimServer::SimServer(const DeviceProfile &profile, const FaultOptions &faults, QObject *parent)
    : QObject(parent), m_device(profile), m_faults(faults)
{
    m_clock.start();
    connect(&m_server, &QTcpServer::newConnection, this, &SimServer::onNewConnection);
    m_pump.setSingleShot(true);
    connect(&m_pump, &QTimer::timeout, this, &SimServer::pumpOutgoing);
    m_loopTimer.setSingleShot(true);
    // The loop timer is single-shot and re-armed after every step through scheduleLoop, so a
    // changed interval applies from the next step and a stopped loop ends the chain.
    connect(&m_loopTimer, &QTimer::timeout, this, [this] {
        sendLines(m_device.stepSceneLoop());
        scheduleLoop();
    });
    if (m_faults.frontPanelEverySec > 0) {
        connect(&m_frontPanel, &QTimer::timeout, this, [this] {
            log("EV", QStringLiteral("front panel changes routing"));
            // The seed counts up by one on every tick, so each change passes a different value to
            // frontPanelChange.
            sendLines(m_device.frontPanelChange(m_frontPanelSeed++));
        });
        m_frontPanel.start(m_faults.frontPanelEverySec * 1000);
    }
}

SimServer::~SimServer()
{
    if (m_ptyMaster >= 0)
        ::close(m_ptyMaster);
}

void SimServer::setLogFile(const QString &path)
{
    m_logFile.setFileName(path);
    // If the file cannot be opened, isOpen() stays false and log() keeps writing to stdout.
    m_logFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

void SimServer::log(const char *dir, const QString &text)
{
    // The elapsed seconds are right-aligned in a field of 10 with three decimals; 1234 ms gives "[
    // 1.234] RX " followed by the line.
    const QString line = QStringLiteral("[%1] %2 %3\n")
                             .arg(double(m_clock.elapsed()) / 1000.0, 10, 'f', 3)
                             .arg(QLatin1String(dir), text);
    if (m_logFile.isOpen()) {
        m_logFile.write(line.toUtf8());
        m_logFile.flush();
    } else {
        std::fputs(line.toUtf8().constData(), stdout);
        std::fflush(stdout);
    }
}

bool SimServer::listen(const QHostAddress &host, quint16 port)
{
    m_host = host;
    if (!m_server.listen(host, port))
        return false;
    // With port 0 this records the port the system actually picked, so a reboot comes back on that
    // same number rather than on a new free one.
    m_port = m_server.serverPort();   // a reboot listens on the same port again
    return true;
}

QString SimServer::openPty()
{
    m_ptyMaster = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_ptyMaster < 0 || ::grantpt(m_ptyMaster) != 0 || ::unlockpt(m_ptyMaster) != 0)
        return {};
    // Raw mode keeps the terminal driver from echoing or translating CR and LF, so onBytes sees
    // exactly the bytes the station wrote.
    termios t{};
    if (::tcgetattr(m_ptyMaster, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(m_ptyMaster, TCSANOW, &t);
    }
    m_ptyNotifier = new QSocketNotifier(m_ptyMaster, QSocketNotifier::Read, this);
    connect(m_ptyNotifier, &QSocketNotifier::activated, this, &SimServer::onPtyReadable);
    // ptsname gives the slave side's path, which the station opens like a serial port.
    return QString::fromLocal8Bit(::ptsname(m_ptyMaster));
}

void SimServer::onPtyReadable()
{
    char buf[4096];
    const ssize_t n = ::read(m_ptyMaster, buf, sizeof buf);
    if (n > 0) {
        onBytes(QByteArray(buf, int(n)));
    } else {
        // No station holds the terminal open: wait a little before looking again.
        m_ptyNotifier->setEnabled(false);
        // Without the pause, the notifier would fire again at once while reads keep failing, and
        // the process would spin.
        QTimer::singleShot(200, this, [this] { m_ptyNotifier->setEnabled(true); });
    }
}

void SimServer::onNewConnection()
{
    while (QTcpSocket *s = m_server.nextPendingConnection()) {
        // Only one station is served at a time. Extra connections, and any still pending while
        // m_rebooting is set, are aborted at once.
        if (m_client || m_rebooting) {
            log("EV", QStringLiteral("refusing a second station"));
            s->abort();
            s->deleteLater();
            continue;
        }
        m_client = s;
        // Drops any half line left by the previous station, so it is not glued onto the new
        // station's first command.
        m_inbox.clear();
        log("EV", QStringLiteral("station connected from %1").arg(s->peerAddress().toString()));
        connect(s, &QTcpSocket::readyRead, this, [this, s] { onBytes(s->readAll()); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            log("EV", QStringLiteral("station disconnected"));
            // Output still queued for the departed station is discarded, so it never reaches the
            // next station or the terminal.
            m_outbox.clear();
            if (m_client == s)
                m_client = nullptr;   // the next station may connect at once
            s->deleteLater();
        });
    }
}

void SimServer::onBytes(const QByteArray &bytes)
{
    m_inbox += bytes;
    for (;;) {
        // Only CR LF ends a command; a lone LF stays in m_inbox. For example, "PING\r\nSW" handles
        // PING and keeps "SW" until the rest arrives.
        const int end = m_inbox.indexOf("\r\n");
        if (end < 0)
            break;
        const QString line = QString::fromUtf8(m_inbox.left(end));
        m_inbox.remove(0, end + 2);
        // Every line counts, including lines handled in silent mode. dropAfter and rebootAfter
        // compare with ==, so each fires once when the count is reached, until a reboot resets it.
        ++m_commands;
        log("RX", line);
        QStringList events;
        const QStringList replies = m_device.handle(line, &events);
        for (const QString &e : qAsConst(events)) {
            log("EV", e);
            // The loop timer is re-armed or stopped with whatever interval the device reports
            // after this command.
            if (e == QLatin1String("loop-start") || e == QLatin1String("loop-stop"))
                scheduleLoop();
        }
        // In silent mode the command is still applied to the device state; only the replies are
        // withheld.
        if (!m_faults.silent)
            sendLines(replies);
        if (events.contains(QStringLiteral("reset"))) {
            // The replies above are already queued; closeLink inside reboot clears whatever part
            // of them is still waiting in m_outbox.
            reboot();
            // Returning leaves any further complete lines in m_inbox unhandled until more bytes
            // arrive.
            return;
        }
        if (m_faults.dropAfter > 0 && m_commands == m_faults.dropAfter) {
            log("EV", QStringLiteral("dropping the link after %1 commands").arg(m_commands));
            closeLink();
            return;
        }
        if (m_faults.rebootAfter > 0 && m_commands == m_faults.rebootAfter) {
            reboot();
            return;
        }
    }
}

void SimServer::scheduleLoop()
{
    if (m_device.loopRunning())
        m_loopTimer.start(m_device.loopIntervalMs());
    else
        m_loopTimer.stop();
}

void SimServer::sendLines(const QStringList &lines)
{
    for (const QString &line : lines) {
        log("TX", line);
        writeRaw(line.toUtf8() + "\r\n");
        ++m_replies;
        // m_replies counts reply lines across all commands and is never reset. With garbageEvery
        // 3, garbage follows the 3rd, 6th and 9th line.
        if (m_faults.garbageEvery > 0 && m_replies % m_faults.garbageEvery == 0) {
            log("TX", QStringLiteral("<garbage line and a half line>"));
            // The trailing part has no CR LF, so the station's next real reply arrives joined to
            // this partial line.
            writeRaw(QByteArray("\x01\xfe#garbage!\r\n", 13) + "SWS 1 ");
        }
    }
}

void SimServer::writeRaw(const QByteArray &bytes)
{
    m_outbox += bytes;
    // If no chunk is waiting on the pump timer, sending starts at once; otherwise the new bytes
    // queue behind the waiting ones, which keeps their order.
    if (!m_pump.isActive())
        pumpOutgoing();
}

void SimServer::pumpOutgoing()
{
    if (m_outbox.isEmpty())
        return;
    // With chunkBytes 4, a 10-byte outbox goes out as 4, 4 and 2 bytes, with chunkPauseMs between
    // the pieces.
    const int n = m_faults.chunkBytes > 0 ? qMin(m_faults.chunkBytes, m_outbox.size()) : m_outbox.size();
    const QByteArray piece = m_outbox.left(n);
    m_outbox.remove(0, n);
    // With neither a TCP client nor a terminal, the piece is discarded.
    if (m_client) {
        m_client->write(piece);
        m_client->flush();
    } else if (m_ptyMaster >= 0) {
        (void)::write(m_ptyMaster, piece.constData(), size_t(piece.size()));
    }
    if (!m_outbox.isEmpty())
        m_pump.start(qMax(0, m_faults.chunkPauseMs));
}

void SimServer::closeLink()
{
    m_outbox.clear();
    if (m_client)
        m_client->disconnectFromHost();
}

void SimServer::reboot()
{
    log("EV", QStringLiteral("rebooting: refusing connections for %1 ms").arg(m_faults.rebootMs));
    m_rebooting = true;
    closeLink();
    // Closing the server makes connection attempts fail for rebootMs; m_rebooting also rejects any
    // connection that was already pending.
    m_server.close();
    QTimer::singleShot(m_faults.rebootMs, this, [this] {
        m_rebooting = false;
        // The command count restarts at zero, so dropAfter and rebootAfter can trigger again after
        // each reboot.
        m_commands = 0;
        if (m_server.listen(m_host, m_port))
            log("EV", QStringLiteral("ready again"));
        else
            log("EV", QStringLiteral("cannot listen again: %1").arg(m_server.errorString()));
    });
}
