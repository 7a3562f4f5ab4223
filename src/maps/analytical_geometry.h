#pragma once
// Vector geometry of the site map's regional flow: vectors, the conversion
// between mathematical angles (from east, counter-clockwise) and azimuths
// (from north, clockwise), points on a circle, the dip direction and dip of
// the plane through three points, and compass direction names. Angles are
// radians unless a name says degrees. Points in space are (x, y, z) with z a
// hydraulic head.
#include <QString>

#include "platform/numeric.h"

// Scales v in place to length 1 and returns it; v must not be zero.
TVec &NormalizeVector(TVec &v);
// The angle between a and b in [0, pi]; neither may be zero.
double VectorAngle(const TVec &a, const TVec &b);
// c = a × b for 3-vectors; returns the length of c.
double CrossProduct(const TVec &a, const TVec &b, TVec &c);
// d = b − a.
void VectorFromTo(const TVec &a, const TVec &b, TVec &d);
// pi/2 − x wrapped into [−pi, pi] (by the nearest whole multiple of 2 pi,
// halves to even): an azimuth as a mathematical angle, and back.
double AzimuthToAngle(double x);
// As AzimuthToAngle, then moved into [0, 2 pi).
double AngleToAzimuth(double x);
// n points on the circle of radius r around (x, y) into result (n rows of
// x, y), the first due east of the centre, then counter-clockwise. Nothing
// happens for n < 1 or r <= 0 (or r NaN).
void CirclePoints(double x, double y, int n, double r, TMtx &result);
// The direction of steepest descent of the plane through three points (a
// mathematical angle in [0, 2 pi)) and its dip (radians from the
// horizontal). False, with the outputs unset, when the points lie on one
// line in plan.
bool PlaneDipDirection(const TVec &p1, const TVec &p2, const TVec &p3, double &direction, double &dip);
// "N", "NE", "E", "SE", "S", "SW", "W" or "NW": the 45° sector centred on
// each direction that holds the azimuth in degrees.
QString CompassDirection(double azimuthDegrees);
