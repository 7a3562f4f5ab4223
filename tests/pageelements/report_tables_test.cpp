#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include <QRegularExpression>

#include "canvas/recording_canvas.h"
#include "pageelements/report_tables.h"
#include "support/temp_settings.h"
#include "support/recorded_drawing.h"

// The tables print at the report font size minus 1 (8 pt): on the recording
// canvas 28 units high and 14 wide per character.

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Values below 1, so that their integer part "0" is told apart from the
// row numbers: 0.5 in column 0, 0.51 in column 1, ...
TMtx Values(int rows, int cols)
{
    TMtx m(rows, cols);
    for (int c = 0; c < cols; ++c)
        m.col(c).setConstant(0.5 + c / 100.0);
    return m;
}

} // namespace

class ReportTableTest : public ::testing::Test {
protected:
    TempSettings settings;
    TRecordingCanvas canvas;
};

TEST_F(ReportTableTest, DataTableBlocksAndRows)
{
    // Row height 4 + 4 + 28 = 36, heading 2 × 36 - 8 = 64: a height of 424
    // holds 10 rows per block.
    const TMtx m = Values(30, 1);
    struct Case {
        int start, end, columns;
        QStringList numbers;
    };
    QStringList first20, first5;
    for (int i = 1; i <= 20; ++i)
        first20 << QString::number(i);
    for (int i = 1; i <= 5; ++i)
        first5 << QString::number(i);
    const Case cases[] = {{0, 24, 2, first20}, {0, 4, 2, first5}};
    for (const Case &c : cases) {
        canvas.Clear();
        TDataTable t;
        t.SetHeight(424);
        t.SetDataMtx(&m);
        t.Header() << "Time";
        t.SetDataColumns(c.columns);
        t.SetRangeStart(c.start);
        t.SetRangeEnd(c.end);
        EXPECT_EQ(t.GetRows(canvas), 10);
        EXPECT_EQ(t.Draw(canvas), 0);
        QStringList numbers;
        for (const QString &text : canvas.Texts())
            if (text != "0" && !text.startsWith('.') && text != "Time")
                numbers << text;
        EXPECT_EQ(numbers, c.numbers);
    }
}

TEST_F(ReportTableTest, DataTableColumnWidthIsLimitedTo300)
{
    const TMtx m = Values(3, 3);
    TDataTable t;
    t.SetLeft(100);
    t.SetHeight(424);
    t.SetDataMtx(&m);
    t.Header() << "Time" << "Level" << "Flow";
    t.SetRangeEnd(2);
    t.Draw(canvas);
    // Row-number column 2 × 15 + 5 × 14 = 100; (1800 - 100) div 3 = 566 → 300.
    EXPECT_EQ(VerticalLineXs(canvas), (QList<int>{200, 500, 800, 1100}));
    // Values stand on their decimal separator in the middle of the column.
    EXPECT_EQ(TextAt(canvas, ".5"), QPoint(200 + 150, 64 + 4));
    EXPECT_EQ(TextAt(canvas, ".51"), QPoint(200 + 300 + 150, 64 + 4));
}

TEST_F(ReportTableTest, DataTableHeadingThatWrapsPushesTheRowsDown)
{
    // Three blocks of two columns: 250 wide, so "Atmospheric Pressure" (280)
    // wraps and the heading takes three lines, 3 × 28 + 8 = 92 high.
    const TMtx m = Values(3, 2);
    TDataTable t;
    t.SetHeight(424);
    t.SetDataMtx(&m);
    t.Header() << "Time\r\n[s]" << "Atmospheric Pressure\r\n[hPa]";
    t.SetDataColumns(3);
    t.SetRangeEnd(2);
    EXPECT_EQ(t.HeadingHeight(canvas), 92);
    EXPECT_EQ(t.GetRows(canvas), (424 - 92) / 36);
    t.Draw(canvas);
    const QPoint unit = TextAt(canvas, "[hPa]");
    ASSERT_NE(unit, QPoint(-1, -1));
    EXPECT_GE(TextAt(canvas, "1").y(), unit.y() + 28) << "row 1 below the heading's last line";
}

