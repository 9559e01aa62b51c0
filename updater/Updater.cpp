/*
 * startCheck issues the GET for the appcast. onReply then follows or refuses redirections and
 * reads the JSON entry for the configured platform. setUpdateAvailable records the verdict and,
 * when notifications are on, asks the user and either opens a page or hands the release to the
 * owned Downloader. Settings the Downloader also needs, the user agent and custom install
 * procedures, are passed through to it. Every reply that ends a check emits checkingFinished,
 * failures included.
 */
#include "Updater.h"

#include "Downloader.h"
#include "versioncompare.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {
// Name of the dynamic property that carries the redirect count from startCheck to onReply on each
// reply.
const char kRedirectsProperty[] = "tarvexRedirects";

// Returns an empty string when the key is missing or holds a non-string, so a number under
// "latest-version" reads as empty rather than as its text.
QString textOf(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
}
} // namespace

// The user agent is built from the application's name and version, e.g. "App/1.2 (Qt; Ravelin)".
// The platform key defaults to "windows", and the module name and version default to the
// application's own.
Updater::Updater(QObject *parent)
    : QObject(parent),
      m_userAgentString(QStringLiteral("%1/%2 (Qt; Ravelin)").arg(QCoreApplication::applicationName(),
                                                                 QCoreApplication::applicationVersion())),
      m_platform(QStringLiteral("windows")),
      m_moduleName(QCoreApplication::applicationName()),
      m_moduleVersion(QCoreApplication::applicationVersion()),
      m_downloader(new Downloader()),
      m_manager(new QNetworkAccessManager(this))
{
    // Forwards the Downloader's downloadFinished unchanged, which is how a finished download
    // reaches Ravelin and then Window.
    connect(m_downloader, &Downloader::downloadFinished, this, &Updater::downloadFinished);
    connect(m_manager, &QNetworkAccessManager::finished, this, &Updater::onReply);
}

// m_downloader has no parent, so it is deleted here. m_manager is a child of this object and goes
// with it.
Updater::~Updater()
{
    delete m_downloader;
}

bool Updater::useCustomInstallProcedures() const { return m_downloader->useCustomInstallProcedures(); }

void Updater::setUrl(const QString &url) { m_url = url; }
void Updater::setModuleName(const QString &name) { m_moduleName = name; }
void Updater::setNotifyOnUpdate(const bool notify) { m_notifyOnUpdate = notify; }
void Updater::setNotifyOnFinish(const bool notify) { m_notifyOnFinish = notify; }
void Updater::setModuleVersion(const QString &version) { m_moduleVersion = version; }
void Updater::setDownloaderEnabled(const bool enabled) { m_downloaderEnabled = enabled; }
void Updater::setPlatformKey(const QString &platformKey) { m_platform = platformKey; }
void Updater::setUseCustomAppcast(const bool customAppcast) { m_customAppcast = customAppcast; }
void Updater::setUseCustomInstallProcedures(const bool custom) { m_downloader->setUseCustomInstallProcedures(custom); }
void Updater::setMandatoryUpdate(const bool mandatory_update) { m_mandatoryUpdate = mandatory_update; }

void Updater::setUserAgentString(const QString &agent)
{
    m_userAgentString = agent;
    m_downloader->setUserAgentString(agent);
}

bool Updater::compare(const QString &x, const QString &y)
{
    return VersionCompare::isNewer(x, y);
}

void Updater::checkForUpdates()
{
    startCheck(0);
}

void Updater::startCheck(int redirectsSoFar)
{
    // Uses m_url as it stands, which onReply may already have replaced with a redirection target.
    QNetworkRequest request{QUrl(m_url)};
    // Lets the network layer follow redirections by itself, except from HTTPS to HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // The redirections the network layer follows count against the same bound.
    request.setMaximumRedirectsAllowed(MaxRedirects - redirectsSoFar);
    if (!m_userAgentString.isEmpty())
        request.setRawHeader("User-Agent", m_userAgentString.toUtf8());
    QNetworkReply *reply = m_manager->get(request);
    // onReply serves every reply of the manager, so the count travels with the reply to say how
    // far this chain has gone.
    reply->setProperty(kRedirectsProperty, redirectsSoFar);
    // An appcast is small; a body beyond the bound ends the check as failed.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        // Both the running count and the announced total are tested, so a server announcing a 2
        // MiB body is cut off before sending it. abort makes the reply finish with an error, which
        // onReply treats as a failed check.
        if (received > MaxAppcastBytes || total > MaxAppcastBytes)
            reply->abort();
    });
}

