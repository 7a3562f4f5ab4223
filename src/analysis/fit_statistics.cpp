/*
 * Computes the residual statistics of a fit and lays them out as a grid for display and export.
 * CollectStatsInput gathers names, parameters, data rows and the derivative; BuildStatsReport
 * turns that input into rows of cells, and StatsTextTable and StatsXlsSheet read those rows
 * without the fixed row and column. A cell carries both its shown text and its raw number, which
 * lets the sheet export keep full precision. ScatterPictureSvg works apart from the grid and
 * returns the drawing for the report's picture.
 */
#include "analysis/fit_statistics.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/analysis_settings.h"
#include "analysis/test_obj.h"
#include "chart/chart_export.h"
#include "chart/draw_helpers.h"
#include "chart/vx_chart.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/mrv_tools.h"
#include "solutions/method_param.h"

namespace {

// The context of the statistics' texts in the translations.
struct TFitStatsTexts {
    // Gives a plain struct, which is no QObject, a tr() with its own translation context.
    Q_DECLARE_TR_FUNCTIONS(TFitStatsTexts)
};

// A number as the grid shows it: NaN as empty text.
QString Shown(const char *mask, double value)
{
    return std::isnan(value) ? QString() : FormatFloat(mask, value);
}

// A statistic of the fit: three decimals where they show it, else three
// significant digits in scientific notation, so that no value that is not 0
// reads as 0 (a sum of squares of 2e-5 m² is not a perfect fit).
TStatsCell Text(const QString &text, bool bold = false) { return {text, TFitStatistics::NaN, bold}; }
// A NaN value makes the cell count as text in StatsXlsSheet.
TStatsCell Number(const QString &text, double value) { return {text, value, false}; }

}  // namespace

std::optional<TFitStatistics> ComputeFitStatistics(const TVec &Observed, const TVec &Calculated)
{
    const Eigen::Index n = Observed.size();
    // The lengths are compared before the subtraction, which needs vectors of equal size.
    if (n < 2 || Calculated.size() != n)
        return std::nullopt;
    const TVec ds = Observed - Calculated;
    TFitStatistics s;
    s.Count = static_cast<int>(n);
    s.Mean = ds.mean();
    // Taken about 0, unlike the variance, which is taken about the mean and divided by n, not n -
    // 1. Residuals 1 and 3 give mean 2, sum of squares 10, variance 1 and standard deviation 1.
    s.SumSquaredErrors = ds.squaredNorm();
    s.Variance = (ds.array() - s.Mean).square().sum() / static_cast<double>(n);
    s.StandardDeviation = std::sqrt(s.Variance);
    return s;
}

TStatsInput CollectStatsInput(const TTest &Test, const TAnalysis &A, const TAnalysisDatalist &AL, const TVec &Time,
                              const TVec &Observed, const TVec &Calculated)
{
    TStatsInput in;
    if (AL.Datalist() && AL.Datalist()->Well())
        in.WellName = AL.Datalist()->Well()->Name();
    in.MethodName = A.GetAnalysisMethodName();
    in.Notes = Test.Stats;
    for (int i = 0; i < AL.ParamCount(); ++i) {
        const TMethodParam *p = AL.Param(i);
        if (!p || !p->Visible())
            continue;
        // A unit of 0 stands for no unit and leaves the text empty, which later drops the brackets
        // from the label.
        in.Params.push_back({p->Name(), p->ValueUnit() != 0 ? ConvTypeToDescription(p->ValueUnit()) : QString(),
                             p->Value(), p->DisplayMask()});
    }
    in.Time = Time;
    in.Observed = Observed;
    in.Calculated = Calculated;

    // The derivative of the observed drawdowns with the analysis's setting;
    // the first and the last row have none.
    const Eigen::Index n = Time.size();
    // CalcDerivative reads time and drawdown from columns 0 and 1 and writes into column 2 of the
    // same matrix.
    TMtx m(n, 3);
    m.col(0) = Time;
    m.col(1) = Observed;
    m.col(2).setConstant(TFitStatistics::NaN);
    const TDerivSetting *deriv = A.DerivSetting();
    // Without a setting of the analysis the standard method with a spacing of 0 is used.
    CalcDerivative(m, false, deriv ? deriv->Method() : dmStandard, deriv ? deriv->LSpacing() : 0);
    in.Derivative = m.col(2);
    // The check keeps n - 1 from becoming -1 on empty input. With a single row both assignments
    // hit the same element.
    if (n > 0) {
        in.Derivative[0] = TFitStatistics::NaN;
        in.Derivative[n - 1] = TFitStatistics::NaN;
    }
    return in;
}

