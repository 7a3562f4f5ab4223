// A value still being typed belongs to the project: every command that
// writes, reads or leaves the project first has the open editor finish, in
// the window as main() builds it. Ctrl+S with a water level being typed
// saves it; File > Close with a well's X being typed asks, and Yes saves it;
// Exit with a parameter being typed in the parameters window asks. And the
// Delete key in a grid cell clears the cell: it never removes the well.
// A refused value stops the command, a click in the navigation panel as
// much as Ctrl+S: the window stays where it is and the text typed stays in
// its field. The sweep types a valid value into every field of every page
// without leaving it and runs the commands: what the screen shows is what
// Save writes, and Close asks exactly when the project differs from the
// file.
#include <QApplication>
#include <QSpinBox>
#include <QScrollArea>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidgetAction>
#include <QToolBar>
#include <QDockWidget>
#include <QMenu>
#include <QScrollArea>
#include <QPointer>
#include <set>
#include <algorithm>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "analysis/pumptest.h"
#include "analysis/test_obj.h"
#include "analysispage/param_frame.h"
#include "app/form_main.h"
#include "app/form_navigation.h"
#include "controls/data_grid.h"
#include "controls/finish_editor.h"
#include "datapages/discharge_page.h"
#include "datapages/lugeon_page.h"
#include "datapages/project_test_page.h"
#include "datapages/waterlevel_page.h"
#include "datapages/wells_grid_view.h"
#include "controls/vx_controlsbar.h"
#include "model/format_float.h"
#include "model/preferences.h"
#include "model/data_series.h"
#include "model/project.h"
#include "model/well.h"
#include "platform/binary_stream.h"
#include "support/analysis_page_road.h"
#include "support/change_mark.h"
#include "support/field_sweep.h"
#include "support/grid_typing.h"

namespace {

// The project in the file as File > Open reads it, written as Save writes.
QByteArray FileProjectBytes(const QString &path)
{
    TProject saved;
    saved.Clear();
    saved.Wells()->Clear();
    QString reason;
    if (!saved.LoadFromFile(path, &reason)) {
        ADD_FAILURE() << path.toStdString() << ": " << reason.toStdString();
        return {};
    }
    TMemoryStream stream;
    saved.WriteData(stream);
    return stream.Data();
}

// A valid value for a field that shows shown: one more in its last decimal
// shown, "0.5" for a field that shows no number.
QString NextValueText(const QString &shown)
{
    double value = 0;
    if (shown.trimmed().isEmpty() || !TryStrToFloat(shown, value, FormatSettings()) || !std::isfinite(value))
        return QStringLiteral("0.5");
    const QChar separator = FormatSettings().DecimalSeparator;
    const int decimals = shown.contains(separator) ? static_cast<int>(shown.size() - shown.indexOf(separator) - 1) : 0;
    QString text = QString::number(value + std::pow(10.0, -decimals), 'f', decimals);
    return text.replace(QLatin1Char('.'), separator);
}

// The project's well of that name; null when there is none.
TWell *WellNamed(const TProject &project, const QString &name)
{
    for (int i = 0; i < project.Wells()->Count(); ++i)
        if (TWell *well = project.Well(i); well && well->Name() == name)
            return well;
    return nullptr;
}

// The grid's column whose header starts with caption.
int ColumnOf(TDataGrid *grid, const QString &caption)
{
    for (int col = 1; col < grid->Grid().ColCount(); ++col)
        if (grid->Grid().Cells(col, 0).trimmed().startsWith(caption))
            return col;
    return -1;
}

// Types text into the cell as a user does (the first key opens its editor)
// and stays in the editor.
void TypeIntoCellAndStay(TDataGrid *grid, int col, int row, const QString &text)
{
    ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
    grid->SetCurrent(col, row);
    ASSERT_NO_FATAL_FAILURE(TypeKeys(text));
    ASSERT_TRUE(grid->IsEditing()) << "no editor opened";
}

// Types text into the field in place of what it shows and stays in it: a
// grid cell's editor stays open, a line edit keeps the focus.
void TypeAndStay(const TSweptField &field, const QString &text)
{
    ASSERT_TRUE(field.Widget);
    if (field.IsCell()) {
        ASSERT_NO_FATAL_FAILURE(TypeIntoCellAndStay(static_cast<TDataGrid *>(field.Widget.data()), field.Col,
                                                    field.Row, text));
        return;
    }
    QWidget *target = field.Widget;
    if (auto *combo = qobject_cast<QComboBox *>(target))
        target = combo->lineEdit();
    ASSERT_NO_FATAL_FAILURE(FocusOn(target));
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(TypeKeys(text));
}

// The water-level page of a writable copy of the pumping example, levels
// below the measuring point, the first series clicked.
void ShowLevelsOfCopy(RoadWindow &road)
{
    ASSERT_NO_FATAL_FAILURE(road.OpenExampleCopy(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    auto *reference = road.Find<QToolButton>(QStringLiteral("BtnReferenceSystem"));
    ASSERT_NE(reference, nullptr);
    reference->menu()->actions().value(0)->trigger();
    RoadWindow::Idle();
    QListWidget *wells = road.Window().PageWL->LBWaterlevels;
    ASSERT_GT(wells->count(), 0);
    QTest::mouseClick(wells->viewport(), Qt::LeftButton, {}, wells->visualItemRect(wells->item(0)).center());
    RoadWindow::Idle();
}

// Another page of the test than page, to leave page for.
TMainPage OtherPage(RoadWindow &road, TMainPage page)
{
    QTabBar *bar = road.Window().PageControlMain->tabBar();
    if (page == TMainPage::PT)
        for (TMainPage candidate : {TMainPage::Ana, TMainPage::WDTest, TMainPage::WL})
            if (bar->isTabVisible(static_cast<int>(candidate)))
                return candidate;
    return TMainPage::PT;
}

// Leaves the page for another one and comes back: whatever the page still
// held back is handed over then.
void LeaveAndReturn(RoadWindow &road, TMainPage page)
{
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(OtherPage(road, page)));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(page));
}

// Clicks the line of the tree as a user does: scrolled into view, on its
// rectangle.
void ClickLine(QTreeWidget *tree, QTreeWidgetItem *item)
{
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

// The first line of the tree that shows something else than the selected
// one: an entry (no group line), not selected, outside the group headed
// skipGroup (the tasks, whose entries run commands); null when there is
// none.
QTreeWidgetItem *OtherEntry(QTreeWidget *tree, const QString &skipGroup = {})
{
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = tree->topLevelItem(g);
        if (!skipGroup.isEmpty() && group->text(0) == skipGroup)
            continue;
        for (int i = 0; i < group->childCount(); ++i)
            if (QTreeWidgetItem *item = group->child(i); !item->isSelected() && (item->flags() & Qt::ItemIsSelectable))
                return item;
    }
    return nullptr;
}

// The navigation list's entry that shows another well, series or analysis
// than the one selected.
QTreeWidgetItem *OtherNavEntry(RoadWindow &road)
{
    TFormNavigation &navigation = road.Window().Navigation();
    return OtherEntry(navigation.LVNav(), navigation.Logic().NavGroupHeader(NavGroup::Tasks));
}

// Clicks another entry of the navigation list, then comes back to the page
// by its tab.
void ClickNavigationAndBack(RoadWindow &road, TMainPage page)
{
    QTreeWidgetItem *other = OtherNavEntry(road);
    ASSERT_NE(other, nullptr) << "the navigation list shows nothing else";
    ClickLine(road.Window().Navigation().LVNav(), other);
    RoadWindow::Idle();
    if (road.Window().ActivePage() != page) {
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(page));
    }
}

} // namespace

// Pumping example, water levels: a level typed into a cell, no Enter, then
// Ctrl+S: the file holds the level, and leaving the page changes nothing
// more.
TEST(OpenEditorCommandsRoad, CtrlSWithALevelBeingTypedSavesIt)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(ShowLevelsOfCopy(road));
    const QByteArray opened = FileProjectBytes(road.Frame().Filename);
    TDataGrid *grid = road.Window().PageWL->GridWaterlevels;
    const int row = grid->Grid().FixedRows() + 1;
    ASSERT_NE(grid->Grid().Cells(2, row), QStringLiteral("12.770"));
    ASSERT_NO_FATAL_FAILURE(TypeIntoCellAndStay(grid, 2, row, QStringLiteral("12.770")));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_S, Qt::ControlModifier));
    const QByteArray saved = FileProjectBytes(road.Frame().Filename);
    EXPECT_NE(saved, opened) << "Save left the level being typed out of the file";
    EXPECT_FALSE(road.Frame().IsChanged);
    ASSERT_NO_FATAL_FAILURE(LeaveAndReturn(road, TMainPage::WL));
    EXPECT_EQ(ProjectBytes(road), saved) << "the project holds what the file does not";
    EXPECT_FALSE(road.Frame().UpdateChangeMark());
    EXPECT_EQ(grid->Grid().Cells(2, row).toDouble(), 12.77);
}

// Step example, wells grid: X of a well typed, no Enter, then File > Close:
// the save question comes, and Yes saves the X typed.
TEST(OpenEditorCommandsRoad, CloseWithAWellsXBeingTypedAsksAndYesSavesIt)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExampleCopy(QStringLiteral("step_drawdown_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
    const QString file = road.Frame().Filename;
    TDataGrid *grid = road.Window().PagePT->GridWells;
    const int col = ColumnOf(grid, QStringLiteral("X"));
    ASSERT_GT(col, 0);
    const int row = grid->Grid().FixedRows();
    TWell *well = road.Window().PagePT->WellsView->Logic().WellOfRow(row);
    ASSERT_NE(well, nullptr);
    const QString name = well->Name();
    ASSERT_NE(well->X(), 33.0);
    ASSERT_NO_FATAL_FAILURE(TypeIntoCellAndStay(grid, col, row, QStringLiteral("33")));
    const size_t seen = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("Yes"));
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FileClose")));
    if (road.PendingAnswers() > 0) {
        road.DropPendingAnswers();
        ADD_FAILURE() << "File > Close asked nothing";
    }
    ASSERT_GT(road.Dialogs().size(), seen);
    EXPECT_TRUE(road.Dialogs().back().Text.contains(QStringLiteral("has been modified")))
        << road.Dialogs().back().Text.toStdString();
    EXPECT_FALSE(road.Frame().ProjectOpen());
    ASSERT_NO_FATAL_FAILURE(road.Open(file));
    TWell *reopened = WellNamed(*road.Frame().Project, name);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->X(), 33.0) << "the X typed is not in the file";
}

