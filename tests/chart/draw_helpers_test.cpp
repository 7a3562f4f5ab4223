#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>

#include "chart/axis_limits.h"
#include "chart/draw_helpers.h"
#include "canvas/recording_canvas.h"
#include "model/format_float.h"

namespace {
constexpr double Pi = 3.14159265358979323846;
// Single-precision 0.1 and 1.0e-3 as exact decimals (independent values).
constexpr double Float01 = 0.100000001490116119384765625;
} // namespace

TEST(NiceStep, UsesTheSinglePrecisionPowerAndInvertsTheModeForNegativeValues)
{
    struct Case {
        double x;
        bool upward;
        double expected;
    } cases[] = {
        {0.25, true, 5 * Float01},   // 0.50000000745..., not 0.5
        {0.25, false, 2 * Float01},  // 0.20000000298...
        {2.5, true, 5},
        {10, false, 10},
        {7, false, 10},
        {6.9, false, 5},
        {1.2, true, 2},
        {-3, true, -5},   // nearest table
        {-3, false, -5},  // upward table
        {-1.2, false, -2},
        {-1.2, true, -1},
        {0, true, 1},
        {0, false, 1},
        {std::numeric_limits<double>::quiet_NaN(), true, 1},
        {350, true, 500},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NiceStep(c.x, c.upward), c.expected) << c.x << " " << c.upward;
    EXPECT_NE(NiceStep(0.25, true), 0.5);
    EXPECT_EQ(SinglePrecisionPow10(-3), 0.001000000047497451305389404296875);
}

TEST(NiceAxisRange, RoundsTheLimitsToTheStepAndGuardsOneSegment)
{
    double lo = -1, hi = -1;
    EXPECT_EQ(NiceAxisRange(0, 10, 5, lo, hi), 10);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 10);

    EXPECT_EQ(NiceAxisRange(3, 97, 5, lo, hi), 100); // step NiceStep(100/4, up) = 50
    EXPECT_EQ(lo, 0);

    EXPECT_EQ(NiceAxisRange(-13, 42, 6, lo, hi), 50); // s = 50, step = 10
    EXPECT_EQ(lo, -20);

    // One segment (or none) would divide by zero: the limits stay as given.
    for (int segments : {1, 0, -3}) {
        EXPECT_EQ(NiceAxisRange(0.3, 9.7, segments, lo, hi), 9.7) << segments;
        EXPECT_EQ(lo, 0.3);
        EXPECT_EQ(hi, 9.7);
    }
    const double inf = std::numeric_limits<double>::infinity();
    NiceAxisRange(0, inf, 5, lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, inf);
}

TEST(Decades, BoundLogarithmicAxes)
{
    EXPECT_EQ(DecadeFloor(0), 1e-5);
    EXPECT_EQ(DecadeFloor(-2), 1e-5);
    EXPECT_EQ(DecadeFloor(350), 100);
    EXPECT_EQ(DecadeFloor(0.05), 0.00999999977648258209228515625); // single-precision 0.01
    EXPECT_EQ(DecadeCeil(350), 1000);
    EXPECT_EQ(DecadeCeil(-3), 1);
    EXPECT_EQ(DecadeCeil(0), 1);
    EXPECT_EQ(DecadeCeil(1000), 1000);
}

TEST(RoundUpToMantissa, GivesTheNextValueWithAListedMantissa)
{
    const double axis[] = {1, 2, 3, 5, 7};
    const double scale[] = {1, 2, 5};
    EXPECT_EQ(RoundUpToMantissa(-0.037, axis), -0.05);
    EXPECT_EQ(RoundUpToMantissa(3.7, axis), 5);
    EXPECT_EQ(RoundUpToMantissa(7.5, axis), 10);
    EXPECT_EQ(RoundUpToMantissa(0, axis), 0);
    EXPECT_EQ(RoundUpToMantissa(2.0000001, axis), 3);
    EXPECT_EQ(RoundUpToMantissa(0.0042, scale), 0.005);
    EXPECT_EQ(RoundUpToMantissa(6, scale), 10);
    EXPECT_EQ(RoundUpToMantissa(-640, scale), -1000);

    // A value that already has a listed mantissa stays, in every decade
    // (comparing logarithms moved 20 to 30 and 0.2 to 0.3).
    for (int k = -8; k <= 8; ++k)
        for (double m : axis) {
            const double x = k >= 0 ? m * std::pow(10.0, k) : m / std::pow(10.0, -k);
            EXPECT_EQ(RoundUpToMantissa(x, axis), x) << x;
            EXPECT_EQ(RoundUpToMantissa(-x, axis), -x) << x;
        }
    EXPECT_TRUE(std::isnan(RoundUpToMantissa(std::nan(""), axis)));
    EXPECT_EQ(RoundUpToMantissa(4.2, std::span<const double>()), 4.2);
}

