/*
 * TCP channel to the host and port given at construction. _connected records whether the current
 * attempt has connected; the check run ConnectionCheckMs after open() reads it.
 */
#pragma once

#include "clientio.h"

#include <QTcpSocket>
#include <QString>

class TcpClientIO : public ClientIO
{
    Q_OBJECT
public:
    // How long an attempt may take before it is reported as failed.
    static constexpr int ConnectionCheckMs = 5000;

    TcpClientIO(QString host, qint32 port, QObject *parent);
    ~TcpClientIO() override = default;

    bool open() override;
    bool close() override;
    int write(QByteArray data) override;
    QByteArray read() override;

private slots:
    void onError(QAbstractSocket::SocketError error);
    void onCheckTimeout();
    void onTCPConnected();

private:
    QString _host;
    qint32 _port;
    QTcpSocket _client;
    bool _connected = false;
};
