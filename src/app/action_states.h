#pragma once
// The enabled, visible and checked states of the main window's commands and
// of its two tool windows (parameters window, scatter diagram), derived from
// what is open and shown. ComputeActionStates is a pure function of a
// snapshot of that state, so every rule is testable without a window; the
// window reads the snapshot (ReadModelInputs plus its own widgets), applies
// the result (action_state_apply.h) and keeps no state of its own.
#include <optional>

#include "app/main_frame.h"

class TAnalysis;
class TProject;

// The tabs of the analysis page.
enum class TAnalysisSubPage { Diagnostic, Analysis };

// What the active analysis answers, read fresh at every run.
struct TAnalysisFacts {
    bool Exists = false;
    bool HasActiveList = false;        // it has an active data set
    bool OfPrediction = false;         // its test is a prediction
    bool IsSpecCap = false;            // a specific-capacity analysis or a descendant
    bool IsWellEfficiency = false;     // a well-efficiency analysis
    bool TimeDrawdown = false;
    bool Dimless = false;
    bool ShowDefaultTypecurves = false;
    bool HasDerivation = false;
    bool HasDefaultTypecurves = false;
    bool IsLegacy = false;
    bool HasTimeRange = false;         // its data can be limited to a time range
};

struct TActionInputs {
    bool P = false;  // a project is open
    bool T = false;  // the project has an active test
    bool PT = false; // the active test is a pumping test or a prediction
    bool LT = false; // the active test is a Lugeon test
    bool Prediction = false; // the active test is a prediction
    TMainPage Page = TMainPage::PT;
    TAnalysisSubPage Sub = TAnalysisSubPage::Diagnostic;
    TAnalysisFacts A;

    // The window's own state that the rules read.
    bool LugeonDiagramPanel = false; // the panels of the three Lugeon diagrams are visible
    bool PQDiagramPanel = false;
    bool StepPDiagramPanel = false;
    bool ViewParametersChecked = false; // the parameters command carries its check mark
    bool ScatterPlotChecked = false;    // the View menu's scatter entry carries its check mark
    bool DropZoneVisible = false;
    // The parameters window: whether it exists, is visible and shows A.
    bool ParamsWindowExists = false;
    bool ParamsWindowVisible = false;
    bool ParamsWindowShowsA = false;
    bool ScatterWindowExists = false;
};

// What becomes of the parameters window.
enum class TParamsWindowChange {
    Keep, // no window, or it already shows the active analysis
    Hide,
    Show, // bind its change event to the main window and show the analysis's parameters
};

// Every state the rules set. An empty optional leaves that state as it is.
struct TActionStates {
    bool Import1Enabled = false;
    bool BtnRefreshEnabled = false;
    bool EditCopyEnabled = false;
    bool EditDeleteEnabled = false;
    bool EditPasteEnabled = false;
    bool FileSaveEnabled = false;
    bool BtnSaveEnabled = false;
    // FileSaveAs, FileClose, ImportWells, FileImportMapImage, CreatePumptest, CreateSlugtest.
    bool ProjectCommandsEnabled = false;
    bool CreateLugeonTestEnabled = false;
    // AddTrendCorrection, AddBarometricCorrection, AddDataCorrection.
    bool CorrectionsEnabled = false;

    // View > Lugeon diagram, Flow vs. Pressure diagram, Pressure diagram.
    bool LugeonDiagramsVisible = false;
    std::optional<bool> LugeonDiagramChecked, PQDiagramChecked, StepPDiagramChecked;
    // View > Analysis Panel and Analysis Status.
    bool AnalysisPanelVisible = false;
    bool ViewScatterPlotVisible = false;
    // AddTrendCorrection, AddBarometricCorrection, the separator of the
    // Test menu and the Analysis menu.
    bool AnalysisCommandsVisible = false;
    // View > Analysis Parameters: also hidden for a prediction (as the
    // scatter entry is), whose page hides both when it shows the test.
    bool ViewParametersVisible = false;
    // The Edit, Test and Analysis menus.
    bool MenusEnabled = false;
    bool CreateAnalysisEnabled = false;
    // The analysis tasks of the navigation: they work on the active
    // analysis, which a Lugeon test never has.
    bool AnalysisTimeRangeEnabled = false;
    bool AnalysisEditCommentEnabled = false;
    bool FileDataImportEnabled = false;
    bool FileDataLoggerImportEnabled = false;
    bool ViewParametersEnabled = false;
    TParamsWindowChange ParamsWindow = TParamsWindowChange::Keep;
    bool AnalysisShowStatsEnabled = false;
    bool AnalysisFitDataEnabled = false;
    bool ViewScatterPlotEnabled = false;
    std::optional<bool> ScatterWindowVisible;
    bool AnalysisDerivativeEnabled = false;
    // AnalysisExcludeData and the tool button that shows it: the exclusion
    // rules belong to the active data set.
    bool AnalysisExcludeDataEnabled = false;
    // AnalysisShowTypecurves and the tool button that follows it.
    bool ShowTypecurvesEnabled = false;
    std::optional<bool> ShowTypecurvesChecked;
    bool AnalysisDuplicateEnabled = false;
    bool AnalysisDimlessVisible = false;
    std::optional<bool> AnalysisDimlessChecked;
    bool ViewDropzoneChecked = false;
};

// Whether the fit command can run on the analysis: it exists (so there is
// a project and an active test), has an active data set or is a
// specific-capacity analysis, is not the time-drawdown view and is not a
// well-efficiency analysis. The one rule for the menu, the tool bar and the
// idle update.
bool CanFitAnalysis(const TAnalysisFacts &a);

// The rules, in their order.
TActionStates ComputeActionStates(const TActionInputs &in);

// The facts of the analysis (none gives an analysis that does not exist).
TAnalysisFacts ReadAnalysisFacts(const TAnalysis *analysis);
// P, T, PT, LT and the facts of the active test's active analysis; the
// window adds the page and its own states.
TActionInputs ReadModelInputs(const TProject *project);
