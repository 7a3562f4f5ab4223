#include "solutions/laplace_solutions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <boost/multiprecision/cpp_int.hpp>

#include "solutions/well_functions.h"

using boost::multiprecision::cpp_int;
using boost::multiprecision::cpp_rational;

TStehfestWeights ComputeStehfestWeights(int n)
{
    if (n < 2 || n > 20 || n % 2 != 0)
        throw std::invalid_argument("Stehfest terms must be even and between 2 and 20");
    const int nh = n / 2;

    // G_i = i!, G_0 = 1.
    std::array<cpp_int, 21> g;
    g[0] = 1;
    for (int i = 1; i <= n; ++i)
        g[i] = g[i - 1] * i;

    auto power = [](int base, int exp) {
        cpp_int r = 1;
        for (int k = 0; k < exp; ++k)
            r *= base;
        return r;
    };

    std::array<cpp_rational, 11> h;
    h[1] = cpp_rational(cpp_int(2), g[nh - 1]);
    for (int i = 2; i <= nh - 1; ++i)
        h[i] = cpp_rational(power(i, nh) * g[2 * i], g[nh - i] * g[i] * g[i - 1]);
    h[nh] = cpp_rational(power(nh, nh) * g[2 * nh], g[nh] * g[nh - 1]);

    TStehfestWeights v{};
    for (int i = 1; i <= n; ++i) {
        cpp_rational sum = 0;
        for (int k = (i + 1) / 2; k <= std::min(i, nh); ++k)
            sum += h[k] / cpp_rational(g[i - k] * g[2 * k - i]);
        if ((i + nh) % 2 != 0)
            sum = -sum;
        // Both parts below 2^53 are exact doubles and one division rounds the
        // quotient correctly (true up to N = 18); beyond that long double
        // keeps the error within one ulp.
        const cpp_int num = boost::multiprecision::numerator(sum);
        const cpp_int den = boost::multiprecision::denominator(sum);
        const cpp_int limit = cpp_int(1) << 53;
        if (boost::multiprecision::abs(num) < limit && den < limit)
            v[i - 1] = num.convert_to<double>() / den.convert_to<double>();
        else
            v[i - 1] = static_cast<double>(num.convert_to<long double>() / den.convert_to<long double>());
    }
    return v;
}

const TStehfestWeights &StehfestWeights()
{
    static const TStehfestWeights weights = ComputeStehfestWeights(StehfestTerms);
    return weights;
}

void initAnalytics()
{
    (void)StehfestWeights();
}

namespace {

constexpr double Ln2 = 0.69314718055994530942;
// Largest argument handed to K0 and K1: K0(708) ≈ 1.6e-309 is still above 0.
constexpr double MaxBesselArg = 708.0;

// NaN stays NaN (a failed argument must not turn into a valid drawdown).
inline double Cap(double z)
{
    return z > MaxBesselArg ? MaxBesselArg : z;
}

inline double K0(double z)
{
    return BesselK(0.0, z);
}

inline double K1(double z)
{
    return BesselK(1.0, z);
}

// (ln 2/tD)·Σ_{i=1..N} V_i·F(p_i), summed in order of i into one double.
template <class F>
inline double Stehfest(double tD, F &&f)
{
    const TStehfestWeights &v = StehfestWeights();
    const double a = Ln2 / tD;
    double sum = 0.0;
    for (int i = 1; i <= StehfestTerms; ++i)
        sum += v[i - 1] * f(i * a);
    return a * sum;
}

// x·coth(x) − 1 without cancellation for small x (series x²/3 − x⁴/45 +
// 2x⁶/945 − x⁸/4725), and 0 at x = 0.
inline double XCothXMinus1(double x)
{
    if (std::fabs(x) < 0.05) {
        const double x2 = x * x;
        return x2 * (1.0 / 3.0 + x2 * (-1.0 / 45.0 + x2 * (2.0 / 945.0 - x2 / 4725.0)));
    }
    return x / std::tanh(x) - 1.0;
}

} // namespace

double TheisDimlessDrawdown(double tD)
{
    return Stehfest(tD, [](double p) { return 2.0 * K0(Cap(std::sqrt(p))) / p; });
}

