// Every device command the pages can send, with the common send procedure:
// board guard, connection guard, build, write to the current channel.

#include "core/appcontext.h"
#include "link/clientio.h"
#include "protocol/commandadapter.h"

#include <QDebug>

#include <cmath>
#include <limits>

namespace {

// Converts each JSON element to an int, keeping order and length, so [2, 3.5, "x"] gives [2, 0,
// 0]; the range test stops a double outside int, such as 1e12, from reaching the cast.
QList<int> wholeNumbers(const QJsonArray &array)
{
    QList<int> out;
    for (const QJsonValue &v : array) {
        const double d = v.toDouble(0.0);
        // An element that is not a whole number counts as 0.
        const bool whole = v.isDouble() && std::floor(d) == d
                           && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max();
        out.append(whole ? static_cast<int>(d) : 0);
    }
    return out;
}

} // namespace

// Every send in this file ends here; with no client I/O object the bytes are dropped and nothing
// reports it.
void AppContext::writeCommand(const QByteArray &bytes)
{
    if (_clientio)
        _clientio->write(bytes);
}

// Connection guard, then build and write. Builders run only when connected.
#define SEND(builderCall)                       \
    do {                                        \
        if (!isConnected())                     \
            return;                             \
        writeCommand(_cmdadapter->builderCall); \
    } while (0)

// The four queries that write their own name to the log before sending.
#define SEND_LOGGED(name, builderCall) \
    do {                               \
        if (!isConnected())            \
            return;                    \
        qDebug() << name;              \
        writeCommand(_cmdadapter->builderCall); \
    } while (0)

// Board operations: a board number of 0 or below sends nothing.
#define SEND_BOARD(port, builderCall) \
    do {                              \
        if ((port) <= 0)              \
            return;                   \
        SEND(builderCall);            \
    } while (0)

// Link, routing and outputs
void AppContext::sendCmd_Ping() { SEND_LOGGED("sendCmd_Ping", genPing()); }
void AppContext::sendCmd_GetSW() { SEND_LOGGED("sendCmd_GetSW", genGetSW()); }
void AppContext::sendCmd_GetOutput() { SEND_LOGGED("sendCmd_GetOutput", genGetOutput()); }
// The output list goes through wholeNumbers first, so pages may pass any JSON array: out [1, 2.5,
// 3] reaches genSW as [1, 0, 3].
void AppContext::sendCmd_SW(int in, QJsonArray out) { SEND(genSW(in, wholeNumbers(out))); }
void AppContext::sendCmd_DelaySW(int in, QJsonArray out)
{
    // Fixed 200 ms pause before delegating to sendCmd_SW.
    Delay_MSec(200);
    sendCmd_SW(in, out);   // the connection is checked after the wait
}
// Takes no arguments; the builder alone decides what the one-to-one routing command contains.
void AppContext::sendCmd_SWOTO() { SEND(genSWOTO()); }
void AppContext::sendCmd_SetOutput(int key, bool val, int delay)
{
    if (!isConnected())
        return;
    // A zero or negative delay becomes 0 before the unsigned conversion, so -5 waits 0 ms instead
    // of wrapping to a huge unsigned value.
    Delay_MSec(delay > 0 ? unsigned(delay) : 0u);
    // The channel current after the wait receives the command.
    writeCommand(_cmdadapter->genSetOutput(key, val));
}
void AppContext::sendCmd_DisplayBanner(int, bool) { SEND(genDisplayBanner()); }

// Network and LCD text
void AppContext::sendCmd_GetIP() { SEND_LOGGED("sendCmd_GetIP", genGetIP()); }
// Unlike GetIP above, these queries use plain SEND and so write nothing to the log.
void AppContext::sendCmd_GetIPMask() { SEND(genGetIPMask()); }
void AppContext::sendCmd_GetIPGateway() { SEND(genGetIPGateWay()); }
void AppContext::sendCmd_SetIP(QString ip) { SEND(genSetIP(ip)); }
void AppContext::sendCmd_SetIPMask(QString mask) { SEND(genSetIPMask(mask)); }
void AppContext::sendCmd_SetIPGateway(QString gateway) { SEND(genSetIPGateWay(gateway)); }
void AppContext::sendCmd_GetServiceType() { SEND(genGetServiceType()); }
void AppContext::sendCmd_GetServiceNum() { SEND(genGetServiceNum()); }
void AppContext::sendCmd_SetServiceType(QString val) { SEND(genSetServiceType(val)); }
void AppContext::sendCmd_SetServiceNum(QString val) { SEND(genSetServiceNum(val)); }

