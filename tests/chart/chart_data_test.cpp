// The chart's data operations on the recording canvas. A default chart has a
// plot from (100, 100) to (900, 900) and axes from 0 to 10, so the world
// point (x, y) lies at (100 + 80 x, 100 + 80 y).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "canvas/recording_canvas.h"
#include "chart/vx_chart.h"
#include "platform/numeric_guards.h"
#include "support/recorded_drawing.h"

namespace {

using Seg = std::pair<QPoint, QPoint>;

std::vector<Seg> Lines(const TRecordingCanvas &c)
{
    std::vector<Seg> out;
    for (const TCanvasCall &call : c.CallsOf(TCanvasOp::Line))
        out.emplace_back(call.Points[0], call.Points[1]);
    return out;
}

QPoint W(double x, double y) { return QPoint(int(std::lround(100 + 80 * x)), int(std::lround(100 + 80 * y))); }

TMtx Rows(std::initializer_list<std::pair<double, double>> rows)
{
    TMtx m(static_cast<Eigen::Index>(rows.size()), 2);
    Eigen::Index i = 0;
    for (const auto &[x, y] : rows) {
        m(i, 0) = x;
        m(i, 1) = y;
        ++i;
    }
    return m;
}

// The clip calls wrap everything else, in matching pairs: the plot's, and
// for the markers one reaching beyond it (a marker on the frame is drawn
// whole).
void ExpectClippedTo(const TRecordingCanvas &c, const TRect &r)
{
    ASSERT_GE(c.Calls.size(), 2);
    EXPECT_EQ(c.Calls.front().Op, TCanvasOp::PushClip);
    EXPECT_EQ(c.Calls.front().Rect, r);
    EXPECT_EQ(c.Calls.back().Op, TCanvasOp::PopClip);
    const auto pushes = c.CallsOf(TCanvasOp::PushClip);
    EXPECT_EQ(pushes.size(), c.CallsOf(TCanvasOp::PopClip).size());
    EXPECT_LE(pushes.size(), 2);
    for (const TCanvasCall &p : pushes)
        EXPECT_TRUE(p.Rect.Left <= r.Left && p.Rect.Top <= r.Top && p.Rect.Right >= r.Right && p.Rect.Bottom >= r.Bottom);
    int depth = 0;
    for (const TCanvasCall &call : c.Calls) {
        depth += call.Op == TCanvasOp::PushClip ? 1 : call.Op == TCanvasOp::PopClip ? -1 : 0;
        EXPECT_LE(depth, 1) << "clips nested";
        EXPECT_TRUE(depth == 1 || call.Op == TCanvasOp::PushClip || call.Op == TCanvasOp::PopClip) << "drawn unclipped";
    }
}

const TRect Plot{100, 100, 900, 900};


} // namespace

TEST(ChartMarker, ShapesPenWidthsAndColours)
{
    struct Case {
        TMarkerShape shape;
        int size;
        TCanvasOp op;
        int calls;
        int penWidth;
    } cases[] = {
        {msCircle, 6, TCanvasOp::Ellipse, 1, 1},      {msRectangle, 6, TCanvasOp::Rectangle, 1, 1},
        {msTriangle, 6, TCanvasOp::Polygon, 1, 1},    {msInvertTriangle, 6, TCanvasOp::Polygon, 1, 1},
        {msCross, 4, TCanvasOp::Line, 2, 1},          {msCross, 5, TCanvasOp::Line, 2, 2},
        {msCross, 6, TCanvasOp::Line, 2, 2},          {msDiagCross, 7, TCanvasOp::Line, 2, 2},
        {msDiagCross, 8, TCanvasOp::Line, 2, 3},      {msStar, 3, TCanvasOp::Line, 4, 1},
        {msStar, 12, TCanvasOp::Line, 4, 3},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << int(k.shape) << " size " << k.size);
        TRecordingCanvas c;
        c.Pen.Width = 9;
        c.Pen.Color = clRed;
        TVXChart::DrawMarker(c, 500, 400, k.size, clBlue, k.shape);
        ASSERT_EQ(c.Calls.size(), k.calls);
        for (const TCanvasCall &call : c.Calls) {
            EXPECT_EQ(call.Op, k.op);
            EXPECT_EQ(call.Pen.Color, clBlack); // black outline or cross, whatever the marker colour
            EXPECT_EQ(call.Pen.Width, k.penWidth);
            EXPECT_EQ(call.Pen.Style, psSolid);
            EXPECT_EQ(call.Brush.Color, clBlue);
            EXPECT_EQ(call.Brush.Style, bsSolid);
        }
    }

    // Geometry of each shape about (500, 400) with size 6.
    auto draw = [](TMarkerShape shape) {
        TRecordingCanvas c;
        TVXChart::DrawMarker(c, 500, 400, 6, clBlue, shape);
        return c;
    };
    EXPECT_EQ(draw(msCircle).Calls[0].Rect, (TRect{494, 394, 506, 406}));
    EXPECT_EQ(draw(msRectangle).Calls[0].Rect, (TRect{494, 394, 506, 406}));
    EXPECT_EQ(draw(msTriangle).Calls[0].Points, (QVector<QPoint>{{500, 394}, {506, 406}, {494, 406}}));
    EXPECT_EQ(draw(msInvertTriangle).Calls[0].Points, (QVector<QPoint>{{500, 406}, {506, 394}, {494, 394}}));
    const std::vector<Seg> cross{{{494, 400}, {507, 400}}, {{500, 394}, {500, 407}}};
    const std::vector<Seg> diag{{{495, 395}, {506, 406}}, {{505, 395}, {494, 406}}};
    EXPECT_EQ(Lines(draw(msCross)), cross);
    EXPECT_EQ(Lines(draw(msDiagCross)), diag);
    std::vector<Seg> star = cross;
    star.insert(star.end(), diag.begin(), diag.end());
    EXPECT_EQ(Lines(draw(msStar)), star);

    // The line-only shape: a line 40 long in the marker colour, as wide as the size.
    TRecordingCanvas line = draw(msLineOnly);
    ASSERT_EQ(line.Calls.size(), 1);
    EXPECT_EQ(Lines(line), (std::vector<Seg>{{{480, 400}, {520, 400}}}));
    EXPECT_EQ(line.Calls[0].Pen.Color, clBlue);
    EXPECT_EQ(line.Calls[0].Pen.Width, 6);

    // Size 0 draws nothing and leaves the canvas's state alone.
    TRecordingCanvas none;
    none.Pen.Width = 9;
    TVXChart::DrawMarker(none, 500, 400, 0, clBlue, msCircle);
    EXPECT_TRUE(none.Calls.isEmpty());
    EXPECT_EQ(none.Pen.Width, 9);
}

