#include "chart/chart_export.h"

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
    generator.setSize(QSize(chart.ChartWidth(), chart.ChartHeight()));
    generator.setViewBox(QRect(0, 0, chart.ChartWidth(), chart.ChartHeight()));
    {
        auto canvas = TQPainterCanvas::CreateMM10(&generator);
        MapChartToDevice(chart, *canvas);
        Draw(chart, *canvas, drawing);
    }
    return bytes;
}

QImage ChartToImage(TVXChart &chart, int dpi, const TChartDrawing &drawing)
{
    if (!HasArea(chart))
        return {};
    dpi = std::max(dpi, 1);
    // Raster painting is limited to 32767 pixels a side; larger charts (a
    // damaged layout) give no image rather than a huge allocation.
    constexpr double maxSide = 32767;
    const double w = std::ceil(double(chart.ChartWidth()) * dpi / 254.0);
    const double h = std::ceil(double(chart.ChartHeight()) * dpi / 254.0);
    if (w > maxSide || h > maxSide)
        return {};
    QImage image(static_cast<int>(w), static_cast<int>(h), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    const int dotsPerMeter = RoundHalfEven32(dpi / 0.0254);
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
        writer.setPageSize(QPageSize(QSizeF(chart.ChartWidth() / 10.0, chart.ChartHeight() / 10.0),
                                     QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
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
