// The analysis page's logic without widgets: the method lists and the
// straight-line positions, the method choice, the data-set list and the
// flow-regime choice.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

#include "analysis/analysis.h"
#include "analysis/analysis_init.h"
#include "analysis/pumptest.h"
#include "analysis/slugtest.h"
#include "analysispage/analysis_page_logic.h"
#include "chart/vx_chart.h"
#include "model/data_series.h"
#include "model/model_init.h"
#include "model/project.h"
#include "model/water_level.h"
#include "model/well.h"
#include "solutions/flow_regimes.h"
#include "solutions/method.h"
#include "solutions/method_catalogue.h"
#include "solutions/solutions_init.h"
#include "support/scripted_prompts.h"

namespace {

class FakeHost : public TAnalysisPageHost {
public:
    TProject *P = nullptr;
    int Changed = 0;
    int Chosen = -1; // answer of the select-method dialog
    // Texts of the latest dialog. SelectMethod clears the list first, so it stays empty as long as
    // the page has not opened the dialog with entries.
    std::vector<QString> Offered;
    bool DiagnosticTab = false;

    TProject *Project() const override { return P; }
    void SetChanged() override { ++Changed; }
    void UpdateActionStates() override {}
    void UpdateNavCaption(TAnalysis *) override {}
    bool AnalysisPageShown() const override { return true; }
    bool DiagnosticTabShown() const override { return DiagnosticTab; }
    void ShowAnalysisTab() override { DiagnosticTab = false; }
    void LayoutAnalysisChart() override {}
    void LayoutDiagnosticChart() override {}
    void RepaintAnalysisChart() override {}
    void RepaintScatterDiagram() override { ++ScatterRepaints; }
    int ScatterRepaints = 0;
    void ShowState() override {}
    // The answer is an index into the entries passed in, not a row of the page's method list. With
    // Chosen = 1 the second offered entry is picked, which is row 2 of the pumping list because
    // row 0 there is the time view.
    int SelectMethod(const TMethodList &Entries) override
    {
        Offered.clear();
        for (const TMethodEntry &e : Entries)
            Offered.push_back(e.Text);
        return Chosen;
    }
};

class AnalysisPageLogic : public ::testing::Test {
protected:
    // Runs once, before the first fixture object is constructed, so the Page member and SetUp
    // already find the units initialised.
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }

    void SetUp() override
    {
        Page.BuildMethodLists();
        // Counting instead of fitting lets a test see when the page asks for a fit while the
        // parameters stay as they are.
        Page.Hooks.FitData = [this] { ++Fits; };
        // The bar, the chart's modes and the parameters window are not part
        // of the logic under test.
        Page.Hooks.BuildParameterPanels = [](TAnalysis *) {};
        Page.Hooks.SyncAnalysisBar = [](TAnalysis *) {};
        Page.Hooks.OrderPanels = [] {};
        Page.Hooks.ChartStdView = [] {};
        Page.Hooks.ShowExtraParams = [] {};
        Page.Hooks.ParamsWindowVisible = [] { return false; };
    }

    // A pumping test with observation wells of the given point counts.
    TAnalysis *PumpingTest(std::initializer_list<int> points, bool prediction = false)
    {
        // Replacing the project destroys the previous one, so a test must not go on using pointers
        // it got from an earlier call.
        Project = std::make_unique<TProject>(!prediction);
        Host.P = Project.get();
        // A normal project is used with the test it already holds; for a prediction the test is
        // created here.
        TPumptest *test = prediction ? Project->CreatePumptest(true) : static_cast<TPumptest *>(Project->Test(0));
        Project->SetActiveTest(test);
        int k = 0;
        for (int n : points) {
            TWell *well = Project->CreateWell();
            // The counter is raised before use, so names start at O1: {5, 1, 5} gives O1, O2 and
            // O3 with 5, 1 and 5 points.
            well->SetName(QStringLiteral("O%1").arg(++k));
            TTimeWaterlevel *series = test->AddObsWell(well);
            // Times run from 1 to n, so no reading falls on time 0, which a logarithmic axis could
            // not place. A count of 0 leaves the series empty.
            for (int i = 1; i <= n; ++i)
                series->AddDatapoint(i, 0.1 * i);
            series->RefreshMTX();
        }
        TAnalysis *A = test->Analysis(0);
        test->SetActivAnalysis(A);
        return A;
    }

