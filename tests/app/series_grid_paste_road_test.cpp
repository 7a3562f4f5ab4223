// The series grids of the discharge and water-level pages under a user's
// Ctrl+V and keys: a refused cell is named by its row and column, and a
// pasted line that is refused leaves nothing of it in the grid or the
// series, while the lines around it are taken.
#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "analysis/pumptest.h"
#include "app/form_main.h"
#include "app/start_page.h"
#include "controls/data_grid.h"
#include "datapages/discharge_page.h"
#include "datapages/waterlevel_page.h"
#include "model/data_series.h"
#include "model/project.h"
#include "model/water_level.h"
#include "support/grid_typing.h"
#include "support/road_window.h"

#include <QCommandLinkButton>

#include <cmath>

namespace {

void Pause()
{
    RoadWindow::Idle();
    QTest::qWait(5);
    RoadWindow::Idle();
}

// A paste of lines at a row of the grid, and what it must leave: the rows
// (from the pasted one on, sorted by time) with the texts of their two
// cells, and the message's lines, each naming the row (an offset from the
// pasted one in %1), the column and the text.
struct TPasteCase {
    const char *Pasted;
    std::vector<std::pair<QString, QString>> Rows;
    std::vector<std::pair<int, QString>> Said;
};

// Pastes with Ctrl+V on the first empty row of the grid; the series (read
// after the paste) holds points exactly for the rows shown with two
// numbers.
void CheckPaste(RoadWindow &road, TDataGrid *grid, const std::function<const TDatalist *()> &series,
                const TPasteCase &c)
{
    SCOPED_TRACE(c.Pasted);
    int row = grid->Grid().FixedRows();
    while (row < grid->Grid().RowCountAll() && !grid->Grid().Cells(1, row).isEmpty())
        ++row;
    const int before = series()->Count();
    ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
    grid->SetCurrent(1, row);
    const size_t dialogs = road.Dialogs().size();
    if (!c.Said.empty())
        road.AnswerNextDialog(QStringLiteral("OK"));
    QApplication::clipboard()->setText(QString::fromUtf8(c.Pasted));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_V, Qt::ControlModifier));
    Pause();
    ASSERT_EQ(road.Dialogs().size(), dialogs + (c.Said.empty() ? 0 : 1));
    if (!c.Said.empty()) {
        const QString said = road.Dialogs().back().Text;
        for (const auto &[offset, line] : c.Said) {
            const QString expected = line.arg(row + offset);
            EXPECT_TRUE(said.contains(expected)) << said.toStdString() << " lacks " << expected.toStdString();
        }
    }
    int taken = 0;
    for (size_t i = 0; i < c.Rows.size(); ++i) {
        const int r = row + static_cast<int>(i);
        EXPECT_EQ(grid->Grid().Cells(1, r), c.Rows[i].first) << "row " << r;
        EXPECT_EQ(grid->Grid().Cells(2, r), c.Rows[i].second) << "row " << r;
        taken += c.Rows[i].first.isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(series()->Count(), before + taken);
}

} // namespace

TEST(SeriesGridPasteRoad, ARefusedPastedLineLeavesNothingOfItInTheDischargeGrid)
{
    RoadWindow road;
    QTest::mouseClick(road.Window().PanelWelcome->BtnCreateNewProject, Qt::LeftButton);
    Pause();
    ASSERT_TRUE(road.Frame().ProjectOpen());
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    TDischargePage *page = road.Window().PageDischarge;
    TDataGrid *grid = page->GridDischarge;
    // Rates that vary: the grid takes them.
    QTest::mouseClick(road.Window().PageDischarge->RBVariableRate, Qt::LeftButton, {}, QPoint(4, road.Window().PageDischarge->RBVariableRate->height() / 2));
    Pause();
    const auto series = [page]() -> const TDatalist * { return page->ActiveDischargeWaterlevel(); };
    ASSERT_NE(series(), nullptr);
    const QString time = grid->Grid().Cells(1, 0), rate = grid->Grid().Cells(2, 0);
    const QString rowOf = QStringLiteral("Row %1, ");

    // A time and rate typed cell by cell: a rate that is no number is named
    // by its row and column.
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(grid, 1, 1, QStringLiteral("0"), Qt::Key_Tab));
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(grid, 2, 1, QStringLiteral("x7")));
    Pause();
    ASSERT_FALSE(road.Dialogs().empty());
    EXPECT_TRUE(road.Dialogs().back().Text.contains(rowOf.arg(1) + rate)) << road.Dialogs().back().Text.toStdString();
    EXPECT_TRUE(road.Dialogs().back().Text.contains(QStringLiteral("x7")));
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(grid, 2, 1, QStringLiteral("0.01")));
    Pause();
    ASSERT_EQ(series()->Count(), 1);

    const std::vector<TPasteCase> cases{
        {"60\t0.02\n120\tabc\n180\t0.03\n",
         {{"60", "0.02"}, {"180", "0.03"}, {"", ""}},
         {{1, rowOf + rate + QStringLiteral(": \"abc\"")}}},
        {"abc\t0.5", {{"", ""}}, {{0, rowOf + time + QStringLiteral(": \"abc\"")}}},
        {"-5\t0.5", {{"", ""}}, {{0, rowOf + time + QStringLiteral(": -5 is out of range")}}},
        {"240\t0.04", {{"240", "0.04"}}, {}},
    };
    for (const TPasteCase &c : cases)
        ASSERT_NO_FATAL_FAILURE(CheckPaste(road, grid, series, c));
}

