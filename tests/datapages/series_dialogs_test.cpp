// The barometric-efficiency, atmospheric-pressure and trend dialogs: the two
// regressions against independent values, reading the grid, the result
// texts and importing table files into the grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cmath>

#include "app/startup.h"
#include "controls/data_grid.h"
#include "chart/vx_chart.h"
#include "controls/vx_chart_view.h"
#include "datapages/dlg_series_data.h"
#include "model/process_values.h"
#include "platform/table.h"
#include "platform/xls_writer.h"
#include "support/chart_read_back.h"
#include "support/scripted_prompts.h"
#include "support/snapshot.h"

namespace {

// Whether the chart draws larger values of its left axis lower down.
bool GrowsDownwards(TVXChart &chart)
{
    const double x = chart.BottomAxis().Min();
    return chart.GetScreenPoint(x, chart.LeftAxis().Max(), chart.BottomAxis(), chart.LeftAxis()).y()
           > chart.GetScreenPoint(x, chart.LeftAxis().Min(), chart.BottomAxis(), chart.LeftAxis()).y();
}

QString Fixture(const char *name) { return QStringLiteral(RAVELIN_TEST_DATA_DIR "/tables/") + QString::fromUtf8(name); }

QStringList Texts(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// The reference series of the table fixtures: times 0..240 s, levels in m.
const QStringList kTimes = Texts({"0", "60", "120", "180", "240"});
const QStringList kLevels = Texts({"12.5", "12.61", "12.73", "12.8", "12.86"});
// Its least-squares line and correlation, computed with exact rational
// arithmetic: slope 54.6 / 36000 m/s, intercept 12.518 m, r 0.98936424413.
constexpr double kTrendSlope = 54.6 / 36000;
constexpr double kTrendIntercept = 12.518;
constexpr double kTrendR = 0.9893642441310536;
// Student's t at 0.975 for 3 degrees of freedom (published tables).
constexpr double kT975df3 = 3.182446305284263;

class SeriesDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(Locale); }
    QLocale Locale;
    ScriptedPrompts Prompts;
};

} // namespace

TEST_F(SeriesDialogs, BarometricEfficiencyMatchesAnExactLeastSquaresLine)
{
    // Pressures in mbar, water levels in cm; the slope in heads of water,
    // computed with exact rational arithmetic for ρg = 999.7 · 9.81.
    const std::vector<TDblPoint> noisy = {
        {1002.0, 250.0}, {1008.5, 246.8}, {1011.0, 245.9}, {1015.5, 243.1}, {1020.0, 241.0}};
    TBEFit fit = CalculateBE(noisy, Units::mbar, Units::cm);
    ASSERT_TRUE(fit.Valid);
    EXPECT_NEAR(fit.BE, -0.4951597186414494, 1e-12);
    // The line in grid units: cm per mbar and cm.
    EXPECT_NEAR(fit.ax, -0.4951597186414494 * 100 / RhoG() * 100, 1e-10);
    EXPECT_NEAR(fit.bx, 7.560173148641453 * 100, 1e-8);
    // The result line shows the magnitude with two decimals.
    EXPECT_EQ(BEResultText(fit), QStringLiteral("<b>Barometric Efficiency: 0.50</b><br><br><A href=\"refresh\">Click "
                                                "here</A> to refresh the graph and update the results."));

    // Levels that follow half the pressure head give BE 0.5 in any units.
    std::vector<TDblPoint> exact;
    for (double p : {100000.0, 100500.0, 101000.0, 102000.0})
        exact.push_back({p / 100, (0.5 * p / RhoG() + 3) / 0.3048});  // mbar, ft
    fit = CalculateBE(exact, Units::mbar, Units::ft);
    EXPECT_NEAR(fit.BE, 0.5, 1e-12);

    // No line: fewer than two points, or all pressures equal.
    for (const std::vector<TDblPoint> &none :
         {std::vector<TDblPoint>{}, std::vector<TDblPoint>{{1000, 2}}, std::vector<TDblPoint>{{1000, 2}, {1000, 3}}}) {
        fit = CalculateBE(none, Units::mbar, Units::m);
        EXPECT_FALSE(fit.Valid);
        EXPECT_TRUE(std::isnan(fit.BE));
        EXPECT_TRUE(BEResultText(fit).contains(QStringLiteral("At least two points")));
    }
}

