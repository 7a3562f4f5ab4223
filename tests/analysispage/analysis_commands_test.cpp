// The analysis commands on a project without windows: creating, numbering
// and duplicating analyses, the step-test commands' preconditions, the
// dimensionless and recovery-only views with their templates, and the
// template menu kept in step with the template file.
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <memory>

#include "analysis/analysis.h"
#include "analysis/analysis_appearance.h"
#include "analysis/analysis_init.h"
#include "analysis/pumptest.h"
#include "analysis/step_analyses.h"
#include "analysispage/analysis_commands.h"
#include "analysispage/analysis_page_logic.h"
#include "chart/vx_chart.h"
#include "model/data_series.h"
#include "model/model_init.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/water_level.h"
#include "model/well.h"
#include "solutions/method_param.h"
#include "solutions/solutions_init.h"
#include "support/scripted_prompts.h"

namespace {

// Answers the page with fixed values: the analysis page counts as shown, the diagnostic tab does
// not, and choosing a method gives -1. The notifications do nothing, so the tests count changes
// through the commands' own host in SetUp and not through this class.
class PageHost : public TAnalysisPageHost {
public:
    // Borrowed from the fixture's Project. PumpingTest has to set it again whenever it replaces
    // the project, because the old pointer dangles from then on.
    TProject *P = nullptr;
    TProject *Project() const override { return P; }
    void SetChanged() override {}
    void UpdateActionStates() override {}
    void UpdateNavCaption(TAnalysis *) override {}
    bool AnalysisPageShown() const override { return true; }
    bool DiagnosticTabShown() const override { return false; }
    void ShowAnalysisTab() override {}
    void LayoutAnalysisChart() override {}
    void LayoutDiagnosticChart() override {}
    void RepaintAnalysisChart() override {}
    void RepaintScatterDiagram() override {}
    void ShowState() override {}
    int SelectMethod(const TMethodList &) override { return -1; }
};

class AnalysisCommandsTest : public ::testing::Test {
protected:
    // GoogleTest runs this once before it builds the first fixture object, so Page, Appearance and
    // the other members are constructed with the units already initialised.
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }

    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to save
        // templates into a directory that could not be created.
        ASSERT_TRUE(Dir.isValid());
        Page.BuildMethodLists();
        // The page's bar, chart modes and parameters window are not part of
        // the commands under test.
        TAnalysisPageHooks &hooks = Page.Hooks;
        hooks.BuildParameterPanels = [](TAnalysis *) {};
        hooks.SyncAnalysisBar = [](TAnalysis *) {};
        hooks.OrderPanels = [] {};
        hooks.ChartStdView = [] {};
        hooks.FitData = [] {};
        hooks.ShowExtraParams = [] {};
        hooks.ParamsWindowVisible = [] { return false; };
        TAnalysisCommandsHost host;
        // The callbacks capture the fixture and read its members when called. Project is still
        // null here and is filled later by PumpingTest; a captured pointer value would stay null.
        host.Project = [this] { return Project.get(); };
        host.SetChanged = [this] { ++Changed; };
        host.AddNavEntry = [this](TAnalysis *A) { NavEntries.push_back(A); };
        host.StepTestChosen = [this] { return StepTest; };
        host.RunFit = [this] { ++Fits; };
        host.NoDataDialog = [this] { return NoData; };
        // Keeps the choice that came back from NoDataDialog, so a test can tell that the command
        // went on to the data and with which answer.
        host.ShowDischargeWaterlevel = [this](TTest *, TNoDataChoice c) { Led = c; };
        // This callback appends while FillTemplateMenu replaces the whole list, so saving an
        // existing template through this one would show up in Menu as a duplicate.
        host.AddTemplateMenuItem = [this](const QString &name) { Menu << name; };
        host.FillTemplateMenu = [this](const QStringList &names) { Menu = names; };
        Commands = std::make_unique<TAnalysisCommands>(Page, Chart, Appearance, std::move(host));
        // These settings are not members of the fixture and keep their values from one test to the
        // next. A name left over from an earlier test would make CreateAnalysisExecute open its
        // analysis in another view.
        DimlessTemplate.clear();
        RecoveryTemplate.clear();
        CreateDimless = false;
    }
    void TearDown() override
    {
        // Reset here as well, so that tests of other suites in the same program do not inherit
        // what the dimensionless test sets.
        DimlessTemplate.clear();
        RecoveryTemplate.clear();
        CreateDimless = false;
    }

    // A pumping test (units m and s) with one pumping well and observation
    // wells of the given point counts; the active analysis is its first.
    TPumptest *PumpingTest(std::initializer_list<int> points, int pumpingWells = 1)
    {
        // Replaces the project of an earlier call. Pointers to its tests and analyses, those in
        // NavEntries included, must be fetched anew after a second call.
        Project = std::make_unique<TProject>(true);
        Host.P = Project.get();
        auto *test = static_cast<TPumptest *>(Project->Test(0));
        Project->SetActiveTest(test);
        // Tops up to the wanted number, counting the discharge series the new test already has.
        // The name is formed before the well is added: with one series present, the next well
        // becomes P2.
        while (test->DischargeList()->Count() < pumpingWells) {
            TWell *w = Project->CreateWell();
            w->SetName(QStringLiteral("P%1").arg(test->DischargeList()->Count() + 1));
            test->AddPumpwellOnly(w);
        }
        // The first well may have come with the project and not from the loop above, so it is
        // named separately. The expected analysis names such as "P1 - Specific capacity" depend on
        // this.
        if (TWell *first = test->DischargeSeries(0)->Well())
            first->SetName(QStringLiteral("P1"));
        int k = 0;
        for (int n : points) {
            TWell *well = Project->CreateWell();
            well->SetName(QStringLiteral("O%1").arg(++k));
            TTimeWaterlevel *series = test->AddObsWell(well);
            // A count of 3 gives the pairs (1, 0.1), (2, 0.2) and (3, 0.3). A count of 0 adds
            // nothing and leaves an empty series in the test, which the numbering test needs.
            for (int i = 1; i <= n; ++i)
                series->AddDatapoint(i, 0.1 * i);
            series->RefreshMTX();
        }
        test->SetActivAnalysis(test->Analysis(0));
        return test;
    }

    // Asked of the page at each call, because creating or duplicating an analysis changes the
    // active one; a pointer fetched before a command still means the earlier analysis.
    TAnalysis *Active() const { return Page.ActiveAnalysis(); }

    QTemporaryDir Dir;
    // Members are initialised in the order they are declared, so Dir has to stand before
    // Appearance, which builds its file path from it.
    TAnalysisAppearance Appearance{Dir.path() + QStringLiteral("/AnalysisAppearance.ini")};
    ScriptedPrompts Prompts;
    PageHost Host;
    TVXChart Chart, Diagnostic;
    // Takes Host and both charts, so they must stay declared above it; being declared first, they
    // are also destroyed after it.
    TAnalysisPage Page{Host, Chart, Diagnostic};
    std::unique_ptr<TAnalysisCommands> Commands;
    std::unique_ptr<TProject> Project;
    std::vector<TAnalysis *> NavEntries;
    QStringList Menu;
    int Changed = 0, Fits = 0;
    bool StepTest = false;
    TNoDataChoice NoData = TNoDataChoice::Cancel;
    // Empty until ShowDischargeWaterlevel is called. Comparing it with a choice therefore also
    // proves that the call was made, since an empty optional equals no value.
    std::optional<TNoDataChoice> Led;
};

