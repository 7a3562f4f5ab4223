#include "app/form_main.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <algorithm>
#include <QActionGroup>
#include <QGroupBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCommandLinkButton>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QCoreApplication>
#include <QDockWidget>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QPrintDialog>
#include <QPrinter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QRadioButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analysis/test_obj.h"
#include "app/alert_window.h"
#include "app/app_info.h"
#include "analysis/analysis.h"
#include "analysis/analysis_chart.h"
#include "analysis/analysis_appearance.h"
#include "analysispage/analysis_bar.h"
#include "analysispage/analysis_chart_view.h"
#include "analysis/analysis_datalist.h"
#include "analysispage/analysis_commands.h"
#include "analysispage/dlg_calculate_sy.h"
#include "analysis/slugtest.h"
#include "analysispage/dlg_no_data.h"
#include "analysispage/form_scatter_plot.h"
#include "analysispage/analysis_page.h"
#include "analysispage/fit_command.h"
#include "analysispage/fit_dialogs.h"
#include "analysispage/param_panels.h"
#include "analysispage/params_form.h"
#include "controls/finish_editor.h"
#include "controls/dialog_title_guard.h"
#include "controls/spin_range_guard.h"
#include "controls/toolbar_overflow.h"
#include "model/data_series.h"
#include "controls/vx_controlsbar.h"
#include "app/form_navigation.h"
#include "app/help_commands.h"
#include "app/hints.h"
#include "app/language.h"
#include "app/shell_services.h"
#include "app/version.h"
#include "controls/guarded_tabs.h"
#include "app/dlg_fileconvert.h"
#include "app/dlg_options.h"
#include "app/options_logic.h"
#include "model/user_fields.h"
#include "report/data_report_pages.h"
#include "report/lugeon_report_pages.h"
#include "report/map_report_pages.h"
#include "report/user_field_gui.h"
#include "app/start_page.h"
#include "controls/data_grid.h"
#include "datapages/discharge_page.h"
#include "model/data_series.h"
#include "model/water_level.h"
#include "datapages/dlg_import_wells.h"
#include "datapages/drop_zone.h"
#include "datapages/lugeon_groups.h"
#include "datapages/lugeon_page.h"
#include "datapages/project_test_page.h"
#include "datapages/waterlevel_page.h"
#include "datapages/wizard_dlg.h"
#include "controls/vx_paintbox.h"
#include "datapages/wells_grid_view.h"
#include "mappage/map_page.h"
#include "app/vx_update.h"
#include "model/nonvis_module.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/water_level.h"
#include "model/status.h"
#include "platform/app_paths.h"
#include "platform/exceptions.h"
#include "platform/chosen_folder.h"
#include "platform/prompts.h"
#include "pageelements/page_header.h"
#include "pageelements/test_headers.h"
#include "analysis/analysis.h"
#include "chart/vx_chart.h"
#include "chart/chart_export.h"
#include "chart/vx_line.h"
#include "controls/vx_chart_view.h"
#include "pageelements/page_header.h"
#include "report/analysis_report_pages.h"
#include "report/print_info.h"
#include "report/print_progress_dialog.h"
#include "report/report_print.h"
#include "report/report_tab.h"

// From controls/gui_helpers.h, whose Guarded would clash with the window's.
void ShowToolButtonDropDown(QToolButton *button);

namespace {

// The pages of PageControlMain in tab order, with their captions.
struct TPageInfo {
    TMainPage Page;
    const char *Name;
    const char *Caption;
};
constexpr TPageInfo MainPages[] = {
    {TMainPage::PT, "TabSheetPT", QT_TRANSLATE_NOOP("TFormMain", "Pumping Test")},
    {TMainPage::WDTest, "TabSheetWDTest", QT_TRANSLATE_NOOP("TFormMain", "Lugeon Test Data && Analysis")},
    {TMainPage::Discharge, "TabSheetDischarge", QT_TRANSLATE_NOOP("TFormMain", "Discharge")},
    {TMainPage::WL, "TabSheetWL", QT_TRANSLATE_NOOP("TFormMain", "Water levels")},
    {TMainPage::Ana, "TabSheetAna", QT_TRANSLATE_NOOP("TFormMain", "Analysis")},
    {TMainPage::Siteplan, "TabSheetSiteplan", QT_TRANSLATE_NOOP("TFormMain", "Site Map")},
    {TMainPage::Report, "TabSheetReport", QT_TRANSLATE_NOOP("TFormMain", "Report")},
};

QIcon mrvIcon(const char *name)
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/images/mrv/%1_16.png").arg(QLatin1String(name)));
    icon.addFile(QStringLiteral(":/images/mrv/%1_32.png").arg(QLatin1String(name)));
    return icon;
}

// Runs a command of the window; an error it raises is shown, and the
// command's data stay as the command left them.
template <typename F> void Guarded(F &&command)
{
    try {
        command();
    } catch (const Exception &e) {
        ShowMessage(e.Message());
    } catch (const std::exception &e) {
        ShowMessage(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowMessage(QCoreApplication::translate("TFormMain", "The command stopped on an unknown error."));
    }
}

// The slug test's specific-yield dialog, made for each use so that it
// speaks the language chosen last; its Help opens the window's help file.
class TWindowSyDialog : public TCalculateSyDialog {
public:
    TWindowSyDialog(QWidget *parent, std::function<void(int)> showHelp)
        : FParent(parent), FShowHelp(std::move(showHelp))
    {
    }
    bool Execute(TSyDialogData &Data) override
    {
        TDlgCalculateSy dialog(FShowHelp, FParent);
        return dialog.Execute(Data);
    }

private:
    QWidget *FParent;
    std::function<void(int)> FShowHelp;
};

// A page whose contents are not part of this version: it says so.
QWidget *makePendingPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    auto *note = new QLabel(page);
    note->setObjectName(QStringLiteral("PendingNote"));
    note->setAlignment(Qt::AlignCenter);
    note->setEnabled(false);
    layout->addWidget(note);
    return page;
}

} // namespace

TFormMain::TFormMain(InstanceBus *bus, QWidget *parent)
    : QMainWindow(parent), FFrame(std::make_unique<TMainFrame>(*this)), FBus(bus)
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowIcon(QIcon(QStringLiteral(":/images/ravelin.svg")));
    resize(1089, 739);
    setMinimumSize(700, 500);
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    PrintInfo1 = new TPrintInfo(this);
    // The one step every command of the window passes first: the editor
    // being typed in finishes, and a row not yet taken is refused.
    SetFinishStep([this] { return FFrame->FinishOpenEditor(); });
    // The buttons and check boxes of the window and of its dialogs pass the
    // step as its actions do, pressed or reached by their letter.
    FinishEditorBeforeButtons(this);
    CreateActions();
    PageControlMain = new TGuardedTabWidget(this);
    // The pages' captions show whole in either language; a window too
    // narrow for all of them scrolls the tabs with the bar's arrows.
    PageControlMain->setElideMode(Qt::ElideNone);
    PageControlMain->setUsesScrollButtons(true);
    FNavigation = std::make_unique<TFormNavigation>(*FFrame, *PageControlMain, *statusBar());
    FNavigation->Targets.FileSave = FActions.FileSave;
    FNavigation->Targets.ProjectCommands.insert(FNavigation->Targets.ProjectCommands.end(),
                                                {FActions.FileSaveAs, FActions.FileClose});
    CreateMenus();
    CreatePages();
    connect(PageControlMain, &QTabWidget::currentChanged, this, [this] { FilePrintUpdate(); });
    FStatusNotice = new QLabel(this);
    statusBar()->addWidget(FStatusNotice);
    // Over the pages, clear of the status bar.
    AdvAlertWindow1 = new TAlertWindow(this, FCentral);
    // A fit's messages leave the fitted values in sight: beside the bar
    // that holds them, or above it, over the method list, where a low
    // window has no room beside it.
    AdvAlertWindow1->KeepClearOf(TabSheetAna->BarAnalysis);
    // The texts of the window's own commands first: the frame's
    // construction shows them.
    RetranslateUi();
    connect(&Languages(), &TLanguages::switched, this, &TFormMain::OnLanguageSwitched);
    FFrame->Create(bus);
    CreateFitCommand();
    CreateAnalysisCommands();
    WireEditCommands();
    FCalculateSy = std::make_unique<TWindowSyDialog>(
        this, [this](int topic) { ShowHelpTopic(FFrame->pathToCHM, topic); });
    SetCalculateSyDialog(FCalculateSy.get());
    UpdateManualPath();
    // Arrow keys on buttons and check boxes of the whole window.
    qApp->installEventFilter(this);
    // A number typed into a spin box beyond its range is refused aloud.
    InstallSpinRangeGuard();
    // Every dialog shows its title whole in its title bar.
    InstallDialogTitleGuard();
    // Every command of the window passes the finish step, or says why it
    // needs none: one wired otherwise would run past a refused value.
    for (const QAction *action : ActionsWithoutFinishStep(this))
        qWarning("The command %s runs without finishing the editor.", qPrintable(action->objectName()));
    FCreated = true;
}

TFormMain::~TFormMain()
{
    // A window destroyed while shown hides here, while it is still whole:
    // the pages' hide events report to the window's status bar, which the
    // base class's destructor would otherwise call on a window half gone.
    hide();
    // The map's rows let go of the project: an edit losing the focus while
    // the window is torn down reports nothing.
    TabSheetSiteplan->Clear();
    if (CalculateSyDialog() == FCalculateSy.get())
        SetCalculateSyDialog(nullptr);
    // A fit still running ends before the fit control goes.
    FFitCommand.reset();
    FFrame->Destroy();
    SetFinishStep({});
}

void TFormMain::CreateActions()
{
    // Each command runs guarded: an error it raises becomes a message and
    // never leaves the slot. Before it runs, the editor the user is typing
    // in finishes, so the command sees the value typed; a refused value
    // stops the command. The Edit commands are the exception: they work on
    // the focused editor itself (its selected text).
    // Each action is named after its member, so it can be found by name.
    auto make = [this](const char *name, const QIcon &icon, auto command, const char *noFinishReason = nullptr) {
        auto *action = new QAction(icon, QString(), this);
        action->setObjectName(QLatin1String(name));
        if (noFinishReason) {
            MarkNoFinishStep(action, noFinishReason);
            connect(action, &QAction::triggered, this, [command] { Guarded(command); });
        } else {
            ConnectCommand(action, this, [command] { Guarded(command); });
        }
        return action;
    };
    TMainFrame &frame = *FFrame;
    FActions.FileNew = make("FileNew", mrvIcon("document_empty"), [&frame] { frame.FileNewExecute(); });
    FActions.FileNew->setShortcut(QKeySequence::New);
    FActions.FileOpen = make("FileOpen", mrvIcon("folder_document"), [&frame] { frame.FileOpenExecute(); });
    FActions.FileOpen->setShortcut(QKeySequence::Open);
    FActions.FileSave = make("FileSave", mrvIcon("floppy_disk"), [&frame] { frame.FileSaveExecute(); });
    FActions.FileSave->setShortcut(QKeySequence::Save);
    FActions.FileSaveAs = make("FileSaveAs", mrvIcon("save_as"), [&frame] { frame.FileSaveAsExecute(); });
    // Close and Exit finish the editor in their save question, which also
    // asks about a row not yet taken.
    const char *asks = "asks about the value being typed in its save question";
    FActions.FileClose = make("FileClose", {}, [&frame] { frame.FileCloseExecute(); }, asks);
    FActions.FileClose->setShortcut(QKeySequence::Close);
    FActions.FileExit = make("FileExit", {}, [this] { close(); }, asks);
    FActions.FileExit->setShortcut(QKeySequence::Quit);

    const char *onEditor = "works on the focused editor itself";
    FActions.EditCopy = make("EditCopy", mrvIcon("copy"), [this] { EditCopyExecute(); }, onEditor);
    FActions.EditCopy->setShortcut(QKeySequence::Copy);
    FActions.EditPaste = make("EditPaste", mrvIcon("clipboard_paste"), [this] { EditPasteExecute(); }, onEditor);
    FActions.EditPaste->setShortcut(QKeySequence::Paste);
    FActions.EditDelete = make("EditDelete", mrvIcon("delete"), [this] { EditDeleteExecute(); }, onEditor);
    FActions.EditDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // The Edit keys belong to the edit control that has the focus, unless
    // the window's command is asked for from its menu.
    for (QAction *action : {FActions.EditCopy, FActions.EditPaste, FActions.EditDelete})
        action->setShortcutContext(Qt::WindowShortcut);

    FActions.Navigator1 = make("Navigator1", {}, [this] { Navigator1Click(); });
    FActions.AnalysisPanel1 = make("AnalysisPanel1", {}, [this] {
        if (PanelAnalysisControls)
            PanelAnalysisControls->setVisible(PanelAnalysisControls->isHidden());
    });
    FActions.ScatterPlot1 = make("ScatterPlot1", {}, [this] {
        if (FormScatterPlot)
            FormScatterPlot->setVisible(FormScatterPlot->isHidden());
    });
    for (QAction *action : {FActions.Navigator1, FActions.AnalysisPanel1, FActions.ScatterPlot1})
        action->setCheckable(true);
    FActions.Status1 = make("Status1", {}, [this] { Status1Click(); });
    FActions.ViewParameters = make("ViewParameters", {}, [this] { ViewParametersExecute(); });
    FActions.ViewParameters->setCheckable(true);

    FActions.Content1 = make("Content1", mrvIcon("question"), [this] { ShowHelpTopic(FFrame->pathToCHM, HelpTopicContents); });
    FActions.Content1->setShortcut(QKeySequence::HelpContents);
    FActions.Tutorial1 = make("Tutorial1", {}, [this] { ShowHelpTopic(FFrame->pathToCHM, HelpTopicTutorial); });
    FActions.ShowManual = make("ShowManual", mrvIcon("document_pdf"), [this] { ShowManualExecute(); });
    FActions.Webupdate = make("Webupdate", {}, [this] { ShowWebUpdate(this); });
    FActions.Refresh = make("Refresh", mrvIcon("nav_refresh"), [this] { BtnRefreshClick(); });
    FActions.Refresh->setShortcut(QKeySequence::Refresh);
    FActions.About = make("About", mrvIcon("about"), [this] { ApplicationInfo().AboutDlg(this); });
    FActions.FileDataImport = make("FileDataImport", mrvIcon("download"), [this] { FileDataImportExecute(); });
    FActions.FileDataLoggerImport = make("FileDataLoggerImport", mrvIcon("cabinet_flash"), [this] { FileDataLoggerImportExecute(); });
    FActions.ViewDropzone = make("ViewDropzone", mrvIcon("cabinet_flash"), [this] { ViewDropzoneExecute(); });
    FActions.ViewDropzone->setCheckable(true);
    FActions.ToolsOptions = make("ToolsOptions", {}, [this] { FFrame->ToolsOptionsExecute(); });
    FActions.FilePrint = make("FilePrint", mrvIcon("printer"), [this] { FilePrintExecute(); });
    FActions.FilePrint->setShortcut(QKeySequence::Print);
    FActions.CreatePDF = make("CreatePDF", mrvIcon("document_pdf"), [this] { CreatePDFExecute(); });
    FActions.FilePrintSetup = make("FilePrintSetup", {}, [this] { FilePrintSetupExecute(); });

    // The window holds every action, so their keys work in both states,
    // also while the main menu is detached.
    addActions({FActions.FileNew, FActions.FileOpen, FActions.FileSave, FActions.FileSaveAs, FActions.FileClose,
                FActions.FileExit, FActions.EditCopy, FActions.EditPaste, FActions.EditDelete, FActions.Content1,
                FActions.FilePrint});
}

