// What each reply keyword does to the controller state.

#include "commandadapter.h"

#include "core/appcontext.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

namespace {

// A field that does not hold a decimal number counts as 0.
int field(const QStringList &fields, int n)
{
    bool ok = false;
    const int v = fields.value(n - 1).toInt(&ok, 10);
    return ok ? v : 0;
}

AppContext &app() { return AppContext::Instance(); }

} // namespace

void CommandAdapter::onSWS(const QString &, const QStringList &fields)
{
    // Inputs in text order of their two-digit key, outputs in ascending order.
    QMap<QString, QJsonArray> byInput;
    for (int k = 1; k <= fields.size(); ++k) {
        const QString key = QString::number(field(fields, k)).rightJustified(2, QLatin1Char('0'));
        byInput[key].append(QString::number(k));
    }
    QJsonArray sws;
    for (auto it = byInput.cbegin(); it != byInput.cend(); ++it)
        sws.append(QJsonObject{{QStringLiteral("in"), it.key()}, {QStringLiteral("out"), it.value()}});
    app().setSws(sws);
}

void CommandAdapter::onOutPutST(const QString &, const QStringList &fields)
{
    QJsonArray states;
    for (int k = 1; k <= fields.size(); ++k)
        states.append(QJsonObject{{QStringLiteral("index"), k},
                                  {QStringLiteral("isOpen"), fields.at(k - 1) == QLatin1String("1")}});
    app().setOutputST(states);
}

void CommandAdapter::onIP(const QString &text, const QStringList &) { app().setIp(text); }
void CommandAdapter::onIPMask(const QString &text, const QStringList &) { app().setIpMask(text); }
void CommandAdapter::onIPGateWay(const QString &text, const QStringList &) { app().setIpGateway(text); }
void CommandAdapter::onServiceType(const QString &text, const QStringList &) { app().setServiceType(text); }
void CommandAdapter::onServiceNum(const QString &text, const QStringList &) { app().setServiceNum(text); }

void CommandAdapter::onOutPE(const QString &, const QStringList &fields)
{
    app().setcurrentOutPESWPort(field(fields, 1));
    app().setCurrentOutPE(field(fields, 2));
    MyCustomType data;
    data.id = field(fields, 1);
    data.name = fields.value(1);   // the level as the device wrote it
    app().setCustomData(data);
}

void CommandAdapter::onOutSW(const QString &, const QStringList &fields)
{
    app().setcurrentOutPESWPort(field(fields, 1));
    app().setCurrentOutSW(field(fields, 2));
}

void CommandAdapter::onRXEQ(const QString &, const QStringList &fields)
{
    app().setCurrentInEQ(field(fields, 2));
}

void CommandAdapter::onEDIDData(const QString &text, const QStringList &)
{
    // The first word names the slot; the EDID text follows it.
    const int blank = text.indexOf(QLatin1Char(' '));
    const QString edid = blank < 0 ? text : text.mid(blank + 1);
    app().setCurrentEDIDStr(edid.trimmed());
}

void CommandAdapter::onBeepEn(const QString &text, const QStringList &)
{
    app().setBeep(text.trimmed() == QLatin1String("1"));
}

void CommandAdapter::onGetReadRXTXInfo(const QString &text, const QStringList &)
{
    app().updateInputOutputInfo(text);
}

void CommandAdapter::onGetHDMIAudioInsert(const QString &, const QStringList &fields)
{
    app().setcurrentHDMIAudioSelPort(field(fields, 1));
    app().setcurrentHDMIAudioSel(field(fields, 2));
}

void CommandAdapter::onDisplayMode(const QString &, const QStringList &f) { app().setDisplayMode(field(f, 1)); }
void CommandAdapter::onSplitterMode(const QString &, const QStringList &f) { app().setSplitterMode(field(f, 1)); }
void CommandAdapter::onSpliceMode(const QString &, const QStringList &f) { app().setSpliceMode(field(f, 1)); }
void CommandAdapter::onResolution(const QString &, const QStringList &f) { app().setResolution(field(f, 1)); }
void CommandAdapter::onRXRotate(const QString &, const QStringList &f) { app().setRotate(field(f, 1)); }
void CommandAdapter::onTXMirror(const QString &, const QStringList &) {}
void CommandAdapter::onAudioSelHA(const QString &, const QStringList &f) { app().cmd_SetAudioHdmiOrAnlog(field(f, 1), field(f, 2)); }
void CommandAdapter::onSlipterAudio(const QString &, const QStringList &f) { app().setAudioselect(field(f, 1)); }
void CommandAdapter::onOutRes(const QString &, const QStringList &f) { app().setOutRes(field(f, 2)); }

void AppContext::updateInputOutputInfo(QString infoStr)
{
    QString text = infoStr;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(_cmdadapter->genPackage(text), &error);
    if (error.error != QJsonParseError::NoError)
        return;
    const QJsonObject record = doc.object();
    if (!record.contains(QLatin1String("BoardID")))
        return;
    // A BoardID that is not a JSON string gives the empty name.
    const QString name = record.value(QLatin1String("BoardID")).toString();
    _inputOutputInfos.insert(name, record);
    emit inputOutputInfosChanged();
}
