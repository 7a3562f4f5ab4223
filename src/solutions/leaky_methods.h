#pragma once
// Leaky-aquifer solutions: Hantush's leaky aquifer without aquitard storage
// and with it, pumped at stepwise constant rates from any number of wells,
// with Hantush's partial-penetration term. Also the helpers that every
// method with that term shares (the Boulton solution uses them too).
#include <cmath>
#include <numbers>

#include "solutions/method.h"

// Hantush's late-time term f of a partially penetrating pumping well in row k
// of the well data, seen by the observation well in row 0: the screened-well
// form when the observation screen has a length, the piezometer form (at the
// top of the screen) when its two depths are equal. r' = (r/b)·√KD with KD
// the anisotropy ratio Kv/Kh.
double HantushPartialPenetrationTerm(const TMtx &WellData, Eigen::Index k, double b, double KD);

// The drawdown of all pumping wells (rows 1 .. n of the well data, row k with
// entry k−1 of the discharge list), each the superposition of its rate steps.
// stepDrawdown(r, |ΔQ|, elapsed time) is the solution's drawdown of one step
// at distance r. With partial penetration each step gains
// |ΔQ|/(4πT)·f with f of HantushPartialPenetrationTerm, except for a pumping
// well whose distance equals the observation well's own radius (drawdown in
// the pumping well itself).
template <class TStepFn>
double SumWellsWithHantushTerm(double t, double b, const TMtx &WellData, const TVXObjectList &Discharge,
                               bool partial, double T, double KD, TStepFn &&stepDrawdown)
{
    const double ownRadius = WellData.rows() > 0 ? WellData(0, WellDataCol::Distance) : 0;
    double s = 0;
    for (Eigen::Index k = 1; k < WellData.rows(); ++k) {
        const TMtx &steps = DischargeSteps(Discharge, k);
        const double r = WellData(k, WellDataCol::Distance);
        if (!partial || r == ownRadius) {
            s += SuperposeSteps(t, steps, [&](double q, double dt) { return stepDrawdown(r, q, dt); });
            continue;
        }
        // The term does not depend on time: once per pumping well.
        const double f = HantushPartialPenetrationTerm(WellData, k, b, KD);
        s += SuperposeSteps(t, steps, [&](double q, double dt) {
            return stepDrawdown(r, q, dt) + q / (4 * std::numbers::pi * T) * f;
        });
    }
    return s;
}

// Leaky aquifer whose aquitard stores no water.
// Parameters (added by the catalogue): 0 "T" transmissivity, 1 "S" storage
// coefficient, 2 "KV/KH" anisotropy ratio, 3 "P" distance factor of the image
// well, 4 "c" hydraulic resistance of the aquitard (a time unit).
// Type curves: one dimensionless parameter β = r/B.
class THantush : public TMethod {
    RAVELIN_CLASS_NAME(THantush)
public:
    explicit THantush(const QString &AName);

    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                    const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
    // W(u, β) at TD = T·t/(S·r²) with Params = {β}; 0 without a value.
    double DimLessDrawdown(double TD, std::span<const double> Params) const override;
    void TranslateDimlessParams() override;
    // "KV/KH" visible for vertical anisotropy, "P" for a bounded aquifer.
    void UpdateMethParams(TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
};

// Leaky aquifer with storage in the aquitard.
// Parameters: those of THantush, then 5 "S'" storage coefficient of the
// aquitard. Type curves: two dimensionless parameters, r/B and β.
class THantushStorage : public TMethod {
    RAVELIN_CLASS_NAME(THantushStorage)
public:
    explicit THantushStorage(const QString &AName);

    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                    const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
    // Params = {r/B, β}; 0 with fewer than two values.
    double DimLessDrawdown(double TD, std::span<const double> Params) const override;
    void TranslateDimlessParams() override;
    // As THantush.
    void UpdateMethParams(TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
};

// The vertical anisotropy ratio Kv/Kh of the parameter at index kvkhIndex
// under vertical anisotropy, else 1.
double AnisotropyRatio(const TVXObjectList &Params, int kvkhIndex, const TMethAssumption &TheAssumptions);
