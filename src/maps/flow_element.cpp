/*
 * Fits a bilinear surface to the corner values of a rectangle and derives its downhill direction,
 * and describes a uniform slope as a plane. GetGradient takes the coefficients from
 * GetShapeCoeffiencts, PlaneHeadAt the normal from RegionalFlowNormal.
 */
#include "maps/flow_element.h"

#include <cmath>
#include <numbers>

#include "maps/analytical_geometry.h"

bool TQuadrilateralElement::ObtainAB(const TMtx &pts, double &a, double &b)
{
    b = (pts(1, 0) - pts(0, 0)) / 2;
    a = (pts(3, 1) - pts(0, 1)) / 2;
    return a > 0 && b > 0;
}

bool TQuadrilateralElement::GetShapeCoeffiencts(const TMtx &pts, TVec &alpha)
{
    double a = 0, b = 0;
    if (!ObtainAB(pts, a, b))
        return false;
    const double z1 = pts(0, 2), z2 = pts(1, 2), z3 = pts(2, 2), z4 = pts(3, 2);
    alpha.resize(4);
    alpha[0] = (z1 + z2 + z3 + z4) / 4;
    // With b = 2, left corners at 10 and right ones at 14, this gives 1: a rise of 4 over the full
    // width of 4.
    alpha[1] = -(z1 - z2 - z3 + z4) / 4 / b;
    alpha[2] = -(z1 + z2 - z3 - z4) / 4 / a;
    alpha[3] = (z1 - z2 + z3 - z4) / 4 / a / b;
    return true;
}

bool TQuadrilateralElement::GetGradient(const TVec &alpha, double x, double y, TVec &gradient)
{
    gradient.resize(2);
    gradient[0] = -(alpha[1] + alpha[3] * y);
    gradient[1] = -(alpha[2] + alpha[3] * x);
    return true;
}

bool RegionalFlowNormal(double directionDegrees, double gradient, TVec &normal)
{
    // The azimuth as a mathematical angle in [0, 2 pi).
    const double c = AngleToAzimuth(directionDegrees * std::numbers::pi / 180);
    TVec fall(3), across(3);
    fall << std::cos(c), std::sin(c), -gradient;
    across << -std::sin(c), std::cos(c), 0;
    CrossProduct(fall, across, normal);
    NormalizeVector(normal);
    return std::isfinite(gradient) && gradient != 0;
}

double PlaneHeadAt(const TVec &reference, const TVec &normal, double x, double y)
{
    // Dividing by normal[2] makes the normal's length and sign irrelevant. A gradient of 0.01
    // towards the east lowers the head by 1 over 100 length units eastwards.
    return reference[2] - (normal[0] * (x - reference[0]) + normal[1] * (y - reference[1])) / normal[2];
}
