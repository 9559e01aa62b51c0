/*
 * Runs the simulator executable as a child process with the given arguments plus --port, and reads
 * its standard output to learn when it is listening, which port it reports and which
 * pseudo-terminal it opened. The destructor stops the process, so each test's device lives only as
 * long as its SimProcess.
 */
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QtTest>

// The switcher simulator as a child process, for tests that need a device.
class SimProcess
{
public:
    explicit SimProcess(QStringList args, quint16 port = 0)
    {
        args << QStringLiteral("--port") << QString::number(port);
        m_process.setProgram(QStringLiteral(TARVEX_SIMULATOR));
        m_process.setArguments(args);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
    }
    ~SimProcess()
    {
        m_process.terminate();
        // Termination is asked for first; only a process still running after three seconds is
        // killed.
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }

    // Waits for the start line; returns the port it listens on (0 on failure).
    quint16 waitReady()
    {
        const QRegularExpression ready(QStringLiteral("listening on [0-9.]+:(\\d+)"));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000) {
            m_process.waitForReadyRead(100);
            // Output is appended to m_output, so the pattern is matched against everything printed
            // so far, not only the latest read.
            m_output += m_process.readAllStandardOutput();
            const auto m = ready.match(QString::fromUtf8(m_output));
            if (m.hasMatch())
                return quint16(m.captured(1).toUInt());
            // A process that has exited can never print the line, so waiting stops with 0 at once.
            if (m_process.state() == QProcess::NotRunning)
                return 0;
        }
        return 0;
    }
    QString ptyPath()
    {
        const QRegularExpression pty(QStringLiteral("pty: (\\S+)"));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000) {
            const auto m = pty.match(log());
            if (m.hasMatch())
                return m.captured(1);
            m_process.waitForReadyRead(100);
        }
        return {};
    }
    // Everything the simulator logged so far.
    QString log()
    {
        m_output += m_process.readAllStandardOutput();
        return QString::fromUtf8(m_output);
    }

private:
    QProcess m_process;
    QByteArray m_output;
};
