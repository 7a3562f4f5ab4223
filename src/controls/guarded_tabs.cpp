#include "controls/guarded_tabs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QWheelEvent>

TGuardedTabBar::TGuardedTabBar(QWidget *parent)
    : QTabBar(parent)
{
}

template <class Handler> int TGuardedTabBar::TrialIndex(Handler &&handler)
{
    // The base handler moves the tab; with the signals blocked nobody sees
    // the trial, and the old tab is back before anything is painted.
    const int from = currentIndex();
    const QSignalBlocker blocker(this);
    handler();
    const int to = currentIndex();
    setCurrentIndex(from);
    return to;
}

void TGuardedTabBar::MoveGuarded(int to)
{
    const int from = currentIndex();
    if (to < 0 || to == from)
        return;
    // The arrow keys and the wheel of QTabBar step onto hidden tabs too:
    // go on in the same direction to the next tab a user can see.
    for (const int step = to > from ? 1 : -1; !isTabVisible(to) || !isTabEnabled(to); to += step)
        if (to + step < 0 || to + step >= count())
            return;
    // The tab takes the focus first, as a click on a page tab does: the
    // edit in progress on the page is finished, and its value checked,
    // before the page is left.
    if (QWidget *focus = QApplication::focusWidget(); focus && focus != this && window()->isAncestorOf(focus))
        setFocus(Qt::MouseFocusReason);
    if (Guard && !Guard(from, to))
        return;
    setCurrentIndex(to);
}

void TGuardedTabBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QTabBar::mousePressEvent(event);
        return;
    }
    const int to = tabAt(event->position().toPoint());
    if (to >= 0 && to != currentIndex() && isTabEnabled(to)) {
        event->accept();
        MoveGuarded(to);
        return;
    }
    QTabBar::mousePressEvent(event);
}

void TGuardedTabBar::keyPressEvent(QKeyEvent *event)
{
    MoveGuarded(TrialIndex([&] { QTabBar::keyPressEvent(event); }));
}

#if QT_CONFIG(wheelevent)
void TGuardedTabBar::wheelEvent(QWheelEvent *event)
{
    MoveGuarded(TrialIndex([&] { QTabBar::wheelEvent(event); }));
}
#endif

TGuardedTabWidget::TGuardedTabWidget(QWidget *parent)
    : QTabWidget(parent), FBar(new TGuardedTabBar(this))
{
    setTabBar(FBar);
}

void TGuardedTabWidget::SetCurrentQuiet(int index)
{
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
}

void TGuardedTabWidget::keyPressEvent(QKeyEvent *event)
{
    const bool nextPage = (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
                          (event->modifiers() & Qt::ControlModifier);
    if (!nextPage) {
        FBar->MoveGuarded(FBar->TrialIndex([&] { QTabWidget::keyPressEvent(event); }));
        return;
    }
    // QTabWidget's own Ctrl+Tab steps onto hidden tabs too (it asks only
    // whether a tab is enabled): a page hidden for this kind of test must
    // not be reached from the keyboard either.
    event->accept();
    const int step = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier) ? -1 : 1;
    const int pages = count();
    for (int pass = 1, to = currentIndex(); pass < pages; ++pass) {
        to = (to + step + pages) % pages;
        if (isTabVisible(to) && isTabEnabled(to)) {
            FBar->MoveGuarded(to);
            return;
        }
    }
}
