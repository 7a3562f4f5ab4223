// The wells grid of the test page under a user's keys: a new well's values
// typed cell by cell with Tab, its type chosen from the list Tab opened,
// and Enter at the end of a row.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <cmath>

#include "analysis/pumptest.h"
#include "app/form_main.h"
#include "app/form_navigation.h"
#include "app/tests_navigation.h"
#include "controls/data_grid.h"
#include "datapages/project_test_page.h"
#include "datapages/wells_grid.h"
#include "model/project.h"
#include "model/well.h"
#include "support/grid_typing.h"
#include "support/road_window.h"

namespace {

// The time a hand leaves between two keys: the window does its work.
void Pause()
{
    RoadWindow::Idle();
    QTest::qWait(5);
    RoadWindow::Idle();
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus";
    QTest::keyClick(focus, key, modifiers);
    Pause();
}

void Type(const QString &text)
{
    for (const QChar c : text) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the focus";
        QTest::keyClick(focus, c.toLatin1());
        Pause();
    }
}

class WellsGridKeys : public ::testing::Test {
protected:
    // The pumping example's test page, a new well made by a click on the
    // link under the rows; its row is the current one.
    void NewWell()
    {
        ASSERT_NO_FATAL_FAILURE(Road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
        ASSERT_NO_FATAL_FAILURE(Road.ShowPage(TMainPage::PT));
        Grid = Road.Window().PagePT->GridWells;
        ASSERT_NE(Grid, nullptr);
        Wells = Road.Frame().Project->Wells()->Count();
        const int linkRow = Grid->Grid().RowCountAll() - 2;
        Grid->scrollTo(Grid->Grid().IndexOf(1, linkRow));
        const QRect link = Grid->visualRect(Grid->Grid().IndexOf(1, linkRow));
        QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, link.topLeft() + QPoint(20, link.height() / 2));
        Pause();
        ASSERT_EQ(Road.Frame().Project->Wells()->Count(), Wells + 1);
        Well = Road.Frame().Project->Well(Wells);
        ASSERT_EQ(Grid->Row(), Wells + 1);
        ASSERT_EQ(Grid->Col(), WellsCol::Name);
        ASSERT_NO_FATAL_FAILURE(FocusOn(Grid));
    }

    // The well's values in their row, as a user reads them.
    void ExpectRow(const QString &name, const QString &x, const QString &y)
    {
        const int row = Wells + 1;
        EXPECT_EQ(Well->Name(), name);
        EXPECT_DOUBLE_EQ(Well->X(), x.toDouble());
        EXPECT_DOUBLE_EQ(Well->Y(), y.toDouble());
        EXPECT_EQ(Grid->Grid().Cells(WellsCol::Name, row), name);
        EXPECT_EQ(Grid->Grid().Cells(WellsCol::X, row), x);
        EXPECT_EQ(Grid->Grid().Cells(WellsCol::Y, row), y);
    }

    // A cell of the grid stands in sight: in the grid's viewport and in
    // what the page shows of the grid (a low window scrolls the page down
    // to it), through every widget around it; whole in height, or with
    // partly a part of it at least.
    bool InView(int col, int row, bool partly = false) const
    {
        const QRect cell = Grid->visualRect(Grid->Grid().IndexOf(col, row));
        if (!cell.isValid())
            return false;
        QWidget *viewport = Grid->viewport();
        QRect shown = viewport->rect();
        for (const QWidget *a = viewport->parentWidget(); a; a = a->parentWidget())
            shown &= QRect(viewport->mapFrom(a, QPoint(0, 0)), a->size());
        const QRect seen = cell & shown;
        return partly ? !seen.isEmpty() : !seen.isEmpty() && seen.height() == cell.height();
    }

    RoadWindow Road;
    TDataGrid *Grid = nullptr;
    int Wells = 0;
    TWell *Well = nullptr;
};

} // namespace

