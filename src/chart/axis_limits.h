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

// Limits from ZeroBasedAxisLimits (or any automatic limits from 0) for
// values lo to hi drawn as markers of radius r chart units on an axis of
// segments ticks, length chart units long: a side at 0 whose nearest value
// would stand half on the frame starts one round step beyond 0, so that
// the marker stands whole, 0 stays a tick and every tick reads a round
// value (-400, 0, 400 … 1600).
void ZeroSideMarkerMargin(double lo, double hi, double r, double length, int segments, double &lower, double &upper);
