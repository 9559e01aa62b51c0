#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Builds the command lines the switcher understands and parses its replies.
// Builders have no side effects; the reply handlers reach the controller
// through AppContext::Instance().
class CommandAdapter : public QObject
{
    Q_OBJECT
public:
    explicit CommandAdapter(QObject *parent = nullptr) : QObject(parent) {}

    QByteArray genPackage(QString &cmd);

    // Link, routing and outputs
    QByteArray genPing();
    QByteArray genGetSW();
    QByteArray genGetOutput();
    QByteArray genSW(int in, const QList<int> &out);
    QByteArray genSWOTO();
    QByteArray genSetOutput(int key, bool val);
    QByteArray genDisplayBanner();
    // Network and LCD text
    QByteArray genGetIP();
    QByteArray genGetIPMask();
    QByteArray genGetIPGateWay();
    QByteArray genSetIP(const QString &ip);
    QByteArray genSetIPMask(const QString &mask);
    QByteArray genSetIPGateWay(const QString &gateway);
    QByteArray genGetServiceType();
    QByteArray genGetServiceNum();
    QByteArray genSetServiceType(const QString &val);
    QByteArray genSetServiceNum(const QString &val);
    // Scenes
    QByteArray genScenceSave(int val);
    QByteArray genScenceCall(int val);
    QByteArray genSenceDefault();
    QByteArray genSetSenceLoopEN(const QList<int> &keys, const QList<int> &vals);
    QByteArray genSetSenceLoopDis();
    // EDID, output driver, input equaliser
    QByteArray genSetEDID(int key, int val);
    QByteArray genGetEDIDData(int val);
    QByteArray genSetEDIDData(int key, const QString &val);
    QByteArray genGetOutPE(int key);
    QByteArray genSetOutPE(int key, int val);
    QByteArray genGetOutSW(int key);
    QByteArray genSetOutSW(int key, int val);
    QByteArray genGetRXEQ(int key);
    QByteArray genSetRXEQ(int key, int val);
    // System
    QByteArray genGetBeepEn();
    QByteArray genSetBeepEn(bool val);
    QByteArray genBeepONOnce();
    QByteArray genResetFactory();
    // RX/TX boards
    QByteArray genReadRXTXInfo(int port);
    QByteArray genRxTxResetFactory(int port);
    QByteArray genSetRXTXResolution(int port, int resolutionindex);
    QByteArray genGetRXTXResolution(int port);
    QByteArray genSetRXTXAudioSelect(int port, int audioindex);
    QByteArray genSetRXTXBrighntess(int port, int brightness);
    QByteArray genSetRXTXContrast(int port, int contrast);
    QByteArray genSetRXTXSharpness(int port, int sharpness);
    QByteArray genSetRXTXColoTempR(int port, int value);
    QByteArray genSetRXTXColoTempG(int port, int value);
    QByteArray genSetRXTXColoTempB(int port, int value);
    QByteArray genSetVideoWallGap(int port, int hgap, int vgap);
    QByteArray genSetRXTXVideoWall(int port, int Htotal, int Vtotal, int Hpos, int Vpos, int Group);
    // Subtitles
    QByteArray genSetSubtitleEnable(int port, int enable);
    QByteArray genSetSubtitleColor(int port, int color);
    QByteArray genSetSubtitlePosition(int port, int pos);
    QByteArray genSetSubtitleScrolling(int port, int mov);
    QByteArray genSetSubtitleBGColor(int port, int bg);
    QByteArray genSetSubtitleAlpha(int port, int alpha);
    QByteArray genSetSubtitleTXT(int port, const QString &escaped);
    // HDMI audio insertion
    QByteArray genSetSetHDMIAudioInsert(int port, int audio);
    QByteArray genGetSetHDMIAudioInsert(int port);
    // Splitter models
    QByteArray genSetDisplayMode(int mode);
    QByteArray genSetSplitterMode(int mode);
    QByteArray genSetSpliceMode(int mode);
    QByteArray genSetRelution(int mode);
    QByteArray genSetRotate(int mode);
    QByteArray genSetMirror(int window, int mode);
    QByteArray genSetAudioSelecct(int mode);
    QByteArray genSetAudioAnalogOrHDMI(int port, int mode);
    QByteArray genGetAudioAnalogOrHDMI(int port);

    // Reply parser: consumes every complete CR LF line at the front of data.
    void AnalyzeData(QByteArray &data);
    void analyzeCommand(QByteArray &cmd);

    // Free text must not carry CR or LF: it would reach the device as two commands.
    static QString singleLine(QString text);
    // Fills %1..%n in one pass, so an argument holding "%2" stays as it is.
    static QString fill(const QString &tmpl, const QStringList &args);

private:
    QByteArray build(int command, const QStringList &args);
    QByteArray buildRepeated(int command, const QStringList &headArgs, const QList<QStringList> &items);

    // Reply handlers, one per keyword; see the keyword table in commandadapter.cpp.
    void onSWS(const QString &text, const QStringList &fields);
    void onOutPutST(const QString &text, const QStringList &fields);
    void onIP(const QString &text, const QStringList &fields);
    void onIPMask(const QString &text, const QStringList &fields);
    void onIPGateWay(const QString &text, const QStringList &fields);
    void onServiceType(const QString &text, const QStringList &fields);
    void onServiceNum(const QString &text, const QStringList &fields);
    void onOutPE(const QString &text, const QStringList &fields);
    void onOutSW(const QString &text, const QStringList &fields);
    void onRXEQ(const QString &text, const QStringList &fields);
    void onEDIDData(const QString &text, const QStringList &fields);
    void onBeepEn(const QString &text, const QStringList &fields);
    void onGetReadRXTXInfo(const QString &text, const QStringList &fields);
    void onGetHDMIAudioInsert(const QString &text, const QStringList &fields);
    void onDisplayMode(const QString &text, const QStringList &fields);
    void onSplitterMode(const QString &text, const QStringList &fields);
    void onSpliceMode(const QString &text, const QStringList &fields);
    void onResolution(const QString &text, const QStringList &fields);
    void onRXRotate(const QString &text, const QStringList &fields);
    void onTXMirror(const QString &text, const QStringList &fields);
    void onAudioSelHA(const QString &text, const QStringList &fields);
    void onSlipterAudio(const QString &text, const QStringList &fields);
    void onOutRes(const QString &text, const QStringList &fields);

    void onIdentity(const QString &text);

    struct KeywordEntry;
    static const KeywordEntry kKeywords[];

    // The last routing report and the table built from it, and the table's
    // objects by their JSON text for the reports that follow.
    static constexpr int MaxCachedRouteObjects = 1024;
    QString m_lastSwsText;
    QJsonArray m_lastSws;
    QHash<QByteArray, QJsonValue> m_swsObjects;
};
