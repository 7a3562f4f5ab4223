/*
 * Fits two solutions for wells of large diameter to the method interface. Each Drawdown reads its
 * parameters by position, takes the radii from row 0 of the well data and hands a one-step formula
 * to SuperposeSteps, which sums it over the discharge steps. The dimensionless entry points skip
 * the wells and evaluate the solution straight from the values passed in. Parameter positions tie
 * the parts together: the constructors, the text arrays and the DimLessDrawdown methods must keep
 * the same order.
 */
#include "solutions/wellbore_methods.h"

#include <QCoreApplication>
#include <algorithm>
#include <memory>
#include <numbers>

#include "model/units.h"
#include "solutions/guarded_drawdown.h"
#include "solutions/laplace_solutions.h"
#include "solutions/partial_penetration.h"

namespace {

// The macro only marks the text for extraction; the lookup happens later through translate. The
// context "TMethod" must be the same in both places, or the lookup misses and the source text is
// shown.
const char *const WellboreStorageText =
    QT_TRANSLATE_NOOP("TMethod", "Typical range 10-100000. Well bore storage coefficient");
const char *const SkinFactorText = QT_TRANSLATE_NOOP("TMethod", "Skin factor");

// Entry i describes dimensionless parameter i, so each array must follow the order of the
// AddDimLessParam calls in its constructor.
const char *const PapadopulosTexts[] = {WellboreStorageText};
const char *const AgarwalTexts[] = {WellboreStorageText, SkinFactorText};

} // namespace

// The description is translated once, in the language active at the call. After a language change
// it stays as it is until TranslateDimLessDescriptions reloads it.
void AddDimLessParam(TMethod &method, const QString &name, const char *description, double value)
{
    method.DimLessParams.Add(
        std::make_unique<TDimLessParam>(name, QCoreApplication::translate("TMethod", description), value));
}

void TranslateDimLessDescriptions(TMethod &method, std::span<const char *const> descriptions)
{
    // The shorter list sets the limit, so a surplus text is ignored and a surplus parameter keeps
    // its description. An entry that is not a TDimLessParam is skipped but still uses up its text.
    const int n = std::min(method.DimLessParams.Count(), static_cast<int>(descriptions.size()));
    for (int i = 0; i < n; ++i)
        if (auto *p = method.DimLessParams.ItemAs<TDimLessParam>(i))
            p->SetDescription(QCoreApplication::translate("TMethod", descriptions[i]));
}

// ---------------------------------------------------------------------------

TPapadopulos::TPapadopulos(const QString &AName) : TMethod(AName)
{
    FUsesWeeksCorrection = true;
    fIsPredictable = false;
    // This value belongs to the dimensionless curves. Drawdown never reads it and works from SD
    // and the two radii instead.
    AddDimLessParam(*this, QStringLiteral("CD"), WellboreStorageText, 100);
}

