// The analyses of a pumping test that are fitted by a least-squares line:
// the straight-line analyses of Cooper–Jacob and Theis recovery, and the
// step-test analyses of specific capacity and well losses. Also the validity
// time of the Cooper–Jacob approximation, the well-loss matrix and the
// step-test extrapolation.
#include <cmath>

#include <QCoreApplication>
#include <limits>
#include <numbers>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/opt_control.h"
#include "analysis/pumptest.h"
#include "analysis/qwl_dialog.h"
#include "analysis/step_analyses.h"
#include "analysis/well_loss_rules.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/preferences.h"
#include "model/status.h"
#include "model/value_rules.h"
#include "model/water_level.h"
#include "model/well.h"
#include "platform/numeric_guards.h"
#include "platform/prompts.h"
#include "solutions/method_param.h"

namespace {

constexpr double Pi = std::numbers::pi;
// The factor of the Cooper–Jacob slopes (ln 10 as the method states it).
constexpr double Ln10 = 2.3;
QString NotEnoughPoints() { return QCoreApplication::translate("TTest", "[Error] - not enough data points to fit"); }

enum class TLineKind { None, Straight, SpecCap, WellLosses, WellEfficiency };

TLineKind LineKindOf(const TAnalysis *A)
{
    if (!A)
        return TLineKind::None;
    if (dynamic_cast<const TWellEfficiency *>(A))
        return TLineKind::WellEfficiency;
    if (dynamic_cast<const TWellLosses *>(A))
        return TLineKind::WellLosses;
    if (dynamic_cast<const TSpecCap *>(A))
        return TLineKind::SpecCap;
    return A->IsLegacy() ? TLineKind::Straight : TLineKind::None;
}

void AddFitMessage(TOptControl *control, const QString &message)
{
    if (!control)
        return;
    std::lock_guard guard(*control);
    control->AddStatusMessage(message);
}

double Sqr(double x) { return x * x; }

// Parameter i of the data set in the unit, NaN when it is missing or of another family.
double ParamAs(const TAnalysisDatalist &AL, int i, TConvType unit)
{
    if (i >= AL.ParamCount() || !CompatibleConversionTypes(AL.Param(i)->ValueUnit(), unit))
        return NaN;
    return AL.Param(i)->ValueAs(unit);
}

// The rate of the first pumping well [m³/s].
double RateSI(const TPumptest &test)
{
    return Convert(test.GetAverageDischarge(0), test.Unit_Dis(), Units::m3_s);
}

// Distance [m] of the data set's well from the first pumping well; NaN without either.
double ObsDistance(const TPumptest &test, const TAnalysisDatalist &AL, TStatus *log)
{
    const TTimeDischarge *q = test.DischargeList()->Count() > 0 ? test.DischargeSeries(0) : nullptr;
    const TWell *pumpwell = q ? q->Well() : nullptr;
    const TWell *well = AL.Datalist() ? AL.Datalist()->Well() : nullptr;
    if (!pumpwell || !well)
        return NaN;
    return pumpwell->GetWellDistance(well, log);
}

// T [m²/s] and the value of parameter 1 that the line s = B0 + B1·log10(x)
// of a straight-line analysis stands for. False for an analysis number
// outside 650 to 653; the values may be negative or not numbers.
bool LineToParams(const TPumptest &test, const TAnalysis &A, const TAnalysisDatalist &AL, double B0, double B1,
                  TStatus *log, double &T, double &P1)
{
    const double Q = RateSI(test);
    const double ds = Convert(B1, test.Unit_L(), Units::m);
    const double x0 = std::pow(10.0, -B0 / B1);
    const int id = A.LegayMethodID();
    T = id == LegacyMethod::CooperJacob2 ? Ln10 * Q / (2 * Pi * std::fabs(ds)) : Ln10 * Q / (4 * Pi * ds);
    switch (id) {
    case LegacyMethod::CooperJacob1: {
        const double t0 = Convert(x0, test.Unit_T(), Units::s);
        P1 = 2.25 * T * t0 / Sqr(ObsDistance(test, AL, log));
        return true;
    }
    case LegacyMethod::CooperJacob2: {
        const double r0 = Convert(x0, test.Unit_LMap(), Units::m);
        P1 = 2.25 * T * ParamAs(AL, 2, Units::s) / Sqr(r0);
        return true;
    }
    case LegacyMethod::CooperJacob3: {
        const double c = Convert(x0, test.Unit_T(), Units::s) / Sqr(Convert(1, test.Unit_LMap(), Units::m));
        P1 = 2.25 * T * c;
        return true;
    }
    case LegacyMethod::TheisRecovery: P1 = x0; return true;
    default: return false;
    }
}

// Least-squares line through the points with y > 0; with LogX only those
// with x > 0 as well, x taken as log10(x). False for fewer than two points
// or a line that is not defined (all x equal).
bool FitUsablePoints(const std::vector<double> &xs, const std::vector<double> &ys, bool LogX, TLineFit &fit)
{
    TVec x(static_cast<Eigen::Index>(xs.size())), y(x.size());
    Eigen::Index n = 0;
    for (std::size_t i = 0; i < xs.size(); ++i)
        if (ys[i] > 0 && (!LogX || xs[i] > 0)) {
            x[n] = LogX ? std::log10(xs[i]) : xs[i];
            y[n] = ys[i];
            ++n;
        }
    if (n < 2)
        return false;
    fit = FitLine(x.head(n), y.head(n));
    return std::isfinite(fit.Slope) && std::isfinite(fit.Intercept);
}

} // namespace

