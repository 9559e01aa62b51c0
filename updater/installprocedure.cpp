// The install procedure of the updater window: end the station, verify and
// unpack the archive, copy the release over the installation, clean up.

#include "Window.h"

#include "Downloader.h"
#include "Ravelin.h"
#include "archiveextractor.h"
#include "platformprocess.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace {
// The archive is unpacked into the working directory and must hold a top-level folder of this
// name, whose contents are then copied over the installation.
const char kArchive[] = "release.zip";
const char kReleaseDir[] = "release";
}

// Each step runs only if the previous one succeeded, so nothing is copied unless download,
// verification and unpacking all passed; cleanup and quitting happen in every case, and a warning
// is shown only on failure.
void Window::getDownloadFinined(const QString &, const QString &)
{
    // When argument 2 carries a process id, that process is ended before anything is unpacked or
    // copied.
    const QString pid = argument(2);
    if (!pid.isEmpty())
        killProcess(pid);

    // Nothing is unpacked or copied unless the download completed and the
    // maker's signed statement vouches for exactly this archive.
    const Downloader *downloader = m_updater.getDownloader(DEFS_URL);
    QString failure;
    if (!downloader->transferCompleted())
        failure = tr("The download did not complete.");
    else if (!downloader->verification().ok)
        failure = tr("The downloaded archive could not be verified: %1").arg(downloader->verification().reason);
    else if (!decompression_file_run(QString::fromLatin1(kArchive), QStringLiteral("./")))
        failure = tr("The downloaded archive could not be unpacked.");
    else if (!copyDir(QString::fromLatin1(kReleaseDir), QStringLiteral("./"), true))
        failure = tr("The release could not be copied over the installation.");

    // Both are removed after success and failure alike, so a refused or partial unpack leaves
    // nothing behind for a later run.
    delFileOrDir(QString::fromLatin1(kReleaseDir));
    delFileOrDir(QString::fromLatin1(kArchive));

    if (!failure.isEmpty()) {
        qDebug() << "update not installed:" << failure;
        QMessageBox::warning(this, QCoreApplication::applicationName(),
                             tr("The update was not installed and the installation is unchanged.") + QStringLiteral("\n\n")
                                 + failure,
                             QMessageBox::Ok);
    }
    QApplication::quit();
}

void Window::killProcess(const QString &pid)
{
    // Only a process id of decimal digits ever reaches the platform.
    if (!PlatformProcess::isDecimalPid(pid))
        return;
    // The kill is started detached and not awaited.
    PlatformProcess::killByPidDetached(pid);
}

bool Window::decompression_file_run(const QString &srcPath, const QString &destPath)
{
    if (srcPath.isEmpty() || destPath.isEmpty())
        return false;
    const QFileInfo source(srcPath);
    // The suffix test is case-sensitive, so "release.ZIP" is refused here.
    if (!source.exists() || !source.isFile() || source.suffix() != QLatin1String("zip"))
        return false;
    const ArchiveExtractor::Result r = ArchiveExtractor::extract(srcPath, destPath);
    if (!r.ok)
        qDebug() << "archive refused:" << r.reason;
    return r.ok;
}

// Recurses depth first in case-insensitive name order; with bCover an existing file is removed
// first, because QFile::copy does not overwrite an existing target.
bool Window::copyDir(const QString &sSrcDir, const QString &sDestDir, bool bCover)
{
    if (sSrcDir.isEmpty() || sDestDir.isEmpty())
        return false;
    const QDir source(sSrcDir);
    if (!source.exists())
        return false;
    QDir target(sDestDir);
    const QFileInfoList entries = source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                                       QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            // Existing folders are merged into, so files present only in the installation stay.
            if (!target.exists(entry.fileName()))
                target.mkdir(entry.fileName());
            if (!copyDir(entry.filePath(), target.filePath(entry.fileName()), bCover))
                return false;
        } else {
            if (bCover && target.exists(entry.fileName()))
                target.remove(entry.fileName());
            QFile::copy(entry.filePath(), target.filePath(entry.fileName()));
        }
    }
    return true;
}

bool Window::delFileOrDir(const QString &sPath)
{
    if (sPath.isEmpty())
        return false;
    const QFileInfo info(sPath);
    // A dangling link reports exists() as false, so isSymLink() keeps it removable.
    if (!info.exists() && !info.isSymLink())
        return false;
    // A link is removed itself; what it points to is left alone.
    if (info.isFile() || info.isSymLink())
        return QFile::remove(sPath);
    if (info.isDir())
        return QDir(sPath).removeRecursively();
    // Something that exists but is neither file, link nor folder is left in place and reported as
    // success.
    return true;
}
