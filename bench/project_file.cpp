// Saving and loading a project of ten pumping tests with 100,000 measured
// points each (one water-level series per test).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>

#include "analysis/analysis_init.h"
#include "analysis/pumptest.h"
#include "model/data_series.h"
#include "model/model_init.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/water_level.h"
#include "solutions/solutions_init.h"

namespace {

struct Fixture {
    QTemporaryDir Dir;
    QString File;
    std::unique_ptr<TProject> Project;

    Fixture()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
        SetUserSettingsFile(Dir.filePath(QStringLiteral("settings.ini")));
        LocalBackup = false;
        File = Dir.filePath(QStringLiteral("big.rvn"));
        Project = std::make_unique<TProject>();
        for (int t = 0; t < 10; ++t) {
            TPumptest *pt = t == 0 ? Project->ActivePT() : Project->CreatePumptest(false);
            TTimeWaterlevel *levels = pt->AddObsWell(Project->CreateWell());
            for (int i = 1; i <= 100000; ++i)
                levels->AddDatapoint(i, 1 + std::log(i));
        }
    }
};

Fixture &Shared()
{
    static Fixture f;
    return f;
}

void BM_SaveProject(benchmark::State &state)
{
    Fixture &f = Shared();
    for (auto _ : state)
        f.Project->SaveToStream(f.File);
    state.counters["bytes"] = static_cast<double>(QFileInfo(f.File).size());
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

void BM_LoadProject(benchmark::State &state)
{
    Fixture &f = Shared();
    f.Project->SaveToStream(f.File);
    for (auto _ : state) {
        TProject p;
        if (!p.LoadFromFile(f.File, nullptr))
            state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);

} // namespace
