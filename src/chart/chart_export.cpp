#include "chart/chart_export.h"

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "canvas/qpainter_canvas.h"
#include "chart/vx_chart.h"
#include "platform/numeric_guards.h"
#include "platform/save_file.h"

namespace {

// The chart fills the device: for a device of the chart's size in 0.1 mm
// this is the 0.1 mm mapping without the rounding of the device's size to
// whole millimetres.
void MapChartToDevice(const TVXChart &chart, TCanvas &canvas)
{
    canvas.SetWindowOrg(0, 0);
    canvas.SetViewportOrg(0, 0);
    canvas.SetWindowExt(chart.ChartWidth(), chart.ChartHeight());
    canvas.SetViewportExt(canvas.HorzRes(), canvas.VertRes());
}

void Draw(TVXChart &chart, TCanvas &canvas, const TChartDrawing &drawing)
{
    if (drawing)
        drawing(canvas);
    else
        DrawChartWithData(chart, canvas);
}

bool HasArea(const TVXChart &chart) { return chart.ChartWidth() > 0 && chart.ChartHeight() > 0; }

// The device units of an SVG or PDF copy (0.1 mm each): the chart's size,
// or for a chart beyond the pixel bound of images the smaller size that
// fits it, into which the chart is scaled. The axes draw no more ticks than
// such a device can tell apart, so a size from a damaged layout (a billion
// units a side) cannot make a copy draw for seconds.
QSize VectorCopySize(const TVXChart &chart) { return ChartImageSize(chart.ChartWidth(), chart.ChartHeight(), 254).Pixels; }

QString ApplicationTitle() { return QGuiApplication::applicationDisplayName(); }

QByteArray PngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

void DrawChartWithData(TVXChart &chart, TCanvas &ACanvas)
{
    chart.Print(ACanvas);
    if (chart.AfterDrawChart())
        chart.AfterDrawChart()(chart.DrawSender(), ACanvas);
}

QByteArray ChartToSvg(TVXChart &chart, const TChartDrawing &drawing)
{
    if (!HasArea(chart))
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setTitle(ApplicationTitle());
    generator.setDescription(ChartCopyDescription);
    const QSize size = VectorCopySize(chart);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    {
        auto canvas = TQPainterCanvas::CreateMM10(&generator);
        MapChartToDevice(chart, *canvas);
        Draw(chart, *canvas, drawing);
    }
    return bytes;
}

TChartImageSize ChartImageSize(int chartWidth, int chartHeight, int dpi)
{
    // A chart size read from a damaged layout (55,000 x 55,000 units once
    // asked for 4.2 GB) must not make a copy allocate without bound: beyond
    // ChartImageMaxPixels or 32767 pixels a side (QPainter's raster limit) the
    // resolution is lowered until the image fits, keeping the aspect ratio.
    constexpr double maxSide = 32767;
    const double asked = std::max(dpi, 1);
    const double w = std::max(chartWidth, 1) * asked / 254.0;
    const double h = std::max(chartHeight, 1) * asked / 254.0;
    const double fit = std::min({1.0, std::sqrt(double(ChartImageMaxPixels) / (w * h)), maxSide / w, maxSide / h});
    // Whole pixels: rounded up at the asked resolution, down when lowered.
    const auto pixels = [&](double size) {
        return std::clamp(static_cast<int>(fit < 1 ? std::floor(size * fit) : std::ceil(size)), 1, int(maxSide));
    };
    return {QSize(pixels(w), pixels(h)), asked * fit};
}

QImage ChartToImage(TVXChart &chart, int dpi, const TChartDrawing &drawing)
{
    if (!HasArea(chart))
        return {};
    const TChartImageSize size = ChartImageSize(chart.ChartWidth(), chart.ChartHeight(), dpi);
    QImage image(size.Pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    const int dotsPerMeter = std::max(1, RoundHalfEven32(size.Dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    {
        auto canvas = TQPainterCanvas::CreateMM10(&image);
        MapChartToDevice(chart, *canvas);
        Draw(chart, *canvas, drawing);
    }
    return image;
}

QByteArray ChartToPdf(TVXChart &chart, const TChartDrawing &drawing)
{
    if (!HasArea(chart))
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(ApplicationTitle());
        writer.setTitle(ChartCopyDescription);
        const QSize size = VectorCopySize(chart);
        writer.setPageSize(QPageSize(QSizeF(size.width() / 10.0, size.height() / 10.0), QPageSize::Millimeter,
                                     QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        auto canvas = TQPainterCanvas::CreateMM10(&writer);
        MapChartToDevice(chart, *canvas);
        Draw(chart, *canvas, drawing);
    }
    return bytes;
}

void SaveChartToSvg(TVXChart &chart, const QString &fileName, const TChartDrawing &drawing)
{
    SaveBytesToFile(fileName, ChartToSvg(chart, drawing));
}

void SaveChartToPng(TVXChart &chart, const QString &fileName, int dpi, const TChartDrawing &drawing)
{
    SaveBytesToFile(fileName, PngBytes(ChartToImage(chart, dpi, drawing)));
}

void SaveChartToPdf(TVXChart &chart, const QString &fileName, const TChartDrawing &drawing)
{
    SaveBytesToFile(fileName, ChartToPdf(chart, drawing));
}

QMimeData *ChartMimeData(TVXChart &chart, const TChartDrawing &drawing)
{
    auto *data = new QMimeData;
    data->setData(QStringLiteral("image/svg+xml"), ChartToSvg(chart, drawing));
    const QImage image = ChartToImage(chart, ChartClipboardDpi, drawing);
    data->setData(QStringLiteral("image/png"), PngBytes(image));
    data->setImageData(image);
    return data;
}

void CopyChartToClipboard(TVXChart &chart, const TChartDrawing &drawing)
{
    QGuiApplication::clipboard()->setMimeData(ChartMimeData(chart, drawing));
}
