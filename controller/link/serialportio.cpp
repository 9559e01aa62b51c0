/*
 * Serial form of the channel. open (re)opens the named port at the given baud rate with 8 data
 * bits, one stop bit, no parity and no flow control. It emits onConnected on success and
 * onDisconnected when opening fails. The port's readyRead is forwarded as onReadReady. Any port
 * error other than NoError closes the port and reports onDisconnected. close reports
 * onDisconnected only when the port was open.
 */
#include "serialportio.h"

#include <QDebug>

SerialportIO::SerialportIO(QString name, qint32 baudrate, QObject *parent)
    : ClientIO(parent), _name(std::move(name)), _baudrate(baudrate)
{
}

bool SerialportIO::open()
{
    // Reopening the same object discards bytes still buffered in either direction before closing,
    // so nothing from the old session is read afterwards.
    if (_port.isOpen()) {
        _port.clear(QSerialPort::AllDirections);
        _port.close();
    }
    _port.setPortName(_name);
    if (!_port.open(QIODevice::ReadWrite)) {
        emit onDisconnected();
        return false;
    }
    _port.setBaudRate(_baudrate, QSerialPort::AllDirections);
    _port.setDataBits(QSerialPort::Data8);
    _port.setStopBits(QSerialPort::OneStop);
    _port.setParity(QSerialPort::NoParity);
    _port.setFlowControl(QSerialPort::NoFlowControl);
    // Wired after opening: errors raised while opening never reach onError.
    connect(&_port, &QSerialPort::readyRead, this, &ClientIO::onReadReady);
    connect(&_port, &QSerialPort::errorOccurred, this, &SerialportIO::onError);
    emit onConnected();
    return true;
}

bool SerialportIO::close()
{
    if (_port.isOpen()) {
        _port.clear(QSerialPort::AllDirections);
        _port.close();
        emit onDisconnected();
    }
    return true;
}

int SerialportIO::write(QByteArray data)
{
    qDebug() << "SerialportIO::write" << data;
    if (!_port.isOpen())
        return 0;
    const qint64 written = _port.write(data);
    _port.flush();
    qDebug() << "write ok" << written;
    // Reports 1 whenever the port was open, whatever the port's write returned; 0 means the port
    // was closed.
    return 1;
}

QByteArray SerialportIO::read()
{
    return _port.isOpen() ? _port.readAll() : QByteArray();
}

void SerialportIO::onError(QSerialPort::SerialPortError error)
{
    // NoError is reported when the port is (re)configured; it ends nothing.
    if (error == QSerialPort::NoError)
        return;
    qDebug() << "SerialportIO::onError" << error;
    if (_port.isOpen())
        _port.close();
    emit onDisconnected();
}
