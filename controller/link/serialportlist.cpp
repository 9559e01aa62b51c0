/*
 * Lists the platform's serial port names followed by hand-added paths not already among them. The
 * extra paths live in one function-local static list, which skips duplicates on add and is emptied
 * by clearExtraPorts.
 */
#include "serialportlist.h"

#include <QSerialPortInfo>

namespace {
QStringList &extraPorts()
{
    static QStringList ports;
    return ports;
}
}

QStringList SerialPortList::available()
{
    QStringList names;
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos)
        names.append(info.portName());
    for (const QString &extra : extraPorts())
        if (!names.contains(extra))
            names.append(extra);
    return names;
}

void SerialPortList::addExtraPort(const QString &path)
{
    if (!extraPorts().contains(path))
        extraPorts().append(path);
}

void SerialPortList::clearExtraPorts()
{
    extraPorts().clear();
}