TEST(ChartMarker, PointerStyleAssign)
{
    TPointerStyle a(clRed, 7, msStar), b;
    b.Assign(&a);
    EXPECT_EQ(b.Color(), clRed);
    EXPECT_EQ(b.Size(), 7);
    EXPECT_EQ(b.Style(), msStar);
    b.Assign(nullptr);
    TVXObjectList other;
    b.Assign(&other);
    EXPECT_EQ(b.Color(), clRed);
    EXPECT_EQ(b.Style(), msStar);
}

TEST(ChartPointList, HistogramLineSplineAndGaps)
{
    TVXChart chart;
    const TDblPoint two[] = {{1, 2}, {3, 5}};

    // The step curve starts at the corner (Min, Min), rises at its x to the
    // first value, and falls back to Min after the last point.
    TRecordingCanvas c;
    chart.DrawData(c, two, chart.TopAxis(), chart.LeftAxis(), false, dlHistogram, 3, msCircle, 5, clRed, clBlue,
                   false, 20);
    ExpectClippedTo(c, Plot);
    const std::vector<Seg> steps{{W(0, 0), W(0, 2)}, {W(0, 2), W(1, 2)}, {W(1, 2), W(1, 5)},
                                 {W(1, 5), W(3, 5)}, {W(3, 5), W(3, 0)}};
    EXPECT_EQ(Lines(c), steps);
    for (const TCanvasCall &call : c.CallsOf(TCanvasOp::Line)) {
        EXPECT_EQ(call.Pen.Width, 3);
        EXPECT_EQ(call.Pen.Color, clBlue);
    }
    EXPECT_EQ(c.Pen.Width, 1);

    // A spline is not drawn by these operations: markers only.
    TRecordingCanvas s;
    chart.DrawData(s, two, chart.TopAxis(), chart.LeftAxis(), true, dlSpline, 3, msRectangle, 5, clRed, clBlue,
                   false, 20);
    EXPECT_TRUE(s.CallsOf(TCanvasOp::Line).isEmpty());
    ASSERT_EQ(s.CallsOf(TCanvasOp::Rectangle).size(), 2);
    EXPECT_EQ(s.CallsOf(TCanvasOp::Rectangle)[1].Rect, (TRect{335, 495, 345, 505}));

    // A point the axes cannot show breaks the line and gets no marker.
    const TDblPoint gap[] = {{1, 1}, {2, 2}, {NaN, 3}, {4, 4}, {5, 5}, {6, INFINITY}};
    TRecordingCanvas g;
    chart.DrawData(g, gap, chart.TopAxis(), chart.LeftAxis(), true, dlLine, 2, msCircle, 5, clRed, clBlue, false,
                   20);
    const std::vector<Seg> parts{{W(1, 1), W(2, 2)}, {W(4, 4), W(5, 5)}};
    std::vector<Seg> dataLines;
    for (const TCanvasCall &call : g.CallsOf(TCanvasOp::Line))
        if (call.Pen.Width == 2)
            dataLines.emplace_back(call.Points[0], call.Points[1]);
    EXPECT_EQ(dataLines, parts);
    EXPECT_EQ(g.CallsOf(TCanvasOp::Ellipse).size(), 4);
}

TEST(ChartPointList, ArrowsStandOnEveryOtherSegment)
{
    TVXChart chart;
    const TDblPoint pts[] = {{1, 1}, {3, 1}, {3, 4}, {3, 8}};
    TRecordingCanvas c;
    chart.DrawData(c, pts, chart.TopAxis(), chart.LeftAxis(), false, dlLine, 2, msCircle, 5, clRed, clGreen, true,
                   20);
    EXPECT_EQ(Lines(c).size(), 3);
    const auto arrows = c.CallsOf(TCanvasOp::Polygon);
    ASSERT_EQ(arrows.size(), 2);
    // Each head is centred on its segment: its tip lies 20 units beyond the
    // segment's middle, towards the second point.
    EXPECT_EQ(arrows[0].Points[0], W(2, 1) + QPoint(20, 0));
    EXPECT_EQ(arrows[1].Points[0], W(3, 6) + QPoint(0, 20));
    for (const TCanvasCall &a : arrows) {
        EXPECT_EQ(a.Brush.Color, clGreen);
        EXPECT_EQ(a.Brush.Style, bsSolid);
    }
    // Without a line there are no arrows.
    TRecordingCanvas none;
    chart.DrawData(none, pts, chart.TopAxis(), chart.LeftAxis(), false, dlHistogram, 2, msCircle, 5, clRed,
                   clGreen, true, 20);
    EXPECT_TRUE(none.CallsOf(TCanvasOp::Polygon).isEmpty());
}

