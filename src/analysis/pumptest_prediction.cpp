/*
 * Sets up a prediction with its first analysis, optional pumping well and observation wells, and
 * registers it for streaming.
 */
#include "analysis/pumptest_prediction.h"

#include "model/data_series.h"

// Added here because Kind() called during the base constructor would not yet reach this class's
// override.
TPumptestPrediction::TPumptestPrediction() : TPumptest(TNoAnalysis{}) { AddFirstAnalysis(); }

TPumptestPrediction::TPumptestPrediction(TWell *APumpwell) : TPumptestPrediction()
{
    AddPumpwell(APumpwell);
    DischargeWaterlevel()->SetWell(APumpwell);
}

void TPumptestPrediction::InitDatalists()
{
    if (!FWellList)
        return;
    // Pumping wells are not filtered out here; entries that are not wells are skipped.
    for (TObject *item : *FWellList)
        if (auto *well = dynamic_cast<TWell *>(item))
            AddObsWell(well);
}

void RegisterPredictionClasses()
{
    RegisterStreamClass<TPumptestPrediction>(QStringLiteral("Read"), QStringLiteral("Write"));
}
