// The diagnostic chart: the flow-regime grid's angle on paper, its lines,
// the axes taken from an analysis and the data drawn for a pumping test.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

#include "analysis/analysis.h"
#include "analysis/analysis_init.h"
#include "analysis/diagnostic_chart.h"
#include "analysis/pumptest.h"
#include "canvas/recording_canvas.h"
#include "chart/vx_chart.h"
#include "model/data_series.h"
#include "model/model_init.h"
#include "model/project.h"
#include "model/units.h"
#include "model/water_level.h"
#include "model/well.h"
#include "solutions/flow_regimes.h"
#include "solutions/method_catalogue.h"
#include "solutions/solutions_init.h"

namespace {

// The chart as the window sets it up, at 1000 × 1000 chart units.
void SetUpChart(TVXChart &chart)
{
    InitDiagnosticChart(chart);
    chart.SetChartWidth(1000);
    chart.SetChartHeight(1000);
}

} // namespace

TEST(FlowRegimeGrid, AngleOnTheSetUpAxes)
{
    TVXChart chart;
    SetUpChart(chart);
    ASSERT_EQ(chart.MarginLeft(), 200);
    ASSERT_TRUE(chart.LeftAxis().Invert());
    // 4 decades across 700 units, 2 decades down 800 units: c = 2.2857.
    const double c = 4.0 / 700 * 800 / 2;
    struct Case {
        const char *Name;
        double Slope;
        double Degrees;
    } cases[] = {
        {"radial flow", 0, 0},
        // The inverted drawdown axis turns a rising derivative downwards.
        {"wellbore storage", 1, -66.3706},
        {"linear", 0.5, -std::atan(0.5 * c) * 180 / M_PI},
        {"spherical", -0.5, std::atan(0.5 * c) * 180 / M_PI},
    };
    EXPECT_NEAR(c, 2.2857, 1e-4);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.Name);
        EXPECT_NEAR(FlowRegimeGridAngle(chart, k.Slope), k.Degrees, 1e-3);
    }
    EXPECT_TRUE(std::isnan(FlowRegimeGridAngle(chart, std::nan(""))));

    // A decade of equal length on both axes: slope 1 at 45°.
    chart.MakeIsometric(chart.BottomAxis(), chart.LeftAxis());
    EXPECT_NEAR(FlowRegimeGridAngle(chart, 1), -45, 0.1);
    chart.LeftAxis().SetInvert(false);
    EXPECT_NEAR(FlowRegimeGridAngle(chart, 1), 45, 0.1);
}

class DiagnosticChartTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }

    void SetUp() override
    {
        Project = std::make_unique<TProject>(true);
        Test = static_cast<TPumptest *>(Project->Test(0));
        Test->SetUnit_T(Units::min);
        Test->SetUnit_L(Units::m);
        Test->SetUnit_Dis(Units::m3_s);
        A = Test->Analysis(0);
        A->ChangeMethod(PumpingMethod(PumpingMethodIndex::Theis));
        A->SetMarkerSize(4);
        SetUpChart(Chart);
    }

    // An observation well with drawdowns s(t) = 0.1·t (minutes, metres).
    TTimeWaterlevel *AddObservation(const QString &name, std::initializer_list<double> minutes)
    {
        TWell *well = Project->CreateWell();
        well->SetName(name);
        TTimeWaterlevel *series = Test->AddObsWell(well);
        series->SetStaticWaterlevel(0);
        for (double t : minutes)
            series->AddDatapoint(t, 0.1 * t);
        series->RefreshMTX();
        A->AddData(series);
        return series;
    }

    std::unique_ptr<TProject> Project;
    TPumptest *Test = nullptr;
    TAnalysis *A = nullptr;
    TVXChart Chart;
    TRecordingCanvas Canvas;
};

