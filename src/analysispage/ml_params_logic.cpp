/*
 * Keeps the layer grid of the multi-layer parameters as rows of text and moves the values between
 * it and the solution FHS. Layers alternate: even concept indices are aquitards or boundaries, odd
 * ones aquifers, and grid row = concept index + 1, so n aquifers give 2n + 1 layers and 2n + 2
 * rows with the header. UpdateUI writes the rows from FHS and drops what was typed;
 * KeepTypedValues therefore has to run before a change of layers, and GridToSolution checks the
 * grid and stores it at the end. FTyped remembers which cells the user changed, so that the others
 * keep their stored precision.
 */
#include "analysispage/ml_params_logic.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <memory>

#include "controls/typed_number_check.h"
#include "model/format_float.h"
#include "model/well.h"
#include "platform/prompts.h"

namespace {

constexpr double DefaultTransmissivity = 0.001; // m²/s
constexpr double DefaultStorage = 0.0001;
constexpr double DefaultResistance = 8640000.0; // s, 100 days
constexpr double DefaultAqtStorage = 0.0001;

QString tr(const char *text)
{
    return QCoreApplication::translate("TMLParamsModel", text);
}

// A number of the grid: four significant digits, an exponent of at least
// four digits ("1.44E0005").
QString GridNumber(double value) { return FloatToStrF(value, ffGeneral, 4, 9); }

// Equal units skip the conversion. Storage has no unit, and its callers pass CIllegalConvType
// twice, a pair that must not reach Convert.
double ToSI(double value, TConvType unit, TConvType siUnit)
{
    return unit == siUnit ? value : Convert(value, unit, siUnit);
}

// Resizes a vector, new entries 0.
void Resize(TVec &v, int n)
{
    // The old size has to be read before the resize, because conservativeResize leaves added
    // entries uninitialised and only the tail beyond it is set to zero. Shrinking just cuts the
    // end.
    const Eigen::Index old = v.size();
    v.conservativeResize(n);
    if (n > old)
        v.tail(n - old).setZero();
}

} // namespace

// Only stores its arguments; the rows are filled by UpdateUI.
TMLParamsModel::TMLParamsModel(THemkerSolution &HS, TConvType UnitTime, TConvType UnitTra, QList<TWell *> Wells)
    : FHS(HS), FUnitTime(UnitTime), FUnitTra(UnitTra), FWells(std::move(Wells))
{
}

QString TMLParamsModel::LayerTypeDesc(TAquiferLayerType AType, TAquitardPosition Pos)
{
    return ::LayerTypeDesc(AType, Pos);
}

TColor TMLParamsModel::LayerTypeColor(TAquiferLayerType AType)
{
    switch (AType) {
    case alAquiclude:
        return RGB(211, 211, 211);
    case alAquitardNoS:
    case alAquitard:
    case alAquitardBounded:
        return RGB(255, 255, 240);
    case alAquifer:
    case alPumpedAquifer:
        return RGB(173, 216, 230);
    }
    return clNone;
}

bool TMLParamsModel::ValidCell(int Row, int Col) const
{
    return Row >= 0 && Row < RowCount() && Col >= 0 && Col < ColCount;
}

QString TMLParamsModel::Cell(int Row, int Col) const
{
    return ValidCell(Row, Col) ? FRows[Row].Text[Col] : QString();
}

// Gives 1 for an ordinary cell, the width of the span for its first cell and 0 for a cell covered
// by it. In an impermeable row the span starts at colT with a count of 3, so colT gives 3 and the
// next two columns give 0.
int TMLParamsModel::ColumnSpan(int Row, int Col) const
{
    if (!ValidCell(Row, Col))
        return 1;
    const TRow &row = FRows[Row];
    if (row.SpanCount == 0 || Col < row.SpanStart || Col >= row.SpanStart + row.SpanCount)
        return 1;
    return Col == row.SpanStart ? row.SpanCount : 0;
}