// ---------------------------------------------------------------------------
// Fit

namespace {

// The straight-line fit (650 to 653): T into parameter 0 and parameter 1 of
// the data set; false, changing nothing, with the reason in the fit control.
bool FitStraightLine(const TPumptest &test, TAnalysis &A, TAnalysisDatalist *AL, TOptControl *OptControl)
{
    const int id = A.LegayMethodID();
    std::vector<double> xs, ys;
    bool collected = AL && AL->ParamCount() >= 2;
    TMtx m;
    if (collected && id == LegacyMethod::CooperJacob2) {
        // The first row of every data set's distance matrix.
        for (int i = 0; i < A.Count(); ++i)
            if (A.MakeCJ2MTX(&m, i)) {
                xs.push_back(m(0, 0));
                ys.push_back(m(0, 1));
            }
    } else if (collected) {
        const int index = A.IndexOf(AL);
        if (id == LegacyMethod::CooperJacob1)
            collected = A.MakeCJ1MTX(&m, index, false);
        else if (id == LegacyMethod::CooperJacob3)
            collected = A.MakeCJ3MTX(&m, index, false);
        else if (id == LegacyMethod::TheisRecovery)
            collected = A.MakeRecoveryMTX(&m, index);
        else
            collected = false;
        for (Eigen::Index r = 0; collected && r < m.rows(); ++r) {
            xs.push_back(m(r, 0));
            ys.push_back(m(r, 1));
        }
    }
    TLineFit fit{};
    if (!collected || !FitUsablePoints(xs, ys, true, fit)) {
        AddFitMessage(OptControl, NotEnoughPoints());
        return false;
    }
    // The distance's messages go to the fit control.
    TStatus distanceLog;
    double T = NaN, P1 = NaN;
    const bool computed = LineToParams(test, A, *AL, fit.Intercept, fit.Slope, &distanceLog, T, P1);
    for (const QString &line : distanceLog.Lines())
        AddFitMessage(OptControl, line);
    // A falling line gives a negative transmissivity: nothing is fitted.
    if (!computed || !(T > 0) || !std::isfinite(T) || !std::isfinite(P1)) {
        AddFitMessage(OptControl, QCoreApplication::translate(
                                      "TTest", "[Warning] Automatic Fit for %1 did not succeed. Adjust starting parameters.")
                                      .arg(A.Name()));
        return false;
    }
    AL->Param(0)->SetValue(Convert(T, Units::m2_s, AL->Param(0)->ValueUnit()));
    AL->Param(1)->SetValue(P1);
    return true;
}

// The step-test fit: a line through (discharge, drawdown) of the pairs, or
// through the well-loss matrix, into AX and BX.
bool FitStepLine(TPumptest &test, TSpecCap &A, bool wellLosses, TOptControl *OptControl)
{
    TDischargeWaterlevel &qwl = *test.DischargeWaterlevel();
    qwl.RefreshMTX();
    std::vector<double> xs, ys;
    if (qwl.MTX().rows() >= 2) {
        TMtx losses;
        if (wellLosses)
            test.MakeWellLossesMtx(&losses);
        // Specific capacity: drawdown (column 2) against discharge.
        const TMtx &source = wellLosses ? losses : qwl.MTX();
        const Eigen::Index yCol = wellLosses ? 1 : 2;
        for (Eigen::Index r = 0; r < source.rows(); ++r) {
            xs.push_back(source(r, 0));
            ys.push_back(source(r, yCol));
        }
    }
    // A pair whose level lies at or above the static level has no drawdown
    // to divide by the discharge (nor a specific capacity): the fit leaves
    // it out and names it.
    QStringList leftOut;
    const TMtx &pairs = qwl.MTX();
    for (Eigen::Index r = 0; pairs.cols() > 2 && r < pairs.rows(); ++r)
        if (pairs(r, 2) <= 0 && !std::isnan(pairs(r, 0)) && ValueRule("discharge.pairs.rate").Range.Contains(pairs(r, 0)))
            leftOut << QCoreApplication::translate("TTest", "%1 %2 (drawdown %3 %4)")
                           .arg(FloatToStr(pairs(r, 0)), test.StrDischarge(), FloatToStr(pairs(r, 2)),
                                test.StrLength());
    if (leftOut.size() == 1)
        AddFitMessage(OptControl,
                      QCoreApplication::translate("TTest", "[Warning] The fit leaves out the discharge - water level "
                                                           "pair %1: its level lies at or above the static water "
                                                           "level and gives no drawdown.")
                          .arg(leftOut.front()));
    else if (!leftOut.isEmpty())
        AddFitMessage(OptControl,
                      QCoreApplication::translate("TTest", "[Warning] The fit leaves out the discharge - water level "
                                                           "pairs %1: their levels lie at or above the static water "
                                                           "level and give no drawdown.")
                          .arg(leftOut.join(QStringLiteral("; "))));
    TLineFit fit{};
    if (!FitUsablePoints(xs, ys, false, fit)) {
        AddFitMessage(OptControl, NotEnoughPoints());
        return false;
    }
    const double oldAX = A.AX(), oldBX = A.BX();
    A.SetAX(fit.Slope);
    A.SetBX(fit.Intercept);
    // The well losses' coefficients keep their rule: a line whose B or C
    // is negative is no physical result, and the coefficients stay as they
    // were (both of them, so that the line drawn is the one the rows show).
    if (auto *losses = dynamic_cast<TWellLosses *>(&A)) {
        const double B = losses->GetB(), C = losses->GetC();
        const bool negativeC = !ValueRule("wellLosses.C").Range.Contains(C);
        if (negativeC || !ValueRule("wellLosses.B").Range.Contains(B)) {
            A.SetAX(oldAX);
            A.SetBX(oldBX);
            AddFitMessage(
                OptControl,
                QCoreApplication::translate(
                    "TTest", "[Error] - the least-squares line through the points gives %1 = %2: a negative "
                             "well-loss coefficient is not physical (the drawdown would fall as the discharge "
                             "rises). B and C keep their values; check the discharge - water level pairs.")
                    .arg(negativeC ? WellLossCCaption(*losses) : WellLossBCaption(*losses),
                         FormatFloat(QStringLiteral("0.00E+0"), negativeC ? C : B)));
            return false;
        }
    }
    return true;
}

} // namespace

