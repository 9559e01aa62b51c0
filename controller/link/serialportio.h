/*
 * Serial-port channel. It keeps the port name and baud rate given at construction and owns the
 * QSerialPort that open() configures and close() releases.
 */
#pragma once

#include "clientio.h"

#include <QSerialPort>
#include <QString>

class SerialportIO : public ClientIO
{
    Q_OBJECT
public:
    SerialportIO(QString name, qint32 baudrate, QObject *parent);
    ~SerialportIO() override = default;

    bool open() override;
    bool close() override;
    int write(QByteArray data) override;
    QByteArray read() override;

private slots:
    void onError(QSerialPort::SerialPortError error);

private:
    QString _name;
    qint32 _baudrate;
    QSerialPort _port;
};
