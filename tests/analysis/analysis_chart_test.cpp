// The analysis chart painter and the chart's supporting operations, on the
// recording canvas: a project with a pumping well "P" at the origin pumping
// 864 m³/d (0.01 m³/s) and piezometers on the x axis with Theis drawdowns
// of T = 0.01 m²/s, S = 1e-4, in minutes and metres.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <memory>

#include "analysis/analysis.h"
#include "analysis/analysis_chart.h"
#include "analysis/analysis_init.h"
#include "analysis/fit_thread.h"
#include "analysis/pumptest.h"
#include "analysis/slugtest.h"
#include "analysis/step_analyses.h"
#include "canvas/recording_canvas.h"
#include "chart/vx_chart.h"
#include "model/data_series.h"
#include "model/model_init.h"
#include "model/pointer_styles.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/water_level.h"
#include "model/well.h"
#include "solutions/method_catalogue.h"
#include "solutions/solutions_init.h"
#include "support/reference_wells.h"

namespace {

constexpr double Q = 0.01, T = 0.01, S = 1e-4;
constexpr int LineWidth = 7; // tells the model curves apart from everything else
constexpr int PlotBottom = 900;

// What the recording shows in the plot (the legend below it left out), in
// drawing order: a marker (by fill colour) or a line of the curves' width
// (by pen colour).
struct TMark {
    enum { Marker, Curve } Kind;
    TColor Color;
    QPoint At;
};

std::vector<TMark> Marks(const TRecordingCanvas &c)
{
    std::vector<TMark> out;
    for (const TCanvasCall &call : c.Calls) {
        if (call.Op == TCanvasOp::Ellipse && call.Brush.Style == bsSolid && call.Rect.Bottom < PlotBottom)
            out.push_back({TMark::Marker, call.Brush.Color,
                           QPoint((call.Rect.Left + call.Rect.Right) / 2, (call.Rect.Top + call.Rect.Bottom) / 2)});
        else if (call.Op == TCanvasOp::Line && call.Pen.Width == LineWidth)
            out.push_back({TMark::Curve, call.Pen.Color, call.Points[1]});
    }
    return out;
}

class AnalysisChartTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }

    void SetUp() override
    {
        SymbolsBehind = false;
        TypecurveColor = false;
        ShowTimeMarker = true;
        Project = std::make_unique<TProject>(true);
        Test = static_cast<TPumptest *>(Project->Test(0));
        Test->SetUnit_T(Units::min);
        Test->SetUnit_L(Units::m);
        Test->SetUnit_LMap(Units::m);
        Test->SetUnit_Dis(Units::m3_d);
        Test->SetUnit_Tra(Units::m2_s);
        Test->SetThickness(20);
        Pump = Project->Well(0);
        Pump->SetName(QStringLiteral("P"));
        Pump->SetX(0);
        Pump->SetY(0);
        // Circles of distinct colours.
        for (int k = 0; k < Project->PointerStyleList()->Count(); ++k) {
            Project->PointerStyleList()->Items(k)->SetStyle(msCircle);
            Project->PointerStyleList()->Items(k)->SetColor(RGB(10 * k + 5, k, 0));
        }
        Pump->SetScreenRadius(0.1);
        Pump->SetCasingRadius(0.1);
        // The new project's test pumps from its well already.
        auto *q = Test->DischargeList()->Count() > 0 ? static_cast<TTimeDischarge *>(Test->DischargeList()->Items(0))
                                                     : Test->AddPumpwellOnly(Pump);
        ASSERT_EQ(q->Well(), Pump);
        q->SetConstant(true);
        q->SetConstantRate(Q * 86400);
        A = Test->Analysis(0);
        A->ChangeMethod(PumpingMethod(PumpingMethodIndex::Theis));
        A->SetLineWidth(LineWidth);
        A->SetMarkerSize(4);
        A->SetViewData(true);
        A->SetDrawDatapoints(true);
        A->SetViewTypecurve(false);

        InitAnalysisChart(Chart);
        Chart.TopAxis().SetLog(true);
        Chart.TopAxis().SetMin(0.1);
        Chart.TopAxis().SetMax(1000);
        Chart.LeftAxis().SetMin(0);
        Chart.LeftAxis().SetMax(2);
        Chart.SetLegendVisible(true);
    }

    // A piezometer at distance r with Theis drawdowns at the given minutes.
    TAnalysisDatalist *AddPiezometer(const QString &name, double r, std::initializer_list<double> minutes)
    {
        TWell *well = Project->CreateWell();
        well->SetName(name);
        well->SetX(r);
        well->SetY(0);
        well->SetScreenRadius(0.05);
        TTimeWaterlevel *series = Test->AddObsWell(well);
        series->SetStaticWaterlevel(0);
        for (double t : minutes)
            series->AddDatapoint(t, ReferenceTheis(Q, T, S, r, t * 60));
        series->RefreshMTX();
        A->AddData(series);
        TAnalysisDatalist *set = A->Datalist(A->IndexOfDatalist(series));
        set->Param(0)->SetValue(T);
        set->Param(1)->SetValue(S);
        return set;
    }

    void Draw(bool hideFitLine = false)
    {
        Canvas.Clear();
        DrawAnalysisChart(Chart, Project.get(), A, Canvas, hideFitLine);
    }

    QPoint At(double x, double y) { return Chart.GetScreenPoint(x, y, Chart.TopAxis(), Chart.LeftAxis()); }
    TColor StyleColor(int k) { return Project->PointerStyleList()->Items(k % Project->PointerStyleList()->Count())->Color(); }

    std::unique_ptr<TProject> Project;
    TPumptest *Test = nullptr;
    TWell *Pump = nullptr;
    TAnalysis *A = nullptr;
    TVXChart Chart;
    TRecordingCanvas Canvas;
};

} // namespace

// The order of the time view for both "SymbolsBehind" values: curves under
// the markers when off, over them when on; derivative markers after the
// data; each set in list order; the legend names every set.
TEST_F(AnalysisChartTest, TimeViewDrawOrderFollowsSymbolsBehind)
{
    AddPiezometer("Pz1", 10, {1, 2, 5, 10, 20, 50, 100});
    AddPiezometer("Pz2", 30, {1, 2, 5, 10, 20, 50, 100});
    A->SetViewTypecurve(true);
    A->SetViewDataDerivation(true);
    const int n = Project->Wells()->Count();
    const TColor data1 = StyleColor(1), data2 = StyleColor(2), deriv1 = StyleColor(1 + 2 * n);

    for (bool behind : {false, true}) {
        SCOPED_TRACE(behind);
        SymbolsBehind = behind;
        Draw();
        const std::vector<TMark> marks = Marks(Canvas);
        // The kinds in order, runs merged: curves, data of set 1, data of
        // set 2, derivatives (or data, derivatives, curves).
        std::vector<std::pair<int, TColor>> runs;
        for (const TMark &m : marks)
            if (runs.empty() || runs.back() != std::pair<int, TColor>{m.Kind, m.Color})
                runs.push_back({m.Kind, m.Color});
        const std::pair<int, TColor> curve{TMark::Curve, clBlack};
        std::vector<std::pair<int, TColor>> want = {
            {TMark::Marker, data1}, {TMark::Marker, data2}, {TMark::Marker, deriv1}, {TMark::Marker, StyleColor(2 + 2 * n)}};
        if (behind)
            want.push_back(curve);
        else
            want.insert(want.begin(), curve);
        EXPECT_EQ(runs, want);
        EXPECT_EQ(Canvas.Texts(), (QStringList{"Pz1", "Pz2", "Pz1 (Derivative)", "Pz2 (Derivative)"}));
    }
}

