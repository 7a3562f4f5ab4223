// The forward model of a pumping test: the well data and the rate steps that
// every solution takes, built from the test's wells and discharge series, and
// the method's drawdown at given times or over a plane grid.
#include <QCoreApplication>
#include <cmath>
#include <limits>
#include <numbers>

#include "analysis/analysis.h"
#include "analysis/opt_control.h"
#include "analysis/pumptest.h"
#include "model/data_series.h"
#include "model/mrv_tools.h"
#include "model/status.h"
#include "model/water_level.h"
#include "platform/vector_state.h"
#include "solutions/horizontal_well_method.h"
#include "solutions/hemker_solution.h"
#include "solutions/method.h"
#include "solutions/method_catalogue.h"
#include "solutions/multilayer_methods.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The end time of a rate step that never ends within any time of interest [s].
constexpr double EndlessStep = 1e15;

// Number of well-data columns of the time model and of the grid model.
constexpr Eigen::Index GridWellDataCols = 6;

const QString SMissingThickness =
    QStringLiteral("[Error] Missing Parameter: Aquifer Thickness. Enter a value in the Pumping Test (or Slug Test) tab.");

// The last positive rate among the points of a discharge series; 0 for none.
double LastPositiveRate(const TTimeDischarge &D)
{
    for (int i = D.Count() - 1; i >= 0; --i)
        if (D.Point(i)->Y() > 0)
            return D.Point(i)->Y();
    return 0;
}

// The rate steps of one pumping well [s, m³/s]. The points are read directly
// (they are what the series' matrix holds), so that the model writes nothing
// of the series: it may run on the fit thread while the main thread paints.
TMtx RateSteps(const TTimeDischarge &D, double fT, double fQ, bool recoveryOnly, bool constantRate)
{
    if (D.Constant())
        return TMtx{{EndlessStep, D.ConstantRate() * fQ}};
    if (recoveryOnly)
        return TMtx{{EndlessStep, LastPositiveRate(D) * fQ}};
    TMtx steps(D.Count(), 2);
    for (int i = 0; i < D.Count(); ++i) {
        steps(i, 0) = D.Point(i)->X() * fT;
        steps(i, 1) = D.Point(i)->Y() * fQ;
    }
    if (!constantRate)
        return steps;
    // One step of the time-weighted mean rate up to the last time.
    const Eigen::Index n = steps.rows();
    if (n == 0)
        return TMtx{{0.0, 0.0}};
    double volume = steps(0, 0) * steps(0, 1);
    for (Eigen::Index i = 1; i < n; ++i)
        volume += (steps(i, 0) - steps(i - 1, 0)) * steps(i, 1);
    const double tEnd = steps(n - 1, 0);
    return TMtx{{tEnd, volume / tEnd}};
}

// The pumping wells' rate steps, one matrix each in the order of the list.
void BuildDischarge(const TPumptest &test, bool recoveryOnly, bool constantRate, TVXObjectList &Discharge)
{
    const double fT = Convert(1.0, test.Unit_T(), Units::s);
    const double fQ = Convert(1.0, test.Unit_Dis(), Units::m3_s);
    for (int i = 0; i < test.DischargeList()->Count(); ++i)
        Discharge.Add(std::make_unique<TMtxObject>(RateSteps(*test.DischargeSeries(i), fT, fQ, recoveryOnly, constantRate)));
}

TWell *WellOf(const TAnalysisDatalist *AL) { return AL && AL->Datalist() ? AL->Datalist()->Well() : nullptr; }

// A thickness that the assumptions need.
bool NeedsThickness(const TMethAssumption &as)
{
    return as.AquiferType() == atUnconfined || as.WellPenetrating() == wpPartial || as.AquiferType() == atFracture;
}

// The solution that gives the drawdown of an analysis, with its assumptions.
// A straight line uses no method of the catalogue, whatever method was
// chosen before it: its transmissivity and storage coefficient are those of
// the Theis solution whose late-time line it is, in a confined, infinite
// aquifer with fully penetrating wells (on drawdowns corrected for the
// saturated thickness where the line corrects them). A recovery line gives
// no storage coefficient, so no drawdown: no method then.
struct TModelChoice {
    TMethod *Method = nullptr;
    TMethAssumption Assumptions;
};

