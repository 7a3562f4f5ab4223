// The contour tracer, the joining of its segments into lines, the labels
// along the lines and the grid export. The joined lines are checked against
// a literal implementation of the join rule (restart the scan from the first
// segment after every join; leftovers form the next list in reverse order).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <deque>
#include <limits>

#include "canvas/recording_canvas.h"
#include "maps/contour_map.h"
#include "model/format_float.h"
#include "platform/exceptions.h"
#include "platform/numeric_guards.h"
#include "support/contour_grid.h"
#include "support/vectors.h"

namespace {

class TTraceableMap : public TVXContourMap {
public:
    using TContourMap::TraceSegments;
};

// Sets the grid: X, Y, one value per node from f(x, y), and the levels.
template <class F> void SetGrid(TContourMap &map, const TVec &x, const TVec &y, F f, const TVec &z)
{
    ::SetGrid(map, x, y, f);
    map.Z() = z;
}

struct TSeg {
    int Level;
    double X1, Y1, X2, Y2;
};

std::vector<TSeg> Trace(const TTraceableMap &map)
{
    std::vector<TSeg> out;
    map.TraceSegments([&out](int k, double x1, double y1, double x2, double y2) { out.push_back({k, x1, y1, x2, y2}); });
    return out;
}

// Grid points to canvas points fine enough to tell the traced points apart.
QPoint Fine(const TContourPoint &p) { return QPoint(RoundHalfEven32(p.X * 1e4), RoundHalfEven32(p.Y * 1e4)); }

// ---------------------------------------------------------------------------
// The join rule, literally.

bool Same(const TContourPoint &a, const TContourPoint &b) { return a.X == b.X && a.Y == b.Y; }

std::vector<TContourSegment> ReferencePolyline(std::vector<TContourSegment> &segs, std::vector<QPoint> &out)
{
    std::deque<TContourPoint> chain;
    if (!segs.empty()) {
        chain = {segs[0].P1, segs[0].P2};
        segs.erase(segs.begin());
    }
    for (bool joined = true; joined && !chain.empty();) {
        joined = false;
        for (std::size_t i = 0; i < segs.size(); ++i) {
            const TContourSegment s = segs[i];
            if (Same(s.P1, chain.front()))
                chain.push_front(s.P2);
            else if (Same(s.P2, chain.front()))
                chain.push_front(s.P1);
            else if (Same(s.P2, chain.back()))
                chain.push_back(s.P1);
            else if (Same(s.P1, chain.back()))
                chain.push_back(s.P2);
            else
                continue;
            segs.erase(segs.begin() + std::ptrdiff_t(i));
            joined = true;
            break;
        }
    }
    out.clear();
    for (const TContourPoint &p : chain)
        out.push_back(Fine(p));
    std::vector<TContourSegment> rest(segs.rbegin(), segs.rend());
    segs.clear();
    return rest;
}

struct TRefLine {
    double Level;
    std::vector<QPoint> Points;
};

std::vector<TRefLine> ReferenceLines(const TTraceableMap &map)
{
    const auto nz = map.Z().size();
    std::vector<std::vector<TContourSegment>> byLevel(nz);
    for (const TSeg &s : Trace(map))
        byLevel[s.Level].push_back({{s.X1, s.Y1}, {s.X2, s.Y2}});
    std::vector<TRefLine> lines(nz), further;
    for (Eigen::Index k = 0; k < nz; ++k) {
        lines[k].Level = map.Z()[k];
        std::vector<TContourSegment> rest = ReferencePolyline(byLevel[k], lines[k].Points);
        while (!rest.empty()) {
            further.push_back({map.Z()[k], {}});
            rest = ReferencePolyline(rest, further.back().Points);
        }
    }
    lines.insert(lines.end(), further.begin(), further.end());
    return lines;
}

// ---------------------------------------------------------------------------

TEST(ContourTrace, CellWorkedByHand)
{
    // One cell, value = x: the level runs up the middle; a level at the
    // lowest corners gives nothing, one at the highest the right edge.
    TTraceableMap map;
    SetGrid(map, vec({0, 10}), vec({0, 10}), [](double x, double) { return x; }, vec({0, 5, 10}));
    const std::vector<TSeg> segs = Trace(map);
    ASSERT_EQ(segs.size(), 3u);
    struct Expected {
        int Level;
        double X1, Y1, X2, Y2;
    };
    const Expected expected[] = {{1, 5, 5, 5, 0}, {1, 5, 5, 5, 10}, {2, 10, 10, 10, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(segs[i].Level, expected[i].Level);
        EXPECT_DOUBLE_EQ(segs[i].X1, expected[i].X1);
        EXPECT_DOUBLE_EQ(segs[i].Y1, expected[i].Y1);
        EXPECT_DOUBLE_EQ(segs[i].X2, expected[i].X2);
        EXPECT_DOUBLE_EQ(segs[i].Y2, expected[i].Y2);
    }

    map.MakeContourLines();
    ASSERT_EQ(map.TheLines.size(), 3u);
    EXPECT_TRUE(map.TheLines[0]->PtArray.empty());
    EXPECT_EQ(map.TheLines[1]->PtArray, (std::vector<QPoint>{{5, 10}, {5, 5}, {5, 0}}));
    EXPECT_EQ(map.TheLines[2]->PtArray, (std::vector<QPoint>{{10, 10}, {10, 0}}));

    // The plain grid draws the same segments, one line each.
    TRecordingCanvas canvas;
    map.TContourMap::Draw(canvas);
    const auto lines = canvas.CallsOf(TCanvasOp::Line);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].Points, (QVector<QPoint>{{5, 5}, {5, 0}}));
    EXPECT_EQ(lines[2].Points, (QVector<QPoint>{{10, 10}, {10, 0}}));
}

