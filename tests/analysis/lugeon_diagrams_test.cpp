// The Lugeon diagrams: axis limits worked by hand, the step labels, and
// what each diagram draws for a small test, checked on a recording canvas
// against plot coordinates computed from the chart's margins.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "analysis/analysis_init.h"
#include "analysis/lugeon_diagrams.h"
#include "analysis/lugeon_test.h"
#include "canvas/recording_canvas.h"
#include "chart/vx_chart.h"
#include "model/model_init.h"
#include "model/process_values.h"
#include "solutions/solutions_init.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

class LugeonDiagrams : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }

    // A 5 m section with five steps in bar and flow readings in l/s; the
    // Lugeon value of a step is 120 q / P (q in l/s, P in bar).
    void SetUp() override
    {
        test.SetUnit_L(Units::m);
        test.SetUnit_P(Units::bar);
        test.SetUnit_Dis(Units::l_s);
        test.SetUnit_Vol(Units::l);
        test.SetFluxMeasurement(fmFlux);
        test.SetIntervalTop(10);
        test.SetIntervalBottom(15);
        test.SetNumPressureSteps(5);
        test.SetNumFlowReading(2);
        const double pressure[] = {2, 4, 6, 4, 2};
        const double flow[] = {0.1, 0.25, 0.45, 0.2, 0.1}; // 6, 7.5, 9, 6, 6 Lu
        for (int i = 0; i < 5; ++i) {
            test.GetPressureStep(i)->SetPressure(pressure[i]);
            test.GetPressureStep(i)->SetFlowMeterValue(0, flow[i]);
            test.GetPressureStep(i)->SetFlowMeterValue(1, flow[i]);
        }
        chart.SetChartWidth(1000);
        chart.SetChartHeight(800);
    }

    // The plot area of the chart from its margins.
    int PlotLeft() const { return chart.MarginLeft(); }
    int PlotRight() const { return 1000 - chart.MarginRight(); }
    int PlotTop() const { return chart.MarginTop(); }
    int PlotBottom() const { return 800 - chart.MarginBottom(); }
    double X(double v) { return PlotLeft() + v / chart.BottomAxis().Max() * (PlotRight() - PlotLeft()); }

    TRecordingCanvas DrawChart(TLugeonDiagram kind)
    {
        SetupLugeonDiagram(chart, kind, [this] { return &test; });
        SetLugeonDiagramAxes(chart, kind, test);
        TRecordingCanvas canvas;
        chart.Draw(canvas);
        canvas.Clear();
        DrawLugeonDiagramData(chart, kind, &test, canvas);
        return canvas;
    }

    TLugeonTest test;
    TVXChart chart;
};

