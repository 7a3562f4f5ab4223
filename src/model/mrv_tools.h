#pragma once
// Numeric helpers of test evaluation: the drawdown derivative with respect to
// the logarithm of time, the superposition time of a test with several
// pumping rates, the rotation of coordinates, the linear trend with its
// significance test, and two row filters for imported data matrices.
// All functions are stateless.
#include <cstdint>

#include "platform/numeric.h"

// Methods of the drawdown derivative (stored as one byte).
enum TDerivMethod : std::uint8_t { dmStandard = 0, dmBourdet = 1, dmRegressive = 2 };

// Writes ds/d(ln t) into column 2 of the rows 1 … n−2 of Mtx (column 0 the
// time t > 0, column 1 the value s, rows in ascending time). Rows 0 and n−1
// keep what they hold. dmStandard is the three-point formula (MakeAbs turns
// the result into its absolute value); dmBourdet and dmRegressive compare each
// row with the nearest rows at least L apart in ln t (the neighbouring rows
// when L is exactly 0) by differences or by least-squares slopes. Fewer than
// three rows, fewer than three columns or an unknown method write nothing.
void CalcDerivative(TMtx &Mtx, bool MakeAbs, TDerivMethod Method, double L);

// Superposition times and rate-normalised drawdowns of the times, for the
// rate steps of Q (column 0 the end time of a step, column 1 its rate; the
// first step starts at 0, pauses have rate 0). Without KeepAll, points after
// the end of their step and points without a step (t ≤ 0) are left out.
// A point without a step, or whose step has rate 0, gets NaN for both values.
// Returns false and writes nothing when Q has no rows or fewer than two
// columns, Times is empty, or the two input vectors differ in length.
bool SuperpositionTime(const TVec &Times, const TVec &Drawdowns, const TMtx &Q, bool KeepAll, TVec &SuperTimes,
                       TVec &NormDrawdowns);

// Coordinates of the point (X, Y) in axes turned by Angle (radians).
void RotateCoordinates(double X, double Y, double &XR, double &YR, double Angle);

// Fits the least-squares line to Y over X and tests its correlation at the
// two-sided confidence level Confidence (a fraction). Returns true when
// |R| ≥ RCritical. Vectors of different length or with two values or fewer
// give false and write nothing.
bool TrendSignificance(const TVec &X, const TVec &Y, double Confidence, int &DF, double &TQuantile,
                       double &RCritical, double &R, double &Slope, double &Intercept);

// Keeps the rows whose column 0 is ≥ 0. When none remains, Mtx is unchanged
// and the result is false.
bool KeepNonNegativeTimeRows(TMtx &Mtx);

// Drops every row whose value in column Col equals (within Tolerance) that of
// the last kept row; row 0 is always kept. Two NaN count as equal, as do two
// infinities of the same sign. Mtx changes only when more than one row
// remains (result true).
bool RemoveRepeatedRows(TMtx &Mtx, int Col, double Tolerance);
