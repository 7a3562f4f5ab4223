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

namespace {

constexpr int kRows = 1000000;

QString MakeFile(const QTemporaryDir &dir)
{
    const QString name = dir.filePath(QStringLiteral("levels.txt"));
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    QByteArray text = "Time\tLevel\r\n";
    text.reserve(kRows * 20);
    for (int i = 0; i < kRows; ++i) {
        text += QByteArray::number(i * 0.5, 'f', 1);
        text += '\t';
        text += QByteArray::number(12.0 + (i % 1000) * 0.001, 'f', 3);
        text += "\r\n";
    }
    f.write(text);
    return name;
}

void BM_ImportFileTabText(benchmark::State &state)
{
    InitModelUnits();
    QTemporaryDir dir;
    const QString name = MakeFile(dir);
    TTimeWaterlevel series;
    for (auto _ : state) {
        if (!series.ImportFile(name) || series.Count() != kRows) {
            state.SkipWithError("import failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ImportFileTabText)->Unit(benchmark::kMillisecond);

} // namespace
