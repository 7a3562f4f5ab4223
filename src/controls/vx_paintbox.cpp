#include "controls/vx_paintbox.h"

#include <QMouseEvent>
#include <QPaintEvent>

#include "controls/qpainter_canvas.h"
#include "controls/vx_chart.h"

TVXPaintBox::TVXPaintBox(TVXChart *chart) : QWidget(chart), FChart(chart)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setMouseTracking(true);
}

void TVXPaintBox::paintEvent(QPaintEvent * /*event*/)
{
    TQPainterCanvas canvas(this);
    canvas.Painter().fillRect(rect(), palette().window());
    struct Reset {
        TCanvas *&ref;
        ~Reset() { ref = nullptr; }
    } reset{FPaintCanvas};
    FPaintCanvas = &canvas;
    FChart->OnPaintBoxPaint(this, canvas);
}

void TVXPaintBox::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    FChart->OnPaintBoxMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
    QWidget::mousePressEvent(event);
}

void TVXPaintBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    FChart->OnPaintBoxMouseMove(this, event->modifiers(), p.x(), p.y());
    QWidget::mouseMoveEvent(event);
}

void TVXPaintBox::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    FChart->OnPaintBoxMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
    QWidget::mouseReleaseEvent(event);
}
