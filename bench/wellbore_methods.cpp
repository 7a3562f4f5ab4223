// Cost of the Papadopulos–Cooper drawdown and the Cooper–Bredehoeft–
// Papadopulos slug head through the model path (parameter lookup, unit
// conversion, superposition, one Stehfest inversion per rate step), as a
// test's model calls them: once per time, here for 50 logarithmically spaced
// times per iteration. The time per call is the reported time / 50.
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "model/units.h"
#include "solutions/slug_methods.h"
#include "solutions/wellbore_methods.h"

namespace {

constexpr int Times = 50;

std::vector<double> LogTimes(double from, double to)
{
    std::vector<double> t(Times);
    for (int i = 0; i < Times; ++i)
        t[i] = from * std::pow(to / from, i / double(Times - 1));
    return t;
}

void AddParam(TVXObjectList &list, const char *name, const char *shortName, double value, double min, double max,
              TConvType unit)
{
    list.Add(std::make_unique<TMethodParam>(QString::fromUtf8(name), QString::fromUtf8(shortName), value, min, max,
                                            unit, true));
}

void BM_PapadopulosDrawdown50Times(benchmark::State &state)
{
    TPapadopulos method(QStringLiteral("Papadopulos && Cooper"));
    TMRVObjectlist params{true};
    AddParam(params, "Transmissivity", "T", 0.001, 1e-12, 10, Units::m2_s);
    AddParam(params, "Well-bore storage coefficient", "SD", 1e-4, 1e-30, 0.5, CIllegalConvType);
    TMethAssumption assumptions;
    TMtx wellData = TMtx::Zero(2, WellDataCol::Count);
    for (int k = 0; k < 2; ++k) {
        wellData(k, WellDataCol::Distance) = 0.1;
        wellData(k, WellDataCol::ScreenBottom) = 20;
        wellData(k, WellDataCol::Radius) = 0.1;
        wellData(k, WellDataCol::CasingRadius) = 0.1;
    }
    TMRVObjectlist discharge{true};
    TMtx steps(static_cast<Eigen::Index>(state.range(0)), 2);
    for (Eigen::Index i = 0; i < steps.rows(); ++i) {
        steps(i, 0) = i + 1 == steps.rows() ? 1e15 : 3600.0 * (i + 1);
        steps(i, 1) = 1e-3 * (i + 1);
    }
    discharge.Add(std::make_unique<TMtxObject>(steps));
    // Times past the last step change, so that every step is evaluated.
    const std::vector<double> times = LogTimes(3600.0 * steps.rows(), 3600.0 * steps.rows() * 100);
    for (auto _ : state)
        for (double t : times)
            benchmark::DoNotOptimize(method.Drawdown(t, 20, wellData, discharge, params, assumptions));
    state.SetItemsProcessed(state.iterations() * Times);
}
BENCHMARK(BM_PapadopulosDrawdown50Times)->Arg(1)->Arg(3);

void BM_CooperSlugHead50Times(benchmark::State &state)
{
    TCooperSlug method(QStringLiteral("Cooper-Bredehoeft-Papadopulos"));
    TMRVObjectlist params{true};
    AddParam(params, "Transmissivity", "T", 2e-4, 1e-12, 10, Units::m2_s);
    AddParam(params, "Well-bore storage coefficient", "S", 1e-4, 1e-35, 0.5, CIllegalConvType);
    TMethAssumption assumptions;
    TMtx wellData = TMtx::Zero(1, 6);
    wellData(0, WellDataCol::Radius) = 0.05;
    wellData(0, WellDataCol::CasingRadius) = 0.05;
    TMRVObjectlist noDischarge{true};
    const std::vector<double> times = LogTimes(0.1, 1000);
    for (auto _ : state)
        for (double t : times)
            benchmark::DoNotOptimize(method.Drawdown(t, 0.5, wellData, noDischarge, params, assumptions));
    state.SetItemsProcessed(state.iterations() * Times);
}
BENCHMARK(BM_CooperSlugHead50Times);

} // namespace
