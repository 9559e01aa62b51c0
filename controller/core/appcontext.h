/*
 * Declares AppContext, the singleton QObject that carries station state to the QML pages as
 * properties. The getters return the private fields by value, and the setters store them and emit
 * the matching NOTIFY signals. Q_INVOKABLE methods let the pages start device commands, file work
 * and connections directly, while private slots take the link's events. Construction is private
 * and copying is disabled, so Instance() is the only way to reach the object. A channel is
 * attached for traffic, and init() must run before receiveTimer() returns a timer.
 */
#pragma once

// The station's one controller object. The pages reach it as `appContext`;
// device replies and operator actions change it through the same setters.
//
// The implementation is split by subsystem:
//   core/appcontext.cpp          construction, setters, init(), Delay_MSec
//   core/settingsfile.cpp        "setting.data"
//   core/languageandedid.cpp     language switch, EDID files, subtitle escaping
//   link/connectionmanager.cpp   ports, connect/disconnect, receive buffer
//   protocol/sendcommands.cpp    every sendCmd_* operation and the audio cache
//   protocol/replyhandlers.cpp   board records (updateInputOutputInfo)

#include "mycustomtype.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

// Forward declarations suffice because these types appear only as pointers here, which keeps their
// headers out of every file that includes this one.
class ClientIO;
class CommandAdapter;
class QQmlApplicationEngine;
class QTimer;
class QTranslator;

// A pause that keeps the event loop running: replies, timers and operator
// input are handled while it waits.
void Delay_MSec(unsigned int msec);

// currentOutPESWPort, currentHDMIAudioSelPort and languagePending have no NOTIFY signal, so
// bindings read them once and are not refreshed. serialPorts, inited and languagePending have no
// WRITE, so QML can only read them.
class AppContext : public QObject
{
    Q_OBJECT

