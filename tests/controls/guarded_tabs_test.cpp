// The guarded tab widget: clicks, keys and wheel turns ask the guard with the
// old page still shown, a refusal changes nothing, and changes made by the
// program neither ask nor report.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionTab>
#include <QHelpEvent>
#include <QToolTip>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <utility>
#include <vector>

#include "controls/guarded_tabs.h"

namespace {

class GuardedTabs : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *name : {"one", "two", "three"})
            tabs.addTab(new QLabel(name), name);
        tabs.resize(400, 200);
        tabs.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
        tabs.SetGuard([this](int from, int to) {
            asked.emplace_back(from, to);
            // The guard sees the page that is being left.
            EXPECT_EQ(tabs.currentIndex(), from);
            return allow;
        });
    }

    QPoint TabCentre(int index) const { return tabs.GuardedBar()->tabRect(index).center(); }

    TGuardedTabWidget tabs;
    bool allow = true;
    std::vector<std::pair<int, int>> asked;
};

} // namespace

TEST_F(GuardedTabs, AClickAsksTheGuardAndARefusalKeepsThePage)
{
    QSignalSpy changed(&tabs, &QTabWidget::currentChanged);
    allow = false;
    QTest::mouseClick(tabs.GuardedBar(), Qt::LeftButton, {}, TabCentre(2));
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(tabs.currentWidget(), tabs.widget(0));
    EXPECT_EQ(changed.count(), 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_pair(0, 2));

    allow = true;
    QTest::mouseClick(tabs.GuardedBar(), Qt::LeftButton, {}, TabCentre(2));
    EXPECT_EQ(tabs.currentIndex(), 2);
    EXPECT_EQ(tabs.currentWidget(), tabs.widget(2));
    EXPECT_EQ(changed.count(), 1);
    // A click on the page already shown asks nothing.
    QTest::mouseClick(tabs.GuardedBar(), Qt::LeftButton, {}, TabCentre(2));
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(GuardedTabs, KeysAndTheWheelPassTheGuard)
{
    struct Input {
        const char *Name;
        std::function<void()> Send;
        int Target;
    };
    const Input inputs[] = {
        {"Ctrl+Tab on the tab widget", [this] { QTest::keyClick(&tabs, Qt::Key_Tab, Qt::ControlModifier); }, 1},
        {"Ctrl+Shift+Tab on the tab widget",
         [this] { QTest::keyClick(&tabs, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); }, 2},
        {"Right on the tab bar", [this] { QTest::keyClick(tabs.GuardedBar(), Qt::Key_Right); }, 1},
        {"wheel on the tab bar",
         [this] {
             QWheelEvent wheel(TabCentre(0), tabs.GuardedBar()->mapToGlobal(TabCentre(0)), {}, {0, -120},
                               Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(tabs.GuardedBar(), &wheel);
         },
         1},
    };
    for (const Input &input : inputs) {
        SCOPED_TRACE(input.Name);
        tabs.SetCurrentQuiet(0);
        asked.clear();
        QSignalSpy changed(&tabs, &QTabWidget::currentChanged);
        allow = false;
        input.Send();
        EXPECT_EQ(tabs.currentIndex(), 0);
        EXPECT_EQ(tabs.currentWidget(), tabs.widget(0));
        EXPECT_EQ(changed.count(), 0);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], std::make_pair(0, input.Target));
        allow = true;
        input.Send();
        EXPECT_EQ(tabs.currentIndex(), input.Target);
        EXPECT_EQ(tabs.currentWidget(), tabs.widget(input.Target));
        EXPECT_EQ(changed.count(), 1);
    }
}