// Pumping example, parameters window: a value typed into a parameter's
// edit, not left, then File > Exit: the save question comes (answered
// Cancel: the window stays, with the project and the value typed, which
// the edit shows as the value held, in its format).
TEST(OpenEditorCommandsRoad, ExitWithAParameterBeingTypedAsks)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExampleCopy(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TFrameParam *frame = ParameterFrame(road, QStringLiteral("S"));
    ASSERT_NE(frame, nullptr);
    const QString typed = NextValueText(frame->NumericEdit->text());
    ASSERT_NO_FATAL_FAILURE(TypeAndStay({frame->NumericEdit, -1, -1, QStringLiteral("S")}, typed));
    ASSERT_EQ(QApplication::focusWidget(), frame->NumericEdit);
    const size_t seen = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("Cancel"));
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FileExit")));
    if (road.PendingAnswers() > 0) {
        road.DropPendingAnswers();
        ADD_FAILURE() << "File > Exit asked nothing";
    }
    ASSERT_GT(road.Dialogs().size(), seen);
    EXPECT_TRUE(road.Dialogs().back().Text.contains(QStringLiteral("has been modified")))
        << road.Dialogs().back().Text.toStdString();
    EXPECT_TRUE(road.Window().isVisible());
    ASSERT_TRUE(road.Frame().ProjectOpen());
    ASSERT_NE(frame->Item(), nullptr);
    EXPECT_DOUBLE_EQ(frame->Item()->Value(), typed.toDouble()) << "the value typed is lost";
    EXPECT_EQ(frame->NumericEdit->text(), FormatFloat(frame->Item()->DisplayMask(), typed.toDouble()));
}

// Lugeon example: the Delete key in the X cell of a well no test uses
// clears the cell and leaves the well; Ctrl+Del (Edit > Delete) still
// deletes it.
TEST(OpenEditorCommandsRoad, DeleteInTheXCellOfAnUnusedWellLeavesTheWell)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExampleCopy(QStringLiteral("lugeon_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
    TProject &project = *road.Frame().Project;
    TDataGrid *grid = road.Window().PagePT->GridWells;
    const int col = ColumnOf(grid, QStringLiteral("X"));
    ASSERT_GT(col, 0);
    const auto unusedRow = [&] {
        for (int r = grid->Grid().FixedRows(); r < grid->Grid().RowCountAll(); ++r)
            if (TWell *well = road.Window().PagePT->WellsView->Logic().WellOfRow(r); well && !project.WellIsUsed(well))
                return r;
        return -1;
    };
    // Every well of the example is used: the user adds one with Insert.
    if (unusedRow() < 0) {
        ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
        grid->SetCurrent(1, grid->Grid().RowCountAll() - 1);
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Insert));
    }
    const int row = unusedRow();
    ASSERT_GE(row, 0) << "no well that no test uses";
    TWell *well = road.Window().PagePT->WellsView->Logic().WellOfRow(row);
    const QString name = well->Name();
    const int wells = project.Wells()->Count();
    const size_t seen = road.Dialogs().size();
    TMessageAnswerer messages;

    ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
    grid->SetCurrent(col, row);
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Delete));
    EXPECT_EQ(project.Wells()->Count(), wells) << "the Delete key removed a well";
    EXPECT_NE(WellNamed(project, name), nullptr);
    EXPECT_EQ(road.Dialogs().size(), seen) << "the Delete key asked " << road.Dialogs().back().Text.toStdString();
    EXPECT_EQ(road.Window().PagePT->WellsView->Logic().WellOfRow(row), WellNamed(project, name));

    // Edit > Delete's key removes the unused well, as the menu does.
    ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
    grid->SetCurrent(col, row);
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Delete, Qt::ControlModifier));
    EXPECT_EQ(project.Wells()->Count(), wells - 1);
    EXPECT_EQ(WellNamed(project, name), nullptr);
}

// Pumping example, water levels: a click on a level selects its whole row,
// as the grid selects rows; the Delete key then clears the level clicked,
// and the row keeps its time and stays where it was, the rows around it
// untouched.
TEST(OpenEditorCommandsRoad, DeleteAfterAClickOnALevelClearsThatLevelAlone)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(ShowLevelsOfCopy(road));
    TDataGrid *grid = road.Window().PageWL->GridWaterlevels;
    const int row = grid->Grid().FixedRows() + 1;
    const int rows = grid->Grid().RowCountAll();
    const QString time = grid->Grid().Cells(1, row);
    const QString before = grid->Grid().Cells(2, row - 1), after = grid->Grid().Cells(2, row + 1);
    ASSERT_FALSE(time.isEmpty());
    ASSERT_FALSE(grid->Grid().Cells(2, row).isEmpty());

    ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
    const QRect cell = grid->visualRect(grid->Grid().IndexOf(2, row));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    RoadWindow::Idle();
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Delete));
    RoadWindow::Idle();
    EXPECT_EQ(grid->Grid().RowCountAll(), rows) << "the Delete key removed a row";
    EXPECT_EQ(grid->Grid().Cells(1, row), time) << "the Delete key cleared the time no one clicked";
    EXPECT_TRUE(grid->Grid().Cells(2, row).isEmpty());
    EXPECT_EQ(grid->Grid().Cells(2, row - 1), before);
    EXPECT_EQ(grid->Grid().Cells(2, row + 1), after);
}

namespace {

// The bytes of the file on disk.
QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A field of each kind of editor the window has, with a number its rule
// refuses typed into it.
struct TRefusalCase {
    const char *Kind;
    // Opens a writable copy of an example, shows the page and finds the
    // field; Name is set to what a refusal of the field names.
    std::function<void(RoadWindow &, TSweptField &)> Find;
};

// A cell of the grid, in its first row of data: named by its header
// without the unit.
void FindCell(RoadWindow &road, TSweptField &field, const char *name, int col)
{
    auto *grid = road.Find<TDataGrid>(QString::fromLatin1(name));
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(col, 0) << name;
    const QString header = grid->Grid().Cells(col, 0);
    field = {grid, col, grid->Grid().FixedRows(),
             header.section(QLatin1Char('<'), 0, 0).section(QLatin1Char('['), 0, 0).trimmed()};
}

void OpenOn(RoadWindow &road, const char *example, TMainPage page)
{
    ASSERT_NO_FATAL_FAILURE(road.OpenExampleCopy(QString::fromLatin1(example)));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(page));
}

const TRefusalCase RefusalCases[] = {
    {"water-level cell",
     [](RoadWindow &road, TSweptField &field) {
         ASSERT_NO_FATAL_FAILURE(ShowLevelsOfCopy(road));
         FindCell(road, field, "GridWaterlevels", 2);
     }},
    {"discharge cell",
     [](RoadWindow &road, TSweptField &field) {
         ASSERT_NO_FATAL_FAILURE(OpenOn(road, "pumping_test_recovery.rvn", TMainPage::Discharge));
         FindCell(road, field, "GridDischarge", 2);
     }},
    {"wells cell",
     [](RoadWindow &road, TSweptField &field) {
         ASSERT_NO_FATAL_FAILURE(OpenOn(road, "step_drawdown_test.rvn", TMainPage::PT));
         FindCell(road, field, "GridWells", ColumnOf(road.Window().PagePT->GridWells, QStringLiteral("X")));
     }},
    {"Lugeon cell",
     [](RoadWindow &road, TSweptField &field) {
         ASSERT_NO_FATAL_FAILURE(OpenOn(road, "lugeon_test.rvn", TMainPage::WDTest));
         FindCell(road, field, "GridData", 1);
         // A step's cell is named by its step and its quantity.
         field.Name = QStringLiteral("pressure");
     }},
    {"page number field",
     [](RoadWindow &road, TSweptField &field) {
         ASSERT_NO_FATAL_FAILURE(ShowLevelsOfCopy(road));
         field = {road.Window().PageWL->EditStaticWL, -1, -1, QStringLiteral("Static")};
     }},
    {"side-bar row",
     [](RoadWindow &road, TSweptField &field) {
         ASSERT_NO_FATAL_FAILURE(OpenOn(road, "pumping_test_recovery.rvn", TMainPage::Ana));
         TVXCtrlRow *row = BarRow(road, QStringLiteral("Diagram"), QStringLiteral("Marker Size"));
         ASSERT_NE(row, nullptr);
         road.Find<TVXControlsbar>(QStringLiteral("BarAnalysis"))->ensureWidgetVisible(row->Control());
         field = {row->Control(), -1, -1, QStringLiteral("Marker Size")};
     }},
    {"parameters window",
     [](RoadWindow &road, TSweptField &field) {
         ASSERT_NO_FATAL_FAILURE(OpenOn(road, "pumping_test_recovery.rvn", TMainPage::Ana));
         TFrameParam *frame = ParameterFrame(road, QStringLiteral("S"));
         ASSERT_NE(frame, nullptr);
         field = {frame->NumericEdit, -1, -1, QStringLiteral("S")};
     }},
    {"test page field",
     [](RoadWindow &road, TSweptField &field) {
         // A second test in the list: a prediction; the measured test is
         // shown again.
         ASSERT_NO_FATAL_FAILURE(OpenOn(road, "pumping_test_recovery.rvn", TMainPage::PT));
         const QString measured = road.Frame().Project->ActiveTest()->Name();
         ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("CreatePredictedPumptest")));
         ASSERT_NO_FATAL_FAILURE(road.SelectTest(measured));
         ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
         field = {road.Window().PagePT->EditPTThickness, -1, -1,
                  road.Window().PagePT->LblAquiferThickness->text().section(QLatin1Char('['), 0, 0).trimmed()};
     }},
    {"Lugeon page field",
     [](RoadWindow &road, TSweptField &field) {
         ASSERT_NO_FATAL_FAILURE(OpenOn(road, "lugeon_test.rvn", TMainPage::PT));
         field = {road.Find<QLineEdit>(QStringLiteral("EdtTop")), -1, -1, QStringLiteral("Top")};
     }},
};

