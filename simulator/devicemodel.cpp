/*
 * Simulates a matrix switcher that answers the controller's text command lines.
 * DeviceProfile::lookup turns a model ID into port counts, the first user EDID slot and a list of
 * built-in EDID names, and DeviceModel is built from that profile. resetState sets the defaults
 * and is run both by the constructor and by ResetFactory. handle parses one line, changes the
 * routing, output, scene, EDID, level, board, subtitle and mode state, and returns reply lines,
 * appending event notes when a list is given. The scene loop is driven from outside:
 * loopIntervalMs gives the wait for the current loop entry and stepSceneLoop applies the next one.
 */
#include "devicemodel.h"

#include <QJsonDocument>

#include <functional>

namespace {

// Plain decimal with no padding: 3 gives "3" and 12 gives "12".
QString two(int v) { return QString::number(v); }

// Reads field i as a base-10 int; a missing or non-numeric field gives 0 with *ok false, so
// callers see 0 as the value of any bad field.
int num(const QStringList &f, int i, bool *ok = nullptr)
{
    bool good = false;
    // QStringList::value returns an empty string past the end, which toInt rejects, so f ["5"]
    // with i 3 yields 0.
    const int v = f.value(i).toInt(&good, 10);
    if (ok)
        *ok = good;
    return good ? v : 0;
}

// The device decodes the subtitle's \uXXXX escapes back into text.
QString unescape(const QString &s)
{
    QString out;
    for (int i = 0; i < s.size();) {
        if (s.mid(i, 2) == QLatin1String("\\u") && i + 6 <= s.size()) {
            bool ok = false;
            const ushort u = s.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(u);
                i += 6;
                continue;
            }
        }
        out += s.at(i++);
    }
    return out;
}

} // namespace

// ---- Profiles ----

bool DeviceProfile::lookup(const QString &id, DeviceProfile *out)
{
    // The ID must be exactly "ZX" plus two characters, so "ZX07" is accepted as model 7 while
    // "ZX7" fails the size test.
    if (id.size() != 4 || !id.startsWith(QLatin1String("ZX")))
        return false;
    bool ok = false;
    const int n = id.mid(2).toInt(&ok);
    if (!ok || n < 1 || n > 52)
        return false;
    DeviceProfile p;
    p.id = id;
    // Port counts come from the model number's band; for example ZX47 falls in 47..48 and gets 8
    // inputs and 16 outputs.
    if (n <= 15) p.inputs = p.outputs = 8;
    else if (n <= 38) p.inputs = p.outputs = 4;
    else if (n <= 46) p.inputs = p.outputs = 16;
    else if (n <= 48) { p.inputs = 8; p.outputs = 16; }
    else if (n <= 50) { p.inputs = 4; p.outputs = 12; }
    else if (n == 51) p.inputs = p.outputs = 32;
    else p.inputs = p.outputs = 36;

    // Models 42, 45 and 46 number their user EDID slots from 1; the others start just after the
    // inputs, so the 4-input ZX20 starts at 5.
    p.firstEdidIndex = (n == 42 || n == 45 || n == 46) ? 1 : p.inputs + 1;
    const QStringList common = {"HD8Stereo", "HD8DolbyDTS", "HD8Lossless", "HD12Stereo3D", "HD12DolbyDTS3D"};
    const QList<int> fullHd = {10, 12, 13, 25, 42, 51, 52};
    const QList<int> uhd60 = {14, 19, 20, 21, 22, 23, 33, 34};
    // Every profile gets the five common names plus either one more (six in all) or five more (ten
    // in all).
    if (fullHd.contains(n))
        p.builtInEdids = common + QStringList{"HD12Lossless3D"};
    else if (uhd60.contains(n))
        p.builtInEdids = common + QStringList{"HD8Suport4K", "4K30PStereo", "4K30_5.1", "4K30_AC3", "4K60444Stereo"};
    else
        p.builtInEdids = common + QStringList{"HD8Suport4K", "4K30PStereo", "4K30_5.1", "4K30_AC3", "4K30_DTS"};
    // out may be null, which lets a caller only test whether an ID is valid.
    if (out)
        *out = p;
    return true;
}

