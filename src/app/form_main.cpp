#include "app/form_main.h"

#include <QAction>
#include <QActionGroup>
#include <QGroupBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCommandLinkButton>
#include <QCoreApplication>
#include <QDockWidget>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "analysis/test_obj.h"
#include "app/app_info.h"
#include "analysispage/analysis_page.h"
#include "controls/vx_controlsbar.h"
#include "app/form_navigation.h"
#include "controls/guarded_tabs.h"
#include "app/dlg_fileconvert.h"
#include "app/start_page.h"
#include "controls/data_grid.h"
#include "datapages/discharge_page.h"
#include "datapages/dlg_import_wells.h"
#include "datapages/lugeon_groups.h"
#include "datapages/lugeon_page.h"
#include "datapages/project_test_page.h"
#include "datapages/waterlevel_page.h"
#include "datapages/wells_grid_view.h"
#include "app/vx_update.h"
#include "model/preferences.h"
#include "model/project.h"
#include "platform/prompts.h"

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
    } catch (const std::exception &e) {
        ShowMessage(QString::fromUtf8(e.what()));
    }
}

// A page whose contents are not part of this version: it says so.
QWidget *makePendingPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    auto *note = new QLabel(QCoreApplication::translate("TFormMain", "This page is not available in this version of Ravelin."), page);
    note->setAlignment(Qt::AlignCenter);
    note->setEnabled(false);
    layout->addWidget(note);
    return page;
}

} // namespace

TFormMain::TFormMain(InstanceBus *bus, QWidget *parent)
    : QMainWindow(parent), FFrame(std::make_unique<TMainFrame>(*this))
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowIcon(QIcon(QStringLiteral(":/images/ravelin.svg")));
    resize(1089, 739);
    setMinimumSize(700, 500);
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    CreateActions();
    PageControlMain = new TGuardedTabWidget(this);
    FNavigation = std::make_unique<TFormNavigation>(*FFrame, *PageControlMain, *statusBar());
    FNavigation->Targets.FileSave = FActions.FileSave;
    FNavigation->Targets.ProjectCommands = {FActions.FileSaveAs, FActions.FileClose};
    CreateMenus();
    CreatePages();
    FStatusNotice = new QLabel(this);
    statusBar()->addWidget(FStatusNotice);
    FFrame->Create(bus);
    FCreated = true;
}

TFormMain::~TFormMain()
{
    FFrame->Destroy();
}

void TFormMain::CreateActions()
{
    FActions.FileNew = new QAction(mrvIcon("document_empty"), tr("New"), this);
    FActions.FileNew->setShortcut(QKeySequence::New);
    connect(FActions.FileNew, &QAction::triggered, this, [this] { Guarded([this] { FFrame->FileNewExecute(); }); });

    FActions.FileOpen = new QAction(mrvIcon("folder_document"), tr("Open..."), this);
    FActions.FileOpen->setShortcut(QKeySequence::Open);
    connect(FActions.FileOpen, &QAction::triggered, this, [this] { Guarded([this] { FFrame->FileOpenExecute(); }); });

    FActions.FileSave = new QAction(mrvIcon("floppy_disk"), tr("Save"), this);
    FActions.FileSave->setShortcut(QKeySequence::Save);
    connect(FActions.FileSave, &QAction::triggered, this, [this] { Guarded([this] { FFrame->FileSaveExecute(); }); });

    FActions.FileSaveAs = new QAction(mrvIcon("save_as"), tr("Save as..."), this);
    connect(FActions.FileSaveAs, &QAction::triggered, this, [this] { Guarded([this] { FFrame->FileSaveAsExecute(); }); });

    FActions.FileClose = new QAction(tr("Close"), this);
    FActions.FileClose->setShortcut(QKeySequence::Close);
    connect(FActions.FileClose, &QAction::triggered, this, [this] { Guarded([this] { FFrame->FileCloseExecute(); }); });

    FActions.FileExit = new QAction(tr("E&xit"), this);
    FActions.FileExit->setShortcut(QKeySequence::Quit);
    connect(FActions.FileExit, &QAction::triggered, this, &QWidget::close);

    FActions.Webupdate = new QAction(tr("Webupdate..."), this);
    connect(FActions.Webupdate, &QAction::triggered, this, [this] {
        try {
            ShowWebUpdate(this);
        } catch (const std::exception &e) {
            ShowMessage(QString::fromUtf8(e.what()));
        }
    });

    FActions.Refresh = new QAction(mrvIcon("nav_refresh"), tr("Refresh"), this);
    FActions.Refresh->setToolTip(tr("Refresh the current view"));
    FActions.Refresh->setShortcut(QKeySequence::Refresh);
    connect(FActions.Refresh, &QAction::triggered, this, &TFormMain::BtnRefreshClick);

    FActions.About = new QAction(mrvIcon("about"), tr("About..."), this);
    connect(FActions.About, &QAction::triggered, this, [this] { ApplicationInfo().AboutDlg(this); });

    // The window holds every action, so their keys work in both states,
    // also while the main menu is detached.
    addActions({FActions.FileNew, FActions.FileOpen, FActions.FileSave, FActions.FileSaveAs, FActions.FileClose,
                FActions.FileExit});
}

