// The transformed matrices of an analysis: the straight-line plots of
// Cooper–Jacob (time, distance, time/distance²) and of Theis recovery, and
// the data divided by the method's scales for the dimensionless view.
#include <cmath>
#include <limits>
#include <numbers>

#include "analysis/analysis.h"
#include "analysis/pumptest.h"
#include "analysis/test_obj.h"
#include "model/data_series.h"
#include "model/preferences.h"
#include "model/status.h"
#include "model/water_level.h"
#include "solutions/hemker_solution.h"
#include "solutions/method.h"
#include "solutions/multilayer_methods.h"
#include "solutions/theis.h"
#include "solutions/unconfined_methods.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The well of a series, or none.
const TWell *WellOf(const TDatalist *series) { return series ? series->Well() : nullptr; }

} // namespace

// Gives null when the test has no discharge series or the first one has no well; DistanceOf turns
// that into NaN.
const TWell *FirstPumpwell(const TTest &test)
{
    const TMRVObjectlist *discharges = test.DischargeList();
    if (!discharges || discharges->Count() == 0)
        return nullptr;
    return WellOf(discharges->ItemAs<TDatalist>(0));
}

// NaN for a missing well passes through the callers' arithmetic and is caught by their final
// checks.
double DistanceOf(const TWell *from, const TWell *to, TStatus *status)
{
    if (!from || !to)
        return NaN;
    return from->GetWellDistance(to, status);
}

// A straight-line analysis doesn't use the chosen method, so there the aquifer type decides
// instead.
bool TAnalysis::UsesJacobCorrection() const
{
    return MethodInForceIs<TJacobCorrection>() || (IsLegacy() && fTest && fTest->AquiferType() == atUnconfined);
}

// Corrects column 1 for the aquifer thickness when the analysis asks for it.
static void ApplyJacobCorrection(const TAnalysis &A, TMtx &m)
{
    // Callers must have made sure that the analysis has a test. Thickness and drawdown are both
    // taken in the test's length unit here.
    if (!A.UsesJacobCorrection() || m.cols() < 2)
        return;
    const double b = A.Test()->Thickness();
    for (Eigen::Index r = 0; r < m.rows(); ++r)
        m(r, 1) = JacobCorrectedDrawdown(b, m(r, 1));
}

// Copies time and drawdown into Target, either all rows or just the used ones, so that the
// correction changes the copy and not the data set's matrix. MakeCJ3MTX builds on this result.
bool TAnalysis::MakeCJ1MTX(TMtx *Target, int Index, bool AllData) const
{
    if (!Target || !fTest || !fTest->IsPumptest() || Index < 0 || Index >= Count())
        return false;
    const TMtx &m = Datalist(Index)->Mtx();
    if (m.rows() == 0 || m.cols() < 2)
        return false;
    if (AllData)
        *Target = m.leftCols(2);
    else
        ExtractUsedRows(&m, Target);
    ApplyJacobCorrection(*this, *Target);
    return true;
}

// Divides the times by the squared distance, so that wells at different distances share one line:
// t = 600 at r = 20 becomes 600 / 400 = 1.5. Target may already hold undivided times when false is
// returned, so callers must go by the result.
bool TAnalysis::MakeCJ3MTX(TMtx *Target, int Index, bool AllData) const
{
    if (!MakeCJ1MTX(Target, Index, AllData))
        return false;
    double r2 = 1;
    if (IsLegacy()) {
        const TMRVObjectlist *discharges = fTest->DischargeList();
        // With several pumping wells there is no single distance, so r2 stays 1 and the plain
        // times are kept.
        if (discharges && discharges->Count() == 1) {
            const double r = DistanceOf(FirstPumpwell(*fTest), WellOf(Datalist(Index)->Datalist()), StatusList);
            const double rMap = Convert(r, Units::m, fTest->Unit_LMap());
            r2 = rMap * rMap;
        }
    } else {
        const auto *pumptest = dynamic_cast<const TPumptest *>(fTest);
        const double r = pumptest ? pumptest->XPressR() : NaN;
        r2 = r * r;
    }
    // A distance of 0, or none, gives no matrix (not one of infinities or NaN).
    if (!(r2 != 0) || !std::isfinite(r2))
        return false;
    Target->col(0) /= r2;
    return true;
}

