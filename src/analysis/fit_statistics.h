#pragma once
// The statistics that judge a fit: the residuals Δs = s(observed) − s(model)
// of the rows in use of a data set, their mean, variance, standard deviation
// and sum of squares, laid out as the grid of the statistics window with the
// parameters, the data rows and the scatter picture. The window shows the
// report; the exports write it as an .xls sheet or as Unicode text.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "platform/numeric.h"
#include "platform/table.h"
#include "platform/xls_writer.h"

class TAnalysis;
class TAnalysisDatalist;
class TCanvas;
class TTest;
class TVXChart;

struct TFitStatistics {
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    int Count = 0;
    double Mean = NaN;
    // Σ Δs², the cost that the fit minimises.
    double SumSquaredErrors = NaN;
    // Σ (Δs − mean)² / n.
    double Variance = NaN;
    double StandardDeviation = NaN;
};

// The statistics of Δs_i = Observed_i − Calculated_i (metres). None for fewer
// than two pairs or vectors of different lengths.
std::optional<TFitStatistics> ComputeFitStatistics(const TVec &Observed, const TVec &Calculated);

// One cell of the statistics grid: its text, the number it shows (NaN for a
// text; the .xls export writes numbers as numbers) and the bold flag.
struct TStatsCell {
    QString Text;
    double Number = std::numeric_limits<double>::quiet_NaN();
    bool Bold = false;
};

// The statistics window's grid: row 0 is the fixed header row and column 0
// the fixed column of row numbers; the exports leave both out.
struct TStatsReport {
    static constexpr int ColCount = 6;
    using TRow = std::array<TStatsCell, ColCount>;
    std::vector<TRow> Rows;
    // The header row of the data ("t [s]" …) and the first data row.
    int HeaderRow = 0;
    int FirstDataRow = 0;
    int DataRowCount = 0;
    // The last row: the scatter picture over columns 1 to 5, an SVG drawing
    // (empty without a chart).
    int PictureRow = 0;
    QByteArray Picture;
    TFitStatistics Statistics;
};

// What the report shows of the test, the analysis and its data set.
struct TStatsInput {
    QString WellName;
    QString MethodName;
    // The notes of the test's last straight-line evaluation; line 0, their
    // header, is not shown.
    QStringList Notes;
    struct TParam {
        QString Name;
        // The unit's description; empty for a parameter without unit.
        QString Unit;
        double Value = std::numeric_limits<double>::quiet_NaN();
        QString DisplayMask;
    };
    // The visible parameters of the data set, in list order.
    std::vector<TParam> Params;
    // The rows in use: time [s], observed and model drawdown [m], and the
    // derivative of the observed drawdown (NaN in the first and last row).
    TVec Time, Observed, Calculated, Derivative;
};

// The names, notes and parameters of the input from the test, the analysis
// and its data set, and the data rows from the vectors of the rows in use
// (times [s], drawdowns [m]); the derivative with the analysis's setting.
TStatsInput CollectStatsInput(const TTest &Test, const TAnalysis &A, const TAnalysisDatalist &AL, const TVec &Time,
                              const TVec &Observed, const TVec &Calculated);

// A statistic of the fit (mean, sum of squared errors, variance, standard
// deviation) as the statistics window and its exports show it: three
// decimals, and more for small values so that four significant digits stay
// (0.0003142, not 0); empty for NaN. The window and the exports share it.
QString StatisticText(double Value);

// The grid of the input. None for fewer than two data rows.
std::optional<TStatsReport> BuildStatsReport(const TStatsInput &Input);

// The scatter picture: the chart at 1500 × 1500 (0.1 mm) with both axes up to
// the largest observed drawdown (test's length unit) rounded up to 1, 2, 3, 5
// or 7 times a power of ten, a bottom margin of 150 and the captions
// "s (observed)[unit]" and "s (calculated)[unit]", drawn with DrawPoints on
// top, as SVG. The chart keeps its axes and captions and gets its former size
// back.
QByteArray ScatterPictureSvg(TVXChart &Chart, double MaxObserved, const QString &LengthUnit,
                             const std::function<void(TCanvas &)> &DrawPoints);

// The grid without the fixed row and column as texts, for the text export.
TTable StatsTextTable(const TStatsReport &Report);
// The grid without the fixed row and column as the sheet "Statistics": the
// numbers at full precision as numbers, the bold cells bold.
TXlsSheet StatsXlsSheet(const TStatsReport &Report);
