#pragma once
// The flow regimes of the diagnostic plot with the log-log slope of the
// drawdown derivative that each one shows. The analysis owns one table and
// the analysis page draws the slope line of the current regime. Not stored.
#include <array>
#include <cstdint>

#include "model/object_stream.h"

enum TFlowRegime : std::uint8_t {
    frNone = 0,
    frRadial = 1,
    frWellboreStorage = 2,
    frLinear = 3,
    frBilinear = 4,
    frSpherical = 5,
    frCustom = 6
};
inline constexpr int FlowRegimeCount = 7;

class TFlowRegimes : public TObject {
    RAVELIN_CLASS_NAME(TFlowRegimes)
public:
    struct TState {
        TFlowRegime Regime;
        double Slope;
    };

    // The slopes: none NaN, radial 0, well-bore storage 1, linear 0.5,
    // bilinear 0.25, spherical −0.5, custom NaN; the current regime is none.
    TFlowRegimes();

    TFlowRegime FlowRegime() const { return FFlowRegime; }
    void SetFlowRegime(TFlowRegime v) { FFlowRegime = v; }
    // The slope of the current regime.
    double Slope() const;
    // Stores the slope of the custom regime while it is the current one; for
    // every other regime a written slope is ignored.
    void SetSlope(double v);

    // One entry per regime, in enumeration order.
    std::array<TState, FlowRegimeCount> States;

private:
    TFlowRegime FFlowRegime = frNone;
};
