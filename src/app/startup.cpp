#include "app/startup.h"

#include <mutex>

#include "analysis/analysis_init.h"
#include "model/model_init.h"
#include "model/preferences.h"
#include "solutions/solutions_init.h"

void InitialiseUnits()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The object-stream registry and the units of measure are tables that
        // build themselves on first use. The chart's rotate cursor is made on
        // first use too: a cursor needs the application object.
        // Stehfest weights, Neuman table, multi-layer class, method catalogue
        // and the classes of parameters and type curves.
        InitSolutionUnits();
        // Settings defaults (fonts, company lines, user fields) and folders.
        InitPreferences();
        // Wells, data series, corrections and filters, then the tests and
        // analyses.
        InitModelUnits();
        InitAnalysisUnits();
    });
}