// The lists and trees of the window the user sees (the navigation panel's,
// the page's lists of series, wells and data sets) whose click chooses
// what is shown.
QList<QAbstractItemView *> ChoosingLists(RoadWindow &road)
{
    QList<QAbstractItemView *> lists;
    for (QAbstractItemView *view : road.Window().findChildren<QAbstractItemView *>())
        if ((qobject_cast<QListWidget *>(view) || qobject_cast<QTreeWidget *>(view)) && view->isVisible()
            && view->window() == &road.Window() && view->selectionMode() != QAbstractItemView::NoSelection)
            lists << view;
    return lists;
}

// A list of the page shown and a line of it not selected; none when the
// page has no such list.
std::pair<QAbstractItemView *, QModelIndex> OtherLineOfPageList(RoadWindow &road)
{
    QWidget *page = road.Window().PageControlMain->currentWidget();
    for (QAbstractItemView *view : ChoosingLists(road)) {
        // The side bar's lists choose what the chart draws, not what the
        // window shows.
        if (!page->isAncestorOf(view))
            continue;
        bool inSideBar = false;
        for (QWidget *up = view->parentWidget(); up != page; up = up->parentWidget())
            inSideBar = inSideBar || up->inherits("QAbstractScrollArea");
        if (inSideBar)
            continue;
        const QAbstractItemModel *model = view->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (const QModelIndex line = model->index(row, 0);
                (model->flags(line) & Qt::ItemIsSelectable) && !view->selectionModel()->isSelected(line))
                return {view, line};
    }
    return {nullptr, {}};
}

// What the window shows: the page, the test and the lines selected in its
// lists.
struct TShownPlace {
    TMainPage Page;
    const TTest *Test;
    QStringList Selected;
    bool operator==(const TShownPlace &) const = default;
};

TShownPlace ShownPlace(RoadWindow &road)
{
    TShownPlace place{road.Window().ActivePage(), road.Frame().Project->ActiveTest(), {}};
    for (QAbstractItemView *view : ChoosingLists(road))
        for (const QModelIndex &line : view->selectionModel()->selectedIndexes())
            place.Selected << view->objectName() + QLatin1Char(':') + line.data().toString();
    return place;
}

// A command given while a refused value is being typed, where the window
// offers it.
struct TRefusedCommand {
    const char *Name;
    std::function<bool(RoadWindow &)> Offered;
    std::function<void(RoadWindow &)> Run;
};

const TRefusedCommand RefusedCommands[] = {
    {"Ctrl+S", [](RoadWindow &) { return true; }, [](RoadWindow &) { PressKey(Qt::Key_S, Qt::ControlModifier); }},
    {"a click on another test",
     [](RoadWindow &road) { return OtherEntry(road.Window().Navigation().ListViewTests()) != nullptr; },
     [](RoadWindow &road) {
         QTreeWidget *tests = road.Window().Navigation().ListViewTests();
         ClickLine(tests, OtherEntry(tests));
     }},
    {"a click on another navigation entry", [](RoadWindow &road) { return OtherNavEntry(road) != nullptr; },
     [](RoadWindow &road) { ClickLine(road.Window().Navigation().LVNav(), OtherNavEntry(road)); }},
    {"a click on another line of a list of the page",
     [](RoadWindow &road) { return OtherLineOfPageList(road).first != nullptr; },
     [](RoadWindow &road) {
         const auto [view, line] = OtherLineOfPageList(road);
         view->scrollTo(line);
         QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(line).center());
     }},
};


// Whether the text typed stands in the field and the focus of the field's
// window is there (for a cell: in an editor of the cell open in its grid).
// The window's focus: a message box that closed leaves no window active.
bool TypedTextStands(const TSweptField &field, const QString &typed)
{
    QWidget *focus = field.Widget->window()->focusWidget();
    auto *edit = qobject_cast<QLineEdit *>(focus);
    if (!edit || edit->text() != typed)
        return false;
    if (field.IsCell()) {
        auto *grid = static_cast<TDataGrid *>(field.Widget.data());
        return grid->IsEditing() && grid->viewport()->isAncestorOf(edit) && grid->Col() == field.Col
               && grid->Row() == field.Row;
    }
    return focus == field.Widget || field.Widget->isAncestorOf(focus);
}

// Runs command with a refusal expected: the message box is waited for,
// read and closed with OK; its text, empty when none came.
QString RefusalOf(RoadWindow &road, const std::function<void()> &command)
{
    QString text;
    road.AnswerNextDialog([&text](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        text = box ? box->text() : QStringLiteral("(no message box)");
        if (QAbstractButton *ok = box ? box->button(QMessageBox::Ok) : nullptr)
            ok->click();
        else
            dialog->close();
    });
    command();
    if (!QTest::qWaitFor([&] { return !text.isEmpty(); }))
        road.DropPendingAnswers();
    return text;
}

} // namespace

// Every kind of editor: a word typed into a number field or cell, not
// left, then Ctrl+S, a click on another test, a click on another entry of
// the navigation list: each time a message names the field, nothing is
// written, the project stays open, the window shows the same page, test
// and selection, and the word still stands in the field (a cell's editor
// open with it) with the focus there, for the user to correct; the value
// corrected there is then saved.
TEST(OpenEditorCommandsRoad, ARefusedValueStopsTheCommandAndStaysTypedInItsField)
{
    const QString typed = QStringLiteral("abc");
    for (const TRefusalCase &c : RefusalCases) {
        SCOPED_TRACE(c.Kind);
        RoadWindow road;
        TSweptField field;
        ASSERT_NO_FATAL_FAILURE(c.Find(road, field));
        ASSERT_TRUE(field.Usable());
        const QString path = road.Frame().Filename;
        const QByteArray before = FileBytes(path);
        ASSERT_FALSE(before.isEmpty());
        const QString valid = NextValueText(ShownText(field));
        ASSERT_NO_FATAL_FAILURE(TypeAndStay(field, typed));

        // The user comes back to the window and to the field, where the
        // text stands.
        const auto backInTheField = [&field] {
            QWidget *focus = field.Widget->window()->focusWidget();
            ASSERT_NE(focus, nullptr);
            focus->window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([focus] { return focus->hasFocus(); }));
        };
        for (const TRefusedCommand &command : RefusedCommands) {
            SCOPED_TRACE(command.Name);
            if (!command.Offered(road))
                continue;
            const TShownPlace place = ShownPlace(road);
            const QString message = RefusalOf(road, [&] { command.Run(road); });
            ASSERT_FALSE(message.isEmpty()) << command.Name << " took \"abc\" without a word";
            EXPECT_TRUE(message.contains(field.Name)) << message.toStdString() << " does not name " << field.Name.toStdString();
            EXPECT_TRUE(message.contains(typed)) << message.toStdString();
            EXPECT_TRUE(FileBytes(path) == before) << "the file was written";
            ASSERT_TRUE(road.Frame().ProjectOpen());
            EXPECT_TRUE(QTest::qWaitFor([&] { return TypedTextStands(field, typed); }))
                << "the text typed is gone from the field, or the focus is elsewhere";
            RoadWindow::Idle();
            EXPECT_TRUE(ShownPlace(road) == place) << "the window moved on from the refused value";
            ASSERT_NO_FATAL_FAILURE(backInTheField());
        }

        // The user corrects the text where it stands, and Ctrl+S saves.
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        ASSERT_NO_FATAL_FAILURE(TypeKeys(valid));
        const size_t seen = road.Dialogs().size();
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_S, Qt::ControlModifier));
        EXPECT_EQ(road.Dialogs().size(), seen) << road.Dialogs().back().Text.toStdString();
        EXPECT_FALSE(FileBytes(path) == before) << valid.toStdString() << " was not saved";
        EXPECT_FALSE(road.Frame().UpdateChangeMark());
    }
}

namespace {

// The commands of the window, found by walking it: the actions of its
// menus, tool bars, pages, side bars, windows and context menus, and those
// of the navigation. Menu titles and widgets placed on bars are no
// commands; a panel's or bar's own show/hide toggle takes no value.
QList<QAction *> WindowCommands(RoadWindow &road)
{
    QList<QAction *> found = road.Window().findChildren<QAction *>();
    found += road.Window().Navigation().findChildren<QAction *>();
    for (QWidget *widget : road.Window().findChildren<QWidget *>())
        found += widget->actions();
    QList<QAction *> commands;
    for (QAction *action : found) {
        if (commands.contains(action) || action->isSeparator() || qobject_cast<QWidgetAction *>(action)
            || (action->menu() && !PassesFinishStep(action)))
            continue;
        if (auto *dock = qobject_cast<QDockWidget *>(action->parent()); dock && dock->toggleViewAction() == action)
            continue;
        if (auto *bar = qobject_cast<QToolBar *>(action->parent()); bar && bar->toggleViewAction() == action)
            continue;
        commands << action;
    }
    return commands;
}

QString CommandName(const QAction *action)
{
    return action->objectName().isEmpty() ? action->text() : action->objectName();
}

} // namespace

