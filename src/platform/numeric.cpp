/*
 * Fits lines, computes distribution quantiles and interpolates between points, linearly or by a
 * natural cubic spline. The free functions keep no state and answer too few points or parameters
 * out of range with NaN; the spline's constructor throws instead. TCubicSpline solves for its
 * second derivatives once, when made, so that Evaluate needs just a binary search and a fixed
 * formula. Both interpolators return the end values outside the knots.
 */
#include "platform/numeric.h"

#include <algorithm>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <limits>

#include "platform/exceptions.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Domain and evaluation errors of the distributions give NaN, never an exception.
using TQuietPolicy =
    boost::math::policies::policy<boost::math::policies::domain_error<boost::math::policies::ignore_error>,
                                  boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
                                  boost::math::policies::evaluation_error<boost::math::policies::ignore_error>,
                                  boost::math::policies::pole_error<boost::math::policies::ignore_error>>;

} // namespace

TLineFit FitLine(const Eigen::Ref<const TVec> &x, const Eigen::Ref<const TVec> &y)
{
    const Eigen::Index n = std::min(x.size(), y.size());
    if (n < 2)
        return {kNaN, kNaN, kNaN};
    const auto xs = x.head(n);
    const auto ys = y.head(n);
    const double mx = xs.mean();
    const double my = ys.mean();
    // Sums of deviations from the means (two passes, no cancellation of large sums).
    double sxx = 0, sxy = 0, syy = 0;
    // Tested on the values themselves: the rounded mean of equal numbers can differ from them
    // slightly, which leaves syy tiny but not zero and R2 meaningless.
    bool yConstant = true;
    for (Eigen::Index i = 0; i < n; ++i) {
        const double dx = xs[i] - mx;
        const double dy = ys[i] - my;
        sxx += dx * dx;
        sxy += dx * dy;
        syy += dy * dy;
        if (ys[i] != ys[0])
            yConstant = false;
    }
    TLineFit fit;
    // For (0,1), (1,3), (2,5) the means are 1 and 3, sxx is 2 and sxy is 4, so the slope is 2 and
    // the intercept 3 - 2·1 = 1.
    fit.Slope = sxy / sxx;
    fit.Intercept = my - fit.Slope * mx;
    if (yConstant || syy == 0) {
        fit.R2 = kNaN;
    } else {
        double ssres = 0;
        for (Eigen::Index i = 0; i < n; ++i) {
            const double r = ys[i] - (fit.Intercept + fit.Slope * xs[i]);
            ssres += r * r;
        }
        fit.R2 = 1.0 - ssres / syy;
    }
    return fit;
}

double StudentTQuantile(double p, double df)
{
    // The comparisons are negated so that a NaN argument, for which each of them is false, is
    // turned away too.
    if (!(df > 0) || !(p > 0 && p < 1))
        return kNaN;
    boost::math::students_t_distribution<double, TQuietPolicy> dist(df);
    return boost::math::quantile(dist, p);
}

double FQuantile(double p, double df1, double df2)
{
    // p = 0 is let in because the F distribution starts at 0; p = 1 would lie at infinity.
    if (!(df1 > 0) || !(df2 > 0) || !(p >= 0 && p < 1))
        return kNaN;
    boost::math::fisher_f_distribution<double, TQuietPolicy> dist(df1, df2);
    return boost::math::quantile(dist, p);
}

double InterpolateLinear(const Eigen::Ref<const TVec> &x, const Eigen::Ref<const TVec> &y, double xi)
{
    const Eigen::Index n = std::min(x.size(), y.size());
    if (n == 0 || std::isnan(xi))
        return kNaN;
    if (n == 1 || xi <= x[0])
        return y[0];
    if (xi >= x[n - 1])
        return y[n - 1];
    // First knot above xi; x[0] < xi < x[n-1], so 1 ≤ hi ≤ n-1.
    const double *begin = x.data();
    // An xi equal to a knot starts the interval at that knot: with x = 0, 10, 20 and xi = 10, hi
    // is 2 and lo is 1, so the result is y[1]. Among repeated knots the last one counts.
    const Eigen::Index hi = std::upper_bound(begin, begin + n, xi) - begin;
    const Eigen::Index lo = hi - 1;
    const double dx = x[hi] - x[lo];
    if (!(dx > 0))
        return y[hi];
    return y[lo] + (y[hi] - y[lo]) * (xi - x[lo]) / dx;
}

TCubicSpline::TCubicSpline(const Eigen::Ref<const TVec> &x, const Eigen::Ref<const TVec> &y)
{
    const Eigen::Index n = std::min(x.size(), y.size());
    if (n < 3)
        throw EMathError(QStringLiteral("Cubic interpolation needs at least three points."));
    for (Eigen::Index i = 1; i < n; ++i)
        if (!(x[i] > x[i - 1]))
            throw EMathError(QStringLiteral("Cubic interpolation needs strictly ascending abscissae."));
    FX = x.head(n);
    FY = y.head(n);
    // Second derivatives of the natural spline (zero at both ends) from the
    // tridiagonal system, solved by the Thomas algorithm.
    FM = TVec::Zero(n);
    TVec c(n), d(n);
    c.setZero();
    d.setZero();
    for (Eigen::Index i = 1; i < n - 1; ++i) {
        const double h0 = FX[i] - FX[i - 1];
        const double h1 = FX[i + 1] - FX[i];
        const double a = h0 / 6.0;
        double b = (h0 + h1) / 3.0;
        const double cc = h1 / 6.0;
        // The right-hand side is the change of slope at knot i. For x = 0, 1, 2 and y = 0, 1, 0 it
        // is -1 - 1 = -2, b is 2/3, and the second derivative in the middle becomes -3.
        double r = (FY[i + 1] - FY[i]) / h1 - (FY[i] - FY[i - 1]) / h0;
        // The first row has nothing to eliminate, since its left neighbour is the end value FM[0]
        // = 0.
        if (i > 1) {
            b -= a * c[i - 1];
            r -= a * d[i - 1];
        }
        c[i] = cc / b;
        d[i] = r / b;
    }
    // Runs backwards because each value needs the one to its right. The last interior row drops
    // that term, FM[n - 1] being zero.
    for (Eigen::Index i = n - 2; i >= 1; --i)
        FM[i] = d[i] - (i < n - 2 ? c[i] * FM[i + 1] : 0.0);
}

double TCubicSpline::Evaluate(double xi) const
{
    const Eigen::Index n = FX.size();
    if (std::isnan(xi))
        return kNaN;
    if (xi <= FX[0])
        return FY[0];
    if (xi >= FX[n - 1])
        return FY[n - 1];
    const double *begin = FX.data();
    const Eigen::Index hi = std::upper_bound(begin, begin + n, xi) - begin;
    const Eigen::Index lo = hi - 1;
    const double h = FX[hi] - FX[lo];
    const double a = (FX[hi] - xi) / h;
    const double b = (xi - FX[lo]) / h;
    // The straight line between the knots plus a cubic term that vanishes at both. In the example
    // above, xi = 0.5 gives 0.5 + 0.1875 = 0.6875.
    return a * FY[lo] + b * FY[hi] + ((a * a * a - a) * FM[lo] + (b * b * b - b) * FM[hi]) * (h * h) / 6.0;
}
