// The tests navigation on real projects with a recording host: the tabs of
// each test kind, the page guard, the tests list and its groups, the
// navigation list, and the commands that create, duplicate and delete tests
// and analyses.
#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>
#include <cmath>
#include <functional>
#include <limits>

#include "analysis/analysis.h"
#include "analysis/analysis_init.h"
#include "analysis/lugeon_test.h"
#include "analysis/pumptest.h"
#include "analysis/slugtest.h"
#include "app/tests_navigation.h"
#include "model/data_series.h"
#include "model/model_init.h"
#include "model/project.h"
#include "model/water_level.h"
#include "model/well.h"
#include "solutions/solutions_init.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

// Stands for a value that has not been entered. The guard lets a NaN thickness or BE pass, whereas
// a thickness of 0 is refused, so 0 can't be used here to mean empty.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Records what the navigation asks of the window.
class RecordingHost : public TNavigationHost {
public:
    TProject *Project() const override { return Proj; }
    void SetChanged() override { Changed = true; }
    TMainPage ActivePage() const override { return Page; }
    // Stores the page and nothing more: no page-change handler runs from here. Tests that need the
    // guard or the entry step call PageControlMainChanging or PageControlMainChange themselves,
    // and set Page directly to say where the user is.
    void SetActivePage(TMainPage page) override { Page = page; }
    void ShowTabs(const TTabLayout &layout) override { Tabs = layout; }
    void Focus(TNavFocus control) override { Focused = control; }
    void UpdateActionStates() override { ++ActionUpdates; }
    void ClearStatusPanel() override { ++StatusCleared; }
    // Plays the user's reply to the delete dialog. The reply is not used up, so a later dialog in
    // the same test gets the same one unless DeleteChoice is set again. An empty optional is
    // Cancel; a list without elements is OK with nothing ticked.
    std::optional<QList<int>> ChooseToDelete(const QString &title, const QStringList &names) override
    {
        DeleteTitle = title;
        DeleteNames = names;
        return DeleteChoice;
    }
    void SetProjectControls() override { ++ProjectControls; }
    void SetGUIAnalysis(TAnalysis *analysis) override { Shown = analysis; ++GuiAnalysis; }
    void RefreshMap() override { ++MapRefreshes; }
    void CreateAnalysisExecute() override { ++AnalysesCreated; }
    void SelectDischargeSeries(TTimeDischarge *series) override { Discharge = series; }
    // Reads back what SelectDischargeSeries stored, so the navigation sees its own last selection
    // as the window's active series. It is null until a series has been selected.
    TTimeDischarge *ActiveDischargeList() const override { return Discharge; }
    void FocusDischargeRate(TTimeDischarge *series, int index) override
    {
        RateFocused = series;
        RateIndex = index;
    }

    TProject *Proj = nullptr;
    // Starts on the test page because that is where the thickness, BE and well checks of the guard
    // apply.
    TMainPage Page = TMainPage::PT;
    bool Changed = false;
    TTabLayout Tabs;
    TNavFocus Focused = TNavFocus::None;
    int ActionUpdates = 0, StatusCleared = 0, ProjectControls = 0, GuiAnalysis = 0, MapRefreshes = 0,
        AnalysesCreated = 0;
    TAnalysis *Shown = nullptr;
    TTimeDischarge *Discharge = nullptr;
    TTimeDischarge *RateFocused = nullptr;
    // Starts at -2 because -1 is a real answer of FocusDischargeRate, meaning the constant rate or
    // the first empty row. A test can thus tell that call from no call at all.
    int RateIndex = -2;
    QString DeleteTitle;
    QStringList DeleteNames;
    std::optional<QList<int>> DeleteChoice;
};

class Navigation : public ::testing::Test {
protected:
    // GoogleTest runs this once, ahead of the first SetUp of the suite, so the units are
    // initialised before a project is built from them.
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }
    // Builds a fresh project for each test. The tests rely on it holding one pumping test with a
    // well, a discharge series, a water-level series and an analysis. The host gets a plain
    // pointer, which the navigation uses to reach the project, so it has to be set before the
    // first call on Nav.
    void SetUp() override
    {
        Project = std::make_unique<TProject>(true);
        Host.Proj = Project.get();
        Project->SetActiveTest(Project->Test(0));
    }
    // The new project's pumping test, with its first well as pumping well.
    TPumptest *PumpingTestWithWell()
    {
        // The check below is an EXPECT because the ASSERT macros return without a value and so
        // don't compile in a function that returns a pointer.
        auto *pt = dynamic_cast<TPumptest *>(Project->Test(0));
        EXPECT_EQ(pt->DischargeList()->Count(), 1);
        return pt;
    }
    // Captions in list order, so that comparing with a QStringList checks the number, the order
    // and the text of the entries in one go.
    QStringList TestCaptions() const
    {
        QStringList captions;
        for (const TTestEntry &e : Nav.TestEntries())
            captions << e.Caption;
        return captions;
    }
    // The result is an index into NavEntries, or a negative number when the object has no entry.
    // Check it before using it as an index.
    int NavIndexOf(const TObject *object) const { return Nav.FindNavEntry(object); }

    // The order of these members matters. Nav takes a reference to Host, so Host is declared
    // first. Destruction runs in reverse: Nav goes first, then the host, then the project, while
    // the prompts and the settings last longest.
    TempSettings Settings;
    ScriptedPrompts Prompts;
    std::unique_ptr<TProject> Project;
    RecordingHost Host;
    TTestsNavigation Nav{Host};
};

} // namespace