TEST_F(ReportTableTest, DataTableWithoutRoomKeepsOneRowPerBlock)
{
    TDataTable t;
    t.SetHeight(10);
    EXPECT_EQ(t.GetRows(canvas), 1);
}

TEST_F(ReportTableTest, ResultsTableColumnWidths)
{
    struct Case {
        bool autosize;
        int columns; // label column included
        int width;
    };
    const Case cases[] = {{true, 8, 200}, {true, 3, 300}, {true, 20, 100}, {true, 1, 300}, {false, 8, 300}};
    for (const Case &c : cases) {
        TResultsTable t;
        t.SetAutosizeColWidth(c.autosize);
        for (int i = 0; i < c.columns * 2; ++i)
            t.Header() << "h";
        EXPECT_EQ(t.ColWidth(), c.width) << c.columns;
    }
    // A table of the label column alone draws without dividing by zero.
    TResultsTable t;
    t.SetAutosizeColWidth(true);
    t.Header() << "Observation Well" << "";
    t.Data() << "OW1";
    EXPECT_GT(t.Draw(canvas), 0);
}

TEST_F(ReportTableTest, ResultsTableLayoutDistanceAndAverage)
{
    TMtx m(3, 2);
    m << 1.5e-3, 120.0, //
        2.5e-3, 0.0,    //
        2.0e-3, 60.0;
    TResultsTable t;
    t.SetLeft(100);
    t.SetTop(1000);
    t.SetAutosizeColWidth(true);
    t.Header() << "Observation Well" << "" << "Transmissivity" << "[m\u00B2/s]" << "Radial" << "[m]";
    t.Data() << "OW1" << "OW2" << "Average";
    t.SetDataMtx(&m);
    t.DisplayMasks = {{"0.00E-0"}, {"0.0"}};
    t.SetLastColIsDistance(true);
    t.SetLastRowIsAverage(true);
    t.SetMethodDescription("Calculation using THEIS");
    const int total = t.Draw(canvas);

    // rh = 28 + 2 × 10 = 48; the two heading lines fit in one line each, so
    // sum = 96 and hb = 96 + 48 + 10 = 154; total = 96 + 4 × 48 + 10.
    const int rh = 48, hb = 154, cw = 300, L = 100, T = 1000;
    EXPECT_EQ(total, 96 + 4 * rh + 10);
    EXPECT_EQ(TextAt(canvas, "Calculation using THEIS"), QPoint(L + 15, T + 10));
    EXPECT_EQ(TextAt(canvas, "Transmissivity"), QPoint(L + 15 + 400, T + 10 + rh));
    EXPECT_EQ(TextAt(canvas, "[m\u00B2/s]"), QPoint(L + 15 + 400, T + 10 + 2 * rh));
    EXPECT_EQ(TextAt(canvas, "OW2"), QPoint(L + 15, T + hb + rh + 10));
    // Row 0 with its own mask, row 1 with its fixed mask, row 2 with the default.
    // A number with an exponent stands centred in its row, the exponent
    // (a third of 19 above it) inside the row's lines: 2 + 6 + (44 - 34) / 2.
    EXPECT_EQ(TextAt(canvas, "1.50 \u00D7 10"), QPoint(L + 15 + 400, T + hb + 13));
    EXPECT_EQ(TextAt(canvas, "0.0"), QPoint(L + 15 + 400, T + hb + rh + 10));
    EXPECT_TRUE(canvas.Texts().contains("2.00 \u00D7 10"));
    // The distance: 120 drawn, 0 empty, none in the average row.
    EXPECT_EQ(TextAt(canvas, "120.0"), QPoint(L + 15 + 400 + cw, T + hb + 10));
    EXPECT_FALSE(canvas.Texts().contains("60.0"));
    EXPECT_FALSE(canvas.Texts().contains("0.0") && TextAt(canvas, "0.0").x() == L + 15 + 400 + cw);
    // Frame and column rules.
    const auto frame = canvas.CallsOf(TCanvasOp::Polygon);
    ASSERT_EQ(frame.size(), 1);
    EXPECT_EQ(frame[0].Points, (QVector<QPoint>{{L, T}, {L + 1799, T}, {L + 1799, T + total}, {L, T + total}}));
    EXPECT_EQ(VerticalLineXs(canvas), (QList<int>{L + 400, L + 700, L + 1000}));
}

