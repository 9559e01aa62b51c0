/*
 * Accepts a process id only as one to ten decimal digits and ends that process by force with kill
 * -KILL, started detached so the caller never waits.
 */
#include "platformprocess.h"

#include <QProcess>

bool PlatformProcess::isDecimalPid(const QString &pid)
{
    if (pid.isEmpty() || pid.size() > 10)
        return false;
    for (const QChar c : pid)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool PlatformProcess::killByPidDetached(const QString &pid)
{
    if (!isDecimalPid(pid))
        return false;
    // The pid goes as one argument, never through a shell.
    return QProcess::startDetached(QStringLiteral("kill"), {QStringLiteral("-KILL"), pid});
}