// On the inverted drawdown axis larger drawdowns stand higher, as on any
// diagnostic plot, and each regime's grid runs along data of its slope:
// drawdowns growing with time (wellbore storage) rise with the grid, also
// in the isometric layout.
TEST_F(DiagnosticChartTest, RegimeGridRunsAlongDataOfItsSlope)
{
    struct Case {
        const char *What;
        TFlowRegime Regime;
        double Exponent; // s grows as t to this power
        bool Isometric;
    };
    const Case cases[] = {
        {"wellbore storage", frWellboreStorage, 1, false},
        {"wellbore storage, isometric", frWellboreStorage, 1, true},
        {"linear flow", frLinear, 0.5, false},
        {"bilinear flow, isometric", frBilinear, 0.25, true},
        {"spherical flow", frSpherical, -0.5, false},
    };
    AddObservation(QStringLiteral("O1"), {0.5, 30, 2000});
    for (const Case &k : cases) {
        SCOPED_TRACE(k.What);
        A->FlowRegimes()->SetFlowRegime(k.Regime);
        TDiagnosticView view;
        view.Isometric = k.Isometric;
        SetUpChart(Chart);
        SetDiagnosticAxes(Chart, A, view);
        FinishDiagnosticLayout(Chart, view);
        Canvas.Clear();
        DrawFlowRegimeGrid(Chart, A, Canvas);
        const auto lines = Canvas.CallsOf(TCanvasOp::Line);
        ASSERT_FALSE(lines.isEmpty());
        const QPoint g0 = lines[0].Points[0], g1 = lines[0].Points[1];
        ASSERT_NE(g0.x(), g1.x());
        const double grid = double(g1.y() - g0.y()) / (g1.x() - g0.x());
        // Data of the regime's slope across the plot, where the chart puts
        // them.
        const double t0 = Chart.BottomAxis().Min(), t1 = Chart.BottomAxis().Max();
        const double s0 = Chart.LeftAxis().Min() * 2;
        const double s1 = s0 * std::pow(t1 / t0, k.Exponent);
        const QPoint a = Chart.GetScreenPoint(t0, s0, Chart.BottomAxis(), Chart.LeftAxis());
        const QPoint b = Chart.GetScreenPoint(t1, s1, Chart.BottomAxis(), Chart.LeftAxis());
        const double data = double(b.y() - a.y()) / (b.x() - a.x());
        EXPECT_NEAR(grid, data, 0.01 + 0.01 * std::abs(data)) << "the grid does not run along the data";
        // Growing drawdowns stand higher on the screen (y grows downwards).
        if (k.Exponent > 0) {
            EXPECT_LT(b.y(), a.y());
        }
    }
}

TEST_F(DiagnosticChartTest, RadialGridIsHorizontalLines200UnitsApartInBlue)
{
    A->FlowRegimes()->SetFlowRegime(frRadial);
    DrawFlowRegimeGrid(Chart, A, Canvas);
    const auto lines = Canvas.CallsOf(TCanvasOp::Line);
    ASSERT_GE(lines.size(), 2);
    for (const TCanvasCall &l : lines) {
        EXPECT_EQ(l.Points[0].y(), l.Points[1].y());
        EXPECT_EQ(l.Pen.Color, TColor(0xFF0000));
        EXPECT_EQ(l.Pen.Width, FlowRegimeGridWidth);
    }
    EXPECT_EQ(std::abs(lines[1].Points[0].y() - lines[0].Points[0].y()), FlowRegimeGridDistance);
}

TEST_F(DiagnosticChartTest, NoGridWithoutRegimeOrOnALinearDrawdownAxis)
{
    DrawFlowRegimeGrid(Chart, A, Canvas);
    DrawFlowRegimeGrid(Chart, nullptr, Canvas);
    A->FlowRegimes()->SetFlowRegime(frWellboreStorage);
    Chart.LeftAxis().SetLog(false);
    DrawFlowRegimeGrid(Chart, A, Canvas);
    EXPECT_TRUE(Canvas.CallsOf(TCanvasOp::Line).isEmpty());
}

