// The discharge and water-level pages of the main window as a user meets
// them over a session: each project and each test shows its own views,
// headers and static level whatever was shown before, the step example's
// discharge-water-level chart covers every pair, and a long series' grid
// numbers its rows in full and shows another series from the top.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "analysis/pumptest.h"
#include "controls/data_grid.h"
#include "controls/vx_chart_view.h"
#include "datapages/discharge_page.h"
#include "datapages/lugeon_page.h"
#include "datapages/project_test_page.h"
#include "datapages/waterlevel_page.h"
#include "model/data_series.h"
#include "model/project.h"
#include "model/water_level.h"
#include "support/road_window.h"

namespace {

// Chooses an item of a drop-down list with the arrow keys, as a user does.
void ChooseItem(QComboBox *combo, int index)
{
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isVisible() && combo->isEnabled()) << combo->objectName().toStdString();
    combo->setFocus();
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index)
        QTest::keyClick(combo, Qt::Key_Up);
    RoadWindow::Idle();
    ASSERT_EQ(combo->currentIndex(), index);
}

// Clicks a line of a list.
void ClickLine(QListWidget *list, int row)
{
    ASSERT_LT(row, list->count());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    RoadWindow::Idle();
}

QStringList Headers(TDataGrid *grid)
{
    QStringList headers;
    for (int col = 1; col < grid->Grid().ColCount(); ++col)
        headers << grid->Grid().Cells(col, 0);
    return headers;
}

} // namespace

// The step example left in its discharge-water-level view, then another
// project: its page shows its own time-discharge series and rate. The slug example, then the step example, whose pumping test has no
// water-level series: its water-level page shows a pumping test's headers,
// its label and no static level of the slug test.
TEST(DataPagesRoad, EachProjectShowsItsOwnViewsHeadersAndStaticLevel)
{
    RoadWindow road;
    TDischargePage *dis = road.Window().PageDischarge;
    TWaterlevelPage *wl = road.Window().PageWL;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    ASSERT_NO_FATAL_FAILURE(ChooseItem(dis->ComboDischargeDataType, 1));
    ASSERT_NO_FATAL_FAILURE(ChooseItem(dis->ComboAltDis, 1));
    ASSERT_EQ(Headers(dis->GridDischarge), (QStringList{"Q [l/s]", "s [m]"}));
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());

    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("leaky_aquifer.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    TTimeDischarge *rate = road.Frame().Project->ActivePT()->DischargeList()->ItemAs<TTimeDischarge>(0);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(dis->ComboDischargeDataType->currentIndex(), 0);
    EXPECT_EQ(dis->ComboAltDis->currentIndex(), 0);
    EXPECT_EQ(dis->RBConstantRate->isChecked(), rate->Constant());
    EXPECT_EQ(dis->RBVariableRate->isChecked(), !rate->Constant());
    if (rate->Constant()) {
        EXPECT_EQ(dis->EditConstantRate->text().toDouble(), rate->ConstantRate());
    }
    EXPECT_TRUE(Headers(dis->GridDischarge).value(0).startsWith(QStringLiteral("Time ["))) << Headers(dis->GridDischarge).join('|').toStdString();
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());

    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("slug_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    ASSERT_EQ(Headers(wl->GridWaterlevels).value(2), QStringLiteral("Change in WL [m]"));
    ASSERT_FALSE(wl->EditStaticWL->text().isEmpty());
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());

    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
    ASSERT_EQ(road.Frame().Project->ActivePT()->WaterlevelList()->Count(), 0);
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    EXPECT_EQ(Headers(wl->GridWaterlevels), (QStringList{"Time [min]", "Water Level [m]", "Drawdown [m]"}));
    EXPECT_EQ(wl->LblStaticWL->text(), QStringLiteral("Static WL [m]"));
    EXPECT_FALSE(wl->EditStaticWL->text().isEmpty()) << "the pumping well's series takes the discharge page's level";
    EXPECT_TRUE(wl->EditWLT0->isHidden());
    EXPECT_TRUE(wl->GridWaterlevels->Grid().Cells(1, 1).isEmpty());
    // The discharge page opens in its time-discharge view again.
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    EXPECT_EQ(dis->ComboDischargeDataType->currentIndex(), 0);
    EXPECT_EQ(Headers(dis->GridDischarge).value(1), QStringLiteral("Discharge [l/s]"));
}

