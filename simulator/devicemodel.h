#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

// What the simulated switcher knows about itself: its model and every value
// the station can read or write. Written from the device's point of view and
// sharing no code with the station.
struct DeviceProfile {
    QString id;
    int inputs = 0;
    int outputs = 0;
    int firstEdidIndex = 1;      // USER1's index
    QStringList builtInEdids;    // names, in index order after the output slots

    static bool lookup(const QString &id, DeviceProfile *out);
    static QStringList knownIds();
};

class DeviceModel
{
public:
    explicit DeviceModel(const DeviceProfile &profile);

    struct Scene {
        bool stored = false;
        QVector<int> routing;
        QVector<bool> outputOn;
    };

    // Handles one command line (without CR LF) and returns the reply lines
    // (without CR LF). `events` collects what the device does beyond replying
    // ("beep", "reset", "loop-start", "loop-stop").
    QStringList handle(const QString &line, QStringList *events);

    // Unsolicited changes and scene loop steps.
    QStringList frontPanelChange(int seed);
    QStringList stepSceneLoop();
    bool loopRunning() const { return !m_loop.isEmpty(); }
    int loopIntervalMs() const;

    const DeviceProfile &profile() const { return m_profile; }
    QString routingLine() const;
    QString outputLine() const;
    QByteArray edid(int index) const;
    static QByteArray makeEdid(int variant, const QString &name);

private:
    QJsonObject &board(int port);
    QString boardLine(int port);
    void resetState();

    DeviceProfile m_profile;
    QVector<int> m_routing;        // input per output
    QVector<bool> m_outputOn;
    QVector<Scene> m_scenes;       // 1..16 at 0..15
    QVector<QPair<int, int>> m_loop;   // (scene 0-based, interval s)
    int m_loopPos = 0;
    QMap<int, QByteArray> m_userEdid;  // writable slots
    QVector<int> m_inputEdid;          // EDID source chosen per input
    QMap<int, int> m_outPE, m_outSW, m_rxEQ, m_hdmiAudioInsert, m_audioHdmiOrAnalog;
    QMap<int, QJsonObject> m_boards;
    QMap<int, QMap<QString, QString>> m_subtitles;
    bool m_beep = true;
    QString m_ip = QStringLiteral("192.168.0.80");
    QString m_mask = QStringLiteral("255.255.255.0");
    QString m_gateway = QStringLiteral("192.168.0.1");
    QString m_lcd1 = QStringLiteral("HDMI MATRIX");
    QString m_lcd2 = QStringLiteral("V1.0");
    int m_displayMode = 0, m_splitterMode = 0, m_spliceMode = 0, m_resolution = 0, m_rotate = 0;
    int m_mirrorWindow = 1, m_mirrorMode = 0, m_splitterAudio = 0;
};