// Every command the window offers, given while a word is being typed into
// a side-bar row (every action found by walking the window, triggered as
// its menu item, tool button or key triggers it): each is refused with the row's message before it runs.
// Nothing changes (the project, the page and its selection, the command's
// check state), no other window opens, and the word stands in the row with
// the focus there. Only a command that says why it needs no finished
// editor is left out, and every other command passes the step.
TEST(OpenEditorCommandsRoad, EveryCommandOfTheWindowStopsAtARefusedValue)
{
    RoadWindow road;
    TSweptField field;
    ASSERT_NO_FATAL_FAILURE(RefusalCases[5].Find(road, field));
    const QString typed = QStringLiteral("abc");

    QStringList unwired;
    for (const QAction *action : ActionsWithoutFinishStep(&road.Window()))
        unwired << CommandName(action);
    EXPECT_TRUE(unwired.isEmpty()) << unwired.join(QStringLiteral(", ")).toStdString();

    const QString shown = ShownText(field);
    ASSERT_NO_FATAL_FAILURE(TypeAndStay(field, typed));
    // Gives the command as give does, and checks that it stopped at the
    // refusal and changed nothing; checked is the state it would toggle.
    const auto stops = [&](const std::string &name, const std::function<bool()> &checked,
                           const std::function<void()> &give) {
        SCOPED_TRACE(name);
        const bool checkedBefore = checked();
        const QByteArray project = ProjectBytes(road);
        const TShownPlace place = ShownPlace(road);
        const size_t seen = road.Dialogs().size();
        const QString message = RefusalOf(road, give);
        EXPECT_TRUE(message.contains(typed) && message.contains(field.Name))
            << name << " ran past the refused value; it showed: " << message.toStdString();
        RoadWindow::Idle();
        EXPECT_EQ(road.Dialogs().size(), seen + 1) << name << " opened another window";
        EXPECT_EQ(checked(), checkedBefore);
        EXPECT_TRUE(ProjectBytes(road) == project) << name << " changed the project";
        EXPECT_TRUE(ShownPlace(road) == place) << name << " moved the window on";
        ASSERT_TRUE(QTest::qWaitFor([&] { return TypedTextStands(field, typed); }))
            << name << ": the word is gone from the row, or the focus is elsewhere";
        QWidget *focus = field.Widget->window()->focusWidget();
        focus->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([focus] { return focus->hasFocus(); }));
    };

    int given = 0;
    for (QAction *action : WindowCommands(road)) {
        if (!NoFinishStepReason(action).isEmpty())
            continue;
        RoadWindow::Idle();
        // A command the user cannot give: disabled, or hidden where it
        // does not apply.
        if (!action->isEnabled() || !action->isVisible())
            continue;
        ++given;
        ASSERT_NO_FATAL_FAILURE(stops(CommandName(action).toStdString(), [action] { return action->isChecked(); },
                                      [action] { action->trigger(); }));
    }
    EXPECT_GT(given, 0);
    // The user puts the value back.
    QTest::keyClick(field.Widget->window()->focusWidget(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(TypeKeys(shown));
}

namespace {

const TRefusalCase &RefusalCase(const char *kind)
{
    for (const TRefusalCase &c : RefusalCases)
        if (QLatin1String(c.Kind) == QLatin1String(kind))
            return c;
    ADD_FAILURE() << "no case " << kind;
    return RefusalCases[0];
}

// The buttons and check boxes of the window the user can press where the
// window shows them (its pages, side bars and bars, found by walking it),
// but for the scroll arrows of a tab bar and the buttons of a command that
// works on the field itself (Copy, Paste).
QList<QAbstractButton *> PressableButtons(RoadWindow &road, const QWidget *field)
{
    QList<QAbstractButton *> buttons;
    for (QAbstractButton *button : road.Window().findChildren<QAbstractButton *>()) {
        if (button->window() != &road.Window() || !button->isVisible() || !button->isEnabled()
            || qobject_cast<QTabBar *>(button->parentWidget()) || button == field || field->isAncestorOf(button))
            continue;
        if (auto *tool = qobject_cast<QToolButton *>(button);
            tool && tool->defaultAction() && !NoFinishStepReason(tool->defaultAction()).isEmpty())
            continue;
        buttons << button;
    }
    return buttons;
}

// Brings the button into view in the side bar or pane that scrolls it, and
// presses it with the mouse on a point of it that shows; false when none
// shows.
bool PressAsAUser(QAbstractButton *button)
{
    for (QWidget *up = button->parentWidget(); up; up = up->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(up))
            area->ensureWidgetVisible(button);
    const QRegion shows = button->visibleRegion();
    if (shows.isEmpty())
        return false;
    QTest::mouseClick(button, Qt::LeftButton, {}, shows.boundingRect().center());
    return true;
}

struct TButtonFieldCase {
    const char *Kind;
    const char *Typed;
    std::function<void(RoadWindow &, TSweptField &)> Find;
};

// A side-bar row of the diagram, and the transmissivity of the results
// panel with a number its range refuses (the row that Fit reads).
const TButtonFieldCase ButtonFieldCases[] = {
    {"side-bar row, a word", "abc", [](RoadWindow &road, TSweptField &field) { RefusalCase("side-bar row").Find(road, field); }},
    {"results panel, T below its range", "-1",
     [](RoadWindow &road, TSweptField &field) {
         ASSERT_NO_FATAL_FAILURE(OpenOn(road, "pumping_test_recovery.rvn", TMainPage::Ana));
         TVXCtrlRow *row = BarRow(road, QString(), QStringLiteral("T ["));
         ASSERT_NE(row, nullptr);
         road.Find<TVXControlsbar>(QStringLiteral("BarAnalysis"))->ensureWidgetVisible(row->Control());
         field = {row->Control(), -1, -1, QStringLiteral("T")};
     }},
};

} // namespace

// Every button and check box of the window (found by walking it: the
// analysis page's Fit, the side bars' panels and rows, the tool bars'
// buttons), pressed with the mouse while a refused value is being typed
// into a row of the side bar: the refusal comes, naming the row, before the
// button does anything; the project, the page and its selection and the
// button's check state stay as they were, no other window opens, and the
// text typed stands in the row with the focus there.
TEST(OpenEditorCommandsRoad, EveryButtonOfTheWindowStopsAtARefusedValue)
{
    for (const TButtonFieldCase &c : ButtonFieldCases) {
        SCOPED_TRACE(c.Kind);
        RoadWindow road;
        TSweptField field;
        ASSERT_NO_FATAL_FAILURE(c.Find(road, field));
        const QString typed = QString::fromLatin1(c.Typed);
        const QString shown = ShownText(field);
        const QList<QAbstractButton *> buttons = PressableButtons(road, field.Widget);
        ASSERT_NO_FATAL_FAILURE(TypeAndStay(field, typed));
        std::set<QString> kinds;
        for (const QPointer<QAbstractButton> button : buttons) {
            if (!button || !button->isVisible() || !button->isEnabled())
                continue;
            const std::string name = (button->objectName().isEmpty() ? button->text() : button->objectName()).toStdString()
                                     + " (" + button->metaObject()->className() + ")";
            SCOPED_TRACE(name);
            const bool checked = button->isChecked();
            const QByteArray project = ProjectBytes(road);
            const TShownPlace place = ShownPlace(road);
            const size_t seen = road.Dialogs().size();
            bool pressed = false;
            const QString message = RefusalOf(road, [&] { pressed = PressAsAUser(button); });
            if (!pressed)
                continue;
            kinds.insert(QString::fromLatin1(button->metaObject()->className()) + QLatin1Char(':') + button->objectName());
            EXPECT_TRUE(message.contains(typed) && message.contains(field.Name))
                << name << " ran past the refused value; it showed: " << message.toStdString();
            RoadWindow::Idle();
            EXPECT_EQ(road.Dialogs().size(), seen + 1) << name << " opened another window";
            ASSERT_TRUE(button);
            EXPECT_EQ(button->isChecked(), checked) << name << " changed its check";
            EXPECT_TRUE(ProjectBytes(road) == project) << name << " changed the project";
            EXPECT_TRUE(ShownPlace(road) == place) << name << " moved the window on";
            EXPECT_FALSE(road.Window().FitCommand().Running()) << name << " started a fit";
            ASSERT_TRUE(QTest::qWaitFor([&] { return TypedTextStands(field, typed); }))
                << name << ": the text typed is gone from the row, or the focus is elsewhere";
            QWidget *focus = field.Widget->window()->focusWidget();
            focus->window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([focus] { return focus->hasFocus(); }));
        }
        // The walk reached the Fit button and the side bar's check boxes.
        EXPECT_TRUE(kinds.count(QStringLiteral("QToolButton:BtnFit"))) << "Fit was not pressed";
        EXPECT_TRUE(std::any_of(kinds.begin(), kinds.end(),
                                [](const QString &kind) { return kind.startsWith(QLatin1String("QCheckBox:")); }))
            << "no check box was pressed";
        // The user puts the value back and saves it.
        QTest::keyClick(field.Widget->window()->focusWidget(), Qt::Key_A, Qt::ControlModifier);
        ASSERT_NO_FATAL_FAILURE(TypeKeys(shown));
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_S, Qt::ControlModifier));
    }
}

