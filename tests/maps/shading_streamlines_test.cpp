// The colour-shaded cells with their raster and legend, the stream lines
// traced down the grid, the bilinear element and the regional-flow plane.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <numbers>

#include "canvas/qpainter_canvas.h"
#include "canvas/recording_canvas.h"
#include "maps/map_value_text.h"
#include "maps/contour_map.h"
#include "maps/flow_element.h"
#include "support/contour_grid.h"
#include "support/vectors.h"

namespace {

constexpr double NaNv = std::numeric_limits<double>::quiet_NaN();

void SetRows(TContourMap &map, const TVec &x, const TVec &y, std::initializer_list<std::initializer_list<double>> rows)
{
    map.X() = x;
    map.Y() = y;
    map.Data().resize(Eigen::Index(rows.size()), x.size());
    Eigen::Index j = 0;
    for (const auto &row : rows) {
        Eigen::Index i = 0;
        for (double v : row)
            map.Data()(j, i++) = v;
        ++j;
    }
}

// ---------------------------------------------------------------------------
// Colours

TEST(ColorShading, RampAndThresholds)
{
    TVXColorShadedContourMap map; // white to blue
    map.SetZColorMin(0);
    map.SetZColorMax(10);
    struct Case {
        double V;
        TColor Expected;
    };
    const Case cases[] = {
        {0, 0xFFFFFF},        // the start of the ramp, not the lower threshold
        {10, 0xFF0000},       // the end of the ramp, not the upper threshold
        {5, 0xFF8080},        // 127.5 rounds to the even 128
        {2.5, 0xFFBFBF},      // 255 - 63.75 = 191.25
        {-0.001, 0xFFFFFF},   // MinThresColor (white)
        {10.001, 0x800000},   // MaxThresColor (navy)
        {NaNv, clNone},
    };
    for (const Case &c : cases)
        EXPECT_EQ(map.ValueToColor(c.V), c.Expected) << c.V;

    map.SetMinThresColor(0x00FF00);
    map.SetMinColor(0x000010);
    map.SetMaxColor(0x0000FF);
    EXPECT_EQ(map.ValueToColor(-1), 0x00FF00u);
    EXPECT_EQ(map.ValueToColor(5), 0x000088u) << "red 16 + 239 / 2 = 135.5 -> 136";

    // Equal bounds leave no ramp: the start colour, never a ramp of NaN.
    map.SetZColorMin(3);
    map.SetZColorMax(3);
    EXPECT_EQ(map.ValueToColor(3), 0x000010u);
}

TEST(ColorShading, CellsFromFiniteNodes)
{
    TVXColorShadedContourMap map;
    SetRows(map, vec({0, 1, 2, 3}), vec({0, 1, 2}), {{0, 0, 10, 10}, {0, 0, 10, 10}, {NaNv, 0, 10, 10}});
    map.MakeColorCells();
    EXPECT_EQ(map.ZColorMin(), 0) << "the NaN node is left out";
    EXPECT_EQ(map.ZColorMax(), 10);
    ASSERT_EQ(map.Colors.size(), 2u);
    ASSERT_EQ(map.Colors[0].size(), 3u);
    EXPECT_EQ(map.Colors[0][0], 0xFFFFFFu) << "four corners at the minimum";
    EXPECT_EQ(map.Colors[0][1], 0xFF8080u);
    EXPECT_EQ(map.Colors[0][2], 0xFF0000u) << "four corners at the maximum";
    EXPECT_EQ(map.Colors[1][0], clNone) << "a corner without a value";
    EXPECT_EQ(map.Colors[1][1], 0xFF8080u);

    // A flat grid under automatic bounds has no ramp: no cells at all (one
    // colour over the whole map would only veil it), and the bounds stay.
    SetRows(map, vec({0, 1, 2}), vec({0, 1, 2}), {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}});
    map.MakeColorCells();
    EXPECT_TRUE(map.Colors.empty());
    EXPECT_EQ(map.ZColorMax(), 10);
    // So has a grid without a value.
    SetRows(map, vec({0, 1, 2}), vec({0, 1, 2}), {{NaNv, NaNv, NaNv}, {NaNv, NaNv, NaNv}, {NaNv, NaNv, NaNv}});
    map.MakeColorCells();
    EXPECT_TRUE(map.Colors.empty());
    SetRows(map, vec({0, 1, 2}), vec({0, 1, 2}), {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}});

    // Fixed bounds stay and shade a flat grid too (3 x 3 nodes give 2 x 2
    // cells); a grid of one row leaves the cells as they were.
    map.SetZColorMinAuto(false);
    map.SetZColorMaxAuto(false);
    map.SetZColorMin(-5);
    map.SetZColorMax(5);
    map.MakeColorCells();
    EXPECT_EQ(map.ZColorMin(), -5);
    EXPECT_EQ(map.Colors[0][0], 0x800000u);
    SetRows(map, vec({0, 1, 2}), vec({0}), {{1, 1, 1}});
    map.MakeColorCells();
    EXPECT_EQ(map.Colors.size(), 2u);
}

