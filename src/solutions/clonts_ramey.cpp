// Dimensionless pressure of a uniform-flux horizontal line source in a
// laterally infinite layer with impermeable top and bottom (Clonts and Ramey
// 1986; Ozkan, Raghavan and Joshi 1989), as a product of instantaneous source
// functions integrated over time.
//
// The published form is written with the half length Lh of the well, the
// well lying on xh ∈ [−1, 1]:
//
//   pD = (√π/4) ∫₀^th [erf((1+xh)/(2√τ)) + erf((1−xh)/(2√τ))] · exp(−yh²/4τ)
//                 · V(τ) · τ^(−1/2) dτ,
//   V(τ) = 1 + 2 Σₙ exp(−n²π²LDh²τ) cos(nπz) cos(nπzw),   z = zw + zD·LD,
//
// with th = η·t/Lh², xh = Δx/Lh, yh = Δy/Lh, LDh = Lh/h. The callers pass
// values based on the full screen length L = 2·Lh (tD = T·t/(S·L²), xD = Δx/L,
// yD = Δy/L, zD = Δz/L, LD = L/h), so th = 4·tD, xh = 2·xD, yh = 2·yD and
// LDh = LD/2; zD·LD = Δz/h is the same in both. Drawdown is Q/(2πT)·pD, which
// the horizontal-well method writes as Q/(4πT)·2·pD.
//
// Numerics: the time integral is taken in s = ln τ, where every feature of the
// integrand (the arrival of the pressure front from the well, the reflections
// at top and bottom, the ends of the well) becomes a smooth step of width of a
// few units. The layer factor V is summed as a Fourier series at late time
// and, after the Poisson transformation, as a sum of image sources at early
// time, so that either form needs only a handful of terms. The interval is cut
// at the times where the features lie and each piece goes to an adaptive
// Gauss–Kronrod rule.
#include "solutions/well_functions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/expint.hpp>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Inf = std::numeric_limits<double>::infinity();

// Below this value of LDh²·τ the layer factor is summed over image sources,
// above it as a Fourier series. At the switch the Fourier terms fall below
// 1e-16 after n = 6 and the images below 1e-16 beyond a distance of 5.4.
constexpr double SeriesSwitch = 0.2;
constexpr int MaxFourierTerms = 8;
// Terms smaller than this (relative to the leading term 1) are dropped.
constexpr double SeriesCutoff = 1e-16;
// exp(−Cutoff) ≈ 1e-18: the integrand is negligible before τ = R²/(4·Cutoff)
// when R is the distance to the nearest source point.
constexpr double FrontCutoff = 41.0;
// The earliest time integrated numerically; it keeps τ and √τ normal numbers.
constexpr double MinTau = 1e-300;
// Relative tolerance of each piece of the quadrature and the depth of bisection.
constexpr double QuadratureTolerance = 1e-9;
constexpr unsigned QuadratureDepth = 10;
// The longest piece (in ln τ) given to the adaptive rule as a whole.
constexpr double MaxPieceLength = 6.0;

double Square(double v)
{
    return v * v;
}

// Reduces a height (in layer thicknesses) onto [0, 1]: cos(nπz) is even and of
// period 2, so a point outside the layer stands for its mirror image inside.
double FoldIntoLayer(double z)
{
    z = std::fmod(std::fabs(z), 2.0);
    return z > 1.0 ? 2.0 - z : z;
}

struct THorizontalWellIntegrand {
    double x;      // |xh|, distance along the well axis from its centre, in Lh
    double y2;     // yh²
    double a;      // LDh², the rate of vertical equilibration
    double u[2];   // z − zw and z + zw: the source and its first mirror image
    std::array<double, MaxFourierTerms + 1> c{}; // cos(nπz)·cos(nπzw)

    // Sum of the two erf terms: the part of the well seen along its axis.
    // Beyond the end (x > 1) it is written with erfc to avoid the cancellation
    // of two values close to 1.
    double AlongWell(double sqrtTau) const
    {
        const double k = 0.5 / sqrtTau;
        if (x <= 1.0)
            return std::erf((1.0 + x) * k) + std::erf((1.0 - x) * k);
        return std::erfc((x - 1.0) * k) - std::erfc((x + 1.0) * k);
    }

