#include "analysispage/fit_command.h"

#include <QRegularExpression>

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <mutex>

#include "analysis/analysis.h"
#include "analysis/fit_thread.h"
#include "analysis/opt_control.h"
#include "analysis/pumptest.h"
#include "analysis/step_analyses.h"
#include "model/data_series.h"
#include "model/status.h"
#include "model/format_float.h"
#include "model/well.h"
#include "platform/numeric_guards.h"
#include "solutions/hemker_solution.h"
#include "solutions/multilayer_methods.h"

namespace {

// The checks of the fit command before a thread starts; false with the
// reasons in the status list.
bool MayFit(TAnalysis &A)
{
    const bool specCap = dynamic_cast<const TSpecCap *>(&A) != nullptr;
    auto *pumptest = dynamic_cast<TPumptest *>(A.Test());
    if (!specCap && pumptest && std::isnan(pumptest->GetAverageDischarge(0))) {
        // Removed and added again, so the status display shows it anew.
        // The page's own line, in the language shown.
        const QString line = QCoreApplication::translate("TAnalysisPage", "Please specify a pumping rate.");
        if (StatusList) {
            const int i = StatusList->IndexOf(line);
            if (i >= 0)
                StatusList->Delete(i);
        }
        AddStatusLine(line);
        return false;
    }
    // The fit takes the active data set; a solution of the pumped well's own
    // drawdown has nothing to say about another well's data.
    // A refusal is shown anew even when the page put the same line on the
    // status list before.
    if (pumptest && !A.MethodHoldsFor(A.ActiveList())) {
        AnnounceStatusLine(TAnalysis::PumpedWellOnlyText());
        return false;
    }
    if (pumptest && A.MethAssumption() && A.MethAssumption()->WellPenetrating() == wpPartial) {
        QString message;
        if (!A.CheckWellBValues(message)) {
            AnnounceStatusLine(message);
            return false;
        }
    }
    // A straight-line analysis keeps the multi-layer method chosen before
    // without using it.
    if (!A.IsLegacy() && dynamic_cast<const THemker *>(A.Method())) {
        const QStringList unassigned = A.UnassignedWellTexts();
        for (const QString &line : unassigned)
            AnnounceStatusLine(line);
        if (!unassigned.isEmpty())
            return false;
        A.SetActiveList(A.Count() > 0 ? A.Datalist(0) : nullptr);
    }
    return true;
}

QString Tr(const char *text) { return QCoreApplication::translate("TFitCommand", text); }

QString WellNameOf(const TAnalysisDatalist *AL)
{
    return AL && AL->Datalist() && AL->Datalist()->Well() ? AL->Datalist()->Well()->Name() : QString();
}

// The fit's own line for fewer than two data points in use.
QString NotEnoughPointsLine()
{
    return QCoreApplication::translate("TTest", "[Error] - not enough data points to fit");
}

// The fit's line refusing a data set of A without a drawdown, if the
// messages hold one.
QString NoDrawdownLine(const TAnalysis &A, const QStringList &messages)
{
    for (int i = 0; i < A.Count(); ++i)
        if (const QString line = NoDrawdownFitLine(WellNameOf(A.Datalist(i))); messages.contains(line))
            return line;
    return {};
}

// A status line without its "[Error] - " or "[Warning] " tag, starting
// with a capital.
QString Untagged(QString line)
{
    line.remove(QRegularExpression(QStringLiteral("^\\[[^\\]]*\\]\\s*(-\\s*)?")));
    if (!line.isEmpty())
        line[0] = line[0].toUpper();
    return line;
}

} // namespace

QString FitOutcomeText(const QStringList &messages)
{
    // The status list is sorted by text, so its order says nothing of
    // weight: the outcome is an error line where there is one, and the
    // notes on what the fit left out follow it.
    const auto isError = [](const QString &line) {
        return line.startsWith(QStringLiteral("[Error]"), Qt::CaseInsensitive) ||
               line.startsWith(QStringLiteral("Error"), Qt::CaseInsensitive);
    };
    QStringList outcome, notes;
    for (const QString &line : messages)
        (isError(line) ? outcome : notes) << Untagged(line);
    outcome.removeAll(QString());
    notes.removeAll(QString());
    if (outcome.isEmpty())
        return notes.join(QStringLiteral("\n\n"));
    return (outcome + notes).join(QStringLiteral("\n\n"));
}

