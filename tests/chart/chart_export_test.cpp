// Chart copies: SVG, PNG and PDF of the chart with its data, and the
// clipboard's pair of SVG and PNG.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "chart/chart_export.h"
#include "chart/vx_chart.h"
#include "platform/exceptions.h"

namespace {

// A chart whose owner draws two thick red lines from its data event: the
// plot's diagonal, and a line at y = 5 that runs beyond both ends of the
// x axis, which the copies cut at the plot's edges.
struct ChartWithData {
    TVXChart chart;
    int events = 0;
    ChartWithData()
    {
        chart.SetChartWidth(1200);
        chart.SetChartHeight(900);
        chart.LeftAxis().SetCaption(QStringLiteral("Drawdown [m]"));
        chart.SetAfterDrawChart([this](QObject *sender, TCanvas &canvas) {
            ++events;
            EXPECT_EQ(sender, chart.DrawSender());
            const TDblPoint points[] = {{0, 0}, {10, 10}, {NAN, NAN}, {-5, 5}, {15, 5}};
            chart.DrawData(canvas, points, chart.TopAxis(), chart.LeftAxis(), false, dlLine, 30, msCircle, 0,
                           clRed, clRed, false, 20);
        });
    }
};

bool IsRed(QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }

// The owner's lines are red on the plot's diagonal and at y = 5 inside the
// plot, but not on the other diagonal nor in the margins beside the plot.
void ExpectOwnerData(const QImage &image, TVXChart &chart)
{
    ASSERT_FALSE(image.isNull());
    const double sx = double(image.width()) / chart.ChartWidth();
    const double sy = double(image.height()) / chart.ChartHeight();
    int onLine = 0, offLine = 0;
    for (int i = 1; i < 10; ++i) {
        const QPoint p = chart.GetScreenPoint(i, i, chart.TopAxis(), chart.LeftAxis());
        onLine += IsRed(image.pixelColor(int(p.x() * sx), int(p.y() * sy)));
        const QPoint q = chart.GetScreenPoint(i, 10 - i, chart.TopAxis(), chart.LeftAxis());
        if (i != 5)
            offLine += IsRed(image.pixelColor(int(q.x() * sx), int(q.y() * sy)));
    }
    EXPECT_EQ(onLine, 9);
    EXPECT_EQ(offLine, 0);
    const int y = chart.GetScreenPoint(0, 5, chart.TopAxis(), chart.LeftAxis()).y();
    EXPECT_TRUE(IsRed(image.pixelColor(int(300 * sx), int(y * sy))));
    for (int x : {20, 60, 90, chart.ChartWidth() - 90, chart.ChartWidth() - 20})
        EXPECT_FALSE(IsRed(image.pixelColor(int(x * sx), int(y * sy)))) << "x " << x;
}

QImage RenderSvg(const QByteArray &svg, QSize size)
{
    QSvgRenderer renderer(svg);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace

TEST(ChartExport, ClipboardHoldsSvgAndPng)
{
    ChartWithData f;
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Ravelin"));
    CopyChartToClipboard(f.chart);
    EXPECT_EQ(f.events, 2); // one drawing for each format

    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
    EXPECT_TRUE(data->hasFormat(QStringLiteral("image/png")));
    EXPECT_TRUE(data->hasImage());

    // The SVG is valid, titled with the application, described as a chart
    // copy, and 120 x 90 mm.
    const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 1200, 900));
    EXPECT_TRUE(svg.contains("<title>Ravelin</title>"));
    EXPECT_TRUE(svg.contains("<desc>VXChart</desc>"));
    EXPECT_TRUE(svg.contains("width=\"120mm\"") || svg.contains("width=\"120.0mm\"")) << svg.left(600).constData();
    EXPECT_TRUE(svg.contains("Drawdown [m]"));
    const QImage rendered = RenderSvg(svg, QSize(1200, 900));
    ExpectOwnerData(rendered, f.chart);
    const QByteArray out = qgetenv("RAVELIN_CHART_SVG_PNG");
    if (!out.isEmpty())
        rendered.save(QString::fromLocal8Bit(out));

    // The PNG shows the same chart at the clipboard's resolution.
    QImage png;
    ASSERT_TRUE(png.loadFromData(data->data(QStringLiteral("image/png")), "PNG"));
    EXPECT_EQ(png.size(), QSize(709, 532)); // 120 x 90 mm at 150 dpi, rounded up
    EXPECT_EQ(png.dotsPerMeterX(), 5906);
    ExpectOwnerData(png, f.chart);
}

