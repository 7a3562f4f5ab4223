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
constexpr int MaxRootSteps = 100;
constexpr int MaxSeriesTerms = 2000;
constexpr double SeriesTolerance = 1e-15;

inline double K0Capped(double z) { return BesselK(0.0, z > MaxBesselArg ? MaxBesselArg : z); }
// The same for the arguments √(β·ε² + p) > 0 of the eigenfunction series.
inline double SeriesK0(double z) { return BesselK0(z > MaxBesselArg ? MaxBesselArg : z); }

// One eigenvalue ε = m + δ of ε·tan ε = q in its branch, m = (n−1)π and
// 0 < δ < π/2, with sin δ and cos δ at the root. Since sin ε = ±sin δ,
// cos ε = ±cos δ (the sign (−1)^(n−1)) and sin 2ε = 2·sin δ·cos δ, every
// factor of a fully penetrating well's term follows from these two values.
struct TEigenvalue {
    double E, Delta, SinDelta, CosDelta;
};

// sin and cos at a point, when already known.
struct TSinCos {
    bool Known = false;
    double Sin = 0.0, Cos = 0.0;
};

// Solves g(δ) = (m + δ)·sin δ − q·cos δ = 0, which is ±(ε·sin ε − q·cos ε),
// on the offset δ so that sin and cos see a small exact argument. g(0) =
// −q < 0, g(π/2) > 0 and g′ > 0 on the branch, so the root is unique and a
// bracket [lo, hi] shrinks with every evaluation; a step that leaves it is
// replaced by bisection, so no start can jump to another branch. The steps
// are Halley's (Newton's with the curvature g″, cubic convergence), as g′
// and g″ come from the same sin and cos. Stops after a step of at most
// 1e-10·ε, or one whose estimated remaining error is below rounding; false
// after 100 steps (NaN or infinite q). A caller that already knows sin and
// cos at the guess passes them (known), saving the first evaluation.
bool SolveEigenvalue(int n, double q, double guess, TEigenvalue &ev, TSinCos known = {})
{
    // m = (n−1)π rounded, and what the rounding and π's own rounding lose,
    // so that ε = m + δ is as exact as δ: the screen factors sin(ε·z) of a
    // long series would otherwise all carry the same error of (n−1)·1.2e-16.
    constexpr double PiLow = 1.2246467991473532e-16; // π − double(π)
    const double m = (n - 1) * Pi;
    const double mLow = std::fma(n - 1, Pi, -m) + (n - 1) * PiLow;
    double lo = 0.0, hi = 0.5 * Pi;
    const bool guessInside = guess > lo && guess < hi;
    double d = guessInside ? guess : 0.25 * Pi;
    for (int step = 0; step < MaxRootSteps; ++step) {
        const bool given = step == 0 && guessInside && known.Known;
        const double s = given ? known.Sin : std::sin(d);
        const double c = given ? known.Cos : std::cos(d);
        const double g = (m + d) * s - q * c;
        if (g < 0.0)
            lo = d;
        else
            hi = d;
        // Halley's step, from g′ and g″ at no further cost.
        const double g1 = (m + d) * c + (1.0 + q) * s;
        const double g2 = (2.0 + q) * c - (m + d) * s;
        const double inv = 1.0 / (2.0 * g1 * g1 - g * g2);
        const double halley = d - 2.0 * g * g1 * inv;
        const bool inside = halley >= lo && halley <= hi;
        const double next = inside ? halley : 0.5 * (lo + hi);
        const double change = next - d;
        if (!inside) {
            d = next;
            continue;
        }
        // Halley's error after this step is about K·change³ with
        // K = (g″/2g′)² − g‴/6g′: once that is below 1e-17 of δ the root is
        // exact to rounding, which the step test of 1e-10·ε would only
        // confirm with one more evaluation.
        const double g3 = -(3.0 + q) * s - (m + d) * c;
        // The estimate only counts after a tiny step (the first condition),
        // where g ≈ 0 and so 1/g1² ≈ 2·inv far within its own margin.
        const double k = std::fabs(g2 * g2 * inv * 0.5 - g3 * g1 * inv * (1.0 / 3));
        const bool exact =
            std::fabs(change) <= 1e-4 * next && k * std::fabs(change * change * change) <= 1e-17 * next;
        if (exact || std::fabs(change) <= 1e-10 * (m + next)) {
            ev.E = m + (next + mLow);
            ev.Delta = next;
            if (std::fabs(change) <= 1e-4 * next) {
                // sin and cos moved by the last step, to third order in the
                // step: the neglected term is below 1e-16 relative.
                const double h2 = 0.5 * change * change;
                ev.SinDelta = s + change * c - h2 * s - h2 * change * c * (1.0 / 3);
                ev.CosDelta = c - change * s - h2 * c + h2 * change * s * (1.0 / 3);
            } else {
                ev.SinDelta = std::sin(next);
                ev.CosDelta = std::cos(next);
            }
            return true;
        }
        d = next;
    }
    return false;
}

