// A sweep of the Delete key over every data grid of every example, in the
// window as main() builds it: every test of the project, every page that
// shows it, every grid on the page and every column the grid shows. The
// user clicks the first filled cell of the column and presses Delete, then
// leaves the page and comes back. The invariants: the grid shows again what
// it showed after the key (what the screen showed is what the project
// holds), and the project is marked changed exactly when the bytes Save
// would write differ from those opened, so Close asks exactly then.
// Where leaving is refused, the refusal says so in a message; the project
// is then opened again for the next column.
#include <QApplication>
#include <QTabBar>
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

        // Away to the first other page with a tab, and back.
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
            // Leaving was refused: a message says why, and the project
            // starts again as opened.
            EXPECT_GT(Answers.Texts.size(), messages) << "leaving the page was refused without a message";
            reopened = true;
            ASSERT_NO_FATAL_FAILURE(Open());
            ASSERT_NO_FATAL_FAILURE(Road.SelectTest(test));
            ASSERT_NO_FATAL_FAILURE(Road.ShowPage(page));
            return;
        }
        ASSERT_NO_FATAL_FAILURE(Road.ShowPage(page));
        grid = GridOf(page, gridName);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(GridTexts(grid), shown) << "the grid shows other texts after leaving the page and coming back: "
                                             "the project did not take what the key did";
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
            for (TMainPage page : {TMainPage::PT, TMainPage::WDTest, TMainPage::Discharge, TMainPage::WL}) {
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