TEST(ColorShading, CellAlpha)
{
    const std::pair<int, int> cases[] = {{60, 102}, {0, 255}, {100, 0}, {50, 128} /* 127.5 to even */, {30, 178} /* 178.5 */, {150, 0}, {-20, 255}};
    for (auto [transparency, alpha] : cases)
        EXPECT_EQ(TVXColorShadedContourMap::CellAlpha(transparency), alpha) << transparency;
}

// A white image of 10 x 10 pixels under a grid whose nodes the conversion
// doubles: cells of x 0..2.5 and 2.5..5 cover the image's left half.
TEST(ColorShading, RasterBlendsCellsIntoTheImage)
{
    TVXColorShadedContourMap map;
    map.SetShowColors(true);
    SetRows(map, vec({0, 1.25, 2.5}), vec({0, 2.5, 5}), {{0, 0, 10}, {0, 0, 10}, {0, 0, 10}});
    map.SetConvertVecsProc([](TVec &xs, TVec &ys) {
        xs *= 2;
        ys *= 2;
    });
    QImage white(10, 10, QImage::Format_RGB32);
    white.fill(Qt::white);
    map.PrepareMap(&white, QRect(0, 0, 10, 10));
    const QImage &raster = map.MapBitmap();
    ASSERT_FALSE(raster.isNull());
    EXPECT_EQ(map.MapRect(), QRect(0, 0, 10, 10));
    // Left cells white over white; right cells (mean 5, 0xFF8080) at alpha
    // 102: 255 - (255 - 128) * 102 / 255 = 204.2.
    const QColor left = raster.pixelColor(1, 1), right = raster.pixelColor(3, 8), outside = raster.pixelColor(8, 8);
    EXPECT_EQ(left, QColor(Qt::white));
    EXPECT_NEAR(right.red(), 204, 1);
    EXPECT_NEAR(right.green(), 204, 1);
    EXPECT_EQ(right.blue(), 255);
    EXPECT_EQ(outside, QColor(Qt::white)) << "no cell there";
    EXPECT_EQ(white.pixelColor(3, 8), QColor(Qt::white)) << "the image itself is not touched";

    map.SetTransparency(100);
    map.PrepareMap(&white, QRect(0, 0, 10, 10));
    EXPECT_EQ(map.MapBitmap().pixelColor(3, 8), QColor(Qt::white));

    map.PrepareMap(&white, QRect(0, 0, 0, 10));
    EXPECT_TRUE(map.MapBitmap().isNull()) << "an empty destination";
    map.PrepareMap(nullptr, QRect(0, 0, 10, 10));
    EXPECT_TRUE(map.MapBitmap().isNull());
}