// Uses no fixture because TabLayoutFor works from the test kind alone. The numbers count the
// visible tabs, so a hidden page moves the later ones up: a slug test has no Discharge page and
// its water level becomes 2, and a prediction has no water levels, which makes its Ana page 3,
// under the caption Drawdown.
TEST(TabLayout, EachTestKindNumbersItsTabs)
{
    struct Row {
        TMainPage Page;
        const char *Pumping, *Prediction, *Slug, *Lugeon; // nullptr: hidden
    };
    const Row rows[] = {
        {TMainPage::PT, "1 - Pumping Test", "1 - Pumping Test", "1 - Slug Test", "1 - Lugeon Test"},
        {TMainPage::WDTest, nullptr, nullptr, nullptr, "2 - Lugeon Test Data"},
        {TMainPage::Discharge, "2 - Discharge", "2 - Discharge", nullptr, nullptr},
        {TMainPage::WL, "3 - Water Levels", nullptr, "2 - Water Level", nullptr},
        {TMainPage::Ana, "4 - Analysis", "3 - Drawdown", "3 - Analysis", nullptr},
        {TMainPage::Siteplan, "5 - Site Plan", "4 - Site Plan", "4 - Site Plan", "3 - Site Plan"},
        {TMainPage::Report, "6 - Reports", "5 - Reports", "5 - Reports", "4 - Reports"},
    };
    const TNavTestKind kinds[] = {TNavTestKind::Pumptest, TNavTestKind::Prediction, TNavTestKind::Slugtest,
                                  TNavTestKind::Lugeon};
    // In the order of kinds. A prediction shares the group caption of an ordinary pumping test.
    const char *groups[] = {"Pumping Test", "Pumping Test", "Slug Test", "Lugeon Test"};
    for (int k = 0; k < 4; ++k) {
        const TTabLayout layout = TabLayoutFor(kinds[k]);
        EXPECT_EQ(layout.GroupCaption, groups[k]);
        for (const Row &row : rows) {
            // The columns have to stay in the order of kinds, since k indexes both arrays.
            const char *expected[] = {row.Pumping, row.Prediction, row.Slug, row.Lugeon};
            SCOPED_TRACE(testing::Message() << "kind " << k << ", page " << static_cast<int>(row.Page));
            EXPECT_EQ(layout[row.Page].Visible, expected[k] != nullptr);
            // The caption is compared for visible tabs only; the table says nothing about the
            // caption of a hidden one.
            if (expected[k]) {
                EXPECT_EQ(layout[row.Page].Caption, expected[k]);
            }
        }
    }
}

TEST_F(Navigation, TheGuardOfTheTestPageChecksThicknessAndBE)
{
    TPumptest *pt = PumpingTestWithWell();
    struct Case {
        double Thickness, BE;
        bool Allow;
        TNavFocus Focus;
        const char *MessageStart;
    };
    // The cases pin the limits. Thickness must be above 0, so 0 itself is refused. BE may lie from
    // 0.1 to 0.9 with both ends included, so 0.1 and 0.9 pass while 0.05 and 0.95 do not. A NaN in
    // either field skips the check of that field.
    const Case cases[] = {
        {NaN, NaN, true, TNavFocus::None, nullptr},
        {10, NaN, true, TNavFocus::None, nullptr},
        {0, NaN, false, TNavFocus::Thickness, "The value for aquifer thickness must be greater than 0."},
        {-2, NaN, false, TNavFocus::Thickness, "The value for aquifer thickness must be greater than 0."},
        {10, 0.1, true, TNavFocus::None, nullptr},
        {10, 0.9, true, TNavFocus::None, nullptr},
        {NaN, 0.5, true, TNavFocus::None, nullptr},
        {10, 0.95, false, TNavFocus::BE, "The Barometric Efficiency (BE) is not within the acceptable range"},
        {NaN, 0.05, false, TNavFocus::BE, "The Barometric Efficiency (BE) is not within the acceptable range"},
        // The BE is not looked at while the thickness is refused.
        {0, 0.95, false, TNavFocus::Thickness, "The value for aquifer thickness must be greater than 0."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "thickness " << c.Thickness << ", BE " << c.BE);
        pt->SetThickness(c.Thickness);
        pt->SetBE(c.BE);
        // The prompts, the focus and the page carry over from one case to the next. Without this
        // reset, a case that should stay silent would see the message of the refusal before it.
        Prompts.Messages.clear();
        Host.Focused = TNavFocus::None;
        Host.Page = TMainPage::PT;
        EXPECT_EQ(Nav.PageControlMainChanging(), c.Allow);
        EXPECT_EQ(Host.Focused, c.Focus);
        if (c.MessageStart) {
            // Has to be an ASSERT, because the lines below read element 0, which does not exist if
            // no message was shown.
            ASSERT_EQ(Prompts.Messages.size(), 1u);
            EXPECT_TRUE(Prompts.Messages[0].Text.startsWith(c.MessageStart)) << Prompts.Messages[0].Text.toStdString();
            EXPECT_EQ(Prompts.Messages[0].Type, TMsgDlgType::mtError);
            EXPECT_EQ(Prompts.Messages[0].Buttons, TMsgDlgButtons(mbOK));
        } else {
            EXPECT_TRUE(Prompts.Messages.empty());
        }
    }
}