void Updater::onReply(QNetworkReply *reply)
{
    // deleteLater lets the rest of this slot keep reading the reply; it is freed once control
    // returns to the event loop.
    reply->deleteLater();
    const int redirects = reply->property(kRedirectsProperty).toInt();

    // A non-null target means a redirection reached this slot without being followed by the
    // network layer.
    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (!target.isNull()) {
        // Resolving against the reply's URL turns a relative target such as "/v2/appcast.json"
        // into a full URL on the same host.
        const QUrl next = reply->url().resolved(target.toUrl());
        // Only a move away from HTTPS counts as a downgrade, so an HTTP appcast may redirect
        // anywhere.
        const bool downgrade = reply->url().scheme() == QLatin1String("https") && next.scheme() != QLatin1String("https");
        // With MaxRedirects 10, replies carrying counts 0 to 9 are followed, so at most ten hops
        // are taken by hand before giving up.
        if (!downgrade && redirects < MaxRedirects) {
            // m_url is replaced, so the next request and the URL in this check's signals are the
            // redirection target.
            m_url = next.toString();
            startCheck(redirects + 1);
            return;
        }
        qDebug() << "appcast redirect not followed:" << next << (downgrade ? "(from HTTPS to HTTP)" : "(too many)");
        setUpdateAvailable(false);
        emit checkingFinished(m_url);
        return;
    }

    // Redirections the network layer followed by itself: the target is now the appcast's URL.
    if (reply->error() == QNetworkReply::NoError && reply->url() != reply->request().url())
        m_url = reply->url().toString();

    // On an error the body is left unread. The size test below catches a fully read body that
    // slipped past the progress bound.
    const QByteArray body = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    if (reply->error() != QNetworkReply::NoError || body.size() > MaxAppcastBytes) {
        setUpdateAvailable(false);
        emit checkingFinished(m_url);
        return;
    }

    // With a custom appcast the raw body goes to the listener and no JSON is parsed.
    // m_updateAvailable keeps its previous value and no dialog appears.
    if (m_customAppcast) {
        emit appcastDownloaded(m_url, body);
        emit checkingFinished(m_url);
        return;
    }

    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        setUpdateAvailable(false);
        emit checkingFinished(m_url);
        return;
    }

    // Missing "updates" or platform keys yield empty objects, so the fields below are all set to
    // empty strings.
    const QJsonObject updates = document.object().value(QStringLiteral("updates")).toObject();
    const QJsonObject platform = updates.value(m_platform).toObject();
    m_openUrl = textOf(platform, "open-url");
    m_changelog = textOf(platform, "changelog");
    m_downloadUrl = textOf(platform, "download-url");
    m_latestVersion = textOf(platform, "latest-version");
    // m_mandatoryUpdate changes only when the key is present; otherwise the value from
    // setMandatoryUpdate or an earlier check stays.
    if (platform.contains(QStringLiteral("mandatory-update")))
        m_mandatoryUpdate = platform.value(QStringLiteral("mandatory-update")).toBool(false);

    setUpdateAvailable(compare(m_latestVersion, m_moduleVersion));
    emit checkingFinished(m_url);
}

// The dialog here is modal, and onReply emits checkingFinished only after this returns, so
// listeners hear of the check after the user has answered.
void Updater::setUpdateAvailable(const bool available)
{
    m_updateAvailable = available;

    QMessageBox box;
    box.setTextFormat(Qt::RichText);
    box.setIcon(QMessageBox::Information);

    // When both notification flags are off, as Window sets them for its silent start, nothing is
    // shown and only the flag is stored.
    if (m_updateAvailable && (m_notifyOnUpdate || m_notifyOnFinish)) {
        const QString text = tr("Would you like to download the update now?");
        box.setInformativeText(m_mandatoryUpdate
                                   ? tr("Would you like to download the update now? This is a mandatory update, "
                                        "exiting now will close the application")
                                   : text);
        const QString title = QStringLiteral("<h3>")
                              + tr("Version %1 of %2 has been released!").arg(latestVersion()).arg(moduleName())
                              + QStringLiteral("</h3>");
        box.setText(title);
        box.setStandardButtons(QMessageBox::No | QMessageBox::Yes);
        box.setDefaultButton(QMessageBox::Yes);

        // Yes prefers the open-url page, then the built-in downloader, then the download URL in
        // the browser.
        if (box.exec() == QMessageBox::Yes) {
            if (!openUrl().isEmpty()) {
                QDesktopServices::openUrl(QUrl(openUrl()));
            } else if (m_downloaderEnabled) {
                emit downloadBegin(m_url);
                // The archive goes to the working directory, named after the download URL's last
                // segment: ".../rel/app-1.3.zip" gives "app-1.3.zip".
                m_downloader->setDownloadDir(QStringLiteral("./"));
                m_downloader->setUrlId(m_url);
                m_downloader->setFileName(m_downloadUrl.split(QLatin1Char('/')).last());
                m_downloader->setMandatoryUpdate(m_mandatoryUpdate);
                // The platform and version the appcast announced become what the Downloader later
                // holds the archive to.
                m_downloader->setExpectedRelease(m_platform, m_latestVersion);
                m_downloader->startDownload(QUrl(m_downloadUrl));
            } else {
                QDesktopServices::openUrl(QUrl(m_downloadUrl));
            }
        } else if (m_mandatoryUpdate) {
            // Declining a mandatory update ends the application, as the dialog text warns.
            QApplication::quit();
        }
    } else if (m_notifyOnFinish) {
        // Reached only when no update was found and notifyOnFinish is set, since an available
        // update with that flag takes the first branch.
        box.setStandardButtons(QMessageBox::Close);
        box.setInformativeText(tr("No updates are available for the moment"));
        box.setText(QStringLiteral("<h3>")
                    + tr("Congratulations! You are running the latest version of %1").arg(moduleName())
                    + QStringLiteral("</h3>"));
        box.exec();
    }
}