QStringList DeviceProfile::knownIds()
{
    QStringList ids;
    // Two-digit padding makes "ZX01" through "ZX52", so each ID passes lookup's four-character
    // check.
    for (int n = 1; n <= 52; ++n)
        ids << QStringLiteral("ZX%1").arg(n, 2, 10, QLatin1Char('0'));
    return ids;
}

// ---- State ----

DeviceModel::DeviceModel(const DeviceProfile &profile) : m_profile(profile)
{
    resetState();
}

void DeviceModel::resetState()
{
    // Output k is fed by input k % inputs + 1, so a profile with 8 inputs and 16 outputs routes
    // outputs 9..16 back to inputs 1..8.
    m_routing.fill(0, m_profile.outputs);
    for (int k = 0; k < m_profile.outputs; ++k)
        m_routing[k] = k % m_profile.inputs + 1;
    m_outputOn.fill(true, m_profile.outputs);
    // Sixteen empty scenes, matching the 1..16 range that SceneSave and SceneCall accept.
    m_scenes = QVector<Scene>(16);
    m_loop.clear();
    m_userEdid.clear();
    // Every input starts on the first user EDID slot.
    m_inputEdid.fill(m_profile.firstEdidIndex, m_profile.inputs);
    m_outPE.clear();
    m_outSW.clear();
    m_rxEQ.clear();
    m_hdmiAudioInsert.clear();
    m_audioHdmiOrAnalog.clear();
    m_boards.clear();
    m_subtitles.clear();
    m_beep = true;
}

// Lists the input for each output in order, for example "SWS 1 2 1 2" for 2 inputs and 4 outputs.
QString DeviceModel::routingLine() const
{
    QStringList f;
    for (int in : m_routing)
        f << two(in);
    return QStringLiteral("SWS ") + f.join(QLatin1Char(' '));
}

// Each output is 1 when on and 0 when off, for example "OutPutST 1 0 1".
QString DeviceModel::outputLine() const
{
    QStringList f;
    for (bool on : m_outputOn)
        f << (on ? QStringLiteral("1") : QStringLiteral("0"));
    return QStringLiteral("OutPutST ") + f.join(QLatin1Char(' '));
}

// Creates a board's record on first use and returns a reference into m_boards that callers change
// in place; ports up to the input count are RX boards, higher ports TX, and odd ports report a
// different input resolution from even ones.
QJsonObject &DeviceModel::board(int port)
{
    auto it = m_boards.find(port);
    if (it == m_boards.end()) {
        const bool receiver = port <= m_profile.inputs;
        QJsonObject r{{"BoardID", QString::number(port)},
                      {"BoardType", receiver ? "RX" : "TX"},
                      {"BoardVersion", receiver ? "RX-V2.1.7" : "TX-V2.1.7"},
                      {"InputResolution", port % 2 ? "1920*1080" : "1366*768"},
                      {"OutResolution", "0"}, {"AudioSelect", "0"},
                      {"Brt", "50"}, {"Contrs", "50"}, {"Sharp", "50"},
                      {"TempR", "128"}, {"TempG", "128"}, {"TempB", "128"},
                      {"HGap", "0"}, {"VGap", "0"}, {"VideoWallGroup", "0"},
                      {"VideoWallHTotal", "1"}, {"VideoWallVTotal", "1"},
                      {"VideoWallHPosition", "0"}, {"VideoWallVPosition", "0"}};
        // Every value is stored as a string, and the setters in handle keep that by storing
        // QString::number results.
        it = m_boards.insert(port, r);
    }
    return it.value();
}

QString DeviceModel::boardLine(int port)
{
    // Non-const because board() creates the default record for a port not seen before.
    return QStringLiteral("GetReadRXTXInfo ")
           + QString::fromUtf8(QJsonDocument(board(port)).toJson(QJsonDocument::Compact));
}

int DeviceModel::loopIntervalMs() const
{
    // With no loop running the interval is 0.
    if (m_loop.isEmpty())
        return 0;
    // How long the scene now shown stays (before the first step: the first scene's).
    const int shown = m_loopPos < 0 ? 0 : m_loopPos % m_loop.size();
    // Intervals are seconds with a floor of one second, so 0 gives 1000 ms and 5 gives 5000 ms.
    return qMax(1, m_loop.at(shown).second) * 1000;
}

