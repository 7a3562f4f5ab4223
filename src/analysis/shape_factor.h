#pragma once
// Shape factor P of a partially penetrating well screen between an upper and
// a lower aquifer boundary, for the Dagan slug-test method (the slug test uses
// 1/P as its geometry factor).
//
// The screen is cut into line-source segments; influence coefficients with
// image sources for both boundaries are solved for a unit head along the
// screen and the segment fluxes are summed. All lengths are in units of the
// screen length L.
#include <Eigen/Core>

using TShapeMatrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

// a = rw/L (intake radius), b = depth of the screen bottom below the top of the
// aquifer over L (1 for a fully penetrating well), c = L/D (D the aquifer
// thickness). Returns P, or NaN when the system has no finite solution.
double ShapeFactor(double a, double b, double c);

// Fills M with the N × N influence matrix for screen length Ls, thickness Dp,
// screen-bottom depth Bp and radius Rw. Does nothing when M is null or N <= 0.
void ShapeFactorMatrix(TShapeMatrix *M, int N, double Ls, double Dp, double Bp, double Rw);
