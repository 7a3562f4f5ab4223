#include "datapages/data_page_logic.h"
#include "datapages/grid_cell_field.h"

#include <QCoreApplication>

#include <bit>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "analysis/test_obj.h"
#include "controls/typed_number_check.h"
#include "model/data_correction.h"
#include "model/format_float.h"
#include "model/water_level.h"
#include "model/well.h"
#include "platform/typed_limits.h"

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("TFormMain", text);
}

QString WithUnit(const QString &caption, const QString &unit)
{
    return caption + QStringLiteral(" [") + unit + QLatin1Char(']');
}

// Equal values, or both missing.
bool SameValue(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The number of rows a grid shows for count points: 100 empty rows follow.
constexpr int EmptyRows = 100;

// The grid emptied to its headers' row and the rows of count points: no
// text, no row object, no header object.
void ResetGrid(TDataGridModel &grid, int count, int cols)
{
    grid.SetRowSource(nullptr, 1);
    grid.SetColCount(cols);
    grid.SetRowCount(count + EmptyRows + 1);
    grid.ClearRect({0, 0, cols - 1, grid.RowCountAll() - 1});
}

} // namespace

double ReferenceDatum(const TWell *well, TCoordinateSystem cs, TConvType unitL)
{
    if (!well || (cs != csSealevel && cs != csBenchmark))
        return NaN;
    const double metres = cs == csSealevel ? well->Altitude() : well->BenchmarkAlt();
    return std::isnan(metres) ? NaN : Convert(metres, Units::m, unitL);
}

bool ReferenceAvailable(const TWell *well, TCoordinateSystem cs)
{
    if (cs != csSealevel && cs != csBenchmark)
        return true;
    return well && !std::isnan(cs == csSealevel ? well->Altitude() : well->BenchmarkAlt());
}

QString MissingDatumMessage(const TWell *well, TCoordinateSystem cs)
{
    const QString name = well ? well->Name() : QString();
    return cs == csBenchmark ? Format(Tr(QT_TRANSLATE_NOOP("TFormMain", "There is no benchmark value for %s. Go to the wells table and enter "
                                         "Benchmark before switching the coordinate system.")),
                                      {name})
                             : Format(Tr(QT_TRANSLATE_NOOP("TFormMain", "There is no amsl value for %s. Go to the wells table and enter Elevation "
                                         "(amsl) before switching the coordinate system.")),
                                      {name});
}

double TLevelReference::Shown(double stored) const
{
    switch (System) {
    case csSealevel:
    case csBenchmark:
        return Datum - stored;
    case csDrawdown:
        return stored - Static;
    default:
        return stored;
    }
}

double TLevelReference::Stored(double shown) const
{
    switch (System) {
    case csSealevel:
    case csBenchmark:
        return Datum - shown;
    case csDrawdown:
        return shown + Static;
    default:
        return shown;
    }
}

double TLevelReference::ShownStatic(double stored) const
{
    return System == csDrawdown ? stored : Shown(stored);
}

double TLevelReference::StoredStatic(double shown) const
{
    return System == csDrawdown ? shown : Stored(shown);
}

TLevelReference LevelReference(TCoordinateSystem cs, const TWell *well, double staticLevel, TConvType unitL)
{
    return {cs, ReferenceDatum(well, cs, unitL), staticLevel};
}

QString GridNumberText(double value)
{
    return std::isnan(value) ? QString() : FloatToStr(value);
}

QString GridPairText(double value)
{
    return std::isnan(value) ? QString() : FloatToStrF(value, ffGeneral, 7, 0);
}

QString GridMatrixText(double value)
{
    return std::isnan(value) ? QString() : FormatFloat("0.####", value);
}

bool ReadGridNumber(const QString &text, double &value)
{
    // Values whose use overflows count as no number, as do INF and NAN.
    double v = 0;
    if (text.trimmed().isEmpty() || !TryStrToFloat(text, v, FormatSettings()) || !UsableTypedNumber(v))
        return false;
    value = v;
    return true;
}