TAquiferLayerType TMLParamsModel::LayerType(int Row) const
{
    const int layer = Row - 1;
    const TConceptModel &model = FHS.ConcepModel();
    // The header row and rows past the model count as an aquiclude, the kind for which
    // CellEditable allows nothing.
    return layer >= 0 && layer < static_cast<int>(model.size()) ? model[layer] : alAquiclude;
}

TColor TMLParamsModel::RowColor(int Row) const
{
    return Row >= 1 && Row < RowCount() ? LayerTypeColor(LayerType(Row)) : clNone;
}

// Which cells take input depends on the current kind of the layer, so toggling a layer can close a
// cell that was just typed in. An aquifer takes T, S and wells, an aquitard without storage only
// c, the other aquitards S and c, and an aquiclude nothing.
bool TMLParamsModel::CellEditable(int Row, int Col) const
{
    if (Row < 1 || Row >= RowCount() || Col < 1 || Col >= ColCount)
        return false;
    if (IsAquiferRow(Row))
        return Col == colT || Col == colS || Col == colWells;
    switch (LayerType(Row)) {
    case alAquitardNoS:
        return Col == colC;
    case alAquitard:
    case alAquitardBounded:
        return Col == colS || Col == colC;
    default:
        return false;
    }
}

void TMLParamsModel::SetCell(int Row, int Col, const QString &Text)
{
    // Wells are set through SetCellWells instead. Text equal to the present one returns before the
    // cell is marked, so opening and leaving an editor does not count as typing.
    if (!CellEditable(Row, Col) || Col == colWells || FRows[Row].Text[Col] == Text)
        return;
    FRows[Row].Text[Col] = Text;
    // The mark is what makes KeepTypedValues and GridToSolution take the value from the grid.
    FTyped.insert({Row, Col});
}

QString TMLParamsModel::TypedCellProblem(int Row, int Col, const QString &Text) const
{
    // An empty result means no objection, so cells that hold no number are passed as well.
    if (!CellEditable(Row, Col) || (Col != colT && Col != colS && Col != colC))
        return {};
    // The message names the layer (its row and kind) and the column, as
    // every refused number does, with the range of the layer's parameter
    // that the multi-layer method fits: T 1e-12 to 10 m²/s, S 1e-7 to 0.5,
    // c 1 s to 1e16 s, in the units the grid shows.
    const QString layer = QString(FRows[Row].Text[colLayer]).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
    const QString field = tr("Layer %1 (%2), %3").arg(Row).arg(layer, FRows[0].Text[Col]);
    if (const QString problem = TypedNumberProblem(field, Text); !problem.isEmpty())
        return problem;
    double value = 0;
    TryStrToFloat(Text, value);
    // This is the range of S, which has no unit; for T and c it is replaced by limits converted to
    // the shown unit. With T in m²/d, 1e-12 to 10 m²/s becomes 8.64e-8 to 864000.
    TNumberRange range = TNumberRange::Between(1e-7, 0.5);
    if (Col == colT)
        range = TNumberRange::Between(Convert(1e-12, Units::m2_s, FUnitTra), Convert(10, Units::m2_s, FUnitTra));
    else if (Col == colC)
        range = TNumberRange::Between(Convert(1, Units::s, FUnitTime), Convert(1e16, Units::s, FUnitTime));
    return RangeProblem(field, Text, value, range);
}

const QList<TWell *> &TMLParamsModel::CellWells(int Row) const
{
    // A reference is returned, so the empty list has to outlive the call.
    static const QList<TWell *> none;
    return ValidCell(Row, colWells) ? FRows[Row].Wells : none;
}

void TMLParamsModel::SetCellWells(int Row, const QList<TWell *> &Wells)
{
    if (!IsAquiferRow(Row) || Row >= RowCount())
        return;
    FRows[Row].Wells.clear();
    // Wells that are not in FWells and repeats within the row are dropped. The same well in two
    // rows is accepted here; GridToSolution refuses it.
    for (TWell *well : Wells)
        if (FWells.contains(well) && !FRows[Row].Wells.contains(well))
            FRows[Row].Wells << well;
    FRows[Row].Text[colWells] = WellsText(FRows[Row].Wells);
}