TEST(ColorShading, DrawPaintsCellsWhereNoRasterCovers)
{
    TVXColorShadedContourMap map;
    SetRows(map, vec({0, 10.4, 20.6}), vec({0, 10, 20}), {{0, 0, 10}, {0, 0, 10}, {NaNv, 0, 10}});
    map.MakeContourLines();
    TRecordingCanvas canvas;
    map.Draw(canvas);
    EXPECT_TRUE(canvas.Calls.isEmpty()) << "ShowColors is off";

    map.SetShowColors(true);
    map.Draw(canvas);
    auto fills = canvas.CallsOf(TCanvasOp::FillRect);
    ASSERT_EQ(fills.size(), 3) << "the cell with a NaN corner stays unpainted";
    EXPECT_EQ(fills[0].Rect, (TRect{0, 0, 10, 10}));
    EXPECT_EQ(fills[0].Brush.Color, 0xFFFFFFu);
    EXPECT_EQ(fills[1].Rect, (TRect{10, 0, 21, 10})) << "node coordinates rounded";
    EXPECT_EQ(fills[2].Rect, (TRect{10, 10, 21, 20}));
    EXPECT_TRUE(canvas.CallsOf(TCanvasOp::Image).isEmpty());

    // A raster that covers the grid replaces the cells; one that starts
    // right of the canvas origin leaves them under it.
    QImage image(21, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    struct Case {
        QRect Dest;
        bool Cells;
    };
    for (const Case &c : {Case{QRect(0, 0, 21, 20), false}, Case{QRect(5, 0, 21, 20), true},
                          Case{QRect(0, 0, 20, 20), true}}) {
        map.PrepareMap(&image, c.Dest);
        canvas.Clear();
        map.Draw(canvas);
        EXPECT_EQ(canvas.CallsOf(TCanvasOp::FillRect).isEmpty(), !c.Cells) << c.Dest.x() << " " << c.Dest.width();
        const auto images = canvas.CallsOf(TCanvasOp::Image);
        ASSERT_EQ(images.size(), 1);
        EXPECT_EQ(images[0].Rect, (TRect{c.Dest.x(), 0, c.Dest.right() + 1, 20}));
        EXPECT_EQ(canvas.Calls.last().Op, TCanvasOp::Image) << "cells first, then the raster";
    }
}

TEST(ColorShading, CellsOnScreenLeaveNoSeamsBetweenThem)
{
    // A flat grid of 30 × 20 cells of 37 units, all in MinColor, painted on
    // a map canvas (y upward) at a zoom where cell edges fall between device
    // pixels: every pixel under the grid has the cell colour, none is lighter
    // where two cells meet.
    TVXColorShadedContourMap map;
    TVec x(31), y(21);
    for (int i = 0; i < 31; ++i)
        x[i] = 37.0 * i;
    for (int j = 0; j < 21; ++j)
        y[j] = 37.0 * j;
    map.X() = x;
    map.Y() = y;
    map.Data().setConstant(21, 31, 5);
    map.SetMinColor(0x0000C0);
    // Fixed bounds: a flat grid under automatic ones has no shading.
    map.SetZColorMinAuto(false);
    map.SetZColorMaxAuto(false);
    map.SetZColorMin(5);
    map.SetZColorMax(5);
    map.SetShowColors(true);
    map.MakeContourLines();
    QImage image(333, 222, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        TQPainterCanvas canvas(&image);
        canvas.SetMapping(TCanvasMapping{{0, 740}, {1110, 740}, {0, 0}, {333, -222}});
        map.Draw(canvas);
    }
    int seams = 0;
    for (int py = 1; py < 221; ++py)
        for (int px = 1; px < 332; ++px)
            seams += image.pixelColor(px, py) != QColor(0xC0, 0, 0);
    EXPECT_EQ(seams, 0);
}

// The legend's three values in the map's label format, with decimals added
// where neighbours that differ would read alike.
TEST(ColorShading, LegendValuesReadApart)
{
    struct Case {
        const char *Format;
        std::array<double, 3> Values;
        std::array<const char *, 3> Texts;
    };
    const Case cases[] = {
        {"##0.0#", {0, 500, 1000}, {"0.0", "500.0", "1000.0"}},
        {"##0.0#", {0.128, 0.1335, 0.139}, {"0.128", "0.134", "0.139"}},
        {"##0.0#", {0.00001, 0.000015, 0.00002}, {"0.00001", "0.000015", "0.00002"}},
        {"0", {1.1, 1.2, 1.3}, {"1.1", "1.2", "1.3"}},
        // A value other than 0 never reads as 0, alone or among equals.
        {"##0.0#", {0.003, 0.003, 0.003}, {"0.003", "0.003", "0.003"}},
        {"##0.0#", {0, 0.0005, 0.001}, {"0.0", "0.0005", "0.001"}},
        {"##0.0#", {-0.004, 0, 0.004}, {"-0.004", "0.0", "0.004"}},
        // Equal values stay alike; past six more decimals the format stops.
        {"##0.0#", {2, 2, 2}, {"2.0", "2.0", "2.0"}},
        {"0.0", {1e-9, 1.5e-9, 2e-9}, {"0.0000000", "0.0000000", "0.0000000"}},
        {"0.0E+00", {0.128, 0.1335, 0.139}, {"1.3E-01", "1.3E-01", "1.4E-01"}},
    };
    for (const Case &c : cases) {
        const std::array<QString, 3> texts = MapLegendTexts(QString::fromLatin1(c.Format), c.Values);
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(texts[i], QString::fromLatin1(c.Texts[i])) << c.Format << " " << c.Values[i];
    }
}

// The legend of a grid whose upper right node lies at (1000, 800), in the
// label font Verdana 14 (49 units high, 25 per character on the recording
// canvas).
TEST(ColorShading, Legend)
{
    TVXColorShadedContourMap map;
    SetRows(map, vec({0, 1000}), vec({0, 800}), {{0, 0}, {10, 10}});
    map.MakeContourLines();
    TRecordingCanvas canvas;
    map.DrawLegend(canvas, "Drawdown [m]", 1);
    EXPECT_TRUE(canvas.Calls.isEmpty()) << "ShowColors off";
    map.SetShowColors(true);
    map.SetLegendPos(lpNone);
    map.DrawLegend(canvas, "Drawdown [m]", 1);
    EXPECT_TRUE(canvas.Calls.isEmpty()) << "lpNone";

    map.SetLegendPos(lpBottom);
    map.DrawLegend(canvas, "Drawdown [m]", 100);
    // w = 600, x0 = 200, y0 = 150; the frame takes the printed values,
    // "0.0" and "1000.0": g = 75 / 2 + 30 + 150 / 2 = 142.
    auto rects = canvas.CallsOf(TCanvasOp::Rectangle);
    ASSERT_EQ(rects.size(), 2);
    EXPECT_EQ(rects[0].Rect, (TRect{129, 81, 871, 269})) << "frame";
    EXPECT_EQ(rects[0].Brush.Color, clWhite);
    EXPECT_EQ(rects[0].Pen.Width, 3);
    EXPECT_EQ(rects[1].Rect, (TRect{200, 150, 800, 200})) << "bar outline";
    EXPECT_EQ(rects[1].Brush.Style, bsClear);
    const auto strips = canvas.CallsOf(TCanvasOp::FillRect);
    ASSERT_EQ(strips.size(), 600);
    EXPECT_EQ(strips[0].Rect, (TRect{200, 150, 201, 200}));
    EXPECT_EQ(strips[0].Brush.Color, 0xFFFFFFu);
    EXPECT_EQ(strips[300].Brush.Color, 0xFF8080u);
    EXPECT_EQ(strips[150].Brush.Color, 0xFFBFBFu) << "255 - 255 * 150 / 600 = 191.25";
    EXPECT_EQ(strips[599].Brush.Color, 0xFF0000u) << "255 - 255 * 599 / 600 = 0.425";
    // Values times the factor under the ticks, the caption above the bar.
    const auto texts = canvas.CallsOf(TCanvasOp::Text);
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[0].Text, "0.0");
    EXPECT_EQ(texts[0].Points[0], QPoint(200 - 37, 140));
    EXPECT_EQ(texts[1].Text, "500.0");
    EXPECT_EQ(texts[1].Points[0], QPoint(500 - 62, 140));
    EXPECT_EQ(texts[2].Text, "1000.0");
    EXPECT_EQ(texts[2].Points[0], QPoint(800 - 75, 140));
    EXPECT_EQ(texts[3].Text, "Drawdown [m]");
    EXPECT_EQ(texts[3].Points[0], QPoint(500 - 150, 150 + 50 + 49 + 10));
    const auto ticks = canvas.CallsOf(TCanvasOp::Line);
    ASSERT_EQ(ticks.size(), 3);
    EXPECT_EQ(ticks[1].Points, (QVector<QPoint>{{500, 150}, {500, 140}}));

    // Fixed bounds add the threshold boxes; lpTop puts the bar under the
    // grid's top.
    map.SetZColorMinAuto(false);
    map.SetZColorMaxAuto(false);
    map.SetLegendPos(lpTop);
    canvas.Clear();
    map.DrawLegend(canvas, "Drawdown [m]", 1);
    rects = canvas.CallsOf(TCanvasOp::Rectangle);
    ASSERT_EQ(rects.size(), 4);
    EXPECT_EQ(rects[0].Rect, (TRect{42, 581, 959, 769})) << "frame widened by w / 6 each side";
    EXPECT_EQ(rects[2].Rect, (TRect{100, 650, 200, 700}));
    EXPECT_EQ(rects[2].Brush.Color, map.MinThresColor());
    EXPECT_EQ(rects[3].Rect, (TRect{800, 650, 900, 700}));
    EXPECT_EQ(rects[3].Brush.Color, map.MaxThresColor());
    const QStringList all = canvas.Texts();
    EXPECT_EQ(all.mid(3, 2), (QStringList{"<", ">"}));
    EXPECT_EQ(canvas.CallsOf(TCanvasOp::Text)[3].Points[0], QPoint(150 - 12, 640));

    // A grid of zeros under automatic bounds has no shaded cells, and no
    // legend of "0.0 – 0.0 – 0.0" either.
    map.SetZColorMinAuto(true);
    map.SetZColorMaxAuto(true);
    SetRows(map, vec({0, 1000}), vec({0, 800}), {{0, 0}, {0, 0}});
    map.MakeContourLines();
    canvas.Clear();
    map.DrawLegend(canvas, "Drawdown [m]", 1);
    EXPECT_TRUE(canvas.Calls.isEmpty()) << "a flat grid";
    EXPECT_TRUE(map.LegendFrame(canvas, "Drawdown [m]", 1).isEmpty());
}

