// The fit statistics, the grid they are shown in, the scatter picture and the
// two exports of the grid read back with the readers.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/fit_statistics.h"
#include "chart/vx_chart.h"
#include "fake_tests.h"
#include "platform/text_table_reader.h"
#include "platform/text_table_writer.h"
#include "platform/xls_reader.h"
#include "analysis/analysis_init.h"
#include "model/model_init.h"
#include "solutions/method_param.h"
#include "solutions/solutions_init.h"
#include "support/vectors.h"

namespace {

// Observed drawdowns 1 + Δs against a model of 1, so the residuals are Δs.
TStatsInput InputWithResiduals(std::initializer_list<double> ds)
{
    // Time, Observed, Calculated and Derivative get the same length n, so one residual list gives
    // a complete, consistent input. Notes and Params stay empty, which puts the statistics at
    // their topmost place in the grid.
    TStatsInput in;
    in.WellName = QStringLiteral("PB 1");
    in.MethodName = QStringLiteral("Theis");
    const auto n = static_cast<Eigen::Index>(ds.size());
    // Spacing n points from 60 to 60 n gives steps of exactly 60: three residuals give 60, 120,
    // 180.
    in.Time = TVec::LinSpaced(n, 60, 60 * double(n));
    in.Observed = vec(ds).array() + 1.0;
    in.Calculated = TVec::Ones(n);
    // The derivative is finite in all rows on purpose: a blank derivative cell in a report built
    // from this input comes from the report's layout, not from a NaN.
    in.Derivative = TVec::Constant(n, 0.25);
    return in;
}

}  // namespace

TEST(FitStatistics, ResidualsGiveMeanVarianceDeviationAndSumOfSquares)
{
    // Expected values worked out by hand: Δs = 0.2, 0.4 has mean 0.3, squares
    // about the mean 0.01 + 0.01 and squares 0.04 + 0.16.
    struct Case {
        // The lists only refer to their arrays. Those arrays live as long as cases because the
        // braces in its declaration create them; a Case filled by later assignment would be left
        // with dangling lists.
        std::initializer_list<double> Obs, Calc;
        double Mean, Variance, Deviation, Sse;
    };
    // The variance divides by the number of pairs, not by one less, and the sum of squares is
    // taken about 0, not about the mean. In the last row the residuals are 0, 1, 2, 3: mean 6/4 =
    // 1.5, squares 14, variance 14/4 − 1.5² = 1.25.
    const Case cases[] = {
        {{0.1, -0.1}, {0, 0}, 0, 0.01, 0.1, 0.02},
        {{1.2, 1.4}, {1, 1}, 0.3, 0.01, 0.1, 0.2},
        {{2, 3, 4, 5}, {2, 2, 2, 2}, 1.5, 1.25, std::sqrt(1.25), 14},
    };
    for (const Case &c : cases) {
        const auto s = ComputeFitStatistics(vec(c.Obs), vec(c.Calc));
        // ASSERT leaves the test here; with EXPECT the lines below would dereference an empty
        // result.
        ASSERT_TRUE(s);
        EXPECT_EQ(s->Count, int(c.Obs.size()));
        EXPECT_NEAR(s->Mean, c.Mean, 1e-15);
        EXPECT_NEAR(s->Variance, c.Variance, 1e-15);
        EXPECT_NEAR(s->StandardDeviation, c.Deviation, 1e-15);
        EXPECT_NEAR(s->SumSquaredErrors, c.Sse, 1e-15);
    }
}

TEST(FitStatistics, FewerThanTwoPairsGiveNone)
{
    // Three refusals of the statistics: one pair, no pair, and two vectors of unequal length. The
    // report must pass the refusal on as an empty result instead of laying out a grid without
    // statistics.
    EXPECT_FALSE(ComputeFitStatistics(vec({0.1}), vec({0})));
    EXPECT_FALSE(ComputeFitStatistics(TVec(), TVec()));
    EXPECT_FALSE(ComputeFitStatistics(vec({1, 2}), vec({1})));
    EXPECT_FALSE(BuildStatsReport(InputWithResiduals({0.1})));
}

