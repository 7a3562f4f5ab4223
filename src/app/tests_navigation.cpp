/*
 * Drives the tests list, the navigation list and the page changes of the main window, keeping both
 * lists as plain entries and signalling each change so that a view can redraw. Everything outside
 * the lists goes through FHost: the project, the active page, the controls and the choice dialogs.
 * A page change has two halves: PageControlMainChanging may refuse to leave the old page, and
 * PageControlMainChange sets up the new one and brings the navigation selection into line. The
 * entries hold raw pointers to tests, wells, series and analyses, so they must go before the
 * object they point to is removed from the project.
 */
#include "app/tests_navigation.h"

#include <QAction>
#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "analysis/analysis.h"
#include "analysis/lugeon_test.h"
#include "analysis/pumptest.h"
#include "analysis/slugtest.h"
#include "model/data_series.h"
#include "model/project.h"
#include "model/water_level.h"
#include "model/well.h"
#include "model/format_float.h"
#include "platform/prompts.h"

namespace {

// Translates for the free functions here, which have no tr() of their own, in the context that the
// class's tr() uses. The literals are wrapped in QT_TRANSLATE_NOOP where they stand, because the
// extraction tool does not see text that reaches translate through a variable.
QString Tr(const char *text)
{
    return QCoreApplication::translate("TTestsNavigation", text);
}

// Set on the first entry of the site-map page in this process.
bool SiteMapEnteredFlag = false;

// Makes a visible tab whose number is put before the text, so 3 and "Analysis" give "3 -
// Analysis". The callers choose the numbers and must keep them without gaps for each kind of test.
TTabLayout::Tab Shown(int number, const QString &text)
{
    return {true, QStringLiteral("%1 - ").arg(number) + text};
}

} // namespace

// ---------------------------------------------------------------------------
// Tabs and the page guard

TTabLayout TabLayoutFor(TNavTestKind kind)
{
    // Starts from a default layout and fills in the pages the kind uses; a page that is not
    // assigned below keeps the defaults of TTabLayout::Tab.
    TTabLayout l;
    auto tab = [&l](TMainPage page) -> TTabLayout::Tab & { return l.Tabs[static_cast<int>(page)]; };
    const QString siteplan = Tr(QT_TRANSLATE_NOOP("TTestsNavigation", "Site Plan")), reports = Tr(QT_TRANSLATE_NOOP("TTestsNavigation", "Reports"));
    switch (kind) {
    case TNavTestKind::Pumptest:
    case TNavTestKind::Prediction: {
        // A prediction has no water-level tab, so the tabs after it move up by one: Drawdown, site
        // plan and reports are 3, 4 and 5, where a pumping test has Analysis, site plan and
        // reports at 4, 5 and 6.
        const bool prediction = kind == TNavTestKind::Prediction;
        l.GroupCaption = Tr(QT_TRANSLATE_NOOP("TTestsNavigation", "Pumping Test"));
        tab(TMainPage::PT) = Shown(1, Tr(QT_TRANSLATE_NOOP("TTestsNavigation", "Pumping Test")));
        tab(TMainPage::Discharge) = Shown(2, Tr(QT_TRANSLATE_NOOP("TTestsNavigation", "Discharge")));
        if (!prediction)
            tab(TMainPage::WL) = Shown(3, Tr(QT_TRANSLATE_NOOP("TTestsNavigation", "Water Levels")));
        tab(TMainPage::Ana) = prediction ? Shown(3, Tr(QT_TRANSLATE_NOOP("TTestsNavigation", "Drawdown"))) : Shown(4, Tr(QT_TRANSLATE_NOOP("TTestsNavigation", "Analysis")));
        tab(TMainPage::Siteplan) = Shown(prediction ? 4 : 5, siteplan);
        tab(TMainPage::Report) = Shown(prediction ? 5 : 6, reports);
        break;
    }
    case TNavTestKind::Slugtest:
        l.GroupCaption = Tr(QT_TRANSLATE_NOOP("TTestsNavigation", "Slug Test"));
        tab(TMainPage::PT) = Shown(1, Tr(QT_TRANSLATE_NOOP("TTestsNavigation", "Slug Test")));
        tab(TMainPage::WL) = Shown(2, Tr(QT_TRANSLATE_NOOP("TTestsNavigation", "Water Level")));
        tab(TMainPage::Ana) = Shown(3, Tr(QT_TRANSLATE_NOOP("TTestsNavigation", "Analysis")));
        tab(TMainPage::Siteplan) = Shown(4, siteplan);
        tab(TMainPage::Report) = Shown(5, reports);
        break;
    case TNavTestKind::Lugeon:
        l.GroupCaption = Tr(QT_TRANSLATE_NOOP("TTestsNavigation", "Lugeon Test"));
        tab(TMainPage::PT) = Shown(1, Tr(QT_TRANSLATE_NOOP("TTestsNavigation", "Lugeon Test")));
        // The caption is joined from two separately translated pieces, the second with its own
        // leading blank, giving "2 - Lugeon Test Data" in English.
        tab(TMainPage::WDTest) = Shown(2, Tr(QT_TRANSLATE_NOOP("TTestsNavigation", "Lugeon Test")) + Tr(QT_TRANSLATE_NOOP("TTestsNavigation", " Data")));
        tab(TMainPage::Siteplan) = Shown(3, siteplan);
        tab(TMainPage::Report) = Shown(4, reports);
        break;
    }
    return l;
}

