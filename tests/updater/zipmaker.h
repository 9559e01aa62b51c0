/*
 * Writes zip archives through libarchive for the tests, including entries that climb out of the
 * target, absolute names and symbolic links. Each Entry becomes one archive entry whose kind sets
 * its type and permissions; only regular files carry data. write reports success only if opening,
 * every header, every data write and closing succeeded.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <archive.h>
#include <archive_entry.h>

// Writes zip archives for the tests, including ones no honest maker would
// publish (names that climb out, absolute names, links).
namespace ZipMaker {

// One archive member; name is written as given, so it may be absolute or contain "..".
struct Entry {
    enum Kind { File, Folder, SymLink };
    QString name;
    QByteArray data;     // file content, or the link target
    Kind kind = File;
};

// Returns false if the file cannot be opened; otherwise writes every entry in order and closes.
inline bool write(const QString &path, const QList<Entry> &entries)
{
    archive *a = archive_write_new();
    archive_write_set_format_zip(a);
    if (archive_write_open_filename(a, QFile::encodeName(path).constData()) != ARCHIVE_OK) {
        archive_write_free(a);
        return false;
    }
    bool ok = true;
    for (const Entry &e : entries) {
        // A fresh libarchive entry per member, freed after its header and data are written.
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.name.toUtf8().constData());
        if (e.kind == Entry::Folder) {
            archive_entry_set_filetype(entry, AE_IFDIR);
            archive_entry_set_perm(entry, 0755);
        } else if (e.kind == Entry::SymLink) {
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_perm(entry, 0777);
            archive_entry_set_symlink(entry, e.data.constData());
        } else {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            // Regular files declare their size before the header is written; folders and links
            // carry none.
            archive_entry_set_size(entry, e.data.size());
        }
        // After the first failure, && skips the remaining header and data writes, but the loop
        // still frees each entry.
        ok = ok && archive_write_header(a, entry) == ARCHIVE_OK;
        if (e.kind == Entry::File && !e.data.isEmpty())
            ok = ok && archive_write_data(a, e.data.constData(), size_t(e.data.size())) == e.data.size();
        archive_entry_free(entry);
    }
    // Close runs first in this expression, so the archive is always closed even after an earlier
    // failure.
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}

} // namespace ZipMaker
