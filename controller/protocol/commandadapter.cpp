/*
 * Builds the station's text commands and parses the switcher's replies. A command id selects a
 * template whose head is filled with argument strings, optionally followed by one item per list
 * element, then ended with CR LF and encoded as UTF-8. AnalyzeData cuts incoming bytes at CR LF
 * and passes each line to analyzeCommand. analyzeCommand dispatches on the word before the first
 * blank through the keyword table. A line with no such word is taken as the device identity and
 * matched against the model catalogue. Bytes after the last CR LF stay in the caller's buffer for
 * the next call.
 */
#include "commandadapter.h"

#include "core/appcontext.h"
#include "protocol/modelcatalogue.h"

#include <QDebug>
#include <QMap>

namespace {

// The enumerator values index kCommands directly, so the order here must match the table's row
// order. CommandCount is not a command; it only gives the row count checked below.
enum Cmd {
    Ping, GetSW, GetOutput, SW, SWOTO, SetOutput, DisplayBanner,
    GetIP, GetIPMask, GetIPGateWay, SetIP, SetIPMask, SetIPGateWay,
    GetServiceType, GetServiceNum, SetServiceType, SetServiceNum,
    SceneSave, SceneCall, SenceDefault, SetSenceLoopEN, SetSenceLoopDis,
    SetEDID, GetEDIDData, SetEDIDData, GetOutPE, SetOutPE, GetOutSW, SetOutSW, GetRXEQ, SetRXEQ,
    GetBeepEn, SetBeepEn, BeepONOnce, ResetFactory,
    ReadRXTXInfo, RXTXReset, SetRXTXResolution, GetRXTXResolution, SetRXTXAudioSelect,
    SetRXTXBrtn, SetRXTXCtrst, SetRXTXSharp, SetRXTXColorR, SetRXTXColorG, SetRXTXColorB,
    SetVideoWallGap, SetRXTXVideoWall,
    SetRXSubtitleEnable, SetRXSubtitleTXTColor, SetRXSubtitlePos, SetRXSubtitleTXTMove,
    SetRXSubtitleBG, SetRXSubtitlecAlpha, SetRXSubtitleTXT,
    HDMIAudioInsert, GetHDMIAudioInsert,
    SetDisplayMode, SetSplitterMode, SetSpliceMode, SetResolution, RXRotate, TXMirror,
    SetSlipterAudio, SetAudioHdmiOrAnalog, GetAudioHdmiOrAnalog,
    CommandCount
};

// Every command the station sends. A line is `head`, then `item` once per
// list element (list commands only), then CR LF. %n is the n-th argument.
struct Template {
    // Must equal the row's index in kCommands; templateOf asserts this in debug builds.
    Cmd cmd;
    // Filled by fill, so only %1 to %9 are replaced.
    const char *head;
    // Appended once per list element by buildRepeated. It is nullptr for commands built with
    // build, which never reads it.
    const char *item;
};

// Rows follow the enumerator order. For example, SW with input 2 and outputs {1, 3} becomes "SW 2"
// plus " 1" and " 3", giving "SW 2 1 3\r\n". DisplayBanner carries its argument inside the
// template and takes none.
const Template kCommands[] = {
    {Ping,                  "PING", nullptr},
    {GetSW,                 "GetSW", nullptr},
    {GetOutput,             "GetOutput", nullptr},
    {SW,                    "SW %1", " %1"},
    {SWOTO,                 "SWOTO", nullptr},
    {SetOutput,             "SetOutput %1 %2", nullptr},
    {DisplayBanner,         "DisplayBanner 255", nullptr},
    {GetIP,                 "GetIP", nullptr},
    {GetIPMask,             "GetIPMask", nullptr},
    {GetIPGateWay,          "GetIPGateWay", nullptr},
    {SetIP,                 "SetIP %1", nullptr},
    {SetIPMask,             "SetIPMask %1", nullptr},
    {SetIPGateWay,          "SetIPGateWay %1", nullptr},
    {GetServiceType,        "GetServiceType", nullptr},
    {GetServiceNum,         "GetServiceNum", nullptr},
    {SetServiceType,        "SetServiceType %1", nullptr},
    {SetServiceNum,         "SetServiceNum %1", nullptr},
    {SceneSave,             "SceneSave %1", nullptr},
    {SceneCall,             "SceneCall %1", nullptr},
    {SenceDefault,          "SenceDefault", nullptr},
    {SetSenceLoopEN,        "SetSenceLoopEN", " %1 %2"},
    {SetSenceLoopDis,       "SetSenceLoopDis", nullptr},
    {SetEDID,               "SetEDID %1 %2", nullptr},
    {GetEDIDData,           "GetEDIDData %1", nullptr},
    {SetEDIDData,           "SetEDIDData %1 %2", nullptr},
    {GetOutPE,              "GetOutPE %1", nullptr},
    {SetOutPE,              "SetOutPE %1 %2", nullptr},
    {GetOutSW,              "GetOutSW %1", nullptr},
    {SetOutSW,              "SetOutSW %1 %2", nullptr},
    {GetRXEQ,               "GetRXEQ %1", nullptr},
    {SetRXEQ,               "SetRXEQ %1 %2", nullptr},
    {GetBeepEn,             "GetBeepEn", nullptr},
    {SetBeepEn,             "SetBeepEn %1", nullptr},
    {BeepONOnce,            "BeepONOnce", nullptr},
    {ResetFactory,          "ResetFactory", nullptr},
    {ReadRXTXInfo,          "ReadRXTXInfo %1", nullptr},
    {RXTXReset,             "RXTXReset %1", nullptr},
    {SetRXTXResolution,     "SetRXTXResolution %1 %2", nullptr},
    {GetRXTXResolution,     "GetRXTXResolution %1", nullptr},
    {SetRXTXAudioSelect,    "SetRXTXAudioSelect %1 %2", nullptr},
    {SetRXTXBrtn,           "SetRXTXBrtn %1 %2", nullptr},
    {SetRXTXCtrst,          "SetRXTXCtrst %1 %2", nullptr},
    {SetRXTXSharp,          "SetRXTXSharp %1 %2", nullptr},
    {SetRXTXColorR,         "SetRXTXColorR %1 %2", nullptr},
    {SetRXTXColorG,         "SetRXTXColorG %1 %2", nullptr},
    {SetRXTXColorB,         "SetRXTXColorB %1 %2", nullptr},
    {SetVideoWallGap,       "SetVideoWallGap %1 %2 %3", nullptr},
    {SetRXTXVideoWall,      "SetRXTXVideoWall %1 %2 %3 %4 %5 %6", nullptr},
    {SetRXSubtitleEnable,   "SetRXSubtitleEnable %1 %2", nullptr},
    {SetRXSubtitleTXTColor, "SetRXSubtitleTXTColor %1 %2", nullptr},
    {SetRXSubtitlePos,      "SetRXSubtitlePos %1 %2", nullptr},
    {SetRXSubtitleTXTMove,  "SetRXSubtitleTXTMove %1 %2", nullptr},
    {SetRXSubtitleBG,       "SetRXSubtitleBG %1 %2", nullptr},
    {SetRXSubtitlecAlpha,   "SetRXSubtitlecAlpha %1 %2", nullptr},
    {SetRXSubtitleTXT,      "SetRXSubtitleTXT %1 %2", nullptr},
    {HDMIAudioInsert,       "HDMIAudioInsert %1 %2", nullptr},
    {GetHDMIAudioInsert,    "GetHDMIAudioInsert %1", nullptr},
    {SetDisplayMode,        "SetDisplayMode %1", nullptr},
    {SetSplitterMode,       "SetSplitterMode %1", nullptr},
    {SetSpliceMode,         "SetSpliceMode %1", nullptr},
    {SetResolution,         "SetResolution %1", nullptr},
    {RXRotate,              "RXRotate %1", nullptr},
    {TXMirror,              "TXMirror %1 %2", nullptr},
    {SetSlipterAudio,       "SetSlipterAudio %1", nullptr},
    {SetAudioHdmiOrAnalog,  "SetAudioHdmiOrAnalog %1 %2", nullptr},
    {GetAudioHdmiOrAnalog,  "GetAudioHdmiOrAnalog %1", nullptr},
};
// Checks only the row count at compile time; a row placed out of order is caught only by the
// Q_ASSERT in templateOf.
static_assert(sizeof(kCommands) / sizeof(kCommands[0]) == CommandCount, "one template per command");

// Precondition: cmd lies in 0..CommandCount-1, since the array is indexed without a range check.
const Template &templateOf(int cmd)
{
    Q_ASSERT(kCommands[cmd].cmd == cmd);
    return kCommands[cmd];
}

// Decimal text; flag gives "1" for true and "0" for false.
QString num(int v) { return QString::number(v); }
QString flag(bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

// Only one digit after % is read, so %10 becomes the first argument followed by "0". %0, a number
// above args.size(), or a % not followed by a digit is copied unchanged. fill("SetOutput %1 %2",
// {"3", "1"}) gives "SetOutput 3 1", while fill("x %3", {"a"}) gives "x %3". Arguments are
// inserted as they are and not scanned again, so a "%1" inside an argument stays literal.
QString CommandAdapter::fill(const QString &tmpl, const QStringList &args)
{
    QString out;
    out.reserve(tmpl.size() + 16);
    for (int i = 0; i < tmpl.size(); ++i) {
        const QChar c = tmpl.at(i);
        if (c == QLatin1Char('%') && i + 1 < tmpl.size() && tmpl.at(i + 1).isDigit()) {
            const int n = tmpl.at(i + 1).digitValue();
            if (n >= 1 && n <= args.size()) {
                out += args.at(n - 1);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString CommandAdapter::singleLine(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

// The string is taken by reference but is not changed.
QByteArray CommandAdapter::genPackage(QString &cmd)
{
    // A fixed encoding, so the bytes do not depend on the machine's locale;
    // ASCII commands are unchanged by it.
    return cmd.toUtf8();
}

// Uses only the head; the item part is ignored.
QByteArray CommandAdapter::build(int command, const QStringList &args)
{
    QString line = fill(QString::fromLatin1(templateOf(command).head), args) + QStringLiteral("\r\n");
    return genPackage(line);
}

// With an empty items list only the head and CR LF remain, so SetSenceLoopEN with no pairs gives
// "SetSenceLoopEN\r\n".
QByteArray CommandAdapter::buildRepeated(int command, const QStringList &headArgs,
                                         const QList<QStringList> &items)
{
    const Template &t = templateOf(command);
    QString line = fill(QString::fromLatin1(t.head), headArgs);
    const QString item = QString::fromLatin1(t.item);
    for (const QStringList &args : items)
        line += fill(item, args);
    line += QStringLiteral("\r\n");
    return genPackage(line);
}

// ---- Builders ----

QByteArray CommandAdapter::genPing() { return build(Ping, {}); }
QByteArray CommandAdapter::genGetSW() { return build(GetSW, {}); }
QByteArray CommandAdapter::genGetOutput() { return build(GetOutput, {}); }
// Each output becomes one " %1" item after the input. For example, in 4 with out {} gives "SW
// 4\r\n".
QByteArray CommandAdapter::genSW(int in, const QList<int> &out)
{
    QList<QStringList> items;
    for (int o : out)
        items.append({num(o)});
    return buildRepeated(SW, {num(in)}, items);
}
QByteArray CommandAdapter::genSWOTO() { return build(SWOTO, {}); }
QByteArray CommandAdapter::genSetOutput(int key, bool val) { return build(SetOutput, {num(key), flag(val)}); }
QByteArray CommandAdapter::genDisplayBanner() { return build(DisplayBanner, {}); }

QByteArray CommandAdapter::genGetIP() { return build(GetIP, {}); }
QByteArray CommandAdapter::genGetIPMask() { return build(GetIPMask, {}); }
QByteArray CommandAdapter::genGetIPGateWay() { return build(GetIPGateWay, {}); }
QByteArray CommandAdapter::genSetIP(const QString &ip) { return build(SetIP, {singleLine(ip)}); }
QByteArray CommandAdapter::genSetIPMask(const QString &mask) { return build(SetIPMask, {singleLine(mask)}); }
QByteArray CommandAdapter::genSetIPGateWay(const QString &gw) { return build(SetIPGateWay, {singleLine(gw)}); }
QByteArray CommandAdapter::genGetServiceType() { return build(GetServiceType, {}); }
QByteArray CommandAdapter::genGetServiceNum() { return build(GetServiceNum, {}); }
QByteArray CommandAdapter::genSetServiceType(const QString &val) { return build(SetServiceType, {singleLine(val)}); }
QByteArray CommandAdapter::genSetServiceNum(const QString &val) { return build(SetServiceNum, {singleLine(val)}); }

QByteArray CommandAdapter::genScenceSave(int val) { return build(SceneSave, {num(val)}); }
QByteArray CommandAdapter::genScenceCall(int val) { return build(SceneCall, {num(val)}); }
QByteArray CommandAdapter::genSenceDefault() { return build(SenceDefault, {}); }
// Pairs are taken in order up to the shorter list when the assert is compiled out. Keys {1, 2}
// with values {5, 6} give "SetSenceLoopEN 1 5 2 6\r\n".
QByteArray CommandAdapter::genSetSenceLoopEN(const QList<int> &keys, const QList<int> &vals)
{
    Q_ASSERT(keys.size() == vals.size());
    QList<QStringList> items;
    for (int i = 0; i < keys.size() && i < vals.size(); ++i)
        items.append({num(keys.at(i)), num(vals.at(i))});
    return buildRepeated(SetSenceLoopEN, {}, items);
}
QByteArray CommandAdapter::genSetSenceLoopDis() { return build(SetSenceLoopDis, {}); }

QByteArray CommandAdapter::genSetEDID(int key, int val) { return build(SetEDID, {num(key), num(val)}); }
QByteArray CommandAdapter::genGetEDIDData(int val) { return build(GetEDIDData, {num(val)}); }
// Only the EDID text is passed through singleLine; the number is produced by num and holds no line
// ends.
QByteArray CommandAdapter::genSetEDIDData(int key, const QString &val) { return build(SetEDIDData, {num(key), singleLine(val)}); }
QByteArray CommandAdapter::genGetOutPE(int key) { return build(GetOutPE, {num(key)}); }
QByteArray CommandAdapter::genSetOutPE(int key, int val) { return build(SetOutPE, {num(key), num(val)}); }
QByteArray CommandAdapter::genGetOutSW(int key) { return build(GetOutSW, {num(key)}); }
QByteArray CommandAdapter::genSetOutSW(int key, int val) { return build(SetOutSW, {num(key), num(val)}); }
QByteArray CommandAdapter::genGetRXEQ(int key) { return build(GetRXEQ, {num(key)}); }
QByteArray CommandAdapter::genSetRXEQ(int key, int val) { return build(SetRXEQ, {num(key), num(val)}); }

QByteArray CommandAdapter::genGetBeepEn() { return build(GetBeepEn, {}); }
QByteArray CommandAdapter::genSetBeepEn(bool val) { return build(SetBeepEn, {flag(val)}); }
QByteArray CommandAdapter::genBeepONOnce() { return build(BeepONOnce, {}); }
QByteArray CommandAdapter::genResetFactory() { return build(ResetFactory, {}); }

QByteArray CommandAdapter::genReadRXTXInfo(int port) { return build(ReadRXTXInfo, {num(port)}); }
QByteArray CommandAdapter::genRxTxResetFactory(int port) { return build(RXTXReset, {num(port)}); }
QByteArray CommandAdapter::genSetRXTXResolution(int port, int idx) { return build(SetRXTXResolution, {num(port), num(idx)}); }
QByteArray CommandAdapter::genGetRXTXResolution(int port) { return build(GetRXTXResolution, {num(port)}); }
QByteArray CommandAdapter::genSetRXTXAudioSelect(int port, int idx) { return build(SetRXTXAudioSelect, {num(port), num(idx)}); }
QByteArray CommandAdapter::genSetRXTXBrighntess(int port, int v) { return build(SetRXTXBrtn, {num(port), num(v)}); }
QByteArray CommandAdapter::genSetRXTXContrast(int port, int v) { return build(SetRXTXCtrst, {num(port), num(v)}); }
QByteArray CommandAdapter::genSetRXTXSharpness(int port, int v) { return build(SetRXTXSharp, {num(port), num(v)}); }
QByteArray CommandAdapter::genSetRXTXColoTempR(int port, int v) { return build(SetRXTXColorR, {num(port), num(v)}); }
QByteArray CommandAdapter::genSetRXTXColoTempG(int port, int v) { return build(SetRXTXColorG, {num(port), num(v)}); }
QByteArray CommandAdapter::genSetRXTXColoTempB(int port, int v) { return build(SetRXTXColorB, {num(port), num(v)}); }
QByteArray CommandAdapter::genSetVideoWallGap(int port, int h, int v) { return build(SetVideoWallGap, {num(port), num(h), num(v)}); }
QByteArray CommandAdapter::genSetRXTXVideoWall(int port, int ht, int vt, int hp, int vp, int group)
{
    return build(SetRXTXVideoWall, {num(port), num(ht), num(vt), num(hp), num(vp), num(group)});
}

QByteArray CommandAdapter::genSetSubtitleEnable(int port, int v) { return build(SetRXSubtitleEnable, {num(port), num(v)}); }
QByteArray CommandAdapter::genSetSubtitleColor(int port, int v) { return build(SetRXSubtitleTXTColor, {num(port), num(v)}); }
QByteArray CommandAdapter::genSetSubtitlePosition(int port, int v) { return build(SetRXSubtitlePos, {num(port), num(v)}); }
QByteArray CommandAdapter::genSetSubtitleScrolling(int port, int v) { return build(SetRXSubtitleTXTMove, {num(port), num(v)}); }
QByteArray CommandAdapter::genSetSubtitleBGColor(int port, int v) { return build(SetRXSubtitleBG, {num(port), num(v)}); }
QByteArray CommandAdapter::genSetSubtitleAlpha(int port, int v) { return build(SetRXSubtitlecAlpha, {num(port), num(v)}); }
// Unlike the other text arguments, this one is not passed through singleLine. Text in the form
// AppContext::stringToUnicode produces holds only backslashes, u and hex digits, so it contains no
// CR or LF.
QByteArray CommandAdapter::genSetSubtitleTXT(int port, const QString &escaped) { return build(SetRXSubtitleTXT, {num(port), escaped}); }

QByteArray CommandAdapter::genSetSetHDMIAudioInsert(int port, int audio) { return build(HDMIAudioInsert, {num(port), num(audio)}); }
QByteArray CommandAdapter::genGetSetHDMIAudioInsert(int port) { return build(GetHDMIAudioInsert, {num(port)}); }

QByteArray CommandAdapter::genSetDisplayMode(int mode) { return build(SetDisplayMode, {num(mode)}); }
QByteArray CommandAdapter::genSetSplitterMode(int mode) { return build(SetSplitterMode, {num(mode)}); }
QByteArray CommandAdapter::genSetSpliceMode(int mode) { return build(SetSpliceMode, {num(mode)}); }
QByteArray CommandAdapter::genSetRelution(int mode) { return build(SetResolution, {num(mode)}); }
QByteArray CommandAdapter::genSetRotate(int mode) { return build(RXRotate, {num(mode)}); }
QByteArray CommandAdapter::genSetMirror(int window, int mode) { return build(TXMirror, {num(window), num(mode)}); }
QByteArray CommandAdapter::genSetAudioSelecct(int mode) { return build(SetSlipterAudio, {num(mode)}); }
QByteArray CommandAdapter::genSetAudioAnalogOrHDMI(int port, int mode) { return build(SetAudioHdmiOrAnalog, {num(port), num(mode)}); }
QByteArray CommandAdapter::genGetAudioAnalogOrHDMI(int port) { return build(GetAudioHdmiOrAnalog, {num(port)}); }

// ---- Reply parser ----

struct CommandAdapter::KeywordEntry {
    // Compared for exact equality with the word before the first blank, so "IP" does not match
    // "IPMask".
    const char *keyword;
    int fieldsUsed;     // a line with fewer fields is malformed and ignored whole
    bool splitFields;   // the handler reads the split fields, not only the text
    // Receives the argument text, meaning everything after the first blank, and either the
    // blank-split fields or an empty list when splitFields is false.
    void (CommandAdapter::*handler)(const QString &, const QStringList &);
};

// Compared top to bottom; the first equal keyword wins.
const CommandAdapter::KeywordEntry CommandAdapter::kKeywords[] = {
    {"SWS",                0, false, &CommandAdapter::onSWS},
    {"OutPutST",           0, true,  &CommandAdapter::onOutPutST},
    {"IP",                 0, false, &CommandAdapter::onIP},
    {"IPMask",             0, false, &CommandAdapter::onIPMask},
    {"IPGateWay",          0, false, &CommandAdapter::onIPGateWay},
    {"ServiceType",        0, false, &CommandAdapter::onServiceType},
    {"ServiceNum",         0, false, &CommandAdapter::onServiceNum},
    {"OutPE",              2, true,  &CommandAdapter::onOutPE},
    {"OutSW",              2, true,  &CommandAdapter::onOutSW},
    {"RXEQ",               2, true,  &CommandAdapter::onRXEQ},
    {"EDIDData",           0, false, &CommandAdapter::onEDIDData},
    {"BeepEn",             0, false, &CommandAdapter::onBeepEn},
    {"GetReadRXTXInfo",    0, false, &CommandAdapter::onGetReadRXTXInfo},
    {"GetHDMIAudioInsert", 2, true,  &CommandAdapter::onGetHDMIAudioInsert},
    {"DisplayMode",        1, true,  &CommandAdapter::onDisplayMode},
    {"SplitterMode",       1, true,  &CommandAdapter::onSplitterMode},
    {"SpliceMode",         1, true,  &CommandAdapter::onSpliceMode},
    {"Resolution",         1, true,  &CommandAdapter::onResolution},
    {"RXRotate",           1, true,  &CommandAdapter::onRXRotate},
    {"TXMirror",           0, false, &CommandAdapter::onTXMirror},
    {"AudioSelHA",         2, true,  &CommandAdapter::onAudioSelHA},
    {"SlipterAudio",       1, true,  &CommandAdapter::onSlipterAudio},
    {"OutRes",             2, true,  &CommandAdapter::onOutRes},
};

// With data "BeepEn 1\r\nOutPE 2", the first pass hands on "BeepEn 1" and sets pos to 10. The
// search then finds no CR LF, so "OutPE 2" stays in data for the next call. A lone CR at the end
// also waits until its LF arrives. An empty line between two CR LF pairs is still handed on, as an
// empty line.
void CommandAdapter::AnalyzeData(QByteArray &data)
{
    // Lines are handed on in order; the consumed prefix is removed once at the
    // end, so a burst of many lines costs time linear in its size.
    int pos = 0;
    for (;;) {
        const int end = data.indexOf("\r\n", pos);
        if (end < 0)
            break;
        // A copy of the line, so the handlers never see the rest of the buffer.
        QByteArray line = data.mid(pos, end - pos);
        analyzeCommand(line);
        pos = end + 2;
    }
    // pos is at most data.size() here, since every line end found lies inside data.
    if (pos > 0)
        data.remove(0, qMin(pos, data.size()));
}

void CommandAdapter::analyzeCommand(QByteArray &cmd)
{
    qDebug() << "RX:" << cmd;
    // The text stops at the first NUL byte in the line and is decoded as UTF-8, so "IP 1" followed
    // by a NUL and more bytes is read as "IP 1".
    const QString text = QString::fromUtf8(cmd.constData(), int(qstrnlen(cmd.constData(), uint(cmd.size()))));
    const int blank = text.indexOf(QLatin1Char(' '));
    // No blank (-1) or a leading blank (0) sends the line to the identity path. This means " SWS
    // 1" is treated as an identity and not as an SWS reply, and "OutPE" with no arguments goes
    // there too.
    if (blank <= 0) {
        onIdentity(text);
        return;
    }
    // "OutPE 2 1" gives the keyword "OutPE" and the arguments "2 1".
    const QString keyword = text.left(blank);
    const QString args = text.mid(blank + 1);
    for (const KeywordEntry &entry : kKeywords) {
        if (keyword != QLatin1String(entry.keyword))
            continue;
        // An empty argument text supplies no field at all.
        const int present = args.isEmpty() ? 0 : args.count(QLatin1Char(' ')) + 1;
        if (present < entry.fieldsUsed) {
            qDebug() << "malformed reply, too few fields:" << text;
            return;
        }
        (this->*entry.handler)(args, entry.splitFields ? args.split(QLatin1Char(' ')) : QStringList());
        return;
    }
    // No entry matched, and the line is dropped without any state change.
    qDebug() << "unknown command";
}

// A reply without arguments, such as a model name. When the catalogue recognises it, the input
// count, output count and mode text are set from it; onDisconnected later clears all three.
void CommandAdapter::onIdentity(const QString &text)
{
    ModelCatalogue::MatrixSize size;
    // size is read only when recognise returns true; an unrecognised line changes nothing.
    if (!ModelCatalogue::recognise(text, &size)) {
        qDebug() << "unknown command";
        return;
    }
    AppContext &app = AppContext::Instance();
    app.setInChannels(size.inputs);
    app.setOutChannels(size.outputs);
    app.setMode(text);
}
