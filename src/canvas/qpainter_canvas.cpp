/*
 * Turns canvas calls in logical units into QPainter operations on a paint device. The constructor
 * reads the device's metrics and begins painting; ApplyTransform then keeps the painter's world
 * transform equal to the mapping. Shapes load the painter from Pen and Brush through
 * ApplyPenAndBrush at the moment of drawing, and where the paint engine writes no clips,
 * DrawClipped cuts them geometrically. Pushed clips live on the painter's save stack, so pushes
 * and pops must stay paired. Without an active painter nothing is drawn, but text can still be
 * measured.
 */
#include "canvas/qpainter_canvas.h"

#include <limits>

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPolygon>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "platform/numeric_guards.h"
#include "platform/vector_state.h"

namespace {

// Qt's solid fills return with the upper vector state dirty, which slows the
// SSE arithmetic of the caller's next points (platform/vector_state.h):
// every drawing call clears it on its way back.
struct TVectorStateGuard {
    TVectorStateGuard() = default;
    TVectorStateGuard(const TVectorStateGuard &) = delete;
    TVectorStateGuard &operator=(const TVectorStateGuard &) = delete;
    ~TVectorStateGuard() { ClearUpperVectorState(); }
};

} // namespace

// With a null device the painter never begins, the sizes stay 0 and the resolution stays 96. If
// begin fails, the metrics read before it remain.
TQPainterCanvas::TQPainterCanvas(QPaintDevice *device) : FDevice(device)
{
    if (device == nullptr)
        return;
    FHorzRes = device->width();
    FVertRes = device->height();
    FLogPixelsX = device->logicalDpiX() > 0 ? device->logicalDpiX() : 96;
    FLogPixelsY = device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
    // Pixels times 25.4 over dots per inch gives millimetres: 800 pixels at 96 dpi are 211.67,
    // stored as 212.
    FHorzSize = RoundHalfEven32(FHorzRes * 25.4 / FLogPixelsX);
    FVertSize = RoundHalfEven32(FVertRes * 25.4 / FLogPixelsY);
    if (!FPainter.begin(device))
        return;
    // Engines without raster operations get plain source-over drawing, so pmXor or pmNot paints in
    // the pen's colour there.
    FRasterOps = FPainter.paintEngine() != nullptr &&
                 FPainter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    // Qt's SVG generator writes no clip paths before Qt 6.7: without its own
    // clipping, data drawn beyond a chart's axes would cover the margins of
    // every SVG copy.
#if QT_VERSION < QT_VERSION_CHECK(6, 7, 0)
    FSoftClip = FPainter.paintEngine() != nullptr && FPainter.paintEngine()->type() == QPaintEngine::SVG;
#endif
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
    // Each open clip holds one QPainter::save, and QPainter expects its saved states to be
    // restored before end.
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

std::unique_ptr<TQPainterCanvas> TQPainterCanvas::CreateMM10(QPaintDevice *device)
{
    return MM10(device);
}

std::unique_ptr<TQPainterCanvas> TQPainterCanvas::CreateMM10(QPdfWriter *writer)
{
    // The constructor called by MM10 reads the resolution and begins painting, so a later change
    // would leave the mapping computed for the old value.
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
    TCanvas::SetMapping(mapping);
    ApplyTransform();
}

// Rewrites the mapping as logical * scale + offset. With window extent 254, viewport extent 96,
// window origin 100 and viewport origin 0 the scale is 0.378 and the offset -37.8, so logical 100
// lands on device 0. Window extents must not be 0. A negative scale means a turned axis.
void TQPainterCanvas::ApplyTransform()
{
    const TCanvasMapping &m = Mapping();
    FScaleX = double(m.ViewportExt.width()) / m.WindowExt.width();
    FScaleY = double(m.ViewportExt.height()) / m.WindowExt.height();
    if (!FPainter.isActive())
        return;
    const double dx = m.ViewportOrg.x() - m.WindowOrg.x() * FScaleX;
    const double dy = m.ViewportOrg.y() - m.WindowOrg.y() * FScaleY;
    FPainter.setWorldTransform(QTransform(FScaleX, 0, 0, FScaleY, dx, dy));
}

// Sets pen, brush, composition mode and antialiasing anew on each call, since the painter keeps
// what the previous primitive left. With withBrush set the result is true even for bsClear, and
// pmNop then drops just the outline.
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
        // A line is never thinner than one device pixel, whatever its width
        // in logical units.
        const double deviceWidth = Pen.Width * std::min(std::fabs(FScaleX), std::fabs(FScaleY));
        // At a scale of 0.378 a width of 1 comes to 0.378 pixels and goes cosmetic; 5 comes to
        // 1.89 and is set as 5 logical units, which the world transform scales.
        if (deviceWidth < 1)
            pen.setWidth(0); // cosmetic, one pixel
        else
            pen.setWidthF(Pen.Width);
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

    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    // One composition mode governs the whole draw call, so with pmXor a shape's fill is combined
    // like its outline. FillRect passes withPen as false and stays plain.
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

// Clips are stored in device units and mapped back through the present transform, so a clip keeps
// its place on the device when the mapping changes after the push. A transform without an inverse
// gives an empty clip, not an absent one.
bool TQPainterCanvas::SoftClip(QRectF &clip) const
{
    if (!FSoftClip || FClipStack.empty())
        return false;
    bool invertible = false;
    const QTransform inverse = FPainter.worldTransform().inverted(&invertible);
    clip = invertible ? inverse.mapRect(FClipStack.back()) : QRectF();
    return true;
}

// Pen and brush are read from the painter, so ApplyPenAndBrush must have run. The bounds come from
// the control points, which enclose a curve but may be larger; at worst a shape that fits takes
// the slower route.
bool TQPainterCanvas::DrawClipped(const QPainterPath &shape, bool fill, bool stroke)
{
    QRectF clip;
    if (!SoftClip(clip))
        return true;
    const QPen pen = FPainter.pen();
    const bool withPen = stroke && pen.style() != Qt::NoPen;
    const bool withBrush = fill && FPainter.brush().style() != Qt::NoBrush;
    // A cosmetic pen is one device pixel wide.
    const double scale = std::min(std::fabs(FScaleX), std::fabs(FScaleY));
    const double penWidth = pen.widthF() > 0 ? pen.widthF() : (scale > 0 ? 1 / scale : 1.0);
    // A stroke reaches half its width beyond the path, so the full width is ample. It also gives a
    // horizontal line's bounds some height; QRectF counts a rectangle of zero height as neither
    // contained nor intersecting.
    const double margin = withPen ? penWidth : 0;
    const QRectF bounds = shape.controlPointRect().adjusted(-margin, -margin, margin, margin);
    if (clip.contains(bounds))
        return true;
    if (!clip.intersects(bounds))
        return false;
    QPainterPath clipPath;
    clipPath.addRect(clip);
    FPainter.save();
    // With a pen set, the cut edges along the clip would be outlined as if they belonged to the
    // shape.
    FPainter.setPen(Qt::NoPen);
    if (withBrush)
        FPainter.drawPath(shape.intersected(clipPath));
    // The outline is turned into an area before it is cut, because stroking an already cut path
    // would draw the clip's border. It follows the fill so that it lies on top.
    if (withPen) {
        QPainterPathStroker stroker;
        stroker.setWidth(penWidth);
        stroker.setCapStyle(pen.capStyle());
        stroker.setJoinStyle(pen.joinStyle());
        stroker.setDashPattern(pen.style());
        FPainter.setBrush(pen.brush());
        FPainter.drawPath(stroker.createStroke(shape).intersected(clipPath));
    }
    FPainter.restore();
    return false;
}

void TQPainterCanvas::DoLine(QPoint from, QPoint to)
{
    const TVectorStateGuard clean;
    if (!FPainter.isActive() || !ApplyPenAndBrush(true, false))
        return;
    if (!FSoftClip) {
        FPainter.drawLine(from, to);
        return;
    }
    QPainterPath path(from);
    path.lineTo(to);
    if (DrawClipped(path, false, true))
        FPainter.drawLine(from, to);
}

void TQPainterCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    const TVectorStateGuard clean;
    if (!FPainter.isActive() || !ApplyPenAndBrush(true, true))
        return;
    // The corners may come in either order, as with a y-up mapping where the top edge has the
    // larger y.
    const QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    if (!FSoftClip) {
        FPainter.drawRect(r);
        return;
    }
    QPainterPath path;
    path.addRect(r);
    if (DrawClipped(path, true, true))
        FPainter.drawRect(r);
}

void TQPainterCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    const TVectorStateGuard clean;
    if (!FPainter.isActive() || !ApplyPenAndBrush(true, true))
        return;
    const QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    if (!FSoftClip) {
        FPainter.drawEllipse(r);
        return;
    }
    QPainterPath path;
    path.addEllipse(r);
    if (DrawClipped(path, true, true))
        FPainter.drawEllipse(r);
}

void TQPainterCanvas::Polygon(std::span<const QPoint> points)
{
    const TVectorStateGuard clean;
    if (!FPainter.isActive() || points.empty() || !ApplyPenAndBrush(true, true))
        return;
    auto draw = [&] { FPainter.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill); };
    if (!FSoftClip) {
        draw();
        return;
    }
    QPainterPath path;
    path.addPolygon(QPolygonF(QPolygon(QList<QPoint>(points.begin(), points.end()))));
    // addPolygon leaves the path open while drawPolygon closes it; without this the cut outline
    // would miss its last edge.
    path.closeSubpath();
    if (DrawClipped(path, true, true))
        draw();
}

void TQPainterCanvas::Polyline(std::span<const QPoint> points)
{
    const TVectorStateGuard clean;
    if (!FPainter.isActive() || points.size() < 2 || !ApplyPenAndBrush(true, false))
        return;
    auto draw = [&] { FPainter.drawPolyline(points.data(), static_cast<int>(points.size())); };
    if (!FSoftClip) {
        draw();
        return;
    }
    QPainterPath path;
    path.addPolygon(QPolygonF(QPolygon(QList<QPoint>(points.begin(), points.end()))));
    if (DrawClipped(path, false, true))
        draw();
}