// ---------------------------------------------------------------------------
// Stream lines

TEST(StreamLines, FindGridCell)
{
    TVXMapWithStreamLines map;
    map.X() = Range(0, 10, 5);
    map.Y() = Range(0, 10, 5);
    struct Case {
        double X, Y;
        bool Found;
        int Row, Col;
    };
    const Case cases[] = {
        {0, 0, true, 0, 0},       // the first grid line is inside
        {39.9, 39.9, true, 3, 3}, //
        {15, 25, true, 2, 1},     //
        {40, 5, false, 0, 0},     // the last grid line is outside
        {5, 40, false, 0, 0},     //
        {-0.1, 5, false, 0, 0},   //
        {NaNv, 5, false, 0, 0},   //
    };
    for (const Case &c : cases) {
        int row = -1, col = -1;
        EXPECT_EQ(map.FindGridCell(c.X, c.Y, row, col), c.Found) << c.X << " " << c.Y;
        if (c.Found) {
            EXPECT_EQ(row, c.Row);
            EXPECT_EQ(col, c.Col);
        }
    }
}

// Points in thousandths, so that step lengths can be measured.
QPoint Fine(const TContourPoint &p) { return QPoint(int(std::lround(p.X * 1000)), int(std::lround(p.Y * 1000))); }

