// Contour lines traced and joined, ready to draw, on the site map's grid: a
// radial drawdown cone and a field of many small closed contours, 500 × 500
// nodes at 20 levels each.
#include <cmath>

#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "maps/contour_map.h"

namespace {

void FillGrid(TVXContourMap &map, int n, double (*f)(double, double), double zLow, double zHigh, int levels)
{
    map.X().resize(n);
    map.Y().resize(n);
    map.Data().resize(n, n);
    for (int i = 0; i < n; ++i) {
        map.X()[i] = -1000 + 2000.0 * i / (n - 1);
        map.Y()[i] = map.X()[i];
    }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            map.Data()(j, i) = f(map.X()[i], map.Y()[j]);
    map.Z().resize(levels);
    for (int k = 0; k < levels; ++k)
        map.Z()[k] = zLow + (zHigh - zLow) * (k + 0.5) / levels;
}

// Steady drawdown of a well at the centre, 2 m at 10 m distance.
double Cone(double x, double y) { return 2 * std::log(1500 / std::hypot(x - 0.3, y + 0.7)) / std::log(150.0); }

double Bumps(double x, double y) { return std::sin(x / 40) * std::sin(y / 40); }

void Run(benchmark::State &state, double (*f)(double, double), double zLow, double zHigh)
{
    BenchApplication();
    TVXContourMap map;
    FillGrid(map, 500, f, zLow, zHigh, 20);
    std::size_t points = 0;
    for (auto _ : state) {
        map.MakeContourLines();
        benchmark::DoNotOptimize(map.TheLines.data());
    }
    for (const auto &line : map.TheLines)
        points += line->PtArray.size();
    state.counters["lines"] = double(map.TheLines.size());
    state.counters["points"] = double(points);
}

void BM_RadialDrawdown(benchmark::State &state) { Run(state, Cone, 0.3, 2.6); }
void BM_ManySmallContours(benchmark::State &state) { Run(state, Bumps, -1, 1); }

BENCHMARK(BM_RadialDrawdown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManySmallContours)->Unit(benchmark::kMillisecond);

} // namespace
