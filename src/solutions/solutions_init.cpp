#include "solutions/solutions_init.h"

#include <mutex>

#include "solutions/method_param.h"

void InitSolutionUnits()
{
    static std::once_flag once;
    std::call_once(once, [] { RegisterMethodParamClasses(); });
}
