/*
 * Declares the process-wide registry as a QObject with a private default constructor, so
 * getInstance is the only way to reach it. Each public getter, setter and check takes the appcast
 * URL first and acts on the Updater kept for that URL. The four signals relay that Updater's
 * events with the URL attached.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>

class Downloader;
class Updater;

// The process-wide registry: one Updater per appcast URL, their signals
// forwarded under one roof. Every operation takes the URL first.
class Ravelin : public QObject
{
    Q_OBJECT
public:
    // QObject cannot be copied, so callers keep the returned reference.
    static Ravelin &getInstance();
    ~Ravelin() override;

    bool usesCustomAppcast(const QString &url) const;
    bool getNotifyOnUpdate(const QString &url) const;
    bool getNotifyOnFinish(const QString &url) const;
    bool getUpdateAvailable(const QString &url) const;
    bool getDownloaderEnabled(const QString &url) const;
    bool usesCustomInstallProcedures(const QString &url) const;
    QString getOpenUrl(const QString &url) const;
    QString getChangelog(const QString &url) const;
    QString getModuleName(const QString &url) const;
    QString getDownloadUrl(const QString &url) const;
    QString getPlatformKey(const QString &url) const;
    QString getLatestVersion(const QString &url) const;
    QString getModuleVersion(const QString &url) const;
    QString getUserAgentString(const QString &url) const;
    // The download dialog of the URL's checker (what the install step verifies).
    Downloader *getDownloader(const QString &url) const;

signals:
    // Relayed from the Updater of url once per ended check: after an update was found, after a
    // failure, and after appcastDownloaded in the custom-appcast case.
    void checkingFinished(const QString &url);
    void appcastDownloaded(const QString &url, const QByteArray &data);
    // Relayed from the Updater's Downloader through the Updater, with the saved file's path.
    void downloadFinished(const QString &url, const QString &filepath);
    void downloadBegin(const QString &url);

public slots:
    void checkForUpdates(const QString &url);
    void setModuleName(const QString &url, const QString &name);
    void setNotifyOnUpdate(const QString &url, const bool notify);
    void setNotifyOnFinish(const QString &url, const bool notify);
    void setPlatformKey(const QString &url, const QString &platform);
    void setModuleVersion(const QString &url, const QString &version);
    void setDownloaderEnabled(const QString &url, const bool enabled);
    void setUserAgentString(const QString &url, const QString &agent);
    void setUseCustomAppcast(const QString &url, const bool customAppcast);
    void setUseCustomInstallProcedures(const QString &url, const bool custom);
    void setMandatoryUpdate(const QString &url, const bool mandatory_update);

private:
    Ravelin() = default;
    Updater *getUpdater(const QString &url) const;

    // These are static members rather than instance fields, and only the destructor clears them.
    static QList<QString> URLS;
    static QList<Updater *> UPDATERS;
};