// Markers of points on the plot's frame (time 0, no drawdown yet, the
// largest value at the axis's end) are drawn whole across the frame; a
// point outside the plot gets no marker, not a part of one.
TEST(ChartMatrix, MarkersOnTheFrameAreWholeAndThoseOutsideAreLeftOut)
{
    TVXChart chart;
    chart.TopAxis().SetMin(0);
    chart.TopAxis().SetMax(10);
    chart.LeftAxis().SetMin(0);
    chart.LeftAxis().SetMax(10);
    const TMtx m = Rows({{0, 0}, {0, 5}, {5, 10}, {10, 5}, {5, 5}, {-1, 5}, {5, 10.5}, {11, 11}});
    for (const TMarkerShape shape : {msCircle, msRectangle, msTriangle, msCross}) {
        SCOPED_TRACE(int(shape));
        TRecordingCanvas c;
        chart.DrawData(c, m, 0, 1, 0, 7, chart.TopAxis(), chart.LeftAxis(), true, dlNone, 1, shape, 8, clRed,
                       clBlue, false, clNone, false);
        int markers = 0;
        std::set<std::pair<int, int>> centres;
        for (const TCanvasCall &call : c.Calls) {
            if (call.Op == TCanvasOp::PushClip || call.Op == TCanvasOp::PopClip)
                continue;
            // Every part of a marker inside the clip in force.
            QRect box;
            for (const QPoint &p : call.Points)
                box |= QRect(p, QSize(1, 1));
            if (call.Op == TCanvasOp::Ellipse || call.Op == TCanvasOp::Rectangle)
                box |= QRect(QPoint(call.Rect.Left, call.Rect.Top), QPoint(call.Rect.Right, call.Rect.Bottom));
            ASSERT_TRUE(call.Clipped);
            const QRect clip(QPoint(call.DeviceClip.Left, call.DeviceClip.Top),
                             QPoint(call.DeviceClip.Right, call.DeviceClip.Bottom));
            EXPECT_TRUE(clip.contains(box.adjusted(1, 1, -1, -1))) << "a marker cut at the frame";
            centres.insert({int(std::lround(box.center().x() / 50.0)), int(std::lround(box.center().y() / 50.0))});
            ++markers;
        }
        // The five points in the plot (four on its frame) have markers: the
        // centres of the drawn shapes fall in five places, none beyond the
        // plot's frame by more than a marker.
        EXPECT_EQ(centres.size(), 5u);
        for (const auto &[x, y] : centres) {
            EXPECT_TRUE(x >= 2 && x <= 18 && y >= 2 && y <= 18) << x * 50 << ", " << y * 50;
        }
        EXPECT_GT(markers, 0);
    }
}

TEST(ChartMatrix, LinesBreakAtGapsAndStartAtTheOrigin)
{
    TVXChart chart;
    const TMtx m = Rows({{1, 1}, {2, 2}, {3, 3}, {4, NaN}, {5, 5}, {6, 6}});
    for (bool origin : {false, true}) {
        SCOPED_TRACE(origin);
        TRecordingCanvas c;
        chart.DrawData(c, m, 0, 1, 0, 5, chart.TopAxis(), chart.LeftAxis(), true, dlLine, 2, msRectangle, 4, clRed,
                       clBlue, false, clNone, origin);
        ExpectClippedTo(c, Plot);
        std::vector<Seg> expected;
        if (origin)
            expected.push_back({W(0, 0), W(1, 1)});
        expected.insert(expected.end(), {{W(1, 1), W(2, 2)}, {W(2, 2), W(3, 3)}});
        if (origin)
            expected.push_back({W(0, 0), W(5, 5)});
        expected.push_back({W(5, 5), W(6, 6)});
        EXPECT_EQ(Lines(c), expected);
        EXPECT_EQ(c.CallsOf(TCanvasOp::Rectangle).size(), 5);
        EXPECT_EQ(c.Pen.Width, 1);
    }

    // Rows are cut to the matrix, and columns outside it draw nothing.
    TRecordingCanvas cut;
    chart.DrawData(cut, m, 0, 1, -3, 1, chart.TopAxis(), chart.LeftAxis(), false, dlLine, 2, msCircle, 4, clRed,
                   clBlue, false, clNone, false);
    EXPECT_EQ(Lines(cut), (std::vector<Seg>{{W(1, 1), W(2, 2)}}));
    TRecordingCanvas bad;
    chart.DrawData(bad, m, 0, 2, 0, 5, chart.TopAxis(), chart.LeftAxis(), true, dlLine, 2, msCircle, 4, clRed,
                   clBlue, false, clNone, false);
    chart.DrawData(bad, TMtx(), 0, 1, 0, 5, chart.TopAxis(), chart.LeftAxis(), true, dlLine, 2, msCircle, 4,
                   clRed, clBlue, false, clNone, false);
    EXPECT_TRUE(bad.Calls.isEmpty());
}

