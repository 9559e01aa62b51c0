/*
 * Answers two questions about a model id from two static tables: its matrix size, from kSizes, and
 * whether a page gate is open for it, from kGates. recognise and allModelIds re-split the
 * blank-separated id strings on each call rather than caching them. gateOpen applies the
 * membership rule of the gate's row, and the NoneOfGates rule calls gateOpen again for the gates
 * it excludes. The Q_INVOKABLE members only forward to the static functions, so instances hold no
 * state.
 */
#include "modelcatalogue.h"

#include <QQmlEngine>
#include <QVector>

namespace {

struct SizeRow {
    int inputs;
    int outputs;
    const char *ids;   // blank-separated model ids
};

// Identity line -> matrix size. ZX53 and ZX54 are named by page gates only.
const SizeRow kSizes[] = {
    {8, 8, "ZX01 ZX02 ZX03 ZX04 ZX05 ZX06 ZX07 ZX08 ZX09 ZX10 ZX11 ZX12 ZX13 ZX14 ZX15"},
    {4, 4, "ZX16 ZX17 ZX18 ZX19 ZX20 ZX21 ZX22 ZX23 ZX24 ZX25 ZX26 ZX27 ZX28 ZX29 ZX30 "
           "ZX31 ZX32 ZX33 ZX34 ZX35 ZX36 ZX37 ZX38"},
    {16, 16, "ZX39 ZX40 ZX41 ZX42 ZX43 ZX44 ZX45 ZX46"},
    {8, 16, "ZX47 ZX48"},
    {4, 12, "ZX49 ZX50"},
    {32, 32, "ZX51"},
    {36, 36, "ZX52"},
};
// These ids are in allModelIds but not in kSizes, so recognise rejects them, yet AllExcept and
// NoneOfGates gates can still open for them; ZX53, for example, opens PESWREBlock.
const char kUnrecognised[] = "ZX53 ZX54";

enum class Membership {
    Listed,       // open for the ids listed
    AllExcept,    // open for every catalogued id except those listed
    NoneOfGates,  // open for every catalogued id that opens none of the listed gates
};

struct GateRow {
    ModelCatalogue::Gate gate;
    Membership membership;
    const char *ids;
    QVector<ModelCatalogue::Gate> others;
};

// gateOpen stops at the first row for a gate, so a second row for the same gate would never be
// read, and a gate without a row stays closed.
const GateRow kGates[] = {
    {ModelCatalogue::SevenTabSet, Membership::Listed,
     "ZX10 ZX11 ZX12 ZX13 ZX15 ZX25 ZX42 ZX45 ZX46 ZX51 ZX52", {}},
    {ModelCatalogue::StaggeredOutputSwitching, Membership::Listed, "ZX20", {}},
    {ModelCatalogue::TxSwing, Membership::Listed,
     "ZX04 ZX05 ZX08 ZX09 ZX14 ZX15 ZX21 ZX22 ZX29 ZX32 ZX43 ZX44 ZX47 ZX48 ZX49 ZX50 ZX54", {}},
    {ModelCatalogue::PESetting, Membership::Listed,
     "ZX01 ZX02 ZX03 ZX06 ZX07 ZX10 ZX11 ZX12 ZX13 ZX14 ZX16 ZX17 ZX18 ZX21 ZX22 ZX25 ZX26 "
     "ZX30 ZX31 ZX35 ZX36 ZX37 ZX38 ZX39 ZX40 ZX41 ZX42 ZX51 ZX52 ZX53", {}},
    {ModelCatalogue::PESWREBlock, Membership::AllExcept, "ZX45 ZX46", {}},
    {ModelCatalogue::AnalogAudioSelect, Membership::Listed, "ZX35 ZX36", {}},
    {ModelCatalogue::OutPortSetting, Membership::Listed, "ZX15 ZX45 ZX46 ZX54", {}},
    {ModelCatalogue::HDMIAudioInsert, Membership::Listed, "ZX14 ZX21 ZX22", {}},
    {ModelCatalogue::SubtitleSetting, Membership::Listed,
     "ZX10 ZX12 ZX13 ZX25 ZX42 ZX51 ZX52 ZX53", {}},
    {ModelCatalogue::SplitterOrSplice, Membership::Listed, "ZX35 ZX36 ZX37 ZX38", {}},
    {ModelCatalogue::EdidNumberingFromOne, Membership::Listed, "ZX42 ZX45 ZX46", {}},
    {ModelCatalogue::EdidGroup1080p, Membership::Listed, "ZX10 ZX12 ZX13 ZX25 ZX42 ZX51 ZX52", {}},
    {ModelCatalogue::EdidGroup4K60, Membership::Listed,
     "ZX14 ZX19 ZX20 ZX21 ZX22 ZX23 ZX33 ZX34", {}},
    {ModelCatalogue::EdidGroup4K30, Membership::NoneOfGates, "",
     {ModelCatalogue::EdidGroup1080p, ModelCatalogue::EdidGroup4K60}},
    {ModelCatalogue::PESwingDefaults, Membership::Listed, "ZX14 ZX21 ZX22", {}},
    {ModelCatalogue::BoardSettingsPanel, Membership::Listed,
     "ZX10 ZX12 ZX13 ZX25 ZX42 ZX51 ZX52", {}},
};

// SkipEmptyParts makes the empty string give an empty list, so a row with "" lists no id, and
// doubled blanks give no empty entries.
QStringList split(const char *ids)
{
    return QString::fromLatin1(ids).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// Ids come in table order, size rows first and then the unrecognised ones.
QStringList ModelCatalogue::allModelIds()
{
    QStringList ids;
    for (const SizeRow &row : kSizes)
        ids += split(row.ids);
    ids += split(kUnrecognised);
    return ids;
}

// The first size row containing the id wins; on a miss *size is left untouched, and a null size
// only tests membership.
bool ModelCatalogue::recognise(const QString &id, MatrixSize *size)
{
    for (const SizeRow &row : kSizes) {
        if (split(row.ids).contains(id)) {
            if (size)
                *size = MatrixSize{row.inputs, row.outputs};
            return true;
        }
    }
    return false;
}

bool ModelCatalogue::gateOpen(Gate gate, const QString &mode)
{
    // An empty mode is rejected before any rule runs, which keeps the two catalogue-wide rules
    // closed for it as well.
    if (mode.isEmpty())
        return false;
    for (const GateRow &row : kGates) {
        if (row.gate != gate)
            continue;
        switch (row.membership) {
        case Membership::Listed:
            return split(row.ids).contains(mode);
        case Membership::AllExcept:
            return allModelIds().contains(mode) && !split(row.ids).contains(mode);
        // For EdidGroup4K30, ZX14 opens EdidGroup4K60, so it gets false here; ZX01 opens neither
        // excluded gate, so it gets true.
        case Membership::NoneOfGates:
            if (!allModelIds().contains(mode))
                return false;
            for (Gate other : row.others)
                if (gateOpen(other, mode))
                    return false;
            return true;
        }
    }
    return false;
}

int ModelCatalogue::inputsOf(const QString &id) const
{
    // An unrecognised id keeps the default MatrixSize, but the ternary returns 0 in that case
    // anyway.
    MatrixSize s;
    return recognise(id, &s) ? s.inputs : 0;
}

int ModelCatalogue::outputsOf(const QString &id) const
{
    MatrixSize s;
    return recognise(id, &s) ? s.outputs : 0;
}

void ModelCatalogue::registerQmlType()
{
    // The factory builds a fresh ModelCatalogue for each engine that asks, which is harmless
    // because the answers come only from the static tables.
    qmlRegisterSingletonType<ModelCatalogue>("Tarvex.Protocol", 1, 0, "Catalogue",
                                             [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                 return new ModelCatalogue;
                                             });
}
