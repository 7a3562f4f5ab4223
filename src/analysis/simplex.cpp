#include "analysis/simplex.h"

#include "analysis/opt_control.h"
#include "platform/numeric_guards.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <numbers>
#include <stdexcept>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double TwoPi = 2.0 * std::numbers::pi;

// Ordering key of a cost: an undefined (NaN) cost is worse than any number.
inline double CostKey(double f) { return std::isnan(f) ? std::numeric_limits<double>::infinity() : f; }

// Clamp that lets NaN through and stays defined when lo > hi.
inline double ClampTo(double x, double lo, double hi)
{
    if (x < lo)
        return lo;
    if (x > hi)
        return hi;
    return x;
}

// General number format of the iteration log: `digits` significant digits,
// fixed notation for values from 1e-5 up to 10^digits, scientific otherwise;
// trailing zeros dropped, exponent without '+' and leading zeros.
std::string FormatGeneral(double x, int digits)
{
    if (std::isnan(x))
        return "NAN";
    if (std::isinf(x))
        return x > 0 ? "INF" : "-INF";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", digits - 1, x);
    std::string s(buf);
    const auto epos = s.find('E');
    std::string mant = s.substr(0, epos);
    const int exponent = std::stoi(s.substr(epos + 1));
    const bool fixed = x == 0.0 || (exponent < digits && std::fabs(x) >= 1e-5);
    auto stripZeros = [](std::string t) {
        if (t.find('.') != std::string::npos) {
            while (!t.empty() && t.back() == '0')
                t.pop_back();
            if (!t.empty() && t.back() == '.')
                t.pop_back();
        }
        return t;
    };
    if (fixed) {
        const int decimals = std::max(0, digits - 1 - exponent);
        std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
        return stripZeros(buf);
    }
    return stripZeros(mant) + "E" + std::to_string(exponent);
}

void LogLine(std::vector<std::string> *log, int iteration, double lowest, double tolerance)
{
    const int digits =
        static_cast<int>(std::clamp<std::int64_t>(std::abs(RoundHalfEven(std::log10(tolerance))), 1, 17));
    char count[32];
    std::snprintf(count, sizeof count, "%04d", iteration);
    log->push_back(std::string(count) + "\t" + FormatGeneral(lowest, digits));
}

} // namespace

// ---------------------------------------------------------------------------
// TSimplexParams

TSimplexParams::TSimplexParams(Eigen::Index n)
    : Pars(Eigen::VectorXd::Zero(n)), LB(Eigen::VectorXd::Zero(n)), UB(Eigen::VectorXd::Zero(n)),
      BoundClass(static_cast<std::size_t>(n), bcFree), dynarr(Eigen::VectorXd::Zero(n))
{
}

void TSimplexParams::ClassifyBounds()
{
    for (Eigen::Index i = 0; i < LB.size(); ++i) {
        const bool lower = !std::isinf(LB[i]);
        const bool upper = !std::isinf(UB[i]);
        int cls = (lower ? bcLower : 0) + (upper ? bcUpper : 0);
        if (cls == bcBoth && LB[i] == UB[i])
            cls = bcFixed;
        BoundClass[static_cast<std::size_t>(i)] = cls;
    }
}

Eigen::Index TSimplexParams::FreeCount() const
{
    return static_cast<Eigen::Index>(std::count_if(BoundClass.begin(), BoundClass.end(),
                                                   [](int c) { return c != bcFixed; }));
}

Eigen::VectorXd TSimplexParams::ToFree(const Eigen::VectorXd &pars) const
{
    Eigen::VectorXd z(FreeCount());
    Eigen::Index k = 0;
    for (Eigen::Index i = 0; i < pars.size(); ++i) {
        const double p = pars[i];
        switch (BoundClass[static_cast<std::size_t>(i)]) {
        case bcFree:
            z[k++] = p;
            break;
        case bcLower:
            z[k++] = p <= LB[i] ? 0.0 : std::sqrt(p - LB[i]);
            break;
        case bcUpper:
            z[k++] = p >= UB[i] ? 0.0 : std::sqrt(UB[i] - p);
            break;
        case bcBoth:
            if (p <= LB[i])
                z[k++] = -Pi / 2;
            else if (p >= UB[i])
                z[k++] = Pi / 2;
            else {
                const double t = ClampTo(2.0 * (p - LB[i]) / (UB[i] - LB[i]) - 1.0, -1.0, 1.0);
                z[k++] = TwoPi + std::asin(t);
            }
            break;
        default: // fixed: no coordinate
            break;
        }
    }
    return z;
}

