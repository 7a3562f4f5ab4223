// A sweep over every data grid of every example, in the window as main()
// builds it: every test of the project, every page that shows it, every
// grid on the page, and every entry of the page's lists that chooses what
// a grid shows. On each grid the user selects all cells (Ctrl+A), copies
// them (Ctrl+C) and pastes them back over themselves (Ctrl+V). The
// invariant: the project's bytes are those it had, the project is not
// marked changed by it, and the grid shows the texts it showed. A grid
// added later is swept too.
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QTabBar>
#include <QTreeWidget>

#include "app/form_main.h"
#include "app/form_navigation.h"
#include "controls/data_grid.h"
#include "model/project.h"
#include "platform/binary_stream.h"
#include "support/field_sweep.h"
#include "support/grid_typing.h"
#include "support/road_window.h"

namespace {

// The project as its file would hold it.
QByteArray ProjectBytes(RoadWindow &road)
{
    TMemoryStream stream;
    road.Frame().Project->WriteData(stream);
    return stream.Data();
}

// The texts a grid shows, every cell of every row.
QString GridTexts(const TDataGrid *grid)
{
    const TDataGridModel &m = grid->Grid();
    return m.CopyText({0, 0, m.ColCount() - 1, m.RowCountAll() - 1});
}

class GridCopyPasteSweep : public ::testing::Test {
protected:
    // Ctrl+A, Ctrl+C, then Ctrl+V at the top-left cell of what was copied.
    void CopyAndPasteBack(TDataGrid *grid, const QString &where)
    {
        SCOPED_TRACE(where.toStdString());
        if (!grid->isVisible() || !grid->isEnabled() || grid->Grid().RowCountAll() <= grid->Grid().FixedRows())
            return;
        RoadWindow::Idle();
        const QByteArray bytes = ProjectBytes(Road);
        const bool changed = Road.Frame().IsChanged;
        const QString shown = GridTexts(grid);
        const qsizetype messages = Answers.Texts.size();
        ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
        grid->SetCurrent(1, grid->Grid().FixedRows());
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_A, Qt::ControlModifier));
        const TGridRect selected = grid->Selection();
        QApplication::clipboard()->clear();
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_C, Qt::ControlModifier));
        const QString copied = QApplication::clipboard()->text();
        EXPECT_FALSE(copied.isEmpty()) << "Ctrl+C copied nothing";
        grid->SetCurrent(selected.Left, selected.Top);
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_V, Qt::ControlModifier));
        RoadWindow::Idle();
        QTest::qWait(20);
        RoadWindow::Idle();
        EXPECT_EQ(Answers.Texts.size(), messages)
            << "pasting back what was copied brought a message: " << Answers.Texts.value(messages).toStdString();
        EXPECT_TRUE(ProjectBytes(Road) == bytes) << "pasting back what was copied changed the project";
        if (!changed) {
            EXPECT_FALSE(Road.Frame().IsChanged) << "pasting back what was copied marked the project changed";
        }
        EXPECT_EQ(GridTexts(grid), shown) << "pasting back what was copied changed what the grid shows";
        ++Swept;
    }

    // Every grid on the page, for every entry of each of its lists.
    void SweepPage(TMainPage page, const QString &where)
    {
        QWidget *widget = Road.Window().PageControlMain->widget(static_cast<int>(page));
        const auto grids = [&] {
            QList<QPointer<TDataGrid>> found;
            for (TDataGrid *grid : widget->findChildren<TDataGrid *>())
                found << grid;
            return found;
        };
        for (const QPointer<TDataGrid> &grid : grids()) {
            if (grid) {
                ASSERT_NO_FATAL_FAILURE(CopyAndPasteBack(grid, where + QStringLiteral(", ") + grid->objectName()));
            }
        }
        // A list on the page chooses what its grid shows (a well's series):
        // every entry of it, clicked as a user does.
        for (QListWidget *list : widget->findChildren<QListWidget *>()) {
            if (!list->isVisible() || !list->isEnabled())
                continue;
            for (int i = 0; i < list->count(); ++i) {
                QListWidgetItem *item = list->item(i);
                if (!item || item->isHidden() || !(item->flags() & Qt::ItemIsEnabled))
                    continue;
                list->scrollToItem(item);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
                RoadWindow::Idle();
                for (const QPointer<TDataGrid> &grid : grids()) {
                    if (grid) {
                        ASSERT_NO_FATAL_FAILURE(CopyAndPasteBack(
                            grid, where + QStringLiteral(", ") + list->objectName() + QStringLiteral(" ") +
                                      item->text() + QStringLiteral(", ") + grid->objectName()));
                    }
                }
            }
        }
    }

    // The entries of the tests list that are tests (no groups).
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
        ASSERT_NO_FATAL_FAILURE(Road.OpenExampleCopy(file));
        for (const QString &test : TestCaptions()) {
            ASSERT_NO_FATAL_FAILURE(Road.SelectTest(test));
            QTabBar *bar = Road.Window().PageControlMain->tabBar();
            for (TMainPage page : {TMainPage::PT, TMainPage::WDTest, TMainPage::Discharge, TMainPage::WL}) {
                if (!bar->isTabVisible(static_cast<int>(page)))
                    continue;
                ASSERT_NO_FATAL_FAILURE(Road.ShowPage(page));
                ASSERT_NO_FATAL_FAILURE(
                    SweepPage(page, test + QStringLiteral(", page ") + bar->tabText(static_cast<int>(page))));
            }
        }
        Answers.Enabled = false;
        ASSERT_NO_FATAL_FAILURE(Road.CloseProject());
        Answers.Enabled = true;
    }

    RoadWindow Road;
    TMessageAnswerer Answers;
    int Swept = 0;
};

} // namespace