TEST_F(Navigation, TheGuardOfTheTestPageChecksTheWellsOfEachKind)
{
    // The argument false asks for an ordinary test; true would create a prediction. Unlike the
    // test of the new project, this one starts without a pumping well.
    TPumptest *pt = Project->CreatePumptest(false);
    // No pumping well, whatever page is the target.
    TGuardVerdict v = CheckLeaveTestPage(pt, true);
    EXPECT_FALSE(v.Allow);
    EXPECT_EQ(v.Message, "Please specify at least one pumping well for the test in the wells grid!");
    // The refusal is not flagged as an error, in contrast to the mtError messages that the
    // thickness and BE checks produce.
    EXPECT_FALSE(v.Error);
    EXPECT_EQ(v.Focus, TNavFocus::WellsGrid);

    // A single horizontal pumping well passes; two pumping wells with a horizontal one do not.
    Project->Well(0)->SetHorzWell(true);
    pt->AddPumpwell(Project->Well(0));
    EXPECT_TRUE(CheckLeaveTestPage(pt, true).Allow);
    pt->AddPumpwell(Project->CreateWell());
    v = CheckLeaveTestPage(pt, true);
    EXPECT_FALSE(v.Allow);
    EXPECT_EQ(v.Message, "Tests which include a horizontal well are possible only with a single pumping well");
    // Both wells stay in the test and only the horizontal flag is cleared. That the guard now
    // passes shows that it refuses the combination, not the second well.
    Project->Well(0)->SetHorzWell(false);
    EXPECT_TRUE(CheckLeaveTestPage(pt, true).Allow);

    TSlugtest *st = Project->CreateSlugtest();
    v = CheckLeaveTestPage(st, true);
    EXPECT_FALSE(v.Allow);
    EXPECT_EQ(v.Message, "Please set the Test Well for the Slug Test!");
    // Giving a well the pumping-well type in a slug test makes it the test well, which the series
    // returned by Waterlevel then reports as its own.
    st->SetWellType(Project->Well(0), wtPumpwell);
    ASSERT_EQ(st->Waterlevel()->Well(), Project->Well(0));
    EXPECT_TRUE(CheckLeaveTestPage(st, true).Allow);

    // A Lugeon test starts from what it is given and still has its thickness checked.
    TLugeonTest *lt = Project->CreateLugeonTest();
    // For the same unchanged Lugeon test the second argument decides the verdict: true lets it
    // pass and false refuses it. It does not switch off the thickness check, as the 0 below shows.
    EXPECT_TRUE(CheckLeaveTestPage(lt, true).Allow);
    EXPECT_FALSE(CheckLeaveTestPage(lt, false).Allow);
    lt->SetThickness(0);
    EXPECT_EQ(CheckLeaveTestPage(lt, true).Focus, TNavFocus::Thickness);
    // Other pages are never guarded; no project allows every change.
    Project->SetActiveTest(lt);
    // The active test still has a thickness of 0, which the test page would refuse. The change is
    // allowed because of the page, not because the values are good.
    Host.Page = TMainPage::Report;
    EXPECT_TRUE(Nav.PageControlMainChanging());
    // The page goes back to the guarded one below, so the missing project is the only thing left
    // that can explain why the change is allowed.
    Host.Proj = nullptr;
    Host.Page = TMainPage::PT;
    EXPECT_TRUE(Nav.PageControlMainChanging());
}