// A word typed into a field, then Alt and a menu's letter, as a user
// reaches the menus by the keyboard: Alt+T opens the Tools menu without a
// word and leaves the word typed; Escape closes it and the user is back in
// the field with the word. Alt+T again and O (Options...) is refused with
// the field's message before the options come up, and the word stands in
// the field with the focus there.
TEST(OpenEditorCommandsRoad, AltAndAMenuLetterKeepTheTextTyped)
{
    const QString typed = QStringLiteral("abc");
    for (const char *kind : {"side-bar row", "page number field", "test page field"}) {
        SCOPED_TRACE(kind);
        RoadWindow road;
        TSweptField field;
        ASSERT_NO_FATAL_FAILURE(RefusalCase(kind).Find(road, field));
        const QString shown = ShownText(field);
        ASSERT_NO_FATAL_FAILURE(TypeAndStay(field, typed));
        const QByteArray project = ProjectBytes(road);
        const size_t seen = road.Dialogs().size();
        const auto openTools = [] {
            PressKey(Qt::Key_T, Qt::AltModifier);
            return QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; });
        };

        ASSERT_TRUE(openTools()) << "Alt+T opened no menu";
        EXPECT_EQ(road.Dialogs().size(), seen) << road.Dialogs().back().Text.toStdString();
        while (QWidget *popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
        RoadWindow::Idle();
        if (QApplication::focusWidget() != field.Widget->window()->focusWidget() || !TypedTextStands(field, typed)) {
            // The menu bar may keep the keyboard after its menu closed: a
            // second Escape gives it back.
            if (QWidget *focus = QApplication::focusWidget())
                QTest::keyClick(focus, Qt::Key_Escape);
            RoadWindow::Idle();
        }
        EXPECT_EQ(road.Dialogs().size(), seen) << road.Dialogs().back().Text.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return TypedTextStands(field, typed); }))
            << "the word is gone after the menu closed: " << ShownText(field).toStdString();

        ASSERT_TRUE(openTools()) << "Alt+T opened no menu the second time";
        const QString message = RefusalOf(road, [] {
            if (QWidget *popup = QApplication::activePopupWidget())
                QTest::keyClick(popup, Qt::Key_O);
        });
        EXPECT_TRUE(message.contains(typed) && message.contains(field.Name)) << message.toStdString();
        RoadWindow::Idle();
        EXPECT_EQ(road.Dialogs().size(), seen + 1) << "the options came up over the refused value";
        EXPECT_TRUE(ProjectBytes(road) == project);
        EXPECT_TRUE(QTest::qWaitFor([&] { return TypedTextStands(field, typed); }))
            << "the word is gone after the refusal: " << ShownText(field).toStdString();
        // The user puts the value back.
        QWidget *focus = field.Widget->window()->focusWidget();
        focus->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([focus] { return focus->hasFocus(); }));
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        ASSERT_NO_FATAL_FAILURE(TypeKeys(shown));
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_S, Qt::ControlModifier));
    }
}

// Autosave with a refused word in a page field: no message comes up, at
// the save that is due nor at the next minutes; nothing is written and the
// word stays where the user typed it.
TEST(OpenEditorCommandsRoad, AutosaveSkipsARefusedValueWithoutAMessage)
{
    RoadWindow road;
    TSweptField field;
    ASSERT_NO_FATAL_FAILURE(RefusalCases[4].Find(road, field));
    // Autosave every minute, as the options set it (the window has read
    // its settings by now).
    const bool autoSave = AutoSave;
    const int minutes = AutoSaveTimer;
    AutoSave = true;
    AutoSaveTimer = 1;
    const QString path = road.Frame().Filename;
    const QByteArray before = FileBytes(path);
    const QString shown = ShownText(field);
    const QString typed = QStringLiteral("abc");
    ASSERT_NO_FATAL_FAILURE(TypeAndStay(field, typed));
    const size_t seen = road.Dialogs().size();
    for (int minute = 0; minute < 3; ++minute) {
        road.Frame().AutoSaveTimerTimer();
        RoadWindow::Idle();
    }
    // The save was due: the project is open, autosave is on.
    EXPECT_EQ(road.Frame().fTimerDelay, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(road.Dialogs().size(), seen) << road.Dialogs().back().Text.toStdString();
    EXPECT_TRUE(FileBytes(path) == before);
    EXPECT_TRUE(TypedTextStands(field, typed));
    // The user puts the value back; the window closes without a refusal.
    ASSERT_NO_FATAL_FAILURE(TypeAndStay(field, shown));
    AutoSave = autoSave;
    AutoSaveTimer = minutes;
}

namespace {

// Autosave every minute, as the options set it, for a test's life (the
// window has read its settings by then).
class TAutosaveEveryMinute {
public:
    TAutosaveEveryMinute() : FAutoSave(AutoSave), FMinutes(AutoSaveTimer)
    {
        AutoSave = true;
        AutoSaveTimer = 1;
    }
    ~TAutosaveEveryMinute()
    {
        AutoSave = FAutoSave;
        AutoSaveTimer = FMinutes;
    }

private:
    bool FAutoSave;
    int FMinutes;
};

// The autosave timer's minute comes, as the timer itself signals it.
void AutosaveTick(RoadWindow &road)
{
    ASSERT_TRUE(QMetaObject::invokeMethod(&road.Frame().AutoSaveTimer, "timeout", Qt::DirectConnection));
    RoadWindow::Idle();
}

} // namespace

// Autosave while the user types a number: the minute's save leaves the
// editor, its text and the focus as they are; the number typed on after it
// is the number taken, and the next minute saves it.
TEST(OpenEditorCommandsRoad, AutosaveLeavesANumberBeingTypedAsItIs)
{
    for (const char *kind : {"wells cell", "page number field", "test page field"}) {
        SCOPED_TRACE(kind);
        RoadWindow road;
        TSweptField field;
        ASSERT_NO_FATAL_FAILURE(RefusalCase(kind).Find(road, field));
        const TAutosaveEveryMinute everyMinute;
        const QString path = road.Frame().Filename;
        const QByteArray before = FileBytes(path);
        ASSERT_FALSE(before.isEmpty());
        const size_t seen = road.Dialogs().size();

        ASSERT_NO_FATAL_FAILURE(TypeAndStay(field, QStringLiteral("12.")));
        ASSERT_NO_FATAL_FAILURE(AutosaveTick(road));
        EXPECT_TRUE(TypedTextStands(field, QStringLiteral("12.")))
            << "the save took the editor or the focus: " << ShownText(field).toStdString();
        // A cell editor holds its text apart from the project: the save
        // waits for it. A page field hands its text over as it is typed; the
        // project may then be saved as it stands, the field left as it is.
        if (QLatin1String(kind) == QLatin1String("wells cell")) {
            EXPECT_TRUE(FileBytes(path) == before) << "saved while the number was being typed";
        }

        ASSERT_NO_FATAL_FAILURE(TypeKeys(QStringLiteral("75")));
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Return));
        bool number = false;
        EXPECT_EQ(ShownText(field).toDouble(&number), 12.75) << ShownText(field).toStdString();
        EXPECT_TRUE(number);

        // The next minute saves the project holding it.
        ASSERT_NO_FATAL_FAILURE(AutosaveTick(road));
        EXPECT_FALSE(FileBytes(path) == before) << "the next minute saved nothing";
        EXPECT_TRUE(FileBytes(path) == ProjectBytes(road));
        EXPECT_EQ(road.Dialogs().size(), seen) << road.Dialogs().back().Text.toStdString();
    }
}

namespace {

// The line edit a field's text is typed into: the field itself, or the
// edit of a spin box or of a combo box with text.
QLineEdit *TypedEditOf(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return edit;
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->lineEdit();
    return field->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
}

// The fields of the page shown, of its side bar and of the parameters
// window that a user types a number or a name into, of each kind: line
// edits, spin boxes, combo boxes with text (not dates, whose sections are
// typed apart, nor grid cells, typed in their own test).
std::vector<QWidget *> TypedFieldsShown(RoadWindow &road)
{
    std::vector<QWidget *> roots{road.Window().PageControlMain->currentWidget()};
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && top != &road.Window() && top->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            roots.push_back(top);
    std::vector<QWidget *> fields;
    for (QWidget *root : roots) {
        for (QWidget *w : root->findChildren<QWidget *>()) {
            if (!w->isVisible() || !w->isEnabled() || qobject_cast<QDateTimeEdit *>(w))
                continue;
            bool inner = false; // the edit of a box, or a cell's editor
            for (QWidget *up = w->parentWidget(); up && up != root; up = up->parentWidget())
                inner = inner || qobject_cast<QAbstractSpinBox *>(up) || qobject_cast<QComboBox *>(up)
                        || qobject_cast<QAbstractItemView *>(up);
            if (inner)
                continue;
            if (auto *spin = qobject_cast<QAbstractSpinBox *>(w); spin && !spin->isReadOnly())
                fields.push_back(w);
            else if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->isEditable())
                fields.push_back(w);
            else if (auto *edit = qobject_cast<QLineEdit *>(w); edit && !edit->isReadOnly())
                fields.push_back(w);
        }
    }
    return fields;
}

// The text a field is given in place of what it shows: a number one step
// further in its last decimal, a spin box's next value; a word ("Auto"
// for a limit the program chooses, a name) is typed again as it stands.
QString TextToType(QWidget *field, const QString &shown)
{
    if (auto *spin = qobject_cast<QSpinBox *>(field)) {
        const int value = spin->value() < spin->maximum() ? spin->value() + 1 : spin->value() - 1;
        return spin->prefix() + QString::number(value) + spin->suffix();
    }
    // The UTM zone, empty without a zone, takes whole numbers only.
    if (shown.trimmed().isEmpty() && field->toolTip().contains(QLatin1String("UTM zone")))
        return QStringLiteral("12");
    double number = 0;
    if (shown.trimmed().isEmpty() || TryStrToFloat(shown, number, FormatSettings()))
        return NextValueText(shown);
    return shown;
}

// Counts the focus moves of a field and of its edit.
class TFocusMoves : public QObject {
public:
    int Moves = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            ++Moves;
        return false;
    }
};

} // namespace