// ---------------------------------------------------------------------------

TSnapshotRowSource::TSnapshotRowSource(TMtx values, std::vector<TObject *> objects, TTextOf textOf)
    : FValues(std::move(values)), FObjects(std::move(objects)), FTextOf(textOf)
{
}

int TSnapshotRowSource::RowCount() const
{
    return static_cast<int>(FValues.rows());
}

QString TSnapshotRowSource::Text(int col, int index) const
{
    if (col < 1 || col > FValues.cols() || index < 0 || index >= FValues.rows())
        return {};
    const double v = FValues(index, col - 1);
    return FTextOf(v);
}

TObject *TSnapshotRowSource::Object(int index) const
{
    return index >= 0 && index < static_cast<int>(FObjects.size()) ? FObjects[static_cast<size_t>(index)] : nullptr;
}

namespace {

// The key of a value for equality as SameValue tells it: every NaN alike,
// -0 as 0.
std::uint64_t ValueKey(double v)
{
    if (std::isnan(v))
        return 0x7ff8000000000000ULL;
    if (v == 0)
        v = 0;
    return std::bit_cast<std::uint64_t>(v);
}

} // namespace

std::vector<TDatapoint *> MatchRowsToPoints(const TDatalist &series, const TMtx &matrix)
{
    std::vector<TDatapoint *> rows(static_cast<size_t>(matrix.rows()), nullptr);
    if (matrix.cols() < 2)
        return rows;
    // The rows follow the points in order, most often one to one: the next
    // point is tried first. A row that is not the next point (a filter
    // dropped or averaged points) is looked up by its time among the
    // points, so that a million rows match in time linear in the rows.
    std::unordered_multimap<std::uint64_t, int> byX;
    int next = 0;
    for (Eigen::Index r = 0; r < matrix.rows(); ++r) {
        const double x = matrix(r, 0), y = matrix(r, 1);
        if (next < series.Count()) {
            TDatapoint *p = series.Point(next);
            if (SameValue(p->X(), x) && SameValue(p->Y(), y)) {
                rows[static_cast<size_t>(r)] = p;
                ++next;
                continue;
            }
        }
        if (byX.empty() && series.Count() > 0) {
            byX.reserve(static_cast<size_t>(series.Count()));
            for (int i = 0; i < series.Count(); ++i)
                byX.emplace(ValueKey(series.Point(i)->X()), i);
        }
        // The first point from next on with the row's time and level.
        int found = -1;
        const auto [first, last] = byX.equal_range(ValueKey(x));
        for (auto it = first; it != last; ++it)
            if (it->second >= next && (found < 0 || it->second < found) && SameValue(series.Point(it->second)->Y(), y))
                found = it->second;
        if (found >= 0) {
            rows[static_cast<size_t>(r)] = series.Point(found);
            next = found + 1;
        }
    }
    return rows;
}

// ---------------------------------------------------------------------------
// Discharge grid

