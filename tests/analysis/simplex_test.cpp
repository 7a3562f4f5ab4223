// Bounded simplex: bound maps, convergence on test problems, stop reasons,
// cancel from another thread, and the handling of undefined (NaN) costs.
#include "analysis/opt_control.h"
#include "analysis/simplex.h"

#include <boost/math/special_functions/expint.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <thread>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaNv = std::numeric_limits<double>::quiet_NaN();

Eigen::VectorXd Vec(std::initializer_list<double> v)
{
    Eigen::VectorXd r(static_cast<Eigen::Index>(v.size()));
    Eigen::Index i = 0;
    for (double x : v)
        r[i++] = x;
    return r;
}

double Rosenbrock(const Eigen::VectorXd &p)
{
    const double a = p[1] - p[0] * p[0];
    const double b = 1.0 - p[0];
    return 100.0 * a * a + b * b;
}

struct FitRun {
    Eigen::VectorXd pars;
    double cost = NaNv;
    TOptStopReason reason = OptResNotFound;
    int iterations = -1;
};

FitRun Bounded(const TSimplexCost &f, Eigen::VectorXd start, const Eigen::VectorXd &lb,
            const Eigen::VectorXd &ub, int maxIter = 5000, double tol = 1e-8,
            TOptControl *control = nullptr)
{
    FitRun r;
    r.pars = std::move(start);
    r.iterations = SimplexBnd(f, r.pars, lb, ub, r.cost, r.reason, maxIter, tol, nullptr, control);
    return r;
}

} // namespace

// ---------------------------------------------------------------------------
// Bound classes and maps

TEST(SimplexBounds, ClassesFromBounds)
{
    TSimplexParams sp(6);
    sp.LB = Vec({-Inf, 0.0, -Inf, 0.0, 2.5, NaNv});
    sp.UB = Vec({Inf, Inf, 1.0, 1.0, 2.5, Inf});
    sp.ClassifyBounds();
    EXPECT_EQ(sp.BoundClass, (std::vector<int>{bcFree, bcLower, bcUpper, bcBoth, bcFixed, bcLower}));
    EXPECT_EQ(sp.FreeCount(), 5);
}

TEST(SimplexBounds, StartAtBoundMapsToQuarterTurnAndBackExactly)
{
    struct Case {
        double lb, ub, start, coordinate, back;
    };
    const double h = std::numbers::pi / 2;
    const Case cases[] = {
        {0.1, 0.7, 0.1, -h, 0.1},      // at the lower bound
        {0.1, 0.7, -5.0, -h, 0.1},     // below it
        {1e-7, 0.3, 0.3, h, 0.3},      // at the upper bound
        {-3.3, 17.9, 40.0, h, 17.9},   // above it
    };
    for (const Case &c : cases) {
        TSimplexParams sp(1);
        sp.LB[0] = c.lb;
        sp.UB[0] = c.ub;
        sp.ClassifyBounds();
        const Eigen::VectorXd z = sp.ToFree(Vec({c.start}));
        ASSERT_EQ(z.size(), 1);
        EXPECT_EQ(z[0], c.coordinate) << c.start;
        Eigen::VectorXd back(1);
        sp.FromFree(z, back);
        EXPECT_EQ(back[0], c.back) << c.start;
    }
}

TEST(SimplexBounds, InteriorValuesRoundTrip)
{
    TSimplexParams sp(5);
    sp.LB = Vec({-Inf, 2.0, -Inf, -1.0, 4.0});
    sp.UB = Vec({Inf, Inf, 3.0, 5.0, 4.0});
    sp.ClassifyBounds();
    const Eigen::VectorXd p = Vec({-7.25, 2.0 + 1e-3, 2.999, 4.2, 4.0});
    const Eigen::VectorXd z = sp.ToFree(p);
    ASSERT_EQ(z.size(), 4); // the fixed parameter takes no coordinate
    // Coordinates of two-sided bounds sit one turn up, away from 0.
    EXPECT_NEAR(z[3], 2 * std::numbers::pi + std::asin(2 * 5.2 / 6 - 1), 1e-14);
    Eigen::VectorXd back(5);
    sp.FromFree(z, back);
    for (Eigen::Index i = 0; i < 5; ++i)
        EXPECT_NEAR(back[i], p[i], 1e-12 * std::max(1.0, std::fabs(p[i]))) << i;

    // Any coordinate maps into the bounds.
    for (double t : {-1e6, -7.0, -0.3, 0.0, 3.1, 1e5}) {
        sp.FromFree(Vec({t, t, t, t}), back);
        EXPECT_GE(back[1], 2.0);
        EXPECT_LE(back[2], 3.0);
        EXPECT_GE(back[3], -1.0);
        EXPECT_LE(back[3], 5.0);
        EXPECT_EQ(back[4], 4.0);
    }
}

