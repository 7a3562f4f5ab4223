// Importing a logger-sized series: a tab-separated file of 1,000,000 rows of
// time and level read into a water-level series through ImportFile (read,
// decode, split, convert, replace the points).
#include "model/model_init.h"
#include "model/water_level.h"
#include "platform/prompts.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "logger_file.h"

namespace {


void BM_ImportFileTabText(benchmark::State &state)
{
    BenchApplication();
    InitModelUnits();
    QTemporaryDir dir;
    const QString name = MakeLoggerFile(dir);
    TTimeWaterlevel series;
    for (auto _ : state) {
        if (!series.ImportFile(name) || series.Count() != kLoggerRows) {
            state.SkipWithError("import failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kLoggerRows);
}
BENCHMARK(BM_ImportFileTabText)->Unit(benchmark::kMillisecond);

} // namespace
