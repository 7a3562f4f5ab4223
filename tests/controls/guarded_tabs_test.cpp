// The guarded tab widget: clicks, keys and wheel turns ask the guard with the
// old page still shown, a refusal changes nothing, and changes made by the
// program neither ask nor report.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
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
