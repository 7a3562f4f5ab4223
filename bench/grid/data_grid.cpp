// The data grid over a water-level series of 1,000,000 points: opening it
// (rows, row source and the first painted screen) and scrolling a page.
// Runs offscreen; the figures are those of the grid's own work.
#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

#include "controls/data_grid.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/model_init.h"

namespace {

constexpr int PointCount = 1000000;

// Time and level of the series' points, formatted as the water-level
// grid shows them.
class SeriesSource : public TGridRowSource {
public:
    explicit SeriesSource(const TDatalist &list) : FList(list) {}
    int RowCount() const override { return FList.Count(); }
    QString Text(int col, int index) const override
    {
        const TDatapoint *p = FList.Point(index);
        return FormatFloat("0.####", col == 1 ? p->X() : p->Y());
    }
    TObject *Object(int index) const override { return FList.Point(index); }

private:
    const TDatalist &FList;
};

const TDatalist &Series()
{
    static TDatalist *list = [] {
        auto *l = new TDatalist;
        for (int i = 0; i < PointCount; ++i)
            l->AddDatapoint(i / 60.0, 12.5 + 0.8 * std::log1p(i / 600.0));
        return l;
    }();
    return *list;
}

void Open(TDataGrid &grid)
{
    TDataGridModel &m = grid.Grid();
    m.BeginUpdate();
    m.SetColCount(4);
    m.SetRowCount(PointCount + 100 + 1);
    m.SetRowSource(std::make_shared<SeriesSource>(Series()), 1);
    m.NumberRows();
    m.EndUpdate();
}

void BM_OpenMillionPointSeries(benchmark::State &state)
{
    Series();
    for (auto _ : state) {
        TDataGrid grid;
        grid.resize(600, 800);
        Open(grid);
        grid.show();
        benchmark::DoNotOptimize(grid.grab());
        state.PauseTiming();
        grid.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenMillionPointSeries)->Unit(benchmark::kMillisecond);

void BM_ScrollAPage(benchmark::State &state)
{
    TDataGrid grid;
    grid.resize(600, 800);
    Open(grid);
    grid.show();
    QScrollBar *bar = grid.verticalScrollBar();
    int position = 0;
    for (auto _ : state) {
        position = (position + bar->pageStep() * 997) % bar->maximum();
        bar->setValue(position);
        benchmark::DoNotOptimize(grid.grab());
    }
}
BENCHMARK(BM_ScrollAPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    InitModelUnits();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
