// A chart made in code, as report pages and file upgrades make one: drawn
// with its data, written and read back, and copied as SVG, with no window
// and no QApplication (the core tests run under a QGuiApplication).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSvgRenderer>
#include <cmath>

#include "canvas/recording_canvas.h"
#include "chart/chart_export.h"
#include "chart/vx_chart.h"

TEST(ChartWithoutWindow, DrawsWithDataWritesReadsBackAndCopiesAsSvg)
{
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    EXPECT_FALSE(QCoreApplication::instance()->inherits("QApplication"));

    TVXChart chart;
    chart.SetChartWidth(1200);
    chart.SetChartHeight(900);
    chart.SetMarginLeft(150);
    chart.LeftAxis().SetCaption(QStringLiteral("Drawdown [m]"));
    chart.SetLegendVisible(true);
    const TDblPoint points[] = {{1, 1}, {5, 5}, {9, 5}};
    auto drawData = [&](TVXChart &c, TCanvas &canvas) {
        c.DrawData(canvas, points, c.TopAxis(), c.LeftAxis(), false, dlLine, 3, msCircle, 0, clRed, clRed, false,
                   20);
    };
    int events = 0;
    chart.SetAfterDrawChart([&](QObject *sender, TCanvas &canvas) {
        ++events;
        EXPECT_EQ(sender, nullptr);
        drawData(chart, canvas);
    });

    // The data line joins the points where the axes put them.
    TRecordingCanvas drawn;
    DrawChartWithData(chart, drawn);
    EXPECT_EQ(events, 1);
    const QPoint p1 = chart.GetScreenPoint(1, 1, chart.TopAxis(), chart.LeftAxis());
    const QPoint p2 = chart.GetScreenPoint(5, 5, chart.TopAxis(), chart.LeftAxis());
    const QPoint p3 = chart.GetScreenPoint(9, 5, chart.TopAxis(), chart.LeftAxis());
    int segments = 0;
    for (const TCanvasCall &call : drawn.CallsOf(TCanvasOp::Line))
        if (call.Pen.Color == clRed && call.Pen.Width == 3 &&
            ((call.Points[0] == p1 && call.Points[1] == p2) || (call.Points[0] == p2 && call.Points[1] == p3)))
            ++segments;
    EXPECT_EQ(segments, 2);

    // The stream reads back into a fresh chart, which writes the same bytes.
    TMemoryStream out;
    chart.WriteToStream(out);
    TMemoryStream in(out.Data());
    TVXChart back;
    back.LoadFromStream(in);
    EXPECT_EQ(in.Position(), in.Size());
    TMemoryStream again;
    back.WriteToStream(again);
    EXPECT_EQ(again.Data(), out.Data());
    EXPECT_EQ(back.ChartWidth(), 1200);
    EXPECT_EQ(back.MarginLeft(), 150);
    EXPECT_TRUE(back.LegendVisible());

    // The read-back chart, with the same data, copies as an SVG of its size.
    const QByteArray svg = ChartToSvg(back, [&](TCanvas &canvas) {
        back.Print(canvas);
        drawData(back, canvas);
    });
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_TRUE(svg.contains("width=\"120mm\"") || svg.contains("width=\"120.0mm\"")) << svg.left(600).constData();
    EXPECT_TRUE(svg.contains("Drawdown [m]"));
}