    // V(τ)·√τ.
    double LayerFactorTimesSqrtTau(double tau, double sqrtTau) const
    {
        const double sv = a * tau;
        if (sv >= SeriesSwitch) {
            const double q = std::exp(-Pi * Pi * sv);
            double sum = 1.0;
            double qn2 = q;           // q^(n²)
            double step = q * q * q;  // q^(2n+1)
            const double q2 = q * q;
            for (int n = 1; n <= MaxFourierTerms && qn2 > SeriesCutoff; ++n) {
                sum += 2.0 * qn2 * c[n];
                qn2 *= step;
                step *= q2;
            }
            return sum * sqrtTau;
        }
        // Images at z ∓ zw + 2k: V = Σ exp(−(u + 2k)²/(4sv)) / (2√(π·sv)).
        const double inv4sv = 0.25 / sv;
        const double reach = std::sqrt(4.0 * sv * 37.0); // exp(−37) ≈ 1e-16
        double sum = 0.0;
        for (double ui : u) {
            const int kLo = static_cast<int>(std::ceil((-reach - ui) * 0.5));
            const int kHi = static_cast<int>(std::floor((reach - ui) * 0.5));
            for (int k = kLo; k <= kHi; ++k) {
                const double d = ui + 2.0 * k;
                sum += std::exp(-d * d * inv4sv);
            }
        }
        // √τ / (2√(π·a·τ)) = 1 / (2√(π·a)).
        return sum / (2.0 * std::sqrt(Pi * a));
    }

    // Integrand in s = ln τ: f(τ)·τ with f the integrand in τ.
    double operator()(double s) const
    {
        const double tau = std::exp(s);
        const double sqrtTau = std::sqrt(tau);
        const double front = y2 > 0.0 ? std::exp(-y2 / (4.0 * tau)) : 1.0;
        if (front == 0.0)
            return 0.0;
        return AlongWell(sqrtTau) * front * LayerFactorTimesSqrtTau(tau, sqrtTau);
    }
};