    // Connection choices and state
    Q_PROPERTY(int connectType READ connectType WRITE setConnectType NOTIFY connectTypeChanged)
    Q_PROPERTY(QJsonArray serialPorts READ serialPorts NOTIFY serialPortsChanged)
    Q_PROPERTY(QString currentSerialport READ currentSerialport WRITE setCurrentSerialport NOTIFY currentSerialportChanged)
    Q_PROPERTY(int currentSerialportBaudrate READ currentSerialportBaudrate WRITE setCurrentSerialportBaudrate NOTIFY currentSerialportBaudrateChanged)
    Q_PROPERTY(QString currentIP READ currentIP WRITE setCurrentIP NOTIFY currentIPChanged)
    Q_PROPERTY(bool isConnected READ isConnected WRITE setIsConnected NOTIFY isConnectedChanged)
    Q_PROPERTY(bool isConnectPending READ isConnectPending WRITE setIsConnectPending NOTIFY isConnectPendingChanged)
    // Device network values and LCD lines
    Q_PROPERTY(QString serviceType READ serviceType WRITE setServiceType NOTIFY serviceTypeChanged)
    Q_PROPERTY(QString serviceNum READ serviceNum WRITE setServiceNum NOTIFY serviceNumChanged)
    Q_PROPERTY(QString ip READ ip WRITE setIp NOTIFY ipChanged)
    Q_PROPERTY(QString ipMask READ ipMask WRITE setIpMask NOTIFY ipMaskChanged)
    Q_PROPERTY(QString ipGateway READ ipGateway WRITE setIpGateway NOTIFY ipGatewayChanged)
    // Matrix, routing and outputs
    Q_PROPERTY(int inChannels READ inChannels WRITE setInChannels NOTIFY inChannelsChanged)
    Q_PROPERTY(int outChannels READ outChannels WRITE setOutChannels NOTIFY outChannelsChanged)
    Q_PROPERTY(QJsonArray sws READ sws WRITE setSws NOTIFY swsChanged)
    Q_PROPERTY(QJsonArray outputST READ outputST WRITE setOutputST NOTIFY outputSTChanged)
    Q_PROPERTY(QJsonObject setting READ setting WRITE setSetting NOTIFY settingChanged)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY modeChanged)
    // Per-page device values
    Q_PROPERTY(int currentOutPESWPort READ currentOutPESWPort WRITE setcurrentOutPESWPort)
    Q_PROPERTY(int currentOutPE READ currentOutPE WRITE setCurrentOutPE NOTIFY currentOutPEChanged)
    Q_PROPERTY(int currentOutSW READ currentOutSW WRITE setCurrentOutSW NOTIFY currentOutSWChanged)
    Q_PROPERTY(int currentInEQ READ currentInEQ WRITE setCurrentInEQ NOTIFY currentInEQChanged)
    Q_PROPERTY(QString currentEDIDStr READ currentEDIDStr WRITE setCurrentEDIDStr NOTIFY currentEDIDStrChanged)
    Q_PROPERTY(bool beep READ beep WRITE setBeep NOTIFY beepChanged)
    Q_PROPERTY(int currentHDMIAudioSelPort READ currentHDMIAudioSelPort WRITE setcurrentHDMIAudioSelPort)
    Q_PROPERTY(int currentHDMIAudioSel READ currentHDMIAudioSel WRITE setcurrentHDMIAudioSel NOTIFY currentHDMIAudioSelChanged)
    Q_PROPERTY(QJsonObject inputOutputInfos READ inputOutputInfos WRITE setInputOutputInfos NOTIFY inputOutputInfosChanged)
    // Language and start-up
    Q_PROPERTY(bool language READ language WRITE setlanguage NOTIFY languageChanged)
    Q_PROPERTY(bool inited READ inited NOTIFY initedChanged)
    Q_PROPERTY(bool languagePending READ languagePending)
    // Splitter models
    Q_PROPERTY(int DisplayMode READ DisplayMode WRITE setDisplayMode NOTIFY sgdisplayModeChanged)
    Q_PROPERTY(int SplitterMode READ SplitterMode WRITE setSplitterMode NOTIFY sgsplitterModeChanged)
    Q_PROPERTY(int SpliceMode READ SpliceMode WRITE setSpliceMode NOTIFY sgspliceModeChanged)
    Q_PROPERTY(int Resolution READ Resolution WRITE setResolution NOTIFY sgResolutionChanged)
    Q_PROPERTY(int Rotate READ Rotate WRITE setRotate NOTIFY sgRotateChanged)
    Q_PROPERTY(int Mirror READ Mirror WRITE setMirror NOTIFY sgMirrorChanged)
    Q_PROPERTY(int Audioselect READ Audioselect WRITE setAudioselect NOTIFY sgAudioSelectChanged)
    Q_PROPERTY(QList<int> AudioHdmiOrAnalog READ AudioHdmiOrAnalog WRITE setAudioHdmiOrAnalog NOTIFY sgAudioHdmiOrAnalogChanged)
    Q_PROPERTY(int OutRes READ OutRes WRITE setOutRes NOTIFY sgOutResSelectChanged)
    Q_PROPERTY(MyCustomType customData READ getCustomData WRITE setCustomData NOTIFY customDataChanged)