std::vector<QPoint> Trace(TVXMapWithStreamLines &map, double x, double y)
{
    map.Streamlines.clear();
    map.AddStreamline(x, y);
    map.SetConvertPointFunc(Fine);
    map.MakeContourLines();
    return map.Streamlines[0]->PtArray;
}

TEST(StreamLines, UniformSlopeStepsAQuarterDiagonal)
{
    TVXMapWithStreamLines map;
    SetGrid(map, Range(0, 10, 5), Range(0, 10, 5), [](double x, double) { return 100 - 0.01 * x; });
    const std::vector<QPoint> line = Trace(map, 0, 15);
    const double step = 10 * std::numbers::sqrt2 / 4;
    // Four cells of 3 steps each: 3.54, 7.07, 10.61 leaves the first.
    ASSERT_EQ(line.size(), 12u);
    for (std::size_t k = 0; k < line.size(); ++k) {
        EXPECT_NEAR(line[k].x() / 1000.0, step * double(k + 1), 2e-3) << k;
        EXPECT_EQ(line[k].y(), 15000);
    }
    EXPECT_LT(line[2].x(), 10000 + 1000) << "the third step leaves the first cell";
    EXPECT_GT(line[2].x(), 10000);

    // Slope towards -y: from the top cell's upstream edge down and out.
    SetGrid(map, Range(0, 10, 5), Range(0, 10, 5), [](double, double y) { return 0.5 * y; });
    const std::vector<QPoint> down = Trace(map, 25, 39.999);
    ASSERT_EQ(down.size(), 12u);
    EXPECT_NEAR(down.back().y() / 1000.0, 39.999 - 12 * step, 2e-3);

    // A seed on the last grid line is outside: the line keeps what it had.
    map.Streamlines[0]->PtArray = {QPoint(1, 2)};
    map.Streamlines[0]->SetSeedY(40);
    map.MakeContourLines();
    EXPECT_EQ(map.Streamlines[0]->PtArray, (std::vector<QPoint>{QPoint(1, 2)}));
}

