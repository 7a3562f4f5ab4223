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
#include "platform/modal_guard.h"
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

// The services come first and go last: the window and its dialogs use them
// from their constructors to their destructors.
struct TMainWindowSession::TParts {
    TQtPrompts Prompts;
    TQtAnalysisDialogs AnalysisDialogs;
    TQtMapDialogs MapDialogs;
    TQtParamDialogs ParamDialogs;
    TQtLoggerImportServices LoggerImport;
    TQtQWLDialog QWLDialog;
    TNonVisModul NonVisModul;
    std::unique_ptr<InstanceBus> Bus;
    std::unique_ptr<TFormMain> Form;
};

TMainWindowSession::TMainWindowSession() : FParts(std::make_unique<TParts>())
{
    ravelin::initApplicationInfo();
    // The shared data folder is written, so it is the user's own copy.
    AppPaths::PrepareDataFolder();
    // Questions from the core are asked with Qt dialogs from here on.
    TParts &p = *FParts;
    SetPrompts(&p.Prompts);
    SetAnalysisDialogs(&p.AnalysisDialogs);
    SetMapDialogs(&p.MapDialogs);
    SetMultiLayerDialog(&p.AnalysisDialogs);
    SetParamDialogs(&p.ParamDialogs);
    SetTypecurveDialog(&p.ParamDialogs);
    SetLoggerImportServices(&p.LoggerImport);
    SetQWLDialog(&p.QWLDialog);
    // The language chosen last.
    Languages().RestoreChoice();
    // The picture collections come first: the window's icons, the well
    // sketches of the report pages.
    NonVisModul = &p.NonVisModul;
    p.Bus = std::make_unique<InstanceBus>();
    // The window installs the slug test's specific-yield dialog itself.
    p.Form = std::make_unique<TFormMain>(p.Bus.get());
}

TMainWindowSession::~TMainWindowSession()
{
    {
        // The window's questions were asked when it closed: while it is
        // destroyed no modal window opens.
        const TNoModalScope destroying("the main window's destruction");
        FParts->Form.reset();
        FParts->Bus.reset();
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
}

TFormMain &TMainWindowSession::Window() { return *FParts->Form; }

int RunMainWindow(QApplication &app, const std::function<void(TFormMain &)> &beforeShow)
{
    TMainWindowSession session;
    TFormMain &form = session.Window();
    if (beforeShow)
        beforeShow(form);
    form.show();
    form.activateWindow();
    return app.exec();
}
