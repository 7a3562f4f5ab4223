// A sweep of the Delete key over every grid of every example, in the
// window as main() builds it: every test of the project, every page that
// shows it, every table view on the page (the data grids and the other
// tables, such as the analysis page's) and every column it shows. The
// user clicks the first filled cell of the column and presses Delete, then
// leaves the page and comes back. The invariants: the grid shows again what
// it showed after the key (what the screen showed is what the project
// holds), and the project is marked changed exactly when the bytes Save
// would write differ from those opened, so Close asks exactly then.
// Where leaving is refused, the refusal says so in a message; the project
// is then opened again for the next column.
#include <QApplication>
#include <QTabBar>
#include <QTableView>
#include <QTreeWidget>

#include "app/form_main.h"
#include "app/form_navigation.h"
#include "controls/data_grid.h"
#include "model/project.h"
#include "support/change_mark.h"
#include "support/field_sweep.h"
#include "support/grid_typing.h"
#include "support/road_window.h"

namespace {

QString GridTexts(const TDataGrid *grid)
{
    const TDataGridModel &m = grid->Grid();
    return m.CopyText({0, 0, m.ColCount() - 1, m.RowCountAll() - 1});
}

// The first row of the column whose cell a user can click and empty: a
// plain editable cell holding a text; -1 when there is none.
int FilledRow(const TDataGrid *grid, int col)
{
    const TDataGridModel &m = grid->Grid();
    for (int row = m.FixedRows(); row < m.RowCountAll(); ++row)
        if (m.IsEditable(col, row) && !m.Cells(col, row).isEmpty() && !IsGridHtml(m.Cells(col, row)))
            return row;
    return -1;
}

// What a table view that is no data grid shows, cell by cell.
QString TableTexts(const QTableView *table)
{
    const QAbstractItemModel *m = table->model();
    QStringList lines;
    for (int row = 0; m && row < m->rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < m->columnCount(); ++col)
            cells << m->index(row, col).data(Qt::DisplayRole).toString();
        lines << cells.join(u'\t');
    }
    return lines.join(u'\n');
}

// The first row of a table's column whose cell a user can click and edit
// and that shows a text; -1 when there is none.
int FilledTableRow(const QTableView *table, int col)
{
    const QAbstractItemModel *m = table->model();
    for (int row = 0; m && row < m->rowCount(); ++row) {
        const QModelIndex index = m->index(row, col);
        if (!table->isRowHidden(row) && (index.flags() & Qt::ItemIsEditable) && (index.flags() & Qt::ItemIsEnabled) &&
            !index.data(Qt::DisplayRole).toString().isEmpty())
            return row;
    }
    return -1;
}

class GridDeleteSweep : public ::testing::Test {
protected:
    void Open()
    {
        Answers.Enabled = false;
        if (Road.Frame().ProjectOpen()) {
            ASSERT_NO_FATAL_FAILURE(Road.CloseProject());
        }
        Answers.Enabled = true;
        ASSERT_NO_FATAL_FAILURE(Road.OpenExampleCopy(File));
        Mark.Take(Road);
    }

    QTabBar *Tabs() { return Road.Window().PageControlMain->tabBar(); }

    // The grid of the page by its name (a page may build its grids anew).
    TDataGrid *GridOf(TMainPage page, const QString &name)
    {
        QWidget *widget = Road.Window().PageControlMain->widget(static_cast<int>(page));
        return widget->findChild<TDataGrid *>(name);
    }

