#include "analysis/lugeon_diagrams.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "analysis/lugeon_test.h"
#include "chart/axis_limits.h"
#include "chart/draw_helpers.h"
#include "chart/vx_chart.h"
#include "model/format_float.h"
#include "model/process_values.h"
#include "model/units.h"
#include "platform/numeric_guards.h"

namespace {

// An axis of the values from 0 up to maxValue by the one rule of automatic
// limits (round ticks from 0, ending at the first tick beyond the largest
// value) in at most `segments` segments; a test without a value above 0 (a
// maximum of 0 or NaN) gives an axis up to 1.
void SetValueAxis(TVXAxis &axis, double maxValue, int segments)
{
    double lower = 0, upper = 1;
    const int drawn = ZeroBasedAxisLimits(0, maxValue > 0 ? maxValue : 0.0, segments, lower, upper);
    axis.SetSegmentCount(segments);
    axis.SetAutoSegmentCount(drawn);
    axis.SetMin(lower);
    axis.SetMax(upper);
}

// The left axis of the bar diagrams: 0 to S + 1 in S + 1 segments, so that
// the ticks 1 .. S stand at the bars.
void SetStepAxis(TVXChart &chart, const TLugeonTest &test)
{
    const int s = test.NumPressureSteps();
    chart.LeftAxis().SetMin(0);
    chart.LeftAxis().SetMax(s + 1);
    chart.LeftAxis().SetSegmentCount(s + 1);
}

void SetPressureAxis(TVXChart &chart, const TLugeonTest &test)
{
    SetValueAxis(chart.BottomAxis(), test.MaxPressure(), 4);
}

} // namespace

QString LugeonStepLabel(const TLugeonTest *test, double value)
{
    if (!test || value == 0 || !(value <= test->NumPressureSteps()))
        return {};
    return Format("%d", {RoundHalfEven(value)});
}

QString LugeonFlowCaption(const TLugeonTest &test)
{
    if (test.FluxMeasurement() == fmVolume)
        return QCoreApplication::translate("LugeonDiagrams", "Flow [%1/min]").arg(ConvTypeToDescription(test.Unit_Vol()));
    return QCoreApplication::translate("LugeonDiagrams", "Flow [%1]").arg(ConvTypeToDescription(test.Unit_Dis()));
}

void SetupLugeonDiagram(TVXChart &chart, TLugeonDiagram kind, std::function<const TLugeonTest *()> activeTest)
{
    chart.TopAxis().SetVisible(false);
    chart.SetLegendVisible(false);
    chart.SetChartWidthAuto(true);
    chart.SetChartHeightAuto(true);
    chart.SetMarginTop(20);
    chart.SetMarginRight(40);
    chart.SetMarginBottom(100);
    TVXVertAxis &left = chart.LeftAxis();
    if (kind == TLugeonDiagram::FlowPressure) {
        chart.SetMarginLeft(200);
        left.SetInvert(true);
        return;
    }
    chart.SetMarginLeft(100);
    left.SetInvert(false);
    left.SetTickLen(0);
    left.SetCaption(QCoreApplication::translate("LugeonDiagrams", "Step"));
    left.SetOnGetDepthString([activeTest = std::move(activeTest)](const QString &, double value) {
        return LugeonStepLabel(activeTest ? activeTest() : nullptr, value);
    });
    chart.BottomAxis().SetCaption(kind == TLugeonDiagram::Pattern ? QCoreApplication::translate("LugeonDiagrams", "Lugeons") : QCoreApplication::translate("LugeonDiagrams", "Pressure"));
}

void SetLugeonPatternAxes(TVXChart &chart, const TLugeonTest &test)
{
    SetStepAxis(chart, test);
    SetValueAxis(chart.BottomAxis(), test.MaxLugeons(), 5);
}

void SetLugeonPQAxes(TVXChart &chart, const TLugeonTest &test)
{
    chart.BottomAxis().SetCaption(test.PressureString());
    TVXVertAxis &left = chart.LeftAxis();
    left.SetCaption(LugeonFlowCaption(test));
    SetValueAxis(left, test.MaxFlow(), 5);
    left.SetLabelFormat(QString());
    left.SetMainGrid(true);
    SetPressureAxis(chart, test);
    chart.BottomAxis().SetMainGrid(true);
}

void SetLugeonStepAxes(TVXChart &chart, const TLugeonTest &test)
{
    SetStepAxis(chart, test);
    SetPressureAxis(chart, test);
    chart.BottomAxis().SetCaption(test.PressureString());
}