// The computed curve of a set: one time per millimetre of chart width within
// the set's time span, on the Theis drawdowns of the set's parameters.
TEST_F(AnalysisChartTest, ComputedCurveSpansTheSetsTimes)
{
    AddPiezometer("Pz1", 10, {1, 2, 5, 10, 20, 50, 100});
    A->SetViewData(false);
    A->SetViewTypecurve(true);
    Draw();
    const auto lines = Canvas.CallsOf(TCanvasOp::Line);
    ASSERT_FALSE(lines.isEmpty());
    // The first and last curve points: the first sample time at or after 1
    // minute and the last at or before 100 (samples 10^(-1 + 4k/100)).
    const double t0 = std::pow(10.0, -1 + 4 * 25 / 100.0), t1 = std::pow(10.0, -1 + 4 * 75 / 100.0);
    const QPoint first = At(t0, ReferenceTheis(Q, T, S, 10, t0 * 60));
    const QPoint last = At(t1, ReferenceTheis(Q, T, S, 10, t1 * 60));
    EXPECT_NEAR(lines.front().Points[0].x(), first.x(), 1);
    EXPECT_NEAR(lines.front().Points[0].y(), first.y(), 1);
    EXPECT_NEAR(lines.back().Points[1].x(), last.x(), 1);
    EXPECT_NEAR(lines.back().Points[1].y(), last.y(), 1);
    for (const TCanvasCall &l : lines) {
        EXPECT_EQ(l.Pen.Color, clBlack);
        EXPECT_EQ(l.Pen.Width, LineWidth);
    }
    // With "TypecurveColor" the curve takes the set's colour.
    TypecurveColor = true;
    Draw();
    EXPECT_EQ(Canvas.CallsOf(TCanvasOp::Line).front().Pen.Color, StyleColor(1));
}

// Derivatives use rows 1 … n−2 of the set's matrix: a set of 3 rows shows
// its middle point, one of 2 rows none.
TEST_F(AnalysisChartTest, DerivativesLeaveOutTheFirstAndLastRow)
{
    struct Case {
        std::initializer_list<double> minutes;
        int markers;
    };
    const Case cases[] = {{{1, 10, 100}, 1}, {{1, 10}, 0}, {{1, 2, 5, 10, 20, 50}, 4}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.markers);
        SetUp();
        TAnalysisDatalist *set = AddPiezometer("Pz1", 10, k.minutes);
        A->SetViewData(false);
        A->SetViewDataDerivation(true);
        Draw();
        const std::vector<TMark> marks = Marks(Canvas);
        ASSERT_EQ(int(marks.size()), k.markers);
        const TMtx &m = set->Mtx();
        for (int i = 0; i < k.markers; ++i)
            EXPECT_EQ(marks[std::size_t(i)].At, At(m(i + 1, 0), m(i + 1, 2)));
        EXPECT_EQ(Canvas.Texts().size(), k.markers > 0 ? 1 : (m.rows() > 2 ? 1 : 0));
    }
}

// The dimensionless curves' x column: 200 points from Min in equal steps
// of the axis's scale, the last one step below Max.
TEST(DimlessCurveTimes, TwoHundredPointsBelowMax)
{
    struct Case {
        bool log;
        double min, max;
    };
    const Case cases[] = {{true, 0.1, 1000}, {false, 0, 50}, {true, 1e-3, 1e5}};
    for (const Case &k : cases) {
        TVXHorzAxis axis;
        axis.SetMin(k.min);
        axis.SetMax(k.max);
        axis.SetLog(k.log);
        TMtx m = TMtx::Zero(DimlessCurvePoints, 2);
        DimlessCurveTimes(axis, m);
        ASSERT_EQ(m.rows(), 200);
        for (int i : {0, 1, 100, 199}) {
            const double want = k.log ? k.min * std::pow(k.max / k.min, i / 200.0) : k.min + (k.max - k.min) * i / 200.0;
            EXPECT_NEAR(m(i, 0), want, 1e-12 * std::abs(want) + 1e-12) << i;
        }
        EXPECT_LT(m(199, 0), k.max);
    }
}

// Cooper–Jacob I on the screen: the active set's line is the chart's fit
// line, and the painter marks where u = r²S/(4Tt) falls to 0.01 with a
// dotted blue line; the other sets get their black straight lines. In a
// report every set gets its black line and no marker.
TEST_F(AnalysisChartTest, CooperJacobLinesOnScreenAndInReports)
{
    TAnalysisDatalist *near = AddPiezometer("Pz1", 10, {1, 2, 5, 10, 20, 50, 100});
    AddPiezometer("Pz2", 30, {1, 2, 5, 10, 20, 50, 100});
    A->SetLegayMethodID(LegacyMethod::CooperJacob1);
    A->SetActiveList(near);
    for (int i = 0; i < A->Count(); ++i) {
        A->Datalist(i)->Param(0)->SetValue(T);
        A->Datalist(i)->Param(1)->SetValue(S);
    }
    A->SetViewTypecurve(true);
    A->SetViewData(false);
    UpdateFitLine(Chart, A);
    EXPECT_TRUE(Chart.FitLine().Visible());

    Draw(false);
    const double tcj = 10.0 * 10.0 * S / (4 * T * 0.01) / 60; // minutes
    QList<TCanvasCall> dotted, black;
    for (const TCanvasCall &l : Canvas.CallsOf(TCanvasOp::Line)) {
        if (l.Pen.Style == psDot)
            dotted.append(l);
        else if (l.Pen.Color == clBlack && l.Pen.Width == LineWidth)
            black.append(l);
    }
    ASSERT_EQ(dotted.size(), 1);
    EXPECT_EQ(dotted[0].Pen.Color, clBlue);
    EXPECT_EQ(dotted[0].Pen.Width, 1);
    EXPECT_EQ(dotted[0].Points[0].x(), At(tcj, 1).x());
    EXPECT_EQ(black.size(), 1); // the far set's line
    EXPECT_TRUE(Chart.FitLine().Visible());

    Draw(true);
    int dots = 0, lines = 0;
    for (const TCanvasCall &l : Canvas.CallsOf(TCanvasOp::Line)) {
        dots += l.Pen.Style == psDot;
        lines += l.Pen.Color == clBlack && l.Pen.Width == LineWidth;
    }
    EXPECT_EQ(dots, 0);
    EXPECT_EQ(lines, 2);
    // The fit line is back as it was after the report's paint.
    EXPECT_TRUE(Chart.FitLine().Visible());
}

