/*
 * Downloads a release archive into a ".part" file in the download directory while fetching its
 * signed statement from the same URL plus ".sig". Control runs from startDownload through the
 * reply's progress, readyRead and finished signals, which append bytes to disk, stop a transfer
 * longer than the signed length, and on finish rename the file and verify it with ReleaseVerifier.
 * installUpdate then asks the user, and openDownload hands the file to the desktop only if that
 * verification passed. m_reply, m_partFile, m_written, m_statement and m_verification are shared
 * across these steps and reset on each start.
 */
#include "Downloader.h"

#include "ui_Downloader.h"

#include <QApplication>
#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <cmath>

namespace {
// Used when setFileName receives an empty name.
const char kDefaultFileName[] = "RVL_Update.bin";
// Upper bound verifyDownload waits for a statement still in transit.
const int kStatementWaitMs = 10000;

// Whole seconds since the epoch; only differences are used, for the time estimate.
uint nowSeconds() { return uint(QDateTime::currentSecsSinceEpoch()); }

QNetworkRequest getRequest(const QUrl &url, const QString &agent)
{
    QNetworkRequest request(url);
    // The network layer follows redirects except HTTPS to HTTP; a refused one surfaces to
    // handRedirect below, which refuses it too.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!agent.isEmpty())
        request.setRawHeader("User-Agent", agent.toUtf8());
    return request;
}

// A redirect the network layer did not follow is followed by hand, except one
// from HTTPS down to HTTP.
QUrl handRedirect(QNetworkReply *reply)
{
    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (target.isNull())
        return {};
    const QUrl next = reply->url().resolved(target.toUrl());
    if (reply->url().scheme() == QLatin1String("https") && next.scheme() != QLatin1String("https"))
        return {};
    return next;
}
} // namespace

// Files go to ~/Downloads/ unless setDownloadDir changes it; the open button stays hidden until
// the user declines installing.
Downloader::Downloader(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::Downloader), m_manager(new QNetworkAccessManager(this))
{
    m_ui->setupUi(this);
    m_downloadDir.setPath(QDir::homePath() + QStringLiteral("/Downloads/"));
    setWindowIcon(QIcon());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_ui->openButton->setEnabled(false);
    m_ui->openButton->hide();
    connect(m_ui->stopButton, &QPushButton::clicked, this, &Downloader::cancelDownload);
    connect(m_ui->openButton, &QPushButton::clicked, this, &Downloader::installUpdate);
    setFixedSize(minimumSizeHint());
}

Downloader::~Downloader()
{
    delete m_ui;
}

void Downloader::setUrlId(const QString &url) { m_url = url; }
void Downloader::setUserAgentString(const QString &agent) { m_userAgentString = agent; }
void Downloader::setUseCustomInstallProcedures(const bool custom) { m_useCustomProcedures = custom; }
void Downloader::setMandatoryUpdate(const bool mandatory_update) { m_mandatoryUpdate = mandatory_update; }

void Downloader::setFileName(const QString &file)
{
    m_fileName = file.isEmpty() ? QString::fromLatin1(kDefaultFileName) : file;
}

void Downloader::setDownloadDir(const QString &downloadDir)
{
    // Resets the path only when it differs from the current absolute path.
    if (m_downloadDir.absolutePath() != downloadDir)
        m_downloadDir.setPath(downloadDir);
}

// With the default name and suffix ".part" this gives ~/Downloads/RVL_Update.bin.part.
QString Downloader::filePath(const QString &suffix) const
{
    return m_downloadDir.filePath(m_fileName + suffix);
}

// Rounds to two decimals, e.g. 1.236 becomes 1.24.
float Downloader::round(const float &input)
{
    return std::round(input * 100.0f) / 100.0f;
}

