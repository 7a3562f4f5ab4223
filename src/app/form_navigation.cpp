/*
 * Connects the TTestsNavigation logic to the widgets of the main window, in both directions. The
 * logic's change signals redraw the tests list and the navigation list. A row the user picks goes
 * back to the logic in a queued call, after any open editor has been finished. Rows carry the
 * address of their test, object or command as a key, so a selection is found again after a
 * rebuild. Page changes pass through the guard of the tab widget, and requests of the logic to the
 * pages go on to Hooks. The constructor creates the actions, which CreatePanel and AddMenus then
 * place, so the lists and menus are null until those two have run.
 */
#include "app/form_navigation.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/analysis.h"
#include "analysis/test_obj.h"
#include "app/language.h"
#include "app/main_frame.h"
#include "controls/guarded_tabs.h"
#include "model/nonvis_module.h"
#include "model/project.h"
#include "platform/prompts.h"
#include "controls/finish_editor.h"

namespace {

// Gives an empty icon while NonVisModul does not exist, so actions can be created without it.
QIcon ToolIcon(const char *name)
{
    return NonVisModul ? NonVisModul->ImageCollectionMRV.Icon(QString::fromLatin1(name)) : QIcon();
}

// Holds the row's key: the address of the test, object or action as a quintptr. It must be written
// and looked up with that same type, because FindEntry compares whole QVariants. Group lines carry
// no key.
constexpr int EntryRole = Qt::UserRole + 1;

// Lines of a list that wrap at the width the list gives them: the row is as
// high as the wrapped text.
class TWrappingLines : public QStyledItemDelegate {
public:
    explicit TWrappingLines(QTreeView *list) : QStyledItemDelegate(list), FList(list) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Counts the indentation steps in front of the text: one for the root decoration and one
        // for each parent. An entry below a group has depth 2, so with an indentation of 14 it
        // loses 28 pixels, and a viewport 200 wide leaves 172 for wrapping.
        int depth = FList->rootIsDecorated() ? 1 : 0;
        for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
            ++depth;
        QStyleOptionViewItem wrapped = option;
        wrapped.features |= QStyleOptionViewItem::WrapText;
        // The style wraps at the width of this rectangle; its height is a placeholder. The lower
        // bound of 1 keeps the width positive when the panel is narrower than the indentation.
        wrapped.rect = QRect(0, 0, std::max(1, FList->viewport()->width() - depth * FList->indentation()), 1);
        return QStyledItemDelegate::sizeHint(wrapped, index);
    }

private:
    QTreeView *FList;
};

QTreeWidget *MakeList(const char *name, QWidget *parent)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setHeaderHidden(true);
    list->setColumnCount(1);
    list->setRootIsDecorated(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The popup is made of the actions added to the list itself, which CreatePanel does. The
    // navigation list gets another policy there.
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    list->setIconSize(QSize(16, 16));
    list->setIndentation(14);
    // A long entry (a German command, a long test name) wraps onto another
    // line instead of being cut; the lines are laid out anew for the
    // panel's new width.
    list->setWordWrap(true);
    // The view does not take ownership of a delegate; this one is deleted with the list because
    // the list is its parent.
    list->setItemDelegate(new TWrappingLines(list));
    // A click on another test or entry first finishes the value being
    // typed on the page; a refused one keeps the list where it is.
    FinishEditorBeforeSelecting(list);
    // Row heights depend on the width, so they are asked for again after a resize. The queued
    // connection lets the header finish its own resize before the layout starts.
    QObject::connect(list->header(), &QHeaderView::sectionResized, list, [list] { list->doItemsLayout(); },
                     Qt::QueuedConnection);
    return list;
}

// A group line of a list: bold, not selectable, open.
QTreeWidgetItem *AddGroup(QTreeWidget *list, const QString &header)
{
    // Passing the list as parent appends the line and gives the list ownership. The line has to be
    // in the tree before setExpanded below can have an effect.
    auto *group = new QTreeWidgetItem(list, {header});
    QFont font = group->font(0);
    font.setBold(true);
    group->setFont(0, font);
    // Setting this single flag drops the selectable one, so a click on a group does not select it
    // and no row without a key reaches the selection handlers.
    group->setFlags(Qt::ItemIsEnabled);
    group->setExpanded(true);
    return group;
}

