// The discharge page of the step example, driven as a user drives it:
// "Extrapolate..." opens with every pumping step of the test, and Cancel
// leaves the project as it was.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "analysis/pumptest.h"
#include "model/data_series.h"
#include "model/project.h"
#include "support/road_window.h"

TEST(DischargePageRoad, ExtrapolateOpensWithEveryStepAndCancelChangesNothing)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
    TPumptest *test = road.Frame().Project->ActivePT();
    ASSERT_NE(test, nullptr);
    const int pairs = test->DischargeWaterlevel()->Count();
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    // The pairs of discharge and water level, chosen with the keyboard.
    auto *view = road.Find<QComboBox>(QStringLiteral("ComboDischargeDataType"));
    ASSERT_NE(view, nullptr);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    RoadWindow::Idle();
    ASSERT_EQ(view->currentIndex(), 1);
    EXPECT_FALSE(road.Frame().IsChanged) << "showing the pairs changes nothing";

    auto *extrapolate = road.Find<QToolButton>(QStringLiteral("BtnInterpolateQWL"));
    ASSERT_NE(extrapolate, nullptr);
    ASSERT_TRUE(extrapolate->isVisible() && extrapolate->isEnabled());
    int steps = -1, most = -1;
    road.AnswerNextDialog([&](QWidget *dialog) {
        auto *count = dialog->findChild<QSpinBox *>(QStringLiteral("EditNumberQ"));
        ASSERT_NE(count, nullptr);
        steps = count->value();
        most = count->maximum();
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QTest::mouseClick(extrapolate, Qt::LeftButton);
    RoadWindow::Idle();
    ASSERT_EQ(road.Dialogs().size(), 1u);
    EXPECT_EQ(road.Dialogs().back().ClassName, QStringLiteral("TDlgQWL"));
    EXPECT_EQ(steps, 4) << "the example pumps in four steps";
    EXPECT_EQ(most, 4);
    EXPECT_FALSE(road.Frame().IsChanged) << "Cancel changes nothing";
    EXPECT_EQ(test->DischargeWaterlevel()->Count(), pairs);
}
