#pragma once
// The water-level chart without widgets: the data it draws, its axis limits
// and the search for the point under the mouse. The chart draws the drawdown
// (matrix column 2) over time (column 0); limits and the search use that same
// column, so what is found is what is seen.
#include "platform/numeric.h"

// Matrix column the chart draws.
inline constexpr Eigen::Index WaterlevelDrawnColumn = 2;

// The rows the chart draws: the series' matrix; for a slug test with rows, a
// first row at time 0 with the initial change in the drawn column, so that
// the curve starts at the initial displacement.
TMtx WaterlevelChartData(const TMtx &matrix, bool slugTest, double initialChange);

struct TWaterlevelAxisLimits {
    double BottomMin = 0;
    double BottomMax = 1;
    double LeftMin = 0;
    double LeftMax = 1;
};
// Limits for a matrix with rows (false for none), both by the one rule of
// automatic limits (ZeroBasedAxisLimits, mantissas 1, 2, 3, 5, 7): the
// bottom axis over the times, the left axis over the drawn values (for a
// slug test with the initial change), negative ones included, so that every
// point lies inside the plot. An axis without any value to show keeps a
// range of 0 to 1. With markers of radius markerRadius chart units on a plot
// of plotWidth × plotHeight, axes of `segments` ticks, an axis from 0
// starts a round step beyond it when a marker at or near 0 would be cut
// (ZeroSideMarkerMargin), so that the marker shows whole.
bool WaterlevelAxisLimits(const TMtx &matrix, bool slugTest, double initialChange, TWaterlevelAxisLimits &limits,
                          double markerRadius = 0, double plotWidth = 0, double plotHeight = 0, int segments = 5);

// The first matrix row whose time lies within dt/2 of t and whose drawn
// value lies within dv/2 of v, searching in row order and stopping at the
// first time beyond the box; -1 for none.
int FindWaterlevelRow(const TMtx &matrix, double t, double v, double dt, double dv);