// The order of the questions matters. FillNavObjects looks for predictions among the tests that
// answer IsPumptest, so asking IsPumptest first would report a prediction as an ordinary pumping
// test. Null and a test of no known kind give an empty result, which ShowTestNavigation takes as
// "leave the tabs alone".
std::optional<TNavTestKind> NavKindOf(const TTest *test)
{
    if (!test)
        return std::nullopt;
    if (test->IsPrediction())
        return TNavTestKind::Prediction;
    if (test->IsPumptest())
        return TNavTestKind::Pumptest;
    if (test->IsSlugtest())
        return TNavTestKind::Slugtest;
    if (dynamic_cast<const TLugeonTest *>(test))
        return TNavTestKind::Lugeon;
    return std::nullopt;
}

// Checks the wells first and then the numbers, and stops at the first fault, so the user gets one
// message and one field to go to. allowChange is the answer for a null test and the starting
// answer for a test that is neither a pumping nor a slug test; for those two kinds the well check
// replaces it. The function shows nothing itself: PageControlMainChanging displays the message and
// moves the focus.
TGuardVerdict CheckLeaveTestPage(const TTest *test, bool allowChange)
{
    TGuardVerdict v;
    v.Allow = allowChange;
    if (!test)
        return v;
    // Fills the shared verdict through the reference and returns a copy, so that each check can
    // refuse in a single return statement.
    auto refuse = [&v](const QString &message, bool error, TNavFocus focus) {
        v.Allow = false;
        v.Message = message;
        v.Error = error;
        v.Focus = focus;
        return v;
    };
    if (test->IsPumptest()) {
        const TMRVObjectlist *discharges = test->DischargeList();
        const int count = discharges ? discharges->Count() : 0;
        v.Allow = count > 0;
        if (!v.Allow)
            return refuse(Tr(QT_TRANSLATE_NOOP("TTestsNavigation", "Please specify at least one pumping well for the test in the wells grid!")), false,
                          TNavFocus::WellsGrid);
        // One pumping well may be horizontal. The search runs from two wells upwards and refuses
        // as soon as one of them is horizontal. A series without a well is passed over.
        if (count > 1) {
            for (int i = 0; i < count; ++i) {
                const auto *series = discharges->ItemAs<TDatalist>(i);
                if (series && series->Well() && series->Well()->HorzWell())
                    return refuse(Tr(QT_TRANSLATE_NOOP("TTestsNavigation", "Tests which include a horizontal well are possible only with a single pumping well")),
                                  false, TNavFocus::WellsGrid);
            }
        }
    } else if (test->IsSlugtest()) {
        v.Allow = test->Waterlevel() && test->Waterlevel()->Well();
        if (!v.Allow)
            return refuse(Tr(QT_TRANSLATE_NOOP("TTestsNavigation", "Please set the Test Well for the Slug Test!")), false, TNavFocus::WellsGrid);
    }
    // NaN stands for a field left blank and passes. A thickness of 0 or below is refused.
    const double thickness = test->Thickness();
    if (!std::isnan(thickness) && !(thickness > 0))
        return refuse(Tr(QT_TRANSLATE_NOOP("TTestsNavigation",
                                            "The value for aquifer thickness must be greater than 0. Leave the "
                                            "field blank to continue without a thickness.")),
                      true, TNavFocus::Thickness);
    // Both limits belong to the accepted range: 0.1 and 0.9 pass, 0.05 and 0.95 are refused, and a
    // blank field (NaN) passes.
    const double be = test->BE();
    if (!std::isnan(be) && (be < 0.1 || be > 0.9))
        return refuse(Tr(QT_TRANSLATE_NOOP("TTestsNavigation",
                                            "The Barometric Efficiency (BE) is not within the acceptable range of "
                                            "0.1 to 0.9. Leave the field blank to continue without a BE value.")),
                      true, TNavFocus::BE);
    return v;
}

// ---------------------------------------------------------------------------
// Tests list

TTestsNavigation::TTestsNavigation(TNavigationHost &host, QObject *parent)
    : QObject(parent), FHost(host),
      FNavHeaders(NavHeaders())
{
}

// The position of a text is its group number: FillNavObjects overwrites the element at
// NavGroup::Analyses, so the order here must follow the NavGroup values.
QStringList TTestsNavigation::NavHeaders()
{
    return {tr("Wells"), tr("Discharge rates"), tr("Water level measurements"), tr("Analyses"), tr("Additional tasks")};
}

// Rebuilds the translated texts, for instance after a change of language. The order is needed:
// FillNavTasks empties the whole navigation list, so FillNavObjects must come after it, and the
// headers are reset before FillNavObjects, which may replace the analyses header with "Scenarios".
void TTestsNavigation::ReloadTexts(const std::vector<TNavTask> &tasks)
{
    for (TTestEntry &entry : FTestEntries)
        entry.Caption = TestCaption(entry.Test);
    FillTestGroups();
    emit testsSelectionChanged();
    FNavHeaders = NavHeaders();
    FillNavTasks(tasks);
    FillNavObjects();
}