// Autosave while the user types into any field of a page, its side bar or
// the parameters window, of each kind (line edit, spin box, combo box with
// text): the minute's save leaves the text, the cursor and the focus as
// they are, and knows the field is being typed; the rest typed after it
// and Enter give the whole value, which the next minute saves.
TEST(OpenEditorCommandsRoad, AutosaveLeavesEveryKindOfFieldBeingTypedAsItIs)
{
    struct TShownPage {
        const char *Example;
        TMainPage Page;
    };
    const TShownPage pages[] = {
        {"pumping_test_recovery.rvn", TMainPage::PT},  {"pumping_test_recovery.rvn", TMainPage::Discharge},
        {"pumping_test_recovery.rvn", TMainPage::WL},  {"pumping_test_recovery.rvn", TMainPage::Ana},
        {"pumping_test_recovery.rvn", TMainPage::Siteplan}, {"lugeon_test.rvn", TMainPage::PT},
        {"lugeon_test.rvn", TMainPage::WDTest},
    };
    std::set<std::string> kinds;
    for (const TShownPage &shown : pages) {
        SCOPED_TRACE(std::string(shown.Example) + " page " + std::to_string(static_cast<int>(shown.Page)));
        RoadWindow road;
        ASSERT_NO_FATAL_FAILURE(OpenOn(road, shown.Example, shown.Page));
        if (shown.Page == TMainPage::Ana) {
            ASSERT_NE(ParameterFrame(road, QStringLiteral("T")), nullptr);
        }
        const TAutosaveEveryMinute everyMinute;
        const QString path = road.Frame().Filename;
        const size_t seen = road.Dialogs().size();
        // The side bars' panels open, as a click on each caption opens it.
        for (TVXCustomControlsBar *bar : road.Window().PageControlMain->currentWidget()->findChildren<TVXCustomControlsBar *>())
            for (int i = 0; bar->isVisible() && i < bar->Panels().Count(); ++i)
                if (TVXControlsPanel *panel = bar->Panels().Items(i); panel->Visible() && !panel->Expanded())
                    panel->Toggle();
        RoadWindow::Idle();
        const std::vector<QWidget *> fields = TypedFieldsShown(road);
        for (QWidget *widget : fields) {
            const QPointer<QWidget> field(widget);
            if (!field || !field->isVisible() || !field->isEnabled())
                continue;
            const QString name = SweptFieldName(field);
            SCOPED_TRACE(name.toStdString());
            for (QWidget *up = field->parentWidget(); up; up = up->parentWidget())
                if (auto *area = qobject_cast<QScrollArea *>(up))
                    area->ensureWidgetVisible(field);
            QLineEdit *edit = TypedEditOf(field);
            ASSERT_NE(edit, nullptr);
            kinds.insert(qobject_cast<QAbstractSpinBox *>(field) ? "spin box"
                         : qobject_cast<QComboBox *>(field)      ? "combo box with text"
                                                                  : "line edit");
            const QString shownBefore = edit->text();
            const QString full = TextToType(field, shownBefore);
            const QString start = full.left(full.size() - 1);

            ASSERT_NO_FATAL_FAILURE(FocusOn(field));
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            if (start.isEmpty()) {
                QTest::keyClick(edit, Qt::Key_Backspace);
            } else {
                ASSERT_NO_FATAL_FAILURE(TypeKeys(start));
            }
            ASSERT_EQ(edit->text(), start);
            const int cursor = edit->cursorPosition();
            TFocusMoves moves;
            field->installEventFilter(&moves);
            edit->installEventFilter(&moves);
            EXPECT_TRUE(EditorBeingTyped()) << "the typing in the field is not seen";
            ASSERT_NO_FATAL_FAILURE(AutosaveTick(road));
            ASSERT_TRUE(field);
            EXPECT_EQ(edit->text(), start) << "the save changed the text being typed";
            EXPECT_EQ(edit->cursorPosition(), cursor);
            EXPECT_EQ(moves.Moves, 0) << "the save moved the focus";
            EXPECT_TRUE(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()))
                << "the focus left the field";
            field->removeEventFilter(&moves);
            edit->removeEventFilter(&moves);

            ASSERT_NO_FATAL_FAILURE(TypeKeys(full.right(1)));
            ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Return));
            ASSERT_TRUE(field);
            const QString taken = TypedEditOf(field)->text();
            double typedNumber = 0, takenNumber = 0;
            if (TryStrToFloat(full, typedNumber, FormatSettings()) && TryStrToFloat(taken, takenNumber, FormatSettings())) {
                EXPECT_DOUBLE_EQ(takenNumber, typedNumber) << taken.toStdString();
            } else {
                EXPECT_EQ(taken.toStdString(), full.toStdString());
            }
            // The next minute saves the project holding it.
            ASSERT_NO_FATAL_FAILURE(AutosaveTick(road));
            EXPECT_TRUE(FileBytes(path) == ProjectBytes(road)) << "the next minute did not save the value typed";
            ASSERT_EQ(road.Dialogs().size(), seen) << road.Dialogs().back().Text.toStdString();
        }
    }
    // Each kind of field was typed into.
    for (const char *kind : {"line edit", "spin box", "combo box with text"})
        EXPECT_TRUE(kinds.count(kind) > 0) << "no " << kind << " typed";
}

namespace {

// The first row of the grid that shows neither a point nor a text: where a
// new row is typed.
int FirstFreeRow(TDataGrid *grid)
{
    const TDataGridModel &model = grid->Grid();
    for (int row = model.FixedRows(); row < model.RowCountAll(); ++row)
        if (!model.Objects(0, row) && model.Cells(1, row).isEmpty() && model.Cells(2, row).isEmpty())
            return row;
    return -1;
}

// Clicks the tab of the page, as a user leaves the page shown.
void ClickTab(RoadWindow &road, TMainPage page)
{
    QTabBar *bar = road.Window().PageControlMain->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(static_cast<int>(page)).center());
    RoadWindow::Idle();
}

// A row of a data grid that shows one value and lacks the other, made as a
// user makes it.
struct TPageCommand {
    const char *Name;
    std::function<void(RoadWindow &)> Run;
};

void ClickButton(QToolButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// The water-level page's commands: its tool bar, and its grid's context
// menu as the right click on a row opens it.
std::vector<TPageCommand> LevelCommands()
{
    const auto menu = [](QAction *TDataGridMenu::*action) {
        return [action](RoadWindow &road) {
            TWaterlevelPage *page = road.Window().PageWL;
            TDataGrid *grid = page->GridWaterlevels;
            const QPoint at = grid->visualRect(grid->Grid().IndexOf(1, grid->Grid().FixedRows())).center();
            emit grid->customContextMenuRequested(at);
            ASSERT_TRUE(QTest::qWaitFor([page] { return page->PopupMenuGridDischarge->isVisible(); }));
            QAction *item = page->PopupMenuGridDischarge->*action;
            page->PopupMenuGridDischarge->close();
            item->trigger();
        };
    };
    return {
        {"Filter", [](RoadWindow &road) { ClickButton(road.Window().PageWL->BtnFilterData); }},
        {"the filter's settings", [](RoadWindow &road) { ClickButton(road.Window().PageWL->BtnFilterSettings); }},
        {"Add Data Correction", [](RoadWindow &road) { ClickButton(road.Window().PageWL->BtnDataCorrection); }},
        {"Add Trend Correction", [](RoadWindow &road) { road.Window().PageWL->AddTrendCorrection->trigger(); }},
        {"Add Barometric Correction", [](RoadWindow &road) { road.Window().PageWL->AddBarometricCorrection->trigger(); }},
        {"Set as static water level", menu(&TDataGridMenu::DataWLSetStaticWl)},
        {"Set as start time", menu(&TDataGridMenu::DataWLSetAst0)},
        {"Time shift", menu(&TDataGridMenu::DataWLTimeOffset)},
        {"Delete correction", menu(&TDataGridMenu::DeleteCorrection)},
        {"Import data", [](RoadWindow &road) { road.Trigger(QStringLiteral("FileDataImport")); }},
    };
}

struct TIncompleteRowCase {
    const char *Kind;
    // Opens a writable copy of an example on the page and makes the row:
    // sets the grid, the row and the cell it lacks.
    std::function<void(RoadWindow &, TDataGrid *&, int &, int &)> Make;
    const char *Lacks; // what the message says the row lacks
    const char *Value; // what the user then types into the empty cell
    // The commands of the page that fill the grid anew or work on its
    // series: each is refused as Ctrl+S is, the row kept.
    std::vector<TPageCommand> Commands;
};

const TIncompleteRowCase IncompleteRowCases[] = {
    {"a level cleared with Delete after a click",
     [](RoadWindow &road, TDataGrid *&grid, int &row, int &col) {
         ASSERT_NO_FATAL_FAILURE(ShowLevelsOfCopy(road));
         grid = road.Window().PageWL->GridWaterlevels;
         row = grid->Grid().FixedRows() + 1;
         col = 2;
         ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
         QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->Grid().IndexOf(col, row)).center());
         RoadWindow::Idle();
         ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Delete));
     },
     "water level", "12.5", LevelCommands()},
    {"a new row with only its time typed",
     [](RoadWindow &road, TDataGrid *&grid, int &row, int &col) {
         ASSERT_NO_FATAL_FAILURE(ShowLevelsOfCopy(road));
         grid = road.Window().PageWL->GridWaterlevels;
         row = FirstFreeRow(grid);
         ASSERT_GT(row, 0);
         col = 2;
         ASSERT_NO_FATAL_FAILURE(TypeIntoCellAndStay(grid, 1, row, QStringLiteral("99999")));
         ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Return));
     },
     "water level", "12.5", LevelCommands()},
    {"a discharge rate cleared with Delete",
     [](RoadWindow &road, TDataGrid *&grid, int &row, int &col) {
         ASSERT_NO_FATAL_FAILURE(OpenOn(road, "pumping_test_recovery.rvn", TMainPage::Discharge));
         grid = road.Window().PageDischarge->GridDischarge;
         row = grid->Grid().FixedRows();
         col = 2;
         ASSERT_TRUE(grid->Grid().Objects(0, row)) << "the example shows no rate";
         ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
         grid->SetCurrent(col, row);
         ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Delete));
     },
     "discharge rate", "0.01",
     {{"Extrapolate", [](RoadWindow &road) { ClickButton(road.Window().PageDischarge->BtnInterpolateQWL); }}}},
};

} // namespace