    // Delete in the column's first filled cell, then away from the page and
    // back. False when the project had to be opened again.
    void DeleteInColumn(const QString &test, TMainPage page, const QString &gridName, int col, bool &reopened)
    {
        reopened = false;
        TDataGrid *grid = GridOf(page, gridName);
        if (!grid || !grid->isVisible() || !grid->isEnabled() || grid->IsColumnHidden(col))
            return;
        const int row = FilledRow(grid, col);
        if (row < 0)
            return;
        const TDataGridModel &m = grid->Grid();
        const std::string act = (test + QStringLiteral(", ") + gridName + QStringLiteral(", Delete in ") +
                                 m.Cells(col, 0) + QStringLiteral(" of row ") + QString::number(row))
                                    .toStdString();
        SCOPED_TRACE(act);
        ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
        const QModelIndex index = m.IndexOf(col, row);
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        RoadWindow::Idle();
        if (grid->IsEditing()) {
            ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Escape));
        }
        ASSERT_EQ(grid->Col(), col);
        ASSERT_EQ(grid->Row(), row);
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Delete));
        RoadWindow::Idle();
        const QString shown = GridTexts(grid);
        Mark.Check(Road, act);
        ++Swept;

        // Away to the first other page with a tab, and back. Where leaving
        // is refused, a message says why, and the project starts again as
        // opened.
        bool left = false;
        ASSERT_NO_FATAL_FAILURE(LeaveAndReturn(test, page, left));
        reopened = !left;
        if (!left)
            return;
        grid = GridOf(page, gridName);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(GridTexts(grid), shown) << "the grid shows other texts after leaving the page and coming back: "
                                             "the project did not take what the key did";
        Mark.Check(Road, act + ", left and back");
    }

    // The table views of the page that are no data grids, each named by its
    // objectName or else by its place among them.
    std::vector<QTableView *> Tables(TMainPage page)
    {
        std::vector<QTableView *> tables;
        QWidget *widget = Road.Window().PageControlMain->widget(static_cast<int>(page));
        for (QTableView *table : widget->findChildren<QTableView *>())
            if (!qobject_cast<TDataGrid *>(table))
                tables.push_back(table);
        return tables;
    }

    // Away to the first other page with a tab and back; false (and the
    // project opened again on the page) where leaving was refused.
    void LeaveAndReturn(const QString &test, TMainPage page, bool &left)
    {
        left = false;
        const qsizetype messages = Answers.Texts.size();
        TMainPage other = page;
        for (TMainPage p : {TMainPage::PT, TMainPage::WL, TMainPage::Ana, TMainPage::Discharge, TMainPage::WDTest,
                            TMainPage::Siteplan})
            if (p != page && Tabs()->isTabVisible(static_cast<int>(p))) {
                other = p;
                break;
            }
        ASSERT_NE(other, page);
        QTest::mouseClick(Tabs(), Qt::LeftButton, {}, Tabs()->tabRect(static_cast<int>(other)).center());
        RoadWindow::Idle();
        if (Road.Window().ActivePage() == page) {
            EXPECT_GT(Answers.Texts.size(), messages) << "leaving the page was refused without a message";
            ASSERT_NO_FATAL_FAILURE(Open());
            ASSERT_NO_FATAL_FAILURE(Road.SelectTest(test));
            ASSERT_NO_FATAL_FAILURE(Road.ShowPage(page));
            return;
        }
        ASSERT_NO_FATAL_FAILURE(Road.ShowPage(page));
        left = true;
    }

    // Delete in the first filled cell of a column of a table that is no
    // data grid, then away from the page and back: the table shows what it
    // showed after the key, and the change mark follows the bytes.
    void DeleteInTableColumn(const QString &test, TMainPage page, std::size_t which, int col)
    {
        std::vector<QTableView *> tables = Tables(page);
        if (which >= tables.size())
            return;
        QTableView *table = tables[which];
        if (!table->isVisible() || !table->isEnabled() || table->isColumnHidden(col) || !table->model())
            return;
        const int row = FilledTableRow(table, col);
        if (row < 0)
            return;
        const QModelIndex index = table->model()->index(row, col);
        const QString name = table->objectName().isEmpty() ? QStringLiteral("table %1").arg(which) : table->objectName();
        const std::string act = (test + QStringLiteral(", ") + name + QStringLiteral(", Delete in ") +
                                 table->model()->headerData(col, Qt::Horizontal).toString() +
                                 QStringLiteral(" of row ") + QString::number(row))
                                    .toStdString();
        SCOPED_TRACE(act);
        ASSERT_NO_FATAL_FAILURE(FocusOn(table));
        table->scrollTo(index);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
        RoadWindow::Idle();
        // A click that opened the cell's editor: the editor has the focus.
        if (QWidget *focus = QApplication::focusWidget(); focus && focus != table && table->isAncestorOf(focus)) {
            ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Escape));
        }
        ASSERT_EQ(table->currentIndex(), index);
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Delete));
        RoadWindow::Idle();
        const QString shown = TableTexts(table);
        Mark.Check(Road, act);
        ++Swept;
        bool left = false;
        ASSERT_NO_FATAL_FAILURE(LeaveAndReturn(test, page, left));
        if (!left)
            return;
        tables = Tables(page);
        ASSERT_LT(which, tables.size());
        EXPECT_EQ(TableTexts(tables[which]), shown) << "the table shows other texts after leaving the page and "
                                                       "coming back: the project did not take what the key did";
        Mark.Check(Road, act + ", left and back");
    }

    QStringList TestCaptions()
    {
        QStringList captions;
        QTreeWidget *tests = Road.Window().Navigation().ListViewTests();
        const std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *item) {
            if (item->childCount() == 0)
                captions << item->text(0);
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i));
        };
        for (int i = 0; i < tests->topLevelItemCount(); ++i)
            walk(tests->topLevelItem(i));
        return captions;
    }

    void SweepExample(const QString &file)
    {
        SCOPED_TRACE(file.toStdString());
        File = file;
        ASSERT_NO_FATAL_FAILURE(Open());
        for (const QString &test : TestCaptions()) {
            ASSERT_NO_FATAL_FAILURE(Road.SelectTest(test));
            for (TMainPage page :
                 {TMainPage::PT, TMainPage::WDTest, TMainPage::Discharge, TMainPage::WL, TMainPage::Ana}) {
                if (!Tabs()->isTabVisible(static_cast<int>(page)))
                    continue;
                ASSERT_NO_FATAL_FAILURE(Road.ShowPage(page));
                QWidget *widget = Road.Window().PageControlMain->widget(static_cast<int>(page));
                QStringList names;
                for (TDataGrid *grid : widget->findChildren<TDataGrid *>())
                    names << grid->objectName();
                for (const QString &name : names) {
                    const TDataGrid *grid = GridOf(page, name);
                    const int cols = grid ? grid->Grid().ColCount() : 0;
                    for (int col = 1; col < cols; ++col) {
                        bool reopened = false;
                        ASSERT_NO_FATAL_FAILURE(DeleteInColumn(test, page, name, col, reopened));
                    }
                }
                const std::size_t tables = Tables(page).size();
                for (std::size_t which = 0; which < tables; ++which) {
                    const std::vector<QTableView *> now = Tables(page);
                    const int cols = which < now.size() && now[which]->model() ? now[which]->model()->columnCount() : 0;
                    for (int col = 0; col < cols; ++col)
                        ASSERT_NO_FATAL_FAILURE(DeleteInTableColumn(test, page, which, col));
                }
            }
        }
        Answers.Enabled = false;
        ASSERT_NO_FATAL_FAILURE(Road.CloseProject());
        Answers.Enabled = true;
    }

    RoadWindow Road;
    TMessageAnswerer Answers;
    TChangeMarkWatch Mark;
    QString File;
    int Swept = 0;
};

} // namespace

TEST_F(GridDeleteSweep, TheProjectHoldsWhatTheKeyLeftOnScreen)
{
    const QStringList examples = RoadWindow::ExampleFiles();
    ASSERT_FALSE(examples.isEmpty());
    for (const QString &file : examples)
        ASSERT_NO_FATAL_FAILURE(SweepExample(file));
    EXPECT_GT(Swept, 0) << "no grid found";
}