QString TTestsNavigation::TestCaption(const TTest *test)
{
    if (!test)
        return {};
    if (test->IsPrediction())
        return QStringLiteral("%1 (%2)").arg(test->Name(), Tr(QT_TRANSLATE_NOOP("TTestsNavigation", "Prediction")));
    return test->Name();
}

// Compares pointers, not names, so two tests of the same name stay distinct. Returns -1 for null
// or for a test that is not listed; callers use that as their check for both.
int TTestsNavigation::FindTestEntry(const TTest *test) const
{
    if (!test)
        return -1;
    for (size_t i = 0; i < FTestEntries.size(); ++i)
        if (FTestEntries[i].Test == test)
            return static_cast<int>(i);
    return -1;
}

// Reads the tests anew from the project and drops the selection. The active test is not selected
// again here; SelectActiveTestItem does that. Without a project the list ends up empty.
void TTestsNavigation::FillTestsList()
{
    FTestEntries.clear();
    FSelectedTest = nullptr;
    if (const TProject *project = FHost.Project())
        for (int i = 0; i < project->Count(); ++i)
            FTestEntries.push_back({TestCaption(project->Test(i)), project->Test(i), project->Test(i)->GroupID()});
    FillTestGroups();
    emit testsSelectionChanged();
}

// Drops everything that points into the project and keeps the task entries, which carry an action
// instead of a project object. The views are told after both lists are consistent.
void TTestsNavigation::ClearTestsList()
{
    FTestEntries.clear();
    FSelectedTest = nullptr;
    std::erase_if(FNavEntries, [](const TNavEntry &e) { return e.Group != NavGroup::Tasks; });
    FSelectedNav = -1;
    emit testsListChanged();
    emit testsSelectionChanged();
    emit navListChanged();
    emit navSelectionChanged();
}

// Appends without looking for an existing entry, so a test must not be added twice; FindTestEntry
// would then find just the first of the two.
void TTestsNavigation::AddTestItem(TTest *test)
{
    if (!test)
        return;
    FTestEntries.push_back({TestCaption(test), test, test->GroupID()});
    emit testsListChanged();
}

// Removes the list entry and leaves the test itself in the project. The selection is cleared if it
// was this test, so FSelectedTest does not outlive it. Returns false if the test was not listed.
bool TTestsNavigation::DeleteTestItem(const TTest *test)
{
    const int index = FindTestEntry(test);
    if (index < 0)
        return false;
    FTestEntries.erase(FTestEntries.begin() + index);
    emit testsListChanged();
    if (FSelectedTest == test) {
        FSelectedTest = nullptr;
        emit testsSelectionChanged();
    }
    return true;
}

// Carries the project's active test over to the list. Without a project, without an active test or
// with one that is not listed, FindTestEntry gives -1 and the selection is cleared instead.
void TTestsNavigation::SelectActiveTestItem()
{
    const TProject *project = FHost.Project();
    TTest *active = project ? project->ActiveTest() : nullptr;
    if (FindTestEntry(active) >= 0) {
        ListViewTestsSelectItem(active);
    } else {
        FSelectedTest = nullptr;
        emit testsSelectionChanged();
    }
}

void TTestsNavigation::FillTestGroups()
{
    // Groups 0 to 2 are fixed and the well at position i gets 3 + i, so the third well has group
    // 5. The numbers follow the order of the wells, so the groups have to be filled again when
    // wells are added, removed or renamed.
    FTestGroups = {{0, tr("Pumping Tests")},
                   {1, tr("Slug Tests")},
                   {2, tr("Lugeon Test") + tr(" - No Testwell assigned")}};
    if (const TProject *project = FHost.Project())
        for (int i = 0; i < project->Wells()->Count(); ++i)
            FTestGroups.push_back({3 + i, tr("Lugeon Test") + QStringLiteral(" - ") + project->Well(i)->Name()});
    UpdateTestGroups();
}

// Asks each listed test for its group again, which means that no entry may point to a removed test
// at this moment. The signal also covers the new groups of FillTestGroups, which sends none of its
// own.
void TTestsNavigation::UpdateTestGroups()
{
    for (TTestEntry &entry : FTestEntries)
        entry.Group = entry.Test->GroupID();
    emit testsListChanged();
}

void TTestsNavigation::UpdateSelectedTestCaption()
{
    const int index = FindTestEntry(FSelectedTest);
    if (index < 0)
        return;
    FTestEntries[index].Caption = TestCaption(FSelectedTest);
    emit testsListChanged();
}

// Makes a listed test the selected and the active one. Selecting the same test again sends no
// signal but still activates it and refreshes the controls. A test that is not in the list is
// ignored, so a new test must be added first.
void TTestsNavigation::ListViewTestsSelectItem(TTest *test)
{
    TProject *project = FHost.Project();
    if (!project || FindTestEntry(test) < 0)
        return;
    if (FSelectedTest != test) {
        FSelectedTest = test;
        emit testsSelectionChanged();
    }
    project->SetActiveTest(test);
    // ActiveLT is asked after the switch, so it speaks of the newly chosen test: going from one
    // Lugeon test to another leaves the data page open and refills its grid. In the other cases
    // the test page is opened.
    if (project->ActiveLT() && FHost.ActivePage() == TMainPage::WDTest) {
        FHost.SetProjectControls();
        FHost.FillLugeonGrid();
    } else {
        FHost.SetActivePage(TMainPage::PT);
        FHost.SetProjectControls();
    }
}