TEST_F(ReportTableTest, ResultsTableHeadingOfTwoLinesRaisesItsLine)
{
    TResultsTable t;
    t.SetAutosizeColWidth(true);
    // 20 columns: 100 wide, 70 for text = 5 characters; "Storage coefficient" wraps to two lines.
    for (int i = 0; i < 20; ++i)
        t.Header() << (i == 1 ? "Storage coefficient" : "S") << "";
    t.Data() << "OW1";
    const int total = t.Draw(canvas);
    // Heading line 0: 2 × 28 + 2 × 10 = 76 instead of 48; line 1 stays 48.
    EXPECT_EQ(total, 76 + 48 + 2 * 48 + 10);
}

TEST_F(ReportTableTest, WellsTableColumns)
{
    const QStringList numbers{"#", "1", "2", "x", "y"}, names{"Name", "PW1", "OW1", "x", "y"},
        depths{"Depth", "10", "12", "x", "y"};
    struct Case {
        bool firstColNumbers;
        QList<const QStringList *> lists;
        QList<int> rules; // x of the column rules
    };
    const Case cases[] = {
        {true, {&numbers, &names, &depths}, {70, 420}},
        {false, {&names, &depths}, {350}},
        {true, {&numbers}, {}},
        {false, {&names}, {}},
    };
    for (const Case &c : cases) {
        canvas.Clear();
        TWellsTable t;
        t.ColStrings = c.lists;
        t.SetFirstColNumbers(c.firstColNumbers);
        t.SetRangeStart(0);
        t.SetRangeEnd(10);
        EXPECT_EQ(t.Draw(canvas), 55);
        QList<int> xs = VerticalLineXs(canvas);
        EXPECT_EQ(xs, c.rules);
        // Heading and two rows; the last two entries are never drawn.
        EXPECT_EQ(t.Height(), 3 * 55);
        EXPECT_FALSE(canvas.Texts().contains("x"));
    }

    // A heading wider than the numbers' 7 mm widens their column to its
    // longest word, which stays whole; the others share the rest.
    const QStringList bores{"Test bore", "1", "2", "x", "y"};
    canvas.Clear();
    TWellsTable t;
    t.ColStrings = {&bores, &names, &depths};
    t.SetFirstColNumbers(true);
    t.SetRangeStart(0);
    t.SetRangeEnd(10);
    t.Draw(canvas);
    const int first = canvas.TextWidth("Test") + 2 * t.tx;
    ASSERT_GT(first, 70);
    const QList<int> xs = VerticalLineXs(canvas);
    ASSERT_EQ(xs.size(), 2);
    EXPECT_GE(xs[0], first);
    EXPECT_LE(xs[0], first + 2);
    // The names' column keeps about its 35 mm; the others give up what the
    // first takes beyond 7 mm in proportion.
    EXPECT_NEAR(xs[1] - xs[0], 350, 2);
    EXPECT_TRUE(canvas.Texts().contains("Test") && canvas.Texts().contains("bore")) << "broken between words only";
}

