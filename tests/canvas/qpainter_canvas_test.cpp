#include <gtest/gtest.h>

#include <QBuffer>
#include <functional>
#include <limits>
#include <utility>
#include <QDir>
#include <QImage>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QSvgRenderer>

#include "chart/draw_helpers.h"
#include "canvas/qpainter_canvas.h"
#include "chart/vx_axis.h"
#include "platform/vector_state.h"

namespace {

// A chart-like drawing in 0.1 mm on a 100 x 100 mm surface: white plot,
// black frame, top and left axes with labels and captions, a thick red
// line and an arrow head.
void DrawSample(TCanvas &c)
{
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.Pen.Color = clWhite;
    c.Rectangle(0, 0, 1000, 1000);

    c.Pen.Color = clBlack;
    c.Brush.Style = bsClear;
    const QPoint frame[] = {QPoint(150, 150), QPoint(900, 150), QPoint(900, 900), QPoint(150, 900)};
    c.Polygon(frame);

    TVXHorzAxis top;
    top.SetVisible(true);
    top.SetShowLabels(true);
    top.SetMainGrid(true);
    top.SetCaption("Time (min)");
    top.Draw(c, 150, 150, 750, 750, true);

    TVXVertAxis left;
    left.SetVisible(true);
    left.SetShowLabels(true);
    left.SetMin(0.01);
    left.SetMax(10);
    left.SetLog(true);
    left.SetMinGrid(true);
    left.SetCaption("Drawdown (m)");
    left.Draw(c, 150, 150, 750, 750, true);

    c.Pen.Color = clRed;
    c.Pen.Width = 8;
    c.MoveTo(150, 900);
    c.LineTo(900, 150);
    c.Pen.Width = 1;
    c.Brush.Color = clBlue;
    c.Brush.Style = bsSolid;
    DrawArrowHead(c, QPoint(150, 900), QPoint(900, 150), 40);
}

bool IsDark(QRgb p)
{
    return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100;
}

bool IsRed(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80;
}

// The red line passes through (30 mm, 75 mm), pixel (113.4, 283.5).
bool RedLineAt(const QImage &img)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (IsRed(img.pixel(113 + dx, 283 + dy)))
                return true;
    return false;
}

// The bounding box of the dark pixels in a region.
QRect DarkBox(const QImage &img, const QRect &region)
{
    QRect box;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (IsDark(img.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

void SaveForInspection(const QImage &img, const char *name)
{
    const QByteArray dir = qgetenv("RAVELIN_TEST_OUTPUT");
    if (!dir.isEmpty())
        img.save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name)));
}

} // namespace

TEST(QPainterCanvas, ImageInTenthsOfMillimetres)
{
    QImage img(378, 378, QImage::Format_ARGB32_Premultiplied); // 100 mm at 96 dpi
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::gray);
    {
        auto c = TQPainterCanvas::CreateMM10(&img);
        ASSERT_TRUE(c->IsActive());
        EXPECT_EQ(c->HorzRes(), 378);
        EXPECT_EQ(c->LogPixelsX(), 96);
        EXPECT_EQ(c->HorzSize(), 100);
        EXPECT_EQ(c->LPtoDP(QPoint(1000, 1000)), QPoint(378, 378));
        DrawSample(*c);
    }
    SaveForInspection(img, "canvas_sample.png");

    // The frame's left edge at 15 mm is pixel 56.7; the plot inside is white.
    const int mid = 525 * 378 / 1000;
    EXPECT_TRUE(IsDark(img.pixel(57, mid)) || IsDark(img.pixel(56, mid)));
    EXPECT_EQ(img.pixel(100, 120), qRgb(255, 255, 255));
    EXPECT_TRUE(RedLineAt(img));
    // The arrow head covers the plot's centre.
    EXPECT_EQ(img.pixel(198, 198), qRgb(0, 0, 255));
    // The rotated caption of the left axis stands upright: taller than wide.
    const QRect caption = DarkBox(img, QRect(0, 60, 20, 280));
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_GT(caption.height(), 3 * caption.width());
    // The top axis caption (6 to 10 mm from the top) lies flat above the labels.
    const QRect topCaption = DarkBox(img, QRect(60, 15, 260, 22));
    ASSERT_FALSE(topCaption.isEmpty());
    EXPECT_GT(topCaption.width(), 3 * topCaption.height());
}

