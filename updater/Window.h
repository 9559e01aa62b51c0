#pragma once

#include <QCoreApplication>
#include <QMainWindow>
#include <QStringList>

class Ravelin;
namespace Ui {
class Window;
}

// The updater's window: checks silently at start, shows the changelog when
// the published version differs from the station's, and on "立即更新" checks
// again with the offer, downloads, verifies and installs.
class Window : public QMainWindow
{
    Q_OBJECT
    friend class TestInstall;

public:
    // arguments: the program's command line (program, version, pid, appcast URL).
    explicit Window(const QStringList &arguments = QCoreApplication::arguments(), QWidget *parent = nullptr);
    ~Window() override;

public slots:
    void checkForUpdates();
    void updateChangelog(const QString &url);
    void displayAppcast(const QString &url, const QByteArray &reply);
    void getDownloadFinined(const QString &url, const QString &filepath);
    void getDownloadBegin(const QString &url);
    void get_updeDownload();

private:
    QString argument(int i) const { return m_arguments.value(i); }
    void killProcess(const QString &pid);
    bool decompression_file_run(const QString &srcPath, const QString &destPath);
    bool copyDir(const QString &sSrcDir, const QString &sDestDir, bool bCover);
    bool delFileOrDir(const QString &sPath);

    Ui::Window *m_ui;
    Ravelin &m_updater;
    QString DEFS_URL;
    QStringList m_arguments;
};
