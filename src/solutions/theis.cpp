/*
 * Adds up the drawdown that the pumping wells in rows 1 onward of the well matrix cause at the
 * observation well in row 0, each with its own discharge steps and, where penetration is partial,
 * Hantush's term. TJacobCorrection takes that total and corrects it for the reduced saturated
 * thickness.
 */
#include "solutions/theis.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "model/units.h"
#include "solutions/laplace_solutions.h"
#include "solutions/partial_penetration.h"

double TTheis::Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                        const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const
{
    const double T = MethodParamAt(Params, 0).ValueAs(Units::m2_s);
    const double S = MethodParamAt(Params, 1).Value();
    const bool partial = TheAssumptions.WellPenetrating() != wpFully;
    // An empty matrix has no row 0 to read; the loop then does not run and the result is 0.
    const double ownRadius = WellData.rows() > 0 ? WellData(0, WellDataCol::Distance) : 0;

    double s = 0;
    for (Eigen::Index k = 1; k < WellData.rows(); ++k) {
        const TMtx &steps = DischargeSteps(Discharge, k);
        const double r = WellData(k, WellDataCol::Distance);
        // The distances are compared exactly, so a well that differs from row 0 only in the last
        // digit still takes the Hantush branch.
        if (!partial || r == ownRadius) {
            s += SuperposeSteps(ATime, steps, [&](double q, double dt) { return TheisStepDrawdown(T, S, r, q, dt); });
            continue;
        }
        // Hantush's late-time term does not depend on time: evaluated once per
        // pumping well and added to every step that has begun.
        const double KD =
            TheAssumptions.AquiferIsotropy() == aiAnisotropicVertical ? MethodParamAt(Params, 2).Value() : 1.0;
        const double b = AThickness;
        // For r = 10, b = 20 and KD = 0.25 this is 0.5 · 0.5 = 0.25.
        const double a = r / b * std::sqrt(KD);
        const double d = WellData(k, WellDataCol::ScreenTop);
        const double l = WellData(k, WellDataCol::ScreenBottom);
        const double dObs = WellData(0, WellDataCol::ScreenTop);
        const double lObs = WellData(0, WellDataCol::ScreenBottom);
        // Equal depths mean an observation point; the screen formula would divide by lObs − dObs =
        // 0.
        const double f = dObs != lObs ? PartialPenetrationObsWell(a, dObs, l, d, lObs, b)
                                      : PartialPenetrationPiezometer(a, dObs, l, d, b);
        s += SuperposeSteps(ATime, steps, [&](double q, double dt) {
            // f is dimensionless and adds to the well function W(u), hence the same factor
            // q/(4πT).
            return TheisStepDrawdown(T, S, r, q, dt) + q / (4 * std::numbers::pi * T) * f;
        });
    }
    return s;
}

double TTheis::DimLessDrawdown(double TD, std::span<const double> /*Params*/) const
{
    return TheisDimlessDrawdown(TD);
}

// Sets visibility only. Drawdown tests the isotropy itself and does not look at these flags.
void TTheis::UpdateMethParams(TVXObjectList &Params, const TMethAssumption &TheAssumptions) const
{
    MethodParamAt(Params, 1).SetVisible(true);
    MethodParamAt(Params, 2).SetVisible(TheAssumptions.AquiferIsotropy() == aiAnisotropicVertical);
    MethodParamAt(Params, 3).SetVisible(TheAssumptions.AquiferExtent() != aeInfinite);
}

TJacobCorrection::TJacobCorrection(const QString &AName) : TTheis(AName) { FAssumption->SetAquiferType(atUnconfined); }

double TJacobCorrection::Drawdown(double ATime, double AThickness, const TMtx &WellData,
                                  const TVXObjectList &Discharge, const TVXObjectList &Params,
                                  const TMethAssumption &TheAssumptions) const
{
    const double b = AThickness;
    // Written as a negation so that a NaN thickness also ends here.
    if (!(b > 0))
        return 0;
    // The correction is not linear in s, so it is applied once to the total of all wells and
    // steps, not to each contribution.
    const double s = TTheis::Drawdown(ATime, b, WellData, Discharge, Params, TheAssumptions);
    // Above b/2 the drawdown would take more than the saturated thickness
    // allows: no real solution, so not a number rather than a made-up value.
    if (2 * s > b)
        return std::numeric_limits<double>::quiet_NaN();
    // With b = 10 and s = 4.8 the root is √(100 − 96) = 2 and the result 8; at the limit s = 5 it
    // reaches b. A NaN s passes the test above and stays NaN.
    return b - std::sqrt(b * b - 2 * b * s);
}
