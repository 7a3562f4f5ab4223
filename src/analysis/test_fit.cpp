// The automatic fit of a test: the search for the free parameters of one data
// set with the bounded simplex, on copies of the parameters, and the writing
// of a converged result into the data set.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cmath>
#include <exception>

#include "analysis/analysis.h"
#include "analysis/fit_bounds.h"
#include "analysis/opt_control.h"
#include "analysis/pumptest.h"
#include "analysis/simplex.h"
#include "analysis/test_obj.h"
#include "model/data_series.h"
#include "model/preferences.h"
#include "platform/vector_state.h"
#include "solutions/method.h"
#include "solutions/multilayer_methods.h"

namespace {

// Adds one line to the fit control's messages under its lock.
void AddFitMessage(TOptControl *control, const QString &message)
{
    if (!control)
        return;
    std::lock_guard guard(*control);
    control->AddStatusMessage(message);
}

void SetStopReason(TOptControl *control, TOptStopReason reason)
{
    if (!control)
        return;
    std::lock_guard guard(*control);
    control->StopReason = reason;
}

QString WellNameOf(const TAnalysisDatalist *AL)
{
    const TDatalist *series = AL ? AL->Datalist() : nullptr;
    return series && series->Well() ? series->Well()->Name() : QString();
}

bool IsMultiLayer(const TAnalysis *A) { return A && dynamic_cast<const THemker *>(A->MethodInForce()) != nullptr; }

// The parameters that the fit varies: visible and not locked, in list order.
std::vector<int> FreeParamIndices(const TVXObjectList &params)
{
    std::vector<int> free;
    for (int i = 0; i < params.Count(); ++i) {
        const TMethodParam &p = MethodParamAt(params, i);
        if (p.Visible() && !p.Locked())
            free.push_back(i);
    }
    return free;
}

// One data set as the cost sees it: its rows in use in seconds and metres,
// its model made ready once, and the vector the model writes into.
struct TFitPart {
    TVec t, s, model;
    std::unique_ptr<TDrawdownModel> Model;
};

} // namespace

namespace {

// A row is in use when its use flag is set; it can enter the cost only with
// a finite time and value.
bool RowInUse(const TMtx &m, Eigen::Index i) { return m(i, 3) > 0; }
bool RowDefined(const TMtx &m, Eigen::Index i) { return std::isfinite(m(i, 0)) && std::isfinite(m(i, 1)); }

} // namespace

int CountRowsInUse(const TAnalysisDatalist *AL)
{
    if (!AL)
        return 0;
    const TMtx &m = AL->Mtx();
    if (m.cols() < 4)
        return 0;
    int n = 0;
    for (Eigen::Index i = 0; i < m.rows(); ++i)
        n += RowInUse(m, i) && RowDefined(m, i);
    return n;
}

int CountUndefinedRowsInUse(const TAnalysisDatalist *AL)
{
    if (!AL)
        return 0;
    const TMtx &m = AL->Mtx();
    if (m.cols() < 4)
        return 0;
    int n = 0;
    for (Eigen::Index i = 0; i < m.rows(); ++i)
        n += RowInUse(m, i) && !RowDefined(m, i);
    return n;
}

void TTest::RowsInUse(const TAnalysisDatalist &AL, TVec &thetime, TVec &sobs) const
{
    const TMtx &m = AL.Mtx();
    const int n = CountRowsInUse(&AL);
    thetime.resize(n);
    sobs.resize(n);
    const double fT = Convert(1.0, FUnit_T, Units::s);
    const double fL = Convert(1.0, FUnit_L, Units::m);
    int k = 0;
    for (Eigen::Index i = 0; i < m.rows() && k < n; ++i) {
        if (!RowInUse(m, i) || !RowDefined(m, i))
            continue;
        thetime[k] = m(i, 0) * fT;
        sobs[k] = m(i, 1) * fL;
        ++k;
    }
}

QString NoDrawdownFitLine(const QString &WellName)
{
    return QCoreApplication::translate("TTest", "[Error] - every drawdown of %1 in use is 0 or below (the water level "
                                                "rose or stayed): the method describes a drawdown and has nothing to "
                                                "fit. Check the static level and the water levels of %1.")
        .arg(WellName);
}

bool TTest::FitData(TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl)
{
    return ApplyFit(SearchFit(A, AL, OptControl), OptControl);
}

