#pragma once
// The mouse work of the analysis chart on top of the chart window's own:
// in the standard mode a left-button drag in the dimensionless view moves
// the parameters of the shown analysis with the points (manual curve
// matching), and a dragged or turned fit line goes into the analysis. It
// works on the plain chart; the window tells it the mouse events after its
// own handling and shows the cursor it asks for.
#include <functional>

#include "chart/chart_mouse.h"
#include "chart/vx_axis.h"

class TAnalysis;
class TAnalysisDatalist;
class TVXChart;

struct TChartMatchingHost {
    std::function<TAnalysis *()> ActiveAnalysis;
    std::function<void(TChartCursor)> SetCursor;
    // The chart is painted again as it stands.
    std::function<void()> Repaint;
    // The first panel of the status bar is emptied.
    std::function<void()> ClearStatusPanel;
    // The chart is redrawn and the project marked changed.
    std::function<void()> ChartRefresh;
    // The parameter rows of a data set show its values again.
    std::function<void(TAnalysisDatalist *)> ShowMethodParams;
    // The chart's fit line goes into the analysis and its rows.
    std::function<void()> ShowWellLossParams;
};

class TChartMatching {
public:
    TChartMatching(TVXChart &Chart, TChartMatchingHost Host);

    // Positions are paint-box pixels; State is the chart window's mode.
    void MouseDown(TChartState State, TMouseButton Button, int X, int Y);
    void MouseMove(TChartState State, int X, int Y);
    void MouseUp(TChartState State, int X, int Y);

    bool Dragging() const { return FDragging; }
    TDblPoint SourcePos() const { return FSourcePos; }

    // What the window gave it (the wiring test reads it).
    const TChartMatchingHost &Host() const { return FHost; }

private:
    bool MapPos(int X, int Y, TDblPoint &P) const;
    void Step(TAnalysis &A, TDblPoint To);

    TVXChart &FChart;
    TChartMatchingHost FHost;
    bool FDragging = false;
    TDblPoint FSourcePos, FDestPos;
};