TEST(ChartMatrix, LogarithmicAxisSkipsNonPositiveRows)
{
    TVXChart chart;
    chart.LeftAxis().SetLog(true);
    chart.LeftAxis().SetMin(0.01);
    chart.LeftAxis().SetMax(100); // four decades, 200 units each
    const TMtx m = Rows({{1, 0.1}, {2, 0.0}, {3, -1}, {4, 10}});
    TRecordingCanvas c;
    chart.DrawData(c, m, 0, 1, 0, 3, chart.TopAxis(), chart.LeftAxis(), true, dlLine, 2, msCircle, 4, clRed, clBlue,
                   false, clNone, true);
    // The origin lies at y = Min on a logarithmic axis: the plot's top edge.
    const std::vector<Seg> expected{{QPoint(100, 100), QPoint(180, 300)}, {QPoint(100, 100), QPoint(420, 700)}};
    EXPECT_EQ(Lines(c), expected);
    const auto markers = c.CallsOf(TCanvasOp::Ellipse);
    ASSERT_EQ(markers.size(), 2);
    EXPECT_EQ(markers[1].Rect, (TRect{416, 696, 424, 704}));
}

TEST(ChartMatrix, FilledHistogramInTheDischargePart)
{
    TVXChart chart;
    chart.SetQDiagram(true); // Q part: y from 660 to 900, inverted, 0..10
    TVXVertAxis &q = chart.QAxis();
    const TMtx m = Rows({{2, 5}, {NaN, 1}, {4, 2.5}, {6, NaN}});
    TRecordingCanvas c;
    chart.DrawData(c, m, 0, 1, 0, 3, chart.TopAxis(), q, false, dlHistogram, 2, msCircle, 4, clRed, clBlue, true,
                   clYellow, false);
    ExpectClippedTo(c, (TRect{100, 660, 900, 900}));
    // In the inverted Q part 0 lies at the bottom (900); 24 units per unit.
    const QPoint o(100, 900), p1(260, 780), p2(420, 840);
    const std::vector<Seg> expected{{o, {100, 780}}, {{100, 780}, p1}, {p1, {260, 840}}, {{260, 840}, p2},
                                    {p2, {420, 900}}};
    EXPECT_EQ(Lines(c), expected);
    const auto fills = c.CallsOf(TCanvasOp::FillRect);
    ASSERT_EQ(fills.size(), 2);
    EXPECT_EQ(fills[0].Rect, (TRect{100, 780, 260, 899}));
    EXPECT_EQ(fills[1].Rect, (TRect{260, 840, 420, 899}));
    EXPECT_EQ(fills[0].Brush.Color, clYellow);
    EXPECT_EQ(fills[0].Brush.Style, bsSolid);
}

TEST(ChartDepthProfile, StepsLineAndFill)
{
    TVXChart chart;
    chart.LeftAxis().SetMax(4.5);
    // Depths 1, 2 and 4: spans 0.5..1.5, 1.5..3 and 3..5, the last cut at 4.5.
    const TMtx m = Rows({{3, 1}, {5, 2}, {4, 4}});
    auto pt = [&](double x, double depth) { return chart.GetScreenPoint(x, depth, chart.TopAxis(), chart.LeftAxis()); };
    const QVector<QPoint> steps{pt(0, 0.5), pt(3, 0.5), pt(3, 1.5), pt(5, 1.5),
                                pt(5, 3),   pt(4, 3),   pt(4, 4.5), pt(0, 4.5)};
    for (bool fill : {false, true}) {
        SCOPED_TRACE(fill);
        TRecordingCanvas c;
        chart.DrawDataVert(c, m, 0, 1, 0, 2, chart.TopAxis(), chart.LeftAxis(), false, dlHistogram, 3, msCircle, 4,
                           clRed, clBlue, fill, clAqua);
        ExpectClippedTo(c, Plot);
        const auto drawn = c.CallsOf(fill ? TCanvasOp::Polygon : TCanvasOp::Polyline);
        ASSERT_EQ(drawn.size(), 1);
        EXPECT_EQ(drawn[0].Points, steps);
        EXPECT_EQ(drawn[0].Pen.Width, 3);
        EXPECT_EQ(drawn[0].Brush.Color, clAqua);
        EXPECT_TRUE(Lines(c).empty());
    }

    // A filled line profile: from the left edge at the first depth, down the
    // profile, back to the left edge at the last depth; the line skips the
    // invalid row without breaking.
    const TMtx g = Rows({{3, 1}, {NaN, 1.5}, {5, 2}, {4, 4}});
    TRecordingCanvas c;
    chart.DrawDataVert(c, g, 0, 1, 0, 3, chart.TopAxis(), chart.LeftAxis(), true, dlLine, 3, msCircle, 4, clRed,
                       clBlue, true, clAqua);
    const auto polygons = c.CallsOf(TCanvasOp::Polygon);
    ASSERT_EQ(polygons.size(), 1);
    EXPECT_EQ(polygons[0].Points, (QVector<QPoint>{pt(0, 1), pt(3, 1), pt(5, 2), pt(4, 4), pt(0, 4)}));
    EXPECT_EQ(Lines(c), (std::vector<Seg>{{pt(3, 1), pt(5, 2)}, {pt(5, 2), pt(4, 4)}}));
    EXPECT_EQ(c.CallsOf(TCanvasOp::Ellipse).size(), 3);
    EXPECT_EQ(c.Pen.Width, 1);

    // One row has no steps to draw.
    TRecordingCanvas one;
    chart.DrawDataVert(one, Rows({{3, 1}}), 0, 1, 0, 0, chart.TopAxis(), chart.LeftAxis(), false, dlHistogram, 3,
                       msCircle, 4, clRed, clBlue, true, clAqua);
    EXPECT_TRUE(one.CallsOf(TCanvasOp::Polygon).isEmpty());
}

