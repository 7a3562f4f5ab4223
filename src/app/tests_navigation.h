#pragma once
// The tests navigation of the main window: the tests list (one entry per
// test, grouped by kind and, for Lugeon tests, by test well), the navigation
// list (the wells, series and analyses of the active test and the fixed task
// entries), the tabs of each test kind, the page guard and the work done when
// a page is entered, and the commands that create, duplicate and delete tests
// and analyses. The class holds the lists as plain data; the window mirrors
// them (testsListChanged, navListChanged ...) and hands user selections back.
// What happens on the pages themselves reaches the window through
// TNavigationHost.
#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "app/main_frame.h"

class QAction;
class TAnalysis;
class TObject;
class TProject;
class TTest;
class TTimeDischarge;
class TTimeWaterlevel;
class TWell;

inline constexpr int MainPageCount = 7;

// The kinds of test that have their own tab set.
enum class TNavTestKind { Pumptest, Prediction, Slugtest, Lugeon };

// The tabs of one test kind.
struct TTabLayout {
    struct Tab {
        bool Visible = false;
        QString Caption;
    };
    std::array<Tab, MainPageCount> Tabs; // in the order of TMainPage
    QString GroupCaption;                // the test page's group box
    const Tab &operator[](TMainPage page) const { return Tabs[static_cast<int>(page)]; }
};
TTabLayout TabLayoutFor(TNavTestKind kind);
// The kind of a test; nullopt for a test of no known kind.
std::optional<TNavTestKind> NavKindOf(const TTest *test);

// The controls the page guard puts the focus on.
enum class TNavFocus { None, WellsGrid, Thickness, BE, TestName };

// The answer of the page guard.
struct TGuardVerdict {
    bool Allow = true;
    QString Message;      // shown when not empty
    bool Error = false;   // an error box, else an information box
    TNavFocus Focus = TNavFocus::None;
};
// Leaving the test page with the test (none allows). allowChange is what
// a Lugeon test starts from.
TGuardVerdict CheckLeaveTestPage(const TTest *test, bool allowChange);

// Navigation groups.
namespace NavGroup {
inline constexpr int Wells = 0, Discharges = 1, Waterlevels = 2, Analyses = 3, Tasks = 4;
}

struct TTestGroup {
    int Id = 0;
    QString Header;
};
struct TTestEntry {
    QString Caption;
    TTest *Test = nullptr; // never owned
    int Group = 0;
};
struct TNavEntry {
    QString Caption;
    TObject *Object = nullptr; // a well, a series or an analysis of the active test
    QAction *Action = nullptr; // a task entry's command
    int Group = 0;
    QIcon Icon;
};
// One task entry: the command, and the caption and image when they differ
// from the command's own.
struct TNavTask {
    QAction *Action = nullptr;
    QString Caption;
    QIcon Icon;
    bool UseActionIcon = false;
};

// What the navigation asks of the window and its pages. The calls with an
// empty body belong to pages that hook in as they are built.
class TNavigationHost {
public:
    virtual ~TNavigationHost() = default;
    virtual TProject *Project() const = 0;
    virtual void SetChanged() = 0;
    virtual TMainPage ActivePage() const = 0;
    // Shows the page without the guard and without PageControlMainChange.
    virtual void SetActivePage(TMainPage page) = 0;
    virtual void ShowTabs(const TTabLayout &layout) = 0;
    virtual void Focus(TNavFocus control) = 0;
    virtual void UpdateActionStates() = 0;
    virtual void ClearStatusPanel() = 0;
    // The delete dialog: the chosen lines, or nullopt on Cancel.
    virtual std::optional<QList<int>> ChooseToDelete(const QString &title, const QStringList &names) = 0;

    virtual void SetProjectControls() {}
    // Prediction or pumping test: the analysis page's labels and commands.
    virtual void ShowPredictionControls(bool /*prediction*/) {}
    virtual void FillLugeonGrid() {}
    virtual void SetupDischargePage() {}
    virtual void SetupWaterlevelPage() {}
    virtual void SetGUIAnalysis(TAnalysis * /*analysis*/) {}
    virtual void BuildReportTree() {}
    virtual void ShowMapSettings() {}
    virtual void RefreshMap() {}
    virtual void PrepareContours() {}
    virtual void CreateAnalysisExecute() {}
    virtual void SelectWellRow(TWell * /*well*/) {}
    virtual void SelectDischargeSeries(TTimeDischarge * /*series*/) {}
    virtual void SelectWaterlevelSeries(TTimeWaterlevel * /*series*/) {}
    // Shows the rates of series on the discharge page with the focus where
    // the user corrects them: the rate of its point at index, or its
    // constant rate or its first empty row (index -1).
    virtual void FocusDischargeRate(TTimeDischarge * /*series*/, int /*index*/) {}
    // The series selected on the discharge page.
    virtual TTimeDischarge *ActiveDischargeList() const { return nullptr; }
    // "When creating new analyses, treat as": the Step Test choice.
    virtual bool StepTestChoiceEnabled() const { return false; }
    virtual bool StepTestChosen() const { return false; }
};

