#pragma once
// Puts the command states of ComputeActionStates on the window's actions,
// menus and tool windows, and runs the computation once the event loop is
// idle after focus, page, selection and change events (many requests in a
// row give one run).
#include <QObject>
#include <functional>

#include "app/action_states.h"

class QAction;
class QMenu;
class QWidget;

// What the states are put on. A target that does not exist yet (its page or
// command has not been built) is null and skipped.
struct TActionTargets {
    QAction *Import1 = nullptr, *BtnRefresh = nullptr, *EditCopy = nullptr, *EditDelete = nullptr,
            *EditPaste = nullptr, *FileSave = nullptr, *BtnSave = nullptr;
    std::vector<QAction *> ProjectCommands; // Save as, Close, Import Wells, Map Image, Create Pumping/Slug Test
    QAction *CreateLugeonTest = nullptr;
    std::vector<QAction *> Corrections; // trend, barometric, data
    QAction *Lugeondiagram1 = nullptr, *FlowvsPressurediagram1 = nullptr, *Pressurediagram1 = nullptr;
    QAction *AnalysisPanel1 = nullptr, *Status1 = nullptr;
    QAction *ViewScatterPlot = nullptr, *ViewParameters = nullptr;
    QAction *AddTrendCorrection = nullptr, *AddBarometricCorrection = nullptr, *N5 = nullptr;
    QMenu *Edit1 = nullptr, *Test1 = nullptr, *Analysis1 = nullptr;
    QAction *AnalysisTimeRange = nullptr, *AnalysisEditComment = nullptr;
    QAction *CreateAnalysis = nullptr, *FileDataImport = nullptr, *FileDataLoggerImport = nullptr;
    QAction *AnalysisShowStats = nullptr, *AnalysisFitData = nullptr, *AnalysisDerivative = nullptr,
            *AnalysisExcludeData = nullptr;
    QAction *AnalysisShowTypecurves = nullptr, *BtnViewTypecurves = nullptr;
    QAction *AnalysisDuplicate = nullptr, *AnalysisDimless = nullptr, *ViewDropzone = nullptr;
    QWidget *FormScatterPlot = nullptr;
    // Read, not set: the View menu's scatter entry, whose check mark rule 23 reads.
    QAction *ScatterPlot1 = nullptr;
    // Binds the parameters window to the main window and shows the active
    // analysis's parameters; hides it.
    std::function<void()> ShowParams, HideParams;
};

void ApplyActionStates(const TActionStates &states, const TActionTargets &targets);

// Runs Update once the event loop is idle after one or more requests.
class TActionStateUpdater : public QObject {
    Q_OBJECT
public:
    explicit TActionStateUpdater(std::function<void()> update, QObject *parent = nullptr);
    // A run is due; also on every change of the focus widget.
    void Request();
    bool Pending() const { return FPending; }

private:
    std::function<void()> FUpdate;
    bool FPending = false;
};