// The first entry line whose role value is value, or none.
QTreeWidgetItem *FindEntry(QTreeWidget *list, const QVariant &value)
{
    // Looks at the children of the top-level lines, the one level where entries are placed. With
    // equal keys the first in display order wins.
    for (int g = 0; g < list->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = list->topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i)
            if (group->child(i)->data(0, EntryRole) == value)
                return group->child(i);
    }
    return nullptr;
}

// Shows a selection that the logic already holds. A null item leaves the list with nothing
// selected.
void SelectOnly(QTreeWidget *list, QTreeWidgetItem *item)
{
    // Without the blocker, itemSelectionChanged would send this selection back to the logic as if
    // the user had clicked the row.
    const QSignalBlocker blocker(list);
    list->clearSelection();
    if (item) {
        item->setSelected(true);
        // Moves the current row for keyboard use; NoUpdate leaves the selection set above as it
        // is.
        list->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        list->scrollToItem(item);
    }
}

} // namespace

// The logic receives this object as its host while the members declared after FLogic, such as the
// actions and list pointers, are not yet initialised. Its constructor must therefore not call host
// methods that use them.
TFormNavigation::TFormNavigation(TMainFrame &frame, TGuardedTabWidget &pages, QStatusBar &statusBar, QObject *parent)
    : QObject(parent), FFrame(frame), FPages(pages), FStatusBar(statusBar),
      FLogic(std::make_unique<TTestsNavigation>(*this))
{
    FUpdater = new TActionStateUpdater([this] { UpdateActionStates(); }, this);
    CreateActions();

    // The page guard decides on every change the user makes; a change that
    // happened prepares the page.
    FPages.SetGuard([this](int, int) {
        // A value being typed on the page is taken before the page is left;
        // a refused one keeps the user on the page.
        if (!FFrame.FinishOpenEditor())
            return false;
        // Starts as false so that an exception in the logic, which Guarded turns into a message,
        // keeps the user on the page.
        bool allow = false;
        Guarded([this, &allow] { allow = FLogic->PageControlMainChanging(); });
        return allow;
    });
    connect(&FPages, &QTabWidget::currentChanged, this, [this] { Guarded([this] { FLogic->PageControlMainChange(); }); });

    connect(FLogic.get(), &TTestsNavigation::testsListChanged, this, &TFormNavigation::ShowTestsList);
    connect(FLogic.get(), &TTestsNavigation::testsSelectionChanged, this, &TFormNavigation::ShowTestsSelection);
    connect(FLogic.get(), &TTestsNavigation::navListChanged, this, &TFormNavigation::ShowNavList);
    connect(FLogic.get(), &TTestsNavigation::navSelectionChanged, this, &TFormNavigation::ShowNavSelection);
    // A selection change can alter which commands are possible, so these signals also ask for new
    // command states. They go through the updater, so several signals in a row need not each run
    // the rules at once.
    for (auto signal : {&TTestsNavigation::testsListChanged, &TTestsNavigation::testsSelectionChanged,
                        &TTestsNavigation::navSelectionChanged})
        connect(FLogic.get(), signal, this, &TFormNavigation::RequestActionStates);
}

TFormNavigation::~TFormNavigation() = default;

void TFormNavigation::Guarded(const std::function<void()> &command)
{
    // Commands run from Qt signal handlers, which exceptions must not leave. What the command did
    // before throwing is not undone here, and exceptions not derived from std::exception still
    // pass through.
    try {
        command();
    } catch (const std::exception &e) {
        Prompts().MessageDlg(QString::fromUtf8(e.what()), TMsgDlgType::mtError, mbOK, {});
    }
}

