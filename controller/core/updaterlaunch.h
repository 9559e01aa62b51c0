#pragma once

#include <QString>
#include <QStringList>

// Starts the updater beside the station, detached, once per launch. The
// updater installs into its working directory, so it runs in the station's
// own directory. Its result is ignored: a missing updater leaves no trace.
namespace UpdaterLaunch {
QString programPath();                 // "update" in the station's own directory
QStringList arguments(const QString &appcastUrl);   // version, decimal pid, URL
QString appcastUrl();                  // built from the update host set at build time
void start();
}
