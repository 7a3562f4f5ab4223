// Cost of drawing a chart whose axes ask for tens of thousands of segments,
// as a damaged layout can store them (30,000 once took 3.5 s a repaint):
// the chart's frame as an SVG copy and onto an image at 254 dpi, the way the
// screen and the image copies draw it. Must stay well under 50 ms.
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include "canvas/qpainter_canvas.h"
#include "chart/chart_export.h"
#include "chart/vx_chart.h"
#include "platform/binary_stream.h"

namespace {

void App()
{
    static int argc = 1;
    static char name[] = "bench_chart_axes";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

// A 150 x 100 mm chart with all four axes shown, labelled and gridded, each
// with the given number of segments.
void SetUp(TVXChart &chart, int segments)
{
    chart.SetChartWidth(1500);
    chart.SetChartHeight(1000);
    for (TVXAxis *axis : std::initializer_list<TVXAxis *>{&chart.TopAxis(), &chart.LeftAxis(), &chart.BottomAxis(),
                                                          &chart.QAxis()}) {
        axis->SetVisible(true);
        axis->SetShowLabels(true);
        axis->SetMainGrid(true);
        axis->SetMinGrid(true);
        axis->SetSegmentCount(segments);
    }
}

void BM_ChartAxesSvg(benchmark::State &state)
{
    App();
    TVXChart chart;
    SetUp(chart, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ChartToSvg(chart));
}

void BM_ChartAxesImage(benchmark::State &state)
{
    App();
    TVXChart chart;
    SetUp(chart, static_cast<int>(state.range(0)));
    QImage image(1500, 1000, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    auto canvas = TQPainterCanvas::CreateMM10(&image);
    for (auto _ : state)
        chart.Draw(*canvas);
}

// The stored findings themselves: charts whose axes hold 30,000 to 67,000
// segments, read from their stream and drawn as an SVG copy.
void BM_ChartFromFinding(benchmark::State &state, const char *name)
{
    App();
    QFile file(QStringLiteral(RAVELIN_TEST_DATA_DIR "/fuzz-regressions/chart_stream/") + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("finding not found");
        return;
    }
    TVXChart chart;
    TMemoryStream stream(file.readAll());
    chart.LoadFromStream(stream);
    for (auto _ : state)
        benchmark::DoNotOptimize(ChartToSvg(chart));
}

} // namespace

BENCHMARK_CAPTURE(BM_ChartFromFinding, axis_segments_1, "axis-segments-1.chart")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChartFromFinding, axis_segments_2, "axis-segments-2.chart")->Unit(benchmark::kMillisecond);
// 10 segments for comparison with an ordinary chart.
BENCHMARK(BM_ChartAxesSvg)->Arg(10)->Arg(30000)->Arg(67000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartAxesImage)->Arg(10)->Arg(30000)->Arg(67000)->Unit(benchmark::kMillisecond);