// ---------------------------------------------------------------------------
// Navigation list

void TTestsNavigation::FillNavTasks(const std::vector<TNavTask> &tasks)
{
    // Empties the whole list, objects included, so FillNavObjects has to run afterwards to bring
    // wells, series and analyses back. Tasks without an action are left out, as there would be
    // nothing to trigger.
    FNavEntries.clear();
    FSelectedNav = -1;
    for (const TNavTask &task : tasks) {
        if (!task.Action)
            continue;
        TNavEntry entry;
        entry.Caption = task.Caption.isEmpty() ? task.Action->text() : task.Caption;
        entry.Action = task.Action;
        entry.Group = NavGroup::Tasks;
        entry.Icon = task.UseActionIcon ? task.Action->icon() : task.Icon;
        FNavEntries.push_back(entry);
    }
    emit navListChanged();
}

// Replaces the object entries and leaves the tasks in front of them. Positions change, so the
// selection is dropped rather than left on some other entry; SyncNavSelection or a click sets it
// again.
void TTestsNavigation::FillNavObjects()
{
    std::erase_if(FNavEntries, [](const TNavEntry &e) { return e.Group < NavGroup::Tasks; });
    FSelectedNav = -1;
    const TProject *project = FHost.Project();
    TTest *test = project ? project->ActiveTest() : nullptr;
    if (project) {
        for (int i = 0; i < project->Wells()->Count(); ++i) {
            TWell *well = project->Well(i);
            FNavEntries.push_back({well->Name(), well, nullptr, NavGroup::Wells, {}});
        }
    }
    // A series is listed under the name of its well; a series that has no well gets an empty
    // caption but keeps its entry.
    auto wellName = [](const TObject *series) {
        const auto *list = dynamic_cast<const TDatalist *>(series);
        return list && list->Well() ? list->Well()->Name() : QString();
    };
    if (test && test->IsPumptest()) {
        for (int i = 0; i < test->DischargeList()->Count(); ++i) {
            TObject *series = test->DischargeList()->Items(i);
            FNavEntries.push_back({wellName(series), series, nullptr, NavGroup::Discharges, {}});
        }
        // A prediction lists no water levels, and its analyses appear under the header
        // "Scenarios". The header is set back for an ordinary pumping test because FNavHeaders
        // keeps its value between calls.
        if (test->IsPrediction()) {
            FNavHeaders[NavGroup::Analyses] = tr("Scenarios");
        } else {
            FNavHeaders[NavGroup::Analyses] = tr("Analyses");
            for (int i = 0; i < test->WaterlevelList()->Count(); ++i) {
                TObject *series = test->WaterlevelList()->Items(i);
                FNavEntries.push_back({wellName(series), series, nullptr, NavGroup::Waterlevels, {}});
            }
        }
    }
    // Lugeon tests are left out here, so for them the list holds wells and tasks alone.
    if (test && !dynamic_cast<const TLugeonTest *>(test))
        for (int i = 0; i < test->AnalysisList()->Count(); ++i)
            FNavEntries.push_back({test->Analysis(i)->Name(), test->Analysis(i), nullptr, NavGroup::Analyses, {}});
    emit navListChanged();
    emit navSelectionChanged();
}

// Adds the entry at the end, so the index in FSelectedNav stays valid without adjustment.
void TTestsNavigation::AddAnalysisEntry(TAnalysis *analysis)
{
    if (!analysis)
        return;
    FNavEntries.push_back({analysis->Name(), analysis, nullptr, NavGroup::Analyses, {}});
    emit navListChanged();
}

// Null is answered before the search, so it cannot match a task entry, which has no object. The
// result is an index into FNavEntries and holds until the list is changed.
int TTestsNavigation::FindNavEntry(const TObject *object) const
{
    if (!object)
        return -1;
    for (size_t i = 0; i < FNavEntries.size(); ++i)
        if (FNavEntries[i].Object == object)
            return static_cast<int>(i);
    return -1;
}

// Keeps the selection on the same entry although the positions shift. With entry 5 selected,
// deleting 2 moves the selection to 4, deleting 5 clears it to -1, and deleting 7 leaves it at 5.
bool TTestsNavigation::DeleteNavEntry(const TObject *object)
{
    const int index = FindNavEntry(object);
    if (index < 0)
        return false;
    FNavEntries.erase(FNavEntries.begin() + index);
    if (FSelectedNav == index)
        FSelectedNav = -1;
    else if (FSelectedNav > index)
        --FSelectedNav;
    emit navListChanged();
    emit navSelectionChanged();
    return true;
}

void TTestsNavigation::UpdateNavCaption(const TAnalysis *analysis)
{
    const int index = FindNavEntry(analysis);
    if (index < 0)
        return;
    FNavEntries[index].Caption = analysis->Name();
    emit navListChanged();
}

// Takes an index into FNavEntries, or -1 for no selection, and does not check the range; the
// callers pass checked or found indices. An unchanged index sends no signal.
void TTestsNavigation::SetSelectedNav(int index)
{
    if (index == FSelectedNav)
        return;
    FSelectedNav = index;
    emit navSelectionChanged();
}