TEST(ChartExport, FilesAndOwnDrawing)
{
    ChartWithData f;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    const QString png = dir.filePath(QStringLiteral("chart.png"));
    SaveChartToPng(f.chart, png, 254);
    QImage image(png);
    EXPECT_EQ(image.size(), QSize(1200, 900));
    ExpectOwnerData(image, f.chart);

    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    SaveChartToPdf(f.chart, pdf);
    QFile pdfFile(pdf);
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdfFile.readAll().startsWith("%PDF"));

    const QString svg = dir.filePath(QStringLiteral("chart.svg"));
    SaveChartToSvg(f.chart, svg);
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
    EXPECT_EQ(f.events, 3);

    // A drawing of the caller's own replaces Print and the event.
    int own = 0;
    const QImage plain = ChartToImage(f.chart, 100, [&](TCanvas &canvas) {
        ++own;
        f.chart.Draw(canvas);
    });
    EXPECT_EQ(own, 1);
    EXPECT_EQ(f.events, 3);
    EXPECT_FALSE(plain.isNull());

    // A folder that does not exist cannot take the file; a chart without
    // area gives no image.
    EXPECT_THROW(SaveChartToSvg(f.chart, dir.filePath(QStringLiteral("missing/chart.svg"))), EFOpenError);
    f.chart.SetChartWidth(0);
    EXPECT_TRUE(ChartToImage(f.chart, 150).isNull());
    EXPECT_TRUE(ChartToSvg(f.chart).isEmpty());
}

// A chart size from a damaged layout (55,000 x 55,000 units asked for 4.2 GB
// at the clipboard's resolution) is drawn at a lower resolution: the image
// keeps the chart's aspect ratio, stays within the pixel bound and carries
// the resolution it is drawn at. A size within the bound keeps its pixels.
TEST(ChartExport, ImagesBeyondThePixelBoundAreScaledDown)
{
    struct Case {
        int width, height, dpi;
        bool lowered;
    } cases[] = {
        {1200, 900, 254, false},
        {55000, 55000, ChartClipboardDpi, true},
        {200000, 100, 254, true},  // beyond 32767 pixels a side
        {100, 200000, 254, true},
        {12000, 9000, 254, true},  // 108 million pixels
        {10000, 10000, 254, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const TChartImageSize size = ChartImageSize(c.width, c.height, c.dpi);
        const QSize asked(int(std::ceil(c.width * c.dpi / 254.0)), int(std::ceil(c.height * c.dpi / 254.0)));
        if (!c.lowered) {
            EXPECT_EQ(size.Pixels, asked);
            EXPECT_EQ(size.Dpi, c.dpi);
            continue;
        }
        EXPECT_LT(size.Dpi, c.dpi);
        EXPECT_LE(qint64(size.Pixels.width()) * size.Pixels.height(), ChartImageMaxPixels);
        EXPECT_LE(std::max(size.Pixels.width(), size.Pixels.height()), 32767);
        // The chart's size in 0.1 mm at the lowered resolution, to a pixel.
        EXPECT_NEAR(size.Pixels.width(), c.width * size.Dpi / 254.0, 1);
        EXPECT_NEAR(size.Pixels.height(), c.height * size.Dpi / 254.0, 1);
    }

    // The image of a loaded huge chart: drawn once, at the lowered size.
    TVXChart chart;
    chart.SetChartWidth(200000);
    chart.SetChartHeight(100);
    int drawn = 0;
    const QImage image = ChartToImage(chart, 254, [&](TCanvas &) { ++drawn; });
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(image.size(), ChartImageSize(200000, 100, 254).Pixels);
    EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, ChartImageSize(200000, 100, 254).Dpi, 0.1);
    // The SVG copy is scaled to the same bound (a billion units a side once
    // made it draw every label for seconds); an ordinary chart keeps its size.
    EXPECT_EQ(QSvgRenderer(ChartToSvg(chart)).viewBox().size(), ChartImageSize(200000, 100, 254).Pixels);
    chart.SetChartWidth(1200);
    chart.SetChartHeight(900);
    EXPECT_EQ(QSvgRenderer(ChartToSvg(chart)).viewBox().size(), QSize(1200, 900));
}