TModelChoice ModelOf(const TAnalysis &A)
{
    TModelChoice choice;
    if (!A.IsLegacy()) {
        choice.Method = A.MethodInForce();
        choice.Assumptions.Assign(A.MethAssumption());
        return choice;
    }
    if (A.LegayMethodID() == LegacyMethod::TheisRecovery)
        return choice;
    const bool corrected = A.UsesJacobCorrection();
    choice.Method = PumpingMethod(corrected ? PumpingMethodIndex::JacobCorrection : PumpingMethodIndex::Theis);
    if (corrected)
        choice.Assumptions.SetAquiferType(atUnconfined);
    choice.Assumptions.SetPumprate(A.MethAssumption()->Pumprate());
    return choice;
}

QString NoStorageText(const TAnalysis &A)
{
    return QCoreApplication::translate("TPumptest",
                                       "The straight line %1 gives a transmissivity but no storage coefficient: it "
                                       "gives no drawdown.")
        .arg(A.AnalysisMethodName());
}

// The model of one data set of a pumping test with its inputs built once.
class TPumptestDrawdownModel : public TDrawdownModel {
public:
    TPumptestDrawdownModel(TPumptest &test, TAnalysis *A, TAnalysisDatalist *AL, TOptControl *control,
                           QStringList *log)
        : FA(A), FControl(control), FLog(log)
    {
        Build(test, AL);
    }

    bool Evaluate(const TVXObjectList &Params, const TVec &Times, TVec &Out) override
    {
        Out.setConstant(Times.size(), NaN);
        if (!FA || !FModel.Method)
            return false;
        if (FMultiLayer) {
            // The layer model follows the trial values; the last parameter
            // names the observation well's aquifer.
            FA->SyncMLMethod(false);
            FMultiLayer->SetConceptModelFromParamslist(&Params);
            if (auto *last = Params.IsEmpty() ? nullptr : dynamic_cast<TMethodParam *>(Params.Last()))
                last->SetValue(FAquiferIndex);
        }
        if (FFailed)
            return false;
        for (Eigen::Index i = 0; i < Times.size(); ++i)
            Out[i] = FModel.Method->Drawdown(Times[i], FThickness, FWellData, FDischarge, Params, FModel.Assumptions);
        return true;
    }

private:
    void Fail(const QString &message)
    {
        FFailed = true;
        if (message.isEmpty())
            return;
        if (FLog)
            FLog->append(message);
        if (FControl) {
            std::lock_guard guard(*FControl);
            FControl->AddStatusMessage(message);
        }
    }