// A row that shows a value but lacks its other one holds no point: Save
// would leave it out of the file. Ctrl+S and a page tab refuse it, naming
// the row and what it lacks, with the focus in its empty cell and the value
// it shows kept; File > Close asks though the file holds the project, and
// Yes stops there. The value typed into the empty cell is then saved.
TEST(OpenEditorCommandsRoad, ARowLackingItsOtherValueIsRefusedLikeATypedValue)
{
    for (const TIncompleteRowCase &c : IncompleteRowCases) {
        SCOPED_TRACE(c.Kind);
        RoadWindow road;
        TDataGrid *grid = nullptr;
        int row = -1, col = -1;
        ASSERT_NO_FATAL_FAILURE(c.Make(road, grid, row, col));
        const QString path = road.Frame().Filename;
        const QByteArray before = FileBytes(path);
        const TMainPage page = road.Window().ActivePage();
        const auto shows = [&] { return grid->Grid().Cells(3 - col, row); };
        const QString kept = shows();
        ASSERT_FALSE(kept.isEmpty());
        ASSERT_TRUE(grid->Grid().Cells(col, row).isEmpty());
        const QString rowName = QStringLiteral("Row %1 ").arg(row);
        const auto named = [&](const QString &message) {
            return message.contains(rowName) && message.contains(QLatin1String(c.Lacks));
        };
        const auto atTheEmptyCell = [&] {
            return QTest::qWaitFor([&] { return grid->window()->focusWidget() == grid && grid->Col() == col && grid->Row() == row; });
        };

        QString message = RefusalOf(road, [] { PressKey(Qt::Key_S, Qt::ControlModifier); });
        EXPECT_TRUE(named(message)) << "Ctrl+S: " << message.toStdString();
        EXPECT_TRUE(FileBytes(path) == before) << "the file was written";
        EXPECT_TRUE(atTheEmptyCell()) << (grid->window()->focusWidget() ? grid->window()->focusWidget()->objectName().toStdString() : "none")
                                      << " " << grid->Col() << "," << grid->Row();
        EXPECT_EQ(shows(), kept);

        message = RefusalOf(road, [&] { ClickTab(road, OtherPage(road, page)); });
        EXPECT_TRUE(named(message)) << "a page tab: " << message.toStdString();
        EXPECT_EQ(road.Window().ActivePage(), page) << "the page was left with the row";
        EXPECT_EQ(shows(), kept);

        for (const TPageCommand &command : c.Commands) {
            const bool filtered = road.Window().PageWL->DataWLFilter->isChecked();
            message = RefusalOf(road, [&] { command.Run(road); });
            EXPECT_TRUE(named(message)) << command.Name << ": " << message.toStdString();
            EXPECT_EQ(shows(), kept) << command.Name;
            EXPECT_TRUE(grid->Grid().Cells(col, row).isEmpty()) << command.Name;
            EXPECT_EQ(road.Window().PageWL->DataWLFilter->isChecked(), filtered) << command.Name;
            EXPECT_TRUE(FileBytes(path) == before) << command.Name;
        }

        const size_t seen = road.Dialogs().size();
        road.AnswerNextDialog(QStringLiteral("Yes"));
        message = RefusalOf(road, [&] { road.Trigger(QStringLiteral("FileClose")); });
        const QStringList messages = road.MessagesSince(seen);
        EXPECT_TRUE(!messages.isEmpty() && messages.front().contains(QStringLiteral("has been modified")))
            << "File > Close asked nothing: " << messages.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(named(message)) << "Yes: " << message.toStdString();
        ASSERT_TRUE(road.Frame().ProjectOpen()) << "the project closed without the row";
        EXPECT_TRUE(FileBytes(path) == before);
        EXPECT_TRUE(atTheEmptyCell());

        // The user types the missing value where the focus is; Ctrl+S saves
        // the row whole.
        ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
        ASSERT_NO_FATAL_FAILURE(TypeKeys(QString::fromLatin1(c.Value)));
        const size_t typed = road.Dialogs().size();
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_S, Qt::ControlModifier));
        EXPECT_EQ(road.Dialogs().size(), typed) << road.Dialogs().back().Text.toStdString();
        EXPECT_FALSE(FileBytes(path) == before) << "the row was not saved";
        ASSERT_NO_FATAL_FAILURE(LeaveAndReturn(road, page));
        EXPECT_TRUE(ProjectBytes(road) == FileProjectBytes(path)) << "the screen holds what the file does not";
        EXPECT_FALSE(road.Frame().UpdateChangeMark());
    }
}

// Pumping example, discharge page: every rate but the first cleared, the
// first typed 0. Leaving the page is refused with a message that names the
// pumping well and the row of the rate, and the focus goes to that rate;
// a rate above 0 typed there lets the page go.
TEST(OpenEditorCommandsRoad, ARateOfZeroIsNamedByItsWellAndRowWhenThePageIsLeft)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(OpenOn(road, "pumping_test_recovery.rvn", TMainPage::Discharge));
    TDataGrid *grid = road.Window().PageDischarge->GridDischarge;
    const TDataGridModel &model = grid->Grid();
    const int first = model.FixedRows();
    int last = first;
    while (last + 1 < model.RowCountAll() && model.Objects(0, last + 1))
        ++last;
    TPumptest *pt = road.Frame().Project->ActivePT();
    ASSERT_NE(pt, nullptr);
    ASSERT_TRUE(pt->DischargeSeries(0)->Well());
    const QString well = pt->DischargeSeries(0)->Well()->Name();
    if (last > first) {
        ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
        const auto centre = [&](int col, int row) { return grid->visualRect(model.IndexOf(col, row)).center(); };
        grid->scrollTo(model.IndexOf(1, first + 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(1, first + 1));
        grid->scrollTo(model.IndexOf(2, last));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(2, last));
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Delete));
        RoadWindow::Idle();
    }
    ASSERT_NO_FATAL_FAILURE(TypeIntoCellAndStay(grid, 2, first, QStringLiteral("0")));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Return));
    ASSERT_EQ(pt->DischargeSeries(0)->Count(), 1);

    const QString message = RefusalOf(road, [&] { ClickTab(road, TMainPage::WL); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("The discharge rate must be greater than 0.")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(well)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Row 1 "))) << message.toStdString();
    EXPECT_EQ(road.Window().ActivePage(), TMainPage::Discharge);
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid->window()->focusWidget() == grid && grid->Col() == 2 && grid->Row() == first; }))
        << "the focus is not on the rate: " << (grid->window()->focusWidget() ? grid->window()->focusWidget()->objectName().toStdString() : "none")
        << " " << grid->Col() << "," << grid->Row();

    ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
    ASSERT_NO_FATAL_FAILURE(TypeKeys(QStringLiteral("0.01")));
    const size_t seen = road.Dialogs().size();
    ClickTab(road, TMainPage::WL);
    EXPECT_EQ(road.Window().ActivePage(), TMainPage::WL);
    EXPECT_EQ(road.Dialogs().size(), seen) << road.Dialogs().back().Text.toStdString();
}

namespace {

// The sweep: each page of each kind of test, every editable field.
class OpenEditorSweep : public ::testing::Test {
protected:
    // The fields of the page as the field sweep finds them; of the
    // analysis page only its header (its side bar is the side-bar sweep's).
    std::vector<TSweptField> PageFields(TMainPage page)
    {
        QWidget *root = Road.Window().PageControlMain->widget(static_cast<int>(page));
        if (page == TMainPage::Ana)
            root = root->findChild<QWidget *>(QStringLiteral("PanelAnaTop"));
        if (!root)
            return {};
        std::vector<TSweptField> fields = EditableFields(root, {});
        // Date and time edits take their typed sections at once.
        std::erase_if(fields, [](const TSweptField &f) { return f.IsDate(); });
        return fields;
    }

    // What kind of editor a field is, for the representatives of the
    // expensive commands.
    static QString Kind(const TSweptField &field)
    {
        if (field.IsCell())
            return QStringLiteral("cell of ") + field.Widget->objectName();
        return QString::fromLatin1(field.Widget->metaObject()->className());
    }

    // Types a valid value into the field and stays in it.
    bool TypeValue(const TSweptField &field)
    {
        if (!field.Usable())
            return false;
        const QString text = NextValueText(ShownText(field));
        TypeAndStay(field, text);
        ++Typed[field.IsCell() ? QStringLiteral("cell") : QStringLiteral("field")];
        return !::testing::Test::HasFatalFailure();
    }

