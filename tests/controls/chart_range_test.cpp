/*
 * Checks a chart that shades the time outside two vertical lines. The shaded intervals are kept in
 * TimeRanges, apart from the line positions: a mouse drag updates both, while lines set in code
 * need MakeTimeRangesFromLines before the shading follows. The tests compare TimeRanges with the
 * shapes Draw sends to a recording canvas, and use real mouse events to see whether a range line
 * or the underlying chart takes a press.
 */
#include <gtest/gtest.h>

#include "chart_mouse_helpers.h"
#include "canvas/recording_canvas.h"
#include "controls/vx_chart_range.h"

namespace {

// The shaded intervals and the range lines as Draw draws them, in chart units.
struct Drawn {
    QList<TRect> Shading;
    QList<int> LineX;
};

Drawn DrawnOf(TVXRangeChart &c)
{
    TRecordingCanvas rc;
    c.Draw(rc);
    Drawn d;
    // Other parts of the chart may also draw rectangles and lines, so the shading is picked out by
    // its marking colour and the range lines by being vertical with a pen width of 2.
    for (const TCanvasCall &call : rc.CallsOf(TCanvasOp::Rectangle))
        if (call.Brush.Color == c.MarkingColor())
            d.Shading << call.Rect;
    for (const TCanvasCall &call : rc.CallsOf(TCanvasOp::Line))
        if (call.Pen.Width == 2 && call.Points[0].x() == call.Points[1].x())
            d.LineX << call.Points[0].x();
    return d;
}

void ExpectRanges(const TVXRangeChart &c, std::initializer_list<TTimeRange> expected)
{
    // A failed ASSERT leaves only this helper, before the loop can index past the end of
    // TimeRanges; the calling test goes on.
    ASSERT_EQ(c.TimeRanges.size(), expected.size());
    std::size_t i = 0;
    for (const TTimeRange &r : expected) {
        EXPECT_DOUBLE_EQ(c.TimeRanges[i].Starttime, r.Starttime) << i;
        EXPECT_DOUBLE_EQ(c.TimeRanges[i].Endtime, r.Endtime) << i;
        ++i;
    }
}

} // namespace

TEST(RangeChart, NewChartShadesOutsideTwoAndSevenWithoutLines)
{
    TVXChartRange v;
    TVXRangeChart &c = v.Chart();
    EXPECT_FALSE(c.RangeView());
    EXPECT_TRUE(c.DrawTimeMarkings());
    EXPECT_EQ(c.MinLine().XAxis(), &c.TopAxis());
    EXPECT_EQ(c.MaxLine().YAxis(), &c.LeftAxis());
    ExpectRanges(c, {{0, 2}, {7, 10}});
    Drawn d = DrawnOf(c);
    // The axis 0..10 spans chart units 100 to 900, 80 per unit of x, so 2 lies at 260 and 7 at
    // 660. The shading is drawn although both lines are hidden.
    EXPECT_EQ(d.Shading, (QList<TRect>{{100, 100, 260, 900}, {660, 100, 900, 900}}));
    EXPECT_TRUE(d.LineX.isEmpty());

    c.SetRangeView(true);
    EXPECT_TRUE(c.MinLine().Visible() && c.MaxLine().Visible());
    d = DrawnOf(c);
    EXPECT_EQ(d.LineX, (QList<int>{260, 660}));
    c.SetRangeView(false);
    EXPECT_FALSE(c.MinLine().Visible() || c.MaxLine().Visible());
}

