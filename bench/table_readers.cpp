// Reading a logger-sized text table: 1,000,000 rows of two tab-separated
// numbers from a file, the whole path the import takes (read, decode, split),
// plus converting both columns to doubles.
#include "model/format_float.h"
#include "platform/text_table_reader.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "logger_file.h"

namespace {


void BM_ReadTextTable(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString name = MakeLoggerFile(dir);
    for (auto _ : state) {
        const TTable t = ReadTextTableFile(name, QChar(u'\t'));
        benchmark::DoNotOptimize(t.RowCount());
    }
    state.SetItemsProcessed(state.iterations() * kLoggerRows);
}
BENCHMARK(BM_ReadTextTable)->Unit(benchmark::kMillisecond);

void BM_ReadTextTableDetectAndConvert(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString name = MakeLoggerFile(dir);
    const TFormatSettings fs = InvariantFormatSettings();
    for (auto _ : state) {
        const TTable t = ReadTextTableFile(name);
        double sum = 0;
        for (int r = 0; r < t.RowCount(); ++r) {
            double x = 0;
            double y = 0;
            if (CellToFloat(t.Cell(r, 0), x, fs) && CellToFloat(t.Cell(r, 1), y, fs))
                sum += x + y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLoggerRows);
}
BENCHMARK(BM_ReadTextTableDetectAndConvert)->Unit(benchmark::kMillisecond);

} // namespace
