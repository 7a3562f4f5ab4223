#pragma once
// The one rule by which charts set the automatic limits of their axes.
#include <span>

// The automatic limits of a linear axis that starts from zero, for values
// from lo to hi: the range holds 0 and every value, with a twentieth of the
// span to spare on each side the values reach beyond 0 (a value at the top,
// a constant value or a negative value is never drawn on the frame); the
// other side stays at 0. Each limit is rounded away from zero to one of the
// mantissas. Non-finite lo or hi are left out; without any value the range
// is 0 to 1.
void ZeroBasedAxisLimits(double lo, double hi, std::span<const double> mantissas, double &lower, double &upper);

// Limits from ZeroBasedAxisLimits for values lo to hi drawn as markers of
// radius r chart units on an axis length chart units long: a side at 0
// whose nearest value would stand half on the frame reaches beyond 0 by the
// room of its marker, rounded up to 1, 2 or 5 × 10ⁿ, and no further (a
// whole tick of margin would take a large share of the plot). The far
// limit then moves in by the margin when the values keep their room there,
// so that the ticks keep the round step of the limits before (-50, 950,
// 1950 … in place of -50, 960, 1970 …).
void ZeroSideMarkerMargin(double lo, double hi, double r, double length, double &lower, double &upper);
