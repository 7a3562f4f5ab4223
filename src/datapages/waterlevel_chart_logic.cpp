/*
 * Prepares the matrix of a water-level series for the chart, finds axis limits that hold its
 * points, and finds the point under the mouse. For a slug test the drawn data gets a starting row
 * in front, while limits and search take the series' own matrix, so a found row number is one of
 * the series. The search relies on rows sorted by time.
 */
#include "datapages/waterlevel_chart_logic.h"

#include <cmath>

#include "chart/axis_limits.h"
#include "chart/draw_helpers.h"
#include "platform/numeric_guards.h"

// Returns one row more than the matrix for a slug test: three readings and an initial change of
// 0.5 give four rows, the first with 0 as time and 0.5 in the drawn column. The other cells of
// that row are NaN, as nothing was measured there.
TMtx WaterlevelChartData(const TMtx &matrix, bool slugTest, double initialChange)
{
    if (!slugTest || matrix.rows() == 0 || matrix.cols() <= WaterlevelDrawnColumn)
        return matrix;
    TMtx out(matrix.rows() + 1, matrix.cols());
    out.row(0).setConstant(NaN);
    out(0, 0) = 0;
    out(0, WaterlevelDrawnColumn) = initialChange;
    out.bottomRows(matrix.rows()) = matrix;
    return out;
}

// On a false result limits is left untouched.
bool WaterlevelAxisLimits(const TMtx &matrix, bool slugTest, double initialChange, TWaterlevelAxisLimits &limits,
                          double markerRadius, double plotWidth, double plotHeight, int segments)
{
    if (matrix.rows() == 0 || matrix.cols() <= WaterlevelDrawnColumn)
        return false;
    limits = {};
    // NaN stands for no value yet, so the first finite value sets both ends. Times and values are
    // looked at separately: a row without a level still widens the time axis.
    double tLo = NaN, tHi = NaN, lo = NaN, hi = NaN;
    for (Eigen::Index r = 0; r < matrix.rows(); ++r) {
        const double t = matrix(r, 0);
        if (std::isfinite(t)) {
            tLo = std::isnan(tLo) ? t : std::min(tLo, t);
            tHi = std::isnan(tHi) ? t : std::max(tHi, t);
        }
        const double v = matrix(r, WaterlevelDrawnColumn);
        if (std::isfinite(v)) {
            lo = std::isnan(lo) ? v : std::min(lo, v);
            hi = std::isnan(hi) ? v : std::max(hi, v);
        }
    }
    // A slug test's curve starts at the initial change.
    if (slugTest && std::isfinite(initialChange)) {
        lo = std::isnan(lo) ? initialChange : std::min(lo, initialChange);
        hi = std::isnan(hi) ? initialChange : std::max(hi, initialChange);
        // ... drawn at time 0.
        if (std::isfinite(tLo))
            tLo = std::min(tLo, 0.0);
    }
    ZeroBasedAxisLimits(tLo, tHi, segments, limits.BottomMin, limits.BottomMax, markerRadius, plotWidth);
    ZeroBasedAxisLimits(lo, hi, segments, limits.LeftMin, limits.LeftMax, markerRadius, plotHeight);
    return true;
}

// For t = 10 and dt = 2 times from 9 to 11 match. Leaving the loop at the first later time needs
// ascending times; a NaN fails each comparison, so such a row is passed over and does not end the
// search.
int FindWaterlevelRow(const TMtx &matrix, double t, double v, double dt, double dv)
{
    if (matrix.cols() <= WaterlevelDrawnColumn)
        return -1;
    const double t0 = t - dt / 2, t1 = t + dt / 2, v0 = v - dv / 2, v1 = v + dv / 2;
    for (Eigen::Index r = 0; r < matrix.rows(); ++r) {
        const double x = matrix(r, 0), y = matrix(r, WaterlevelDrawnColumn);
        if (x > t1)
            break;
        if (x >= t0 && y >= v0 && y <= v1)
            return static_cast<int>(r);
    }
    return -1;
}