TEST(ChartBars, OneBarPerValue)
{
    TVXChart chart;
    const double values[] = {2.5, NaN, 7.5};
    TRecordingCanvas c;
    c.Pen.Width = 7;
    chart.DrawBarData(c, values, chart.TopAxis(), 3, clLime);
    ExpectClippedTo(c, Plot);
    // Plot 800 high, three values: h = 800 / 6 = 133; bars at 1 and 3 of the left axis.
    const auto bars = c.CallsOf(TCanvasOp::Rectangle);
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(bars[0].Rect, (TRect{100, 180 - 66, 300, 180 + 66}));
    EXPECT_EQ(bars[1].Rect, (TRect{100, 340 - 66, 700, 340 + 66}));
    EXPECT_EQ(bars[0].Brush.Color, clLime);
    EXPECT_EQ(bars[0].Pen.Color, clBlack);
    EXPECT_EQ(c.Pen.Width, 3);

    TRecordingCanvas none;
    chart.DrawBarData(none, std::span<const double>(), chart.TopAxis(), 3, clLime);
    EXPECT_TRUE(none.Calls.isEmpty());
}

TEST(ChartLines, SegmentStraightAndVerticalLines)
{
    TVXChart chart;
    TRecordingCanvas c;
    c.Pen.Width = 4;
    chart.DrawLine(c, 1, 2, 3, 4, chart.TopAxis(), chart.LeftAxis(), psDash, 2, clRed);
    ExpectClippedTo(c, Plot);
    EXPECT_EQ(Lines(c), (std::vector<Seg>{{W(1, 2), W(3, 4)}}));
    EXPECT_EQ(c.Calls[1].Pen.Style, psDash);
    EXPECT_EQ(c.Calls[1].Pen.Width, 2);
    EXPECT_EQ(c.Pen.Width, 4);
    EXPECT_EQ(c.Pen.Style, psSolid);

    c.Clear();
    chart.DrawVerticalLine(c, 6, chart.TopAxis(), chart.LeftAxis(), clGreen, 3, psDot);
    EXPECT_EQ(Lines(c), (std::vector<Seg>{{W(6, 0), W(6, 10)}}));
    EXPECT_EQ(c.Calls[1].Pen.Style, psDot);
    EXPECT_EQ(c.Pen.Width, 4);
    EXPECT_EQ(c.Pen.Style, psSolid);

    // Ends the axes cannot show draw nothing.
    c.Clear();
    chart.DrawLine(c, 1, NaN, 3, 4, chart.TopAxis(), chart.LeftAxis(), psSolid, 2, clRed);
    chart.DrawVerticalLine(c, INFINITY, chart.TopAxis(), chart.LeftAxis(), clGreen, 3, psDot);
    chart.DrawStraightLine(c, NaN, 1, chart.TopAxis(), chart.LeftAxis(), clRed, 2);
    EXPECT_TRUE(c.Calls.isEmpty());

    // y' = a x' + b in axis space: on log-log axes 1..100 (400 units a
    // decade) the line log y = 2 log x - 1 runs from (1, 0.1) to (100, 1000).
    TVXChart log;
    for (TVXAxis *axis : {static_cast<TVXAxis *>(&log.TopAxis()), static_cast<TVXAxis *>(&log.LeftAxis())}) {
        axis->SetLog(true);
        axis->SetMin(1);
        axis->SetMax(100);
    }
    c.Clear();
    log.DrawStraightLine(c, 2, -1, log.TopAxis(), log.LeftAxis(), clRed, 2);
    EXPECT_EQ(Lines(c), (std::vector<Seg>{{QPoint(100, -300), QPoint(900, 1300)}}));
    EXPECT_EQ(c.Calls[1].Pen.Style, psSolid);
    EXPECT_EQ(c.Pen.Width, 4);

    // A line so steep that 10^y overflows at the axis's ends keeps finite
    // ends on its own course: it crosses the plot at x = 10, y rising
    // from 1 to 100 within 10^(2/a).
    c.Clear();
    const double a = 1e4;
    log.DrawStraightLine(c, a, -a, log.TopAxis(), log.LeftAxis(), clRed, 2);
    const auto lines = Lines(c);
    ASSERT_EQ(lines.size(), 1);
    const auto [p, q] = lines[0];
    EXPECT_EQ(p.x(), 500);
    EXPECT_EQ(q.x(), 500);
    EXPECT_LT(p.y(), 100);
    EXPECT_GT(q.y(), 900);
    // Wholly outside the plot: nothing.
    c.Clear();
    log.DrawStraightLine(c, 0, 50, log.TopAxis(), log.LeftAxis(), clRed, 2);
    EXPECT_TRUE(c.Calls.isEmpty());
}

TEST(ChartPOI, GuidesReachIntoTheMargins)
{
    TVXChart chart;
    TRecordingCanvas c;
    chart.DrawPOI(c, 5, 2.5);
    const std::vector<Seg> guides{{QPoint(90, 300), QPoint(500, 300)}, {QPoint(500, 300), QPoint(500, 90)}};
    EXPECT_EQ(Lines(c), guides);
    EXPECT_EQ(c.Calls[0].Pen.Color, clGray);
    EXPECT_EQ(c.Calls[0].Pen.Width, 5);
    const auto circle = c.CallsOf(TCanvasOp::Ellipse);
    ASSERT_EQ(circle.size(), 1);
    EXPECT_EQ(circle[0].Rect, (TRect{490, 290, 510, 310}));
    EXPECT_EQ(circle[0].Brush.Color, clGray);
    EXPECT_TRUE(c.CallsOf(TCanvasOp::PushClip).isEmpty());

    c.Clear();
    chart.DrawPOI(c, NaN, 1);
    EXPECT_TRUE(c.Calls.isEmpty());
}