TEST_F(Navigation, LeavingTheDischargePageNeedsValidRatesOrStepPairs)
{
    TPumptest *pt = PumpingTestWithWell();
    Project->Well(0)->SetName("PW 1");
    Host.Page = TMainPage::Discharge;
    TTimeDischarge *q = pt->DischargeSeries(0);
    // The unit texts come from the test itself, so the expected messages follow whatever units are
    // in force.
    const std::string time = pt->StrTime().toStdString(), rate = pt->StrDischarge().toStdString();
    // Each refusal names the well, and the row of a rate at fault; the page
    // shows the rate to correct (its point, or -1: the constant rate or the
    // first empty row) with the focus on it.
    struct Case {
        const char *Kind;
        std::function<void()> Make;
        std::string Message;
        int Index;
    };
    // The cases build on each other and must run in this order. The second sets the rate of the
    // series that the first made constant, and the fourth adds its point to the step series that
    // the third emptied.
    const Case cases[] = {
        {"a constant series without its rate", [&] { q->SetConstant(true); },
         "Please specify a constant pumping rate for PW 1.", -1},
        {"a constant rate of 0", [&] { q->SetConstantRate(0); },
         "The discharge rate must be greater than 0. The constant rate of PW 1 is 0 " + rate + ".", -1},
        {"a series of steps without points",
         [&] {
             q->SetConstant(false);
             q->Clear();
         },
         "Please specify a pumping rate for PW 1.", -1},
        {"a step without a rate above 0", [&] { q->AddDatapoint(10, 0); },
         "The discharge rate must be greater than 0. Row 1 of the discharge rates of PW 1 (time 10 " + time +
             ") holds 0 " + rate + ".",
         0},
        {"a negative rate after a pumping step",
         [&] {
             // Two points, of which the first is good: (5, 2) passes and (10, -1) fails. The
             // message counts rows from 1 and says row 2, while the index given to the host counts
             // from 0 and is 1.
             q->Clear();
             q->AddDatapoint(5, 2);
             q->AddDatapoint(10, -1);
         },
         "The discharge rate must be greater than 0. Row 2 of the discharge rates of PW 1 (time 10 " + time +
             ") holds -1 " + rate + ".",
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Kind);
        c.Make();
        Prompts.Messages.clear();
        // Cleared so that the check below proves that this refusal focused the series, not an
        // earlier one.
        Host.RateFocused = nullptr;
        EXPECT_FALSE(Nav.PageControlMainChanging());
        ASSERT_EQ(Prompts.Messages.size(), 1u);
        EXPECT_EQ(Prompts.Messages[0].Text.toStdString(), c.Message);
        EXPECT_EQ(Prompts.Messages[0].Type, TMsgDlgType::mtError);
        EXPECT_EQ(Host.RateFocused, q);
        EXPECT_EQ(Host.RateIndex, c.Index);
    }
    // Removes the points of the last case. The series has no rate now, so the pairs added next are
    // the only reason the page can be left.
    q->Clear();

    // Pairs of discharge and water level let the test pass without a rate.
    pt->DischargeWaterlevel()->AddDatapoint(1, 2);
    Prompts.Messages.clear();
    EXPECT_TRUE(Nav.PageControlMainChanging());
    EXPECT_TRUE(Prompts.Messages.empty());

    // Takes the pairs away again, so that the last check passes on the constant rate of 5 alone.
    pt->DischargeWaterlevel()->Clear();
    pt->DischargeSeries(0)->SetConstant(true);
    pt->DischargeSeries(0)->SetConstantRate(5);
    EXPECT_TRUE(Nav.PageControlMainChanging());
}

TEST_F(Navigation, TheTestsListGroupsTestsByKindAndLugeonTestsByWell)
{
    Project->Well(0)->SetName("A");
    Project->CreateWell()->SetName("B");
    Project->CreateWell()->SetName("C");
    TLugeonTest *third = Project->CreateLugeonTest();
    third->SetWellType(Project->Well(2), wtPumpwell);
    TLugeonTest *none = Project->CreateLugeonTest();
    Nav.FillTestsList();

    // Three fixed groups come first: pumping tests, slug tests and Lugeon tests without a test
    // well. One group per well follows, so three wells make 3 + 3 = 6. The well at index i has
    // group 3 + i, which puts C, at index 2, into group 5.
    ASSERT_EQ(Nav.TestGroups().size(), 6u);
    EXPECT_EQ(Nav.TestGroups()[0].Header, "Pumping Tests");
    EXPECT_EQ(Nav.TestGroups()[1].Header, "Slug Tests");
    EXPECT_EQ(Nav.TestGroups()[2].Header, "Lugeon Test - No Testwell assigned");
    EXPECT_EQ(Nav.TestGroups()[5].Header, "Lugeon Test - C");
    EXPECT_EQ(Nav.TestGroups()[5].Id, 5);
    ASSERT_EQ(Nav.TestEntries().size(), 3u);
    EXPECT_EQ(Nav.TestEntries()[0].Group, 0);
    EXPECT_EQ(Nav.TestEntries()[1].Test, third);
    EXPECT_EQ(Nav.TestEntries()[1].Group, 5);
    EXPECT_EQ(Nav.TestEntries()[2].Test, none);
    EXPECT_EQ(Nav.TestEntries()[2].Group, 2);

    // A new well adds a group; assigning it moves the test.
    Project->CreateWell()->SetName("D");
    none->SetWellType(Project->Well(3), wtPumpwell);
    // Regroups the existing entries without filling the list again. D is the well at index 3, so
    // its group is 3 + 3 = 6 and the number of groups grows to 7.
    Nav.FillTestGroups();
    ASSERT_EQ(Nav.TestGroups().size(), 7u);
    EXPECT_EQ(Nav.TestGroups()[6].Header, "Lugeon Test - D");
    EXPECT_EQ(Nav.TestEntries()[2].Group, 6);
}

