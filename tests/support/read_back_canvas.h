#pragma once
// A canvas that paints like the window's canvas and keeps, in chart units,
// the boxes of the shapes and texts drawn and the lines, each with the clip
// rectangle it was drawn under (the plot, for a chart's data), so that a
// test reads back what a chart showed.
#include <QList>
#include <QRect>
#include <QString>
#include <optional>

#include "canvas/qpainter_canvas.h"

class TReadBackCanvas : public TQPainterCanvas {
public:
    using TQPainterCanvas::TQPainterCanvas;
    struct TShape {
        QRect Box;
        QString Text;              // texts only
        std::optional<QRect> Clip; // the innermost clip in force
        int PenWidth = 0;          // lines only
        int Order = 0;             // the place among everything drawn
    };
    // Rectangles, ellipses and polygons; texts; lines (Box from the start
    // to the end point, not normalised).
    QList<TShape> Shapes, Texts, Lines;

    void Rectangle(int x1, int y1, int x2, int y2) override
    {
        Shapes << TShape{QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).normalized(), {}, Clip(), 0, ++FOrder};
        TQPainterCanvas::Rectangle(x1, y1, x2, y2);
    }
    using TQPainterCanvas::Rectangle;
    void Ellipse(int x1, int y1, int x2, int y2) override
    {
        Shapes << TShape{QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).normalized(), {}, Clip(), 0, ++FOrder};
        TQPainterCanvas::Ellipse(x1, y1, x2, y2);
    }
    void Polygon(std::span<const QPoint> points) override
    {
        QRect box;
        for (const QPoint &p : points)
            box |= QRect(p, QSize(1, 1));
        Shapes << TShape{box, {}, Clip(), 0, ++FOrder};
        TQPainterCanvas::Polygon(points);
    }
    void Polyline(std::span<const QPoint> points) override
    {
        for (std::size_t i = 1; i < points.size(); ++i)
            Lines << TShape{QRect(points[i - 1], points[i]), {}, Clip(), Pen.Width, ++FOrder};
        TQPainterCanvas::Polyline(points);
    }
    void TextOut(int x, int y, const QString &text) override
    {
        Texts << TShape{QRect(QPoint(x, y), TextExtent(text)), text, Clip()};
        TQPainterCanvas::TextOut(x, y, text);
    }
    void PushClipRect(const TRect &r) override
    {
        FClips << QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
        TQPainterCanvas::PushClipRect(r);
    }
    void PopClipRect() override
    {
        if (!FClips.isEmpty())
            FClips.removeLast();
        TQPainterCanvas::PopClipRect();
    }

protected:
    void DoLine(QPoint from, QPoint to) override
    {
        Lines << TShape{QRect(from, to), {}, Clip(), Pen.Width, ++FOrder};
        TQPainterCanvas::DoLine(from, to);
    }

private:
    std::optional<QRect> Clip() const
    {
        return FClips.isEmpty() ? std::nullopt : std::optional<QRect>(FClips.last());
    }
    QList<QRect> FClips;
    int FOrder = 0;
};
