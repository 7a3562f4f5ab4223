#pragma once
// The canvas over QPainter: draws on any paint device (widget, image,
// printer, PDF writer, SVG generator). The canvas's mapping becomes the
// painter's world transform, so drawing code works in logical units.
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <memory>
#include <vector>

#include "canvas/canvas.h"

class QImage;
class QPdfWriter;
class QSvgGenerator;

class TQPainterCanvas : public TCanvas {
public:
    // Begins painting on the device. Logical units are device pixels until
    // a mapping is set. HorzSize and VertSize are computed from the logical
    // resolution of the device, so that a widget is measured at the screen's
    // logical dots per inch.
    explicit TQPainterCanvas(QPaintDevice *device);
    ~TQPainterCanvas() override;
    TQPainterCanvas(const TQPainterCanvas &) = delete;
    TQPainterCanvas &operator=(const TQPainterCanvas &) = delete;

    // Canvases in 0.1 mm (MapModeMM10) on the usual devices. The PDF writer
    // and the SVG generator are set to 254 dots per inch before painting
    // starts, so that one device unit is 0.1 mm there and the mapping is the
    // identity; for the SVG generator set its size in those units.
    // Any other device (a widget, a printer) is taken as it is.
    static std::unique_ptr<TQPainterCanvas> CreateMM10(QPaintDevice *device);
    static std::unique_ptr<TQPainterCanvas> CreateMM10(QImage *image);
    static std::unique_ptr<TQPainterCanvas> CreateMM10(QPdfWriter *writer);
    static std::unique_ptr<TQPainterCanvas> CreateMM10(QSvgGenerator *generator);

    bool IsActive() const { return FPainter.isActive(); }
    QPainter &Painter() { return FPainter; }
    // Ends painting (also done by the destructor).
    void End();

    void Rectangle(int x1, int y1, int x2, int y2) override;
    using TCanvas::Rectangle;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Polygon(std::span<const QPoint> points) override;
    void Polyline(std::span<const QPoint> points) override;
    void FillRect(const TRect &r) override;
    void StretchDraw(const TRect &r, const QImage &image) override;
    void TextOut(int x, int y, const QString &text) override;
    QSize TextExtent(const QString &text) override;
    void PushClipRect(const TRect &r) override;
    void PopClipRect() override;
    void SetMapping(const TCanvasMapping &mapping) override;

    int HorzSize() const override { return FHorzSize; }
    int VertSize() const override { return FVertSize; }
    int HorzRes() const override { return FHorzRes; }
    int VertRes() const override { return FVertRes; }
    int LogPixelsX() const override { return FLogPixelsX; }
    int LogPixelsY() const override { return FLogPixelsY; }

    // The Qt font that the canvas uses for a canvas font (size in logical units).
    static QFont MakeQFont(const TCanvasFont &font);

protected:
    void DoLine(QPoint from, QPoint to) override;

private:
    void ApplyTransform();
    // Clipping done by the canvas itself, for paint engines that ignore the
    // painter's clip (the SVG generator of Qt before 6.7): the clip in force
    // in logical units, or false when nothing is clipped.
    bool SoftClip(QRectF &clip) const;
    // Draws a shape with the painter's pen and brush cut to the soft clip
    // when it crosses the clip's edge, and returns true when the caller
    // draws the shape itself: without a soft clip, or when it lies wholly
    // inside. A shape wholly outside is not drawn.
    bool DrawClipped(const QPainterPath &shape, bool fill, bool stroke);
    // Sets the painter's pen and brush from the state; false when the pen
    // mode draws nothing.
    bool ApplyPenAndBrush(bool withPen, bool withBrush);

    QPainter FPainter;
    QPaintDevice *FDevice;
    bool FRasterOps = false;
    int FHorzSize = 0, FVertSize = 0, FHorzRes = 0, FVertRes = 0, FLogPixelsX = 96, FLogPixelsY = 96;
    int FClipDepth = 0;
    bool FSoftClip = false;
    std::vector<QRectF> FClipStack; // device units, each the intersection of those before
    double FScaleX = 1, FScaleY = 1;
};
