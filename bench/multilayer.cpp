// Cost of the multi-layer drawdown: a three-aquifer system evaluated at 50
// times spread over six decades, once with a workspace per call and once with
// one workspace reused (as a fit or a chart loop would).
#include <array>
#include <cmath>

#include <benchmark/benchmark.h>

#include "solutions/hemker_solution.h"

namespace {

// Times a layered-aquifer solver directly, without the parameter handling of a method class. A
// prepared solution and a logarithmic time grid are built before timing starts, and both
// benchmarks then run the same grid at distance 30. They differ only in whether a workspace is
// kept between calls, so the gap between their figures is the cost of not reusing one.
std::unique_ptr<THemkerSolution> ThreeAquifers()
{
    auto hs = std::make_unique<THemkerSolution>();
    // Three aquifers and four aquitards, listed in layer order. The vectors below must match:
    // three entries for each aquifer property, four for each aquitard property. The 0.0 in
    // AqtStorage belongs to the third aquitard, alAquitardNoS.
    hs->ConcepModel() = {alAquitardBounded, alAquifer, alAquitard, alPumpedAquifer, alAquitardNoS, alAquifer,
                         alAquitard};
    hs->Transmissivity() = TVec{{5e-4, 2e-3, 1e-3}};
    hs->Storage() = TVec{{1e-4, 2e-4, 5e-5}};
    hs->AqtResistance() = TVec{{5e6, 1e6, 2e6, 1e7}};
    hs->AqtStorage() = TVec{{1e-3, 5e-4, 0.0, 2e-4}};
    hs->Discharge() = TVec::Zero(3);
    hs->InitCalculation(0.01);
    return hs;
}

std::array<double, 50> Times()
{
    std::array<double, 50> t{};
    // Runs from 1 at i = 0 to 1e6 at i = 49.
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = std::pow(10.0, 6.0 * static_cast<double>(i) / (t.size() - 1));
    return t;
}

void BM_ThreeAquifers50Times(benchmark::State &state)
{
    const auto hs = ThreeAquifers();
    const auto times = Times();
    TVec s;
    for (auto _ : state) {
        for (double t : times) {
            hs->Drawdown(30.0, t, s);
            benchmark::DoNotOptimize(s.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(times.size()));
}
BENCHMARK(BM_ThreeAquifers50Times)->Unit(benchmark::kMicrosecond);

void BM_ThreeAquifers50TimesReusedWorkspace(benchmark::State &state)
{
    const auto hs = ThreeAquifers();
    const auto times = Times();
    // Declared outside both loops so that it carries over between times and iterations.
    THemkerWorkspace ws;
    TVec s;
    for (auto _ : state) {
        for (double t : times) {
            hs->Drawdown(30.0, t, s, HemkerStehfestTerms, ws);
            benchmark::DoNotOptimize(s.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(times.size()));
}
BENCHMARK(BM_ThreeAquifers50TimesReusedWorkspace)->Unit(benchmark::kMicrosecond);

} // namespace
