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
// automatic limits (ZeroBasedAxisLimits: round ticks, 0 among them): the
// bottom axis over the times, the left axis over the drawn values (for a
// slug test with the initial change), negative ones included, so that every
// point lies inside the plot. An axis without any value to show keeps a
// range of 0 to 1. Markers of radius markerRadius chart units on a plot of
// plotWidth × plotHeight, on axes of `segments` ticks, keep room on the
// sides the values reach beyond 0.
bool WaterlevelAxisLimits(const TMtx &matrix, bool slugTest, double initialChange, TWaterlevelAxisLimits &limits,
                          double markerRadius = 0, double plotWidth = 0, double plotHeight = 0, int segments = 5);

// The first matrix row whose time lies within dt/2 of t and whose drawn
// value lies within dv/2 of v, searching in row order and stopping at the
// first time beyond the box; -1 for none.
int FindWaterlevelRow(const TMtx &matrix, double t, double v, double dt, double dv);