// Also called again from saveFile when a redirect is followed by hand; that replaces m_reply, and
// finished() then ignores the old reply. Every per-transfer flag, the byte count and the last
// verification are reset first so nothing from an earlier transfer carries over.
void Downloader::startDownload(const QUrl &url)
{
    m_ui->progressBar->setValue(0);
    m_ui->stopButton->setText(tr("Stop"));
    m_ui->downloadLabel->setText(tr("Downloading updates"));
    m_ui->timeLabel->setText(tr("Time remaining") + QStringLiteral(": ") + tr("unknown"));

    m_transferCompleted = false;
    m_stoppedOverLength = false;
    m_written = 0;
    m_verification = ReleaseVerifier::Result();
    // Closing here makes drain reopen the new ".part" file, which is removed further down so
    // appending starts from empty.
    m_partFile.close();
    m_reply = m_manager->get(getRequest(url, m_userAgentString));
    // Bytes go to disk as they come; the network holds at most this much for us.
    m_reply->setReadBufferSize(256 << 10);
    m_startTime = nowSeconds();
    // The statement request starts right after the archive, so it usually arrives first.
    fetchStatement(url);

    if (!m_downloadDir.exists())
        m_downloadDir.mkpath(QStringLiteral("."));
    // A previous download is kept as ".old", replacing any earlier ".old".
    if (QFile::exists(filePath())) {
        QFile::remove(filePath(QStringLiteral(".old")));
        if (!QFile::rename(filePath(), filePath(QStringLiteral(".old"))))
            QMessageBox::critical(this, tr("Info2"), tr("rename failed"), QMessageBox::Close);
    }
    QFile::remove(filePath());
    QFile::remove(filePath(QStringLiteral(".part")));

    connect(m_reply, &QNetworkReply::downloadProgress, this, &Downloader::updateProgress);
    connect(m_reply, &QNetworkReply::readyRead, this, &Downloader::drain);
    connect(m_reply, &QNetworkReply::finished, this, &Downloader::finished);
    showNormal();
}

void Downloader::fetchStatement(const QUrl &archiveUrl)
{
    m_statement.clear();
    if (m_statementReply)
        m_statementReply->abort();
    QUrl statementUrl = archiveUrl;
    statementUrl.setPath(archiveUrl.path() + QStringLiteral(".sig"));
    QNetworkReply *reply = m_manager->get(getRequest(statementUrl, m_userAgentString));
    m_statementReply = reply;
    // A statement is small; anything larger is not one.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > ReleaseVerifier::MaxStatementBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (reply->error() == QNetworkReply::NoError && handRedirect(reply).isEmpty()) {
            const QByteArray body = reply->readAll();
            if (body.size() <= ReleaseVerifier::MaxStatementBytes)
                m_statement = body;
        }
        reply->deleteLater();
    });
}

// A total of zero or less means unknown size: min and max 0 turn the bar into a busy indicator.
// Otherwise the percentage is integer, e.g. 50 of 200 bytes gives 25.
void Downloader::updateProgress(qint64 received, qint64 total)
{
    if (total <= 0) {
        m_ui->progressBar->setMinimum(0);
        m_ui->progressBar->setMaximum(0);
        m_ui->progressBar->setValue(-1);
        m_ui->downloadLabel->setText(tr("Downloading Updates") + QStringLiteral("..."));
        m_ui->timeLabel->setText(QStringLiteral("%1: %2").arg(tr("Time Remaining"), tr("Unknown")));
        // Without a size the bytes are stored all the same.
        saveFile(received, total);
        return;
    }
    m_ui->progressBar->setMinimum(0);
    m_ui->progressBar->setMaximum(100);
    m_ui->progressBar->setValue(int((received * 100) / total));
    calculateSizes(received, total);
    calculateTimeRemaining(received, total);
    saveFile(received, total);
}

// Units switch at 1024 and 1048576 bytes, e.g. 3145728 bytes received shows as "3 MB".
void Downloader::calculateSizes(qint64 received, qint64 total)
{
    QString totalSize;
    QString receivedSize;
    if (total < 1024)
        totalSize = tr("%1 bytes").arg(total);
    else if (total < 1048576)
        totalSize = tr("%1 KB").arg(double(round(float(total / 1024))));
    else
        totalSize = tr("%1 MB").arg(double(round(float(total / 1048576))));

    if (received < 1024)
        receivedSize = tr("%1 bytes").arg(received);
    else if (received < 1048576)
        receivedSize = tr("%1 KB").arg(received / 1024);
    else
        receivedSize = tr("%1 MB").arg(received / 1048576);

    m_ui->downloadLabel->setText(tr("Downloading updates") + QStringLiteral(" (") + receivedSize + QStringLiteral(" ")
                                 + tr("of") + QStringLiteral(" ") + totalSize + QStringLiteral(")"));
}

