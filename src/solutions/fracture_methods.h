#pragma once
// Fractured aquifers: the double-porosity solution, and Moench's fracture flow
// with slab or spherical matrix blocks, transient or pseudo-steady exchange
// between blocks and fractures, and a skin on the fracture faces. Both use
// only the first pumping well and decline partially penetrating wells.
#include <atomic>

#include "solutions/method.h"

// Parameters (added by the catalogue): 0 "T" transmissivity, 1 "S" storage
// coefficient, 2 "σ" storage ratio matrix/fissures, 3 "λ" interporosity flow
// coefficient. Dimensionless parameters "σ" (default 100) and "Λ" (default 1).
class TDoublePorosity : public TMethod {
    RAVELIN_CLASS_NAME(TDoublePorosity)
public:
    // No Weeks correction, offered for predictions.
    explicit TDoublePorosity(const QString &AName);

    // Sum over the rate steps of the first pumping well, at its distance r, of
    // Q/(4πT)·sD(T·t/(S·r²), σ, λ). Partially penetrating wells give 0. Any
    // failure or a result that is not finite gives 0.
    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                    const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
    // Values: σ, Λ. With fewer than two values 0.
    double DimLessDrawdown(double TD, std::span<const double> Params) const override;
    void TranslateDimlessParams() override;
    // Nothing depends on the assumptions.
    void UpdateMethParams(TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
};

// Parameters (added by the catalogue): 0 "T" transmissivity, 1 "S" storage
// coefficient, 2 "σ" storage ratio, 3 "γ" interporosity flow coefficient, 4
// "SF" fracture skin. Dimensionless parameters "σ" (100), "γ" (1), "SF" (1) and
// "RD" (1, the distance in well radii). The block geometry and flow state
// choose one of four solutions; the analysis sets them before evaluating.
class TMoenchDoublePorosity : public TMethod {
    RAVELIN_CLASS_NAME(TMoenchDoublePorosity)
public:
    // No Weeks correction, offered for predictions; slabs, transient exchange.
    explicit TMoenchDoublePorosity(const QString &AName);

    // Sum over the rate steps of the first pumping well of
    // Q/(4πT)·M(T·t/(S·r_w²), r/r_w, σ, γ, SF), with r the well's distance and
    // r_w its radius. Partially penetrating wells give 0. Any failure or a
    // result that is not finite gives 0.
    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                    const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
    // Values: σ, γ, SF, RD; TD relative to the distance, T·t/(S·r²), so the
    // solution is evaluated at TD·RD². With fewer than four values 0.
    double DimLessDrawdown(double TD, std::span<const double> Params) const override;
    void TranslateDimlessParams() override;
    // Nothing depends on the assumptions.
    void UpdateMethParams(TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;

    TBlockGeometry BlockGeometry() const { return FBlockGeometry.load(std::memory_order_relaxed); }
    void SetBlockGeometry(TBlockGeometry Value) { FBlockGeometry.store(Value, std::memory_order_relaxed); }
    TFlowState FlowState() const { return FFlowState.load(std::memory_order_relaxed); }
    void SetFlowState(TFlowState Value) { FFlowState.store(Value, std::memory_order_relaxed); }

private:
    // Written by the analysis on the main thread, read by evaluations that may
    // run on the fit thread.
    std::atomic<TBlockGeometry> FBlockGeometry{bgSlab};
    std::atomic<TFlowState> FFlowState{fsTransient};

    // The one of the four solutions that the geometry and flow state select,
    // at tD relative to the well radius.
    double M(double tD, double rD, double sigma, double gamma, double SF) const;
};