class TTestsNavigation : public QObject {
    Q_OBJECT
public:
    explicit TTestsNavigation(TNavigationHost &host, QObject *parent = nullptr);

    // --- Tests list --------------------------------------------------------
    const std::vector<TTestGroup> &TestGroups() const { return FTestGroups; }
    const std::vector<TTestEntry> &TestEntries() const { return FTestEntries; }
    TTest *SelectedTest() const { return FSelectedTest; }
    // "<name> (Prediction)" for a prediction, else the name; empty for none.
    static QString TestCaption(const TTest *test);
    void FillTestsList();
    // Empties the tests list and drops the navigation entries of the
    // project's objects, before the project is freed.
    void ClearTestsList();
    void AddTestItem(TTest *test);
    bool DeleteTestItem(const TTest *test);
    // Selects the active test's entry, which runs ListViewTestsSelectItem.
    void SelectActiveTestItem();
    void FillTestGroups();
    void UpdateTestGroups();
    // The selected entry takes its test's caption (after a name change).
    void UpdateSelectedTestCaption();
    // The user selected the entry of the test.
    void ListViewTestsSelectItem(TTest *test);

    // --- Navigation list ---------------------------------------------------
    const std::vector<TNavEntry> &NavEntries() const { return FNavEntries; }
    QString NavGroupHeader(int group) const { return FNavHeaders.value(group); }
    int SelectedNav() const { return FSelectedNav; }
    // The task entries, once.
    void FillNavTasks(const std::vector<TNavTask> &tasks);
    // The entries of the active test: wells, discharge and water-level series
    // and analyses (the navigation half of the wells grid's rebuild).
    void FillNavObjects();
    // After a language switch: the group headers, the test captions and
    // the task entries (tasks as for FillNavTasks) in the new language; the
    // selected test stays selected.
    void ReloadTexts(const std::vector<TNavTask> &tasks);
    // Appends the analysis's entry.
    void AddAnalysisEntry(TAnalysis *analysis);
    bool DeleteNavEntry(const TObject *object);
    int FindNavEntry(const TObject *object) const;
    void UpdateNavCaption(const TAnalysis *analysis);
    // Selects the entry of what the active page shows, without running the
    // selection handler.
    void SyncNavSelection();
    // The user selected the entry at index.
    void LVNavSelectItem(int index);
    // The navigation popup's "Delete" applies to the selected entry.
    bool CanDeleteSelectedNav() const;

    // --- Pages -------------------------------------------------------------
    // The tab set of the active test's kind.
    void ShowTestNavigation();
    // The page guard: may the active page be left?
    bool PageControlMainChanging();
    // The discharges of the active pumping test as leaving the discharge
    // page checks them: a fault is named in a message and the page shows
    // the rate at fault with the focus there. False then.
    bool RefuseFaultyDischarges();
    // Prepares the page now shown.
    void PageControlMainChange();

    // --- Commands ----------------------------------------------------------
    void CreatePumptestExecute(bool prediction);
    void CreateSlugtestExecute();
    void CreateLugeonTestExecute();
    void DuplicateLugeonTestExecute();
    // The tests list's "Delete...": asks, then deletes the test.
    void DeleteTest(TTest *test);
    // Edit > Delete Object > Test...
    void DeleteTestsDialog();
    void DeleteAnalysis(TAnalysis *analysis);
    // The navigation popup's "Delete".
    void DeleteSelectedNav();
    // Edit > Delete Object > Analysis...
    void DeleteAnalysesDialog();

    // Whether the site-map page has been entered in this process.
    static bool SiteMapEntered();

signals:
    void testsListChanged();
    void testsSelectionChanged();
    void navListChanged();
    void navSelectionChanged();

private:
    bool LeaveDischargePage();
    void AfterTestCreated(TTest *test, bool markChanged);
    void RemoveTest(TTest *test);
    void SetSelectedNav(int index);
    int FindTestEntry(const TTest *test) const;

    TNavigationHost &FHost;
    std::vector<TTestGroup> FTestGroups;
    std::vector<TTestEntry> FTestEntries;
    TTest *FSelectedTest = nullptr;
    std::vector<TNavEntry> FNavEntries;
    static QStringList NavHeaders();
    QStringList FNavHeaders;
    int FSelectedNav = -1;
};
