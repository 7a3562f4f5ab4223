// The window as the program builds it has every hook of its pages and every
// target of its command states set: a hook left unset would stop the
// program when called, a target left null never gets its state.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "app/form_navigation.h"
#include "support/road_window.h"

namespace {

struct TWired {
    QString Name;
    bool Set;
};

#define RAVELIN_HOOK(hook) TWired{QString::fromLatin1((hook).Name()), static_cast<bool>(hook)}
#define RAVELIN_TARGET(targets, member) TWired{QStringLiteral(#member), (targets).member != nullptr}

} // namespace

TEST(WindowWiringTest, EveryHookAndCommandTargetOfTheWindowIsSet)
{
    RoadWindow road;
    TFormMain &form = road.Window();
    const TEditHooks &edit = form.EditHooks;
    const TNavPageHooks &nav = form.Navigation().Hooks;
    const TActionTargets &t = form.Navigation().Targets;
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
    for (const TWired &w : wired)
        EXPECT_TRUE(w.Set) << w.Name.toStdString();
}
