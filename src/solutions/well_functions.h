#pragma once
// Scalar functions on which the analytical solutions stand: the Theis well
// function, the modified Bessel function K, the head of an oscillating slug
// test, and the declaration of the horizontal-well function. Plain C++, no Qt.

// ρ·g (Pa per metre of water) comes from the process-wide density and gravity.
#include "model/process_values.h"

// Theis well function W(u) = E1(u), by the polynomial (0 < u ≤ 1) and rational
// (1 < u ≤ 10) approximations with the constants written in the source. Beyond
// the range: u > 10 gives 1e-8 and u ≤ 0 gives 1. NaN gives NaN.
// Callers that superpose rate steps must not evaluate a step that has not
// begun: an elapsed time ≤ 0 gives u ≤ 0 and so W = 1, not 0.
double TheisW(double u);

// TheisW(1/x), for arguments given as 1/u.
double TheisWOfInverse(double x);

// Modified Bessel function of the second kind K_order(x) for real x, order
// taken as |order|. x = 0 gives +inf, NaN gives NaN, x = +inf gives 0; a
// negative x gives the real part of the analytic continuation,
// cos(π·order)·K_order(|x|). Never throws.
double BesselK(double order, double x);

// BesselK(0, x), with a short path for 0 < x < ∞: the eigenfunction series
// call it thousands of times per drawdown. Never throws.
double BesselK0(double x);

// Normalised head of an oscillating slug test at dimensionless time tD with
// damping parameter CD: underdamped for CD < 2, overdamped for CD > 2,
// critically damped at CD = 2. Equals 1 at tD = 0. NaN in gives NaN.
double SlugOscillation(double tD, double CD);

// Dimensionless pressure of a horizontal well of dimensionless length LD at
// height zwD, seen at the dimensionless position (xD, yD, zD) and time tD.
// Uniform-flux line source of length L in a layer of thickness h with
// impermeable top and bottom; all values are based on the full length L:
// tD = T·t/(S·L²), xD (along the well, from its centre), yD and zD (above the
// well) are distances over L, zwD is the well's height over h, LD = L/h.
// The drawdown is Q/(2πT)·ClontsRameyPD. tD ≤ 0 gives 0, any NaN gives NaN,
// LD ≤ 0 (or below 1e-150) gives NaN, a point on the line source itself (yD = 0, zD = 0,
// |xD| ≤ ½) gives +∞. Never throws.
double ClontsRameyPD(double tD, double xD, double yD, double zD, double zwD, double LD);
