#pragma once
// The main window's side of the tests navigation: the navigation panel with
// the tests list and the navigation list, their popup menus, the Test menu
// and Edit > Delete Object, the commands that create tests, the tab captions
// of the page control, and the command states. The logic is
// TTestsNavigation's; the pages hook in through TNavPageHooks as they are
// built.
#include "platform/required_hook.h"
#include <QObject>
#include <functional>
#include <memory>

#include "app/action_state_apply.h"
#include "app/tests_navigation.h"

class QAction;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TGuardedTabWidget;
class TMainFrame;
struct TMainActions;

// The commands of the tests navigation.
struct TNavActions {
    QAction *CreatePumptest = nullptr;
    QAction *CreatePredictedPumptest = nullptr;
    QAction *CreateSlugtest = nullptr;
    QAction *CreateLugeonTest = nullptr;
    QAction *DuplicateLugeonTest = nullptr;
    QAction *CreateAnalysis = nullptr;
    // Task entries whose commands other parts of the window carry out.
    QAction *ImportWells = nullptr;
    QAction *AnalysisTimeRange = nullptr;
    QAction *AnalysisEditComment = nullptr;
    QAction *ContactTechSupport = nullptr;
    // Popup and Edit menu entries.
    QAction *Delete5 = nullptr; // tests list: "Delete..."
    QAction *Delete6 = nullptr; // navigation list: "Delete"
    QAction *est1 = nullptr;    // Edit > Delete Object > "Test..."
    QAction *Analysis2 = nullptr; // Edit > Delete Object > "Analysis..."
};

// What the pages do when the navigation asks. The window sets each required
// hook where it builds the page (TRequiredHook: an unset one is a wiring
// fault). The std::function ones are still optional: unset, the navigation
// skips them.
struct TNavPageHooks {
    // The test page: shows the active test.
    TRequiredHook<void()> SetProjectControls{"TNavPageHooks::SetProjectControls"};
    TRequiredHook<void(const QString &)> SetTestGroupCaption{"TNavPageHooks::SetTestGroupCaption"};
    TRequiredHook<void(bool prediction)> ShowPredictionControls{"TNavPageHooks::ShowPredictionControls"};
    // The site map's first visit of the process.
    TRequiredHook<void()> RefreshMap{"TNavPageHooks::RefreshMap"};
    TRequiredHook<void()> FillLugeonGrid{"TNavPageHooks::FillLugeonGrid"};
    TRequiredHook<void()> SetupDischargePage{"TNavPageHooks::SetupDischargePage"};
    TRequiredHook<void()> SetupWaterlevelPage{"TNavPageHooks::SetupWaterlevelPage"};
    TRequiredHook<void(TAnalysis *)> SetGUIAnalysis{"TNavPageHooks::SetGUIAnalysis"};
    TRequiredHook<void()> BuildReportTree{"TNavPageHooks::BuildReportTree"};
    TRequiredHook<void()> ShowMapSettings{"TNavPageHooks::ShowMapSettings"};
    TRequiredHook<void()> PrepareContours{"TNavPageHooks::PrepareContours"};
    TRequiredHook<void()> CreateAnalysisExecute{"TNavPageHooks::CreateAnalysisExecute"};
    TRequiredHook<void(TWell *)> SelectWellRow{"TNavPageHooks::SelectWellRow"};
    TRequiredHook<void(TTimeDischarge *)> SelectDischargeSeries{"TNavPageHooks::SelectDischargeSeries"};
    TRequiredHook<void(TTimeWaterlevel *)> SelectWaterlevelSeries{"TNavPageHooks::SelectWaterlevelSeries"};
    TRequiredHook<void(TTimeDischarge *, int)> FocusDischargeRate{"TNavPageHooks::FocusDischargeRate"};
    TRequiredHook<TTimeDischarge *()> ActiveDischargeList{"TNavPageHooks::ActiveDischargeList"};
    TRequiredHook<bool()> StepTestChoiceEnabled{"TNavPageHooks::StepTestChoiceEnabled"};
    TRequiredHook<bool()> StepTestChosen{"TNavPageHooks::StepTestChosen"};
    // The window's own states that the command rules read: the analysis
    // page's tab, the Lugeon diagram panels, the drop zones.
    TRequiredHook<void(TActionInputs &)> ReadWindowStates{"TNavPageHooks::ReadWindowStates"};
};