void TFormNavigation::CreateActions()
{
    // Each action is named after its member, so it can be found by name.
    auto make = [this](const char *name, const QIcon &icon, const std::function<void()> &run) {
        // The text stays empty here and is set by RetranslateUi. An empty run leaves the action
        // without a handler, for commands that other parts of the window connect.
        auto *action = new QAction(icon, QString(), this);
        action->setObjectName(QLatin1String(name));
        if (run)
            ConnectCommand(action, this, [this, run] { Guarded(run); });
        return action;
    };
    TTestsNavigation &nav = *FLogic;
    FActions.CreatePumptest = make("CreatePumptest", ToolIcon("add"), [&nav] { nav.CreatePumptestExecute(false); });
    FActions.CreatePredictedPumptest = make("CreatePredictedPumptest", {}, [&nav] { nav.CreatePumptestExecute(true); });
    FActions.CreateSlugtest = make("CreateSlugtest", {}, [&nav] { nav.CreateSlugtestExecute(); });
    FActions.CreateLugeonTest = make("CreateLugeonTest", {}, [&nav] { nav.CreateLugeonTestExecute(); });
    FActions.DuplicateLugeonTest = make("DuplicateLugeonTest", {}, [&nav] { nav.DuplicateLugeonTestExecute(); });
    // Goes through the host method of this class, which forwards to the hook of the same name, and
    // not through the logic as the other create commands do.
    FActions.CreateAnalysis = make("CreateAnalysis", ToolIcon("chart_line_add"), [this] { CreateAnalysisExecute(); });
    FActions.ImportWells = make("ImportWells", {}, {});
    FActions.AnalysisTimeRange = make("AnalysisTimeRange", ToolIcon("clock"), {});
    FActions.AnalysisEditComment = make("AnalysisEditComment", ToolIcon("note_text"), {});
    FActions.ContactTechSupport = make("ContactTechSupport", {}, {});
    // The selected test is read when the command is triggered, not when the action is created.
    FActions.Delete5 = make("Delete5", ToolIcon("delete"), [&nav] { nav.DeleteTest(nav.SelectedTest()); });
    FActions.Delete6 = make("Delete6", ToolIcon("delete"), [&nav] { nav.DeleteSelectedNav(); });
    FActions.est1 = make("est1", {}, [&nav] { nav.DeleteTestsDialog(); });
    FActions.Analysis2 = make("Analysis2", {}, [&nav] { nav.DeleteAnalysesDialog(); });
    // The navigation's own commands among the targets of the command states.
    Targets.ProjectCommands = {FActions.ImportWells, FActions.CreatePumptest, FActions.CreateSlugtest};
    Targets.CreateLugeonTest = FActions.CreateLugeonTest;
    Targets.CreateAnalysis = FActions.CreateAnalysis;
    Targets.AnalysisTimeRange = FActions.AnalysisTimeRange;
    Targets.AnalysisEditComment = FActions.AnalysisEditComment;
    // The task entries of the navigation list follow the enabled state of
    // their commands.
    for (QAction *task : {FActions.ImportWells, FActions.CreatePumptest, FActions.CreateSlugtest,
                          FActions.CreateLugeonTest, FActions.CreateAnalysis, FActions.AnalysisTimeRange,
                          FActions.AnalysisEditComment, FActions.ContactTechSupport})
        connect(task, &QAction::changed, this, [this, task] {
            // Before the panel exists there is no entry to update; ShowNavList applies the current
            // state when it builds the rows.
            if (!FNav)
                return;
            // The key must be formed as in ShowNavList, where a command entry is stored under the
            // address of its action.
            if (QTreeWidgetItem *item = FindEntry(FNav, QVariant::fromValue(reinterpret_cast<quintptr>(task))))
                ShowTaskState(item, task);
        });
    OnLanguageSwitch(this, [this] { RetranslateUi(); });
}

