// The rules of the command states: a table of window states, each with the
// states it must produce, and the facts read from real analyses of each kind.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "analysis/analysis_init.h"
#include "analysis/pumptest.h"
#include "analysis/pumptest_prediction.h"
#include "analysis/step_analyses.h"
#include "app/action_states.h"
#include "model/model_init.h"
#include "model/project.h"
#include "solutions/solutions_init.h"
#include "support/temp_settings.h"

namespace {

using Flag = bool TActionStates::*;
using MaybeFlag = std::optional<bool> TActionStates::*;

// One plain flag a row expects. The member pointer lets a single loop read whichever field the row
// names, and Name is printed when the values differ.
struct Expect {
    const char *Name;
    Flag Field;
    bool Value;
};
// Like Expect, for fields with three outcomes. An expected std::nullopt is a real expectation: the
// rules give no value, so the check mark or window stays as it is. That differs from false, which
// unticks or hides it.
struct ExpectMaybe {
    const char *Name;
    MaybeFlag Field;
    std::optional<bool> Value;
};

// The field is written once and becomes both the printed name and the member pointer, so a failure
// message can't name a different field from the one compared.
#define STATE(field, value) Expect{#field, &TActionStates::field, value}
#define MAYBE(field, value) ExpectMaybe{#field, &TActionStates::field, value}

// One row of the table: Setup changes default inputs, and the remaining members say what
// ComputeActionStates must make of them. Fields a row does not list are not compared, so a new
// rule is covered only once a row names its field.
struct Case {
    const char *Name;
    // Takes captureless lambdas as well as a named function, which is how the row "parameters
    // window shown" passes AnalysisGraph directly.
    std::function<void(TActionInputs &)> Setup;
    std::vector<Expect> States;
    // The default lets a row stop after its plain flags. A row that goes on to ParamsWindow has to
    // write {} here, because the members are filled by position.
    std::vector<ExpectMaybe> Maybes = {};
    // Here std::nullopt means the row does not check the parameters window. This is the opposite
    // of Maybes, where std::nullopt is itself compared; a row that expects no change has to say
    // TParamsWindowChange::Keep.
    std::optional<TParamsWindowChange> ParamsWindow = std::nullopt;
};

// A project with an active pumping test.
TActionInputs PumpingTest(TMainPage page = TMainPage::PT)
{
    TActionInputs in;
    // The inputs not set here or on the next line keep their defaults, so a row built on this
    // helper switches on just what it is about.
    in.P = in.T = in.PT = true;
    in.Page = page;
    return in;
}

// An analysis that can show statistics and be fitted.
TAnalysisFacts FittableAnalysis()
{
    TAnalysisFacts a;
    // The facts that rows later clear one at a time. Without HasActiveList, statistics, fit,
    // scatter plot and exclusion go; without HasDerivation, the derivative command and the
    // dimensionless entry go. Adding a fact here changes every row built on AnalysisGraph.
    a.Exists = a.HasActiveList = a.HasDerivation = true;
    return a;
}

// The analysis graph page with a fittable analysis and both tool windows.
void AnalysisGraph(TActionInputs &in)
{
    in = PumpingTest(TMainPage::Ana);
    // Has to follow the assignment above, which replaces the whole struct. For the same reason a
    // row calls AnalysisGraph first and makes its own change afterwards; the other way round, the
    // change would be lost.
    in.Sub = TAnalysisSubPage::Analysis;
    in.A = FittableAnalysis();
    in.ViewParametersChecked = in.ScatterPlotChecked = true;
    // ParamsWindowVisible and ParamsWindowShowsA are left alone, so this state asks for Show. Rows
    // vary it from here: with both set the result is Keep, with only ParamsWindowVisible set it is
    // still Show, and with no window at all it is Keep again.
    in.ParamsWindowExists = in.ScatterWindowExists = true;
}

// Members in order: name, setup, plain flags, optional flags, parameters window. Rows do not build
// on each other, so their order is free. Many come in pairs that differ in one input, which shows
// which input a state depends on; keep both halves when changing a rule.
const Case Cases[] = {
    {"no project",
     [](TActionInputs &) {},
     {STATE(Import1Enabled, false), STATE(BtnRefreshEnabled, false), STATE(EditCopyEnabled, false),
      STATE(EditDeleteEnabled, false), STATE(EditPasteEnabled, false), STATE(FileSaveEnabled, false),
      STATE(BtnSaveEnabled, false), STATE(ProjectCommandsEnabled, false), STATE(CreateLugeonTestEnabled, false),
      STATE(CorrectionsEnabled, false), STATE(MenusEnabled, false), STATE(CreateAnalysisEnabled, false),
      STATE(ViewParametersEnabled, false), STATE(LugeonDiagramsVisible, false), STATE(AnalysisPanelVisible, true),
      STATE(AnalysisCommandsVisible, true), STATE(ViewScatterPlotVisible, true), STATE(AnalysisFitDataEnabled, false),
      STATE(AnalysisDuplicateEnabled, false), STATE(AnalysisDimlessVisible, false)},
     {MAYBE(LugeonDiagramChecked, std::nullopt), MAYBE(ScatterWindowVisible, std::nullopt)}},
    {"pumping test on the test page",
     [](TActionInputs &in) { in = PumpingTest(); },
     {STATE(Import1Enabled, true), STATE(BtnRefreshEnabled, true), STATE(EditCopyEnabled, true),
      STATE(EditDeleteEnabled, true), STATE(EditPasteEnabled, true), STATE(FileSaveEnabled, true),
      STATE(BtnSaveEnabled, true), STATE(ProjectCommandsEnabled, true), STATE(CreateLugeonTestEnabled, true),
      STATE(CorrectionsEnabled, true), STATE(MenusEnabled, true), STATE(CreateAnalysisEnabled, true),
      STATE(ViewParametersEnabled, true), STATE(ViewParametersVisible, true), STATE(FileDataImportEnabled, false),
      STATE(FileDataLoggerImportEnabled, false), STATE(LugeonDiagramsVisible, false)}},
    {"project without an active test",
     [](TActionInputs &in) { in.P = true; },
     {STATE(CreateAnalysisEnabled, false), STATE(MenusEnabled, true), STATE(CorrectionsEnabled, false)}},
    {"slug test",
     [](TActionInputs &in) { in = PumpingTest(); in.PT = false; },
     {STATE(CorrectionsEnabled, false), STATE(CreateAnalysisEnabled, true)}},
    {"report page: no copy, and paste follows copy",
     [](TActionInputs &in) { in = PumpingTest(TMainPage::Report); },
     {STATE(EditCopyEnabled, false), STATE(EditPasteEnabled, false), STATE(EditDeleteEnabled, true)}},
    {"discharge page",
     [](TActionInputs &in) { in = PumpingTest(TMainPage::Discharge); },
     {STATE(FileDataImportEnabled, true), STATE(FileDataLoggerImportEnabled, false)}},
    {"water-level page",
     [](TActionInputs &in) { in = PumpingTest(TMainPage::WL); },
     {STATE(FileDataImportEnabled, true), STATE(FileDataLoggerImportEnabled, true)}},
    {"Lugeon test: diagrams shown with their panels, analysis commands gone",
     [](TActionInputs &in) {
         in = PumpingTest(TMainPage::WDTest);
         in.PT = false;
         in.LT = true;
         // The PQ panel is left out on purpose: while the diagrams are visible their marks follow
         // the panels, so PQDiagramChecked must be false. In the next row the diagrams are hidden
         // and the same marks must be std::nullopt, even with a panel set.
         in.LugeonDiagramPanel = in.StepPDiagramPanel = true;
     },
     {STATE(LugeonDiagramsVisible, true), STATE(AnalysisPanelVisible, false), STATE(ViewScatterPlotVisible, false),
      STATE(AnalysisCommandsVisible, false), STATE(ViewParametersEnabled, false), STATE(ViewParametersVisible, false),
      STATE(CorrectionsEnabled, false)},
     {MAYBE(LugeonDiagramChecked, true), MAYBE(PQDiagramChecked, false), MAYBE(StepPDiagramChecked, true)}},
    {"the Lugeon diagrams' check marks stay while hidden",
     [](TActionInputs &in) { in = PumpingTest(); in.LugeonDiagramPanel = true; },
     {STATE(LugeonDiagramsVisible, false)},
     {MAYBE(LugeonDiagramChecked, std::nullopt), MAYBE(PQDiagramChecked, std::nullopt),
      MAYBE(StepPDiagramChecked, std::nullopt)}},
    {"analysis of a prediction: no scatter entry and no parameters entry",
     [](TActionInputs &in) {
         in = PumpingTest();
         in.Prediction = true;
         in.A = FittableAnalysis();
         // Sets the prediction flag of the test and that of the analysis together. The next row
         // sets only in.Prediction, with no analysis, and still expects both entries hidden, so
         // the rule can't rest on OfPrediction alone.
         in.A.OfPrediction = true;
     },
     {STATE(ViewScatterPlotVisible, false), STATE(ViewParametersVisible, false), STATE(AnalysisPanelVisible, true),
      STATE(AnalysisCommandsVisible, true)}},
    {"prediction without an active analysis: no scatter entry and no parameters entry",
     [](TActionInputs &in) { in = PumpingTest(TMainPage::Ana); in.Prediction = true; },
     {STATE(ViewScatterPlotVisible, false), STATE(ViewParametersVisible, false), STATE(AnalysisCommandsVisible, true)}},
    {"analysis graph: parameters window shown, scatter window shown",
     AnalysisGraph,
     {STATE(AnalysisShowStatsEnabled, true), STATE(AnalysisFitDataEnabled, true), STATE(ViewScatterPlotEnabled, true),
      STATE(AnalysisDerivativeEnabled, true), STATE(AnalysisDuplicateEnabled, true)},
     {MAYBE(ScatterWindowVisible, true)},
     TParamsWindowChange::Show},
    {"parameters window already showing the analysis is kept",
     [](TActionInputs &in) { AnalysisGraph(in); in.ParamsWindowVisible = in.ParamsWindowShowsA = true; },
     {},
     {},
     TParamsWindowChange::Keep},
    {"visible parameters window of another analysis shows this one",
     [](TActionInputs &in) { AnalysisGraph(in); in.ParamsWindowVisible = true; },
     {},
     {},
     TParamsWindowChange::Show},
    {"no parameters window: nothing to change",
     [](TActionInputs &in) { AnalysisGraph(in); in.ParamsWindowExists = in.ScatterWindowExists = false; },
     {},
     {MAYBE(ScatterWindowVisible, std::nullopt)},
     TParamsWindowChange::Keep},
    {"diagnostic tab hides both tool windows",
     [](TActionInputs &in) { AnalysisGraph(in); in.Sub = TAnalysisSubPage::Diagnostic; in.ParamsWindowVisible = true; },
     {},
     {MAYBE(ScatterWindowVisible, false)},
     TParamsWindowChange::Hide},
    {"unchecked entries hide both tool windows",
     [](TActionInputs &in) { AnalysisGraph(in); in.ViewParametersChecked = in.ScatterPlotChecked = false; },
     {STATE(ViewScatterPlotEnabled, true)},
     {MAYBE(ScatterWindowVisible, false)},
     TParamsWindowChange::Hide},
    {"other page hides both tool windows",
     [](TActionInputs &in) { AnalysisGraph(in); in.Page = TMainPage::WL; },
     {STATE(AnalysisDuplicateEnabled, false)},
     {MAYBE(ScatterWindowVisible, false)},
     TParamsWindowChange::Hide},
    {"Lugeon test hides the parameters window",
     [](TActionInputs &in) { AnalysisGraph(in); in.LT = true; in.ParamsWindowVisible = in.ParamsWindowShowsA = true; },
     {STATE(ViewParametersEnabled, false)},
     {},
     TParamsWindowChange::Hide},
    {"no project hides the parameters window",
     [](TActionInputs &in) { in.ParamsWindowExists = in.ParamsWindowVisible = true; },
     {},
     {},
     TParamsWindowChange::Hide},
    {"time-drawdown view: no fit, no statistics, no dimensionless entry",
     [](TActionInputs &in) { AnalysisGraph(in); in.A.TimeDrawdown = true; },
     {STATE(AnalysisShowStatsEnabled, false), STATE(AnalysisFitDataEnabled, false), STATE(ViewScatterPlotEnabled, false),
      STATE(AnalysisDimlessVisible, false), STATE(AnalysisDerivativeEnabled, true), STATE(AnalysisExcludeDataEnabled, true)},
     {MAYBE(ScatterWindowVisible, false), MAYBE(AnalysisDimlessChecked, std::nullopt)},
     TParamsWindowChange::Hide},
    {"analysis without an active data set: no statistics, no fit, no exclusion",
     [](TActionInputs &in) { AnalysisGraph(in); in.A.HasActiveList = false; },
     {STATE(AnalysisShowStatsEnabled, false), STATE(AnalysisFitDataEnabled, false), STATE(ViewScatterPlotEnabled, false),
      STATE(AnalysisExcludeDataEnabled, false)},
     {MAYBE(ScatterWindowVisible, false)}},
    {"legacy straight line: fit but no statistics and no dimensionless entry",
     [](TActionInputs &in) { AnalysisGraph(in); in.A.IsLegacy = true; },
     {STATE(AnalysisShowStatsEnabled, false), STATE(AnalysisFitDataEnabled, true), STATE(AnalysisDimlessVisible, false)}},
    {"specific capacity without data set: fit, no statistics",
     [](TActionInputs &in) { AnalysisGraph(in); in.A.IsSpecCap = true; in.A.HasActiveList = false; },
     {STATE(AnalysisShowStatsEnabled, false), STATE(AnalysisFitDataEnabled, true), STATE(AnalysisDimlessVisible, false)}},
    {"well efficiency: no fit",
     [](TActionInputs &in) {
         AnalysisGraph(in);
         // IsSpecCap by itself allows a fit, even without a data set, as the row above shows.
         // IsWellEfficiency has to override that, and it does so here although HasActiveList is
         // still true.
         in.A.IsSpecCap = in.A.IsWellEfficiency = true;
     },
     {STATE(AnalysisFitDataEnabled, false)}},
    {"no analysis",
     [](TActionInputs &in) { AnalysisGraph(in); in.A = {}; },
     {STATE(AnalysisShowStatsEnabled, false), STATE(AnalysisFitDataEnabled, false), STATE(AnalysisDerivativeEnabled, false),
      STATE(ShowTypecurvesEnabled, false), STATE(AnalysisDuplicateEnabled, false), STATE(AnalysisDimlessVisible, false)},
     {},
     TParamsWindowChange::Hide},
    {"dimensionless view with standard type curves",
     [](TActionInputs &in) {
         AnalysisGraph(in);
         // All three facts are needed for an enabled and ticked entry. The next row drops only
         // Dimless: the command is then disabled and its mark is std::nullopt, so the user's
         // choice survives until the dimensionless view returns.
         in.A.Dimless = in.A.HasDefaultTypecurves = in.A.ShowDefaultTypecurves = true;
     },
     {STATE(ShowTypecurvesEnabled, true), STATE(AnalysisDimlessVisible, true)},
     {MAYBE(ShowTypecurvesChecked, true), MAYBE(AnalysisDimlessChecked, true)}},
    {"standard type curves need the dimensionless view; their check mark stays",
     [](TActionInputs &in) { AnalysisGraph(in); in.A.HasDefaultTypecurves = in.A.ShowDefaultTypecurves = true; },
     {STATE(ShowTypecurvesEnabled, false), STATE(AnalysisDimlessVisible, true)},
     {MAYBE(ShowTypecurvesChecked, std::nullopt), MAYBE(AnalysisDimlessChecked, false)}},
    {"no derivative: no derivative command and no dimensionless entry",
     [](TActionInputs &in) { AnalysisGraph(in); in.A.HasDerivation = false; in.A.Dimless = true; },
     {STATE(AnalysisDerivativeEnabled, false), STATE(AnalysisDimlessVisible, false)},
     {MAYBE(AnalysisDimlessChecked, std::nullopt)}},
    {"drop zones shown",
     [](TActionInputs &in) { in.DropZoneVisible = true; },
     {STATE(ViewDropzoneChecked, true)}},
    {"drop zones hidden",
     [](TActionInputs &in) { in = PumpingTest(); },
     {STATE(ViewDropzoneChecked, false)}},
};

} // namespace

