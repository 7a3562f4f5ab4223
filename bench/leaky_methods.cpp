// Cost of one drawdown of the leaky and water-table methods through the full
// model path (parameter lookup, unit conversion, one pumping well at constant
// rate), as a fit evaluates it: 50 times from 10 s to 1e6 s per iteration.
// The reported time per item is the cost of one Drawdown call.
#include <array>
#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>

#include "model/preferences.h"
#include "model/units.h"
#include "solutions/leaky_methods.h"
#include "solutions/unconfined_methods.h"

namespace {

// Times the Drawdown call of four well methods over one shared test setup. Each benchmark builds
// its method and a TBenchModel holding parameters, assumptions, well geometry, discharge and time
// grid, then hands both to Run, which evaluates the whole grid once per iteration. Setup stays
// outside the timed loop. The benchmark's first argument is the penetration, so the same code
// covers full and partial cases.
struct TParam {
    const char *ShortName;
    double Value;
    TConvType Unit;
};

struct TBenchModel {
    TMRVObjectlist Params{true};
    TMethAssumption Assumptions;
    TMtx WellData = TMtx::Zero(2, WellDataCol::Count);
    TMRVObjectlist Discharge{true};
    std::array<double, 50> Times{};

    TBenchModel(std::initializer_list<TParam> params, TWellPenetrating penetration)
    {
        // The strings are copied into QStrings here, so the initializer list need not outlive the
        // constructor. Limits of ±1e300 leave the values effectively unbounded.
        for (const TParam &p : params)
            Params.Add(std::make_unique<TMethodParam>(QString::fromUtf8(p.ShortName), QString::fromUtf8(p.ShortName),
                                                      p.Value, -1e300, 1e300, p.Unit, true));
        Assumptions.SetWellPenetrating(penetration);
        Assumptions.SetAquiferIsotropy(aiAnisotropicVertical);
        WellData(0, WellDataCol::Distance) = 0.1;
        WellData(0, WellDataCol::ScreenTop) = 12;
        WellData(0, WellDataCol::ScreenBottom) = 18;
        WellData(1, WellDataCol::Distance) = 10;
        // Row 1 keeps ScreenTop at 0 from TMtx::Zero, so its screen spans 0 to 20 for wpFully and
        // 0 to 10 otherwise. The 20 matches the second argument that Run passes to Drawdown;
        // change them together.
        WellData(1, WellDataCol::ScreenBottom) = penetration == wpFully ? 20 : 10;
        TMtx steps(1, 2);
        // A single row gives one rate throughout, as 1e15 lies far beyond the largest time, 1e6.
        steps << 1e15, 1e-3;
        Discharge.Add(std::make_unique<TMtxObject>(steps));
        // Logarithmic spacing: i = 0 gives 10, i = 49 gives 10 * 1e5 = 1e6, and each time is about
        // 1.26 times the one before. The cast keeps the division from truncating to 0.
        for (size_t i = 0; i < Times.size(); ++i)
            Times[i] = 10 * std::pow(1e5, static_cast<double>(i) / (Times.size() - 1));
    }
};

void Run(benchmark::State &state, const TMethod &method, const TBenchModel &m)
{
    for (auto _ : state)
        for (double t : m.Times)
            benchmark::DoNotOptimize(method.Drawdown(t, 20, m.WellData, m.Discharge, m.Params, m.Assumptions));
    // Counting 50 items per iteration is what turns the reported figure into a cost per Drawdown
    // call.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(m.Times.size()));
}

void BM_Hantush(benchmark::State &state)
{
    const THantush method(QStringLiteral("Hantush"));
    const TBenchModel m({{"T", 1e-3, Units::m2_s}, {"S", 1e-4, 0}, {"KV/KH", 0.1, 0}, {"P", 100, 0},
                         {"c", 1e6, Units::s}},
                        static_cast<TWellPenetrating>(state.range(0)));
    Run(state, method, m);
}
BENCHMARK(BM_Hantush)->Arg(wpFully)->Arg(wpPartial);

void BM_HantushStorage(benchmark::State &state)
{
    const THantushStorage method(QStringLiteral("Hantush with Storage"));
    const TBenchModel m({{"T", 1e-3, Units::m2_s}, {"S", 1e-4, 0}, {"KV/KH", 0.1, 0}, {"P", 100, 0},
                         {"c", 1e6, Units::s}, {"S'", 1e-5, 0}},
                        static_cast<TWellPenetrating>(state.range(0)));
    Run(state, method, m);
}
BENCHMARK(BM_HantushStorage)->Arg(wpFully)->Arg(wpPartial);

void BM_Boulton(benchmark::State &state)
{
    const TBoulton method(QStringLiteral("Boulton"));
    const TBenchModel m({{"T", 1e-3, Units::m2_s}, {"SY", 0.1, 0}, {"PHI", 0.01, 0}, {"SY/S", 100, 0},
                         {"P", 100, 0}},
                        static_cast<TWellPenetrating>(state.range(0)));
    Run(state, method, m);
}
BENCHMARK(BM_Boulton)->Arg(wpFully)->Arg(wpPartial);

// Range 0: penetration; range 1: the Neuman table setting (fully penetrating
// wells only take the table).
void BM_Neuman(benchmark::State &state)
{
    // NeumanTable is shared beyond this function, so its value is put back at the end for whatever
    // runs next.
    const bool oldSetting = NeumanTable;
    // Has to be set before the untimed Drawdown below, so that this call already runs under the
    // setting being measured.
    NeumanTable = state.range(1) != 0;
    const TNeuman method(QStringLiteral("Neuman"));
    const TBenchModel m({{"T", 1e-3, Units::m2_s}, {"SY", 0.1, 0}, {"KV/KH", 0.1, 0}, {"SY/S", 100, 0},
                         {"P", 100, 0}},
                        static_cast<TWellPenetrating>(state.range(0)));
    (void)method.Drawdown(100, 20, m.WellData, m.Discharge, m.Params, m.Assumptions); // builds the table
    Run(state, method, m);
    NeumanTable = oldSetting;
}
BENCHMARK(BM_Neuman)->Args({wpFully, 1})->Args({wpFully, 0})->Args({wpPartial, 1});

} // namespace
