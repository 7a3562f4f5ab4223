#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "controls/data_grid.h"
#include "model/data_series.h"

namespace {

// A grid of 4 columns, one header row and 5 data rows, every change recorded.
struct GridFixture {
    TDataGridModel Grid;
    std::vector<TGridRect> Changes;

    GridFixture()
    {
        Grid.SetColCount(4);
        Grid.SetRowCount(6);
        QObject::connect(&Grid, &TDataGridModel::CellsChanged, [this](const TGridRect &r) { Changes.push_back(r); });
    }
};

// Source rows over a vector of points, as a long series gives them.
class PointSource : public TGridRowSource {
public:
    explicit PointSource(std::vector<TDatapoint> &points) : FPoints(points) {}
    int RowCount() const override { return static_cast<int>(FPoints.size()); }
    QString Text(int col, int index) const override
    {
        const TDatapoint &p = FPoints[static_cast<size_t>(index)];
        return col == 1 ? QString::number(p.X()) : col == 2 ? QString::number(p.Y()) : QString();
    }
    TObject *Object(int index) const override { return &FPoints[static_cast<size_t>(index)]; }

private:
    std::vector<TDatapoint> &FPoints;
};

} // namespace

TEST(DataGridModel, PasteWritesTheBlockAndReportsItOnce)
{
    struct Case {
        const char *Name;
        QString Text;
        int Col, Row;
        bool RowGrow;
        TGridRect Expected;
        int RowsAfter;
    };
    const Case cases[] = {
        {"3x2 block", "a\tb\tc\nd\te\tf\n", 1, 2, false, {1, 2, 3, 3}, 6},
        {"Windows line ends", "a\tb\tc\r\nd\te\tf\r\n", 1, 2, false, {1, 2, 3, 3}, 6},
        {"columns beyond the last are dropped", "a\tb\tc\tx\ty\nd\te\tf\tz\tw", 1, 2, false, {1, 2, 3, 3}, 6},
        {"rows beyond the last are dropped", "a\tb\tc\nd\te\tf\ng\th\ti", 1, 4, false, {1, 4, 3, 5}, 6},
        {"rows grow when allowed", "a\tb\tc\nd\te\tf\ng\th\ti", 1, 4, true, {1, 4, 3, 6}, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        GridFixture f;
        f.Grid.ClipboardRowGrow = c.RowGrow;
        EXPECT_EQ(f.Grid.Paste(c.Text, c.Col, c.Row), c.Expected);
        ASSERT_EQ(f.Changes.size(), 1u);
        EXPECT_EQ(f.Changes[0], c.Expected);
        EXPECT_EQ(f.Grid.RowCountAll(), c.RowsAfter);
        EXPECT_EQ(f.Grid.Cells(c.Col, c.Row), "a");
        EXPECT_EQ(f.Grid.Cells(c.Col + 2, c.Row + 1), "f");
    }
}

TEST(DataGridModel, APasteSkipsVetoedFixedAndChangedCells)
{
    GridFixture f;
    f.Grid.SetCells(2, 1, "old");
    // The veto refuses column 2 and rewrites column 3.
    f.Grid.BeforePasteCell = [](int col, int, QString &text) {
        if (col == 3)
            text = text.toUpper();
        return col != 2;
    };
    f.Grid.Paste("x\ty\tz", 1, 1);
    EXPECT_EQ(f.Grid.Cells(1, 1), "x");
    EXPECT_EQ(f.Grid.Cells(2, 1), "old");
    EXPECT_EQ(f.Grid.Cells(3, 1), "Z");
    ASSERT_EQ(f.Changes.size(), 1u);
    EXPECT_EQ(f.Changes[0], (TGridRect{1, 1, 3, 1}));

    // Nothing is pasted into the header row or column 0.
    EXPECT_TRUE(f.Grid.Paste("h", 1, 0).IsEmpty());
    EXPECT_TRUE(f.Grid.Paste("n", 0, 1).IsEmpty());
    EXPECT_EQ(f.Grid.Cells(1, 0), "");
    EXPECT_EQ(f.Changes.size(), 1u);
}

// The fields of a pasted line go to the columns the user sees: a hidden
// column takes none (the field after it lands in the next shown column),
// and a cell the user cannot edit keeps its text.
TEST(DataGridModel, APasteFillsTheShownColumnsAndLeavesCellsThatCannotBeEdited)
{
    GridFixture f;
    f.Grid.SetColCount(6);
    f.Grid.SetCells(4, 2, "link");
    f.Grid.CanEditCell = [](int col, int row) { return !(col == 4 && row == 2); };
    const auto hidden = [](int col) { return col == 2; };
    f.Grid.Paste("name\ta\tb\tc\nx\ty\tz\tw", 1, 1, hidden);
    const struct {
        int Col, Row;
        const char *Text;
    } cells[] = {{1, 1, "name"}, {2, 1, ""}, {3, 1, "a"}, {4, 1, "b"}, {5, 1, "c"},
                 {1, 2, "x"},    {2, 2, ""}, {3, 2, "y"}, {4, 2, "link"}, {5, 2, "w"}};
    for (const auto &c : cells)
        EXPECT_EQ(f.Grid.Cells(c.Col, c.Row), c.Text) << c.Col << "/" << c.Row;
    ASSERT_EQ(f.Changes.size(), 1u);
    EXPECT_EQ(f.Changes[0], (TGridRect{1, 1, 5, 2}));
}

namespace {

// Rows whose cells show their values with one decimal, as a page shows
// readings that hold more digits.
class RoundedSource : public TGridRowSource {
public:
    int RowCount() const override { return 4; }
    QString Text(int col, int index) const override
    {
        return col <= 3 ? QString::number(0.1234 * (index + 1) + col, 'f', 1) : QString();
    }
};

} // namespace

// What a grid shows, pasted back over itself, changes nothing: no cell
// takes a text, nothing is reported, and the values behind the cells are
// not read back. Cells whose pasted text differs are the only ones the
// change reports as changed by the user.
TEST(DataGridModel, PastingBackTheTextsShownChangesOnlyCellsWhoseTextDiffers)
{
    struct Case {
        const char *Name;
        // Texts replacing the copy of rows 1 to 4, columns 1 to 3: (col, row) -> text.
        std::vector<std::tuple<int, int, QString>> Edits;
        bool Reported;
        TGridRect Rect;
    };
    const Case cases[] = {
        {"the same texts", {}, false, {}},
        {"one cell differs", {{2, 3, "9.9"}}, true, {2, 3, 2, 3}},
        {"two cells apart", {{1, 1, "7"}, {3, 4, "8"}}, true, {1, 1, 3, 4}},
        {"a cell emptied", {{3, 2, ""}}, true, {3, 2, 3, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        GridFixture f;
        f.Grid.SetRowSource(std::make_shared<RoundedSource>(), 1);
        const TGridRect block{1, 1, 3, 4};
        QStringList lines = f.Grid.CopyText(block).split(u'\n');
        for (const auto &[col, row, text] : c.Edits) {
            QStringList fields = lines[row - 1].split(u'\t');
            fields[col - 1] = text;
            lines[row - 1] = fields.join(u'\t');
        }
        EXPECT_EQ(f.Grid.Paste(lines.join(u'\n'), 1, 1), block);
        ASSERT_EQ(f.Changes.size(), c.Reported ? 1u : 0u);
        if (c.Reported) {
            EXPECT_EQ(f.Changes[0], c.Rect);
        }
        for (int row = 1; row <= 4; ++row)
            for (int col = 1; col <= 3; ++col) {
                const bool edited = std::any_of(c.Edits.begin(), c.Edits.end(), [&](const auto &e) {
                    return std::get<0>(e) == col && std::get<1>(e) == row;
                });
                EXPECT_EQ(f.Grid.ChangedByUser(col, row), edited) << col << "/" << row;
            }
    }
}

// The cells a change reports are those of that change only: an edit after
// a paste, and a Delete over cells that were empty already (which reports
// nothing).
TEST(DataGridModel, EachChangeReportsItsOwnCells)
{
    GridFixture f;
    f.Grid.Paste("a\tb", 1, 1);
    EXPECT_TRUE(f.Grid.ChangedByUser(1, 1));
    EXPECT_TRUE(f.Grid.EditCell(1, 2, "c"));
    EXPECT_TRUE(f.Grid.ChangedByUser(1, 2));
    EXPECT_FALSE(f.Grid.ChangedByUser(1, 1));
    EXPECT_FALSE(f.Grid.ChangedByUser(2, 1));
    ASSERT_EQ(f.Changes.size(), 2u);
    f.Grid.ClearCellsByUser({3, 1, 3, 5});
    EXPECT_EQ(f.Changes.size(), 2u) << "empty cells cleared were reported";
    f.Grid.ClearCellsByUser({2, 1, 3, 1});
    ASSERT_EQ(f.Changes.size(), 3u);
    EXPECT_TRUE(f.Grid.ChangedByUser(2, 1));
    EXPECT_FALSE(f.Grid.ChangedByUser(3, 1));
    EXPECT_EQ(f.Grid.Cells(2, 1), "");
}

TEST(DataGridModel, WritesFromCodeAreSilent)
{
    GridFixture f;
    QSignalSpy clicks(&f.Grid, &TDataGridModel::ControlClicked);
    std::vector<TDatapoint> points{{1, 2}, {3, 4}};
    f.Grid.SetCells(1, 1, "a");
    f.Grid.SetObjects(0, 1, &points[0]);
    f.Grid.SetColors(1, 1, Qt::red);
    f.Grid.SetRowColor(2, Qt::blue);
    f.Grid.AddCheckBox(2, 2, true);
    f.Grid.SetChecked(2, 2, false);
    f.Grid.MergeCells(0, 4, 4, 1);
    f.Grid.NumberRows();
    f.Grid.SetRowSource(std::make_shared<PointSource>(points), 1);
    f.Grid.ClearRect({1, 1, 3, 5});
    f.Grid.ClearNormalCells();
    f.Grid.SetRowCount(10);
    f.Grid.InsertRows(2, 3);
    f.Grid.RemoveRows(2, 1);
    EXPECT_TRUE(f.Changes.empty());
    EXPECT_EQ(clicks.count(), 0);
}

TEST(DataGridModel, UserEditsAreReportedCellByCellOrAsTheClearedRange)
{
    GridFixture f;
    // Only columns 1 and 2 can be edited.
    f.Grid.CanEditCell = [](int col, int) { return col <= 2; };
    EXPECT_TRUE(f.Grid.EditCell(2, 3, "7.5"));
    EXPECT_FALSE(f.Grid.EditCell(3, 3, "x"));
    EXPECT_FALSE(f.Grid.EditCell(1, 0, "header"));
    ASSERT_EQ(f.Changes.size(), 1u);
    EXPECT_EQ(f.Changes[0], (TGridRect{2, 3, 2, 3}));

    f.Grid.SetCells(1, 2, "a");
    f.Grid.SetCells(3, 2, "computed");
    f.Grid.ClearCellsByUser({1, 2, 3, 3});
    ASSERT_EQ(f.Changes.size(), 2u);
    EXPECT_EQ(f.Changes[1], (TGridRect{1, 2, 3, 3}));
    EXPECT_EQ(f.Grid.Cells(1, 2), "");
    EXPECT_EQ(f.Grid.Cells(2, 3), "");
    EXPECT_EQ(f.Grid.Cells(3, 2), "computed");
}

TEST(DataGridModel, ASourceShowsItsRowsAndRowsKeepTheirPoints)
{
    GridFixture f;
    std::vector<TDatapoint> points{{10, 1.5}, {20, 2.5}, {30, 3.5}};
    f.Grid.SetRowSource(std::make_shared<PointSource>(points), 1);
    f.Grid.NumberRows();
    EXPECT_EQ(f.Grid.Cells(1, 2), "20");
    EXPECT_EQ(f.Grid.Cells(2, 3), "3.5");
    EXPECT_EQ(f.Grid.Cells(1, 4), "");
    EXPECT_EQ(f.Grid.Objects(0, 3), &points[2]);
    EXPECT_EQ(f.Grid.Objects(0, 4), nullptr);

    // A typed text covers the source's text of that cell only.
    f.Grid.EditCell(2, 2, "9");
    EXPECT_EQ(f.Grid.Cells(2, 2), "9");
    EXPECT_EQ(f.Grid.Cells(1, 2), "20");

    // Inserting and deleting rows moves texts and points with their rows;
    // the numbers stay in order.
    f.Grid.InsertRowByUser(1);
    EXPECT_EQ(f.Grid.Objects(0, 2), nullptr);
    EXPECT_EQ(f.Grid.Objects(0, 3), &points[1]);
    EXPECT_EQ(f.Grid.Cells(2, 3), "9");
    EXPECT_EQ(f.Grid.Cells(1, 4), "30");
    EXPECT_EQ(f.Grid.Cells(0, 4), "4");
    f.Grid.DeleteRowByUser(1);
    EXPECT_EQ(f.Grid.Objects(0, 2), &points[1]);
    EXPECT_EQ(f.Grid.Cells(1, 1), "");
    EXPECT_EQ(f.Grid.Cells(1, 3), "30");
}

TEST(DataGridModel, RowsAreDeletedOnlyWhereAllowed)
{
    GridFixture f;
    QSignalSpy deleted(&f.Grid, &TDataGridModel::RowDeleted);
    f.Grid.CanDeleteRow = [](int row) { return row != 2; };
    EXPECT_FALSE(f.Grid.DeleteRowByUser(2));
    EXPECT_FALSE(f.Grid.DeleteRowByUser(0));
    EXPECT_TRUE(f.Grid.DeleteRowByUser(3));
    EXPECT_EQ(f.Grid.RowCountAll(), 5);
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted[0][0].toInt(), 3);
}

TEST(DataGridModel, ControlsToggleAndRadioButtonsExcludeEachOther)
{
    GridFixture f;
    QSignalSpy clicks(&f.Grid, &TDataGridModel::ControlClicked);
    for (int row = 1; row <= 3; ++row)
        f.Grid.AddRadioButton(0, row, row == 1);
    f.Grid.AddCheckBox(3, 2, false);
    f.Grid.ClickControl(0, 3);
    EXPECT_FALSE(f.Grid.Checked(0, 1));
    EXPECT_TRUE(f.Grid.Checked(0, 3));
    f.Grid.ClickControl(3, 2);
    EXPECT_TRUE(f.Grid.Checked(3, 2));
    f.Grid.ClickControl(3, 2);
    EXPECT_FALSE(f.Grid.Checked(3, 2));
    f.Grid.ClickControl(2, 2); // no control: nothing
    ASSERT_EQ(clicks.count(), 3);
    EXPECT_EQ(clicks[0][1].toInt(), 3);
    EXPECT_TRUE(clicks[0][2].toBool());
    // A cell with a control takes no typed text.
    EXPECT_FALSE(f.Grid.EditCell(3, 2, "x"));
}

TEST(DataGridModel, AComboChoiceStoresTheItemAndReportsItsIndex)
{
    GridFixture f;
    f.Grid.GetEditorType = [](int col, int) {
        return col == 2 ? TGridEditor{TGridEditor::ComboList, {"Fully", "Partially"}} : TGridEditor{};
    };
    QSignalSpy combo(&f.Grid, &TDataGridModel::ComboChanged);
    f.Grid.ChooseComboItem(2, 1, 1);
    f.Grid.ChooseComboItem(2, 1, 5); // no such item
    EXPECT_EQ(f.Grid.Cells(2, 1), "Partially");
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo[0][2].toInt(), 1);
    EXPECT_EQ(f.Changes.size(), 1u);
}

TEST(DataGridModel, MergesFollowInsertedRowsAndCopyGivesTabbedLines)
{
    GridFixture f;
    f.Grid.MergeCells(0, 4, 4, 1);
    f.Grid.InsertRows(2, 1);
    EXPECT_EQ(f.Grid.MergeAt(2, 5), (TGridRect{0, 5, 3, 5}));
    EXPECT_TRUE(f.Grid.MergeAt(2, 4).IsEmpty());
    f.Grid.SetCells(1, 1, "a");
    f.Grid.SetCells(3, 2, "c");
    EXPECT_EQ(f.Grid.CopyText({1, 1, 3, 2}), "a\t\t\n\t\tc");
    // The empty rows below the data, kept for typing, are not copied; an
    // empty row between data rows is.
    f.Grid.SetCells(1, 3, "");
    f.Grid.SetCells(2, 4, "d");
    EXPECT_EQ(f.Grid.CopyText({1, 1, 3, f.Grid.RowCountAll() - 1}), "a\t\t\n\t\tc\n\t\t\n\td\t");
}

// --- The view -------------------------------------------------------------------

TEST(DataGridView, KeysCopyPasteClearAndAppendRows)
{
    TDataGrid grid;
    TDataGridModel &m = grid.Grid();
    m.SetColCount(3);
    m.SetRowCount(3);
    m.NumberRows();
    grid.AppendOnEnter = true;
    std::vector<TGridRect> changes;
    QObject::connect(&m, &TDataGridModel::CellsChanged, [&](const TGridRect &r) { changes.push_back(r); });
    QSignalSpy added(&m, &TDataGridModel::RowAdded);
    grid.resize(400, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

    QApplication::clipboard()->setText("1\t2\n3\t4\n");
    grid.SetCurrent(1, 1);
    QTest::keySequence(&grid, QKeySequence::Paste);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], (TGridRect{1, 1, 2, 2}));
    EXPECT_EQ(m.Cells(2, 2), "4");
    // A paste keeps the current cell.
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);

    grid.selectAll();
    QTest::keySequence(&grid, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), "1\t2\n3\t4");
    QTest::keyClick(&grid, Qt::Key_Delete);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1], (TGridRect{1, 1, 2, 2}));
    EXPECT_EQ(m.Cells(1, 1), "");

    // Enter on the last row appends one and moves there.
    grid.SetCurrent(1, 2);
    QTest::keyClick(&grid, Qt::Key_Return);
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(m.RowCountAll(), 4);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(m.Cells(0, 3), "3");

    // Typing edits the cell; Enter commits it, reports it and moves down.
    QTest::keyClicks(&grid, "5");
    auto *editor = grid.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits through the queue
    EXPECT_EQ(m.Cells(1, 3), "5");
    EXPECT_EQ(changes.back(), (TGridRect{1, 3, 1, 3}));
}

TEST(DataGridView, LinksInCellsAndHeadersReportTheirTarget)
{
    TDataGrid grid;
    TDataGridModel &m = grid.Grid();
    m.SetColCount(3);
    m.SetRowCount(3);
    m.SetCells(1, 0, R"(<a href="global">Trend [m]</a>)");
    m.SetCells(1, 2, R"(<a href="createwell">Click here to create a new well</a>)");
    m.MergeCells(0, 2, 3, 1);
    grid.SetColWidth(1, 150);
    grid.resize(400, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy anchors(&grid, &TDataGrid::AnchorClicked);

    const QRect cell = grid.visualRect(m.IndexOf(1, 2));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(12, cell.height() / 2));
    QWidget *header = grid.horizontalHeader()->viewport();
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(12, 11));
    ASSERT_EQ(anchors.count(), 2);
    EXPECT_EQ(anchors[0][2].toString(), "createwell");
    EXPECT_EQ(anchors[0][1].toInt(), 2);
    EXPECT_EQ(anchors[1][2].toString(), "global");
    EXPECT_EQ(anchors[1][1].toInt(), 0);
}

TEST(DataGridView, TwoFixedRowsWithMergedHeadersFitTheirTexts)
{
    TDataGrid grid;
    TDataGridModel &m = grid.Grid();
    m.SetColCount(5);
    m.SetFixedRows(2);
    m.SetRowCount(5);
    m.SetCells(0, 0, "Step");
    m.MergeCells(0, 0, 1, 2);
    m.SetCells(1, 0, "Gauge Pressure [bar]");
    m.MergeCells(1, 0, 1, 2);
    m.SetCells(2, 0, "Flow Meter Readings [l]");
    m.MergeCells(2, 0, 3, 1);
    for (int col = 2; col <= 4; ++col)
        m.SetCells(col, 1, QString::number(col - 1));
    m.NumberRows();
    m.SetCells(2, 2, "1.5");
    grid.SetColWidth(1, 60);
    grid.resize(500, 250);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const int oneRow = grid.horizontalHeader()->height() / 2;
    grid.FitHeaderToContents();
    QCoreApplication::processEvents();
    // "Gauge Pressure [bar]" wraps in its narrow column: the header grows.
    EXPECT_GT(grid.horizontalHeader()->height(), 2 * oneRow);
    EXPECT_EQ(m.Cells(0, 3), "2");
    EXPECT_EQ(grid.Grid().IndexOf(2, 2).row(), 0);
}

// A heading wraps between words only: a word or a unit wider than its
// column widens the column, in a narrow column as in a narrower one.
TEST(DataGridView, AHeadingWordOrUnitWiderThanItsColumnWidensIt)
{
    for (const int narrow : {12, 40}) {
        SCOPED_TRACE(narrow);
        TDataGrid grid;
        TDataGridModel &m = grid.Grid();
        m.SetColCount(3);
        m.SetFixedRows(1);
        m.SetRowCount(3);
        m.SetCells(1, 0, "Average Flow Rate [l/(s m)]");
        m.SetCells(2, 0, "Durchschnittliche Durchflussrate [l/s]");
        grid.SetColWidth(1, narrow);
        grid.SetColWidth(2, narrow);
        grid.resize(500, 250);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.FitHeaderToContents();
        QCoreApplication::processEvents();
        const QFontMetrics fm = grid.fontMetrics();
        for (const auto &[col, word] : {std::pair{1, "[l/(s m)]"}, {1, "Average"}, {2, "Durchschnittliche"}})
            EXPECT_GE(grid.ColWidth(col), fm.horizontalAdvance(QString::fromUtf8(word))) << word;
    }
}

// A grid of a data series takes pasted lines as Import reads a text file:
// tab-, semicolon- (with a decimal comma) or blank-separated.
TEST(DataGridModel, ASeriesGridSplitsPastedLinesAsImportDoes)
{
    const struct {
        const char *Name, *Text, *X, *Y;
    } cases[] = {
        {"tabs", "1.5\t2.25\n", "1.5", "2.25"},
        {"blanks", "  1.5   2.25 \n", "1.5", "2.25"},
        {"semicolons with a decimal comma", "1,5;2,25\n", "1.5", "2.25"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        GridFixture f;
        f.Grid.PasteSplitsLikeImport = true;
        f.Grid.Paste(c.Text, 1, 1);
        EXPECT_EQ(f.Grid.Cells(1, 1), c.X);
        EXPECT_EQ(f.Grid.Cells(2, 1), c.Y);
    }
    // Other grids keep a blank-separated line in one cell.
    GridFixture f;
    f.Grid.Paste("1.5 2.25", 1, 1);
    EXPECT_EQ(f.Grid.Cells(1, 1), "1.5 2.25");
}
