#include "canvas/recording_canvas.h"

#include <QStringList>
#include <cstdlib>

#include "platform/numeric_guards.h"

TRecordingCanvas::TRecordingCanvas(int widthMm, int heightMm, int dpi)
    : FWidthMm(widthMm), FHeightMm(heightMm), FDpi(dpi > 0 ? dpi : 254)
{
}

int TRecordingCanvas::HorzRes() const
{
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

QStringList TRecordingCanvas::Texts() const
{
    QStringList result;
    for (const TCanvasCall &c : Calls)
        if (c.Op == TCanvasOp::Text)
            result << c.Text;
    return result;
}

TCanvasCall TRecordingCanvas::Make(TCanvasOp op) const
{
    TCanvasCall c;
    c.Op = op;
    c.Pen = Pen;
    c.Brush = Brush;
    c.Font = Font;
    c.Mapping = Mapping();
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

void TRecordingCanvas::TextOut(int x, int y, const QString &text)
{
    TCanvasCall c = Make(TCanvasOp::Text);
    c.Points = {QPoint(x, y)};
    c.Text = text;
    Calls << c;
}

QSize TRecordingCanvas::TextExtent(const QString &text)
{
    const int h = Font.Height == 0 ? 28 : std::abs(Font.Height);
    const int charWidth = (h + 1) / 2;
    return QSize(static_cast<int>(text.size()) * charWidth, h);
}

void TRecordingCanvas::PushClipRect(const TRect &r)
{
    TCanvasCall c = Make(TCanvasOp::PushClip);
    c.Rect = r;
    Calls << c;
}

void TRecordingCanvas::PopClipRect()
{
    Calls << Make(TCanvasOp::PopClip);
}