public:
    // Returns the one object created on first call; the private constructor rules out any other
    // instance.
    static AppContext &Instance();
    ~AppContext() override;

    // The pointer is kept without ownership, so the engine must outlive any use the context makes
    // of it.
    void setEngine(QQmlApplicationEngine *engine);

    // ---- Getters ----
    int connectType() const { return _conntype; }
    // Qt containers and strings are implicitly shared, so returning them by value copies cheaply
    // until one side writes.
    QJsonArray serialPorts() const { return _serialports; }
    QString currentSerialport() const { return _currentSerialport; }
    int currentSerialportBaudrate() const { return _currentSerialportBaudrate; }
    QString currentIP() const { return _currentIP; }
    bool isConnected() const { return _isConnected; }
    bool isConnectPending() const { return _isConnectPending; }
    QString serviceType() const { return _servicetype; }
    QString serviceNum() const { return _servicenum; }
    QString ip() const { return _ip; }
    QString ipMask() const { return _ipMask; }
    QString ipGateway() const { return _ipGateway; }
    int inChannels() const { return _inchannels; }
    int outChannels() const { return _outchannels; }
    QJsonArray sws() const { return _sws; }
    QJsonArray outputST() const { return _outputST; }
    QJsonObject setting() const { return _setting; }
    QString mode() const { return _mode; }
    int currentOutPESWPort() const { return _currentOutPESWPort; }
    int currentOutPE() const { return _currentOutPE; }
    int currentOutSW() const { return _currentOutSW; }
    int currentInEQ() const { return _currentInEQ; }
    QString currentEDIDStr() const { return _currentEDIDStr; }
    bool beep() const { return _beep; }
    int currentHDMIAudioSelPort() const { return _currentHDMIAudioSelPort; }
    int currentHDMIAudioSel() const { return _currentHDMIAudioSel; }
    QJsonObject inputOutputInfos() const { return _inputOutputInfos; }
    bool language() const { return _language; }
    // False until init() has finished.
    bool inited() const { return _inited; }
    // There is no setter or signal for this property in this header.
    bool languagePending() const { return _languagePending; }
    int DisplayMode() const { return _displayMode; }
    int SplitterMode() const { return _splitterMode; }
    int SpliceMode() const { return _spliceMode; }
    int Resolution() const { return _resolution; }
    int Rotate() const { return _rotate; }
    int Mirror() const { return _mirror; }
    int Audioselect() const { return _audioselect; }
    // setOutChannels(n) refills this list with n zeros.
    QList<int> AudioHdmiOrAnalog() const { return _audioHdmiOrAnalog; }
    int OutRes() const { return _outRes; }
    // Named differently from the property; the Q_PROPERTY line maps customData onto it.
    MyCustomType getCustomData() const { return m_customData; }

    // ---- Setters: store, then emit, without comparing ----
    void setConnectType(int v);              // also saves the key
    void setCurrentSerialport(const QString &v);      // also saves the key
    void setCurrentSerialportBaudrate(int v);         // also saves the key
    void setCurrentIP(const QString &v);     // also saves the key
    // These setters come from the macro in appcontext.cpp, which emits even when the value is
    // unchanged.
    void setIsConnected(bool v);
    void setIsConnectPending(bool v);
    void setServiceType(const QString &v);
    void setServiceNum(const QString &v);
    void setIp(const QString &v);
    void setIpMask(const QString &v);
    void setIpGateway(const QString &v);
    void setInChannels(int v);
    // With n ≤ 0, outputST and the audio cache both become empty.
    void setOutChannels(int n);              // rebuilds outputST and the audio cache
    void setSws(const QJsonArray &v);
    void setOutputST(const QJsonArray &v);
    // init() reads its keys from this object after loadSetting() fills it.
    void setSetting(const QJsonObject &v);   // memory only; saveSetting() writes
    void setMode(const QString &v);          // also makes the device beep once
    void setcurrentOutPESWPort(int v);       // no signal
    void setCurrentOutPE(int v);
    void setCurrentOutSW(int v);
    void setCurrentInEQ(int v);
    void setCurrentEDIDStr(const QString &v);
    void setBeep(bool v);
    void setcurrentHDMIAudioSelPort(int v);  // no signal
    void setcurrentHDMIAudioSel(int v);
    void setInputOutputInfos(const QJsonObject &v);
    void setlanguage(bool v);
    void setDisplayMode(int v);
    void setSplitterMode(int v);
    void setSpliceMode(int v);
    void setResolution(int v);
    void setRotate(int v);
    void setMirror(int v);
    void setAudioselect(int v);
    void setAudioHdmiOrAnalog(const QList<int> &v);
    void setOutRes(int v);
    void setCustomData(const MyCustomType &v);  // the one comparing setter

    // Installs a channel as the current one, wires its events and opens it.
    // connectTerminal() builds serial and TCP channels through it; tests hand
    // it a loopback channel.
    void attachChannel(ClientIO *channel);
    // Null until a channel is attached.
    ClientIO *currentChannel() const { return _clientio; }
    // Null until init() creates the timer.
    QTimer *receiveTimer() const { return rx_timer; }

    // Receive buffer bound: a link that never sends CR LF cannot grow it further.
    static constexpr int ReceiveBufferLimit = 64 * 1024;

