/*
 * Unpacks a zip archive below a destination folder in two passes over the file. The first pass
 * reads every entry and rejects names that escape the folder, entries that are not plain files or
 * folders, damaged data and an empty archive, so nothing is written unless the whole archive
 * passes. The second pass reopens the archive and writes each entry. It creates parent folders
 * with lstat checks and opens files with O_NOFOLLOW and O_EXCL. Failures return a Result whose
 * reason names the entry or path.
 */
#include "archiveextractor.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ArchiveExtractor {

namespace {

// Owns one libarchive reader limited to zip. A failed open frees it at once and leaves a null,
// which callers test before use.
struct Reader {
    archive *a = nullptr;
    explicit Reader(const QString &path)
    {
        a = archive_read_new();
        archive_read_support_format_zip(a);
        // 1 << 16 is the read block size, 64 KiB.
        if (archive_read_open_filename(a, QFile::encodeName(path).constData(), 1 << 16) != ARCHIVE_OK) {
            archive_read_free(a);
            a = nullptr;
        }
    }
    ~Reader()
    {
        if (a)
            archive_read_free(a);
    }
    // Empty when the open failed, since there is then no handle to ask.
    QString error() const { return a ? QString::fromLocal8Bit(archive_error_string(a)) : QString(); }
};

QString entryName(archive_entry *e)
{
    // Prefers the entry's UTF-8 name and falls back to decoding the raw name with the local
    // encoding.
    if (const char *utf8 = archive_entry_pathname_utf8(e))
        return QString::fromUtf8(utf8);
    return QString::fromLocal8Bit(archive_entry_pathname(e));
}

// Creates every folder of `relative` below `root`, refusing to pass through
// anything that is not a real folder (a link planted beside the archive).
bool makeFolders(const QString &root, const QStringList &parts, QString *reason)
{
    QString path = root;
    // Goes one level at a time: root "/d" with parts ["a","b"] checks or creates "/d/a", then
    // "/d/a/b".
    for (const QString &part : parts) {
        path += QLatin1Char('/') + part;
        struct stat st {};
        // lstat does not follow links, so a link to a folder is seen as a link and refused.
        if (::lstat(QFile::encodeName(path).constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                *reason = QStringLiteral("%1 is in the way and is not a folder").arg(path);
                return false;
            }
            continue;
        }
        // Mode 0755 is further reduced by the process umask.
        if (::mkdir(QFile::encodeName(path).constData(), 0755) != 0) {
            *reason = QStringLiteral("cannot create %1").arg(path);
            return false;
        }
    }
    return true;
}

} // namespace

// Judges a name by its text alone. "a/../b" and "C:x" are refused, while "a//b/" passes and splits
// to ["a","b"].
bool safeEntryName(const QString &name, QString *reason)
{
    // reason may be null when only the verdict is wanted.
    auto no = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (name.isEmpty())
        return no(QStringLiteral("an entry without a name"));
    if (name.contains(QLatin1Char('\\')))
        return no(QStringLiteral("\"%1\" holds a backslash").arg(name));
    if (name.startsWith(QLatin1Char('/')))
        return no(QStringLiteral("\"%1\" is an absolute name").arg(name));
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter())
        return no(QStringLiteral("\"%1\" names a drive").arg(name));
    if (name.contains(QChar(0)))
        return no(QStringLiteral("an entry name holds a NUL"));
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return no(QStringLiteral("\"%1\" names no file").arg(name));
    for (const QString &p : parts)
        if (p == QLatin1String("..") || p == QLatin1String("."))
            return no(QStringLiteral("\"%1\" climbs out of the folder").arg(name));
    return true;
}