QStringList DeviceModel::stepSceneLoop()
{
    if (m_loop.isEmpty())
        return {};
    // The position wraps around the loop; right after SetSenceLoopEN it is -1, so the first step
    // shows entry 0.
    m_loopPos = (m_loopPos + 1) % m_loop.size();
    // QVector::value returns an empty Scene for an index outside the 16, and an empty scene is not
    // stored, so the state stays as it was.
    const Scene &s = m_scenes.value(m_loop.at(m_loopPos).first);
    // A stored scene restores both routing and output states, but only the routing line is
    // returned, even when nothing changed.
    if (s.stored) {
        m_routing = s.routing;
        m_outputOn = s.outputOn;
    }
    return {routingLine()};
}

QStringList DeviceModel::frontPanelChange(int seed)
{
    // The seed picks an output, and that output moves to the next input, wrapping from the last to
    // 1: seed 5 with 4 outputs moves output 2, and input 4 of 4 becomes 1.
    const int out = seed % m_profile.outputs;
    m_routing[out] = (m_routing[out] % m_profile.inputs) + 1;
    return {routingLine()};
}

// ---- EDID ----

QByteArray DeviceModel::makeEdid(int variant, const QString &name)
{
    // Two 128-byte blocks, the base block and one extension, zero-filled so every byte not set
    // below stays 0.
    QByteArray b(256, '\0');
    // Writes the listed values to consecutive bytes starting at the given offset.
    auto set = [&](int at, std::initializer_list<int> bytes) {
        for (int v : bytes)
            b[at++] = char(v);
    };
    set(0, {0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00});
    set(8, {0x52, 0xd8});                 // manufacturer "TVX"
    set(10, {variant & 0xff, (variant >> 8) & 0xff});
    set(12, {0x01, 0x00, 0x00, 0x00, 0x01, 0x22, 0x01, 0x03});
    set(20, {0x80, 0x50, 0x2d, 0x78, 0x0a});
    set(25, {0x0d, 0xc9, 0xa0, 0x57, 0x47, 0x98, 0x27, 0x12, 0x48, 0x4c});
    set(35, {0x21, 0x08, 0x00});
    for (int i = 38; i < 54; i += 2)
        set(i, {0x01, 0x01});
    // 1920x1080@60 preferred timing
    set(54, {0x02, 0x3a, 0x80, 0x18, 0x71, 0x38, 0x2d, 0x40, 0x58, 0x2c, 0x45, 0x00,
             0x20, 0xc2, 0x31, 0x00, 0x00, 0x1e});
    set(72, {0x00, 0x00, 0x00, 0xfc, 0x00});   // monitor name
    // The name is cut to 13 characters, then a newline is added and spaces pad it to 13, so
    // "OUTPORT1" fills 8 bytes, then the newline, then 4 spaces; a name of 13 or more loses the
    // newline when only 13 bytes are copied.
    QByteArray label = name.left(13).toLatin1();
    label.append('\n');
    while (label.size() < 13)
        label.append(' ');
    for (int i = 0; i < 13; ++i)
        b[77 + i] = label.at(i);
    set(90, {0x00, 0x00, 0x00, 0xfd, 0x00, 0x18, 0x4b, 0x0f, 0x51, 0x11, 0x00, 0x0a,
             0x20, 0x20, 0x20, 0x20, 0x20, 0x20});
    set(108, {0x00, 0x00, 0x00, 0x10, 0x00});
    b[126] = 0x01;                                // one extension block
    // CEA-861 extension with a video and an audio data block
    set(128, {0x02, 0x03, 0x0c, 0x40, 0x42, 0x10, 0x04, 0x23, 0x09, 0x07, 0x07, 0x00});
    // The last byte of each block makes its 128 bytes sum to a multiple of 256: a sum of 300 gives
    // 212, and a sum of 256 gives 0 through the outer % 256.
    for (int block = 0; block < 2; ++block) {
        int sum = 0;
        for (int i = block * 128; i < block * 128 + 127; ++i)
            sum += quint8(b.at(i));
        b[block * 128 + 127] = char((256 - sum % 256) % 256);
    }
    return b;
}

