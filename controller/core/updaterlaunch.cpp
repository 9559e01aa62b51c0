/*
 * Builds the updater's path, arguments and update URL from the running station and starts it
 * detached, with the station's directory as its working directory. The update host falls back to a
 * built-in default when the build defines none.
 */
#include "updaterlaunch.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#ifndef TARVEX_UPDATE_HOST
#define TARVEX_UPDATE_HOST "updates.tarvex.invalid"
#endif

QString UpdaterLaunch::programPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("update"));
}

QString UpdaterLaunch::appcastUrl()
{
    return QStringLiteral("http://") + QStringLiteral(TARVEX_UPDATE_HOST) + QStringLiteral("/tarvex/updates.json");
}

QStringList UpdaterLaunch::arguments(const QString &url)
{
    return {QCoreApplication::applicationVersion(),
            QString::number(QCoreApplication::applicationPid()), url};
}

void UpdaterLaunch::start()
{
    QProcess::startDetached(programPath(), arguments(appcastUrl()),
                            QCoreApplication::applicationDirPath());
}
