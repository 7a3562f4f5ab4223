/*
 * Computes drawdown in fractured aquifers, once for a double-porosity model and once for Moench's
 * blocks with fracture skin. Each Drawdown reads its parameters by fixed position, takes the
 * distance from the well data and hands a step formula to SuperposeSteps, all within
 * GuardedDrawdown. The dimensionless curves take another path: they receive bare numbers in the
 * order in which the constructor registered them and call the type curve directly. A change to
 * that order therefore has to be made in the constructor, the text array and DimLessDrawdown
 * together.
 */
#include "solutions/fracture_methods.h"

#include <QCoreApplication>

#include "model/units.h"
#include "solutions/guarded_drawdown.h"
#include "solutions/laplace_solutions.h"
#include "solutions/wellbore_methods.h"

namespace {

const char *const SigmaText = QT_TRANSLATE_NOOP("TMethod", "Ratio S(Matrix)/S(Fissures), must be >1");
const char *const InterporosityText =
    QT_TRANSLATE_NOOP("TMethod", "Interporosity flow coefficient, typical range 0.0001-5");
const char *const FractureSkinText = QT_TRANSLATE_NOOP("TMethod", "Dimensionless Fracture Skin");
const char *const DistanceText = QT_TRANSLATE_NOOP("TMethod", "Dimensionless Distance r/rw (>=1)");

// Same order as the AddDimLessParam calls of the constructors: TranslateDimLessDescriptions is
// given no names, just the array.
const char *const DoublePorosityTexts[] = {SigmaText, InterporosityText};
const char *const MoenchTexts[] = {SigmaText, InterporosityText, FractureSkinText, DistanceText};

} // namespace

TDoublePorosity::TDoublePorosity(const QString &AName) : TMethod(AName)
{
    FUsesWeeksCorrection = false;
    fIsPredictable = true;
    // The order of registration fixes the indices in DimLessDrawdown: σ is Params[0] and Λ is
    // Params[1].
    AddDimLessParam(*this, QStringLiteral("σ"), SigmaText, 100);
    AddDimLessParam(*this, QStringLiteral("Λ"), InterporosityText, 1);
}

double TDoublePorosity::Drawdown(double ATime, double AThickness, const TMtx &WellData,
                                 const TVXObjectList &Discharge, const TVXObjectList &Params,
                                 const TMethAssumption &TheAssumptions) const
{
    return GuardedDrawdown([&] {
        // T is converted to m²/s to agree with the SI rates and times; the other three are
        // dimensionless and are taken as they are.
        const double T = MethodParamAt(Params, 0).ValueAs(Units::m2_s);
        const double S = MethodParamAt(Params, 1).Value();
        const double sigma = MethodParamAt(Params, 2).Value();
        const double lambda = MethodParamAt(Params, 3).Value();
        // Written as 0.0 because the lambda's return type is deduced, so both returns must be
        // double.
        if (TheAssumptions.WellPenetrating() != wpFully)
            return 0.0;
        const double r = WellDataAt(WellData, 1, WellDataCol::Distance);
        return SuperposeSteps(ATime, DischargeSteps(Discharge, 1), [&](double q, double dt) {
            // The interporosity coefficient follows q and dt here. All arguments are doubles, so
            // the compiler would not notice a swap.
            return DoublePorosityStepDrawdown(T, S, r, sigma, q, dt, lambda, AThickness);
        });
    });
}

double TDoublePorosity::DimLessDrawdown(double TD, std::span<const double> Params) const
{
    // Indexing a span beyond its size is undefined behaviour and raises nothing that could be
    // caught, so the size is tested first.
    if (Params.size() < 2)
        return 0;
    return DoublePorosityDimlessDrawdown(TD, Params[0], Params[1]);
}

void TDoublePorosity::TranslateDimlessParams() { TranslateDimLessDescriptions(*this, DoublePorosityTexts); }

void TDoublePorosity::UpdateMethParams(TVXObjectList & /*Params*/, const TMethAssumption & /*TheAssumptions*/) const
{
}

// ---------------------------------------------------------------------------

TMoenchDoublePorosity::TMoenchDoublePorosity(const QString &AName) : TMethod(AName)
{
    FUsesWeeksCorrection = false;
    fIsPredictable = true;
    AddDimLessParam(*this, QStringLiteral("σ"), SigmaText, 100);
    AddDimLessParam(*this, QStringLiteral("γ"), InterporosityText, 1);
    AddDimLessParam(*this, QStringLiteral("SF"), FractureSkinText, 1);
    // RD = 1 is the well face, where times relative to the distance and to the well radius
    // coincide.
    AddDimLessParam(*this, QStringLiteral("RD"), DistanceText, 1);
}

double TMoenchDoublePorosity::M(double tD, double rD, double sigma, double gamma, double SF) const
{
    // Any geometry other than bgSlab counts as spheres, and any flow state other than fsTransient
    // as pseudo-steady exchange.
    const bool slab = BlockGeometry() == bgSlab;
    if (FlowState() == fsTransient)
        return slab ? MoenchSlabTransientDimlessDrawdown(tD, rD, sigma, gamma, SF)
                    : MoenchSphereTransientDimlessDrawdown(tD, rD, sigma, gamma, SF);
    return slab ? MoenchSlabSteadyDimlessDrawdown(tD, rD, sigma, gamma, SF)
                : MoenchSphereSteadyDimlessDrawdown(tD, rD, sigma, gamma, SF);
}

double TMoenchDoublePorosity::Drawdown(double ATime, double AThickness, const TMtx &WellData,
                                       const TVXObjectList &Discharge, const TVXObjectList &Params,
                                       const TMethAssumption &TheAssumptions) const
{
    // The prototype's two choices are read once, so that every step of this
    // call uses the same solution.
    const TFlowState flowState = FlowState();
    const TBlockGeometry geometry = BlockGeometry();
    return GuardedDrawdown([&] {
        const double T = MethodParamAt(Params, 0).ValueAs(Units::m2_s);
        const double S = MethodParamAt(Params, 1).Value();
        const double sigma = MethodParamAt(Params, 2).Value();
        const double gamma = MethodParamAt(Params, 3).Value();
        const double SF = MethodParamAt(Params, 4).Value();
        if (TheAssumptions.WellPenetrating() != wpFully)
            return 0.0;
        const double r = WellDataAt(WellData, 1, WellDataCol::Distance);
        // The radius is needed besides the distance because this solution scales time by r_w² and
        // distance by r_w.
        const double rw = WellDataAt(WellData, 1, WellDataCol::Radius);
        return SuperposeSteps(ATime, DischargeSteps(Discharge, 1), [&](double q, double dt) {
            return MoenchStepDrawdown(T, S, r, rw, sigma, q, dt, gamma, SF, AThickness, flowState, geometry);
        });
    });
}

double TMoenchDoublePorosity::DimLessDrawdown(double TD, std::span<const double> Params) const
{
    if (Params.size() < 4)
        return 0;
    const double RD = Params[3];
    // M expects time relative to the well radius, and (r/r_w)² = RD² converts it: TD = 0.5 at RD =
    // 10 becomes tD = 50.
    return M(TD * RD * RD, RD, Params[0], Params[1], Params[2]);
}

void TMoenchDoublePorosity::TranslateDimlessParams() { TranslateDimLessDescriptions(*this, MoenchTexts); }

void TMoenchDoublePorosity::UpdateMethParams(TVXObjectList & /*Params*/,
                                             const TMethAssumption & /*TheAssumptions*/) const
{
}