    void Build(TPumptest &test, TAnalysisDatalist *AL)
    {
        TWell *W = WellOf(AL);
        if (!FA || !W) {
            FFailed = true;
            return;
        }
        FModel = ModelOf(*FA);
        TMethod *method = FModel.Method;
        if (!method) {
            if (FA->IsLegacy())
                Fail(NoStorageText(*FA));
            else
                FFailed = true;
            return;
        }
        const TMethAssumption &as = FModel.Assumptions;
        // The pumped well's own drawdown is no model of another well's data.
        if (!FA->MethodHoldsFor(AL)) {
            Fail(TAnalysis::PumpedWellOnlyText());
            return;
        }
        // Thickness.
        const double b = test.ThicknessInMeter();
        if (b > 0)
            FThickness = b;
        else if (NeedsThickness(as) || dynamic_cast<const TClontsRamey *>(method))
            Fail(SMissingThickness);
        // Rate steps.
        BuildDischarge(test, FA->RecoveryOnly(), as.Pumprate() == prConstant, FDischarge);
        // Well data: row 0 the observation well.
        const int pumpCount = test.DischargeList()->Count();
        FWellData.setZero(pumpCount + 1, WellDataCol::Count);
        auto fillWell = [&](Eigen::Index row, const TWell &well) {
            FWellData(row, WellDataCol::ScreenTop) = well.DValue();
            FWellData(row, WellDataCol::ScreenBottom) = well.BValue();
            FWellData(row, WellDataCol::FullyPenetrating) = well.FullyPenetrating() ? 1 : 0;
            FWellData(row, WellDataCol::Radius) = well.UseRW() ? well.EffectiveRadius() : well.ScreenRadius();
            FWellData(row, WellDataCol::CasingRadius) = well.CasingRadius();
            FWellData(row, WellDataCol::ScreenLength) = well.ScreenLength();
        };
        FWellData(0, WellDataCol::Distance) = W->GetWellDistance(W, nullptr);
        fillWell(0, *W);
        double xD, yD, zD, zwD, LD;
        if (test.GetClontRameyDimlessParams(AL, xD, yD, zD, zwD, LD)) {
            FWellData(0, WellDataCol::HorzXD) = xD;
            FWellData(0, WellDataCol::HorzYD) = yD;
            FWellData(0, WellDataCol::HorzZD) = zD;
            FWellData(0, WellDataCol::HorzZwD) = zwD;
            FWellData(0, WellDataCol::HorzLD) = LD;
        }
        const bool partial = as.WellPenetrating() == wpPartial;
        if (partial) {
            QString message;
            if (!FA->CheckWellBValues(AL, message))
                Fail(message);
        }
        // The distance messages go to the log only.
        TStatus distanceMessages;
        for (int k = 0; k < pumpCount; ++k) {
            const TWell *P = test.DischargeSeries(k)->Well();
            if (!P) {
                FFailed = true;
                continue;
            }
            FWellData(k + 1, WellDataCol::Distance) = P->GetWellDistance(W, FLog ? &distanceMessages : nullptr);
            fillWell(k + 1, *P);
            if (!partial)
                continue;
            // A missing b value (NaN) is reported as 0, as the data set's check does.
            if (!(P->BValue() > 0))
                Fail(QStringLiteral("[Error] Distance from Bottom of Well Screen to Top of Aquifer (b value) at %1 is "
                                    "0. Enter a b value in the <Pumping Test> tab.")
                         .arg(P->Name()));
            else if (P->BValue() > FThickness)
                Fail(QStringLiteral("[Error] Distance from Bottom of Well Screen to Top of Aquifer (b value) at %1 is "
                                    "greater than the aquifer thickness.")
                         .arg(P->Name()));
        }
        if (FLog)
            FLog->append(distanceMessages.Lines());
        // Image wells of a straight boundary, with the data set's own value of P.
        const TAquiferExtent extent = as.AquiferExtent();
        const int pIndex = method->FindParamIndex(QStringLiteral("P"));
        if ((extent == aeBoundedRecharge || extent == aeBoundedBarrier) && pIndex >= 0 && pIndex < AL->ParamCount()) {
            if (!method->CreateImageWell(&FWellData, &FDischarge, extent, AL->Param(pIndex)->Value()))
                FFailed = true;
        }
        // Multi-layer method: the aquifer of the observation well.
        FMultiLayer = dynamic_cast<THemker *>(method);
        if (FMultiLayer) {
            FAquiferIndex = FA->HS()->GetAquiferIndexOfWell(W);
            if (FAquiferIndex < 0)
                Fail(TAnalysis::UnassignedWellText(W));
        }
    }

    TAnalysis *FA;
    TOptControl *FControl;
    QStringList *FLog;
    bool FFailed = false;
    double FThickness = 0;
    TMtx FWellData;
    TVXObjectList FDischarge{true};
    THemker *FMultiLayer = nullptr;
    int FAquiferIndex = -1;
    TModelChoice FModel;
};

} // namespace

std::unique_ptr<TDrawdownModel> TPumptest::PrepareDrawdowns(TAnalysis *A, TAnalysisDatalist *AL,
                                                            TOptControl *OptControl, QStringList *Log)
{
    return std::make_unique<TPumptestDrawdownModel>(*this, A, AL, OptControl, Log);
}

