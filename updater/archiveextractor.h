#pragma once

#include <QString>

// Unpacks a zip archive into one folder and nowhere else. The archive is
// checked entry by entry before anything is written: absolute names, drive
// letters, backslashes, ".." components, links and anything but plain files
// and folders refuse the whole archive.
namespace ArchiveExtractor {

struct Result {
    bool ok = false;
    QString reason;
};

// Whether an entry name may be unpacked below the target folder.
bool safeEntryName(const QString &name, QString *reason);

Result extract(const QString &archivePath, const QString &destDir);

} // namespace ArchiveExtractor
