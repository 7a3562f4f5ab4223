#pragma once
// Pumped wells of large diameter: the Papadopulos–Cooper solution with
// well-bore storage, and Agarwal's solution with well-bore storage and skin.
// Both compute the drawdown in the pumped well itself from its screen radius
// r_w and casing radius r_c (row 0 of the well data) and use only the first
// pumping well's rate steps.
#include "solutions/method.h"

// Parameters (added by the catalogue): 0 "T" transmissivity, 1 "SD" well-bore
// storage coefficient. Dimensionless parameter "CD" (default 100).
class TPapadopulos : public TMethod {
    RAVELIN_CLASS_NAME(TPapadopulos)
public:
    // Weeks correction on, not offered for predictions.
    explicit TPapadopulos(const QString &AName);

    // Sum over the rate steps of the first pumping well of
    // Q/(4πT)·sD(T·t/(SD·r_w²), r_c²/(2·SD·r_w²)). Partially penetrating
    // wells add Hantush's term for the distance of the first pumping well
    // (none for the pumping well itself); vertical anisotropy then needs
    // "KV/KH", which the method does not have, so the result is 0. Any failure
    // or a result that is not finite gives 0.
    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                    const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
    // Values: CD. TD = T·t/(S·r_w²). Without a value 0.
    double DimLessDrawdown(double TD, std::span<const double> Params) const override;
    void TranslateDimlessParams() override;
    // Nothing depends on the assumptions.
    void UpdateMethParams(TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
    // The drawdown is the pumped well's own.
    bool PumpedWellOnly() const override { return true; }
};

// Parameters (added by the catalogue): 0 "T" transmissivity, 1 "SD" well-bore
// storage coefficient, 2 "SF" skin factor. Dimensionless parameters "CD"
// (default 100) and "SF" (default 1).
class TAgarwalSkin : public TMethod {
    RAVELIN_CLASS_NAME(TAgarwalSkin)
public:
    // No Weeks correction, not offered for predictions.
    explicit TAgarwalSkin(const QString &AName);

    // Sum over the rate steps of the first pumping well of
    // Q/(4πT)·sD(T·t/(SD·r_w²), r_c²/(2·SD·r_w²), SF). Partially penetrating
    // wells are not handled: 0. Any failure or a result that is not finite
    // gives 0.
    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                    const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
    // Values: CD, SF. TD = T·t/(S·r_w²). With fewer than two values 0.
    double DimLessDrawdown(double TD, std::span<const double> Params) const override;
    void TranslateDimlessParams() override;
    // Nothing depends on the assumptions.
    void UpdateMethParams(TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
    // The drawdown is the pumped well's own.
    bool PumpedWellOnly() const override { return true; }
};

// Helpers shared by the solution classes: appends a dimensionless parameter
// whose description is a translatable text, and reloads the descriptions of a
// method's dimensionless parameters from their source texts in list order.
void AddDimLessParam(TMethod &method, const QString &name, const char *description, double value);
void TranslateDimLessDescriptions(TMethod &method, std::span<const char *const> descriptions);