TFitResult TPumptest::SearchFit(TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl)
{
    if (LineKindOf(A) == TLineKind::None)
        return TTest::SearchFit(A, AL, OptControl);
    // A line takes no time to fit: it is fitted where the result is taken
    // (ApplyFit, on the main thread), so the worker touches nothing.
    TFitResult result;
    result.Searched = true;
    result.Analysis = A;
    result.Datalist = AL;
    return result;
}

bool TPumptest::ApplyFit(const TFitResult &Result, TOptControl *OptControl)
{
    const TLineKind kind = LineKindOf(Result.Analysis);
    if (kind == TLineKind::None)
        return TTest::ApplyFit(Result, OptControl);
    if (OptControl) {
        std::lock_guard guard(*OptControl);
        OptControl->SetStatusMessages({});
    }
    bool fitted = false;
    if (kind == TLineKind::Straight)
        fitted = FitStraightLine(*this, *Result.Analysis, Result.Datalist, OptControl);
    else if (kind != TLineKind::WellEfficiency)
        fitted = FitStepLine(*this, static_cast<TSpecCap &>(*Result.Analysis), kind == TLineKind::WellLosses,
                             OptControl);
    // The well-efficiency analysis has nothing to fit and reports convergence.
    if (OptControl) {
        std::lock_guard guard(*OptControl);
        OptControl->StopReason = fitted || kind == TLineKind::WellEfficiency ? OptResConverged : OptResNotFound;
    }
    return fitted;
}