TEST_F(SeriesDialogs, TrendAndTTestMatchIndependentValues)
{
    std::vector<TDblPoint> a;
    for (int i = 0; i < 5; ++i)
        a.push_back({kTimes[i].toDouble(), kLevels[i].toDouble()});
    const TTrendFit fit = CalculateTrend(a, Units::s, Units::m, 0.95);
    ASSERT_TRUE(fit.HasLine);
    EXPECT_NEAR(fit.ax, kTrendSlope, 1e-15);
    EXPECT_NEAR(fit.bx, kTrendIntercept, 1e-12);
    EXPECT_EQ(fit.DF, 3);
    EXPECT_NEAR(fit.ttestresult, -kT975df3, 1e-9);
    EXPECT_NEAR(fit.rcrit, kT975df3 / std::sqrt(kT975df3 * kT975df3 + 3), 1e-9);
    EXPECT_NEAR(fit.rp, kTrendR, 1e-12);
    EXPECT_TRUE(fit.sig);
    EXPECT_EQ(TrendResultText(fit, Units::s, Units::m),
              QStringLiteral("<b>Trend coefficient [m/s]:    0.00152</b><br><A href=\"tTest\">Result of t-Test:</A> "
                             "Trend is significant<br><br><A href=\"refresh\">Click here to refresh the graph and "
                             "update the results.</A>"));
    EXPECT_EQ(TTestDetailValues(fit, 0.95),
              Texts({"95", "3", "-3.182446305", "0.8783394482", "0.9893642441"}));

    // The same record in minutes and in hours: the coefficient per hour is
    // 60 times that per minute, and the test does not change.
    std::vector<TDblPoint> inHours = a;
    for (TDblPoint &p : inHours)
        p.X /= 60;
    const TTrendFit minutes = CalculateTrend(a, Units::min, Units::m, 0.95);
    const TTrendFit hours = CalculateTrend(inHours, Units::h, Units::m, 0.95);
    EXPECT_NEAR(minutes.ax, kTrendSlope, 1e-15);
    EXPECT_NEAR(hours.ax, 60 * kTrendSlope, 1e-13);
    EXPECT_NEAR(hours.rp, kTrendR, 1e-12);

    // Three points give 1 degree of freedom; two points a line but no test.
    const TTrendFit three = CalculateTrend(std::span(a).first(3), Units::s, Units::m, 0.95);
    EXPECT_EQ(three.DF, 1);
    const TTrendFit two = CalculateTrend(std::span(a).first(2), Units::s, Units::m, 0.95);
    EXPECT_TRUE(two.HasLine);
    EXPECT_NEAR(two.ax, 0.11 / 60, 1e-15);
    EXPECT_FALSE(two.sig);
    EXPECT_TRUE(TrendResultText(two, Units::s, Units::m).contains(QStringLiteral("Trend is not significant")));
    const TTrendFit one = CalculateTrend(std::span(a).first(1), Units::s, Units::m, 0.95);
    EXPECT_FALSE(one.HasLine);
    EXPECT_TRUE(TrendResultText(one, Units::s, Units::m).contains(QStringLiteral("[m/s]: -</b>")));
}

