#include "controls/guarded_tabs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <functional>

namespace {
// The application's style, with the space beside the captions of one tab
// bar narrowed where the bar asks for it. The bar measures its tabs and the
// style places their captions with the same space, so a caption never
// stands cut in its tab.
class TTabSpacingStyle : public QProxyStyle {
public:
    explicit TTabSpacingStyle(const QTabBar *bar) : FBar(bar) {}
    // The space, or a negative value for the style's own.
    int Spacing = -1;
    // While the bar lays out its tabs for a new space.
    bool Fitting = false;
    // The captions are shortened with "…" for want of room.
    bool Shortened = false;
    int OwnSpacing() const { return baseStyle()->pixelMetric(PM_TabBarTabHSpace, nullptr, FBar); }
    int CurrentSpacing() const { return Spacing >= 0 ? Spacing : OwnSpacing(); }
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TabBarTabHSpace && Spacing >= 0 && widget == FBar)
            return Spacing;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    const QTabBar *FBar;
};

// A bar too narrow for its tabs at the style's spacing first narrows the
// space beside each caption (down to 3 px either side) so that every tab
// fits whole. A bar too narrow even then shortens its captions with "…"
// rather than scroll them under its arrows, where a tab stands cut; once
// wide enough again it shows them whole. hint gives a tab's width as the
// bar measures it with the current space.
void FitTabSpacing(QTabBar &bar, const std::function<int(int)> &hint)
{
    auto *style = dynamic_cast<TTabSpacingStyle *>(bar.style());
    if (!style || style->Fitting || bar.width() <= 0)
        return;
    // Only a bar that shows its captions whole and scrolls them.
    if (!style->Shortened && (!bar.usesScrollButtons() || bar.elideMode() != Qt::ElideNone))
        return;
    int shown = 0, contents = 0;
    for (int i = 0; i < bar.count(); ++i)
        if (bar.isTabVisible(i)) {
            ++shown;
            contents += hint(i) - style->CurrentSpacing();
        }
    if (shown == 0)
        return;
    constexpr int least = 6;
    const int fitting = (bar.width() - contents) / shown;
    const int spacing = fitting >= style->OwnSpacing() ? -1 : std::max(fitting, least);
    const bool shortened = fitting < least;
    if (spacing == style->Spacing && shortened == style->Shortened)
        return;
    style->Spacing = spacing;
    style->Shortened = shortened;
    style->Fitting = true;
    bar.setUsesScrollButtons(!shortened);
    // The bar measures its tabs anew.
    bar.setElideMode(shortened ? Qt::ElideRight : Qt::ElideNone);
    style->Fitting = false;
}

// The end of the tear mark a scrolled bar draws at its left, where the tabs
// in view begin.
int TearEdge(const QTabBar &bar)
{
    QStyleOptionTab opt;
    opt.initFrom(&bar);
    opt.shape = bar.shape();
    opt.rect = bar.rect();
    const QRect tear = bar.style()->subElementRect(QStyle::SE_TabBarTearIndicatorLeft, &opt, &bar);
    return tear.isValid() ? std::max(tear.right() + 1, 0) : 0;
}
} // namespace

TGuardedTabBar::TGuardedTabBar(QWidget *parent)
    : QTabBar(parent)
{
    auto *spacing = new TTabSpacingStyle(this);
    spacing->setParent(this);
    setStyle(spacing);
    connect(this, &QTabBar::currentChanged, this, [this] {
        // A bar that shortens its captions measures its tabs anew, so that
        // the one chosen now shows its caption whole.
        if (elideMode() != Qt::ElideNone && !FLanding)
            setElideMode(elideMode());
        QueueLanding();
    });
    // The scroll arrows, made with the bar, move its tabs too.
    for (QToolButton *arrow : findChildren<QToolButton *>())
        connect(arrow, &QToolButton::clicked, this, [this] { QueueLanding(); });
}

void TGuardedTabBar::QueueLanding()
{
    if (FLandingQueued || FLanding)
        return;
    FLandingQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            FLandingQueued = false;
            LandOnWholeTabs();
        },
        Qt::QueuedConnection);
}

void TGuardedTabBar::resizeEvent(QResizeEvent *event)
{
    QTabBar::resizeEvent(event);
    FitTabSpacing(*this, [this](int i) { return QTabBar::tabSizeHint(i).width(); });
    QueueLanding();
}

void TGuardedTabBar::showEvent(QShowEvent *event)
{
    QTabBar::showEvent(event);
    QueueLanding();
}