// A valley along y = 10 that falls slowly towards +x: each step jumps over
// the valley into the other row of cells, so the line zigzags between two
// cells until the cell count ends it after nx + ny + 1 = 11 cells.
TEST(StreamLines, ZigzagEndsAfterElevenCells)
{
    TVXMapWithStreamLines map;
    SetGrid(map, Range(0, 10, 5), Range(0, 10, 5), [](double x, double y) { return std::abs(y - 10) - 0.01 * x; });
    const std::vector<QPoint> line = Trace(map, 1, 8);
    ASSERT_EQ(line.size(), 11u);
    for (std::size_t k = 0; k < line.size(); ++k)
        EXPECT_EQ(line[k].y() > 10000, k % 2 == 0) << k;
}

// The saddle v = x·y around the cell's centre: a line coming down the
// diagonal overshoots the centre at every step and cannot leave.
TEST(StreamLines, LineEndsInACellItCannotLeave)
{
    TVXMapWithStreamLines map;
    SetGrid(map, vec({0, 10}), vec({0, 10}), [](double x, double y) { return (x - 5) * (y - 5); });
    const std::vector<QPoint> line = Trace(map, 8, 8);
    EXPECT_EQ(line.size(), 10u);
    for (const QPoint &p : line) {
        EXPECT_NEAR(p.x(), p.y(), 1);
        EXPECT_LT(std::abs(p.x() - 5000), 3600);
    }
}