namespace {

struct LegendFixture {
    std::vector<TPointerStyle> styles;
    std::vector<TLegendItem> items;
    explicit LegendFixture(int n)
    {
        styles.reserve(n);
        for (int i = 0; i < n; ++i)
            styles.emplace_back(RGB(10 * i, 0, 0), 5, i % 2 ? msCircle : msRectangle);
        for (int i = 0; i < n; ++i)
            items.push_back(TLegendItem{QStringLiteral("Well %1").arg(i), &styles[i]});
    }
};

} // namespace

TEST(ChartLegend, HorizontalRows)
{
    TVXChart chart;
    chart.SetLegendVisible(true);
    LegendFixture f(6);
    // The legend font, 9 pt, is 32 units high on the recording canvas.
    const int th = 32;

    TRecordingCanvas c;
    chart.DrawLegend(c, f.items, true, 3);
    EXPECT_EQ(c.Font.Name, QStringLiteral("Verdana"));
    EXPECT_EQ(c.Font.Height, -th);
    // Two rows of up to four columns 200 wide at the bottom.
    const int y0 = 1000 - 2 * (th + 10) - 10;
    EXPECT_EQ(TextAt(c, "Well 0"), QPoint(100 + 60, y0));
    EXPECT_EQ(TextAt(c, "Well 3"), QPoint(700 + 60, y0));
    EXPECT_EQ(TextAt(c, "Well 5"), QPoint(300 + 60, y0 + th + 10));
    // Entry 1: its sample line in its colour, then its marker on the line's middle.
    const auto lines = c.CallsOf(TCanvasOp::Line);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[1].Points, (QVector<QPoint>{{300, y0 + 16}, {340, y0 + 16}}));
    EXPECT_EQ(lines[1].Pen.Color, RGB(10, 0, 0));
    EXPECT_EQ(lines[1].Pen.Width, 3);
    EXPECT_EQ(c.CallsOf(TCanvasOp::Ellipse)[0].Rect, (TRect{315, y0 + 11, 325, y0 + 21}));
    for (const TCanvasCall &t : c.CallsOf(TCanvasOp::Text))
        EXPECT_EQ(t.Brush.Style, bsClear);

    // Without lines the marker stands at the entry's start and the text
    // follows it; at the top the first row starts at 10.
    chart.SetLegendPosition(akTop);
    c.Clear();
    chart.DrawLegend(c, f.items, false, 3);
    EXPECT_TRUE(c.CallsOf(TCanvasOp::Line).isEmpty());
    EXPECT_EQ(c.CallsOf(TCanvasOp::Rectangle)[0].Rect, (TRect{95, 10 + 11, 105, 10 + 21}));
    EXPECT_EQ(TextAt(c, "Well 0"), QPoint(100 + 5 + 10 + 10, 10));
    EXPECT_EQ(TextAt(c, "Well 4"), QPoint(100 + 25, 10 + th + 10));
}

TEST(ChartLegend, VerticalColumnsAndHiddenLegend)
{
    TVXChart chart;
    chart.SetLegendVisible(true);
    chart.SetLegendPosition(akRight);
    chart.SetLegendRows(5);
    chart.SetMarginRight(400);
    chart.SetMarginLeft(400);
    LegendFixture f(7);
    const int rh = 32 + 10;
    TRecordingCanvas c;
    chart.DrawLegend(c, f.items, true, 2);
    // Two columns in the right margin, 400 / 2 apart, filled column by column.
    EXPECT_EQ(TextAt(c, "Well 0"), QPoint(630 + 50, 100));
    EXPECT_EQ(TextAt(c, "Well 4"), QPoint(630 + 50, 100 + 4 * rh));
    EXPECT_EQ(TextAt(c, "Well 5"), QPoint(830 + 50, 100));
    EXPECT_EQ(c.CallsOf(TCanvasOp::Line)[0].Points, (QVector<QPoint>{{630, 100 + 21}, {670, 100 + 21}}));

    chart.SetLegendPosition(akLeft);
    c.Clear();
    chart.DrawLegend(c, f.items, false, 2);
    EXPECT_EQ(TextAt(c, "Well 0"), QPoint(10 + 15, 100));
    EXPECT_EQ(TextAt(c, "Well 6"), QPoint(210 + 15, 100 + rh));

    // Hidden: nothing drawn, but the legend font is on the canvas.
    chart.SetLegendVisible(false);
    TRecordingCanvas hidden;
    chart.DrawLegend(hidden, f.items, true, 2);
    EXPECT_TRUE(hidden.Calls.isEmpty());
    EXPECT_EQ(hidden.Font.Name, QStringLiteral("Verdana"));
    // No items: not even the font.
    TRecordingCanvas empty;
    chart.DrawLegend(empty, std::span<const TLegendItem>(), true, 2);
    EXPECT_EQ(empty.Font, TCanvasFont());
}

