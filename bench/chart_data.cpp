// Cost of drawing a long measured series on a chart: 100 000 and 1 000 000
// matrix rows as a line, as a step curve and with markers, onto an image at
// 254 dpi (one pixel per chart unit), as an image copy does it; and the
// whole redraw of a chart window (frame, axes and the series) at 96 dpi, as
// the screen shows it.
#include <QImage>
#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "canvas/qpainter_canvas.h"
#include "chart/vx_chart.h"

namespace {

// A pumping-test-like drawdown curve over four decades of time with a gap
// (NaN) every 1000 rows.
TMtx Series(Eigen::Index n)
{
    TMtx m(n, 2);
    for (Eigen::Index i = 0; i < n; ++i) {
        const double t = std::pow(10.0, -1 + 4.0 * double(i) / double(n));
        m(i, 0) = t;
        m(i, 1) = i % 1000 == 999 ? std::nan("") : 0.5 * std::log10(2.25 * t) + 2;
    }
    return m;
}

void DrawSeries(benchmark::State &state, TDataLineStyle style, bool points)
{
    BenchApplication();
    TVXChart chart;
    chart.TopAxis().SetLog(true);
    chart.TopAxis().SetMin(0.1);
    chart.TopAxis().SetMax(1000);
    chart.LeftAxis().SetMin(0);
    chart.LeftAxis().SetMax(5);
    const TMtx m = Series(state.range(0));
    QImage image(1000, 1000, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    auto canvas = TQPainterCanvas::CreateMM10(&image);
    for (auto _ : state) {
        chart.DrawData(*canvas, m, 0, 1, 0, static_cast<int>(m.rows()) - 1, chart.TopAxis(), chart.LeftAxis(), points,
                       style, 2, msCircle, 4, clRed, clBlue, false, clNone, false);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A 170 × 130 mm chart on a 96-dpi window: frame, logarithmic axes with
// labels and grid, and the series.
void RedrawScreen(benchmark::State &state, TDataLineStyle style, bool points)
{
    BenchApplication();
    TVXChart chart;
    chart.SetChartWidth(1700);
    chart.SetChartHeight(1300);
    chart.SetMarginLeft(180);
    chart.SetMarginTop(150);
    for (TVXAxis *axis : {static_cast<TVXAxis *>(&chart.TopAxis()), static_cast<TVXAxis *>(&chart.LeftAxis())}) {
        axis->SetShowLabels(true);
        axis->SetMainGrid(true);
    }
    chart.TopAxis().SetLog(true);
    chart.TopAxis().SetMin(0.1);
    chart.TopAxis().SetMax(1000);
    chart.TopAxis().SetCaption(QStringLiteral("Time [min]"));
    chart.LeftAxis().SetMin(0);
    chart.LeftAxis().SetMax(5);
    chart.LeftAxis().SetCaption(QStringLiteral("Drawdown [m]"));
    const TMtx m = Series(state.range(0));
    QImage image(643, 492, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    for (auto _ : state) {
        image.fill(Qt::white);
        auto canvas = TQPainterCanvas::CreateMM10(&image);
        chart.Draw(*canvas);
        chart.DrawData(*canvas, m, 0, 1, 0, static_cast<int>(m.rows()) - 1, chart.TopAxis(), chart.LeftAxis(), points,
                       style, 2, msCircle, 4, clRed, clBlue, false, clNone, false);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ChartLine(benchmark::State &state) { DrawSeries(state, dlLine, false); }
void BM_ChartRedrawScreenLine(benchmark::State &state) { RedrawScreen(state, dlLine, false); }
void BM_ChartRedrawScreenMarkers(benchmark::State &state) { RedrawScreen(state, dlNone, true); }
void BM_ChartHistogram(benchmark::State &state) { DrawSeries(state, dlHistogram, false); }
void BM_ChartMarkers(benchmark::State &state) { DrawSeries(state, dlNone, true); }

} // namespace

BENCHMARK(BM_ChartLine)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartHistogram)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartMarkers)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartRedrawScreenLine)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartRedrawScreenMarkers)->Arg(1000000)->Unit(benchmark::kMillisecond);