TEST(QPainterCanvas, SvgAt254DpiHasOneDeviceUnitPerTenthMillimetre)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(1000, 1000));
    svg.setViewBox(QRect(0, 0, 1000, 1000));
    svg.setTitle("Ravelin VXChart");
    {
        auto c = TQPainterCanvas::CreateMM10(&svg);
        ASSERT_TRUE(c->IsActive());
        EXPECT_EQ(c->LogPixelsX(), 254);
        EXPECT_EQ(c->HorzSize(), 100);
        EXPECT_EQ(c->Mapping().WindowExt, QSize(1000, 1000));
        EXPECT_EQ(c->Mapping().ViewportExt, QSize(1000, 1000));
        DrawSample(*c);
    }
    const QByteArray text = buffer.data();
    EXPECT_TRUE(text.contains("width=\"100mm\"")) << text.left(400).constData();
    EXPECT_TRUE(text.contains("Drawdown (m)"));
    EXPECT_TRUE(text.contains("Ravelin VXChart"));

    // Rendered back at 96 dpi it matches the direct image.
    QSvgRenderer renderer(text);
    ASSERT_TRUE(renderer.isValid());
    QImage img(378, 378, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::gray);
    QPainter p(&img);
    renderer.render(&p);
    p.end();
    SaveForInspection(img, "canvas_sample_svg.png");
    EXPECT_EQ(img.pixel(100, 120), qRgb(255, 255, 255));
    EXPECT_TRUE(RedLineAt(img));
    const QRect caption = DarkBox(img, QRect(0, 60, 20, 280));
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_GT(caption.height(), 3 * caption.width());
}

TEST(QPainterCanvas, PdfWriterIsSetTo254Dpi)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    {
        auto c = TQPainterCanvas::CreateMM10(&pdf);
        ASSERT_TRUE(c->IsActive());
        EXPECT_EQ(c->LogPixelsX(), 254);
        EXPECT_EQ(c->HorzSize(), 210);
        EXPECT_NEAR(c->HorzRes(), 2100, 1); // the writer truncates the page to whole units
        EXPECT_EQ(c->Mapping().WindowExt, c->Mapping().ViewportExt);
        DrawSample(*c);
    }
    EXPECT_TRUE(buffer.data().startsWith("%PDF"));
}

TEST(QPainterCanvas, XorDrawnTwiceRestoresThePixels)
{
    QImage img(200, 200, QImage::Format_RGB32);
    img.fill(qRgb(30, 160, 90));
    {
        TQPainterCanvas c(&img);
        c.Brush.Style = bsSolid;
        c.Brush.Color = clYellow;
        c.Ellipse(20, 20, 150, 120);
    }
    const QImage before = img.copy();
    {
        TQPainterCanvas c(&img);
        c.Pen.Mode = pmXor;
        c.Pen.Color = clWhite;
        c.Pen.Width = 3;
        c.MoveTo(0, 0);
        c.LineTo(199, 150);
        EXPECT_NE(img, before);
        c.MoveTo(0, 0);
        c.LineTo(199, 150);
    }
    EXPECT_EQ(img, before);
}

TEST(QPainterCanvas, ClipRectLimitsDrawingUntilPopped)
{
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        TQPainterCanvas c(&img);
        c.Brush.Color = clBlack;
        c.PushClipRect(TRect{10, 10, 50, 50});
        c.FillRect(TRect{0, 0, 100, 100});
        c.PopClipRect();
        c.FillRect(TRect{80, 80, 100, 100});
    }
    EXPECT_EQ(img.pixel(30, 30), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(60, 30), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(90, 90), qRgb(0, 0, 0));
}

TEST(QPainterCanvas, TextMetricsFollowTheLogicalFontHeight)
{
    QImage img(10, 10, QImage::Format_RGB32);
    TQPainterCanvas c(&img);
    c.Font.Height = -35;
    const QSize small = c.TextExtent("Drawdown");
    c.Font.Height = -70;
    const QSize big = c.TextExtent("Drawdown");
    EXPECT_GT(small.width(), 0);
    EXPECT_NEAR(big.width(), 2 * small.width(), 2);
    EXPECT_NEAR(big.height(), 2 * small.height(), 2);
    // A character height of 35 gives a taller cell.
    EXPECT_GT(small.height(), 35);
    // A positive height is the cell height itself.
    c.Font.Height = 50;
    EXPECT_NEAR(c.TextHeight("x"), 50, 1);
    EXPECT_LT(c.TextWidth("ii"), c.TextWidth("WW"));
}