void FillDischargeGridModel(TDataGridModel &grid, const TDatalist &series, const TLevelReference *ref,
                            const TDischargeHeaders &units)
{
    const int n = series.Count();
    const bool levels = ref != nullptr;
    const bool drawdownColumn = levels && ref->System != csDrawdown;
    grid.BeginUpdate();
    ResetGrid(grid, n, drawdownColumn ? 4 : 3);
    if (levels) {
        grid.SetCells(1, 0, Format("Q [%s]", {units.Discharge}));
        grid.SetCells(2, 0, Format(ref->System == csDrawdown ? "s [%s]" : "wl [%s]", {units.Length}));
        if (drawdownColumn)
            grid.SetCells(3, 0, Format("s [%s]", {units.Length}));
    } else {
        grid.SetCells(1, 0, WithUnit(Tr(QT_TRANSLATE_NOOP("TFormMain", "Time")), units.Time));
        grid.SetCells(2, 0, WithUnit(Tr(QT_TRANSLATE_NOOP("TFormMain", "Discharge")), units.Discharge));
    }
    TMtx values(n, grid.ColCount() - 1);
    std::vector<TObject *> objects(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        TDatapoint *p = series.Point(i);
        values(i, 0) = p->X();
        values(i, 1) = levels ? ref->Shown(p->Y()) : p->Y();
        if (drawdownColumn)
            values(i, 2) = p->Y() - ref->Static;
        objects[static_cast<size_t>(i)] = p;
    }
    // The pairs of discharge and level are results of the step analysis:
    // their digits beyond the measured precision would only hide the values.
    grid.SetRowSource(std::make_shared<TSnapshotRowSource>(std::move(values), std::move(objects),
                                                           levels ? &GridPairText : &GridNumberText),
                      1);
    grid.NumberRows();
    grid.EndUpdate();
}

// ---------------------------------------------------------------------------
// Water-level grid

QString CorrectionHeader(const QString &name, const QString &lengthName, bool global)
{
    return QStringLiteral("<a href=\"%1\">%2</a> <a href=\"delete\"><IMG src=\"qrc:/images/mrv/delete_16.png\" "
                          "align=\"center\"></a>")
        .arg(global ? QStringLiteral("global") : QStringLiteral("local"),
             WithUnit(name, lengthName).toHtmlEscaped());
}

std::vector<TWaterlevelColumn> WaterlevelBaseColumns(const TTest &test, const QString &lengthName,
                                                     const QString &timeName)
{
    std::vector<TWaterlevelColumn> cols;
    cols.push_back({WithUnit(Tr(QT_TRANSLATE_NOOP("TFormMain", "Time")), timeName), nullptr});
    if (test.CoordinateSystem() == csDrawdown) {
        cols.push_back({WithUnit(Tr(QT_TRANSLATE_NOOP("TFormMain", "Drawdown")), lengthName), nullptr});
    } else {
        cols.push_back({WithUnit(Tr(QT_TRANSLATE_NOOP("TFormMain", "Water Level")), lengthName), nullptr});
        cols.push_back({test.IsSlugtest() ? Format(Tr(QT_TRANSLATE_NOOP("TFormMain", "Change in WL [%s]")), {lengthName})
                                          : WithUnit(Tr(QT_TRANSLATE_NOOP("TFormMain", "Drawdown")), lengthName),
                        nullptr});
    }
    return cols;
}

std::vector<TWaterlevelColumn> WaterlevelColumns(const TTest &test, const TTimeWaterlevel &series, QString lengthName,
                                                 const QString &timeName)
{
    std::vector<TWaterlevelColumn> cols = WaterlevelBaseColumns(test, lengthName, timeName);
    const TMRVObjectlist *global = test.GlobalCorrections();
    const TMRVObjectlist *own = series.Corrections();
    const int g = global ? global->Count() : 0;
    const int l = own ? own->Count() : 0;
    if (g + l == 0)
        return cols;
    for (int j = 0; j < g; ++j)
        if (auto *c = global->ItemAs<TDataCorrection>(j))
            cols.push_back({CorrectionHeader(c->Name(), lengthName, true), c});
    for (int k = 0; k < l; ++k)
        if (auto *c = own->ItemAs<TDataCorrection>(k))
            cols.push_back({CorrectionHeader(c->Name(), lengthName, false), c});
    cols.push_back({WithUnit(Tr(QT_TRANSLATE_NOOP("TFormMain", "Corrected drawdown used in analysis")), lengthName), nullptr});
    return cols;
}