// Yields a single row, the data set's distance from the first pumping well and its drawdown. The
// point is chosen by the third parameter, the time at which the distances are compared, so fewer
// than three parameters give no matrix.
bool TAnalysis::MakeCJ2MTX(TMtx *Target, int Index) const
{
    if (!Target || !fTest || !fTest->IsPumptest() || Index < 0 || Index >= Count())
        return false;
    const TAnalysisDatalist *data = Datalist(Index);
    if (data->ParamCount() < 3)
        return false;
    double time = 0, drawdown = 0;
    if (!data->GetNearestPoint(data->Param(2)->Value(), CJ2NearestPoint, time, drawdown))
        return false;
    const double r =
        Convert(DistanceOf(FirstPumpwell(*fTest), WellOf(data->Datalist()), nullptr), Units::m, fTest->Unit_LMap());
    // Rejects NaN as well as 0: a missing well has no distance, and the pumped well itself has no
    // place on a logarithmic distance axis.
    if (!(r > 0))
        return false;
    Target->resize(1, 2);
    (*Target)(0, 0) = r;
    (*Target)(0, 1) = drawdown;
    ApplyJacobCorrection(*this, *Target);
    return true;
}

// Builds Theis recovery data from the full series rather than the data set's matrix, with t / (t -
// tp) in column 0. For tp = 100, the time 150 gives 3 and 200 gives 2; the ratio falls towards 1
// as recovery goes on. The series must be in ascending order of time.
bool TAnalysis::MakeRecoveryMTX(TMtx *Target, int Index) const
{
    if (!Target || Index < 0 || Index >= Count())
        return false;
    const auto *pumptest = dynamic_cast<const TPumptest *>(fTest);
    if (!pumptest)
        return false;
    const double tp = pumptest->XPressPumptime();
    const TDatalist *series = Datalist(Index)->Datalist();
    if (!std::isfinite(tp) || !series)
        return false;
    const TMtx &m = series->MTX();
    if (m.cols() < 2)
        return false;
    Eigen::Index first = 0;
    // Skipping t = tp as well keeps the division below from having a zero divisor.
    while (first < m.rows() && m(first, 0) <= tp)
        ++first;
    const Eigen::Index n = m.rows() - first;
    if (n == 0)
        return false;
    Target->resize(n, 2);
    for (Eigen::Index r = 0; r < n; ++r) {
        const double t = m(first + r, 0);
        (*Target)(r, 0) = t / (t - tp);
        (*Target)(r, 1) = m(first + r, m.cols() - 1);
    }
    ApplyJacobCorrection(*this, *Target);
    return true;
}

double TAnalysis::XPressMinRecoveryTime() const
{
    TMtx m;
    // The ratio falls with time, so the last row holds the smallest one and the first row the
    // largest. A matrix that was made has at least one row.
    return MakeRecoveryMTX(&m, 0) ? m(m.rows() - 1, 0) : NaN;
}

double TAnalysis::XPressMaxRecoveryTime() const
{
    TMtx m;
    return MakeRecoveryMTX(&m, 0) ? m(0, 0) : NaN;
}

double TAnalysis::XPressMaxRecoveryDrawdown() const
{
    TMtx m;
    return MakeRecoveryMTX(&m, 0) ? m.col(1).maxCoeff() : NaN;
}