// The chart of the pairs draws stored levels against the rates: its axes
// reach beyond the deepest level and the largest rate in every view.
TEST(DataPagesRoad, TheStepExamplesPairsChartCoversEveryPair)
{
    RoadWindow road;
    TDischargePage *dis = road.Window().PageDischarge;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
    const TDischargeWaterlevel *pairs = road.Frame().Project->ActivePT()->DischargeWaterlevel();
    ASSERT_EQ(pairs->Count(), 4);
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    ASSERT_NO_FATAL_FAILURE(ChooseItem(dis->ComboDischargeDataType, 1));
    TVXChart &chart = dis->VXChartDischarge->Chart();
    for (int view : {0, 1, 2}) {
        if (dis->ComboAltDis->currentIndex() != view) {
            if (view == 2 && std::isnan(pairs->Well()->Altitude()))
                continue;
            ASSERT_NO_FATAL_FAILURE(ChooseItem(dis->ComboAltDis, view));
        }
        for (int i = 0; i < pairs->Count(); ++i) {
            SCOPED_TRACE(testing::Message() << "view " << view << ", pair " << i);
            // Inside the frame: a marker on it would be cut in half.
            EXPECT_LT(pairs->Point(i)->Y(), chart.LeftAxis().Max());
            EXPECT_GE(pairs->Point(i)->Y(), chart.LeftAxis().Min());
            EXPECT_LT(pairs->Point(i)->X(), chart.BottomAxis().Max());
        }
    }
}

// A series of 10,000 levels pasted into the grid: its row numbers show in
// full; another series chosen then shows its own rows from the top.
TEST(DataPagesRoad, ALongSeriesNumbersItsRowsAndAnotherShowsFromTheTop)
{
    RoadWindow road;
    TWaterlevelPage *wl = road.Window().PageWL;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    ASSERT_GE(wl->LBWaterlevels->count(), 2);
    ASSERT_NO_FATAL_FAILURE(ClickLine(wl->LBWaterlevels, 0));
    TTimeWaterlevel *first = wl->ActiveWaterlevelList();
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(std::isnan(first->StaticWaterlevel()));
    // Times after the measured ones, pasted below the last row.
    const double start = first->Point(first->Count() - 1)->X() + 1;
    QString text;
    for (int i = 0; i < 10000; ++i)
        text += QStringLiteral("%1\t%2\n").arg(start + i).arg(first->StaticWaterlevel() + 1);
    QApplication::clipboard()->setText(text);
    TDataGrid *grid = wl->GridWaterlevels;
    grid->setFocus();
    grid->SetCurrent(1, first->Count() + 1);
    QTest::keySequence(grid, QKeySequence::Paste);
    RoadWindow::Idle();
    ASSERT_GE(first->Count(), 10000);

    const auto expectNumbersFit = [&] {
        const int last = grid->Grid().RowCountAll() - 1;
        const QString number = grid->Grid().Cells(0, last);
        EXPECT_GE(grid->verticalHeader()->width(), QFontMetrics(grid->verticalHeader()->font()).horizontalAdvance(number) + 6)
            << "row number " << number.toStdString();
    };
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    RoadWindow::Idle();
    ASSERT_GT(grid->verticalScrollBar()->value(), 0);
    expectNumbersFit();

    ASSERT_NO_FATAL_FAILURE(ClickLine(wl->LBWaterlevels, 1));
    const TTimeWaterlevel *second = wl->ActiveWaterlevelList();
    ASSERT_NE(second, first);
    ASSERT_GT(second->Count(), 0);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
    EXPECT_EQ(grid->rowAt(0), 0) << "the first data row is the top row shown";
    EXPECT_FALSE(grid->Grid().Cells(1, 1).isEmpty());
    expectNumbersFit();
}

// Ctrl+Tab walks the pages of a pumping test without ever showing the
// Lugeon test's page, which is hidden for it.
TEST(DataPagesRoad, CtrlTabWalksOnlyThePagesOfTheTest)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
    QTabWidget *pages = road.Window().PageControlMain;
    ASSERT_FALSE(pages->isTabVisible(static_cast<int>(TMainPage::WDTest)));
    for (const auto modifiers : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        for (int press = 0; press < 2 * pages->count(); ++press) {
            QTest::keyClick(pages, modifiers & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
            RoadWindow::Idle();
            ASSERT_NE(road.Window().ActivePage(), TMainPage::WDTest) << "after " << press + 1 << " presses";
        }
    }
}

// Another project opened over a Lugeon project: every page that keeps a
// project takes the new one at once, before it is next shown (a language
// switch then rebuilds the pages from it, never from the project freed).
TEST(DataPagesRoad, EveryPageTakesAnOpenedProjectAtOnce)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("lugeon_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WDTest));
    ASSERT_NE(road.Window().PageWDTest->ActiveTest(), nullptr);
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("lugeon_test.rvn")));
    TProject *project = road.Frame().Project.get();
    EXPECT_EQ(road.Window().PagePT->Project(), project);
    EXPECT_EQ(road.Window().PageWDTest->ActiveTest(), project->ActiveLT());
}