void TFormMain::CreateMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    FFile = MainMenu1->addMenu(QString());
    FFile->setObjectName(QStringLiteral("File1"));
    FFile->addAction(FActions.FileNew);
    FFile->addAction(FActions.FileOpen);
    FFile->addAction(FActions.FileSave);
    FFile->addAction(FActions.FileSaveAs);
    FFile->addAction(FActions.FileClose);
    FFile->addSeparator();
    FImport = FFile->addMenu(QString());
    FImport->setObjectName(QStringLiteral("Import1"));
    FImport->addAction(FActions.FileDataImport);
    FImport->addAction(FActions.FileDataLoggerImport);
    FNavigation->Targets.Import1 = FImport->menuAction();
    FNavigation->Targets.FileDataImport = FActions.FileDataImport;
    FNavigation->Targets.FileDataLoggerImport = FActions.FileDataLoggerImport;
    FNavigation->Targets.ViewDropzone = FActions.ViewDropzone;
    FFile->addSeparator();
    FFile->addAction(FActions.FilePrint);
    FFile->addAction(FActions.CreatePDF);
    FFile->addAction(FActions.FilePrintSetup);
    FFile->addSeparator();
    FFile->addAction(FActions.FileExit);
    View1 = MainMenu1->addMenu(QString());
    View1->setObjectName(QStringLiteral("View1"));
    View1->addAction(FActions.Navigator1);
    View1->addAction(FActions.AnalysisPanel1);
    View1->addAction(FActions.ScatterPlot1);
    View1->addAction(FActions.ViewParameters);
    View1->addSeparator();
    View1->addAction(FActions.Status1);
    View1->addAction(FActions.ViewDropzone);
    // The panels of the Lugeon diagrams.
    View1->addSeparator();
    auto addDiagramToggle = [&](TLugeonDiagram kind, const char *name) {
        QAction *action = View1->addAction(QString());
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        ConnectCommand(action, this, [this, kind] {
            if (PageWDTest)
                PageWDTest->ToggleDiagram(kind);
        });
        return action;
    };
    FNavigation->Targets.Lugeondiagram1 = addDiagramToggle(TLugeonDiagram::Pattern, "Lugeondiagram1");
    FNavigation->Targets.FlowvsPressurediagram1 = addDiagramToggle(TLugeonDiagram::FlowPressure, "FlowvsPressurediagram1");
    FNavigation->Targets.Pressurediagram1 = addDiagramToggle(TLugeonDiagram::Pressure, "Pressurediagram1");
    connect(View1, &QMenu::aboutToShow, this, &TFormMain::View1Click);
    FTools = MainMenu1->addMenu(QString());
    FTools->setObjectName(QStringLiteral("Tools1"));
    FNavigation->AddMenus(*MainMenu1, View1->menuAction());
    // Copy, Paste and Delete head the Edit menu, above Delete Object.
    QMenu *edit = FNavigation->Edit1();
    QAction *first = edit->actions().value(0);
    edit->insertActions(first, {FActions.EditCopy, FActions.EditPaste, FActions.EditDelete});
    edit->insertSeparator(first);
    FTools->addAction(FActions.ToolsOptions);
    Language1 = FTools->addMenu(QString());
    Language1->setObjectName(QStringLiteral("Language1"));
    FillLanguageMenu();
    FHelp = MainMenu1->addMenu(QString());
    FHelp->setObjectName(QStringLiteral("Help1"));
    FHelp->addAction(FActions.Content1);
    FHelp->addAction(FActions.Tutorial1);
    FHelp->addAction(FActions.ShowManual);
    FHelp->addSeparator();
    FHelp->addAction(FActions.Webupdate);
    FHelp->addAction(FActions.About);
    setMenuBar(MainMenu1);

    MainToolBar = addToolBar(QString());
    MainToolBar->setObjectName(QStringLiteral("MainToolBar"));
    KeepCommandsInOverflow(MainToolBar);
    MainToolBar->setMovable(false);
    MainToolBar->setIconSize(QSize(24, 24));
    MainToolBar->addAction(FActions.FileNew);
    MainToolBar->addAction(FActions.FileOpen);
    MainToolBar->addAction(FActions.FileSave);
    MainToolBar->addSeparator();
    MainToolBar->addAction(FActions.FilePrint);
    MainToolBar->addAction(FActions.CreatePDF);
    MainToolBar->addSeparator();
    MainToolBar->addAction(FActions.EditCopy);
    MainToolBar->addAction(FActions.EditPaste);
    MainToolBar->addSeparator();
    MainToolBar->addAction(FActions.Refresh);
}

void TFormMain::FillLanguageMenu()
{
    // One radio item per language found, captioned with its English name,
    // the current one marked.
    auto *group = new QActionGroup(Language1);
    for (const TLanguage &language : Languages().Available()) {
        QAction *item = Language1->addAction(language.EnglishName);
        item->setCheckable(true);
        item->setData(language.Code);
        item->setChecked(language.Code == Languages().Current());
        group->addAction(item);
        const QString code = language.Code;
        // The texts of the window are built anew: a value being typed is
        // taken first.
        ConnectCommand(item, this, [code] {
            Guarded([&code] {
                if (!Languages().Choose(code))
                    ShowMessage(QCoreApplication::translate("TFormMain", "The language could not be loaded."));
            });
        });
    }
}

void TFormMain::RetranslateUi()
{
    const std::pair<QAction *, QString> texts[] = {
        {FActions.FileNew, tr("New")},
        {FActions.FileOpen, tr("Open...")},
        {FActions.FileSave, tr("Save")},
        {FActions.FileSaveAs, tr("Save as...")},
        {FActions.FileClose, tr("Close")},
        {FActions.FileExit, tr("E&xit")},
        {FActions.EditCopy, tr("&Copy")},
        {FActions.EditPaste, tr("&Paste")},
        {FActions.EditDelete, tr("Delete...")},
        {FActions.Navigator1, tr("Navigation Panel")},
        {FActions.AnalysisPanel1, tr("Analysis Panel")},
        {FActions.ScatterPlot1, tr("Scatter Diagram")},
        {FActions.Status1, tr("Analysis Status")},
        {FActions.ViewParameters, tr("Analysis Parameters")},
        {FActions.Content1, tr("Content...")},
        {FActions.Tutorial1, tr("Tutorial...")},
        {FActions.ShowManual, tr("Show Manual (PDF)")},
        {FActions.Webupdate, tr("Webupdate...")},
        {FActions.Refresh, tr("Refresh")},
        {FNavigation->Targets.Lugeondiagram1, tr("Lugeon diagram")},
        {FNavigation->Targets.FlowvsPressurediagram1, tr("Flow vs. Pressure diagram")},
        {FNavigation->Targets.Pressurediagram1, tr("Pressure diagram")},
        {FActions.About, tr("About...")},
        {FActions.FileDataImport, tr("Import data...")},
        {FActions.FileDataLoggerImport, tr("Import Data Logger file...")},
        {FActions.ViewDropzone, tr("Dropzone")},
        {FActions.ToolsOptions, tr("&Options...")},
        {FActions.FilePrint, tr("Print")},
        {FActions.CreatePDF, tr("PDF")},
        {FActions.FilePrintSetup, tr("Printer Setup...")},
    };
    RetranslateAnalysisCommands();
    for (const auto &[action, text] : texts)
        action->setText(text);
    // Hints: a short part for the tool tip and a long one, after "|", for
    // the status bar.
    const std::pair<QAction *, QString> hints[] = {
        {FActions.FileNew, tr("New|Creates a new project")},
        {FActions.FileOpen, tr("Open|Opens an existing project file")},
        {FActions.ViewParameters, tr("Show Parameter controls")},
        {FActions.FileSave, tr("Save|Saves the project")},
        {FActions.FileSaveAs, tr("Save as|Saves the project under a new name")},
        {FActions.EditCopy, tr("Copy|Copies the selection to the clipboard")},
        {FActions.EditPaste, tr("Paste|Inserts the contents of the clipboard")},
        {FActions.EditDelete, tr("Delete|Deletes the selection")},
        {FActions.FilePrint, tr("Print|Print the current view or the selected reports")},
        {FActions.CreatePDF, tr("Create PDF file")},
        {FActions.FilePrintSetup, tr("Printer settings")},
    };
    for (const auto &[action, hint] : hints)
        SetHint(*action, hint);
    FActions.Refresh->setToolTip(tr("Refresh the current view"));
    FActions.FileDataImport->setToolTip(tr("Import an Excel or Text file"));
    FActions.FileDataLoggerImport->setToolTip(tr("Import data from a logger file"));
    FActions.ViewDropzone->setToolTip(tr("Display on area where a logger file can be dropped for importing"));
    FImport->setTitle(tr("Import"));
    FFile->setTitle(tr("&File"));
    View1->setTitle(tr("&View"));
    FTools->setTitle(tr("&Tools"));
    Language1->setTitle(tr("Language"));
    FHelp->setTitle(tr("&Help"));
    MainToolBar->setWindowTitle(tr("Tool bar"));
    // The pages' own captions; the navigation numbers those of the active
    // test.
    for (const TPageInfo &info : MainPages)
        PageControlMain->setTabText(static_cast<int>(info.Page), tr(info.Caption));
    if (FCreated)
        FNavigation->Logic().ShowTestNavigation();
    PanelNav->setWindowTitle(tr("Navigation Panel"));
    for (QLabel *note : PageControlMain->findChildren<QLabel *>(QStringLiteral("PendingNote")))
        note->setText(tr("This page is not available in this version of Ravelin."));
}