// The one rule of automatic limits: every value lies inside the range with
// room on each side the values reach beyond 0 (a constant or a largest value
// is not on the frame, negative values are not cut off, a marker there is
// whole), the other side stays at 0, every tick reads a round value with 0
// among them, and nothing to show gives 0 to 1.
TEST(ZeroBasedAxisLimits, HoldEveryValueWithRoomInRoundTicksFromZero)
{
    const double nan = std::nan("");
    struct Case {
        const char *What;
        double Lo, Hi;
        int Segments;
        double R, Length; // a marker's radius and the axis's length, chart units
        double Lower, Upper;
    };
    const Case cases[] = {
        {"drawdowns", 0.1, 4.2, 5, 0, 0, 0, 5},
        {"a constant rate on a mantissa", 30, 30, 5, 0, 0, 0, 50},
        {"a largest value on a mantissa", 0, 3, 5, 0, 0, 0, 5},
        {"a test of 3,000 minutes", 0, 3000, 5, 0, 0, 0, 5000},
        {"negative drawdowns", -0.25, -0.1, 5, 0, 0, -0.5, 0},
        {"both signs", -1, 4, 5, 0, 0, -4, 6},
        {"levels of a logger from -1 to 0.3", -1, 0.3, 5, 0, 0, -1.2, 0.8},
        {"levels from -1 to 0.3 in ten segments", -1, 0.3, 10, 0, 0, -1.4, 0.6},
        {"mostly above 0", -0.04, 2.2, 5, 0, 0, -1, 4},
        {"two points", 0.5, 1, 5, 0, 0, 0, 1.25},
        {"tiny times", 0.0001, 0.0002, 5, 0, 0, 0, 0.00025},
        {"tiny levels of both signs", -3e-9, 2e-9, 5, 0, 0, -6e-9, 4e-9},
        {"huge values", 1e200, 3e200, 5, 0, 0, 0, 5e200},
        {"a test of 1000 minutes from 0.5 min", 0.5, 950, 5, 8, 400, 0, 1000},
        {"a single value at 0", 0, 0, 5, 8, 400, 0, 1},
        {"a marker at the top", 0, 1590, 5, 8, 400, 0, 2000},
        {"values all below 0 up to 0", -0.8, 0, 5, 8, 400, -1, 0},
        {"one segment", 0.1, 4.2, 1, 0, 0, 0, 5},
        {"one segment for both signs", -1, 4, 1, 0, 0, -2, 5},
        {"nothing", nan, nan, 5, 0, 0, 0, 1},
        {"one value", nan, 2, 5, 0, 0, 0, 2.5},
        {"all 0", 0, 0, 5, 0, 0, 0, 1},
        {"reversed", 4.2, 0.1, 5, 0, 0, 0, 5},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.What);
        double lower = -99, upper = -99;
        ZeroBasedAxisLimits(k.Lo, k.Hi, k.Segments, lower, upper, k.R, k.Length);
        EXPECT_DOUBLE_EQ(lower, k.Lower);
        EXPECT_DOUBLE_EQ(upper, k.Upper);
        ASSERT_LT(lower, upper);
        EXPECT_LE(lower, 0);
        EXPECT_GE(upper, 0);
        // Round ticks with 0 among them, wherever one segment does not
        // leave 0 inside.
        const double step = (upper - lower) / k.Segments;
        const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-12));
        const bool zeroInside = lower < 0 && upper > 0;
        if (k.Segments > 1 || !zeroInside) {
            EXPECT_TRUE(std::ranges::any_of(std::array{1.0, 2.0, 2.5, 4.0, 5.0},
                                            [&](double m) { return std::abs(mantissa - m) < 1e-9; }))
                << "ticks " << step << " apart";
            EXPECT_NEAR(lower / step, std::nearbyint(lower / step), 1e-9) << "0 is no tick";
        }
        for (const double v : {k.Lo, k.Hi}) {
            if (std::isnan(v))
                continue;
            const double f = (v - lower) / (upper - lower);
            EXPECT_GE(f, 0) << v;
            EXPECT_LE(f, 1) << v;
            // Room on the side the value reaches beyond 0: a twentieth and a
            // marker's radius.
            if (v > 0) {
                EXPECT_LT(f, 0.98) << v << " lies on the top frame";
                EXPECT_LE(k.R, (1 - f) * k.Length + 1e-9) << v << "'s marker is cut";
            }
            if (v < 0) {
                EXPECT_GT(f, 0.02) << v << " lies on the bottom frame";
                EXPECT_LE(k.R, f * k.Length + 1e-9) << v << "'s marker is cut";
            }
        }
    }
}

