/*
 * Draws the canvas calls of TCanvas on a Qt paint device through one QPainter. The window and
 * viewport mapping becomes the painter's world transform, so the drawing methods pass their
 * logical coordinates on unchanged. Shape calls first turn the current Pen and Brush into painter
 * state, then draw; text and images set what they need themselves. Without an active painter the
 * drawing calls return at once, while text can still be measured. Clip rectangles are saved
 * painter states, counted in FClipDepth, which End unwinds before it finishes the painter.
 */
#include "controls/qpainter_canvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPolygon>
#include <QPrinter>
#include <QSvgGenerator>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/numeric_guards.h"

TQPainterCanvas::TQPainterCanvas(QPaintDevice *device) : FDevice(device)
{
    if (device == nullptr)
        return;
    FHorzRes = device->width();
    FVertRes = device->height();
    // The fallback of 96 keeps the divisions below away from zero.
    FLogPixelsX = device->logicalDpiX() > 0 ? device->logicalDpiX() : 96;
    FLogPixelsY = device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
    // Pixels to millimetres at 25.4 mm per inch: 960 pixels at 96 dpi give 254 mm.
    FHorzSize = RoundHalfEven32(FHorzRes * 25.4 / FLogPixelsX);
    FVertSize = RoundHalfEven32(FVertRes * 25.4 / FLogPixelsY);
    // The metrics above stay filled in even when painting cannot start.
    if (!FPainter.begin(device))
        return;
    // Asked only after begin, because an inactive painter has no paint engine.
    FRasterOps = FPainter.paintEngine() != nullptr &&
                 FPainter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    FPainter.setRenderHint(QPainter::Antialiasing, true);
    FPainter.setRenderHint(QPainter::TextAntialiasing, true);
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    ApplyTransform();
}

TQPainterCanvas::~TQPainterCanvas()
{
    End();
}

void TQPainterCanvas::End()
{
    if (!FPainter.isActive())
        return;
    // This must come before the painter ends: PopClipRect does nothing on an inactive painter, so
    // the count would not fall and the loop would not stop.
    while (FClipDepth > 0)
        PopClipRect();
    FPainter.end();
}

namespace {
std::unique_ptr<TQPainterCanvas> MM10(QPaintDevice *device)
{
    auto canvas = std::make_unique<TQPainterCanvas>(device);
    MapModeMM10(*canvas);
    return canvas;
}
} // namespace

std::unique_ptr<TQPainterCanvas> TQPainterCanvas::CreateMM10(QImage *image)
{
    return MM10(image);
}

std::unique_ptr<TQPainterCanvas> TQPainterCanvas::CreateMM10(QWidget *widget)
{
    return MM10(widget);
}

std::unique_ptr<TQPainterCanvas> TQPainterCanvas::CreateMM10(QPrinter *printer)
{
    return MM10(printer);
}

std::unique_ptr<TQPainterCanvas> TQPainterCanvas::CreateMM10(QPdfWriter *writer)
{
    // 254 dots per inch make one dot 0.1 mm. It is set before MM10 because the canvas constructor
    // reads the device's resolution.
    if (writer != nullptr)
        writer->setResolution(254);
    return MM10(writer);
}

std::unique_ptr<TQPainterCanvas> TQPainterCanvas::CreateMM10(QSvgGenerator *generator)
{
    if (generator != nullptr)
        generator->setResolution(254);
    return MM10(generator);
}

void TQPainterCanvas::SetMapping(const TCanvasMapping &mapping)
{
    // The base class goes first, since ApplyTransform reads the mapping back through Mapping().
    TCanvas::SetMapping(mapping);
    ApplyTransform();
}

void TQPainterCanvas::ApplyTransform()
{
    const TCanvasMapping &m = Mapping();
    // The cast avoids integer division: a viewport of 1000 over a window of 2540 gives about
    // 0.394, not 0. Extents of opposite sign give a negative scale, which flips the axis.
    FScaleX = double(m.ViewportExt.width()) / m.WindowExt.width();
    FScaleY = double(m.ViewportExt.height()) / m.WindowExt.height();
    if (!FPainter.isActive())
        return;
    // The offset puts the window origin on the viewport origin. With a window origin of 100, a
    // viewport origin of 50 and a scale of 0.5, dx is 0 and x = 100 lands on 50.
    const double dx = m.ViewportOrg.x() - m.WindowOrg.x() * FScaleX;
    const double dy = m.ViewportOrg.y() - m.WindowOrg.y() * FScaleY;
    // This replaces the former transform rather than adding to it, so repeated calls do not
    // accumulate.
    FPainter.setWorldTransform(QTransform(FScaleX, 0, 0, FScaleY, dx, dy));
}