    TAnalysis *SlugTest()
    {
        Project = std::make_unique<TProject>(false, true);
        Host.P = Project.get();
        TTest *test = Project->Test(0);
        Project->SetActiveTest(test);
        TAnalysis *A = test->Analysis(0);
        test->SetActivAnalysis(A);
        return A;
    }

    // Returns the first row holding the method, or -1 if there is none. Several rows of the
    // pumping list hold no method, so a search for nullptr would stop at row 0, the time view.
    int IndexOf(const TMethodList &list, const TMethod *m)
    {
        for (int i = 0; i < int(list.size()); ++i)
            if (list[i].Method == m)
                return i;
        return -1;
    }

    ScriptedPrompts Prompts;
    FakeHost Host;
    TVXChart Chart, Diagnostic;
    // Built from the host and both charts, which therefore have to be declared before it: members
    // are constructed in the order of declaration.
    TAnalysisPage Page{Host, Chart, Diagnostic};
    std::unique_ptr<TProject> Project;
    int Fits = 0;
};

} // namespace

TEST_F(AnalysisPageLogic, StraightLineEntriesStayTheLastFourOfThePumpingList)
{
    const TMethodLists &lists = Page.MethodLists();
    ASSERT_EQ(PumpingMethods().Count(), 13);
    const TMethodList &pt = lists.Pumptest;
    // One time view, the 13 catalogue methods and four straight-line entries: 1 + 13 + 4 = 18.
    ASSERT_EQ(pt.size(), 18u);
    EXPECT_EQ(pt[0].Text, QStringLiteral("Time-Drawdown"));
    EXPECT_EQ(pt[14].Text, QStringLiteral("Cooper & Jacob I"));
    EXPECT_EQ(pt[17].Text, QStringLiteral("Theis Recovery"));
    struct Case {
        int Index, Id;
    } cases[] = {{0, 0}, {1, 0}, {13, 0}, {14, 650}, {15, 651}, {16, 652}, {17, 653}};
    // The ids count from the end of the list: with 18 entries the straight lines start at 18 - 4 =
    // 14, which gives 650, and row 17 gives 653. Rows before that give 0.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Index);
        EXPECT_EQ(LegacyMethodIdAt(c.Index, 18), c.Id);
        // Id 0 is shared by the time view and the catalogue rows, so it cannot be turned back into
        // one row.
        if (c.Id) {
            EXPECT_EQ(LegacyMethodIndex(c.Id, 18), c.Index);
        }
        // Only the time view and the straight lines carry no method.
        EXPECT_EQ(pt[c.Index].Method == nullptr, c.Index == 0 || c.Id != 0);
    }
    // The slug list: its time view, then the slug catalogue.
    ASSERT_EQ(lists.Slugtests.size(), size_t(SlugMethods().Count() + 1));
    EXPECT_EQ(lists.Slugtests[0].Method, nullptr);
    // The prediction list: predictable methods only.
    for (const TMethodEntry &e : lists.Prediction)
        EXPECT_TRUE(e.Method && e.Method->IsPredictable());
    // At most 13 entries, the size of the pumping catalogue.
    EXPECT_LT(lists.Prediction.size(), 14u);
}