QString StatisticText(double Value)
{
    if (std::isnan(Value))
        return {};
    constexpr int significant = 4;
    int decimals = 3;
    // 0 and infinity have no usable power of ten, and converting their logarithm to int would be
    // undefined; they keep three decimals.
    if (std::isfinite(Value) && Value != 0) {
        const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(Value))));
        // Tiny values in scientific notation, so that none reads 0.
        if (magnitude < -6)
            return FormatFloat(u"0.###E-0", Value);
        // The count keeps four significant digits but never goes below three decimals. For
        // 0.0003142 the magnitude is -4, so 3 + 4 = 7 decimals; for 12.5 it is 1, and the 2 is
        // raised to 3.
        decimals = std::clamp(significant - 1 - magnitude, 3, 15);
    }
    const QString mask = QStringLiteral("0.") + QString(decimals, u'#');
    return FormatFloat(mask, Value);
}

std::optional<TStatsReport> BuildStatsReport(const TStatsInput &Input)
{
    const std::optional<TFitStatistics> stats = ComputeFitStatistics(Input.Observed, Input.Calculated);
    if (!stats || Input.Time.size() != Input.Observed.size())
        return std::nullopt;
    const int n = stats->Count;

    TStatsReport r;
    r.Statistics = *stats;
    // Returns a row and first lengthens the grid if it is too short. Lengthening can move the rows
    // in memory, so a returned reference holds only until the next call that adds rows.
    auto row = [&r](int index) -> TStatsReport::TRow & {
        if (static_cast<int>(r.Rows.size()) <= index)
            r.Rows.resize(std::size_t(index) + 1);
        return r.Rows[std::size_t(index)];
    };
    row(0);
    row(1)[1] = Text(TFitStatsTexts::tr("Observation Well") + u':', true);
    row(1)[2] = Text(Input.WellName, true);
    row(2)[1] = Text(TFitStatsTexts::tr("Calculation Method") + u':', true);
    row(2)[2] = Text(Input.MethodName, true);
    // Column 4 from row 2: the notes without their header line.
    for (int i = 1; i < Input.Notes.size(); ++i)
        row(i + 1)[4] = Text(Input.Notes[i]);

    // The rows follow from the number of parameters. With two, they take rows 3 and 4, the title
    // row 6, the four statistics rows 7 to 10, and the data header row 12. Ten data rows then fill
    // 13 to 22, row 23 stays empty and the picture is in row 24.
    int next = 3;
    for (const TStatsInput::TParam &p : Input.Params) {
        TStatsReport::TRow &cells = row(next++);
        cells[1] = Text(p.Unit.isEmpty() ? p.Name : p.Name + QStringLiteral(" [") + p.Unit + u']');
        // The text follows the parameter's display mask, while the cell keeps the unrounded value.
        cells[2] = Number(std::isnan(p.Value) ? QString() : FormatFloat(p.DisplayMask, p.Value), p.Value);
    }
    ++next;
    row(next)[1] = Text(TFitStatsTexts::tr("Statistics of the Fit"), true);
    ++next;
    const std::array<std::pair<QString, double>, 4> lines{{
        {TFitStatsTexts::tr("Mean Δs [m]"), stats->Mean},
        {TFitStatsTexts::tr("Sum of squared errors [m²]"), stats->SumSquaredErrors},
        {TFitStatsTexts::tr("Variance [m²]"), stats->Variance},
        {TFitStatsTexts::tr("Standard Deviation [m]"), stats->StandardDeviation},
    }};
    for (const auto &[label, value] : lines) {
        TStatsReport::TRow &cells = row(next++);
        cells[1] = Text(label);
        cells[2] = Number(StatisticText(value), value);
    }
    ++next;
    r.HeaderRow = next;
    const std::array<QString, 5> headers{QStringLiteral("t [s]"), QStringLiteral("s [m]"),
                                         QStringLiteral("s (Model) [m]"), QStringLiteral("Δs [m]"),
                                         TFitStatsTexts::tr("Derivation of data points")};
    for (int c = 0; c < 5; ++c)
        row(next)[std::size_t(c) + 1] = Text(headers[std::size_t(c)], true);
    r.FirstDataRow = ++next;
    r.DataRowCount = n;
    // One empty row after the data, then the picture.
    r.PictureRow = r.FirstDataRow + n + 1;
    // Asking for the picture row also creates every data row before it, which is why the loop
    // below can index Rows directly.
    row(r.PictureRow);
    const char *mask = " 0.#####;-0.#####";
    for (int i = 0; i < n; ++i) {
        TStatsReport::TRow &cells = r.Rows[std::size_t(r.FirstDataRow + i)];
        const std::array<double, 4> values{Input.Time[i], Input.Observed[i], Input.Calculated[i],
                                           Input.Observed[i] - Input.Calculated[i]};
        for (int c = 0; c < 4; ++c)
            cells[std::size_t(c) + 1] = Number(Shown(mask, values[std::size_t(c)]), values[std::size_t(c)]);
        // The first and last rows have no derivative and their cells stay empty, as do those past
        // the end of a shorter derivative vector.
        if (i > 0 && i < n - 1 && i < Input.Derivative.size())
            cells[5] = Number(Shown(mask, Input.Derivative[i]), Input.Derivative[i]);
    }
    // Done last, when all rows exist. The header row 0 gets no number.
    for (int i = 1; i < static_cast<int>(r.Rows.size()); ++i)
        r.Rows[std::size_t(i)][0] = Text(QString::number(i));
    return r;
}

