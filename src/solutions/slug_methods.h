#pragma once
// Slug-test solutions. Their Drawdown receives the test's initial head change
// H0 [m] in place of the aquifer thickness and a one-row well matrix of the
// tested well (columns 0 to 5: 0, screen top, screen bottom, full-penetration
// flag, effective radius r_w, casing radius r_c); there is no discharge list.
// The result is the head [m] in the same sense as H0.
//
// Hvorslev, Bouwer & Rice and Dagan are straight-line methods: the slug test
// computes the conductivity from a line fitted to its data, and these classes
// only carry the parameters; they draw no model curve.
#include "solutions/method.h"

// Cooper, Bredehoeft and Papadopulos: head recovery after an instantaneous
// slug in a confined aquifer. Parameters (added by the catalogue): 0 "T"
// transmissivity, 1 "S" storage coefficient. Dimensionless parameter "CD"
// (default 100); default type curves for CD = 1, 5, 50, 1e5, 1e12, 1e40.
class TCooperSlug : public TMethod {
    RAVELIN_CLASS_NAME(TCooperSlug)
public:
    // No Weeks correction.
    explicit TCooperSlug(const QString &AName);

    // H0 at t = 0; else H0·hD(T·t/(S·r_w²), r_c²/(2·S·r_w²)), 0 before the
    // slug (t < 0). Any failure or a result that is not finite gives 0.
    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                    const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
    // Values: CD. TD = T·t/(S·r_w²). Without a value 0.
    double DimLessDrawdown(double TD, std::span<const double> Params) const override;
    void TranslateDimlessParams() override;
    // Nothing depends on the assumptions.
    void UpdateMethParams(TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
};

// Butler's oscillating response of a high-conductivity aquifer. Parameters
// (added by the catalogue): 0 "tD/t" factor from time [s] to dimensionless
// time, 1 "CD" damping factor. No dimensionless parameters.
class THighK : public TMethod {
    RAVELIN_CLASS_NAME(THighK)
public:
    using TMethod::TMethod;

    // H0·SlugOscillation(tD/t · t, CD); 0 before the slug (t < 0). The well
    // data are not read. A missing parameter raises EListError.
    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                    const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
    // SlugOscillation(TD, first value); without a value 0.
    double DimLessDrawdown(double TD, std::span<const double> Params) const override;
    // Nothing depends on the assumptions.
    void UpdateMethParams(TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
};

// Hvorslev's straight-line method. Parameters (added by the catalogue): 0 "K"
// hydraulic conductivity, 1 "BX". No model curve: both drawdowns are 0.
class THvorslev : public TMethod {
    RAVELIN_CLASS_NAME(THvorslev)
public:
    using TMethod::TMethod;

    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                    const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
    double DimLessDrawdown(double TD, std::span<const double> Params) const override;
    void UpdateMethParams(TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
};

// Bouwer and Rice's straight-line method; parameters as Hvorslev. No model
// curve: both drawdowns are 0.
class TBouwerRice : public TMethod {
    RAVELIN_CLASS_NAME(TBouwerRice)
public:
    using TMethod::TMethod;

    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                    const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
    double DimLessDrawdown(double TD, std::span<const double> Params) const override;
    void UpdateMethParams(TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
};

// The straight-line method with Dagan's shape factor, which the slug test
// computes; everything else as Bouwer and Rice.
class TDagan : public TBouwerRice {
    RAVELIN_CLASS_NAME(TDagan)
public:
    using TBouwerRice::TBouwerRice;
};
