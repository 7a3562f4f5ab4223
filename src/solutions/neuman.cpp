#include "solutions/neuman.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "solutions/laplace_solutions.h"
#include "solutions/well_functions.h"

namespace {

constexpr double Ln2 = std::numbers::ln2;
constexpr double Pi = std::numbers::pi;
// Largest argument handed to K0: K0(708) ≈ 1.6e-309 is still above 0.
constexpr double MaxBesselArg = 708.0;
constexpr int MaxNewtonSteps = 100;
constexpr int MaxSeriesTerms = 2000;
constexpr double SeriesTolerance = 1e-15;

inline double K0Capped(double z) { return BesselK(0.0, z > MaxBesselArg ? MaxBesselArg : z); }

// Σ_n K0(√(β·ε_n² + p)) · pump(ε_n) · obs(ε_n) / (ε_n/2 + sin(2ε_n)/4) over
// the roots of ε·tan ε = q, for n = 1 .. 1999, stopping after the first term
// that changes the partial sum by less than 1e-15 relative. False when a root
// does not converge.
template <class Pump, class Obs>
bool EigenSeries(double p, double q, double beta, Pump &&pump, Obs &&obs, double &sum)
{
    sum = 0.0;
    for (int n = 1; n < MaxSeriesTerms; ++n) {
        double e;
        if (!neuman_detail::EigenRoot(n, q, e))
            return false;
        const double term =
            K0Capped(std::sqrt(beta * e * e + p)) * pump(e) * obs(e) / (0.5 * e + 0.25 * std::sin(2.0 * e));
        const double old = sum;
        sum += term;
        if (std::fabs((old - sum) / sum) < SeriesTolerance)
            break;
    }
    return true;
}

// (2·ln 2 / (tD·divisor)) · Σ_i V_i · series(p_i) / p_i; 0 when a root fails.
template <class Pump, class Obs>
double NeumanStehfest(double tD, double alpha, double beta, double sigma, double divisor, Pump &&pump, Obs &&obs)
{
    const TStehfestWeights &v = StehfestWeights();
    const double a = Ln2 / tD;
    double total = 0.0;
    for (int i = 1; i <= StehfestTerms; ++i) {
        const double p = i * a;
        const double q = p / (sigma * beta + p / alpha);
        double series;
        if (!EigenSeries(p, q, beta, pump, obs, series))
            return 0.0;
        total += v[i - 1] * series / p;
    }
    return 2.0 * Ln2 * total / (tD * divisor);
}

// Observation factor of the interval [z1, z2] (heights above the base).
inline double IntervalFactor(double e, double z1, double z2)
{
    return (std::sin(e * z2) - std::sin(e * z1)) / (e * (z2 - z1));
}

} // namespace

bool neuman_detail::EigenRoot(int n, double q, double &root)
{
    double e = Pi * (n - 0.75);
    for (int step = 0; step < MaxNewtonSteps; ++step) {
        const double s = std::sin(e);
        const double c = std::cos(e);
        const double next = e - (e * s - q * c) / (e * c + s + q * s);
        if (std::fabs(next - e) <= 1e-10 * next) {
            root = next;
            return true;
        }
        e = next;
    }
    return false;
}

double NeumanDimlessDrawdown(double tD, double alpha, double beta, double sigma, double z1, double z2, double dD,
                             double lD)
{
    auto pump = [dD, lD](double e) { return std::sin(e * (1.0 - dD)) - std::sin(e * (1.0 - lD)); };
    if (z1 == z2) {
        return NeumanStehfest(tD, alpha, beta, sigma, lD - dD, pump, [z1](double e) { return std::cos(e * z1); });
    }
    if (std::fabs(z1 - z2) == 1.0) {
        return NeumanStehfest(tD, alpha, beta, sigma, lD - dD, pump, [](double e) { return std::sin(e) / e; });
    }
    return NeumanStehfest(tD, alpha, beta, sigma, lD - dD, pump,
                          [z1, z2](double e) { return IntervalFactor(e, z1, z2); });
}