// Runs the table above. The inputs are made by hand, so this test needs no model objects and none
// of the set-up the fixture below does.
TEST(ActionStates, EveryRuleFollowsTheWindowState)
{
    for (const Case &c : Cases) {
        // Adds the row's name to each failure inside the loop; without it a message would give the
        // field but not the window state.
        SCOPED_TRACE(c.Name);
        // New inputs for each row, so nothing one Setup switched on reaches the next.
        TActionInputs in;
        c.Setup(in);
        const TActionStates s = ComputeActionStates(in);
        for (const Expect &e : c.States)
            EXPECT_EQ(s.*e.Field, e.Value) << e.Name;
        // Compares optionals as a whole: std::nullopt equals only std::nullopt, so a rule that
        // returns false where the row expects no value fails.
        for (const ExpectMaybe &e : c.Maybes)
            EXPECT_EQ(s.*e.Field, e.Value) << e.Name;
        // Rows that leave ParamsWindow out skip the comparison, and the dereference is reached
        // only when there is a value.
        if (c.ParamsWindow) {
            EXPECT_EQ(s.ParamsWindow, *c.ParamsWindow);
        }
    }
}

// Base for the tests that read their facts from real model objects instead of setting them by
// hand, which ties the hand-made inputs of the table to what the analyses and projects report.
class ActionStatesOfAnalyses : public ::testing::Test {
protected:
    // Runs once, before the first test of this fixture and before any fixture object exists, so
    // these calls happen without the Settings member below.
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }
    // GoogleTest makes a new fixture object for each test, so every test gets its own
    // TempSettings, alive until that test ends.
    TempSettings Settings;
};

