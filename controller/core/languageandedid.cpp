// Run-time language switch, EDID files and the subtitle escape form.

#include "appcontext.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QTranslator>
#include <QUrl>

// The pending flag stays raised across the whole switch: translator change, saved setting, engine
// retranslation (skipped when no engine is set) and setlanguage. It is lowered only after all of
// them have run.
void AppContext::changeLangeuageZhCN(bool val)
{
    _languagePending = true;
    if (val)
        QCoreApplication::installTranslator(lan_zh);
    else
        QCoreApplication::removeTranslator(lan_zh);
    // saveSettingKey rereads setting.data before inserting this key, so the other keys are taken
    // from the file and not from memory.
    saveSettingKey(QStringLiteral("languageCN"), val);
    if (engine)
        engine->retranslate();
    setlanguage(val);
    _languagePending = false;
}

void AppContext::loadEDID_fromFile(QString filepath)
{
    QByteArray bytes;
    const QUrl url(filepath);
    if (url.isLocalFile()) {
        QFile file(url.toLocalFile());
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    // A non-local URL or a file that cannot be opened leaves bytes empty, so the current EDID text
    // is cleared. Otherwise the bytes 0x00 0xFF become "00 ff".
    setCurrentEDIDStr(QString::fromLatin1(bytes.toHex(' ')));
}

void AppContext::saveEDID_toFile(QString fileurl)
{
    const QUrl url(fileurl);
    if (!url.isLocalFile())
        return;
    QFile file(url.toLocalFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // Non-hex characters (the blanks) are skipped; each two digits give a byte.
    QByteArray digits;
    for (const QChar c : qAsConst(_currentEDIDStr)) {
        const ushort u = c.unicode();
        if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F'))
            digits.append(char(u));
    }
    // An odd count drops the last digit: "00 ff 1" gives the digits "00ff1", which are written as
    // the two bytes 0x00 0xFF.
    if (digits.size() % 2)
        digits.chop(1);
    file.write(QByteArray::fromHex(digits));
}

QString AppContext::stringToUnicode(const QString &text)
{
    QString out;
    out.reserve(text.size() * 6);
    for (const QChar c : text)
        out += QStringLiteral("\\u") + QString::number(c.unicode(), 16).rightJustified(4, QLatin1Char('0'));
    return out;
}