TMtx WaterlevelGridValues(const TMtx &matrix, const TLevelReference &ref)
{
    if (matrix.cols() < 3)
        return TMtx(matrix.rows(), 0);
    if (ref.System == csDrawdown) {
        TMtx out(matrix.rows(), matrix.cols() - 1);
        out.col(0) = matrix.col(0);
        out.rightCols(matrix.cols() - 2) = matrix.rightCols(matrix.cols() - 2);
        return out;
    }
    TMtx out = matrix;
    for (Eigen::Index r = 0; r < out.rows(); ++r)
        out(r, 1) = ref.Shown(matrix(r, 1));
    return out;
}

void RefreshWaterlevelMatrix(const TTest &test, TTimeWaterlevel &series)
{
    series.RefreshMTX(test.GlobalCorrections(), test.IsPumptest() ? test.DischargeList() : nullptr, false);
}

void FillWaterlevelGridHeaders(TDataGridModel &grid, const TTest &test, const QString &lengthName,
                               const QString &timeName)
{
    const std::vector<TWaterlevelColumn> cols = WaterlevelBaseColumns(test, lengthName, timeName);
    grid.BeginUpdate();
    ResetGrid(grid, 0, static_cast<int>(cols.size()) + 1);
    for (size_t c = 0; c < cols.size(); ++c)
        grid.SetCells(static_cast<int>(c) + 1, 0, cols[c].Header);
    grid.NumberRows();
    grid.EndUpdate();
}

void FillWaterlevelGridModel(TDataGridModel &grid, const TTest &test, TTimeWaterlevel &series,
                             const TLevelReference &ref, const QString &lengthName, const QString &timeName)
{
    const std::vector<TWaterlevelColumn> cols = WaterlevelColumns(test, series, lengthName, timeName);
    RefreshWaterlevelMatrix(test, series);
    const TMtx &m = series.MTX();
    grid.BeginUpdate();
    ResetGrid(grid, static_cast<int>(m.rows()), static_cast<int>(cols.size()) + 1);
    for (size_t c = 0; c < cols.size(); ++c) {
        grid.SetCells(static_cast<int>(c) + 1, 0, cols[c].Header);
        grid.SetObjects(static_cast<int>(c) + 1, 0, cols[c].Correction);
    }
    std::vector<TDatapoint *> points = MatchRowsToPoints(series, m);
    std::vector<TObject *> objects(points.begin(), points.end());
    grid.SetRowSource(std::make_shared<TSnapshotRowSource>(WaterlevelGridValues(m, ref), std::move(objects),
                                                           &GridMatrixText),
                      1);
    grid.NumberRows();
    grid.EndUpdate();
}

// ---------------------------------------------------------------------------
// Read-back

namespace {

// The points of a series found by the object a grid row holds, during the
// read-back of one change: looked up by address only (a row may still name
// a point the series has freed since the grid was filled), in constant time
// whatever the number of rows read. Points the change removes stay in the
// series until Finish takes them out in one pass, so that the positions of
// the others stay put while the rows are read.
class TRowPoints {
public:
    explicit TRowPoints(TDatalist &series) : FSeries(series) {}
    TRowPoints(const TRowPoints &) = delete;
    TRowPoints &operator=(const TRowPoints &) = delete;
    ~TRowPoints() { Finish(); }

    TDatalist &Series() { return FSeries; }

