#include "app/startup.h"

#include <QApplication>
#include <mutex>

#include "analysis/analysis_init.h"
#include "analysis/specific_yield.h"
#include "analysispage/param_editors.h"
#include "analysispage/qt_analysis_dialogs.h"
#include "app/form_main.h"
#include "app/instance_bus.h"
#include "app/language.h"
#include "app/version.h"
#include "controls/qt_prompts.h"
#include "datapages/dlg_qwl.h"
#include "datapages/logger_import_dlg.h"
#include "mappage/qt_map_dialogs.h"
#include "model/model_init.h"
#include "model/nonvis_module.h"
#include "model/preferences.h"
#include "platform/app_paths.h"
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

int RunMainWindow(QApplication &app, const std::function<void(TFormMain &)> &beforeShow)
{
    ravelin::initApplicationInfo();
    // The shared data folder is written, so it is the user's own copy.
    AppPaths::PrepareDataFolder();
    // Questions from the core are asked with Qt dialogs from here on.
    TQtPrompts prompts;
    SetPrompts(&prompts);
    TQtAnalysisDialogs analysisDialogs;
    SetAnalysisDialogs(&analysisDialogs);
    TQtMapDialogs mapDialogs;
    SetMapDialogs(&mapDialogs);
    SetMultiLayerDialog(&analysisDialogs);
    TQtParamDialogs paramDialogs;
    SetParamDialogs(&paramDialogs);
    SetTypecurveDialog(&paramDialogs);
    TQtLoggerImportServices loggerImport;
    SetLoggerImportServices(&loggerImport);
    TQtQWLDialog qwlDialog;
    SetQWLDialog(&qwlDialog);
    // The language chosen last.
    Languages().RestoreChoice();
    // The picture collections come first: the window's icons, the well
    // sketches of the report pages.
    TNonVisModul nonVisModul;
    NonVisModul = &nonVisModul;
    int result = 0;
    {
        InstanceBus bus;
        TFormMain form(&bus);
        if (beforeShow)
            beforeShow(form);
        form.show();
        form.activateWindow();
        result = app.exec();
    }
    SetQWLDialog(nullptr);
    SetLoggerImportServices(nullptr);
    SetMapDialogs(nullptr);
    SetTypecurveDialog(nullptr);
    SetParamDialogs(nullptr);
    SetMultiLayerDialog(nullptr);
    SetAnalysisDialogs(nullptr);
    SetPrompts(nullptr);
    NonVisModul = nullptr;
    return result;
}
