// The analysis chart's mouse work on top of the chart window's: manual
// curve matching in the standard mode of the dimensionless view, nothing in
// the zoom and pan modes, and the three mode commands of the page.
#include <gtest/gtest.h>

#include <QAction>

#include "analysis/pumptest_fixture.h"
#include "analysispage/analysis_page.h"
#include "analysispage/chart_matching.h"
#include "chart/vx_chart.h"
#include "model/project.h"

namespace {

// Feeds presses, moves and releases at screen positions to TChartMatching on a chart without a
// window, and compares the parameters of the active data set with their values before the drag.
// The host callbacks write their names into Calls, so the tests can also check which ones ran and
// in what order. World maps a screen position to axis values, from which the expected factors are
// worked out. The last test uses the whole page instead, to check its three mode commands.
class ChartMatchingTest : public PumptestFixture {
protected:
    void SetUp() override
    {
        MakeTest(100, 10, PumpingMethodIndex::Theis);
        AL = AddPiezometer("H1", 10, {{1, 0.1}, {10, 0.3}});
        A->SetActiveList(AL);
        // Matching works only in the dimensionless view; a test that switches it off expects the
        // parameters to stay.
        A->SetDimless(true);
        // On logarithmic axes a shift by the same number of pixels is the same factor everywhere,
        // which is why a drag multiplies the parameters.
        for (TVXAxis *axis : std::initializer_list<TVXAxis *>{&Chart.TopAxis(), &Chart.LeftAxis()}) {
            axis->SetLog(true);
            axis->SetMin(0.1);
            axis->SetMax(1000);
        }
        TChartMatchingHost host;
        host.ActiveAnalysis = [this] { return A; };
        host.SetCursor = [this](TChartCursor c) { Cursor = c; };
        host.Repaint = [this] { Calls << "Repaint"; };
        host.ClearStatusPanel = [this] { Calls << "ClearStatusPanel"; };
        host.ChartRefresh = [this] { Calls << "ChartRefresh"; };
        // A data set other than the active one is recorded as "other", so it fails the comparison
        // of the calls.
        host.ShowMethodParams = [this](TAnalysisDatalist *D) { Calls << (D == AL ? "ShowMethodParams" : "other"); };
        host.ShowWellLossParams = [this] { Calls << "ShowWellLossParams"; };
        Matching = std::make_unique<TChartMatching>(Chart, std::move(host));
        // Parameter 0 is T and parameter 1 is S; both are kept to compare with after the drag.
        T0 = Param(AL, 0).Value();
        S0 = Param(AL, 1).Value();
        const QSize size = Chart.ScreenSize();
        P0 = QPoint(size.width() / 2, size.height() / 2);
        // The middle of the chart has to lie in the plot. A fatal failure here keeps the test body
        // from running with an unusable start point.
        ASSERT_TRUE(World(P0, W0));
    }
    bool World(QPoint p, TDblPoint &w) { return Chart.MapMousePosReal(p.x(), p.y(), Chart.TopAxis(), Chart.LeftAxis(), w); }