void TFormNavigation::RetranslateUi()
{
    FActions.CreatePumptest->setText(tr("Create a Pumping Test"));
    FActions.CreatePredictedPumptest->setText(tr("Create a Pumping Test (Prediction)"));
    FActions.CreateSlugtest->setText(tr("Create a Slug Test"));
    FActions.CreateLugeonTest->setText(tr("Create a Lugeon Test"));
    FActions.DuplicateLugeonTest->setText(tr("Duplicate Lugeon Test"));
    FActions.CreateAnalysis->setText(tr("Create a New Analysis"));
    FActions.ImportWells->setText(tr("Import Wells from file..."));
    FActions.AnalysisTimeRange->setText(tr("Define analysis time range..."));
    FActions.AnalysisEditComment->setText(tr("Add comments..."));
    FActions.ContactTechSupport->setText(tr("Contact Technical Support..."));
    FActions.Delete5->setText(tr("Delete..."));
    FActions.Delete6->setText(tr("Delete"));
    FActions.est1->setText(tr("Test..."));
    FActions.Analysis2->setText(tr("Analysis..."));
    // AddMenus creates the three menus together, so testing one covers all of them. It calls this
    // method again to give them their first titles.
    if (FEdit1) {
        FEdit1->setTitle(tr("&Edit"));
        FDeleteObject->setTitle(tr("Delete Object"));
        FTest1->setTitle(tr("&Test"));
    }
    // Comes after the setText calls, so that the actions handed to the logic already carry the
    // texts of the current language.
    FLogic->ReloadTexts({
        {FActions.ImportWells, {}, {}, false},
        {FActions.CreatePumptest, {}, {}, false},
        {FActions.CreateSlugtest, {}, {}, false},
        {FActions.CreateLugeonTest, {}, {}, false},
        {FActions.CreateAnalysis, {}, {}, true},
        {FActions.AnalysisTimeRange, {}, {}, true},
        {FActions.AnalysisEditComment, {}, {}, true},
        {FActions.ContactTechSupport, {}, ToolIcon("mail"), false},
    });
}

QWidget *TFormNavigation::CreatePanel(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *split = new QSplitter(Qt::Vertical, panel);
    FTests = MakeList("ListViewTests", split);
    FTests->addActions({FActions.Delete5, FActions.DuplicateLugeonTest});
    FNav = MakeList("LVNav", split);
    FNav->addAction(FActions.Delete6);
    split->addWidget(FTests);
    split->addWidget(FNav);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);
    layout->addWidget(split);

    // An empty selection is ignored: it does not mean that the user chose another test.
    connect(FTests, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem *> selected = FTests->selectedItems();
        if (selected.isEmpty())
            return;
        // Read now, while the row exists; by the time the queued call runs, the list may have been
        // rebuilt.
        auto *test = reinterpret_cast<TTest *>(selected.first()->data(0, EntryRole).value<quintptr>());
        // The selection handler may rebuild the list: it runs after the
        // list's own signal has returned.
        // A value being typed that is refused, or a row not yet taken, keeps
        // the test shown, and the list says so.
        QMetaObject::invokeMethod(
            this,
            [this, test] {
                if (!FFrame.FinishOpenEditor()) {
                    ShowTestsSelection();
                    return;
                }
                Guarded([this, test] { FLogic->ListViewTestsSelectItem(test); });
            },
            Qt::QueuedConnection);
    });
    connect(FNav, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem *> selected = FNav->selectedItems();
        if (selected.isEmpty())
            return;
        // Kept as a plain number and looked up again in the queued call. If the entry has gone by
        // then, nothing matches and the selection is dropped without effect.
        const quintptr key = selected.first()->data(0, EntryRole).value<quintptr>();
        QMetaObject::invokeMethod(
            this,
            [this, key] {
                if (!FFrame.FinishOpenEditor()) {
                    ShowNavSelection();
                    return;
                }
                const std::vector<TNavEntry> &entries = FLogic->NavEntries();
                for (size_t i = 0; i < entries.size(); ++i) {
                    // An entry is identified by its action if it has one, otherwise by its object.
                    // ShowNavList and ShowNavSelection use the same rule; changing it in one place
                    // alone would break the matching of rows and entries.
                    const void *id = entries[i].Action ? static_cast<const void *>(entries[i].Action)
                                                       : static_cast<const void *>(entries[i].Object);
                    if (reinterpret_cast<quintptr>(id) == key) {
                        // The logic takes a position in NavEntries, not a key. The return follows
                        // at once because the call may change the entries that the loop refers to.
                        Guarded([this, i] { FLogic->LVNavSelectItem(static_cast<int>(i)); });
                        return;
                    }
                }
            },
            Qt::QueuedConnection);
    });
    // The popup's "Delete" applies to analyses only.
    FNav->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FNav, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        FActions.Delete6->setEnabled(FLogic->CanDeleteSelectedNav());
        QMenu menu;
        menu.addAction(FActions.Delete6);
        // For a scrolling view the position is relative to the viewport, not to the outer widget.
        menu.exec(FNav->viewport()->mapToGlobal(pos));
    });
    // Changes the logic announced before the panel existed were skipped by the null checks in
    // these methods, so both lists are filled once here.
    ShowTestsList();
    ShowNavList();
    return panel;
}

