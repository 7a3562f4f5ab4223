#pragma once
// The main window. It shows the start page or the pages of the open project
// and forwards its events to TMainFrame, which holds the logic.
#include <QMainWindow>
#include <functional>
#include <memory>

#include "app/edit_commands.h"
#include "app/main_frame.h"
#include "controls/guarded_tabs.h"

class QAction;
class QActionGroup;
class QDockWidget;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QStackedWidget;
class QToolBar;
class InstanceBus;
class TFormNavigation;
class TAlertWindow;
class TStartPage;
class TAnalysisPageView;
class TProjectTestPage;
class TDischargePage;
class TWaterlevelPage;
class TLugeonPage;
class TFitCommand;
class TFormFitData;
class TDlgNoFit;
class TPrintInfo;
class TReportTab;
class TAnalysisReportPages;
class TDataReportPages;
class TLugeonReportPages;
class TMapReportPages;
class TReportPrint;
class TCanvas;
class TDataGrid;
class TDropZonePanel;
class TFormAnalysisParams;
class TAnalysisAppearance;
class TAnalysisCommands;
class TFormScatterPlot;
class TMapPageView;
class TCalculateSyDialog;

// The commands of the Analysis menu, the analysis chart's context menu and
// the analysis tool bar.
struct TAnalysisActions {
    QAction *AnalysisDuplicate = nullptr, *AnalysisWellEffects = nullptr, *AnalysisSpecificCapacity = nullptr,
            *AnalysisWellLosses = nullptr, *AnalysisWellEfficiency = nullptr, *AnalysisExcludeData = nullptr,
            *AnalysisDerivative = nullptr, *AnalysisShowStats = nullptr, *ViewScatterPlot = nullptr,
            *AnalysisShowTypecurves = nullptr, *BtnViewTypecurves = nullptr, *AnalysisAddTypecurve = nullptr,
            *AnalysisApplyPanZoom = nullptr, *AnalysisCalculateRe = nullptr, *AnalysisDimless = nullptr,
            *AnalysisSaveSettings = nullptr, *BtnGraphSettings = nullptr, *Charttemplate1 = nullptr;
};

// The window's commands: one action each, shared by menu, tool bar and the
// start page.
struct TMainActions {
    QAction *FileNew = nullptr;
    QAction *FileOpen = nullptr;
    QAction *FileSave = nullptr;
    QAction *FileSaveAs = nullptr;
    QAction *FileClose = nullptr;
    QAction *FileExit = nullptr;
    QAction *EditCopy = nullptr;
    QAction *EditPaste = nullptr;
    QAction *EditDelete = nullptr;
    QAction *Navigator1 = nullptr;     // View > Navigation Panel
    QAction *AnalysisPanel1 = nullptr; // View > Analysis Panel
    QAction *ScatterPlot1 = nullptr;   // View > Scatter Diagram
    QAction *Status1 = nullptr;        // View > Analysis Status
    QAction *ViewParameters = nullptr; // View > Analysis Parameters
    QAction *Content1 = nullptr;
    QAction *Tutorial1 = nullptr;
    QAction *ShowManual = nullptr;
    QAction *Webupdate = nullptr;
    QAction *About = nullptr;
    QAction *Refresh = nullptr;
    QAction *FileDataImport = nullptr;       // File > Import > Import data...
    QAction *FileDataLoggerImport = nullptr; // File > Import > Import Data Logger file...
    QAction *ViewDropzone = nullptr;         // View > Dropzone
    QAction *ToolsOptions = nullptr;         // Tools > Options
    QAction *FilePrint = nullptr;
    QAction *CreatePDF = nullptr;
    QAction *FilePrintSetup = nullptr;
};

class TFormMain : public QMainWindow, public TMainFrameView {
    Q_OBJECT
public:
    // bus: the messages of other instances; may be null.
    explicit TFormMain(InstanceBus *bus = nullptr, QWidget *parent = nullptr);
    ~TFormMain() override;

    TMainFrame &Frame() { return *FFrame; }
    const TMainActions &Actions() const { return FActions; }

