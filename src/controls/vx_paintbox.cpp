#include "controls/vx_paintbox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QTimer>
#include <exception>

#include "canvas/qpainter_canvas.h"
#include "controls/gui_helpers.h"
#include "controls/vx_chart_view.h"
#include "platform/exceptions.h"
#include "platform/prompts.h"

TVXPaintBox::TVXPaintBox(TVXChartView *view) : QWidget(view), FView(view)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setMouseTracking(true);
}

void TVXPaintBox::paintEvent(QPaintEvent * /*event*/)
{
    try {
        // The chart maps to the screen at the resolution the paint box has
        // now; the window may have moved to another screen.
        FView->Chart().SetScreenDpi(logicalDpiX(), logicalDpiY());
        TQPainterCanvas canvas(this);
        if (FView->PaintFeedback(canvas))
            return;
        canvas.Painter().fillRect(rect(), palette().window());
        struct Reset {
            TVXChart &chart;
            ~Reset() { chart.SetScreenCanvas(nullptr); }
        } reset{FView->Chart()};
        FView->Chart().SetScreenCanvas(&canvas);
        FView->OnPaintBoxPaint(this, canvas);
    } catch (...) {
        // No message box inside a paint event: it is shown once the paint
        // has ended, and only one at a time, since every repaint meets the
        // same error again.
        if (FPaintErrorPending)
            return;
        FPaintErrorPending = true;
        const QString text = MessageOf(std::current_exception());
        QTimer::singleShot(0, this, [this, text] {
            Prompts().MessageDlg(text, TMsgDlgType::mtError, mbOK);
            FPaintErrorPending = false;
        });
    }
}

template <typename F>
void TVXPaintBox::Guarded(F &&handler)
{
    try {
        handler();
    } catch (...) {
        // The drag in progress ends where it stands; the message follows.
        const QString text = MessageOf(std::current_exception());
        try {
            FView->CancelMouseWork();
        } catch (...) {
        }
        Prompts().MessageDlg(text, TMsgDlgType::mtError, mbOK);
    }
}

void TVXPaintBox::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    Guarded([&] {
        FView->OnPaintBoxMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
        QWidget::mousePressEvent(event);
    });
}

void TVXPaintBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    Guarded([&] {
        FView->OnPaintBoxMouseMove(this, event->modifiers(), p.x(), p.y());
        QWidget::mouseMoveEvent(event);
    });
}

void TVXPaintBox::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    Guarded([&] {
        FView->OnPaintBoxMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
        QWidget::mouseReleaseEvent(event);
    });
}