TEST(FitStatistics, ReportLaysOutNamesParametersStatisticsAndData)
{
    TStatsInput in = InputWithResiduals({0.1, -0.1, 0.3});
    in.Notes = {QStringLiteral("Straight line"), QStringLiteral("K = 1E-4"), QStringLiteral("r = 0.1")};
    // Each parameter carries its own number format, so 0.00123 reads 1.23E-3 and 2e-4 reads
    // 0.0002. The second has no unit, and its label must then come without brackets.
    in.Params = {{QStringLiteral("Transmissivity"), QStringLiteral("m²/s"), 0.00123, QStringLiteral("0.00E-0")},
                 {QStringLiteral("Storativity"), QString(), 2e-4, QStringLiteral("0.0000")}};
    in.Time = vec({60, 120, 1234.5});
    in.Derivative = vec({NAN, 0.5, NAN});
    const auto report = BuildStatsReport(in);
    ASSERT_TRUE(report);
    const auto &rows = report->Rows;
    // The row goes through at(), so a grid with too few rows throws and fails the test instead of
    // reading past its end. The column is not checked.
    auto text = [&](int r, int c) { return rows.at(std::size_t(r))[std::size_t(c)].Text; };
    auto bold = [&](int r, int c) { return rows.at(std::size_t(r))[std::size_t(c)].Bold; };

    EXPECT_EQ(text(1, 1), QStringLiteral("Observation Well:"));
    EXPECT_EQ(text(1, 2), QStringLiteral("PB 1"));
    EXPECT_EQ(text(2, 1), QStringLiteral("Calculation Method:"));
    EXPECT_EQ(text(2, 2), QStringLiteral("Theis"));
    EXPECT_TRUE(bold(1, 1) && bold(1, 2) && bold(2, 1) && bold(2, 2));
    // Notes from line 1 in column 4, line i in row i + 1.
    EXPECT_EQ(text(2, 4), QStringLiteral("K = 1E-4"));
    EXPECT_EQ(text(3, 4), QStringLiteral("r = 0.1"));
    EXPECT_EQ(text(3, 1), QStringLiteral("Transmissivity [m²/s]"));
    EXPECT_EQ(text(3, 2), QStringLiteral("1.23E-3"));
    EXPECT_EQ(text(4, 1), QStringLiteral("Storativity"));
    EXPECT_EQ(text(4, 2), QStringLiteral("0.0002"));
    // The two parameters take rows 3 and 4, then one row stays blank before the title. Each
    // further parameter moves everything from here on down by one row, so the fixed row numbers
    // below hold for two parameters only.
    EXPECT_EQ(text(5, 1), QString());
    EXPECT_EQ(text(6, 1), QStringLiteral("Statistics of the Fit"));
    EXPECT_TRUE(bold(6, 1));
    // Δs = 0.1, −0.1, 0.3: mean 0.1, squares 0.11, variance 0.11/3 − 0.01.
    const double mean = 0.1, sse = 0.11, variance = sse / 3 - mean * mean;
    const QString labels[] = {QStringLiteral("Mean Δs [m]"), QStringLiteral("Sum of squared errors [m²]"),
                              QStringLiteral("Variance [m²]"), QStringLiteral("Standard Deviation [m]")};
    // A cell holds a rounded text and the unrounded number side by side. The variance 0.0266667
    // shows as 0.02667, while Number must still match to 1e-12; the workbook export relies on that
    // number.
    const QString values[] = {QStringLiteral("0.1"), QStringLiteral("0.11"), QStringLiteral("0.02667"),
                              QStringLiteral("0.1633")};
    const double numbers[] = {mean, sse, variance, std::sqrt(variance)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(text(7 + i, 1), labels[i]);
        EXPECT_EQ(text(7 + i, 2), values[i]);
        EXPECT_NEAR(rows[std::size_t(7 + i)][2].Number, numbers[i], 1e-12);
    }
    EXPECT_EQ(report->HeaderRow, 12);
    EXPECT_EQ(text(12, 1), QStringLiteral("t [s]"));
    EXPECT_EQ(text(12, 4), QStringLiteral("Δs [m]"));
    EXPECT_EQ(text(12, 5), QStringLiteral("Derivation of data points"));
    EXPECT_TRUE(bold(12, 5));
    EXPECT_EQ(report->FirstDataRow, 13);
    EXPECT_EQ(report->DataRowCount, 3);
    // A blank before positive values, five decimals at most.
    EXPECT_EQ(text(13, 1), QStringLiteral(" 60"));
    EXPECT_EQ(text(13, 2), QStringLiteral(" 1.1"));
    EXPECT_EQ(text(13, 3), QStringLiteral(" 1"));
    EXPECT_EQ(text(14, 4), QStringLiteral("-0.1"));
    EXPECT_EQ(text(15, 1), QStringLiteral(" 1234.5"));
    // The derivative only between the first and the last data row.
    EXPECT_EQ(text(13, 5), QString());
    EXPECT_EQ(text(14, 5), QStringLiteral(" 0.5"));
    EXPECT_EQ(text(15, 5), QString());
    // One empty row, then the picture row, the last one; every row numbered.
    EXPECT_EQ(report->PictureRow, 17);
    // Row 0 counts as well, so a last row of 17 makes 18 rows.
    EXPECT_EQ(rows.size(), 18u);
    EXPECT_EQ(text(0, 0), QString());
    EXPECT_EQ(text(17, 0), QStringLiteral("17"));
}

