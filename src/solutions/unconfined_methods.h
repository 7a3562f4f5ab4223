#pragma once
// Unconfined-aquifer solutions with delayed yield from the water table:
// Boulton's empirical drainage, pumped at stepwise constant rates from any
// number of wells, with Hantush's partial-penetration term.
#include "solutions/method.h"

// Parameters (added by the catalogue): 0 "T" transmissivity, 1 "SY" specific
// yield, 2 "PHI" drainage factor, 3 "SY/S" ratio of specific yield to elastic
// storage, 4 "P" distance factor of the image well. Type curves: σ = S/Sy and
// φ.
class TBoulton : public TMethod {
    RAVELIN_CLASS_NAME(TBoulton)
public:
    explicit TBoulton(const QString &AName);

    // Partial penetration adds Hantush's term with Kv/Kh = 1: the method has
    // no anisotropy parameter.
    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                    const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
    // Params = {σ, φ} at TD = T·t/(S·r²); 0 with fewer than two values.
    double DimLessDrawdown(double TD, std::span<const double> Params) const override;
    void TranslateDimlessParams() override;
    // "P" visible for a bounded aquifer.
    void UpdateMethParams(TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
};