TEST_F(AnalysisPageLogic, SelectMethodDialogOffersCatalogueMethodsOnly)
{
    const TMethodLists &lists = Page.MethodLists();
    // Entries without a method are dropped: 18 less the time view and the four straight lines
    // leaves 13. The slug list loses only its time view, and the prediction list has nothing to
    // lose.
    EXPECT_EQ(SelectableMethods(lists.Pumptest).size(), 13u);
    EXPECT_EQ(SelectableMethods(lists.Slugtests).size(), size_t(SlugMethods().Count()));
    EXPECT_EQ(SelectableMethods(lists.Prediction).size(), lists.Prediction.size());

    TAnalysis *A = PumpingTest({5});
    Page.SetGUIAnalysis(A);
    Host.Chosen = 1; // Hantush
    // Only the link named "method" opens the dialog; with any other name the host must not be
    // asked.
    Page.MethodLinkActivated(QStringLiteral("other"));
    EXPECT_TRUE(Host.Offered.empty());
    Page.MethodLinkActivated(QStringLiteral("method"));
    ASSERT_EQ(Host.Offered.size(), 13u);
    EXPECT_EQ(Host.Offered[0], PumpingMethod(0)->Name());
    EXPECT_EQ(A->Method(), PumpingMethod(1));
    // The dialog's index 1 becomes row 2, because the page's list has the time view in front of
    // the catalogue.
    EXPECT_EQ(Page.State().MethodIndex, 2);
}

TEST_F(AnalysisPageLogic, AnalysisIsShownAtTheEntryOfItsMethodOrStraightLine)
{
    TAnalysis *A = PumpingTest({5});
    A->ChangeMethod(PumpingMethod(PumpingMethodIndex::Neuman));
    Page.SetGUIAnalysis(A);
    EXPECT_EQ(Page.State().MethodIndex, IndexOf(Page.MethodLists().Pumptest, A->Method()));
    A->SetLegayMethodID(LegacyMethod::CooperJacob3);
    // The setters act on the analysis alone; the page's row follows when the controls are
    // synchronised.
    Page.SyncAnalysisControls(A, true);
    // The straight-line id takes precedence over the method: the row is 16 (id 652), not the row
    // of Neuman.
    EXPECT_EQ(Page.State().MethodIndex, 16);
    A->SetTimeDrawdown(true);
    Page.SyncAnalysisControls(A, true);
    // The time view in turn takes precedence over the straight line set just before.
    EXPECT_EQ(Page.State().MethodIndex, 0);
}

TEST_F(AnalysisPageLogic, MethodClicksSetTheViewAndTheStraightLineKind)
{
    TAnalysis *A = PumpingTest({5});
    Page.SetGUIAnalysis(A);
    TMethod *method = A->Method();
    // Switched on beforehand so that the click on the time view has something to switch off.
    A->SetDimless(true);
    Page.MethodClicked(0);
    EXPECT_TRUE(A->TimeDrawdown());
    EXPECT_EQ(A->LegayMethodID(), 0);
    EXPECT_FALSE(A->Dimless());
    // The time view changes only how the data are shown; the analysis keeps the method it had.
    EXPECT_EQ(A->Method(), method);
    Page.MethodClicked(14);
    EXPECT_FALSE(A->TimeDrawdown());
    EXPECT_EQ(A->LegayMethodID(), 650);
    EXPECT_EQ(A->TopAxisText(), A->DefaultTopAxisCaption());
    EXPECT_TRUE(Chart.TopAxis().Log());
    // Row 2 is a catalogue entry, so the click clears the straight-line id and sets the method of
    // that row.
    Page.MethodClicked(2);
    EXPECT_EQ(A->LegayMethodID(), 0);
    EXPECT_EQ(A->Method(), Page.MethodLists().Pumptest[2].Method);
    // None of the three clicks on a pumping test asks for a fit, unlike the straight-line slug
    // methods.
    EXPECT_EQ(Fits, 0);
}

TEST_F(AnalysisPageLogic, PredictionListsPredictableMethodsWithoutStraightLines)
{
    TAnalysis *A = PumpingTest({1}, true);
    Page.SetGUIAnalysis(A);
    EXPECT_EQ(Page.State().Methods, &Page.MethodLists().Prediction);
    EXPECT_FALSE(Page.State().DiagnosticTabVisible);
    // Every series is offered in a prediction, also one of a single point.
    const auto &items = Page.State().DataSets;
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const TDataSetItem &i) { return i.Caption == "O1"; }));
    // The prediction list has no time view in front, so row 0 is already a method and the click
    // must not switch to time-drawdown.
    Page.MethodClicked(0);
    EXPECT_FALSE(A->TimeDrawdown());
    EXPECT_EQ(A->LegayMethodID(), 0);
    EXPECT_EQ(A->Method(), Page.MethodLists().Prediction[0].Method);
}

