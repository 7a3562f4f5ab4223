// The window as the program builds it has every hook of its pages and every
// target of its command states set: a hook left unset would stop the
// program when called, a target left null never gets its state.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "analysispage/analysis_bar.h"
#include "analysispage/analysis_commands.h"
#include "analysispage/analysis_page.h"
#include "analysispage/chart_matching.h"
#include "analysispage/fit_command.h"
#include "analysispage/param_panels.h"
#include "app/form_navigation.h"
#include "mappage/map_page.h"
#include "report/report_preview.h"
#include "report/report_tab.h"
#include "support/road_window.h"

namespace {

// One row of a checklist: the label for the failure message, and whether the hook or target was
// set at the moment the row was built. A row keeps its own text and a plain bool, so the loops
// that report the results no longer touch the window.
struct TWired {
    QString Name;
    bool Set;
};

// For hooks that carry a name of their own: the label is the text Name() gives, read as Latin-1,
// not the expression written in the list. The cast asks whether the hook is set without calling
// it, and works even if that conversion is explicit.
#define RAVELIN_HOOK(hook) TWired{QString::fromLatin1((hook).Name()), static_cast<bool>(hook)}
// For plain pointers. The label is the bare member name, made from the macro argument, without the
// struct it belongs to. That is enough as long as the rows of a test use it with a single struct,
// as they do here with t.
#define RAVELIN_TARGET(targets, member) TWired{QStringLiteral(#member), (targets).member != nullptr}
// For callables whose type is only asked for its truth value. The label joins both arguments as
// they are spelled, so (bar, SetChanged) reads "bar.SetChanged". The prefix is needed: window,
// bar, commands, map and report each have a SetChanged, and without it a failure would not tell
// which one is unset.
#define RAVELIN_MEMBER(hooks, member) TWired{QStringLiteral(#hooks "." #member), static_cast<bool>((hooks).member)}

} // namespace