TEST_F(DiagnosticChartTest, AxesFollowTheAnalysisAndTheRegimeReplacesTheGrids)
{
    AddObservation(QStringLiteral("O1"), {2, 5, 20, 50, 300});
    TDiagnosticView view;
    SetDiagnosticAxes(Chart, A, view);
    EXPECT_DOUBLE_EQ(Chart.BottomAxis().Min(), 1);
    EXPECT_DOUBLE_EQ(Chart.BottomAxis().Max(), 1000);
    EXPECT_NEAR(Chart.LeftAxis().Min(), 0.1, 1e-7);
    EXPECT_DOUBLE_EQ(Chart.LeftAxis().Max(), 100);
    EXPECT_EQ(Chart.LeftAxis().Caption(), QStringLiteral("s"));
    EXPECT_EQ(Chart.BottomAxis().Caption(), QStringLiteral("t"));
    EXPECT_TRUE(Chart.LeftAxis().MainGrid() && Chart.BottomAxis().MinGrid());

    A->FlowRegimes()->SetFlowRegime(frLinear);
    view.VariableQ = true;
    SetDiagnosticAxes(Chart, A, view);
    EXPECT_EQ(Chart.LeftAxis().Caption(), QStringLiteral("s/Q"));
    EXPECT_EQ(Chart.BottomAxis().Caption(), QStringLiteral("adjusted t"));
    EXPECT_FALSE(Chart.LeftAxis().MainGrid() || Chart.LeftAxis().MinGrid() || Chart.BottomAxis().MainGrid() ||
                 Chart.BottomAxis().MinGrid());

    // Lin-log: drawdown from 0 in five round ticks with room above the
    // largest (30 m → 0, 10 … 50), normal grids.
    Chart.LeftAxis().SetLog(false);
    SetDiagnosticAxes(Chart, A, view);
    EXPECT_DOUBLE_EQ(Chart.LeftAxis().Min(), 0);
    EXPECT_DOUBLE_EQ(Chart.LeftAxis().Max(), 50);
    EXPECT_EQ(Chart.LeftAxis().LabelFormat(), QStringLiteral("###0.###"));
    EXPECT_TRUE(Chart.LeftAxis().MainGrid() && Chart.BottomAxis().MainGrid());
}

TEST_F(DiagnosticChartTest, DerivativePointsCarryACrossOverTheDataMarker)
{
    AddObservation(QStringLiteral("O1"), {1, 2, 5, 10, 20});
    AddObservation(QStringLiteral("O2"), {1, 2}); // too short for a derivative
    TDiagnosticView view;
    SetDiagnosticAxes(Chart, A, view);
    EXPECT_FALSE(DrawDiagnosticChart(Chart, Project.get(), A, Canvas, view));
    // 5 + 2 data markers; 3 derivative points drawn twice, the second time
    // as crosses (two lines each).
    const int crosses = static_cast<int>(Canvas.CallsOf(TCanvasOp::Line).size());
    EXPECT_EQ(crosses, 3 * 2);
}

TEST_F(DiagnosticChartTest, SuperpositionPlotFitsTheDrawdownAxisToItsValues)
{
    TTimeDischarge *q = Test->DischargeSeries(0);
    ASSERT_NE(q, nullptr);
    q->SetConstant(false);
    q->AddDatapoint(10, 0.001);
    q->AddDatapoint(100, 0.002);
    AddObservation(QStringLiteral("O1"), {1, 2, 5, 20, 50, 90});
    TDiagnosticView view;
    view.VariableQ = true;
    SetDiagnosticAxes(Chart, A, view);
    Chart.LeftAxis().SetMin(1);
    Chart.LeftAxis().SetMax(10);
    // s/Q with Q in m³/min: 0.1 / 0.06 … 9 / 0.12, that is 1.67 … 75.
    EXPECT_TRUE(DrawDiagnosticChart(Chart, Project.get(), A, Canvas, view));
    EXPECT_DOUBLE_EQ(Chart.LeftAxis().Max(), 100);
    EXPECT_LE(Chart.LeftAxis().Min(), 1);
    // The next paint finds the limits in place.
    EXPECT_FALSE(DrawDiagnosticChart(Chart, Project.get(), A, Canvas, view));
}

TEST_F(DiagnosticChartTest, NothingForOtherTestsOrNoAnalysis)
{
    TVXChart chart;
    EXPECT_FALSE(DrawDiagnosticChart(chart, Project.get(), nullptr, Canvas, {}));
    EXPECT_TRUE(Canvas.Calls.isEmpty());
}