// Scenes
void AppContext::sendCmd_SaveSence(int val) { SEND(genScenceSave(val)); }
void AppContext::sendCmd_CallSence(int val) { SEND(genScenceCall(val)); }
void AppContext::sendCmd_SenceDefault() { SEND(genSenceDefault()); }
// Every scene in the loop gets the same interval, and the connection is checked before any list is
// built.
void AppContext::sendCmd_SetSenceLoopEN(QJsonArray keys, int interval)
{
    if (!isConnected())
        return;
    QList<int> scenes;
    QList<int> intervals;
    // The device numbers loop scenes from 0.
    for (int scene : wholeNumbers(keys)) {
        // Page scene numbers start at 1, so keys [1, 3] with interval 5 become scenes [0, 2] with
        // intervals [5, 5]; an empty array still sends the command with two empty lists.
        scenes.append(scene - 1);
        intervals.append(interval);
    }
    writeCommand(_cmdadapter->genSetSenceLoopEN(scenes, intervals));
}
void AppContext::sendCmd_SetSenceLoopDis() { SEND(genSetSenceLoopDis()); }

// EDID, output driver, input equaliser
void AppContext::sendCmd_SetEDID(int key, int val) { SEND(genSetEDID(key, val)); }
void AppContext::sendCmd_GetEDIDData(int val) { SEND(genGetEDIDData(val)); }
void AppContext::sendCmd_SetEDIDData(int key, QString val) { SEND(genSetEDIDData(key, val)); }
void AppContext::sendCmd_GetOutPE(int key) { SEND(genGetOutPE(key)); }
void AppContext::sendCmd_SetOutPE(int key, int val) { SEND(genSetOutPE(key, val)); }
void AppContext::sendCmd_GetOutSW(int key) { SEND(genGetOutSW(key)); }
void AppContext::sendCmd_SetOutSW(int key, int val) { SEND(genSetOutSW(key, val)); }
void AppContext::sendCmd_GetRXEQ(int key) { SEND(genGetRXEQ(key)); }
void AppContext::sendCmd_SetRXEQ(int key, int val) { SEND(genSetRXEQ(key, val)); }

// System
void AppContext::sendCmd_GetBeepEn() { SEND(genGetBeepEn()); }
void AppContext::sendCmd_SetBeepEn(bool val) { SEND(genSetBeepEn(val)); }
void AppContext::sendCmd_ResetFactory() { SEND(genResetFactory()); }
void AppContext::sendCmd_BeepONOnce() { SEND(genBeepONOnce()); }

// RX/TX boards (ReadRXTXInfo and RXTXReset have no board guard)
void AppContext::sendCmd_ReadRXTXInfo(int port) { SEND(genReadRXTXInfo(port)); }
void AppContext::sendCmd_RxTxResetFactory(int port) { SEND(genRxTxResetFactory(port)); }
// SEND_BOARD tests the board number before the connection, so port 0 returns without touching the
// connection or the builder.
void AppContext::sendCmd_SetRXTXResolution(int port, int idx) { SEND_BOARD(port, genSetRXTXResolution(port, idx)); }
void AppContext::sendCmd_GetRXTXResolution(int port) { SEND_BOARD(port, genGetRXTXResolution(port)); }
void AppContext::sendCmd_SetRXTXAudioSelect(int port, int idx) { SEND_BOARD(port, genSetRXTXAudioSelect(port, idx)); }
void AppContext::sendCmd_SetRXTXBrightness(int port, int v) { SEND_BOARD(port, genSetRXTXBrighntess(port, v)); }
void AppContext::sendCmd_SetRXTXContrast(int port, int v) { SEND_BOARD(port, genSetRXTXContrast(port, v)); }
void AppContext::sendCmd_SetRXTXSharpness(int port, int v) { SEND_BOARD(port, genSetRXTXSharpness(port, v)); }
void AppContext::sendCmd_SetRXTXColorTempR(int port, int v) { SEND_BOARD(port, genSetRXTXColoTempR(port, v)); }
void AppContext::sendCmd_SetRXTXColorTempG(int port, int v) { SEND_BOARD(port, genSetRXTXColoTempG(port, v)); }
void AppContext::sendCmd_SetRXTXColorTempB(int port, int v) { SEND_BOARD(port, genSetRXTXColoTempB(port, v)); }
void AppContext::sendCmd_SetVideoWallGap(int port, int h, int v) { SEND_BOARD(port, genSetVideoWallGap(port, h, v)); }
void AppContext::sendCmd_SetRXTXVideoWall(int port, int Htotal, int Vtotal, int Hpos, int Vpos, int Group)
{
    SEND_BOARD(port, genSetRXTXVideoWall(port, Htotal, Vtotal, Hpos, Vpos, Group));
}

