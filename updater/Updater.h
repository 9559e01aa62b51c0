/*
 * Declares the per-URL checker, which owns its Downloader and its network manager. It keeps the
 * appcast's fields and the notification switches as plain members. Getters return what was last
 * stored, and the setters are slots so signals can drive them.
 */
#pragma once

#include <QObject>
#include <QString>

class Downloader;
class QNetworkAccessManager;
class QNetworkReply;

// Checks one appcast URL: fetches the appcast, reads the newest release for
// its platform, decides whether it is newer and, as configured, tells the user
// and starts the download.
class Updater : public QObject
{
    Q_OBJECT
public:
    // Redirections followed by hand in one check; an appcast larger than this is no appcast.
    static constexpr int MaxRedirects = 10;
    // 1 MiB. It is tested while the body streams in and again once the body has been read.
    static constexpr qint64 MaxAppcastBytes = 1024 * 1024;

    // Starts with update notifications on, finish notifications off and the downloader enabled.
    explicit Updater(QObject *parent = nullptr);
    ~Updater() override;

    QString url() const { return m_url; }
    QString openUrl() const { return m_openUrl; }
    QString changelog() const { return m_changelog; }
    QString moduleName() const { return m_moduleName; }
    QString downloadUrl() const { return m_downloadUrl; }
    QString platformKey() const { return m_platform; }
    QString moduleVersion() const { return m_moduleVersion; }
    QString latestVersion() const { return m_latestVersion; }
    QString userAgentString() const { return m_userAgentString; }
    // Can change during a check when the appcast's platform entry carries "mandatory-update".
    bool mandatoryUpdate() const { return m_mandatoryUpdate; }
    bool customAppcast() const { return m_customAppcast; }
    bool notifyOnUpdate() const { return m_notifyOnUpdate; }
    bool notifyOnFinish() const { return m_notifyOnFinish; }
    // Set by each ended check except custom-appcast ones; false before the first check.
    bool updateAvailable() const { return m_updateAvailable; }
    bool downloaderEnabled() const { return m_downloaderEnabled; }
    bool useCustomInstallProcedures() const;
    // Owned by this object and deleted with it, so callers must not keep the pointer past the
    // Updater.
    Downloader *downloader() const { return m_downloader; }

    // True when version x is newer than version y.
    static bool compare(const QString &x, const QString &y);

signals:
    // Emitted once per ended check, carrying m_url as it stood then, which may be a redirection
    // target.
    void checkingFinished(const QString &url);
    void downloadFinished(const QString &url, const QString &filepath);
    void appcastDownloaded(const QString &url, const QByteArray &data);
    void downloadBegin(const QString &url);

public slots:
    void checkForUpdates();
    void setUrl(const QString &url);
    void setModuleName(const QString &name);
    void setNotifyOnUpdate(const bool notify);
    void setNotifyOnFinish(const bool notify);
    void setUserAgentString(const QString &agent);
    void setModuleVersion(const QString &version);
    void setDownloaderEnabled(const bool enabled);
    void setPlatformKey(const QString &platformKey);
    void setUseCustomAppcast(const bool customAppcast);
    void setUseCustomInstallProcedures(const bool custom);
    void setMandatoryUpdate(const bool mandatory_update);

private slots:
    void onReply(QNetworkReply *reply);
    void setUpdateAvailable(const bool available);

private:
    // redirectsSoFar counts the redirections already followed by hand in this check.
    void startCheck(int redirectsSoFar);

    QString m_url;
    QString m_userAgentString;
    bool m_customAppcast = false;
    bool m_notifyOnUpdate = true;
    bool m_notifyOnFinish = false;
    bool m_updateAvailable = false;
    bool m_downloaderEnabled = true;
    bool m_mandatoryUpdate = false;
    QString m_openUrl;
    QString m_platform;
    QString m_changelog;
    QString m_moduleName;
    QString m_downloadUrl;
    QString m_moduleVersion;
    QString m_latestVersion;
    Downloader *m_downloader;
    QNetworkAccessManager *m_manager;
};
