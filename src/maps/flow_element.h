#pragma once
// The bilinear quadrilateral element along which stream lines are traced,
// and the plane of a uniformly sloping groundwater surface (regional flow).
#include "platform/numeric.h"

class TQuadrilateralElement {
public:
    // pts is a 4 x 3 matrix of corners (x, y, value): lower left, lower
    // right, upper right, upper left. b is the half width (corner 2 minus
    // corner 1 in x), a the half height (corner 4 minus corner 1 in y).
    // True when both are positive.
    static bool ObtainAB(const TMtx &pts, double &a, double &b);
    // The coefficients of v(x, y) = α0 + α1·x + α2·y + α3·x·y, with x and y
    // relative to the element's centre, into alpha (4 entries). False, with
    // alpha unchanged, when ObtainAB fails.
    static bool GetShapeCoeffiencts(const TMtx &pts, TVec &alpha);
    // The direction of steepest descent at the relative point (x, y) into
    // gradient (2 entries): the negative gradient of the surface.
    static bool GetGradient(const TVec &alpha, double x, double y, TVec &gradient);
};

// The unit normal (3 entries) of the plane that falls with the gradient
// towards the azimuth direction (degrees clockwise from north). False when
// the gradient is zero or no finite number.
bool RegionalFlowNormal(double directionDegrees, double gradient, TVec &normal);
// The head at (x, y) of the plane with that normal through the reference
// point (x0, y0, h0).
double PlaneHeadAt(const TVec &reference, const TVec &normal, double x, double y);
