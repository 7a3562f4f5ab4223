#pragma once
// The Theis solution for a confined aquifer of infinite extent pumped at
// stepwise constant rates, with Hantush's partial-penetration term and image
// wells for bounded aquifers; and Theis with Jacob's correction for the
// reduced saturated thickness of an unconfined aquifer.
#include "solutions/method.h"

// Parameters (added by the catalogue): 0 "T" transmissivity, 1 "S" storage
// coefficient, 2 "KV/KH" anisotropy ratio, 3 "P" distance factor of the image
// well. The type curve has no dimensionless parameter.
class TTheis : public TMethod {
    RAVELIN_CLASS_NAME(TTheis)
public:
    using TMethod::TMethod;

    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                    const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
    // W(1/(4·TD)) by the Stehfest inversion; the parameter values are unused.
    double DimLessDrawdown(double TD, std::span<const double> Params) const override;
    // "S" visible; "KV/KH" visible for vertical anisotropy; "P" visible for a
    // bounded aquifer.
    void UpdateMethParams(TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
};

// Theis with Jacob's correction: b − √(b² − 2·b·s) of the Theis drawdown s and
// the thickness b. The default assumption is an unconfined aquifer.
class TJacobCorrection : public TTheis {
    RAVELIN_CLASS_NAME(TJacobCorrection)
public:
    explicit TJacobCorrection(const QString &AName);

    // 0 when the thickness is missing or not positive. NaN when the Theis
    // drawdown exceeds b/2, where the correction has no real value; the
    // caller reports it.
    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                    const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
};
