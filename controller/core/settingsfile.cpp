// "setting.data": the operator's choices and labels, in the working directory.

#include "appcontext.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <cstdio>
#include <unistd.h>

namespace {
const char kFileName[] = "setting.data";
const char kTempName[] = "setting.data.tmp";
const char kBadName[] = "setting.data.bad";

// Writes the whole text to a temporary file beside the target and renames it
// over the target, so the file is always either the old or the new content.
bool writeAtomically(const QByteArray &text)
{
    QFile tmp(QString::fromLatin1(kTempName));
    if (!tmp.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qDebug() << "settings not saved: cannot create" << kTempName << tmp.errorString();
        return false;
    }
    const bool written = tmp.write(text) == text.size() && tmp.flush() && ::fsync(tmp.handle()) == 0;
    tmp.close();
    if (!written || std::rename(kTempName, kFileName) != 0) {
        qDebug() << "settings not saved: write to" << kTempName << "failed";
        tmp.remove();
        return false;
    }
    return true;
}
}

void AppContext::loadSetting()
{
    QFile file(QString::fromLatin1(kFileName));
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        file.close();
        const QJsonDocument doc = QJsonDocument::fromJson(bytes);
        if (doc.isObject()) {
            _settingFileBad = false;
            setSetting(doc.object());
            return;
        }
        // Kept aside before the next save replaces it.
        _settingFileBad = true;
    }
    setSetting(QJsonObject());
}

void AppContext::saveSetting()
{
    if (_settingFileBad && QFile::exists(QString::fromLatin1(kFileName))) {
        QFile::remove(QString::fromLatin1(kBadName));
        if (QFile::copy(QString::fromLatin1(kFileName), QString::fromLatin1(kBadName)))
            qDebug() << "setting.data was not a JSON object; kept a copy as" << kBadName;
        else
            qDebug() << "setting.data was not a JSON object; could not keep a copy as" << kBadName;
    }
    _settingFileBad = false;
    writeAtomically(QJsonDocument(_setting).toJson(QJsonDocument::Indented));
}

void AppContext::saveSettingKey(const QString &key, const QJsonValue &value)
{
    // The file, not memory, is the base of every single-key save.
    loadSetting();
    _setting.insert(key, value);
    saveSetting();
}

void AppContext::saveConnectType() { saveSettingKey(QStringLiteral("connectType"), _conntype); }
void AppContext::saveCurrrentSerialport() { saveSettingKey(QStringLiteral("currentSerialport"), _currentSerialport); }
void AppContext::saveCurrentSerialportBaudrate() { saveSettingKey(QStringLiteral("currentSerialportBaudrate"), _currentSerialportBaudrate); }
void AppContext::saveCurrentIP() { saveSettingKey(QStringLiteral("currentIP"), _currentIP); }
