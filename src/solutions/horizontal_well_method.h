#pragma once
// The horizontal-well solution: drawdown around a single horizontal pumping
// well in a confined aquifer of finite thickness with vertical anisotropy,
// from the dimensionless pressure ClontsRameyPD.
#include "solutions/method.h"

// Parameters (added by the catalogue): 0 "T" transmissivity, 1 "S" storage
// coefficient, 2 "KV/KH" anisotropy ratio, always used. Dimensionless
// parameters "xD", "yD", "zD", "zwD", "LD" (defaults 0, 0.0005, 0, 0.5, 0.5);
// their descriptions are the names themselves and are not translated.
//
// Drawdown reads the geometry from the well data as the pumping test builds
// it, with L the screen length of the pumping well (row 1, screen-length
// column), which is the length of the horizontal well, and b the thickness:
//   row 0, column HorzXD:  xD, distance along the well's axis / L;
//          column HorzYD:  yD, distance across the well's axis / L;
//          column HorzZD:  zD, difference of the two wells' b values / L;
//          column HorzZwD: zwD, height of the well: b value of the pumping
//                          well / b, or (b − b value) / b when that is
//                          above 0.5;
//          column HorzLD:  LD = L / b.
// The axis frame is the map frame rotated by the well's direction. A
// horizontal observation well lies on the pumping well: xD is its position
// along the well / L, yD the pumping well's radius / L and zD 0. The test
// leaves the five cells at 0 unless it has exactly one pumping well and that
// well is horizontal.
class TClontsRamey : public TMethod {
    RAVELIN_CLASS_NAME(TClontsRamey)
public:
    // No Weeks correction, not offered for predictions.
    explicit TClontsRamey(const QString &AName);

    // Superposition over the rate steps of the only pumping well of
    // Q/(4πT)·DimLessDrawdown(T·t/(S·L²), [xD, yD, zD/√KD, zwD, LD·√KD]),
    // KD = "KV/KH". The assumptions are not read.
    // 0 when the discharge list does not hold exactly one rate matrix, when
    // the well data lack the geometry (no pumping-well row, no geometry
    // columns, L or LD not positive, a value not finite), when KD, T or S is
    // not positive, and when the result is not finite. A missing parameter or
    // a transmissivity unit of another family raises.
    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                    const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
    // Values: xD, yD, zD, zwD, LD; the result is 2·ClontsRameyPD(TD, xD, yD,
    // zD, zwD, LD) with TD = T·t/(S·L²). Fewer than five values give 0.
    double DimLessDrawdown(double TD, std::span<const double> Params) const override;
    // The descriptions are fixed names: nothing to reload.
    void TranslateDimlessParams() override {}
    // Nothing depends on the assumptions.
    void UpdateMethParams(TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
};
