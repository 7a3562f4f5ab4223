#include "solutions/solutions_init.h"

#include <mutex>

#include "solutions/hemker_solution.h"
#include "solutions/laplace_solutions.h"
#include "solutions/method_catalogue.h"
#include "solutions/method_param.h"
#include "solutions/neuman_table.h"
#include "solutions/typecurves.h"

void InitSolutionUnits()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The Stehfest weights first: the Neuman table is computed with them.
        initAnalytics();
        (void)NeumanTableInstance();
        RegisterMultiLayerClasses();
        // One prototype of every method; read-only from here on. Then the
        // classes of parameters, assumptions and type curves.
        CreateMethodCatalogue();
        RegisterMethodParamClasses();
        RegisterTypecurveClasses();
    });
}
