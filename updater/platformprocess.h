#pragma once

#include <QString>

// Ending the station by force, the platform's way. On Windows the maker's
// updater starts "taskkill /f /pid <pid>" hidden and does not wait; here the
// same effect comes from kill -KILL, also started without waiting.
namespace PlatformProcess {
bool isDecimalPid(const QString &pid);
// Starts the kill and returns at once; false when nothing could be started.
bool killByPidDetached(const QString &pid);
}
