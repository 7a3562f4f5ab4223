#pragma once
// The automatic fit started from the analysis page: the checks before the
// fit, the one fit thread, the modal progress window while it runs, the
// thread's end on the main thread and the fit-finished message that follows
// it. A plain class: the window gives it its progress window, parameter rows
// and chart through TFitCommandHost, tests give it fakes.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

#include "platform/required_hook.h"

class TAnalysis;
class TAnalysisDatalist;
class TFitThread;
class TOptControl;

struct TFitCommandHost {
    TRequiredHook<TAnalysis *()> ActiveAnalysis{"TFitCommandHost::ActiveAnalysis"};
    // Moves the focus to the data-set list when it can take it.
    TRequiredHook<void()> FocusDataList{"TFitCommandHost::FocusDataList"};
    // Shows the progress window modally for OptControl with a bar of
    // MaxIterations; returns when it closes (CloseProgress).
    TRequiredHook<void()> ShowProgress{"TFitCommandHost::ShowProgress"};
    TRequiredHook<void()> CloseProgress{"TFitCommandHost::CloseProgress"};
    // The parameter rows of a data set show its values again.
    TRequiredHook<void(TAnalysisDatalist *)> ShowMethodParams{"TFitCommandHost::ShowMethodParams"};
    // The chart's fit line is drawn from the analysis, and taken back into
    // the well-loss rows.
    TRequiredHook<void()> UpdateFitLine{"TFitCommandHost::UpdateFitLine"};
    TRequiredHook<void()> ShowWellLossParams{"TFitCommandHost::ShowWellLossParams"};
    // The scatter diagram is painted again when it is shown.
    TRequiredHook<void()> RepaintScatter{"TFitCommandHost::RepaintScatter"};
    // The analysis chart's axes follow the analysis and it is redrawn.
    TRequiredHook<void()> AdjustAxesAndRefresh{"TFitCommandHost::AdjustAxesAndRefresh"};
    // Posts the fit-finished message (converged or not) to the window.
    TRequiredHook<void(bool)> PostFitFinished{"TFitCommandHost::PostFitFinished"};
    // A fit thread runs (true) or ended (false): the window keeps autosave
    // and closing away meanwhile.
    TRequiredHook<void(bool)> SetRunning{"TFitCommandHost::SetRunning"};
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
    // A fit that had nothing to fit (fewer than two data points) gives
    // instead the reason: which data and why (a time range that leaves none,
    // a recovery analysis of a test without recovery, ...); no advice on
    // start values, iterations or tolerance fits it. So does a line through
    // the steps that the fit refused (a negative well-loss coefficient).
    struct TFailedFit {
        bool ShowDialog = false;
        TAnalysisDatalist *Data = nullptr;
        QString WellName;
        QString WhyNoFit;
    };
    TFailedFit FailedFit() const;

    bool Running() const { return FRunning; }
    TOptControl &Control() { return FControl; }

    // What the window gave it (the wiring test reads it).
    const TFitCommandHost &Host() const { return FHost; }

private:
    TOptControl &FControl;
    TFitCommandHost FHost;
    bool FRunning = false;
    QPointer<TFitThread> FThread;
    QString FWhyNoFit; // why the last fit could not be made, where the fit knows it
};

// The text of the message box after a refused fit, from the fit's status
// lines: the refusal or failure first, then the notes and warnings (a pair
// the fit left out), each without its tag.
QString FitOutcomeText(const QStringList &messages);
// Why the active analysis has nothing to fit, once the fit found fewer than
// two data points in use: the data set, and what left it without them.
QString NothingToFitReason(const TAnalysis &A);
// Why "Fit settings..." has nothing to set for the analysis (an analysis
// of the steps, which is no fit of parameters, or no data set chosen);
// empty when it has.
QString FitSettingsRefusal(const TAnalysis &A);