    // TMainFrameView
    void ShowStartPage() override;
    void ShowProjectPages() override;
    void LeaveStartPage() override;
    void SetCaption(const QString &caption) override;
    void SetMaximized(bool maximized) override;
    void SetVersionLabel(const QString &text) override;
    void SetStatusNotice(const QString &text) override;
    void SetExamplesVisible(bool visible) override;
    TMainPage ActivePage() const override;
    QSizeF MapClientSize() const override;
    void InvalidateReport() override;
    void InvalidateMap() override;
    TNewProjectTests NewProjectTests() const override;
    bool ConfirmFileConversion(bool &dontShowAgain) override;
    bool ModalDialogOpen() const override;
    bool FinishOpenEditor(bool quiet) override;
    bool RefuseIncompleteRow(bool quiet) override;
    bool RefuseUnfinishedPage() override;
    bool IncompleteRowShown() const override;
    void ShowRecentFiles(const TFileInfolist &files) override;
    void ShowExampleFiles(const TFileInfolist &files) override;
    void ClearTestsList() override;
    void ProjectInstalled() override;
    void FillTestGroups() override;
    void SetActivePage(TMainPage page) override;
    void FillTestsList() override;
    void SetProjectControls() override;
    void SyncNavSelection() override;
    void SelectActiveTestItem() override;
    void UpdateActionStates() override;
    void UpdateLanguageTexts() override;
    void ShowStatusMessage() override;
    // The fit-finished message: the fit-failed dialog, or the fitted values.
    void ShowNoFitDialog() override;
    void ShowMethodParams() override;
    // The posted more-parameters message.
    void ShowMoreParams() override;
    void ApplyOptions() override;
    bool RunOptionsDialog(TOptionsState &state, int page) override;
    void PrepareActivePage() override;
    void BuildPointerImages() override;

    // The Edit commands on the focused grid, the page's chart or map, or
    // the active analysis; the window registers the grids and sets the
    // hooks where it builds its pages (WireEditCommands).
    TEditHooks EditHooks;
    TEditGrid FocusedEditGrid() const;
    void EditCopyExecute();
    void EditPasteExecute();
    void EditDeleteExecute();
    // View menu.
    void View1Click();
    void Navigator1Click();
    void Status1Click();
    // Help menu: the help file's topics and the manual.
    void ShowManualExecute();
    // The manual that Show Manual (PDF) opens; empty when it is missing.
    QString ManualPath;
    // Finds the manual of the current language and enables its command.
    void UpdateManualPath();
    // The panels of the View menu that pages provide: the analysis
    // controls and the scatter-diagram window.
    QWidget *PanelAnalysisControls = nullptr;
    QWidget *FormScatterPlot = nullptr;

    // The tests navigation, its commands and the command states.
    TFormNavigation &Navigation() { return *FNavigation; }

    // The widgets whose visibility makes the two states.
    TStartPage *PanelWelcome = nullptr;
    TGuardedTabWidget *PageControlMain = nullptr;
    QDockWidget *PanelNav = nullptr;
    QMenuBar *MainMenu1 = nullptr;
    QToolBar *MainToolBar = nullptr;
    QMenu *Language1 = nullptr;
    QMenu *View1 = nullptr;
    TAlertWindow *AdvAlertWindow1 = nullptr;
    // The project and test page, and the Lugeon data page.
    TProjectTestPage *PagePT = nullptr;
    TLugeonPage *PageWDTest = nullptr;
    // The analysis page and its parameters window.
    TAnalysisPageView *TabSheetAna = nullptr;
    TFormAnalysisParams *FormAnalysisParams = nullptr;
    // Shows or hides the parameters window with the active analysis.
    void ViewParametersExecute();
    // The discharge and water-level pages.
    TDischargePage *PageDischarge = nullptr;
    TWaterlevelPage *PageWL = nullptr;
    // The site-map page.
    TMapPageView *TabSheetSiteplan = nullptr;
    // The report tab and the paper of the current printer.
    TReportTab *TabSheetReport = nullptr;
    TPrintInfo *PrintInfo1 = nullptr;

    // The automatic fit of the analysis page and its two windows, each
    // there while it is shown.
    TFitCommand &FitCommand() { return *FFitCommand; }
    TFormFitData *FormFitData = nullptr;
    TDlgNoFit *DlgNoFit = nullptr;
    // "Fit settings...": the active analysis's fit settings, then a fit.
    void AnalysisFitExtendedExecute();

    // The main tool bar's Refresh: the active page shows the model again;
    // the site map is fitted to its view.
    void BtnRefreshClick();

