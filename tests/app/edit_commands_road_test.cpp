// The Edit commands of the window as a user meets them: Copy on the pages'
// charts and map, the clipboard keys in the data grids, the wells grid's
// context menu, Delete of wells and analyses, and the command states that
// follow the page shown.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>

#include "analysis/analysis.h"
#include "analysis/test_obj.h"
#include "analysispage/analysis_page.h"
#include "controls/data_grid.h"
#include "model/project.h"
#include "model/well.h"
#include "support/road_window.h"

namespace {

const QString SvgFormat = QStringLiteral("image/svg+xml");

// Clicks a cell of a data grid; with shift the selection grows to it.
void ClickCell(TDataGrid *grid, int col, int row, Qt::KeyboardModifiers modifiers = {})
{
    const QModelIndex index = grid->Grid().IndexOf(col, row);
    ASSERT_TRUE(index.isValid()) << "cell " << col << "," << row;
    // A click into the window makes it the active one again after a dialog.
    grid->window()->activateWindow();
    QApplication::setActiveWindow(grid->window());
    grid->scrollTo(index);
    const QRect cell = grid->visualRect(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell.center());
    RoadWindow::Idle();
    ASSERT_TRUE(grid->hasFocus());
}

// The cells of a rectangle as a spreadsheet takes them: tabs between the
// columns, a line per row.
QString CellsText(const TDataGrid *grid, int left, int top, int right, int bottom)
{
    QStringList lines;
    for (int row = top; row <= bottom; ++row) {
        QStringList cells;
        // The columns the grid hides are not copied.
        for (int col = left; col <= right; ++col)
            if (!grid->IsColumnHidden(col))
                cells << grid->Grid().Cells(col, row);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

// Whether a row of the grid shows first and second in the column col and
// the one right of it.
bool HasRow(const TDataGrid *grid, int col, double first, double second)
{
    for (int row = grid->Grid().FixedRows(); row < grid->Grid().RowCountAll(); ++row)
        if (grid->Grid().Cells(col, row).toDouble() == first && grid->Grid().Cells(col + 1, row).toDouble() == second)
            return true;
    return false;
}

void PressKey(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    QTest::keyClick(widget, key, modifiers);
    RoadWindow::Idle();
}

int WellCount(RoadWindow &road) { return road.Frame().Project->Wells()->Count(); }

} // namespace

TEST(EditCommandsRoadTest, CopyPutsThePagesChartOrMapOnTheClipboard)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    QClipboard *clipboard = QApplication::clipboard();
    struct Case {
        TMainPage Page;
        bool Diagnostic; // the analysis page's diagnostic graph
    };
    const Case cases[] = {
        {TMainPage::Discharge, false}, {TMainPage::WL, false}, {TMainPage::Ana, false}, {TMainPage::Ana, true}};
    QList<QByteArray> copies;
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Page));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(c.Page));
        if (c.Page == TMainPage::Ana) {
            auto *tabs = road.Find<QTabWidget>("PageControlAnalysis");
            ASSERT_NE(tabs, nullptr);
            QTabBar *bar = tabs->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(c.Diagnostic ? 0 : 1).center());
            RoadWindow::Idle();
            ASSERT_EQ(road.Window().TabSheetAna->DiagnosticTabShown(), c.Diagnostic);
        }
        clipboard->clear();
        ASSERT_NO_FATAL_FAILURE(road.Trigger("EditCopy"));
        const QMimeData *data = clipboard->mimeData();
        ASSERT_NE(data, nullptr);
        ASSERT_TRUE(data->hasFormat(SvgFormat)) << data->formats().join(' ').toStdString();
        EXPECT_TRUE(data->hasImage());
        EXPECT_TRUE(data->data(SvgFormat).contains("VXChart"));
        copies << data->data(SvgFormat);
    }
    // Each page gave its own chart: the diagnostic graph is not the
    // analysis graph.
    EXPECT_NE(copies[2], copies[3]);
    EXPECT_NE(copies[0], copies[1]);

    // The site map: a picture of the map, one pixel per map unit.
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    clipboard->clear();
    ASSERT_NO_FATAL_FAILURE(road.Trigger("EditCopy"));
    const QImage map = clipboard->image();
    ASSERT_FALSE(map.isNull());
    const TProject &project = *road.Frame().Project;
    EXPECT_EQ(map.size(), QSize(project.MapWidth(), project.MapHeight()));
}

