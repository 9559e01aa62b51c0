/*
 * Tests the updater Window's install steps, each inside a throwaway working folder made by
 * TempCwd. These steps are copying a release over the install, deleting files, folders and links,
 * unpacking a zip, and ending the station process by pid. Every test builds a Window pointed at a
 * local HttpServer, and the check it starts finds no update. Archives are made on the fly with
 * ZipMaker, and results are read back from disk. tree() lists everything under a folder, so a test
 * can prove nothing was written outside it.
 */
#include "Window.h"
#include "httpserver.h"
#include "platformprocess.h"
#include "files.h"
#include "tempcwd.h"
#include "zipmaker.h"

#include <QProcess>
#include <QtTest>

// The install procedure's pieces in temporary folders.
class TestInstall : public QObject
{
    Q_OBJECT
    HttpServer *server = nullptr;

    // QVERIFY inside a void helper returns only from this helper on failure, so the calling test
    // goes on.
    static void writeFile(const QString &path, const QByteArray &bytes) { QVERIFY(TestFiles::write(path, bytes)); }
    static QByteArray readFile(const QString &path) { return TestFiles::read(path); }
    // Walks every entry, hidden and system ones included, and returns paths relative to root,
    // sorted so comparisons do not depend on directory order. For example, a file at
    // root/install/release.zip appears as "install/release.zip".
    static QStringList tree(const QString &root)
    {
        QStringList out;
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QDir(root).relativeFilePath(it.next());
        out.sort();
        return out;
    }
    Window *window()
    {
        // A check that finds nothing shows the window and does nothing else.
        return new Window({QStringLiteral("update"), QStringLiteral("1.2.3.3"), QString(), server->url("/none.json")});
    }

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(ravelin);
        // Parented to the test object, so one server lives across all test functions and each
        // Window can reach it.
        server = new HttpServer(this);
    }

    // copyDir with overwrite on replaces existing files, creates missing nested folders and leaves
    // files the release lacks alone.
    void copyReplacesAddsAndSkipsHidden()
    {
        TempCwd cwd;
        writeFile("Tarvex", "old station");
        writeFile("sub/file.txt", "old file");
        writeFile("keep.txt", "untouched");
        writeFile("release/Tarvex", "new station");
        writeFile("release/sub/file.txt", "new file");
        writeFile("release/sub/deeper/added.txt", "added");
        writeFile("release/.hidden", "secret");
        QScopedPointer<Window> w(window());
        QVERIFY(w->copyDir("release", "./", true));
        QCOMPARE(readFile("Tarvex"), QByteArray("new station"));
        QCOMPARE(readFile("sub/file.txt"), QByteArray("new file"));
        QCOMPARE(readFile("sub/deeper/added.txt"), QByteArray("added"));
        QCOMPARE(readFile("keep.txt"), QByteArray("untouched"));
        // Dot-named entries in the release are not copied.
        QVERIFY(!QFile::exists(".hidden"));
        // A missing source folder and an empty source path both make copyDir return false.
        QVERIFY(!w->copyDir("missing", "./", true));
        QVERIFY(!w->copyDir("", "./", true));
    }

    // The existing Tarvex folder stands where the release has a file named Tarvex.
    void aTargetThatCannotBeReplacedStays()
    {
        TempCwd cwd;
        QDir().mkpath("Tarvex/busy");   // a folder where the release has a file
        writeFile("Tarvex/busy/inside", "held");
        writeFile("other.txt", "old");
        writeFile("release/Tarvex", "new station");
        writeFile("release/other.txt", "new");
        writeFile("release/zz.txt", "later entry");
        QScopedPointer<Window> w(window());
        // copyDir still reports success when one target cannot be replaced.
        QVERIFY(w->copyDir("release", "./", true));
        // The folder and its content stay untouched, and the entries after it, down to zz.txt, are
        // still copied.
        QVERIFY(QFileInfo("Tarvex").isDir());
        QCOMPARE(readFile("Tarvex/busy/inside"), QByteArray("held"));
        QCOMPARE(readFile("other.txt"), QByteArray("new"));
        QCOMPARE(readFile("zz.txt"), QByteArray("later entry"));
    }

    void deleteFilesFoldersAndLinks()
    {
        TempCwd cwd;
        QTemporaryDir outside;
        writeFile(outside.filePath("precious"), "keep");
        writeFile("release/a/b", "x");
        writeFile("release.zip", "zip");
        // Creates a symbolic link in the working folder that points to a folder outside it.
        QVERIFY(QFile::link(outside.path(), "linked"));
        QScopedPointer<Window> w(window());
        QVERIFY(w->delFileOrDir("release"));
        QVERIFY(w->delFileOrDir("release.zip"));
        // Deleting something that no longer exists returns false, as does an empty path.
        QVERIFY(!w->delFileOrDir("release.zip"));
        QVERIFY(!w->delFileOrDir(""));
        QVERIFY(w->delFileOrDir("linked"));   // the link goes, what it points to stays
        QCOMPARE(readFile(outside.filePath("precious")), QByteArray("keep"));
        // After the three deletions the working folder is empty, so the link itself was removed.
        QCOMPARE(tree("."), QStringList());
    }

    // decompression_file_run needs a non-empty archive path and target, an existing regular file
    // and the suffix "zip". It unpacks folders and top-level files alike.
    void unpackRules()
    {
        TempCwd cwd;
        QVERIFY(ZipMaker::write("release.zip", {{"release/", {}, ZipMaker::Entry::Folder},
                                                {"release/Tarvex", "new", ZipMaker::Entry::File},
                                                {"release/sub/f.txt", "f", ZipMaker::Entry::File},
                                                {"notes.txt", "top level", ZipMaker::Entry::File}}));
        // Same bytes under an upper-case suffix, to show the suffix test is case-sensitive.
        QFile::copy("release.zip", "release.ZIP");
        QScopedPointer<Window> w(window());
        QVERIFY(!w->decompression_file_run("release.ZIP", "./"));   // the suffix is exactly "zip"
        QVERIFY(!w->decompression_file_run("", "./"));
        QVERIFY(!w->decompression_file_run("release.zip", ""));
        QVERIFY(!w->decompression_file_run("missing.zip", "./"));
        // A folder whose name ends in .zip is refused as an archive.
        QDir().mkdir("folder.zip");
        QVERIFY(!w->decompression_file_run("folder.zip", "./"));
        QVERIFY(w->decompression_file_run("release.zip", "./"));
        QCOMPARE(readFile("release/Tarvex"), QByteArray("new"));
        QCOMPARE(readFile("release/sub/f.txt"), QByteArray("f"));
        QCOMPARE(readFile("notes.txt"), QByteArray("top level"));

        // The first 60 bytes of a valid archive make a truncated file that must fail to unpack.
        writeFile("broken.zip", readFile("release.zip").left(60));
        QVERIFY(!w->decompression_file_run("broken.zip", "./"));
    }

    // Each row names one entry whose path would leave the target folder, by parent steps, an
    // absolute path, backslashes or a drive letter, or which is a symbolic link.
    void zipSlipWritesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::newRow("parent") << "../evil.txt" << int(ZipMaker::Entry::File);
        QTest::newRow("nested parent") << "release/../../evil.txt" << int(ZipMaker::Entry::File);
        QTest::newRow("absolute") << "/tmp/tarvex-evil.txt" << int(ZipMaker::Entry::File);
        QTest::newRow("backslash") << "release\\..\\..\\evil.txt" << int(ZipMaker::Entry::File);
        QTest::newRow("drive") << "C:/evil.txt" << int(ZipMaker::Entry::File);
        QTest::newRow("symlink") << "release/link" << int(ZipMaker::Entry::SymLink);
    }
    // The archive has one good entry plus the row's entry. The unpack must fail as a whole,
    // leaving nothing new even from the good entry.
    void zipSlipWritesNothing()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        // The install folder sits inside another temporary folder, so anything written beside or
        // above it shows up in tree(outer).
        QTemporaryDir outer;
        const QString install = outer.filePath("install");
        QDir().mkpath(install);
        const QString old = QDir::currentPath();
        QDir::setCurrent(install);
        // For the symlink row, the content "../.." is the link target.
        QVERIFY(ZipMaker::write("release.zip", {{"release/ok.txt", "fine", ZipMaker::Entry::File},
                                                {name, "../..", ZipMaker::Entry::Kind(kind)}}));
        {
            // The scope ends the Window before the tree is inspected.
            QScopedPointer<Window> w(window());
            QVERIFY(!w->decompression_file_run("release.zip", "./"));
        }
        // Only the archive itself may exist under the outer folder.
        QCOMPARE(tree(outer.path()), (QStringList{"install", "install/release.zip"}));
        QVERIFY(!QFile::exists("/tmp/tarvex-evil.txt"));
        QDir::setCurrent(old);
    }

    // A sleep process started here serves as the process to end.
    void endingTheStationByPid()
    {
        QProcess standIn;
        standIn.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(standIn.waitForStarted());
        {
            TempCwd cwd;
            QScopedPointer<Window> w(window());
            // Only the pid is given, and the Window must end that process.
            w->killProcess(QString::number(standIn.processId()));
        }
        // CrashExit is how QProcess reports a process ended by a signal rather than by exiting.
        QVERIFY(standIn.waitForFinished(5000));
        QCOMPARE(standIn.exitStatus(), QProcess::CrashExit);

        // Anything but decimal digits runs nothing.
        for (const char *pid : {"", "12a", "-1", "1 2", "1;touch /tmp/tarvex-pwned", "99999999999"})
            QVERIFY2(!PlatformProcess::killByPidDetached(QString::fromLatin1(pid)), pid);
        // Gives any detached process time to act before checking that the marker file was never
        // created.
        QTest::qWait(200);
        QVERIFY(!QFile::exists("/tmp/tarvex-pwned"));
    }
};

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