TEST_F(AnalysisPageLogic, SlugMethodsWithStraightLinesFitAtOnce)
{
    TAnalysis *A = SlugTest();
    Page.SetGUIAnalysis(A);
    EXPECT_EQ(Page.State().Methods, &Page.MethodLists().Slugtests);
    const int hvorslev = IndexOf(Page.MethodLists().Slugtests, SlugMethod(SlugMethodIndex::Hvorslev));
    Page.MethodClicked(hvorslev);
    EXPECT_EQ(Fits, 1);
    EXPECT_TRUE(Chart.LeftAxis().Log());
    // The time view has nothing to fit, so the count stays at 1 until the next straight-line
    // method is clicked.
    Page.MethodClicked(0); // "Time vs. Change in WL"
    EXPECT_TRUE(A->TimeDrawdown());
    EXPECT_EQ(Fits, 1);
    Page.MethodClicked(IndexOf(Page.MethodLists().Slugtests, SlugMethod(SlugMethodIndex::BouwerRice)));
    EXPECT_EQ(Fits, 2);
}

TEST_F(AnalysisPageLogic, DataSetListOffersSeriesWithMoreThanOnePointAndKeepsTheirOrder)
{
    // O2 has a single point and is not offered, so items 0 to 3 stand for O1, O3, O4 and O5.
    TAnalysis *A = PumpingTest({5, 1, 5, 5, 5});
    Page.SetGUIAnalysis(A);
    const auto &items = Page.State().DataSets;
    // The pumping well's own series (no points) and the one-point series are left out.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].Caption, QStringLiteral("O1"));
    EXPECT_EQ(items[1].Caption, QStringLiteral("O3"));
    for (int i = 0; i < 2; ++i)
        Page.DataSetChecked(i, true);
    Page.DataSetChecked(3, true); // O5 comes third
    Page.DataSetChecked(2, true); // O4 goes before it
    ASSERT_EQ(A->Count(), 4);
    // The data sets follow the order of the items, not of the clicks: O4, checked last, is
    // inserted at position 2 and O5 moves to 3. The one checked last also becomes the active one.
    EXPECT_EQ(A->Datalist(2)->Datalist(), items[2].Series);
    EXPECT_EQ(A->Datalist(3)->Datalist(), items[3].Series);
    EXPECT_EQ(A->ActiveList(), A->Datalist(2));

    // The contour map loses the data set that leaves.
    Project->SetContourAnalysisDatalist(A->Datalist(1));
    Page.DataSetChecked(1, false);
    EXPECT_EQ(Project->ContourAnalysisDatalist(), nullptr);
    EXPECT_EQ(A->Count(), 3);
    // Four checks and one uncheck, each of which has to report at least one change.
    EXPECT_GE(Host.Changed, 5);

    // Selecting an unchecked item leaves no active data set.
    Page.DataSetSelected(1, true);
    EXPECT_EQ(A->ActiveList(), nullptr);
    Page.DataSetSelected(0, true);
    EXPECT_EQ(A->ActiveList(), A->Datalist(0));
    // The scatter diagram shows the active data set: each choice repaints it.
    const int repaints = Host.ScatterRepaints;
    Page.DataSetSelected(2, true);
    ASSERT_NE(A->ActiveList(), nullptr);
    // Compared by series, because positions no longer match: with O3 gone, item 2 (O4) is the
    // second data set of the analysis.
    EXPECT_EQ(A->ActiveList()->Datalist(), items[2].Series);
    EXPECT_GT(Host.ScatterRepaints, repaints);
}

