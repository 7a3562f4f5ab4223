#include "analysis/fit_thread.h"

#include <atomic>
#include <exception>

#include "analysis/opt_control.h"
#include "platform/vector_state.h"

namespace {
std::atomic<int> RunningFits{0};
} // namespace

bool FitThreadRunning() { return RunningFits.load() > 0; }

void TFitThread::Uncount()
{
    if (FCounted) {
        FCounted = false;
        --RunningFits;
    }
}

TFitThread::TFitThread(TOptControl *AOptcontrol, TTest *ATest, TAnalysis *AAnalysis, TAnalysisDatalist *AAL)
    : FOptControl(AOptcontrol), FTest(ATest), FAnalysis(AAnalysis), FAL(AAL)
{
    setObjectName(QStringLiteral("Fitting"));
    ++RunningFits;
    // finished is emitted on the worker thread; the receiver lives on the
    // creating thread, so the end arrives there queued.
    connect(this, &QThread::finished, this, &TFitThread::Finish, Qt::QueuedConnection);
}

TFitThread::~TFitThread()
{
    wait();
    Uncount();
}

void TFitThread::run()
{
    // A new thread starts with its creator's vector state, dirty after any paint.
    ClearUpperVectorState();
    try {
        if (FTest)
            FResult = FTest->SearchFit(FAnalysis, FAL, FOptControl);
    } catch (const std::exception &e) {
        FResult.Failure = QString::fromUtf8(e.what());
    } catch (...) {
        FResult.Failure = QStringLiteral("unknown error");
    }
    if (!FResult.Failure.isEmpty() && FOptControl) {
        std::lock_guard guard(*FOptControl);
        FOptControl->StopReason = OptResNotFound;
    }
}

void TFitThread::Finish()
{
    // finished comes just before the thread's last instructions.
    wait();
    // Nothing may leave this slot: an error becomes a line of the fit
    // control's messages.
    auto report = [this](const QString &what) {
        if (!FOptControl)
            return;
        std::lock_guard guard(*FOptControl);
        FOptControl->AddStatusMessage(QStringLiteral("[Error] %1").arg(what));
    };
    auto fail = [&](const QString &what) {
        FSucceeded = false;
        report(what);
        // A result that could not be written is no converged fit.
        if (FOptControl) {
            std::lock_guard guard(*FOptControl);
            FOptControl->StopReason = OptResNotFound;
        }
    };
    try {
        // A cancelled fit leaves the data set as it was, even when the
        // search converged just before it saw the flag.
        if (FOptControl && FOptControl->Cancel && FResult.StopReason == OptResConverged)
            FResult.StopReason = OptResMaxIter;
        FSucceeded = FTest && FTest->ApplyFit(FResult, FOptControl);
    } catch (const std::exception &e) {
        fail(QString::fromUtf8(e.what()));
    } catch (...) {
        fail(QStringLiteral("unknown error"));
    }
    // The fit no longer uses the prototypes: the redraws that follow draw
    // the model curves again.
    Uncount();
    emit Fitted(FSucceeded);
    try {
        if (OnTerminate)
            OnTerminate(this);
    } catch (const std::exception &e) {
        report(QString::fromUtf8(e.what()));
    } catch (...) {
        report(QStringLiteral("unknown error"));
    }
    if (FreeOnTerminate)
        deleteLater();
}
