#pragma once

#include "releaseverifier.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QWidget>

class QNetworkAccessManager;
class QNetworkReply;
namespace Ui {
class Downloader;
}

// The download dialog: streams the release archive into a partial file with
// progress, size and time texts, fetches the maker's signed statement beside
// it, renames the file into place and reports with downloadFinished.
class Downloader : public QWidget
{
    Q_OBJECT
    friend class TestDownloader;

public:
    explicit Downloader(QWidget *parent = nullptr);
    ~Downloader() override;

    bool useCustomInstallProcedures() const { return m_useCustomProcedures; }
    QString downloadDir() const { return m_downloadDir.absolutePath(); }
    void setDownloadDir(const QString &downloadDir);
    static float round(const float &input);

    // What the finished transfer left: whether it completed, the statement
    // published beside it, and the verification of the archive against it.
    bool transferCompleted() const { return m_transferCompleted; }
    QByteArray signedStatement() const { return m_statement; }
    // The release the appcast offered (set by the checker) and the station's
    // own version (set by the updater window): the archive must match both.
    void setExpectedRelease(const QString &platform, const QString &version)
    {
        m_expectation.platform = platform;
        m_expectation.version = version;
    }
    void setInstalledVersion(const QString &version) { m_expectation.installedVersion = version; }
    ReleaseVerifier::Result verification() const { return m_verification; }

signals:
    void downloadFinished(const QString &url, const QString &filepath);

public slots:
    void setUrlId(const QString &url);
    void startDownload(const QUrl &url);
    void setFileName(const QString &file);
    void setUserAgentString(const QString &agent);
    void setUseCustomInstallProcedures(const bool custom);
    void setMandatoryUpdate(const bool mandatory_update);

private slots:
    void finished();
    void openDownload();
    void installUpdate();
    void cancelDownload();
    void saveFile(qint64 received, qint64 total);
    void calculateSizes(qint64 received, qint64 total);
    void updateProgress(qint64 received, qint64 total);
    void calculateTimeRemaining(qint64 received, qint64 total);

private:
    QString filePath(const QString &suffix = QString()) const;
    void fetchStatement(const QUrl &archiveUrl);
    void verifyDownload();
    void drain();

    QString m_url;
    uint m_startTime = 0;
    QDir m_downloadDir;
    QString m_fileName;
    Ui::Downloader *m_ui;
    QNetworkReply *m_reply = nullptr;
    QString m_userAgentString;
    bool m_useCustomProcedures = false;
    bool m_mandatoryUpdate = false;
    QNetworkAccessManager *m_manager;

    // Verification of what arrives
    QPointer<QNetworkReply> m_statementReply;
    QByteArray m_statement;
    ReleaseVerifier::Expectation m_expectation;
    ReleaseVerifier::Result m_verification;
    QFile m_partFile;   // open in append mode for the length of a transfer
    qint64 m_written = 0;
    bool m_transferCompleted = false;
    bool m_stoppedOverLength = false;
};