TEST_F(Navigation, CreatedTestsAreListedSelectedAndActive)
{
    Nav.FillTestsList();
    Nav.SelectActiveTestItem();
    EXPECT_EQ(TestCaptions(), QStringList{"Pumping Test 1"});
    // Start from another page, so that the switch to the test page made by the command can be
    // seen.
    Host.Page = TMainPage::Report;

    // The argument true creates a prediction. It takes the next number of the pumping tests and
    // stays in their group; the suffix of its caption is what sets it apart in the list.
    Nav.CreatePumptestExecute(true);
    TTest *prediction = Project->ActiveTest();
    ASSERT_TRUE(prediction && prediction->IsPrediction());
    EXPECT_EQ(TestCaptions(), (QStringList{"Pumping Test 1", "Pumping Test 2 (Prediction)"}));
    EXPECT_EQ(Nav.TestEntries()[1].Group, 0);
    EXPECT_EQ(Nav.SelectedTest(), prediction);
    EXPECT_EQ(Host.Page, TMainPage::PT);
    EXPECT_EQ(Host.Focused, TNavFocus::TestName);
    EXPECT_TRUE(Host.Changed);

    Nav.CreateSlugtestExecute();
    EXPECT_EQ(Nav.TestEntries().back().Caption, "Slug Test 1");
    EXPECT_EQ(Nav.TestEntries().back().Group, 1);
    EXPECT_EQ(Nav.SelectedTest(), Project->ActiveST());

    // The only well becomes the new Lugeon test's test well.
    Nav.CreateLugeonTestExecute();
    TLugeonTest *lugeon = Project->ActiveLT();
    ASSERT_NE(lugeon, nullptr);
    EXPECT_EQ(Nav.TestEntries().back().Caption, "Lugeon Test 1");
    // Group 3 is the group of the well at index 0, after the three fixed groups. This shows that
    // the command assigned the well; without one the test would be in group 2.
    EXPECT_EQ(Nav.TestEntries().back().Group, 3);

    // A renamed test: the selected entry follows.
    lugeon->SetName("Packer A");
    Nav.UpdateSelectedTestCaption();
    EXPECT_EQ(Nav.TestEntries().back().Caption, "Packer A");

    // The commands above have already set the flag, so it is cleared to show that duplicating sets
    // it as well.
    Host.Changed = false;
    Nav.DuplicateLugeonTestExecute();
    EXPECT_NE(Project->ActiveLT(), lugeon);
    EXPECT_EQ(Nav.TestEntries().back().Caption, "Copy of Packer A");
    EXPECT_EQ(Nav.SelectedTest(), Project->ActiveTest());
    EXPECT_TRUE(Host.Changed);
    // Compares with the project instead of a fixed number: the list must keep step with it. At
    // this point both hold five tests: pumping test, prediction, slug test, Lugeon test and its
    // copy.
    EXPECT_EQ(Nav.TestEntries().size(), static_cast<size_t>(Project->Count()));

    // Without an active Lugeon test nothing is duplicated.
    Project->SetActiveTest(Project->Test(0));
    Nav.DuplicateLugeonTestExecute();
    EXPECT_EQ(Nav.TestEntries().size(), static_cast<size_t>(Project->Count()));
}

TEST_F(Navigation, SelectingATestShowsTheTestPageUnlessALugeonTestStaysOnItsDataPage)
{
    TLugeonTest *lt = Project->CreateLugeonTest();
    Nav.FillTestsList();
    // Selecting a pumping test moves to the test page from here. The Lugeon test further down
    // keeps its data page because the window is already on it.
    Host.Page = TMainPage::Ana;
    Nav.ListViewTestsSelectItem(Project->Test(0));
    EXPECT_EQ(Project->ActiveTest(), Project->Test(0));
    EXPECT_EQ(Host.Page, TMainPage::PT);
    EXPECT_EQ(Host.ProjectControls, 1);

    Host.Page = TMainPage::WDTest;
    Nav.ListViewTestsSelectItem(lt);
    EXPECT_EQ(Project->ActiveTest(), lt);
    EXPECT_EQ(Host.Page, TMainPage::WDTest);
    EXPECT_EQ(Host.ProjectControls, 2);
}

