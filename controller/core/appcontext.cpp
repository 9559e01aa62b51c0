/*
 * Builds the single AppContext and holds its setters and start-up step. The constructor registers
 * the custom meta types and creates the command adapter and the Chinese translator as children.
 * init() loads the settings file, then passes each saved key that is present through its setter,
 * so the values reach QML through the usual signals. Four setters also write their key back to the
 * settings file. The rest store and emit through one macro, with a few hand-written exceptions
 * that skip the signal or do extra work.
 */
#include "appcontext.h"

#include "link/clientio.h"
#include "protocol/commandadapter.h"

#include <QDebug>
#include <QEventLoop>
#include <QJsonObject>
#include <QTimer>
#include <QTranslator>

// Runs a nested event loop that a single-shot timer quits, so slots, replies and input are handled
// during the pause and may change state before the caller resumes. For example, Delay_MSec(200)
// returns after about 200 ms.
void Delay_MSec(unsigned int msec)
{
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(msec), &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::AllEvents);
}

AppContext &AppContext::Instance()
{
    // Function-local static: created on first use, thread-safe, destroyed at exit.
    static AppContext instance;
    return instance;
}

// Registering MyCustomType and QList<int> lets them travel in queued signals and QVariant-based
// properties. The adapter and translator are parented to this object, so they are freed with it.
// The translator is loaded here but not installed.
AppContext::AppContext(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<MyCustomType>("MyCustomType");
    qRegisterMetaType<QList<int>>("QList<int>");
    _cmdadapter = new CommandAdapter(this);
    lan_zh = new QTranslator(this);
    lan_zh->load(QStringLiteral(":/Tarvex_zh_CN.qm"));
    _currentSerialport = QString();
    _currentIP = QString();
}

// The adapter, translator and receive timer are QObject children, so Qt deletes them with this
// object.
AppContext::~AppContext() = default;

// Stores the engine without taking ownership.
void AppContext::setEngine(QQmlApplicationEngine *e)
{
    engine = e;
}

// loadSetting() must run first, because the checks below read _setting. A missing key keeps its
// default. A wrong JSON type falls back too: "connectType":"1", a string, gives toInt(0) = 0. The
// saving setters also write each loaded value back.
void AppContext::init()
{
    loadSetting();
    if (_setting.contains(QLatin1String("languageCN")))
        changeLangeuageZhCN(_setting.value(QLatin1String("languageCN")).toBool(false));
    if (_setting.contains(QLatin1String("connectType")))
        setConnectType(_setting.value(QLatin1String("connectType")).toInt(0));
    if (_setting.contains(QLatin1String("currentSerialport")))
        setCurrentSerialport(_setting.value(QLatin1String("currentSerialport")).toString());
    if (_setting.contains(QLatin1String("currentSerialportBaudrate")))
        setCurrentSerialportBaudrate(_setting.value(QLatin1String("currentSerialportBaudrate")).toInt(0));
    if (_setting.contains(QLatin1String("currentIP")))
        setCurrentIP(_setting.value(QLatin1String("currentIP")).toString());

    // The timer is created only on the first call, so calling init() again keeps the same timer.
    // inited is set last, so QML sees it only after every restored value is in place.
    if (!rx_timer)
        rx_timer = new QTimer(this);
    _inited = true;
    emit initedChanged();
}

// ---- Setters that save their key to the settings file ----

void AppContext::setConnectType(int v)
{
    // The field is stored before saving and emitting, so listeners reading the property see the
    // new value.
    _conntype = v;
    saveConnectType();
    emit connectTypeChanged();
}

void AppContext::setCurrentSerialport(const QString &v)
{
    _currentSerialport = v;
    saveCurrrentSerialport();
    emit currentSerialportChanged();
}

void AppContext::setCurrentSerialportBaudrate(int v)
{
    _currentSerialportBaudrate = v;
    saveCurrentSerialportBaudrate();
    emit currentSerialportBaudrateChanged();
}

void AppContext::setCurrentIP(const QString &v)
{
    _currentIP = v;
    saveCurrentIP();
    emit currentIPChanged();
}

// ---- Plain setters ----

#define TARVEX_PLAIN_SETTER(Name, Type, field, signal) \
    void AppContext::Name(Type v)                      \
    {                                                  \
        field = v;                                     \
        emit signal();                                 \
    }