    TVXChart Chart;
    TAnalysisDatalist *AL = nullptr;
    // Declared after Chart, which it works on, so it is destroyed first.
    std::unique_ptr<TChartMatching> Matching;
    TChartCursor Cursor = ccDefault;
    QStringList Calls;
    double T0 = 0, S0 = 0;
    QPoint P0;
    TDblPoint W0;
};

TEST_F(ChartMatchingTest, ADragMovesTheParametersWithThePoints)
{
    Matching->MouseDown(csStandard, mbLeft, P0.x(), P0.y());
    EXPECT_TRUE(Matching->Dragging());
    EXPECT_EQ(Cursor, ccDrag);
    // Screen y grows downwards, so -30 moves the pointer up. Each step changes one direction only,
    // which keeps the two factors apart.
    const QPoint P1 = P0 + QPoint(40, 0), P2 = P1 + QPoint(0, -30);
    TDblPoint W1, W2;
    ASSERT_TRUE(World(P1, W1));
    ASSERT_TRUE(World(P2, W2));
    Matching->MouseMove(csStandard, P1.x(), P1.y());
    // Right by the factor W1/W0: S divided by it, T unchanged.
    EXPECT_NEAR(Param(AL, 1).Value(), S0 * W0.X / W1.X, 1e-9 * S0);
    EXPECT_DOUBLE_EQ(Param(AL, 0).Value(), T0);
    // P2 is reached only by the release, so the release itself has to apply the last step.
    Matching->MouseUp(csStandard, P2.x(), P2.y());
    // Up: T and S by the factor of the left axis.
    const double f = W2.Y / W1.Y;
    EXPECT_NEAR(Param(AL, 0).Value(), T0 * f, 1e-9 * T0 * f);
    EXPECT_NEAR(Param(AL, 1).Value(), S0 * W0.X / W1.X * f, 1e-9 * S0 * f);
    EXPECT_FALSE(Matching->Dragging());
    EXPECT_EQ(Cursor, ccDefault);
    // The press calls none of these; the move and the release each update the parameters first and
    // then the chart.
    EXPECT_EQ(Calls, (QStringList{"ShowMethodParams", "ChartRefresh", "ShowMethodParams", "ChartRefresh"}));
}

TEST_F(ChartMatchingTest, OtherModesButtonsAndPlacesDoNothing)
{
    const QPoint P1 = P0 + QPoint(40, 20);
    // A complete drag from press to release, so each case ends before the next one begins.
    auto drag = [&](TChartState state, TMouseButton button, QPoint from) {
        Matching->MouseDown(state, button, from.x(), from.y());
        Matching->MouseMove(state, P1.x(), P1.y());
        Matching->MouseUp(state, P1.x(), P1.y());
    };
    drag(csZooming, mbLeft, P0);
    drag(csPanning, mbLeft, P0);
    drag(csStandard, mbRight, P0);
    drag(csStandard, mbLeft, QPoint(1, 1)); // outside the plot
    // The same drag as one that would work, but without the dimensionless view.
    A->SetDimless(false);
    drag(csStandard, mbLeft, P0);
    EXPECT_EQ(Param(AL, 0).Value(), T0);
    EXPECT_EQ(Param(AL, 1).Value(), S0);
    // Other callbacks may run, such as a repaint; only a change of parameters is ruled out.
    EXPECT_FALSE(Calls.contains("ShowMethodParams"));
}

TEST_F(ChartMatchingTest, LeavingThePlotEndsTheDrag)
{
    Matching->MouseDown(csStandard, mbLeft, P0.x(), P0.y());
    Matching->MouseMove(csStandard, 1, 1);
    EXPECT_FALSE(Matching->Dragging());
    EXPECT_EQ(Cursor, ccDefault);
    // Leaving the plot cleans up the display but neither changes the parameters nor refreshes the
    // chart.
    EXPECT_EQ(Calls, (QStringList{"Repaint", "ClearStatusPanel"}));
    // Coming back does not resume it.
    Matching->MouseMove(csStandard, P0.x() + 30, P0.y());
    // The button was never released, yet the drag is over: a new one needs a new press.
    EXPECT_EQ(Param(AL, 1).Value(), S0);
}

TEST(AnalysisChartModes, TheCommandsSetTheChartsStateAndShowingAnAnalysisResetsIt)
{
    // Declared before the page, so it outlives the page, whose window callbacks refer to it.
    TProject project(true);
    TAnalysisPageWindow window;
    window.Project = [&] { return &project; };
    window.PageShown = [] { return true; };
    window.SetChanged = [] {};
    window.UpdateActionStates = [] {};
    window.ClearStatusPanel = [] {};
    window.UpdateNavCaption = [](TAnalysis *) {};
    TAnalysisPageView page(window);
    page.Logic().Hooks.FitData = [] {};
    page.Logic().Hooks.ShowExtraParams = [] {};
    page.Logic().Hooks.ParamsWindowVisible = [] { return false; };
    EXPECT_TRUE(page.AnalysisChartStdView->isChecked());
    page.AnalysisChartZoomView->trigger();
    EXPECT_EQ(page.VXChartAnalysis->State(), csZooming);
    EXPECT_FALSE(page.AnalysisChartStdView->isChecked());
    page.AnalysisChartPanView->trigger();
    EXPECT_EQ(page.VXChartAnalysis->State(), csPanning);
    EXPECT_TRUE(page.AnalysisChartPanView->isChecked());
    // The chart is still in pan mode here, so the standard state afterwards can only come from
    // showing the analysis.
    page.Logic().SetGUIAnalysis(project.Test(0)->Analysis(0));
    EXPECT_EQ(page.VXChartAnalysis->State(), csStandard);
    EXPECT_TRUE(page.AnalysisChartStdView->isChecked());
}

} // namespace