void TFormNavigation::AddMenus(QMenuBar &menuBar, QAction *before)
{
    // insertMenu does not take ownership, so the menu bar is made the parent of the menu.
    FEdit1 = new QMenu(&menuBar);
    FEdit1->setObjectName(QStringLiteral("Edit1"));
    FDeleteObject = FEdit1->addMenu(QString());
    FDeleteObject->addAction(FActions.est1);
    FDeleteObject->addAction(FActions.Analysis2);
    menuBar.insertMenu(before, FEdit1);

    FTest1 = new QMenu(&menuBar);
    FTest1->setObjectName(QStringLiteral("Test1"));
    FTest1->addAction(FActions.CreatePumptest);
    FTest1->addAction(FActions.CreatePredictedPumptest);
    FTest1->addAction(FActions.CreateSlugtest);
    FTest1->addAction(FActions.CreateLugeonTest);
    FTest1->addAction(FActions.DuplicateLugeonTest);
    Targets.N5 = FTest1->addSeparator();
    FTest1->addAction(FActions.ImportWells);
    menuBar.insertMenu(before, FTest1);
    Targets.Edit1 = FEdit1;
    Targets.Test1 = FTest1;
    // Runs the rules directly and not through the updater, so the menu opens with states that are
    // already current.
    connect(FTest1, &QMenu::aboutToShow, this, &TFormNavigation::UpdateActionStates);
    RetranslateUi();
}

// ---------------------------------------------------------------------------
// The lists as the logic holds them

void TFormNavigation::ShowTestsList()
{
    if (!FTests)
        return;
    // Clearing the list would otherwise report a selection change. The blocker inside SelectOnly
    // restores the blocked state it found, so signals stay off until this method ends.
    const QSignalBlocker blocker(FTests);
    FTests->clear();
    // Groups without tests are not shown.
    for (const TTestGroup &group : FLogic->TestGroups()) {
        // The group line is made when its first entry turns up. With tests in the second of two
        // groups only, the inner loop finds nothing for the first, and one group line appears.
        QTreeWidgetItem *line = nullptr;
        for (const TTestEntry &entry : FLogic->TestEntries()) {
            if (entry.Group != group.Id)
                continue;
            if (!line)
                line = AddGroup(FTests, group.Header);
            auto *item = new QTreeWidgetItem(line, {entry.Caption});
            item->setToolTip(0, entry.Caption);
            item->setData(0, EntryRole, QVariant::fromValue(reinterpret_cast<quintptr>(entry.Test)));
        }
    }
    // clear() removed the selected row, so the selection is set again from the logic.
    ShowTestsSelection();
}

void TFormNavigation::ShowTestsSelection()
{
    // When no test is selected the key is 0. A key without a matching row makes FindEntry return
    // null, and SelectOnly then clears the selection.
    if (FTests)
        SelectOnly(FTests, FindEntry(FTests, QVariant::fromValue(reinterpret_cast<quintptr>(FLogic->SelectedTest()))));
}

void TFormNavigation::ShowNavList()
{
    if (!FNav)
        return;
    const QSignalBlocker blocker(FNav);
    FNav->clear();
    // Runs through the group values as consecutive integers, both ends included, which also fixes
    // the display order. An entry whose group lies outside this range is not shown, and a group
    // without entries gets no line.
    for (int group = NavGroup::Wells; group <= NavGroup::Tasks; ++group) {
        QTreeWidgetItem *line = nullptr;
        for (const TNavEntry &entry : FLogic->NavEntries()) {
            if (entry.Group != group)
                continue;
            if (!line)
                line = AddGroup(FNav, FLogic->NavGroupHeader(group));
            auto *item = new QTreeWidgetItem(line, {entry.Caption});
            item->setToolTip(0, entry.Caption);
            item->setIcon(0, entry.Icon);
            const void *id = entry.Action ? static_cast<const void *>(entry.Action) : static_cast<const void *>(entry.Object);
            item->setData(0, EntryRole, QVariant::fromValue(reinterpret_cast<quintptr>(id)));
            // Entries for objects keep their default flags and stay selectable; a command's entry
            // takes its state from the action at once, since changed is emitted only on later
            // changes.
            if (entry.Action)
                ShowTaskState(item, entry.Action);
        }
    }
    ShowNavSelection();
}