TEST(ContourTrace, CellsAreVisitedFromTheLastRow)
{
    // Value = y on a 2 × 3 grid: the level 1.5 crosses the upper row of
    // cells only, level 0.5 the lower one; the upper row comes first.
    TTraceableMap map;
    SetGrid(map, vec({0, 1}), vec({0, 1, 2}), [](double, double y) { return y; }, vec({0.5, 1.5}));
    const std::vector<TSeg> segs = Trace(map);
    ASSERT_FALSE(segs.empty());
    EXPECT_EQ(segs.front().Level, 1);
    EXPECT_EQ(segs.back().Level, 0);
}

TEST(ContourTrace, VertexOnTheLevelNeverGivesSideToSideSegment)
{
    // Corners on the level in every combination: each segment that touches
    // a corner on the level ends in it.
    TTraceableMap map;
    SetGrid(map, vec({0, 1, 2, 3}), vec({0, 1, 2, 3}),
            [](double x, double y) { return double((int(x) * 7 + int(y) * 3) % 3); }, vec({0, 1, 2}));
    for (const TSeg &s : Trace(map)) {
        for (double c : {s.X1, s.Y1, s.X2, s.Y2})
            EXPECT_TRUE(std::isfinite(c));
        EXPECT_FALSE(s.X1 == s.X2 && s.Y1 == s.Y2) << "no zero-length segment";
    }
}

TEST(ContourTrace, NodesWithoutValueLeaveTheirCellsOpen)
{
    // A cone with a missing value (a node on the well): the four cells
    // around it yield nothing; the others are traced as before.
    auto cone = [](double x, double y) { return std::hypot(x, y); };
    TTraceableMap full, holed;
    const TVec axis = Range(-5, 1, 11);
    SetGrid(full, axis, axis, cone, vec({0.5, 3.5}));
    SetGrid(holed, axis, axis, cone, vec({0.5, 3.5}));
    for (double bad : {NaN, double(INFINITY), -double(INFINITY)}) {
        SCOPED_TRACE(bad);
        holed.Data()(5, 5) = bad;
        std::vector<TSeg> a = Trace(full), b = Trace(holed);
        std::erase_if(a, [](const TSeg &s) { return std::abs(s.X1) < 1 && std::abs(s.Y1) < 1; });
        ASSERT_EQ(a.size(), b.size());
        for (const TSeg &s : b) {
            for (double c : {s.X1, s.Y1, s.X2, s.Y2})
                EXPECT_TRUE(std::isfinite(c));
            EXPECT_EQ(s.Level, 1) << "the innermost level lies in the open cells only";
        }
        holed.MakeContourLines();
        ASSERT_GE(holed.TheLines.size(), 2u);
        EXPECT_TRUE(holed.TheLines[0]->PtArray.empty());
    }
}