// One of the three series has no points, so a new analysis must hold two. The extra analysis
// raises the starting count to at least 2; from 2, the first new name has to end in " 3".
TEST_F(AnalysisCommandsTest, NewAnalysisIsNumberedTakesFilledSeriesAndTheStepTestChoice)
{
    TPumptest *test = PumpingTest({3, 0, 2});
    test->AnalysisList()->Add(std::make_unique<TAnalysis>(test));
    for (bool step : {false, true}) {
        SCOPED_TRACE(step);
        // The command reads this through the StepTestChosen callback, so it must be set before
        // CreateAnalysisExecute runs.
        StepTest = step;
        const int before = test->AnalysisList()->Count();
        Commands->CreateAnalysisExecute();
        TAnalysis *A = Active();
        ASSERT_EQ(test->AnalysisList()->Count(), before + 1);
        // The old count is the index of the last entry now, so this checks both that the analysis
        // was appended and that it became the active one.
        EXPECT_EQ(A, test->Analysis(before));
        EXPECT_TRUE(A->Name().endsWith(QStringLiteral(" %1").arg(before + 1))) << A->Name().toStdString();
        EXPECT_EQ(A->Count(), 2); // the empty series is left out
        EXPECT_EQ(A->MethAssumption()->Pumprate(), step ? prVariable : prConstant);
        EXPECT_EQ(NavEntries.back(), A);
    }
}