// Takes the window as it stands after construction, with no project opened, and reads the edit
// hooks from the form and the page hooks and action targets from its navigation. The rows are
// written by hand: a member added to one of these structs is checked only once it gets a row here,
// while removing or renaming a listed one stops the test from compiling.
TEST(WindowWiringTest, EveryHookAndCommandTargetOfTheWindowIsSet)
{
    // Has to outlive the references below, which all lead into the window it hands out.
    RoadWindow road;
    TFormMain &form = road.Window();
    const TEditHooks &edit = form.EditHooks;
    const TNavPageHooks &nav = form.Navigation().Hooks;
    const TActionTargets &t = form.Navigation().Targets;
    // The last three rows are written out because the macros do not fit them. ProjectCommands and
    // Corrections are containers, judged by their size: the first must not be empty, the second
    // must hold exactly three entries, so adding a correction means changing that number.
    // PanelAnalysisControls is a member of the form itself, not of the targets.
    const TWired wired[] = {
        RAVELIN_HOOK(edit.CopyGrid),
        RAVELIN_HOOK(edit.PasteGrid),
        RAVELIN_HOOK(edit.ClearGrid),
        RAVELIN_HOOK(edit.CopyDischargeChart),
        RAVELIN_HOOK(edit.CopyWaterlevelChart),
        RAVELIN_HOOK(edit.CopyAnalysisChart),
        RAVELIN_HOOK(edit.CopySiteMap),
        RAVELIN_HOOK(edit.SelectedWells),
        RAVELIN_HOOK(edit.WellsDeleted),
        RAVELIN_HOOK(edit.DeleteAnalysis),
        RAVELIN_HOOK(nav.SetProjectControls),
        RAVELIN_HOOK(nav.SetTestGroupCaption),
        RAVELIN_HOOK(nav.ShowPredictionControls),
        RAVELIN_HOOK(nav.RefreshMap),
        RAVELIN_HOOK(nav.FillLugeonGrid),
        RAVELIN_HOOK(nav.SetupDischargePage),
        RAVELIN_HOOK(nav.SetupWaterlevelPage),
        RAVELIN_HOOK(nav.SetGUIAnalysis),
        RAVELIN_HOOK(nav.BuildReportTree),
        RAVELIN_HOOK(nav.ShowMapSettings),
        RAVELIN_HOOK(nav.PrepareContours),
        RAVELIN_HOOK(nav.CreateAnalysisExecute),
        RAVELIN_HOOK(nav.SelectWellRow),
        RAVELIN_HOOK(nav.SelectDischargeSeries),
        RAVELIN_HOOK(nav.SelectWaterlevelSeries),
        RAVELIN_HOOK(nav.ActiveDischargeList),
        RAVELIN_HOOK(nav.StepTestChoiceEnabled),
        RAVELIN_HOOK(nav.StepTestChosen),
        RAVELIN_HOOK(nav.ReadWindowStates),
        RAVELIN_TARGET(t, Import1),
        RAVELIN_TARGET(t, BtnRefresh),
        RAVELIN_TARGET(t, EditCopy),
        RAVELIN_TARGET(t, EditDelete),
        RAVELIN_TARGET(t, EditPaste),
        RAVELIN_TARGET(t, FileSave),
        RAVELIN_TARGET(t, CreateLugeonTest),
        RAVELIN_TARGET(t, Lugeondiagram1),
        RAVELIN_TARGET(t, FlowvsPressurediagram1),
        RAVELIN_TARGET(t, Pressurediagram1),
        RAVELIN_TARGET(t, AnalysisPanel1),
        RAVELIN_TARGET(t, Status1),
        RAVELIN_TARGET(t, ViewScatterPlot),
        RAVELIN_TARGET(t, ViewParameters),
        RAVELIN_TARGET(t, AddTrendCorrection),
        RAVELIN_TARGET(t, AddBarometricCorrection),
        RAVELIN_TARGET(t, N5),
        RAVELIN_TARGET(t, Edit1),
        RAVELIN_TARGET(t, Test1),
        RAVELIN_TARGET(t, Analysis1),
        RAVELIN_TARGET(t, CreateAnalysis),
        RAVELIN_TARGET(t, FileDataImport),
        RAVELIN_TARGET(t, FileDataLoggerImport),
        RAVELIN_TARGET(t, AnalysisShowStats),
        RAVELIN_TARGET(t, AnalysisFitData),
        RAVELIN_TARGET(t, AnalysisDerivative),
        RAVELIN_TARGET(t, AnalysisExcludeData),
        RAVELIN_TARGET(t, AnalysisShowTypecurves),
        RAVELIN_TARGET(t, BtnViewTypecurves),
        RAVELIN_TARGET(t, AnalysisDuplicate),
        RAVELIN_TARGET(t, AnalysisDimless),
        RAVELIN_TARGET(t, ViewDropzone),
        RAVELIN_TARGET(t, FormScatterPlot),
        RAVELIN_TARGET(t, ScatterPlot1),
        TWired{QStringLiteral("ProjectCommands"), !t.ProjectCommands.empty()},
        TWired{QStringLiteral("Corrections"), t.Corrections.size() == 3},
        TWired{QStringLiteral("PanelAnalysisControls"), form.PanelAnalysisControls != nullptr},
    };
    // EXPECT rather than ASSERT, so the loop goes on after a failure and a single run names each
    // unset row.
    for (const TWired &w : wired)
        EXPECT_TRUE(w.Set) << w.Name.toStdString();
}

