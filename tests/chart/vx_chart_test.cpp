/*
 * Exercises the chart class from plain settings up to finished output. Most tests draw into a
 * recording canvas and check the captured lines, rectangles and texts in chart units, while one
 * renders through the Qt painter canvas into an image and a PDF. Unless a test changes them, the
 * chart is 1000 units square with margins of 100 and the top and left axes run from 0 to 10, so a
 * linear axis has 80 units per step of 1; the expected coordinates follow from that. Each test
 * builds its own chart, but settings carry over between the steps of a test, so the order of its
 * statements matters.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPdfWriter>
#include <cmath>

#include "canvas/qpainter_canvas.h"
#include "canvas/recording_canvas.h"
#include "chart/vx_chart.h"

namespace {

// Pen width serves to tell kinds of line apart: these tests find the fit line at width 2 and the
// split line at width 4. A change of those widths in the chart must be followed here.
QList<TCanvasCall> LinesOfWidth(const TRecordingCanvas &c, int width)
{
    QList<TCanvasCall> out;
    for (const TCanvasCall &call : c.CallsOf(TCanvasOp::Line))
        if (call.Pen.Width == width)
            out.append(call);
    return out;
}

} // namespace

TEST(Chart, DefaultsAndSetterRanges)
{
    TVXChart c;
    EXPECT_EQ(c.ChartWidth(), 1000);
    EXPECT_TRUE(c.TopAxis().Visible() && c.LeftAxis().Visible() && c.BottomAxis().Visible());
    EXPECT_FALSE(c.QAxis().Visible());
    EXPECT_TRUE(c.QAxis().Invert());
    EXPECT_FALSE(c.QAxis().Leftside());
    EXPECT_EQ(c.LegendFont().FontName(), QStringLiteral("Verdana"));
    EXPECT_EQ(c.LegendFont().Size(), 9);
    // Addresses are compared, so the lines must refer to the chart's own axis objects, not to axes
    // with equal settings.
    EXPECT_EQ(c.FitLine().XAxis(), &c.TopAxis());
    EXPECT_EQ(c.VertLine().YAxis(), &c.LeftAxis());

    // Ratios outside the accepted range are ignored rather than clamped, so the 0.7 set by default
    // survives both calls.
    c.SetSplitRatio(1.2);
    c.SetSplitRatio(-0.1);
    EXPECT_EQ(c.SplitRatio(), 0.7);
    // SplitRatio is the stored value, GetSplitRatio the one in effect: without the Q diagram the
    // main plot takes the full height.
    EXPECT_EQ(c.GetSplitRatio(), 1.0); // QDiagram off
    c.SetQDiagram(true);
    EXPECT_EQ(c.GetSplitRatio(), 0.7);
    EXPECT_TRUE(c.QAxis().Visible());
    // Zero and negative counts are dropped in the same way and leave 4 columns and 10 rows.
    c.SetLegendCols(0);
    c.SetLegendRows(-2);
    EXPECT_EQ(c.LegendCols(), 4);
    EXPECT_EQ(c.LegendRows(), 10);
}

TEST(Chart, ScreenPointsAndTheirInverse)
{
    TVXChart c;
    // World 5 lies at 100 + 5 * 80 = 500. A left axis that is not inverted has its minimum at the
    // top, hence y = 100; inverting it moves 0 to the bottom edge, 900.
    EXPECT_EQ(c.GetScreenPoint(5, 0, c.TopAxis(), c.LeftAxis()), QPoint(500, 100));
    c.LeftAxis().SetInvert(true);
    EXPECT_EQ(c.GetScreenPoint(5, 0, c.TopAxis(), c.LeftAxis()), QPoint(500, 900));

    bool valid = true;
    EXPECT_EQ(c.GetScreenPoint(NAN, 1, c.TopAxis(), c.LeftAxis(), valid), QPoint(0, 0));
    EXPECT_FALSE(valid);
    c.TopAxis().SetLog(true); // 0.1 .. 10
    // Zero has no logarithm, so the point is reported as invalid.
    c.GetScreenPoint(0, 1, c.TopAxis(), c.LeftAxis(), valid);
    EXPECT_FALSE(valid);
    // On 0.1 to 10 the value 1 is one decade from either end and so lands in the middle, 500. The
    // y value 5 is the middle of its linear range, which makes the inversion still in force
    // irrelevant.
    EXPECT_EQ(c.GetScreenPoint(1, 5, c.TopAxis(), c.LeftAxis(), valid), QPoint(500, 500));
    EXPECT_TRUE(valid);

    // MapChartToReal takes chart points back to world points, on linear,
    // logarithmic and inverted axes, in both parts of a split plot.
    struct Case {
        bool xlog, ylog, invert, q;
        double x, y;
    } cases[] = {{false, false, false, false, 2.5, 7.5},
                 {true, true, false, false, 0.5, 3.0},
                 {true, false, true, false, 2.0, 1.0},
                 {false, true, true, false, 8.0, 0.2},
                 {false, false, false, true, 4.0, 6.0},
                 {false, false, true, true, 4.0, 6.0}};
    for (const Case &k : cases) {
        // A fresh chart for each case keeps the log and invert settings of one case out of the
        // next.
        TVXChart d;
        d.TopAxis().SetLog(k.xlog);
        d.TopAxis().SetMin(k.xlog ? 0.1 : 0);
        d.SetQDiagram(k.q);
        TVXVertAxis &y = k.q ? d.QAxis() : d.LeftAxis();
        y.SetLog(k.ylog);
        y.SetMin(k.ylog ? 0.1 : 0);
        y.SetInvert(k.invert);
        const QPoint p = d.GetScreenPoint(k.x, k.y, d.TopAxis(), y);
        TDblPoint w;
        EXPECT_TRUE(d.MapChartToReal(p.x(), p.y(), d.TopAxis(), y, w));
        // One chart unit of rounding: 1/800 of the range (or of its decades).
        const double tolX = k.xlog ? k.x * 0.01 : 0.02, tolY = k.ylog ? k.y * 0.01 : 0.05;
        EXPECT_NEAR(w.X, k.x, tolX);
        EXPECT_NEAR(w.Y, k.y, tolY);
    }
    TDblPoint w;
    EXPECT_FALSE(c.MapChartToReal(50, 50, c.TopAxis(), c.LeftAxis(), w)); // in the margin
}

TEST(Chart, MakeIsometricAndAxisRanges)
{
    TVXChart c;
    c.TopAxis().SetMin(1);
    c.TopAxis().SetMax(1000);
    c.LeftAxis().SetMin(1);
    c.LeftAxis().SetMax(100);
    // The size comes from the decades between the limits, though neither axis is switched to log.
    // Three decades across 800 units give 266.7 per decade; two of them plus the margins of 200
    // make a height of 733, and the width stays.
    c.MakeIsometric(c.TopAxis(), c.LeftAxis());
    EXPECT_EQ(c.ChartWidth(), 1000);
    EXPECT_EQ(c.ChartHeight(), 733);
    // A range without decades leaves the size alone.
    c.LeftAxis().SetMax(1);
    c.MakeIsometric(c.TopAxis(), c.LeftAxis());
    EXPECT_EQ(c.ChartHeight(), 733);

    // Points are taken in pairs as opposite corners, in either order: the first pair sets top to
    // 1..5 and left to 3..9, sorted from 9 and 3. The second pair gives the bottom axis 20..40.
    c.SetAxisRanges({{1, 9}, {5, 3}, {20, 0}, {40, 0}}, {&c.TopAxis(), &c.LeftAxis(), &c.BottomAxis()});
    EXPECT_EQ(c.TopAxis().Min(), 1);
    EXPECT_EQ(c.TopAxis().Max(), 5);
    EXPECT_EQ(c.LeftAxis().Min(), 3);
    EXPECT_EQ(c.LeftAxis().Max(), 9);
    EXPECT_EQ(c.BottomAxis().Min(), 20);
    EXPECT_EQ(c.BottomAxis().Max(), 40);
}

TEST(Chart, DefaultFrameAndQDiagramLayout)
{
    TVXChart c;
    TRecordingCanvas rc;
    c.Draw(rc);
    const QList<TCanvasCall> rects = rc.CallsOf(TCanvasOp::Rectangle);
    ASSERT_EQ(rects.size(), 1);
    EXPECT_EQ(rects[0].Rect, (TRect{100, 100, 900, 900}));
    EXPECT_EQ(rects[0].Brush.Color, clWhite);
    EXPECT_EQ(rc.CallsOf(TCanvasOp::Polygon).size(), 2);
    EXPECT_TRUE(rc.Texts().contains(QStringLiteral("10")));
    EXPECT_TRUE(LinesOfWidth(rc, 2).isEmpty()); // no fit line, no vertical line

    c.SetQDiagram(true);
    c.QAxis().SetMax(10);
    // The recorder accumulates calls, so the first drawing must be cleared before the second is
    // counted.
    rc.Clear();
    c.Draw(rc);
    const QList<TCanvasCall> split = LinesOfWidth(rc, 4);
    ASSERT_EQ(split.size(), 1);
    // The split lies at 100 + 0.7 * 800 = 660.
    EXPECT_EQ(split[0].Points[0], QPoint(100, 660));
    EXPECT_EQ(split[0].Points[1], QPoint(900, 660));
    // The Q axis ticks stand on the right edge, from 660 to 900.
    int qTicks = 0;
    for (const TCanvasCall &l : rc.CallsOf(TCanvasOp::Line))
        if (l.Points[1].x() == 900 && l.Points[0].x() == 915) {
            ++qTicks;
            EXPECT_GE(l.Points[0].y(), 660);
            EXPECT_LE(l.Points[0].y(), 900);
        }
    EXPECT_EQ(qTicks, 6);
    QPoint tl, br;
    // The rectangle depends on the axis asked for: the left axis gets the part above the split,
    // the Q axis the part below, and both share the edge at 660.
    c.GetPlotRect(&c.LeftAxis(), tl, br);
    EXPECT_EQ(br, QPoint(900, 660));
    c.GetPlotRect(&c.QAxis(), tl, br);
    EXPECT_EQ(tl, QPoint(100, 660));
}

TEST(Chart, TimeMarkingsAndLines)
{
    TVXChart c;
    c.SetDrawTimeMarkings(true);
    // Ranges are cut to the axis: -5..2 becomes 0..2, or 100 to 260, and 7..20 becomes 7..10, or
    // 660 to 900. The middle range lies wholly outside and yields no rectangle.
    c.TimeRanges = {{-5, 2}, {-9, -1}, {7, 20}};
    c.FitLine().SetVisible(true);
    c.FitLine().SetColor(clRed);
    c.FitLine().SetB(5); // y = x + 5 on linear axes
    TRecordingCanvas rc;
    c.Draw(rc);
    const QList<TCanvasCall> rects = rc.CallsOf(TCanvasOp::Rectangle);
    ASSERT_EQ(rects.size(), 3); // background and two markings
    EXPECT_EQ(rects[1].Rect, (TRect{100, 100, 260, 900}));
    EXPECT_EQ(rects[2].Rect, (TRect{660, 100, 900, 900}));
    EXPECT_EQ(rects[1].Brush.Color, clMoneyGreen);
    const QList<TCanvasCall> fit = LinesOfWidth(rc, 2);
    ASSERT_EQ(fit.size(), 1);
    EXPECT_EQ(fit[0].Pen.Color, clRed);
    EXPECT_EQ(fit[0].Points[0], QPoint(100, 500));
    // At x = 10 the line reaches y = 15, which is 100 + 15 * 80 = 1300. The end point is passed on
    // unclipped, so the slope stays exact and the pushed clip region does the cutting.
    EXPECT_EQ(fit[0].Points[1], QPoint(900, 1300)); // clipped by the canvas
    EXPECT_EQ(rc.CallsOf(TCanvasOp::PushClip).size(), 1);
}

TEST(Chart, GridDrawsNothingForSteepAnglesOrZeroSpacing)
{
    TVXChart c;
    struct Case {
        double angle;
        int distance;
        bool lines;
    } cases[] = {{30, 100, true}, {-30, 100, true}, {0, 100, true}, {90, 100, false},  {-90, 100, false},
                 {270, 50, false}, {45, 0, false},  {45, -20, false}, {NAN, 100, false}, {89.9999, 1, true}};
    for (const Case &k : cases) {
        TRecordingCanvas rc;
        c.DrawGrid(rc, k.angle, k.distance, clGray, 1);
        const auto lines = rc.CallsOf(TCanvasOp::Line);
        EXPECT_EQ(!lines.isEmpty(), k.lines) << k.angle << " " << k.distance;
        EXPECT_LT(lines.size(), 2000) << k.angle;
    }
    // Horizontal lines 100 apart cover the plot from its top.
    TRecordingCanvas rc;
    c.DrawGrid(rc, 0, 100, clGray, 1);
    // The height of 800 at a spacing of 100 has nine line positions counting both edges; eight are
    // drawn, so one edge is left to the frame.
    EXPECT_EQ(rc.CallsOf(TCanvasOp::Line).size(), 8);
}

TEST(Chart, PrinterMappingIsTrueSize)
{
    TVXChart c;
    TRecordingCanvas page(210, 297, 254); // a pixel is 0.1 mm
    c.MapModePrinter(page);
    // Equal window and viewport extents mean one chart unit per pixel, so 1000 units print as 100
    // mm whatever the size of the page.
    EXPECT_EQ(page.Mapping().ViewportExt, QSize(1000, 1000));
    EXPECT_EQ(page.Mapping().WindowExt, QSize(1000, 1000));
    EXPECT_EQ(page.Mapping().WindowOrg, QPoint(0, 0));
}

TEST(Chart, RendersIntoImagesAndPdf)
{
    TVXChart c;
    c.SetChartWidth(1600);
    c.SetChartHeight(1200);
    c.SetMarginLeft(220);
    c.SetMarginTop(220);
    c.SetMarginBottom(120);
    c.SetMarginRight(120);
    c.BottomAxis().SetVisible(false);
    TVXHorzAxis &x = c.TopAxis();
    x.SetLog(true);
    x.SetMin(0.1);
    x.SetMax(10000);
    x.SetMainGrid(true);
    x.SetMinGrid(true);
    x.SetLabelFormat(QStringLiteral("0.###"));
    x.SetCaption(QStringLiteral("Time since pumping started [min]"));
    TVXVertAxis &y = c.LeftAxis();
    y.SetLog(true);
    y.SetMin(0.01);
    y.SetMax(10);
    y.SetMainGrid(true);
    y.SetMinGrid(true);
    y.SetLabelFormat(QStringLiteral("0.###"));
    y.SetCaption(QStringLiteral("Drawdown [m]"));
    c.FitLine().SetVisible(true);
    c.FitLine().SetColor(clRed);
    c.FitLine().SetA(0.5);
    c.FitLine().SetB(-1);

    // 254 dpi: a pixel is 0.1 mm.
    QImage image(1600, 1200, QImage::Format_ARGB32);
    // 10000 dots per metre is 254 dpi, and the image has the chart's own 1600 by 1200 size, so the
    // drawing fills it exactly.
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    {
        auto canvas = TQPainterCanvas::CreateMM10(&image);
        c.Draw(*canvas);
    }
    int dark = 0, red = 0;
    for (int j = 0; j < image.height(); j += 2)
        for (int i = 0; i < image.width(); i += 2) {
            const QColor p = image.pixelColor(i, j);
            // Every second pixel in both directions is sampled, and each true comparison adds 1.
            // Pure red has a lightness of about 127, so the fit line does not count as dark.
            dark += p.lightness() < 100;
            red += p.red() > 200 && p.green() < 80;
        }
    EXPECT_GT(dark, 1000);
    EXPECT_GT(red, 50);
    // Setting this variable to a path also saves the picture for viewing.
    const QByteArray out = qgetenv("RAVELIN_CHART_PNG");
    if (!out.isEmpty())
        image.save(QString::fromLocal8Bit(out));

    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The writer is declared before the canvas because it must outlive it, and the block ends
        // both before the buffer is read, since a PDF is complete only once painting has finished.
        QPdfWriter writer(&pdf);
        auto canvas = TQPainterCanvas::CreateMM10(&writer);
        c.Draw(*canvas);
    }
    EXPECT_TRUE(pdf.data().startsWith("%PDF"));
    EXPECT_GT(pdf.data().size(), 2000);
}

// The left axis's labels and caption stay within the chart: with narrow
// margins the plot moves right just far enough, and everything drawn after
// (data, mouse mapping) follows it; wide margins are kept as they are.
TEST(Chart, LeftCaptionStaysWithinTheChart)
{
    struct Case {
        int margin;
        QString format;
        bool moves;
    };
    // A format with fewer decimals than the step (0.0025) still labels
    // every tick apart, with the step's decimals: it moves the plot too.
    const Case cases[] = {{100, "0.0000", true}, {100, "0.#", true}, {180, "0.0000", false}, {400, "0.0000", false}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.margin);
        SCOPED_TRACE(k.format.toStdString());
        TVXChart chart;
        chart.SetMarginLeft(k.margin);
        chart.LeftAxis().SetShowLabels(true);
        chart.LeftAxis().SetLabelFormat(k.format);
        chart.LeftAxis().SetMin(0);
        chart.LeftAxis().SetMax(0.0125);
        chart.LeftAxis().SetCaption(QStringLiteral("Drawdown [m]"));
        TRecordingCanvas c;
        chart.Draw(c);
        // Read after Draw, because drawing is what settles the margin in use; k.margin is just the
        // requested one.
        const int plotLeft = chart.DrawnMarginLeft();
        EXPECT_EQ(plotLeft > k.margin, k.moves);
        int captionLeft = -1, captionRight = -1, labelsLeft = plotLeft;
        for (const TCanvasCall &t : c.CallsOf(TCanvasOp::Text)) {
            // Orientation counts tenths of a degree, so 900 is the upright caption, whose font
            // height is its horizontal extent. Height can be negative, hence the abs.
            if (t.Font.Orientation == 900) {
                captionLeft = t.Points[0].x();
                captionRight = captionLeft + std::abs(t.Font.Height);
            } else if (t.Points[0].x() < plotLeft) {
                labelsLeft = std::min(labelsLeft, t.Points[0].x());
            }
        }
        // Still -1 if no caption was drawn, which would make the checks below meaningless.
        ASSERT_GE(captionLeft, 0);
        EXPECT_LE(captionRight, labelsLeft);
        // The frame and the mapping of data follow the plot's left edge.
        EXPECT_EQ(chart.GetScreenPoint(0, 0, chart.TopAxis(), chart.LeftAxis()).x(), plotLeft);
        EXPECT_EQ(c.CallsOf(TCanvasOp::Rectangle)[0].Rect.Left, plotLeft);
        if (k.moves) {
            // Moving just far enough puts the caption exactly on the chart's left edge.
            EXPECT_EQ(captionLeft, 0);
        }
    }
}