// Loads the painter with the current Pen and Brush for one shape. False means there is nothing to
// draw, as for a line under pmNop; a clear pen or brush style still gives true and is drawn as no
// pen or no brush.
bool TQPainterCanvas::ApplyPenAndBrush(bool withPen, bool withBrush)
{
    if (withPen && Pen.Mode == pmNop)
        withPen = false;
    if (withPen && Pen.Style != psClear) {
        QColor color = ColorToQColor(Pen.Color);
        if (Pen.Mode == pmBlack)
            color = Qt::black;
        else if (Pen.Mode == pmWhite)
            color = Qt::white;
        QPen pen(color);
        // A line is never thinner than one device pixel.
        const double deviceWidth = Pen.Width * std::min(std::fabs(FScaleX), std::fabs(FScaleY));
        // A pen of width 1 at a scale of 0.3 would cover 0.3 pixel, so it becomes cosmetic; at a
        // scale of 2 it keeps its width and covers two pixels.
        if (Pen.Width <= 1 && deviceWidth < 1)
            pen.setWidth(0); // cosmetic, one pixel
        else
            pen.setWidthF(std::max(Pen.Width, 1));
        switch (Pen.Style) {
        case psDash: pen.setStyle(Qt::DashLine); break;
        case psDot: pen.setStyle(Qt::DotLine); break;
        case psDashDot: pen.setStyle(Qt::DashDotLine); break;
        case psDashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
        default: pen.setStyle(Qt::SolidLine); break;
        }
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        FPainter.setPen(pen);
    } else {
        FPainter.setPen(Qt::NoPen);
    }

    if (withBrush && Brush.Style != bsClear) {
        QBrush brush(ColorToQColor(Brush.Color));
        switch (Brush.Style) {
        case bsHorizontal: brush.setStyle(Qt::HorPattern); break;
        case bsVertical: brush.setStyle(Qt::VerPattern); break;
        case bsFDiagonal: brush.setStyle(Qt::FDiagPattern); break;
        case bsBDiagonal: brush.setStyle(Qt::BDiagPattern); break;
        case bsCross: brush.setStyle(Qt::CrossPattern); break;
        case bsDiagCross: brush.setStyle(Qt::DiagCrossPattern); break;
        default: brush.setStyle(Qt::SolidPattern); break;
        }
        FPainter.setBrush(brush);
    } else {
        FPainter.setBrush(Qt::NoBrush);
    }

    // The composition mode belongs to the painter, not to the pen, so under pmXor a rectangle's
    // fill is combined with the background just as its outline is. An engine without raster
    // operations draws these modes as a plain copy.
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    if (FRasterOps && withPen) {
        switch (Pen.Mode) {
        case pmNot: mode = QPainter::RasterOp_NotDestination; break;
        case pmNotCopy: mode = QPainter::RasterOp_NotSource; break;
        case pmXor: mode = QPainter::RasterOp_SourceXorDestination; break;
        case pmNotXor: mode = QPainter::RasterOp_NotSourceXorDestination; break;
        default: break;
        }
    }
    FPainter.setCompositionMode(mode);
    // Inverting twice must give back the original pixels, which blended
    // edges would not.
    FPainter.setRenderHint(QPainter::Antialiasing, mode == QPainter::CompositionMode_SourceOver);
    return withPen || withBrush;
}

void TQPainterCanvas::DoLine(QPoint from, QPoint to)
{
    if (!FPainter.isActive() || !ApplyPenAndBrush(true, false))
        return;
    FPainter.drawLine(from, to);
}

void TQPainterCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (!FPainter.isActive() || !ApplyPenAndBrush(true, true))
        return;
    // The corners may come in any order: (10, 10) and (2, 4) give the rectangle from (2, 4) to
    // (10, 10).
    FPainter.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
}

void TQPainterCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (!FPainter.isActive() || !ApplyPenAndBrush(true, true))
        return;
    FPainter.drawEllipse(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
}

void TQPainterCanvas::Polygon(std::span<const QPoint> points)
{
    if (!FPainter.isActive() || points.empty() || !ApplyPenAndBrush(true, true))
        return;
    // With the odd-even rule an area enclosed twice stays unfilled, such as the middle of a
    // five-pointed star drawn in one stroke.
    FPainter.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
}