// Time markings: one range per exclusion rule of the active set; Cooper &
// Jacob III divides both ends by r² (map length unit) with exactly one
// pumping well; none in the dimensionless view or without an active set.
TEST_F(AnalysisChartTest, TimeMarkingsFollowTheActiveSetsRules)
{
    TAnalysisDatalist *set = AddPiezometer("Pz1", 20, {1, 2, 5, 10, 20, 50, 100});
    set->Rules().Add(std::make_unique<TExcludeRule>(2.0, 8.0));
    set->Rules().Add(std::make_unique<TExcludeRule>(40.0, 60.0));
    A->SetActiveList(set);
    TimeMarkerColor = RGB(1, 2, 3);

    struct Case {
        int legacy;
        bool dimless;
        TConvType mapUnit;
        double divisor; // 0: no markings
    };
    const Case cases[] = {{0, false, Units::m, 1},
                          {LegacyMethod::CooperJacob3, false, Units::m, 400},
                          {LegacyMethod::CooperJacob3, false, Units::cm, 4e6},
                          {LegacyMethod::CooperJacob2, false, Units::m, 0},
                          {0, true, Units::m, 0}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.legacy);
        SCOPED_TRACE(k.divisor);
        A->SetLegayMethodID(k.legacy);
        A->SetActiveList(A->Datalist(0));
        A->SetDimless(k.dimless);
        Test->SetUnit_LMap(k.mapUnit);
        UpdateTimeMarkings(Chart, A);
        if (k.divisor == 0) {
            EXPECT_FALSE(Chart.DrawTimeMarkings());
            EXPECT_TRUE(Chart.TimeRanges.empty());
            continue;
        }
        EXPECT_TRUE(Chart.DrawTimeMarkings());
        EXPECT_EQ(Chart.MarkingColor(), RGB(1, 2, 3));
        ASSERT_EQ(Chart.TimeRanges.size(), 2u);
        EXPECT_DOUBLE_EQ(Chart.TimeRanges[0].Starttime, 2.0 / k.divisor);
        EXPECT_DOUBLE_EQ(Chart.TimeRanges[1].Endtime, 60.0 / k.divisor);
    }
    A->SetActiveList(nullptr);
    UpdateTimeMarkings(Chart, A);
    EXPECT_FALSE(Chart.DrawTimeMarkings());
    UpdateTimeMarkings(Chart, nullptr);
    EXPECT_TRUE(Chart.TimeRanges.empty());
}

// Automatic axis limits of a pumping test, linear and logarithmic. On the
// linear time axis the first time (0.35 min of 0 to 160) stands within its
// marker of the frame at 0: the axis still starts at 0 (the chart draws
// that marker whole across the frame) and reads 0, 40 ... 160, ending at the
// first tick beyond the last time (130 min), rather than giving a fifth of
// its width to negative time.
TEST_F(AnalysisChartTest, AxisLimitsRoundToNiceValues)
{
    AddPiezometer("Pz1", 10, {0.35, 1, 10, 130});
    const double smax = ReferenceTheis(Q, T, S, 10, 130 * 60); // about 0.78 m
    ASSERT_GT(smax, 0.7);
    ASSERT_LT(smax, 1);
    struct Case {
        bool log;
        double tmin, tmax, smin, smaxRounded;
    };
    const double sminLog = ReferenceTheis(Q, T, S, 10, 0.35 * 60);
    const Case cases[] = {{false, 0, 160, 0, 1}, {true, 0.1, 1000, std::pow(10.0, std::floor(std::log10(sminLog))), 1}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.log);
        Chart.TopAxis().SetLog(k.log);
        Chart.LeftAxis().SetLog(k.log);
        Chart.TopAxis().SetMinAuto(true);
        Chart.TopAxis().SetMaxAuto(true);
        Chart.LeftAxis().SetMinAuto(true);
        Chart.LeftAxis().SetMaxAuto(true);
        UpdateAnalysisAxisLimits(Chart, A);
        // The lower decades are single-precision powers of ten.
        EXPECT_NEAR(Chart.TopAxis().Min(), k.tmin, 1e-7 * std::abs(k.tmin));
        EXPECT_DOUBLE_EQ(Chart.TopAxis().Max(), k.tmax);
        EXPECT_NEAR(Chart.LeftAxis().Min(), k.smin, 1e-7 * k.smin);
        EXPECT_DOUBLE_EQ(Chart.LeftAxis().Max(), k.smaxRounded);
    }
    // Limits that are not automatic stay.
    Chart.TopAxis().SetMaxAuto(false);
    Chart.TopAxis().SetMax(77);
    UpdateAnalysisAxisLimits(Chart, A);
    EXPECT_EQ(Chart.TopAxis().Max(), 77);
}

TEST_F(AnalysisChartTest, PredictionWithoutComputedDrawdownsKeepsFiniteAxes)
{
    TPumptest *prediction = Project->CreatePumptest(true);
    ASSERT_TRUE(prediction->IsPrediction());
    TAnalysis *P = prediction->AnalysisList()->Add(std::make_unique<TAnalysis>(prediction));
    P->ChangeMethod(PumpingMethod(PumpingMethodIndex::Theis));
    ASSERT_EQ(P->Count(), 0);
    for (bool log : {false, true}) {
        SCOPED_TRACE(log);
        Chart.TopAxis().SetLog(log);
        Chart.LeftAxis().SetLog(log);
        for (TVXAxis *axis : {static_cast<TVXAxis *>(&Chart.TopAxis()), static_cast<TVXAxis *>(&Chart.LeftAxis())}) {
            axis->SetMinAuto(true);
            axis->SetMaxAuto(true);
        }
        UpdateAnalysisAxisLimits(Chart, P);
        EXPECT_TRUE(std::isfinite(Chart.LeftAxis().Max()));
        EXPECT_GT(Chart.LeftAxis().Max(), Chart.LeftAxis().Min());
        // The time axis spans a day of pumping from 1 s on, in the test's unit.
        const double second = Convert(1.0, Units::s, prediction->Unit_T());
        EXPECT_GE(Chart.TopAxis().Max(), 86400 * second);
        EXPECT_LE(Chart.TopAxis().Min(), second * (1 + 1e-9));
        EXPECT_TRUE(std::isfinite(Chart.TopAxis().Min()));
    }
}