// On a mapping with y upward (the site map's) a text still hangs down from
// its top-left corner on the device and its cell is filled there, and the
// glyphs are upright: an underline lies at the cell's lower edge.
TEST(QPainterCanvas, TextHangsDownOnAYUpMapping)
{
    QImage img(200, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        TQPainterCanvas c(&img);
        c.SetMapping(TCanvasMapping{{0, 0}, {200, 200}, {0, 200}, {200, -200}});
        c.Font.Height = 40;
        c.Font.Underline = true;
        c.Brush = TCanvasBrush{clRed, bsSolid};
        c.TextOut(20, 150, QStringLiteral("____"));
    }
    // Logical y 150 is device row 50: the cell spans rows 50 .. 90.
    EXPECT_EQ(img.pixelColor(25, 45), QColor(Qt::white)) << "nothing above the corner";
    EXPECT_EQ(img.pixelColor(25, 52).red(), 255) << "the filled cell below it";
    int ink = -1;
    for (int y = 50; y < 95; ++y)
        if (img.pixelColor(30, y).green() < 100 && img.pixelColor(30, y).red() < 100)
            ink = y;
    EXPECT_GT(ink, 70) << "the underscores sit low in the cell, not mirrored to its top";
}

// A character height is negated into a pixel size; INT32_MIN, which has no
// negation, becomes the largest size.
TEST(QPainterCanvas, ExtremeFontHeightsGiveAPixelSize)
{
    const std::pair<int, int> cases[] = {{-28, 28}, {-1, 1}, {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
                                         {-std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}};
    for (const auto &[height, pixels] : cases) {
        TCanvasFont font;
        font.Height = height;
        EXPECT_EQ(TQPainterCanvas::MakeQFont(font).pixelSize(), pixels) << height;
    }
}

// Thin pens on a coarse device: every width whose device width falls below
// one pixel is drawn one pixel wide, as much ink as a width that reaches one
// pixel; wider pens keep their width.
TEST(QPainterCanvas, ThinPensAreAtLeastOnePixelWide)
{
    // The ink of a horizontal line across a white 96-dpi image, in pixels of
    // full black, summed down the middle column.
    auto ink = [](int width) {
        QImage img(378, 100, QImage::Format_ARGB32_Premultiplied);
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
        img.fill(Qt::white);
        {
            auto c = TQPainterCanvas::CreateMM10(&img);
            c->Pen.Width = width;
            c->MoveTo(100, 130);
            c->LineTo(900, 130);
        }
        double sum = 0;
        for (int y = 0; y < img.height(); ++y)
            sum += 1.0 - qGray(img.pixel(189, y)) / 255.0;
        return sum;
    };
    struct Case {
        int width;
        double lo, hi;
    };
    // 1 unit = 0.378 px: widths 1 and 2 fall below a pixel, 8 is about 3 px.
    const Case cases[] = {{1, 0.95, 1.05}, {2, 0.95, 1.05}, {8, 2.9, 3.15}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.width);
        const double got = ink(k.width);
        EXPECT_GE(got, k.lo);
        EXPECT_LE(got, k.hi);
    }
}

// Qt's solid fills return with the upper halves of the vector registers set,
// and on many processors all SSE arithmetic after that (the logarithms of a
// chart's mapping) runs several times slower until they are cleared. Every
// drawing call of the canvas hands the state back clean.
TEST(QPainterCanvas, DrawingCallsLeaveTheVectorStateClean)
{
    QImage img(400, 400, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    if (!UpperVectorStateDirty())
        GTEST_SKIP() << "Qt's fills leave no upper vector state on this processor, or it cannot tell";
    ClearUpperVectorState();
    EXPECT_FALSE(UpperVectorStateDirty());

    auto c = TQPainterCanvas::CreateMM10(&img);
    c->Brush.Style = bsSolid;
    c->Brush.Color = clBlue;
    c->Pen.Width = 20;
    const QPoint poly[] = {QPoint(100, 100), QPoint(900, 150), QPoint(500, 900)};
    const std::pair<const char *, std::function<void()>> calls[] = {
        {"line", [&] {
             c->MoveTo(100, 100);
             c->LineTo(900, 900);
         }},
        {"rectangle", [&] { c->Rectangle(100, 100, 900, 900); }},
        {"ellipse", [&] { c->Ellipse(100, 100, 900, 900); }},
        {"polygon", [&] { c->Polygon(poly); }},
        {"polyline", [&] { c->Polyline(poly); }},
        {"fill", [&] { c->FillRect(TRect{100, 100, 900, 900}); }},
    };
    for (const auto &[name, call] : calls) {
        SCOPED_TRACE(name);
        img.fill(Qt::white); // dirty again
        call();
        EXPECT_FALSE(UpperVectorStateDirty());
    }
}
