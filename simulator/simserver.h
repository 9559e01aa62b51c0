#pragma once

#include "devicemodel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

class QSocketNotifier;

// Everything that can go wrong on purpose.
struct FaultOptions {
    int chunkBytes = 0;        // cut every reply into pieces of this many bytes ...
    int chunkPauseMs = 0;      // ... with this pause between them
    int dropAfter = 0;         // close the link after this many commands
    int garbageEvery = 0;      // after every n-th reply: a garbage line and a half line
    bool silent = false;       // read everything, answer nothing
    int rebootAfter = 0;       // after this many commands: close and refuse connections ...
    int rebootMs = 3000;       // ... for this long (also after "ResetFactory")
    int frontPanelEverySec = 0;// routing changed on the device itself
};

// The simulated switcher's transport: TCP (one station at a time) and
// optionally a pseudo-terminal, with the traffic log and the fault modes.
class SimServer : public QObject
{
    Q_OBJECT
public:
    SimServer(const DeviceProfile &profile, const FaultOptions &faults, QObject *parent = nullptr);
    ~SimServer() override;

    bool listen(const QHostAddress &host, quint16 port);   // port 0: any free port
    QString openPty();         // returns the slave path, empty on failure
    void setLogFile(const QString &path);

    DeviceModel &device() { return m_device; }
    quint16 port() const { return m_server.serverPort(); }

private:
    void onNewConnection();
    void onBytes(const QByteArray &bytes);
    void sendLines(const QStringList &lines);
    void writeRaw(const QByteArray &bytes);
    void pumpOutgoing();
    void closeLink();
    void reboot();
    void log(const char *dir, const QString &text);
    void scheduleLoop();
    void onPtyReadable();

    DeviceModel m_device;
    FaultOptions m_faults;
    QTcpServer m_server;
    QHostAddress m_host;
    quint16 m_port = 0;
    QPointer<QTcpSocket> m_client;
    int m_ptyMaster = -1;
    QSocketNotifier *m_ptyNotifier = nullptr;
    QByteArray m_inbox;
    QByteArray m_outbox;
    QTimer m_pump;
    QTimer m_loopTimer;
    QTimer m_frontPanel;
    int m_commands = 0;
    int m_replies = 0;
    int m_frontPanelSeed = 0;
    bool m_rebooting = false;
    QElapsedTimer m_clock;
    QFile m_logFile;
};