QString TMLParamsModel::WellsText(const QList<TWell *> &Wells) const
{
    QStringList names;
    for (const TWell *well : Wells)
        names << well->Name();
    return names.join(u',');
}

// Brings the layer kinds and the vectors to the sizes that belong to the number of aquifers,
// keeping the entries that exist. UpdateUI relies on it, since it indexes them without further
// checks.
void TMLParamsModel::RepairModel()
{
    const int n = FHS.NumAquifers();
    TConceptModel &model = FHS.ConcepModel();
    const int old = static_cast<int>(model.size());
    // With two aquifers and an empty model the loop below yields aquitard, aquifer, aquitard,
    // aquifer, aquiclude. A model that is already long enough is only cut, and the loop does not
    // run.
    model.resize(2 * n + 1);
    // Layers added at the bottom: aquifers where aquifers belong, aquitards
    // between them and an aquiclude as the bottom boundary.
    for (int layer = old; layer <= 2 * n; ++layer)
        model[layer] = layer % 2 ? alAquifer : (layer == 2 * n ? alAquiclude : alAquitard);
    Resize(FHS.Storage(), n);
    Resize(FHS.Discharge(), n);
    Resize(FHS.AqtStorage(), n + 1);
    Resize(FHS.AqtResistance(), n + 1);
}

// With SetWellNames false the well lists and their texts stay as they are. Wells assigned in the
// grid reach FHS only in GridToSolution, so reading them from FHS again would lose them.
void TMLParamsModel::UpdateUI(bool SetWellNames)
{
    RepairModel();
    const int n = FHS.NumAquifers();
    FRows.resize(2 * n + 2);
    // The texts are about to be rewritten from FHS, so no cell counts as typed any more.
    FTyped.clear();
    for (TRow &row : FRows) {
        // Clearing stops before colWells when the wells are to stay; this needs colWells to be the
        // last column.
        const int last = SetWellNames ? ColCount : colWells;
        for (int c = 0; c < last; ++c)
            row.Text[c].clear();
        if (SetWellNames)
            row.Wells.clear();
        row.SpanStart = row.SpanCount = 0;
    }

    TRow &header = FRows[0];
    header.Text[colLayer] = tr("Layers\n(Click layer to toggle)");
    header.Text[colT] = Format("T [%s]", {ConvTypeToDescription(FUnitTra)});
    header.Text[colS] = QStringLiteral("S");
    header.Text[colC] = Format("c [%s]", {ConvTypeToDescription(FUnitTime)});
    header.Text[colWells] = tr("Wells");

    const TConceptModel &model = FHS.ConcepModel();
    for (int k = 0; k < n; ++k) {
        // Aquifer k is layer 2k + 1 and stands one row further down: k = 1 is layer 3 in row 4.
        TRow &row = FRows[2 * k + 2];
        row.Text[colLayer] = LayerTypeDesc(model[2 * k + 1], apInterjacent);
        row.Text[colT] = GridNumber(Convert(FHS.Transmissivity()[k], Units::m2_s, FUnitTra));
        row.Text[colS] = GridNumber(FHS.Storage()[k]);
        if (SetWellNames) {
            for (int i = 0; i < FHS.UsedWells()->Count(); ++i) {
                // Used wells without a position or a well are skipped, and a well that occurs
                // twice for this aquifer is listed once.
                const TWellPosition *position = FHS.UsedWell(i);
                if (position && position->ConceptIndex() == 2 * k + 1 && position->Well() &&
                    !row.Wells.contains(position->Well()))
                    row.Wells << position->Well();
            }
            row.Text[colWells] = WellsText(row.Wells);
        }
    }
    // There is one more of these layers than there are aquifers, hence the <=: j = 0 is the top
    // boundary and j = n the bottom one.
    for (int j = 0; j <= n; ++j) {
        TRow &row = FRows[2 * j + 1];
        const TAquiferLayerType type = model[2 * j];
        const TAquitardPosition pos = j == 0 ? apTop : (j == n ? apBottom : apInterjacent);
        row.Text[colLayer] = LayerTypeDesc(type, pos);
        const QString resistance = GridNumber(Convert(FHS.AqtResistance()[j], Units::s, FUnitTime));
        if (type == alAquiclude) {
            // Three columns are merged from colT on for the word "impermeable"; the stored storage
            // and resistance are not shown.
            row.SpanStart = colT;
            row.SpanCount = 3;
            row.Text[colT] = tr("impermeable");
        } else if (type == alAquitardNoS) {
            // Without storage only c is shown, and the two columns from colT on are merged.
            row.SpanStart = colT;
            row.SpanCount = 2;
            row.Text[colC] = resistance;
        } else {
            row.Text[colS] = GridNumber(FHS.AqtStorage()[j]);
            row.Text[colC] = resistance;
        }
    }
}