QString NothingToFitReason(const TAnalysis &A)
{
    if (dynamic_cast<const TSpecCap *>(&A)) {
        const auto *pumptest = dynamic_cast<const TPumptest *>(A.Test());
        const TDatalist *pairs = pumptest ? pumptest->DischargeWaterlevel() : nullptr;
        return Tr("Nothing to fit: fewer than two discharge steps of %1 have a water level (Discharge page, "
                  "\"Discharge - Water Level\").")
            .arg(pairs && pairs->Well() ? pairs->Well()->Name() : QString());
    }
    const TAnalysisDatalist *AL = A.ActiveList();
    const TDatalist *series = AL ? AL->Datalist() : nullptr;
    const QString well = WellNameOf(AL);
    if (!series || series->Count() < 2)
        return Tr("Nothing to fit: %1 has fewer than two water levels.").arg(well);
    const int index = A.IndexOf(const_cast<TAnalysisDatalist *>(AL));
    if (A.LegayMethodID() == LegacyMethod::TheisRecovery || A.RecoveryOnly()) {
        TMtx recovery;
        if (!A.MakeRecoveryMTX(&recovery, index) || recovery.rows() < 2)
            return Tr("Nothing to fit: %1 fits the recovery after the pumping stopped, and the test has no water "
                      "levels of %2 in a recovery period.")
                .arg(A.AnalysisMethodName(), well);
    }
    if (A.TimeRange() != trAll) {
        // The series' own times, as the time range reads them.
        double first = NaN, last = NaN;
        for (int i = 0; i < series->Count(); ++i) {
            const double t = series->Point(i)->X();
            first = std::isnan(first) ? t : std::min(first, t);
            last = std::isnan(last) ? t : std::max(last, t);
        }
        const QString unit = A.Test() ? A.Test()->StrTime() : QString();
        return Tr("Nothing to fit: fewer than two water levels of %1 lie in the analysis's time range "
                  "(Define analysis time range...); the data lie between %2 and %3 %4.")
            .arg(well, FloatToStr(first), FloatToStr(last), unit);
    }
    return Tr("Nothing to fit: fewer than two water levels of %1 are in use; the others are excluded from the fit "
              "or have no value.")
        .arg(well);
}

QString FitSettingsRefusal(const TAnalysis &A)
{
    if (dynamic_cast<const TWellEfficiency *>(&A))
        return Tr("The well efficiency is computed from the well-loss coefficients entered in the side bar: "
                  "it has nothing to fit and no fit settings.");
    if (dynamic_cast<const TSpecCap *>(&A))
        return Tr("%1 is a straight line through the steps of the test, fitted directly by Fit: it has no start "
                  "values, limits or iterations to set.")
            .arg(A.Name());
    if (!A.ActiveList() || !A.Method())
        return Tr("The fit settings belong to the parameters of a data set: choose a data set in the list first.");
    return {};
}

TFitCommand::TFitCommand(TOptControl &Control, TFitCommandHost Host, QObject *parent)
    : QObject(parent), FControl(Control), FHost(std::move(Host))
{
}

TFitCommand::~TFitCommand()
{
    // A thread still running must not call back into a command that is gone.
    // Its end, still queued, goes with it: the model it would write into may
    // be gone next.
    if (FThread) {
        FControl.Cancel = true;
        FThread->OnTerminate = nullptr;
        FThread->wait();
        delete FThread.data();
    }
}

void TFitCommand::Execute()
{
    // One fit at a time: all fits share the one fit control.
    if (FRunning)
        return;
    FHost.FocusDataList();
    TAnalysis *A = FHost.ActiveAnalysis();
    if (!A || !(A->ActiveList() || dynamic_cast<const TSpecCap *>(A)))
        return;
    if (!MayFit(*A))
        return;
    {
        // A fit refused inside the thread must not find the stop reason of
        // an earlier converged fit.
        std::lock_guard guard(FControl);
        FControl.Cancel = false;
        FControl.IterationCount = 0;
        FControl.StopReason = OptResNotFound;
    }
    auto *thread = new TFitThread(&FControl, A->Test(), A, A->ActiveList());
    thread->OnTerminate = [this](TFitThread *) { ThreadTerminated(); };
    FThread = thread;
    FRunning = true;
    FHost.SetRunning(true);
    thread->start();
    FHost.ShowProgress();
}

void TFitCommand::Cancel() { FControl.Cancel = true; }