// Name, Tab, the type chosen in the list Tab opened, Tab, X, Tab, Y, Tab:
// each value stays where it was typed and the keys stay in the grid.
TEST_F(WellsGridKeys, TheTypeChosenOnTheWayKeepsTheValuesTypedAfterIt)
{
    ASSERT_NO_FATAL_FAILURE(NewWell());
    ASSERT_NO_FATAL_FAILURE(Type(QStringLiteral("P9")));
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Tab));
    ASSERT_EQ(Grid->Col(), WellsCol::Type);
    auto *list = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_NE(list, nullptr) << "Tab opened no list in the Type column";
    const int chosen = WellTypeList().indexOf(QStringLiteral("Piezometer"));
    while (list->currentIndex() < chosen)
        ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Down));
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Tab));
    ASSERT_NO_FATAL_FAILURE(Type(QStringLiteral("123")));
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Tab));
    ASSERT_NO_FATAL_FAILURE(Type(QStringLiteral("456")));
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Tab));
    EXPECT_TRUE(Grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == Grid)
        << "the keys left the grid";
    EXPECT_EQ(Grid->Col(), WellsCol::Elevation);
    EXPECT_EQ(Road.Frame().Project->ActivePT()->GetWellType(Well), wtPiezometer);
    ExpectRow(QStringLiteral("P9"), QStringLiteral("123"), QStringLiteral("456"));
}

// Name, X and Y first, then Shift+Tab back to the type, chosen in the list
// Shift+Tab opened, then Tab: X and Y stay.
TEST_F(WellsGridKeys, TheTypeChosenLastKeepsTheValuesTypedBeforeIt)
{
    ASSERT_NO_FATAL_FAILURE(NewWell());
    ASSERT_NO_FATAL_FAILURE(Type(QStringLiteral("P9")));
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Tab));
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Tab));
    ASSERT_EQ(Grid->Col(), WellsCol::X);
    ASSERT_NO_FATAL_FAILURE(Type(QStringLiteral("123")));
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Tab));
    ASSERT_NO_FATAL_FAILURE(Type(QStringLiteral("456")));
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Backtab, Qt::ShiftModifier));
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Backtab, Qt::ShiftModifier));
    ASSERT_EQ(Grid->Col(), WellsCol::Type);
    auto *list = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_NE(list, nullptr) << "Shift+Tab opened no list in the Type column";
    const int chosen = WellTypeList().indexOf(QStringLiteral("Piezometer"));
    while (list->currentIndex() < chosen)
        ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Down));
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Tab));
    EXPECT_TRUE(Grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == Grid)
        << "the keys left the grid";
    EXPECT_EQ(Road.Frame().Project->ActivePT()->GetWellType(Well), wtPiezometer);
    ExpectRow(QStringLiteral("P9"), QStringLiteral("123"), QStringLiteral("456"));
    // Every other well kept its values.
    for (int i = 0; i < Wells; ++i)
        EXPECT_EQ(Grid->Grid().Cells(WellsCol::Name, i + 1), Road.Frame().Project->Well(i)->Name());
}

// Enter in the last cell of the new well's row: the grid comes back to the
// names, with the link that makes another well and the drawing in view.
TEST_F(WellsGridKeys, EnterAtTheEndOfARowKeepsTheNamesTheLinkAndTheDrawingInView)
{
    ASSERT_NO_FATAL_FAILURE(NewWell());
    const int row = Wells + 1;
    int last = WellsCol::Count - 1;
    while (Grid->IsColumnHidden(last))
        --last;
    Grid->SetCurrent(last, row);
    Pause();
    ASSERT_NO_FATAL_FAILURE(Type(QStringLiteral("45")));
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Return));
    EXPECT_TRUE(InView(WellsCol::Name, row)) << "the names are out of sight";
    EXPECT_TRUE(InView(1, row + 1)) << "the link is out of sight";
    EXPECT_TRUE(InView(1, row + 2, true)) << "the drawing is out of sight";
    EXPECT_EQ(Grid->horizontalScrollBar()->value(), 0);
}