// A copy made as a plain TAnalysis would fail the dynamic_cast and would have lost B and C. The
// values 2.5 and 0.75 have exact binary forms.
TEST_F(AnalysisCommandsTest, DuplicateKeepsTheClassOfEveryStepAnalysis)
{
    TPumptest *test = PumpingTest({3});
    auto *eff = static_cast<TWellEfficiency *>(test->AnalysisList()->Add(std::make_unique<TWellEfficiency>(test)));
    eff->SetName(QStringLiteral("E"));
    eff->SetB(2.5);
    eff->SetC(0.75);
    test->SetActivAnalysis(eff);
    Commands->AnalysisDuplicateExecute();
    auto *copy = dynamic_cast<TWellEfficiency *>(Active());
    ASSERT_NE(copy, nullptr);
    // Had the command made nothing, the original would still be active and would pass the cast
    // above.
    EXPECT_NE(copy, eff);
    EXPECT_EQ(copy->Name(), "E - Copy");
    EXPECT_DOUBLE_EQ(copy->GetB(), 2.5);
    EXPECT_DOUBLE_EQ(copy->GetC(), 0.75);
    EXPECT_EQ(NavEntries.back(), copy);
}

TEST_F(AnalysisCommandsTest, StepTestCommandsNeedOnePumpingWell)
{
    TPumptest *test = PumpingTest({3}, 2);
    const int count = test->AnalysisList()->Count();
    EXPECT_FALSE(Commands->StepTestCommandsEnabled());
    Commands->AnalysisSpecificCapacityExecute();
    Commands->AnalysisWellEffectsExecute();
    // The first two commands return without a message when there are two pumping wells; the two
    // that follow give one each, hence the two messages expected below.
    EXPECT_TRUE(Prompts.Messages.empty());
    Commands->AnalysisWellLossesExecute();
    Commands->AnalysisWellEfficiencyExecute();
    ASSERT_EQ(Prompts.Messages.size(), 2u);
    EXPECT_EQ(Prompts.Messages[0].Text, "This analysis method is available for a single pumping well only.");
    EXPECT_EQ(test->AnalysisList()->Count(), count);

    // One pumping well: specific capacity is added, named and fitted.
    PumpingTest({3});
    // The call above replaced the project, so the pointer from the first half of the test is no
    // longer valid.
    test = static_cast<TPumptest *>(Project->Test(0));
    ASSERT_TRUE(Commands->StepTestCommandsEnabled());
    Commands->AnalysisSpecificCapacityExecute();
    EXPECT_NE(dynamic_cast<TSpecCap *>(Active()), nullptr);
    EXPECT_EQ(Active()->Name(), "P1 - Specific capacity");
    EXPECT_EQ(Active()->LeftAxisText(), Active()->DefaultLeftAxisCaption());
    EXPECT_GT(Active()->ChartStream().Size(), 0);
    // Fits is not reset within the test, so 1 also shows that the four refused commands ran no
    // fit.
    EXPECT_EQ(Fits, 1);

    // Well losses without pairs: the dialog leads to the data, nothing is added.
    const int before = test->AnalysisList()->Count();
    NoData = TNoDataChoice::Extrapolate;
    Commands->AnalysisWellLossesExecute();
    EXPECT_EQ(test->AnalysisList()->Count(), before);
    EXPECT_EQ(Led, TNoDataChoice::Extrapolate);

    // Well efficiency without a well-loss analysis, going on without one.
    Prompts.MessageAnswers = {mrNo};
    Commands->AnalysisWellEfficiencyExecute();
    auto *eff = dynamic_cast<TWellEfficiency *>(Active());
    ASSERT_NE(eff, nullptr);
    EXPECT_EQ(eff->Name(), "P1 - Well Efficiency");
    EXPECT_TRUE(Chart.LeftAxis().Invert());
    // Up from 1 by this command alone: the well-losses command that led to the data did not fit.
    EXPECT_EQ(Fits, 2);

    // With a well-loss analysis its coefficients are taken over, and the
    // threshold is the discharge at an efficiency of 70 %.
    auto *losses = static_cast<TWellLosses *>(test->AnalysisList()->Add(std::make_unique<TWellLosses>(test)));
    losses->SetB(2);
    losses->SetC(0.5);
    Commands->AnalysisWellEfficiencyExecute();
    eff = dynamic_cast<TWellEfficiency *>(Active());
    ASSERT_NE(eff, nullptr);
    EXPECT_DOUBLE_EQ(eff->GetB(), 2);
    EXPECT_DOUBLE_EQ(eff->GetC(), losses->GetC());
    // Feeds the threshold discharge back through the efficiency function, which checks the two
    // against each other without a fixed discharge; the tolerance allows for rounding.
    EXPECT_NEAR(eff->GetEfficiency(eff->ThresholdQ()), 70, 1e-9);
    EXPECT_EQ(Fits, 3);
}