double HantushDimlessDrawdown(double tD, double rB)
{
    const double rB2 = rB * rB;
    return Stehfest(tD, [rB2](double p) { return 2.0 * K0(Cap(std::sqrt(p + rB2))) / p; });
}

double HantushStorageDimlessDrawdown(double tD, double beta, double rB)
{
    const double rB2 = rB * rB;
    return Stehfest(tD, [beta, rB2](double p) {
        // Leakage 4β√p·coth(4β√p/(r/B)²). Without aquitard storage (β = 0)
        // it tends to (r/B)², the plain leaky aquifer; the product form
        // would give 0·∞ there.
        const double a = 4.0 * beta * std::sqrt(p);
        const double leak = a == 0.0 ? rB2 : a / std::tanh(a / rB2);
        return 2.0 * K0(Cap(std::sqrt(p + leak))) / p;
    });
}

double BoultonDimlessDrawdown(double tD, double sigma, double phi)
{
    return Stehfest(tD, [sigma, phi](double p) {
        return 2.0 * K0(Cap(std::sqrt(p + phi * p / (sigma * (p + phi))))) / p;
    });
}

double DoublePorosityDimlessDrawdown(double tD, double sigma, double lambda)
{
    return Stehfest(tD, [sigma, lambda](double p) {
        return 2.0 * K0(Cap(std::sqrt(p + lambda * sigma * p / (sigma * p + lambda)))) / p;
    });
}

double PapadopulosDimlessDrawdown(double tD, double CD)
{
    return Stehfest(tD, [CD](double p) {
        const double e = Cap(std::sqrt(p));
        const double k0 = K0(e);
        return 2.0 * k0 / (p * (e * K1(e) + p * CD * k0));
    });
}

double AgarwalSkinDimlessDrawdown(double tD, double CD, double SF)
{
    if (SF < 0.0) {
        // Negative skin as an effective well radius r_w·e^(−SF).
        const double f = std::exp(2.0 * SF);
        tD *= f;
        CD *= f;
        SF = 0.0;
    }
    return Stehfest(tD, [CD, SF](double p) {
        const double e = Cap(std::sqrt(p));
        const double k0 = K0(e);
        const double ek1 = e * K1(e);
        return 2.0 * (k0 + SF * ek1) / (p * ((p * CD * SF + 1.0) * ek1 + p * CD * k0));
    });
}

double CooperSlugDimlessHead(double tD, double CD)
{
    if (!(tD >= 0.0))
        return 0.0;
    return Stehfest(tD, [CD](double p) {
        const double e = Cap(std::sqrt(p));
        const double k0 = K0(e);
        return CD * k0 / (p * CD * k0 + e * K1(e));
    });
}

double MoenchSlabTransientDimlessDrawdown(double tD, double rD, double sigma, double gamma, double SF)
{
    const double g2 = gamma * gamma;
    return Stehfest(tD, [=](double p) {
        const double x = std::sqrt(sigma * p) / gamma;
        const double xt = x * std::tanh(x);
        return 2.0 * K0(Cap(rD * std::sqrt(p + g2 * xt / (SF * xt + 1.0)))) / p;
    });
}

double MoenchSphereTransientDimlessDrawdown(double tD, double rD, double sigma, double gamma, double SF)
{
    const double g2 = gamma * gamma;
    return Stehfest(tD, [=](double p) {
        const double m = XCothXMinus1(std::sqrt(sigma * p) / gamma);
        return 2.0 * K0(Cap(rD * std::sqrt(p + 3.0 * g2 * m / (SF * m + 1.0)))) / p;
    });
}

double MoenchSlabSteadyDimlessDrawdown(double tD, double rD, double sigma, double gamma, double SF)
{
    const double g2 = gamma * gamma;
    return Stehfest(tD, [=](double p) {
        const double h = sigma * p / g2;
        return 2.0 * K0(Cap(rD * std::sqrt(p + g2 * h / (SF * h + 1.0)))) / p;
    });
}

double MoenchSphereSteadyDimlessDrawdown(double tD, double rD, double sigma, double gamma, double SF)
{
    const double g2 = gamma * gamma;
    return Stehfest(tD, [=](double p) {
        const double h = sigma * p / g2;
        return 2.0 * K0(Cap(rD * std::sqrt(p + 3.0 * g2 * h / (SF * h + 3.0)))) / p;
    });
}