// Selects the entry of the object that the active page is showing. Pages without such an object
// leave the selection as it is.
void TTestsNavigation::SyncNavSelection()
{
    const TProject *project = FHost.Project();
    if (!project)
        return;
    const TObject *current = nullptr;
    switch (FHost.ActivePage()) {
    case TMainPage::Discharge:
        current = FHost.ActiveDischargeList();
        break;
    case TMainPage::WL:
        if (const TPumptest *pt = project->ActivePT())
            current = pt->ActiveWaterlevel();
        else if (const TSlugtest *st = project->ActiveST())
            current = st->Waterlevel();
        break;
    case TMainPage::Ana:
        current = project->ActiveTest() ? project->ActiveTest()->ActivAnalysis() : nullptr;
        break;
    default:
        return;
    }
    int entry = FindNavEntry(current);
    // A series the page has just created (the first level typed for a
    // pumping well) is listed first.
    if (entry < 0 && current) {
        // Filling the list resets the selection to -1 and changes the positions, so the entry has
        // to be looked up again afterwards.
        FillNavObjects();
        entry = FindNavEntry(current);
    }
    SetSelectedNav(entry);
}

// Handles a click in the navigation list: a task triggers its action, an object opens its page and
// is selected there. The page is changed from code here, so both halves of a page change are
// called by hand where they are needed.
void TTestsNavigation::LVNavSelectItem(int index)
{
    if (index < 0 || index >= static_cast<int>(FNavEntries.size()))
        return;
    SetSelectedNav(index);
    // A copy, not a reference: the action or the page change below may refill FNavEntries, for
    // example through SyncNavSelection, and a reference would then dangle.
    const TNavEntry entry = FNavEntries[index];
    if (entry.Action) {
        entry.Action->trigger();
        return;
    }
    TProject *project = FHost.Project();
    if (!project)
        return;
    // Indexed by the group number; the clamp keeps the index within the four pages.
    static constexpr TMainPage GroupPages[] = {TMainPage::PT, TMainPage::Discharge, TMainPage::WL, TMainPage::Ana};
    const TMainPage target = GroupPages[std::clamp(entry.Group, 0, 3)];
    // The guard is asked just when the page would really change, so picking another entry of the
    // open page brings up no message.
    if (target != FHost.ActivePage() && !PageControlMainChanging())
        return;
    switch (entry.Group) {
    case NavGroup::Wells:
        FHost.SetActivePage(TMainPage::PT);
        FHost.SelectWellRow(dynamic_cast<TWell *>(entry.Object));
        break;
    // The page is set up before the series is selected, because PageControlMainChange also moves
    // the navigation selection to the series that is active at that time. The water levels follow
    // the same order.
    case NavGroup::Discharges:
        FHost.SetActivePage(TMainPage::Discharge);
        PageControlMainChange();
        FHost.SelectDischargeSeries(dynamic_cast<TTimeDischarge *>(entry.Object));
        break;
    case NavGroup::Waterlevels:
        FHost.SetActivePage(TMainPage::WL);
        PageControlMainChange();
        FHost.SelectWaterlevelSeries(dynamic_cast<TTimeWaterlevel *>(entry.Object));
        break;
    case NavGroup::Analyses: {
        auto *analysis = dynamic_cast<TAnalysis *>(entry.Object);
        if (FHost.ActivePage() == TMainPage::Ana) {
            FHost.SetGUIAnalysis(analysis);
        } else {
            // PageControlMainChange shows the test's active analysis, so the chosen one must be
            // made active before it runs; otherwise the previous analysis would appear.
            if (TTest *test = project->ActiveTest())
                test->SetActivAnalysis(analysis);
            FHost.SetActivePage(TMainPage::Ana);
            PageControlMainChange();
        }
        break;
    }
    default:
        break;
    }
}

// Guards the direct indexing here and in DeleteSelectedNav, and relies on FSelectedNav being
// either negative or a valid index.
bool TTestsNavigation::CanDeleteSelectedNav() const
{
    return FSelectedNav >= 0 && FNavEntries[FSelectedNav].Group == NavGroup::Analyses
           && FNavEntries[FSelectedNav].Object;
}

// ---------------------------------------------------------------------------
// Pages

void TTestsNavigation::ShowTestNavigation()
{
    // Without a project, an active test or a known kind, the tabs stay as they are.
    const TProject *project = FHost.Project();
    const std::optional<TNavTestKind> kind = NavKindOf(project ? project->ActiveTest() : nullptr);
    if (!kind)
        return;
    FHost.ShowTabs(TabLayoutFor(*kind));
    // A Lugeon test's unit controls are arranged by the test page's own
    // layout when it shows the test.
    if (*kind == TNavTestKind::Pumptest || *kind == TNavTestKind::Prediction)
        FHost.ShowPredictionControls(*kind == TNavTestKind::Prediction);
}

// The first half of a page change, called while the old page is still active; false keeps the user
// there. The test page and the discharge page have checks, the others may be left freely.
bool TTestsNavigation::PageControlMainChanging()
{
    const TProject *project = FHost.Project();
    if (!project)
        return true;
    switch (FHost.ActivePage()) {
    case TMainPage::PT: {
        const TGuardVerdict verdict = CheckLeaveTestPage(project->ActiveTest(), true);
        if (!verdict.Message.isEmpty())
            Prompts().MessageDlg(verdict.Message, verdict.Error ? TMsgDlgType::mtError : TMsgDlgType::mtInformation,
                                 mbOK, {});
        if (!verdict.Allow && verdict.Focus != TNavFocus::None)
            FHost.Focus(verdict.Focus);
        return verdict.Allow;
    }
    case TMainPage::Discharge:
        return LeaveDischargePage();
    default:
        return true;
    }
}