TEST(AlignedText, PlacesTheTextRelativeToX)
{
    TRecordingCanvas canvas;
    canvas.Font.Height = -20; // 10 units a character
    AlignedTextOut(canvas, "abcd", 100, 7, taLeftJustify);
    AlignedTextOut(canvas, "abcd", 100, 7, taRightJustify);
    AlignedTextOut(canvas, "abc", 100, 7, taCenter);
    const auto texts = canvas.CallsOf(TCanvasOp::Text);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0].Points[0], QPoint(100, 7));
    EXPECT_EQ(texts[1].Points[0], QPoint(60, 7));
    EXPECT_EQ(texts[2].Points[0], QPoint(85, 7));
}

TEST(AlignedText, DecimalAlignmentPutsTheSeparatorAtX)
{
    TRecordingCanvas canvas;
    canvas.Font.Height = -20;
    DecimalAlignedTextOut(canvas, "12.5", 200, 0);
    DecimalAlignedTextOut(canvas, "125", 200, 30);
    const auto texts = canvas.CallsOf(TCanvasOp::Text);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0].Text, "12");
    EXPECT_EQ(texts[0].Points[0], QPoint(180, 0));
    EXPECT_EQ(texts[1].Text, ".5");
    EXPECT_EQ(texts[1].Points[0], QPoint(200, 0));
    EXPECT_EQ(texts[2].Text, "125");
    EXPECT_EQ(texts[2].Points[0], QPoint(170, 30));

    // The separator follows the shared formatter's settings.
    const TFormatSettings saved = FormatSettings();
    TFormatSettings comma = saved;
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    SetFormatSettings(comma);
    canvas.Clear();
    DecimalAlignedTextOut(canvas, "3,25", 200, 0);
    SetFormatSettings(saved);
    ASSERT_EQ(canvas.Texts(), QStringList({"3", ",25"}));
    EXPECT_EQ(canvas.Calls[1].Points[0], QPoint(200, 0));
}

TEST(WorldMapping, MapsLinearlyWithoutReversingY)
{
    const TRect r{100, 100, 900, 500};
    EXPECT_EQ(WorldToPixel(r, 0, 0, 10, 10, 5, 0), QPoint(500, 100));
    EXPECT_EQ(WorldToPixel(r, 0, 0, 10, 10, 10, 10), QPoint(900, 500));
    EXPECT_EQ(WorldToPixel(r, 0, 0, 10, 10, 0.0625, 0.0625), QPoint(105, 102)); // 105, 102.5 -> 102
    // An empty world range maps to the left and top edges.
    EXPECT_EQ(WorldToPixel(r, 3, 3, 3, 3, 7, 7), QPoint(100, 100));
    // Huge values saturate instead of overflowing.
    EXPECT_EQ(WorldToPixel(r, 0, 0, 1, 1, 1e300, -1e300).x(), std::numeric_limits<int>::max());

    double x = 0, y = 0;
    EXPECT_TRUE(PixelToWorld(r, 0, 0, 10, 10, QPoint(500, 300), x, y));
    EXPECT_DOUBLE_EQ(x, 5);
    EXPECT_DOUBLE_EQ(y, 5);
    EXPECT_TRUE(PixelToWorld(r, 0, 0, 10, 10, QPoint(100, 100), x, y));
    EXPECT_FALSE(PixelToWorld(r, 0, 0, 10, 10, QPoint(900, 300), x, y));
    EXPECT_DOUBLE_EQ(x, 10); // the value is still returned
    EXPECT_FALSE(PixelToWorld(r, 0, 0, 10, 10, QPoint(500, 500), x, y));
    EXPECT_FALSE(PixelToWorld(TRect{5, 5, 5, 5}, 1, 2, 3, 4, QPoint(5, 5), x, y));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);

    EXPECT_EQ(FlipCoordinate(100, 900, 150), 850);
    EXPECT_EQ(FlipCoordinate(std::numeric_limits<int>::max(), 10, 0), std::numeric_limits<int>::max());
}

