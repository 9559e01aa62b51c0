// The connection manager's part of AppContext: ports, the one channel,
// the post-connect queries and the receive buffer.

#include "core/appcontext.h"
#include "link/serialportio.h"
#include "link/serialportlist.h"
#include "link/tcpclientio.h"
#include "protocol/commandadapter.h"

#include <QDebug>
#include <QTimer>

namespace {
constexpr qint32 TcpPort = 8080;
constexpr int SettleDelayMs = 1000;
constexpr unsigned QueryGapMs = 100;
constexpr int ReceiveTimeoutMs = 500;
}

void AppContext::scanSerialPorts()
{
    _serialports = QJsonArray();
    const QStringList names = SerialPortList::available();
    for (const QString &name : names)
        _serialports.append(name);
    qDebug() << "scan serial ports:" << _serialports;
    emit serialPortsChanged();
}

void AppContext::connectTerminal()
{
    setIsConnectPending(true);
    dropChannel();
    qDebug() << "AppContext::connectTerminal";

    ClientIO *channel = nullptr;
    if (_conntype == 0) {
        qDebug() << "connect" << _currentSerialport << _currentSerialportBaudrate;
        if (_currentSerialport.trimmed().isEmpty()
            || !SerialPortList::available().contains(_currentSerialport)) {
            qDebug() << "connect without serialport";
            setIsConnectPending(false);
            return;
        }
        channel = new SerialportIO(_currentSerialport, _currentSerialportBaudrate, this);
    } else {
        qDebug() << "connect" << _currentIP << TcpPort;
        if (_currentIP.trimmed().isEmpty()) {
            qDebug() << "connect without ip";
            setIsConnectPending(false);
            return;
        }
        channel = new TcpClientIO(_currentIP, TcpPort, this);
    }
    attachChannel(channel);
}

void AppContext::dropChannel()
{
    if (!_clientio)
        return;
    ClientIO *old = _clientio;
    old->close();   // a live link reports onDisconnected() here
    old->deleteLater();
    _clientio = nullptr;
}

void AppContext::attachChannel(ClientIO *channel)
{
    if (_clientio != channel)
        dropChannel();
    if (channel->parent() != this)
        channel->setParent(this);
    _clientio = channel;
    connect(channel, &ClientIO::onConnected, this, &AppContext::onConnected);
    connect(channel, &ClientIO::onDisconnected, this, &AppContext::onDisconnected);
    connect(channel, &ClientIO::onReadReady, this, &AppContext::onReadReady);
    if (rx_timer && !_rxTimerWired) {
        connect(rx_timer, &QTimer::timeout, this, &AppContext::onRead_timerout);
        _rxTimerWired = true;
    }
    channel->open();
}

void AppContext::disconnectTerminal()
{
    if (!_clientio)
        return;
    setIsConnectPending(true);
    _clientio->close();
    // A channel that was already closed (the device dropped the link first)
    // reports nothing more; without this the station would stay pending.
    if (_isConnectPending && !_isConnected)
        setIsConnectPending(false);
}

void AppContext::onConnected()
{
    setIsConnected(true);
    setIsConnectPending(false);
    // Bound to the channel that connected: when it is replaced before the
    // settle delay ends, its queries are not sent over the new link too.
    if (_clientio)
        QTimer::singleShot(SettleDelayMs, _clientio, [this] { afterConnected(); });
    else
        QTimer::singleShot(SettleDelayMs, this, &AppContext::afterConnected);
}

void AppContext::afterConnected()
{
    sendCmd_Ping();
    sendCmd_GetSW();
    Delay_MSec(QueryGapMs);
    sendCmd_GetOutput();
    Delay_MSec(QueryGapMs);
    sendCmd_GetBeepEn();
}

void AppContext::onDisconnected()
{
    setIsConnected(false);
    setIsConnectPending(false);
    setMode(QString());
    setInChannels(0);
    setOutChannels(0);
}

void AppContext::onReadReady()
{
    // The sender is the channel that has bytes; it may be an old one that is
    // being replaced, so read from it rather than from _clientio.
    auto *channel = qobject_cast<ClientIO *>(sender());
    if (!channel)
        channel = _clientio;
    if (!channel)
        return;
    _data.append(channel->read());
    if (_data.size() > ReceiveBufferLimit) {
        // Keep the newest bytes; complete lines that follow are still parsed.
        if (!_rxOverflowLogged) {
            qDebug() << "receive buffer over" << ReceiveBufferLimit << "bytes without a line end; dropping"
                     << (_data.size() - ReceiveBufferLimit) << "oldest bytes";
            _rxOverflowLogged = true;
        }
        _data.remove(0, _data.size() - ReceiveBufferLimit);
    }
    if (rx_timer)
        rx_timer->start(ReceiveTimeoutMs);
    _cmdadapter->AnalyzeData(_data);
    if (_data.size() < ReceiveBufferLimit)
        _rxOverflowLogged = false;
}

void AppContext::onRead_timerout()
{
    qDebug() << "Recived timerout:" << _data;
    if (rx_timer)
        rx_timer->stop();
    _data.clear();
    _rxOverflowLogged = false;
}