QWidget *TFormMain::CreateAnalysisPage()
{
    TAnalysisPageWindow window;
    window.Project = [this] { return FNavigation->Project(); };
    window.SetChanged = [this] { FNavigation->SetChanged(); };
    window.UpdateActionStates = [this] { FNavigation->RequestActionStates(); };
    window.UpdateNavCaption = [this](TAnalysis *A) { FNavigation->Logic().UpdateNavCaption(A); };
    window.PageShown = [this] { return FNavigation->ActivePage() == TMainPage::Ana; };
    window.ClearStatusPanel = [this] { statusBar()->clearMessage(); };
    // The bar's rows run the same commands as the Analysis menu; the
    // actions exist by the time a row can be clicked.
    window.AnalysisDerivative = [this] { FAnalysisActions.AnalysisDerivative->trigger(); };
    window.AddTypecurve = [this] { FAnalysisActions.AnalysisAddTypecurve->trigger(); };
    // A chart's size set by hand fits on the paper the report prints on.
    window.ChartRoom = [this] { return TabSheetReport ? AnalysisChartRoom(TabSheetReport->Logic()) : QSize(); };
    TabSheetAna = new TAnalysisPageView(std::move(window), PageControlMain);
    PanelAnalysisControls = TabSheetAna->PanelAnalysisControls;
    TabSheetAna->BarAnalysis->ReadFromReg(QStringLiteral("PanelsAnalysis"));
    FNavigation->Hooks.SetGUIAnalysis = [this](TAnalysis *A) {
        TabSheetAna->BuildMarkerImages();
        TabSheetAna->Logic().SetGUIAnalysis(A);
        // An analysis of measured data opens with its values in view, as
        // after a fit: a project opened again shows its fitted T and S.
        if (A && A->ActiveList() && A->ActiveList()->ParamCount() > 0)
            TabSheetAna->ShowFittedValues(A->ActiveList());
    };
    FormAnalysisParams = new TFormAnalysisParams(this);
    FormAnalysisParams->ParamChanged = [this](TFrameParam *frame) {
        Guarded([&] { TabSheetAna->ParamPanels->OnParamChanged(frame); });
    };
    FormAnalysisParams->OnClose = [this] { FActions.ViewParameters->setChecked(false); };
    TabSheetAna->Logic().Hooks.ParamsWindowVisible = [this] { return FormAnalysisParams->isVisible(); };
    FNavigation->Targets.ViewParameters = FActions.ViewParameters;
    return TabSheetAna;
}

QWidget *TFormMain::CreateSiteMapPage()
{
    TMapPageHooks hooks;
    hooks.SetChanged = [this] { FNavigation->SetChanged(); };
    hooks.Repaint = [this] { TabSheetSiteplan->RepaintMap(); };
    hooks.TileServer = [this] { return FFrame->TileServer.get(); };
    // The printed site-plan page: the printer's paper, the report margins
    // and the report's page elements above and below the map.
    hooks.Metrics = [this] { return SitePlanMetrics(TabSheetReport->Logic(), FFrame->Project.get()); };
    hooks.TileServerSettings = [this] { FFrame->ExecuteOptionsDialog(static_cast<int>(TOptionsPage::TileServer)); };
    hooks.ScriptSettings = [this] { FFrame->ExecuteOptionsDialog(static_cast<int>(TOptionsPage::Script)); };
    hooks.OpenMapImage = [this] { TabSheetSiteplan->Logic().FileImportMapImageExecute(); };
    hooks.ZoomRatio = &FFrame->fZoomRatio;
    hooks.PageShown = [this] { return ActivePage() == TMainPage::Siteplan; };
    hooks.ProjectFileName = [this] { return FFrame->Filename; };
    // Panel 0 the mouse position on the map, panel 1 the tile download.
    for (QLabel *&panel : FStatusMap) {
        panel = new QLabel(this);
        statusBar()->addWidget(panel);
    }
    hooks.ShowStatus = [this](int panel, const QString &text) {
        QLabel *label = FStatusMap[panel == 0 ? 0 : 1];
        label->setText(text);
        label->repaint();
    };
    TabSheetSiteplan = new TMapPageView(std::move(hooks), [](const std::function<void()> &f) { Guarded(f); },
                                        PageControlMain);
    FNavigation->Hooks.ShowMapSettings = [this] {
        TabSheetSiteplan->SetProject(FFrame->Project.get());
        TabSheetSiteplan->ShowMapSettings();
    };
    // Every visit sizes and paints the map anew: it may have changed on
    // other pages.
    FNavigation->Hooks.PrepareContours = [this] {
        TabSheetSiteplan->Logic().PrepareContours();
        InvalidateMap();
        if (FMapFitPending)
            ScheduleMapFit();
    };
    // The first visit of the process fits the map to its view, as Refresh does.
    FNavigation->Hooks.RefreshMap = [this] { FMapFitPending = true; };
    // So does every change of the view's size: the window resized, also
    // while another page is shown, or the side bar widened by a language.
    TabSheetSiteplan->ScrollBoxMap->installEventFilter(this);
    // "Map Image..." is also an import of the File menu.
    FImport->addAction(TabSheetSiteplan->FileImportMapImage);
    return TabSheetSiteplan;
}

void TFormMain::CreateFitCommand()
{
    TAnalysisPageView *page = TabSheetAna;
    TFitCommandHost host;
    host.ActiveAnalysis = [page] { return page->Logic().ActiveAnalysis(); };
    host.FocusDataList = [page] {
        if (page->PanelAnaTop->isVisible() && page->LVAnaData->isEnabled() && page->LVAnaData->isVisible())
            page->LVAnaData->setFocus();
    };
    // The two fit windows are made for each use, so they speak the
    // language chosen last.
    host.ShowProgress = [this] {
        TFormFitData form(this);
        form.OptControl = FFrame->OptControl.get();
        form.OnCancel = [this] { FFitCommand->Cancel(); };
        FormFitData = &form;
        form.Execute(MaxIterations);
        FormFitData = nullptr;
    };
    host.CloseProgress = [this] {
        if (FormFitData)
            FormFitData->Finish();
    };
    host.ShowMethodParams = [page](TAnalysisDatalist *AL) {
        page->ParamPanels->ShowMethodParams(AL);
        page->ShowFittedValues(AL);
    };
    host.UpdateFitLine = [page] { UpdateFitLine(page->VXChartAnalysis->Chart(), page->Logic().ActiveAnalysis()); };
    host.ShowWellLossParams = [page] { page->ParamPanels->ShowWellLossParams(); };
    host.RepaintScatter = [page] { page->NotifyAnalysisChanged(); };
    host.AdjustAxesAndRefresh = [page] {
        UpdateAnalysisAxisLimits(page->VXChartAnalysis->Chart(), page->Logic().ActiveAnalysis());
        page->AnalysisChartRefresh();
    };
    host.PostFitFinished = [this](bool converged) { FFrame->PostFitFinished(converged); };
    host.SetRunning = [this](bool running) { FFrame->FitRunning = running; };
    FFitCommand = std::make_unique<TFitCommand>(*FFrame->OptControl, std::move(host));
    ConnectCommand(page->AnalysisFitData, this, [this] { Guarded([this] { FFitCommand->Execute(); }); });
    ConnectCommand(page->AnalysisFitExtended, this, [this] { Guarded([this] { AnalysisFitExtendedExecute(); }); });
    page->Logic().Hooks.FitData = [this] { FFitCommand->Execute(); };
    FNavigation->Targets.AnalysisFitData = page->AnalysisFitData;
}

void TFormMain::AnalysisFitExtendedExecute()
{
    TAnalysis *A = TabSheetAna->Logic().ActiveAnalysis();
    if (!A)
        return;
    if (const QString refusal = FitSettingsRefusal(*A); !refusal.isEmpty()) {
        Prompts().MessageDlg(refusal, TMsgDlgType::mtInformation, mbOK);
        return;
    }
    if (A->EditFitSettings())
        FFitCommand->Execute();
}

void TFormMain::ShowNoFitDialog()
{
    const TFitCommand::TFailedFit failed = FFitCommand->FailedFit();
    if (!failed.WhyNoFit.isEmpty()) {
        Prompts().MessageDlg(failed.WhyNoFit, TMsgDlgType::mtInformation, mbOK);
        return;
    }
    if (!failed.ShowDialog)
        return;
    TDlgNoFit dialog(this);
    DlgNoFit = &dialog;
    const bool again = dialog.Execute(failed.Data, failed.WellName);
    DlgNoFit = nullptr;
    if (again)
        FFitCommand->Execute();
}

void TFormMain::ShowMethodParams() { FFitCommand->FitFinished(true); }

QWidget *TFormMain::CreateReportPage()
{
    TReportTabHost host;
    host.Project = [this] { return FFrame->Project.get(); };
    host.ProjectFile = [this] { return FFrame->Filename; };
    host.SetChanged = [this] { FNavigation->SetChanged(); };
    host.Bus = FBus;
    host.ExecuteOptionsDialog = [this] { FFrame->ExecuteOptionsDialog(static_cast<int>(TOptionsPage::Reports)); };
    TabSheetReport = new TReportTab(*PrintInfo1, std::move(host), PageControlMain);
    FNavigation->Hooks.BuildReportTree = [this] { TabSheetReport->BuildReportTree(); };
    // The analysis pages draw the analysis page's own chart.
    TReportPreview &preview = TabSheetReport->Logic();
    FAnalysisPages = std::make_unique<TAnalysisReportPages>(preview, TabSheetAna->VXChartAnalysis->Chart());
    FAnalysisPages->Project = [this] { return FFrame->Project.get(); };
    FAnalysisPages->ProjectFile = [this] { return FFrame->Filename; };
    FAnalysisPages->SyncAnalysisControls = [this](TAnalysis *A) { TabSheetAna->Logic().SyncAnalysisControls(A, true); };
    preview.Painters.DrawAnalysisPage = [this](TAnalysis *A, TCanvas &canvas) {
        FAnalysisPages->DrawAnalysisPage(A, canvas);
    };
    preview.Painters.DrawAnalysisSummaryPage = [this](TTest *test, TCanvas &canvas) {
        FAnalysisPages->DrawAnalysisSummaryPage(test, canvas);
    };
    // The data, correction, Lugeon, wells and site-plan pages.
    FDataPages = std::make_unique<TDataReportPages>(preview);
    FDataPages->Project = [this] { return FFrame->Project.get(); };
    FDataPages->ProjectFile = [this] { return FFrame->Filename; };
    preview.Painters.DrawDataPage = [this](TDatalist *series, TTest *test, TCanvas &canvas, bool) {
        FDataPages->DrawDataPage(series, test, canvas);
    };
    preview.Painters.DrawCorrectionPage = [this](TDataCorrection *correction, TTest *test, TCanvas &canvas, bool) {
        FDataPages->DrawCorrectionPage(correction, test, canvas);
    };
    FLugeonPages = std::make_unique<TLugeonReportPages>(preview);
    FLugeonPages->Project = [this] { return FFrame->Project.get(); };
    FLugeonPages->ProjectFile = [this] { return FFrame->Filename; };
    preview.Painters.DrawLugeonSummaryPage = [this](TWell *well, TCanvas &canvas) {
        FLugeonPages->DrawLugeonSummaryPage(well, canvas);
    };
    preview.Painters.DrawLugeonTestPage = [this](TLugeonTest *test, TCanvas &canvas) {
        FLugeonPages->DrawLugeonTestPage(test, canvas);
    };
    FMapPages = std::make_unique<TMapReportPages>(preview);
    FMapPages->Project = [this] { return FFrame->Project.get(); };
    FMapPages->WellsGrid = [this]() -> const TDataGridModel * { return PagePT ? &PagePT->GridWells->Grid() : nullptr; };
    preview.Painters.PrepareContourMap = [this] {
        if (TProject *project = FFrame->Project.get())
            project->PrepareContourMap();
    };
    preview.Painters.DrawSitePlanPage = [this](TCanvas &canvas, bool printing) {
        FMapPages->DrawSitePlanPage(canvas, printing);
    };
    preview.Painters.DrawWellsPage = [this](TCanvas &canvas, bool) { FMapPages->DrawWellsPage(canvas); };
    FReportPrint = std::make_unique<TReportPrint>(preview, *PrintInfo1);
    FReportPrint->ShowBusy = [this](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
        statusBar()->showMessage(busy ? tr("Printing...") : QString());
    };
    TabSheetReport->LabelPrinter->installEventFilter(this);
    connect(TabSheetReport->ReportTree, &QTreeWidget::itemChanged, this, [this] { FilePrintUpdate(); });
    return TabSheetReport;
}

