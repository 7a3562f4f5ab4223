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

    // Lin-log: drawdown from 0 to the rounded maximum (30 m → 30), normal grids.
    Chart.LeftAxis().SetLog(false);
    SetDiagnosticAxes(Chart, A, view);
    EXPECT_DOUBLE_EQ(Chart.LeftAxis().Min(), 0);
    EXPECT_DOUBLE_EQ(Chart.LeftAxis().Max(), 30);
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