// ---------------------------------------------------------------------------
// Lines

bool TPumptest::GetLineParams(TAnalysis *A, TAnalysisDatalist *AL, double &ax, double &bx)
{
    const TLineKind kind = LineKindOf(A);
    if (kind == TLineKind::SpecCap || kind == TLineKind::WellLosses) {
        const auto *line = static_cast<const TSpecCap *>(A);
        ax = line->AX();
        bx = line->BX();
        return true;
    }
    if (kind != TLineKind::Straight || !AL)
        return false;
    const int id = A->LegayMethodID();
    if (id < LegacyMethod::CooperJacob1 || id > LegacyMethod::TheisRecovery)
        return true;
    const double T = ParamAs(*AL, 0, Units::m2_s);
    const double S = AL->ParamCount() > 1 ? AL->Param(1)->Value() : NaN;
    const double Q = RateSI(*this);
    const double slope = id == LegacyMethod::CooperJacob2 ? -Ln10 * Q / (2 * Pi * T) : Ln10 * Q / (4 * Pi * T);
    ax = Convert(slope, Units::m, Unit_L());
    switch (id) {
    case LegacyMethod::CooperJacob1: {
        const double t0 = Convert(S * Sqr(ObsDistance(*this, *AL, nullptr)) / (2.25 * T), Units::s, Unit_T());
        bx = -ax * std::log10(t0);
        break;
    }
    case LegacyMethod::CooperJacob2: {
        const double r0 = Convert(std::sqrt(2.25 * T * ParamAs(*AL, 2, Units::s) / S), Units::m, Unit_LMap());
        bx = -ax * std::log10(r0);
        break;
    }
    case LegacyMethod::CooperJacob3: {
        const double c = Convert(S / (2.25 * T), Units::s, Unit_T()) / Sqr(Convert(1, Units::m, Unit_LMap()));
        bx = -ax * std::log10(c);
        break;
    }
    default: bx = -ax * std::log10(S); break;
    }
    return true;
}

bool TPumptest::SetLineParams(TAnalysis *A, TAnalysisDatalist *AL, double ax, double bx)
{
    const TLineKind kind = LineKindOf(A);
    if (kind == TLineKind::SpecCap || kind == TLineKind::WellLosses || kind == TLineKind::WellEfficiency) {
        auto *line = static_cast<TSpecCap *>(A);
        const double oldAX = line->AX(), oldBX = line->BX();
        line->SetAX(ax);
        line->SetBX(bx);
        // A line dragged to a negative B or C is refused: the coefficients
        // stay, and the caller draws the line they give again.
        if (auto *losses = dynamic_cast<TWellLosses *>(line);
            losses && !WellLossCoefficientsProblem(*losses, losses->GetB(), losses->GetC(),
                                                   FloatToStr(losses->GetB()), FloatToStr(losses->GetC()))
                           .isEmpty()) {
            line->SetAX(oldAX);
            line->SetBX(oldBX);
            return false;
        }
        return true;
    }
    if (kind != TLineKind::Straight || !AL || AL->ParamCount() < 2)
        return false;
    double T = NaN, P1 = NaN;
    // A line that gives no positive transmissivity would only push T to its
    // lower limit: it is refused.
    if (!LineToParams(*this, *A, *AL, bx, ax, nullptr, T, P1) || !(T > 0) || !std::isfinite(T) ||
        !std::isfinite(P1))
        return false;
    AL->Param(0)->SetValue(Convert(T, Units::m2_s, AL->Param(0)->ValueUnit()));
    AL->Param(1)->SetValue(P1);
    return true;
}

double TPumptest::GetCJCondition(TAnalysis *A, TAnalysisDatalist *AL)
{
    if (LineKindOf(A) != TLineKind::Straight || !AL || AL->ParamCount() < 2)
        return 0;
    const double T = ParamAs(*AL, 0, Units::m2_s);
    const double S = AL->Param(1)->Value();
    switch (A->LegayMethodID()) {
    case LegacyMethod::CooperJacob1:
        return Convert(Sqr(ObsDistance(*this, *AL, nullptr)) * S / (4 * T * CJCondition), Units::s, Unit_T());
    case LegacyMethod::CooperJacob3:
        return Convert(S / (4 * T * CJCondition), Units::s, Unit_T()) / Sqr(Convert(1, Units::m, Unit_LMap()));
    default: return 0;
    }
}