// Where the grid gives no direction the line ends without a stray point.
TEST(StreamLines, EndsOnAFlatCellOrAMissingCorner)
{
    TVXMapWithStreamLines map;
    // Nodes from x = 30 on are level: the last cell is flat.
    SetGrid(map, Range(0, 10, 5), Range(0, 10, 5), [](double x, double) { return 100 - 0.01 * std::min(x, 25.0); });
    std::vector<QPoint> line = Trace(map, 0, 15);
    ASSERT_EQ(line.size(), 9u) << "three cells of three steps";
    EXPECT_GT(line.back().x(), 30000);

    SetGrid(map, Range(0, 10, 5), Range(0, 10, 5), [](double, double) { return 3.0; });
    EXPECT_TRUE(Trace(map, 5, 5).empty()) << "a flat grid";

    SetGrid(map, Range(0, 10, 5), Range(0, 10, 5), [](double x, double) { return x == 20 ? NaNv : 100 - 0.01 * x; });
    line = Trace(map, 0, 15);
    ASSERT_EQ(line.size(), 3u) << "the second cell has a corner without a value";
    EXPECT_GT(line.back().x(), 10000);
}

TEST(StreamLines, DrawUsesTheStreamLinePen)
{
    TVXMapWithStreamLines map;
    SetGrid(map, Range(0, 10, 5), Range(0, 10, 5), [](double x, double) { return -x; });
    map.AddStreamline(0, 15);
    map.AddStreamline(100, 100);
    map.MakeContourLines();
    map.SetStreamLineColor(0x123456);
    map.SetStreamLineWidth(7);
    TRecordingCanvas canvas;
    map.Draw(canvas);
    const auto lines = canvas.CallsOf(TCanvasOp::Polyline);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].Pen.Color, 0x123456u);
    EXPECT_EQ(lines[0].Pen.Width, 7);
    EXPECT_EQ(lines[0].Points.size(), 12);
    EXPECT_EQ(lines[0].Points[0], QPoint(4, 15)) << "3.54 rounded, no converter";
    EXPECT_TRUE(lines[1].Points.isEmpty()) << "a seed outside the grid";
}

// Contour labels keep clear of the stream lines drawn over them: on a plane
// falling to the left the contours run upright and the stream lines across
// them, where the first labels would stand; each label moves on along its
// line to a place no stream line crosses.
TEST(StreamLines, ContourLabelsKeepClearOfTheStreamLinesDrawnOverThem)
{
    TVXMapWithStreamLines map;
    SetGrid(map, Range(0, 100, 21), Range(0, 100, 11), [](double x, double) { return x; });
    map.Z() = vec({250, 750, 1250, 1750});
    map.SetShowContours(true);
    for (const double y : {225.0, 425.0, 625.0})
        map.AddStreamline(1950, y);
    map.MakeContourLines();
    for (const auto &line : map.TheLines) {
        line->SetShowLabels(true);
        line->SetLabelDistance(200);
        line->SetLabelMask("0");
    }
    TRecordingCanvas canvas;
    map.Draw(canvas);

    const auto texts = canvas.CallsOf(TCanvasOp::Text);
    ASSERT_GE(texts.size(), 4) << "every contour keeps a label";
    QList<int> streamRows; // the y of each stream line, all of them level
    for (const TCanvasCall &c : canvas.Calls)
        if (c.Op == TCanvasOp::Polyline && c.Pen.Color == map.StreamLineColor() && c.Points.size() > 1)
            streamRows << c.Points[0].y();
    ASSERT_EQ(streamRows.size(), 3);
    for (const TCanvasCall &label : texts)
        for (const int y : streamRows)
            EXPECT_FALSE(y + 2 > label.DeviceBox.Top && y - 2 < label.DeviceBox.Bottom)
                << "\"" << label.Text.toStdString() << "\" (" << label.DeviceBox.Top << " to " << label.DeviceBox.Bottom
                << ") under the stream line at " << y;
}