namespace {

// The first rate of a pumping test that the discharge check refuses: the
// series, and the point at fault (its index; -1 for the constant rate or a
// series without points).
struct TRateFault {
    TTimeDischarge *Series = nullptr;
    int Index = -1;
};

// Goes through the series in list order and returns the first fault, or an empty result if there
// is none. It looks at the rates itself instead of reading the code of CheckDischarges, so
// RefuseFaultyDischarges must cope with a code for which nothing is found here.
TRateFault FirstRateFault(const TPumptest &pt)
{
    for (int i = 0; i < pt.DischargeList()->Count(); ++i) {
        TTimeDischarge *q = pt.DischargeSeries(i);
        if (q->Constant()) {
            // Written as a negated comparison so that NaN, a rate not entered, is caught together
            // with 0 and negative values.
            if (!(q->ConstantRate() > 0))
                return {q, -1};
            continue;
        }
        if (q->Count() == 0)
            return {q, -1};
        // Zero rates are accepted as long as one rate is above 0. The rates 5, 0, 3 pass; 5, -1 is
        // reported at index 1; 0, 0 is reported at index 0. A missing or negative rate is reported
        // at once, whatever follows it.
        int first = -1;
        bool pumping = false;
        for (int p = 0; p < q->Count(); ++p) {
            const double rate = q->Point(p)->Y();
            if (std::isnan(rate) || rate < 0)
                return {q, p};
            if (first < 0 && !(rate > 0))
                first = p;
            pumping = pumping || rate > 0;
        }
        // No rate above 0: the first of them is to be corrected.
        if (!pumping)
            return {q, std::max(first, 0)};
    }
    return {};
}

} // namespace

// Needs a project, which PageControlMainChanging has checked. Takes over the choice between
// constant and variable discharge into the analysis and then checks the rates.
bool TTestsNavigation::LeaveDischargePage()
{
    TPumptest *pt = FHost.Project()->ActivePT();
    if (!pt)
        return true;
    // The choice is carried over just while the test has a single analysis that is still empty.
    // The other assumptions are passed on as they are, and the discharge kind alone is replaced.
    if (pt->AnalysisList()->Count() == 1 && pt->Analysis(0)->Count() == 0 && FHost.StepTestChoiceEnabled()) {
        TAnalysis *analysis = pt->Analysis(0);
        const TMethAssumption *now = analysis->MethAssumption();
        analysis->ChangeAssumption(now->AquiferType(), now->AquiferExtent(), now->AquiferIsotropy(),
                                   FHost.StepTestChosen() ? prVariable : prConstant, now->WellPenetrating(), {}, 0);
    }
    return RefuseFaultyDischarges();
}

// Returns true when the page may be left. Otherwise it reports the fault, points the page to the
// rate concerned and returns false. It can be called without a project or pumping test, which
// count as no fault.
bool TTestsNavigation::RefuseFaultyDischarges()
{
    TPumptest *pt = FHost.Project() ? FHost.Project()->ActivePT() : nullptr;
    if (!pt)
        return true;
    QString well;
    const int code = pt->CheckDischarges(well);
    // Entries in the discharge water-level list also let the user go on, even if the rates do not
    // pass the check.
    if (code >= 1 || pt->DischargeWaterlevel()->Count() > 0)
        return true;
    // The message names the well and the row of the rate at fault, and the
    // page shows that rate with the focus where it is typed.
    const TRateFault fault = FirstRateFault(*pt);
    // The well comes from the fault that was found; the name handed back by CheckDischarges serves
    // when there is none or its series has no well.
    const QString name = fault.Series && fault.Series->Well() ? fault.Series->Well()->Name() : well;
    const TDatapoint *point = fault.Series && fault.Index >= 0 ? fault.Series->Point(fault.Index) : nullptr;
    const QString time = point ? FloatToStr(point->X()) + QLatin1Char(' ') + pt->StrTime() : QString();
    QString message;
    switch (code) {
    case -3:
        message = tr("The discharge rate must be greater than 0.");
        // Rows are shown counting from 1, so index 0 is row 1. The row number is filled in first,
        // then the texts in a single arg call, so a well name that contains something like "%4" is
        // not taken for a placeholder.
        if (point)
            message += QLatin1Char(' ') + tr("Row %1 of the discharge rates of %2 (time %3) holds %4 %5.")
                                              .arg(fault.Index + 1)
                                              .arg(name, time, FloatToStr(point->Y()), pt->StrDischarge());
        else if (fault.Series && fault.Series->Constant())
            message += QLatin1Char(' ') + tr("The constant rate of %1 is %2 %3.")
                                              .arg(name, FloatToStr(fault.Series->ConstantRate()), pt->StrDischarge());
        break;
    case -2:
        message = point ? tr("Please specify a pumping rate for %1: row %2 (time %3) has none.")
                              .arg(name)
                              .arg(fault.Index + 1)
                              .arg(time)
                        : tr("Please specify a pumping rate for %1.").arg(name);
        break;
    case -1:
        message = tr("Please specify a constant pumping rate for %1.").arg(name);
        break;
    default:
        break;
    }
    // A code without a text of its own shows no message, yet the page is still not left.
    if (!message.isEmpty())
        Prompts().MessageDlg(message, TMsgDlgType::mtError, mbOK, {});
    if (fault.Series)
        FHost.FocusDischargeRate(fault.Series, fault.Index);
    return false;
}