TEST(EditCommandsRoadTest, TheClipboardKeysCopyAndPasteCellsInEveryDataGrid)
{
    struct Case {
        const char *Example;
        TMainPage Page;
        const char *Grid;
        int Col, Row; // a cell of the data, two columns and rows of it
    };
    const Case cases[] = {
        {"pumping_test_recovery.rvn", TMainPage::PT, "GridWells", 4, 1},
        {"pumping_test_recovery.rvn", TMainPage::Discharge, "GridDischarge", 1, 1},
        {"pumping_test_recovery.rvn", TMainPage::WL, "GridWaterlevels", 1, 1},
        {"lugeon_test.rvn", TMainPage::WDTest, "GridData", 1, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Grid);
        RoadWindow road;
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(c.Example));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(c.Page));
        auto *grid = road.Find<TDataGrid>(c.Grid);
        ASSERT_NE(grid, nullptr);
        ASSERT_NO_FATAL_FAILURE(ClickCell(grid, c.Col, c.Row));
        ASSERT_NO_FATAL_FAILURE(ClickCell(grid, c.Col + 1, c.Row + 1, Qt::ShiftModifier));
        QApplication::clipboard()->clear();
        PressKey(grid, Qt::Key_C);
        const TGridRect selection = grid->Selection();
        EXPECT_EQ(QApplication::clipboard()->text(),
                  CellsText(grid, selection.Left, selection.Top, selection.Right, selection.Bottom));
        EXPECT_TRUE(QApplication::clipboard()->text().contains('\t'));

        // Numbers pasted at the current cell reach the data: the page shows
        // them again (a series sorted by time may move them).
        QApplication::clipboard()->setText(QStringLiteral("12.5\t13.5\n14.5\t15.5"));
        ASSERT_NO_FATAL_FAILURE(ClickCell(grid, c.Col, c.Row));
        PressKey(grid, Qt::Key_V);
        EXPECT_TRUE(HasRow(grid, c.Col, 12.5, 13.5));
        EXPECT_TRUE(HasRow(grid, c.Col, 14.5, 15.5));
        EXPECT_TRUE(road.Frame().IsChanged);
    }
}

TEST(EditCommandsRoadTest, APasteOverSeveralWellsWritesEveryRowAndRefusesWhatIsNoNumber)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    ASSERT_GE(WellCount(road), 2);
    auto *grid = road.Find<TDataGrid>("GridWells");
    ASSERT_NE(grid, nullptr);
    TProject &project = *road.Frame().Project;
    TWell *first = project.Well(0);
    TWell *second = project.Well(1);
    const double secondY = second->Y();
    ASSERT_EQ(grid->Grid().Cells(1, 1), first->Name());
    ASSERT_EQ(grid->Grid().Cells(1, 2), second->Name());

    // X and Y of two wells; the second Y is no number: it stays as it was,
    // and a message names it.
    QApplication::clipboard()->setText(QStringLiteral("100\t200\n300\tnorth"));
    ASSERT_NO_FATAL_FAILURE(ClickCell(grid, 4, 1));
    road.AnswerNextDialog(QStringLiteral("OK"));
    PressKey(grid, Qt::Key_V);
    ASSERT_FALSE(road.Dialogs().empty());
    EXPECT_TRUE(road.Dialogs().back().Text.contains(QStringLiteral("north"))) << road.Dialogs().back().Text.toStdString();
    EXPECT_DOUBLE_EQ(first->X(), 100);
    EXPECT_DOUBLE_EQ(first->Y(), 200);
    EXPECT_DOUBLE_EQ(second->X(), 300);
    EXPECT_DOUBLE_EQ(second->Y(), secondY);
}

TEST(EditCommandsRoadTest, TheWellsGridOffersCopyDeleteAndTheWellsImportOnItsContextMenu)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    auto *grid = road.Find<TDataGrid>("GridWells");
    ASSERT_NE(grid, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickCell(grid, 1, 1));
    const QPoint pos = grid->visualRect(grid->Grid().IndexOf(1, 1)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, grid->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(grid->viewport(), &event);
    RoadWindow::Idle();
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (QAction *action : menu->actions())
        entries << action->objectName();
    EXPECT_EQ(entries, (QStringList{"EditCopy", "EditDelete", "ImportWells"}));
    for (QAction *action : menu->actions())
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
    menu->close();
}