signals:
    void connectTypeChanged();
    void serialPortsChanged();
    void currentSerialportChanged();
    void currentSerialportBaudrateChanged();
    void currentIPChanged();
    void isConnectedChanged();
    void isConnectPendingChanged();
    void ipChanged();
    void ipMaskChanged();
    void ipGatewayChanged();
    void serviceTypeChanged();
    void serviceNumChanged();
    void inChannelsChanged();
    void outChannelsChanged();
    void swsChanged();
    void settingChanged();
    void outputSTChanged();
    void currentOutPEChanged();
    void currentHDMIAudioSelChanged();
    void currentOutSWChanged();
    void currentInEQChanged();
    void currentEDIDStrChanged();
    void modeChanged();
    void beepChanged();
    // Emitted by init() after all saved values have been applied.
    void initedChanged();
    void inputOutputInfosChanged();
    void languageChanged();
    // The sg-prefixed signals notify the splitter-model properties, whose names differ, e.g.
    // OutRes notifies through sgOutResSelectChanged.
    void sgdisplayModeChanged();
    void sgsplitterModeChanged();
    void sgspliceModeChanged();
    void sgResolutionChanged();
    void sgRotateChanged();
    void sgMirrorChanged();
    void sgAudioSelectChanged();
    void sgAudioHdmiOrAnalogChanged();
    void sgOutResSelectChanged();
    void customDataChanged();

