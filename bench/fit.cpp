// A whole automatic fit through the test's API on the Oude Korendijk
// piezometer at 30 m (34 points; Q = 788 m³/d, 7 m thick), from k = 10 m/d
// and Ss = 1e-4 1/m, with Theis, Hantush and Neuman. Besides the time the
// run reports the simplex iterations and the heap allocations of one fit, so
// that an allocation per evaluation shows as allocations growing with the
// iterations.
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "analysis/analysis.h"
#include "analysis/analysis_init.h"
#include "analysis/opt_control.h"
#include "analysis/pumptest.h"
#include "model/data_series.h"
#include "model/model_init.h"
#include "model/preferences.h"
#include "model/water_level.h"
#include "solutions/method_catalogue.h"
#include "solutions/solutions_init.h"

namespace {
std::atomic<long long> Allocations{0};
}

void *operator new(std::size_t size)
{
    ++Allocations;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

namespace {

// The catalogue's method with a count of its drawdown calls; the fit sees
// the same method through it.
class TCountingMethod : public TMethod {
public:
    explicit TCountingMethod(TMethod *inner) : TMethod(inner->Name()), FInner(inner) {}
    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                    const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override
    {
        ++Calls;
        return FInner->Drawdown(ATime, AThickness, WellData, Discharge, Params, TheAssumptions);
    }
    double DimLessDrawdown(double TD, std::span<const double> Params) const override
    {
        return FInner->DimLessDrawdown(TD, Params);
    }
    void UpdateMethParams(TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override
    {
        FInner->UpdateMethParams(Params, TheAssumptions);
    }
    mutable long long Calls = 0;

private:
    TMethod *FInner;
};

// The data folder: RAVELIN_OUDE_KORENDIJK, else beside the repository.
QString DataFolder()
{
    const QByteArray env = qgetenv("RAVELIN_OUDE_KORENDIJK");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QDir(QStringLiteral(RAVELIN_SOURCE_DIR)).absoluteFilePath(QStringLiteral("../shared/data/oude-korendijk"));
}

struct TOudeKorendijk {
    TVXObjectList Wells{true};
    TPumptest Test;
    TAnalysis *A = nullptr;
    TAnalysisDatalist *AL = nullptr;

    TWell *NewWell(const char *name, double x)
    {
        auto well = std::make_unique<TWell>();
        well->SetName(QString::fromLatin1(name));
        well->SetX(x);
        well->SetY(0);
        well->SetScreenRadius(0.1);
        return Wells.Add(std::move(well));
    }

    // False when the data are not there.
    bool Load(int method)
    {
        QFile file(QDir(DataFolder()).absoluteFilePath(QStringLiteral("piezometer_h30.txt")));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        Test.SetWellList(&Wells);
        Test.SetUnit_T(Units::min);
        Test.SetUnit_L(Units::m);
        Test.SetUnit_Dis(Units::m3_d);
        Test.SetUnit_Tra(Units::m2_d);
        Test.SetThickness(7);
        TTimeDischarge *q = Test.AddPumpwellOnly(NewWell("P", 0));
        q->SetConstant(true);
        q->SetConstantRate(788);
        A = Test.Analysis(0);
        A->ChangeMethod(PumpingMethod(method));
        TTimeWaterlevel *series = Test.AddObsWell(NewWell("H30", 30));
        series->SetStaticWaterlevel(0);
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QStringList f = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (f.size() >= 2 && !f[0].startsWith(QLatin1Char('#')))
                series->AddDatapoint(f[0].toDouble(), -f[1].toDouble());
        }
        series->RefreshMTX();
        A->AddData(series);
        AL = A->Datalist(0);
        return true;
    }

    void Start()
    {
        AL->Param(0)->SetValue(10 * 7);
        AL->Param(1)->SetValue(1e-4 * 7);
    }
};

// Range 0: the method; range 1: the Neuman table setting (0: the direct
// solution for every time). Counters: simplex iterations, drawdown calls,
// heap allocations of one fit, whether it converged, and model_ms, the time
// the model alone takes for that many drawdowns at the fitted values.
void BM_FitData(benchmark::State &state)
{
    BenchApplication();
    InitModelUnits();
    InitSolutionUnits();
    InitAnalysisUnits();
    const bool oldTable = NeumanTable;
    NeumanTable = state.range(1) != 0;
    TOudeKorendijk data;
    if (!data.Load(static_cast<int>(state.range(0)))) {
        state.SkipWithError("Oude Korendijk data not found");
        return;
    }
    TCountingMethod counting(data.A->Method());
    data.A->SetMethod(&counting);
    TOptControl control;
    bool converged = true;
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        data.Start();
        const long long before = Allocations.load();
        counting.Calls = 0;
        state.ResumeTiming();
        converged = data.Test.FitData(data.A, data.AL, &control) && converged;
        allocations = Allocations.load() - before;
    }
    // The method's own share: the same number of calls at the fitted values.
    const long long calls = counting.Calls;
    TVec times = data.AL->Mtx().col(0) * 60.0, out;
    const auto t0 = std::chrono::steady_clock::now();
    auto model = data.Test.PrepareDrawdowns(data.A, data.AL, nullptr, nullptr);
    for (long long done = 0; done < calls; done += times.size())
        model->Evaluate(data.AL->MethodParams(), times, out);
    const double methodMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    state.counters["drawdowns"] = static_cast<double>(calls);
    state.counters["model_ms"] = methodMs;
    NeumanTable = oldTable;
    state.counters["iterations"] = control.IterationCount;
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["converged"] = converged ? 1 : 0;
}
BENCHMARK(BM_FitData)
    ->ArgNames({"method", "table"})
    ->Args({PumpingMethodIndex::Theis, 1})
    ->Args({PumpingMethodIndex::Hantush, 1})
    ->Args({PumpingMethodIndex::Neuman, 1})
    ->Args({PumpingMethodIndex::Neuman, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace
