#pragma once
// The analysis chart: what the chart of the analysis page and of the
// analysis report pages shows of one analysis, and the chart's supporting
// operations.
//
// The chart draws its frame, axes, time markings and the interactive fit
// line; DrawAnalysisChart then draws everything that comes from the model
// (measured points, derivatives, computed and type curves, straight fit
// lines, discharge histograms, step-test plots and the legend) through the
// chart's drawing operations, so that screen, printer, PDF, SVG and the
// recording canvas of the tests get the same picture. All positions are in
// the chart's 0.1 mm.
//
// Settings read while drawing (section "Environment"): "SymbolsBehind",
// "TypecurveColor", "ShowTimeMarker", "TimeMarkerColor".
#include <QString>
#include <vector>

#include "platform/numeric.h"

class TAnalysis;
class TAnalysisDatalist;
class TCanvas;
struct TLegendEntry;
class TMethod;
class TProject;
class TVXChart;
class TVXHorzAxis;

// Number of points of a dimensionless curve.
inline constexpr int DimlessCurvePoints = 200;

// Draws A into the chart's frame on Canvas; the chart has drawn itself
// before. Project gives the wells' marker styles (none: every series gets a
// default style). HideFitLine is false on the screen, where the chart's
// interactive fit line shows the straight lines, and true on report pages,
// where the painter draws them as plain lines. Nothing happens for no
// analysis. Model curves are left out while an automatic fit runs (the fit
// works on the method prototypes); the chart is drawn again when it ends.
void DrawAnalysisChart(TVXChart &Chart, const TProject *Project, TAnalysis *A, TCanvas &Canvas,
                       bool HideFitLine);

// The entries of the legend DrawAnalysisChart draws for A, for the chart's
// legend source (TVXChart::SetLegendSource): they are known before the chart
// lays out its plot. Nothing is computed or drawn; none for no analysis.
std::vector<TLegendEntry> AnalysisLegend(TVXChart &Chart, const TProject *Project, TAnalysis *A);

// The axis set-up of the analysis chart at window creation.
void InitAnalysisChart(TVXChart &Chart);

// Changes A's method and resets the axis defaults that depend on it; the
// chart is written into A's chart stream when its left axis became
// logarithmic. True when the new method is the multi-layer method, whose
// extra parameters the caller then shows.
bool SetMethodAxes(TVXChart &Chart, TAnalysis *A, TMethod *Method);
// The top axis text of A outside a straight line: the text A holds unless it
// is the caption of a straight line ("Distance", "t/r²", "t/t'"), else the
// "Time" of a new analysis.
QString MethodTopAxisText(const TAnalysis *A);
// The left axis text of A in its present view: the method's default caption
// where it has one, else the text A holds unless it is the caption of a
// straight line ("h/h0", "residual drawdown"), else "Drawdown" (pumping tests)
// or "Change in water level" (slug tests). A method without a default
// caption so never leaves the axis with its unit alone.
QString MethodLeftAxisText(const TAnalysis *A);

// Sets the chart's automatic axis limits from A's data.
void UpdateAnalysisAxisLimits(TVXChart &Chart, TAnalysis *A);

// Sets the interactive fit line from A's active data set (hidden when A has
// no straight line).
void UpdateFitLine(TVXChart &Chart, TAnalysis *A);

// Sets the shaded time ranges from the exclusion rules of A's active data
// set; none for no analysis.
void UpdateTimeMarkings(TVXChart &Chart, TAnalysis *A);

// The x column of a dimensionless curve: DimlessCurvePoints values from the
// axis's Min in equal steps on its scale, the last one step below Max.
void DimlessCurveTimes(const TVXHorzAxis &Axis, TMtx &M);

// The dimensionless parameter values of the curve that data set AL's
// parameters give for A's method, in the order the method expects them.
// XScale is the factor the dimensionless times are multiplied by before the
// computation and divided by after it (1 but for the slug method of
// Cooper, Bredehoeft and Papadopulos). False when A draws no matched curve
// for the set (a straight-line analysis, no method, fewer than two rows).
bool MatchedCurveParams(TAnalysis *A, TAnalysisDatalist *AL, std::vector<double> &Values, double &XScale);
