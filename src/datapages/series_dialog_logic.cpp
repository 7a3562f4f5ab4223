/*
 * Turns two columns of typed text into points, fits a straight line through them and words the
 * result for the data dialogs. LoadGridColumns or ImportSeriesFile fills the grid, ReadGridPoints
 * collects the rows that hold two numbers, and CalculateBE or CalculateTrend fits those points in
 * base units and hands the line back in the user's units. The text functions then read the fit's
 * flags before its numbers. No state is kept between calls: grid, points and fit are passed in by
 * the caller.
 */
#include "datapages/series_dialog_logic.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "controls/data_grid_model.h"
#include "model/format_float.h"
#include "model/process_values.h"
#include "model/mrv_tools.h"
#include "platform/numeric.h"
#include "platform/prompts.h"
#include "platform/table.h"
#include "platform/table_file.h"

namespace {

// Reads a cell in the user's number format, with blanks around it dropped. The result tells
// whether the text was a number; value means nothing when it is false.
bool CellNumber(const QString &text, double &value)
{
    bool ok = false;
    value = QLocale().toDouble(text.trimmed(), &ok);
    return ok;
}

// The number of base-unit values (Pa, m, s) in one unit.
double UnitSize(TConvType unit, TConvType base) { return Convert(1.0, unit, base); }

// Data rows a dialog's grid has at least, the header row not counted.
constexpr int MinDataRows = 99;

} // namespace

// A row with just one of its two numbers is left out without a message, so the index of a point
// need not be the index of its row. The previous contents of Points are dropped first.
void ReadGridPoints(const TDataGridModel &Grid, TGridPoints &Points)
{
    Points.a.clear();
    Points.a.reserve(static_cast<size_t>(std::max(0, Grid.RowCountAll() - Grid.FixedRows())));
    for (int row = Grid.FixedRows(); row < Grid.RowCountAll(); ++row) {
        double x, y;
        if (CellNumber(Grid.Cells(1, row), x) && CellNumber(Grid.Cells(2, row), y))
            Points.a.push_back({x, y});
    }
    // This return must come before the search below: for an empty list minmax_element gives the
    // end iterators, which may not be dereferenced.
    if (Points.a.empty()) {
        Points.minX = Points.minY = 0;
        Points.maxX = Points.maxY = 1;
        return;
    }
    const auto [minX, maxX] = std::minmax_element(Points.a.begin(), Points.a.end(),
                                                  [](const TDblPoint &p, const TDblPoint &q) { return p.X < q.X; });
    const auto [minY, maxY] = std::minmax_element(Points.a.begin(), Points.a.end(),
                                                  [](const TDblPoint &p, const TDblPoint &q) { return p.Y < q.Y; });
    Points.minX = minX->X;
    Points.maxX = maxX->X;
    Points.minY = minY->Y;
    Points.maxY = maxY->Y;
}

TBEFit CalculateBE(std::span<const TDblPoint> a, TConvType Unit_P, TConvType Unit_L)
{
    TBEFit result;
    const Eigen::Index n = static_cast<Eigen::Index>(a.size());
    if (n < 2)
        return result;
    // Pressure as a head of water in metres, water level in metres.
    const double rhoG = RhoG();
    const double cP = UnitSize(Unit_P, Units::Pa);
    const double cL = UnitSize(Unit_L, Units::m);
    TVec x(n), y(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        x[i] = a[static_cast<size_t>(i)].X * cP / rhoG;
        y[i] = a[static_cast<size_t>(i)].Y * cL;
    }
    const TLineFit fit = FitLine(x, y);
    // Equal pressures give a vertical line without a finite slope; the result then goes back with
    // Valid false and its fields still NaN.
    if (!std::isfinite(fit.Slope) || !std::isfinite(fit.Intercept))
        return result;
    result.Valid = true;
    result.BE = fit.Slope;
    result.ax = fit.Slope * cP / (rhoG * cL);
    result.bx = fit.Intercept / cL;
    return result;
}

// Works like CalculateBE, with time in seconds. The line is converted back by ax = slope·cT/cL:
// with days (86400 s) and cm (0.01 m) a slope of 1e-6 m/s becomes 8.64 cm per day.
TTrendFit CalculateTrend(std::span<const TDblPoint> a, TConvType Unit_T, TConvType Unit_L, double Confidence)
{
    TTrendFit result;
    const Eigen::Index n = static_cast<Eigen::Index>(a.size());
    if (n < 2)
        return result;
    const double cT = UnitSize(Unit_T, Units::s);
    const double cL = UnitSize(Unit_L, Units::m);
    TVec x(n), y(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        x[i] = a[static_cast<size_t>(i)].X * cT;
        y[i] = a[static_cast<size_t>(i)].Y * cL;
    }
    double slope = NaN, intercept = NaN;
    // The t-test has n - 2 degrees of freedom, so it needs a third point. TrendSignificance fills
    // the test's fields and returns the line through slope and intercept.
    if (n >= 3) {
        result.sig = TrendSignificance(x, y, Confidence, result.DF, result.ttestresult, result.rcrit, result.rp,
                                       slope, intercept);
    } else {
        // Two points: the line through them, and no test.
        const TLineFit fit = FitLine(x, y);
        slope = fit.Slope;
        intercept = fit.Intercept;
    }
    result.HasLine = std::isfinite(slope) && std::isfinite(intercept);
    // Without a line no trend may be called significant, whatever the test returned.
    if (!result.HasLine) {
        result.sig = false;
        return result;
    }
    result.ax = slope * cT / cL;
    result.bx = intercept / cL;
    return result;
}

