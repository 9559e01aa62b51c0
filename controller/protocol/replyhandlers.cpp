// What each reply keyword does to the controller state.

#include "commandadapter.h"

#include "core/appcontext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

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

namespace {

// Decimal text of v into buf (at least `width` digits, zero-padded); returns its length.
int formatInt(char *buf, int v, int width)
{
    char tmp[16];
    int n = 0;
    unsigned u = v < 0 ? 0u - unsigned(v) : unsigned(v);
    do {
        tmp[n++] = char('0' + u % 10);
        u /= 10;
    } while (u);
    while (n < width - (v < 0 ? 1 : 0))
        tmp[n++] = '0';
    int len = 0;
    if (v < 0)
        buf[len++] = '-';
    while (n)
        buf[len++] = tmp[--n];
    buf[len] = '\0';
    return len;
}

} // namespace

void CommandAdapter::onSWS(const QString &text, const QStringList &)
{
    // The device repeats its routing report after every change and on every
    // query; an unchanged report reuses the table built for it last time.
    if (!m_lastSwsText.isNull() && text == m_lastSwsText) {
        app().setSws(m_lastSws);
        return;
    }

    // Field k names the input that feeds output k. Inputs are ordered by the
    // text of their key (two digits at least), outputs ascending within one.
    // Objects are written as JSON text and read back: building them value by
    // value costs several times more on the 36-output models.
    struct Route {
        char key[16];
        int output;
    };
    QVarLengthArray<Route, 64> routes;
    int start = 0;
    for (int i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != QLatin1Char(' '))
            continue;
        bool ok = false;
        const int input = text.midRef(start, i - start).toInt(&ok, 10);
        Route r;
        formatInt(r.key, ok ? input : 0, 2);
        r.output = routes.size() + 1;
        routes.append(r);
        start = i + 1;
    }
    std::stable_sort(routes.begin(), routes.end(),
                     [](const Route &a, const Route &b) { return std::strcmp(a.key, b.key) < 0; });

    // One JSON object per input, as text: {"in":"03","out":["1","2"]}.
    QVarLengthArray<QByteArray, 64> objects;
    char number[16];
    for (int i = 0; i < routes.size();) {
        QByteArray object;
        object.reserve(32);
        object += "{\"in\":\"";
        object += routes[i].key;
        object += "\",\"out\":[";
        int j = i;
        for (; j < routes.size() && std::strcmp(routes[j].key, routes[i].key) == 0; ++j) {
            if (j > i)
                object += ',';
            object += '"';
            object.append(number, formatInt(number, routes[j].output, 1));
            object += '"';
        }
        object += "]}";
        objects.append(object);
        i = j;
    }

    // A routing change moves one or two outputs: the objects of the other
    // inputs were read before and are reused; the new ones are read in one go.
    if (m_swsObjects.size() > MaxCachedRouteObjects)
        m_swsObjects.clear();
    QVarLengthArray<int, 64> missing;
    QByteArray missingJson("[");
    for (int i = 0; i < objects.size(); ++i) {
        if (m_swsObjects.contains(objects[i]))
            continue;
        if (!missing.isEmpty())
            missingJson += ',';
        missingJson += objects[i];
        missing.append(i);
    }
    if (!missing.isEmpty()) {
        missingJson += ']';
        const QJsonArray parsed = QJsonDocument::fromJson(missingJson).array();
        for (int n = 0; n < missing.size(); ++n)
            m_swsObjects.insert(objects[missing[n]], parsed.at(n));
    }
    QJsonArray table;
    for (const QByteArray &object : objects)
        table.append(m_swsObjects.value(object));
    m_lastSws = table;
    m_lastSwsText = text;
    app().setSws(m_lastSws);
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