    // The row's point, or nullptr when the series does not hold it. A grid
    // filled from the series shows point hint in the row: tried first.
    TDatapoint *Find(const TObject *object, int hint)
    {
        if (!object || FGone.contains(object))
            return nullptr;
        if (hint >= 0 && hint < FSeries.Count() && FSeries.Point(hint) == object)
            return FSeries.Point(hint);
        if (!FIndexed) {
            FHeld.reserve(static_cast<size_t>(FSeries.Count()));
            for (int i = 0; i < FSeries.Count(); ++i)
                FHeld.insert(FSeries.Point(i));
            FIndexed = true;
        }
        return FHeld.contains(object) ? static_cast<TDatapoint *>(const_cast<TObject *>(object)) : nullptr;
    }
    TDatapoint *Add(double x, double y)
    {
        TDatapoint *point = FSeries.AddDatapoint(x, y);
        if (FIndexed)
            FHeld.insert(point);
        return point;
    }
    void Remove(TDatapoint *point)
    {
        FGone.insert(point);
        FRemoved.push_back(point);
    }
    void Finish()
    {
        FSeries.RemovePoints(FRemoved);
        FRemoved.clear();
        FGone.clear();
        FHeld.clear();
        FIndexed = false;
    }

private:
    TDatalist &FSeries;
    std::unordered_set<const TObject *> FHeld;
    bool FIndexed = false;
    std::unordered_set<const TObject *> FGone;
    std::vector<TDatapoint *> FRemoved;
};

// A number of a column outside its range: the message that names the cell
// and the range; empty within it. The cell's name is made only for a
// refusal, not for every row read.
QString CellRangeProblem(const TDataGridModel &grid, int col, int row, double value, const TNumberRange &range)
{
    if (range.Contains(value))
        return {};
    return RangeProblem(GridCellField(grid, col, row), grid.Cells(col, row), value, range);
}

// A row whose two cells came in together (a pasted line) is taken whole or
// not at all: with one of them refused, the other is not stored either, and
// a row without point empties, so that the grid shows what the series holds.
TRowReadResult ReadRow(TDataGridModel &grid, int row, TRowPoints &points, const TLevelReference *ref, bool editX,
                       bool editY, std::vector<TRefusedCell> *refused, const TNumberRange &rangeX,
                       const TNumberRange &rangeY, QString (*drawdownText)(double))
{
    if (row < 1 || row >= grid.RowCountAll())
        return TRowReadResult::Unchanged;
    TDatapoint *point = points.Find(grid.Objects(0, row), row - grid.FixedRows());
    double x = NaN, y = NaN;
    bool okX = ReadGridNumber(grid.Cells(1, row), x);
    bool okY = ReadGridNumber(grid.Cells(2, row), y);
    // A number outside its column's range is refused as a text that is no
    // number is, with a message that names the range.
    QString problemX, problemY;
    if (okX && editX) {
        problemX = CellRangeProblem(grid, 1, row, x, rangeX);
        okX = problemX.isEmpty();
    }
    if (okY && editY) {
        problemY = CellRangeProblem(grid, 2, row, y, rangeY);
        okY = problemY.isEmpty();
    }
    // A typed text that is no usable number is refused: the value stays
    // as stored, and the cell of a row without point empties again.
    const auto refuse = [&](int col, bool &edit, bool ok) {
        if (!edit || ok)
            return;
        const QString text = grid.Cells(col, row);
        if (text.trimmed().isEmpty())
            return;
        if (refused)
            refused->push_back({col, row, text, col == 1 ? problemX : problemY});
        edit = false;
        if (!point)
            grid.SetCells(col, row, QString());
    };
    const bool line = editX && editY;
    refuse(1, editX, okX);
    refuse(2, editY, okY);
    // A line that came in together is not half taken: its other cell is
    // not stored, and shows the stored value again (or nothing).
    if (line && editX != editY) {
        editX = editY = false;
        if (!point)
            for (int col : {1, 2})
                grid.SetCells(col, row, QString());
    }
    if (ref)
        y = ref->Stored(y);
    TRowReadResult result = TRowReadResult::Updated;
    if (point) {
        // An emptied cell removes the row's point.
        if ((editX && !okX) || (editY && !okY)) {
            points.Remove(point);
            grid.SetObjects(0, row, nullptr);
            // Empty texts cover what the fill showed in the derived cells.
            for (int col = 3; col < grid.ColCount(); ++col)
                grid.SetCells(col, row, QString());
            return TRowReadResult::Removed;
        }
        if (!editX && !editY)
            return TRowReadResult::Unchanged;
        point->SetXY(editX ? x : point->X(), editY ? y : point->Y());
    } else {
        if (!okX || !okY)
            return TRowReadResult::Unchanged;
        point = points.Add(x, y);
        grid.SetObjects(0, row, point);
        result = TRowReadResult::Added;
    }
    // The drawdown column of the row follows the stored level.
    if (ref && ref->System != csDrawdown && grid.ColCount() > 3)
        grid.SetCells(3, row, drawdownText(point->Y() - ref->Static));
    return result;
}

} // namespace

