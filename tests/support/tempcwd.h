#pragma once

#include <QDir>
#include <QTemporaryDir>

// Runs a test inside a fresh temporary folder ("setting.data" is relative to
// the working directory) and returns to the old one afterwards.
class TempCwd
{
public:
    TempCwd() : m_old(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    ~TempCwd() { QDir::setCurrent(m_old); }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_old;
};
