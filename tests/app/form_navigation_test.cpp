// The navigation of the real main window, offscreen: the lists follow the
// project, the tabs follow the test kind, a click on a tab passes the page
// guard, and the commands keep the lists in step.
#include <gtest/gtest.h>

#include <QAction>
#include <QCommandLinkButton>
#include <QCoreApplication>
#include <QDockWidget>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <cmath>
#include <limits>

#include "analysis/analysis.h"
#include "analysis/analysis_init.h"
#include "analysis/lugeon_test.h"
#include "analysis/pumptest.h"
#include "app/form_main.h"
#include "app/form_navigation.h"
#include "app/start_page.h"
#include "controls/data_grid.h"
#include "datapages/lugeon_page.h"
#include "model/model_init.h"
#include "model/project.h"
#include "solutions/solutions_init.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

// Stands for a value that is not set; NaN compares unequal to itself, so the tests below ask
// std::isnan rather than ==.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Gives each test its own main window with one freshly created project, and reads the lists and
// tabs back as plain texts and indexes.
class FormNavigation : public ::testing::Test {
protected:
    // Runs once, before the first fixture object is built, so the units are initialised before any
    // TFormMain member is constructed.
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }
    // Reaches the project by the user's way, a click on the start page's button. The click needs a
    // window that is shown and laid out, hence the wait for exposure before it; the asserts stop a
    // test that would otherwise run without a project.
    void SetUp() override
    {
        form.resize(1089, 739);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.PanelWelcome->BtnCreateNewProject, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_NE(Project(), nullptr);
    }

    // A borrowed pointer: the frame owns the project, so it must not be kept past closing or
    // replacing it.
    TProject *Project() { return form.Frame().Project.get(); }
    TGuardedTabWidget &Pages() { return *form.PageControlMain; }
    QTreeWidget &Tests() { return *form.Navigation().ListViewTests(); }

    // The entries of the tests list as "group header/caption", and the selected one.
    QStringList TestLines()
    {
        QStringList lines;
        // The tree has two levels, group headers with tests below them. A header without children
        // adds no line.
        for (int g = 0; g < Tests().topLevelItemCount(); ++g)
            for (int i = 0; i < Tests().topLevelItem(g)->childCount(); ++i)
                lines << Tests().topLevelItem(g)->text(0) + "/" + Tests().topLevelItem(g)->child(i)->text(0);
        return lines;
    }
    QString SelectedTestLine()
    {
        const QList<QTreeWidgetItem *> selected = Tests().selectedItems();
        // Empty when nothing is selected and also when several entries are, so comparing with a
        // caption also proves that the selection is single.
        return selected.size() == 1 ? selected[0]->text(0) : QString();
    }
    // Sends a real mouse click to the tab bar instead of setting the index, so the change takes
    // the path a user's click takes. The values of TMainPage serve as tab indexes.
    void ClickTab(TMainPage page)
    {
        QTest::mouseClick(Pages().GuardedBar(), Qt::LeftButton, {},
                          Pages().GuardedBar()->tabRect(static_cast<int>(page)).center());
    }

    // Members are built in this order and destroyed in reverse, so the settings and the prompts
    // exist before the window and outlive it.
    TempSettings Settings;
    ScriptedPrompts Prompts;
    TFormMain form;
};

} // namespace

TEST_F(FormNavigation, ANewProjectIsListedWithTheTabsOfItsTest)
{
    EXPECT_EQ(TestLines(), QStringList{"Pumping Tests/Pumping Test 1"});
    EXPECT_EQ(SelectedTestLine(), "Pumping Test 1");
    EXPECT_EQ(Pages().currentIndex(), static_cast<int>(TMainPage::PT));
    EXPECT_EQ(Pages().tabText(0), "1 - Pumping Test");
    EXPECT_EQ(Pages().tabText(static_cast<int>(TMainPage::Report)), "6 - Reports");
    // A page that does not suit the test is hidden, not removed, so the other tabs keep their
    // indexes.
    EXPECT_FALSE(Pages().isTabVisible(static_cast<int>(TMainPage::WDTest)));
    // The navigation list shows the well, its series, the analysis and the tasks.
    QStringList groups;
    for (int g = 0; g < form.Navigation().LVNav()->topLevelItemCount(); ++g)
        groups << form.Navigation().LVNav()->topLevelItem(g)->text(0);
    EXPECT_EQ(groups, (QStringList{"Wells", "Discharge rates", "Water level measurements", "Analyses",
                                   "Additional tasks"}));
}

TEST_F(FormNavigation, AClickOnATabPassesThePageGuard)
{
    TTest *test = Project()->ActiveTest();
    struct Case {
        double Thickness, BE;
        bool Allow;
    };
    // The refused cases are a thickness of 0 and a BE of 0.95. Unset values pass, and so do the BE
    // values 0.1 and 0.9.
    const Case cases[] = {{0, NaN, false}, {NaN, 0.1, true}, {NaN, 0.9, true}, {NaN, 0.95, false}, {10, NaN, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "thickness " << c.Thickness << ", BE " << c.BE);
        // Each case starts from the test page, since an allowed click in the case before leaves
        // the site plan in front.
        Pages().SetCurrentQuiet(static_cast<int>(TMainPage::PT));
        test->SetThickness(c.Thickness);
        test->SetBE(c.BE);
        // Emptied for each case, so the count below is of this click's messages alone.
        Prompts.Messages.clear();
        ClickTab(TMainPage::Siteplan);
        EXPECT_EQ(Pages().currentIndex(), static_cast<int>(c.Allow ? TMainPage::Siteplan : TMainPage::PT));
        EXPECT_EQ(Prompts.Messages.size(), c.Allow ? 0u : 1u);
        if (!c.Allow) {
            // Among the refused cases an unset BE means that the thickness was at fault: {0, NaN}
            // expects the thickness text, {NaN, 0.95} the BE text.
            const char *start = std::isnan(c.BE) ? "The value for aquifer thickness must be greater than 0."
                                                 : "The Barometric Efficiency (BE) is not within";
            EXPECT_TRUE(Prompts.Messages[0].Text.startsWith(start));
        }
    }
}