TEST_F(AnalysisCommandsTest, DimensionlessViewRefusedForStraightLinesAndTemplateApplied)
{
    PumpingTest({5});
    TAnalysis *A = Active();
    A->SetLegayMethodID(LegacyMethod::CooperJacob1);
    // Cleared because the preparation may already have counted changes; the check below is about
    // the refused command, which still reports one.
    Changed = 0;
    EXPECT_FALSE(Commands->AnalysisDimlessExecute(false));
    EXPECT_FALSE(A->Dimless());
    EXPECT_GT(Changed, 0);

    // With CreateDimless and a template named by DimlessTemplate, a new
    // analysis opens dimensionless with the template applied.
    TVXChart templateChart;
    // A margin the page's chart does not have, so finding 321 there later proves that it came from
    // the template.
    templateChart.SetMarginLeft(321);
    Commands->SaveTemplate(QStringLiteral("Dimless view"));
    TAnalysis *source = Active();
    source->SetMarkerSize(41);
    // Writes the same template name again, now with the marker size 41 and the margin of
    // templateChart. These later values are the ones expected in the new analysis.
    ASSERT_TRUE(Appearance.SaveSettings(QStringLiteral("Dimless view"), source, &templateChart));
    DimlessTemplate = QStringLiteral("Dimless view");
    CreateDimless = true;
    Commands->CreateAnalysisExecute();
    EXPECT_NE(Active(), source);
    EXPECT_TRUE(Active()->Dimless());
    EXPECT_EQ(Active()->MarkerSize(), 41);
    EXPECT_EQ(Chart.MarginLeft(), 321);

    // Without the template the chart is left and written into the analysis.
    DimlessTemplate = QStringLiteral("none such");
    // The chart still has 321 from the template. Setting 99 tells a chart left alone from one on
    // which the earlier template was applied again.
    Chart.SetMarginLeft(99);
    Commands->CreateAnalysisExecute();
    EXPECT_TRUE(Active()->Dimless());
    EXPECT_EQ(Chart.MarginLeft(), 99);
    EXPECT_GT(Active()->ChartStream().Size(), 0);
}