TRowReadResult ReadGridRow(TDataGridModel &grid, int row, TDatalist &series, const TLevelReference *ref, bool editX,
                           bool editY, std::vector<TRefusedCell> *refused, const TNumberRange &rangeX,
                           const TNumberRange &rangeY, QString (*drawdownText)(double))
{
    TRowPoints points(series);
    return ReadRow(grid, row, points, ref, editX, editY, refused, rangeX, rangeY, drawdownText);
}

bool ReadGridRows(TDataGridModel &grid, const TGridRect &rect, TDatalist &series, const TLevelReference *ref,
                  std::vector<TRefusedCell> *refused, const TNumberRange &rangeX, const TNumberRange &rangeY,
                  QString (*drawdownText)(double))
{
    const bool editX = rect.Left <= 1 && rect.Right >= 1, editY = rect.Left <= 2 && rect.Right >= 2;
    bool changed = false;
    TRowPoints points(series);
    for (int row = std::max(rect.Top, 1); row <= rect.Bottom && row < grid.RowCountAll(); ++row) {
        // Only the cells whose text the user changed are read back: a cell
        // pasted over with the text it showed keeps its value's digits.
        const bool x = editX && grid.ChangedByUser(1, row), y = editY && grid.ChangedByUser(2, row);
        if ((x || y) &&
            ReadRow(grid, row, points, ref, x, y, refused, rangeX, rangeY, drawdownText) != TRowReadResult::Unchanged)
            changed = true;
    }
    return changed;
}

QString GridCellField(const TDataGridModel &grid, int col, int row)
{
    return Tr(QT_TRANSLATE_NOOP("TFormMain", "Row %1, %2")).arg(row).arg(grid.Cells(col, 0));
}

QString RefusedCellsMessage(const std::vector<TRefusedCell> &cells, const std::function<QString(int, int)> &field)
{
    QStringList lines;
    for (const TRefusedCell &c : cells) {
        // A paste of a long block names its first refused cells.
        if (lines.size() == 10) {
            lines << QStringLiteral("…");
            break;
        }
        lines << (c.Problem.isEmpty() ? TypedNumberProblem(field(c.Col, c.Row), c.Text) : c.Problem);
    }
    return lines.join(QLatin1Char('\n'));
}

std::vector<TUnreadRow> UnreadRows(const TDataGridModel &grid, int lastCol)
{
    std::vector<TUnreadRow> rows;
    lastCol = std::min(lastCol, grid.ColCount() - 1);
    for (int row = grid.FixedRows(); row < grid.RowCountAll(); ++row) {
        if (grid.Objects(0, row))
            continue;
        TUnreadRow r{row, {}};
        bool typed = false;
        for (int col = 1; col <= lastCol; ++col) {
            r.Texts << grid.Cells(col, row);
            typed = typed || !r.Texts.back().trimmed().isEmpty();
        }
        if (typed)
            rows.push_back(std::move(r));
    }
    return rows;
}

void RestoreUnreadRows(TDataGridModel &grid, const std::vector<TUnreadRow> &rows)
{
    if (rows.empty())
        return;
    grid.BeginUpdate();
    // Rows among the points are put back between them; rows below the
    // points go back to their place among the empty rows. The points fill
    // the rows from the first on; each row put back among them moves the
    // points after it down by one.
    int shown = grid.FixedRows();
    while (shown < grid.RowCountAll() && grid.Objects(0, shown))
        ++shown;
    std::vector<int> among;
    for (const TUnreadRow &r : rows)
        if (r.Row < shown + static_cast<int>(among.size()))
            among.push_back(r.Row);
    grid.InsertEmptyRows(among);
    for (const TUnreadRow &r : rows) {
        if (r.Row >= grid.RowCountAll())
            grid.SetRowCount(r.Row + 1);
        for (int i = 0; i < r.Texts.size() && i + 1 < grid.ColCount(); ++i)
            grid.SetCells(i + 1, r.Row, r.Texts[i]);
    }
    grid.EndUpdate();
}

