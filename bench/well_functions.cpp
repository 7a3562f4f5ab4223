// Cost of one Theis well-function value and of one Stehfest-inverted Hantush
// value, the innermost calls of a fit.
#include <array>
#include <cmath>

#include <benchmark/benchmark.h>

#include "solutions/laplace_solutions.h"
#include "solutions/well_functions.h"

namespace {

// Arguments spread over both approximations of W(u) (and a few beyond 10).
std::array<double, 256> SpreadArguments(double lo, double hi)
{
    std::array<double, 256> a{};
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = std::pow(10.0, lo + (hi - lo) * static_cast<double>(i) / (a.size() - 1));
    return a;
}

void BM_TheisW(benchmark::State &state)
{
    const auto u = SpreadArguments(-5.0, 1.1);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TheisW(u[i]));
        i = (i + 1) & 255;
    }
}
BENCHMARK(BM_TheisW);

void BM_HantushDimlessDrawdown(benchmark::State &state)
{
    initAnalytics();
    const auto tD = SpreadArguments(-1.0, 6.0);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HantushDimlessDrawdown(tD[i], 0.1));
        i = (i + 1) & 255;
    }
}
BENCHMARK(BM_HantushDimlessDrawdown);

} // namespace
