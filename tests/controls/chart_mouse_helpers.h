#pragma once
// Mouse events for chart tests: a paint-box pixel for a chart-unit point,
// and presses, moves and releases sent to the paint box with the button
// state a real drag has.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "canvas/recording_canvas.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_paintbox.h"

// A paint-box pixel that MapMousePos takes exactly to the chart-unit point.
inline QPoint PixelAt(const TVXChart &c, QPoint units)
{
    TRecordingCanvas probe;
    probe.SetMapping(c.ScreenMapping());
    const QPoint guess = probe.LPtoDP(units);
    for (int r = 0; r <= 3; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const QPoint p = guess + QPoint(dx, dy);
                if (c.MapMousePos(p.x(), p.y()) == units)
                    return p;
            }
    ADD_FAILURE() << "no pixel maps to " << units.x() << "," << units.y();
    return guess;
}

// The pixel of a world point on two axes.
inline QPoint PixelOfWorld(const TVXChart &c, double x, double y, const TVXHorzAxis &xa, const TVXVertAxis &ya)
{
    return PixelAt(c, c.GetScreenPoint(x, y, xa, ya));
}

class ChartMouse {
public:
    explicit ChartMouse(TVXChartView &v) : FBox(v.PaintBox()) {}

    void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        FHeld |= b;
        Send(QEvent::MouseButtonPress, p, b);
    }
    void Move(QPoint p) { Send(QEvent::MouseMove, p, Qt::NoButton); }
    void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        FHeld &= ~Qt::MouseButtons(b);
        Send(QEvent::MouseButtonRelease, p, b);
    }
    void Drag(QPoint from, QPoint to, Qt::MouseButton b = Qt::LeftButton)
    {
        Press(from, b);
        Move(to);
        Release(to, b);
    }

private:
    void Send(QEvent::Type type, QPoint p, Qt::MouseButton b)
    {
        QMouseEvent e(type, QPointF(p), FBox->mapToGlobal(QPointF(p)), b, FHeld, Qt::NoModifier);
        QApplication::sendEvent(FBox, &e);
    }

    QWidget *FBox;
    Qt::MouseButtons FHeld;
};

// A shown chart at zoom 400, where every chart unit has a pixel of its own.
inline void ShowForMouse(TVXChartView &v)
{
    v.Chart().SetZoom(400);
    v.resize(400, 300);
    v.show();
}
