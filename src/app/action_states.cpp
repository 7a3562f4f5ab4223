/*
 * Turns a snapshot of the project, its active test, the active analysis and the page shown into
 * command states. ReadModelInputs goes from the project to its active test and on to that test's
 * active analysis, whose answers ReadAnalysisFacts copies into plain flags. ComputeActionStates
 * then works through the rules from top to bottom. Later rules reuse results already stored in the
 * state object, so an assignment must not move above the one it reads. A missing project, test or
 * analysis leaves its flags at false.
 */
#include "app/action_states.h"

#include "analysis/analysis.h"
#include "analysis/step_analyses.h"
#include "analysis/test_obj.h"
#include "model/project.h"

TActionStates ComputeActionStates(const TActionInputs &in)
{
    TActionStates s;
    const TAnalysisFacts &a = in.A;
    s.Import1Enabled = in.P;                                         // 1
    s.BtnRefreshEnabled = in.P;                                      // 2
    s.EditCopyEnabled = in.P && in.Page != TMainPage::Report;        // 3
    s.EditDeleteEnabled = in.P;                                      // 4
    // Paste takes the state of copy, so both are off on the report page and without a project.
    s.EditPasteEnabled = s.EditCopyEnabled;                          // 5
    s.FileSaveEnabled = in.P;                                        // 6
    s.BtnSaveEnabled = s.FileSaveEnabled;
    s.ProjectCommandsEnabled = in.P;                                 // 7
    s.CreateLugeonTestEnabled = s.ProjectCommandsEnabled;            // 8
    s.CorrectionsEnabled = in.P && in.PT;                            // 9
    s.LugeonDiagramsVisible = in.P && in.LT;                         // 10
    // The check marks get a value only while the entries show. For another kind of test the three
    // optionals stay empty, which differs from setting the marks to false.
    if (s.LugeonDiagramsVisible) {
        s.LugeonDiagramChecked = in.LugeonDiagramPanel;
        s.PQDiagramChecked = in.PQDiagramPanel;
        s.StepPDiagramChecked = in.StepPDiagramPanel;
    }
    const bool L = s.LugeonDiagramsVisible;
    s.AnalysisPanelVisible = !L;                                     // 11
    s.ViewScatterPlotVisible = !L && !a.OfPrediction && !in.Prediction; // 12
    s.AnalysisCommandsVisible = !L;                                  // 13
    s.ViewParametersVisible = !L && !in.Prediction;
    s.MenusEnabled = in.P;                                           // 14
    // A Lugeon test is analysed on its own data page: it has no analyses.
    s.CreateAnalysisEnabled = in.P && in.T && !L;                    // 15
    // Without an active analysis the time range stays enabled for a test that is not a Lugeon
    // test. Once an analysis exists it must support a range: Exists with HasTimeRange false gives
    // false.
    s.AnalysisTimeRangeEnabled = in.P && in.T && !L && (!a.Exists || a.HasTimeRange);
    s.AnalysisEditCommentEnabled = in.P && in.T && !L;
    s.FileDataImportEnabled = in.Page == TMainPage::WL || in.Page == TMainPage::Discharge; // 16
    s.FileDataLoggerImportEnabled = in.Page == TMainPage::WL;        // 17
    s.ViewParametersEnabled = in.P && !L;                            // 18
    const bool analysisGraph = in.Page == TMainPage::Ana && in.Sub == TAnalysisSubPage::Analysis;
    // Without a window the change stays Keep. The window shows only on the Analysis tab of the
    // analysis page, with its command checked and an existing analysis that is not in
    // time-drawdown view. Keep replaces Show when the window is already visible with that
    // analysis, which spares binding it again.
    if (in.ParamsWindowExists) {                                     // 19
        if (!s.ViewParametersEnabled)
            s.ParamsWindow = TParamsWindowChange::Hide;
        else if (analysisGraph && in.ViewParametersChecked && a.Exists && !a.TimeDrawdown)
            s.ParamsWindow = in.ParamsWindowVisible && in.ParamsWindowShowsA ? TParamsWindowChange::Keep
                                                                             : TParamsWindowChange::Show;
        else
            s.ParamsWindow = TParamsWindowChange::Hide;
    }
    s.AnalysisShowStatsEnabled =                                     // 20
        a.Exists && a.HasActiveList && !a.IsSpecCap && !a.TimeDrawdown && !a.IsLegacy;
    s.AnalysisFitDataEnabled = CanFitAnalysis(a);                    // 21
    s.ViewScatterPlotEnabled = s.AnalysisShowStatsEnabled;           // 22
    // The optional stays empty while no scatter window exists, so false here means an existing
    // window has to be hidden.
    if (in.ScatterWindowExists)                                      // 23
        s.ScatterWindowVisible = s.ViewScatterPlotEnabled && analysisGraph && in.ScatterPlotChecked;
    s.AnalysisDerivativeEnabled = a.Exists && a.HasDerivation;       // 24
    s.AnalysisExcludeDataEnabled = a.Exists && a.HasActiveList;
    // Default type curves need the dimensionless view. Leaving that view disables the command but
    // leaves its check mark alone.
    s.ShowTypecurvesEnabled = a.Exists && a.HasDefaultTypecurves && a.Dimless; // 25
    if (s.ShowTypecurvesEnabled)
        s.ShowTypecurvesChecked = a.ShowDefaultTypecurves;
    s.AnalysisDuplicateEnabled = a.Exists && in.Page == TMainPage::Ana; // 26
    s.AnalysisDimlessVisible =                                       // 27
        a.Exists && a.HasDerivation && !a.TimeDrawdown && !a.IsLegacy && !a.IsSpecCap;
    if (s.AnalysisDimlessVisible)
        s.AnalysisDimlessChecked = a.Dimless;
    s.ViewDropzoneChecked = in.DropZoneVisible;                      // 28
    return s;
}

