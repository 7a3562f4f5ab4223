/*
 * Puts a ready-made set of states onto the window's actions and menus, and schedules when such
 * states are worked out again. ApplyActionStates decides nothing itself: it copies flags to
 * targets, skipping null ones, and leaves alone what an empty optional does not settle.
 * TActionStateUpdater gathers requests, including one for each focus change, into a single later
 * call of the update function it was given.
 */
#include "app/action_state_apply.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>

namespace {

// A null action is skipped, so a window can leave out commands it does not have.
void Enable(QAction *action, bool enabled)
{
    if (action)
        action->setEnabled(enabled);
}

void Show(QAction *action, bool visible)
{
    if (action)
        action->setVisible(visible);
}

// A check mark the rules leave alone while they give none.
void Check(QAction *action, const std::optional<bool> &checked)
{
    if (action && checked) {
        // An action shows a check mark only while it is checkable, so that is switched on first.
        action->setCheckable(true);
        action->setChecked(*checked);
    }
}

void EnableMenu(QMenu *menu, bool enabled)
{
    // The menu's own action is its entry in the menu bar or parent menu; disabling it keeps the
    // menu from being opened there.
    if (menu)
        menu->menuAction()->setEnabled(enabled);
}

} // namespace

void ApplyActionStates(const TActionStates &s, const TActionTargets &t)
{
    Enable(t.Import1, s.Import1Enabled);
    Enable(t.BtnRefresh, s.BtnRefreshEnabled);
    Enable(t.EditCopy, s.EditCopyEnabled);
    Enable(t.EditDelete, s.EditDeleteEnabled);
    Enable(t.EditPaste, s.EditPasteEnabled);
    Enable(t.FileSave, s.FileSaveEnabled);
    Enable(t.BtnSave, s.BtnSaveEnabled);
    for (QAction *action : t.ProjectCommands)
        Enable(action, s.ProjectCommandsEnabled);
    Enable(t.CreateLugeonTest, s.CreateLugeonTestEnabled);
    for (QAction *action : t.Corrections)
        Enable(action, s.CorrectionsEnabled);
    for (QAction *action : {t.Lugeondiagram1, t.FlowvsPressurediagram1, t.Pressurediagram1})
        Show(action, s.LugeonDiagramsVisible);
    Check(t.Lugeondiagram1, s.LugeonDiagramChecked);
    Check(t.FlowvsPressurediagram1, s.PQDiagramChecked);
    Check(t.Pressurediagram1, s.StepPDiagramChecked);
    Show(t.AnalysisPanel1, s.AnalysisPanelVisible);
    Show(t.Status1, s.AnalysisPanelVisible);
    Show(t.ViewScatterPlot, s.ViewScatterPlotVisible);
    for (QAction *action : {t.AddTrendCorrection, t.AddBarometricCorrection, t.N5})
        Show(action, s.AnalysisCommandsVisible);
    Show(t.ViewParameters, s.ViewParametersVisible);
    // Hiding and disabling are separate for this menu: its entry follows AnalysisCommandsVisible
    // here and MenusEnabled below.
    if (t.Analysis1)
        t.Analysis1->menuAction()->setVisible(s.AnalysisCommandsVisible);
    EnableMenu(t.Edit1, s.MenusEnabled);
    EnableMenu(t.Test1, s.MenusEnabled);
    EnableMenu(t.Analysis1, s.MenusEnabled);
    Enable(t.CreateAnalysis, s.CreateAnalysisEnabled);
    Enable(t.AnalysisTimeRange, s.AnalysisTimeRangeEnabled);
    Enable(t.AnalysisEditComment, s.AnalysisEditCommentEnabled);
    Enable(t.FileDataImport, s.FileDataImportEnabled);
    Enable(t.FileDataLoggerImport, s.FileDataLoggerImportEnabled);
    Enable(t.ViewParameters, s.ViewParametersEnabled);
    // Any value other than Show or Hide leaves the parameters window as it is, and so does a
    // callback that is not set.
    if (s.ParamsWindow == TParamsWindowChange::Show && t.ShowParams)
        t.ShowParams();
    else if (s.ParamsWindow == TParamsWindowChange::Hide && t.HideParams)
        t.HideParams();
    Enable(t.AnalysisShowStats, s.AnalysisShowStatsEnabled);
    Enable(t.AnalysisFitData, s.AnalysisFitDataEnabled);
    Enable(t.ViewScatterPlot, s.ViewScatterPlotEnabled);
    // An empty optional means no change, so the scatter window then stays open or closed as it
    // was.
    if (t.FormScatterPlot && s.ScatterWindowVisible)
        t.FormScatterPlot->setVisible(*s.ScatterWindowVisible);
    Enable(t.AnalysisDerivative, s.AnalysisDerivativeEnabled);
    Enable(t.AnalysisExcludeData, s.AnalysisExcludeDataEnabled);
    // The menu command and the button share one enabled flag and one check flag, which keeps the
    // two in step.
    Enable(t.AnalysisShowTypecurves, s.ShowTypecurvesEnabled);
    Enable(t.BtnViewTypecurves, s.ShowTypecurvesEnabled);
    Check(t.AnalysisShowTypecurves, s.ShowTypecurvesChecked);
    Check(t.BtnViewTypecurves, s.ShowTypecurvesChecked);
    Enable(t.AnalysisDuplicate, s.AnalysisDuplicateEnabled);
    Show(t.AnalysisDimless, s.AnalysisDimlessVisible);
    Check(t.AnalysisDimless, s.AnalysisDimlessChecked);
    Check(t.ViewDropzone, s.ViewDropzoneChecked);
}

TActionStateUpdater::TActionStateUpdater(std::function<void()> update, QObject *parent)
    : QObject(parent), FUpdate(std::move(update))
{
    // Without an application object there is no focus signal, and updates then come only from
    // direct calls of Request.
    if (qApp)
        connect(qApp, &QApplication::focusChanged, this, &TActionStateUpdater::Request);
}

void TActionStateUpdater::Request()
{
    // Requests made while one is waiting are dropped: ten in a row lead to one update. The flag
    // has no lock, so calls belong on this object's thread.
    if (FPending)
        return;
    FPending = true;
    // Queued, so the update runs from the event loop after the current handler has returned. With
    // this object as context, Qt discards the call if the object is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the update, so that a request made during it queues another run and
            // an exception cannot leave the flag set, which would block all later requests.
            FPending = false;
            try {
                FUpdate();
            } catch (const std::exception &) {
                // States are derived again at the next request; a failed run
                // leaves the previous ones.
            }
        },
        Qt::QueuedConnection);
}
