// Cost of one Theis drawdown through the full model path: parameter lookup and
// unit conversion, the loop over pumping wells and the superposition of three
// rate steps, as the fit calls it for every time of every evaluation.
#include <memory>

#include <benchmark/benchmark.h>

#include "model/units.h"
#include "solutions/theis.h"

namespace {

struct TBenchModel {
    TTheis Theis{QStringLiteral("Theis")};
    TMRVObjectlist Params{true};
    TMethAssumption Assumptions;
    TMtx WellData = TMtx::Zero(2, WellDataCol::Count);
    TMRVObjectlist Discharge{true};

    explicit TBenchModel(TWellPenetrating penetration)
    {
        Params.Add(std::make_unique<TMethodParam>(QStringLiteral("Transmissivity"), QStringLiteral("T"), 0.001, 1e-12,
                                                  10, Units::m2_s, true));
        Params.Add(std::make_unique<TMethodParam>(QStringLiteral("Storage coefficient"), QStringLiteral("S"), 1e-4,
                                                  1e-7, 0.5, CIllegalConvType, true));
        Params.Add(std::make_unique<TMethodParam>(QStringLiteral("Anisotropy"), QStringLiteral("KV/KH"), 0.1, 0.001,
                                                  1, CIllegalConvType, false));
        Params.Add(std::make_unique<TMethodParam>(QStringLiteral("Distance factor"), QStringLiteral("P"), 100, 1, 1e6,
                                                  CIllegalConvType, false));
        Assumptions.SetWellPenetrating(penetration);
        WellData(0, WellDataCol::Distance) = 0.1;
        WellData(0, WellDataCol::ScreenTop) = 12;
        WellData(0, WellDataCol::ScreenBottom) = 18;
        WellData(1, WellDataCol::Distance) = 10;
        WellData(1, WellDataCol::ScreenBottom) = 10;
        TMtx steps(3, 2);
        steps << 3600, 1e-3, 7200, 2e-3, 10800, 3e-3;
        Discharge.Add(std::make_unique<TMtxObject>(steps));
    }
};

// Times in the third step, so that all three steps are evaluated.
void BM_TheisDrawdown3Steps(benchmark::State &state)
{
    TBenchModel m(static_cast<TWellPenetrating>(state.range(0)));
    double t = 7300;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.Theis.Drawdown(t, 20, m.WellData, m.Discharge, m.Params, m.Assumptions));
        t = t < 10700 ? t + 1 : 7300;
    }
}
BENCHMARK(BM_TheisDrawdown3Steps)->Arg(wpFully)->Arg(wpPartial);

} // namespace