bool CanFitAnalysis(const TAnalysisFacts &a)
{
    // A specific-capacity analysis passes without an active data set, while the statistics rule
    // refuses that kind altogether.
    return a.Exists && (a.HasActiveList || a.IsSpecCap) && !a.TimeDrawdown && !a.IsWellEfficiency;
}

TAnalysisFacts ReadAnalysisFacts(const TAnalysis *analysis)
{
    TAnalysisFacts f;
    if (!analysis)
        return f;
    f.Exists = true;
    f.HasActiveList = analysis->ActiveList() != nullptr;
    // The first Test() call guards against an analysis without a test, which counts as not
    // belonging to a prediction.
    f.OfPrediction = analysis->Test() && analysis->Test()->IsPrediction();
    // The cast also succeeds for classes derived from TSpecCap, so a new descendant follows the
    // same rules without a change here.
    f.IsSpecCap = dynamic_cast<const TSpecCap *>(analysis) != nullptr;
    f.IsWellEfficiency = dynamic_cast<const TWellEfficiency *>(analysis) != nullptr;
    f.TimeDrawdown = analysis->TimeDrawdown();
    f.Dimless = analysis->Dimless();
    f.ShowDefaultTypecurves = analysis->ShowDefaultTypecurves();
    f.HasDerivation = analysis->HasDerivation();
    f.HasDefaultTypecurves = analysis->HasDefaultTypecurves();
    f.IsLegacy = analysis->IsLegacy();
    f.HasTimeRange = analysis->HasTimeRange();
    return f;
}

TActionInputs ReadModelInputs(const TProject *project)
{
    TActionInputs in;
    in.P = project != nullptr;
    if (!project)
        return in;
    const TTest *test = project->ActiveTest();
    in.T = test != nullptr;
    in.PT = project->ActivePT() != nullptr;
    in.LT = project->ActiveLT() != nullptr;
    in.Prediction = test && test->IsPrediction();
    if (test)
        in.A = ReadAnalysisFacts(test->ActivAnalysis());
    return in;
}