TEST_F(SeriesDialogs, BEDialogReadsTheGridAndHandsItBack)
{
    TDlgBE dlg;
    TSeriesDataEdit edit;
    edit.UnitX = Units::mbar;
    edit.UnitY = Units::cm;
    edit.ColumnX = Texts({"1002", "1008.5", "x", "1011", "1015.5", "1020", "5"});
    edit.ColumnY = Texts({"250", "246.8", "3", "245.9", "243.1", "241", ""});
    dlg.Load(edit);
    TDataGridModel &grid = dlg.GridData->Grid();
    EXPECT_EQ(grid.RowCountAll(), 100);
    EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("Atmospheric Pressure [mbar]"));
    EXPECT_EQ(grid.Cells(2, 0), QStringLiteral("Water Level [cm]"));
    // Rows with a text or an empty cell are skipped.
    ASSERT_EQ(dlg.Points().a.size(), 5u);
    EXPECT_EQ(dlg.Points().minX, 1002);
    EXPECT_EQ(dlg.Points().maxY, 250);
    EXPECT_NEAR(dlg.GetBE(), -0.4951597186414494, 1e-12);
    EXPECT_TRUE(dlg.AdvPanelResult->text().contains(QStringLiteral("0.50")));
    // Water levels grow downwards on the chart (larger chart y is lower).
    EXPECT_TRUE(GrowsDownwards(dlg.VXChart->Chart()));

    // An edit updates the result; OK hands back every row and the BE.
    grid.EditCell(1, 1, QStringLiteral("1011"));
    grid.EditCell(1, 2, QStringLiteral("1011"));
    grid.EditCell(1, 4, QStringLiteral("1011"));
    grid.EditCell(1, 5, QStringLiteral("1011"));
    grid.EditCell(1, 6, QStringLiteral("1011"));
    EXPECT_TRUE(std::isnan(dlg.GetBE()));
    EXPECT_TRUE(dlg.AdvPanelResult->text().contains(QStringLiteral("At least two points")));
    TSeriesDataEdit out;
    dlg.Store(out);
    EXPECT_EQ(out.ColumnX.size(), 99);
    EXPECT_EQ(out.ColumnX[1], QStringLiteral("1011"));
    EXPECT_TRUE(std::isnan(out.BE));

    // An empty grid gives axes 0..1.
    grid.ClearNormalCells();
    dlg.RefreshChart();
    EXPECT_EQ(dlg.VXChart->Chart().BottomAxis().Min(), 0);
    EXPECT_EQ(dlg.VXChart->Chart().BottomAxis().Max(), 1);
}

// A paste longer than the grid keeps every row: the grid grows to hold it,
// and OK hands back every pasted point.
TEST_F(SeriesDialogs, APasteLongerThanTheGridKeepsEveryRow)
{
    TDlgBE dlg;
    TSeriesDataEdit edit;
    edit.UnitX = Units::Pa;
    edit.UnitY = Units::m;
    dlg.Load(edit);
    TDataGridModel &grid = dlg.GridData->Grid();
    const int rows = 1000;
    ASSERT_LT(grid.RowCountAll(), rows);
    QString text;
    for (int i = 0; i < rows; ++i)
        text += QStringLiteral("%1\t%2\n").arg(101125 + i).arg(5 - 0.001 * i);
    grid.Paste(text, 1, 1);
    EXPECT_GE(grid.RowCountAll(), rows + 1);
    EXPECT_EQ(grid.Cells(1, rows), QString::number(101125 + rows - 1));
    ASSERT_EQ(dlg.Points().a.size(), static_cast<size_t>(rows));
    TSeriesDataEdit out;
    dlg.Store(out);
    EXPECT_EQ(out.ColumnX.value(rows - 1), QString::number(101125 + rows - 1));
}

TEST_F(SeriesDialogs, TrendAndAtmosphericDialogsExchangeTheirTexts)
{
    TDlgTrend trend;
    TTrendEdit edit;
    edit.UnitT = Units::min;
    edit.UnitL = Units::m;
    edit.ColumnX = kTimes;
    edit.ColumnY = kLevels;
    edit.StartTime = QStringLiteral("01.03.2024");
    edit.WellNames = Texts({"OW1", "OW2"});
    edit.ObservedAt = QStringLiteral("OW2");
    trend.Load(edit);
    EXPECT_EQ(trend.ComboWells->count(), 2);
    EXPECT_FALSE(GrowsDownwards(trend.VXChart->Chart()));
    EXPECT_NEAR(trend.Fit().ax, kTrendSlope, 1e-15);
    EXPECT_TRUE(trend.AdvPanelResult->text().contains(QStringLiteral("[m/min]")));
    trend.ComboWells->setEditText(QStringLiteral("OW9"));
    TTrendEdit out;
    trend.Store(out);
    EXPECT_EQ(out.ObservedAt, QStringLiteral("OW9"));
    EXPECT_EQ(out.StartTime, QStringLiteral("01.03.2024"));
    EXPECT_EQ(out.ColumnY.mid(0, 5), kLevels);

    TTTestDetails details;
    details.SetValues(trend.Fit(), 0.95);
    EXPECT_EQ(details.Captions[2]->text(), QStringLiteral("t-Test Result:"));
    EXPECT_EQ(details.Values[1]->text(), QStringLiteral("3"));

    TDlgAtm atm;
    TSeriesDataEdit a;
    a.Dialog = TSeriesDataDialog::AtmosphericPressure;
    a.UnitX = Units::h;
    a.UnitY = Units::mbar;
    a.Text = QStringLiteral("Station A");
    a.ColumnX = Texts({"0", "1"});
    a.ColumnY = Texts({"1012", "1011"});
    atm.Load(a);
    EXPECT_EQ(atm.GridData->Grid().Cells(2, 0), QStringLiteral("Atmospheric Pressure [mbar]"));
    EXPECT_EQ(atm.AdvPanelResult->text(), AtmResultText());
    EXPECT_TRUE(GrowsDownwards(atm.VXChart->Chart())) << "atmospheric pressures grow downwards";
    atm.LabeledEdit2->setText(QStringLiteral("Station B"));
    TSeriesDataEdit back;
    atm.Store(back);
    EXPECT_EQ(back.Text, QStringLiteral("Station B"));
    EXPECT_EQ(back.ColumnY.mid(0, 2), a.ColumnY);
}

