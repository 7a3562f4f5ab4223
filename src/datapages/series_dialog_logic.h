#pragma once
// The logic of the two-column data dialogs (barometric efficiency,
// atmospheric pressure, trend): reading the grid into points, the two
// regressions, their result lines and importing a table file into the grid.
// The dialogs call these; tests drive them without a window.
#include <QString>
#include <span>
#include <vector>

#include "chart/vx_chart.h"
#include "model/units.h"
#include "platform/numeric_guards.h"

class TDataGridModel;
class TTable;

// The rows of the grid whose columns 1 and 2 both convert (user's number
// format), in row order, with the ranges of their values.
struct TGridPoints {
    std::vector<TDblPoint> a;
    // 0..1 on both axes when there is no point.
    double minX = 0, maxX = 1, minY = 0, maxY = 1;
};
void ReadGridPoints(const TDataGridModel &Grid, TGridPoints &Points);

// The barometric efficiency of pressure / water-level pairs: the slope of the
// least-squares line of water level (m) over pressure as a head of water (m).
struct TBEFit {
    // False with fewer than two points or with all pressures equal; the
    // other fields are NaN then.
    bool Valid = false;
    // The line in grid units: water level = ax · pressure + bx.
    double ax = NaN;
    double bx = NaN;
    // The dimensionless slope (signed).
    double BE = NaN;
};
TBEFit CalculateBE(std::span<const TDblPoint> a, TConvType Unit_P, TConvType Unit_L);

// The linear trend of water level over time with its Student-t test.
struct TTrendFit {
    // A line exists (at least two points with different times).
    bool HasLine = false;
    // The line in grid units: water level = ax · time + bx.
    double ax = NaN;
    double bx = NaN;
    // The test (at least three points; with fewer sig is false, DF 0 and
    // the test's values NaN).
    bool sig = false;
    int DF = 0;
    double ttestresult = NaN;
    double rcrit = NaN;
    double rp = NaN;
};
TTrendFit CalculateTrend(std::span<const TDblPoint> a, TConvType Unit_T, TConvType Unit_L, double Confidence);

// The rich-text result lines under the charts.
QString BEResultText(const TBEFit &Fit);
QString TrendResultText(const TTrendFit &Fit, TConvType Unit_T, TConvType Unit_L);
QString AtmResultText();

// The right-hand values of the t-test details: confidence [%], degrees of
// freedom, t quantile, critical value, Pearson correlation coefficient.
QStringList TTestDetailValues(const TTrendFit &Fit, double Confidence);

// The file types the import offers.
QString SeriesImportFilter();

// Clears the data cells of the grid and puts the table's first two columns
// into columns 1 and 2 from row 1 on, growing the grid to hold every row of
// the table. Spreadsheet numbers are written with 15 significant digits in
// the user's number format.
void TableToGrid(const TTable &Table, TDataGridModel &Grid);

// Imports the file into the grid: clears the data cells, then reads the file
// by its extension (spreadsheet or delimited text). An unsupported extension
// gives an information message and leaves the grid cleared; a file that
// cannot be read gives an error message. True when the table was imported.
bool ImportSeriesFile(const QString &FileName, TDataGridModel &Grid);

// Sets up the grid of a dialog: 3 columns, one fixed row, numbered rows, at
// least 99 data rows or one per given cell, the cells from the columns.
void LoadGridColumns(TDataGridModel &Grid, const QStringList &ColumnX, const QStringList &ColumnY);
// Columns 1 and 2 of every data row.
void StoreGridColumns(const TDataGridModel &Grid, QStringList &ColumnX, QStringList &ColumnY);
