#pragma once
// Brings a part of a widget into sight in every scroll area it lies in (a
// page that scrolls down to a grid at its bottom): the part's top first,
// and as much of it below as the area shows.
#include <QRect>
#include <QScrollArea>
#include <QWidget>

// rect is in the coordinates of widget.
inline void RevealInScrollAreas(QWidget *widget, QRect rect)
{
    rect &= widget->rect();
    if (rect.isEmpty())
        return;
    for (QWidget *a = widget->parentWidget(); a; a = a->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(a);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(widget))
            continue;
        const QPoint top = widget->mapTo(area->widget(), rect.topLeft());
        const QPoint bottom = widget->mapTo(area->widget(), rect.bottomLeft());
        // The bottom first, then the top: where the part is higher than the
        // area, its top stays in sight.
        // (a point at the area's lower edge counts as shown: a margin of
        // a few pixels keeps the part's last line inside)
        area->ensureVisible(bottom.x(), bottom.y(), 0, 4);
        area->ensureVisible(top.x(), top.y(), 0, 0);
    }
}