TIncompleteRow FirstIncompleteRow(const TDataGridModel &grid)
{
    // One of the two cells shows a value and the other none. A row without
    // point that shows both is none: a row of a filter's averages, or a
    // text the read-back refused, which it empties.
    for (const TUnreadRow &r : UnreadRows(grid, 2)) {
        if (r.Texts.size() < 2)
            continue;
        const bool first = !r.Texts[0].trimmed().isEmpty(), second = !r.Texts[1].trimmed().isEmpty();
        if (first != second)
            return {r.Row, first ? 2 : 1, first ? 1 : 2};
    }
    return {};
}

QString IncompleteRowMessage(const TIncompleteRow &row, const TRowWords &words)
{
    const QString &has = row.HasCol == 1 ? words.First : words.Second;
    const QString &lacks = row.EmptyCol == 1 ? words.First : words.Second;
    return Tr(QT_TRANSLATE_NOOP("TFormMain", "Row %1 of %2 has a %3 but no %4: type the %4 or clear the row."))
        .arg(row.Row)
        .arg(words.Grid, has, lacks);
}

QString IncompletePastedRowsMessage(const TDataGridModel &grid, const TGridRect &rect, const TRowWords &words)
{
    constexpr int Shown = 5;
    int count = 0;
    QStringList lines;
    const int bottom = std::min(rect.Bottom, grid.RowCountAll() - 1);
    for (int row = std::max(rect.Top, grid.FixedRows()); row <= bottom; ++row) {
        const bool first = !grid.Cells(1, row).trimmed().isEmpty(), second = !grid.Cells(2, row).trimmed().isEmpty();
        if (first == second)
            continue;
        if (++count <= Shown)
            lines << QString::number(row - rect.Top + 1);
    }
    if (count == 0)
        return {};
    if (count > Shown)
        lines << QStringLiteral("…");
    return Tr(QT_TRANSLATE_NOOP("TFormMain", "Pasted lines of %1 that hold only a %2 or only a %3 were not taken: "
                                             "%4 (lines %5 of the paste). Type the missing values or clear the rows."))
        .arg(words.Grid, words.First, words.Second)
        .arg(count)
        .arg(lines.join(QStringLiteral(", ")));
}

bool SortAndRemoveDuplicates(TDatalist &series)
{
    series.SortX();
    return series.DeleteDuplicates();
}

// ---------------------------------------------------------------------------
// Context menu

TWaterlevelMenuState WaterlevelMenuState(bool waterlevelPage, int row, TCoordinateSystem cs, const QString &cell1,
                                         const QString &cell2, const QString &strLength, const QString &strTime)
{
    TWaterlevelMenuState s;
    if (!waterlevelPage)
        return s;
    s.TimeShiftVisible = true;
    if (row < 1)
        return s;
    double v = 0;
    if (cs != csDrawdown && ReadGridNumber(cell2, v)) {
        s.SetStaticVisible = true;
        s.SetStaticCaption = Format(Tr(QT_TRANSLATE_NOOP("TFormMain", "Set %s %s as static water level")), {cell2, strLength});
    }
    if (ReadGridNumber(cell1, v)) {
        s.SetStartVisible = true;
        s.SetStartCaption = Format(Tr(QT_TRANSLATE_NOOP("TFormMain", "Set %s %s as start time (deletes prior data points)")), {cell1, strTime});
    }
    return s;
}
