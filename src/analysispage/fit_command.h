#pragma once
// The automatic fit started from the analysis page: the checks before the
// fit, the one fit thread, the modal progress window while it runs, the
// thread's end on the main thread and the fit-finished message that follows
// it. A plain class: the window gives it its progress window, parameter rows
// and chart through TFitCommandHost, tests give it fakes.
#include <QObject>
#include <QPointer>
#include <functional>

class TAnalysis;
class TAnalysisDatalist;
class TFitThread;
class TOptControl;

struct TFitCommandHost {
    std::function<TAnalysis *()> ActiveAnalysis;
    // Moves the focus to the data-set list when it can take it.
    std::function<void()> FocusDataList;
    // Shows the progress window modally for OptControl with a bar of
    // MaxIterations; returns when it closes (CloseProgress).
    std::function<void()> ShowProgress;
    std::function<void()> CloseProgress;
    // The parameter rows of a data set show its values again.
    std::function<void(TAnalysisDatalist *)> ShowMethodParams;
    // The chart's fit line is drawn from the analysis, and taken back into
    // the well-loss rows.
    std::function<void()> UpdateFitLine;
    std::function<void()> ShowWellLossParams;
    // The scatter diagram is painted again when it is shown.
    std::function<void()> RepaintScatter;
    // The analysis chart's axes follow the analysis and it is redrawn.
    std::function<void()> AdjustAxesAndRefresh;
    // Posts the fit-finished message (converged or not) to the window.
    std::function<void(bool)> PostFitFinished;
    // A fit thread runs (true) or ended (false): the window keeps autosave
    // and closing away meanwhile.
    std::function<void(bool)> SetRunning;
};

class TFitCommand : public QObject {
    Q_OBJECT
public:
    TFitCommand(TOptControl &Control, TFitCommandHost Host, QObject *parent = nullptr);
    ~TFitCommand() override;

    // The fit command: checks the active analysis, starts the fit thread and
    // shows the progress window until the thread has ended. A refused fit
    // adds its reason to the status list and starts nothing. While a fit
    // runs a second one is not started.
    void Execute();
    // The progress window's Cancel: the fit stops at the simplex's next look
    // at the flag; the window stays until the thread has ended.
    void Cancel();
    // The end of the thread, on the main thread.
    void ThreadTerminated();
    // The fit-finished message: a converged fit shows the active data set's
    // values; a failed one returns the data set the fit-failed dialog is to
    // show (none without an active analysis or data set).
    TAnalysisDatalist *FitFinished(bool Converged);
    // What the fit-failed dialog shows after a failed fit: the active data
    // set, or for a specific-capacity analysis (which fits the test's pairs
    // without a data set) none and the name of the pumping well. No dialog
    // without an analysis, or without a data set for any other analysis.
    struct TFailedFit {
        bool ShowDialog = false;
        TAnalysisDatalist *Data = nullptr;
        QString WellName;
    };
    TFailedFit FailedFit() const;

    bool Running() const { return FRunning; }
    TOptControl &Control() { return FControl; }

private:
    TOptControl &FControl;
    TFitCommandHost FHost;
    bool FRunning = false;
    QPointer<TFitThread> FThread;
};
