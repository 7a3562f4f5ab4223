/*
 * Keeps two whole-number positions and translates them to and from pixels for painting and
 * dragging. Mouse and key input goes through MoveThumb, which stops a thumb at the other one, and
 * then through SetPositions, the one place that stores positions, repaints for them and emits
 * changed. Painting and hit testing share PosToX, so a thumb is grabbed where it is drawn.
 */
#include "analysispage/range_slider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

TRangeSlider::TRangeSlider(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TRangeSlider::SetMaximum(int value)
{
    // At least 1, because PosToX divides by the maximum. The positions are then clamped again:
    // with thumbs at 2 and 10, a new maximum of 5 gives 2 and 5. A larger maximum leaves them
    // where they are.
    FMaximum = std::max(1, value);
    SetPositions(FLeft, FRight);
}

void TRangeSlider::SetPositions(int left, int right)
{
    left = std::clamp(left, 0, FMaximum);
    right = std::clamp(right, 0, FMaximum);
    if (left > right)
        std::swap(left, right);
    // Unchanged positions emit nothing, so an owner that sets the same positions from its changed
    // handler does not start a loop.
    if (left == FLeft && right == FRight)
        return;
    FLeft = left;
    FRight = right;
    update();
    emit changed(FLeft, FRight);
}

QSize TRangeSlider::sizeHint() const { return {300, minimumSizeHint().height()}; }

QSize TRangeSlider::minimumSizeHint() const
{
    const int line = fontMetrics().height();
    return {120, 2 * line + FThumbSize + 14};
}

int TRangeSlider::TrackLeft() const { return FThumbSize / 2 + 8; }
int TRangeSlider::TrackRight() const { return width() - FThumbSize / 2 - 9; }
int TRangeSlider::TrackY() const { return fontMetrics().height() + 4 + FThumbSize / 2; }

int TRangeSlider::PosToX(int pos) const
{
    // With a width of 300 and a thumb size of 10 the track runs from 13 to 286. Position 5 of 10
    // lies 136.5 pixels in, rounded to 137, so x is 150.
    return TrackLeft() + int(std::lround(double(pos) * (TrackRight() - TrackLeft()) / FMaximum));
}

int TRangeSlider::XToPos(int x) const
{
    // Kept at 1 or more so that a very narrow widget does not divide by zero; as a double it also
    // keeps the fraction for rounding.
    const double span = std::max(1, TrackRight() - TrackLeft());
    return std::clamp(int(std::lround((x - TrackLeft()) * FMaximum / span)), 0, FMaximum);
}

void TRangeSlider::MoveThumb(bool right, int pos)
{
    // Recorded even if the thumb cannot move, since the arrow keys and the focus frame follow it.
    // The limits below make a thumb stop at the other instead of swapping roles with it during a
    // drag.
    FLastRight = right;
    if (right)
        SetPositions(FLeft, std::max(pos, FLeft));
    else
        SetPositions(std::min(pos, FRight), FRight);
}

void TRangeSlider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int y = TrackY();
    const QPalette &pal = palette();
    // Label above the track.
    if (TrackLabel) {
        p.setPen(pal.color(QPalette::WindowText));
        p.drawText(QRect(0, 0, width(), fontMetrics().height() + 2), Qt::AlignCenter, TrackLabel(FLeft, FRight));
    }
    // Track, and the part between the thumbs.
    const int h = std::max(4, FThumbSize / 2);
    p.setPen(pal.color(QPalette::Mid));
    p.setBrush(FTrack);
    p.drawRoundedRect(QRectF(TrackLeft(), y - h / 2.0, TrackRight() - TrackLeft(), h), 2, 2);
    p.setBrush(FCompleted);
    p.drawRect(QRectF(PosToX(FLeft), y - h / 2.0, PosToX(FRight) - PosToX(FLeft), h));
    // Ticks and their texts.
    p.setPen(pal.color(QPalette::WindowText));
    const int tickTop = y + FThumbSize / 2 + 2;
    for (int i = 0; i <= FMaximum; ++i) {
        const int x = PosToX(i);
        p.drawLine(x, tickTop, x, tickTop + 3);
        const QString text = TickMarkText ? TickMarkText(i) : QString();
        if (!text.isEmpty())
            p.drawText(QRect(x - 20, tickTop + 3, 40, fontMetrics().height()), Qt::AlignCenter, text);
    }
    // Thumbs.
    for (const int pos : {FLeft, FRight}) {
        const QRectF thumb(PosToX(pos) - FThumbSize / 2.0, y - FThumbSize, FThumbSize, 2 * FThumbSize);
        p.setPen(pal.color(QPalette::Dark));
        p.setBrush(pal.color(QPalette::Button));
        p.drawRoundedRect(thumb, 2, 2);
    }
    if (hasFocus()) {
        const QRectF thumb(PosToX(FLastRight ? FRight : FLeft) - FThumbSize / 2.0 - 2, y - FThumbSize - 2,
                           FThumbSize + 4, 2 * FThumbSize + 4);
        p.setPen(QPen(pal.color(QPalette::Highlight), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(thumb);
    }
}

void TRangeSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int x = int(event->position().x());
    const int pos = XToPos(x);
    // The nearer thumb; with both on one place, the one that can move
    // towards the mouse.
    const int dl = std::abs(x - PosToX(FLeft)), dr = std::abs(x - PosToX(FRight));
    // With both thumbs at 10, a press at 7 takes the left one, as 7 >= 10 fails, while a press at
    // 10 takes the right. Thumbs that are apart but equally far from the mouse give the left one.
    const bool right = FLeft == FRight ? pos >= FRight : dr < dl;
    FGrabbed = right ? 2 : 1;
    MoveThumb(right, pos);
}

void TRangeSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (FGrabbed)
        MoveThumb(FGrabbed == 2, XToPos(int(event->position().x())));
}

void TRangeSlider::mouseReleaseEvent(QMouseEvent *) { FGrabbed = 0; }

void TRangeSlider::keyPressEvent(QKeyEvent *event)
{
    int step = 0;
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Down)
        step = -1;
    else if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Up)
        step = 1;
    // Other keys go to the base class, so that they can still reach the parent widget.
    if (step == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A step past either end needs no check here, as SetPositions clamps it.
    MoveThumb(FLastRight, (FLastRight ? FRight : FLeft) + step);
}