// Start of the first root's iteration: δ·tan δ = q gives δ ≈ √q for
// small q and δ → π/2 for large q.
inline double FirstRootGuess(double q)
{
    constexpr double HalfPi = 0.5 * Pi;
    return HalfPi * std::sqrt(q / (q + HalfPi * HalfPi));
}

// One series Σ_n K0(√(β·ε_n² + p)) · geometry(ε_n) / (ε_n/2 + sin(2ε_n)/4)
// over the roots of ε·tan ε = q, for n = 1 .. 1999, stopping after the
// first term that changes the partial sum by less than 1e-15 relative.
// geometry(ε, sin ε) is the product of the pumping and observation factors.
// The offsets δ_n decrease slowly with n, so a step from the previous root
// starts each iteration close to the next one.
struct TEigenSeries {
    double P = 0.0, Q = 0.0, Guess = 0.0, Sum = 0.0;
    bool Done = false;

    void Start(double p, double q)
    {
        P = p;
        Q = q;
        Guess = FirstRootGuess(q);
        AtGuess = {};
        Sum = 0.0;
        Done = false;
    }

    // sin and cos at Guess when they follow from the previous root's (see
    // AddTerm).
    TSinCos AtGuess;

    // Adds term n; false when its root does not converge.
    template <class Geometry>
    bool AddTerm(int n, double beta, Geometry &geometry)
    {
        TEigenvalue ev;
        if (!SolveEigenvalue(n, Q, Guess, ev, AtGuess))
            return false;
        // The next root's start: a Halley step for branch n + 1 from this
        // root, with no new sin or cos. There g = π·sin δ (this root's
        // equation, shifted by π), and g′, g″ follow from sin δ and cos δ.
        {
            const double s = ev.SinDelta, c = ev.CosDelta, mNext = n * Pi + ev.Delta;
            const double g = Pi * s;
            const double g1 = mNext * c + (1.0 + Q) * s;
            const double g2 = (2.0 + Q) * c - mNext * s;
            Guess = ev.Delta - 2.0 * g * g1 / (2.0 * g1 * g1 - g * g2);
        }
        // sin and cos at the next start by the addition theorem from this
        // root's, when the start lies within 0.01 of it: the Taylor series
        // of sin h and cos h below then err by less than 1e-23. Each shift
        // adds about one rounding, so every 16th root takes them afresh.
        const double h = Guess - ev.Delta;
        AtGuess.Known = std::fabs(h) <= 0.01 && n % 16 != 0;
        if (AtGuess.Known) {
            // Multiplications by the reciprocals: the rounding of 1/6 etc.
            // touches only terms below 2e-5 of the result.
            const double h2 = h * h;
            const double sinH = h * (1.0 - h2 * (1.0 / 6) * (1.0 - h2 * (1.0 / 20) * (1.0 - h2 * (1.0 / 42))));
            const double cosH =
                1.0 - h2 * 0.5 * (1.0 - h2 * (1.0 / 12) * (1.0 - h2 * (1.0 / 30) * (1.0 - h2 * (1.0 / 56))));
            AtGuess.Sin = ev.SinDelta * cosH + ev.CosDelta * sinH;
            AtGuess.Cos = ev.CosDelta * cosH - ev.SinDelta * sinH;
        }
        const double e = ev.E;
        const double sinE = (n % 2 == 1) ? ev.SinDelta : -ev.SinDelta;
        const double term = 2.0 * SeriesK0(std::sqrt(beta * e * e + P)) * geometry(e, sinE) /
                            (e + ev.SinDelta * ev.CosDelta);
        const double old = Sum;
        Sum += term;
        if (std::fabs(old - Sum) < SeriesTolerance * std::fabs(Sum))
            Done = true;
        return true;
    }
};