// The second half of a page change, to be called once the new page is active. It can also be
// called to refresh the open page, as the deletion of analyses does.
void TTestsNavigation::PageControlMainChange()
{
    FHost.UpdateActionStates();
    const TMainPage page = FHost.ActivePage();
    if (page != TMainPage::PT)
        FHost.ClearStatusPanel();
    const TProject *project = FHost.Project();
    switch (page) {
    case TMainPage::Discharge:
        FHost.SetupDischargePage();
        break;
    case TMainPage::WL:
        FHost.SetupWaterlevelPage();
        break;
    case TMainPage::Ana: {
        const TTest *test = project ? project->ActiveTest() : nullptr;
        // Shows the active analysis or, if none is set, the first one. A test without analyses
        // clears the display, which also avoids asking for analysis 0 of an empty list.
        if (!test || test->AnalysisList()->Count() == 0)
            FHost.SetGUIAnalysis(nullptr);
        else
            FHost.SetGUIAnalysis(test->ActivAnalysis() ? test->ActivAnalysis() : test->Analysis(0));
        break;
    }
    case TMainPage::Report:
        FHost.BuildReportTree();
        break;
    case TMainPage::Siteplan:
        FHost.ShowMapSettings();
        // The flag holds for the whole process, not per project or per object, so the map is
        // refreshed here once; later entries just prepare the contours.
        if (!SiteMapEnteredFlag) {
            SiteMapEnteredFlag = true;
            FHost.RefreshMap();
        }
        FHost.PrepareContours();
        break;
    case TMainPage::WDTest:
        // The Lugeon diagrams size themselves to their panels as they are shown.
        FHost.FillLugeonGrid();
        break;
    case TMainPage::PT:
        break;
    }
    // Comes last because setting up a page can change which series or analysis is active, and the
    // selection is to follow the result.
    SyncNavSelection();
}

bool TTestsNavigation::SiteMapEntered()
{
    return SiteMapEnteredFlag;
}

// ---------------------------------------------------------------------------
// Commands

void TTestsNavigation::AfterTestCreated(TTest *test, bool markChanged)
{
    // Shared end of the commands that make a test. The caller must have made the test active
    // already, since SelectActiveTestItem goes by the project's active test.
    if (markChanged)
        FHost.SetChanged();
    // Opened before the selection: with the Lugeon data page still active, ListViewTestsSelectItem
    // would stay there for a new Lugeon test, and the name could not take the focus on the test
    // page.
    FHost.SetActivePage(TMainPage::PT);
    // Must precede SelectActiveTestItem, which clears the selection if the active test is not yet
    // listed.
    AddTestItem(test);
    SelectActiveTestItem();
    FHost.Focus(TNavFocus::TestName);
}

void TTestsNavigation::CreatePumptestExecute(bool prediction)
{
    TProject *project = FHost.Project();
    if (!project)
        return;
    TPumptest *test = project->CreatePumptest(prediction);
    project->SetActiveTest(test);
    // A new test is a change of the project, whatever its kind.
    AfterTestCreated(test, true);
}

void TTestsNavigation::CreateSlugtestExecute()
{
    TProject *project = FHost.Project();
    if (!project)
        return;
    TSlugtest *test = project->CreateSlugtest();
    project->SetActiveTest(test);
    AfterTestCreated(test, true);
}

void TTestsNavigation::CreateLugeonTestExecute()
{
    TProject *project = FHost.Project();
    if (!project)
        return;
    TLugeonTest *test = project->CreateLugeonTest();
    project->SetActiveTest(test);
    AfterTestCreated(test, true);
}

void TTestsNavigation::DuplicateLugeonTestExecute()
{
    TProject *project = FHost.Project();
    if (!project || !project->DuplicateLugeonTest())
        return;
    // The entry is made for the active test, so this relies on DuplicateLugeonTest having made the
    // copy the active one.
    AfterTestCreated(project->ActiveTest(), true);
}

// Releases the references to a test and then removes it from the project. Needs a project and a
// test, and the entry in the tests list must have been taken out by DeleteTestItem before.
void TTestsNavigation::RemoveTest(TTest *test)
{
    TProject *project = FHost.Project();
    if (project->ContourPumptest() == test) {
        project->SetContourPumptest(nullptr);
        project->SetContourAnalysis(nullptr);
        project->SetContourAnalysisDatalist(nullptr);
    }
    // The navigation list must not keep the series and analyses of a freed test.
    const bool shown = std::any_of(FNavEntries.begin(), FNavEntries.end(),
                                   [test](const TNavEntry &e) { return e.Object && test->ContainsObject(e.Object); });
    // All object entries go, wells included, not just those of this test; FillNavObjects brings
    // back what still exists. If the list shows nothing of this test, it is left untouched.
    if (shown) {
        std::erase_if(FNavEntries, [](const TNavEntry &e) { return e.Group != NavGroup::Tasks; });
        FSelectedNav = -1;
        emit navListChanged();
        emit navSelectionChanged();
    }
    // Comes after the contour settings and the navigation list have let go of the test, so that
    // neither is left with a pointer to it.
    project->Remove(test);
    FHost.SetChanged();
}

