#pragma once
// Unconfined-aquifer solutions with delayed yield from the water table,
// pumped at stepwise constant rates from any number of wells: Boulton's
// empirical drainage with Hantush's partial-penetration term, and Neuman's
// water-table solution with partial penetration built in.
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

// Neuman's water-table aquifer with instantaneous drainage.
// Parameters (added by the catalogue): 0 "T" transmissivity, 1 "SY" specific
// yield, 2 "KV/KH" anisotropy ratio, 3 "SY/S" ratio of specific yield to
// elastic storage, 4 "P" distance factor of the image well. Type curves: γ, β,
// σ and the screen positions ZD1, ZD2, DD, LD.
class TNeuman : public TMethod {
    RAVELIN_CLASS_NAME(TNeuman)
public:
    explicit TNeuman(const QString &AName);

    // Each rate step through NeumanStepDrawdown, which takes the precomputed
    // table for fully penetrating wells when the setting allows it and
    // computes directly otherwise. Kv/Kh is parameter 2 under vertical
    // anisotropy, else 1. With partial penetration the screens of the
    // observation well (row 0) and of each pumping well take part.
    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                    const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
    // Params = {γ, β, σ, ZD1, ZD2, DD, LD} at TD = T·t/(S·r²); 0 with fewer
    // than seven values. The table serves fully penetrating wells with
    // γ ≥ 1e9 when the setting allows it; otherwise, and when the table
    // refuses, the direct solution.
    double DimLessDrawdown(double TD, std::span<const double> Params) const override;
    void TranslateDimlessParams() override;
    // "KV/KH" visible for vertical anisotropy, "P" for a bounded aquifer.
    void UpdateMethParams(TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
};