void TFormMain::CreatePages()
{
    PanelWelcome = new TStartPage(this);
    // The start page's buttons run the guarded commands of the window.
    connect(PanelWelcome->BtnCreateNewProject, &QAbstractButton::clicked, FActions.FileNew, &QAction::trigger);
    connect(PanelWelcome->BtnOpenOtherProject, &QAbstractButton::clicked, FActions.FileOpen, &QAction::trigger);
    connect(PanelWelcome->BtnVisitWebsite, &QAbstractButton::clicked, this,
            [] { OpenOrSay(QUrl(ProductWebsite)); });
    ConnectCommand(FNavigation->Actions().ContactTechSupport, this, [] {
        OpenOrSay(SupportMailUrl(TVersionInfo::VersionToString(ApplicationVersionInfo().FileVersion())));
    });
    connect(PanelWelcome, &TStartPage::fileActivated, this,
            [this](const QString &fileName) { Guarded([&] { FFrame->FileItemDblClick(fileName); }); });
    connect(PanelWelcome, &TStartPage::examplesToggled, this, [](bool visible) {
        ShowExamples = visible;
        try {
            SaveShowExamples();
        } catch (const std::exception &) {
            // The choice still holds for this session.
        }
    });

    PageControlMain->setObjectName(QStringLiteral("PageControlMain"));
    PageControlMain->setDocumentMode(true);
    // The first tab added becomes the current one; the navigation reacts to
    // page changes only once the window is wired.
    const QSignalBlocker quietPages(PageControlMain);
    for (const TPageInfo &info : MainPages) {
        QWidget *page = nullptr;
        switch (info.Page) {
        case TMainPage::PT:
            page = PagePT = new TProjectTestPage(PageControlMain);
            break;
        case TMainPage::Discharge:
            page = PageDischarge = new TDischargePage(PageControlMain);
            break;
        case TMainPage::WL:
            page = PageWL = new TWaterlevelPage(PageControlMain);
            break;
        case TMainPage::WDTest:
            page = PageWDTest = new TLugeonPage(PageControlMain);
            break;
        case TMainPage::Ana:
            page = CreateAnalysisPage();
            break;
        case TMainPage::Siteplan:
            page = CreateSiteMapPage();
            break;
        case TMainPage::Report:
            page = CreateReportPage();
            break;
        default:
            page = makePendingPage(PageControlMain);
            break;
        }
        page->setObjectName(QLatin1String(info.Name));
        PageControlMain->addTab(page, tr(info.Caption));
    }
    // The test page shows the active test when the navigation asks, and
    // tells the navigation what it changed.
    FNavigation->Hooks.SetProjectControls = [this] {
        PagePT->SetProject(FFrame->Project.get());
        PagePT->SetProjectControls();
        // The reference-system menu shows the active test's choice.
        if (const TTest *test = FFrame->Project ? FFrame->Project->ActiveTest() : nullptr)
            PageWL->CheckReferenceSystemItem(test->CoordinateSystem());
    };
    FNavigation->Hooks.SetTestGroupCaption = [this](const QString &caption) { PagePT->GBoxPumptest->setTitle(caption); };
    connect(PagePT, &TProjectTestPage::Changed, this, [this] { FNavigation->SetChanged(); });
    connect(PagePT, &TProjectTestPage::TestNameChanged, this,
            [this] { FNavigation->Logic().UpdateSelectedTestCaption(); });
    connect(PagePT, &TProjectTestPage::TestShown, this, [this] { FNavigation->Logic().ShowTestNavigation(); });
    connect(PagePT, &TProjectTestPage::LinkActivated, this, [this](const QString &link) {
        if (link == QLatin1String("duplicate"))
            FNavigation->Actions().DuplicateLugeonTest->trigger();
    });
    // The wells grid: roles, bores and wells added or deleted change the
    // tests list's groups; renamed wells change the navigation's captions.
    connect(PagePT->WellsView, &TWellsGridView::TestGroupsChanged, this, [this] {
        FNavigation->Logic().FillTestGroups();
        FNavigation->Logic().FillNavObjects();
    });
    connect(PagePT->WellsView, &TWellsGridView::WellNamesChanged, this, [this] {
        FNavigation->Logic().UpdateTestGroups();
        FNavigation->Logic().FillNavObjects();
        // The parameters window names its tabs or frames after the wells.
        if (TAnalysis *A = FormAnalysisParams ? FormAnalysisParams->Analysis() : nullptr)
            for (int i = 0; i < A->Count(); ++i)
                if (TDatalist *series = A->Datalist(i)->Datalist())
                    FormAnalysisParams->UpdateWellName(series->Well());
    });
    FNavigation->Hooks.SelectWellRow = [this](TWell *well) { PagePT->WellsView->SelectWellRow(well); };
    ConnectCommand(FNavigation->Actions().ImportWells, this, [this] {
        Guarded([&] {
            TProject *project = FFrame->Project.get();
            if (!project)
                return;
            if (ImportWellsExecute(this, *project, UnitComboItems(TUnitCombo::LengthMap))) {
                PagePT->WellsView->BuildWellsGrid();
                FNavigation->Logic().FillTestGroups();
                FNavigation->Logic().FillNavObjects();
                FNavigation->SetChanged();
            }
        });
    });
    // The navigation half of the wells grid's rebuild.
    connect(PagePT, &TProjectTestPage::WellsChanged, this, [this] { FNavigation->Logic().FillNavObjects(); });
    // The discharge and water-level pages: set up when entered, a series
    // chosen in the navigation list, and the navigation following the
    // series they show.
    FNavigation->Hooks.SetupDischargePage = [this] {
        PageDischarge->SetProject(FFrame->Project.get());
        PageDischarge->SetupDischargePage();
    };
    FNavigation->Hooks.SetupWaterlevelPage = [this] {
        PageWL->SetProject(FFrame->Project.get());
        PageWL->SetupWaterlevelPage();
    };
    FNavigation->Hooks.SelectDischargeSeries = [this](TTimeDischarge *series) { PageDischarge->SelectSeries(series); };
    FNavigation->Hooks.SelectWaterlevelSeries = [this](TTimeWaterlevel *series) { PageWL->SelectSeries(series); };
    FNavigation->Hooks.FocusDischargeRate = [this](TTimeDischarge *series, int index) {
        PageDischarge->FocusRate(series, index);
    };
    FNavigation->Hooks.ActiveDischargeList = [this] { return PageDischarge->ActiveDischargeList(); };
    FNavigation->Hooks.StepTestChoiceEnabled = [this] { return PageDischarge->StepTestChoiceEnabled(); };
    FNavigation->Hooks.StepTestChosen = [this] { return PageDischarge->StepTestChosen(); };
    auto changed = [this] { FNavigation->SetChanged(); };
    auto shown = [this] { FNavigation->Logic().SyncNavSelection(); };
    connect(PageDischarge, &TDischargePage::Changed, this, changed);
    connect(PageWL, &TWaterlevelPage::Changed, this, changed);
    connect(PageWL, &TWaterlevelPage::BarometricEfficiencyChanged, PagePT, &TProjectTestPage::ShowBE);
    // Adding corrections needs a pumping test.
    FNavigation->Targets.Corrections = {PageWL->AddTrendCorrection, PageWL->AddBarometricCorrection,
                                        PageWL->AddDataCorrection};
    connect(PageDischarge, &TDischargePage::SeriesShown, this, shown);
    connect(PageWL, &TWaterlevelPage::SeriesShown, this, shown);
    // The data grids share the water-level page's context menu.
    PageWL->PopupMenuGridDischarge->Attach(PageDischarge->GridDischarge, [this] { PageDischarge->DeleteAll(); });
    PageWL->PopupMenuGridDischarge->AddImportActions(FActions.FileDataImport, FActions.FileDataLoggerImport);
    // Data import: the page's tool button and the drop zones.
    PageWL->BtnDataImport->setDefaultAction(FActions.FileDataImport);
    auto *importMenu = new QMenu(PageWL->BtnDataImport);
    importMenu->addAction(FActions.FileDataLoggerImport);
    PageWL->BtnDataImport->setMenu(importMenu);
    PageWL->DropZoneGroup->setVisible(ShowDropZone);
    connect(PageWL->DropZoneGroup, &TDropZoneGroup::LoggerFileDropped, this,
            [this](TDropZonePanel *panel, const QStringList &files) {
                Guarded([&] { DropLoggerFileTargetDrop(panel, files); });
            });
    // The drop zones' caption shows the test's start time.
    connect(PagePT, &TProjectTestPage::TestStartChanged, this, [this] { UpdateDropzoneCaption(); });
    BuildLoggerDropZones();
    UpdateDropzoneCaption();
    PageWL->PopupMenuGridDischarge->Attach(PageWDTest->GridData, [this] { PageWDTest->DeleteAllData(); });
    // The test page's Lugeon groups.
    new TLugeonGroups(*PagePT);
    // A unit change reaches everything that shows a value: the test page
    // and its Lugeon groups listen themselves; the number fields of every
    // page, bar and window are shown again here, and the parameters window
    // names its units anew. The other pages read the values in the units
    // now in force when they are entered.
    connect(PagePT, &TProjectTestPage::UnitsChanged, this, [this] {
        ShowHeldNumbers(this);
        if (FormAnalysisParams && FormAnalysisParams->isVisible() && FormAnalysisParams->Analysis())
            FormAnalysisParams->UpdateUnits();
    });
    // The Lugeon page shows the active Lugeon test when the navigation asks.
    FNavigation->Hooks.FillLugeonGrid = [this] { PageWDTest->SetProject(FFrame->Project.get()); };
    connect(PageWDTest, &TLugeonPage::Changed, this, [this] { FNavigation->SetChanged(); });
    // The View menu's check marks follow the diagram panels; the analysis
    // commands follow the analysis page's tab.
    FNavigation->Hooks.ReadWindowStates = [this](TActionInputs &in) {
        in.Sub = TabSheetAna->DiagnosticTabShown() ? TAnalysisSubPage::Diagnostic : TAnalysisSubPage::Analysis;
        in.LugeonDiagramPanel = !PageWDTest->DiagramPanel(TLugeonDiagram::Pattern)->isHidden();
        in.PQDiagramPanel = !PageWDTest->DiagramPanel(TLugeonDiagram::FlowPressure)->isHidden();
        in.StepPDiagramPanel = !PageWDTest->DiagramPanel(TLugeonDiagram::Pressure)->isHidden();
        in.DropZoneVisible = !PageWL->DropZoneGroup->isHidden();
    };
    // The Lugeon page is shown for Lugeon tests only.
    PageControlMain->setTabVisible(static_cast<int>(TMainPage::WDTest), false);

    FCentral = new QStackedWidget(this);
    FCentral->addWidget(PanelWelcome);
    FCentral->addWidget(PageControlMain);
    setCentralWidget(FCentral);

    PanelNav = new QDockWidget(this);
    PanelNav->setObjectName(QStringLiteral("PanelNav"));
    PanelNav->setFeatures(QDockWidget::NoDockWidgetFeatures);
    QWidget *nav = FNavigation->CreatePanel(PanelNav);
    PanelNav->setWidget(nav);
    PanelNav->setMinimumWidth(220);
    addDockWidget(Qt::LeftDockWidgetArea, PanelNav);
}

void TFormMain::ShowStartPage()
{
    // The project is gone: the pages let go of it.
    PagePT->SetProject(nullptr);
    PageDischarge->SetProject(nullptr);
    PageWL->SetProject(nullptr);
    PageWDTest->SetProject(nullptr);
    TabSheetSiteplan->Clear();
    TabSheetReport->ClearReportTree();
    // Its messages went with it.
    AdvAlertWindow1->hide();
    PanelNav->hide();
    FCentral->setCurrentWidget(PanelWelcome);
    MainMenu1->hide();
    MainToolBar->hide();
}

void TFormMain::ShowProjectPages()
{
    // The page control covers the start page at once; the menu and the tool
    // bar follow through the queued message.
    FCentral->setCurrentWidget(PageControlMain);
    PanelNav->setVisible(!FNavHidden);
    // The map of a project just opened is fitted to its view when the
    // site-map page next shows.
    FMapFitPending = true;
    ScheduleMapFit();
    // The commands of a project are there at once, not only once idle.
    FNavigation->UpdateActionStates();
}

void TFormMain::LeaveStartPage()
{
    FCentral->setCurrentWidget(PageControlMain);
    MainMenu1->show();
    MainToolBar->show();
}

void TFormMain::SetCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void TFormMain::SetMaximized(bool maximized)
{
    setWindowState(maximized ? (windowState() | Qt::WindowMaximized) : (windowState() & ~Qt::WindowMaximized));
}

void TFormMain::SetVersionLabel(const QString &text)
{
    PanelWelcome->SetVersionText(text);
}

void TFormMain::SetStatusNotice(const QString &text)
{
    FStatusNotice->setText(text);
}

void TFormMain::SetExamplesVisible(bool visible)
{
    PanelWelcome->SetExamplesVisible(visible);
}

TMainPage TFormMain::ActivePage() const
{
    return static_cast<TMainPage>(PageControlMain->currentIndex());
}

QSizeF TFormMain::MapClientSize() const
{
    // The view without scroll bars: a map fitted into it needs none.
    return TabSheetSiteplan->ScrollBoxMap->maximumViewportSize();
}

void TFormMain::InvalidateReport()
{
    TabSheetReport->RefreshPage();
}

void TFormMain::InvalidateMap()
{
    TabSheetSiteplan->RepaintMap();
}

TNewProjectTests TFormMain::NewProjectTests() const
{
    return {PanelWelcome->CBoxCreatePT->isChecked(), PanelWelcome->CboxCreateST->isChecked(),
            PanelWelcome->CBoxCreateLT->isChecked()};
}

bool TFormMain::ConfirmFileConversion(bool &dontShowAgain)
{
    TFileConvertDlg dialog(this);
    const bool ok = dialog.exec() == QDialog::Accepted;
    dontShowAgain = dialog.CBoxDontShow->isChecked();
    return ok;
}

bool TFormMain::ModalDialogOpen() const
{
    return QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr;
}

bool TFormMain::FinishOpenEditor(bool quiet)
{
    // Whichever window the user types in (this one, the parameters window,
    // a dialog left open beside it): the editor with the focus. A window
    // the user left has finished its editor as the focus left it.
    return ::FinishOpenEditor(quiet);
}

bool TFormMain::RefuseUnfinishedPage()
{
    if (!FFrame->Project || ActivePage() != TMainPage::Discharge)
        return true;
    return FNavigation->Logic().RefuseFaultyDischarges();
}

bool TFormMain::RefuseIncompleteRow(bool quiet)
{
    // Only the page shown can hold such a row: it is not left with one.
    if (!FFrame->Project)
        return true;
    switch (ActivePage()) {
    case TMainPage::WL:
        return PageWL->RefuseIncompleteRow(quiet);
    case TMainPage::Discharge:
        return PageDischarge->RefuseIncompleteRow(quiet);
    default:
        return true;
    }
}

bool TFormMain::IncompleteRowShown() const
{
    if (!FFrame->Project)
        return false;
    switch (ActivePage()) {
    case TMainPage::WL:
        return PageWL->ShowsIncompleteRow();
    case TMainPage::Discharge:
        return PageDischarge->ShowsIncompleteRow();
    default:
        return false;
    }
}

void TFormMain::ShowRecentFiles(const TFileInfolist &files)
{
    PanelWelcome->SetRecentFiles(files);
}

void TFormMain::ShowExampleFiles(const TFileInfolist &files)
{
    PanelWelcome->SetExampleFiles(files);
}

void TFormMain::ClearTestsList()
{
    FNavigation->Logic().ClearTestsList();
}

void TFormMain::ProjectInstalled()
{
    TProject *project = FFrame->Project.get();
    PagePT->SetProject(project);
    PageDischarge->SetProject(project);
    PageWL->SetProject(project);
    PageWDTest->SetProject(project);
    TabSheetSiteplan->Clear();
    TabSheetSiteplan->SetProject(project);
    if (FormAnalysisParams)
        FormAnalysisParams->ForgetAnalysis();
}

void TFormMain::FillTestGroups()
{
    FNavigation->Logic().FillTestGroups();
}

void TFormMain::SetActivePage(TMainPage page)
{
    FNavigation->SetActivePage(page);
}

void TFormMain::FillTestsList()
{
    FNavigation->Logic().FillTestsList();
}

void TFormMain::SetProjectControls()
{
    FNavigation->SetProjectControls();
}

void TFormMain::SyncNavSelection()
{
    FNavigation->Logic().SyncNavSelection();
}

void TFormMain::SelectActiveTestItem()
{
    FNavigation->Logic().SelectActiveTestItem();
}

void TFormMain::ApplyOptions()
{
    // "Send to Surfer" shows as the script's settings say.
    if (TabSheetSiteplan)
        TabSheetSiteplan->UpdateActions();
    // The site map's rows show the tile zoom level in force under the tile
    // server's levels.
    if (TabSheetSiteplan && TabSheetSiteplan->Logic().Project())
        TabSheetSiteplan->ShowMapSettings();
    FActions.CreatePDF->setVisible(PDFEnabled);
    // The report pages' company lines and logo.
    TabSheetReport->Logic().Elements.fPageHeader->ApplyReportSettings();
    // The pages' edits of the report user fields show with their fields,
    // under their captions.
    if (UserFields.size() > 3) {
        SetUserFieldGUI(*UserFields[0], PagePT->EditTestUser, PagePT->LblTestUser);
        SetUserFieldGUI(*UserFields[1], PageDischarge->EditDischarge, PageDischarge->LblEditDischarge);
        SetUserFieldGUI(*UserFields[2], PageWL->LabeledEditWL, PageWL->LblEditWL);
        // The analysis page's field shows while its properties view does.
        if (!TabSheetAna->PanelAnaTop->isHidden())
            SetUserFieldGUI(*UserFields[3], TabSheetAna->LabeledEditAnalysisUser, TabSheetAna->LabelAnalysisUser);
    }
    // The drop zones follow their settings.
    PageWL->DropZoneGroup->setVisible(ShowDropZone);
    UpdateDropzoneCaption();
}

bool TFormMain::RunOptionsDialog(TOptionsState &state, int page)
{
    TDlgOptions dialog(state, FFrame->pathToCHM, this);
    dialog.ShowPage(page);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    state = dialog.State();
    return true;
}

void TFormMain::PrepareActivePage()
{
    FNavigation->Logic().PageControlMainChange();
}

void TFormMain::BuildPointerImages()
{
    TabSheetAna->BuildMarkerImages();
}

void TFormMain::BtnRefreshClick()
{
    Guarded([this] {
        switch (ActivePage()) {
        case TMainPage::WL:
            PageWL->BtnRefreshClick();
            break;
        case TMainPage::Discharge:
            PageDischarge->RefreshChart();
            break;
        case TMainPage::WDTest:
            PageWDTest->GridData->FitColumnsToContents();
            break;
        case TMainPage::Ana:
            TabSheetAna->RefreshView();
            break;
        case TMainPage::Siteplan:
            FitMapToView();
            break;
        default:
            break;
        }
    });
}

void TFormMain::FitMapToView()
{
    FMapFitPending = false;
    Guarded([this] {
        // Automatic sizes follow the paper first: the fit needs the map's
        // real extent.
        TabSheetSiteplan->Logic().UpdatePaintBoxSize();
        if (FFrame->RefitMapZoom())
            InvalidateMap();
    });
}

void TFormMain::ScheduleMapFit()
{
    // A page shown just now gets its size once the posted layout requests
    // have run; the fit waits for them.
    QTimer::singleShot(0, this, [this] {
        if (FMapFitPending && ActivePage() == TMainPage::Siteplan && TabSheetSiteplan->isVisible())
            FitMapToView();
    });
}


void TFormMain::UpdateActionStates()
{
    FNavigation->UpdateActionStates();
    FilePrintUpdate();
}

// ---------------------------------------------------------------------------
// Printing

void TFormMain::PrintActiveTab(TCanvas &canvas)
{
    TProject *project = FFrame->Project.get();
    if (!project)
        return;
    TReportPrint &print = *FReportPrint;
    switch (ActivePage()) {
    case TMainPage::Ana: {
        TAnalysis *A = project->ActiveTest() ? project->ActiveTest()->ActivAnalysis() : nullptr;
        TVXChart &chart = TabSheetAna->VXChartAnalysis->Chart();
        // The screen's chart gets its fit line and time markings back and
        // fits its window again, also when the page fails.
        const auto restoreChart = qScopeGuard([this, &chart, hasFitLine = A && A->HasFitLine(),
                                               fitLine = chart.FitLine().Visible(),
                                               markings = chart.DrawTimeMarkings()] {
            if (hasFitLine)
                chart.FitLine().SetVisible(fitLine);
            chart.SetDrawTimeMarkings(markings);
            TabSheetAna->LayoutAnalysisChart();
        });
        if (A)
            print.PrintObject(A, *project, canvas);
        break;
    }
    case TMainPage::Discharge:
        if (TObject *series = PageDischarge->ActiveDischargeList())
            print.PrintObject(series, *project, canvas);
        break;
    case TMainPage::WL:
        if (TObject *series = PageWL->ActiveWaterlevelList())
            print.PrintObject(series, *project, canvas);
        break;
    case TMainPage::Report: {
        TReportNodes nodes;
        std::vector<bool> ticked;
        std::vector<QTreeWidgetItem *> items;
        for (QTreeWidgetItemIterator it(TabSheetReport->ReportTree); *it; ++it) {
            const auto parent = std::find(items.begin(), items.end(), (*it)->parent());
            nodes.push_back({(*it)->text(0), TReportTab::NodeObject(*it),
                             (*it)->parent() ? static_cast<int>(parent - items.begin()) : -1});
            ticked.push_back((*it)->checkState(0) == Qt::Checked);
            items.push_back(*it);
        }
        // The preview shows its page again, also after a cancelled run.
        const auto refresh = qScopeGuard([this] { TabSheetReport->RefreshPage(); });
        print.PrintReportTree(nodes, ticked, *project, canvas);
        break;
    }
    case TMainPage::PT:
        print.PrintObject(project->Wells(), *project, canvas);
        break;
    case TMainPage::Siteplan:
        print.PrintObject(project, *project, canvas);
        break;
    default:
        break;
    }
}

bool TFormMain::PrintAllowed() const
{
    bool ticked = false;
    if (ActivePage() == TMainPage::Report && TabSheetReport)
        for (QTreeWidgetItemIterator it(TabSheetReport->ReportTree); *it && !ticked; ++it)
            ticked = (*it)->checkState(0) != Qt::Unchecked;
    return PrintEnabled(FFrame->Project != nullptr, ActivePage() == TMainPage::Report, ticked);
}

void TFormMain::FilePrintExecute()
{
    if (!PrintAllowed())
        return;
    // The pages are laid out on the paper of the printer they print on,
    // and a job that could not start leaves that printer usable.
    PrintInfo1->GetInfo();
    if (PaperTooSmall())
        return;
    const auto run = [this] {
        const auto endJob = qScopeGuard([this] { PrintInfo1->EndJob(); });
        TQtPrintJob job(PrintInfo1->Printer());
        TPrintProgressDialog progress(this);
        return FReportPrint->Print(job, [this](TCanvas &canvas) { PrintActiveTab(canvas); }, &progress);
    };
    // A file chosen as the printer in the printer setup is written as the
    // PDF command writes its file: complete, or not at all.
    const QString file = PrintInfo1->Printer().outputFileName();
    if (file.isEmpty())
        run();
    else
        PrintIntoFile([this]() -> QPrinter & { return PrintInfo1->Printer(); }, file, run);
}

bool TFormMain::PaperTooSmall()
{
    const TReportPreview &preview = TabSheetReport->Logic();
    const QString refusal = PaperRefusal(preview.PaperWidth(), preview.PaperHeight(), preview.Margin());
    if (refusal.isEmpty())
        return false;
    ShowMessage(refusal);
    return true;
}

void TFormMain::CreatePDFExecute()
{
    if (!PrintAllowed() || PaperTooSmall())
        return;
    // The PDF file's name from the file dialog; empty when cancelled.
    auto ask = [this] {
        TFileChoice choice;
        choice.Save = true;
        choice.Caption = tr("Create PDF file");
        choice.Filter = tr("PDF files (*.pdf)");
        choice.DefaultSuffix = QStringLiteral("pdf");
        if (!FFrame->Filename.isEmpty())
            choice.FileName = QFileInfo(FFrame->Filename).path() + QLatin1Char('/') +
                              QFileInfo(FFrame->Filename).completeBaseName() + QStringLiteral(".pdf");
        return AskForFile(choice) ? choice.FileName : QString();
    };
    CreatePDF(*PrintInfo1, PDFDriver, ask, [this](TPrintJob &job) {
        // The window says what is being made: a file, not a print.
        TPrintProgressDialog progress(this, tr("Create PDF file"), tr("Writing the PDF file..."));
        return FReportPrint->Print(job, [this](TCanvas &canvas) { PrintActiveTab(canvas); }, &progress);
    });
}

void TFormMain::FilePrintUpdate()
{
    const bool enabled = PrintAllowed();
    FActions.FilePrint->setEnabled(enabled);
    FActions.CreatePDF->setEnabled(enabled);
    FActions.CreatePDF->setVisible(PDFEnabled);
}

