/*
 * Runs the five registration calls a single time per process; a second thread that arrives
 * meanwhile waits until the first has finished them.
 */
#include "model/model_init.h"

#include <mutex>

#include "model/data_correction.h"
#include "model/data_filter.h"
#include "model/data_series.h"
#include "model/water_level.h"
#include "model/well.h"

void InitModelUnits()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterWellClasses();
        RegisterDataSeriesClasses();
        RegisterWaterLevelClasses();
        RegisterDataCorrectionClasses();
        RegisterDataFilterClasses();
    });
}