void TQPainterCanvas::Polyline(std::span<const QPoint> points)
{
    if (!FPainter.isActive() || points.size() < 2 || !ApplyPenAndBrush(true, false))
        return;
    FPainter.drawPolyline(points.data(), static_cast<int>(points.size()));
}

void TQPainterCanvas::FillRect(const TRect &r)
{
    if (!FPainter.isActive() || Brush.Style == bsClear)
        return;
    // Leaving the pen out also brings back plain drawing, whatever Pen.Mode says.
    ApplyPenAndBrush(false, true);
    FPainter.fillRect(QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)).normalized(), FPainter.brush());
}

void TQPainterCanvas::StretchDraw(const TRect &r, const QImage &image)
{
    if (!FPainter.isActive() || image.isNull())
        return;
    // The shape drawn before may have left a raster operation in force.
    FPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    FPainter.drawImage(QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)), image);
}

QFont TQPainterCanvas::MakeQFont(const TCanvasFont &font)
{
    QFont f(font.Name);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.StrikeOut);
    int pixels = 0;
    // A negative height is the character height itself; a positive one includes ascent and
    // descent.
    if (font.Height < 0) {
        pixels = -font.Height;
    } else if (font.Height > 0) {
        // A cell height: find the character height whose ascent plus
        // descent is that height.
        QFont probe = f;
        probe.setPixelSize(1000);
        const QFontMetricsF fm(probe);
        const double cell = fm.ascent() + fm.descent();
        // Scales by the probe: if 1000 pixels give a cell of 1250, a height of 50 needs a
        // character height of 40.
        pixels = cell > 0 ? RoundHalfEven32(font.Height * 1000.0 / cell) : font.Height;
    } else {
        pixels = 28; // the default of 8 pt in 0.1 mm
    }
    // Qt accepts only pixel sizes above zero. The size counts logical units, as the world
    // transform scales the text when it is drawn.
    f.setPixelSize(std::max(1, pixels));
    return f;
}

QSize TQPainterCanvas::TextExtent(const QString &text)
{
    // Measured without the painter, so the result is in logical units and ignores
    // Font.Orientation.
    const QFontMetricsF fm(MakeQFont(Font));
    return QSize(RoundHalfEven32(fm.horizontalAdvance(text)), RoundHalfEven32(fm.ascent() + fm.descent()));
}

void TQPainterCanvas::TextOut(int x, int y, const QString &text)
{
    if (!FPainter.isActive() || text.isEmpty())
        return;
    const QFont qf = MakeQFont(Font);
    const QFontMetricsF fm(qf);
    // Keeps the shift, rotation, font and pen below from reaching later calls.
    FPainter.save();
    FPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    FPainter.setRenderHint(QPainter::Antialiasing, true);
    // With the origin at the text's corner, the rotation turns the text about (x, y).
    FPainter.translate(x, y);
    // Orientation counts tenths of a degree: 900 turns the text by 90 degrees.
    if (Font.Orientation != 0)
        FPainter.rotate(-Font.Orientation / 10.0); // counter-clockwise on a y-down surface
    if (Brush.Style != bsClear)
        FPainter.fillRect(QRectF(0, 0, fm.horizontalAdvance(text), fm.ascent() + fm.descent()),
                          ColorToQColor(Brush.Color));
    FPainter.setFont(qf);
    FPainter.setPen(ColorToQColor(Font.Color));
    // Qt places text by its baseline, so it goes down by the ascent to have its top at y.
    FPainter.drawText(QPointF(0, fm.ascent()), text);
    FPainter.restore();
}

void TQPainterCanvas::PushClipRect(const TRect &r)
{
    if (!FPainter.isActive())
        return;
    // The saved state is what PopClipRect returns to, so each push needs its pop.
    FPainter.save();
    ApplyTransform();
    // Intersecting means a nested clip can only narrow the outer one: 50 to 150 within 0 to 100
    // leaves 50 to 100.
    FPainter.setClipRect(QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)).normalized(), Qt::IntersectClip);
    ++FClipDepth;
}

void TQPainterCanvas::PopClipRect()
{
    if (!FPainter.isActive() || FClipDepth == 0)
        return;
    FPainter.restore();
    --FClipDepth;
    // The restored state holds the transform of the push; the mapping may
    // have changed since.
    ApplyTransform();
}
