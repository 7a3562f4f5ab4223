#include "controls/wheel_guard.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QWheelEvent>

namespace {

class TScrollWheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() != QEvent::Wheel && event->type() != QEvent::Polish) || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!qobject_cast<QComboBox *>(widget) && !qobject_cast<QAbstractSpinBox *>(widget))
            return false;
        QAbstractScrollArea *area = ScrollAreaAround(widget);
        if (!area)
            return false;
        if (event->type() == QEvent::Polish) {
            // The wheel would give such a control the focus before anyone
            // could ask whether it has it.
            if (widget->focusPolicy() == Qt::WheelFocus)
                widget->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (widget->hasFocus())
            return false;
        QCoreApplication::sendEvent(area->viewport(), event);
        return true;
    }

private:
    // The nearest scrolling panel around the control; a combo's own
    // drop-down list is not around it.
    static QAbstractScrollArea *ScrollAreaAround(QWidget *widget)
    {
        for (QWidget *p = widget->parentWidget(); p; p = p->parentWidget())
            if (auto *area = qobject_cast<QAbstractScrollArea *>(p))
                return area;
        return nullptr;
    }
};

} // namespace

void InstallScrollWheelGuard()
{
    static TScrollWheelGuard *guard = nullptr;
    if (guard || !qApp)
        return;
    guard = new TScrollWheelGuard(qApp);
    qApp->installEventFilter(guard);
}