// Subtitles
void AppContext::sendCmd_SetSubtitleEnable(int port, int v) { SEND_BOARD(port, genSetSubtitleEnable(port, v)); }
void AppContext::sendCmd_SetSubtitleColor(int port, int v) { SEND_BOARD(port, genSetSubtitleColor(port, v)); }
void AppContext::sendCmd_SetSubtitlePosition(int port, int v) { SEND_BOARD(port, genSetSubtitlePosition(port, v)); }
void AppContext::sendCmd_SetSubtitleScrolling(int port, int v) { SEND_BOARD(port, genSetSubtitleScrolling(port, v)); }
void AppContext::sendCmd_SetSubtitleBGColor(int port, int v) { SEND_BOARD(port, genSetSubtitleBGColor(port, v)); }
void AppContext::sendCmd_SetSubtitleAlpha(int port, int v) { SEND_BOARD(port, genSetSubtitleAlpha(port, v)); }
void AppContext::sendCmd_SetSubtitleTXT(int port, QString val)
{
    // The subtitle text is passed through stringToUnicode before the builder sees it; the other
    // subtitle setters pass plain numbers.
    SEND_BOARD(port, genSetSubtitleTXT(port, stringToUnicode(val)));
}

// HDMI audio insertion
void AppContext::sendCmd_HDMIAudioInsertSlect(int port, int audio) { SEND_BOARD(port, genSetSetHDMIAudioInsert(port, audio)); }
void AppContext::sendCmd_GetHDMIAudio(int port) { SEND_BOARD(port, genGetSetHDMIAudioInsert(port)); }

// Splitter models
void AppContext::sendCmd_SetDisplayMode(int mode) { SEND(genSetDisplayMode(mode)); }
void AppContext::sendCmd_SetSplitterMode(int mode) { SEND(genSetSplitterMode(mode)); }
void AppContext::sendCmd_SetSpliceMode(int mode) { SEND(genSetSpliceMode(mode)); }
void AppContext::sendCmd_SetRelution(int mode) { SEND(genSetRelution(mode)); }
void AppContext::sendCmd_SetRotate(int mode) { SEND(genSetRotate(mode)); }
// Takes window and mode as two values; the packed variant below splits one byte instead, so 0x23
// (35) gives window 2 and mode 3.
void AppContext::sendCmd_SetMirror(int port, int mode) { SEND(genSetMirror(port, mode)); }
// High nibble: window 1..4; low nibble: 0 none, 1 horizontal, 2 vertical, 3 both.
void AppContext::sendCmd_SetMirror2(int mode) { SEND(genSetMirror(mode >> 4, mode & 0xF)); }
void AppContext::sendCmd_SetAudioSelect(int mode) { SEND(genSetAudioSelecct(mode)); }
void AppContext::sendCmd_SetAudioHdmiOrAnlog(int port, int mode) { SEND(genSetAudioAnalogOrHDMI(port, mode)); }
void AppContext::sendCmd_GetAudioHdmiOrAnlog(int port) { SEND(genGetAudioAnalogOrHDMI(port)); }

#undef SEND
#undef SEND_LOGGED
#undef SEND_BOARD

// ---- Local audio cache: one entry per output, index = output - 1 ----

void AppContext::cmd_SetAudioHdmiOrAnlog(int port, int value)
{
    // Valid outputs are 1 to the cache size, so port 0 or any port past the last entry is only
    // logged and the cache stays unchanged.
    if (port < 1 || port > _audioHdmiOrAnalog.size()) {
        qDebug() << "audio source for output" << port << "outside the" << _audioHdmiOrAnalog.size() << "outputs; ignored";
        return;
    }
    // The signal is emitted only after a valid store, never for an ignored port.
    _audioHdmiOrAnalog[port - 1] = value;
    emit sgAudioHdmiOrAnalogChanged();
}

int AppContext::cmd_GetAudioHdmiOrAnlog(int port)
{
    // QList::value supplies 0 for an out-of-range index, so port 0 (index -1) or a port past the
    // end reads as 0 instead of failing.
    return _audioHdmiOrAnalog.value(port - 1, 0);
}
