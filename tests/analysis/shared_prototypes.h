#pragma once
// Analyses hand their multi-layer model and their fracture-flow settings to
// the shared method prototypes; tests that change them put the prototypes
// back afterwards so that later tests meet the catalogue as it starts.
#include "solutions/fracture_methods.h"
#include "solutions/hemker_solution.h"
#include "solutions/method_catalogue.h"
#include "solutions/multilayer_methods.h"

inline void RestoreSharedPrototypes()
{
    auto *hemker = dynamic_cast<THemker *>(PumpingMethod(PumpingMethodIndex::Hemker));
    hemker->ChangeModel([](THemkerSolution &hs) { hs.Assign(THemkerSolution::CreateWithData().get()); });
    hemker->CreateParamsFromConceptModel(hemker, Units::m2_s, Units::s);
    auto *moench = dynamic_cast<TMoenchDoublePorosity *>(PumpingMethod(PumpingMethodIndex::MoenchDoublePorosity));
    moench->SetBlockGeometry(bgSlab);
    moench->SetFlowState(fsTransient);
}
