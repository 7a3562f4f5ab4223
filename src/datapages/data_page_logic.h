#pragma once
// The logic of the discharge and water-level pages without widgets: the
// reference systems in which levels are shown and typed, the texts of the
// data grids, the fill of a grid from a series, the matching of grid rows to
// the points they show, and the read-back of edited rows into the series.
//
// Levels are stored as depths below the measuring point in the test's length
// unit; well altitudes are stored in metres and converted first.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "controls/data_grid_model.h"
#include "controls/typed_number_check.h"
#include "model/mrv_types.h"
#include "model/units.h"
#include "platform/color.h"
#include "platform/numeric.h"
#include "platform/numeric_guards.h"

class TDatalist;
class TDatapoint;
class TTest;
class TTimeWaterlevel;
class TWell;

// The datum of a reference system for a well: its altitude (sea level) or
// benchmark altitude (benchmark) in the length unit; NaN for the other
// systems, without a well, or when the well lacks that altitude.
double ReferenceDatum(const TWell *well, TCoordinateSystem cs, TConvType unitL);
// Whether a reference system can be used for a well: the elevations need the
// well's altitude or benchmark altitude.
bool ReferenceAvailable(const TWell *well, TCoordinateSystem cs);
// "There is no amsl value for %s. ..." or the benchmark message for a well
// that lacks the datum of cs.
QString MissingDatumMessage(const TWell *well, TCoordinateSystem cs);

// How levels are shown in one reference system for one series.
struct TLevelReference {
    TCoordinateSystem System = csDefault;
    double Datum = NaN;  // altitude or benchmark altitude in the length unit
    double Static = NaN; // the series' static level

    // A stored level shown, and a typed level stored.
    double Shown(double stored) const;
    double Stored(double shown) const;
    // The static level shown in its edit and a typed static level stored: the
    // drawdown view shows and takes it as stored.
    double ShownStatic(double stored) const;
    double StoredStatic(double shown) const;
    // Elevations need the well's datum.
    bool Usable() const { return (System != csSealevel && System != csBenchmark) || !std::isnan(Datum); }
};
TLevelReference LevelReference(TCoordinateSystem cs, const TWell *well, double staticLevel, TConvType unitL);

// Texts of the grids: every digit that 15 significant digits hold, or at
// most four decimals ("0.####") for the water-level matrix; NaN is empty.
QString GridNumberText(double value);
QString GridMatrixText(double value);
// Seven significant digits, for the discharge–level pairs.
QString GridPairText(double value);
// A cell or edit text read as a number with the user's separators; empty
// and non-numeric text fail, and so do INF, NAN and values too large to
// compute with (UsableTypedNumber).
bool ReadGridNumber(const QString &text, double &value);

// The rows of a grid: a snapshot of values (one matrix row per grid row) and
// the objects of the rows, taken when the grid is filled, so that the grid
// never reads the series between fills.
class TSnapshotRowSource : public TGridRowSource {
public:
    using TTextOf = QString (*)(double);
    TSnapshotRowSource(TMtx values, std::vector<TObject *> objects, TTextOf textOf);
    int RowCount() const override;
    QString Text(int col, int index) const override;
    TObject *Object(int index) const override;

private:
    TMtx FValues;
    std::vector<TObject *> FObjects;
    TTextOf FTextOf;
};

// The point of each matrix row (matrix column 0 the time, column 1 the
// stored level): walking the points in order, each row takes the next point
// with that time and level (missing values match missing values); points
// that the filter left out are passed over. A row without a matching point
// gets none, so that editing it never changes another point.
std::vector<TDatapoint *> MatchRowsToPoints(const TDatalist &series, const TMtx &matrix);

// The colour of measured data points in the charts.
inline constexpr TColor MeasuredDataColor = RGB(205, 92, 92);

// --- Discharge grid ---------------------------------------------------------

// Fills the discharge grid with a series: a time–discharge series in three
// columns, a discharge–water-level series with its levels in the reference
// ref (three columns in the drawdown view, else a fourth with the drawdown),
// and 100 empty rows below. Headers use the unit names. Silent.
struct TDischargeHeaders {
    QString Time, Discharge, Length;
};
void FillDischargeGridModel(TDataGridModel &grid, const TDatalist &series, const TLevelReference *ref,
                            const TDischargeHeaders &units);

// --- Water-level grid -------------------------------------------------------

// The columns of the water-level grid for a test and a series: headers of
// the base columns, then one per global and per own correction (the header
// objects) and the corrected drawdown.
struct TWaterlevelColumn {
    QString Header;
    TObject *Correction = nullptr;
};
std::vector<TWaterlevelColumn> WaterlevelColumns(const TTest &test, const TTimeWaterlevel &series, QString lengthName,
                                                 const QString &timeName);
// The base columns alone (time, level, drawdown or change in level), which
// the grid shows for a test without a selected series.
std::vector<TWaterlevelColumn> WaterlevelBaseColumns(const TTest &test, const QString &lengthName,
                                                     const QString &timeName);
// The header of a correction column: links to the correction and to its delete image.
QString CorrectionHeader(const QString &name, const QString &lengthName, bool global);
// The grid values of the series' matrix in the reference system: time, the
// shown level (not in the drawdown view), then the drawdown and the
// correction columns.
TMtx WaterlevelGridValues(const TMtx &matrix, const TLevelReference &ref);
// Rebuilds the matrix (the test's global corrections and discharges) and
// fills the grid. Silent.
void FillWaterlevelGridModel(TDataGridModel &grid, const TTest &test, TTimeWaterlevel &series,
                             const TLevelReference &ref, const QString &lengthName, const QString &timeName);
