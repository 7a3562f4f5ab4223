// Importing a 1,000,000-row logger export ("01.02.2020\t10:15:00\t3,250")
// the way the wizard does it (read the text, split the lines, read date, time
// and value, convert with a progress display) and with a named setting.
#include "model/logger_import.h"
#include "model/logger_reader.h"
#include "model/model_init.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_app.h"

namespace {

// Measures how fast a large dated text file becomes a time and value matrix, by two routes over
// identical input. One benchmark calls the separate stages itself, passing text to lines to points
// to matrix; the other makes a single import call with equivalent settings. The file is written
// once per benchmark run, outside the timed loop, while reading it back is part of each pass. Both
// check the row count, so a failed import is reported instead of timed.
constexpr int kRows = 1000000;

QString MakeDatedLoggerFile(const QTemporaryDir &dir)
{
    const QString name = dir.filePath(QStringLiteral("dated.txt"));
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    QByteArray text = "Date\tTime\tLevel\r\n";
    // A row takes 27 bytes and the header 17, so 28 bytes per row hold the whole text without
    // reallocation.
    text.reserve(kRows * 28);
    char line[64];
    for (int i = 0; i < kRows; ++i) {
        // One row per second, rolling over to the next day after 86400. The last row, i = 999999,
        // has day 12 and s = 49599, which prints as 12.02.2020, 13:46:39 and 3,999.
        const int s = i % 86400;
        const int day = 1 + i / 86400;
        std::snprintf(line, sizeof line, "%02d.02.2020\t%02d:%02d:%02d\t3,%03d\r\n", day, s / 3600, s / 60 % 60,
                      s % 60, i % 1000);
        text += line;
    }
    f.write(text);
    return name;
}

TImportFormat GermanFormat()
{
    TImportFormat f;
    f.DateSequence = 2;
    f.DateSeparator = '.';
    f.DecimalSeparator = ',';
    return f;
}

// Counts the bar's advances and the label's row, as the status window shows them.
class Progress final : public TImportProgress {
public:
    int Advances = 0;
    int Shown = 0;
    void Advance() override { ++Advances; }
    void Row(int k, int) override { benchmark::DoNotOptimize(Shown = k); }
};

void BM_LoggerWizardPath(benchmark::State &state)
{
    BenchApplication();
    InitModelUnits();
    QTemporaryDir dir;
    const QString name = MakeDatedLoggerFile(dir);
    TRowLayout layout;
    layout.Format = GermanFormat();
    layout.ColDate = 0;
    layout.ColTime = 1;
    layout.ColData = 2;
    double t0 = 0;
    // The same day as the first row of the generated file.
    EncodeSerialDate(2020, 2, 1, t0);
    for (auto _ : state) {
        const QByteArray text = ReadLoggerText(name);
        // The lines are string_views, so text has to stay alive and unchanged until the rows are
        // parsed.
        const std::vector<std::string_view> lines =
            SplitLines(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        // From start row 2.
        const TWizardImportResult rows =
            ImportLoggerRows(std::span<const std::string_view>(lines).subspan(1), layout, t0, thAll, 0);
        // Created anew for each pass, because the check below expects exactly 20 advances from one
        // conversion.
        Progress progress;
        TMtx m;
        TRowConversion conv;
        conv.TimeUnit = Units::min;
        ConvertLoggerRows(rows.Points, conv, m, &progress);
        if (m.rows() != kRows || rows.InvalidLinesCount != 0 || progress.Advances != 20) {
            state.SkipWithError("import failed");
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LoggerWizardPath)->Unit(benchmark::kMillisecond);

void BM_TimeDataImport(benchmark::State &state)
{
    BenchApplication();
    QTemporaryDir dir;
    const QString name = MakeDatedLoggerFile(dir);
    TImportSettings s;
    // The start row counts from 1, so 2 passes over the header, whereas the columns count from 0.
    s.StartRow = 2;
    s.ColDate = 0;
    s.ColTime = 1;
    s.ColData = 2;
    s.InternalFormat = GermanFormat();
    for (auto _ : state) {
        TMtx m;
        if (TTimeDataImport::Import(name, s, m) != kRows) {
            state.SkipWithError("import failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TimeDataImport)->Unit(benchmark::kMillisecond);

} // namespace