// Small statistics of a close fit keep their digits: a value that is not 0
// never reads as 0.
TEST(FitStatistics, SmallStatisticsKeepTheirDigits)
{
    // Δs = ±0.003 and 0.009: mean 0.003, squares 9.9e-5, variance 2.4e-5.
    TStatsInput in;
    in.WellName = QStringLiteral("P1");
    in.Time = TVec::LinSpaced(3, 1, 3);
    in.Observed = vec({1.003, 0.997, 1.009});
    in.Calculated = vec({1, 1, 1});
    // With NaN throughout there is no derivative to show; the statistics must not depend on it.
    in.Derivative = TVec::Constant(3, TFitStatistics::NaN);
    const auto report = BuildStatsReport(in);
    ASSERT_TRUE(report);
    QStringList shown;
    // The four statistics end two rows above the header row, so counting back from it finds them
    // whatever the number of parameters: with the header in row 12 they start in row 7.
    for (int i = 0; i < 4; ++i)
        shown << report->Rows[std::size_t(report->HeaderRow - 5 + i)][2].Text;
    // Five fixed decimals would turn the sum of squares 0.000099 into 0.0001 and the variance
    // 0.000024 into 0.00002.
    EXPECT_EQ(shown, (QStringList{"0.003", "0.000099", "0.000024", "0.004899"}));
}

TEST(FitStatistics, InputFromTheDataSetTakesVisibleParametersAndTheDerivative)
{
    InitModelUnits();
    InitSolutionUnits();
    InitAnalysisUnits();
    FakePumptest test;
    TWell well;
    well.SetName(QStringLiteral("PB 2"));
    TTimeWaterlevel *series = test.AddSeries(&well, {{1, 0.1}, {2, 0.2}});
    test.Stats = QStringList{QStringLiteral("header")};
    TAnalysis analysis(&test);
    TAnalysisDatalist ds(series, nullptr);
    // The two parameters differ in the last argument, true here and false for the second; just the
    // first may reach Params.
    ds.MethodParams().Add(std::make_unique<TMethodParam>(QStringLiteral("T"), QStringLiteral("T"), 0.5, 0, 1,
                                                         Units::m2_s, true));
    ds.MethodParams().Add(std::make_unique<TMethodParam>(QStringLiteral("hidden"), QStringLiteral("h"), 0.5, 0, 1,
                                                         0, false));
    // s = 2 ln t: the derivative ds/d ln t is 2 in every inner row.
    const TVec t = vec({1, 2, 4, 8, 16});
    const TVec s = 2 * t.array().log();
    // The vectors have five rows while the series holds two points, so a derivative of size 5
    // shows that it is computed from the vectors passed in.
    const TStatsInput in = CollectStatsInput(test, analysis, ds, t, s, s);
    EXPECT_EQ(in.WellName, QStringLiteral("PB 2"));
    EXPECT_EQ(in.MethodName, analysis.GetAnalysisMethodName());
    EXPECT_EQ(in.Notes, test.Stats);
    ASSERT_EQ(in.Params.size(), 1u);
    EXPECT_EQ(in.Params[0].Name, QStringLiteral("T"));
    EXPECT_EQ(in.Params[0].Unit, QStringLiteral("m²/s"));
    ASSERT_EQ(in.Derivative.size(), 5);
    // The first and last rows have a neighbour on one side only and get NaN, which keeps the
    // derivative as long as the other columns.
    EXPECT_TRUE(std::isnan(in.Derivative[0]));
    EXPECT_TRUE(std::isnan(in.Derivative[4]));
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(in.Derivative[i], 2, 1e-12) << i;
}