// The integral in half-length variables; th > 0 and finite, x, y finite,
// zw and z folded, lDh > 0 (possibly infinite).
double HalfLengthPD(double th, double x, double y, double z, double zw, double lDh)
{
    THorizontalWellIntegrand g;
    g.x = std::fabs(x);
    g.y2 = y * y;
    g.a = lDh * lDh;
    g.u[0] = z - zw;
    g.u[1] = z + zw;
    for (int n = 1; n <= MaxFourierTerms; ++n)
        g.c[n] = std::cos(n * Pi * z) * std::cos(n * Pi * zw);

    // Distance (in Lh) from the observation point to the nearest point of the
    // well or of its mirror images in top and bottom.
    const double dz = std::min({std::fabs(g.u[0]), g.u[1], 2.0 - g.u[1]});
    const double dzh = std::isinf(lDh) ? 0.0 : dz / lDh;
    const double dx = std::max(g.x - 1.0, 0.0);
    // Kept as a distance: its square may underflow where the pressure is
    // still finite.
    const double r = std::hypot(y, dzh, dx);
    const double r2 = r * r;

    // The integral starts at tauLo, where exp(−R²/4τ) is below 1e-18. What
    // lies before it is added as `tail` where it is not negligible.
    double tauLo = 0.0;
    double tail = 0.0;
    if (r == 0.0) {
        // On the line source itself the pressure is infinite. In the limit of
        // a thin layer (LD = ∞) the layer factor is 1 and the source is a
        // uniform-flux plane, finite on itself: its integrand behaves as
        // c/√τ, c being the along-well factor, and the part before tauLo is
        // (√π/4)·2c·√tauLo.
        if (!std::isinf(lDh))
            return Inf;
        tauLo = std::min(1e-24, th * 1e-12);
        tail = 0.5 * std::sqrt(Pi) * g.AlongWell(std::sqrt(tauLo)) * std::sqrt(tauLo);
    } else {
        tauLo = r2 / (4.0 * FrontCutoff);
        if (tauLo < MinTau) {
            // A distance below about 1e-149 half lengths. Before MinTau only
            // the nearest image counts, V·√τ ≈ exp(−R²/4τ)/(2√(π·a)), and the
            // part of the integral is c/(8√a)·E1(R²/(4·MinTau)).
            tauLo = MinTau;
            if (!std::isinf(lDh))
                tail = g.AlongWell(std::sqrt(tauLo)) / (8.0 * lDh)
                       * boost::math::expint(1, Square(r / (2.0 * std::sqrt(tauLo))));
        }
    }
    if (tauLo >= th)
        return 0.0; // the pressure front has not yet arrived (below 1e-18)

    const double sLo = std::log(tauLo);
    const double sHi = std::log(th);

    // Break points: times at which the integrand changes its character.
    // Unused slots stay at +∞ and sort to the end.
    std::array<double, 8> cuts;
    cuts.fill(Inf);
    std::size_t nCuts = 0;
    auto addCut = [&](double tau) {
        if (tau > 0.0 && std::isfinite(tau) && nCuts < cuts.size()) {
            const double s = std::log(tau);
            if (s > sLo + 0.5 && s < sHi - 0.5)
                cuts[nCuts++] = s;
        }
    };
    addCut(r2 / 4.0);                       // arrival from the nearest source point
    if (!std::isinf(lDh)) {
        addCut(SeriesSwitch / g.a);         // reflections at top and bottom begin
        addCut(4.0 / (Pi * Pi * g.a));      // vertical equilibration
    }
    addCut((1.0 - g.x) * (1.0 - g.x) / 4.0); // the nearer end of the well
    addCut((1.0 + g.x) * (1.0 + g.x) / 4.0); // the farther end
    addCut(g.y2 / 4.0);
    std::sort(cuts.begin(), cuts.end());

    using GK = boost::math::quadrature::gauss_kronrod<double, 15>;
    double sum = 0.0;
    double left = sLo;
    for (std::size_t i = 0; i <= nCuts; ++i) {
        const double right = i < nCuts ? cuts[i] : sHi;
        if (right - left > 1e-3) {
            // A long piece is cut further, so that a short feature at one of
            // its ends cannot hide between the nodes of a long flat stretch.
            const double pieces = std::ceil((right - left) / MaxPieceLength);
            const double width = (right - left) / pieces;
            for (double k = 0; k < pieces; ++k) {
                const double b = k + 1 < pieces ? left + (k + 1) * width : right;
                sum += GK::integrate(g, left + k * width, b, QuadratureDepth, QuadratureTolerance);
            }
            left = right;
        }
    }
    return std::sqrt(Pi) / 4.0 * sum + tail;
}

} // namespace

double ClontsRameyPD(double tD, double xD, double yD, double zD, double zwD, double LD)
{
    if (std::isnan(tD) || std::isnan(xD) || std::isnan(yD) || std::isnan(zD) || std::isnan(zwD)
        || std::isnan(LD))
        return std::numeric_limits<double>::quiet_NaN();
    // A well of no length, or a layer of no vertical permeability, has no
    // defined pressure.
    if (LD <= 0.0)
        return std::numeric_limits<double>::quiet_NaN();
    if (tD <= 0.0)
        return 0.0;
    // An observation point infinitely far away sees nothing.
    if (std::isinf(xD) || std::isinf(yD))
        return 0.0;
    // The height of the observation point in layer thicknesses. An infinite
    // LD (a layer infinitely thin beside the well) makes the pressure uniform
    // over the height, and the heights do not matter.
    double z = 0.0;
    double zw = 0.0;
    if (!std::isinf(LD)) {
        z = zwD + zD * LD;
        zw = zwD;
        if (!std::isfinite(z) || !std::isfinite(zw))
            return std::numeric_limits<double>::quiet_NaN();
    }
    // Radial flow in an infinite layer never reaches a steady state.
    if (std::isinf(tD))
        return Inf;
    return HalfLengthPD(4.0 * tD, 2.0 * xD, 2.0 * yD, FoldIntoLayer(z), FoldIntoLayer(zw), 0.5 * LD);
}
