#include "analysis/analysis_init.h"

#include <mutex>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"

void InitAnalysisUnits()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterAnalysisDatalistClasses();
        RegisterAnalysisClasses();
    });
}