// Asks first, then takes the test out of the list before it leaves the project. The first
// remaining test becomes active, and if none remains a new pumping test is created, so the project
// is not left without a test.
void TTestsNavigation::DeleteTest(TTest *test)
{
    TProject *project = FHost.Project();
    if (!project || !test)
        return;
    if (Prompts().MessageDlg(tr("Do you want to delete the test %1?").arg(test->Name()), TMsgDlgType::mtConfirmation,
                             mbYes | mbNo, {})
        != mrYes)
        return;
    DeleteTestItem(test);
    RemoveTest(test);
    if (project->Count() > 0) {
        project->SetActiveTest(project->Test(0));
        SelectActiveTestItem();
    } else {
        CreatePumptestExecute(false);
    }
}

void TTestsNavigation::DeleteTestsDialog()
{
    TProject *project = FHost.Project();
    if (!project)
        return;
    QStringList names;
    for (int i = 0; i < project->Count(); ++i)
        names << project->Test(i)->Name();
    const std::optional<QList<int>> chosen = FHost.ChooseToDelete(tr("Delete Test"), names);
    if (!chosen)
        return;
    // The chosen numbers refer to the list as it was shown, so they are turned into pointers
    // before anything is removed. With 1 and 2 chosen, removing test 1 first would move test 2 to
    // position 1, and number 2 would then mean another test.
    std::vector<TTest *> doomed;
    for (int line = 0; line < project->Count(); ++line)
        if (chosen->contains(line))
            doomed.push_back(project->Test(line));
    for (TTest *test : doomed) {
        DeleteTestItem(test);
        RemoveTest(test);
    }
    if (project->Count() > 0) {
        project->SetActiveTest(project->Test(0));
        FHost.SetProjectControls();
    } else {
        CreatePumptestExecute(false);
    }
}

// Deletes one analysis of the active test after a question. The active analysis, the navigation
// entry and the contour settings are released before the analysis is removed from its list.
void TTestsNavigation::DeleteAnalysis(TAnalysis *analysis)
{
    TProject *project = FHost.Project();
    TTest *test = project ? project->ActiveTest() : nullptr;
    if (!analysis || !test)
        return;
    if (Prompts().MessageDlg(tr("Do you want to delete this analysis?"), TMsgDlgType::mtConfirmation, mbYes | mbNo, {})
        != mrYes)
        return;
    TMRVObjectlist *analyses = test->AnalysisList();
    // Taken before the removal, because afterwards the analysis can no longer be found; it decides
    // which neighbour becomes active.
    int index = analyses->IndexOf(analysis);
    test->SetActivAnalysis(nullptr);
    DeleteNavEntry(analysis);
    if (project->ContourAnalysis() == analysis) {
        project->SetContourAnalysis(nullptr);
        project->SetContourAnalysisDatalist(nullptr);
    }
    analyses->Remove(analysis);
    // A deleted analysis is a change of the project like any other.
    FHost.SetChanged();
    if (analyses->Count() > 0) {
        if (index < 0)
            index = 0;
        // The next analysis has moved into the freed position, so the same index selects it. Of
        // three, deleting index 1 activates the former index 2; deleting index 2 gives min(2, 1) =
        // 1, the new last one.
        test->SetActivAnalysis(test->Analysis(std::min(index, analyses->Count() - 1)));
        PageControlMainChange();
    } else {
        FHost.CreateAnalysisExecute();
    }
}

void TTestsNavigation::DeleteSelectedNav()
{
    if (CanDeleteSelectedNav())
        DeleteAnalysis(dynamic_cast<TAnalysis *>(FNavEntries[FSelectedNav].Object));
}

void TTestsNavigation::DeleteAnalysesDialog()
{
    TProject *project = FHost.Project();
    TTest *test = project ? project->ActiveTest() : nullptr;
    if (!test)
        return;
    QStringList names;
    for (int i = 0; i < test->AnalysisList()->Count(); ++i)
        names << test->Analysis(i)->Name();
    const std::optional<QList<int>> chosen = FHost.ChooseToDelete(tr("Delete Analysis"), names);
    if (!chosen)
        return;
    // Runs from the end so that the chosen numbers stay valid: with 1 and 3 chosen, removing 3
    // leaves 1 where it was. That is why no list of pointers is needed here.
    for (int line = test->AnalysisList()->Count() - 1; line >= 0; --line) {
        if (!chosen->contains(line))
            continue;
        TAnalysis *analysis = test->Analysis(line);
        DeleteNavEntry(analysis);
        // The active analysis stays active unless it is deleted itself; in that case
        // PageControlMainChange falls back to the first one left when the analysis page is open.
        if (test->ActivAnalysis() == analysis)
            test->SetActivAnalysis(nullptr);
        if (project->ContourAnalysis() == analysis) {
            project->SetContourAnalysis(nullptr);
            project->SetContourAnalysisDatalist(nullptr);
        }
        test->AnalysisList()->Remove(analysis);
        FHost.SetChanged();
    }
    // As with a single deletion, a test that has lost its last analysis gets a new one through the
    // host.
    if (test->AnalysisList()->Count() > 0)
        PageControlMainChange();
    else
        FHost.CreateAnalysisExecute();
}
