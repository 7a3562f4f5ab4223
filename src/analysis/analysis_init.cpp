#include "analysis/analysis_init.h"

#include <mutex>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/pumptest.h"
#include "analysis/pumptest_prediction.h"

void InitAnalysisUnits()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterAnalysisDatalistClasses();
        RegisterAnalysisClasses();
        RegisterPumptestClasses();
        RegisterPredictionClasses();
    });
}