TEST(RotatedText, TurnsTheFontAndKeepsTheCanvasColour)
{
    TRecordingCanvas canvas;
    canvas.Font.Color = clRed;
    canvas.Font.Name = "Verdana";
    TCanvasFont font;
    font.Name = "Arial";
    font.Height = -35;
    font.Bold = true;
    font.Color = clBlue;
    RotatedTextOut(canvas, font, 10, 20, 90, "Drawdown");
    RotatedTextOut(canvas, font, 10, 20, 45, "");
    RotatedTextOut(canvas, font, 0, 0, std::numeric_limits<int>::max(), "x"); // no overflow
    ASSERT_EQ(canvas.Calls.size(), 2);
    const TCanvasCall &c = canvas.Calls[0];
    EXPECT_EQ(c.Points[0], QPoint(10, 20));
    EXPECT_EQ(c.Font.Orientation, 900);
    EXPECT_EQ(c.Font.Name, "Arial");
    EXPECT_EQ(c.Font.Height, -35);
    EXPECT_TRUE(c.Font.Bold);
    EXPECT_EQ(c.Font.Color, clRed);
    EXPECT_EQ(canvas.Calls[1].Font.Orientation, (std::numeric_limits<int>::max() % 360) * 10);
    // The canvas's own font is back.
    EXPECT_EQ(canvas.Font.Name, "Verdana");
    EXPECT_EQ(canvas.Font.Orientation, 0);
}