// Whole rows pasted with Ctrl+V on a well's row, as copied from a table
// with the columns the grid shows (name, type, X, Y): every field lands in
// its column; a field that is no number is refused with a message naming
// it and the well keeps its value.
TEST_F(WellsGridKeys, PastedRowsWithATypeKeepTheirNumbersInTheirColumns)
{
    ASSERT_NO_FATAL_FAILURE(NewWell());
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Escape));
    const int row = Wells + 1;
    QApplication::clipboard()->setText(QStringLiteral("h61\tPiezometer\t61\t5"));
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_V, Qt::ControlModifier));
    EXPECT_EQ(Road.Frame().Project->ActivePT()->GetWellType(Well), wtPiezometer);
    ExpectRow(QStringLiteral("h61"), QStringLiteral("61"), QStringLiteral("5"));

    const size_t dialogs = Road.Dialogs().size();
    Road.AnswerNextDialog(QStringLiteral("OK"));
    QApplication::clipboard()->setText(QStringLiteral("h60\tPiezometer\t60\tabc"));
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_V, Qt::ControlModifier));
    ASSERT_EQ(Road.Dialogs().size(), dialogs + 1) << "the text that is no number was dropped without a word";
    EXPECT_TRUE(Road.Dialogs().back().Text.contains(QStringLiteral("abc"))) << Road.Dialogs().back().Text.toStdString();
    // The refused cell is named by its well and its column.
    const QString cell = QStringLiteral("h60, ") + Grid->Grid().Cells(WellsCol::Y, 0);
    EXPECT_TRUE(Road.Dialogs().back().Text.contains(cell)) << Road.Dialogs().back().Text.toStdString();
    EXPECT_EQ(Well->Name(), QStringLiteral("h60"));
    EXPECT_DOUBLE_EQ(Well->X(), 60);
    EXPECT_DOUBLE_EQ(Well->Y(), 5);
    EXPECT_EQ(Grid->Grid().Cells(WellsCol::Y, row), QStringLiteral("5"));
}

// Lines pasted on the last well's row reach past it: every line is taken,
// the ones beyond the last well as new wells, and on a large and on the
// smallest window the pasted rows stand in sight with the link below them.
TEST_F(WellsGridKeys, LinesPastedPastTheLastWellBecomeNewWells)
{
    for (const QSize size : {QSize(1089, 739), QSize(700, 500)}) {
        SCOPED_TRACE(size.width());
        if (Road.Frame().ProjectOpen()) {
            ASSERT_NO_FATAL_FAILURE(Road.CloseProject());
        }
        Road.Window().resize(size);
        ASSERT_NO_FATAL_FAILURE(NewWell());
        ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Escape));
        const int row = Wells + 1;
        QApplication::clipboard()->setText(
            QStringLiteral("a1\tPiezometer\t61\t5\na2\tPiezometer\t62\t6\na3\tPiezometer\t63\t7\n"));
        ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_V, Qt::ControlModifier));
        ASSERT_EQ(Road.Frame().Project->Wells()->Count(), Wells + 3) << "a pasted line was dropped";
        ExpectRow(QStringLiteral("a1"), QStringLiteral("61"), QStringLiteral("5"));
        const TWell *second = Road.Frame().Project->Well(Wells + 1);
        EXPECT_EQ(second->Name(), QStringLiteral("a2"));
        EXPECT_EQ(Road.Frame().Project->ActivePT()->GetWellType(second), wtPiezometer);
        EXPECT_DOUBLE_EQ(second->X(), 62);
        EXPECT_DOUBLE_EQ(second->Y(), 6);
        EXPECT_EQ(Grid->Grid().Cells(WellsCol::Name, row + 1), QStringLiteral("a2"));
        EXPECT_EQ(Grid->Grid().Cells(WellsCol::Y, row + 1), QStringLiteral("6"));
        for (int pasted = row; pasted <= row + 3; ++pasted)
            EXPECT_TRUE(InView(WellsCol::Name, pasted))
                << (pasted <= row + 2 ? "the pasted row " : "the link in row ") << pasted << " is out of sight: at "
                << Grid->visualRect(Grid->Grid().IndexOf(WellsCol::Name, pasted)).top() << " px in a viewport "
                << Grid->viewport()->height() << " px high";
    }
}

