#pragma once
// A canvas that records what is drawn on it, with fixed font metrics, so
// that layouts can be checked to the logical unit without a display.
//
// Metrics: the cell height of a text is |Font.Height| (28 when the height is
// 0), and every character is half of that wide, rounded up; or, with
// PrintedFontMetrics, those of the printed fonts.
#include <QList>

#include "canvas/canvas.h"

enum class TCanvasOp { Line, Rectangle, Ellipse, Polygon, Polyline, FillRect, Image, Text, PushClip, PopClip };

struct TCanvasCall {
    TCanvasOp Op;
    QVector<QPoint> Points; // lines: from, to; polygons: the corners
    TRect Rect;             // rectangles, ellipses, images, clips
    QString Text;           // texts: Points[0] is the top-left corner
    TCanvasPen Pen;
    TCanvasBrush Brush;
    TCanvasFont Font;
    TCanvasMapping Mapping; // the mapping in force: where the call lands on the device
    // Texts: the box the text covers on the device (device units, turned
    // with the font's orientation). Every drawing: whether a clip was in
    // force, and which (device units). Clips: the rectangle in device units.
    TRect DeviceBox;
    bool Clipped = false;
    TRect DeviceClip;
};

class TRecordingCanvas : public TCanvas {
public:
    // A page of the given size in millimetres at the given resolution; the
    // default is an A4 page at 254 dots per inch, where a device pixel is
    // 0.1 mm. The mapping starts as the identity.
    explicit TRecordingCanvas(int widthMm = 210, int heightMm = 297, int dpi = 254);

    QList<TCanvasCall> Calls;
    // Texts measured with the fonts that printing and PDF files draw with
    // (as TQPainterCanvas measures them) instead of the fixed metrics, so
    // that a layout can be checked as it prints.
    bool PrintedFontMetrics = false;

    // The recorded calls of one kind, in order.
    QList<TCanvasCall> CallsOf(TCanvasOp op) const;
    // The texts in the order drawn.
    QStringList Texts() const;
    void Clear() { Calls.clear(); }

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

    int HorzSize() const override { return FWidthMm; }
    int VertSize() const override { return FHeightMm; }
    int HorzRes() const override;
    int VertRes() const override;
    int LogPixelsX() const override { return FDpi; }
    int LogPixelsY() const override { return FDpi; }

protected:
    void DoLine(QPoint from, QPoint to) override;

private:
    TCanvasCall Make(TCanvasOp op) const;
    // A logical rectangle on the device, normalised.
    TRect DeviceRect(const TRect &r) const;

    QList<TRect> FClips; // device units, each the intersection of those before

    int FWidthMm;
    int FHeightMm;
    int FDpi;
};