QByteArray DeviceModel::edid(int index) const
{
    // Index layout from s: five user slots, then one per output, then the built-ins; for ZX20 (4
    // by 4, s 5) that is 5..9, 10..13 and 14..23.
    const int s = m_profile.firstEdidIndex;
    if (index >= s && index < s + 5)
        return m_userEdid.value(index, makeEdid(index, QStringLiteral("USER%1").arg(index - s + 1)));
    const int firstOut = s + 5;
    if (index >= firstOut && index < firstOut + m_profile.outputs)
        return makeEdid(0x100 + index, QStringLiteral("OUTPORT%1").arg(index - firstOut + 1));
    const int firstBuiltIn = firstOut + m_profile.outputs;
    const int b = index - firstBuiltIn;
    if (b >= 0 && b < m_profile.builtInEdids.size())
        return makeEdid(0x200 + b, m_profile.builtInEdids.at(b));
    // Any other index gives an empty block, which SetEDID and GetEDIDData treat as invalid.
    return {};
}

// ---- Commands ----

QStringList DeviceModel::handle(const QString &line, QStringList *events)
{
    // The command is the text before the first blank; rest keeps the raw remainder and f its
    // blank-separated fields, so "SW 2 1 3" gives cmd "SW" and f [2, 1, 3].
    const int blank = line.indexOf(QLatin1Char(' '));
    const QString cmd = blank < 0 ? line : line.left(blank);
    const QString rest = blank < 0 ? QString() : line.mid(blank + 1);
    const QStringList f = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const int in = m_profile.inputs, out = m_profile.outputs;
    // Board ports run from 1 to inputs plus outputs.
    const int boards = in + out;
    auto validOut = [&](int k) { return k >= 1 && k <= out; };
    auto validIn = [&](int k) { return k >= 1 && k <= in; };
    auto validBoard = [&](int p) { return p >= 1 && p <= boards; };
    // Events are recorded only when the caller passes a list.
    auto note = [&](const QString &e) { if (events) events->append(e); };

    // The reply to PING is the profile's model ID.
    if (cmd == QLatin1String("PING"))
        return {m_profile.id};
    if (cmd == QLatin1String("GetSW"))
        return {routingLine()};
    // The first field is the source; an invalid source gives no reply, while invalid outputs are
    // skipped, so "SW 2 1 9" on a 4 by 4 model routes output 1 to input 2 and still replies.
    if (cmd == QLatin1String("SW")) {
        const int src = num(f, 0);
        if (!validIn(src))
            return {};
        for (int i = 1; i < f.size(); ++i)
            if (validOut(num(f, i)))
                m_routing[num(f, i) - 1] = src;
        return {routingLine()};
    }
    // Restores the same one-to-one pattern that resetState sets.
    if (cmd == QLatin1String("SWOTO")) {
        for (int k = 0; k < out; ++k)
            m_routing[k] = k % in + 1;
        return {routingLine()};
    }
    if (cmd == QLatin1String("GetOutput"))
        return {outputLine()};
    // An output turns on only for a second field of exactly 1; the reply is sent even when the
    // port is out of range.
    if (cmd == QLatin1String("SetOutput")) {
        if (validOut(num(f, 0)))
            m_outputOn[num(f, 0) - 1] = num(f, 1) == 1;
        return {outputLine()};
    }
    if (cmd == QLatin1String("DisplayBanner")) {
        note(QStringLiteral("banner"));
        return {};
    }
    // Network and LCD lines keep their text as written, blanks and all.
    if (cmd == QLatin1String("GetIP")) return {QStringLiteral("IP ") + m_ip};
    // With no blank after the command, rest is empty and the stored text becomes empty.
    if (cmd == QLatin1String("SetIP")) { m_ip = rest; return {QStringLiteral("IP ") + m_ip}; }
    if (cmd == QLatin1String("GetIPMask")) return {QStringLiteral("IPMask ") + m_mask};
    if (cmd == QLatin1String("SetIPMask")) { m_mask = rest; return {QStringLiteral("IPMask ") + m_mask}; }
    if (cmd == QLatin1String("GetIPGateWay")) return {QStringLiteral("IPGateWay ") + m_gateway};
    if (cmd == QLatin1String("SetIPGateWay")) { m_gateway = rest; return {QStringLiteral("IPGateWay ") + m_gateway}; }
    if (cmd == QLatin1String("GetServiceType")) return {QStringLiteral("ServiceType ") + m_lcd1};
    if (cmd == QLatin1String("SetServiceType")) { m_lcd1 = rest; return {QStringLiteral("ServiceType ") + m_lcd1}; }
    if (cmd == QLatin1String("GetServiceNum")) return {QStringLiteral("ServiceNum ") + m_lcd2};
    if (cmd == QLatin1String("SetServiceNum")) { m_lcd2 = rest; return {QStringLiteral("ServiceNum ") + m_lcd2}; }

    if (cmd == QLatin1String("SceneSave")) {
        const int n = num(f, 0);
        // The snapshot goes to index n - 1; any number outside 1..16 is ignored, and no reply is
        // sent either way.
        if (n >= 1 && n <= 16)
            m_scenes[n - 1] = Scene{true, m_routing, m_outputOn};
        return {};
    }
    if (cmd == QLatin1String("SceneCall")) {
        const int n = num(f, 0);
        // Calling a scene that was never saved, or a number outside 1..16, changes nothing and
        // gives no reply.
        if (n < 1 || n > 16 || !m_scenes.at(n - 1).stored)
            return {};
        m_routing = m_scenes.at(n - 1).routing;
        m_outputOn = m_scenes.at(n - 1).outputOn;
        return {routingLine(), outputLine()};
    }
    if (cmd == QLatin1String("SenceDefault")) {
        for (int k = 0; k < out; ++k)
            m_routing[k] = k % in + 1;
        m_outputOn.fill(true);
        return {routingLine(), outputLine()};
    }
    // Fields come in (scene, seconds) pairs with scenes numbered 0..15; "0 5 2 5 20 5" keeps two
    // entries and drops scene 20, and an unpaired last field is ignored.
    if (cmd == QLatin1String("SetSenceLoopEN")) {
        m_loop.clear();
        for (int i = 0; i + 1 < f.size(); i += 2)
            if (num(f, i) >= 0 && num(f, i) < 16)
                m_loop.append({num(f, i), num(f, i + 1)});
        // Setting -1 makes the next stepSceneLoop call show the first entry.
        m_loopPos = -1;
        note(m_loop.isEmpty() ? QStringLiteral("loop-stop") : QStringLiteral("loop-start"));
        return {};
    }
    if (cmd == QLatin1String("SetSenceLoopDis")) {
        m_loop.clear();
        note(QStringLiteral("loop-stop"));
        return {};
    }

    if (cmd == QLatin1String("SetEDID")) {
        // The input must be valid and the index must resolve to a block through edid(); otherwise
        // the command is ignored silently.
        if (validIn(num(f, 0)) && !edid(num(f, 1)).isEmpty())
            m_inputEdid[num(f, 0) - 1] = num(f, 1);
        return {};
    }
    if (cmd == QLatin1String("GetEDIDData")) {
        const QByteArray block = edid(num(f, 0));
        if (block.isEmpty())
            return {};
        // The reply repeats the index and lists the 256 bytes as space-separated hex pairs.
        return {QStringLiteral("EDIDData %1 %2").arg(num(f, 0)).arg(QString::fromLatin1(block.toHex(' ')))};
    }
    if (cmd == QLatin1String("SetEDIDData")) {
        const int slot = num(f, 0);
        const int s = m_profile.firstEdidIndex;
        // Only the five user slots are writable; other slots give no reply and only an event.
        if (slot < s || slot >= s + 5) {
            note(QStringLiteral("edid-write-refused %1").arg(slot));
            return {};
        }
        // The fields after the slot are joined, then hex-decoded; QByteArray::fromHex skips
        // characters that are not hex digits.
        m_userEdid[slot] = QByteArray::fromHex(f.mid(1).join(QString()).toLatin1());
        return {QStringLiteral("EDIDData %1 %2").arg(slot).arg(QString::fromLatin1(m_userEdid[slot].toHex(' ')))};
    }

    // Shared by the six level commands: an invalid key gives no reply, a set stores the second
    // field, and the reply shows the stored value or the default, so "GetOutPE 3" before any set
    // answers "OutPE 3 5".
    auto level = [&](QMap<int, int> &store, const char *reply, int deflt, bool set,
                     const std::function<bool(int)> &valid) -> QStringList {
        const int k = num(f, 0);
        if (!valid(k))
            return {};
        if (set)
            store[k] = num(f, 1);
        return {QStringLiteral("%1 %2 %3").arg(QLatin1String(reply)).arg(k).arg(store.value(k, deflt))};
    };
    // Wrapping the range lambdas lets them be passed as the std::function parameter.
    auto anyOut = [&](int k) { return validOut(k); };
    auto anyIn = [&](int k) { return validIn(k); };
    if (cmd == QLatin1String("GetOutPE")) return level(m_outPE, "OutPE", 5, false, anyOut);
    if (cmd == QLatin1String("SetOutPE")) return level(m_outPE, "OutPE", 5, true, anyOut);
    if (cmd == QLatin1String("GetOutSW")) return level(m_outSW, "OutSW", 10, false, anyOut);
    if (cmd == QLatin1String("SetOutSW")) return level(m_outSW, "OutSW", 10, true, anyOut);
    if (cmd == QLatin1String("GetRXEQ")) return level(m_rxEQ, "RXEQ", 0, false, anyIn);
    if (cmd == QLatin1String("SetRXEQ")) return level(m_rxEQ, "RXEQ", 0, true, anyIn);

    if (cmd == QLatin1String("GetBeepEn"))
        return {QStringLiteral("BeepEn ") + (m_beep ? "1" : "0")};
    if (cmd == QLatin1String("SetBeepEn")) {
        // Beep stays on only for a field of exactly 1; anything else, including a missing field,
        // turns it off.
        m_beep = num(f, 0) == 1;
        return {QStringLiteral("BeepEn ") + (m_beep ? "1" : "0")};
    }
    if (cmd == QLatin1String("BeepONOnce")) {
        note(QStringLiteral("beep"));
        return {};
    }
    if (cmd == QLatin1String("ResetFactory")) {
        // Restores the defaults and sends no reply, only a "reset" event.
        resetState();
        note(QStringLiteral("reset"));
        return {};
    }

    // Boards
    static const QMap<QString, QString> boardFields = {
        {"SetRXTXBrtn", "Brt"}, {"SetRXTXCtrst", "Contrs"}, {"SetRXTXSharp", "Sharp"},
        {"SetRXTXColorR", "TempR"}, {"SetRXTXColorG", "TempG"}, {"SetRXTXColorB", "TempB"},
        {"SetRXTXAudioSelect", "AudioSelect"}};
    if (cmd == QLatin1String("ReadRXTXInfo"))
        return validBoard(num(f, 0)) ? QStringList{boardLine(num(f, 0))} : QStringList{};
    // Removing the record makes boardLine build a fresh default one, so the reply shows the reset
    // values.
    if (cmd == QLatin1String("RXTXReset")) {
        if (!validBoard(num(f, 0)))
            return {};
        m_boards.remove(num(f, 0));
        return {boardLine(num(f, 0))};
    }
    if (boardFields.contains(cmd)) {
        if (!validBoard(num(f, 0)))
            return {};
        // The command picks the JSON key and the second field becomes its string value, so
        // "SetRXTXBrtn 3 70" sets board 3's "Brt" to "70".
        board(num(f, 0)).insert(boardFields.value(cmd), QString::number(num(f, 1)));
        return {boardLine(num(f, 0))};
    }
    if (cmd == QLatin1String("SetRXTXResolution") || cmd == QLatin1String("GetRXTXResolution")) {
        const int p = num(f, 0);
        if (!validBoard(p))
            return {};
        if (cmd.startsWith(QLatin1String("Set")))
            board(p).insert(QStringLiteral("OutResolution"), QString::number(num(f, 1)));
        // Both forms reply "OutRes" with the port and the stored value, which starts as "0".
        return {QStringLiteral("OutRes %1 %2").arg(p).arg(board(p).value("OutResolution").toString())};
    }
    if (cmd == QLatin1String("SetVideoWallGap")) {
        const int p = num(f, 0);
        if (!validBoard(p))
            return {};
        board(p).insert(QStringLiteral("HGap"), QString::number(num(f, 1)));
        board(p).insert(QStringLiteral("VGap"), QString::number(num(f, 2)));
        return {boardLine(p)};
    }
    if (cmd == QLatin1String("SetRXTXVideoWall")) {
        const int p = num(f, 0);
        if (!validBoard(p))
            return {};
        const char *keys[] = {"VideoWallHTotal", "VideoWallVTotal", "VideoWallHPosition", "VideoWallVPosition", "VideoWallGroup"};
        for (int i = 0; i < 5; ++i)
            board(p).insert(QLatin1String(keys[i]), QString::number(num(f, i + 1)));
        return {boardLine(p)};
    }
    if (cmd.startsWith(QLatin1String("SetRXSubtitle"))) {
        const int p = num(f, 0);
        if (!validBoard(p))
            return {};
        // Text subtitles take everything after the port field, blanks included, then decode the
        // escapes; the other subtitle commands store the second field as a number.
        const QString value = cmd == QLatin1String("SetRXSubtitleTXT") ? unescape(rest.mid(rest.indexOf(' ') + 1))
                                                                        : QString::number(num(f, 1));
        // mid(13) strips the "SetRXSubtitle" prefix, so "SetRXSubtitleColor" stores under "Color".
        m_subtitles[p][cmd.mid(13)] = value;
        note(QStringLiteral("subtitle %1 %2 %3").arg(p).arg(cmd.mid(13), value));
        return {};
    }
    if (cmd == QLatin1String("HDMIAudioInsert") || cmd == QLatin1String("GetHDMIAudioInsert")) {
        const int p = num(f, 0);
        if (!validBoard(p))
            return {};
        if (cmd == QLatin1String("HDMIAudioInsert"))
            m_hdmiAudioInsert[p] = num(f, 1);
        // A port never set reports 0 because QMap::value gives the default int.
        return {QStringLiteral("GetHDMIAudioInsert %1 %2").arg(p).arg(m_hdmiAudioInsert.value(p))};
    }

    // Splitter models
    auto single = [&](int &field, const char *reply, bool set) -> QStringList {
        // Every caller here passes set true, so each command stores its first field and echoes it
        // back.
        if (set)
            field = num(f, 0);
        return {QStringLiteral("%1 %2").arg(QLatin1String(reply)).arg(field)};
    };
    if (cmd == QLatin1String("SetDisplayMode")) return single(m_displayMode, "DisplayMode", true);
    if (cmd == QLatin1String("SetSplitterMode")) return single(m_splitterMode, "SplitterMode", true);
    if (cmd == QLatin1String("SetSpliceMode")) return single(m_spliceMode, "SpliceMode", true);
    if (cmd == QLatin1String("SetResolution")) return single(m_resolution, "Resolution", true);
    if (cmd == QLatin1String("RXRotate")) return single(m_rotate, "RXRotate", true);
    if (cmd == QLatin1String("SetSlipterAudio")) return single(m_splitterAudio, "SlipterAudio", true);
    // Window and mode are stored as given, with no range check.
    if (cmd == QLatin1String("TXMirror")) {
        m_mirrorWindow = num(f, 0);
        m_mirrorMode = num(f, 1);
        return {QStringLiteral("TXMirror %1 %2").arg(m_mirrorWindow).arg(m_mirrorMode)};
    }
    if (cmd == QLatin1String("SetAudioHdmiOrAnalog") || cmd == QLatin1String("GetAudioHdmiOrAnalog")) {
        const int p = num(f, 0);
        // Only output numbers 1..outputs are accepted, and a port never set reports 0.
        if (!validOut(p))
            return {};
        if (cmd.startsWith(QLatin1String("Set")))
            m_audioHdmiOrAnalog[p] = num(f, 1);
        return {QStringLiteral("AudioSelHA %1 %2").arg(p).arg(m_audioHdmiOrAnalog.value(p))};
    }
    // An unrecognised command gives no reply and leaves an "unknown" event naming it.
    note(QStringLiteral("unknown %1").arg(cmd));
    return {};
}
