/*
 * Turns a left-button drag in the chart into curve-matching steps on the active analysis. A press
 * stores the start point, moves and the release step the parameters from the last point to the new
 * one, and leaving the plot ends the drag. While the analysis has a fit line, a move only passes
 * on the line's own motion.
 */
#include "analysispage/chart_matching.h"

#include "analysis/analysis.h"
#include "analysis/curve_matching.h"
#include "chart/vx_chart.h"

namespace {
template <class F, class... Args>
void Call(const F &f, Args &&...args)
{
    // Callbacks may be left unset; calling an empty std::function would throw.
    if (f)
        f(std::forward<Args>(args)...);
}
} // namespace

TChartMatching::TChartMatching(TVXChart &Chart, TChartMatchingHost Host) : FChart(Chart), FHost(std::move(Host)) {}

bool TChartMatching::MapPos(int X, int Y, TDblPoint &P) const
{
    return FChart.MapMousePosReal(X, Y, FChart.TopAxis(), FChart.LeftAxis(), P);
}

void TChartMatching::Step(TAnalysis &A, TDblPoint To)
{
    if (MatchCurveStep(A, FSourcePos, To))
        Call(FHost.ShowMethodParams, MatchingDatalist(A));
}

void TChartMatching::MouseDown(TChartState State, TMouseButton Button, int X, int Y)
{
    if (State != csStandard)
        return;
    TAnalysis *A = FHost.ActiveAnalysis ? FHost.ActiveAnalysis() : nullptr;
    // The order matters: A is tested before its use, and the position is mapped last.
    FDragging = A && A->Dimless() && Button == mbLeft && A->ActiveList() && MapPos(X, Y, FSourcePos);
    if (FDragging)
        Call(FHost.SetCursor, ccDrag);
}

void TChartMatching::MouseMove(TChartState State, int X, int Y)
{
    if (State != csStandard)
        return;
    TAnalysis *A = FHost.ActiveAnalysis ? FHost.ActiveAnalysis() : nullptr;
    if (A && A->HasFitLine()) {
        const TVXLine &line = FChart.FitLine();
        if (line.Dragging() || line.Rotating())
            Call(FHost.ShowWellLossParams);
        return;
    }
    if (!FDragging)
        return;
    TDblPoint P;
    FDragging = MapPos(X, Y, P);
    if (!FDragging) {
        // The mouse left the plot: the drag is over.
        Call(FHost.Repaint);
        Call(FHost.SetCursor, ccDefault);
        Call(FHost.ClearStatusPanel);
        return;
    }
    if (A && A->Dimless()) {
        Call(FHost.SetCursor, ccDrag);
        Step(*A, P);
        // The next step starts here, so no stretch counts twice: positions 1, 3, 4 give steps 1 to
        // 3 and 3 to 4.
        FSourcePos = P;
        Call(FHost.ChartRefresh);
    }
}

void TChartMatching::MouseUp(TChartState State, int X, int Y)
{
    if (State != csStandard)
        return;
    TAnalysis *A = FHost.ActiveAnalysis ? FHost.ActiveAnalysis() : nullptr;
    if (FDragging && MapPos(X, Y, FDestPos)) {
        // Analyses with a fit line are fitted by moving the line; they take
        // no matching step.
        if (A && !A->HasFitLine() && A->Dimless() && A->ActiveList())
            Step(*A, FDestPos);
        Call(FHost.ChartRefresh);
    }
    // A release outside the plot takes no step but still ends the drag.
    FDragging = false;
    Call(FHost.SetCursor, ccDefault);
}