void SetLugeonDiagramAxes(TVXChart &chart, TLugeonDiagram kind, const TLugeonTest &test)
{
    switch (kind) {
    case TLugeonDiagram::Pattern:
        SetLugeonPatternAxes(chart, test);
        break;
    case TLugeonDiagram::FlowPressure:
        SetLugeonPQAxes(chart, test);
        break;
    case TLugeonDiagram::Pressure:
        SetLugeonStepAxes(chart, test);
        break;
    }
}

void DrawLugeonPatternBars(TVXChart &chart, const TLugeonTest *test, TCanvas &ACanvas)
{
    if (!test)
        return;
    std::vector<double> values(static_cast<std::size_t>(test->NumPressureSteps()));
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = test->GetLugeons(static_cast<int>(i));
    chart.DrawBarData(ACanvas, values, chart.BottomAxis(), LugeonBarOutlineWidth, LugeonPatternBarColor);
}

void DrawLugeonStepBars(TVXChart &chart, const TLugeonTest *test, TCanvas &ACanvas)
{
    if (!test)
        return;
    std::vector<double> values(static_cast<std::size_t>(test->NumPressureSteps()));
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = test->GetPressureStep(static_cast<int>(i))->Pressure();
    chart.DrawBarData(ACanvas, values, chart.BottomAxis(), LugeonBarOutlineWidth, LugeonPressureBarColor);
}

void DrawLugeonPQData(TVXChart &chart, const TLugeonTest *test, TCanvas &ACanvas, int ArrowSize, int MarkerSize,
                      int LineWidth)
{
    if (!test)
        return;
    // The path origin, step 1, ..., step S, origin. The chart puts arrow heads
    // on segments given as pairs of points, so every segment of the path is
    // passed as its own pair: each one carries an arrow and the line still
    // runs through the points in order.
    const int s = test->NumPressureSteps();
    std::vector<TDblPoint> path;
    path.reserve(static_cast<std::size_t>(s) + 2);
    path.push_back({0, 0});
    for (int i = 0; i < s; ++i)
        path.push_back({test->GetPressureStep(i)->Pressure(), test->GetAverageFlowRate(i)});
    path.push_back({0, 0});
    std::vector<TDblPoint> pairs;
    pairs.reserve(2 * (path.size() - 1));
    for (std::size_t i = 1; i < path.size(); ++i) {
        pairs.push_back(path[i - 1]);
        pairs.push_back(path[i]);
    }
    chart.DrawData(ACanvas, pairs, chart.BottomAxis(), chart.LeftAxis(), false, dlLine, LineWidth, msCircle,
                   MarkerSize, LugeonPathMarkerColor, LugeonPathLineColor, true, ArrowSize);
    // The markers are drawn whole, outside the plot's clip: the path starts
    // and ends at the origin, the plot's corner, where the clip would leave
    // a quarter of its marker. A point beyond the axes has none.
    const TPlotMapping map = chart.PlotMapping(chart.BottomAxis(), chart.LeftAxis());
    const QRect plot = QRect(QPoint(map.Rect.Left, map.Rect.Top), QPoint(map.Rect.Right, map.Rect.Bottom)).normalized();
    // Steps at one place (the origin, equal steps up and down) share a marker.
    std::vector<QPoint> drawn;
    for (const TDblPoint &p : path) {
        if (!std::isfinite(p.X) || !std::isfinite(p.Y) || !map.CanShow(p.X, p.Y))
            continue;
        const QPoint q = map.Map(p.X, p.Y);
        if (!plot.contains(q) || std::find(drawn.begin(), drawn.end(), q) != drawn.end())
            continue;
        drawn.push_back(q);
        TVXChart::DrawMarker(ACanvas, q.x(), q.y(), MarkerSize, LugeonPathMarkerColor, msCircle);
    }
}

void DrawLugeonDiagramData(TVXChart &chart, TLugeonDiagram kind, const TLugeonTest *test, TCanvas &ACanvas)
{
    switch (kind) {
    case TLugeonDiagram::Pattern:
        DrawLugeonPatternBars(chart, test, ACanvas);
        break;
    case TLugeonDiagram::FlowPressure:
        DrawLugeonPQData(chart, test, ACanvas, LugeonPathArrowSize, LugeonPathMarkerSize, LugeonPathLineWidth);
        break;
    case TLugeonDiagram::Pressure:
        DrawLugeonStepBars(chart, test, ACanvas);
        break;
    }
}