// Each expansion assigns and emits without comparing, so writing an unchanged value still emits
// and bindings re-evaluate.
TARVEX_PLAIN_SETTER(setIsConnected, bool, _isConnected, isConnectedChanged)
TARVEX_PLAIN_SETTER(setIsConnectPending, bool, _isConnectPending, isConnectPendingChanged)
TARVEX_PLAIN_SETTER(setServiceType, const QString &, _servicetype, serviceTypeChanged)
TARVEX_PLAIN_SETTER(setServiceNum, const QString &, _servicenum, serviceNumChanged)
TARVEX_PLAIN_SETTER(setIp, const QString &, _ip, ipChanged)
TARVEX_PLAIN_SETTER(setIpMask, const QString &, _ipMask, ipMaskChanged)
TARVEX_PLAIN_SETTER(setIpGateway, const QString &, _ipGateway, ipGatewayChanged)
TARVEX_PLAIN_SETTER(setInChannels, int, _inchannels, inChannelsChanged)
TARVEX_PLAIN_SETTER(setSws, const QJsonArray &, _sws, swsChanged)
TARVEX_PLAIN_SETTER(setOutputST, const QJsonArray &, _outputST, outputSTChanged)
TARVEX_PLAIN_SETTER(setSetting, const QJsonObject &, _setting, settingChanged)
TARVEX_PLAIN_SETTER(setCurrentOutPE, int, _currentOutPE, currentOutPEChanged)
TARVEX_PLAIN_SETTER(setCurrentOutSW, int, _currentOutSW, currentOutSWChanged)
TARVEX_PLAIN_SETTER(setCurrentInEQ, int, _currentInEQ, currentInEQChanged)
TARVEX_PLAIN_SETTER(setCurrentEDIDStr, const QString &, _currentEDIDStr, currentEDIDStrChanged)
TARVEX_PLAIN_SETTER(setBeep, bool, _beep, beepChanged)
TARVEX_PLAIN_SETTER(setcurrentHDMIAudioSel, int, _currentHDMIAudioSel, currentHDMIAudioSelChanged)
TARVEX_PLAIN_SETTER(setInputOutputInfos, const QJsonObject &, _inputOutputInfos, inputOutputInfosChanged)
TARVEX_PLAIN_SETTER(setlanguage, bool, _language, languageChanged)
TARVEX_PLAIN_SETTER(setDisplayMode, int, _displayMode, sgdisplayModeChanged)
TARVEX_PLAIN_SETTER(setSplitterMode, int, _splitterMode, sgsplitterModeChanged)
TARVEX_PLAIN_SETTER(setSpliceMode, int, _spliceMode, sgspliceModeChanged)
TARVEX_PLAIN_SETTER(setResolution, int, _resolution, sgResolutionChanged)
TARVEX_PLAIN_SETTER(setRotate, int, _rotate, sgRotateChanged)
TARVEX_PLAIN_SETTER(setMirror, int, _mirror, sgMirrorChanged)
TARVEX_PLAIN_SETTER(setAudioselect, int, _audioselect, sgAudioSelectChanged)
TARVEX_PLAIN_SETTER(setAudioHdmiOrAnalog, const QList<int> &, _audioHdmiOrAnalog, sgAudioHdmiOrAnalogChanged)
TARVEX_PLAIN_SETTER(setOutRes, int, _outRes, sgOutResSelectChanged)

#undef TARVEX_PLAIN_SETTER

void AppContext::setcurrentOutPESWPort(int v)
{
    // This property has no NOTIFY signal, so bindings on it do not update when it changes.
    _currentOutPESWPort = v;
}

void AppContext::setcurrentHDMIAudioSelPort(int v)
{
    _currentHDMIAudioSelPort = v;
}

// For n = 3, outputST becomes [{index:1,isOpen:1},{index:2,isOpen:1},{index:3,isOpen:1}] and the
// audio cache becomes [0,0,0]. n ≤ 0 gives empty arrays. sgAudioHdmiOrAnalogChanged is not
// emitted, and outputSTChanged fires before outChannelsChanged.
void AppContext::setOutChannels(int n)
{
    _outchannels = n;
    QJsonArray states;
    for (int k = 1; k <= n; ++k)
        states.append(QJsonObject{{QStringLiteral("index"), k}, {QStringLiteral("isOpen"), 1}});
    _audioHdmiOrAnalog = QList<int>();
    for (int k = 0; k < n; ++k)
        _audioHdmiOrAnalog.append(0);
    setOutputST(states);
    emit outChannelsChanged();
}

// modeChanged is emitted before the beep command is sent.
void AppContext::setMode(const QString &v)
{
    _mode = v;
    emit modeChanged();
    sendCmd_BeepONOnce();
}

void AppContext::setCustomData(const MyCustomType &v)
{
    // Needs MyCustomType's operator==. An equal value emits nothing.
    if (v == m_customData)
        return;
    m_customData = v;
    emit customDataChanged();
}
