// The chart window: its paint box follows the chart's size and zoom, mouse
// positions map to the chart through scrolling, and auto-size fits the chart
// to the window.
#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <algorithm>

#include "canvas/recording_canvas.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_paintbox.h"

TEST(ChartView, PaintBoxFollowsTheChartAndMouseSettingsKeepTheirRanges)
{
    TVXChartView v;
    TVXChart &c = v.Chart();
    EXPECT_EQ(v.PaintBox()->size(), c.ScreenSize());
    c.SetChartWidth(2000);
    EXPECT_EQ(v.PaintBox()->size(), c.ScreenSize());
    c.SetZoom(50);
    EXPECT_EQ(v.PaintBox()->size(), c.ScreenSize());
    // A stream read resizes the paint box too.
    TVXChart other;
    other.SetChartHeight(1500);
    TMemoryStream s;
    other.WriteToStream(s);
    s.SetPosition(0);
    c.LoadFromStream(s);
    EXPECT_EQ(c.ChartHeight(), 1500);
    EXPECT_EQ(v.PaintBox()->size(), c.ScreenSize());

    v.SetMouseThreshold(0);
    EXPECT_EQ(v.MouseThreshold(), 10);
    EXPECT_EQ(c.DrawSender(), static_cast<QObject *>(v.PaintBox()));
}

TEST(ChartView, WorldPointUnderTheMouseStaysWhenScrolling)
{
    TVXChartView view;
    TVXChart &c = view.Chart();
    c.SetZoom(300);
    view.resize(220, 160);
    view.show();
    const QSize box = view.PaintBox()->size();
    ASSERT_GT(box.width(), 600);

    // A mouse position in the viewport, and the world point under it.
    const QPoint v(100, 70);
    auto worldAt = [&](QPoint viewportPos) {
        const QPoint p = view.PaintBox()->mapFrom(view.viewport(), viewportPos);
        TDblPoint w;
        c.MapMousePosReal(p.x(), p.y(), c.TopAxis(), c.LeftAxis(), w);
        return std::make_pair(p, w);
    };
    const auto [p0, w0] = worldAt(v);
    view.horizontalScrollBar()->setValue(150);
    view.verticalScrollBar()->setValue(90);
    const auto [p1, w1] = worldAt(v);
    EXPECT_EQ(p1 - p0, QPoint(150, 90));
    // The same paint-box pixel is the same world point at every scroll position.
    TDblPoint again;
    c.MapMousePosReal(p0.x(), p0.y(), c.TopAxis(), c.LeftAxis(), again);
    EXPECT_EQ(again, w0);
    // And the point moved by the scroll distance in chart units, not twice.
    const double unitsPerPixel = double(c.ChartWidth()) / box.width();
    EXPECT_NEAR((w1.X - w0.X) * 80.0, 150 * unitsPerPixel, 2.0); // 80 units per x unit
    EXPECT_NEAR((w1.Y - w0.Y) * 80.0, 90 * unitsPerPixel, 2.0);

    // The painted frame corner lies where MapMousePos puts (100, 100).
    const QImage shot = view.PaintBox()->grab().toImage();
    TRecordingCanvas probe;
    probe.SetMapping(c.ScreenMapping());
    const QPoint corner = probe.LPtoDP(QPoint(100, 100));
    const QPoint mapped = c.MapMousePos(corner.x(), corner.y());
    EXPECT_NEAR(mapped.x(), 100, 2);
    EXPECT_NEAR(mapped.y(), 100, 2);
    const double dpr = shot.devicePixelRatio();
    int darkest = 255;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            darkest = std::min(darkest,
                               shot.pixelColor(QPoint(int(corner.x() * dpr) + dx, int(corner.y() * dpr) + dy)).lightness());
    EXPECT_LT(darkest, 128) << corner.x() << "," << corner.y();
}

TEST(ChartView, AutoSizeFollowsTheWindow)
{
    TVXChartView v;
    TVXChart &c = v.Chart();
    v.resize(409, 309);
    EXPECT_FALSE(v.AutoSize());
    EXPECT_EQ(c.ChartWidth(), 1000);
    c.SetChartWidthAuto(true);
    EXPECT_TRUE(v.AutoSize());
    // 400 pixels at the screen's logical resolution, in 0.1 mm.
    const double expected = 400 * 254.0 / v.PaintBox()->logicalDpiX();
    EXPECT_NEAR(c.ChartWidth(), expected, 4);
    EXPECT_EQ(c.ChartHeight(), 1000);
    EXPECT_FALSE(v.AutoSize());

    // A window not laid out yet (smaller than the border) keeps the size,
    // so the chart still follows once the window gets its real size.
    c.SetChartHeightAuto(true);
    v.resize(5, 5);
    EXPECT_FALSE(v.AutoSize());
    EXPECT_NEAR(c.ChartWidth(), expected, 4);
    v.resize(409, 309);
    EXPECT_TRUE(v.AutoSize());
    EXPECT_NEAR(c.ChartHeight(), 300 * 254.0 / v.PaintBox()->logicalDpiY(), 4);
}


TEST(ChartView, PointListScreenFormDrawsDuringThePaint)
{
    TVXChartView view;
    TVXChart &chart = view.Chart();
    const TDblPoint points[] = {{1, 5}, {9, 5}};
    auto draw = [&] {
        chart.DrawData(points, chart.TopAxis(), chart.LeftAxis(), false, dlLine, 20, msCircle, 0, clRed, clRed);
    };
    draw(); // outside a paint there is no canvas: nothing happens
    chart.SetAfterDrawChart([&](QObject *, TCanvas &) { draw(); });
    const QImage shot = view.PaintBox()->grab().toImage();
    const QPoint mid(shot.width() / 2, shot.height() / 2);
    const QColor c = shot.pixelColor(mid);
    EXPECT_TRUE(c.red() > 200 && c.green() < 80) << c.name().toStdString();
    const QColor above = shot.pixelColor(mid.x(), shot.height() / 4);
    EXPECT_FALSE(above.red() > 200 && above.green() < 80);
}
