/*
 * Runs the registration functions of the tests, analyses, data lists and single test kinds in a
 * fixed sequence behind one static flag. Simultaneous callers wait until the first has finished,
 * so none returns before the classes are registered.
 */
#include "analysis/analysis_init.h"

#include <mutex>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/lugeon_test.h"
#include "analysis/pumptest.h"
#include "analysis/pumptest_prediction.h"
#include "analysis/slugtest.h"
#include "analysis/step_analyses.h"
#include "analysis/test_obj.h"

void InitAnalysisUnits()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterTestClasses();
        RegisterAnalysisClasses();
        RegisterStepAnalysisClasses();
        RegisterAnalysisDatalistClasses();
        RegisterPumptestClasses();
        RegisterPredictionClasses();
        RegisterSlugtestClasses();
        RegisterLugeonTestClasses();
    });
}
