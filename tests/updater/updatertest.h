#pragma once

#include <QCoreApplication>
#include <QTimer>

// The updater asks the application to quit when it is done. Runs the event
// loop until it does (0) or the time is up (99); afterwards the application
// can run event loops again.
inline int runUntilQuit(int timeoutMs)
{
    QTimer::singleShot(timeoutMs, qApp, [] { QCoreApplication::exit(99); });
    return QCoreApplication::exec();
}
