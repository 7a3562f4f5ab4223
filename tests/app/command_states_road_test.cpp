// The idle-time command states on the window's own commands: for every page
// of a pumping test and of a Lugeon test, and on the start page.
#include <gtest/gtest.h>

#include "analysis/test_obj.h"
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
                               });
        }
        EXPECT_GE(pages, 4);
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
