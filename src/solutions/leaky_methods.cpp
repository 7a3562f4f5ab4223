/*
 * Evaluates the two leaky-aquifer methods, in physical units for a pumping test and in
 * dimensionless form for type curves. Each Drawdown converts its parameters to m²/s and seconds,
 * then hands a one-step formula to SumWellsWithHantushTerm, which loops over wells and rate steps
 * and calls back HantushPartialPenetrationTerm for partially penetrating wells. The
 * DimLessDrawdown path uses neither wells nor units and goes straight to the Stehfest routines.
 * Parameters are found by position, so their order in the catalogue must match the indices used
 * here.
 */
#include "solutions/leaky_methods.h"

#include <QCoreApplication>
#include <memory>

#include "model/units.h"
#include "solutions/laplace_solutions.h"
#include "solutions/partial_penetration.h"

namespace {

// Descriptions of the dimensionless parameters, translated at run time.
const char *const TrContext = "Methods";
const char *const TxtLeakageFactor = QT_TRANSLATE_NOOP(
    "Methods", "Leakage-Factor r/L. Typical range 0.001-2. If L becomes smaller, it approximates the THEIS function.");
const char *const TxtAquitardBeta =
    QT_TRANSLATE_NOOP("Methods", "Beta controls the storage properties of the aquitard, typical range 0.01 - 10");

// Looks the text up on each call, so calling TranslateDimlessParams again after a language change
// refreshes the descriptions. The context has to equal the literal in the QT_TRANSLATE_NOOP lines,
// or the lookup falls back to the source text.
QString Tr(const char *text) { return QCoreApplication::translate(TrContext, text); }

void SetDescription(TMRVObjectlist &dimless, int i, const char *text)
{
    if (auto *p = dimless.ItemAs<TDimLessParam>(i))
        p->SetDescription(Tr(text));
}

// Visibility shared by both leaky methods.
void UpdateLeakyParams(TVXObjectList &Params, const TMethAssumption &TheAssumptions)
{
    MethodParamAt(Params, 2).SetVisible(TheAssumptions.AquiferIsotropy() == aiAnisotropicVertical);
    MethodParamAt(Params, 3).SetVisible(TheAssumptions.AquiferExtent() != aeInfinite);
}

} // namespace

double HantushPartialPenetrationTerm(const TMtx &WellData, Eigen::Index k, double b, double KD)
{
    const double r = WellData(k, WellDataCol::Distance);
    // Vertical anisotropy shrinks the relative distance: r = 10, b = 20 and KD = 0.25 give 0.5 ·
    // 0.5 = 0.25. b must not be 0.
    const double a = r / b * std::sqrt(KD);
    const double d = WellData(k, WellDataCol::ScreenTop);
    const double l = WellData(k, WellDataCol::ScreenBottom);
    const double dObs = WellData(0, WellDataCol::ScreenTop);
    const double lObs = WellData(0, WellDataCol::ScreenBottom);
    // Both calls take the bottom of the pumping screen before its top. All are plain doubles, so a
    // swap would compile unnoticed.
    return dObs != lObs ? PartialPenetrationObsWell(a, dObs, l, d, lObs, b)
                        : PartialPenetrationPiezometer(a, dObs, l, d, b);
}

double AnisotropyRatio(const TVXObjectList &Params, int kvkhIndex, const TMethAssumption &TheAssumptions)
{
    // The neutral ratio 1 leaves r/b unscaled, since √1 = 1.
    return TheAssumptions.AquiferIsotropy() == aiAnisotropicVertical ? MethodParamAt(Params, kvkhIndex).Value() : 1.0;
}

// ---------------------------------------------------------------------------
// THantush

THantush::THantush(const QString &AName) : TMethod(AName)
{
    // β stands for r/B here, while in THantushStorage the same symbol is the aquitard parameter at
    // index 1.
    DimLessParams.Add(std::make_unique<TDimLessParam>(QStringLiteral("β"), Tr(TxtLeakageFactor), 1));
    DefaultTypecurveParams = {0.01, 0.05, 0.5, 1, 2, 3, 4, 5, 6};
}

double THantush::Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                          const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const
{
    const double T = MethodParamAt(Params, 0).ValueAs(Units::m2_s);
    const double S = MethodParamAt(Params, 1).Value();
    // With c in seconds and T in m²/s, T·c is an area: 0.001 · 1e7 = 1e4 m², a leakage length
    // √(T·c) of 100 m.
    const double c = MethodParamAt(Params, 4).ValueAs(Units::s);
    const bool partial = TheAssumptions.WellPenetrating() != wpFully;
    // The ratio enters only through the partial-penetration term, so full penetration does not
    // read it.
    const double KD = partial ? AnisotropyRatio(Params, 2, TheAssumptions) : 1.0;
    return SumWellsWithHantushTerm(ATime, AThickness, WellData, Discharge, partial, T, KD,
                                   [&](double r, double q, double dt) { return HantushStepDrawdown(T, S, r, q, dt, c); });
}

double THantush::DimLessDrawdown(double TD, std::span<const double> Params) const
{
    if (Params.size() < 1)
        return 0;
    return HantushDimlessDrawdown(TD, Params[0]);
}

void THantush::TranslateDimlessParams() { SetDescription(DimLessParams, 0, TxtLeakageFactor); }

void THantush::UpdateMethParams(TVXObjectList &Params, const TMethAssumption &TheAssumptions) const
{
    UpdateLeakyParams(Params, TheAssumptions);
}

// ---------------------------------------------------------------------------
// THantushStorage

THantushStorage::THantushStorage(const QString &AName) : TMethod(AName)
{
    DimLessParams.Add(std::make_unique<TDimLessParam>(QStringLiteral("R/B"), Tr(TxtLeakageFactor), 1));
    DimLessParams.Add(std::make_unique<TDimLessParam>(QStringLiteral("β"), Tr(TxtAquitardBeta), 1));
}

double THantushStorage::Drawdown(double ATime, double AThickness, const TMtx &WellData,
                                 const TVXObjectList &Discharge, const TVXObjectList &Params,
                                 const TMethAssumption &TheAssumptions) const
{
    const double T = MethodParamAt(Params, 0).ValueAs(Units::m2_s);
    const double S = MethodParamAt(Params, 1).Value();
    const double c = MethodParamAt(Params, 4).ValueAs(Units::s);
    const double SAquitard = MethodParamAt(Params, 5).Value();
    const bool partial = TheAssumptions.WellPenetrating() != wpFully;
    const double KD = partial ? AnisotropyRatio(Params, 2, TheAssumptions) : 1.0;
    return SumWellsWithHantushTerm(ATime, AThickness, WellData, Discharge, partial, T, KD,
                                   [&](double r, double q, double dt) {
                                       return HantushStorageStepDrawdown(T, S, r, q, dt, c, SAquitard);
                                   });
}

double THantushStorage::DimLessDrawdown(double TD, std::span<const double> Params) const
{
    if (Params.size() < 2)
        return 0;
    // The order is reversed on purpose: Params holds r/B first, the routine takes beta first.
    // {0.5, 0.1} means beta = 0.1 and rB = 0.5.
    return HantushStorageDimlessDrawdown(TD, Params[1], Params[0]);
}

void THantushStorage::TranslateDimlessParams()
{
    // The indices follow the order in which the constructor added the parameters.
    SetDescription(DimLessParams, 0, TxtLeakageFactor);
    SetDescription(DimLessParams, 1, TxtAquitardBeta);
}

void THantushStorage::UpdateMethParams(TVXObjectList &Params, const TMethAssumption &TheAssumptions) const
{
    UpdateLeakyParams(Params, TheAssumptions);
}