TEST_F(FormNavigation, TheTestMenuAndTheDeleteEntryKeepTheListsInStep)
{
    const TNavActions &actions = form.Navigation().Actions();
    actions.CreateSlugtest->trigger();
    EXPECT_EQ(TestLines(), (QStringList{"Pumping Tests/Pumping Test 1", "Slug Tests/Slug Test 1"}));
    EXPECT_EQ(SelectedTestLine(), "Slug Test 1");
    EXPECT_EQ(Pages().tabText(0), "1 - Slug Test");
    EXPECT_FALSE(Pages().isTabVisible(static_cast<int>(TMainPage::Discharge)));
    EXPECT_TRUE(form.Frame().IsChanged);

    actions.CreateLugeonTest->trigger();
    EXPECT_EQ(SelectedTestLine(), "Lugeon Test 1");
    EXPECT_TRUE(Pages().isTabVisible(static_cast<int>(TMainPage::WDTest)));
    EXPECT_EQ(Pages().tabText(static_cast<int>(TMainPage::WDTest)), "2 - Lugeon Test Data");
    actions.DuplicateLugeonTest->trigger();
    EXPECT_EQ(SelectedTestLine(), "Copy of Lugeon Test 1");
    // The pumping test, the slug test, the Lugeon test and its copy.
    EXPECT_EQ(TestLines().size(), 4);

    // The popup's "Delete..." asks first.
    Prompts.MessageAnswers = {mrYes};
    // The answer has to be queued before the trigger, because the question is asked while the
    // command runs. The selected copy goes, which leaves three tests, and the selection moves to
    // the first test in the list, not to the copy's neighbour.
    actions.Delete5->trigger();
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].Type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(TestLines().size(), 3);
    EXPECT_EQ(SelectedTestLine(), "Pumping Test 1");
    EXPECT_EQ(Pages().tabText(0), "1 - Pumping Test");

    // Selecting a test in the list makes it active and shows its test page.
    Pages().SetCurrentQuiet(static_cast<int>(TMainPage::Report));
    // The search must be recursive, as the tests sit below their group headers; value(0) gives
    // null when nothing matches.
    QTreeWidgetItem *slug = Tests().findItems("Slug Test 1", Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_NE(slug, nullptr);
    Tests().setCurrentItem(slug);
    QCoreApplication::processEvents();
    EXPECT_NE(Project()->ActiveST(), nullptr);
    EXPECT_EQ(Pages().currentIndex(), static_cast<int>(TMainPage::PT));
    EXPECT_EQ(Pages().tabText(0), "1 - Slug Test");
}

TEST_F(FormNavigation, CommandStatesFollowTheProject)
{
    QCoreApplication::processEvents();
    form.Navigation().UpdateActionStates();
    EXPECT_TRUE(form.Navigation().Actions().CreateAnalysis->isEnabled());
    EXPECT_TRUE(form.Navigation().Test1()->menuAction()->isEnabled());
    EXPECT_TRUE(form.Actions().FileSave->isEnabled());
    // No UpdateActionStates follows here: closing must itself bring the commands up to date and
    // empty the list.
    form.Actions().FileClose->trigger();
    EXPECT_FALSE(form.Navigation().Test1()->menuAction()->isEnabled());
    EXPECT_FALSE(form.Actions().FileSave->isEnabled());
    EXPECT_FALSE(form.Navigation().Actions().CreatePumptest->isEnabled());
    EXPECT_TRUE(Tests().topLevelItemCount() == 0);
}

TEST_F(FormNavigation, TheLugeonPageShowsTheActiveLugeonTestAndTheViewMenuTogglesItsDiagrams)
{
    form.Navigation().Actions().CreateLugeonTest->trigger();
    TLugeonTest *test = Project()->ActiveLT();
    ASSERT_NE(test, nullptr);
    ClickTab(TMainPage::WDTest);
    ASSERT_EQ(Pages().currentIndex(), static_cast<int>(TMainPage::WDTest));
    TLugeonPage &page = *form.PageWDTest;
    EXPECT_EQ(page.ActiveTest(), test);
    EXPECT_EQ(page.GridData->Grid().RowCountAll(), test->NumPressureSteps() + 3);

    // An edit on the page marks the project changed.
    form.Frame().IsChanged = false;
    // Column 1 of row 2 holds the pressure of the first step, index 0 in the test. The mark is
    // cleared beforehand so that only this edit can set it.
    page.GridData->Grid().EditCell(1, 2, QStringLiteral("10"));
    EXPECT_EQ(test->GetPressureStep(0)->Pressure(), 10);
    form.UpdateActionStates();
    EXPECT_TRUE(form.Frame().IsChanged);

    QAction *toggle = form.Navigation().Targets.FlowvsPressurediagram1;
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isVisible());
    EXPECT_TRUE(toggle->isChecked());
    toggle->trigger();
    form.UpdateActionStates();
    // isHidden asks for the panel's own state, whereas isVisible would also depend on its parents
    // being shown.
    EXPECT_TRUE(page.DiagramPanel(TLugeonDiagram::FlowPressure)->isHidden());
    EXPECT_FALSE(toggle->isChecked());
    toggle->trigger();
    form.UpdateActionStates();
    EXPECT_FALSE(page.DiagramPanel(TLugeonDiagram::FlowPressure)->isHidden());
    EXPECT_TRUE(toggle->isChecked());
}
