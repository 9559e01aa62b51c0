/*
 * Whole-file helpers: write() creates missing parent folders and succeeds only if every byte was
 * written, while read() returns "<missing>" rather than empty data for a file that cannot be
 * opened.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// Small file helpers for tests that work in temporary folders.
namespace TestFiles {
inline bool write(const QString &path, const QByteArray &bytes)
{
    const QString folder = QFileInfo(path).path();
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
inline QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}