// Saves typed values into FHS before the rows are rewritten. Text that is no number or is negative
// is passed over without a message and leaves the stored value; the message comes from
// GridToSolution.
void TMLParamsModel::KeepTypedValues()
{
    // The grid may still show fewer layers than the working copy holds.
    const int n = std::min(FHS.NumAquifers(), (RowCount() - 2) / 2);
    auto read = [this](int row, int col, double &target, TConvType unit, TConvType siUnit) {
        double value = 0;
        // CellEditable looks at the present kind of the layer, so this has to run before the kind
        // is changed.
        if (FTyped.count({row, col}) && CellEditable(row, col) && TryStrToFloat(Cell(row, col), value) &&
            value >= 0)
            target = ToSI(value, unit, siUnit);
    };
    for (int k = 0; k < n; ++k) {
        read(2 * k + 2, colT, FHS.Transmissivity()[k], FUnitTra, Units::m2_s);
        read(2 * k + 2, colS, FHS.Storage()[k], CIllegalConvType, CIllegalConvType);
    }
    for (int j = 0; j <= n; ++j) {
        read(2 * j + 1, colS, FHS.AqtStorage()[j], CIllegalConvType, CIllegalConvType);
        read(2 * j + 1, colC, FHS.AqtResistance()[j], FUnitTime, Units::s);
    }
}

bool TMLParamsModel::ClickCell(int Row, int Col)
{
    if (Col != colLayer || Row < 1 || Row >= RowCount())
        return false;
    // Comes before the toggle: once a layer has become an aquitard without storage, an S typed for
    // it would no longer be read.
    KeepTypedValues();
    const int layer = Row - 1;
    TAquiferLayerType &type = FHS.ConcepModel()[layer];
    // An aquifer switches between plain and pumped, and an inner aquitard between with and without
    // storage. A boundary steps through the kinds by adding 1 and returns to alAquiclude after
    // alAquitardBounded, which ties it to the order of the enumerators.
    const bool boundary = layer == 0 || layer == static_cast<int>(FHS.ConcepModel().size()) - 1;
    // Several aquifers can be marked as pumped in between; GridToSolution insists on exactly one.
    if (IsAquiferRow(Row))
        type = type == alAquifer ? alPumpedAquifer : alAquifer;
    else if (boundary)
        type = static_cast<TAquiferLayerType>(type >= alAquitardBounded ? alAquiclude : type + 1);
    else
        type = type == alAquitardNoS ? alAquitard : alAquitardNoS;
    UpdateUI(false);
    return true;
}