void TSimplexParams::FromFree(const Eigen::VectorXd &z, Eigen::VectorXd &out) const
{
    Eigen::Index k = 0;
    for (Eigen::Index i = 0; i < out.size(); ++i) {
        switch (BoundClass[static_cast<std::size_t>(i)]) {
        case bcFree:
            out[i] = z[k++];
            break;
        case bcLower:
            out[i] = LB[i] + z[k] * z[k];
            ++k;
            break;
        case bcUpper:
            out[i] = UB[i] - z[k] * z[k];
            ++k;
            break;
        case bcBoth: {
            // The sine of the coordinate reduced to [-π, π]; lerp gives the
            // bounds exactly at s = 0 and s = 1.
            const double s = (std::sin(std::remainder(z[k++], TwoPi)) + 1.0) / 2.0;
            out[i] = ClampTo(std::lerp(LB[i], UB[i], s), LB[i], UB[i]);
            break;
        }
        default: // fixed
            out[i] = LB[i];
            break;
        }
    }
}

double TSimplexParams::Cost(const Eigen::VectorXd &z)
{
    FromFree(z, dynarr);
    return Func(dynarr);
}

// ---------------------------------------------------------------------------
// Simplex core

namespace {

// One simplex run from a fresh start simplex around `pars`. Its iterations
// are counted on from firstIteration, so that a restart continues the count
// and the limit of the run it continues; the return value is the count at
// the end. A restart (firstIteration > 0) stops when the count reaches the
// limit: it never runs an iteration beyond it.
int SimplexRun(const TSimplexCost &func, Eigen::VectorXd &pars, double &minCost, TOptStopReason &stopReason,
               int maxIterations, double tolerance, std::vector<std::string> *log, TOptControl *control,
               int firstIteration)
{
    const int lastIteration = firstIteration > 0 ? maxIterations - 1 : maxIterations;
    const Eigen::Index m = pars.size();
    int iteration = firstIteration;
    TOptStopReason reason = OptResNotFound;

    auto publishStopReason = [&] {
        if (control) {
            std::lock_guard guard(*control);
            control->StopReason = reason;
        }
        stopReason = reason;
    };

    if (log && firstIteration == 0) {
        log->push_back("Simplex");
        log->push_back("Iteration\tFun");
    }

    // Nothing to vary: the start point is the result.
    if (m == 0) {
        minCost = func(pars);
        reason = std::isnan(minCost) ? OptResNotFound : OptResConverged;
        publishStopReason();
        return iteration;
    }

    // Vertices are the columns of P; F holds their costs.
    Eigen::MatrixXd P(m, m + 1);
    Eigen::VectorXd F(m + 1);
    Eigen::VectorXd C(m), R(m), E(m), work(m);

    for (Eigen::Index v = 0; v <= m; ++v)
        P.col(v) = pars;
    for (Eigen::Index d = 0; d < m; ++d)
        P(d, d) = P(d, d) != 0.0 ? P(d, d) * 1.05 : 0.0025;

    auto costOfVertex = [&](Eigen::Index v) {
        work = P.col(v);
        return func(work);
    };
    for (Eigen::Index v = 0; v <= m; ++v)
        F[v] = costOfVertex(v);

    // Best vertex: lowest cost, NaN counting as +∞, lowest index on ties.
    auto bestVertex = [&] {
        Eigen::Index lo = 0;
        for (Eigen::Index i = 1; i <= m; ++i)
            if (CostKey(F[i]) < CostKey(F[lo]))
                lo = i;
        return lo;
    };

    double lowestSeen = 1.797693134862315e308;
    Eigen::Index lo = 0;

    while (reason == OptResNotFound) {
        if (control && !control->Cancel.load()) {
            std::lock_guard guard(*control);
            control->IterationCount = iteration;
        }

        lo = bestVertex();
        // Every cost is undefined: nothing to compare, the run has failed.
        if (std::isnan(F[lo]))
            break;
        // Worst vertex among the others, NaN counting as +∞, lowest index on ties.
        Eigen::Index hi = lo == 0 ? 1 : 0;
        for (Eigen::Index i = hi + 1; i <= m; ++i)
            if (i != lo && CostKey(F[i]) > CostKey(F[hi]))
                hi = i;

        if (log) {
            lowestSeen = std::min(lowestSeen, F[lo]);
            LogLine(log, iteration, lowestSeen, tolerance);
        }

        C = (P.rowwise().sum() - P.col(hi)) / static_cast<double>(m);

        R = 2.0 * C - P.col(hi);
        const double FR = func(R);
        auto replaceWorst = [&](const Eigen::VectorXd &x, double fx) {
            P.col(hi) = x;
            F[hi] = fx;
        };

        if (CostKey(FR) < CostKey(F[lo])) {
            E = 3.0 * R - 2.0 * C;
            const double FE = func(E);
            if (CostKey(FE) < CostKey(F[lo]))
                replaceWorst(E, FE);
            else
                replaceWorst(R, FR);
        } else {
            bool someWorse = false;
            for (Eigen::Index i = 0; i <= m && !someWorse; ++i)
                someWorse = i != hi && CostKey(F[i]) > CostKey(FR);
            if (someWorse) {
                replaceWorst(R, FR);
            } else {
                if (CostKey(F[hi]) >= CostKey(FR))
                    replaceWorst(R, FR);
                E = (P.col(hi) + C) / 2.0;
                const double FE = func(E);
                if (CostKey(F[hi]) >= CostKey(FE)) {
                    replaceWorst(E, FE);
                } else {
                    // Shrink towards the best vertex; the moved vertices get
                    // their new costs.
                    for (Eigen::Index i = 0; i <= m; ++i) {
                        if (i == lo)
                            continue;
                        P.col(i) = (P.col(i) + P.col(lo)) / 2.0;
                        F[i] = costOfVertex(i);
                    }
                }
            }
        }

        // Spread: largest coordinate difference between the worst and the
        // best vertex. An undefined spread ends the run unconverged.
        work = P.col(hi) - P.col(lo);
        ++iteration;
        if (work.hasNaN())
            break;
        const double spread = work.cwiseAbs().maxCoeff();

        // A simplex whose other vertices all have undefined costs has not
        // found a minimum, however small it has become.
        bool otherDefined = false;
        for (Eigen::Index i = 0; i <= m && !otherDefined; ++i)
            otherDefined = i != lo && !std::isnan(F[i]);

        if (tolerance > spread && otherDefined)
            reason = OptResConverged;
        else if (iteration > lastIteration || (control && control->Cancel.load()))
            reason = OptResMaxIter;
    }

    // The result is the best vertex of the final simplex.
    lo = bestVertex();
    pars = P.col(lo);
    minCost = F[lo];
    if (iteration > maxIterations)
        reason = OptResMaxIter;
    publishStopReason();
    return iteration;
}

} // namespace