QByteArray ScatterPictureSvg(TVXChart &Chart, double MaxObserved, const QString &LengthUnit,
                             const std::function<void(TCanvas &)> &DrawPoints)
{
    static constexpr std::array<double, 5> mantissas{1, 2, 3, 5, 7};
    // Kept so that the size can be put back once the picture is drawn.
    const std::int32_t width = Chart.ChartWidth(), height = Chart.ChartHeight();
    Chart.SetChartWidth(1500);
    Chart.SetChartHeight(1500);
    const double m = RoundUpToMantissa(MaxObserved, mantissas);
    // If no usable maximum comes out, the axes keep the limits they had. Otherwise both get the
    // same one, so equal observed and calculated values lie on the diagonal: a largest drawdown of
    // 4.2 gives 5 on both.
    if (std::isfinite(m) && m > 0) {
        Chart.BottomAxis().SetMax(m);
        Chart.LeftAxis().SetMax(m);
    }
    Chart.SetMarginBottom(150);
    // The scatter window's captions, in the language shown.
    Chart.BottomAxis().SetCaption(QCoreApplication::translate("TFormScatterPlot", "s (observed)") +
                                  QStringLiteral("[%1]").arg(LengthUnit));
    Chart.LeftAxis().SetCaption(QCoreApplication::translate("TFormScatterPlot", "s (calculated)") +
                                QStringLiteral("[%1]").arg(LengthUnit));
    // The points go on after the chart has printed itself, so they lie over it. An empty
    // DrawPoints gives the bare chart.
    const QByteArray svg = ChartToSvg(Chart, [&](TCanvas &canvas) {
        Chart.Print(canvas);
        if (DrawPoints)
            DrawPoints(canvas);
    });
    Chart.SetChartWidth(width);
    Chart.SetChartHeight(height);
    return svg;
}

TTable StatsTextTable(const TStatsReport &Report)
{
    TTable t;
    // Both loops start at 1, which skips the fixed row and column; empty cells are still written,
    // so that the columns stay aligned.
    for (std::size_t r = 1; r < Report.Rows.size(); ++r) {
        t.AddRow();
        for (int c = 1; c < TStatsReport::ColCount; ++c)
            t.AddTextCell(Report.Rows[r][std::size_t(c)].Text);
    }
    return t;
}

TXlsSheet StatsXlsSheet(const TStatsReport &Report)
{
    TXlsSheet sheet;
    sheet.Name = QStringLiteral("Statistics");
    for (std::size_t r = 1; r < Report.Rows.size(); ++r) {
        sheet.Cells.AddRow();
        for (int c = 1; c < TStatsReport::ColCount; ++c) {
            const TStatsCell &cell = Report.Rows[r][std::size_t(c)];
            // A number written as the text it shows ("" for NaN) stays a text.
            if (std::isnan(cell.Number))
                sheet.Cells.AddTextCell(cell.Text);
            else
                sheet.Cells.AddCell(TCell::FromNumber(cell.Number));
        }
    }
    // One flag per exported cell, row after row, in the same order as the cells above.
    std::vector<bool> bold;
    for (std::size_t r = 1; r < Report.Rows.size(); ++r)
        for (int c = 1; c < TStatsReport::ColCount; ++c)
            bold.push_back(Report.Rows[r][std::size_t(c)].Bold);
    // The function owns its flags and so stays valid after Report is gone. Row and column count
    // from 0 in the sheet: row 2, column 1 is flag 2 · 5 + 1 = 11, which is row 3, column 2 of the
    // report. The column check keeps a column past the last from reading the next row's flag.
    sheet.IsBold = [bold = std::move(bold)](int row, int col) {
        const std::size_t i = std::size_t(row) * (TStatsReport::ColCount - 1) + std::size_t(col);
        return col < TStatsReport::ColCount - 1 && i < bold.size() && bold[i];
    };
    return sheet;
}
