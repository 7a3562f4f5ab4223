/*
 * Stores drawing calls in Calls, in the order they arrive, instead of painting them. Make stamps
 * each record with a copy of the pen, brush, font, mapping and clip in force, and the primitive
 * adds its own coordinates in logical units. Texts also get the box they would cover on the
 * device. Text sizes follow a simple rule based on the font height unless PrintedFontMetrics asks
 * for real ones.
 */
#include "canvas/recording_canvas.h"

#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "canvas/qpainter_canvas.h"
#include "platform/numeric_guards.h"

TRecordingCanvas::TRecordingCanvas(int widthMm, int heightMm, int dpi)
    : FWidthMm(widthMm), FHeightMm(heightMm), FDpi(dpi > 0 ? dpi : 254)
{
}

int TRecordingCanvas::HorzRes() const
{
    // A width of 210 mm at 254 dpi gives 2100 pixels.
    return RoundHalfEven32(FWidthMm * FDpi / 25.4);
}

int TRecordingCanvas::VertRes() const
{
    return RoundHalfEven32(FHeightMm * FDpi / 25.4);
}

QList<TCanvasCall> TRecordingCanvas::CallsOf(TCanvasOp op) const
{
    QList<TCanvasCall> result;
    for (const TCanvasCall &c : Calls)
        if (c.Op == op)
            result << c;
    return result;
}

// Texts come in drawing order, and empty ones are included because TextOut records them too.
QStringList TRecordingCanvas::Texts() const
{
    QStringList result;
    for (const TCanvasCall &c : Calls)
        if (c.Op == TCanvasOp::Text)
            result << c.Text;
    return result;
}

// The state is copied, so changing Pen or Font afterwards does not alter earlier records. The last
// entry of FClips is already the intersection of the open clips.
TCanvasCall TRecordingCanvas::Make(TCanvasOp op) const
{
    TCanvasCall c;
    c.Op = op;
    c.Pen = Pen;
    c.Brush = Brush;
    c.Font = Font;
    c.Mapping = Mapping();
    c.Clipped = !FClips.isEmpty();
    if (c.Clipped)
        c.DeviceClip = FClips.last();
    return c;
}

void TRecordingCanvas::DoLine(QPoint from, QPoint to)
{
    TCanvasCall c = Make(TCanvasOp::Line);
    c.Points = {from, to};
    Calls << c;
}

void TRecordingCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    TCanvasCall c = Make(TCanvasOp::Rectangle);
    c.Rect = TRect{x1, y1, x2, y2};
    Calls << c;
}

void TRecordingCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    TCanvasCall c = Make(TCanvasOp::Ellipse);
    c.Rect = TRect{x1, y1, x2, y2};
    Calls << c;
}

// The points are copied because the span only borrows them. Empty lists are recorded as well,
// although TQPainterCanvas draws nothing for them.
void TRecordingCanvas::Polygon(std::span<const QPoint> points)
{
    TCanvasCall c = Make(TCanvasOp::Polygon);
    c.Points = QVector<QPoint>(points.begin(), points.end());
    Calls << c;
}

void TRecordingCanvas::Polyline(std::span<const QPoint> points)
{
    TCanvasCall c = Make(TCanvasOp::Polyline);
    c.Points = QVector<QPoint>(points.begin(), points.end());
    Calls << c;
}

void TRecordingCanvas::FillRect(const TRect &r)
{
    TCanvasCall c = Make(TCanvasOp::FillRect);
    c.Rect = r;
    Calls << c;
}

void TRecordingCanvas::StretchDraw(const TRect &r, const QImage &)
{
    TCanvasCall c = Make(TCanvasOp::Image);
    c.Rect = r;
    Calls << c;
}

// A negative scale swaps the edges, so they are sorted: with a y scale of -1, Top 100 and Bottom
// 300 become -300 and -100.
TRect TRecordingCanvas::DeviceRect(const TRect &r) const
{
    const QPoint a = LPtoDP(QPoint(r.Left, r.Top)), b = LPtoDP(QPoint(r.Right, r.Bottom));
    return TRect{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
}

void TRecordingCanvas::TextOut(int x, int y, const QString &text)
{
    TCanvasCall c = Make(TCanvasOp::Text);
    c.Points = {QPoint(x, y)};
    c.Text = text;
    // The text stands upright on the device whatever the mapping's signs
    // and runs from its corner, turned counter-clockwise by the orientation.
    const QSize extent = TextExtent(text);
    const TCanvasMapping &m = Mapping();
    const double w = extent.width() * std::fabs(double(m.ViewportExt.width()) / m.WindowExt.width());
    const double h = extent.height() * std::fabs(double(m.ViewportExt.height()) / m.WindowExt.height());
    const QPoint p0 = LPtoDP(QPoint(x, y));
    const double a = Font.Orientation / 10.0 * M_PI / 180.0;
    // (ux, uy) points along the text and (dx, dy) down its cell, with y running down. At 90
    // degrees a text of 100 by 20 has corners at x 0 or 20 and y 0 or -100, so its box rises 100
    // above the start point.
    const double ux = std::cos(a), uy = -std::sin(a), dx = std::sin(a), dy = std::cos(a);
    const double xs[] = {0, w * ux, h * dx, w * ux + h * dx};
    const double ys[] = {0, w * uy, h * dy, w * uy + h * dy};
    c.DeviceBox = TRect{p0.x() + static_cast<int>(std::lround(*std::min_element(xs, xs + 4))),
                        p0.y() + static_cast<int>(std::lround(*std::min_element(ys, ys + 4))),
                        p0.x() + static_cast<int>(std::lround(*std::max_element(xs, xs + 4))),
                        p0.y() + static_cast<int>(std::lround(*std::max_element(ys, ys + 4)))};
    c.Clipped = !FClips.isEmpty();
    if (c.Clipped)
        c.DeviceClip = FClips.last();
    Calls << c;
}

QSize TRecordingCanvas::TextExtent(const QString &text)
{
    if (PrintedFontMetrics) {
        const QFontMetricsF fm(TQPainterCanvas::MakeQFont(Font));
        return QSize(RoundHalfEven32(fm.horizontalAdvance(text)), RoundHalfEven32(fm.ascent() + fm.descent()));
    }
    // The sign of the height is ignored, and half of it, rounded up, is the width of a character:
    // with Height -28, five characters measure 70 by 28.
    const int h = Font.Height == 0 ? 28 : std::abs(Font.Height);
    const int charWidth = (h + 1) / 2;
    return QSize(static_cast<int>(text.size()) * charWidth, h);
}

// Make runs before the new clip is added, so Clipped tells whether an outer clip was open, while
// DeviceClip holds the new intersection. Clips that do not meet give crossed edges: 0 to 100 with
// 200 to 300 gives Left 200 and Right 100.
void TRecordingCanvas::PushClipRect(const TRect &r)
{
    TCanvasCall c = Make(TCanvasOp::PushClip);
    c.Rect = r;
    TRect d = DeviceRect(r);
    if (!FClips.isEmpty()) {
        const TRect &o = FClips.last();
        d = TRect{std::max(d.Left, o.Left), std::max(d.Top, o.Top), std::min(d.Right, o.Right),
                  std::min(d.Bottom, o.Bottom)};
    }
    c.DeviceClip = d;
    FClips << d;
    Calls << c;
}

void TRecordingCanvas::PopClipRect()
{
    // Removing the clip first makes the record show the one that is in force again. A pop without
    // a push is still recorded.
    if (!FClips.isEmpty())
        FClips.removeLast();
    Calls << Make(TCanvasOp::PopClip);
}
