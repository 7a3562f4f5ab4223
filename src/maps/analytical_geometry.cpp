/*
 * Computes the vector and angle geometry behind dips, directions and compass names. The plane
 * routine builds on the small vector helpers, while both angle conversions share one wrapping
 * step. Nothing is kept between calls; results go into the caller's arguments or the return value.
 */
#include "maps/analytical_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/numeric_guards.h"

namespace {

constexpr double Pi = std::numbers::pi;

// x minus the nearest whole multiple of 2 pi, halves to even.
double WrapPi(double x) { return x - 2 * Pi * std::nearbyint(x / (2 * Pi)); }

} // namespace

TVec &NormalizeVector(TVec &v)
{
    v *= 1 / v.norm();
    return v;
}

double VectorAngle(const TVec &a, const TVec &b)
{
    // Rounding can put the cosine of (anti)parallel vectors just outside [-1, 1].
    return std::acos(std::clamp(a.dot(b) / (a.norm() * b.norm()), -1.0, 1.0));
}

// c must be a different object from a and b: its elements are written while theirs are still being
// read.
double CrossProduct(const TVec &a, const TVec &b, TVec &c)
{
    c.resize(3);
    c[0] = a[1] * b[2] - a[2] * b[1];
    c[1] = a[2] * b[0] - a[0] * b[2];
    c[2] = a[0] * b[1] - a[1] * b[0];
    return c.norm();
}

void VectorFromTo(const TVec &a, const TVec &b, TVec &d) { d = b - a; }

double AzimuthToAngle(double x) { return WrapPi(Pi / 2 - x); }

double AngleToAzimuth(double x)
{
    const double a = WrapPi(Pi / 2 - x);
    // West, x = pi, wraps to -pi/2 and becomes 3 pi/2, an azimuth of 270 degrees.
    return a < 0 ? a + 2 * Pi : a;
}

void CirclePoints(double x, double y, int n, double r, TMtx &result)
{
    if (n < 1 || !(r > 0))
        return;
    result.resize(n, 2);
    for (int i = 0; i < n; ++i) {
        const double theta = 2 * Pi / n * i;
        result(i, 0) = x + r * std::cos(theta);
        result(i, 1) = y + r * std::sin(theta);
    }
}

bool PlaneDipDirection(const TVec &p1, const TVec &p2, const TVec &p3, double &direction, double &dip)
{
    TVec s, t, n;
    VectorFromTo(p1, p2, s);
    VectorFromTo(p1, p3, t);
    const TVec sPlan = TVec{{s[0], s[1], 0.0}}, tPlan = TVec{{t[0], t[1], 0.0}};
    // With heads set to zero the product's length is twice the triangle's area in plan, so zero
    // also catches coinciding points.
    if (CrossProduct(sPlan, tPlan, n) == 0)
        return false;
    CrossProduct(s, t, n);
    NormalizeVector(n);
    double d = VectorAngle(n, TVec{{0.0, 0.0, 1.0}});
    double dir = std::atan2(n[1], n[0]);
    // The opposite normal describes the same plane. The horizontal part of the upward one points
    // downhill: for z = -x it is (1, 0, 1), giving direction 0 and dip pi/4.
    if (d > Pi / 2) { // the normal points down
        d = Pi - d;
        dir -= Pi;
    }
    if (dir < 0)
        dir += 2 * Pi;
    direction = dir;
    dip = d;
    return true;
}

QString CompassDirection(double azimuthDegrees)
{
    static const char *const names[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    double a = std::fmod(azimuthDegrees + 22.5, 360.0);
    if (a < 0)
        a += 360;
    // A tiny negative remainder plus 360 can round to exactly 360, which would give sector 8, past
    // the table's end.
    if (a >= 360)
        a -= 360;
    const std::int64_t sector = TruncSafe(a / 45);
    // An azimuth of 350 becomes 372.5, then 12.5, sector 0, "N"; 22.5 becomes 45, sector 1, "NE".
    return QString::fromLatin1(names[sector >= 0 && sector < 8 ? sector : 0]);
}