TEST(FitStatistics, ExportsHoldTheGridWithoutItsFixedRowAndColumn)
{
    const auto report = BuildStatsReport(InputWithResiduals({0.1, -0.1}));
    ASSERT_TRUE(report);
    // The directory and both exported files are deleted when dir goes out of scope, so they have
    // to be read back within this test.
    QTemporaryDir dir;

    // Text: the shown texts, tab-separated, read back unchanged.
    const QString txt = dir.filePath(QStringLiteral("stats.txt"));
    SaveUnicodeTextFile(txt, StatsTextTable(*report));
    const TTable text = ReadTextTableFile(txt, u'\t');
    // Row 0 and column 0 of the grid are left out of the file, hence the offset of 1 in both
    // directions when cells are compared.
    ASSERT_EQ(text.RowCount(), int(report->Rows.size()) - 1);
    for (int r = 0; r < text.RowCount(); ++r) {
        // Blank rows must have five cells too, so the export has to write their tabs and keep the
        // columns aligned.
        ASSERT_EQ(text.RowLength(r), 5) << r;
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(text.CellText(r, c), report->Rows[std::size_t(r) + 1][std::size_t(c) + 1].Text) << r << c;
    }

    // Workbook: the statistics as numbers.
    const QString xls = dir.filePath(QStringLiteral("stats.xls"));
    SaveXlsFile(xls, StatsXlsSheet(*report));
    const TTable sheet = ReadXlsFile(xls);
    EXPECT_EQ(sheet.CellText(0, 0), QStringLiteral("Observation Well:"));
    EXPECT_EQ(sheet.CellText(0, 1), QStringLiteral("PB 1"));
    // Without parameters the statistics begin in row 5 of the grid, row 4 of the sheet.
    EXPECT_EQ(sheet.CellText(4, 0), QStringLiteral("Mean Δs [m]"));
    const double expected[] = {0, 0.02, 0.01, 0.1};
    for (int i = 0; i < 4; ++i) {
        // A number stored as text would look the same in the sheet, so the cell type is checked
        // before its value.
        ASSERT_TRUE(sheet.IsNumber(4 + i, 1)) << i;
        EXPECT_NEAR(sheet.Cell(4 + i, 1).Number, expected[i], 1e-15) << i;
        // Exact equality with the grid shows that the workbook gets the unrounded value; the
        // tolerance above only allows for rounding against the hand-worked numbers.
        EXPECT_EQ(sheet.Cell(4 + i, 1).Number, report->Rows[std::size_t(5 + i)][2].Number) << i;
    }
    // The sheet lacks the grid's row 0, so its data begin one row earlier, with the column headers
    // just above. Columns shift likewise: Δs is column 4 in the grid and 3 here.
    const int data = report->FirstDataRow - 1;
    EXPECT_EQ(sheet.CellText(data - 1, 3), QStringLiteral("Δs [m]"));
    EXPECT_EQ(sheet.Cell(data, 0).Number, 60);
    // 0.9 − 1 is not exactly −0.1 in binary, so this comparison allows a few units in the last
    // place.
    EXPECT_DOUBLE_EQ(sheet.Cell(data + 1, 3).Number, -0.1);
    // The input has 0.25 in this row, but the first data row shows no derivative, and the workbook
    // must leave the cell empty rather than write 0.
    EXPECT_TRUE(sheet.Cell(data, 4).IsEmpty());
    EXPECT_EQ(StatsXlsSheet(*report).Name, QStringLiteral("Statistics"));
}