    // Ctrl+S with the field being typed: the file holds what the project
    // holds once the page has been left and come back to, and nothing is
    // marked changed.
    void SaveKey(const TSweptField &field, TMainPage page)
    {
        const std::string name = field.Name.toStdString() + ", Ctrl+S";
        if (!TypeValue(field))
            return;
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_S, Qt::ControlModifier));
        ASSERT_TRUE(Road.Frame().ProjectOpen()) << name;
        ASSERT_NO_FATAL_FAILURE(LeaveAndReturn(Road, page));
        EXPECT_TRUE(ProjectBytes(Road) == FileProjectBytes(Road.Frame().Filename))
            << name << ": the project holds what Save did not write";
        EXPECT_FALSE(Road.Frame().UpdateChangeMark()) << name;
        Mark.Take(Road);
    }

    // A command that keeps the project (a page tab, a click in the
    // navigation, Tools > Language, Tools > Options with Cancel): the value typed is in the project right after
    // it, the mark follows the bytes, and leaving the page adds nothing.
    void KeepingCommand(const TSweptField &field, TMainPage page, const char *command,
                        const std::function<void()> &run)
    {
        const std::string name = field.Name.toStdString() + ", " + command;
        if (!TypeValue(field))
            return;
        run();
        if (::testing::Test::HasFatalFailure())
            return;
        Mark.Check(Road, name);
        const QByteArray after = ProjectBytes(Road);
        ASSERT_NO_FATAL_FAILURE(LeaveAndReturn(Road, page));
        EXPECT_TRUE(ProjectBytes(Road) == after) << name << ": the value typed was taken only after the command";
        // The value is saved, so that the next field starts clean.
        ASSERT_NO_FATAL_FAILURE(Road.Trigger(QStringLiteral("FileSave")));
        Mark.Take(Road);
    }

    // A command that leaves the project (File > Close, the window's close
    // box), answered Cancel: it asks exactly when the project (with the
    // value typed) differs from the file, and the project stays open.
    void LeavingCommand(const TSweptField &field, TMainPage page, const char *command,
                        const std::function<void()> &run)
    {
        const std::string name = field.Name.toStdString() + ", " + command;
        if (!TypeValue(field))
            return;
        // The first message is answered as a user does: the save question
        // with Cancel, a refusal of the value typed with OK.
        bool asked = false;
        Answers.Enabled = false;
        Road.AnswerNextDialog([&asked](QWidget *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            if (!box) {
                ADD_FAILURE() << "unexpected dialog " << dialog->metaObject()->className();
                dialog->close();
                return;
            }
            asked = box->text().contains(QStringLiteral("has been modified"));
            QAbstractButton *button = box->button(QMessageBox::Cancel);
            if (!button)
                button = box->button(QMessageBox::Ok);
            if (button)
                button->click();
            else
                box->close();
        });
        run();
        Road.DropPendingAnswers();
        Answers.Enabled = true;
        ASSERT_TRUE(Road.Frame().ProjectOpen()) << name << ": the project was dropped without a question";
        const bool differs = ProjectBytes(Road) != FileProjectBytes(Road.Frame().Filename);
        EXPECT_EQ(asked, differs) << name << (asked ? ": asked, though the file holds the project"
                                                    : ": the project differs from the file, and nothing was asked");
        const QByteArray after = ProjectBytes(Road);
        ASSERT_NO_FATAL_FAILURE(LeaveAndReturn(Road, page));
        EXPECT_TRUE(ProjectBytes(Road) == after) << name << ": the value typed was taken only after the command";
        ASSERT_NO_FATAL_FAILURE(Road.Trigger(QStringLiteral("FileSave")));
        Mark.Take(Road);
    }

    void SweepPage(TMainPage page)
    {
        QTabBar *bar = Road.Window().PageControlMain->tabBar();
        if (!bar->isTabVisible(static_cast<int>(page)))
            return;
        ASSERT_NO_FATAL_FAILURE(Road.ShowPage(page));
        const std::vector<TSweptField> fields = PageFields(page);
        // Every field: Ctrl+S.
        for (const TSweptField &field : fields) {
            SCOPED_TRACE(field.Name.toStdString());
            ASSERT_NO_FATAL_FAILURE(SaveKey(field, page));
        }
        // One field of each kind of editor: the commands that keep or leave
        // the project.
        std::map<QString, TSweptField> representatives;
        for (const TSweptField &field : fields)
            representatives.emplace(Kind(field), field);
        for (const auto &[kind, field] : representatives) {
            SCOPED_TRACE(field.Name.toStdString());
            ASSERT_NO_FATAL_FAILURE(LeavingCommand(field, page, "File > Close",
                                                   [this] { Road.Trigger(QStringLiteral("FileClose")); }));
            ASSERT_NO_FATAL_FAILURE(LeavingCommand(field, page, "the close box", [this] {
                Road.Window().close();
                RoadWindow::Idle();
            }));
            ASSERT_NO_FATAL_FAILURE(KeepingCommand(field, page, "a page tab", [this, page] {
                Road.ShowPage(OtherPage(Road, page));
            }));
            // (A project of one well and one series shows nothing else.)
            if (OtherNavEntry(Road)) {
                ASSERT_NO_FATAL_FAILURE(KeepingCommand(field, page, "a click in the navigation", [this, page] {
                    ClickNavigationAndBack(Road, page);
                }));
            }
            ASSERT_NO_FATAL_FAILURE(KeepingCommand(field, page, "Tools > Language, German and back", [this] {
                for (const char *language : {"de", "en"})
                    for (QAction *item : Road.Window().Language1->actions())
                        if (item->data().toString() == QLatin1String(language)) {
                            item->trigger();
                            RoadWindow::Idle();
                        }
            }));
            ASSERT_NO_FATAL_FAILURE(KeepingCommand(field, page, "Tools > Options, Cancel", [this] {
                // The options dialog is cancelled; a refusal of the value
                // typed, which stops the command, is read and closed.
                Answers.Enabled = false;
                Road.AnswerNextDialog([](QWidget *dialog) {
                    if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
                        box->button(QMessageBox::Ok)->click();
                    } else if (auto *cancel = dialog->findChild<QAbstractButton *>(QStringLiteral("BtnCancel"))) {
                        cancel->click();
                    } else {
                        ADD_FAILURE() << "no Cancel in " << dialog->metaObject()->className();
                        dialog->close();
                    }
                });
                Road.Trigger(QStringLiteral("ToolsOptions"));
                Road.DropPendingAnswers();
                Answers.Enabled = true;
            }));

        }
    }

    void SweepExample(const char *example)
    {
        SCOPED_TRACE(example);
        ASSERT_NO_FATAL_FAILURE(Road.OpenExampleCopy(QString::fromLatin1(example)));
        Mark.Take(Road);
        for (TMainPage page : {TMainPage::PT, TMainPage::Discharge, TMainPage::WL, TMainPage::WDTest, TMainPage::Ana})
            ASSERT_NO_FATAL_FAILURE(SweepPage(page));
        Road.CloseProject();
    }

    RoadWindow Road;
    TChangeMarkWatch Mark;
    TMessageAnswerer Answers;
    std::map<QString, int> Typed; // fields typed into, by cells and other fields
};

} // namespace

TEST_F(OpenEditorSweep, EveryFieldBeingTypedIsTakenByTheCommands)
{
    for (const char *example : {"pumping_test_recovery.rvn", "slug_test.rvn", "lugeon_test.rvn"})
        ASSERT_NO_FATAL_FAILURE(SweepExample(example));
    // The sweep found the grids' cells and the pages' fields.
    EXPECT_GT(Typed[QStringLiteral("cell")], 0);
    EXPECT_GT(Typed[QStringLiteral("field")], 0);
}

// A cell of the wells grid and of the Lugeon data grid with a number its
// rule refuses typed into it (a decimal comma, a word), then a click on
// another page's tab: the click is refused, naming the cell; OK, then
// Escape puts the cell back to its value. The page stays: a refused click
// never switches later by itself, and the next click on the tab switches.
TEST(OpenEditorCommandsRoad, ARefusedTabClickDoesNotSwitchLaterByItself)
{
    struct TCase {
        const char *Kind;
        const char *Typed;
    };
    for (const TCase &c : {TCase{"wells cell", "14,5"}, TCase{"Lugeon cell", "abc"}}) {
        SCOPED_TRACE(c.Kind);
        RoadWindow road;
        TSweptField field;
        ASSERT_NO_FATAL_FAILURE(RefusalCase(c.Kind).Find(road, field));
        const QString shown = ShownText(field);
        const TMainPage page = road.Window().ActivePage();
        const TMainPage other = page == TMainPage::PT ? TMainPage::Discharge : TMainPage::PT;
        const QString typed = QString::fromLatin1(c.Typed);
        ASSERT_NO_FATAL_FAILURE(TypeAndStay(field, typed));
        const QString message = RefusalOf(road, [&] { ClickTab(road, other); });
        EXPECT_TRUE(message.contains(field.Name)) << message.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return TypedTextStands(field, typed); }));
        QWidget *editor = field.Widget->window()->focusWidget();
        editor->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([editor] { return editor->hasFocus(); }));
        QTest::keyClick(editor, Qt::Key_Escape);
        for (int i = 0; i < 5; ++i) {
            RoadWindow::Idle();
            QTest::qWait(20);
        }
        EXPECT_EQ(road.Window().ActivePage(), page) << "the refused click switched the page later";
        EXPECT_EQ(ShownText(field), shown);
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(other));
    }
}

// The single number fields of the data pages (the constant rate, the
// static level, the aquifer thickness, a Lugeon section's top): a word
// typed, then Tab. The field is refused with its name, and the focus is
// back in the field, so that the next keys type the value anew there
// rather than into the widget Tab reached; the corrected value is then
// taken by Tab without a word.
TEST(OpenEditorCommandsRoad, ATabbedOutRefusedFieldKeepsTheFocus)
{
    struct TCase {
        const char *Kind;
        std::function<void(RoadWindow &, TSweptField &)> Find;
    };
    const TCase cases[] = {
        {"constant rate",
         [](RoadWindow &road, TSweptField &field) {
             ASSERT_NO_FATAL_FAILURE(OpenOn(road, "pumping_test_recovery.rvn", TMainPage::Discharge));
             TDischargePage *page = road.Window().PageDischarge;
             QTest::mouseClick(page->RBConstantRate, Qt::LeftButton);
             RoadWindow::Idle();
             ASSERT_TRUE(page->EditConstantRate->isEnabled());
             field = {page->EditConstantRate, -1, -1, page->RBConstantRate->text()};
         }},
        {"page number field", RefusalCase("page number field").Find},
        {"test page field", RefusalCase("test page field").Find},
        {"Lugeon page field", RefusalCase("Lugeon page field").Find},
    };
    const QString typed = QStringLiteral("abc");
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Kind);
        RoadWindow road;
        TSweptField field;
        ASSERT_NO_FATAL_FAILURE(c.Find(road, field));
        auto *edit = qobject_cast<QLineEdit *>(field.Widget.data());
        ASSERT_NE(edit, nullptr);
        ASSERT_NO_FATAL_FAILURE(TypeAndStay(field, typed));
        const QString message = RefusalOf(road, [] { PressKey(Qt::Key_Tab); });
        ASSERT_FALSE(message.isEmpty()) << "Tab took \"abc\" without a word";
        EXPECT_TRUE(message.contains(field.Name)) << message.toStdString();
        EXPECT_EQ(edit->window()->focusWidget(), edit) << "the focus left the refused field";
        edit->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }));

        // The next keys type the value anew in the field.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        ASSERT_NO_FATAL_FAILURE(TypeKeys(QStringLiteral("12")));
        const size_t seen = road.Dialogs().size();
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
        EXPECT_EQ(road.Dialogs().size(), seen) << road.Dialogs().back().Text.toStdString();
        EXPECT_EQ(edit->text().toDouble(), 12) << edit->text().toStdString();
        EXPECT_FALSE(edit->hasFocus());
    }
}