TEST(SeriesGridPasteRoad, ARefusedPastedLineLeavesNothingOfItInTheWaterLevelGrid)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(ShowFirstSeriesOfLevels(road));
    TWaterlevelPage *page = road.Window().PageWL;
    TDataGrid *grid = page->GridWaterlevels;
    const auto series = [page]() -> const TDatalist * { return page->ActiveWaterlevelList(); };
    ASSERT_NE(series(), nullptr);
    const QString level = grid->Grid().Cells(2, 0);
    const std::vector<TPasteCase> cases{
        {"100000\tabc\n100001\t5.5\n", {{"100001", "5.5"}, {"", ""}},
         {{0, QStringLiteral("Row %1, ") + level + QStringLiteral(": \"abc\"")}}},
    };
    for (const TPasteCase &c : cases)
        ASSERT_NO_FATAL_FAILURE(CheckPaste(road, grid, series, c));
}

// A series without a static level: a paste asks for one first. A word for
// the level is refused with a reason; after Cancel the grid shows nothing
// of the paste, which the series does not hold. Once a level is given, tab-,
// blank- and semicolon-separated lines are taken alike, as Import takes them.
TEST(SeriesGridPasteRoad, APasteWaitsForTheStaticLevelAndTakesLinesAsImportDoes)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(ShowFirstSeriesOfLevels(road));
    TWaterlevelPage *page = road.Window().PageWL;
    TDataGrid *grid = page->GridWaterlevels;
    const TTimeWaterlevel *series = page->ActiveWaterlevelList();
    ASSERT_NE(series, nullptr);
    page->EditStaticWL->setFocus();
    page->EditStaticWL->selectAll();
    QTest::keyClick(page->EditStaticWL, Qt::Key_Delete);
    Pause();
    ASSERT_TRUE(std::isnan(series->StaticWaterlevel()));
    const int before = series->Count();
    int row = grid->Grid().FixedRows();
    while (row < grid->Grid().RowCountAll() && !grid->Grid().Cells(1, row).isEmpty())
        ++row;
    const QString pasted = QStringLiteral("100000\tabc\n100060\t9.8\n100120 9.9\n100180;10.0\n");
    const auto answer = [](const QString &value, bool ok) {
        return [value, ok](QWidget *dialog) {
            auto *input = qobject_cast<QInputDialog *>(dialog);
            ASSERT_NE(input, nullptr);
            input->setTextValue(value);
            ok ? input->accept() : input->reject();
        };
    };

    ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
    grid->SetCurrent(1, row);
    const size_t dialogs = road.Dialogs().size();
    road.AnswerNextDialog(answer(QStringLiteral("abc"), true));
    road.AnswerNextDialog(QStringLiteral("OK"));
    road.AnswerNextDialog(answer(QString(), false));
    QApplication::clipboard()->setText(pasted);
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_V, Qt::ControlModifier));
    Pause();
    ASSERT_EQ(road.Dialogs().size(), dialogs + 3);
    const QString reason = road.Dialogs()[dialogs + 1].Text;
    EXPECT_TRUE(reason.contains(QStringLiteral("abc"))) << reason.toStdString();
    EXPECT_TRUE(std::isnan(series->StaticWaterlevel()));
    EXPECT_EQ(series->Count(), before);
    for (int r = row; r < row + 4; ++r)
        for (int col = 1; col <= 2; ++col)
            EXPECT_EQ(grid->Grid().Cells(col, r), QString()) << "row " << r << " shows what the series does not hold";

    ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
    grid->SetCurrent(1, row);
    road.AnswerNextDialog(answer(QStringLiteral("0"), true));
    road.AnswerNextDialog(QStringLiteral("OK"));
    QApplication::clipboard()->setText(pasted);
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_V, Qt::ControlModifier));
    Pause();
    EXPECT_EQ(series->StaticWaterlevel(), 0);
    EXPECT_EQ(series->Count(), before + 3) << "the blank- and semicolon-separated lines were refused";
    EXPECT_TRUE(road.Dialogs().back().Text.contains(QStringLiteral("abc"))) << road.Dialogs().back().Text.toStdString();
    EXPECT_FALSE(road.Dialogs().back().Text.contains(QStringLiteral("9.9")));
}

