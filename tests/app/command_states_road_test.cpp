// The idle-time command states on the window's own commands: for every page
// of a pumping test and of a Lugeon test, and on the start page.
#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>

#include "analysis/test_obj.h"
#include "app/form_main.h"
#include "app/form_navigation.h"
#include "model/project.h"
#include "support/road_window.h"

namespace {

struct TCommandState {
    const char *Action;
    int Enabled; // -1: either
    bool Visible;
};

void ExpectStates(RoadWindow &road, const std::vector<TCommandState> &states)
{
    RoadWindow::Idle();
    for (const TCommandState &state : states) {
        QAction *action = road.Action(state.Action);
        ASSERT_NE(action, nullptr);
        if (state.Enabled >= 0) {
            EXPECT_EQ(action->isEnabled(), state.Enabled == 1) << state.Action;
        }
        EXPECT_EQ(action->isVisible(), state.Visible) << state.Action;
    }
}

} // namespace

TEST(CommandStatesRoadTest, TheIdleTimeStatesReachEveryCommandOnEveryPage)
{
    for (const char *example : {"pumping_test_recovery.rvn", "lugeon_test.rvn"}) {
        SCOPED_TRACE(example);
        RoadWindow road;
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(example));
        const TTest *test = road.Frame().Project->ActiveTest();
        ASSERT_NE(test, nullptr);
        // The analysis panel and status belong to the tests that are analysed.
        const bool analysed = test->IsPumptest() || test->IsSlugtest();
        int pages = 0;
        for (int index = 0; index < road.Window().PageControlMain->count(); ++index) {
            if (!road.Window().PageControlMain->isTabVisible(index))
                continue;
            const auto page = static_cast<TMainPage>(index);
            SCOPED_TRACE(index);
            ASSERT_NO_FATAL_FAILURE(road.ShowPage(page));
            ++pages;
            // Copy and Paste have nothing to work on in the report.
            const bool report = page == TMainPage::Report;
            ExpectStates(road, {
                                   {"EditCopy", !report, true},
                                   {"EditPaste", !report, true},
                                   {"EditDelete", true, true},
                                   {"Refresh", true, true},
                                   {"FileSave", true, true},
                                   {"AnalysisPanel1", -1, analysed},
                                   {"Status1", -1, analysed},
                                   // A Lugeon test has no analyses: the
                                   // analysis tasks are greyed.
                                   {"CreateAnalysis", analysed, true},
                                   {"AnalysisEditComment", analysed, true},
                                   {"AnalysisTimeRange", analysed ? -1 : 0, true},
                               });
        }
        EXPECT_GE(pages, 4);
        // The navigation's task entries follow their commands: a greyed
        // command's entry is greyed and cannot be chosen.
        QTreeWidget *nav = road.Window().Navigation().LVNav();
        for (const char *name : {"CreateAnalysis", "AnalysisEditComment", "AnalysisTimeRange", "CreatePumptest"}) {
            QAction *action = road.Action(name);
            ASSERT_NE(action, nullptr);
            const QList<QTreeWidgetItem *> found = nav->findItems(action->text(), Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(found.size(), 1) << name;
            EXPECT_EQ(bool(found.front()->flags() & Qt::ItemIsEnabled), action->isEnabled()) << name;
        }
        if (!analysed) {
            const TMainPage page = road.Window().ActivePage();
            const int analyses = road.Frame().Project->ActiveTest()->AnalysisList()->Count();
            QTreeWidgetItem *create = nav->findItems(road.Action("CreateAnalysis")->text(),
                                                     Qt::MatchExactly | Qt::MatchRecursive).front();
            nav->scrollToItem(create);
            QTest::mouseClick(nav->viewport(), Qt::LeftButton, {}, nav->visualItemRect(create).center());
            RoadWindow::Idle();
            EXPECT_EQ(road.Window().ActivePage(), page);
            EXPECT_EQ(road.Frame().Project->ActiveTest()->AnalysisList()->Count(), analyses);
        }
        if (test->IsPumptest()) {
            // A prediction's page has no parameters window: the idle-time
            // states keep View > Analysis Parameters hidden once the page
            // has hidden it, and show it again for the measured test.
            const QString measured = test->Name();
            ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
            ASSERT_NO_FATAL_FAILURE(road.Trigger("CreatePredictedPumptest"));
            ASSERT_TRUE(road.Frame().Project->ActiveTest()->IsPrediction());
            ExpectStates(road, {{"ViewParameters", -1, false}, {"ViewScatterPlot", -1, false}});
            ASSERT_NO_FATAL_FAILURE(road.SelectTest(measured));
            ExpectStates(road, {{"ViewParameters", -1, true}});
        }
        // Without a project nothing is there to copy, paste, delete,
        // refresh or save.
        if (road.Frame().IsChanged)
            road.AnswerNextDialog("No");
        ASSERT_NO_FATAL_FAILURE(road.Trigger("FileClose"));
        ExpectStates(road, {
                               {"EditCopy", false, true},
                               {"EditPaste", false, true},
                               {"EditDelete", false, true},
                               {"Refresh", false, true},
                               {"FileSave", false, true},
                           });
    }
}