public:
    // ---- Start-up ----
    Q_INVOKABLE void init();

    // ---- Connection manager (link/connectionmanager.cpp) ----
    Q_INVOKABLE void scanSerialPorts();
    // Reads the connection choices held in connectType, currentSerialport,
    // currentSerialportBaudrate and currentIP.
    Q_INVOKABLE void connectTerminal();
    Q_INVOKABLE void disconnectTerminal();

    // ---- Settings file (core/settingsfile.cpp) ----
    Q_INVOKABLE void loadSetting();
    // Writes the whole _setting object, whereas the four private savers below each update one key.
    Q_INVOKABLE void saveSetting();

    // ---- Device commands (protocol/sendcommands.cpp) ----
    Q_INVOKABLE void sendCmd_Ping();
    // QML calls these directly; JS numbers, strings and arrays arrive as int, QString and
    // QJsonArray.
    Q_INVOKABLE void sendCmd_GetSW();
    Q_INVOKABLE void sendCmd_GetOutput();
    Q_INVOKABLE void sendCmd_GetIP();
    Q_INVOKABLE void sendCmd_GetIPMask();
    Q_INVOKABLE void sendCmd_GetIPGateway();
    Q_INVOKABLE void sendCmd_SetIP(QString ip);
    Q_INVOKABLE void sendCmd_SetIPMask(QString mask);
    Q_INVOKABLE void sendCmd_SetIPGateway(QString gateway);
    Q_INVOKABLE void sendCmd_GetServiceType();
    Q_INVOKABLE void sendCmd_GetServiceNum();
    Q_INVOKABLE void sendCmd_SetServiceType(QString val);
    Q_INVOKABLE void sendCmd_SetServiceNum(QString val);
    // out comes from a JS array of outputs.
    Q_INVOKABLE void sendCmd_SW(int in, QJsonArray out);
    Q_INVOKABLE void sendCmd_DelaySW(int in, QJsonArray out);
    Q_INVOKABLE void sendCmd_SWOTO();
    // delay defaults to 0 when QML omits it.
    Q_INVOKABLE void sendCmd_SetOutput(int key, bool val, int delay = 0);
    Q_INVOKABLE void sendCmd_DisplayBanner(int key, bool val);
    Q_INVOKABLE void sendCmd_SaveSence(int val);
    Q_INVOKABLE void sendCmd_CallSence(int val);
    Q_INVOKABLE void sendCmd_SenceDefault();
    Q_INVOKABLE void sendCmd_SetSenceLoopEN(QJsonArray keys, int interval);
    Q_INVOKABLE void sendCmd_SetSenceLoopDis();
    Q_INVOKABLE void sendCmd_SetEDID(int key, int val);
    Q_INVOKABLE void sendCmd_GetOutPE(int key);
    Q_INVOKABLE void sendCmd_SetOutPE(int key, int val);
    Q_INVOKABLE void sendCmd_GetOutSW(int key);
    Q_INVOKABLE void sendCmd_SetOutSW(int key, int val);
    Q_INVOKABLE void sendCmd_GetRXEQ(int key);
    Q_INVOKABLE void sendCmd_SetRXEQ(int key, int val);
    Q_INVOKABLE void sendCmd_GetEDIDData(int val);
    Q_INVOKABLE void sendCmd_SetEDIDData(int key, QString val);
    Q_INVOKABLE void sendCmd_GetBeepEn();
    Q_INVOKABLE void sendCmd_SetBeepEn(bool val);
    Q_INVOKABLE void sendCmd_ResetFactory();
    Q_INVOKABLE void sendCmd_RxTxResetFactory(int port);
    Q_INVOKABLE void sendCmd_BeepONOnce();

    // ---- Language and EDID files (core/languageandedid.cpp) ----
    Q_INVOKABLE void loadEDID_fromFile(QString filepath);
    Q_INVOKABLE void saveEDID_toFile(QString fileurl);
    // init() calls this when the settings hold a languageCN key.
    Q_INVOKABLE void changeLangeuageZhCN(bool val);

    // ---- Board records (protocol/replyhandlers.cpp) ----
    Q_INVOKABLE void sendCmd_ReadRXTXInfo(int port);
    Q_INVOKABLE void updateInputOutputInfo(QString infoStr);

    // ---- RX/TX boards and splitter models (protocol/sendcommands.cpp) ----
    Q_INVOKABLE void sendCmd_SetRXTXResolution(int port, int resolutionindex);
    Q_INVOKABLE void sendCmd_GetRXTXResolution(int port);
    Q_INVOKABLE void sendCmd_SetRXTXAudioSelect(int port, int audioindex);
    Q_INVOKABLE void sendCmd_SetRXTXBrightness(int port, int brightness);
    Q_INVOKABLE void sendCmd_SetRXTXContrast(int port, int contrast);
    Q_INVOKABLE void sendCmd_SetRXTXSharpness(int port, int sharpness);
    Q_INVOKABLE void sendCmd_SetRXTXColorTempR(int port, int colorTempR);
    Q_INVOKABLE void sendCmd_SetRXTXColorTempG(int port, int colorTempG);
    Q_INVOKABLE void sendCmd_SetRXTXColorTempB(int port, int colorTempB);
    Q_INVOKABLE void sendCmd_SetVideoWallGap(int port, int hgap, int vgap);
    Q_INVOKABLE void sendCmd_SetRXTXVideoWall(int port, int Htotal, int Vtotal, int Hpos, int Vpos, int Group);
    Q_INVOKABLE void sendCmd_SetSubtitleEnable(int port, int enable);
    Q_INVOKABLE void sendCmd_SetSubtitleColor(int port, int color);
    Q_INVOKABLE void sendCmd_SetSubtitlePosition(int port, int pos);
    Q_INVOKABLE void sendCmd_SetSubtitleScrolling(int port, int mov);
    Q_INVOKABLE void sendCmd_SetSubtitleBGColor(int port, int BG);
    Q_INVOKABLE void sendCmd_SetSubtitleAlpha(int port, int Alpha);
    Q_INVOKABLE void sendCmd_HDMIAudioInsertSlect(int port, int audio);
    Q_INVOKABLE void sendCmd_GetHDMIAudio(int port);
    Q_INVOKABLE void sendCmd_SetDisplayMode(int mode);
    Q_INVOKABLE void sendCmd_SetSplitterMode(int mode);
    Q_INVOKABLE void sendCmd_SetSpliceMode(int mode);
    Q_INVOKABLE void sendCmd_SetRelution(int mode);
    Q_INVOKABLE void sendCmd_SetRotate(int mode);
    Q_INVOKABLE void sendCmd_SetMirror(int port, int mode);
    Q_INVOKABLE void sendCmd_SetMirror2(int mode);
    Q_INVOKABLE void sendCmd_SetAudioSelect(int mode);
    Q_INVOKABLE void sendCmd_SetAudioHdmiOrAnlog(int port, int mode);
    Q_INVOKABLE void sendCmd_GetAudioHdmiOrAnlog(int port);
    Q_INVOKABLE void sendCmd_SetSubtitleTXT(int port, QString val);

    // ---- Local audio cache (protocol/sendcommands.cpp) ----
    Q_INVOKABLE void cmd_SetAudioHdmiOrAnlog(int port, int value);
    // Reads the local audio cache rather than the device.
    Q_INVOKABLE int cmd_GetAudioHdmiOrAnlog(int port);