TFitResult TTest::SearchFit(TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl)
{
    ClearUpperVectorState();
    TFitResult result;
    if (OptControl) {
        // A fit that stops before the search must not leave the stop reason
        // of an earlier converged fit for the end handler to act on.
        std::lock_guard guard(*OptControl);
        OptControl->SetStatusMessages({});
        OptControl->StopReason = OptResNotFound;
    }
    // The multi-layer method fits the parameters of the first data set to
    // the data of all of them.
    const bool multiLayer = IsMultiLayer(A);
    if (multiLayer)
        AL = A->Count() > 0 ? A->Datalist(0) : nullptr;
    if (!A || !AL)
        return result;
    // Every data set whose rows enter the cost.
    std::vector<TAnalysisDatalist *> parts;
    if (multiLayer && A->Count() > 1) {
        for (int i = 0; i < A->Count(); ++i)
            parts.push_back(A->Datalist(i));
    } else {
        parts.push_back(AL);
    }
    int rowsInUse = 0;
    for (const TAnalysisDatalist *part : parts)
        rowsInUse += CountRowsInUse(part);
    // Fewer than two rows in use cannot be fitted: an all-excluded data set
    // would otherwise give a cost of 0 everywhere and a "converged" fit.
    if (rowsInUse < 2) {
        AddFitMessage(OptControl, QCoreApplication::translate("TTest", "[Error] - not enough data points to fit"));
        return result;
    }
    // Rows with a missing or infinite time or value cannot enter the cost;
    // they are left out, and the message says so.
    for (const TAnalysisDatalist *part : parts)
        if (const int undefined = CountUndefinedRowsInUse(part); undefined > 0)
            AddFitMessage(OptControl, QCoreApplication::translate("TTest", "[Message] %1 data rows of %2 with a missing "
                                                                           "or infinite value were left out of the fit.")
                                          .arg(undefined)
                                          .arg(WellNameOf(part)));
    // The discharge of a pumping test lowers the water level: a data set
    // whose every drawdown in use is 0 or below (the level rose or stayed)
    // gives the method nothing it can describe, and a search would end on
    // a limit of some parameter and be called a success.
    if (const auto *pumptest = dynamic_cast<const TPumptest *>(this);
        pumptest && !IsPrediction() && pumptest->GetAverageDischarge(0) > 0)
        for (const TAnalysisDatalist *part : parts) {
            TVec t, s;
            RowsInUse(*part, t, s);
            if (s.size() > 0 && !(s.array() > 0).any()) {
                AddFitMessage(OptControl, NoDrawdownFitLine(WellNameOf(part)));
                return result;
            }
        }
    const TVXObjectList &params = AL->MethodParams();
    result.FreeParams = FreeParamIndices(params);
    if (result.FreeParams.empty()) {
        AddFitMessage(OptControl, QCoreApplication::translate(
                                      "TTest", "Error: Cannot Fit - All parameters are locked. Unlock at least one."));
        return result;
    }
    result.Datalist = AL;
    result.Searched = true;

    const auto k = static_cast<Eigen::Index>(result.FreeParams.size());
    Eigen::VectorXd X(k), LB(k), UB(k);
    // Trial values go into these copies only; the data set keeps its values.
    TMRVObjectlist copies(true);
    for (int i = 0; i < params.Count(); ++i) {
        auto copy = std::make_unique<TMethodParam>();
        copy->Assign(&MethodParamAt(params, i));
        copies.Add(std::move(copy));
    }
    std::vector<TMethodParam *> freeCopies;
    for (Eigen::Index j = 0; j < k; ++j) {
        const TMethodParam &p = MethodParamAt(params, result.FreeParams[static_cast<std::size_t>(j)]);
        X[j] = p.Value();
        LB[j] = p.MinValue();
        UB[j] = p.MaxValue();
        freeCopies.push_back(&MethodParamAt(copies, result.FreeParams[static_cast<std::size_t>(j)]));
    }

    QElapsedTimer timer;
    timer.start();
    try {
        std::vector<TFitPart> fitParts(parts.size());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            RowsInUse(*parts[i], fitParts[i].t, fitParts[i].s);
            fitParts[i].model.resize(fitParts[i].t.size());
            fitParts[i].Model = PrepareDrawdowns(A, parts[i], OptControl, nullptr);
        }
        const bool summed = parts.size() > 1;
        auto cost = [&](const Eigen::VectorXd &trial) {
            // The model's math at full speed whatever ran in between (the
            // search's status messages go through Qt).
            ClearUpperVectorState();
            for (Eigen::Index j = 0; j < k; ++j)
                freeCopies[static_cast<std::size_t>(j)]->SetValue(trial[j]);
            double total = 0;
            for (TFitPart &part : fitParts) {
                const bool ok = part.Model->Evaluate(copies, part.t, part.model);
                const double partial = (part.s - part.model).squaredNorm();
                if (summed) {
                    // Each data set that gives no finite cost counts as the penalty.
                    total += std::isfinite(partial) ? partial : FitCostPenalty;
                } else {
                    // A failed model or an undefined cost is a large finite
                    // value, so that the simplex moves away from it.
                    if (!ok || !std::isfinite(partial))
                        return FitCostPenalty;
                    total += partial;
                }
            }
            return total;
        };
        result.Iterations = SimplexBnd(cost, X, LB, UB, result.BestCost, result.StopReason, MaxIterations,
                                       FitTolerance, nullptr, OptControl);
    } catch (const std::exception &e) {
        result.Failure = QString::fromUtf8(e.what());
    } catch (...) {
        result.Failure = QStringLiteral("unknown error");
    }
    result.ElapsedMs = timer.elapsed();
    // A search that ended on the penalty never saw the model compute.
    if (!result.Failure.isEmpty() || !(result.BestCost < FitCostPenalty)) {
        if (result.StopReason == OptResConverged || !result.Failure.isEmpty())
            result.StopReason = OptResNotFound;
        SetStopReason(OptControl, result.StopReason);
    }
    result.X.assign(X.data(), X.data() + X.size());
    return result;
}