TEST_F(GuardedTabs, ProgramChangesNeitherAskNorReport)
{
    QSignalSpy changed(&tabs, &QTabWidget::currentChanged);
    allow = false;
    tabs.SetCurrentQuiet(2);
    EXPECT_EQ(tabs.currentIndex(), 2);
    EXPECT_EQ(tabs.currentWidget(), tabs.widget(2));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(GuardedTabs, KeysStepOverAHiddenPage)
{
    // The main window hides the page that does not belong to the kind of
    // test shown; neither Ctrl+Tab nor the arrow keys may reach it.
    tabs.setTabVisible(1, false);
    const std::pair<const char *, std::function<void()>> inputs[] = {
        {"Ctrl+Tab", [this] { QTest::keyClick(&tabs, Qt::Key_Tab, Qt::ControlModifier); }},
        {"Right", [this] { QTest::keyClick(tabs.GuardedBar(), Qt::Key_Right); }},
    };
    for (const auto &[name, send] : inputs) {
        SCOPED_TRACE(name);
        tabs.SetCurrentQuiet(0);
        send();
        EXPECT_EQ(tabs.currentIndex(), 2);
    }
    tabs.SetCurrentQuiet(2);
    QTest::keyClick(&tabs, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs.currentIndex(), 0);
}

// A bar too narrow for its captions even with the least space beside them
// shortens them with "…", but the current tab keeps its caption whole, by
// a click, a key or the program's choice, and at every width where the
// others still show a few letters.
TEST(GuardedTabsNarrow, TheCurrentTabKeepsItsCaptionWhole)
{
    TGuardedTabWidget tabs;
    tabs.setElideMode(Qt::ElideNone);
    tabs.setUsesScrollButtons(true);
    const QStringList captions{"1 - Pumping Test", "2 - Discharge", "3 - Water Levels",
                               "4 - Analysis",     "5 - Site Plan", "6 - Reports"};
    for (const QString &caption : captions)
        tabs.addTab(new QLabel(caption), caption);
    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    TGuardedTabBar *bar = tabs.GuardedBar();
    const auto whole = [bar](int i) {
        QStyleOptionTab opt;
        opt.initFrom(bar);
        opt.text = bar->tabText(i);
        opt.rect = bar->tabRect(i);
        const QRect room = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &opt, bar);
        return bar->fontMetrics().horizontalAdvance(bar->tabText(i)) <= room.width() && bar->tabRect(i).left() >= 0 &&
               bar->tabRect(i).right() < bar->width();
    };
    int widest = 0;
    for (const QString &caption : captions)
        widest = std::max(widest, bar->fontMetrics().horizontalAdvance(caption));
    for (const int width : {widest * 4, widest * 3 + 30}) {
        tabs.resize(width, 200);
        QTest::qWait(20);
        SCOPED_TRACE(width);
        ASSERT_EQ(bar->elideMode(), Qt::ElideRight) << "the bar does not shorten its captions at this width";
        for (int choice = 0; choice < bar->count(); ++choice) {
            SCOPED_TRACE(captions[choice].toStdString());
            if (choice % 3 == 0)
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(choice).center());
            else if (choice % 3 == 1) {
                bar->setFocus();
                QTest::keyClick(bar, Qt::Key_Right);
            } else
                tabs.SetCurrentQuiet(choice);
            QTest::qWait(10);
            ASSERT_EQ(tabs.currentIndex(), choice);
            EXPECT_TRUE(whole(choice)) << "tab " << bar->tabRect(choice).width() << " px";
            // The others share what is left, each still within the bar, and
            // a shortened one shows its caption whole under the mouse.
            for (int i = 0; i < bar->count(); ++i) {
                EXPECT_TRUE(bar->tabRect(i).left() >= 0 && bar->tabRect(i).right() < bar->width()) << i;
                if (whole(i))
                    continue;
                const QPoint at = bar->tabRect(i).center();
                QHelpEvent help(QEvent::ToolTip, at, bar->mapToGlobal(at));
                QApplication::sendEvent(bar, &help);
                EXPECT_EQ(QToolTip::text(), captions[i]) << i;
                QToolTip::hideText();
            }
        }
        tabs.SetCurrentQuiet(0);
    }
}
