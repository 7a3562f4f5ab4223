#pragma once
// The one rule by which charts set the automatic limits of their linear axes.

// The automatic limits of a linear axis of `segments` ticks for values from
// lo to hi. The range holds 0 and every value; its ticks stand at multiples
// of a round step (1, 2, 2.5, 4 or 5 × 10ⁿ), so that 0 is a tick and every
// tick reads a round value (-1.2, -0.8 … 0.8 for levels from -1 to 0.3). A
// side the values reach beyond 0 keeps room: a twentieth of their span, and
// at least a marker's radius r chart units on an axis length chart units
// long (a value at the top, a constant value or a negative value is never
// drawn on the frame); the other side stays at 0, where the chart draws a
// marker whole across the frame. Non-finite lo or hi are left out; without
// any value, or with values all 0, the range is 0 to 1. Only one segment
// for values of both signs has no round step: each side is then rounded on
// its own.
void ZeroBasedAxisLimits(double lo, double hi, int segments, double &lower, double &upper, double r = 0,
                         double length = 0);