Result extract(const QString &archivePath, const QString &destDir)
{
    Result r;
    // Pass 1: every entry must be acceptable before anything is written.
    {
        Reader reader(archivePath);
        if (!reader.a) {
            r.reason = QStringLiteral("not a readable zip archive");
            return r;
        }
        archive_entry *e = nullptr;
        int status;
        int entries = 0;
        // Any header status other than ARCHIVE_OK ends the loop, and only ARCHIVE_EOF counts as a
        // clean end, so ARCHIVE_WARN is reported as damage.
        while ((status = archive_read_next_header(reader.a, &e)) == ARCHIVE_OK) {
            ++entries;
            const QString name = entryName(e);
            if (!safeEntryName(name, &r.reason))
                return r;
            const mode_t type = archive_entry_filetype(e);
            // Entries carrying a hardlink or symlink target are refused even when their type reads
            // as regular.
            if ((type != AE_IFREG && type != AE_IFDIR) || archive_entry_hardlink(e) || archive_entry_symlink(e)) {
                r.reason = QStringLiteral("\"%1\" is neither a plain file nor a folder").arg(name);
                return r;
            }
            // Reading the data through checks every entry's compressed stream too.
            const void *buf;
            size_t size;
            la_int64_t offset;
            int dataStatus;
            // The data is thrown away; any final status other than ARCHIVE_EOF marks the entry
            // damaged.
            while ((dataStatus = archive_read_data_block(reader.a, &buf, &size, &offset)) == ARCHIVE_OK) {
            }
            if (dataStatus != ARCHIVE_EOF) {
                r.reason = QStringLiteral("\"%1\" is damaged: %2").arg(name, reader.error());
                return r;
            }
        }
        if (status != ARCHIVE_EOF) {
            r.reason = QStringLiteral("the archive is damaged: %1").arg(reader.error());
            return r;
        }
        if (entries == 0) {
            r.reason = QStringLiteral("the archive is empty");
            return r;
        }
    }

    // Pass 2: write, below destDir only, never through a link.
    const QString root = QFileInfo(destDir).absoluteFilePath();
    // A fresh reader is needed because a libarchive read is a single forward pass.
    Reader reader(archivePath);
    if (!reader.a) {
        r.reason = QStringLiteral("not a readable zip archive");
        return r;
    }
    archive_entry *e = nullptr;
    while (archive_read_next_header(reader.a, &e) == ARCHIVE_OK) {
        const QString name = entryName(e);
        // Pass 1 checked every name, so parts has at least one element and no "." or "..".
        const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (archive_entry_filetype(e) == AE_IFDIR) {
            if (!makeFolders(root, parts, &r.reason))
                return r;
            continue;
        }
        // For a file "a/b/c.txt" only "a" and "a/b" are made, since the last part is the file
        // itself.
        if (!makeFolders(root, parts.mid(0, parts.size() - 1), &r.reason))
            return r;
        const QString target = root + QLatin1Char('/') + parts.join(QLatin1Char('/'));
        // Only the execute bits of the stored mode count: any of them set gives 0755, otherwise
        // 0644, both before umask.
        const mode_t mode = (archive_entry_perm(e) & 0111) ? 0755 : 0644;
        // O_NOFOLLOW: an existing link at the target is not written through.
        ::unlink(QFile::encodeName(target).constData());
        // With O_EXCL after the unlink, a file that appears at the target between the two calls
        // makes open fail instead of being reused.
        const int fd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            r.reason = QStringLiteral("cannot write %1").arg(target);
            return r;
        }
        // The guard closes the descriptor on every exit from this iteration, including the early
        // returns.
        auto closeFd = qScopeGuard([fd] { ::close(fd); });
        const void *buf;
        size_t size;
        la_int64_t offset;
        int status;
        while ((status = archive_read_data_block(reader.a, &buf, &size, &offset)) == ARCHIVE_OK) {
            // pwrite puts each block at its archive offset, so out-of-order blocks land in place,
            // and a short write counts as failure.
            if (::pwrite(fd, buf, size, offset) != ssize_t(size)) {
                r.reason = QStringLiteral("cannot write %1").arg(target);
                return r;
            }
        }
        if (status != ARCHIVE_EOF) {
            r.reason = QStringLiteral("\"%1\" is damaged: %2").arg(name, reader.error());
            return r;
        }
    }
    // ok is set only here, after every entry was written; each earlier return leaves it as Result
    // was constructed.
    r.ok = true;
    return r;
}

} // namespace ArchiveExtractor
