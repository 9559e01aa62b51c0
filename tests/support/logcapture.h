/*
 * Installs a handler for its lifetime that appends every Qt message, of any type, to `lines`, and
 * puts back the previous handler on destruction. The handler is a static function, so it reaches
 * the capture through a static pointer: with two captures alive, messages go to the newer one.
 */
#pragma once

#include <QStringList>
#include <QtGlobal>

// Collects the debug log while alive, so tests can check the station's log lines.
class LogCapture
{
public:
    LogCapture() { s_lines = &lines; m_previous = qInstallMessageHandler(&LogCapture::handler); }
    ~LogCapture() { qInstallMessageHandler(m_previous); s_lines = nullptr; }
    // Counts the lines that start with the prefix; messages are stored as given, without type or
    // context.
    int count(const QString &prefix) const
    {
        int n = 0;
        for (const QString &l : lines)
            if (l.startsWith(prefix))
                ++n;
        return n;
    }
    bool contains(const QString &prefix) const { return count(prefix) > 0; }
    QStringList lines;

private:
    static void handler(QtMsgType, const QMessageLogContext &, const QString &msg)
    {
        if (s_lines)
            s_lines->append(msg);
    }
    static inline QStringList *s_lines = nullptr;
    QtMessageHandler m_previous = nullptr;
};