TEST_F(Navigation, DeletingATestAsksFirstAndKeepsAProjectWithATest)
{
    Project->CreateSlugtest();
    Nav.FillTestsList();
    TTest *first = Project->Test(0);
    Project->SetActiveTest(Project->Test(1));
    Nav.SelectActiveTestItem();

    // No: nothing happens.
    Nav.DeleteTest(first);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].Type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(Prompts.Messages[0].Buttons, TMsgDlgButtons(mbYes | mbNo));
    EXPECT_EQ(Project->Count(), 2);
    EXPECT_FALSE(Host.Changed);

    // The contour test takes its contour links with it.
    auto *pt = dynamic_cast<TPumptest *>(first);
    // Both links point into the test about to be freed. They have to be null afterwards, or the
    // site map would be left with pointers to deleted objects.
    Project->SetContourPumptest(pt);
    Project->SetContourAnalysis(pt->Analysis(0));
    Prompts.MessageAnswers = {mrYes};
    Nav.DeleteTest(first);
    EXPECT_EQ(Project->Count(), 1);
    EXPECT_EQ(Project->ContourPumptest(), nullptr);
    EXPECT_EQ(Project->ContourAnalysis(), nullptr);
    EXPECT_EQ(TestCaptions(), QStringList{"Slug Test 1"});
    EXPECT_EQ(Nav.SelectedTest(), Project->Test(0));
    EXPECT_EQ(Project->ActiveTest(), Project->Test(0));
    EXPECT_TRUE(Host.Changed);

    // The last test gives way to a new pumping test, numbered afresh.
    Nav.FillNavObjects();
    Prompts.MessageAnswers = {mrYes};
    Nav.DeleteTest(Project->Test(0));
    ASSERT_EQ(Project->Count(), 1);
    EXPECT_EQ(Project->Test(0)->Name(), "Pumping Test 1");
    EXPECT_EQ(TestCaptions(), QStringList{"Pumping Test 1"});
    EXPECT_EQ(Project->ActiveTest(), Project->Test(0));
    // The navigation keeps no entry of the freed test.
    for (const TNavEntry &e : Nav.NavEntries())
        EXPECT_TRUE(e.Group != NavGroup::Analyses || Project->Test(0)->ContainsObject(e.Object));
}

TEST_F(Navigation, TheDeleteTestDialogDeletesTheChosenTests)
{
    Project->CreateSlugtest();
    Project->CreateLugeonTest();
    Nav.FillTestsList();
    Project->SetActiveTest(Project->Test(2));

    Host.DeleteChoice = std::nullopt; // Cancel
    Nav.DeleteTestsDialog();
    EXPECT_EQ(Host.DeleteTitle, "Delete Test");
    EXPECT_EQ(Host.DeleteNames, (QStringList{"Pumping Test 1", "Slug Test 1", "Lugeon Test 1"}));
    EXPECT_EQ(Project->Count(), 3);
    EXPECT_EQ(Project->ActiveTest(), Project->Test(2));

    // OK with nothing chosen makes the first test active.
    Host.DeleteChoice = QList<int>{};
    Nav.DeleteTestsDialog();
    EXPECT_EQ(Project->Count(), 3);
    EXPECT_EQ(Project->ActiveTest(), Project->Test(0));
    EXPECT_EQ(Host.ProjectControls, 1);

    Host.DeleteChoice = QList<int>{0, 2};
    Nav.DeleteTestsDialog();
    EXPECT_EQ(Project->Count(), 1);
    EXPECT_EQ(TestCaptions(), QStringList{"Slug Test 1"});
    EXPECT_EQ(Project->ActiveTest(), Project->ActiveST());
    EXPECT_TRUE(Host.Changed);

    // Choosing the one test that is left ends as DeleteTest does, with a new pumping test in its
    // place.
    Host.DeleteChoice = QList<int>{0};
    Nav.DeleteTestsDialog();
    ASSERT_EQ(Project->Count(), 1);
    EXPECT_TRUE(Project->Test(0)->IsPumptest());
    EXPECT_EQ(TestCaptions(), QStringList{"Pumping Test 1"});
}

TEST_F(Navigation, TheNavigationListShowsTheActiveTestsParts)
{
    TPumptest *pt = PumpingTestWithWell();
    Project->Well(0)->SetName("PW");
    TWell *obs = Project->CreateWell();
    obs->SetName("OW");
    pt->AddObsWell(obs);
    QAction create("Create a Pumping Test");
    Nav.FillNavTasks({{&create, {}, {}, false}});
    Nav.FillNavObjects();

    // Writes each entry as group number and caption, which pins the numbers of the groups as well
    // as the order. The tasks come first although their group is 4. The pumping well appears three
    // times, as well, discharge series and water-level series; the observation well has no
    // discharge entry.
    QStringList entries;
    for (const TNavEntry &e : Nav.NavEntries())
        entries << QStringLiteral("%1:%2").arg(e.Group).arg(e.Caption);
    EXPECT_EQ(entries, (QStringList{"4:Create a Pumping Test", "0:PW", "0:OW", "1:PW", "2:PW", "2:OW",
                                    "3:" + pt->Analysis(0)->Name()}));
    EXPECT_EQ(Nav.NavGroupHeader(NavGroup::Analyses), "Analyses");

    // A prediction lists its scenarios and no water levels.
    Project->SetActiveTest(Project->CreatePumptest(true));
    Nav.FillNavObjects();
    EXPECT_EQ(Nav.NavGroupHeader(NavGroup::Analyses), "Scenarios");
    for (const TNavEntry &e : Nav.NavEntries())
        EXPECT_NE(e.Group, NavGroup::Waterlevels);

    // A Lugeon test lists its wells only.
    Project->SetActiveTest(Project->CreateLugeonTest());
    Nav.FillNavObjects();
    for (const TNavEntry &e : Nav.NavEntries())
        EXPECT_TRUE(e.Group == NavGroup::Wells || e.Group == NavGroup::Tasks);
}