TEST(EditCommandsRoadTest, DeleteRemovesTheSelectedWellAfterConfirmingAndTheActiveAnalysis)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    auto *grid = road.Find<TDataGrid>("GridWells");
    ASSERT_NE(grid, nullptr);
    const int wells = WellCount(road);
    TWell *well = road.Frame().Project->Well(1);
    const QString name = well->Name();
    ASSERT_TRUE(road.Frame().Project->WellIsUsed(well));

    // No keeps the well, Yes deletes it; the tests list and the grid follow.
    for (const char *answer : {"No", "Yes"}) {
        SCOPED_TRACE(answer);
        ASSERT_NO_FATAL_FAILURE(ClickCell(grid, 1, 2));
        road.AnswerNextDialog(answer);
        PressKey(grid, Qt::Key_Delete);
        ASSERT_FALSE(road.Dialogs().empty());
        EXPECT_TRUE(road.Dialogs().back().Text.contains("<" + name + ">"));
    }
    EXPECT_EQ(WellCount(road), wells - 1);
    for (int row = 1; row <= WellCount(road); ++row)
        EXPECT_NE(grid->Grid().Cells(1, row), name);
    EXPECT_EQ(grid->Col(), 1);

    // The analysis page: the active analysis, after the page's question.
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TTest *test = road.Frame().Project->ActiveTest();
    const int analyses = test->AnalysisList()->Count();
    // A second analysis, as a copy of the shown one; then Delete.
    ASSERT_NO_FATAL_FAILURE(road.Trigger("AnalysisDuplicate"));
    ASSERT_EQ(test->AnalysisList()->Count(), analyses + 1);
    road.AnswerNextDialog("Yes");
    ASSERT_NO_FATAL_FAILURE(road.Trigger("EditDelete"));
    EXPECT_EQ(test->AnalysisList()->Count(), analyses);
    EXPECT_TRUE(road.Dialogs().back().Text.contains("delete this analysis"));
}

// Rows drawn over several wells and Edit > Delete: each well in use asks
// for itself, top to bottom; exactly the wells answered Yes (and those in
// no use) leave, and the grid shows the others in their order.
TEST(EditCommandsRoadTest, DeleteOverSeveralWellsAsksForEachAndRemovesExactlyThose)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    auto *grid = road.Find<TDataGrid>("GridWells");
    ASSERT_NE(grid, nullptr);
    TProject &project = *road.Frame().Project;
    ASSERT_GE(WellCount(road), 3);
    QStringList before;
    for (int i = 0; i < WellCount(road); ++i)
        before << project.Well(i)->Name();

    // Yes and No in turn for the wells in use among the first three.
    QStringList expectedQuestions, kept = before;
    bool yes = true;
    for (int i = 0; i < 3; ++i) {
        const TWell *well = project.Well(i);
        if (project.WellIsUsed(well)) {
            expectedQuestions << "<" + well->Name() + ">";
            road.AnswerNextDialog(yes ? "Yes" : "No");
            const bool deleted = yes;
            yes = !yes;
            if (!deleted)
                continue;
        }
        kept.removeOne(well->Name());
    }
    ASSERT_FALSE(expectedQuestions.isEmpty());

    ASSERT_NO_FATAL_FAILURE(ClickCell(grid, 1, 1));
    ASSERT_NO_FATAL_FAILURE(ClickCell(grid, 1, 3, Qt::ShiftModifier));
    const size_t dialogsBefore = road.Dialogs().size();
    ASSERT_NO_FATAL_FAILURE(road.Trigger("EditDelete"));

    ASSERT_EQ(road.Dialogs().size() - dialogsBefore, size_t(expectedQuestions.size()));
    for (qsizetype i = 0; i < expectedQuestions.size(); ++i)
        EXPECT_TRUE(road.Dialogs()[dialogsBefore + i].Text.contains(expectedQuestions[i]))
            << road.Dialogs()[dialogsBefore + i].Text.toStdString();
    QStringList after, shown;
    for (int i = 0; i < WellCount(road); ++i)
        after << project.Well(i)->Name();
    for (int row = 1; row <= WellCount(road); ++row)
        shown << grid->Grid().Cells(1, row);
    EXPECT_EQ(after, kept);
    EXPECT_EQ(shown, kept);
    EXPECT_TRUE(road.Frame().UpdateChangeMark());
}