// Texts wider than their column wrap above or below the plot and are
// shortened beside it, so that no entry runs into the next one or out of
// the chart; a line-only style draws its line before its text, also
// without sample lines.
TEST(ChartLegend, NothingOverlapsOrLeavesTheChart)
{
    struct Case {
        TAnchorKind position;
        bool withLines;
    };
    const Case cases[] = {{akBottom, true}, {akBottom, false}, {akTop, false}, {akRight, true}, {akLeft, false}};
    std::vector<TPointerStyle> styles = {TPointerStyle(clRed, 5, msCircle), TPointerStyle(clBlue, 4, msLineOnly),
                                         TPointerStyle(clGreen, 6, msRectangle)};
    std::vector<TLegendItem> items;
    for (int i = 0; i < 9; ++i)
        items.push_back(TLegendItem{QStringLiteral("Observation well number %1 (Derivative)").arg(i),
                                    &styles[std::size_t(i % 3)]});
    for (const Case &k : cases) {
        SCOPED_TRACE(int(k.position));
        SCOPED_TRACE(k.withLines);
        TVXChart chart;
        chart.SetLegendVisible(true);
        chart.SetLegendPosition(k.position);
        chart.SetLegendRows(3);
        chart.SetMarginLeft(250);
        chart.SetMarginRight(250);
        TRecordingCanvas c;
        chart.DrawLegend(c, items, k.withLines, 2);
        // Boxes of every text and mark drawn, one per entry in order.
        struct Box {
            int left, right, top, bottom;
        };
        std::vector<Box> boxes;
        for (const TCanvasCall &call : c.Calls) {
            Box b{};
            if (call.Op == TCanvasOp::Text) {
                // The box the text covers at the size it is set in: an entry
                // may be set smaller before it is shortened.
                b = {call.DeviceBox.Left, call.DeviceBox.Right, call.DeviceBox.Top, call.DeviceBox.Bottom};
            } else if (call.Op == TCanvasOp::Line) {
                const int half = call.Pen.Width / 2;
                b = {std::min(call.Points[0].x(), call.Points[1].x()) - half,
                     std::max(call.Points[0].x(), call.Points[1].x()) + half, call.Points[0].y() - half,
                     call.Points[0].y() + half};
            } else if (call.Op == TCanvasOp::Ellipse || call.Op == TCanvasOp::Rectangle) {
                b = {call.Rect.Left, call.Rect.Right, call.Rect.Top, call.Rect.Bottom};
            } else {
                continue;
            }
            EXPECT_GE(b.left, 0);
            EXPECT_LE(b.right, 1000);
            boxes.push_back(b);
        }
        if (k.position == akTop || k.position == akBottom) {
            // Across the plot an entry wider than its column wraps: its
            // lines, read in order, give every text whole.
            QStringList lines, texts;
            for (const TCanvasCall &t : c.CallsOf(TCanvasOp::Text))
                lines << t.Text;
            for (const TLegendItem &item : items)
                texts << item.Text;
            EXPECT_EQ(lines.join(u' '), texts.join(u' '));
            EXPECT_GT(lines.size(), qsizetype(items.size()));
        } else {
            ASSERT_EQ(c.CallsOf(TCanvasOp::Text).size(), items.size());
            for (const TCanvasCall &t : c.CallsOf(TCanvasOp::Text))
                EXPECT_TRUE(t.Text.startsWith(QStringLiteral("Obs"))) << t.Text.toStdString();
        }
        // A text overlaps no mark or text of another entry.
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box &a = boxes[i], &b = boxes[j];
                const bool overlap = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
                // A sample line and its own marker share their place.
                const bool sameMark = a.top < b.bottom && b.top < a.bottom && std::abs(a.left - b.left) <= 30 &&
                                      a.right - a.left <= 60 && b.right - b.left <= 60;
                EXPECT_FALSE(overlap && !sameMark) << i << " " << j;
            }
    }
}

// A dense series on a device of one pixel per 10 chart units: the line
// passes at most four points of each device column to the canvas, keeps the
// first and the last point and the vertical extent of every column, and
// still breaks at gaps; markers come once per device position.
TEST(ChartMatrix, DenseSeriesDrawnPerDeviceColumn)
{
    TVXChart chart;
    const int n = 20000;
    TMtx m(n, 2);
    for (int i = 0; i < n; ++i) {
        m(i, 0) = 10.0 * i / (n - 1);
        m(i, 1) = i >= n / 2 && i < n / 2 + 200 ? NaN : 5 + 4 * std::sin(i * 0.37) * std::cos(i * 0.0011);
    }
    TRecordingCanvas c;
    c.SetWindowExt(10, 10);
    c.SetViewportExt(1, 1);
    auto column = [](int x) { return int(std::floor(x / 10.0)); };

    chart.DrawData(c, m, 0, 1, 0, n - 1, chart.TopAxis(), chart.LeftAxis(), false, dlLine, 2, msCircle, 4, clRed,
                   clBlue, false, clNone, false);
    // The chain of vertices: every line starts where the last one ended,
    // except at the gap.
    const auto lines = Lines(c);
    ASSERT_FALSE(lines.empty());
    std::vector<std::vector<QPoint>> runs{{lines[0].first}};
    for (const Seg &s : lines) {
        if (s.first != runs.back().back())
            runs.push_back({s.first});
        runs.back().push_back(s.second);
    }
    ASSERT_EQ(runs.size(), 2u);
    // Expected per-column extents from every point of each run.
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        const int from = r == 0 ? 0 : n / 2 + 200, to = r == 0 ? n / 2 - 1 : n - 1;
        std::map<int, std::pair<int, int>> want, got;
        std::map<int, int> count;
        auto extend = [](std::map<int, std::pair<int, int>> &e, QPoint p, int col) {
            auto [it, fresh] = e.try_emplace(col, p.y(), p.y());
            if (!fresh)
                it->second = {std::min(it->second.first, p.y()), std::max(it->second.second, p.y())};
        };
        for (int i = from; i <= to; ++i) {
            const QPoint p = chart.GetScreenPoint(m(i, 0), m(i, 1), chart.TopAxis(), chart.LeftAxis());
            extend(want, p, column(p.x()));
        }
        for (const QPoint &p : runs[std::size_t(r)]) {
            extend(got, p, column(p.x()));
            ++count[column(p.x())];
        }
        EXPECT_EQ(got, want);
        for (const auto &[col, k] : count)
            EXPECT_LE(k, 4) << col;
        EXPECT_EQ(runs[std::size_t(r)].front(),
                  chart.GetScreenPoint(m(from, 0), m(from, 1), chart.TopAxis(), chart.LeftAxis()));
        EXPECT_EQ(runs[std::size_t(r)].back(),
                  chart.GetScreenPoint(m(to, 0), m(to, 1), chart.TopAxis(), chart.LeftAxis()));
    }

    // Markers: one per distinct device position.
    c.Clear();
    chart.DrawData(c, m, 0, 1, 0, n - 1, chart.TopAxis(), chart.LeftAxis(), true, dlNone, 2, msCircle, 4, clRed,
                   clBlue, false, clNone, false);
    std::set<std::pair<int, int>> cells;
    for (int i = 0; i < n; ++i)
        if (std::isfinite(m(i, 1))) {
            const QPoint p = chart.GetScreenPoint(m(i, 0), m(i, 1), chart.TopAxis(), chart.LeftAxis());
            cells.insert({column(p.x()), column(p.y())});
        }
    std::set<std::pair<int, int>> drawn;
    for (const TCanvasCall &e : c.CallsOf(TCanvasOp::Ellipse))
        EXPECT_TRUE(drawn.insert({column(e.Rect.Left + 4), column(e.Rect.Top + 4)}).second);
    EXPECT_EQ(drawn, cells);
}