    // Printing: the page of the active tab, or the ticked report pages.
    void FilePrintExecute();
    // The same into a PDF file (or the PDF printer chosen in the options).
    void CreatePDFExecute();
    // "Print" and "PDF" enabled by the project and the report tree's ticks.
    void FilePrintUpdate();
    bool PrintAllowed() const;
    // The printer setup dialog; accepted: the metrics and pages anew.
    void FilePrintSetupExecute();
    void FilePrintSetupAccept();
    // Print and PDF on paper too small for the report pages: says what does
    // not fit and what to do, and returns true.
    bool PaperTooSmall();
    // The painters of the analysis report pages.
    TAnalysisReportPages &AnalysisReportPages() { return *FAnalysisPages; }
    // The painters of the data, correction, Lugeon, wells and site-plan pages.
    TDataReportPages &DataReportPages() { return *FDataPages; }
    TLugeonReportPages &LugeonReportPages() { return *FLugeonPages; }
    TMapReportPages &MapReportPages() { return *FMapPages; }
    // The analysis commands, the graph templates and the scatter diagram.
    TAnalysisCommands &AnalysisCommands() { return *FAnalysisCommands; }
    TAnalysisAppearance &AnaAppearance() { return *FAnaAppearance; }
    const TAnalysisActions &AnalysisActions() const { return FAnalysisActions; }
    QMenu *Analysis1 = nullptr;
    QMenu *PopupMenuChart = nullptr;
    QMenu *PopupMenuAppearance = nullptr;
    TFormScatterPlot *ScatterForm() const;
    // Shows or hides the scatter diagram bound to the shown analysis.
    void ViewScatterPlotExecute();
    // Asks for a name and saves the shown analysis's graph as a template.
    void AnalysisSaveSettingsExecute();
    // Asks which templates to delete and deletes them.
    void Charttemplate1Click();
    // The template menu from the file's template names; without any, one
    // disabled entry that says how to save one (objectName NoTemplateName).
    void FillTemplateMenu(const QStringList &names);
    static constexpr const char *NoTemplateName = "NoGraphTemplate";
    // The more-parameters dialog of the shown analysis.
    void AnalysisShowMoreParamsExecute();
    // Up and Down on a push button or a check box anywhere in the window
    // move the focus to the previous or next control in tab order; true
    // when the key was taken.
    bool CMDialogKey(QKeyEvent *event);

    // Data import: a table into the series of the discharge or water-level
    // page, a logger file through the wizard, or a logger file dropped on a
    // drop zone and read with the zone's named setting.
    void FileDataImportExecute();
    void FileDataLoggerImportExecute();
    void ViewDropzoneExecute();
    // Logger import into the page's water-level series: the file from the
    // open dialog with showOpenDialog, else fileName.
    virtual void ImportLoggerFile(bool showOpenDialog, const QString &fileName);
    // One drop zone per named setting of the logger settings file.
    virtual void BuildLoggerDropZones();
    virtual void UpdateDropzoneCaption();
    // Files dropped on a drop zone.
    void DropLoggerFileTargetDrop(TDropZonePanel *panel, const QStringList &files);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreatePages();
    QWidget *CreateAnalysisPage();
    QWidget *CreateSiteMapPage();
    void CreateFitCommand();
    QWidget *CreateReportPage();
    void CreateAnalysisCommands();
    void RetranslateAnalysisCommands();
    void AddTemplateMenuItem(const QString &name);
    QString NoTemplateText() const;
    void FillLanguageMenu();
    // The texts of the window's own actions, menus and pages.
    void RetranslateUi();
    // The language switched: every run-time text again.
    void OnLanguageSwitched();
    TEditContext EditContext() const;
    // The Edit commands' grids, hooks, menus and command states.
    void WireEditCommands();
    void RegisterEditGrid(TEditGrid grid, TDataGrid *widget);
    TDataGrid *EditGridWidget(TEditGrid grid) const;
    // Draws what the active tab prints onto the printer's canvas.
    void PrintActiveTab(TCanvas &canvas);
    // The water-level page shows the imported series and the import's datum.
    void ShowImportedWaterlevels(TCoordinateSystem cs);
    // The map's zoom fitted to the site-map page's view, and the map
    // repainted.
    void FitMapToView();
    // Fits the map once the site-map page has its size, while a fit is due.
    void ScheduleMapFit();

    std::unique_ptr<TMainFrame> FFrame;
    std::unique_ptr<TFormNavigation> FNavigation;
    std::unique_ptr<TAnalysisReportPages> FAnalysisPages;
    std::unique_ptr<TDataReportPages> FDataPages;
    std::unique_ptr<TLugeonReportPages> FLugeonPages;
    std::unique_ptr<TMapReportPages> FMapPages;
    std::unique_ptr<TReportPrint> FReportPrint;
    InstanceBus *FBus = nullptr;
    std::unique_ptr<TAnalysisAppearance> FAnaAppearance;
    std::unique_ptr<TAnalysisCommands> FAnalysisCommands;
    TAnalysisActions FAnalysisActions;
    std::unique_ptr<TFitCommand> FFitCommand;
    TMainActions FActions;
    QStackedWidget *FCentral = nullptr;
    QLabel *FStatusNotice = nullptr;
    QLabel *FStatusMap[2] = {nullptr, nullptr};
    QMenu *FFile = nullptr, *FTools = nullptr, *FHelp = nullptr, *FImport = nullptr;
    std::vector<std::pair<TEditGrid, TDataGrid *>> FEditGrids;
    // The user hid the navigation panel: a project shows without it.
    bool FNavHidden = false;
    // The alert shows the status lines (not the list the user asked for).
    bool FAlertShowsStatus = false;
    // The map is fitted when the site-map page next shows: after a project
    // was opened, and on the first visit of the process.
    bool FMapFitPending = false;
    // The slug test's specific-yield dialog, installed while the window lives.
    std::unique_ptr<TCalculateSyDialog> FCalculateSy;
    bool FCreated = false;
};