// A series whose well is not in the project's list gets a default style and
// its own name; a project without marker styles draws with defaults too.
TEST_F(AnalysisChartTest, SeriesOutsideTheWellListGetADefaultStyle)
{
    TAnalysisDatalist *set = AddPiezometer("Pz1", 10, {1, 10, 100});
    set->Datalist()->SetName(QStringLiteral("Series of a lost well"));
    TWell stray;
    set->Datalist()->SetWell(&stray);
    Draw();
    EXPECT_EQ(Canvas.Texts(), QStringList{"Series of a lost well"});
    EXPECT_EQ(Marks(Canvas).size(), 3u);
    set->Datalist()->SetWell(Project->Well(1));

    while (Project->PointerStyleList()->Count() > 0)
        Project->PointerStyleList()->Delete(0);
    A->SetViewDataDerivation(true);
    Draw();
    EXPECT_EQ(Canvas.Texts(), (QStringList{"Pz1", "Pz1 (Derivative)"}));
    EXPECT_EQ(Marks(Canvas).size(), 4u);
}

// While a fit thread exists the painter computes no model curves; the data
// are drawn, and the curves come back once the thread is gone.
TEST_F(AnalysisChartTest, NoModelCurvesWhileAFitRuns)
{
    AddPiezometer("Pz1", 10, {1, 2, 5, 10, 20, 50, 100});
    A->SetViewTypecurve(true);
    auto curves = [&] {
        const std::vector<TMark> marks = Marks(Canvas);
        return std::count_if(marks.begin(), marks.end(), [](const TMark &m) { return m.Kind == TMark::Curve; });
    };
    {
        TFitThread fit(nullptr, Test, A, A->Datalist(0));
        EXPECT_TRUE(FitThreadRunning());
        Draw();
        EXPECT_EQ(curves(), 0);
        EXPECT_EQ(Marks(Canvas).size(), 7u);
    }
    EXPECT_FALSE(FitThreadRunning());
    Draw();
    EXPECT_GT(curves(), 0);
}

// In the time–drawdown display the discharge histogram comes after the
// data in both orders, and a pumping well with water levels and discharge
// has one legend entry.
TEST_F(AnalysisChartTest, DischargeLastAndOneLegendEntryPerWell)
{
    // The new project's test observes its pumping well already.
    auto *own = static_cast<TTimeWaterlevel *>(Test->WaterlevelList()->Items(0));
    ASSERT_EQ(own->Well(), Pump);
    own->SetStaticWaterlevel(0);
    own->AddDatapoint(1, 0.5);
    own->AddDatapoint(10, 0.8);
    own->RefreshMTX();
    A->AddData(own);
    A->SetDrawWaterlevelLine(false);
    // Two rate steps.
    auto *q = static_cast<TTimeDischarge *>(Test->DischargeList()->Items(0));
    q->SetConstant(false);
    q->AddDatapoint(10, 864);
    q->AddDatapoint(100, 500);
    A->SetTimeDrawdown(true);
    A->SetViewDischarge(true);
    Chart.SetQDiagram(true);
    Chart.SetSplitRatio(0.6);
    Chart.QAxis().SetMin(0);
    Chart.QAxis().SetMax(1000);
    for (bool behind : {false, true}) {
        SymbolsBehind = behind;
        Draw();
        EXPECT_EQ(Canvas.Texts(), QStringList{"P"});
        // The histogram's lines (black, the curves' width, in the lower part)
        // come after the data's markers (upper part).
        const std::vector<TMark> marks = Marks(Canvas);
        const int split = At(1, 2).y();
        int lastData = -1, firstHistogram = -1;
        for (int i = 0; i < int(marks.size()); ++i) {
            const TMark &m = marks[std::size_t(i)];
            if (m.Kind == TMark::Marker && m.At.y() < split)
                lastData = i;
            if (m.Kind == TMark::Curve && firstHistogram < 0)
                firstHistogram = i;
        }
        EXPECT_GE(lastData, 0);
        EXPECT_GT(firstHistogram, lastData);
    }
}

// A legend of several rows below its plot: a well name of 60 characters
// beside "OW 1", on the analysis chart at the sizes the analysis page gives
// it in a window of 1089 x 739 and of 700 x 500, and at the width of A5
// portrait paper. The chart takes the rows the legend needs from its plot:
// the legend lies below the plot's frame, clear of every axis text, and the
// long name, wrapped where the plot is narrower than it, is drawn whole.
TEST_F(AnalysisChartTest, ALegendOfSeveralRowsLiesBelowThePlotWithItsNamesWhole)
{
    const QString name = QStringLiteral("Grundwassermessstelle am n\u00f6rdlichen Unterwasser des Wehrs 12");
    ASSERT_EQ(name.size(), 60);
    AddPiezometer(name, 10, {1, 10, 100});
    AddPiezometer(QStringLiteral("OW 1"), 20, {1, 10, 100});
    Chart.SetLegendSource([this] { return AnalysisLegend(Chart, Project.get(), A); });
    Canvas.PrintedFontMetrics = true;
    const struct {
        const char *What;
        int Width, Height;
    } cases[] = {{"page at 1089 x 739", 2010, 1380}, {"page at 700 x 500", 1110, 660}, {"A5 portrait", 1280, 1000}};
    const TCanvasFont legendFont = ToCanvasFont(Chart.LegendFont());
    for (const auto &k : cases) {
        SCOPED_TRACE(k.What);
        Chart.SetChartWidth(k.Width);
        Chart.SetChartHeight(k.Height);
        Canvas.Clear();
        Chart.Draw(Canvas);
        DrawAnalysisChart(Chart, Project.get(), A, Canvas, false);
        QPoint topLeft, bottomRight;
        Chart.GetPlotRect(&Chart.LeftAxis(), topLeft, bottomRight);
        const QRect plot(topLeft, bottomRight);
        const TRect legend = Chart.LegendRect();
        EXPECT_GT(legend.Top, plot.bottom() + 10) << "the legend touches the plot's frame";
        EXPECT_LE(legend.Bottom, Chart.ChartHeight());
        EXPECT_GE(legend.Left, 0);
        EXPECT_LE(legend.Right, Chart.ChartWidth());
        QStringList legendTexts;
        QList<QRect> legendBoxes, axisBoxes;
        for (const TCanvasCall &call : Canvas.CallsOf(TCanvasOp::Text)) {
            const QRect box(QPoint(call.DeviceBox.Left, call.DeviceBox.Top),
                            QPoint(call.DeviceBox.Right - 1, call.DeviceBox.Bottom - 1));
            EXPECT_FALSE(call.Text.contains(QChar(0x2026))) << call.Text.toStdString();
            if (call.Font.Name == legendFont.Name && call.Font.Height == legendFont.Height) {
                legendTexts << call.Text;
                legendBoxes << box;
                EXPECT_GT(box.top(), plot.bottom()) << call.Text.toStdString() << " overlaps the plot";
                EXPECT_LE(box.bottom(), Chart.ChartHeight()) << call.Text.toStdString();
                EXPECT_LE(box.right(), Chart.ChartWidth()) << call.Text.toStdString();
            } else {
                axisBoxes << box;
            }
        }
        for (const QRect &l : legendBoxes)
            for (const QRect &a : axisBoxes)
                EXPECT_FALSE(l.intersects(a)) << "a legend text touches an axis text";
        // The long name in its lines, then "OW 1".
        ASSERT_GE(legendTexts.size(), 2) << legendTexts.join(u'|').toStdString();
        EXPECT_EQ(legendTexts.mid(0, legendTexts.size() - 1).join(u' '), name);
        EXPECT_EQ(legendTexts.last(), QStringLiteral("OW 1"));
    }
}