// The value axes read round ticks from 0 and end at the first tick beyond
// the largest value: Lugeon values and flows in at most five segments,
// pressures in at most four.
TEST_F(LugeonDiagrams, ValueAxesEndAtTheFirstRoundTickBeyondTheData)
{
    struct Case {
        const char *What;
        double Scale; // of every reading
        double Lugeon, Flow, Pressure; // the expected maxima
        int LugeonSegments, FlowSegments, PressureSegments;
    };
    // Unscaled: Lugeon values up to 9, flows up to 0.45 l/s, pressures up
    // to 6 bar; before, the axes ran to 10, 0.5 and 8 in five and four
    // segments of 2, 0.1 and 2, and 7.5 Lu to 7.5 in steps of 1.5.
    const Case cases[] = {
        {"the test as read", 1, 10, 0.5, 8, 5, 5, 4},
        {"readings and pressures × 3", 3, 10, 1.6, 20, 5, 4, 4},
        {"readings and pressures × 0.1", 0.1, 10, 0.05, 0.8, 5, 5, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        for (int i = 0; i < 5; ++i) {
            TPressureStepData *step = test.GetPressureStep(i);
            const double pressure[] = {2, 4, 6, 4, 2};
            const double flow[] = {0.1, 0.25, 0.45, 0.2, 0.1};
            step->SetPressure(pressure[i] * c.Scale);
            step->SetFlowMeterValue(0, flow[i] * c.Scale);
            step->SetFlowMeterValue(1, flow[i] * c.Scale);
        }
        const auto expectAxis = [](const TVXAxis &axis, double max, int segments, const char *which) {
            SCOPED_TRACE(which);
            EXPECT_DOUBLE_EQ(axis.Min(), 0);
            EXPECT_DOUBLE_EQ(axis.Max(), max);
            EXPECT_EQ(axis.DrawnSegmentCount(), segments);
        };
        SetLugeonPatternAxes(chart, test);
        expectAxis(chart.BottomAxis(), c.Lugeon, c.LugeonSegments, "Lugeon values");
        SetLugeonPQAxes(chart, test);
        expectAxis(chart.LeftAxis(), c.Flow, c.FlowSegments, "flows");
        expectAxis(chart.BottomAxis(), c.Pressure, c.PressureSegments, "pressures");
    }
}

TEST_F(LugeonDiagrams, StepLabelsNameTheStepsOnly)
{
    const struct {
        double value;
        const char *label;
    } cases[] = {{0, ""}, {1, "1"}, {2.0000000001, "2"}, {5, "5"}, {6, ""}, {5.5, ""}, {NaN, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(LugeonStepLabel(&test, c.value), QString::fromLatin1(c.label));
    }
    EXPECT_EQ(LugeonStepLabel(nullptr, 1), QString());
}

TEST_F(LugeonDiagrams, BarDiagramsLabelTheStepTicksAndDrawOneBarPerStep)
{
    test.GetPressureStep(3)->SetPressure(NaN); // step 4 has no Lugeon value
    struct Case {
        TLugeonDiagram kind;
        const char *caption;
        double axisMax;
        std::vector<double> bars; // NaN: no bar
        TColor color;
    };
    const Case cases[] = {
        {TLugeonDiagram::Pattern, "Lugeons", 10, {6, 7.5, 9, NaN, 6}, LugeonPatternBarColor},
        {TLugeonDiagram::Pressure, "Pressure [bar]", 8, {2, 4, 6, NaN, 2}, LugeonPressureBarColor},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        SetupLugeonDiagram(chart, c.kind, [this] { return &test; });
        SetLugeonDiagramAxes(chart, c.kind, test);
        EXPECT_DOUBLE_EQ(chart.BottomAxis().Max(), c.axisMax);
        EXPECT_EQ(chart.LeftAxis().Max(), 6);
        EXPECT_EQ(chart.LeftAxis().SegmentCount(), 6);
        EXPECT_FALSE(chart.TopAxis().Visible());
        EXPECT_FALSE(chart.LeftAxis().Invert());

        TRecordingCanvas frame;
        chart.Draw(frame);
        // The texts left of the plot: the step labels, top to bottom, and
        // the caption.
        QStringList left;
        for (const TCanvasCall &t : frame.CallsOf(TCanvasOp::Text))
            if (t.Points[0].x() < PlotLeft() && t.Points[0].y() < PlotBottom() && !t.Text.isEmpty())
                left << t.Text;
        EXPECT_EQ(left, (QStringList{"1", "2", "3", "4", "5", "Step"}));
        EXPECT_TRUE(frame.Texts().contains(QString::fromLatin1(c.caption)));

        TRecordingCanvas canvas;
        DrawLugeonDiagramData(chart, c.kind, &test, canvas);
        const auto bars = canvas.CallsOf(TCanvasOp::Rectangle);
        // The plot from top to bottom in 6 segments; a bar is the plot height
        // divided by S + 3 thick, centred on its step's tick.
        const double segment = double(PlotBottom() - PlotTop()) / 6;
        const int half = (PlotBottom() - PlotTop()) / 8 / 2;
        int drawn = 0;
        for (int k = 1; k <= 5; ++k) {
            const double v = c.bars[static_cast<std::size_t>(k - 1)];
            if (std::isnan(v))
                continue;
            ASSERT_LT(drawn, bars.size());
            const TCanvasCall &bar = bars[drawn++];
            const int y = static_cast<int>(std::lround(PlotTop() + k * segment));
            EXPECT_EQ(bar.Rect.Left, PlotLeft()) << k;
            EXPECT_NEAR(bar.Rect.Right, X(v), 1) << k;
            EXPECT_NEAR(bar.Rect.Top, y - half, 1) << k;
            EXPECT_NEAR(bar.Rect.Bottom, y + half, 1) << k;
            EXPECT_EQ(bar.Brush.Color, c.color);
            EXPECT_EQ(bar.Pen.Color, clBlack);
            EXPECT_EQ(bar.Pen.Width, LugeonBarOutlineWidth);
        }
        EXPECT_EQ(drawn, bars.size());
    }
}

TEST_F(LugeonDiagrams, FlowPathRunsFromTheOriginThroughTheStepsAndBackWithAnArrowOnEachSegment)
{
    TRecordingCanvas canvas = DrawChart(TLugeonDiagram::FlowPressure);
    EXPECT_TRUE(chart.LeftAxis().Invert());
    EXPECT_DOUBLE_EQ(chart.LeftAxis().Max(), 0.5); // largest average flow 0.45 l/s
    EXPECT_DOUBLE_EQ(chart.BottomAxis().Max(), 8);  // 6 bar × 1.01
    EXPECT_EQ(chart.BottomAxis().SegmentCount(), 4);

    // The path's corners: flow grows upwards from the plot's bottom edge.
    const double p[] = {0, 2, 4, 6, 4, 2, 0};
    const double q[] = {0, 0.1, 0.25, 0.45, 0.2, 0.1, 0};
    auto corner = [&](int i) {
        return QPoint(static_cast<int>(std::lround(X(p[i]))),
                      static_cast<int>(std::lround(PlotBottom() - q[i] / 0.5 * (PlotBottom() - PlotTop()))));
    };
    std::vector<QPoint> ends; // the end of every drawn line of the path's width
    for (const TCanvasCall &line : canvas.CallsOf(TCanvasOp::Line))
        if (line.Pen.Width == LugeonPathLineWidth) {
            EXPECT_EQ(line.Pen.Color, LugeonPathLineColor);
            if (line.Points[0] != line.Points[1])
                ends.push_back(line.Points[1]);
        }
    ASSERT_EQ(ends.size(), 6u);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_NEAR(ends[static_cast<std::size_t>(i - 1)].x(), corner(i).x(), 1) << i;
        EXPECT_NEAR(ends[static_cast<std::size_t>(i - 1)].y(), corner(i).y(), 1) << i;
    }
    // One arrow head per segment; one marker per distinct corner (the
    // origin and the steps; steps 1 and 5 share their place).
    const auto arrows = canvas.CallsOf(TCanvasOp::Polygon);
    EXPECT_EQ(arrows.size(), 6);
    for (const TCanvasCall &a : arrows)
        EXPECT_EQ(a.Brush.Color, LugeonPathLineColor);
    // The markers are whole, the origin's in the plot's corner too: none is
    // drawn under the plot's clip.
    const auto markers = canvas.CallsOf(TCanvasOp::Ellipse);
    EXPECT_EQ(markers.size(), 5);
    for (const TCanvasCall &m : markers) {
        EXPECT_EQ(m.Brush.Color, LugeonPathMarkerColor);
        EXPECT_FALSE(m.Clipped) << "a marker at (" << m.Rect.Left << ", " << m.Rect.Top << ") is cut by the plot";
    }
}

TEST_F(LugeonDiagrams, FlowAxisCaptionFollowsTheFlowMeterType)
{
    SetupLugeonDiagram(chart, TLugeonDiagram::FlowPressure, {});
    SetLugeonPQAxes(chart, test);
    EXPECT_EQ(chart.LeftAxis().Caption(), QStringLiteral("Flow [l/s]"));
    EXPECT_EQ(chart.BottomAxis().Caption(), QStringLiteral("Pressure [bar]"));
    test.SetFluxMeasurement(fmVolume);
    SetLugeonPQAxes(chart, test);
    EXPECT_EQ(chart.LeftAxis().Caption(), QStringLiteral("Flow [l/min]"));
}

TEST_F(LugeonDiagrams, NothingIsDrawnWithoutATestAndAnEmptyTestKeepsUsableAxes)
{
    for (TLugeonDiagram kind : {TLugeonDiagram::Pattern, TLugeonDiagram::FlowPressure, TLugeonDiagram::Pressure}) {
        TRecordingCanvas canvas;
        DrawLugeonDiagramData(chart, kind, nullptr, canvas);
        EXPECT_TRUE(canvas.Calls.isEmpty());
    }
    test.ClearData();
    for (TLugeonDiagram kind : {TLugeonDiagram::Pattern, TLugeonDiagram::FlowPressure, TLugeonDiagram::Pressure}) {
        TRecordingCanvas canvas = DrawChart(kind);
        EXPECT_DOUBLE_EQ(chart.BottomAxis().Max(), 1);
        EXPECT_TRUE(canvas.CallsOf(TCanvasOp::Rectangle).isEmpty());
        EXPECT_TRUE(canvas.CallsOf(TCanvasOp::Polygon).isEmpty());
    }
}

} // namespace
