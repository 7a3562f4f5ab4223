// Formatting cost of a grid column: 100k values through the shared formatter.
#include "model/format_float.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

// Deterministic, so each benchmark below gets the same numbers: the sine varies sign and digits,
// while i % 9 - 3 cycles the scale from 1e-3 to 1e5. Index 0 gives exactly 0, index 8 gives sin(8)
// * 1e5, about 98936.
std::vector<double> Values()
{
    std::vector<double> v(100000);
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = std::sin(double(i)) * std::pow(10.0, double(i % 9) - 3.0);
    return v;
}

void BM_FormatFloatMask(benchmark::State &state)
{
    const auto values = Values();
    // Built once outside the loop, so converting the literal to a QString is not timed.
    const QString mask("#,##0.000");
    const TFormatSettings s = InvariantFormatSettings();
    for (auto _ : state)
        for (double x : values)
            benchmark::DoNotOptimize(FormatFloat(mask, x, s));
    // One iteration is a pass over the whole column, so the time shown is per 100,000 values and
    // this adds the rate per value.
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(BM_FormatFloatMask)->Unit(benchmark::kMillisecond);

void BM_FloatToStr(benchmark::State &state)
{
    const auto values = Values();
    const TFormatSettings s = InvariantFormatSettings();
    for (auto _ : state)
        for (double x : values)
            benchmark::DoNotOptimize(FloatToStr(x, s));
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(BM_FloatToStr)->Unit(benchmark::kMillisecond);

void BM_FormatG(benchmark::State &state)
{
    const auto values = Values();
    const TFormatSettings s = InvariantFormatSettings();
    // The argument list is built anew for each value, so its cost is part of the figure.
    for (auto _ : state)
        for (double x : values)
            benchmark::DoNotOptimize(Format("%.5g", {x}, s));
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(BM_FormatG)->Unit(benchmark::kMillisecond);

void BM_StrToFloat(benchmark::State &state)
{
    const auto values = Values();
    std::vector<QString> texts;
    texts.reserve(values.size());
    const TFormatSettings s = InvariantFormatSettings();
    // Written with the same settings that parse them below, so the separators agree.
    for (double x : values)
        texts.push_back(FloatToStr(x, s));
    for (auto _ : state)
        for (const QString &t : texts) {
            double v = 0;
            benchmark::DoNotOptimize(TryStrToFloat(t, v, s));
            benchmark::DoNotOptimize(v);
        }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_StrToFloat)->Unit(benchmark::kMillisecond);

} // namespace
