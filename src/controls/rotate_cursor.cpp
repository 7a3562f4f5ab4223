#include "controls/rotate_cursor.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace {

constexpr int CursorSize = 32;
constexpr QPointF HotSpot(10, 10);

// One arrow: an arc of the circle about the hot spot from `start` degrees
// through `span` degrees (counter-clockwise on the screen), and a head at
// its end pointing along the turn.
void AddArrow(QPainterPath &arcs, QPainterPath &heads, double radius, double start, double span)
{
    const QRectF box(HotSpot.x() - radius, HotSpot.y() - radius, 2 * radius, 2 * radius);
    QPainterPath arc;
    arc.arcMoveTo(box, start);
    arc.arcTo(box, start, span);

    const double end = (start + span) * std::numbers::pi / 180.0;
    // Screen y grows downwards, so the angle's sine enters negated.
    const QPointF tip(HotSpot.x() + radius * std::cos(end), HotSpot.y() - radius * std::sin(end));
    const QPointF radial(std::cos(end), -std::sin(end));
    const double sense = span > 0 ? 1.0 : -1.0;
    const QPointF along(-std::sin(end) * sense, -std::cos(end) * sense);
    const double head = 3.0;
    arcs.addPath(arc);
    QPainterPath triangle;
    triangle.moveTo(tip + along * head);
    triangle.lineTo(tip + radial * head);
    triangle.lineTo(tip - radial * head);
    triangle.closeSubpath();
    heads.addPath(triangle);
}

} // namespace

QImage RotateCursorImage()
{
    QImage image(CursorSize, CursorSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);

    QPainterPath arcs, heads;
    AddArrow(arcs, heads, 6.5, 110, 140);
    AddArrow(arcs, heads, 6.5, 290, 140);
    QPainterPath diamond;
    diamond.moveTo(HotSpot + QPointF(0, -2.5));
    diamond.lineTo(HotSpot + QPointF(2.5, 0));
    diamond.lineTo(HotSpot + QPointF(0, 2.5));
    diamond.lineTo(HotSpot + QPointF(-2.5, 0));
    diamond.closeSubpath();

    // A white rim keeps the black shape visible on dark backgrounds.
    p.setBrush(Qt::white);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(heads);
    p.drawPath(diamond);
    p.setBrush(Qt::NoBrush);
    p.drawPath(arcs);
    p.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(arcs);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::black);
    p.drawPath(heads);
    p.drawPath(diamond);
    p.end();
    return image;
}

const QCursor &RotateCursor()
{
    static const QCursor cursor(QPixmap::fromImage(RotateCursorImage()), int(HotSpot.x()), int(HotSpot.y()));
    return cursor;
}