int SimplexMinimize(const TSimplexCost &func, Eigen::VectorXd &pars, double &minCost,
                    TOptStopReason &stopReason, int maxIterations, double tolerance,
                    std::vector<std::string> *log, TOptControl *control)
{
    // A simplex can contract onto a plateau of the cost, where its vertices
    // come together although the minimum lies far away. A converged run is
    // therefore restarted from its best vertex with a fresh start simplex;
    // the result counts as converged only when a restart no longer lowers the
    // cost noticeably. Otherwise the search goes on within the iteration limit.
    int iterations = SimplexRun(func, pars, minCost, stopReason, maxIterations, tolerance, log, control, 0);
    // A run that converged at the limit leaves no iteration to check it
    // with: its result stands.
    while (stopReason == OptResConverged && pars.size() > 0 && iterations < maxIterations) {
        const double before = minCost;
        iterations = SimplexRun(func, pars, minCost, stopReason, maxIterations, tolerance, log, control, iterations);
        // The restart keeps the best vertex, so its cost never rises.
        const bool confirmed = !(before - minCost > SimplexRestartGain * std::abs(before));
        if (stopReason == OptResMaxIter && confirmed && !(control && control->Cancel.load())) {
            // The checking run used up the iteration limit without lowering
            // the cost noticeably: the converged result stands, and its best
            // vertex (never worse) is returned as converged, with the count
            // of the iterations run, which is the limit itself.
            stopReason = OptResConverged;
            if (control) {
                std::lock_guard guard(*control);
                control->StopReason = stopReason;
            }
            break;
        }
        if (stopReason != OptResConverged || confirmed)
            break;
    }
    return iterations;
}

// ---------------------------------------------------------------------------
// Bounded run

int SimplexBnd(const TSimplexCost &func, Eigen::VectorXd &pars, const Eigen::VectorXd &LB,
               const Eigen::VectorXd &UB, double &minCost, TOptStopReason &stopReason,
               int maxIterations, double tolerance, std::vector<std::string> *log,
               TOptControl *control)
{
    if (pars.size() != LB.size() || pars.size() != UB.size())
        throw std::invalid_argument("Simplex: Lengths of n, LB and UB do not match!");

    TSimplexParams sp(pars.size());
    sp.Pars = pars;
    sp.Func = func;
    sp.LB = LB;
    sp.UB = UB;
    sp.ClassifyBounds();

    Eigen::VectorXd z = sp.ToFree(sp.Pars);
    const TSimplexCost boundedCost = [&sp](const Eigen::VectorXd &coords) { return sp.Cost(coords); };
    const int iterations =
        SimplexMinimize(boundedCost, z, minCost, stopReason, maxIterations, tolerance, log, control);
    sp.FromFree(z, pars);
    return iterations;
}