// The matched curve's dimensionless parameters against values worked out by
// hand from the set's parameters and the wells.
TEST_F(AnalysisChartTest, MatchedCurveParameters)
{
    TAnalysisDatalist *set = AddPiezometer("Pz1", 30, {1, 2, 5, 10, 20, 50, 100});
    std::vector<double> values;
    double scale = 0;
    // Theis has no dimensionless parameters.
    ASSERT_TRUE(MatchedCurveParams(A, set, values, scale));
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(scale, 1);

    A->ChangeMethod(PumpingMethod(PumpingMethodIndex::Hantush));
    set = A->Datalist(0);
    set->Param(0)->SetValue(T);
    set->Param(1)->SetValue(S);
    set->Param(4)->SetValue(1e6 / 60); // c in the test's minutes: 1e6 s
    ASSERT_TRUE(MatchedCurveParams(A, set, values, scale));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 30 / std::sqrt(T * 1e6), 1e-12);

    // Papadopulos & Cooper draws the pumped well's own curve: none over the
    // piezometer's data, one over the pumping well's.
    A->ChangeMethod(PumpingMethod(PumpingMethodIndex::Papadopulos));
    EXPECT_FALSE(MatchedCurveParams(A, A->Datalist(0), values, scale));
    TTimeWaterlevel *own = Test->AddObsWell(Pump);
    own->SetStaticWaterlevel(0);
    for (double t : {1.0, 2.0, 5.0})
        own->AddDatapoint(t, 1);
    own->RefreshMTX();
    A->AddData(own);
    set = A->Datalist(A->IndexOfDatalist(own));
    set->Param(1)->SetValue(2e-3);
    ASSERT_TRUE(MatchedCurveParams(A, set, values, scale));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 0.1 * 0.1 / (2 * 2e-3 * 0.1 * 0.1), 1e-12);

    // Straight-line analyses and sets of one row draw no matched curve.
    A->SetLegayMethodID(LegacyMethod::CooperJacob1);
    EXPECT_FALSE(MatchedCurveParams(A, A->Datalist(0), values, scale));
}

// A slug test's recovery with the Cooper-Bredehoeft-Papadopulos model and
// with the straight line of Hvorslev on a logarithmic left axis: the markers
// sit where the axes put the data, and the model (a curve, or the line) is
// drawn; a type-curve method holds no conductivity for the line.
TEST(AnalysisChartSlug, DataAndCurvesOnLinearAndLogarithmicAxes)
{
    InitModelUnits();
    InitSolutionUnits();
    InitAnalysisUnits();
    TProject project(false, true);
    auto *test = static_cast<TSlugtest *>(project.Test(0));
    test->SetUnit_T(Units::s);
    test->SetUnit_L(Units::m);
    test->SetUnit_Tra(Units::m2_s);
    test->SetThickness(6);
    TWell *well = test->Waterlevel()->Well();
    ASSERT_NE(well, nullptr);
    well->SetScreenRadius(0.1);
    well->SetCasingRadius(0.1);
    well->SetBoringRadius(0.15);
    well->SetScreenLength(3);
    for (int k = 0; k < project.PointerStyleList()->Count(); ++k) {
        project.PointerStyleList()->Items(k)->SetStyle(msCircle);
        project.PointerStyleList()->Items(k)->SetColor(RGB(10 * k + 5, k, 0));
    }
    TTimeWaterlevel *series = test->Waterlevel();
    series->SetStaticWaterlevel(0);
    test->SetWLt0(0.5);
    const std::vector<double> times = {1, 3, 10, 30, 100, 300};
    for (double t : times)
        series->AddDatapoint(t, 0.5 * CooperSlugHead(2e-4, 1e-3, 0.1, 0.1, t, 1.0));
    series->RefreshMTX(test->GlobalCorrections());
    TAnalysis *A = test->Analysis(0);
    A->ChangeMethod(SlugMethod(SlugMethodIndex::CooperSlug));
    A->SetTimeDrawdown(false);
    A->UpdateDataForTimeLimits();
    ASSERT_EQ(A->Count(), 1);
    A->Datalist(0)->Param(0)->SetValue(2e-4);
    A->Datalist(0)->Param(1)->SetValue(1e-3);
    A->SetLineWidth(LineWidth);
    A->SetMarkerSize(4);
    A->SetViewData(true);
    A->SetDrawDatapoints(true);

    TVXChart chart;
    InitAnalysisChart(chart);
    chart.TopAxis().SetLog(true);
    chart.TopAxis().SetMin(0.1);
    chart.TopAxis().SetMax(1000);
    TRecordingCanvas canvas;
    for (bool logLeft : {false, true}) {
        SCOPED_TRACE(logLeft);
        if (logLeft) {
            A->ChangeMethod(SlugMethod(SlugMethodIndex::Hvorslev));
            A->Datalist(0)->Param(0)->SetValue(1e-5);
            A->Datalist(0)->Param(1)->SetValue(0.5);
        }
        chart.LeftAxis().SetLog(logLeft);
        chart.LeftAxis().SetMin(logLeft ? 0.001 : 0);
        chart.LeftAxis().SetMax(logLeft ? 1 : 0.6);
        canvas.Clear();
        ASSERT_NO_THROW(DrawAnalysisChart(chart, &project, A, canvas, false));
        std::vector<QPoint> markers;
        int curveLines = 0;
        for (const TCanvasCall &call : canvas.Calls) {
            if (call.Op == TCanvasOp::Ellipse && call.Brush.Style == bsSolid && call.Rect.Bottom < PlotBottom)
                markers.push_back(QPoint((call.Rect.Left + call.Rect.Right) / 2, (call.Rect.Top + call.Rect.Bottom) / 2));
            curveLines += call.Op == TCanvasOp::Line && call.Pen.Width == LineWidth;
        }
        ASSERT_EQ(markers.size(), times.size());
        const TMtx &m = A->Datalist(0)->Mtx();
        for (std::size_t i = 0; i < times.size(); ++i) {
            const QPoint want = chart.GetScreenPoint(m(Eigen::Index(i), 0), m(Eigen::Index(i), 1), chart.TopAxis(),
                                                     chart.LeftAxis());
            EXPECT_LE((markers[i] - want).manhattanLength(), 2) << i;
        }
        EXPECT_GT(curveLines, 0);
    }
}