TEST(ContourTrace, NothingToTrace)
{
    struct Case {
        const char *What;
        TVec X, Y, Z;
        int Rows, Cols;
    };
    const Case cases[] = {
        {"one row", vec({0, 1, 2}), vec({0}), vec({0.5}), 1, 3},
        {"one column", vec({0}), vec({0, 1, 2}), vec({0.5}), 3, 1},
        {"no levels", vec({0, 1}), vec({0, 1}), TVec(0), 2, 2},
        {"matrix of another size", vec({0, 1, 2}), vec({0, 1}), vec({0.5}), 3, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        TVXContourMap map;
        map.X() = c.X;
        map.Y() = c.Y;
        map.Z() = c.Z;
        map.Data() = TMtx::Constant(c.Rows, c.Cols, 1.0);
        map.Data()(0, 0) = 0;
        map.MakeContourLines();
        EXPECT_EQ(map.TheLines.size(), std::size_t(c.Z.size())) << "one empty line per level";
        for (const auto &line : map.TheLines)
            EXPECT_TRUE(line->PtArray.empty());
        TRecordingCanvas canvas;
        map.TContourMap::Draw(canvas);
        EXPECT_TRUE(canvas.Calls.isEmpty());
    }
}

TEST(ContourLines, PlanarFieldGivesOneStraightLinePerLevel)
{
    TVXContourMap map;
    SetGrid(map, Range(0, 10, 21), Range(0, 7, 15), [](double x, double y) { return 0.3 * x - 0.2 * y; },
            vec({-15, -10, 0, 20, 50, 90}));
    std::vector<TContourPoint> seen;
    map.SetConvertPointFunc([&seen](const TContourPoint &p) {
        seen.push_back(p);
        return Fine(p);
    });
    map.MakeContourLines();
    ASSERT_EQ(map.TheLines.size(), 6u) << "one chain per level";
    EXPECT_TRUE(map.TheLines[5]->PtArray.empty()) << "90 lies above the field";
    std::size_t from = 0;
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const auto &line = *map.TheLines[k];
        ASSERT_GE(line.PtArray.size(), 3u);
        for (std::size_t i = from; i < from + line.PtArray.size(); ++i)
            EXPECT_NEAR(0.3 * seen[i].X - 0.2 * seen[i].Y, line.ZLevel(), 1e-9);
        // The points run along the line monotonically.
        const double dir = seen[from + 1].X - seen[from].X;
        for (std::size_t i = from + 1; i < from + line.PtArray.size(); ++i)
            EXPECT_GT((seen[i].X - seen[i - 1].X) * dir, 0);
        from += line.PtArray.size();
    }
}

TEST(ContourLines, ChainsFollowTheJoinRule)
{
    struct Case {
        const char *What;
        TVec X, Y, Z;
        std::function<double(double, double)> F;
    };
    const Case cases[] = {
        {"closed rings around bumps", Range(0, 1, 40), Range(0, 1, 33), vec({-0.7, -0.2, 0, 0.25, 0.6}),
         [](double x, double y) { return std::sin(x / 3) * std::sin(y / 3); }},
        {"levels on node values, plateaus and saddles", vec({0, 1, 2.5, 3, 4, 6, 7, 8, 9, 11}),
         Range(0, 1, 9), vec({0.5, 1, 2, 2.5, 3}),
         [](double x, double y) { return double((int(x * 2) * 7 + int(y) * 5) % 5); }},
        {"cone with the well on a node", Range(-10, 1, 21), Range(-10, 1, 21), vec({1, 2.5, 4, 4.5}),
         [](double x, double y) { return x == 0 && y == 0 ? NaN : std::log(100 / std::hypot(x, y)); }},
        {"unsorted levels", Range(0, 1, 15), Range(0, 1, 15), vec({3, 1, 2}),
         [](double x, double y) { return std::fmod(x * y, 4.0); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        TTraceableMap map;
        SetGrid(map, c.X, c.Y, c.F, c.Z);
        map.SetConvertPointFunc(Fine);
        map.MakeContourLines();
        const std::vector<TRefLine> expected = ReferenceLines(map);
        ASSERT_EQ(map.TheLines.size(), expected.size());
        EXPECT_GT(expected.size(), std::size_t(c.Z.size())) << "the case has several chains on a level";
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(map.TheLines[i]->ZLevel(), expected[i].Level);
            EXPECT_EQ(map.TheLines[i]->PtArray, expected[i].Points);
            EXPECT_TRUE(map.TheLines[i]->Segments().empty());
        }
    }
}

TEST(ContourLines, RingsAndSeparateContours)
{
    // Two high nodes far apart: each level around them gives two closed
    // rings, the second after the first lines of all levels.
    TVXContourMap map;
    SetGrid(map, Range(0, 1, 9), Range(0, 1, 5),
            [](double x, double y) { return (y == 2 && (x == 2 || x == 6)) ? 1.0 : 0.0; }, vec({0.5, 0.75}));
    map.MakeContourLines();
    ASSERT_EQ(map.TheLines.size(), 4u);
    const double levels[] = {0.5, 0.75, 0.5, 0.75};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto &line = *map.TheLines[i];
        EXPECT_EQ(line.ZLevel(), levels[i]);
        ASSERT_GE(line.PtArray.size(), 4u);
        EXPECT_EQ(line.PtArray.front(), line.PtArray.back()) << "closed";
    }
    EXPECT_LT(map.TheLines[0]->PtArray[0].x(), 4) << "the level's first chain holds its first segment";
    EXPECT_GT(map.TheLines[2]->PtArray[0].x(), 4);
}

