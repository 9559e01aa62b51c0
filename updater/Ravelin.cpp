/*
 * Keeps one Updater per appcast URL in two parallel static lists and forwards every getter and
 * setter to it. The Updater is created the first time its URL is mentioned. Each new Updater's
 * four signals are connected to the same-named signals of the single instance from getInstance, so
 * callers listen in one place and tell sources apart by the URL argument. URLS and UPDATERS are
 * appended together and never reordered, so a URL's index in one list is its Updater's index in
 * the other.
 */
#include "Ravelin.h"

#include "Updater.h"

#include <QDebug>

// URLS[i] and UPDATERS[i] belong together. Both lists grow only in getUpdater and are emptied
// together in the destructor.
QList<QString> Ravelin::URLS;
QList<Updater *> Ravelin::UPDATERS;

Ravelin &Ravelin::getInstance()
{
    // A function-local static is built on the first call and destroyed at program exit, so every
    // caller shares this one object.
    static Ravelin instance;
    return instance;
}

Ravelin::~Ravelin()
{
    URLS.clear();
    // deleteLater only schedules each deletion for when control returns to an event loop, rather
    // than deleting at once.
    for (Updater *u : qAsConst(UPDATERS))
        u->deleteLater();
    UPDATERS.clear();
}

// On a miss, this creates and registers an Updater for the URL. As a result, any getter or setter
// on an unknown URL silently adds a checker for it: getModuleName("x") on a fresh registry leaves
// one entry for "x".
Updater *Ravelin::getUpdater(const QString &url) const
{
    if (!URLS.contains(url)) {
        auto *updater = new Updater();
        updater->setUrl(url);
        URLS.append(url);
        UPDATERS.append(updater);
        // getUpdater is const so the const getters can call it, but connect needs a non-const
        // receiver. The cast lets the lazy creation happen from a const call.
        auto *self = const_cast<Ravelin *>(this);
        connect(updater, &Updater::checkingFinished, self, &Ravelin::checkingFinished);
        connect(updater, &Updater::downloadFinished, self, &Ravelin::downloadFinished);
        connect(updater, &Updater::appcastDownloaded, self, &Ravelin::appcastDownloaded);
        connect(updater, &Updater::downloadBegin, self, &Ravelin::downloadBegin);
    }
    // After the branch the URL is always present, so indexOf cannot return -1 here.
    return UPDATERS.at(URLS.indexOf(url));
}

bool Ravelin::usesCustomAppcast(const QString &url) const { return getUpdater(url)->customAppcast(); }
bool Ravelin::getNotifyOnUpdate(const QString &url) const { return getUpdater(url)->notifyOnUpdate(); }
bool Ravelin::getNotifyOnFinish(const QString &url) const { return getUpdater(url)->notifyOnFinish(); }
bool Ravelin::getUpdateAvailable(const QString &url) const { return getUpdater(url)->updateAvailable(); }
bool Ravelin::getDownloaderEnabled(const QString &url) const { return getUpdater(url)->downloaderEnabled(); }
bool Ravelin::usesCustomInstallProcedures(const QString &url) const { return getUpdater(url)->useCustomInstallProcedures(); }
QString Ravelin::getOpenUrl(const QString &url) const { return getUpdater(url)->openUrl(); }
QString Ravelin::getChangelog(const QString &url) const { return getUpdater(url)->changelog(); }
QString Ravelin::getModuleName(const QString &url) const { return getUpdater(url)->moduleName(); }
QString Ravelin::getDownloadUrl(const QString &url) const { return getUpdater(url)->downloadUrl(); }
QString Ravelin::getPlatformKey(const QString &url) const { return getUpdater(url)->platformKey(); }
QString Ravelin::getLatestVersion(const QString &url) const { return getUpdater(url)->latestVersion(); }
QString Ravelin::getModuleVersion(const QString &url) const { return getUpdater(url)->moduleVersion(); }
QString Ravelin::getUserAgentString(const QString &url) const { return getUpdater(url)->userAgentString(); }
Downloader *Ravelin::getDownloader(const QString &url) const { return getUpdater(url)->downloader(); }

void Ravelin::checkForUpdates(const QString &url)
{
    qDebug() << "Ravelin::checkForUpdates()" << url;
    getUpdater(url)->checkForUpdates();
}

void Ravelin::setModuleName(const QString &url, const QString &name) { getUpdater(url)->setModuleName(name); }
void Ravelin::setNotifyOnUpdate(const QString &url, const bool notify) { getUpdater(url)->setNotifyOnUpdate(notify); }
void Ravelin::setNotifyOnFinish(const QString &url, const bool notify) { getUpdater(url)->setNotifyOnFinish(notify); }
void Ravelin::setPlatformKey(const QString &url, const QString &platform) { getUpdater(url)->setPlatformKey(platform); }
void Ravelin::setModuleVersion(const QString &url, const QString &version) { getUpdater(url)->setModuleVersion(version); }
void Ravelin::setDownloaderEnabled(const QString &url, const bool enabled) { getUpdater(url)->setDownloaderEnabled(enabled); }
void Ravelin::setUserAgentString(const QString &url, const QString &agent) { getUpdater(url)->setUserAgentString(agent); }
void Ravelin::setUseCustomAppcast(const QString &url, const bool customAppcast) { getUpdater(url)->setUseCustomAppcast(customAppcast); }
void Ravelin::setUseCustomInstallProcedures(const QString &url, const bool custom) { getUpdater(url)->setUseCustomInstallProcedures(custom); }
void Ravelin::setMandatoryUpdate(const QString &url, const bool mandatory_update) { getUpdater(url)->setMandatoryUpdate(mandatory_update); }
