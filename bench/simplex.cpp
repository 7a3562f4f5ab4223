// Simplex iterations per second on a 2-parameter problem with a cheap cost,
// so that the figure measures the simplex's own overhead (bound maps, vertex
// updates, bookkeeping) rather than the cost function.
#include "analysis/opt_control.h"
#include "analysis/simplex.h"

#include <benchmark/benchmark.h>

#include <limits>

namespace {

double Rosenbrock(const Eigen::VectorXd &p)
{
    const double a = p[1] - p[0] * p[0];
    const double b = 1.0 - p[0];
    return 100.0 * a * a + b * b;
}

// A tolerance of 0 keeps every run at exactly maxIterations + 1 iterations.
constexpr int MaxIterations = 1000;

void BM_SimplexBnd_Bounded2(benchmark::State &state)
{
    const Eigen::VectorXd lb = Eigen::Vector2d(-2.0, -1.0), ub = Eigen::Vector2d(2.0, 3.0);
    TOptControl control;
    std::int64_t iterations = 0;
    for (auto _ : state) {
        Eigen::VectorXd p = Eigen::Vector2d(-1.2, 1.0);
        double cost = 0;
        TOptStopReason reason = OptResNotFound;
        iterations += SimplexBnd(Rosenbrock, p, lb, ub, cost, reason, MaxIterations, 0.0, nullptr, &control);
        benchmark::DoNotOptimize(p.data());
    }
    state.SetItemsProcessed(iterations);
}
BENCHMARK(BM_SimplexBnd_Bounded2);

void BM_SimplexMinimize_Free2(benchmark::State &state)
{
    std::int64_t iterations = 0;
    for (auto _ : state) {
        Eigen::VectorXd p = Eigen::Vector2d(-1.2, 1.0);
        double cost = 0;
        TOptStopReason reason = OptResNotFound;
        iterations += SimplexMinimize(Rosenbrock, p, cost, reason, MaxIterations, 0.0);
        benchmark::DoNotOptimize(p.data());
    }
    state.SetItemsProcessed(iterations);
}
BENCHMARK(BM_SimplexMinimize_Free2);

} // namespace