bool TPumptest::CalcDrawdowns(TAnalysis *A, TAnalysisDatalist *AL, const TVXObjectList &Params, const TVec &Times,
                              TVec &Out, TOptControl *OptControl, QStringList *Log)
{
    if (!A || !AL || Times.size() == 0)
        return false;
    return PrepareDrawdowns(A, AL, OptControl, Log)->Evaluate(Params, Times, Out);
}

bool TPumptest::GenerateDrawdownGrid(TMtx *Drawdown, const TVec *X, const TVec *Y, TAnalysis *A,
                                     TAnalysisDatalist *AL, double ATime)
{
    if (!Drawdown || !X || !Y || !A || !AL)
        return false;
    // Thousands of drawdowns at full speed (see platform/vector_state.h).
    ClearUpperVectorState();
    // Cells that are not computed hold no number.
    Drawdown->setConstant(Y->size(), X->size(), NaN);
    const TModelChoice model = ModelOf(*A);
    const TMethod *method = model.Method;
    if (!method)
        return false;
    const TMethAssumption &assumptions = model.Assumptions;
    double b = ThicknessInMeter();
    if (!(b > 0)) {
        if (NeedsThickness(assumptions))
            return false;
        b = 0;
    }
    TVXObjectList discharge(true);
    BuildDischarge(*this, false, assumptions.Pumprate() == prConstant, discharge);
    // Every well of the grid model is a fully penetrating line of zero radius.
    const int pumpCount = DischargeList()->Count();
    TMtx wellData = TMtx::Zero(pumpCount + 1, GridWellDataCols);
    for (Eigen::Index row = 0; row <= pumpCount; ++row) {
        wellData(row, WellDataCol::ScreenBottom) = b;
        wellData(row, WellDataCol::FullyPenetrating) = 1;
    }
    const TMRVObjectlist &params = AL->MethodParams();
    for (Eigen::Index i = 0; i < X->size(); ++i) {
        for (Eigen::Index j = 0; j < Y->size(); ++j) {
            for (int k = 0; k < pumpCount; ++k) {
                const TWell *P = DischargeSeries(k)->Well();
                wellData(k + 1, WellDataCol::Distance) = P ? P->GetWellDistance((*X)[i], (*Y)[j]) : NaN;
            }
            (*Drawdown)(j, i) = method->Drawdown(ATime, b, wellData, discharge, params, assumptions);
        }
    }
    return true;
}

bool TPumptest::GetClontRameyDimlessParams(TAnalysisDatalist *AL, double &xD, double &yD, double &zD, double &zwD,
                                           double &LD)
{
    if (DischargeList()->Count() != 1)
        return false;
    const TWell *P = DischargeSeries(0)->Well();
    const TWell *W = WellOf(AL);
    if (!P || !P->HorzWell() || !W)
        return false;
    const double b = ThicknessInMeter();
    const double L = P->ScreenLength();
    if (W->HorzWell()) {
        const auto *series = dynamic_cast<const TTimeWaterlevel *>(AL->Datalist());
        const double position = series ? series->HorzWellPosition() : NaN;
        xD = Convert(position, FUnit_L, Units::m) / L;
        yD = (P->UseRW() ? P->EffectiveRadius() : P->ScreenRadius()) / L;
        zD = 0;
    } else {
        const double degrees = P->Direction() <= 90 ? 90 - P->Direction() : 450 - P->Direction();
        const double angle = degrees * std::numbers::pi / 180;
        double xW, yW, xP, yP;
        RotateCoordinates(W->X(), W->Y(), xW, yW, angle);
        RotateCoordinates(P->X(), P->Y(), xP, yP, angle);
        xD = std::fabs(xW - xP) / L;
        yD = std::fabs(yW - yP) / L;
        zD = std::fabs(W->BValue() - P->BValue()) / L;
    }
    zwD = P->BValue() / b;
    if (zwD > 0.5)
        zwD = (b - P->BValue()) / b;
    LD = L / b;
    return true;
}