void TPumptest::MakeWellLossesMtx(TMtx *AMtx)
{
    FDischargeWaterlevel->RefreshMTX();
    const TMtx &pairs = FDischargeWaterlevel->MTX();
    if (!AMtx || pairs.rows() == 0)
        return;
    // One discharge unit in L³/T.
    const double q = Convert(1, Unit_Dis(), Units::m3_s) * std::pow(Convert(1, Units::m, Unit_L()), 3) /
                     Convert(1, Units::s, Unit_T());
    // A pair without a discharge above 0 (a file may hold one) has no
    // specific drawdown: it is left out.
    const TValueRange &rate = ValueRule("discharge.pairs.rate").Range;
    Eigen::Index rows = 0;
    AMtx->resize(pairs.rows(), 2);
    for (Eigen::Index r = 0; r < pairs.rows(); ++r) {
        if (std::isnan(pairs(r, 0)) || !rate.Contains(pairs(r, 0)))
            continue;
        (*AMtx)(rows, 0) = pairs(r, 0);
        (*AMtx)(rows, 1) = pairs(r, 2) / (pairs(r, 0) * q);
        ++rows;
    }
    AMtx->conservativeResize(rows, 2);
}

// ---------------------------------------------------------------------------
// Step-test extrapolation

namespace {

// Why step Step has no drawdown s(w) to take over, and where to give what is
// missing: the pumping well has no water levels, or they do not reach into
// the step; a text in the cell that is no number is named.
QString MissingStepDrawdownText(const QString &Cell, int Step, const TWell *Pumped, bool HasWaterlevels)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("TPumptest", text); };
    const QString well = Pumped ? Pumped->Name() : QString();
    const QString page = QCoreApplication::translate("TFormMain", "Water levels");
    if (!Cell.trimmed().isEmpty())
        return tr("The drawdown s(w) of step %1, \"%2\", is not a valid number.").arg(Step).arg(Cell);
    if (!HasWaterlevels)
        return tr("The pumping well \"%1\" has no water levels, so no drawdown s(w) of the pumping steps can be "
                  "extrapolated. Enter the water levels measured in the pumping well on the \"%2\" page, then "
                  "extrapolate again.")
            .arg(well, page);
    return tr("Step %1 has no drawdown s(w): the water levels of the pumping well \"%2\" do not reach into this "
              "step. Enter its water levels of this step on the \"%3\" page, or extrapolate fewer steps.")
        .arg(Step)
        .arg(well, page);
}

} // namespace