// The outline of a histogram: steps up or down at the x of the row before,
// from and back to the origin's level; invalid rows are passed over. Rows in
// columns of their own give every step; a dense series passes a few per
// device column and keeps each column's vertical extent.
TEST(ChartMatrix, HistogramOutlineStepsAndThinsPerDeviceColumn)
{
    TVXChart chart;
    const TMtx sparse = Rows({{2, 5}, {NaN, 1}, {4, 2.5}, {6, NaN}, {7, 1}});
    TRecordingCanvas c;
    chart.DrawData(c, sparse, 0, 1, 0, 4, chart.TopAxis(), chart.LeftAxis(), false, dlHistogram, 2, msCircle, 4,
                   clRed, clBlue, false, clNone, false);
    ExpectClippedTo(c, Plot);
    const QPoint o = W(0, 0), p1 = W(2, 5), p2 = W(4, 2.5), p3 = W(7, 1);
    const std::vector<Seg> expected{{o, {o.x(), p1.y()}},        {{o.x(), p1.y()}, p1}, {p1, {p1.x(), p2.y()}},
                                    {{p1.x(), p2.y()}, p2},      {p2, {p2.x(), p3.y()}}, {{p2.x(), p3.y()}, p3},
                                    {p3, {p3.x(), o.y()}}};
    EXPECT_EQ(Lines(c), expected);
    EXPECT_TRUE(c.CallsOf(TCanvasOp::FillRect).isEmpty());

    // Dense: one device pixel per 10 chart units.
    const int n = 20000;
    TMtx m(n, 2);
    for (int i = 0; i < n; ++i) {
        m(i, 0) = 0.5 + 9.0 * i / (n - 1);
        m(i, 1) = i >= n / 2 && i < n / 2 + 200 ? NaN : 5 + 4 * std::sin(i * 0.37) * std::cos(i * 0.0011);
    }
    TRecordingCanvas d;
    d.SetWindowExt(10, 10);
    d.SetViewportExt(1, 1);
    chart.DrawData(d, m, 0, 1, 0, n - 1, chart.TopAxis(), chart.LeftAxis(), false, dlHistogram, 2, msCircle, 4,
                   clRed, clBlue, false, clNone, false);
    auto column = [](int x) { return int(std::floor(x / 10.0)); };
    using TExtents = std::map<int, std::pair<int, int>>;
    auto extend = [&](TExtents &e, QPoint p) {
        auto [it, fresh] = e.try_emplace(column(p.x()), p.y(), p.y());
        if (!fresh)
            it->second = {std::min(it->second.first, p.y()), std::max(it->second.second, p.y())};
    };
    // The vertices of the unthinned outline.
    TExtents want;
    QPoint q = o;
    extend(want, o);
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(m(i, 1)))
            continue;
        const QPoint p = chart.GetScreenPoint(m(i, 0), m(i, 1), chart.TopAxis(), chart.LeftAxis());
        extend(want, QPoint(q.x(), p.y()));
        extend(want, p);
        q = p;
    }
    extend(want, QPoint(q.x(), o.y()));

    const auto lines = Lines(d);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().first, o);
    EXPECT_EQ(lines.back().second, QPoint(q.x(), o.y()));
    TExtents got;
    std::map<int, int> count;
    extend(got, lines.front().first);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const Seg &s = lines[k];
        EXPECT_TRUE(s.first.x() == s.second.x() || s.first.y() == s.second.y()) << k;
        if (k > 0) {
            EXPECT_EQ(s.first, lines[k - 1].second) << k; // one unbroken outline
        }
        extend(got, s.second);
        ++count[column(s.second.x())];
    }
    EXPECT_EQ(got, want);
    EXPECT_LT(lines.size(), std::size_t(n / 10));
    for (const auto &[col, k] : count)
        EXPECT_LE(k, 10) << col;
}