// Needs no DrawClipped: a rectangle cut by a rectangle is again a rectangle, and there is no
// outline to stroke. An empty remainder draws nothing.
void TQPainterCanvas::FillRect(const TRect &r)
{
    const TVectorStateGuard clean;
    if (!FPainter.isActive() || Brush.Style == bsClear)
        return;
    ApplyPenAndBrush(false, true);
    QRectF rect = QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)).normalized();
    QRectF clip;
    if (SoftClip(clip))
        rect = rect.intersected(clip);
    if (rect.isEmpty())
        return;
    // Whole device pixels, as a filled rectangle is on a raster device:
    // anti-aliased edges would leave light seams between rectangles that
    // abut at a fraction of a pixel, such as the cells of a shaded map.
    const bool antialiased = FPainter.testRenderHint(QPainter::Antialiasing);
    FPainter.setRenderHint(QPainter::Antialiasing, false);
    FPainter.fillRect(rect, FPainter.brush());
    FPainter.setRenderHint(QPainter::Antialiasing, antialiased);
}

void TQPainterCanvas::StretchDraw(const TRect &r, const QImage &image)
{
    if (!FPainter.isActive() || image.isNull())
        return;
    QRectF clip;
    if (SoftClip(clip) && !clip.intersects(QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)).normalized()))
        return;
    // ApplyPenAndBrush is not called here, so an inverting mode left by an earlier shape has to be
    // reset.
    FPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // A rectangle with its edges swapped mirrors the image, so that its first
    // row lies at Top and its first column at Left whatever their order.
    const bool flipX = r.Right < r.Left, flipY = r.Bottom < r.Top;
    const QRectF target = QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)).normalized();
    // On a y-up mapping with Top 500 and Bottom 100 the target spans 100 to 500, and the first row
    // would land at 100, the lower edge on the device; the vertical flip brings it to 500.
    FPainter.drawImage(target, flipX || flipY ? image.mirrored(flipX, flipY) : image);
}