bool TPumptest::InterpolateDischargeWL()
{
    auto inform = [](const QString &text) {
        Prompts().MessageDlg(text, TMsgDlgType::mtInformation, mbOK, QString());
        return false;
    };
    const auto tr = [](const char *text) { return QCoreApplication::translate("TPumptest", text); };
    if (FDischargeList->Count() != 1)
        return inform(tr("Extrapolation is only possible with a single pumping well!"));
    TTimeDischarge *q = DischargeSeries(0);
    if (q->Count() <= 1)
        return inform(tr("There is no step-wise pumping at the pumping well! Please enter time-discharge "
                         "data before extrapolating the water levels."));
    // An empty series (the water-level page gives the pumping well one) is
    // a well without water levels: the dialog's message sends the user there.
    TTimeWaterlevel *wl = FirstWaterlevelOf(q->Well());
    if (wl && wl->Count() == 0)
        wl = nullptr;
    if (wl && wl->Count() < 2)
        return inform(tr("There are not enough water level measurements at the pumping well!"));

    q->RefreshMTX();
    if (wl)
        wl->RefreshMTX();
    const TMtx &steps = q->MTX();
    const QString length = StrLength(), time = StrTime();
    TQWLEdit edit;
    edit.TimeQ = q;
    edit.TimeWL = wl;
    // Without water levels the chart stays empty and Refresh draws nothing:
    // the dialog says why, and where the levels are entered.
    if (!wl)
        edit.Notice = MissingStepDrawdownText(QString(), 1, q->Well(), false);
    edit.TopAxisCaption = QCoreApplication::translate("TDlgQWL", "Time [%1]").arg(time);
    edit.LeftAxisCaption = QCoreApplication::translate("TDlgQWL", "Drawdown [%1]").arg(length);
    edit.Column0Width = 55;
    edit.StepsMin = 2;
    edit.StepsMax = q->Count();
    // As many steps as were extrapolated last time; a test never extrapolated
    // starts with all of its steps.
    edit.StepsPosition = FQWLExtrapolate->Count() > 0 ? FQWLExtrapolate->Count() : edit.StepsMax;
    edit.StepsText = QString::number(edit.StepsPosition);
    edit.Grid.append({QCoreApplication::translate("TDlgQWL", "Step"), QStringLiteral("Q [%1]").arg(StrDischarge()),
                      QCoreApplication::translate("TDlgQWL", "Duration [%1]").arg(time),
                      QStringLiteral("Δs [%1]").arg(length), QStringLiteral("s(w) [%1]").arg(length),
                      QStringLiteral("Δt [%1]").arg(time), QCoreApplication::translate("TDlgQWL", "# data points")});
    for (Eigen::Index r = 0; r < steps.rows(); ++r) {
        QStringList row(7);
        if (r < FQWLExtrapolate->Count()) {
            const auto *p = FQWLExtrapolate->ItemAs<TDatapoint>(static_cast<int>(r));
            row[5] = FloatToStr(p->X());
            row[6] = QString::number(RoundHalfEven(p->Y()));
        }
        edit.Grid.append(row);
    }
    // Every step needs its drawdown s(w): the dialog asks on OK, so that a
    // missing one is told while the intervals and point counts typed are
    // still there. The message sends the user to the water-level page for
    // the pumping well: a well without a series of its own gets one there,
    // as choosing the pumping-well role gives it, so that the page lists it
    // and its grid takes the levels.
    const auto missing = [&](const QList<QStringList> &grid) {
        for (int r = 1; r < grid.size() && r - 1 < steps.rows(); ++r) {
            const QString sw = grid[r].value(4);
            double value = 0;
            if (TryStrToFloat(sw, value))
                continue;
            if (!wl && q->Well() && !FirstWaterlevelOf(q->Well()))
                AddObsWell(q->Well());
            return MissingStepDrawdownText(sw, r, q->Well(), wl != nullptr);
        }
        return QString();
    };
    edit.Check = missing;
    if (!QWLDialog().Execute(edit))
        return false;

    // Every row is read before anything changes.
    auto cell = [&](int r, int c) { return c < edit.Grid[r].size() ? edit.Grid[r][c] : QString(); };
    std::vector<std::pair<double, double>> intervals, pairs;
    for (int r = 1; r < edit.Grid.size(); ++r) {
        double dt = 0, points = 0, sw = 0;
        intervals.emplace_back(TryStrToFloat(cell(r, 5), dt) ? dt : 100.0,
                               TryStrToFloat(cell(r, 6), points) ? points : 4.0);
        if (r - 1 >= steps.rows())
            continue;
        if (!TryStrToFloat(cell(r, 4), sw)) {
            // The message sends the user to the water-level page for the
            // pumping well: a well without a series of its own gets one
            // there, as choosing the pumping-well role gives it, so that the
            // page lists it and its grid takes the levels.
            if (!wl && q->Well() && !FirstWaterlevelOf(q->Well()))
                AddObsWell(q->Well());
            Prompts().MessageDlg(MissingStepDrawdownText(cell(r, 4), r, q->Well(), wl != nullptr),
                                 TMsgDlgType::mtError, mbOK, QString());
            return false;
        }
        // A pause (rate 0) is no step of pumping: it gives no pair.
        const double rate = steps(r - 1, 1);
        if (!std::isnan(rate) && ValueRule("discharge.pairs.rate").Range.Contains(rate))
            pairs.emplace_back(rate, sw);
    }
    int stepCount = 0;
    if (TryStrToInt(edit.StepsText, stepCount))
        FQWLSteps = stepCount;
    FQWLExtrapolate->Clear();
    for (const auto &[dt, points] : intervals)
        FQWLExtrapolate->Add(std::make_unique<TDatapoint>(dt, points));
    FDischargeWaterlevel->SetStaticWaterlevel(0);
    FDischargeWaterlevel->Clear();
    for (const auto &[rate, sw] : pairs)
        FDischargeWaterlevel->AddDatapoint(rate, sw);
    FDischargeWaterlevel->RefreshMTX();
    return true;
}