// (2·ln 2 / (tD·divisor)) · Σ_i V_i · series(p_i) / p_i; 0 when a root fails.
// Each term of a series waits for the previous root, the start of its own
// root iteration, so one series alone keeps the processor waiting; the
// Stehfest series are independent and advance side by side, term by term,
// which lets their root iterations overlap. Each series still adds its terms
// in order, so its sum is the same.
template <class Geometry>
double NeumanStehfest(double tD, double alpha, double beta, double sigma, double divisor, Geometry &&geometry)
{
    const TStehfestWeights &v = StehfestWeights();
    const double a = Ln2 / tD;
    TEigenSeries series[StehfestTerms];
    for (int i = 1; i <= StehfestTerms; ++i) {
        const double p = i * a;
        series[i - 1].Start(p, p / (sigma * beta + p / alpha));
    }
    bool active = true;
    for (int n = 1; n < MaxSeriesTerms && active; ++n) {
        active = false;
        for (TEigenSeries &one : series) {
            if (one.Done)
                continue;
            if (!one.AddTerm(n, beta, geometry))
                return 0.0;
            active = active || !one.Done;
        }
    }
    double total = 0.0;
    for (int i = 1; i <= StehfestTerms; ++i)
        total += v[i - 1] * series[i - 1].Sum / series[i - 1].P;
    return 2.0 * Ln2 * total / (tD * divisor);
}

// Observation factor of the interval [z1, z2] (heights above the base).
inline double IntervalFactor(double e, double z1, double z2)
{
    return (std::sin(e * z2) - std::sin(e * z1)) / (e * (z2 - z1));
}

// The water-table series for a pumping screen: fully penetrating (sin ε, from
// the root's own sin δ) or the difference over [dD, lD]; obs(ε, sin ε) the
// observation factor.
template <class Obs>
double WaterTableDrawdown(double tD, double alpha, double beta, double sigma, bool partial, double dD, double lD,
                          Obs &&obs)
{
    if (!partial)
        return NeumanStehfest(tD, alpha, beta, sigma, 1.0,
                              [&obs](double e, double sinE) { return sinE * obs(e, sinE); });
    return NeumanStehfest(tD, alpha, beta, sigma, lD - dD, [&obs, dD, lD](double e, double sinE) {
        return (std::sin(e * (1.0 - dD)) - std::sin(e * (1.0 - lD))) * obs(e, sinE);
    });
}

// Observation factor by kind: the mean of the mode over the whole thickness
// (sin ε / ε), over [z1, z2], or its value at the piezometer z1.
template <class Fn>
double WithObservation(int obsKind, double z1, double z2, Fn &&fn)
{
    switch (obsKind) {
    case NeumanObsFullyScreened:
        return fn([](double e, double sinE) { return sinE / e; });
    case NeumanObsScreenedInterval:
        return fn([z1, z2](double e, double) { return IntervalFactor(e, z1, z2); });
    default:
        return fn([z1](double e, double) { return std::cos(e * z1); });
    }
}

} // namespace

bool neuman_detail::EigenRoot(int n, double q, double &root)
{
    const double m = (n - 1) * Pi;
    TEigenvalue ev;
    if (!SolveEigenvalue(n, q, n == 1 ? FirstRootGuess(q) : std::atan(q / m), ev))
        return false;
    root = ev.E;
    return true;
}

double NeumanDimlessDrawdown(double tD, double alpha, double beta, double sigma, double z1, double z2, double dD,
                             double lD)
{
    const int obsKind = z1 == z2                      ? NeumanObsPiezometer
                        : std::fabs(z1 - z2) == 1.0 ? NeumanObsFullyScreened
                                                    : NeumanObsScreenedInterval;
    // A screen over the whole thickness gives sin ε − sin 0 = sin ε and the
    // divisor 1: the fully penetrating series.
    const bool partial = !(dD == 0.0 && lD == 1.0);
    return WithObservation(obsKind, z1, z2, [&](auto &&obs) {
        return WaterTableDrawdown(tD, alpha, beta, sigma, partial, dD, lD, obs);
    });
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
        result = WithObservation(obsKind, z1, z2, [&](auto &&obs) {
            return WaterTableDrawdown(tD, alpha, beta, sigma, pumpPenetration == 1, dD, lD, obs);
        });
    }
    return result < 0.0 ? 0.0 : result;
}