void TMLParamsModel::SetNumAquifers(int N)
{
    N = std::clamp(N, MinAquifers, MaxAquifers);
    const int old = FHS.NumAquifers();
    if (N == old)
        return;
    // The typed cells are read while rows and vectors still have their old meaning.
    KeepTypedValues();
    TConceptModel &layers = FHS.ConcepModel();
    // The bottom boundary is remembered under the old number of aquifers, so that a later return
    // to that number can restore it. The size checks make sure that its entries exist.
    if (N > old && static_cast<int>(layers.size()) == 2 * old + 1 && FHS.AqtStorage().size() == old + 1 &&
        FHS.AqtResistance().size() == old + 1 && old >= MinAquifers)
        FBottomBefore[old] = {layers[2 * old], FHS.AqtStorage()[old], FHS.AqtResistance()[old]};
    // The bottom boundary as it was: more aquifers go in above it.
    const TAquiferLayerType bottomKind =
        static_cast<int>(layers.size()) > 2 * old && old >= 0 ? layers[2 * old] : alAquiclude;
    // Storage and resistance of the boundary are copied before the resizing and refilling below
    // overwrite them; missing entries count as 0.
    const double bottomStorage = old >= 0 && FHS.AqtStorage().size() > old ? FHS.AqtStorage()[old] : 0.0;
    const double bottomResistance = old >= 0 && FHS.AqtResistance().size() > old ? FHS.AqtResistance()[old] : 0.0;
    Resize(FHS.Transmissivity(), N);
    Resize(FHS.Storage(), N);
    Resize(FHS.Discharge(), N);
    Resize(FHS.AqtStorage(), N + 1);
    Resize(FHS.AqtResistance(), N + 1);
    TConceptModel &model = FHS.ConcepModel();
    model.resize(2 * N + 1, alAquiclude);
    if (N > old) {
        // Each added aquifer lies below an aquitard of its own, with the
        // defaults of a new layer; the old bottom boundary becomes such an
        // aquitard (its storage and resistance were those of a boundary) and
        // the boundary with its values moves to the new bottom.
        for (int k = std::max(old, 0); k < N; ++k) {
            // Going from 2 to 3 aquifers runs this for k = 2 only: layer 5 becomes the new
            // aquifer, and layer 4, the old bottom, an aquitard with default values. The boundary
            // then moves to layer 6, with its values at index 3.
            FHS.Transmissivity()[k] = DefaultTransmissivity;
            FHS.Storage()[k] = DefaultStorage;
            model[2 * k + 1] = alAquifer;
            FHS.AqtResistance()[k] = DefaultResistance;
            FHS.AqtStorage()[k] = DefaultAqtStorage;
            // Layer 0 is the top boundary and keeps its kind.
            if (k > 0)
                model[2 * k] = alAquitard;
        }
        model[2 * N] = bottomKind;
        FHS.AqtStorage()[N] = bottomStorage;
        FHS.AqtResistance()[N] = bottomResistance;
        // An aquiclude or a bounded aquitard is allowed only at the top and the bottom; between
        // them it becomes an ordinary aquitard.
        for (int layer = 1; layer < 2 * N; ++layer)
            if (model[layer] == alAquiclude || model[layer] == alAquitardBounded)
                model[layer] = alAquitard;
    } else if (const auto before = FBottomBefore.find(N); before != FBottomBefore.end()) {
        // After going from 2 to 3 and back to 2, layer 4 is the boundary again, with its former
        // kind, storage and resistance, in place of the aquitard it had become.
        model[2 * N] = before->second.Kind;
        FHS.AqtStorage()[N] = before->second.Storage;
        FHS.AqtResistance()[N] = before->second.Resistance;
    }
    UpdateUI(false);
}

// Note the order of the arguments: the column comes before the row, unlike in the other methods. A
// refused value shows a message and leaves its cell in FErrorCell. Zero is accepted.
bool TMLParamsModel::ReadGridValue(int Col, int Row, const QString &FieldName, double &Value)
{
    const QString text = Cell(Row, Col);
    QString caption;
    if (!TryStrToFloat(text, Value))
        caption = tr("Conversion error");
    else if (Value < 0)
        caption = tr("Range error, negative value");
    else
        return true;
    FErrorCell = {Row, Col};
    Prompts().MessageDlg(Format(tr("\"%s\" is not a valid %s"), {text, FieldName}), TMsgDlgType::mtError,
                         mbOK, caption);
    return false;
}