double TPapadopulos::Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                              const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const
{
    return GuardedDrawdown([&] {
        // Transmissivity is converted to m²/s whatever unit the user picked; SD has no unit and is
        // taken as stored.
        const double T = MethodParamAt(Params, 0).ValueAs(Units::m2_s);
        const double SD = MethodParamAt(Params, 1).Value();
        const double rw = WellDataAt(WellData, 0, WellDataCol::Radius);
        const double rc = WellDataAt(WellData, 0, WellDataCol::CasingRadius);
        const TMtx &steps = DischargeSteps(Discharge, 1);
        const auto step = [&](double q, double dt) { return PapadopulosStepDrawdown(T, SD, rw, rc, q, dt); };
        // Full penetration returns before the layer thickness, the distances and the screens are
        // read, so these do not affect that case.
        if (TheAssumptions.WellPenetrating() == wpFully)
            return SuperposeSteps(ATime, steps, step);

        // The anisotropy ratio is looked up first: the method has no "KV/KH",
        // so vertical anisotropy ends here with 0.
        const double KD =
            TheAssumptions.AquiferIsotropy() == aiAnisotropicVertical ? MethodParamAt(Params, 2).Value() : 1.0;
        const double r = WellDataAt(WellData, 1, WellDataCol::Distance);
        // Row 0 is the well whose drawdown is wanted, row 1 the first pumping well. Equal
        // distances mean both are the same well, which gets the plain sum without the Hantush
        // term.
        if (r == WellDataAt(WellData, 0, WellDataCol::Distance))
            return SuperposeSteps(ATime, steps, step);
        // Hantush's late-time term does not depend on time: evaluated once and
        // added, scaled by the step's rate, to every step that has begun.
        const double b = AThickness;
        // Distance relative to thickness, stretched by the anisotropy ratio: r = 10 and b = 20
        // with KD = 1 give a = 0.5.
        const double a = r / b * std::sqrt(KD);
        const double d = WellDataAt(WellData, 1, WellDataCol::ScreenTop);
        const double l = WellDataAt(WellData, 1, WellDataCol::ScreenBottom);
        const double dObs = WellDataAt(WellData, 0, WellDataCol::ScreenTop);
        const double lObs = WellDataAt(WellData, 0, WellDataCol::ScreenBottom);
        // A screen whose top equals its bottom has no length, so it is treated as a point at depth
        // dObs; otherwise both ends of the screen enter the term.
        const double f = dObs != lObs ? PartialPenetrationObsWell(a, dObs, l, d, lObs, b)
                                      : PartialPenetrationPiezometer(a, dObs, l, d, b);
        // The factor f is shared by the steps and only the rate scales it: q = 0.01 m³/s and T =
        // 0.01 m²/s add about 0.0796·f.
        return SuperposeSteps(ATime, steps,
                              [&](double q, double dt) { return step(q, dt) + q / (4 * std::numbers::pi * T) * f; });
    });
}

double TPapadopulos::DimLessDrawdown(double TD, std::span<const double> Params) const
{
    if (Params.size() < 1)
        return 0;
    return PapadopulosDimlessDrawdown(TD, Params[0]);
}

void TPapadopulos::TranslateDimlessParams() { TranslateDimLessDescriptions(*this, PapadopulosTexts); }

void TPapadopulos::UpdateMethParams(TVXObjectList & /*Params*/, const TMethAssumption & /*TheAssumptions*/) const {}

// ---------------------------------------------------------------------------

TAgarwalSkin::TAgarwalSkin(const QString &AName) : TMethod(AName)
{
    FUsesWeeksCorrection = false;
    fIsPredictable = false;
    // CD must be added before SF, since DimLessDrawdown takes Params[0] as CD and Params[1] as SF.
    AddDimLessParam(*this, QStringLiteral("CD"), WellboreStorageText, 100);
    AddDimLessParam(*this, QStringLiteral("SF"), SkinFactorText, 1);
}

double TAgarwalSkin::Drawdown(double ATime, double /*AThickness*/, const TMtx &WellData,
                              const TVXObjectList &Discharge, const TVXObjectList &Params,
                              const TMethAssumption &TheAssumptions) const
{
    return GuardedDrawdown([&] {
        const double T = MethodParamAt(Params, 0).ValueAs(Units::m2_s);
        const double SD = MethodParamAt(Params, 1).Value();
        const double SF = MethodParamAt(Params, 2).Value();
        // The return type of the lambda is deduced, so this must be 0.0: an int 0 would clash with
        // the double returned below and not compile.
        if (TheAssumptions.WellPenetrating() != wpFully)
            return 0.0;
        const double rw = WellDataAt(WellData, 0, WellDataCol::Radius);
        const double rc = WellDataAt(WellData, 0, WellDataCol::CasingRadius);
        return SuperposeSteps(ATime, DischargeSteps(Discharge, 1),
                              [&](double q, double dt) { return AgarwalSkinStepDrawdown(T, SD, rw, rc, q, dt, SF); });
    });
}

double TAgarwalSkin::DimLessDrawdown(double TD, std::span<const double> Params) const
{
    if (Params.size() < 2)
        return 0;
    return AgarwalSkinDimlessDrawdown(TD, Params[0], Params[1]);
}

void TAgarwalSkin::TranslateDimlessParams()
{
    // The base class runs first, so the texts set afterwards are the ones that remain.
    TMethod::TranslateDimlessParams();
    TranslateDimLessDescriptions(*this, AgarwalTexts);
}

void TAgarwalSkin::UpdateMethParams(TVXObjectList & /*Params*/, const TMethAssumption & /*TheAssumptions*/) const {}