TEST_F(AnalysisCommandsTest, RecoveryOnlyCaptionsSurviveTheNextSynchronisation)
{
    PumpingTest({5});
    TAnalysis *A = Active();
    Commands->CBoxRecoveryOnlyClick(true);
    EXPECT_TRUE(A->RecoveryOnly());
    // The synchronisation writes the axis captions from the analysis to the chart. Captions set on
    // the chart alone would be lost here, so the command has to store them in the analysis.
    Page.SyncAnalysisControls(A, true);
    EXPECT_EQ(Chart.TopAxis().Caption(), "Equivalent Time [s]");
    EXPECT_EQ(Chart.LeftAxis().Caption(), "Rise since Pumping Stopped [m]");
    Commands->CBoxRecoveryOnlyClick(false);
    Page.SyncAnalysisControls(A, true);
    EXPECT_EQ(Chart.TopAxis().Caption(), "Time [s]");
    EXPECT_EQ(Chart.LeftAxis().Caption(), "Drawdown [m]");
}

TEST_F(AnalysisCommandsTest, TemplateMenuFollowsSaveAndDelete)
{
    PumpingTest({5});
    Commands->SaveTemplate(QStringLiteral("B"));
    Commands->SaveTemplate(QStringLiteral("A"));
    // The menu keeps the order of saving and is not sorted.
    EXPECT_EQ(Menu, QStringList({"B", "A"}));
    Commands->SaveTemplate(QStringLiteral("B")); // replaced: no second entry
    EXPECT_EQ(Menu, QStringList({"B", "A"}));
    // The replaced section is written anew at the end of the file.
    EXPECT_EQ(Commands->TemplateNames(), QStringList({"A", "B"}));
    // After the replacement the menu reads B, A while the file reads A, B; deleting B has to leave
    // A in the menu whichever order is used.
    Commands->DeleteTemplates({QStringLiteral("B")});
    EXPECT_EQ(Menu, QStringList({"A"}));

    // Applying makes each minor grid follow its main grid.
    Chart.LeftAxis().SetMainGrid(true);
    Commands->SaveTemplate(QStringLiteral("Grid"));
    Chart.LeftAxis().SetMainGrid(false);
    // Both grids are switched off after saving, so finding them on again can only come from
    // applying the template.
    Chart.LeftAxis().SetMinGrid(false);
    Commands->ApplyGraphTemplate(QStringLiteral("Grid"));
    EXPECT_TRUE(Chart.LeftAxis().MainGrid());
    EXPECT_TRUE(Chart.LeftAxis().MinGrid());
}

TEST_F(AnalysisCommandsTest, StatisticsRule)
{
    TPumptest *test = PumpingTest({5});
    Commands->CreateAnalysisExecute();
    TAnalysis *A = Active();
    // The rule is checked with an active series, here the single filled one that the new analysis
    // took over.
    A->SetActiveList(A->Datalist(0));
    EXPECT_TRUE(Commands->CanShowStatistics());
    EXPECT_TRUE(Commands->MenuFitEnabled());
    // Time-drawdown switches off both the statistics and the fit, although the active series is
    // unchanged.
    A->SetTimeDrawdown(true);
    EXPECT_FALSE(Commands->CanShowStatistics());
    EXPECT_FALSE(Commands->MenuFitEnabled());
    auto *eff = test->AnalysisList()->Add(std::make_unique<TWellEfficiency>(test));
    test->SetActivAnalysis(eff);
    EXPECT_FALSE(Commands->CanShowStatistics());
    EXPECT_TRUE(Commands->MenuFitEnabled()); // the menus let well efficiency fit
}

} // namespace
