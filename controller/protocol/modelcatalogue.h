#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The device names its model in its identity line. This catalogue is the one
// place that knows each model's matrix size and every model gate of the pages.
class ModelCatalogue : public QObject
{
    Q_OBJECT
public:
    enum Gate {
        SevenTabSet,              // header offers the Videowall tab
        StaggeredOutputSwitching, // outputs opened/closed one after another
        TxSwing,                  // "TX Swing" row
        PESetting,                // "PE Mode" row
        PESWREBlock,              // the Output Setting box
        AnalogAudioSelect,        // HDMI or analog audio row
        OutPortSetting,           // HDMI audio rows and the OutPort Setting box
        HDMIAudioInsert,          // the Audio Select box
        SubtitleSetting,          // the Subtitle Setting box
        SplitterOrSplice,         // the Mode Select box
        EdidNumberingFromOne,     // EDID source list starts at 1
        EdidGroup1080p,           // six built-in EDID entries
        EdidGroup4K60,            // ten built-in entries ending with 4K60
        EdidGroup4K30,            // ten built-in entries ending with 4K30 DTS
        PESwingDefaults,          // PE default 4, swing 0..15 default 15
        BoardSettingsPanel,       // Input/Output board panels of the Custom page
    };
    Q_ENUM(Gate)

    explicit ModelCatalogue(QObject *parent = nullptr) : QObject(parent) {}

    struct MatrixSize {
        int inputs = 0;
        int outputs = 0;
    };

    // Identity lines the station recognises (ZX01..ZX52); false for any other text.
    static bool recognise(const QString &id, MatrixSize *size);
    // Whether the gate is open for the given mode (closed for the empty mode).
    static bool gateOpen(Gate gate, const QString &mode);
    // Every model id the catalogue names, recognised or not.
    static QStringList allModelIds();

    // For the pages: they ask here instead of repeating id lists.
    Q_INVOKABLE bool isOpen(int gate, const QString &mode) const
    {
        return gateOpen(static_cast<Gate>(gate), mode);
    }
    Q_INVOKABLE bool hasSevenTabs(const QString &mode) const { return gateOpen(SevenTabSet, mode); }
    Q_INVOKABLE int inputsOf(const QString &id) const;
    Q_INVOKABLE int outputsOf(const QString &id) const;
    Q_INVOKABLE bool isRecognised(const QString &id) const { return recognise(id, nullptr); }
    Q_INVOKABLE QStringList modelIds() const { return allModelIds(); }

    // Registers the catalogue for QML as the singleton Tarvex.Protocol/Catalogue.
    static void registerQmlType();
};