// The rate is average bytes per second since start, in integer arithmetic. E.g. 1000000 bytes
// after 10 s gives 100000 per second; with 5000000 total, 40 s remain and "40 seconds" is shown.
// 9000 s shows as int(2.5 + 0.5) = "about 3 hours".
void Downloader::calculateTimeRemaining(qint64 received, qint64 total)
{
    const uint difference = nowSeconds() - m_startTime;
    // Nothing is shown within the first second or while the rate is 0, which also avoids dividing
    // by zero.
    if (difference == 0)
        return;
    const qint64 rate = received / qint64(difference);
    if (rate == 0)
        return;
    const double timeRemaining = double((total - received) / rate);

    QString timeString;
    if (timeRemaining > 7200) {
        const int hours = int(timeRemaining / 3600 + 0.5);
        timeString = hours > 1 ? tr("about %1 hours").arg(hours) : tr("about one hour");
    } else if (timeRemaining > 60) {
        const int minutes = int(timeRemaining / 60 + 0.5);
        timeString = minutes > 1 ? tr("%1 minutes").arg(minutes) : tr("1 minute");
    } else {
        const int seconds = int(timeRemaining + 0.5);
        timeString = seconds > 1 ? tr("%1 seconds").arg(seconds) : tr("1 second");
    }
    m_ui->timeLabel->setText(tr("Time remaining") + QStringLiteral(": ") + timeString);
}

void Downloader::saveFile(qint64, qint64)
{
    if (!m_reply)
        return;
    // A redirect target restarts the whole download at the new URL instead of saving this body.
    const QUrl redirect = handRedirect(m_reply);
    if (!redirect.isEmpty()) {
        startDownload(redirect);
        return;
    }
    drain();
}

void Downloader::drain()
{
    if (!m_reply)
        return;
    // The partial file stays open in append mode while the transfer runs.
    if (!m_partFile.isOpen()) {
        m_partFile.setFileName(filePath(QStringLiteral(".part")));
        // If opening fails, the bytes stay in the reply for the next call.
        if (!m_partFile.open(QIODevice::WriteOnly | QIODevice::Append))
            return;   // the bytes wait in the reply for the next report
    }
    const QByteArray bytes = m_reply->readAll();
    if (bytes.isEmpty())
        return;
    m_partFile.write(bytes);
    // m_written counts every byte of this transfer for the length check below.
    m_written += bytes.size();

    // The signed length is all there is; a longer transfer is not the release.
    ReleaseVerifier::Statement s;
    // The check runs only once the statement has arrived and parses. E.g. a signed length of
    // 100000 and 100064 bytes written aborts the reply; finished() then sees m_stoppedOverLength.
    if (!m_statement.isEmpty() && ReleaseVerifier::parse(m_statement, &s, nullptr) && m_written > s.length) {
        qDebug() << "download stopped: more bytes than the signed length" << s.length;
        m_stoppedOverLength = true;
        m_reply->abort();
    }
}