private slots:
    // Connection manager (link/connectionmanager.cpp)
    void onConnected();
    void onDisconnected();
    void onReadReady();
    void afterConnected();
    void onRead_timerout();

private:
    // parent defaults to nullptr; Instance() creates the object without a parent, and the
    // function-local static destroys it at exit.
    explicit AppContext(QObject *parent = nullptr);
    // Copying is disabled, so every holder shares the same object through Instance().
    Q_DISABLE_COPY(AppContext)

    // Settings file single-key savers (core/settingsfile.cpp)
    void saveConnectType();
    // Called by the four saving setters after they store their field.
    void saveCurrrentSerialport();
    void saveCurrentSerialportBaudrate();
    void saveCurrentIP();
    // The single-key savers above share this procedure.
    void saveSettingKey(const QString &key, const QJsonValue &value);

    // Subtitle escape form (core/languageandedid.cpp)
    QString stringToUnicode(const QString &text);

    // Closes the current channel and schedules it for deletion (link/connectionmanager.cpp)
    void dropChannel();

    // Common send procedure (protocol/sendcommands.cpp)
    void writeCommand(const QByteArray &bytes);

    // Filled by loadSetting(). setSetting() replaces it in memory only.
    QJsonObject _setting;
    bool _inited = false;
    int _conntype = 0;
    QJsonArray _serialports;
    QString _currentSerialport;
    // 0 until a baud rate is restored from the settings or chosen.
    qint32 _currentSerialportBaudrate = 0;
    QString _currentIP;
    bool _isConnected = false;
    bool _isConnectPending = false;
    QString _mode;
    QString _servicetype;
    QString _servicenum;
    QString _ip;
    QString _ipMask;
    QString _ipGateway;
    int _inchannels = 0;
    int _outchannels = 0;
    QJsonArray _sws;
    QJsonArray _outputST;
    QJsonObject _inputOutputInfos;
    int _currentOutPESWPort = 0;
    int _currentOutPE = 0;
    int _currentOutSW = 0;
    int _currentInEQ = 0;
    QString _currentEDIDStr;
    bool _beep = false;
    int _currentHDMIAudioSelPort = 0;
    int _currentHDMIAudioSel = 0;
    // Null while no channel is attached.
    ClientIO *_clientio = nullptr;
    // Created in the constructor; owned through QObject parenting.
    CommandAdapter *_cmdadapter = nullptr;
    QByteArray _data;
    // Loaded from the resource file in the constructor and owned by this object.
    QTranslator *lan_zh = nullptr;
    // Set by setEngine(); not owned.
    QQmlApplicationEngine *engine = nullptr;
    bool _language = false;
    bool _languagePending = false;
    int _displayMode = 0;
    int _splitterMode = 0;
    int _spliceMode = 0;
    int _resolution = 0;
    int _rotate = 0;
    int _mirror = 0;
    int _audioselect = 0;
    // Sized by setOutChannels() to one zero per output.
    QList<int> _audioHdmiOrAnalog;
    // Created by init() and owned through parenting.
    QTimer *rx_timer = nullptr;
    int _outRes = 0;
    MyCustomType m_customData;

    // Implementation state beyond the published surface
    bool _rxTimerWired = false;        // the receive timer's one connection is made
    bool _rxOverflowLogged = false;    // one log line per overflow of the receive buffer
    bool _settingFileBad = false;      // "setting.data" held something that is not a JSON object
};