// What the window hands to the analysis page, the site map, the report and
// the commands built on them, as each part keeps it.
TEST(WindowWiringTest, EveryHookThatThePagesAndCommandsAreGivenIsSet)
{
    // The names of the references below are part of the failure labels, because RAVELIN_MEMBER
    // spells out its first argument. Renaming one changes the messages, apart from
    // "map.ZoomRatio", which is typed by hand and would keep the old prefix.
    RoadWindow road;
    TFormMain &form = road.Window();
    // Dereferenced straight away, so the window must already have created its analysis page here.
    // The same precondition holds for the bar, the parameter panels, the site map page and the
    // report page, which are reached through pointers further down.
    TAnalysisPageView &ana = *form.TabSheetAna;
    const TAnalysisPageWindow &window = ana.Window();
    // The page keeps two separate sets: the one above belongs to the view, this one to the logic
    // object behind it. Both need their own rows.
    const TAnalysisPageHooks &page = ana.Logic().Hooks;
    // AnalysisDerivative and AddTypecurve occur in this host and in the page's window struct as
    // well. Each copy is checked, since one being set says nothing about the other.
    const TAnalysisBarHost &bar = ana.AnalysisBar->Host();
    const TParamPanelsHost &params = ana.ParamPanels->Host();
    const TChartMatchingHost &matching = ana.Matching().Host();
    const TFitCommandHost &fit = form.FitCommand().Host();
    // Like the fit host above, this is read back from the command object that uses it, not from
    // the place where the window fills it in, so a host that was filled but not passed on would
    // show up too. ShowWellLossParams is listed for matching, fit and commands for the same
    // reason.
    const TAnalysisCommandsHost &commands = form.AnalysisCommands().Host();
    // ZoomRatio is the one entry of these hooks compared with nullptr in a row of its own; the
    // others go through RAVELIN_MEMBER.
    const TMapPageHooks &map = form.TabSheetSiteplan->Logic().Hooks();
    const TReportTabHost &report = form.TabSheetReport->Host();
    // The report is split like the analysis page: the tab holds the host, while the functions that
    // draw the single kinds of page sit with its logic.
    const TReportPainters &painters = form.TabSheetReport->Logic().Painters;
    // Not listed, as they are optional by design: the site map's
    // NewSurferScript and Now stand in for the contouring program and the
    // clock only where a test of the page's logic replaces them, and the
    // report tab's Bus is there only when other instances can be told.
    const TWired wired[] = {
        RAVELIN_MEMBER(window, Project),
        RAVELIN_MEMBER(window, SetChanged),
        RAVELIN_MEMBER(window, UpdateActionStates),
        RAVELIN_MEMBER(window, UpdateNavCaption),
        RAVELIN_MEMBER(window, PageShown),
        RAVELIN_MEMBER(window, ClearStatusPanel),
        RAVELIN_MEMBER(window, AnalysisDerivative),
        RAVELIN_MEMBER(window, AddTypecurve),
        RAVELIN_MEMBER(page, BuildParameterPanels),
        RAVELIN_MEMBER(page, SyncAnalysisBar),
        RAVELIN_MEMBER(page, OrderPanels),
        RAVELIN_MEMBER(page, ChartStdView),
        RAVELIN_MEMBER(page, FitData),
        RAVELIN_MEMBER(page, ShowExtraParams),
        RAVELIN_MEMBER(page, ParamsWindowVisible),
        RAVELIN_MEMBER(bar, ActiveAnalysis),
        RAVELIN_MEMBER(bar, Chart),
        RAVELIN_MEMBER(bar, LayoutChart),
        RAVELIN_MEMBER(bar, StoreChart),
        RAVELIN_MEMBER(bar, SyncAnalysisControls),
        RAVELIN_MEMBER(bar, SetChanged),
        RAVELIN_MEMBER(bar, AnalysisDerivative),
        RAVELIN_MEMBER(bar, AddTypecurve),
        RAVELIN_MEMBER(bar, Guarded),
        RAVELIN_MEMBER(params, ActiveAnalysis),
        RAVELIN_MEMBER(params, Chart),
        RAVELIN_MEMBER(params, RefreshChart),
        RAVELIN_MEMBER(params, StoreChart),
        RAVELIN_MEMBER(params, RepaintScatter),
        RAVELIN_MEMBER(params, ShowMoreParams),
        RAVELIN_MEMBER(params, Guarded),
        RAVELIN_MEMBER(matching, ActiveAnalysis),
        RAVELIN_MEMBER(matching, SetCursor),
        RAVELIN_MEMBER(matching, Repaint),
        RAVELIN_MEMBER(matching, ClearStatusPanel),
        RAVELIN_MEMBER(matching, ChartRefresh),
        RAVELIN_MEMBER(matching, ShowMethodParams),
        RAVELIN_MEMBER(matching, ShowWellLossParams),
        RAVELIN_MEMBER(fit, ActiveAnalysis),
        RAVELIN_MEMBER(fit, FocusDataList),
        RAVELIN_MEMBER(fit, ShowProgress),
        RAVELIN_MEMBER(fit, CloseProgress),
        RAVELIN_MEMBER(fit, ShowMethodParams),
        RAVELIN_MEMBER(fit, UpdateFitLine),
        RAVELIN_MEMBER(fit, ShowWellLossParams),
        RAVELIN_MEMBER(fit, RepaintScatter),
        RAVELIN_MEMBER(fit, AdjustAxesAndRefresh),
        RAVELIN_MEMBER(fit, PostFitFinished),
        RAVELIN_MEMBER(fit, SetRunning),
        RAVELIN_MEMBER(commands, Project),
        RAVELIN_MEMBER(commands, SetChanged),
        RAVELIN_MEMBER(commands, ShowAnalysisPage),
        RAVELIN_MEMBER(commands, AddNavEntry),
        RAVELIN_MEMBER(commands, SyncNavSelection),
        RAVELIN_MEMBER(commands, FocusName),
        RAVELIN_MEMBER(commands, StepTestChosen),
        RAVELIN_MEMBER(commands, RunFit),
        RAVELIN_MEMBER(commands, NoDataDialog),
        RAVELIN_MEMBER(commands, ShowDischargeWaterlevel),
        RAVELIN_MEMBER(commands, Refresh),
        RAVELIN_MEMBER(commands, ChartRefresh),
        RAVELIN_MEMBER(commands, RepaintChart),
        RAVELIN_MEMBER(commands, BuildParameterPanels),
        RAVELIN_MEMBER(commands, RebuildParameterPanels),
        RAVELIN_MEMBER(commands, TypeCurveUpdateAdd),
        RAVELIN_MEMBER(commands, ShowWellLossParams),
        RAVELIN_MEMBER(commands, AddTemplateMenuItem),
        RAVELIN_MEMBER(commands, FillTemplateMenu),
        RAVELIN_MEMBER(commands, ScatterChart),
        RAVELIN_MEMBER(map, SetChanged),
        RAVELIN_MEMBER(map, Repaint),
        RAVELIN_MEMBER(map, Metrics),
        RAVELIN_MEMBER(map, TileServer),
        RAVELIN_MEMBER(map, OpenMapImage),
        RAVELIN_MEMBER(map, TileServerSettings),
        RAVELIN_MEMBER(map, ScriptSettings),
        TWired{QStringLiteral("map.ZoomRatio"), map.ZoomRatio != nullptr},
        RAVELIN_MEMBER(map, ClientSize),
        RAVELIN_MEMBER(map, ScrollPos),
        RAVELIN_MEMBER(map, SetScrollPos),
        RAVELIN_MEMBER(map, SetPaintBoxSize),
        RAVELIN_MEMBER(map, ShowZoomRect),
        RAVELIN_MEMBER(map, SetDragCursor),
        RAVELIN_MEMBER(map, SetBusyCursor),
        RAVELIN_MEMBER(map, PanelChanged),
        RAVELIN_MEMBER(map, ShowStatus),
        RAVELIN_MEMBER(map, Beep),
        RAVELIN_MEMBER(map, PageShown),
        RAVELIN_MEMBER(map, ProjectFileName),
        RAVELIN_MEMBER(map, AskShowContours),
        RAVELIN_MEMBER(report, Project),
        RAVELIN_MEMBER(report, ProjectFile),
        RAVELIN_MEMBER(report, SetChanged),
        RAVELIN_MEMBER(report, ExecuteOptionsDialog),
        RAVELIN_MEMBER(painters, DrawLugeonSummaryPage),
        RAVELIN_MEMBER(painters, DrawLugeonTestPage),
        RAVELIN_MEMBER(painters, DrawAnalysisPage),
        RAVELIN_MEMBER(painters, DrawAnalysisSummaryPage),
        RAVELIN_MEMBER(painters, DrawDataPage),
        RAVELIN_MEMBER(painters, DrawCorrectionPage),
        RAVELIN_MEMBER(painters, DrawSitePlanPage),
        RAVELIN_MEMBER(painters, DrawWellsPage),
        RAVELIN_MEMBER(painters, PrepareContourMap),
    };
    // The rows were all filled before this loop starts, so a failure in one cannot hide those
    // after it.
    for (const TWired &w : wired)
        EXPECT_TRUE(w.Set) << w.Name.toStdString();
}