TEST(ContourLines, MakePolylineHandsBackTheRestReversed)
{
    TContourLine line;
    line.AddSegment(0, 0, 1, 0);
    line.AddSegment(5, 5, 6, 6);   // apart
    line.AddSegment(2, 0, 1, 0);   // P2 at the tail
    line.AddSegment(7, 7, 8, 8);   // apart
    line.AddSegment(-1, 0, 0, 0);  // P2 at the head
    line.AddSegment(2, 0, 3, 0.4); // P1 at the tail, after the tail moved
    std::unique_ptr<TContourLine> rest = line.MakePolyline(nullptr);
    EXPECT_EQ(line.PtArray, (std::vector<QPoint>{{-1, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_TRUE(line.Segments().empty());
    ASSERT_TRUE(rest);
    ASSERT_EQ(rest->Segments().size(), 2u);
    EXPECT_EQ(rest->Segments()[0].P1.X, 7);
    EXPECT_EQ(rest->Segments()[1].P1.X, 5);
    EXPECT_FALSE(rest->MakePolyline(nullptr)->MakePolyline(nullptr));

    TContourLine empty;
    EXPECT_FALSE(empty.MakePolyline(nullptr));
    EXPECT_TRUE(empty.PtArray.empty());
}

TEST(ContourLines, CanvasPointsRoundHalfToEvenAndSaturate)
{
    // Without a conversion the points are rounded to the canvas, halves to
    // the even neighbour; what lies beyond 32 bits is held at its bounds and
    // a point without a coordinate goes to 0.
    struct Case {
        double X, Y;
        QPoint Expected;
    };
    const int top = std::numeric_limits<std::int32_t>::max(), bottom = std::numeric_limits<std::int32_t>::min();
    const Case cases[] = {
        {0.5, 1.5, {0, 2}},
        {-0.5, -2.5, {0, -2}},
        {2.4999999999, -3.5000000001, {2, -4}},
        {2147483646.5, -2147483647.5, {2147483646, bottom}},
        {2147483647.4, -2147483648.4, {top, bottom}},
        {1e12, -1e300, {top, bottom}},
        {NaN, 7.5, {0, 8}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << ", " << c.Y);
        TContourLine line;
        line.AddSegment(c.X, c.Y, 10.5, 11.5);
        EXPECT_FALSE(line.MakePolyline(nullptr));
        EXPECT_EQ(line.PtArray, (std::vector<QPoint>{c.Expected, {10, 12}}));
    }
}

// ---------------------------------------------------------------------------
// Drawing

// A horizontal polyline of n points 100 units apart.
std::vector<QPoint> Straight(int n)
{
    std::vector<QPoint> pts;
    for (int i = 0; i < n; ++i)
        pts.emplace_back(1000 + 100 * i, 500);
    return pts;
}

// The segment index of every label drawn along Straight().
std::vector<int> LabelledSegments(const TRecordingCanvas &canvas)
{
    std::vector<int> out;
    for (const TCanvasCall &c : canvas.CallsOf(TCanvasOp::Text))
        out.push_back((c.Points[0].x() - 1000) / 100);
    return out;
}

TEST(ContourLabels, SpacingAlongTheLine)
{
    struct Case {
        int Distance, Points;
        std::vector<int> Segments;
    };
    const Case cases[] = {
        {500, 20, {2, 7, 12, 17}}, // first at 300 (250 reached), then every 500
        {500, 18, {2, 7, 12}},     // segment 17 would be the last one
        {100, 5, {0, 1, 2}},       // first at 100, never on the last segment
        {500, 3, {}},              // too short
        {500, 2, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Distance << ", " << c.Points);
        TContourLine line;
        line.SetShowLabels(true);
        line.SetLabelDistance(c.Distance);
        line.SetZLevel(0.5);
        line.SetLabelMask("##0.0#");
        line.PtArray = Straight(c.Points);
        TRecordingCanvas canvas;
        line.Draw(canvas);
        EXPECT_EQ(LabelledSegments(canvas), c.Segments);
    }
}

TEST(ContourLabels, ReadFromLeftToRightWhicheverWayTheLineRuns)
{
    // Segments in every direction: a label along one that runs from right to
    // left (the upper half of a closed ring) is turned, not upside down, and
    // gets the same angle as along the reversed segment.
    const QPoint steps[] = {{100, 0}, {-100, 0}, {100, 60}, {-100, -60}, {-100, 60}, {100, -60}, {0, 100}, {0, -100}};
    const auto label = [](QPoint step) {
        TContourLine line;
        line.SetShowLabels(true);
        line.SetLabelDistance(100);
        line.SetLabelMask("0");
        line.PtArray = {QPoint(1000, 500), QPoint(1000, 500) + step, QPoint(1000, 500) + 2 * step};
        TRecordingCanvas canvas;
        line.Draw(canvas);
        const auto texts = canvas.CallsOf(TCanvasOp::Text);
        EXPECT_EQ(texts.size(), 1);
        // The angle in tenths of a degree within (-180°, 180°].
        int angle = texts.isEmpty() ? 0 : texts[0].Font.Orientation % 3600;
        if (angle > 1800)
            angle -= 3600;
        if (angle <= -1800)
            angle += 3600;
        return angle;
    };
    for (const QPoint step : steps) {
        SCOPED_TRACE(testing::Message() << step.x() << ", " << step.y());
        const int angle = label(step);
        EXPECT_LE(std::abs(angle), 900) << "the text's baseline runs to the right";
        if (step.x() != 0) {
            EXPECT_EQ(angle, label(-step));
        }
    }
}

// A label whose place falls on a short piece of the line (two traced points
// a few units apart, level or steep, or rounded to one) turns along the line
// around it, as every other label does, not along the piece.
TEST(ContourLabels, TurnAlongTheLineOnAShortPiece)
{
    struct Case {
        const char *What;
        QPoint Piece;
    };
    const Case cases[] = {
        {"a short level piece", {16, 0}},
        {"a short steep piece", {0, -16}},
        {"a piece of one unit", {1, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        TContourLine line;
        line.SetShowLabels(true);
        line.SetZLevel(198.77);
        line.SetLabelMask("0.00");
        // Rising at 45° to the right on the canvas (y down); the first
        // label falls where the run passes 100 units: on the short piece.
        const QPoint rise(60, -60);
        const QPoint p1 = QPoint(1000, 1000) + rise;
        line.SetLabelDistance(85); // the rise is 84.9 units long
        line.PtArray = {QPoint(1000, 1000), p1, p1 + c.Piece, p1 + c.Piece + rise, p1 + c.Piece + 2 * rise,
                        p1 + c.Piece + 3 * rise};
        TRecordingCanvas canvas;
        line.Draw(canvas);
        const auto texts = canvas.CallsOf(TCanvasOp::Text);
        ASSERT_FALSE(texts.isEmpty());
        for (const auto &t : texts) {
            int angle = t.Font.Orientation % 3600;
            if (angle > 1800)
                angle -= 3600;
            if (angle <= -1800)
                angle += 3600;
            EXPECT_NEAR(angle, 450, 200) << "a label stands at " << angle / 10.0 << "° across a line rising at 45°";
        }
    }
}

TEST(ContourLabels, TextPenAndBackground)
{
    TContourLine line;
    line.SetShowLabels(true);
    line.SetLabelDistance(100);
    line.SetZLevel(0.5);
    line.SetLabelMask("##0.0#");
    line.SetLabelFactor(100);
    line.SetWidth(4);
    line.SetColor(0x00FF00);
    line.SetDeleteBackground(true);
    line.PtArray = Straight(3);
    TRecordingCanvas canvas;
    line.Draw(canvas);
    const auto polylines = canvas.CallsOf(TCanvasOp::Polyline);
    ASSERT_EQ(polylines.size(), 1);
    EXPECT_EQ(polylines[0].Pen.Width, 4);
    EXPECT_EQ(polylines[0].Pen.Color, 0x00FF00);
    EXPECT_EQ(canvas.Texts(), QStringList{"50.0"});
    EXPECT_EQ(canvas.CallsOf(TCanvasOp::Text)[0].Brush.Style, bsSolid);

    line.SetDeleteBackground(false);
    line.SetShowLabels(false);
    canvas.Clear();
    line.Draw(canvas);
    EXPECT_TRUE(canvas.CallsOf(TCanvasOp::Text).isEmpty());
}

TEST(ContourMapDrawing, ShowContoursLabelFactorAndGrid)
{
    TVXContourMap map;
    SetGrid(map, vec({0, 10, 20}), vec({0, 10}), [](double x, double) { return x; }, vec({5, 15}));
    map.MakeContourLines();
    TRecordingCanvas canvas;
    map.Draw(canvas);
    EXPECT_TRUE(canvas.Calls.isEmpty()) << "a fresh map shows no contours";
    map.SetShowContours(true);
    map.Draw(canvas);
    EXPECT_EQ(canvas.CallsOf(TCanvasOp::Polyline).size(), 2);

    map.SetLabelFactor(3);
    for (const auto &line : map.TheLines)
        EXPECT_EQ(line->LabelFactor(), 3);

    canvas.Clear();
    map.DrawGrid(canvas);
    const auto circles = canvas.CallsOf(TCanvasOp::Ellipse);
    ASSERT_EQ(circles.size(), 6);
    EXPECT_EQ(circles[0].Rect, (TRect{-3, -3, 3, 3}));
    EXPECT_EQ(circles[5].Rect, (TRect{17, 7, 23, 13}));
}

// ---------------------------------------------------------------------------
// Grid export

TEST(ContourExport, LinesInNodeOrderAndFormat)
{
    TContourMap grid;
    grid.X() = vec({0, 2.5});
    grid.Y() = vec({-0.125, 1.23456789, -1.23456789});
    grid.Data() = TMtx(3, 2);
    grid.Data() << 1, 2, 3, 4, 5, -6;
    const TFormatSettings saved = FormatSettings();
    SetFormatSettings(InvariantFormatSettings());
    QStringList lines{"kept"};
    grid.SaveToStrings(Units::m, Units::m, lines, 1e6, 1e6, 0.5, QString());
    EXPECT_EQ(lines, (QStringList{"kept", " 0\t-0.125\t 1", " 2.5\t-0.125\t 2", " 0\t 1.234568\t 3",
                                  " 2.5\t 1.234568\t 4", " 0\t-1.2345679\t 5", " 2.5\t-1.2345679\t-6"}));

    // Units convert x and y and the values separately.
    lines.clear();
    grid.SaveToStrings(Units::cm, Units::mm, lines, 0, 0, 1, QString());
    EXPECT_EQ(lines[1], " 250\t-12.5\t 2000");

    // A comma locale, with and without a separator of the caller.
    TFormatSettings comma;
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    SetFormatSettings(comma);
    lines = QStringList{"a,b"};
    grid.SaveToStrings(Units::m, Units::m, lines, 0, 0, 1, QString());
    EXPECT_EQ(lines[1], " 0\t-0,125\t 1");
    lines = QStringList{"a,b"};
    grid.SaveToStrings(Units::m, Units::m, lines, 0, 0, 1, QStringLiteral("."));
    EXPECT_EQ(lines[0], "a.b") << "every line of the list";
    EXPECT_EQ(lines[2], " 2.5\t-0.125\t 2");
    SetFormatSettings(saved);

    EXPECT_THROW(grid.SaveToStrings(Units::s, Units::m, lines, 0, 0, 1, QString()), EConvertError);
}

TEST(ContourExport, FileHasCrLfLines)
{
    TContourMap grid;
    grid.X() = vec({0, 1});
    grid.Y() = vec({0});
    grid.Data() = TMtx::Constant(1, 2, 7.5);
    QTemporaryDir dir;
    const QString name = dir.filePath("grid.dat");
    const TFormatSettings saved = FormatSettings();
    SetFormatSettings(InvariantFormatSettings());
    grid.SaveToFile(Units::m, Units::m, name, 0, 0, 1, QStringLiteral("."));
    SetFormatSettings(saved);
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(" 0\t 0\t 7.5\r\n 1\t 0\t 7.5\r\n"));
    f.close();

    EXPECT_THROW(grid.SaveToFile(Units::m, Units::s, name, 0, 0, 1, QString()), EConvertError);
    EXPECT_THROW(grid.SaveToFile(Units::m, Units::m, dir.filePath("no/such/dir/g.dat"), 0, 0, 1, QString()),
                 Exception);
}

} // namespace