TEST_F(SeriesDialogs, ImportReadsSpreadsheetsAndTextIncludingAsc)
{
    QTemporaryDir dir;
    const QString asc = dir.filePath(QStringLiteral("series.asc"));
    ASSERT_TRUE(QFile::copy(Fixture("series_utf8.txt"), asc));
    for (const QString &file : {Fixture("series.xls"), Fixture("series.xlsx"), Fixture("series_utf8.txt"), asc}) {
        SCOPED_TRACE(file.toStdString());
        TDlgTrend dlg;
        dlg.Unit_T = Units::s;
        dlg.GridData->Grid().SetCells(1, 50, QStringLiteral("stale"));
        Prompts.FileAnswers.push_back(file);
        dlg.ImportData();
        EXPECT_TRUE(Prompts.Messages.empty());
        const TDataGridModel &grid = dlg.GridData->Grid();
        // The header line of the file lands in row 1 and is skipped.
        EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("Time"));
        EXPECT_EQ(grid.Cells(1, 50), QString());
        ASSERT_EQ(dlg.Points().a.size(), 5u);
        EXPECT_EQ(dlg.Points().a[4].X, 240);
        EXPECT_EQ(dlg.Points().a[4].Y, 12.86);
        EXPECT_NEAR(dlg.Fit().ax, kTrendSlope, 1e-15);
        EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("Time [s]"));  // the show handler ran
    }
    ASSERT_EQ(Prompts.FileChoices.size(), 4u);
    EXPECT_TRUE(Prompts.FileChoices[0].Filter.contains(QStringLiteral("*.asc")));
}

TEST_F(SeriesDialogs, ImportGrowsTheGridAndReportsWhatItCannotRead)
{
    // A sheet of 150 rows fills 150 grid rows in every dialog.
    QTemporaryDir dir;
    TXlsSheet sheet;
    for (int r = 0; r < 150; ++r) {
        sheet.Cells.AddRow();
        sheet.Cells.AddCell(TCell::FromNumber(1000 + r));
        sheet.Cells.AddCell(TCell::FromNumber(2 - 0.01 * r));
    }
    const QString xls = dir.filePath(QStringLiteral("long.xls"));
    SaveXlsFile(xls, sheet);
    TDlgBE be;
    be.Unit_P = Units::Pa;
    be.Unit_L = Units::m;
    be.ImportFile(xls);
    EXPECT_EQ(be.GridData->Grid().RowCountAll(), 151);
    EXPECT_EQ(be.GridData->Grid().Cells(0, 150), QStringLiteral("150"));
    ASSERT_EQ(be.Points().a.size(), 150u);
    EXPECT_NEAR(be.GetBE(), -0.01 * RhoG(), 1e-9);

    // An unsupported file clears the grid with an information; a damaged
    // spreadsheet gives the reader's error.
    const QString other = dir.filePath(QStringLiteral("data.dat"));
    ASSERT_TRUE(QFile::copy(Fixture("series_utf8.txt"), other));
    be.ImportFile(other);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].Type, TMsgDlgType::mtInformation);
    EXPECT_EQ(Prompts.Messages[0].Text, QStringLiteral("The file format of %1 is not supported.").arg(other));
    EXPECT_TRUE(be.Points().a.empty());
    be.ImportFile(Fixture("truncated.xlsx"));
    ASSERT_EQ(Prompts.Messages.size(), 2u);
    EXPECT_EQ(Prompts.Messages[1].Type, TMsgDlgType::mtError);
    EXPECT_TRUE(Prompts.Messages[1].Text.startsWith(QStringLiteral("Cannot read spreadsheet file")));

    // Cancelling the file dialog changes nothing.
    be.ImportFile(xls);
    be.ImportData();
    EXPECT_EQ(be.Points().a.size(), 150u);
}

