#pragma once
// The thread of one automatic fit. The search runs on the worker thread on
// copies of the parameters; its end is taken on the thread that created the
// fit thread (the main thread, queued through its event loop), where the
// fitted values are written into the data set and OnTerminate is called.
// While it runs, the caller keeps the test, the analysis and the data set
// unchanged and alive (the modal progress window blocks the user interface).
#include <QThread>
#include <functional>

#include "analysis/test_obj.h"

// True from the creation of a fit thread until its result has been taken
// on the creating thread (or the thread object is gone): the fit works on
// the method prototypes, which charts must not evaluate meanwhile.
bool FitThreadRunning();

class TFitThread : public QThread {
    Q_OBJECT
public:
    // Stores the four references (none owned). The thread starts with start();
    // with FreeOnTerminate it deletes itself after OnTerminate has run.
    TFitThread(TOptControl *AOptcontrol, TTest *ATest, TAnalysis *AAnalysis, TAnalysisDatalist *AAL);
    // Waits for a thread that still runs.
    ~TFitThread() override;

    // Called on the creating thread after the result has been written.
    std::function<void(TFitThread *)> OnTerminate;
    bool FreeOnTerminate = true;

    // What the search found; valid once the thread has ended.
    const TFitResult &Result() const { return FResult; }
    // True when the fit converged and the values were written.
    bool Succeeded() const { return FSucceeded; }

signals:
    // After the end was taken, with Succeeded().
    void Fitted(bool succeeded);

protected:
    void run() override;

private:
    // The end of the thread on the creating thread.
    void Finish();

    TOptControl *FOptControl;
    TTest *FTest;
    TAnalysis *FAnalysis;
    TAnalysisDatalist *FAL;
    TFitResult FResult;
    bool FSucceeded = false;
    // Whether this thread still counts as running for FitThreadRunning.
    bool FCounted = true;
    void Uncount();
};