class TFormNavigation : public QObject, public TNavigationHost {
    Q_OBJECT
public:
    TFormNavigation(TMainFrame &frame, TGuardedTabWidget &pages, QStatusBar &statusBar, QObject *parent = nullptr);
    ~TFormNavigation() override;

    TTestsNavigation &Logic() { return *FLogic; }
    const TNavActions &Actions() const { return FActions; }
    TNavPageHooks Hooks;
    // Extra targets of the command states (the window's other commands).
    TActionTargets Targets;

    // The navigation panel's contents.
    QWidget *CreatePanel(QWidget *parent);
    // The Edit menu with its Delete Object entries and the Test menu,
    // inserted before the menu bar's entry `before`.
    void AddMenus(QMenuBar &menuBar, QAction *before);
    QTreeWidget *ListViewTests() const { return FTests; }
    QTreeWidget *LVNav() const { return FNav; }
    QMenu *Edit1() const { return FEdit1; }
    QMenu *DeleteObject() const { return FDeleteObject; }
    QMenu *Test1() const { return FTest1; }

    // Runs the command rules once the event loop is idle.
    void RequestActionStates() { FUpdater->Request(); }

    // TNavigationHost
    TProject *Project() const override;
    void SetChanged() override;
    TMainPage ActivePage() const override;
    void SetActivePage(TMainPage page) override;
    void ShowTabs(const TTabLayout &layout) override;
    void Focus(TNavFocus control) override;
    void UpdateActionStates() override;
    void ClearStatusPanel() override;
    std::optional<QList<int>> ChooseToDelete(const QString &title, const QStringList &names) override;
    void SetProjectControls() override;
    void ShowPredictionControls(bool prediction) override;
    void FillLugeonGrid() override;
    void SetupDischargePage() override;
    void SetupWaterlevelPage() override;
    void SetGUIAnalysis(TAnalysis *analysis) override;
    void BuildReportTree() override;
    void ShowMapSettings() override;
    void RefreshMap() override;
    void PrepareContours() override;
    void CreateAnalysisExecute() override;
    void SelectWellRow(TWell *well) override;
    void SelectDischargeSeries(TTimeDischarge *series) override;
    void SelectWaterlevelSeries(TTimeWaterlevel *series) override;
    void FocusDischargeRate(TTimeDischarge *series, int index) override;
    TTimeDischarge *ActiveDischargeList() const override;
    bool StepTestChoiceEnabled() const override;
    bool StepTestChosen() const override;

private:
    void CreateActions();
    // The texts of the actions, menus and lists in the current language.
    void RetranslateUi();
    void ShowTestsList();
    void ShowTestsSelection();
    void ShowNavList();
    void ShowNavSelection();
    // Greys the entry of a task whose command cannot run now.
    static void ShowTaskState(QTreeWidgetItem *item, QAction *action);
    // Runs a command; an exception becomes a message.
    void Guarded(const std::function<void()> &command);

    TMainFrame &FFrame;
    TGuardedTabWidget &FPages;
    QStatusBar &FStatusBar;
    std::unique_ptr<TTestsNavigation> FLogic;
    TNavActions FActions;
    TActionStateUpdater *FUpdater = nullptr;
    QTreeWidget *FTests = nullptr;
    QTreeWidget *FNav = nullptr;
    QMenu *FEdit1 = nullptr;
    QMenu *FDeleteObject = nullptr;
    QMenu *FTest1 = nullptr;
};
