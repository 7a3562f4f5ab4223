// Cost of the multi-layer methods as a test's model calls them: one Drawdown
// per time, 50 times spread over six decades, one pumping well at a constant
// rate. Each call copies the layer model, takes the parameters into the copy
// and runs one multi-layer inversion.
#include <array>
#include <cmath>

#include <benchmark/benchmark.h>

#include "solutions/multilayer_methods.h"

namespace {

// Times two multi-layer methods through their general Drawdown interface, with parameters, well
// data and discharge passed in on each call. The first benchmark uses the same layers, distance,
// rate and times as the direct solver benchmark in bench/multilayer.cpp, so comparing the two
// shows what the method layer adds. The second fills its parameter list by hand. Both register the
// multi-layer classes before creating a method and keep all setup outside the timed loop.
std::array<double, 50> Times()
{
    std::array<double, 50> t{};
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = std::pow(10.0, 6.0 * static_cast<double>(i) / (t.size() - 1));
    return t;
}

// Inputs common to both benchmarks: row 0 of WellData lies at distance 0.1 and row 1 at 30, with
// the other columns left at zero. The single discharge row holds 0.01 up to 1e15, far past the
// last time of 1e6, so the rate stays constant.
struct TInputs {
    TMtx WellData = TMtx::Zero(2, WellDataCol::Count);
    TMRVObjectlist Discharge{true};
    TMethAssumption Assumptions;
    TInputs()
    {
        WellData(0, WellDataCol::Distance) = 0.1;
        WellData(1, WellDataCol::Distance) = 30;
        TMtx steps(1, 2);
        steps << 1e15, 0.01;
        Discharge.Add(std::make_unique<TMtxObject>(steps));
    }
};

void BM_HemkerThreeAquifers50Times(benchmark::State &state)
{
    RegisterMultiLayerClasses();
    THemker method(QStringLiteral("Multilayer"));
    method.ChangeModel([](THemkerSolution &hs) {
        hs.ConcepModel() = {alAquitardBounded, alAquifer, alAquitard, alPumpedAquifer, alAquitardNoS, alAquifer,
                            alAquitard};
        hs.Transmissivity() = TVec{{5e-4, 2e-3, 1e-3}};
        hs.Storage() = TVec{{1e-4, 2e-4, 5e-5}};
        hs.AqtResistance() = TVec{{5e6, 1e6, 2e6, 1e7}};
        hs.AqtStorage() = TVec{{1e-3, 5e-4, 0.0, 2e-4}};
        hs.Discharge() = TVec::Zero(3);
    });
    TMRVObjectlist params(true);
    // Has to follow ChangeModel, since the parameter list is derived from the layers set there.
    method.CreateParamsFromConceptModel(&params, Units::m2_d, Units::d);
    // Addresses the last parameter through Count(), so the line does not depend on how many
    // parameters the layers produce.
    MethodParamAt(params, params.Count() - 1).SetValue(2);
    const TInputs in;
    const auto times = Times();
    for (auto _ : state)
        for (double t : times)
            benchmark::DoNotOptimize(method.Drawdown(t, 0, in.WellData, in.Discharge, params, in.Assumptions));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(times.size()));
}
BENCHMARK(BM_HemkerThreeAquifers50Times)->Unit(benchmark::kMicrosecond);

void BM_NeumanWitherspoon50Times(benchmark::State &state)
{
    RegisterMultiLayerClasses();
    TNeumanWitherspoon method(QStringLiteral("Neuman && Witherspoon"));
    TMRVObjectlist params(true);
    // Values and units pair up by index: entry 4 is 1e6 in Units::s, entry 6 is 5e-4 in
    // Units::m2_s. All nine parameters get the same name "p", so only their position tells them
    // apart and the order must be kept. Adding an entry means extending both arrays and the loop
    // bound.
    const double values[] = {1e-3, 1e-4, 0.1, 100, 1e6, 1e-3, 5e-4, 2e-4, 1};
    const TConvType units[] = {Units::m2_s, 0, 0, 0, Units::s, 0, Units::m2_s, 0, 0};
    for (int i = 0; i < 9; ++i)
        params.Add(std::make_unique<TMethodParam>(QStringLiteral("p"), QStringLiteral("p"), values[i], -1e30, 1e30,
                                                  units[i], true));
    const TInputs in;
    const auto times = Times();
    for (auto _ : state)
        for (double t : times)
            benchmark::DoNotOptimize(method.Drawdown(t, 0, in.WellData, in.Discharge, params, in.Assumptions));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(times.size()));
}
BENCHMARK(BM_NeumanWitherspoon50Times)->Unit(benchmark::kMicrosecond);

} // namespace