void TFormMain::CreateMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenu *file = MainMenu1->addMenu(tr("&File"));
    file->addAction(FActions.FileNew);
    file->addAction(FActions.FileOpen);
    file->addAction(FActions.FileSave);
    file->addAction(FActions.FileSaveAs);
    file->addAction(FActions.FileClose);
    file->addSeparator();
    file->addAction(FActions.FileExit);
    // View: the panels of the Lugeon diagrams.
    auto *view = new QMenu(tr("&View"), MainMenu1);
    auto addDiagramToggle = [&](const QString &caption, TLugeonDiagram kind) {
        QAction *action = view->addAction(caption);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, kind] {
            if (PageWDTest)
                PageWDTest->ToggleDiagram(kind);
        });
        return action;
    };
    FNavigation->Targets.Lugeondiagram1 = addDiagramToggle(tr("Lugeon diagram"), TLugeonDiagram::Pattern);
    FNavigation->Targets.FlowvsPressurediagram1 =
        addDiagramToggle(tr("Flow vs. Pressure diagram"), TLugeonDiagram::FlowPressure);
    FNavigation->Targets.Pressurediagram1 = addDiagramToggle(tr("Pressure diagram"), TLugeonDiagram::Pressure);
    QMenu *tools = MainMenu1->addMenu(tr("&Tools"));
    FNavigation->AddMenus(*MainMenu1, tools->menuAction());
    MainMenu1->insertMenu(tools->menuAction(), view);
    Language1 = tools->addMenu(tr("Language"));
    FillLanguageMenu();
    QMenu *help = MainMenu1->addMenu(tr("&Help"));
    help->addAction(FActions.Webupdate);
    help->addAction(FActions.About);
    setMenuBar(MainMenu1);

    MainToolBar = addToolBar(tr("Tool bar"));
    MainToolBar->setObjectName(QStringLiteral("MainToolBar"));
    MainToolBar->setMovable(false);
    MainToolBar->setIconSize(QSize(24, 24));
    MainToolBar->addAction(FActions.FileNew);
    MainToolBar->addAction(FActions.FileOpen);
    MainToolBar->addAction(FActions.FileSave);
    MainToolBar->addSeparator();
    MainToolBar->addAction(FActions.Refresh);
}

void TFormMain::FillLanguageMenu()
{
    // One radio item per language the program carries; the program's own
    // texts are English, which is the only language until translations
    // are installed.
    auto *group = new QActionGroup(Language1);
    QAction *english = Language1->addAction(QLocale::languageToString(QLocale::English));
    english->setCheckable(true);
    english->setChecked(true);
    group->addAction(english);
}

QWidget *TFormMain::CreateAnalysisPage()
{
    TAnalysisPageWindow window;
    window.Project = [this] { return FNavigation->Project(); };
    window.SetChanged = [this] { FNavigation->SetChanged(); };
    window.UpdateActionStates = [this] { FNavigation->RequestActionStates(); };
    window.UpdateNavCaption = [this](TAnalysis *A) { FNavigation->Logic().UpdateNavCaption(A); };
    window.PageShown = [this] { return FNavigation->ActivePage() == TMainPage::Ana; };
    TabSheetAna = new TAnalysisPageView(std::move(window), PageControlMain);
    TabSheetAna->BarAnalysis->ReadFromReg(QStringLiteral("PanelsAnalysis"));
    FNavigation->Hooks.SetGUIAnalysis = [this](TAnalysis *A) {
        TabSheetAna->BuildMarkerImages();
        TabSheetAna->Logic().SetGUIAnalysis(A);
    };
    return TabSheetAna;
}

void TFormMain::CreatePages()
{
    PanelWelcome = new TStartPage(this);
    connect(PanelWelcome->BtnCreateNewProject, &QAbstractButton::clicked, FActions.FileNew, &QAction::trigger);
    connect(PanelWelcome->BtnOpenOtherProject, &QAbstractButton::clicked, FActions.FileOpen, &QAction::trigger);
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
    });
    FNavigation->Hooks.SelectWellRow = [this](TWell *well) { PagePT->WellsView->SelectWellRow(well); };
    connect(FNavigation->Actions().ImportWells, &QAction::triggered, this, [this] {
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
    PageWL->PopupMenuGridDischarge->Attach(PageWDTest->GridData, [this] { PageWDTest->DeleteAllData(); });
    // The test page's Lugeon groups.
    new TLugeonGroups(*PagePT);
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
    };
    // The Lugeon page is shown for Lugeon tests only.
    PageControlMain->setTabVisible(static_cast<int>(TMainPage::WDTest), false);

    FCentral = new QStackedWidget(this);
    FCentral->addWidget(PanelWelcome);
    FCentral->addWidget(PageControlMain);
    setCentralWidget(FCentral);

    PanelNav = new QDockWidget(tr("Navigation Panel"), this);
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
    PanelNav->show();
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
    return PageControlMain->widget(static_cast<int>(TMainPage::Siteplan))->size();
}

void TFormMain::InvalidateReport()
{
    PageControlMain->widget(static_cast<int>(TMainPage::Report))->update();
}

void TFormMain::InvalidateMap()
{
    PageControlMain->widget(static_cast<int>(TMainPage::Siteplan))->update();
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
        default:
            break;
        }
    });
}

void TFormMain::UpdateActionStates()
{
    FNavigation->UpdateActionStates();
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
