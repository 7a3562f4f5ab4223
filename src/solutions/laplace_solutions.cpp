#include "solutions/laplace_solutions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "solutions/well_functions.h"

namespace {

using Int128 = __int128;

// Binomial coefficient C(n, k) for n ≤ 40, exact.
Int128 Binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    Int128 r = 1;
    for (int j = 1; j <= k; ++j)
        r = r * (n - k + j) / j; // each partial product is C(n−k+j, j)
    return r;
}

Int128 Gcd(Int128 a, Int128 b)
{
    if (a < 0)
        a = -a;
    while (b != 0) {
        const Int128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

} // namespace

TStehfestWeights ComputeStehfestWeights(int n)
{
    if (n < 2 || n > 20 || n % 2 != 0)
        throw std::invalid_argument("Stehfest terms must be even and between 2 and 20");
    const int nh = n / 2;

    // The classic weights
    //   V_i = (−1)^(i+NH) Σ_{k=⌊(i+1)/2⌋..min(i,NH)} k^NH (2k)! / ((NH−k)! k! (k−1)! (i−k)! (2k−i)!)
    // multiplied by NH! become integer sums:
    //   NH!·V_i = (−1)^(i+NH) Σ k^(NH+1) · C(2k,k) · C(NH,k) · C(k,i−k).
    // For N ≤ 20 every term stays below 2^64, so the sums are exact in 128 bits.
    Int128 factorial = 1;
    for (int j = 2; j <= nh; ++j)
        factorial *= j;

    TStehfestWeights v{};
    for (int i = 1; i <= n; ++i) {
        Int128 sum = 0;
        for (int k = (i + 1) / 2; k <= std::min(i, nh); ++k) {
            Int128 power = 1;
            for (int j = 0; j <= nh; ++j)
                power *= k;
            sum += power * Binomial(2 * k, k) * Binomial(nh, k) * Binomial(k, i - k);
        }
        if ((i + nh) % 2 != 0)
            sum = -sum;
        // Reduced, both parts below 2^53 are exact doubles and one division
        // rounds the quotient correctly (true up to N = 18); beyond that the
        // long double quotient keeps the error within one ulp.
        const Int128 g = Gcd(sum, factorial);
        const Int128 num = sum / g;
        const Int128 den = factorial / g;
        const Int128 limit = Int128(1) << 53;
        if (num < limit && -num < limit && den < limit)
            v[i - 1] = static_cast<double>(num) / static_cast<double>(den);
        else
            v[i - 1] = static_cast<double>(static_cast<long double>(num) / static_cast<long double>(den));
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