TEST_F(ReportTableTest, SummaryTableAverageRow)
{
    struct Case {
        bool option;
        int analyses, rangeStart, rangeEnd;
        bool average;
        int height; // of the frame: the heading and the page's analyses
    };
    const Case cases[] = {
        {true, 3, 0, 24, true, 4 * 60},
        {false, 3, 0, 24, false, 4 * 60},
        {true, 1, 0, 24, false, 2 * 60},
        // 24 analyses fill the page exactly with the heading (list rows 0 to
        // 24): the average is list row 25, the first of the next page, and
        // stands there alone.
        {true, 24, 0, 24, false, 25 * 60},
        {true, 24, 25, 49, true, 0},
        // A second page of analyses 25 to 49 (list rows 25 to 49): the last
        // of them is list row 49, no further row.
        {true, 60, 25, 49, false, 25 * 60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 analyses, list rows %2 to %3")
                         .arg(c.analyses)
                         .arg(c.rangeStart)
                         .arg(c.rangeEnd)
                         .toStdString());
        canvas.Clear();
        AnalysesAverage = c.option;
        QStringList names{"Analysis"}, heading{"T"};
        for (int i = 1; i <= c.analyses; ++i)
            names << QStringLiteral("A%1").arg(i);
        TMtx m(c.analyses, 1);
        for (int i = 0; i < c.analyses; ++i)
            m(i, 0) = i % 2 ? 2e-3 : 4e-3;
        TAnalysisSumTable t;
        t.SetFirstColNumbers(false);
        t.ColStrings = {&names, &heading};
        t.SetDataMtx(&m);
        t.SetRangeStart(c.rangeStart);
        t.SetRangeEnd(c.rangeEnd);
        EXPECT_EQ(t.Draw(canvas), 60);
        EXPECT_EQ(canvas.Texts().contains("Average"), c.average);
        EXPECT_EQ(m.rows(), c.analyses + (c.average ? 1 : 0));
        // The frame covers the heading and the page's analyses; the average
        // lies below it.
        EXPECT_EQ(t.Height(), c.height);
        if (c.average) {
            const QPoint at = TextAt(canvas, "Average");
            EXPECT_EQ(at.y(), c.height + t.ty);
            // The mean of 4e-3 and 2e-3 (alternating): 3e-3 for an even count.
            if (c.analyses % 2 == 0) {
                EXPECT_DOUBLE_EQ(m(c.analyses, 0), 3e-3);
            }
        }
        // Every number drawn belongs to an analysis of the page's list rows
        // (or to the average): none of the next page's stands below them.
        const QStringList texts = canvas.Texts();
        const auto numbers = std::count_if(texts.begin(), texts.end(),
                                           [](const QString &text) { return text.contains(u'\u00D7'); });
        const int pageRows = std::max(0, std::min(c.analyses, c.rangeEnd) - std::max(c.rangeStart, 1) + 1);
        EXPECT_EQ(numbers, pageRows + (c.average ? 1 : 0));
    }
}

TEST_F(ReportTableTest, SummaryTableLeavesEmptyAndNonPositiveCells)
{
    QStringList names{"Analysis", "A1", "A2", "A3"}, heading{"T"};
    TMtx m(3, 1);
    m << 2e-3, NaN, -1;
    TAnalysisSumTable t;
    t.SetFirstColNumbers(false);
    t.ColStrings = {&names, &heading};
    t.SetDataMtx(&m);
    t.SetRangeEnd(24);
    t.Draw(canvas);
    int numbers = 0;
    for (const QString &text : canvas.Texts())
        numbers += text.contains("\u00D7") ? 1 : 0;
    EXPECT_EQ(numbers, 1);
}

// A results table with German headings and five value columns on paper as
// narrow as A5 portrait: where its columns, each as wide as its longest
// word or value, do not fit at the table font, the table is set smaller,
// down to 6 pt (21 units, 0.1 mm), and where even 6 pt is too wide, its
// value columns are drawn in blocks one below the other, each with the
// wells' column; no heading, number or raised exponent is set below 6 pt
// (an exponent below two thirds of it), none is cut, every value is shown
// once and the height returned covers every block.
TEST_F(ReportTableTest, ResultsTableTooWideIsSetSmallerThenSplitIntoBlocks)
{
    constexpr int SixPoints = 21;
    TMtx m(2, 5);
    m << 1.28e2, 5.03e-4, 1.66e4, 8.52e0, 40.0, //
        1.31e2, 4.97e-4, 1.71e4, 8.61e0, 85.0;
    struct Case {
        const char *name;
        int fontSize, width;
        bool smaller, blocks;
    };
    const Case cases[] = {
        {"A4 at the default font", 9, 1700, false, false},
        {"A5 at the default font", 9, 1180, true, false},
        {"A5 at the largest font", 14, 800, true, true},
    };
    canvas.PrintedFontMetrics = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReportFontSize = c.fontSize;
        canvas.Clear();
        TResultsTable t;
        t.SetLeft(100);
        t.SetTop(1000);
        t.SetWidth(c.width);
        t.SetAutosizeColWidth(true);
        t.Header() << "Beobachtungsbrunnen" << "" << "Transmissivität" << "[m²/d]" << "Speicherkoeffizient" << ""
                   << "Hydr. Widerstand" << "[min]" << "Durchlässigkeitsbeiwert" << "[m/d]"
                   << "Radialer Abstand zum Förderbrunnen" << "[m]";
        t.Data() << "B 7a" << "B 7b";
        t.SetDataMtx(&m);
        t.SetLastColIsDistance(true);
        t.SetMethodDescription("Berechnung nach Hantush");
        const int total = t.Draw(canvas);
        const QList<TCanvasCall> texts = canvas.CallsOf(TCanvasOp::Text);
        int smallest = std::numeric_limits<int>::max(), bottom = 1000;
        for (const TCanvasCall &call : texts) {
            const bool exponent = QRegularExpression("^[-−]?\\d{1,2}$").match(call.Text).hasMatch();
            EXPECT_GE(std::abs(call.Font.Height), exponent ? SixPoints * 2 / 3 : SixPoints) << call.Text.toStdString();
            EXPECT_FALSE(call.Text.contains(QChar(0x2026))) << call.Text.toStdString();
            if (!exponent)
                smallest = std::min(smallest, std::abs(call.Font.Height));
            bottom = std::max(bottom, call.DeviceBox.Bottom);
        }
        // The table font (one point below the report font) or smaller.
        EXPECT_EQ(smallest < qRound((c.fontSize - 1) * 254.0 / 72), c.smaller) << smallest;
        const qsizetype labels = std::count_if(texts.begin(), texts.end(), [](const TCanvasCall &call) {
            return call.Text == "B 7a";
        });
        EXPECT_EQ(labels > 1, c.blocks) << labels << " copies of the first well";
        for (const char *value : {"1.28 × 10", "5.03 × 10", "1.66 × 10", "8.52 × 10", "40.0", "85.0"})
            EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                    [value](const TCanvasCall &call) { return call.Text == value; }),
                      1)
                << value;
        EXPECT_LE(bottom, 1000 + total) << "a text below the height the table answers";
    }
}

// Wells of names 60 characters long on a wide page (Legal landscape) with
// every column: the names' column takes what its names need from the
// columns of short numbers, and each name stands whole on one line at the
// table's font.
TEST_F(ReportTableTest, WellsTableGivesTheColumnsWidthsByTheirContent)
{
    canvas.PrintedFontMetrics = true;
    const QString long1 = "PW 1 Unterwasser meadow, north bank of the old mill race, ea",
                  long2 = "OW 1 Unterwasser meadow, north bank of the old mill race, we";
    ASSERT_EQ(long1.size(), 60);
    const QStringList numbers{"#", "1", "2", "x", "y"}, names{"Name", long1, long2, "x", "y"};
    QStringList value{"Altitude [m]", "312.5", "310.25", "x", "y"};
    QList<const QStringList *> lists{&numbers, &names};
    for (int c = 0; c < 10; ++c)
        lists << &value;
    TWellsTable t;
    t.ColStrings = lists;
    t.SetFirstColNumbers(true);
    t.SetLeft(200);
    t.SetWidth(3356);
    t.SetRangeStart(0);
    t.SetRangeEnd(10);
    t.Draw(canvas);
    const TCanvasCall *shown = nullptr;
    for (const TCanvasCall &call : canvas.CallsOf(TCanvasOp::Text))
        if (call.Text == long1)
            shown = &call;
    ASSERT_NE(shown, nullptr) << "the name is not on one line: " << canvas.Texts().join(" | ").toStdString();
    const TCanvasCall &number = canvas.CallsOf(TCanvasOp::Text)[canvas.Texts().indexOf("312.5")];
    EXPECT_EQ(shown->Font.Height, number.Font.Height) << "the name is set smaller than the numbers";
}