bool TTest::ApplyFit(const TFitResult &Result, TOptControl *OptControl)
{
    if (!Result.Failure.isEmpty())
        AddFitMessage(OptControl, QStringLiteral("[Error] %1").arg(Result.Failure));
    if (!Result.Searched)
        return false;
    const QString well = WellNameOf(Result.Datalist);
    TVXObjectList &params = Result.Datalist->MethodParams();
    // A cancelled search did not succeed, whatever it found.
    const bool cancelled = OptControl && OptControl->Cancel.load();
    if (!Result.Converged() || cancelled) {
        // A search held at a limit of a range, where it started or where it
        // stopped, is the range's doing: the message names the limits, as
        // new starting values alone cannot help. A cancelled search ended
        // by the user's word, not at a limit.
        QStringList onBounds = cancelled ? QStringList() : ParamsOnBounds(params, Result.FreeParams);
        if (!cancelled && onBounds.isEmpty() && Result.X.size() >= Result.FreeParams.size()) {
            std::vector<double> start;
            for (const int i : Result.FreeParams)
                start.push_back(MethodParamAt(params, i).Value());
            for (std::size_t j = 0; j < Result.FreeParams.size(); ++j)
                MethodParamAt(params, Result.FreeParams[j]).SetValue(Result.X[j]);
            onBounds = ParamsOnBounds(params, Result.FreeParams);
            for (std::size_t j = 0; j < Result.FreeParams.size(); ++j)
                MethodParamAt(params, Result.FreeParams[j]).SetValue(start[j]);
        }
        if (!onBounds.isEmpty()) {
            AddFitMessage(OptControl,
                          QCoreApplication::translate("TTest", "[Warning] Automatic Fit for %1 did not succeed, held on "
                                                               "a limit: %2. Widen the range (Edit range...) or "
                                                               "choose another method.")
                              .arg(well, onBounds.join(QStringLiteral("; "))));
            return false;
        }
        AddFitMessage(OptControl, QCoreApplication::translate(
                                      "TTest", "[Warning] Automatic Fit for %1 did not succeed. Adjust starting parameters.")
                                      .arg(well));
        return false;
    }
    for (std::size_t j = 0; j < Result.FreeParams.size() && j < Result.X.size(); ++j)
        MethodParamAt(params, Result.FreeParams[j]).SetValue(Result.X[j]);
    // A search that settled against a limit of a range found the best the
    // range allows, not a fit to the data: it says so, naming the limits.
    if (const QStringList onBounds = ParamsOnBounds(params, Result.FreeParams); !onBounds.isEmpty()) {
        AddFitMessage(OptControl,
                      QCoreApplication::translate("TTest", "[Warning] Automatic Fit for %1 ended on a limit after %2 "
                                                           "iterations: %3. The curve is the best the limits allow, "
                                                           "not a fit to the data: widen the range (Edit range...) "
                                                           "or choose another method.")
                          .arg(well)
                          .arg(Result.Iterations)
                          .arg(onBounds.join(QStringLiteral("; "))));
        return true;
    }
    const qint64 ms = Result.ElapsedMs;
    AddFitMessage(OptControl, QCoreApplication::translate("TTest", "[Message] Automatic Fit for %1 succeeded after %2 "
                                                                   "iterations.\n\r%3 h %4 min %5 sec %6 msec")
                                  .arg(well)
                                  .arg(Result.Iterations)
                                  .arg(ms / 3600000)
                                  .arg(ms / 60000 % 60)
                                  .arg(ms / 1000 % 60)
                                  .arg(ms % 1000));
    return true;
}