void TFitCommand::ThreadTerminated()
{
    FRunning = false;
    FThread = nullptr;
    FHost.SetRunning(false);
    FHost.CloseProgress();
    QStringList messages;
    TOptStopReason reason;
    {
        std::lock_guard guard(FControl);
        messages = FControl.StatusMessages();
        reason = FControl.StopReason;
    }
    if (StatusList) {
        StatusList->Clear();
        for (const QString &line : messages)
            StatusList->Add(line);
    }
    TAnalysis *A = FHost.ActiveAnalysis();
    FWhyNoFit.clear();
    if (FControl.Cancel)
        return;
    if (reason != OptResConverged) {
        // Nothing to fit: the reason, not the advice for a fit that did
        // not converge.
        if (A && messages.contains(NotEnoughPointsLine())) {
            FWhyNoFit = NothingToFitReason(*A);
            AnnounceStatusLine(FWhyNoFit);
        } else if (const QString noDrawdown = A ? NoDrawdownLine(*A, messages) : QString(); !noDrawdown.isEmpty()) {
            // No start value or iteration count makes drawdowns of a rise.
            FWhyNoFit = noDrawdown;
            FWhyNoFit.remove(QRegularExpression(QStringLiteral("^\\[[^\\]]*\\]\\s*-\\s*")));
            if (!FWhyNoFit.isEmpty())
                FWhyNoFit[0] = FWhyNoFit[0].toUpper();
        } else if (A && dynamic_cast<const TSpecCap *>(A) && !messages.isEmpty()) {
            // A line through the steps is fitted directly: no start value,
            // iteration count or tolerance changes it, and the fit's own
            // lines say why it was refused.
            FWhyNoFit = FitOutcomeText(messages);
        }
        FHost.PostFitFinished(false);
        return;
    }
    if (!A)
        return;
    if (A->LegayMethodID() == 651) {
        // The straight line of Cooper & Jacob II holds for every data set.
        const TAnalysisDatalist *active = A->ActiveList();
        for (int i = 0; active && i < A->Count(); ++i) {
            TAnalysisDatalist *AL = A->Datalist(i);
            for (int p = 0; p < 3 && p < AL->ParamCount() && p < active->ParamCount(); ++p)
                AL->Param(p)->SetValue(active->Param(p)->Value());
        }
        FHost.ShowMethodParams(A->Count() > 0 ? A->Datalist(0) : nullptr);
        FHost.UpdateFitLine();
    } else if (dynamic_cast<const TSpecCap *>(A)) {
        FHost.UpdateFitLine();
        FHost.ShowWellLossParams();
    } else {
        if (auto *hemker = A->IsLegacy() ? nullptr : dynamic_cast<THemker *>(A->Method())) {
            if (A->ActiveList())
                hemker->SetConceptModelFromParamslist(&A->ActiveList()->MethodParams());
            hemker->ReadModel([&](const THemkerSolution &model) { A->HS()->Assign(&model); });
            A->SyncLayers();
            FHost.ShowMethodParams(A->Count() > 0 ? A->Datalist(0) : nullptr);
        } else {
            FHost.ShowMethodParams(A->ActiveList());
        }
        if (A->HasFitLine())
            FHost.UpdateFitLine();
        else
            FHost.RepaintScatter();
        FHost.PostFitFinished(true);
    }
    FHost.AdjustAxesAndRefresh();
}

TFitCommand::TFailedFit TFitCommand::FailedFit() const
{
    TFailedFit f;
    TAnalysis *A = FHost.ActiveAnalysis ? FHost.ActiveAnalysis() : nullptr;
    if (!A)
        return f;
    f.WhyNoFit = FWhyNoFit;
    f.Data = A->ActiveList();
    if (!f.Data && dynamic_cast<const TSpecCap *>(A)) {
        if (auto *pt = dynamic_cast<TPumptest *>(A->Test()))
            if (const TDatalist *pairs = pt->DischargeWaterlevel(); pairs && pairs->Well())
                f.WellName = pairs->Well()->Name();
        f.ShowDialog = true;
    } else {
        f.ShowDialog = f.Data != nullptr;
    }
    return f;
}

TAnalysisDatalist *TFitCommand::FitFinished(bool Converged)
{
    TAnalysis *A = FHost.ActiveAnalysis();
    if (!A)
        return nullptr;
    if (Converged) {
        FHost.ShowMethodParams(A->ActiveList());
        return nullptr;
    }
    return A->ActiveList();
}
