#include "solutions/unconfined_methods.h"

#include <QCoreApplication>
#include <memory>

#include "model/units.h"
#include "solutions/laplace_solutions.h"
#include "solutions/leaky_methods.h"

namespace {

// Descriptions of the dimensionless parameters, translated at run time.
const char *const TrContext = "Methods";
const char *const TxtSigma = QT_TRANSLATE_NOOP("Methods", "Ratio of S/Sy, typical range 0.1-0.0001");
const char *const TxtPhi = QT_TRANSLATE_NOOP("Methods", "φ, typical range between 0.01 and 3");

QString Tr(const char *text) { return QCoreApplication::translate(TrContext, text); }

void SetDescription(TMRVObjectlist &dimless, int i, const char *text)
{
    if (auto *p = dimless.ItemAs<TDimLessParam>(i))
        p->SetDescription(Tr(text));
}

} // namespace

// ---------------------------------------------------------------------------
// TBoulton

TBoulton::TBoulton(const QString &AName) : TMethod(AName)
{
    DimLessParams.Add(std::make_unique<TDimLessParam>(QStringLiteral("σ"), Tr(TxtSigma), 0.01));
    DimLessParams.Add(std::make_unique<TDimLessParam>(QStringLiteral("φ"), Tr(TxtPhi), 0.01));
}

double TBoulton::Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                          const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const
{
    const double T = MethodParamAt(Params, 0).ValueAs(Units::m2_s);
    const double Sy = MethodParamAt(Params, 1).Value();
    const double phi = MethodParamAt(Params, 2).Value();
    const double sigma = 1 / MethodParamAt(Params, 3).Value();
    const bool partial = TheAssumptions.WellPenetrating() != wpFully;
    return SumWellsWithHantushTerm(ATime, AThickness, WellData, Discharge, partial, T, 1.0,
                                   [&](double r, double q, double dt) {
                                       return BoultonStepDrawdown(T, Sy, r, q, dt, sigma, phi);
                                   });
}

double TBoulton::DimLessDrawdown(double TD, std::span<const double> Params) const
{
    if (Params.size() < 2)
        return 0;
    return BoultonDimlessDrawdown(TD, Params[0], Params[1]);
}

void TBoulton::TranslateDimlessParams()
{
    SetDescription(DimLessParams, 0, TxtSigma);
    SetDescription(DimLessParams, 1, TxtPhi);
}

void TBoulton::UpdateMethParams(TVXObjectList &Params, const TMethAssumption &TheAssumptions) const
{
    MethodParamAt(Params, 4).SetVisible(TheAssumptions.AquiferExtent() != aeInfinite);
}