TEST_F(Navigation, SelectingNavigationEntriesPassesTheGuard)
{
    TPumptest *pt = PumpingTestWithWell();
    QAction create("Create a New Analysis");
    QSignalSpy triggered(&create, &QAction::triggered);
    Nav.FillNavTasks({{&create, {}, {}, true}});
    Nav.FillNavObjects();
    // From here on the guard refuses to leave the test page, so a command that still runs can't
    // have asked it.
    pt->SetThickness(0);

    // A task entry runs its command without the guard.
    Nav.LVNavSelectItem(0);
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_TRUE(Prompts.Messages.empty());

    // A discharge series while the test page holds a bad thickness: refused,
    // the page and the entry's selection stay.
    const int discharge = NavIndexOf(pt->DischargeSeries(0));
    ASSERT_GE(discharge, 0);
    Nav.LVNavSelectItem(discharge);
    EXPECT_EQ(Host.Page, TMainPage::PT);
    EXPECT_EQ(Nav.SelectedNav(), discharge);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Host.Focused, TNavFocus::Thickness);

    // An empty thickness is accepted, so the same selection now goes through and hands the series
    // to the host.
    pt->SetThickness(NaN);
    Nav.LVNavSelectItem(discharge);
    EXPECT_EQ(Host.Page, TMainPage::Discharge);
    EXPECT_EQ(Host.Discharge, pt->DischargeSeries(0));
    EXPECT_GE(Host.ActionUpdates, 1);

    // An analysis entry from another page makes it active and shows the analysis page.
    pt->SetActivAnalysis(pt->Analysis(0));
    TAnalysis *second = pt->DuplicateAnalysis();
    Nav.AddAnalysisEntry(second);
    // Makes the first analysis active again, so that the change to the second one below must come
    // from selecting its entry.
    pt->SetActivAnalysis(pt->Analysis(0));
    // The window is on the discharge page now, and leaving it needs a valid rate. Without these
    // two lines the guard would refuse the step to the analysis.
    pt->DischargeSeries(0)->SetConstant(true);
    pt->DischargeSeries(0)->SetConstantRate(1);
    Nav.LVNavSelectItem(NavIndexOf(second));
    EXPECT_EQ(Host.Page, TMainPage::Ana);
    EXPECT_EQ(pt->ActivAnalysis(), second);
    EXPECT_EQ(Host.Shown, second);
    EXPECT_EQ(Nav.SelectedNav(), NavIndexOf(second));
    // A renamed analysis renames its entry.
    second->SetName("Late data");
    Nav.UpdateNavCaption(second);
    EXPECT_EQ(Nav.NavEntries()[NavIndexOf(second)].Caption, "Late data");
    EXPECT_TRUE(Nav.CanDeleteSelectedNav());
    // The well entry leads back to the test page. A well can't be deleted from the navigation,
    // unlike the analysis selected before.
    Nav.LVNavSelectItem(NavIndexOf(Project->Well(0)));
    EXPECT_EQ(Host.Page, TMainPage::PT);
    EXPECT_FALSE(Nav.CanDeleteSelectedNav());
}

TEST_F(Navigation, DeletingAnAnalysisActivatesItsSuccessor)
{
    TPumptest *pt = PumpingTestWithWell();
    pt->SetActivAnalysis(pt->Analysis(0));
    TAnalysis *a = pt->Analysis(0);
    TAnalysis *b = pt->DuplicateAnalysis();
    TAnalysis *c = pt->DuplicateAnalysis();
    // Filled after the duplicates were made, so that all three analyses have entries, in the order
    // a, b, c.
    Nav.FillNavObjects();
    Host.Page = TMainPage::Ana;

    // No: nothing happens.
    Nav.DeleteAnalysis(b);
    EXPECT_EQ(pt->AnalysisList()->Count(), 3);
    EXPECT_EQ(Prompts.Messages.back().Text, "Do you want to delete this analysis?");

    // The middle one of three: the former third becomes active.
    Project->SetContourAnalysis(b);
    Prompts.MessageAnswers = {mrYes};
    Nav.DeleteAnalysis(b);
    EXPECT_EQ(pt->AnalysisList()->Count(), 2);
    // The analysis that moves into the freed position takes over: b was at index 1, and after its
    // removal c is at index 1.
    EXPECT_EQ(pt->ActivAnalysis(), c);
    EXPECT_EQ(Project->ContourAnalysis(), nullptr);
    EXPECT_LT(NavIndexOf(b), 0);
    EXPECT_EQ(Host.Shown, c);
    EXPECT_EQ(Nav.SelectedNav(), NavIndexOf(c));

    // The last one: the new last one becomes active.
    TAnalysis *d = pt->DuplicateAnalysis();
    Nav.AddAnalysisEntry(d);
    Prompts.MessageAnswers = {mrYes};
    Nav.DeleteAnalysis(d);
    EXPECT_EQ(pt->ActivAnalysis(), c);

    // Through the navigation popup.
    Nav.LVNavSelectItem(NavIndexOf(a));
    Prompts.MessageAnswers = {mrYes};
    Nav.DeleteSelectedNav();
    EXPECT_EQ(pt->AnalysisList()->Count(), 1);
    EXPECT_EQ(pt->ActivAnalysis(), c);

    // The last analysis of the test: a new one is asked for.
    Prompts.MessageAnswers = {mrYes};
    // The navigation doesn't create the replacement itself but asks the host for it. This host
    // merely counts the request, which is why the list stays empty here.
    Nav.DeleteAnalysis(c);
    EXPECT_EQ(pt->AnalysisList()->Count(), 0);
    EXPECT_EQ(Host.AnalysesCreated, 1);
}

