#pragma once
// Copies of a chart outside the screen: SVG and PDF (vector), PNG (raster)
// and the clipboard, which receives the SVG ("image/svg+xml") together with
// a PNG image of the same drawing.
//
// Every copy draws the chart at its true size in 0.1 mm: one chart unit is
// one device unit of the SVG and PDF (written at 254 dots per inch), and the
// image has ChartWidth x ChartHeight chart units at the given resolution.
// A chart larger than ChartImageMaxPixels such units (only a damaged layout
// has one) is scaled down to fit that bound, in every copy.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

class QMimeData;
class TCanvas;
class TVXChart;

// Draws a chart with its data on a canvas in chart units.
using TChartDrawing = std::function<void(TCanvas &ACanvas)>;

// The chart's frame (Print) followed by the owner's data through the
// chart's AfterDrawChart event, with the chart's DrawSender as sender. Used by the
// copies below when they are given no drawing.
void DrawChartWithData(TVXChart &chart, TCanvas &ACanvas);

// The description that identifies chart copies.
inline const QString ChartCopyDescription = QStringLiteral("VXChart");
// Resolution of the clipboard's image.
inline constexpr int ChartClipboardDpi = 150;

// The SVG document: titled with the application's name, described as
// ChartCopyDescription.
QByteArray ChartToSvg(TVXChart &chart, const TChartDrawing &drawing = {});
// The most pixels of a chart image (400 MB at 32 bits a pixel).
inline constexpr qint64 ChartImageMaxPixels = 100'000'000;

// The pixels and the resolution of the image of a chart of the given size in
// 0.1 mm at dpi dots per inch: the asked resolution, or the lower one at
// which the image has at most ChartImageMaxPixels pixels and 32767 a side.
struct TChartImageSize {
    QSize Pixels;
    double Dpi;
};
TChartImageSize ChartImageSize(int chartWidth, int chartHeight, int dpi);

// An opaque image on a white background at dpi dots per inch (at least 1),
// which also carries that resolution. An image that would have more than
// ChartImageMaxPixels pixels or more than 32767 a side is drawn at the lower
// resolution that fits and carries that one. A chart without area gives a
// null image.
QImage ChartToImage(TVXChart &chart, int dpi, const TChartDrawing &drawing = {});
// A PDF document of one page of the chart's size.
QByteArray ChartToPdf(TVXChart &chart, const TChartDrawing &drawing = {});

// The files are written to a temporary file that replaces the target only
// when complete. EFOpenError when the file cannot be created, EWriteError
// when it cannot be written.
void SaveChartToSvg(TVXChart &chart, const QString &fileName, const TChartDrawing &drawing = {});
void SaveChartToPng(TVXChart &chart, const QString &fileName, int dpi, const TChartDrawing &drawing = {});
void SaveChartToPdf(TVXChart &chart, const QString &fileName, const TChartDrawing &drawing = {});

// The clipboard's data of a chart copy: "image/svg+xml", "image/png" and the
// image itself. The caller owns the result.
QMimeData *ChartMimeData(TVXChart &chart, const TChartDrawing &drawing = {});
// Puts ChartMimeData on the system clipboard.
void CopyChartToClipboard(TVXChart &chart, const TChartDrawing &drawing = {});