// Showing an analysis selects the item of its active data set, else of its
// first one, and that selection makes the data set active: the fit and the
// data-set commands need an active data set.
TEST_F(AnalysisPageLogic, ShowingAnAnalysisMakesTheSelectedDataSetActive)
{
    TAnalysis *A = PumpingTest({5, 5});
    Page.SetGUIAnalysis(A);
    Page.DataSetChecked(0, true);
    Page.DataSetChecked(1, true);
    ASSERT_EQ(A->Count(), 2);

    A->SetActiveList(nullptr);
    Page.SetGUIAnalysis(A);
    EXPECT_EQ(Page.State().SelectedDataSet, 0);
    EXPECT_EQ(A->ActiveList(), A->Datalist(0));

    // An active data set stays the active one.
    A->SetActiveList(A->Datalist(1));
    Page.SetGUIAnalysis(A);
    EXPECT_EQ(Page.State().SelectedDataSet, 1);
    EXPECT_EQ(A->ActiveList(), A->Datalist(1));

    // Without data sets nothing is selected and nothing is active.
    Page.DataSetChecked(0, false);
    Page.DataSetChecked(1, false);
    Page.SetGUIAnalysis(A);
    EXPECT_EQ(Page.State().SelectedDataSet, -1);
    EXPECT_EQ(A->ActiveList(), nullptr);
}

TEST_F(AnalysisPageLogic, CustomFlowRegimeAsksForASlope)
{
    TAnalysis *A = PumpingTest({5});
    Page.SetGUIAnalysis(A);
    // Gives the cancelled choice below a known regime to fall back to.
    ASSERT_TRUE(Page.ChooseFlowRegime(frRadial));
    // Cancel keeps the previous regime.
    Prompts.InputAnswers = {std::nullopt};
    EXPECT_FALSE(Page.ChooseFlowRegime(frCustom));
    EXPECT_EQ(A->FlowRegimes()->FlowRegime(), frRadial);
    // Text that is no number asks again, with the same text.
    Prompts.InputAnswers = {QStringLiteral("abc"), QStringLiteral("0.7")};
    EXPECT_TRUE(Page.ChooseFlowRegime(frCustom));
    // The prompts add up over both calls: one for the cancelled choice, then one for "abc" and one
    // for "0.7".
    EXPECT_EQ(Prompts.InputPrompts.size(), 3);
    EXPECT_EQ(A->FlowRegimes()->FlowRegime(), frCustom);
    EXPECT_DOUBLE_EQ(A->FlowRegimes()->Slope(), 0.7);
    EXPECT_EQ(Page.FlowRegime(), frCustom);
}

TEST_F(AnalysisPageLogic, SuperpositionPlotNeedsOneVariableDischarge)
{
    TAnalysis *A = PumpingTest({5});
    Page.SetGUIAnalysis(A);
    auto *test = static_cast<TPumptest *>(A->Test());
    ASSERT_NE(test->DischargeSeries(0), nullptr);
    test->DischargeSeries(0)->SetConstant(true);
    Page.SetVariableQ(true);
    // A constant rate refuses the plot: the switch stays off and a message gives the reason.
    EXPECT_FALSE(Page.DiagnosticView().VariableQ);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].Text, QStringLiteral("This function requires a variable discharge rate"));

    test->DischargeSeries(0)->SetConstant(false);
    Page.SetVariableQ(true);
    EXPECT_TRUE(Page.DiagnosticView().VariableQ);

    TWell *second = Project->CreateWell();
    test->AddPumpwell(second);
    // The discharge is still variable, so only the second pumping well can be the reason for the
    // refusal. It also turns off the view that was on before.
    Page.SetVariableQ(true);
    EXPECT_FALSE(Page.DiagnosticView().VariableQ);
    EXPECT_EQ(Prompts.Messages.back().Text, QStringLiteral("This function applies for a single pumping well only"));
}

TEST_F(AnalysisPageLogic, NoAnalysisLeavesAnEmptyPage)
{
    // The returned analysis is not needed; the call gives the host a project, so that only the
    // analysis is missing.
    PumpingTest({5});
    Page.SetGUIAnalysis(nullptr);
    EXPECT_FALSE(Page.State().HasAnalysis);
    EXPECT_EQ(Page.ActiveAnalysis(), nullptr);
    // Without an analysis the handlers have nothing to act on and must simply return.
    Page.MethodClicked(1);
    Page.DataSetChecked(0, true);
    EXPECT_FALSE(Page.ChooseFlowRegime(frCustom) && Prompts.InputPrompts.size() > 0);
}