// Takes three real step analyses through ReadAnalysisFacts and ComputeActionStates. None has an
// active data set, yet two of them must still offer Fit; well efficiency must not.
TEST_F(ActionStatesOfAnalyses, StepTestAnalysesAreFittedWithoutDataSetButNeverDimensionless)
{
    // Declared before the cases, so it is destroyed after them: the analyses are constructed with
    // a pointer to it.
    TPumptest test;
    struct StepCase {
        const char *Name;
        // The row owns its analysis, which is why the loop below takes the rows by reference; a
        // copy would not compile.
        std::unique_ptr<TAnalysis> Analysis;
        bool Fit;
    };
    StepCase cases[] = {
        {"specific capacity", std::make_unique<TSpecCap>(&test), true},
        {"well losses", std::make_unique<TWellLosses>(&test), true},
        {"well efficiency", std::make_unique<TWellEfficiency>(&test), false},
    };
    for (StepCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TActionInputs in = PumpingTest(TMainPage::Ana);
        // Only the analysis facts come from the real object; page and test kind are still the
        // hand-made ones, so a failure points to the facts or to the rules about them.
        in.A = ReadAnalysisFacts(c.Analysis.get());
        ASSERT_TRUE(in.A.Exists);
        // Makes sure the Fit expectation below tests the exception for step analyses, and not the
        // ordinary case of an analysis with an active data set.
        EXPECT_FALSE(in.A.HasActiveList);
        const TActionStates s = ComputeActionStates(in);
        EXPECT_EQ(s.AnalysisFitDataEnabled, c.Fit);
        EXPECT_FALSE(s.AnalysisDimlessVisible);
        EXPECT_FALSE(s.AnalysisShowStatsEnabled);
    }
}