void TGuardedTabBar::tabLayoutChange()
{
    QTabBar::tabLayoutChange();
    // New captions (another language, the active test's numbers) need
    // another spacing; once the bar has laid them out.
    QMetaObject::invokeMethod(
        this, [this] { FitTabSpacing(*this, [this](int i) { return QTabBar::tabSizeHint(i).width(); }); },
        Qt::QueuedConnection);
    QueueLanding();
}

QSize TGuardedTabBar::tabSizeHint(int index) const
{
    QSize size = QTabBar::tabSizeHint(index);
    if (index == FPaddedTab)
        size.rwidth() += FPadding;
    return size;
}

QSize TGuardedTabBar::minimumTabSizeHint(int index) const
{
    if (index == currentIndex() && elideMode() != Qt::ElideNone)
        return tabSizeHint(index);
    return QTabBar::minimumTabSizeHint(index);
}

bool TGuardedTabBar::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const int index = tabAt(help->pos());
        if (index >= 0 && tabToolTip(index).isEmpty() && tabRect(index).width() < QTabBar::tabSizeHint(index).width()) {
            QToolTip::showText(help->globalPos(), tabText(index), this, tabRect(index));
            return true;
        }
    }
    return QTabBar::event(event);
}

int TGuardedTabBar::EndPadding() const
{
    int first = -1, last = -1;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i)) {
            first = first < 0 ? i : first;
            last = i;
        }
    if (last < 0)
        return 0;
    // The tabs' places from the start of the first one, without the padding
    // the last one has now.
    const int origin = tabRect(first).left();
    const int end = tabRect(last).right() + 1 - origin - (FPaddedTab == last ? FPadding : 0);
    // The room before the scroll arrows, which stand together at the right.
    int room = width();
    for (const QWidget *arrow : findChildren<QToolButton *>())
        if (arrow->isVisible())
            room = std::min(room, arrow->x());
    if (end <= width() || room >= width())
        return 0;
    // Scrolled to its end, the bar starts where the last tab's end less
    // the room lies: the padding moves that onto the next tab's start.
    // A tab lands after the tear mark of the scrolled bar.
    const int start = end - room + TearEdge(*this);
    for (int i = first; i <= last; ++i)
        if (isTabVisible(i) && tabRect(i).left() - origin >= start)
            return tabRect(i).left() - origin - start;
    return 0;
}

int TGuardedTabBar::LeftEdge() const
{
    // Unscrolled, the first tab starts at 0; scrolled, the tabs before the
    // first one in view lie under the style's tear mark at the left.
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i)) {
            if (tabRect(i).left() >= 0)
                return 0;
            break;
        }
    return TearEdge(*this);
}


void TGuardedTabBar::LandOnWholeTabs()
{
    const int current = currentIndex();
    if (current < 0 || !usesScrollButtons())
        return;
    int last = -1;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i))
            last = i;
    FLanding = true;
    if (const int padding = EndPadding(); padding != FPadding || FPaddedTab != last) {
        FPaddedTab = last;
        FPadding = padding;
        // The bar measures its tabs anew and shows the current one.
        setElideMode(elideMode());
    }
    FLanding = false;
    // The shown tabs in order: one cut by the left edge, and the first whole
    // one after it.
    const int edge = LeftEdge();
    int whole = -1;
    bool cut = false;
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        const QRect r = tabRect(i);
        if (r.left() < edge && r.right() >= edge)
            cut = true;
        else if (whole < 0 && r.left() >= edge && cut)
            whole = i;
    }
    if (!cut || whole < 0 || whole > current)
        return;
    // The bar scrolls only to show a tab: to its end first, which starts
    // with a whole tab, then back to the whole tab, which lands at the left
    // edge; the current tab is chosen again and, being in view, stays where
    // it is. Nobody hears of the passing choices.
    const QSignalBlocker blocker(this);
    FLanding = true;
    setCurrentIndex(last);
    setCurrentIndex(whole);
    setCurrentIndex(current);
    FLanding = false;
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
    // The edit in progress on the page is finished, and its value checked,
    // before the page is left: by the guard, which sees a refusal and
    // stops the change, and then by the tab taking the focus, as a click
    // on a page tab does. Moving the focus first would finish the edit
    // out of the guard's sight, and a refused value would not stop the
    // change.
    if (Guard && !Guard(from, to))
        return;
    if (QWidget *focus = QApplication::focusWidget(); focus && focus != this && window()->isAncestorOf(focus))
        setFocus(Qt::MouseFocusReason);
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
