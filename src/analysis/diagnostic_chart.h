#pragma once
// The diagnostic chart of the analysis page: the measured drawdown of every
// data set of a pumping-test analysis and its derivative on a log-log (or
// lin-log) chart, optionally as rate-normalised drawdown against
// superposition time, with a grid of parallel lines at the slope that a
// flow regime gives the derivative. All positions are in the chart's 0.1 mm.
class TAnalysis;
class TCanvas;
class TProject;
class TVXChart;

// The window state the diagnostic chart reads (not stored).
struct TDiagnosticView {
    bool VariableQ = false;       // superposition plot
    bool IncludeRecovery = false; // passed to the superposition times
    bool Isometric = false;       // a decade of equal length on both axes
};

// The chart's set-up at window creation: margins, white plot, no legend, no
// discharge part, logarithmic bottom and inverted logarithmic left axis.
void InitDiagnosticChart(TVXChart &Chart);

// Axis ranges, captions and grids from A (nothing without one). The caller
// then sizes the chart to its window, applies the isometric layout
// (FinishDiagnosticLayout) and repaints.
void SetDiagnosticAxes(TVXChart &Chart, const TAnalysis *A, const TDiagnosticView &View);
// The isometric layout when chosen.
void FinishDiagnosticLayout(TVXChart &Chart, const TDiagnosticView &View);

// Draws A's data sets into the chart (after the chart has drawn itself).
// Only for a pumping test. Returns true when the superposition plot changed
// the left axis's range to fit its values: the caller lays the chart out
// again and repaints.
bool DrawDiagnosticChart(TVXChart &Chart, const TProject *Project, TAnalysis *A, TCanvas &Canvas,
                         const TDiagnosticView &View);

// The angle in degrees (counter-clockwise positive) of the flow-regime
// grid's lines for a derivative slope in decades per decade, on the chart's
// current axes and plot. NaN when the slope is NaN.
double FlowRegimeGridAngle(TVXChart &Chart, double Slope);
// Distance of the grid's lines and its colour and pen width.
inline constexpr int FlowRegimeGridDistance = 200;
inline constexpr int FlowRegimeGridWidth = 3;
// The flow-regime grid of A's regime: only with A, a regime and a
// logarithmic left axis.
void DrawFlowRegimeGrid(TVXChart &Chart, const TAnalysis *A, TCanvas &Canvas);