// A pasted level shows its drawdown at once in the drawdown column's own
// format, as the grid is filled: no float noise of the subtraction (1.1 −
// 0.3 is 0.8000000000000002 in binary) between the paste and the refill.
TEST(SeriesGridPasteRoad, APastedLevelShowsItsDrawdownInTheColumnsFormatAtOnce)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(ShowFirstSeriesOfLevels(road));
    TWaterlevelPage *page = road.Window().PageWL;
    TDataGrid *grid = page->GridWaterlevels;
    const TTimeWaterlevel *series = page->ActiveWaterlevelList();
    ASSERT_NE(series, nullptr);
    ASSERT_GT(grid->Grid().ColCount(), 3);
    ASSERT_TRUE(grid->Grid().Cells(3, 0).startsWith(QStringLiteral("Drawdown"))) << grid->Grid().Cells(3, 0).toStdString();
    page->EditStaticWL->setFocus();
    page->EditStaticWL->selectAll();
    TypeKeys(QStringLiteral("0.3"));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
    ASSERT_EQ(series->StaticWaterlevel(), 0.3);

    int row = grid->Grid().FixedRows();
    while (row < grid->Grid().RowCountAll() && !grid->Grid().Cells(1, row).isEmpty())
        ++row;
    // What the drawdown cell shows as soon as the paste has been read, before
    // the grid is filled again.
    QString shownAtOnce;
    const QMetaObject::Connection watch = QObject::connect(
        &grid->Grid(), &TDataGridModel::CellsChanged, grid, [&] { shownAtOnce = grid->Grid().Cells(3, row); });
    ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
    grid->SetCurrent(1, row);
    QApplication::clipboard()->setText(QStringLiteral("100000\t1.1"));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_V, Qt::ControlModifier));
    Pause();
    QObject::disconnect(watch);
    EXPECT_EQ(shownAtOnce, QStringLiteral("0.8"));
    const QList<QString> shown{grid->Grid().Cells(1, row), grid->Grid().Cells(2, row), grid->Grid().Cells(3, row)};
    EXPECT_EQ(shown, (QList<QString>{"100000", "1.1", "0.8"}));
}

// Logger lines with gaps pasted into the water levels and into the rates:
// the lines that give one value of the two are said at the paste, in one
// message with their count and their lines of the paste, and the full
// lines are taken.
TEST(SeriesGridPasteRoad, LinesWithAGapAreSaidAtThePaste)
{
    const struct {
        TMainPage Page;
        const char *Pasted;
        int Taken;
    } cases[] = {
        {TMainPage::WL, "100000\t5.1\n100001\t\n100002\t5.3\n\t5.4\n100004\t5.5\n", 3},
        {TMainPage::Discharge, "100000\t0.01\n100001\t\n100002\t0.02\n\t0.03\n100004\t0.01\n", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Pasted);
        RoadWindow road;
        if (c.Page == TMainPage::WL) {
            ASSERT_NO_FATAL_FAILURE(ShowFirstSeriesOfLevels(road));
        } else {
            ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
            ASSERT_NO_FATAL_FAILURE(road.ShowPage(c.Page));
        }
        TDataGrid *grid = c.Page == TMainPage::WL ? road.Window().PageWL->GridWaterlevels
                                                  : road.Window().PageDischarge->GridDischarge;
        const auto series = [&]() -> const TDatalist * {
            return c.Page == TMainPage::WL
                       ? static_cast<const TDatalist *>(road.Window().PageWL->ActiveWaterlevelList())
                       : road.Window().PageDischarge->ActiveDischargeWaterlevel();
        };
        ASSERT_NE(series(), nullptr);
        ASSERT_TRUE(grid->isEnabled());
        int row = grid->Grid().FixedRows();
        while (row < grid->Grid().RowCountAll() && !grid->Grid().Cells(1, row).isEmpty())
            ++row;
        const int before = series()->Count();
        ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
        grid->SetCurrent(1, row);
        const size_t dialogs = road.Dialogs().size();
        road.AnswerNextDialog(QStringLiteral("OK"));
        QApplication::clipboard()->setText(QString::fromUtf8(c.Pasted));
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_V, Qt::ControlModifier));
        Pause();
        const QStringList said = road.MessagesSince(dialogs);
        ASSERT_EQ(said.size(), 1) << "the gaps are said at the paste, in one message";
        EXPECT_TRUE(said.front().contains(QStringLiteral(": 2 (lines 2, 4 of the paste)"))) << said.front().toStdString();
        EXPECT_EQ(series()->Count(), before + c.Taken);
    }
}