// The grid of a test without a selected series: the headers of the base
// columns above empty rows. Silent.
void FillWaterlevelGridHeaders(TDataGridModel &grid, const TTest &test, const QString &lengthName,
                               const QString &timeName);
// Rebuilds the series' matrix with the test's corrections and discharges.
void RefreshWaterlevelMatrix(const TTest &test, TTimeWaterlevel &series);

// --- Read-back --------------------------------------------------------------

enum class TRowReadResult { Unchanged, Updated, Added, Removed };
// A typed cell that was not stored: its text is no number the computations
// can use.
struct TRefusedCell {
    int Col = 0, Row = 0;
    QString Text;
    // Why a number was refused (out of its column's range); empty for a
    // text that is no number.
    QString Problem{};
};
// Writes one grid row back into the series: the changed cells (editX,
// editY: columns 1 and 2 of the change) of a row that shows a point, or a
// new point from both cells of a row without one. Column 2 is converted with
// ref (none: stored as typed). A changed cell that was emptied removes the
// row's point (freed) and empties its columns 3 onwards; a row without
// point is then left alone. A changed cell whose text does not read is
// refused (added to refused): the point keeps its value, and in a row
// without point the cell empties. Writing only the changed cells keeps the
// other value of the row exact whatever the grid shows of it. A number of
// column 1 outside rangeX, or of column 2 outside rangeY, is refused the
// same way, with the range named. The drawdown column (3) of a grid of
// levels shows the stored level's drawdown with drawdownText, the format
// the grid's fill gives that column.
TRowReadResult ReadGridRow(TDataGridModel &grid, int row, TDatalist &series, const TLevelReference *ref, bool editX,
                           bool editY, std::vector<TRefusedCell> *refused = nullptr, const TNumberRange &rangeX = {},
                           const TNumberRange &rangeY = {}, QString (*drawdownText)(double) = &GridMatrixText);
// The rows of a user's change (rect, the rectangle CellsChanged reports)
// written back into the series as ReadGridRow writes each, the changed
// cells only (ChangedByUser), in time linear in the rows: a paste of a
// logger's million rows. True when the series changed.
bool ReadGridRows(TDataGridModel &grid, const TGridRect &rect, TDatalist &series, const TLevelReference *ref,
                  std::vector<TRefusedCell> *refused = nullptr, const TNumberRange &rangeX = {},
                  const TNumberRange &rangeY = {}, QString (*drawdownText)(double) = &GridMatrixText);
// The message that refuses cells: a line per cell naming its field
// (field(col, row)) and its text.
QString RefusedCellsMessage(const std::vector<TRefusedCell> &cells, const std::function<QString(int, int)> &field);
// The rows of a grid that show no point but hold text the user typed in
// columns 1 .. lastCol (a time that does not parse, a time waiting for its
// level), and the same rows written back after the grid was refilled from
// the series, at their old row numbers, so that a refill never throws away
// what the user is still correcting.
struct TUnreadRow {
    int Row = 0;
    QStringList Texts; // columns 1 .. lastCol
};
std::vector<TUnreadRow> UnreadRows(const TDataGridModel &grid, int lastCol);
void RestoreUnreadRows(TDataGridModel &grid, const std::vector<TUnreadRow> &rows);
// A row of a grid of points (columns 1 and 2) that shows one value but
// holds no point: its other cell is empty, a time without its level or a
// level whose time was cleared. The project does not hold what the row
// shows, and Save would not write it: such a row is a value not yet taken.
// EmptyCol is the cell the row lacks, HasCol the cell it shows.
struct TIncompleteRow {
    int Row = -1, EmptyCol = -1, HasCol = -1;
};
// The first incomplete row of the grid; Row < 0 when there is none.
TIncompleteRow FirstIncompleteRow(const TDataGridModel &grid);
// What an incomplete row's message calls the grid ("the water levels") and
// the values of its columns 1 and 2 ("time", "water level").
struct TRowWords {
    QString Grid, First, Second;
};
// The message for an incomplete row: its number, what it has and what it
// lacks, and what the user does about it.
QString IncompleteRowMessage(const TIncompleteRow &row, const TRowWords &words);
// The lines of a paste (rows of rect) that gave one value of a row's two,
// said at the paste: how many, which lines of the pasted text (the first
// few), and what the user does about them. Empty when every pasted line
// gave both values or none.
QString IncompletePastedRowsMessage(const TDataGridModel &grid, const TGridRect &rect, const TRowWords &words);
// Sorts by X and removes equal X (the later point stays); true when points
// were removed.
bool SortAndRemoveDuplicates(TDatalist &series);

// --- Context menu -----------------------------------------------------------

// The water-level actions of the data grids' context menu for the current
// row (texts of its cells 1 and 2).
struct TWaterlevelMenuState {
    bool SetStaticVisible = false, SetStartVisible = false, TimeShiftVisible = false;
    QString SetStaticCaption, SetStartCaption;
};
TWaterlevelMenuState WaterlevelMenuState(bool waterlevelPage, int row, TCoordinateSystem cs, const QString &cell1,
                                         const QString &cell2, const QString &strLength, const QString &strTime);
