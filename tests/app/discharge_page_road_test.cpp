// The discharge page of the step example, driven as a user drives it:
// "Extrapolate..." opens with every pumping step of the test, and Cancel
// leaves the project as it was; the view lists show their whole entries.
#include <gtest/gtest.h>

#include <QStyle>
#include <QStyleOptionComboBox>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "analysis/pumptest.h"
#include "app/language.h"
#include "datapages/discharge_page.h"
#include "model/data_series.h"
#include "model/project.h"
#include "support/road_window.h"
#include "support/translations_found.h"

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

// The view lists above the grid show the whole text of every entry, at the
// window's usual size and its smallest, in English and German, and never
// make the window wider than asked.
TEST(DischargePageRoad, TheViewListsShowTheirWholeEntriesInEveryLanguageAndSize)
{
    TTranslationsFound englishAgain;
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    TDischargePage *page = road.Window().PageDischarge;
    // The pairs of discharge and water level show both lists.
    page->ComboDischargeDataType->setFocus();
    QTest::keyClick(page->ComboDischargeDataType, Qt::Key_Down);
    RoadWindow::Idle();
    ASSERT_TRUE(page->ComboAltDis->isVisible());
    for (const char *language : {"en", "de"}) {
        for (QAction *item : road.Window().Language1->actions())
            if (item->data().toString() == QLatin1String(language))
                item->trigger();
        RoadWindow::Idle();
        ASSERT_EQ(Languages().Current(), QLatin1String(language));
        for (const QSize size : {QSize(1089, 739), QSize(700, 500)}) {
            SCOPED_TRACE(std::string(language) + " at " + std::to_string(size.width()) + " x " +
                         std::to_string(size.height()));
            road.Window().resize(size);
            QTest::qWait(50);
            RoadWindow::Idle();
            EXPECT_EQ(road.Window().width(), size.width()) << "the page widened the window";
            for (QComboBox *list : {page->ComboDischargeDataType, page->ComboAltDis}) {
                QStyleOptionComboBox option;
                option.initFrom(list);
                option.frame = list->hasFrame();
                option.editable = false;
                const int room =
                    list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
                        .width();
                for (int i = 0; i < list->count(); ++i)
                    EXPECT_GE(room, list->fontMetrics().horizontalAdvance(list->itemText(i)))
                        << list->objectName().toStdString() << " cuts \"" << list->itemText(i).toStdString() << '"';
                EXPECT_TRUE(list->visibleRegion().boundingRect().width() == list->width())
                    << list->objectName().toStdString() << " lies partly outside the page";
            }
        }
    }
}