void Downloader::verifyDownload()
{
    // An incomplete transfer fails with a reason without reading the file.
    if (!m_transferCompleted) {
        m_verification = {false, m_stoppedOverLength ? QStringLiteral("the archive is longer than the signed statement says")
                                                     : QStringLiteral("the download did not complete")};
        return;
    }
    // The statement is small and was asked for first; wait a little if it is still coming.
    if (m_statementReply && m_statementReply->isRunning()) {
        QEventLoop loop;
        QTimer::singleShot(kStatementWaitMs, &loop, &QEventLoop::quit);
        // Queued, so the loop is already running when the signal is delivered.
        connect(m_statementReply, &QNetworkReply::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        loop.exec();
    }
    // m_expectation and trustedReleaseKeys() supply the platform, versions and keys the statement
    // must satisfy.
    m_verification = ReleaseVerifier::verify(m_statement, filePath(), m_expectation, trustedReleaseKeys());
    qDebug() << "release verification:" << (m_verification.ok ? "passed" : "failed") << m_verification.reason;
}

void Downloader::finished()
{
    // Only the transfer in progress ends the download; one replaced by a newer
    // start (a redirect followed by hand) just goes.
    auto *ended = qobject_cast<QNetworkReply *>(sender());
    // A reply other than m_reply was replaced by a newer start and is only deleted.
    if (!m_reply || (ended && ended != m_reply)) {
        if (ended)
            ended->deleteLater();
        return;
    }
    // A transfer that ended on a redirect continues in the new request.
    if (m_reply->error() == QNetworkReply::NoError && !handRedirect(m_reply).isEmpty())
        return;
    // drain runs before the close, and the rename follows the close, so the file is complete on
    // disk before it is moved.
    drain();   // whatever arrived after the last report
    m_partFile.close();
    // An aborted or failed reply, or one stopped over length, leaves the transfer incomplete,
    // which verifyDownload turns into a failed result.
    m_transferCompleted = m_reply->error() == QNetworkReply::NoError && !m_stoppedOverLength;
    if (QFile::exists(filePath()))
        QFile::rename(filePath(), filePath(QStringLiteral(".old")));
    // The ".part" file is renamed even when incomplete; only m_verification decides whether it is
    // ever opened.
    QFile::rename(filePath(QStringLiteral(".part")), filePath());
    verifyDownload();

    emit downloadFinished(m_url, m_downloadDir.filePath(m_fileName));
    if (m_reply)
        m_reply->close();
    // Verification finishes before installUpdate, so openDownload sees its result.
    installUpdate();
    hide();
}

void Downloader::installUpdate()
{
    // With custom procedures, receivers of downloadFinished handle the file and no box is shown.
    if (m_useCustomProcedures)
        return;
    m_ui->stopButton->setText(tr("Close"));
    m_ui->downloadLabel->setText(tr("Download complete!"));
    m_ui->timeLabel->setText(tr("The installer will open separately") + QStringLiteral("..."));

    QMessageBox box;
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
    box.setInformativeText(tr("Click \"OK\" to begin installing the update"));
    const QString text = m_mandatoryUpdate
                             ? tr("In order to install the update, you may need to quit the application. This is a "
                                  "mandatory update, exiting now will close the application")
                             : tr("In order to install the update, you may need to quit the application.");
    box.setText(QStringLiteral("<h3>") + text + QStringLiteral("</h3>"));
    // Declining a mandatory update quits the application; otherwise the open button calls
    // installUpdate again to re-ask.
    if (box.exec() == QMessageBox::Ok) {
        openDownload();
    } else {
        if (m_mandatoryUpdate)
            QApplication::quit();
        m_ui->openButton->setEnabled(true);
        m_ui->openButton->show();
        m_ui->timeLabel->setText(tr("Click the \"Open\" button to apply the update"));
    }
}

void Downloader::openDownload()
{
    // Downloaded code is never handed to the desktop unless the maker's
    // signature over it checked out.
    if (!m_fileName.isEmpty() && m_verification.ok) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(filePath()));
    } else if (!m_fileName.isEmpty()) {
        QMessageBox::critical(this, tr("Error"), tr("The download could not be verified and will not be opened.")
                                                     + QStringLiteral("\n") + m_verification.reason,
                              QMessageBox::Close);
    } else {
        QMessageBox::critical(this, tr("Error"), tr("Cannot find downloaded update!"), QMessageBox::Close);
    }
}

void Downloader::cancelDownload()
{
    // Once the transfer has ended the stop button reads "Close" and just hides the window,
    // quitting for a mandatory update.
    if (!m_reply || m_reply->isFinished()) {
        if (m_mandatoryUpdate)
            QApplication::quit();
        hide();
        return;
    }
    QMessageBox box;
    box.setWindowTitle(tr("Updater"));
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setText(m_mandatoryUpdate ? tr("Are you sure you want to cancel the download? This is a mandatory update, "
                                       "exiting now will close the application")
                                  : tr("Are you sure you want to cancel the download?"));
    if (box.exec() == QMessageBox::Yes) {
        hide();
        // Aborting makes the reply finish with an error, so finished() records an incomplete
        // transfer and verification fails.
        m_reply->abort();
        if (m_mandatoryUpdate)
            QApplication::quit();
    }
}