// The text shows the size of the slope without its sign; Fit.BE itself stays signed.
QString BEResultText(const TBEFit &Fit)
{
    const QString refresh =
        QCoreApplication::translate("TDlgBE", "<br><br><A href=\"refresh\">Click here</A> to refresh the graph and update the results.");
    if (!Fit.Valid)
        return QCoreApplication::translate("TDlgBE", "<b>Barometric Efficiency: -</b><br>At least two points with different atmospheric "
                            "pressures are needed.") +
               refresh;
    return Format(QCoreApplication::translate("TDlgBE", "<b>Barometric Efficiency: %f</b>"), {std::fabs(Fit.BE)}) + refresh;
}

// With no line the coefficient is a dash. The links \"tTest\" and \"refresh\" are names for the
// receiver of the click, so a translation has to keep them as they are.
QString TrendResultText(const TTrendFit &Fit, TConvType Unit_T, TConvType Unit_L)
{
    const QString verdict = Fit.sig ? QCoreApplication::translate("TDlgTrend", "Trend is significant") : QCoreApplication::translate("TDlgTrend", "Trend is not significant");
    const QString coefficient = Fit.HasLine ? Format("%10.3g", {Fit.ax}) : QStringLiteral("-");
    return Format(QCoreApplication::translate("TDlgTrend", "<b>Trend coefficient [%s/%s]: %s</b><br><A href=\"tTest\">Result of t-Test:</A> "
                                  "%s<br><br><A href=\"refresh\">Click here to refresh the graph and update the "
                                  "results.</A>"),
                  {ConvTypeToDescription(Unit_L), ConvTypeToDescription(Unit_T), coefficient, verdict});
}

QString AtmResultText() { return QCoreApplication::translate("TDlgAtm", "<A href=\"refresh\">Click here</A> to refresh the graph."); }

// The confidence comes as a fraction and is shown as a whole percentage: 0.95 gives 95.
QStringList TTestDetailValues(const TTrendFit &Fit, double Confidence)
{
    return {QString::number(RoundHalfEven(Confidence * 100)), QString::number(Fit.DF),
            FloatToStrF(Fit.ttestresult, ffGeneral, 10, 0), FloatToStrF(Fit.rcrit, ffGeneral, 10, 0),
            FloatToStrF(Fit.rp, ffGeneral, 10, 0)};
}

QString SeriesImportFilter()
{
    return QCoreApplication::translate("TDlgBE", "All supported files (*.txt *.asc *.csv *.xls *.xlsx *.TXT *.ASC *.CSV *.XLS *.XLSX);;"
                        "Text File (*.txt *.asc *.csv *.TXT *.ASC *.CSV);;Spreadsheet File (*.xls *.xlsx *.XLS *.XLSX)");
}

// The grid grows when the table is longer but never shrinks; surplus rows stay as empty ones.
// Column 0 holds the row numbers, so table column 0 goes to grid column 1. Text cells are copied
// unchecked, and ReadGridPoints later skips what is no number.
void TableToGrid(const TTable &Table, TDataGridModel &Grid)
{
    Grid.BeginUpdate();
    Grid.ClearNormalCells();
    const int fixed = Grid.FixedRows();
    if (Grid.RowCountAll() - fixed < Table.RowCount())
        Grid.SetRowCount(Table.RowCount() + fixed);
    const QLocale locale;
    for (int r = 0; r < Table.RowCount(); ++r)
        for (int c = 0; c < 2; ++c) {
            const TCell cell = Table.Cell(r, c);
            if (!cell.IsEmpty())
                Grid.SetCells(c + 1, r + fixed, cell.IsNumber ? locale.toString(cell.Number, 'g', 15) : cell.Text);
        }
    Grid.EndUpdate();
}

// The file is read completely before TableToGrid starts, so a failed read leaves the grid empty
// and not half filled.
bool ImportSeriesFile(const QString &FileName, TDataGridModel &Grid)
{
    Grid.ClearNormalCells();
    if (TableFileKind(FileName) == TTableFileKind::tfUnsupported) {
        Prompts().MessageDlg(Format(QCoreApplication::translate("TDlgBE", "The file format of %s is not supported."), {FileName}),
                             TMsgDlgType::mtInformation, mbOK);
        return false;
    }
    try {
        TableToGrid(ReadTableFile(FileName), Grid);
    } catch (const Exception &e) {
        Prompts().MessageDlg(e.Message(), TMsgDlgType::mtError, mbOK);
        return false;
    }
    return true;
}

// The longer column sets the number of rows, and one more is added for the header: 40 values give
// 100 rows in all, 120 values give 121.
void LoadGridColumns(TDataGridModel &Grid, const QStringList &ColumnX, const QStringList &ColumnY)
{
    Grid.BeginUpdate();
    Grid.SetColCount(3);
    Grid.SetFixedRows(1);
    const int rows = static_cast<int>(std::max({ColumnX.size(), ColumnY.size(), qsizetype(MinDataRows)}));
    Grid.SetRowCount(rows + 1);
    Grid.NumberRows();
    for (int i = 0; i < ColumnX.size(); ++i)
        Grid.SetCells(1, i + 1, ColumnX[i]);
    for (int i = 0; i < ColumnY.size(); ++i)
        Grid.SetCells(2, i + 1, ColumnY[i]);
    Grid.EndUpdate();
}

// Blank cells are stored too, so that entry i of both lists comes from the same row and
// LoadGridColumns puts each pair back where it stood.
void StoreGridColumns(const TDataGridModel &Grid, QStringList &ColumnX, QStringList &ColumnY)
{
    ColumnX.clear();
    ColumnY.clear();
    for (int row = Grid.FixedRows(); row < Grid.RowCountAll(); ++row) {
        ColumnX << Grid.Cells(1, row);
        ColumnY << Grid.Cells(2, row);
    }
}