// Automatic linear axes of a slug test whose values reach 0 (time 0, a
// change in water level that has died away, or one that rises to 0 from
// below), or stay clear of it: each axis runs from 0 in round ticks, never
// a step past 0 (a marker at 0 is drawn whole across the frame there),
// every value stays inside the plot, and the markers of the values beyond
// 0 stand clear of the other frames.
TEST(AnalysisChartSlug, LinearAxesRunFromZeroInRoundTicks)
{
    InitModelUnits();
    InitSolutionUnits();
    InitAnalysisUnits();
    struct Case {
        const char *What;
        double WLt0;
        std::vector<double> Times, Changes;
    };
    const Case cases[] = {
        {"dying away from time 0", 0.5, {0, 10, 100, 1000}, {0.5, 0.3, 0.05, 0.001}},
        {"rising to 0 from below", -0.5, {0, 10, 100, 1000}, {-0.5, -0.3, -0.05, -0.001}},
        {"clear of 0", 0.5, {100, 300, 600, 1000}, {0.5, 0.4, 0.3, 0.2}},
        {"of both signs", 0.5, {0, 10, 100, 1000}, {0.5, 0.1, -0.2, -0.05}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.What);
        TProject project(false, true);
        auto *test = static_cast<TSlugtest *>(project.Test(0));
        test->SetUnit_T(Units::s);
        test->SetUnit_L(Units::m);
        TTimeWaterlevel *series = test->Waterlevel();
        series->SetStaticWaterlevel(0);
        test->SetWLt0(k.WLt0);
        for (std::size_t i = 0; i < k.Times.size(); ++i)
            series->AddDatapoint(k.Times[i], k.Changes[i]);
        series->RefreshMTX(test->GlobalCorrections());
        TAnalysis *A = test->Analysis(0);
        A->ChangeMethod(SlugMethod(SlugMethodIndex::CooperSlug));
        A->SetTimeDrawdown(false);
        A->UpdateDataForTimeLimits();
        ASSERT_EQ(A->Count(), 1);
        A->SetMarkerSize(4);
        TVXChart chart;
        InitAnalysisChart(chart);
        for (TVXAxis *axis : {static_cast<TVXAxis *>(&chart.TopAxis()), static_cast<TVXAxis *>(&chart.LeftAxis())}) {
            axis->SetLog(false);
            axis->SetMinAuto(true);
            axis->SetMaxAuto(true);
        }
        UpdateAnalysisAxisLimits(chart, A);
        QPoint topLeft, bottomRight;
        chart.GetPlotRect(&chart.LeftAxis(), topLeft, bottomRight);
        const QRect plot = QRect(topLeft, bottomRight).normalized();
        bool valid = false;
        const QPoint zero = chart.GetScreenPoint(0, 0, chart.TopAxis(), chart.LeftAxis(), valid);
        const TMtx &m = A->Datalist(0)->Mtx();
        ASSERT_EQ(m.rows(), Eigen::Index(k.Times.size()));
        for (Eigen::Index i = 0; i < m.rows(); ++i) {
            const QPoint p = chart.GetScreenPoint(m(i, 0), m(i, 1), chart.TopAxis(), chart.LeftAxis());
            EXPECT_TRUE(plot.adjusted(-1, -1, 1, 1).contains(p)) << "row " << i << " at " << p.x() << ", " << p.y()
                                                                 << " lies outside the plot";
            // Clear of every frame but those at 0.
            for (const auto &[at, edge, isZero] :
                 {std::tuple{p.x(), plot.left(), zero.x() == plot.left()}, std::tuple{p.x(), plot.right(), zero.x() == plot.right()},
                  std::tuple{p.y(), plot.top(), zero.y() == plot.top()}, std::tuple{p.y(), plot.bottom(), zero.y() == plot.bottom()}})
                if (!isZero) {
                    EXPECT_GE(std::abs(at - edge), 5) << "the marker of row " << i << " is cut by the frame";
                }
        }
        for (const TVXAxis *axis : {static_cast<const TVXAxis *>(&chart.TopAxis()), static_cast<const TVXAxis *>(&chart.LeftAxis())}) {
            const double step = (axis->Max() - axis->Min()) / axis->DrawnSegmentCount();
            // No step past 0 for values that do not pass it.
            const double lo = axis == &chart.TopAxis() ? m.col(0).minCoeff() : m.col(1).minCoeff();
            const double hi = axis == &chart.TopAxis() ? m.col(0).maxCoeff() : m.col(1).maxCoeff();
            if (lo >= 0) {
                EXPECT_EQ(axis->Min(), 0);
            }
            if (hi <= 0) {
                EXPECT_EQ(axis->Max(), 0);
            }
            // Round ticks with 0 among them.
            const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-12));
            EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                        std::abs(mantissa - 2.5) < 1e-9 || std::abs(mantissa - 4) < 1e-9 || std::abs(mantissa - 5) < 1e-9)
                << axis->Min() << " to " << axis->Max();
            EXPECT_NEAR(axis->Min() / step, std::nearbyint(axis->Min() / step), 1e-9) << axis->Min() << " to " << axis->Max();
        }
    }
}

// The automatic logarithmic h/h0 axis of a slug test's straight line
// (Hvorslev) ends at the decade at or beyond its data, whose tick is the
// first beyond them: h/h0 = 1 at the first reading ends the axis at 1, with
// its marker drawn across the frame, not at 10; only a reading above the
// initial change takes it to 10. It starts at the decade at or below its
// smallest value, that value's own decade when it lies on one.
TEST(AnalysisChartSlug, TheHOverH0AxisEndsAtTheDecadeOfItsData)
{
    InitModelUnits();
    InitSolutionUnits();
    InitAnalysisUnits();
    struct Case {
        const char *What;
        std::vector<double> Changes; // of an initial change of 0.5 m
        double Largest, AxisMin, AxisMax;
    };
    const Case cases[] = {
        {"h/h0 = 1 at the first reading", {0.5, 0.25, 0.05, 0.01}, 1, 0.01, 1},
        {"the smallest h/h0 on a decade", {0.5, 0.25, 0.05, 0.005}, 1, 0.01, 1},
        {"h/h0 just below 1", {0.495, 0.2, 0.05, 0.01}, 0.99, 0.01, 1},
        {"h/h0 well below 1", {0.2, 0.1, 0.05, 0.01}, 0.4, 0.01, 1},
        {"a reading above the initial change", {0.6, 0.3, 0.05, 0.01}, 1.2, 0.01, 10},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.What);
        TProject project(false, true);
        auto *test = static_cast<TSlugtest *>(project.Test(0));
        test->SetUnit_T(Units::s);
        test->SetUnit_L(Units::m);
        TTimeWaterlevel *series = test->Waterlevel();
        series->SetStaticWaterlevel(0);
        test->SetWLt0(0.5);
        for (std::size_t i = 0; i < k.Changes.size(); ++i)
            series->AddDatapoint(10.0 * double(i + 1), k.Changes[i]);
        series->RefreshMTX(test->GlobalCorrections());
        TAnalysis *A = test->Analysis(0);
        A->SetTimeDrawdown(false);
        TVXChart chart;
        InitAnalysisChart(chart);
        SetMethodAxes(chart, A, SlugMethod(SlugMethodIndex::Hvorslev));
        A->UpdateDataForTimeLimits();
        ASSERT_EQ(A->Count(), 1);
        A->SetMarkerSize(4);
        ASSERT_TRUE(chart.LeftAxis().Log());
        ASSERT_NEAR(A->Datalist(0)->Mtx().col(1).maxCoeff(), k.Largest, 1e-12);
        for (TVXAxis *axis : {static_cast<TVXAxis *>(&chart.TopAxis()), static_cast<TVXAxis *>(&chart.LeftAxis())}) {
            axis->SetMinAuto(true);
            axis->SetMaxAuto(true);
        }
        UpdateAnalysisAxisLimits(chart, A);
        EXPECT_DOUBLE_EQ(chart.LeftAxis().Max(), k.AxisMax);
        // The lower decades are single-precision powers of ten.
        EXPECT_NEAR(chart.LeftAxis().Min(), k.AxisMin, 1e-7 * k.AxisMin);
    }
}