// Ctrl+V on the row of the link that makes a new well makes a well of the
// pasted line, and the link stays below it: a click on it still makes a well.
TEST_F(WellsGridKeys, APasteOnTheNewWellLinkKeepsTheLinkWorking)
{
    ASSERT_NO_FATAL_FAILURE(NewWell());
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Escape));
    int linkRow = Grid->Grid().RowCountAll() - 2;
    const QString link = Grid->Grid().Cells(1, linkRow);
    ASSERT_TRUE(link.contains(QLatin1String("createwell")));
    Grid->SetCurrent(1, linkRow);
    Pause();
    int wells = Road.Frame().Project->Wells()->Count();
    QApplication::clipboard()->setText(QStringLiteral("61\t5"));
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_V, Qt::ControlModifier));
    EXPECT_EQ(Road.Frame().Project->Wells()->Count(), wells + 1) << "the paste made no well";
    EXPECT_EQ(Grid->Grid().Cells(1, linkRow), QStringLiteral("61"));
    linkRow = Grid->Grid().RowCountAll() - 2;
    EXPECT_EQ(Grid->Grid().Cells(1, linkRow), link);
    wells = Road.Frame().Project->Wells()->Count();
    Grid->scrollTo(Grid->Grid().IndexOf(1, linkRow));
    const QRect cell = Grid->visualRect(Grid->Grid().IndexOf(1, linkRow));
    QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(20, cell.height() / 2));
    Pause();
    EXPECT_EQ(Road.Frame().Project->Wells()->Count(), wells + 1) << "the link no longer makes a well";
}

// The same after Tab from the name through every cell of the row (the
// type's list on the way) to its end, at the window's smallest size.
TEST_F(WellsGridKeys, EnterAfterTabbingToTheEndOfARowShowsTheNamesTheLinkAndTheDrawing)
{
    Road.Window().resize(700, 500);
    ASSERT_NO_FATAL_FAILURE(NewWell());
    const int row = Wells + 1;
    int last = WellsCol::Count - 1;
    while (Grid->IsColumnHidden(last))
        --last;
    ASSERT_NO_FATAL_FAILURE(Type(QStringLiteral("P9")));
    for (int step = 0; step < WellsCol::Count && Grid->Col() != last; ++step)
        ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Tab));
    ASSERT_EQ(Grid->Col(), last);
    ASSERT_NO_FATAL_FAILURE(Type(QStringLiteral("45")));
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Return));
    EXPECT_TRUE(InView(WellsCol::Name, row)) << "the names are out of sight";
    EXPECT_TRUE(InView(1, row + 1)) << "the link is out of sight";
    EXPECT_TRUE(InView(1, row + 2, true)) << "the drawing is out of sight";
    EXPECT_EQ(Grid->horizontalScrollBar()->value(), 0);
}

// A role pasted into the type column takes effect when the paste ends; the
// navigation then lists the series the test holds, as after a role chosen
// from the list, and keeps none the role removed.
TEST_F(WellsGridKeys, RolesPastedOnAWellShowInTheNavigationAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(NewWell());
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Escape));
    const auto listed = [this](int group) {
        QSet<const TObject *> objects;
        for (const TNavEntry &e : Road.Window().Navigation().Logic().NavEntries())
            if (e.Group == group)
                objects.insert(e.Object);
        return objects;
    };
    const auto held = [](const auto *list) {
        QSet<const TObject *> objects;
        for (int i = 0; i < list->Count(); ++i)
            objects.insert(list->Items(i));
        return objects;
    };
    const struct {
        const char *Role;
        TWellType Type;
    } cases[] = {{"Pumping Well", wtPumpwell}, {"Not Used", wtNotUsed}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Role);
        Grid->SetCurrent(WellsCol::Type, Wells + 1);
        QApplication::clipboard()->setText(QString::fromLatin1(c.Role));
        const size_t dialogs = Road.Dialogs().size();
        ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_V, Qt::ControlModifier));
        ASSERT_EQ(Road.Dialogs().size(), dialogs) << Road.Dialogs().back().Text.toStdString();
        TPumptest *pt = Road.Frame().Project->ActivePT();
        ASSERT_EQ(pt->GetWellType(Well), c.Type) << "the role was not taken";
        EXPECT_EQ(listed(NavGroup::Discharges), held(pt->DischargeList()));
        EXPECT_EQ(listed(NavGroup::Waterlevels), held(pt->WaterlevelList()));
    }
}
