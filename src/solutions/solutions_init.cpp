#include "solutions/solutions_init.h"

#include <mutex>

#include "solutions/hemker_solution.h"
#include "solutions/method_param.h"

void InitSolutionUnits()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterMethodParamClasses();
        RegisterMultiLayerClasses();
    });
}