void TFormNavigation::ShowTaskState(QTreeWidgetItem *item, QAction *action)
{
    // A task whose command cannot run now is greyed, as its menu item is,
    // and cannot be chosen: a click on it would do nothing.
    const Qt::ItemFlags flags = item->flags();
    item->setFlags(action->isEnabled() ? flags | Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                       : flags & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
}

void TFormNavigation::ShowNavSelection()
{
    if (!FNav)
        return;
    const int index = FLogic->SelectedNav();
    QTreeWidgetItem *item = nullptr;
    // A negative index means that nothing is selected. Any other value has to be a valid position
    // in NavEntries, as it is not checked against the size.
    if (index >= 0) {
        const TNavEntry &entry = FLogic->NavEntries()[index];
        const void *id = entry.Action ? static_cast<const void *>(entry.Action) : static_cast<const void *>(entry.Object);
        item = FindEntry(FNav, QVariant::fromValue(reinterpret_cast<quintptr>(id)));
    }
    SelectOnly(FNav, item);
}

// ---------------------------------------------------------------------------
// TNavigationHost

TProject *TFormNavigation::Project() const
{
    // The frame keeps ownership. The result can be null, which UpdateActionStates allows for.
    return FFrame.Project.get();
}

void TFormNavigation::SetChanged()
{
    FFrame.MarkChanged();
}

TMainPage TFormNavigation::ActivePage() const
{
    // The values of TMainPage must follow the order of the tabs, since SetActivePage and ShowTabs
    // use the same numbers as tab positions.
    return static_cast<TMainPage>(FPages.currentIndex());
}

void TFormNavigation::SetActivePage(TMainPage page)
{
    FPages.SetCurrentQuiet(static_cast<int>(page));
}

void TFormNavigation::ShowTabs(const TTabLayout &layout)
{
    // Hiding the shown page moves the tab bar by itself; that is no
    // change of the user's.
    const QSignalBlocker blocker(&FPages);
    for (int i = 0; i < MainPageCount; ++i) {
        // An empty caption means that the tab keeps the text it has.
        if (!layout.Tabs[i].Caption.isEmpty())
            FPages.setTabText(i, layout.Tabs[i].Caption);
        FPages.setTabVisible(i, layout.Tabs[i].Visible);
    }
    Hooks.SetTestGroupCaption(layout.GroupCaption);
}

void TFormNavigation::Focus(TNavFocus control)
{
    // Indexed by the value of TNavFocus, so names and enumerators must stay in the same order and
    // number. Value 0 yields the empty name and moves no focus; value 2 yields "EditPTThickness".
    static const char *const names[] = {"", "GridWells", "EditPTThickness", "EditBtnBE", "EditPTName"};
    const QString name = QLatin1String(names[static_cast<int>(control)]);
    if (name.isEmpty())
        return;
    // The search covers all descendants of the page control. A control that does not exist is
    // skipped silently.
    if (QWidget *widget = FPages.findChild<QWidget *>(name))
        widget->setFocus();
}

void TFormNavigation::UpdateActionStates()
{
    TActionInputs in = ReadModelInputs(Project());
    in.Page = ActivePage();
    // A copy, because the two parameter commands filled in below are meant for this run only.
    // Stored in Targets, ShowParams would count as set next time and keep pointing to the analysis
    // captured now.
    TActionTargets targets = Targets;
    // Null when the project, its active test or that test's analysis is missing; the first two are
    // tested before they are used.
    TAnalysis *analysis = Project() && Project()->ActiveTest() ? Project()->ActiveTest()->ActivAnalysis() : nullptr;
    // The tool windows follow the rules once their commands exist.
    if (targets.ViewParameters) {
        in.ViewParametersChecked = targets.ViewParameters->isChecked();
        if (TAnalysisParamsWindow *window = AnalysisParamsWindow()) {
            in.ParamsWindowExists = true;
            in.ParamsWindowVisible = window->Visible();
            // Compares addresses, so a window without an analysis also counts as matching when
            // there is no active analysis.
            in.ParamsWindowShowsA = window->Analysis() == analysis;
        }
        if (!targets.ShowParams)
            targets.ShowParams = [analysis] {
                if (analysis)
                    analysis->ShowParams();
            };
        if (!targets.HideParams)
            targets.HideParams = [] {
                // Asks for the window again when the command runs, as it may have been created or
                // closed since the inputs were read.
                if (TAnalysisParamsWindow *window = AnalysisParamsWindow())
                    window->Hide();
            };
    }
    if (targets.FormScatterPlot) {
        in.ScatterWindowExists = true;
        in.ScatterPlotChecked = targets.ScatterPlot1 && targets.ScatterPlot1->isChecked();
    }
    // Called after the inputs above are set and before the rules run, so the window can add its
    // own states or override those values.
    Hooks.ReadWindowStates(in);
    // Enabling or disabling a task's action here emits QAction::changed, and the handler from
    // CreateActions then greys or restores its row in the navigation list.
    ApplyActionStates(ComputeActionStates(in), targets);
}

void TFormNavigation::ClearStatusPanel()
{
    FStatusBar.clearMessage();
}

std::optional<QList<int>> TFormNavigation::ChooseToDelete(const QString &title, const QStringList &names)
{
    // Returns nullopt when the dialog is cancelled, but an empty list when Delete is pressed with
    // nothing selected. Callers have to tell the two apart.
    QDialog dialog(FPages.window());
    dialog.setWindowTitle(title);
    auto *layout = new QVBoxLayout(&dialog);
    auto *list = new QListWidget(&dialog);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->addItems(names);
    layout->addWidget(list);
    auto *buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(tr("Delete"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    QList<int> chosen;
    // Collects row numbers, which equal positions in names because the list is not sorted, so
    // equal names stay distinct. The result is ascending: with rows 0 and 2 of three selected it
    // is {0, 2}.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            chosen << i;
    return chosen;
}

void TFormNavigation::SetProjectControls()
{
    Hooks.SetProjectControls();
}

void TFormNavigation::ShowPredictionControls(bool prediction)
{
    Hooks.ShowPredictionControls(prediction);
}

// Defines a host method without arguments or result that calls the hook of the same name. Both
// names must match exactly; methods with parameters or a return value are written out below.
#define RAVELIN_FORWARD(Name)    \
    void TFormNavigation::Name() \
    {                            \
        Hooks.Name();            \
    }
RAVELIN_FORWARD(RefreshMap)
RAVELIN_FORWARD(FillLugeonGrid)
RAVELIN_FORWARD(SetupDischargePage)
RAVELIN_FORWARD(SetupWaterlevelPage)
RAVELIN_FORWARD(BuildReportTree)
RAVELIN_FORWARD(ShowMapSettings)
RAVELIN_FORWARD(PrepareContours)
RAVELIN_FORWARD(CreateAnalysisExecute)
#undef RAVELIN_FORWARD

void TFormNavigation::SetGUIAnalysis(TAnalysis *analysis)
{
    // The pointer is passed on unchecked, so the page that sets the hook must cope with whatever
    // the logic hands over. The same holds for the methods below that take a well or a series.
    Hooks.SetGUIAnalysis(analysis);
}

void TFormNavigation::SelectWellRow(TWell *well)
{
    Hooks.SelectWellRow(well);
}

void TFormNavigation::SelectDischargeSeries(TTimeDischarge *series)
{
    Hooks.SelectDischargeSeries(series);
}

void TFormNavigation::SelectWaterlevelSeries(TTimeWaterlevel *series)
{
    Hooks.SelectWaterlevelSeries(series);
}

void TFormNavigation::FocusDischargeRate(TTimeDischarge *series, int index)
{
    Hooks.FocusDischargeRate(series, index);
}

TTimeDischarge *TFormNavigation::ActiveDischargeList() const
{
    // The answer comes from the page each time and is not stored here. The hook is a required one,
    // so it has to be set before the logic first asks; the two step test queries below work the
    // same way.
    return Hooks.ActiveDischargeList();
}

bool TFormNavigation::StepTestChoiceEnabled() const
{
    return Hooks.StepTestChoiceEnabled();
}

bool TFormNavigation::StepTestChosen() const
{
    return Hooks.StepTestChosen();
}
