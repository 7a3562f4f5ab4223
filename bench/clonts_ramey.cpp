// Cost of one horizontal-well pressure value, the innermost call of a fit
// with the horizontal-well method.
#include <array>
#include <cmath>

#include <benchmark/benchmark.h>

#include "solutions/well_functions.h"

namespace {

// Times spread over 1e-3 … 1e4, the range of a pumping test's curve.
std::array<double, 64> SpreadTimes()
{
    std::array<double, 64> t{};
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = std::pow(10.0, -3.0 + 7.0 * static_cast<double>(i) / (t.size() - 1));
    return t;
}

// Observation on the well surface, well at mid-height (the method's defaults).
void BM_ClontsRameyOnTheWell(benchmark::State &state)
{
    const auto tD = SpreadTimes();
    const double LD = static_cast<double>(state.range(0)) / 100.0;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ClontsRameyPD(tD[i], 0, 0.0005, 0, 0.5, LD));
        i = (i + 1) & 63;
    }
}
BENCHMARK(BM_ClontsRameyOnTheWell)->Arg(5)->Arg(50)->Arg(200)->Arg(1000);

// An observation well off the axis and above the well.
void BM_ClontsRameyObservationWell(benchmark::State &state)
{
    const auto tD = SpreadTimes();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ClontsRameyPD(tD[i], 0.3, 0.2, 0.1, 0.2, 2.0));
        i = (i + 1) & 63;
    }
}
BENCHMARK(BM_ClontsRameyObservationWell);

} // namespace