void TFormMain::FilePrintSetupExecute()
{
    QPrintDialog dialog(&PrintInfo1->Printer(), this);
    // The setup chooses the printer and its paper; printing is the work of
    // "Print", so the dialog's confirming button says OK, not Print.
    dialog.setWindowTitle(tr("Printer Setup"));
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>())
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(tr("OK"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    FilePrintSetupAccept();
}

void TFormMain::FilePrintSetupAccept()
{
    TabSheetReport->PrinterChanged();
    // The site plan's size rows show the size the new paper holds.
    if (ActivePage() == TMainPage::Siteplan) {
        if (TabSheetSiteplan->Logic().Project())
            TabSheetSiteplan->ShowMapSettings();
        InvalidateMap();
    }
}

bool TFormMain::CMDialogKey(QKeyEvent *event)
{
    const int key = event->key();
    if ((key != Qt::Key_Up && key != Qt::Key_Down)
        || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QWidget *active = QApplication::focusWidget();
    if (!active || active->window() != this
        || !(qobject_cast<QPushButton *>(active) || qobject_cast<QCheckBox *>(active)))
        return false;
    return focusNextPrevChild(key == Qt::Key_Down);
}

bool TFormMain::eventFilter(QObject *watched, QEvent *event)
{
    // The map's view changed its size: the map is fitted to it again, at
    // once while the page is shown, else when it is next shown.
    if (TabSheetSiteplan && watched == TabSheetSiteplan->ScrollBoxMap && event->type() == QEvent::Resize
        && FFrame->Project) {
        FMapFitPending = true;
        ScheduleMapFit();
    }
    // The printer label above the report tree opens the printer setup.
    if (TabSheetReport && watched == TabSheetReport->LabelPrinter && event->type() == QEvent::MouseButtonRelease) {
        FActions.FilePrintSetup->trigger();
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget()
        && CMDialogKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

bool TFormMain::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && FCreated)
        FFrame->Activate();
    return QMainWindow::event(event);
}

void TFormMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (FCreated)
        FFrame->Resize();
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    bool mayClose = false;
    Guarded([&] { mayClose = FFrame->CloseQuery(); });
    if (mayClose) {
        // The analysis bar's panel states are kept for the next run.
        Guarded([&] { TabSheetAna->BarAnalysis->SaveToReg(QStringLiteral("PanelsAnalysis")); });
        event->accept();
    }
    else
        event->ignore();
}

void TFormMain::OnLanguageSwitched()
{
    UpdateLanguageTexts();
    for (QAction *item : Language1->actions())
        item->setChecked(item->data().toString() == Languages().Current());
    if (ActivePage() == TMainPage::Report)
        InvalidateReport();
    UpdateDropzoneCaption();
}

void TFormMain::UpdateLanguageTexts()
{
    // The pages reload their own texts through the language switch; the
    // window reloads its commands and its lists of texts.
    RetranslateUi();
    FFrame->LoadLanguageTexts();
    if (FCreated)
        UpdateManualPath();
}

void TFormMain::UpdateManualPath()
{
    // The manual of the language; the command shows disabled while it is
    // missing.
    ManualPath = FindLanguageManual(ManualFile, Languages().Current(), AppPaths::DocumentsFolder());
    FActions.ShowManual->setEnabled(!ManualPath.isEmpty());
}

void TFormMain::ShowStatusMessage()
{
    const QStringList messages = StatusAlertMessages(StatusList, Notification);
    if (messages.isEmpty()) {
        // The lines the alert showed are gone (another method was chosen,
        // another analysis shown): it does not stand over the chart with them.
        if (FAlertShowsStatus && StatusList && StatusList->Count() == 0)
            AdvAlertWindow1->hide();
        return;
    }
    FAlertShowsStatus = true;
    AdvAlertWindow1->hide();
    AdvAlertWindow1->Messages().Clear();
    for (const QString &message : messages)
        AdvAlertWindow1->Messages().Add(message);
    AdvAlertWindow1->ShowMessages();
}

void TFormMain::ViewParametersExecute()
{
    TAnalysis *A = TabSheetAna ? TabSheetAna->Logic().ActiveAnalysis() : nullptr;
    if (!A || !FormAnalysisParams) {
        FActions.ViewParameters->setChecked(FormAnalysisParams && FormAnalysisParams->isVisible());
        return;
    }
    if (FormAnalysisParams->isVisible())
        FormAnalysisParams->hide();
    else
        A->ShowParams();
    FActions.ViewParameters->setChecked(FormAnalysisParams->isVisible());
}

void TFormMain::Status1Click()
{
    FAlertShowsStatus = false;
    AdvAlertWindow1->Messages().Clear();
    for (const QString &message : AnalysisStatusMessages(FFrame->Project.get(), StatusList))
        AdvAlertWindow1->Messages().Add(message);
    AdvAlertWindow1->ShowMessages();
}

void TFormMain::View1Click()
{
    FActions.Navigator1->setChecked(PanelNav->isVisible());
    FActions.AnalysisPanel1->setEnabled(PanelAnalysisControls != nullptr);
    FActions.AnalysisPanel1->setChecked(PanelAnalysisControls && PanelAnalysisControls->isVisible());
    FActions.ScatterPlot1->setEnabled(FormScatterPlot != nullptr);
    FActions.ScatterPlot1->setChecked(FormScatterPlot && FormScatterPlot->isVisible());
    UpdateActionStates();
}

void TFormMain::Navigator1Click()
{
    FNavHidden = PanelNav->isVisible();
    // The panel belongs to an open project; on the start page only the
    // choice is kept.
    PanelNav->setVisible(!FNavHidden && FFrame->ProjectOpen());
}

void TFormMain::ShowManualExecute()
{
    if (!ManualPath.isEmpty())
        OpenOrSay(QUrl::fromLocalFile(ManualPath),
                  tr("No program to show PDF files could be started. The manual is the file \"%1\".")
                      .arg(QDir::toNativeSeparators(ManualPath)));
}

void TFormMain::RegisterEditGrid(TEditGrid grid, TDataGrid *widget)
{
    // The Delete key in the grid clears the selected cells (the grid's own
    // key); removing rows or wells is Edit > Delete's, with its question.
    FEditGrids.emplace_back(grid, widget);
}

TEditGrid TFormMain::FocusedEditGrid() const
{
    const QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return TEditGrid::None;
    for (const auto &[grid, widget] : FEditGrids)
        if (widget == focus || widget->isAncestorOf(focus))
            return grid;
    return TEditGrid::None;
}

TEditContext TFormMain::EditContext() const
{
    return {FFrame->ProjectOpen(), ActivePage(), FocusedEditGrid()};
}

namespace {

// The focused edit control's own command ("copy" or "paste") when it has one;
// other widgets (lists, buttons) have nothing to copy or paste.
void StandardEdit(const char *command)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->metaObject()->indexOfMethod(QByteArray(command) + "()") >= 0)
        QMetaObject::invokeMethod(focus, command);
}

} // namespace

TDataGrid *TFormMain::EditGridWidget(TEditGrid grid) const
{
    for (const auto &[g, widget] : FEditGrids)
        if (g == grid)
            return widget;
    return nullptr;
}

void TFormMain::WireEditCommands()
{
    // The grids the Edit commands and their keys work on.
    RegisterEditGrid(TEditGrid::Wells, PagePT->GridWells);
    RegisterEditGrid(TEditGrid::Discharge, PageDischarge->GridDischarge);
    RegisterEditGrid(TEditGrid::Waterlevels, PageWL->GridWaterlevels);
    RegisterEditGrid(TEditGrid::Data, PageWDTest->GridData);
    // A grid's own clipboard commands: tab-separated cells, the page's paste
    // rules through the grid's model.
    EditHooks.CopyGrid = [this](TEditGrid grid) {
        if (TDataGrid *widget = EditGridWidget(grid))
            widget->CopySelection();
    };
    EditHooks.PasteGrid = [this](TEditGrid grid) {
        if (TDataGrid *widget = EditGridWidget(grid))
            widget->PasteFromClipboard();
    };
    EditHooks.ClearGrid = [this](TEditGrid grid) {
        if (TDataGrid *widget = EditGridWidget(grid))
            widget->ClearSelection();
    };
    // The charts and the map as images; the charts draw their page's data
    // through their own drawing event.
    EditHooks.CopyDischargeChart = [this] { CopyChartToClipboard(PageDischarge->VXChartDischarge->Chart()); };
    EditHooks.CopyWaterlevelChart = [this] { PageWL->ChartWlCopyExecute(); };
    EditHooks.CopyAnalysisChart = [this] {
        CopyChartToClipboard(TabSheetAna->DiagnosticTabShown() ? TabSheetAna->VXChartDiagnostic->Chart()
                                                               : TabSheetAna->VXChartAnalysis->Chart());
    };
    EditHooks.CopySiteMap = [this] {
        TabSheetSiteplan->SetProject(FFrame->Project.get());
        const QImage image = TabSheetSiteplan->Logic().MapImage();
        if (!image.isNull())
            QApplication::clipboard()->setImage(image);
    };
    // The wells of the selected rows, top to bottom; the grid anew after a
    // deletion, its current column the name.
    EditHooks.SelectedWells = [this] {
        QList<TWell *> wells;
        const TGridRect rows = PagePT->GridWells->Selection();
        for (int row = rows.Top; row <= rows.Bottom; ++row)
            if (TWell *well = PagePT->WellsView->Logic().WellOfRow(row))
                wells << well;
        return wells;
    };
    EditHooks.WellsDeleted = [this] {
        const int row = std::max(1, PagePT->GridWells->Row());
        PagePT->WellsView->BuildWellsGrid();
        PagePT->GridWells->SetCurrent(1, std::min(row, std::max(1, PagePT->WellsView->Logic().WellCount())));
        FNavigation->Logic().FillNavObjects();
    };
    EditHooks.DeleteAnalysis = [this] {
        FNavigation->Logic().DeleteAnalysis(TabSheetAna->Logic().ActiveAnalysis());
    };
    // The wells grid's context menu: the window's Copy and Delete, and the
    // wells import.
    auto *wellsMenu = new QMenu(PagePT->GridWells);
    wellsMenu->setObjectName(QStringLiteral("PopupMenuGridWell"));
    wellsMenu->addActions({FActions.EditCopy, FActions.EditDelete, FNavigation->Actions().ImportWells});
    PagePT->GridWells->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PagePT->GridWells, &QWidget::customContextMenuRequested, this, [this, wellsMenu](const QPoint &pos) {
        FNavigation->UpdateActionStates();
        wellsMenu->popup(PagePT->GridWells->viewport()->mapToGlobal(pos));
    });
    // The idle-time command states reach the Edit commands, Refresh and the
    // View menu's analysis entries.
    TActionTargets &t = FNavigation->Targets;
    t.EditCopy = FActions.EditCopy;
    t.EditPaste = FActions.EditPaste;
    t.EditDelete = FActions.EditDelete;
    t.BtnRefresh = FActions.Refresh;
    t.AnalysisPanel1 = FActions.AnalysisPanel1;
    t.Status1 = FActions.Status1;
    t.AddTrendCorrection = PageWL->AddTrendCorrection;
    t.AddBarometricCorrection = PageWL->AddBarometricCorrection;
}

void TFormMain::EditCopyExecute()
{
    const TEditTarget target = EditCopyTarget(EditContext());
    switch (target) {
    case TEditTarget::DischargeChart:
        EditHooks.CopyDischargeChart();
        break;
    case TEditTarget::WaterlevelChart:
        EditHooks.CopyWaterlevelChart();
        break;
    case TEditTarget::AnalysisChart:
        EditHooks.CopyAnalysisChart();
        break;
    case TEditTarget::SiteMap:
        EditHooks.CopySiteMap();
        break;
    case TEditTarget::Standard:
        StandardEdit("copy");
        break;
    default:
        EditHooks.CopyGrid(TargetGrid(target));
        break;
    }
}

void TFormMain::EditPasteExecute()
{
    const TEditTarget target = EditPasteTarget(EditContext());
    if (target == TEditTarget::Standard)
        StandardEdit("paste");
    else
        EditHooks.PasteGrid(TargetGrid(target));
}

void TFormMain::EditDeleteExecute()
{
    // The project counts as changed only where something was deleted (a
    // question answered No deletes nothing): the change mark follows what
    // a save would write.
    const TEditTarget target = EditDeleteTarget(EditContext());
    switch (target) {
    case TEditTarget::GridWells:
        if (FFrame->Project) {
            if (DeleteWells(*FFrame->Project, EditHooks.SelectedWells()) > 0)
                FFrame->MarkChanged();
            FNavigation->Logic().FillTestGroups();
            EditHooks.WellsDeleted();
        }
        break;
    case TEditTarget::Analysis:
        EditHooks.DeleteAnalysis();
        break;
    case TEditTarget::Nothing:
        break;
    default:
        EditHooks.ClearGrid(TargetGrid(target));
        break;
    }
}

// ---------------------------------------------------------------------------
// Analysis commands, graph templates and the scatter diagram

TFormScatterPlot *TFormMain::ScatterForm() const { return static_cast<TFormScatterPlot *>(FormScatterPlot); }

void TFormMain::CreateAnalysisCommands()
{
    TAnalysisPageView *page = TabSheetAna;
    FAnaAppearance = std::make_unique<TAnalysisAppearance>(DataFolder + QStringLiteral("AnalysisAppearance.ini"));
    auto *scatter = new TFormScatterPlot(this);
    scatter->hide();
    FormScatterPlot = scatter;
    FNavigation->Targets.FormScatterPlot = scatter;
    // The scatter diagram is derived from the analysis shown: it follows the
    // page's one notification of a change, as the analysis chart does.
    connect(TabSheetAna, &TAnalysisPageView::AnalysisChanged, scatter, [scatter] {
        if (scatter->isVisible())
            scatter->VXChartScatter->PaintBox()->update();
    });
    FNavigation->Targets.ScatterPlot1 = FActions.ScatterPlot1;

    TAnalysisCommandsHost host;
    host.Project = [this] { return FNavigation->Project(); };
    host.SetChanged = [this] { FNavigation->SetChanged(); };
    host.ShowAnalysisPage = [this] {
        if (ActivePage() != TMainPage::Ana) {
            SetActivePage(TMainPage::Ana);
            FNavigation->Logic().PageControlMainChange();
        }
    };
    host.AddNavEntry = [this](TAnalysis *A) { FNavigation->Logic().AddAnalysisEntry(A); };
    host.SyncNavSelection = [this] { FNavigation->Logic().SyncNavSelection(); };
    host.FocusName = [page] {
        if (page->PanelAnaTop->isVisible())
            page->EditAnaName->setFocus();
    };
    host.StepTestChosen = [this] { return FNavigation->StepTestChosen(); };
    host.RunFit = [this] { FFitCommand->Execute(); };
    host.NoDataDialog = [this] {
        TNoDataDlg dialog(this);
        return dialog.Execute();
    };
    host.ShowDischargeWaterlevel = [this](TTest *test, TNoDataChoice choice) {
        if (test->DischargeList()->Count() > 0) {
            const int entry = FNavigation->Logic().FindNavEntry(test->DischargeList()->Items(0));
            if (entry >= 0)
                FNavigation->Logic().LVNavSelectItem(entry);
        }
        TDischargePage *dis = PageDischarge;
        dis->RBVariableRate->click();
        dis->ComboDischargeDataType->setCurrentIndex(1);
        if (choice == TNoDataChoice::Enter)
            dis->LblEditStaticDis->setFocus();
        else
            dis->BtnInterpolateQWL->click();
    };
    host.Refresh = [this] { BtnRefreshClick(); };
    host.ChartRefresh = [page] { page->AnalysisChartRefresh(); };
    host.RepaintChart = [page] { page->RepaintAnalysisChart(); };
    host.BuildParameterPanels = [page](TAnalysis *A) { page->ParamPanels->BuildParameterPanels(A); };
    host.RebuildParameterPanels = [page] { page->ParamPanels->RebuildParameterPanels(); };
    host.TypeCurveUpdateAdd = [page](TObject *Sender) { page->AnalysisBar->TypeCurveUpdateAdd(Sender); };
    host.ShowWellLossParams = [page] { page->ParamPanels->ShowWellLossParams(); };
    host.AddTemplateMenuItem = [this](const QString &name) { AddTemplateMenuItem(name); };
    host.FillTemplateMenu = [this](const QStringList &names) { FillTemplateMenu(names); };
    host.ScatterChart = [scatter] { return &scatter->VXChartScatter->Chart(); };
    FAnalysisCommands = std::make_unique<TAnalysisCommands>(page->Logic(), page->VXChartAnalysis->Chart(),
                                                            *FAnaAppearance, std::move(host));
    TAnalysisCommands &cmd = *FAnalysisCommands;
    FNavigation->Hooks.CreateAnalysisExecute = [this] { FAnalysisCommands->CreateAnalysisExecute(); };
    page->Logic().Hooks.ShowExtraParams = [this] { FFrame->PostShowMoreParams(); };

    auto make = [this](const char *name, const char *icon, const std::function<void()> &run) {
        auto *action = new QAction(icon && NonVisModul ? NonVisModul->ImageCollectionMRV.Icon(QLatin1String(icon)) : QIcon(), QString(), this);
        action->setObjectName(QLatin1String(name));
        ConnectCommand(action, this, [run] { Guarded(run); });
        return action;
    };
    TAnalysisActions &a = FAnalysisActions;
    a.AnalysisDuplicate = make("AnalysisDuplicate", "copy", [&cmd] { cmd.AnalysisDuplicateExecute(); });
    a.AnalysisWellEffects = make("AnalysisWellEffects", nullptr, [&cmd] { cmd.AnalysisWellEffectsExecute(); });
    a.AnalysisSpecificCapacity = make("AnalysisSpecificCapacity", nullptr, [&cmd] { cmd.AnalysisSpecificCapacityExecute(); });
    a.AnalysisWellLosses = make("AnalysisWellLosses", nullptr, [&cmd] { cmd.AnalysisWellLossesExecute(); });
    a.AnalysisWellEfficiency = make("AnalysisWellEfficiency", nullptr, [&cmd] { cmd.AnalysisWellEfficiencyExecute(); });
    a.AnalysisExcludeData = make("AnalysisExcludeData", nullptr, [&cmd] { cmd.AnalysisExcludeDataExecute(); });
    a.AnalysisDerivative = make("AnalysisDerivative", nullptr, [&cmd] { cmd.AnalysisDerivativeExecute(); });
    a.AnalysisShowStats = make("AnalysisShowStats", nullptr, [&cmd] { cmd.AnalysisShowStatsExecute(); });
    a.ViewScatterPlot = make("ViewScatterPlot", nullptr, [this] { ViewScatterPlotExecute(); });
    auto toggleTypecurves = [this, &cmd] {
        const bool on = cmd.AnalysisShowTypecurvesExecute();
        FAnalysisActions.AnalysisShowTypecurves->setChecked(on);
        FAnalysisActions.BtnViewTypecurves->setChecked(on);
    };
    a.AnalysisShowTypecurves = make("AnalysisShowTypecurves", nullptr, toggleTypecurves);
    a.BtnViewTypecurves = make("BtnViewTypecurves", "chart_line", toggleTypecurves);
    a.AnalysisShowTypecurves->setCheckable(true);
    a.BtnViewTypecurves->setCheckable(true);
    a.AnalysisAddTypecurve = make("AnalysisAddTypecurve", nullptr, [&cmd] { cmd.AnalysisAddTypecurveExecute(); });
    a.AnalysisApplyPanZoom = make("AnalysisApplyPanZoom", nullptr, [&cmd] { cmd.AnalysisApplyPanZoomExecute(); });
    a.AnalysisCalculateRe = make("AnalysisCalculateRe", nullptr, [&cmd] { cmd.AnalysisCalculateReExecute(); });
    a.AnalysisDimless = make("AnalysisDimless", nullptr, [this, &cmd] {
        // The command's own check state is the analysis's; the triggered
        // toggle is undone first.
        QAction *dimless = FAnalysisActions.AnalysisDimless;
        dimless->setChecked(cmd.AnalysisDimlessExecute(!dimless->isChecked()));
    });
    a.AnalysisDimless->setCheckable(true);
    a.AnalysisSaveSettings = make("AnalysisSaveSettings", "chart_line_floppy_disk", [this] { AnalysisSaveSettingsExecute(); });
    a.Charttemplate1 = make("Charttemplate1", nullptr, [this] { Charttemplate1Click(); });
    FNavigation->DeleteObject()->addAction(a.Charttemplate1);
    QAction *timeRange = FNavigation->Actions().AnalysisTimeRange;
    QAction *comment = FNavigation->Actions().AnalysisEditComment;
    ConnectCommand(timeRange, this, [&cmd] { Guarded([&cmd] { cmd.AnalysisTimeRangeExecute(); }); });
    ConnectCommand(comment, this, [&cmd] { Guarded([&cmd] { cmd.AnalysisEditCommentExecute(); }); });

    // The template menu of the tool button "Apply Graph Settings".
    PopupMenuAppearance = new QMenu(this);
    PopupMenuAppearance->setObjectName(QStringLiteral("PopupMenuAppearance"));
    auto *graphSettings = new QToolButton(page->ToolBarAnalysis);
    graphSettings->setObjectName(QStringLiteral("BtnGraphSettingsButton"));
    // The button's own command opens its template menu.
    a.BtnGraphSettings = make("BtnGraphSettings", "layout", [graphSettings] { ShowToolButtonDropDown(graphSettings); });
    graphSettings->setDefaultAction(a.BtnGraphSettings);
    graphSettings->setMenu(PopupMenuAppearance);
    graphSettings->setPopupMode(QToolButton::MenuButtonPopup);
    // Exclude... beside Fit: the excluded ranges are what the fit leaves out.
    // The button shows the command, so it follows its enabled state and, for
    // a prediction, its visibility.
    page->ToolBarAnalysis->insertAction(page->AnalysisChartStdView, a.AnalysisExcludeData);
    page->ToolBarAnalysis->widgetForAction(a.AnalysisExcludeData)->setObjectName(QStringLiteral("BtnExclude"));
    page->ToolBarAnalysis->insertSeparator(page->AnalysisChartStdView);
    // The diagnostic graph's derivative comes from the derivative settings.
    page->ToolBarDiagnostic->addSeparator();
    page->ToolBarDiagnostic->addAction(a.AnalysisDerivative);
    page->ToolBarAnalysis->addSeparator();
    page->ToolBarAnalysis->addAction(a.BtnViewTypecurves);
    page->ToolBarAnalysis->addAction(a.AnalysisSaveSettings);
    page->ToolBarAnalysis->addWidget(graphSettings);
    Guarded([this] { FillTemplateMenu(FAnalysisCommands->TemplateNames()); });

    // The Analysis menu, before the View menu.
    Analysis1 = new QMenu(MainMenu1);
    Analysis1->setObjectName(QStringLiteral("Analysis1"));
    Analysis1->addAction(FNavigation->Actions().CreateAnalysis);
    Analysis1->addAction(a.AnalysisDuplicate);
    Analysis1->addSeparator();
    Analysis1->addActions({a.AnalysisWellEffects, a.AnalysisSpecificCapacity, a.AnalysisWellLosses, a.AnalysisWellEfficiency});
    Analysis1->addSeparator();
    Analysis1->addActions({page->AnalysisFitData, page->AnalysisFitExtended, timeRange, a.AnalysisExcludeData, comment,
                           a.AnalysisDerivative});
    Analysis1->addSeparator();
    Analysis1->addActions({a.AnalysisShowStats, a.ViewScatterPlot, a.AnalysisDimless, a.AnalysisShowTypecurves,
                           a.AnalysisAddTypecurve, a.AnalysisApplyPanZoom, a.AnalysisCalculateRe});
    Analysis1->addSeparator();
    Analysis1->addAction(a.AnalysisSaveSettings);
    MainMenu1->insertMenu(View1->menuAction(), Analysis1);
    connect(Analysis1, &QMenu::aboutToShow, this, [this] {
        TAnalysisCommands &c = *FAnalysisCommands;
        const bool step = c.StepTestCommandsEnabled();
        for (QAction *action : {FAnalysisActions.AnalysisWellEffects, FAnalysisActions.AnalysisSpecificCapacity,
                                FAnalysisActions.AnalysisWellLosses, FAnalysisActions.AnalysisWellEfficiency})
            action->setEnabled(step);
        FAnalysisActions.AnalysisShowStats->setEnabled(c.CanShowStatistics());
        TabSheetAna->AnalysisFitData->setEnabled(c.MenuFitEnabled());
        const TProject *project = FNavigation->Project();
        const TTest *test = project ? project->ActiveTest() : nullptr;
        FAnalysisActions.AnalysisCalculateRe->setVisible(test && test->IsSlugtest());
    });

    // The analysis chart's context menu.
    PopupMenuChart = new QMenu(this);
    PopupMenuChart->setObjectName(QStringLiteral("PopupMenuChart"));
    PopupMenuChart->addActions({page->AnalysisFitData, a.AnalysisShowStats, a.AnalysisDimless, a.AnalysisShowTypecurves,
                                a.AnalysisApplyPanZoom});
    PopupMenuChart->addSeparator();
    PopupMenuChart->addActions({page->AnalysisChartStdView, page->AnalysisChartZoomView, page->AnalysisChartPanView});
    PopupMenuChart->addSeparator();
    PopupMenuChart->addAction(FActions.EditCopy);
    connect(PopupMenuChart, &QMenu::aboutToShow, this, [this] {
        FAnalysisActions.AnalysisShowStats->setEnabled(FAnalysisCommands->CanShowStatistics());
        TabSheetAna->AnalysisFitData->setEnabled(FAnalysisCommands->MenuFitEnabled());
    });
    page->VXChartAnalysis->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(page->VXChartAnalysis, &QWidget::customContextMenuRequested, this, [this, page](const QPoint &pos) {
        // The right button turns the fit line of a straight-line analysis.
        if (page->VXChartAnalysis->RotateButton() != mbRight)
            PopupMenuChart->popup(page->VXChartAnalysis->mapToGlobal(pos));
    });
    connect(page->CBoxRecoveryOnly, &QCheckBox::clicked, this,
            [&cmd](bool checked) { Guarded([&] { cmd.CBoxRecoveryOnlyClick(checked); }); });

    disconnect(FActions.ScatterPlot1, &QAction::triggered, nullptr, nullptr);
    ConnectCommand(FActions.ScatterPlot1, this, [this] { Guarded([this] { ViewScatterPlotExecute(); }); });

    TActionTargets &t = FNavigation->Targets;
    t.Analysis1 = Analysis1;
    t.AnalysisShowStats = a.AnalysisShowStats;
    t.ViewScatterPlot = a.ViewScatterPlot;
    t.AnalysisDerivative = a.AnalysisDerivative;
    t.AnalysisExcludeData = a.AnalysisExcludeData;
    t.AnalysisShowTypecurves = a.AnalysisShowTypecurves;
    t.BtnViewTypecurves = a.BtnViewTypecurves;
    t.AnalysisDuplicate = a.AnalysisDuplicate;
    t.AnalysisDimless = a.AnalysisDimless;
    // A prediction shows its scenarios without the commands that work on
    // measured data.
    FNavigation->Hooks.ShowPredictionControls = [this](bool prediction) {
        TabSheetAna->ShowPredictionControls(prediction);
        const TAnalysisActions &b = FAnalysisActions;
        for (QAction *action : {b.AnalysisExcludeData, b.AnalysisShowTypecurves, b.BtnViewTypecurves,
                                b.AnalysisDerivative, b.ViewScatterPlot, FActions.ViewParameters})
            action->setVisible(!prediction);
    };
    RetranslateAnalysisCommands();
}

