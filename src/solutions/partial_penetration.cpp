/*
 * Sums both series term by term, each term a K0 factor weighted by the screen geometry. Arguments
 * are not checked: callers pass a > 0, b > 0 and screens of non-zero length.
 */
#include "solutions/partial_penetration.h"

#include <cmath>
#include <numbers>

#include "solutions/well_functions.h"

namespace {
constexpr int Terms = 20;
constexpr double Pi = std::numbers::pi;
} // namespace

double PartialPenetrationPiezometer(double a, double z, double l, double d, double b)
{
    double sum = 0;
    for (int n = 1; n <= Terms; ++n) {
        const double w = n * Pi / b;
        // For a full-length pumping screen (d = 0, l = b) both sines vanish up to rounding, so the
        // correction is practically 0.
        sum += BesselK(0, n * Pi * a) * std::cos(w * z) * (std::sin(w * l) - std::sin(w * d)) / n;
    }
    return 4 * b / (Pi * (l - d)) * sum;
}

double PartialPenetrationObsWell(double a, double dObs, double l, double d, double lObs, double b)
{
    double sum = 0;
    for (int n = 1; n <= Terms; ++n) {
        const double w = n * Pi / b;
        sum += BesselK(0, n * Pi * a) * (std::sin(w * lObs) - std::sin(w * dObs)) * (std::sin(w * l) - std::sin(w * d)) /
               (static_cast<double>(n) * n);
    }
    return 4 * b * b / (Pi * Pi * (l - d) * (lObs - dObs)) * sum;
}