// The pixel size counts logical units, because the world transform scales the glyphs too. No
// painter is involved, so TRecordingCanvas can measure with the same font. Colour and orientation
// are left to TextOut.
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
    if (font.Height < 0) {
        // INT32_MIN, which a canvas font can get from outside, has no negation.
        pixels = font.Height == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -font.Height;
    } else if (font.Height > 0) {
        // A cell height: find the character height whose ascent plus
        // descent is that height.
        QFont probe = f;
        // Probing at a large size keeps rounding small: if 1000 pixels give a cell of 1100, a
        // Height of 33 becomes 30 pixels.
        probe.setPixelSize(1000);
        const QFontMetricsF fm(probe);
        const double cell = fm.ascent() + fm.descent();
        pixels = cell > 0 ? RoundHalfEven32(font.Height * 1000.0 / cell) : font.Height;
    } else {
        pixels = 28; // the default of 8 pt in 0.1 mm
    }
    f.setPixelSize(std::max(1, pixels));
    return f;
}

QSize TQPainterCanvas::TextExtent(const QString &text)
{
    const QFontMetricsF fm(MakeQFont(Font));
    return QSize(RoundHalfEven32(fm.horizontalAdvance(text)), RoundHalfEven32(fm.ascent() + fm.descent()));
}

void TQPainterCanvas::TextOut(int x, int y, const QString &text)
{
    if (!FPainter.isActive() || text.isEmpty())
        return;
    const QFont qf = MakeQFont(Font);
    const QFontMetricsF fm(qf);
    QRectF clip;
    if (Font.Orientation == 0 && SoftClip(clip) &&
        !clip.intersects(QRectF(x, y, fm.horizontalAdvance(text), fm.ascent() + fm.descent())))
        return;
    FPainter.save();
    FPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    FPainter.setRenderHint(QPainter::Antialiasing, true);
    // The corner becomes the origin first, so that the flip and the turn below pivot on it.
    FPainter.translate(x, y);
    // Text stands upright and runs right and down on the device whatever
    // way the mapping turns the axes (a map canvas has y upward), as the
    // drawing code expects of a text placed by its top-left corner.
    if (FScaleX < 0 || FScaleY < 0)
        FPainter.scale(FScaleX < 0 ? -1 : 1, FScaleY < 0 ? -1 : 1);
    // Orientation 900 gives rotate(-90), text running up the device. The turn follows the flip,
    // which has already made the axes run right and down.
    if (Font.Orientation != 0)
        FPainter.rotate(-Font.Orientation / 10.0); // counter-clockwise on a y-down surface
    if (Brush.Style != bsClear)
        FPainter.fillRect(QRectF(0, 0, fm.horizontalAdvance(text), fm.ascent() + fm.descent()),
                          ColorToQColor(Brush.Color));
    FPainter.setFont(qf);
    FPainter.setPen(ColorToQColor(Font.Color));
    // drawText takes the baseline, so the ascent moves the cell's top to the corner.
    FPainter.drawText(QPointF(0, fm.ascent()), text);
    FPainter.restore();
}

// The saved painter state lets the pop bring back the previous clip. Entries of the soft stack are
// already intersected with the one below, so the top entry alone decides. Two clips that do not
// meet leave an empty rectangle on the stack.
void TQPainterCanvas::PushClipRect(const TRect &r)
{
    if (!FPainter.isActive())
        return;
    FPainter.save();
    ApplyTransform();
    const QRectF rect = QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)).normalized();
    FPainter.setClipRect(rect, Qt::IntersectClip);
    ++FClipDepth;
    if (FSoftClip) {
        const QRectF device = FPainter.worldTransform().mapRect(rect);
        FClipStack.push_back(FClipStack.empty() ? device : device.intersected(FClipStack.back()));
    }
}

// A pop without a push is ignored, so it cannot restore a state that other code saved through
// Painter().
void TQPainterCanvas::PopClipRect()
{
    if (!FPainter.isActive() || FClipDepth == 0)
        return;
    FPainter.restore();
    --FClipDepth;
    if (!FClipStack.empty())
        FClipStack.pop_back();
    // The restored state holds the transform of the push; the mapping may
    // have changed since.
    ApplyTransform();
}