TEST(SimplexBounds, MismatchedLengthsRaiseBeforeAnyEvaluation)
{
    int calls = 0;
    const TSimplexCost f = [&](const Eigen::VectorXd &) { return double(++calls); };
    Eigen::VectorXd p = Vec({1.0, 2.0});
    double cost = 0;
    TOptStopReason reason = OptResNotFound;
    try {
        SimplexBnd(f, p, Vec({0.0}), Vec({3.0, 3.0}), cost, reason, 100, 1e-8);
        FAIL() << "no error raised";
    } catch (const std::invalid_argument &e) {
        EXPECT_STREQ(e.what(), "Simplex: Lengths of n, LB and UB do not match!");
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(p, Vec({1.0, 2.0}));
}

TEST(SimplexBounds, ZeroCoordinateStartsWithFixedStep)
{
    // A parameter at its only (lower) bound has coordinate 0; its start step
    // is 0.0025 in the coordinate, i.e. LB + 0.0025² in the parameter.
    std::vector<Eigen::VectorXd> seen;
    const TSimplexCost f = [&](const Eigen::VectorXd &p) {
        seen.push_back(p);
        return (p[0] - 3.0) * (p[0] - 3.0) + (p[1] - 1.0) * (p[1] - 1.0);
    };
    Bounded(f, Vec({1.5, 2.0}), Vec({1.5, -Inf}), Vec({Inf, Inf}), 3);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_DOUBLE_EQ(seen[0][0], 1.5 + 0.0025 * 0.0025);
    EXPECT_EQ(seen[0][1], 2.0);
    EXPECT_EQ(seen[1][0], 1.5);
    EXPECT_DOUBLE_EQ(seen[1][1], 2.1);
    EXPECT_EQ(seen[2], Vec({1.5, 2.0}));
}

// ---------------------------------------------------------------------------
// Convergence

TEST(SimplexBnd, RosenbrockWithinBounds)
{
    struct Case {
        const char *name;
        Eigen::VectorXd lb, ub, expected;
    };
    const Case cases[] = {
        {"unbounded", Vec({-Inf, -Inf}), Vec({Inf, Inf}), Vec({1.0, 1.0})},
        {"boxed", Vec({-2.0, -1.0}), Vec({2.0, 3.0}), Vec({1.0, 1.0})},
        {"one-sided", Vec({-5.0, -Inf}), Vec({Inf, 4.0}), Vec({1.0, 1.0})},
        // The free minimum lies outside: the best point on the edge x = 0.5
        // is y = 0.25.
        {"active bound", Vec({-2.0, -1.0}), Vec({0.5, 3.0}), Vec({0.5, 0.25})},
    };
    for (const Case &c : cases) {
        const FitRun r = Bounded(Rosenbrock, Vec({-1.2, 1.0}), c.lb, c.ub);
        EXPECT_EQ(r.reason, OptResConverged) << c.name;
        EXPECT_NEAR(r.pars[0], c.expected[0], 1e-4) << c.name;
        EXPECT_NEAR(r.pars[1], c.expected[1], 1e-4) << c.name;
        EXPECT_TRUE((r.pars.array() >= c.lb.array()).all() && (r.pars.array() <= c.ub.array()).all())
            << c.name;
        EXPECT_EQ(r.cost, Rosenbrock(r.pars)) << c.name;
    }
}

namespace {
// Drawdown of a Theis well with a constant offset, E1 from Boost.
double TheisOffset(double T, double S, double s0, double t)
{
    constexpr double Q = 0.01, r = 30.0;
    return Q / (4 * std::numbers::pi * T) * boost::math::expint(1, r * r * S / (4 * T * t)) + s0;
}
} // namespace

TEST(SimplexBnd, TheisLeastSquaresRecoversParameters)
{
    const double T = 2e-3, S = 3e-4, s0 = 0.05;
    std::vector<double> times, drawdowns;
    for (int i = 0; i < 30; ++i) {
        times.push_back(60.0 * std::pow(10.0, i * 3.0 / 29));
        drawdowns.push_back(TheisOffset(T, S, s0, times.back()));
    }
    const TSimplexCost cost = [&](const Eigen::VectorXd &p) {
        double sum = 0;
        for (std::size_t i = 0; i < times.size(); ++i) {
            const double d = TheisOffset(p[0], p[1], p[2], times[i]) - drawdowns[i];
            sum += d * d;
        }
        return sum;
    };
    const Eigen::VectorXd lb = Vec({1e-5, 1e-7, -1.0}), ub = Vec({1e-1, 1e-1, 1.0});
    const FitRun r = Bounded(cost, Vec({1e-2, 1e-3, 0.0}), lb, ub);
    ASSERT_EQ(r.reason, OptResConverged);
    EXPECT_NEAR(r.pars[0], T, 1e-4 * T);
    EXPECT_NEAR(r.pars[1], S, 1e-3 * S);
    EXPECT_NEAR(r.pars[2], s0, 1e-5);
    EXPECT_TRUE((r.pars.array() >= lb.array()).all() && (r.pars.array() <= ub.array()).all());

    // With the offset held at a wrong value by equal bounds, it stays there
    // exactly and the other two still move inside their bounds.
    bool fixedHeld = true;
    const TSimplexCost watched = [&](const Eigen::VectorXd &p) {
        if (p[2] != 0.02)
            fixedHeld = false;
        return cost(p);
    };
    const FitRun f = Bounded(watched, Vec({1e-2, 1e-3, 0.7}), Vec({1e-5, 1e-7, 0.02}),
                          Vec({1e-1, 1e-1, 0.02}));
    EXPECT_EQ(f.reason, OptResConverged);
    EXPECT_TRUE(fixedHeld);
    EXPECT_EQ(f.pars[2], 0.02);
    EXPECT_GT(f.pars[0], 1e-5);
    EXPECT_LT(f.pars[0], 1e-1);
}

TEST(SimplexBnd, AllParametersFixed)
{
    int calls = 0;
    const TSimplexCost f = [&](const Eigen::VectorXd &p) {
        ++calls;
        return p[0] + p[1];
    };
    TOptControl control;
    const FitRun r = Bounded(f, Vec({9.0, 9.0}), Vec({1.0, 2.0}), Vec({1.0, 2.0}), 500, 1e-8, &control);
    EXPECT_EQ(r.pars, Vec({1.0, 2.0}));
    EXPECT_EQ(r.cost, 3.0);
    EXPECT_EQ(r.reason, OptResConverged);
    EXPECT_EQ(control.StopReason, OptResConverged);
    EXPECT_EQ(calls, 1);
}

// ---------------------------------------------------------------------------
// Stop reasons, fit control and cancel

TEST(SimplexMinimize, IterationLimitStopsAfterOneMore)
{
    // A tolerance of 0 is never beaten, so only the limit ends the run.
    const TSimplexCost f = [](const Eigen::VectorXd &p) { return p.squaredNorm(); };
    TOptControl control;
    Eigen::VectorXd p = Vec({3.0, -2.0});
    double cost = 0;
    TOptStopReason reason = OptResNotFound;
    const int n = SimplexMinimize(f, p, cost, reason, 500, 0.0, nullptr, &control);
    EXPECT_EQ(n, 501);
    EXPECT_EQ(reason, OptResMaxIter);
    EXPECT_EQ(control.StopReason, OptResMaxIter);
    EXPECT_EQ(control.IterationCount, 500); // written at the start of the last iteration
    EXPECT_LT(cost, 1e-20);
}

TEST(SimplexMinimize, ConvergenceIsReportedToControl)
{
    TOptControl control;
    control.StopReason = OptResMaxIter;
    const FitRun r = Bounded(Rosenbrock, Vec({-1.2, 1.0}), Vec({-Inf, -Inf}), Vec({Inf, Inf}), 5000,
                          1e-8, &control);
    EXPECT_EQ(r.reason, OptResConverged);
    EXPECT_EQ(control.StopReason, OptResConverged);
    EXPECT_EQ(control.IterationCount, r.iterations - 1);
    EXPECT_LT(r.iterations, 5000);
}

TEST(SimplexMinimize, CancelFromAnotherThreadStopsTheRun)
{
    TOptControl control;
    std::atomic<int> evaluations{0};
    // Never converges (tolerance 0) and would run for a very long time.
    const TSimplexCost f = [&](const Eigen::VectorXd &p) {
        ++evaluations;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        return p.squaredNorm();
    };
    std::atomic<bool> done{false};
    int iterations = -1;
    TOptStopReason reason = OptResNotFound;
    std::thread fit([&] {
        Eigen::VectorXd p = Vec({1.0, 1.0, 1.0});
        double cost = 0;
        iterations = SimplexMinimize(f, p, cost, reason, 100000000, 0.0, nullptr, &control);
        done = true;
    });

    // Wait until the fit is under way, as the progress window would see it.
    for (int i = 0; i < 5000; ++i) {
        {
            std::lock_guard guard(control);
            if (control.IterationCount >= 20)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    control.Cancel = true;
    int seenAtCancel;
    {
        std::lock_guard guard(control);
        seenAtCancel = control.IterationCount;
    }
    fit.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(reason, OptResMaxIter);
    EXPECT_EQ(control.StopReason, OptResMaxIter);
    EXPECT_GE(seenAtCancel, 20);
    // The run ends at the end of the iteration in which it sees the flag.
    EXPECT_LE(iterations, seenAtCancel + 2);
    EXPECT_LE(control.IterationCount, iterations);
}

// ---------------------------------------------------------------------------
// Undefined costs, flat costs and the reported result

TEST(SimplexMinimize, FlatCostNeverReportsConvergence)
{
    // All costs equal: the worst vertex is always a different vertex than the
    // best, so the spread measures a real edge of the simplex. On a cost that
    // does not depend on the parameters at all the simplex cannot settle, and
    // the run must not claim a minimum after its first iteration.
    const TSimplexCost flat = [](const Eigen::VectorXd &) { return 1.0; };
    Eigen::VectorXd p = Vec({10.0, 20.0});
    double cost = 0;
    TOptStopReason reason = OptResNotFound;
    const int n = SimplexMinimize(flat, p, cost, reason, 500, 1e-8);
    EXPECT_EQ(reason, OptResMaxIter);
    EXPECT_EQ(n, 501);
}

TEST(SimplexMinimize, UndefinedCostsNeverConverge)
{
    // Defined only at the start point: the other vertices contract towards
    // it (their distance halves every iteration but stays above 0 for far
    // more than 500 iterations) and keep NaN costs.
    const TSimplexCost single = [](const Eigen::VectorXd &p) { return p.isZero(0.0) ? 1.0 : NaNv; };
    Eigen::VectorXd p = Vec({0.0, 0.0});
    double cost = 0;
    TOptStopReason reason = OptResNotFound;
    const int n = SimplexMinimize(single, p, cost, reason, 500, 1e-8);
    EXPECT_EQ(reason, OptResMaxIter);
    EXPECT_EQ(n, 501);
    EXPECT_EQ(p, Vec({0.0, 0.0}));
    EXPECT_EQ(cost, 1.0);

    // No defined cost at all: the run ends at once, not converged.
    TOptControl control;
    control.StopReason = OptResConverged;
    const TSimplexCost none = [](const Eigen::VectorXd &) { return NaNv; };
    p = Vec({1.0, 2.0});
    EXPECT_EQ(SimplexMinimize(none, p, cost, reason, 500, 1e-8, nullptr, &control), 0);
    EXPECT_EQ(reason, OptResNotFound);
    EXPECT_EQ(control.StopReason, OptResNotFound);
    EXPECT_TRUE(std::isnan(cost));

    // A NaN start value with two bounds gives NaN coordinates: not converged.
    const FitRun r = Bounded([](const Eigen::VectorXd &q) { return q.squaredNorm(); }, Vec({NaNv, 1.0}),
                          Vec({0.0, 0.0}), Vec({1.0, 2.0}));
    EXPECT_NE(r.reason, OptResConverged);
}

TEST(SimplexMinimize, ResultIsBestVertexWithItsTrueCost)
{
    // Costs that force contractions and shrinks (kinks, plateaus, regions of
    // undefined cost): the reported cost must be the cost of the reported
    // point, and no worse than the start.
    struct Case {
        const char *name;
        TSimplexCost f;
        Eigen::VectorXd start;
    };
    const Case cases[] = {
        {"rosenbrock", Rosenbrock, Vec({-1.2, 1.0})},
        {"kinked", [](const Eigen::VectorXd &p) { return std::fabs(p[0] - 1) + 10 * std::fabs(p[1] + p[0]); },
         Vec({4.0, 3.0})},
        {"terraced",
         [](const Eigen::VectorXd &p) { return std::floor(4 * p.squaredNorm()) + 1e-3 * p[0]; },
         Vec({2.0, -1.5})},
        {"holes",
         [](const Eigen::VectorXd &p) {
             const double d = (p - Vec({0.3, 0.7})).squaredNorm();
             return std::sin(40 * p[0]) > 0.6 ? NaNv : d;
         },
         Vec({2.0, 2.0})},
        {"3d tilted",
         [](const Eigen::VectorXd &p) {
             return std::fabs(p[0]) + 2 * std::fabs(p[1] - p[2]) + (p[2] - 1) * (p[2] - 1);
         },
         Vec({1.0, -2.0, 5.0})},
    };
    for (const Case &c : cases) {
        for (double tol : {1e-3, 1e-8}) {
            for (int maxIter : {7, 60, 2000}) {
                Eigen::VectorXd p = c.start;
                double cost = 0;
                TOptStopReason reason = OptResNotFound;
                SimplexMinimize(c.f, p, cost, reason, maxIter, tol);
                const double again = c.f(p);
                if (std::isnan(again))
                    EXPECT_TRUE(std::isnan(cost)) << c.name;
                else
                    EXPECT_EQ(cost, again) << c.name << " tol " << tol << " max " << maxIter;
                EXPECT_LE(cost, c.f(c.start)) << c.name;
            }
        }
    }
}

TEST(SimplexMinimize, CheckingRestartAtTheLimitKeepsTheConvergedResult)
{
    // A converged run is restarted from its best vertex to confirm the
    // minimum. When that check meets the iteration limit without lowering the
    // cost, the fit has still converged: every limit from the first run's
    // length on must report it, not only limits that also fit the check, and
    // a converged result never counts more iterations than its limit.
    const TSimplexCost f = [](const Eigen::VectorXd &p) { return 1.0 + (p - Vec({1.0, 2.0})).squaredNorm(); };
    auto run = [&](int maxIter, Eigen::VectorXd &p, double &cost) {
        p = Vec({3.0, -2.0});
        TOptStopReason reason = OptResNotFound;
        TOptControl control;
        const int n = SimplexMinimize(f, p, cost, reason, maxIter, 1e-8, nullptr, &control);
        EXPECT_EQ(control.StopReason, reason) << maxIter;
        if (reason == OptResConverged) {
            EXPECT_LE(n, maxIter);
        } else {
            EXPECT_EQ(n, maxIter + 1) << "a search that did not converge runs one iteration beyond its limit";
        }
        return reason;
    };
    Eigen::VectorXd p;
    double cost = 0;
    TOptStopReason reason = OptResNotFound;
    const int total = SimplexMinimize(f, p = Vec({3.0, -2.0}), cost, reason, 5000, 1e-8);
    ASSERT_EQ(reason, OptResConverged);
    int firstConverged = total;
    while (firstConverged > 0 && run(firstConverged - 1, p, cost) == OptResConverged)
        --firstConverged;
    EXPECT_LT(firstConverged, total - 5) << "the check was not cut short";
    for (int maxIter = firstConverged; maxIter <= total; ++maxIter) {
        EXPECT_EQ(run(maxIter, p, cost), OptResConverged) << maxIter;
        EXPECT_NEAR(p[0], 1.0, 1e-7);
        EXPECT_NEAR(p[1], 2.0, 1e-7);
        EXPECT_EQ(cost, f(p));
    }
    EXPECT_EQ(run(firstConverged - 1, p, cost), OptResMaxIter);
}

TEST(SimplexMinimize, ReturnsBestVertexAfterTheLastReplacement)
{
    // One iteration on x² from x = 3: vertices 3.15 and 3; the reflection 2.85
    // beats the best, so the expansion 2.55 replaces the worst vertex. The
    // result is 2.55, the best vertex of the final simplex.
    const TSimplexCost f = [](const Eigen::VectorXd &p) { return p[0] * p[0]; };
    Eigen::VectorXd p = Vec({3.0});
    double cost = 0;
    TOptStopReason reason = OptResNotFound;
    EXPECT_EQ(SimplexMinimize(f, p, cost, reason, 0, 1e-8), 1);
    EXPECT_EQ(reason, OptResMaxIter);
    EXPECT_NEAR(p[0], 2.55, 1e-14);
    EXPECT_EQ(cost, f(p));
}

TEST(SimplexMinimize, ShrinkReevaluatesMovedVertices)
{
    // A cost given by a table of points. From (1, 1) the start simplex is
    // (1.05, 1) cost 2, (1, 1.05) cost 3 and (1, 1) cost 1. The reflection
    // (1.05, 0.95) and the contraction (1.0125, 1.025) are both worse, so the
    // simplex shrinks towards (1, 1); the moved vertex (1.025, 1) lies in a
    // dip of cost 0 and must be found as the new best.
    struct Point {
        double x, y, cost;
    };
    const Point table[] = {{1.0, 1.0, 1.0},      {1.05, 1.0, 2.0},   {1.0, 1.05, 3.0},
                           {1.05, 0.95, 4.0},    {1.0125, 1.025, 5.0}, {1.025, 1.0, 0.0},
                           {1.0, 1.025, 6.0}};
    std::vector<Eigen::VectorXd> evaluated;
    const TSimplexCost f = [&](const Eigen::VectorXd &p) {
        evaluated.push_back(p);
        for (const Point &q : table)
            if (std::fabs(p[0] - q.x) < 1e-12 && std::fabs(p[1] - q.y) < 1e-12)
                return q.cost;
        return 10.0;
    };
    Eigen::VectorXd p = Vec({1.0, 1.0});
    double cost = -1;
    TOptStopReason reason = OptResNotFound;
    EXPECT_EQ(SimplexMinimize(f, p, cost, reason, 0, 1e-8), 1);
    EXPECT_EQ(evaluated.size(), 7u); // three vertices, reflection, contraction, two moved
    EXPECT_NEAR(p[0], 1.025, 1e-12);
    EXPECT_NEAR(p[1], 1.0, 1e-12);
    EXPECT_EQ(cost, 0.0);
}

TEST(SimplexMinimize, LogLines)
{
    std::vector<std::string> log;
    const TSimplexCost f = [](const Eigen::VectorXd &p) { return p[0] * p[0] + 0.123456789; };
    Eigen::VectorXd p = Vec({3.0});
    double cost = 0;
    TOptStopReason reason = OptResNotFound;
    const int n = SimplexMinimize(f, p, cost, reason, 100, 1e-4, &log);
    ASSERT_EQ(log.size(), static_cast<std::size_t>(n) + 2);
    EXPECT_EQ(log[0], "Simplex");
    EXPECT_EQ(log[1], "Iteration\tFun");
    EXPECT_EQ(log[2], "0000\t9.123"); // four digits from the tolerance 1e-4
    EXPECT_EQ(log[3].substr(0, 5), "0001\t");
}