namespace {

// Theis with the Hantush series of a partially penetrating pumping well.
double ConfinedDimlessDrawdown(double tD, int pumpPenetration, int obsKind, double beta, double z1, double z2,
                               double dD, double lD)
{
    const TStehfestWeights &v = StehfestWeights();
    const double a = Ln2 / tD;
    double theis = 0.0;
    for (int i = 1; i <= StehfestTerms; ++i) {
        const double p = i * a;
        theis += v[i - 1] * K0Capped(std::sqrt(p)) / p;
    }
    double result = 2.0 * a * theis;
    if (pumpPenetration != 1 || obsKind == NeumanObsFullyScreened)
        return result;

    // The series stops after term 20, or once the two latest terms can no
    // longer matter: each term is tested by the largest value its screen
    // factors can take (2/n for a piezometer, 4/n² for an interval) rather
    // than by its actual value, because the factors of a screen placed
    // symmetrically in the aquifer vanish for whole runs of n (every odd n,
    // and every fourth, for a centred screen), and two vanishing terms must
    // not end a series whose later terms are large.
    double sum = 0.0;
    double previousBound = 0.0;
    for (int n = 1; n <= 20; ++n) {
        const double npi = n * Pi;
        const double pumpFactor = std::sin(npi * lD) - std::sin(npi * dD);
        double geometry;
        if (obsKind == NeumanObsPiezometer)
            geometry = std::cos(npi * (1.0 - z1)) * pumpFactor / n;
        else
            geometry = (std::sin(npi * (1.0 - z2)) - std::sin(npi * (1.0 - z1))) * pumpFactor / (double(n) * n);
        double laplace = 0.0;
        for (int i = 1; i <= StehfestTerms; ++i) {
            const double p = i * a;
            laplace += v[i - 1] * K0Capped(std::sqrt(p + npi * npi * beta)) / p;
        }
        sum += geometry * laplace;
        const double bound =
            std::fabs(laplace) * (obsKind == NeumanObsPiezometer ? 2.0 / n : 4.0 / (double(n) * n));
        if (std::fabs(1e-6 * sum) >= bound + previousBound)
            break;
        previousBound = bound;
    }
    sum *= a;
    if (obsKind == NeumanObsScreenedInterval)
        sum *= -1.0 / (Pi * (z2 - z1));
    sum *= 4.0 / (Pi * (lD - dD));
    return result + sum;
}

} // namespace

double NeumanDrainageDimlessDrawdown(double tDy, int aquiferKind, int pumpPenetration, int obsKind, double alpha,
                                     double sigma, double kappaD, double r, double zObs, double b, double obsLen,
                                     double l, double pumpLen)
{
    if ((aquiferKind != 1 && aquiferKind != 2) || pumpPenetration == 2 || !(sigma > 0.0))
        return 0.0;
    if (obsKind != NeumanObsFullyScreened && obsKind != NeumanObsScreenedInterval && obsKind != NeumanObsPiezometer)
        return 0.0;

    const double tD = tDy / sigma;
    const double z1 = (b - zObs) / b;
    const double z2 = z1 + obsLen / b;
    const double lD = l / b;
    const double dD = (l - pumpLen) / b;
    const double beta = kappaD * (r / b) * (r / b);

    double result;
    if (aquiferKind == 1) {
        result = ConfinedDimlessDrawdown(tD, pumpPenetration, obsKind, beta, z1, z2, dD, lD);
    } else {
        // The pumping screen: a fully penetrating well contributes sin ε with
        // divisor 1, a partial one the difference over its screen.
        const bool partial = pumpPenetration == 1;
        auto pump = [partial, dD, lD](double e) {
            return partial ? std::sin(e * (1.0 - dD)) - std::sin(e * (1.0 - lD)) : std::sin(e);
        };
        const double divisor = partial ? lD - dD : 1.0;
        switch (obsKind) {
        case NeumanObsFullyScreened:
            result = NeumanStehfest(tD, alpha, beta, sigma, divisor, pump, [](double e) { return std::sin(e) / e; });
            break;
        case NeumanObsScreenedInterval:
            result = NeumanStehfest(tD, alpha, beta, sigma, divisor, pump,
                                    [z1, z2](double e) { return IntervalFactor(e, z1, z2); });
            break;
        default:
            result = NeumanStehfest(tD, alpha, beta, sigma, divisor, pump,
                                    [z1](double e) { return std::cos(e * z1); });
            break;
        }
    }
    return result < 0.0 ? 0.0 : result;
}