TEST(RotatedText, SegmentAngleGrowsClockwiseOnTheScreen)
{
    struct Case {
        QPoint p2;
        double expected;
    } cases[] = {
        {QPoint(10, 0), 0},          {QPoint(0, 10), Pi / 2},       {QPoint(-10, 0), Pi},
        {QPoint(0, -10), 3 * Pi / 2}, {QPoint(10, 10), Pi / 4},     {QPoint(10, -10), 7 * Pi / 4},
        {QPoint(-10, 10), 3 * Pi / 4}, {QPoint(-10, -10), 5 * Pi / 4}, {QPoint(0, 0), 0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(SegmentAngle(QPoint(0, 0), c.p2), c.expected, 1e-15) << c.p2.x() << "," << c.p2.y();
}

TEST(RotatedText, TextAlongALineIsCentredOnItOrBelowIt)
{
    TRecordingCanvas canvas;
    TCanvasFont font;
    font.Height = -20; // 10 wide a character, 20 high
    // Horizontal segment of length 200, text 60 wide: starts 70 along.
    TextOutAlongLine(canvas, QPoint(100, 300), QPoint(300, 300), font, "abcdef", false);
    TextOutAlongLine(canvas, QPoint(100, 300), QPoint(300, 300), font, "abcdef", true);
    // Downward segment: the text reads downwards, its top edge on the right.
    TextOutAlongLine(canvas, QPoint(100, 300), QPoint(100, 500), font, "abcdef", false);
    TextOutAlongLine(canvas, QPoint(100, 300), QPoint(100, 500), font, "abcdef", true);
    const auto texts = canvas.CallsOf(TCanvasOp::Text);
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[0].Points[0], QPoint(170, 290));
    EXPECT_EQ(texts[0].Font.Orientation, 0);
    EXPECT_EQ(texts[1].Points[0], QPoint(170, 310));
    EXPECT_EQ(texts[2].Points[0], QPoint(110, 370));
    EXPECT_EQ(texts[2].Font.Orientation, -900);
    EXPECT_EQ(texts[3].Points[0], QPoint(90, 370));
    EXPECT_EQ(canvas.Font.Height, -20); // the given font stays on the canvas
}

// The bounds of a label along a line cover what the canvas draws, for
// segments in every direction, on a page (y down) and on a map canvas
// (y up), where a text still stands upright on the device.
TEST(RotatedText, BoundsOfTextAlongALineCoverTheDrawnText)
{
    TCanvasFont font;
    font.Height = -20;
    const QPoint from(500, 500);
    const QPoint tos[] = {{700, 500}, {500, 700}, {300, 500}, {500, 300}, {650, 620}, {380, 410}};
    for (const bool yUp : {false, true})
        for (const QPoint &to : tos)
            for (const bool below : {false, true}) {
                SCOPED_TRACE(testing::Message() << "y up " << yUp << ", to " << to.x() << "," << to.y() << ", below "
                                                << below);
                TRecordingCanvas canvas;
                if (yUp) {
                    canvas.SetViewportExt(canvas.Mapping().ViewportExt.width(), -canvas.Mapping().ViewportExt.height());
                    canvas.SetWindowOrg(0, 1000);
                }
                const QRect bounds = TextAlongLineBounds(canvas, from, to, font, "abcdef", below);
                TextOutAlongLine(canvas, from, to, font, "abcdef", below);
                const TRect drawn = canvas.CallsOf(TCanvasOp::Text).constFirst().DeviceBox;
                const QPoint a = canvas.LPtoDP(bounds.topLeft()), b = canvas.LPtoDP(bounds.bottomRight());
                EXPECT_NEAR(std::min(a.x(), b.x()), drawn.Left, 1);
                EXPECT_NEAR(std::max(a.x(), b.x()), drawn.Right, 1);
                EXPECT_NEAR(std::min(a.y(), b.y()), drawn.Top, 1);
                EXPECT_NEAR(std::max(a.y(), b.y()), drawn.Bottom, 1);
            }
}

// A contour label on a map canvas (y up) stands on its line, centred, as
// the line is seen on the device, whatever way the line runs: its middle
// lies on the line and it is turned by the line's angle on the device.
TEST(RotatedText, OnAMapCanvasALabelAlongALineStandsCentredOnIt)
{
    TCanvasFont font;
    font.Height = -40;
    const QPoint from(500, 500);
    const QPoint tos[] = {{900, 500}, {800, 800}, {500, 900}, {800, 200}, {900, 620}, {700, 150}};
    for (const QPoint &to : tos) {
        SCOPED_TRACE(testing::Message() << "to " << to.x() << "," << to.y());
        TRecordingCanvas canvas;
        canvas.SetViewportExt(canvas.Mapping().ViewportExt.width(), -canvas.Mapping().ViewportExt.height());
        canvas.SetWindowOrg(0, 1000);
        TextOutAlongLine(canvas, from, to, font, "198.43", true);
        const TCanvasCall &text = canvas.CallsOf(TCanvasOp::Text).constFirst();
        const QPointF middle((text.DeviceBox.Left + text.DeviceBox.Right) / 2.0,
                             (text.DeviceBox.Top + text.DeviceBox.Bottom) / 2.0);
        const QLineF line(canvas.LPtoDP(from), canvas.LPtoDP(to));
        const QPointF d = line.p2() - line.p1();
        const double across = std::abs(d.x() * (middle.y() - line.y1()) - d.y() * (middle.x() - line.x1())) / line.length();
        EXPECT_LE(across, 2.0);
        const double angle = std::atan2(-d.y(), d.x()) * 180 / Pi;
        EXPECT_NEAR(std::remainder(text.Font.Orientation / 10.0 - angle, 360.0), 0, 1);
    }
}

TEST(Rotation, RotatePointsMatchesARotationAboutTheCentre)
{
    Eigen::MatrixXd m(3, 2);
    m << 3, 1, 2, 5, -4, 0.5;
    const Eigen::MatrixXd original = m;
    const double a = 0.7, cx = 1.5, cy = -2;
    RotatePoints(m, a, cx, cy);
    for (int i = 0; i < 3; ++i) {
        // Independent form: complex multiplication about the centre.
        const std::complex<double> z(original(i, 0) - cx, original(i, 1) - cy);
        const std::complex<double> r = z * std::polar(1.0, a) + std::complex<double>(cx, cy);
        EXPECT_NEAR(m(i, 0), r.real(), 1e-12);
        EXPECT_NEAR(m(i, 1), r.imag(), 1e-12);
    }
    // A row-major matrix of the numeric layer works the same way.
    Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor> rm = original;
    RotatePoints(rm, a, cx, cy);
    EXPECT_TRUE(rm.isApprox(m));
}

TEST(Rotation, ArrowHeadSitsOnTheMiddleAndPointsToTheEnd)
{
    TRecordingCanvas canvas;
    canvas.Pen.Color = clRed;
    canvas.Pen.Width = 7;
    canvas.Brush.Color = clYellow;
    DrawArrowHead(canvas, QPoint(0, 0), QPoint(200, 0), 10);
    DrawArrowHead(canvas, QPoint(100, 100), QPoint(100, 0), 10); // pointing up
    DrawArrowHead(canvas, QPoint(5, 5), QPoint(5, 5), 10);       // nothing
    const auto polys = canvas.CallsOf(TCanvasOp::Polygon);
    ASSERT_EQ(polys.size(), 2);
    EXPECT_EQ(polys[0].Points, QVector<QPoint>({QPoint(110, 0), QPoint(90, -5), QPoint(90, 5)}));
    EXPECT_EQ(polys[0].Pen.Color, clBlack);
    EXPECT_EQ(polys[0].Pen.Width, 1);
    EXPECT_EQ(polys[0].Brush.Color, clYellow);
    EXPECT_EQ(polys[1].Points, QVector<QPoint>({QPoint(100, 40), QPoint(95, 60), QPoint(105, 60)}));
}

TEST(Vectors, ProjectionDistanceAndSegmentHitTest)
{
    TVectorSplit s;
    ProjectVector(TVector2{3, 4}, TVector2{2, 0}, s);
    EXPECT_EQ(s.Projection.x, 3);
    EXPECT_EQ(s.Projection.y, 0);
    EXPECT_EQ(s.Perpendicular.y, 4);
    EXPECT_EQ(s.ProjectionLength, 3);
    EXPECT_EQ(s.PerpendicularLength, 4);

    EXPECT_DOUBLE_EQ(DistanceToLine(QPoint(0, 0), QPoint(10, 10), QPoint(10, 0)), std::sqrt(50.0));
    // A zero-length segment measures the distance from its point.
    EXPECT_EQ(DistanceToLine(QPoint(1, 1), QPoint(1, 1), QPoint(4, 5)), 5);

    TRect r{10, 20, 0, 5};
    NormalizeRect(r);
    EXPECT_EQ(r, (TRect{0, 5, 10, 20}));

    const QPoint a(0, 0), b(100, 0);
    EXPECT_TRUE(PointNearSegment(a, b, QPoint(50, -1), 1)); // tolerance 1 still gives 1
    EXPECT_FALSE(PointNearSegment(a, b, QPoint(50, -2), 1));
    EXPECT_FALSE(PointNearSegment(a, b, QPoint(50, 1), 1)); // bottom edge counts as outside
    EXPECT_TRUE(PointNearSegment(a, b, QPoint(50, -7), 15));
    EXPECT_TRUE(PointNearSegment(a, b, QPoint(50, 6), 15));
    EXPECT_FALSE(PointNearSegment(a, b, QPoint(50, -8), 15));
    EXPECT_FALSE(PointNearSegment(a, b, QPoint(110, 0), 15)); // beyond the end, on the line
    EXPECT_TRUE(PointNearSegment(a, b, QPoint(-7, 0), 15));
    EXPECT_FALSE(PointNearSegment(a, b, QPoint(107, 0), 15)); // right edge counts as outside
    EXPECT_TRUE(PointNearSegment(QPoint(3, 3), QPoint(3, 3), QPoint(4, 3), 4));
}