// A method change keeps a caption on the left axis: a type-curve method has
// no default caption of its own and keeps the one the analysis has.
TEST_F(AnalysisChartTest, MethodChangeKeepsTheLeftAxisCaption)
{
    A->SetLeftAxisText(QStringLiteral("Drawdown"));
    SetMethodAxes(Chart, A, PumpingMethod(PumpingMethodIndex::Hantush));
    EXPECT_EQ(A->LeftAxisText(), QStringLiteral("Drawdown"));
    A->SetLeftAxisText(QString());
    SetMethodAxes(Chart, A, PumpingMethod(PumpingMethodIndex::Theis));
    EXPECT_EQ(A->LeftAxisText(), QStringLiteral("Drawdown"));
}

namespace {

// What the dimensionless view shows, in drawing order, runs merged: data
// markers (D), the default type-curve family (navy, width 4, F) and the
// matched curves (black, the analysis's width, M).
QString DimlessRuns(const TRecordingCanvas &c)
{
    QString runs;
    for (const TCanvasCall &call : c.Calls) {
        QChar kind;
        if (call.Op == TCanvasOp::Ellipse && call.Brush.Style == bsSolid && call.Rect.Bottom < PlotBottom)
            kind = 'D';
        else if (call.Op == TCanvasOp::Line && call.Pen.Width == 4 && call.Pen.Color == clNavy)
            kind = 'F';
        else if (call.Op == TCanvasOp::Line && call.Pen.Width == LineWidth && call.Pen.Color == clBlack)
            kind = 'M';
        if (!kind.isNull() && (runs.isEmpty() || runs.back() != kind))
            runs += kind;
    }
    return runs;
}

} // namespace

// The dimensionless view of a Hantush analysis: with "SymbolsBehind" off the
// type curves come first, then the matched curves, the data markers last
// over them; with it on the data come first and the curves cover them. The
// family is labelled at a tenth of the time axis's maximum, its first curve
// with the parameter's name.
TEST_F(AnalysisChartTest, DimensionlessDrawOrderAndTheHantushFamily)
{
    A->ChangeMethod(PumpingMethod(PumpingMethodIndex::Hantush));
    TAnalysisDatalist *set = AddPiezometer("Pz1", 10, {1, 2, 5, 10, 20, 50, 100});
    set->Param(4)->SetValue(1e6 / 60); // c = 1e6 s in minutes
    A->SetDimless(true);
    A->SetViewTypecurve(true);
    A->SetShowDefaultTypecurves(true);
    Chart.TopAxis().SetMinAuto(true);
    Chart.TopAxis().SetMaxAuto(true);
    Chart.LeftAxis().SetLog(true);
    Chart.LeftAxis().SetMin(0.001);
    Chart.LeftAxis().SetMax(100);
    UpdateAnalysisAxisLimits(Chart, A);
    ASSERT_GT(Chart.TopAxis().Max(), Chart.TopAxis().Min());

    for (bool behind : {false, true}) {
        SCOPED_TRACE(behind);
        SymbolsBehind = behind;
        Draw();
        EXPECT_EQ(DimlessRuns(Canvas), behind ? QString("DFM") : QString("FMD"));
    }

    // Labels only (no data, so no legend): the name and value on the first
    // curve, plain values on the others, at x = Max / 10.
    A->SetViewData(false);
    Draw();
    const QStringList labels = Canvas.Texts();
    EXPECT_EQ(labels, (QStringList{"β=0.01", "0.05", "0.5", "1", "2", "3", "4", "5", "6"}));
    const int labelX = At(Chart.TopAxis().Max() / 10, 1).x();
    for (const TCanvasCall &text : Canvas.CallsOf(TCanvasOp::Text))
        EXPECT_NEAR(text.Points[0].x(), labelX, 1) << text.Text.toStdString();
    // Larger leakage factors draw lower curves: their labels follow.
    const double xLabel = Chart.TopAxis().Max() / 10;
    const int lower = At(xLabel, 1).y() > At(xLabel, 10).y() ? 1 : -1;
    const QList<TCanvasCall> texts = Canvas.CallsOf(TCanvasOp::Text);
    for (int i = 1; i < texts.size(); ++i)
        EXPECT_GT(lower * (texts[i].Points[0].y() - texts[i - 1].Points[0].y()), 0) << i;
}

// The default Cooper-Bredehoeft-Papadopulos family: its first curve is
// labelled with the parameter's name, later ones with the plain value, from
// 1000 on as "0.##E-0"; label i sits at x = 10^(0.3·i − 1).
TEST(AnalysisChartSlug, TheTypeCurveFamilyAndItsLabels)
{
    InitModelUnits();
    InitSolutionUnits();
    InitAnalysisUnits();
    TProject project(false, true);
    auto *test = static_cast<TSlugtest *>(project.Test(0));
    TWell *well = test->Waterlevel()->Well();
    ASSERT_NE(well, nullptr);
    well->SetScreenRadius(0.1);
    well->SetCasingRadius(0.1);
    TAnalysis *A = test->Analysis(0);
    A->ChangeMethod(SlugMethod(SlugMethodIndex::CooperSlug));
    A->SetTimeDrawdown(false);
    A->SetDimless(true);
    A->SetViewData(false);
    A->SetViewTypecurve(true);
    A->SetShowDefaultTypecurves(true);
    TVXChart chart;
    InitAnalysisChart(chart);
    chart.TopAxis().SetLog(true);
    chart.TopAxis().SetMin(1e-3);
    chart.TopAxis().SetMax(1e3);
    chart.LeftAxis().SetMin(0);
    chart.LeftAxis().SetMax(1);
    TRecordingCanvas canvas;
    DrawAnalysisChart(chart, &project, A, canvas, false);

    EXPECT_EQ(canvas.Texts(), (QStringList{"CD=1", "5", "50", "1E5", "1E12", "1E40"}));
    const QList<TCanvasCall> texts = canvas.CallsOf(TCanvasOp::Text);
    for (int i = 0; i < texts.size(); ++i) {
        const double x = std::pow(10.0, 0.3 * i - 1);
        EXPECT_NEAR(texts[i].Points[0].x(), chart.GetScreenPoint(x, 0.5, chart.TopAxis(), chart.LeftAxis()).x(), 1) << i;
    }
    int navy = 0;
    for (const TCanvasCall &line : canvas.CallsOf(TCanvasOp::Line))
        navy += line.Pen.Color == clNavy && line.Pen.Width == 4;
    EXPECT_GT(navy, 6 * 50); // six curves of many pieces each
}

