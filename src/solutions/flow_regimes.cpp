#include "solutions/flow_regimes.h"

#include "platform/numeric_guards.h"

TFlowRegimes::TFlowRegimes()
    : States{{{frNone, NaN},
              {frRadial, 0.0},
              {frWellboreStorage, 1.0},
              {frLinear, 0.5},
              {frBilinear, 0.25},
              {frSpherical, -0.5},
              {frCustom, NaN}}}
{
}

double TFlowRegimes::Slope() const
{
    // An enumeration holds any value of its underlying byte; anything beyond
    // the table has no slope.
    return FFlowRegime < FlowRegimeCount ? States[FFlowRegime].Slope : NaN;
}

void TFlowRegimes::SetSlope(double v)
{
    if (FFlowRegime == frCustom)
        States[frCustom].Slope = v;
}
