// Saving and loading a project of ten pumping tests with 100,000 measured
// points each (one water-level series per test, analysed by the test's
// analysis), under the application object: the save without and with the
// default time-stamped local backup, and the load.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>

#include "analysis/analysis.h"
#include "analysis/analysis_init.h"
#include "analysis/pumptest.h"
#include "bench_app.h"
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
        BenchApplication();
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
        SetUserSettingsFile(Dir.filePath(QStringLiteral("settings.ini")));
        LocalDataFolder = Dir.filePath(QStringLiteral("backups"));
        File = Dir.filePath(QStringLiteral("big.rvn"));
        Project = std::make_unique<TProject>();
        for (int t = 0; t < 10; ++t) {
            TPumptest *pt = t == 0 ? Project->ActivePT() : Project->CreatePumptest(false);
            TTimeWaterlevel *levels = pt->AddObsWell(Project->CreateWell());
            for (int i = 1; i <= 100000; ++i)
                levels->AddDatapoint(i, 1 + std::log(i));
            levels->RefreshMTX();
            pt->Analysis(0)->AddData(levels);
        }
    }
};

Fixture &Shared()
{
    static Fixture f;
    return f;
}

// Range 0: the local backup on (1) or off (0).
void BM_SaveProject(benchmark::State &state)
{
    Fixture &f = Shared();
    const bool old = LocalBackup;
    LocalBackup = state.range(0) != 0;
    for (auto _ : state)
        f.Project->SaveToStream(f.File);
    LocalBackup = old;
    state.counters["bytes"] = static_cast<double>(QFileInfo(f.File).size());
}
BENCHMARK(BM_SaveProject)->ArgName("backup")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadProject(benchmark::State &state)
{
    Fixture &f = Shared();
    const bool old = LocalBackup;
    LocalBackup = false;
    f.Project->SaveToStream(f.File);
    LocalBackup = old;
    for (auto _ : state) {
        TProject p;
        if (!p.LoadFromFile(f.File, nullptr))
            state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);

} // namespace