// Scales the data set's time and drawdown columns into td and sd; either may be null if not
// wanted. Both factors are settled before the first write, so a false result leaves the two
// vectors unchanged.
bool TAnalysis::GetDimlessData(TAnalysisDatalist *AList, TVec *td, TVec *sd) const
{
    if (!AList || IndexOf(AList) < 0 || !fTest || !FMethod)
        return false;
    const TMtx &m = AList->Mtx();
    if (m.rows() == 0 || m.cols() < 2)
        return false;
    const bool slug = fTest->IsSlugtest();
    if (!slug && !fTest->IsPumptest())
        return false;

    // Transmissivity [m²/s] and storage.
    double T = NaN, S = NaN;
    if (const auto *hemker = dynamic_cast<const THemker *>(MethodInForce())) {
        // The pumped aquifer's values as a calculation takes them from the
        // layers now, also before any curve was computed (a well not yet
        // placed in an aquifer has none).
        THemkerSolution model;
        // The shared model is copied into a local one, so preparing the calculation doesn't alter
        // the shared state.
        hemker->ReadModel([&](const THemkerSolution &shared) { model.Assign(&shared); });
        model.InitCalculation(1);
        T = model.TransOfPumped();
        S = model.StorageOfPumped();
    } else {
        if (AList->ParamCount() < 2)
            return false;
        const TMethodParam *t = AList->Param(0);
        // The first parameter must be a transmissivity; a method that starts with another quantity
        // has no such scale.
        if (!CompatibleConversionTypes(t->ValueUnit(), Units::m2_s))
            return false;
        T = t->ValueAs(Units::m2_s);
        S = AList->Param(1)->Value();
    }

    // The factors that turn the matrix's columns into dimensionless values;
    // a scale of 0 or one that is not a number gives no dimensionless data.
    double timeFactor = NaN;
    if (td) {
        const double f = Convert(1, fTest->Unit_T(), Units::s);
        if (slug) {
            const TWell *well = WellOf(fTest->Waterlevel());
            double rc = well ? well->CasingRadius() : NaN;
            if (!(rc > 0)) {
                AddStatusLine(QStringLiteral("[Error] - Enter a casing radius for the well"));
                rc = 1;
            }
            // The factor f turns the matrix's times into seconds first, since T is in m²/s and the
            // radius in metres.
            timeFactor = 2 * T * f / (rc * rc);
        } else {
            const TWell *pumpwell = FirstPumpwell(*fTest);
            // A horizontal well is scaled by its screen length instead of the distance between
            // wells.
            const double r = pumpwell && pumpwell->HorzWell()
                                 ? pumpwell->ScreenLength()
                                 : DistanceOf(pumpwell, WellOf(AList->Datalist()), nullptr);
            // Neuman and Boulton: the elastic storage coefficient Sy / (Sy/S).
            if ((MethodInForceIs<TNeuman>() || MethodInForceIs<TBoulton>()) && AList->ParamCount() > 3)
                S = AList->Param(1)->Value() / AList->Param(3)->Value();
            // This is T t / (S r²). With T = 0.001, S = 0.001, r = 10 and times in minutes the
            // factor is 0.001 · 60 / (0.001 · 100) = 0.6, so 10 minutes become 6.
            timeFactor = T * f / (S * r * r);
        }
        if (!std::isfinite(timeFactor) || timeFactor == 0)
            return false;
    }
    double drawdownFactor = NaN;
    const bool jacob = !slug && MethodInForceIs<TJacobCorrection>();
    const double g = Convert(1, fTest->Unit_L(), Units::m);
    if (sd) {
        if (slug) {
            // Drawdown and initial change share the test's length unit, so their ratio needs no
            // conversion.
            drawdownFactor = 1 / fTest->InitalChange();
        } else {
            const auto *pumptest = dynamic_cast<const TPumptest *>(fTest);
            const double Q =
                pumptest ? Convert(pumptest->GetAverageDischarge(0), fTest->Unit_Dis(), Units::m3_s) : NaN;
            // A discharge of 0 makes the factor infinite and a missing one makes it NaN; the check
            // below rejects both. With T = 0.001 and Q = 0.01 the factor is about 1.26 per metre.
            drawdownFactor = 4 * std::numbers::pi * T / Q;
        }
        if (!std::isfinite(drawdownFactor) || drawdownFactor == 0)
            return false;
    }

    if (td)
        *td = m.col(0) * timeFactor;
    if (sd) {
        if (!jacob) {
            // In metres first, then scaled.
            *sd = m.col(1) * (slug ? drawdownFactor : g * drawdownFactor);
        } else {
            // Thickness and drawdown must be in the same unit for the correction, so both are
            // converted to metres before it and the scale is applied last.
            const double b = fTest->Thickness() * g;
            sd->resize(m.rows());
            for (Eigen::Index r = 0; r < m.rows(); ++r)
                (*sd)[r] = JacobCorrectedDrawdown(b, m(r, 1) * g) * drawdownFactor;
        }
    }
    return true;
}