// ---------------------------------------------------------------------------
// The element and the regional-flow plane

TEST(QuadrilateralElement, RecoversTheBilinearSurface)
{
    struct Case {
        double X0, Y0, W, H;     // lower left corner, width, height
        double C0, C1, C2, C3;   // v = c0 + c1 x + c2 y + c3 x y about the centre
    };
    const Case cases[] = {{0, 0, 10, 10, 5, -0.5, 0.25, 0.01}, {100, -20, 4, 8, -3, 2, 0, -1.5}};
    for (const Case &c : cases) {
        const double b = c.W / 2, a = c.H / 2;
        const auto v = [&](double x, double y) { return c.C0 + c.C1 * x + c.C2 * y + c.C3 * x * y; };
        TMtx pts(4, 3);
        pts << c.X0, c.Y0, v(-b, -a), c.X0 + c.W, c.Y0, v(b, -a), c.X0 + c.W, c.Y0 + c.H, v(b, a), c.X0,
            c.Y0 + c.H, v(-b, a);
        double ea = 0, eb = 0;
        ASSERT_TRUE(TQuadrilateralElement::ObtainAB(pts, ea, eb));
        EXPECT_DOUBLE_EQ(ea, a);
        EXPECT_DOUBLE_EQ(eb, b);
        TVec alpha;
        ASSERT_TRUE(TQuadrilateralElement::GetShapeCoeffiencts(pts, alpha));
        EXPECT_NEAR(alpha[0], c.C0, 1e-12);
        EXPECT_NEAR(alpha[1], c.C1, 1e-12);
        EXPECT_NEAR(alpha[2], c.C2, 1e-12);
        EXPECT_NEAR(alpha[3], c.C3, 1e-12);
        TVec g;
        TQuadrilateralElement::GetGradient(alpha, 1, -1, g);
        EXPECT_NEAR(g[0], -(c.C1 + c.C3 * -1), 1e-12);
        EXPECT_NEAR(g[1], -(c.C2 + c.C3 * 1), 1e-12);
    }
    TMtx flat(4, 3);
    flat << 0, 0, 1, 0, 0, 1, 0, 10, 1, 0, 10, 1;
    TVec alpha = vec({9, 9, 9, 9});
    EXPECT_FALSE(TQuadrilateralElement::GetShapeCoeffiencts(flat, alpha)) << "no width";
    EXPECT_EQ(alpha, vec({9, 9, 9, 9}));
}

TEST(RegionalFlowPlane, FallsTowardsTheAzimuth)
{
    const TVec reference = vec({1000, 2000, 50});
    struct Case {
        double Direction, Gradient;
    };
    for (const Case &c : {Case{0, 0.01}, Case{90, 0.002}, Case{225, 0.05}, Case{-30, 0.001}, Case{400, 0.1}}) {
        TVec normal;
        ASSERT_TRUE(RegionalFlowNormal(c.Direction, c.Gradient, normal));
        EXPECT_NEAR(normal.norm(), 1, 1e-15);
        const double az = c.Direction * std::numbers::pi / 180;
        for (auto [dx, dy] : {std::pair{100.0, 0.0}, {0.0, -250.0}, {33.0, 77.0}}) {
            // Distance along the azimuth (east = sin, north = cos) times the gradient.
            const double expected = 50 - c.Gradient * (dx * std::sin(az) + dy * std::cos(az));
            EXPECT_NEAR(PlaneHeadAt(reference, normal, 1000 + dx, 2000 + dy), expected, 1e-11) << c.Direction;
        }
    }
    TVec normal;
    EXPECT_FALSE(RegionalFlowNormal(45, 0, normal));
    EXPECT_FALSE(RegionalFlowNormal(45, NaNv, normal));
}

} // namespace
