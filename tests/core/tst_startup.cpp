/*
 * Tests the station's startup from outside and inside. runStation copies the built binary into a
 * temporary install directory and runs it from a separate working directory, with an environment
 * flag that ends it after its first frame. One test puts a shell script named update beside the
 * copy; the script writes its argument count, its arguments and its working directory into files,
 * and the test reads them back. Another test runs with no script, and the third calls Startup::run
 * directly on a main document that cannot be parsed.
 */
#include "core/startup.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs a copy of the real station, with or without a stand-in updater beside it.
class TestStartup : public QObject
{
    Q_OBJECT

    static QString stationBinary() { return QStringLiteral(TARVEX_BIN_DIR "/Tarvex"); }

    // Copies the station into `installDir` and runs it until its first frame.
    static int runStation(const QString &installDir, const QString &workDir, qint64 *pid = nullptr)
    {
        // An existing copy is reused rather than copied again. Codes from -1000 to -1003 mark
        // failures of the harness itself, so they cannot be mistaken for the station's own exit
        // code.
        const QString copy = installDir + QStringLiteral("/Tarvex");
        if (!QFile::exists(copy) && !QFile::copy(stationBinary(), copy))
            return -1000;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TARVEX_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        // Because the working directory differs from the install directory, the updater test can
        // tell which of the two the updater was started in.
        p.setWorkingDirectory(workDir);
        p.start(copy, QStringList());
        if (!p.waitForStarted(10000))
            return -1001;
        // The pid is read while the process is still running, so it can be compared with the pid
        // the updater receives.
        if (pid)
            *pid = p.processId();
        if (!p.waitForFinished(60000))
            return -1002;
        // A crash maps to -1003, so only a normal exit can produce the 0 that the tests expect.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1003;
    }

private slots:
    void updaterGetsVersionPidAndUrl()
    {
        QTemporaryDir install;
        QTemporaryDir work;
        QFile script(install.filePath("update"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script writes args.tmp and then renames it, so args.txt never appears half written
        // while the test polls for it. printf puts the count first and then each argument on its
        // own line.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > args.tmp && mv args.tmp args.txt\npwd > cwd.txt\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        qint64 pid = 0;
        QCOMPARE(runStation(install.path(), work.path(), &pid), 0);
        // The updater may still be running after the station has exited, so the test polls for its
        // output instead of reading it at once.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(install.filePath("args.txt")), 10000);
        QFile args(install.filePath("args.txt"));
        QVERIFY(args.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines, (QStringList{QStringLiteral("3"), QStringLiteral("1.2.3.3"), QString::number(pid),
                                     QStringLiteral("http://updates.tarvex.invalid/tarvex/updates.json")}));
        // The updater installs into its working directory: the station's own.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(install.filePath("cwd.txt")), 10000);
        QFile cwd(install.filePath("cwd.txt"));
        QVERIFY(cwd.open(QIODevice::ReadOnly));
        // Both paths are canonicalised, so a temporary directory reached through a symlink still
        // compares equal.
        QCOMPARE(QFileInfo(QString::fromUtf8(cwd.readAll()).trimmed()).canonicalFilePath(),
                 QFileInfo(install.path()).canonicalFilePath());
    }

    void startsWithoutUpdaterBesideIt()
    {
        QTemporaryDir install;
        QTemporaryDir work;
        QCOMPARE(runStation(install.path(), work.path()), 0);
    }

    void brokenMainDocumentExitsWithMinusOne()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("main.qml");
        QFile doc(path);
        QVERIFY(doc.open(QIODevice::WriteOnly));
        doc.write("import QtQuick 2.15\nItem { this is not QML }\n");
        doc.close();
        // qGuiApp exists because QTEST_MAIN builds a QGuiApplication, which is included here. A
        // document that fails to parse must make run return -1.
        QCOMPARE(Startup::run(*qGuiApp, QUrl::fromLocalFile(path)), -1);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