QList<TWell *> TMLParamsModel::DuplicatedWells() const
{
    QList<TWell *> seen, duplicated;
    // Aquifers stand in the even rows from 2 on. A well found in three of them is still reported
    // once.
    for (int row = 2; row < RowCount(); row += 2)
        for (TWell *well : FRows[row].Wells) {
            if (seen.contains(well) && !duplicated.contains(well))
                duplicated << well;
            seen << well;
        }
    return duplicated;
}

// Stops at the first problem with a message and false. Values are stored as each cell passes, so
// after false the earlier ones may already be in FHS.
bool TMLParamsModel::GridToSolution()
{
    // Stays at -1, -1 when the refusal concerns no single number, as with the pumped aquifer or a
    // duplicated well.
    FErrorCell = {-1, -1};
    const TConceptModel &model = FHS.ConcepModel();
    const auto pumped = std::count(model.begin(), model.end(), alPumpedAquifer);
    if (pumped != 1) {
        Prompts().MessageDlg(pumped == 0 ? tr("Select at least one aquifer as \"pumped aquifer\"")
                                         : tr("Select only a single aquifer as \"pumped aquifer\""),
                             TMsgDlgType::mtInformation, mbOK, QString());
        return false;
    }

    // A cell the user has not changed keeps the stored value exactly rather
    // than the four digits that the grid shows; it is still checked.
    auto store = [this](int row, int col, const QString &field, double &target, TConvType unit, TConvType siUnit) {
        double value = 0;
        if (!ReadGridValue(col, row, field, value))
            return false;
        // A stored 0.00123456 is shown as 0.001235; without the mark the longer value stays.
        if (FTyped.count({row, col}))
            target = ToSI(value, unit, siUnit);
        return true;
    };
    const int n = FHS.NumAquifers();
    // The wells are collected apart and handed over after the loop, so a refused T or S leaves the
    // former assignment in place.
    auto used = std::make_unique<TMRVObjectlist>(true);
    for (int k = 0; k < n; ++k) {
        const int row = 2 * k + 2;
        if (!store(row, colT, tr("transmissivity"), FHS.Transmissivity()[k], FUnitTra, Units::m2_s) ||
            !store(row, colS, tr("storage"), FHS.Storage()[k], CIllegalConvType, CIllegalConvType))
            return false;
        for (TWell *well : FRows[row].Wells)
            used->Add(std::make_unique<TWellPosition>(well, THemkerSolution::AquiferIndexToConceptIndex(k)));
    }
    FHS.SetUsedWells(std::move(used));
    for (int j = 0; j <= n; ++j) {
        const int row = 2 * j + 1;
        const TAquiferLayerType type = model[2 * j];
        // The S and c cells of an impermeable layer are empty and would fail the number check; its
        // stored values stay.
        if (type == alAquiclude)
            continue;
        // The S cell is hidden by the merged columns, so the storage is set to 0 rather than read.
        if (type == alAquitardNoS)
            FHS.AqtStorage()[j] = 0;
        else if (!store(row, colS, tr("storage"), FHS.AqtStorage()[j], CIllegalConvType,
                        CIllegalConvType))
            return false;
        if (!store(row, colC, tr("hydraulic resistance"), FHS.AqtResistance()[j], FUnitTime, Units::s))
            return false;
    }

    const QList<TWell *> duplicated = DuplicatedWells();
    if (!duplicated.isEmpty()) {
        Prompts().MessageDlg(Format(tr("The well \"%s\" is assigned to more than one aquifer."),
                                    {duplicated.first()->Name()}),
                             TMsgDlgType::mtError, mbOK, tr("Duplicated well assignment"));
        return false;
    }
    return true;
}

void TMLParamsModel::ToggleLock(int Row, int Col)
{
    if (!ValidCell(Row, Col))
        return;
    // erase returns how many entries it removed: 0 means that the cell was not locked, and it is
    // locked now.
    if (!FLocks.erase({Row, Col}))
        FLocks.insert({Row, Col});
}