TEST(RangeChart, DraggingTheLinesMovesTheShading)
{
    TVXChartRange v;
    TVXRangeChart &c = v.Chart();
    ShowForMouse(v);
    c.SetRangeView(true);
    ChartMouse mouse(v);

    mouse.Press(PixelAt(c, {262, 400}));
    EXPECT_TRUE(c.MinLine().Dragging());
    EXPECT_EQ(v.ScreenCursor(), ccSizeWE);
    EXPECT_EQ(v.PaintBox()->cursor().shape(), Qt::SizeHorCursor);
    // Inside the grab band the line waits for the mouse to leave it.
    mouse.Move(PixelAt(c, {265, 400}));
    EXPECT_DOUBLE_EQ(c.MinLine().XValue(), 2);
    // Once outside the band the line goes to the mouse itself: (340 - 100) / 80 = 3. The 2 units
    // between the press at 262 and the line at 260 are not carried along.
    mouse.Move(PixelAt(c, {340, 400}));
    EXPECT_DOUBLE_EQ(c.MinLine().XValue(), 3);
    ExpectRanges(c, {{0, 3}, {7, 10}});
    mouse.Move(PixelAt(c, {420, 300}));
    mouse.Release(PixelAt(c, {420, 300}));
    EXPECT_FALSE(c.MinLine().Dragging());
    EXPECT_DOUBLE_EQ(c.MinLine().XValue(), 4);
    EXPECT_EQ(v.ScreenCursor(), ccDefault);
    ExpectRanges(c, {{0, 4}, {7, 10}});
    EXPECT_EQ(DrawnOf(c).Shading.first(), (TRect{100, 100, 420, 900}));

    // The upper line; it is not held on its side of the lower one.
    mouse.Drag(PixelAt(c, {660, 800}), PixelAt(c, {340, 800}));
    EXPECT_DOUBLE_EQ(c.MaxLine().XValue(), 3);
    EXPECT_DOUBLE_EQ(c.MinLine().XValue(), 4);
    // With the lines crossed, the two ranges overlap between 3 and 4; they are neither swapped nor
    // merged.
    ExpectRanges(c, {{0, 4}, {3, 10}});
}

TEST(RangeChart, OtherButtonsAndHiddenLinesGoToTheChart)
{
    TVXChartRange v;
    TVXRangeChart &c = v.Chart();
    ShowForMouse(v);
    c.FitLine().SetVisible(true);
    c.FitLine().SetA(0);
    c.FitLine().SetB(5); // crosses MinLine at chart (260, 500)
    ChartMouse mouse(v);

    // Hidden lines are not dragged.
    mouse.Drag(PixelAt(c, {260, 300}), PixelAt(c, {420, 300}));
    EXPECT_DOUBLE_EQ(c.MinLine().XValue(), 2);

    c.SetRangeView(true);
    mouse.Press(PixelAt(c, {260, 500}), Qt::MiddleButton);
    EXPECT_TRUE(c.FitLine().Rotating());
    EXPECT_FALSE(c.MinLine().Dragging());
    mouse.Release(PixelAt(c, {260, 500}), Qt::MiddleButton);

    // The drag button takes the range line before the fit line.
    mouse.Press(PixelAt(c, {260, 500}));
    EXPECT_TRUE(c.MinLine().Dragging());
    EXPECT_FALSE(c.FitLine().Dragging());
    mouse.Release(PixelAt(c, {260, 500}));

    // In zoom mode the lines are the chart's business too.
    v.SetState(csZooming);
    // The drag starts exactly on MinLine, at x = 2, and ends at (500 - 100) / 80 = 5. The top axis
    // takes these as its new range and the line stays put.
    mouse.Drag(PixelAt(c, {260, 100}), PixelAt(c, {500, 500}));
    EXPECT_DOUBLE_EQ(c.MinLine().XValue(), 2);
    EXPECT_DOUBLE_EQ(c.TopAxis().Min(), 2);
    EXPECT_DOUBLE_EQ(c.TopAxis().Max(), 5);
}

TEST(RangeChart, ShadingFollowsLinesSetInCodeOnlyWhenAsked)
{
    TVXChartRange v;
    TVXRangeChart &c = v.Chart();
    c.TopAxis().SetMax(80);
    c.MinLine().SetXValue(10);
    c.MaxLine().SetXValue(60);
    // Neither the new axis maximum nor the new line positions have reached the ranges yet.
    ExpectRanges(c, {{0, 2}, {7, 10}});
    c.MakeTimeRangesFromLines();
    ExpectRanges(c, {{0, 10}, {60, 80}});
    // With the axis at 0..80 a unit of x takes 10 chart units, so 10 lies at 200 and 60 at 700.
    EXPECT_EQ(DrawnOf(c).Shading, (QList<TRect>{{100, 100, 200, 900}, {700, 100, 900, 900}}));
}
