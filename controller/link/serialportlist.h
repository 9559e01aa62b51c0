#pragma once

#include <QStringList>

// The one seam through which the station lists serial ports: the platform's
// enumeration plus any device paths added by hand (a pseudo-terminal in tests,
// or a port the platform does not enumerate).
namespace SerialPortList {
QStringList available();
void addExtraPort(const QString &path);
void clearExtraPorts();
}
