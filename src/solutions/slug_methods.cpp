/*
 * Turns the parameters of a slug test into a head: TCooperSlug and THighK read their parameters by
 * position and scale a dimensionless response by the initial head change that arrives as
 * AThickness. Their DimLessDrawdown gives the unscaled response for type curves. THvorslev and
 * TBouwerRice answer 0 to both calls.
 */
#include "solutions/slug_methods.h"

#include "model/units.h"
#include "solutions/guarded_drawdown.h"
#include "solutions/laplace_solutions.h"
#include "solutions/well_functions.h"
#include "solutions/wellbore_methods.h"

namespace {

// QT_TRANSLATE_NOOP only marks the text for the translation files and yields the plain literal;
// the translated text is set when TranslateDimlessParams runs.
const char *const WellboreStorageText =
    QT_TRANSLATE_NOOP("TMethod", "Typical range 10-100000. Well bore storage coefficient");
const char *const CooperSlugTexts[] = {WellboreStorageText};

} // namespace

TCooperSlug::TCooperSlug(const QString &AName) : TMethod(AName)
{
    FUsesWeeksCorrection = false;
    AddDimLessParam(*this, QStringLiteral("CD"), WellboreStorageText, 100);
    DefaultTypecurveParams = {1, 5, 50, 100000, 1e12, 1e40};
}

double TCooperSlug::Drawdown(double ATime, double AThickness, const TMtx &WellData,
                             const TVXObjectList & /*Discharge*/, const TVXObjectList &Params,
                             const TMethAssumption & /*TheAssumptions*/) const
{
    // The parameter reads stand inside the guard as well, so a missing parameter ends as 0 here,
    // whereas THighK lets that exception through.
    return GuardedDrawdown([&] {
        const double T = MethodParamAt(Params, 0).ValueAs(Units::m2_s);
        const double S = MethodParamAt(Params, 1).Value();
        const double rw = WellDataAt(WellData, 0, WellDataCol::Radius);
        const double rc = WellDataAt(WellData, 0, WellDataCol::CasingRadius);
        // For T = 1e-4 m²/s, S = 1e-3, rw = 0.1 m, rc = 0.05 m and t = 100 s the dimensionless
        // time is 0.01/1e-5 = 1000 and the storage coefficient 0.0025/2e-5 = 125.
        return CooperSlugHead(T, S, rw, rc, ATime, AThickness);
    });
}

double TCooperSlug::DimLessDrawdown(double TD, std::span<const double> Params) const
{
    // The size is tested first because Params[0] on an empty span is undefined.
    if (Params.size() < 1)
        return 0;
    return CooperSlugDimlessHead(TD, Params[0]);
}

void TCooperSlug::TranslateDimlessParams() { TranslateDimLessDescriptions(*this, CooperSlugTexts); }

void TCooperSlug::UpdateMethParams(TVXObjectList & /*Params*/, const TMethAssumption & /*TheAssumptions*/) const {}

// ---------------------------------------------------------------------------

double THighK::Drawdown(double ATime, double AThickness, const TMtx & /*WellData*/,
                        const TVXObjectList & /*Discharge*/, const TVXObjectList &Params,
                        const TMethAssumption & /*TheAssumptions*/) const
{
    // Both parameters are read before the time is tested, so a missing one raises at every time,
    // also before the slug.
    const double tDPerSecond = MethodParamAt(Params, 0).Value();
    const double CD = MethodParamAt(Params, 1).Value();
    // Before the slug the head has not changed; the oscillation run backwards
    // in time would grow without bound.
    if (ATime < 0)
        return 0;
    // With a factor of 0.5 per second, t = 10 s gives a dimensionless time of 5.
    return AThickness * SlugOscillation(tDPerSecond * ATime, CD);
}

double THighK::DimLessDrawdown(double TD, std::span<const double> Params) const
{
    // Before the slug the head has not changed, as in Drawdown.
    if (Params.size() < 1 || TD < 0)
        return 0;
    // TD is already dimensionless, so the factor of parameter 0 plays no part and the first value
    // here is the damping.
    return SlugOscillation(TD, Params[0]);
}

void THighK::UpdateMethParams(TVXObjectList & /*Params*/, const TMethAssumption & /*TheAssumptions*/) const {}

// ---------------------------------------------------------------------------

double THvorslev::Drawdown(double /*ATime*/, double /*AThickness*/, const TMtx & /*WellData*/,
                           const TVXObjectList & /*Discharge*/, const TVXObjectList & /*Params*/,
                           const TMethAssumption & /*TheAssumptions*/) const
{
    return 0;
}

double THvorslev::DimLessDrawdown(double /*TD*/, std::span<const double> /*Params*/) const { return 0; }

void THvorslev::UpdateMethParams(TVXObjectList & /*Params*/, const TMethAssumption & /*TheAssumptions*/) const {}

// TDagan inherits this and the two functions below, so a change here reaches it as well.
double TBouwerRice::Drawdown(double /*ATime*/, double /*AThickness*/, const TMtx & /*WellData*/,
                             const TVXObjectList & /*Discharge*/, const TVXObjectList & /*Params*/,
                             const TMethAssumption & /*TheAssumptions*/) const
{
    return 0;
}

double TBouwerRice::DimLessDrawdown(double /*TD*/, std::span<const double> /*Params*/) const { return 0; }

void TBouwerRice::UpdateMethParams(TVXObjectList & /*Params*/, const TMethAssumption & /*TheAssumptions*/) const {}