// The step-test plot: the pairs of discharge and drawdown for the specific
// capacity, drawdown per discharge for the well losses, markers whatever
// "draw data points" says; on a report page the fitted line too.
TEST_F(AnalysisChartTest, StepTestPlotsThePairs)
{
    Test->SetUnit_Dis(Units::l_s);
    TDischargeWaterlevel *pairs = Test->DischargeWaterlevel();
    pairs->SetWell(Pump);
    pairs->SetStaticWaterlevel(10);
    const double rates[] = {5, 10, 15, 20};                 // l/s
    const double drawdowns[] = {1.5625, 3.75, 6.5625, 10.0}; // 0.25 Q + 0.0125 Q² in m
    for (int i = 0; i < 4; ++i)
        pairs->AddDatapoint(rates[i], 10 + drawdowns[i]);
    pairs->RefreshMTX();
    Chart.TopAxis().SetLog(false);
    Chart.TopAxis().SetMin(0);
    Chart.TopAxis().SetMax(25);

    struct Case {
        bool losses;
        double leftMax;
    };
    for (const Case &k : {Case{false, 12}, Case{true, 10}}) {
        SCOPED_TRACE(k.losses);
        TSpecCap *line = k.losses ? static_cast<TSpecCap *>(Test->AnalysisList()->Add(std::make_unique<TWellLosses>(Test)))
                                  : Test->AnalysisList()->Add(std::make_unique<TSpecCap>(Test));
        line->SetLineWidth(LineWidth);
        line->SetMarkerSize(4);
        line->SetDrawDatapoints(false);
        A = line;
        Chart.LeftAxis().SetMin(0);
        Chart.LeftAxis().SetMax(k.leftMax);
        Draw();
        const std::vector<TMark> marks = Marks(Canvas);
        ASSERT_EQ(marks.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            // Well losses: s/Q with Q in m³ per minute (the test's units).
            const double y = k.losses ? drawdowns[i] / (rates[i] * 1e-3 * 60) : drawdowns[i];
            EXPECT_EQ(marks[std::size_t(i)].At, At(rates[i], y)) << i;
            EXPECT_EQ(marks[std::size_t(i)].Color, StyleColor(0));
        }
        EXPECT_EQ(Canvas.Texts(), QStringList{"P"});

        // The fitted line is the chart's fit line on screen, the painter's
        // own black line on a report page.
        line->SetAX(k.losses ? 0.2 : 0.5);
        line->SetBX(k.losses ? 4 : 0);
        auto curveLines = [&] {
            const std::vector<TMark> m = Marks(Canvas);
            return std::count_if(m.begin(), m.end(), [](const TMark &x) { return x.Kind == TMark::Curve; });
        };
        Draw(false);
        EXPECT_EQ(curveLines(), 0);
        Draw(true);
        EXPECT_GT(curveLines(), 0);
    }
}

// A prediction draws its computed curves over the whole time axis and puts
// each well into the legend with marker size 0: no marker in the legend,
// and with "TypecurveColor" a line sample in the well's colour.
TEST_F(AnalysisChartTest, PredictionLegendHasLinesAndNoMarkers)
{
    TWell *well = Project->CreateWell();
    well->SetName(QStringLiteral("Pz1"));
    well->SetX(10);
    well->SetY(0);
    // A new prediction has a water-level list for every well of the project.
    TPumptest *prediction = Project->CreatePumptest(true);
    prediction->SetUnit_T(Units::min);
    prediction->SetUnit_L(Units::m);
    prediction->SetUnit_Dis(Units::m3_d);
    prediction->SetUnit_Tra(Units::m2_s);
    prediction->SetThickness(20);
    TTimeDischarge *q = prediction->AddPumpwellOnly(Pump);
    q->SetConstant(true);
    q->SetConstantRate(Q * 86400);
    TTimeWaterlevel *series = nullptr;
    for (int i = 0; i < prediction->WaterlevelList()->Count(); ++i)
        if (prediction->WaterlevelSeries(i)->Well() == well)
            series = prediction->WaterlevelSeries(i);
    ASSERT_NE(series, nullptr);
    TAnalysis *P = prediction->Analysis(0);
    P->ChangeMethod(PumpingMethod(PumpingMethodIndex::Theis));
    if (P->IndexOfDatalist(series) < 0)
        P->AddData(series);
    TAnalysisDatalist *set = P->Datalist(P->IndexOfDatalist(series));
    set->Param(0)->SetValue(T);
    set->Param(1)->SetValue(S);
    P->SetLineWidth(LineWidth);
    P->SetMarkerSize(4);
    P->SetViewTypecurve(true);
    A = P;
    const int style = Project->GetPointerStyleIndex(well);
    ASSERT_GE(style, 0);

    for (bool colours : {false, true}) {
        SCOPED_TRACE(colours);
        TypecurveColor = colours;
        Draw();
        EXPECT_TRUE(Canvas.Texts().contains("Pz1"));
        EXPECT_EQ(Project->PointerStyleList()->Items(style)->Size(), 0);
        const TColor colour = StyleColor(style);
        int legendMarkers = 0, samples = 0;
        QPoint first(INT_MAX, 0), last(INT_MIN, 0);
        for (const TCanvasCall &call : Canvas.Calls) {
            if (call.Op == TCanvasOp::Ellipse && call.Rect.Bottom >= PlotBottom && call.Rect.Right > call.Rect.Left)
                ++legendMarkers;
            if (call.Op != TCanvasOp::Line || call.Pen.Width != LineWidth)
                continue;
            if (call.Points[0].y() >= PlotBottom && call.Pen.Color == colour)
                ++samples;
            else if (call.Points[0].y() < PlotBottom) {
                first.setX(std::min(first.x(), call.Points[0].x()));
                last.setX(std::max(last.x(), call.Points[1].x()));
            }
        }
        EXPECT_EQ(legendMarkers, 0);
        EXPECT_EQ(samples, colours ? 1 : 0);
        // The curve runs over the whole time axis, not a data set's span.
        EXPECT_NEAR(first.x(), At(0.1, 0).x(), 12);
        EXPECT_NEAR(last.x(), At(1000, 0).x(), 12);
    }
}