// Follows one project through three states: as constructed, with a prediction active, and with no
// active test. The inputs are a snapshot, so ReadModelInputs is called again after each change.
TEST_F(ActionStatesOfAnalyses, TheModelGivesTheTestKindAndTheActiveAnalysis)
{
    TProject project(true, true, true);
    // The Lugeon test was made last and is active.
    TActionInputs in = ReadModelInputs(&project);
    EXPECT_TRUE(in.P && in.T && in.LT);
    EXPECT_FALSE(in.PT);
    // The analysis facts must stay empty here, so that the true value further down can only come
    // from the analysis activated in between.
    EXPECT_FALSE(in.A.Exists);

    TPumptest *prediction = project.CreatePumptest(true);
    project.SetActiveTest(prediction);
    // Relies on a newly created test already having an analysis at index 0. Without an active
    // analysis the checks of Exists and OfPrediction below would have nothing to read.
    prediction->SetActivAnalysis(prediction->Analysis(0));
    in = ReadModelInputs(&project);
    EXPECT_TRUE(in.PT);
    EXPECT_FALSE(in.LT);
    EXPECT_TRUE(in.A.Exists);
    EXPECT_TRUE(in.A.OfPrediction);
    // The prediction is reported twice, by the test and by its analysis, and the table has a row
    // for each combination that matters: with an active analysis and without one.
    EXPECT_TRUE(in.Prediction);
    // Joins the two halves: facts read from the model go straight into the rules, and the scatter
    // entry must be hidden as in the table's prediction rows.
    EXPECT_FALSE(ComputeActionStates(in).ViewScatterPlotVisible);

    // Clearing the active test has to clear everything read from it, including the facts of the
    // analysis that was active a moment ago.
    project.SetActiveTest(nullptr);
    in = ReadModelInputs(&project);
    EXPECT_TRUE(in.P);
    // The operands are joined with ||, so a single one left over from the earlier state makes the
    // check fail.
    EXPECT_FALSE(in.T || in.PT || in.LT || in.A.Exists);
    // A null project is valid input and gives inputs without a project, the state the table's
    // first row starts from.
    EXPECT_FALSE(ReadModelInputs(nullptr).P);
}
