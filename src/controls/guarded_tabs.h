#pragma once
// A tab widget whose user-made page changes can be refused. QTabWidget only
// reports a change after it happened; here the tab bar first finds out which
// tab a click, key or wheel turn would choose, asks the guard with the page
// still in place, and only then changes it. Changes made by the program go
// through SetCurrentQuiet, which neither asks the guard nor reports.
#include <QTabBar>
#include <QTabWidget>
#include <functional>

class TGuardedTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit TGuardedTabBar(QWidget *parent = nullptr);

    // Asked before the user moves from one tab to another; false keeps the
    // current tab.
    std::function<bool(int from, int to)> Guard;

    // The tab that the base handler would choose for the input, with the
    // current tab left as it is.
    template <class Handler> int TrialIndex(Handler &&handler);
    // Moves to the tab when it differs from the current one and the guard
    // allows it.
    void MoveGuarded(int to);

    // A bar too narrow for its tabs scrolls them with its arrows: the first
    // tab in view then starts at the bar's left edge, whole, rather than
    // standing half out of view; the current tab stays in view.
    void LandOnWholeTabs();
    // Where the tabs in view begin: 0, or after the tear mark of a scrolled
    // bar.
    int LeftEdge() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
#if QT_CONFIG(wheelevent)
    void wheelEvent(QWheelEvent *event) override;
#endif
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void tabLayoutChange() override;
    // The last shown tab is padded so that the bar scrolled to its end
    // starts with a whole tab too.
    QSize tabSizeHint(int index) const override;
    // A bar that shortens its captions for want of room keeps the current
    // tab's caption whole: the other tabs give way.
    QSize minimumTabSizeHint(int index) const override;
    // A tab whose caption is shortened shows it whole as its tool tip
    // (unless it has a tool tip of its own).
    bool event(QEvent *event) override;

private:
    // The padding the last shown tab needs for that, from the tabs' places.
    int EndPadding() const;
    // Runs LandOnWholeTabs once the bar has laid out its tabs.
    void QueueLanding();
    bool FLandingQueued = false;
    bool FLanding = false; // the passing choices of LandOnWholeTabs
    int FPaddedTab = -1, FPadding = 0;
};

class TGuardedTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit TGuardedTabWidget(QWidget *parent = nullptr);

    TGuardedTabBar *GuardedBar() const { return FBar; }
    // The guard of the tab bar.
    void SetGuard(std::function<bool(int from, int to)> guard) { FBar->Guard = std::move(guard); }
    // Shows the page without asking the guard and without currentChanged.
    void SetCurrentQuiet(int index);

protected:
    // Ctrl+Tab and Ctrl+Shift+Tab pass the guard too.
    void keyPressEvent(QKeyEvent *event) override;

private:
    TGuardedTabBar *FBar;
};