TEST(FitStatistics, StatisticsKeepFourSignificantDigits)
{
    struct Case {
        double Value;
        const char *Text;
    };
    // Small values are cut to four significant digits, counted after the leading zeros, while
    // larger ones keep three decimals: 12.345678 gives 12.346. Trailing zeros are dropped, 0 stays
    // a plain 0 and NaN gives an empty text.
    const Case cases[] = {
        {0.000314159, "0.0003142"}, {-0.00123456, "-0.001235"}, {0.0123456, "0.01235"}, {0.5, "0.5"},
        {12.345678, "12.346"},      {1234.5678, "1234.568"},    {0, "0"},               {NAN, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StatisticText(c.Value), QString::fromUtf8(c.Text)) << c.Value;
}

TEST(FitStatistics, TextExportKeepsSmallStatistics)
{
    // Δs = 0.01, −0.01: mean 0, sum of squares 2E-4, variance 1E-4, deviation 0.01.
    const auto report = BuildStatsReport(InputWithResiduals({0.01, -0.01}));
    ASSERT_TRUE(report);
    QTemporaryDir dir;
    const QString txt = dir.filePath(QStringLiteral("stats.txt"));
    SaveUnicodeTextFile(txt, StatsTextTable(*report));
    const TTable text = ReadTextTableFile(txt, u'\t');
    // These are the grid's rows 5 to 8, column 2, in the order mean, sum of squares, variance,
    // deviation.
    const char *expected[] = {"0", "0.0002", "0.0001", "0.01"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(text.CellText(4 + i, 1), QString::fromLatin1(expected[i])) << i;
}

TEST(FitStatistics, ScatterPictureScalesTheAxesAndKeepsTheChartSize)
{
    TVXChart chart;
    chart.SetChartWidth(800);
    chart.SetChartHeight(600);
    struct Case {
        double MaxObserved, AxisMax;
    };
    // The same chart serves all three cases, so the axis must shrink from 5 to 0.7 as well as grow
    // to 10. A maximum of 8 goes to 10 and not to 8, which leaves room beyond the largest value.
    for (const Case c : {Case{4.2, 5}, Case{0.61, 0.7}, Case{8, 10}}) {
        // Reset for each case, so a call that skips the drawing callback cannot pass on the
        // strength of an earlier one.
        bool drawn = false;
        const QByteArray svg =
            ScatterPictureSvg(chart, c.MaxObserved, QStringLiteral("ft"), [&](TCanvas &) { drawn = true; });
        EXPECT_TRUE(drawn);
        EXPECT_TRUE(svg.startsWith("<?xml") || svg.contains("<svg")) << svg.left(40).constData();
        EXPECT_DOUBLE_EQ(chart.BottomAxis().Max(), c.AxisMax);
        // Both axes end at the same value although only the observed maximum is passed in, so
        // equal observed and calculated values lie on the diagonal.
        EXPECT_DOUBLE_EQ(chart.LeftAxis().Max(), c.AxisMax);
    }
    EXPECT_EQ(chart.BottomAxis().Caption(), QStringLiteral("s (observed)[ft]"));
    EXPECT_EQ(chart.LeftAxis().Caption(), QStringLiteral("s (calculated)[ft]"));
    // The caller's chart is changed by the call: captions, axis limits and the bottom margin stay
    // as the picture needed them, while width and height must read as they were set above.
    EXPECT_EQ(chart.MarginBottom(), 150);
    EXPECT_EQ(chart.ChartWidth(), 800);
    EXPECT_EQ(chart.ChartHeight(), 600);
}
