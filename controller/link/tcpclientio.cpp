/*
 * TCP form of the channel. The constructor wires the socket's signals once, and open starts an
 * asynchronous connect together with a timed check. The socket's connected, disconnected and
 * readyRead signals become the channel's events. If the socket has not connected when the check
 * fires, the attempt is aborted and onDisconnected is reported. A socket error only closes the
 * socket.
 */
#include "tcpclientio.h"

#include <QDebug>
#include <QTimer>

TcpClientIO::TcpClientIO(QString host, qint32 port, QObject *parent)
    : ClientIO(parent), _host(std::move(host)), _port(port)
{
    connect(&_client, &QTcpSocket::connected, this, &TcpClientIO::onTCPConnected);
    connect(&_client, &QTcpSocket::disconnected, this, &ClientIO::onDisconnected);
    connect(&_client, &QTcpSocket::readyRead, this, &ClientIO::onReadReady);
    connect(&_client, &QAbstractSocket::errorOccurred, this, &TcpClientIO::onError);
}

bool TcpClientIO::open()
{
    if (_client.isOpen())
        _client.close();
    // Cleared before every attempt so that a success from an earlier attempt cannot satisfy this
    // attempt's check.
    _connected = false;
    // Bound to this object: deleting the channel cancels the pending check.
    QTimer::singleShot(ConnectionCheckMs, Qt::PreciseTimer, this, &TcpClientIO::onCheckTimeout);
    _client.connectToHost(_host, static_cast<quint16>(_port), QIODevice::ReadWrite,
                          QAbstractSocket::AnyIPProtocol);
    return true;
}

void TcpClientIO::onTCPConnected()
{
    _connected = true;
    emit onConnected();
}

void TcpClientIO::onCheckTimeout()
{
    qDebug() << "检查连接状态" << _connected;
    if (!_connected) {
        _client.abort();
        emit onDisconnected();
    }
}

bool TcpClientIO::close()
{
    if (_client.isOpen())
        _client.close();
    // Returns false in every case. Any onDisconnected comes from the socket's disconnected signal,
    // not from this method.
    return false;
}

int TcpClientIO::write(QByteArray data)
{
    qDebug() << "TcpClientIO::write" << data;
    if (!_client.isOpen())
        return 0;
    const qint64 written = _client.write(data);
    _client.flush();
    qDebug() << "write ok" << written;
    // The count the socket accepted, or -1 when its write fails; 0 means the socket was not open.
    return static_cast<int>(written);
}

QByteArray TcpClientIO::read()
{
    return _client.isOpen() ? _client.readAll() : QByteArray();
}

void TcpClientIO::onError(QAbstractSocket::SocketError error)
{
    qDebug() << "TcpClientIO::onError" << error;
    _client.close();
}