void TFormMain::RetranslateAnalysisCommands()
{
    if (!Analysis1)
        return;
    const TAnalysisActions &a = FAnalysisActions;
    const std::pair<QAction *, QString> texts[] = {
        {a.AnalysisDuplicate, tr("Duplicate")},
        {a.AnalysisWellEffects, tr("Create analysis considering well effects")},
        {a.AnalysisSpecificCapacity, tr("Create analysis for specific capacity")},
        {a.AnalysisWellLosses, tr("Well losses")},
        {a.AnalysisWellEfficiency, tr("Well Efficiency")},
        {a.AnalysisExcludeData, tr("Exclude...")},
        {a.AnalysisDerivative, tr("Derivative...")},
        {a.AnalysisShowStats, tr("Statistics")},
        {a.ViewScatterPlot, tr("Scatter diagram")},
        {a.AnalysisShowTypecurves, tr("Display Standard Typecurves")},
        {a.BtnViewTypecurves, tr("Display Standard Typecurves")},
        {a.AnalysisAddTypecurve, tr("Add type curve...")},
        {a.AnalysisApplyPanZoom, tr("Apply zoomed view")},
        {a.AnalysisCalculateRe, tr("Calculate effective radius...")},
        {a.AnalysisDimless, tr("Dimensionless")},
        {a.AnalysisSaveSettings, tr("Save settings")},
        {a.BtnGraphSettings, tr("Apply Graph Settings")},
        {a.Charttemplate1, tr("Chart template...")},
    };
    for (const auto &[action, text] : texts)
        action->setText(text);
    Analysis1->setTitle(tr("&Analysis"));
    if (PopupMenuAppearance)
        if (QAction *none = PopupMenuAppearance->findChild<QAction *>(QString::fromLatin1(NoTemplateName)))
            none->setText(NoTemplateText());
}

QString TFormMain::NoTemplateText() const
{
    return tr("No graph settings saved yet: use \"%1\" first")
        .arg(FAnalysisActions.AnalysisSaveSettings->text().remove(QLatin1Char('&')));
}

void TFormMain::AddTemplateMenuItem(const QString &name)
{
    // The note that no template is saved goes with the first one.
    delete PopupMenuAppearance->findChild<QAction *>(QString::fromLatin1(NoTemplateName));
    // Plain captions: no accelerator characters, so a caption is the name.
    QString caption = name;
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction *item = PopupMenuAppearance->addAction(caption);
    item->setData(name);
    ConnectCommand(item, this, [this, name] { Guarded([&] { FAnalysisCommands->ApplyGraphTemplate(name); }); });
}

void TFormMain::FillTemplateMenu(const QStringList &names)
{
    PopupMenuAppearance->clear();
    for (const QString &name : names)
        AddTemplateMenuItem(name);
    if (names.isEmpty()) {
        // "Apply Graph Settings" without a template says why it offers none.
        QAction *none = PopupMenuAppearance->addAction(NoTemplateText());
        none->setObjectName(QString::fromLatin1(NoTemplateName));
        none->setEnabled(false);
        MarkNoFinishStep(none, "a note that no template is saved: no command");
    }
}

void TFormMain::AnalysisSaveSettingsExecute()
{
    if (!TabSheetAna->Logic().ActiveAnalysis())
        return;
    TDlgSaveSettings dialog(FAnalysisCommands->TemplateNames(), this);
    dialog.setWindowTitle(tr("Save settings"));
    dialog.Label1->setText(tr("Save current graph settings as "));
    if (dialog.exec() == QDialog::Accepted)
        FAnalysisCommands->SaveTemplate(dialog.Name().trimmed());
}

void TFormMain::Charttemplate1Click()
{
    const QStringList names = FAnalysisCommands->TemplateNames();
    const std::optional<QList<int>> chosen = FNavigation->ChooseToDelete(tr("Delete Graph Template"), names);
    if (!chosen)
        return;
    QStringList doomed;
    for (int line : *chosen)
        if (line >= 0 && line < names.size())
            doomed << names[line];
    FAnalysisCommands->DeleteTemplates(doomed);
}

void TFormMain::ViewScatterPlotExecute()
{
    TFormScatterPlot *scatter = ScatterForm();
    scatter->OnClose = [this] { FActions.ScatterPlot1->setChecked(false); };
    if (!TabSheetAna->Logic().ActiveAnalysis())
        return;
    scatter->Copy1->setText(FActions.EditCopy->text());
    auto draw = [this, scatter](TCanvas &canvas) {
        Guarded([&] {
            TAnalysisCommands::TScatterDrawing drawn =
                FAnalysisCommands->DrawScatterPoints(canvas, scatter->VXChartScatter->Chart());
            scatter->ShownObserved = std::move(drawn.Observed);
            scatter->ShownCalculated = std::move(drawn.Calculated);
            if (!drawn.Drawn)
                return;
            scatter->setWindowTitle(FAnalysisActions.ViewScatterPlot->text() + QStringLiteral(": ") + drawn.WellName);
            if (drawn.Repaint)
                scatter->VXChartScatter->PaintBox()->update();
        });
    };
    scatter->VXChartScatter->Chart().SetAfterDrawChart([draw](QObject *, TCanvas &canvas) { draw(canvas); });
    scatter->DrawthePoint = draw;
    scatter->setVisible(!scatter->isVisible());
    FActions.ScatterPlot1->setChecked(scatter->isVisible());
}

void TFormMain::AnalysisShowMoreParamsExecute() { FAnalysisCommands->AnalysisShowMoreParamsExecute(); }

void TFormMain::ShowMoreParams() { Guarded([this] { AnalysisShowMoreParamsExecute(); }); }

// ---------------------------------------------------------------------------
// Data import

namespace {

// Restores the cursor when the import ends, also by an error.
struct TWaitCursor {
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};

} // namespace

void TFormMain::FileDataImportExecute()
{
    const TMainPage page = FNavigation->ActivePage();
    TTest *test = FFrame->Project ? FFrame->Project->ActiveTest() : nullptr;
    TDatalist *series = nullptr;
    if (page == TMainPage::Discharge)
        series = PageDischarge->ActiveDischargeList();
    else if (page == TMainPage::WL)
        series = PageWL->ActiveWaterlevelList();
    if (!series || !test)
        return;
    TFileChoice choice;
    choice.Filter = tr("All supported files (*.txt *.asc *.csv *.xls *.xlsx *.TXT *.ASC *.CSV *.XLS *.XLSX);;"
                       "Text File (*.txt *.asc *.csv *.TXT *.ASC *.CSV);;Excel File (*.xls *.xlsx *.XLS *.XLSX)");
    if (!AskForFile(choice))
        return;
    if (page == TMainPage::Discharge) {
        if (!series->ImportFile(choice.FileName))
            return;
        FNavigation->SetChanged();
        PageDischarge->ComboDischargeDataTypeClick();
        return;
    }
    // The levels read are in the test's datum and stored as the well's
    // altitude minus the level; a missing altitude is asked for (and the
    // import stops without it).
    auto *levels = static_cast<TTimeWaterlevel *>(series);
    if (!levels->ImportFileInReference(choice.FileName, test->CoordinateSystem(), test->Unit_L()))
        return;
    FNavigation->SetChanged();
    PageWL->ShowImported();
    // An altitude may have been entered.
    PagePT->WellsView->BuildWellsGrid();
}

void TFormMain::FileDataLoggerImportExecute() { ImportLoggerFile(true, QString()); }

void TFormMain::ShowImportedWaterlevels(TCoordinateSystem cs)
{
    FNavigation->SetChanged();
    if (TTest *test = FFrame->Project ? FFrame->Project->ActiveTest() : nullptr)
        test->SetCoordinateSystem(cs);
    PageWL->CheckReferenceSystemItem(cs);
    PageWL->ShowImported();
    PageWL->GridWaterlevels->resizeColumnToContents(0);
    // A well altitude may have been entered.
    PagePT->WellsView->BuildWellsGrid();
}

void TFormMain::ImportLoggerFile(bool showOpenDialog, const QString &fileName)
{
    TTest *test = FFrame->Project ? FFrame->Project->ActiveTest() : nullptr;
    TTimeWaterlevel *series = PageWL->ActiveWaterlevelList();
    if (series && test) {
        TCoordinateSystem cs = test->CoordinateSystem();
        if (series->ImportLogger(test->Unit_T(), test->Unit_L(), cs, showOpenDialog, fileName))
            ShowImportedWaterlevels(cs);
    }
    // The wizard may have saved or deleted named settings.
    BuildLoggerDropZones();
}

void TFormMain::BuildLoggerDropZones() { PageWL->DropZoneGroup->BuildPanels(LoggerSettingNames(LoggerSettingsFile)); }

void TFormMain::UpdateDropzoneCaption()
{
    const TTest *test = FFrame->Project ? FFrame->Project->ActiveTest() : nullptr;
    PageWL->DropZoneGroup->SetCaption(DropzoneCaption(UseTestTime, test != nullptr, test ? test->Date() : 0));
}

void TFormMain::ViewDropzoneExecute()
{
    PageWL->DropZoneGroup->setVisible(PageWL->DropZoneGroup->isHidden());
    ShowDropZone = !PageWL->DropZoneGroup->isHidden();
    FActions.ViewDropzone->setChecked(ShowDropZone);
    SaveShowDropZone();
}

void TFormMain::DropLoggerFileTargetDrop(TDropZonePanel *panel, const QStringList &files)
{
    if (files.size() != 1) {
        Prompts().MessageDlg(tr("You dropped multiple files. You can drop a single file only!"),
                             TMsgDlgType::mtInformation, mbOK, QString());
        return;
    }
    // The import fills the grid anew: not over a value being typed or a row
    // not yet taken.
    if (!FFrame->FinishOpenEditor())
        return;
    TTest *test = FFrame->Project ? FFrame->Project->ActiveTest() : nullptr;
    TTimeWaterlevel *series = PageWL->ActiveWaterlevelList();
    if (!panel || !series || !test)
        return;
    const QString file = files.constFirst();
    TCoordinateSystem cs = test->CoordinateSystem();
    bool imported = false;
    const double staticBefore = series->StaticWaterlevel();
    {
        TWaitCursor wait;
        imported = series->ImportLoggerData(file, panel->Caption(), test->Unit_T(), test->Unit_L(), cs, test->Date());
    }
    if (imported) {
        // A slug test's row at t = 0 is the start of the slug, not its
        // static level: it passes the slug rule as a typed level does.
        QString refused;
        if (auto *slug = dynamic_cast<TSlugtest *>(test))
            refused = slug->TakeImportedLevelAtStart(
                staticBefore, PageWL->LblWLT0->text().section(QLatin1Char('\n'), 0, 0));
        ShowImportedWaterlevels(cs);
        if (!refused.isEmpty())
            Prompts().MessageDlg(refused, TMsgDlgType::mtError, mbOK);
        return;
    }
    TTaskDialogEdit ask;
    ask.Caption = tr("Drag & Drop Logger import failed");
    ask.Title = tr("Start Logger import wizard?");
    ask.Text = tr("No data could be imported with the settings of the drop zone.");
    ask.Buttons = {{tr("Start Import Wizard"), 100}, {tr("Continue"), 101}};
    if (Prompts().TaskDialog(ask) == 100)
        ImportLoggerFile(false, file);
}