TEST_F(GridCopyPasteSweep, PastingBackWhatWasCopiedChangesNothing)
{
    const QStringList examples = RoadWindow::ExampleFiles();
    ASSERT_FALSE(examples.isEmpty());
    for (const QString &file : examples)
        ASSERT_NO_FATAL_FAILURE(SweepExample(file));
    EXPECT_GT(Swept, 0) << "no grid found";
}

// The Lugeon example's readings show one decimal while the test holds
// more: copied and pasted back with the keys, they keep every digit, so
// the conductivities and Lugeon values of every step stay as they were.
TEST(GridCopyPasteRoad, LugeonReadingsPastedBackKeepTheirConductivities)
{
    RoadWindow road;
    TMessageAnswerer answers;
    ASSERT_NO_FATAL_FAILURE(road.OpenExampleCopy(QStringLiteral("lugeon_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WDTest));
    auto *grid = road.Find<TDataGrid>(QStringLiteral("GridData"));
    ASSERT_NE(grid, nullptr);
    const TDataGridModel &cells = grid->Grid();
    const QString before = GridTexts(grid);
    const QByteArray bytes = ProjectBytes(road);
    ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
    grid->SetCurrent(1, cells.FixedRows());
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_A, Qt::ControlModifier));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_C, Qt::ControlModifier));
    ASSERT_FALSE(QApplication::clipboard()->text().isEmpty());
    grid->SetCurrent(1, cells.FixedRows());
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_V, Qt::ControlModifier));
    RoadWindow::Idle();
    // The conductivity [m/s] and Lugeon columns of every step and of the
    // row of averages.
    for (int row = cells.FixedRows(); row < cells.RowCountAll(); ++row)
        for (int col : {7, 9})
            EXPECT_EQ(cells.Cells(col, row), before.split(u'\n').value(row).split(u'\t').value(col))
                << "row " << row << ", column " << col;
    EXPECT_TRUE(ProjectBytes(road) == bytes);
    EXPECT_FALSE(road.Frame().IsChanged);
    EXPECT_TRUE(answers.Texts.isEmpty()) << answers.Texts.join(QStringLiteral(" | ")).toStdString();
}
