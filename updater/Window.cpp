/*
 * Drives the updater from the command line: argument 1 is the station's version, 2 a process id
 * and 3 the appcast URL. The constructor checks silently. When that check ends, a matching version
 * quits the program and a different one shows the window with the changelog. The update button
 * checks again with notifications and the downloader on, so the Updater's dialog offers the
 * download. The download's start triggers killProcess for the given id.
 */
#include "Window.h"

#include "Downloader.h"
#include "Ravelin.h"
#include "ui_Window.h"

#include <QApplication>
#include <QDebug>
#include <QMessageBox>

namespace {
// Adds a debug trace to the registry lookup; every call returns the same instance.
Ravelin &registry()
{
    qDebug() << "Ravelin::getInstance()";
    return Ravelin::getInstance();
}
} // namespace

Window::Window(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), m_ui(new Ui::Window), m_updater(registry()), m_arguments(arguments)
{
    m_ui->setupUi(this);
    setWindowTitle(QCoreApplication::applicationName());

    connect(&m_updater, &Ravelin::checkingFinished, this, &Window::updateChangelog);
    connect(&m_updater, &Ravelin::appcastDownloaded, this, &Window::displayAppcast);
    connect(&m_updater, &Ravelin::downloadFinished, this, &Window::getDownloadFinined);
    connect(&m_updater, &Ravelin::downloadBegin, this, &Window::getDownloadBegin);
    connect(m_ui->closeButton, &QPushButton::clicked, this, &Window::close);
    connect(m_ui->checkButton, &QPushButton::clicked, this, &Window::get_updeDownload);

    // Called from the constructor, so the first check is under way before the window is shown.
    checkForUpdates();
}

Window::~Window()
{
    delete m_ui;
}

void Window::checkForUpdates()
{
    // argument gives an empty string when fewer than four arguments were passed, which takes the
    // error path.
    DEFS_URL = argument(3);
    if (DEFS_URL.isEmpty()) {
        QMessageBox::critical(this, tr("error"), tr("url is empty"), QMessageBox::Ok);
        // No window will ever show: the program ends instead of idling unseen.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return;
    }
    // With both flags off, the first check only fills in the registry and shows no dialog.
    m_updater.setNotifyOnFinish(DEFS_URL, false);
    m_updater.setNotifyOnUpdate(DEFS_URL, false);
    m_updater.checkForUpdates(DEFS_URL);
}

void Window::updateChangelog(const QString &url)
{
    const QString version = argument(1);
    const QString latest = m_updater.getLatestVersion(DEFS_URL);
    // Compares text exactly, so "1.2" and "1.2.0" count as different and show the window.
    if (version == latest) {
        qDebug() << "same version and quit update";
        QApplication::quit();
    } else {
        qDebug() << "diff version and show window" << version << latest;
        show();
    }
    if (url == DEFS_URL)
        m_ui->changelogText->setText(m_updater.getChangelog(url));
}

void Window::displayAppcast(const QString &url, const QByteArray &reply)
{
    if (url != DEFS_URL)
        return;
    const QString text =
        QStringLiteral("This is the downloaded appcast: <p><pre>") + QString::fromUtf8(reply)
        + QStringLiteral("</pre></p><p> If you need to store more information on the appcast (or use another format), "
                         "just use the <b>Ravelin::setCustomAppcast()</b> function. It allows your application to "
                         "interpret the appcast using your code and not RVL's code.</p>");
    m_ui->changelogText->setText(text);
}

void Window::get_updeDownload()
{
    m_updater.setNotifyOnFinish(DEFS_URL, true);
    m_updater.setNotifyOnUpdate(DEFS_URL, true);
    m_updater.setDownloaderEnabled(DEFS_URL, true);
    m_updater.setUseCustomInstallProcedures(DEFS_URL, true);
    // The archive must be newer than what the station runs now.
    m_updater.getDownloader(DEFS_URL)->setInstalledVersion(argument(1));
    // A second check is needed because the first ran with notifications off; this one brings up
    // the Updater's download offer.
    m_updater.checkForUpdates(DEFS_URL);
}

void Window::getDownloadBegin(const QString &)
{
    // An empty argument 2 means there is no process to end.
    const QString pid = argument(2);
    if (!pid.isEmpty())
        killProcess(pid);
}