// The numbers the chart of a dialog shows, painted as the dialog shows it:
// those below its plot and those left of it.
struct TAxisNumbers {
    QStringList Bottom, Left;
};

TAxisNumbers NumbersShown(TVXChartView *view)
{
    TChartReadBack drawn(view);
    QPoint topLeft, bottomRight;
    view->Chart().GetPlotRect(&view->Chart().LeftAxis(), topLeft, bottomRight);
    const QRect plot = QRect(topLeft, bottomRight).normalized();
    TAxisNumbers numbers;
    for (const TReadBackCanvas::TShape &t : drawn.Canvas.Texts) {
        if (t.Clip || std::none_of(t.Text.begin(), t.Text.end(), [](QChar c) { return c.isDigit(); }))
            continue;
        if (t.Box.top() >= plot.bottom() - 1)
            numbers.Bottom << t.Text;
        else if (t.Box.right() <= plot.left() + 1)
            numbers.Left << t.Text;
    }
    return numbers;
}

// The atmospheric pressures of a day (1011.25 to 1015.25 mbar over 20 h) in
// the dialog of 700 × 500: each axis numbers every tick, as the page charts
// do, not only its ends, and ends at the first round tick beyond the data.
TEST_F(SeriesDialogs, AtmosphericChartNumbersEveryRoundTick)
{
    TDlgAtm atm;
    TSeriesDataEdit a;
    a.Dialog = TSeriesDataDialog::AtmosphericPressure;
    a.UnitX = Units::h;
    a.UnitY = Units::mbar;
    a.ColumnX = Texts({"0", "5", "10", "15", "20"});
    a.ColumnY = Texts({"1011.25", "1012.5", "1015.25", "1014", "1013"});
    atm.Load(a);
    atm.resize(700, 500);
    atm.show();
    QApplication::processEvents();
    TVXChart &chart = atm.VXChart->Chart();
    const TAxisNumbers shown = NumbersShown(atm.VXChart);
    struct TCase {
        const char *Name;
        const TVXAxis &Axis;
        const QStringList &Numbers;
        double Low, High; // the data
    };
    const TCase cases[] = {{"time axis", chart.BottomAxis(), shown.Bottom, 0, 20},
                           {"pressure axis", chart.LeftAxis(), shown.Left, 1011.25, 1015.25}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const int segments = c.Axis.DrawnSegmentCount();
        EXPECT_GE(segments, 2);
        EXPECT_EQ(c.Numbers.size(), segments + 1) << c.Numbers.join(QStringLiteral(", ")).toStdString();
        const double step = (c.Axis.Max() - c.Axis.Min()) / segments;
        EXPECT_LE(c.Axis.Min(), c.Low);
        EXPECT_GT(c.Axis.Min() + step, c.Low);
        EXPECT_GE(c.Axis.Max(), c.High);
        // The last tick but one lies below the data and their room, a
        // twentieth of their span.
        EXPECT_LT(c.Axis.Max() - step, c.High + (c.High - std::min(c.Low, 0.0)) / 20 + 1e-9);
        const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
        EXPECT_TRUE(std::abs(mantissa - 1) < 1e-6 || std::abs(mantissa - 2) < 1e-6 || std::abs(mantissa - 2.5) < 1e-6 ||
                    std::abs(mantissa - 4) < 1e-6 || std::abs(mantissa - 5) < 1e-6)
            << "step " << step;
    }
    SaveSnapshot(atm, QStringLiteral("dlg_atm_700x500.png"));
    atm.resize(1089, 739);
    QApplication::processEvents();
    SaveSnapshot(atm, QStringLiteral("dlg_atm_1089x739.png"));
}