TEST_F(Navigation, TheDeleteAnalysisDialogDeletesFromTheLastLine)
{
    TPumptest *pt = PumpingTestWithWell();
    TAnalysis *a = pt->Analysis(0);
    pt->SetActivAnalysis(a);
    pt->DuplicateAnalysis();
    TAnalysis *c = pt->DuplicateAnalysis();
    c->SetName("C");
    Nav.FillNavObjects();
    Host.Page = TMainPage::Ana;

    // Deleting from the last line keeps the remaining indices valid: index 1 goes first, then
    // index 0, and C is left. In ascending order, removing index 0 would move C to index 1, and C
    // would be deleted in place of the copy.
    Host.DeleteChoice = QList<int>{0, 1};
    Nav.DeleteAnalysesDialog();
    EXPECT_EQ(Host.DeleteTitle, "Delete Analysis");
    ASSERT_EQ(pt->AnalysisList()->Count(), 1);
    EXPECT_EQ(pt->Analysis(0), c);
    EXPECT_TRUE(Host.Changed);
    EXPECT_EQ(Host.Shown, c);
    // Each comparison adds 1 or 0. The entries of both deleted analyses must be gone, leaving the
    // one for C.
    int analysisEntries = 0;
    for (const TNavEntry &e : Nav.NavEntries())
        analysisEntries += e.Group == NavGroup::Analyses;
    EXPECT_EQ(analysisEntries, 1);

    Host.DeleteChoice = QList<int>{0};
    Nav.DeleteAnalysesDialog();
    EXPECT_EQ(pt->AnalysisList()->Count(), 0);
    EXPECT_EQ(Host.AnalysesCreated, 1);
}

TEST_F(Navigation, EnteringPagesPreparesThemAndSyncsTheNavigation)
{
    TPumptest *pt = PumpingTestWithWell();
    Nav.FillNavObjects();
    // With no active analysis, entering the analysis page has to choose one itself, and it takes
    // the first.
    pt->SetActivAnalysis(nullptr);

    Host.Page = TMainPage::Ana;
    Nav.PageControlMainChange();
    EXPECT_EQ(Host.Shown, pt->Analysis(0));
    EXPECT_EQ(Host.StatusCleared, 1);

    Host.Page = TMainPage::PT;
    Nav.PageControlMainChange();
    EXPECT_EQ(Host.StatusCleared, 1);

    // The site map's first entry in the process refreshes it, later ones do not.
    const int refreshes = TTestsNavigation::SiteMapEntered() ? 0 : 1;
    Host.Page = TMainPage::Siteplan;
    Nav.PageControlMainChange();
    Nav.PageControlMainChange();
    EXPECT_EQ(Host.MapRefreshes, refreshes);
    EXPECT_TRUE(TTestsNavigation::SiteMapEntered());

    // The water-level page selects the active series' entry.
    pt->SetActiveWaterlevel(pt->WaterlevelSeries(0));
    Host.Page = TMainPage::WL;
    Nav.PageControlMainChange();
    EXPECT_EQ(Nav.SelectedNav(), NavIndexOf(pt->WaterlevelSeries(0)));
}

TEST_F(Navigation, TheTabsFollowTheActiveTestsKind)
{
    Nav.ShowTestNavigation();
    EXPECT_EQ(Host.Tabs[TMainPage::Ana].Caption, "4 - Analysis");
    Project->SetActiveTest(Project->CreateSlugtest());
    // The layout reaches the host through this call, so it is made again after the active test has
    // changed. With the slug test active, the Discharge tab is hidden.
    Nav.ShowTestNavigation();
    EXPECT_EQ(Host.Tabs[TMainPage::PT].Caption, "1 - Slug Test");
    EXPECT_FALSE(Host.Tabs[TMainPage::Discharge].Visible);
}
