#include <gtest/gtest.h>

#include <cmath>

#include "app/startup.h"
#include "datapages/data_page_logic.h"
#include "datapages/grid_cell_field.h"
#include "model/data_correction.h"
#include "model/data_filter.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/water_level.h"
#include "model/well.h"
#include "analysis/pumptest.h"

namespace {

class DataPageLogic : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }
};

struct ConversionCase {
    const char *Name;
    TCoordinateSystem System;
    double Datum, Static;
    double Stored, Shown;       // a level stored and as shown
    double StaticShown;         // the static level as its edit shows it
};

} // namespace

TEST_F(DataPageLogic, LevelsConvertBothWaysInEveryReferenceSystem)
{
    // Independent values: elevation = datum − depth, drawdown = depth − static.
    const ConversionCase cases[] = {
        {"TOC", csDefault, NaN, 1.5, 2.5, 2.5, 1.5},
        {"AMSL", csSealevel, 100, 1.5, 2.5, 97.5, 98.5},
        {"Bench", csBenchmark, 101.25, 1.5, 2.5, 98.75, 99.75},
        {"Drawdown", csDrawdown, NaN, 1.5, 4, 2.5, 1.5},
    };
    for (const ConversionCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TLevelReference ref{c.System, c.Datum, c.Static};
        EXPECT_DOUBLE_EQ(ref.Shown(c.Stored), c.Shown);
        EXPECT_DOUBLE_EQ(ref.Stored(c.Shown), c.Stored);
        EXPECT_DOUBLE_EQ(ref.ShownStatic(c.Static), c.StaticShown);
        EXPECT_DOUBLE_EQ(ref.StoredStatic(c.StaticShown), c.Static);
        EXPECT_TRUE(ref.Usable());
    }
    // The worked example: a well at 100 m, a stored level of 2.5 shows 97.5,
    // typing 97 stores 3.
    TWell well;
    well.SetAltitude(100);
    const TLevelReference amsl = LevelReference(csSealevel, &well, 0, Units::m);
    EXPECT_DOUBLE_EQ(amsl.Shown(2.5), 97.5);
    EXPECT_DOUBLE_EQ(amsl.Stored(97), 3);
    // The altitude is converted from metres into the test's unit.
    EXPECT_DOUBLE_EQ(LevelReference(csSealevel, &well, 0, Units::cm).Shown(250), 9750);
}

TEST_F(DataPageLogic, ElevationsNeedTheWellsDatum)
{
    TWell well; // altitudes missing
    EXPECT_FALSE(ReferenceAvailable(&well, csSealevel));
    EXPECT_FALSE(ReferenceAvailable(&well, csBenchmark));
    EXPECT_FALSE(ReferenceAvailable(nullptr, csSealevel));
    EXPECT_TRUE(ReferenceAvailable(nullptr, csDefault));
    EXPECT_TRUE(ReferenceAvailable(&well, csDrawdown));
    EXPECT_FALSE(LevelReference(csSealevel, &well, 0, Units::m).Usable());
    well.SetName(QStringLiteral("B1"));
    EXPECT_TRUE(MissingDatumMessage(&well, csSealevel).startsWith(QStringLiteral("There is no amsl value for B1.")));
    EXPECT_TRUE(MissingDatumMessage(&well, csBenchmark).startsWith(QStringLiteral("There is no benchmark value for B1.")));
    well.SetBenchmarkAlt(12);
    EXPECT_TRUE(ReferenceAvailable(&well, csBenchmark));
    EXPECT_FALSE(ReferenceAvailable(&well, csSealevel));
}

TEST_F(DataPageLogic, GridTextsAndNumbers)
{
    EXPECT_EQ(GridNumberText(NaN), QString());
    EXPECT_EQ(GridMatrixText(NaN), QString());
    EXPECT_EQ(GridNumberText(1.0 / 3), QStringLiteral("0.333333333333333"));
    EXPECT_EQ(GridMatrixText(1.0 / 3), QStringLiteral("0.3333"));
    EXPECT_EQ(GridMatrixText(2), QStringLiteral("2"));
    double v = 7;
    EXPECT_FALSE(ReadGridNumber(QString(), v));
    EXPECT_FALSE(ReadGridNumber(QStringLiteral("  "), v));
    EXPECT_FALSE(ReadGridNumber(QStringLiteral("abc"), v));
    ASSERT_TRUE(ReadGridNumber(QStringLiteral(" 2.5 "), v));
    EXPECT_EQ(v, 2.5);
}

TEST_F(DataPageLogic, RowsMatchTheirPointsUnderTheFilter)
{
    TTimeWaterlevel series;
    for (double t : {1.0, 2.0, 3.0, 4.0})
        series.AddDatapoint(t, t * 10);
    series.AddDatapoint(5, NaN);
    // Rows of a filtered matrix: point 2 left out, a row that matches no
    // point (a value the filter made), then later points.
    TMtx m(4, 2);
    m << 1, 10, 3, 30, 3.5, 99, 5, NaN;
    const std::vector<TDatapoint *> rows = MatchRowsToPoints(series, m);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], series.Point(0));
    EXPECT_EQ(rows[1], series.Point(2));
    // No point: editing the row never changes another point.
    EXPECT_EQ(rows[2], nullptr);
    // Missing levels match missing levels.
    EXPECT_EQ(rows[3], series.Point(4));
}

TEST_F(DataPageLogic, DischargeGridShowsLevelsInTheReferenceSystem)
{
    TDischargeWaterlevel series;
    series.AddDatapoint(0.01, 2.5);
    series.AddDatapoint(0.02, 4);
    // A pair from the step analysis shows seven significant digits.
    series.AddDatapoint(50.1015152320413, 3.0000000000017);
    TDataGridModel grid;
    const TDischargeHeaders units{QStringLiteral("min"), QStringLiteral("m³/s"), QStringLiteral("m")};

    TLevelReference amsl{csSealevel, 100, NaN};
    FillDischargeGridModel(grid, series, &amsl, units);
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.RowCountAll(), 3 + 100 + 1);
    EXPECT_EQ(grid.Cells(1, 3), QStringLiteral("50.10152"));
    EXPECT_EQ(grid.Cells(2, 3), QStringLiteral("97"));
    EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("Q [m³/s]"));
    EXPECT_EQ(grid.Cells(2, 0), QStringLiteral("wl [m]"));
    EXPECT_EQ(grid.Cells(3, 0), QStringLiteral("s [m]"));
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("97.5"));
    // Without a static level the drawdown is missing: empty text.
    EXPECT_EQ(grid.Cells(3, 1), QString());
    EXPECT_EQ(grid.Objects(0, 2), series.Point(1));
    EXPECT_EQ(grid.Objects(0, 4), nullptr);

    TLevelReference drawdown{csDrawdown, NaN, 1};
    FillDischargeGridModel(grid, series, &drawdown, units);
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.Cells(2, 0), QStringLiteral("s [m]"));
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("3"));

    TTimeDischarge rates;
    rates.AddDatapoint(60, 0.005);
    FillDischargeGridModel(grid, rates, nullptr, units);
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("Time [min]"));
    EXPECT_EQ(grid.Cells(2, 0), QStringLiteral("Discharge [m³/s]"));
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("0.005"));
    // Nothing of the former fill is left behind the new rows.
    EXPECT_EQ(grid.Objects(0, 2), nullptr);
    EXPECT_EQ(grid.Cells(2, 2), QString());
}

TEST_F(DataPageLogic, ReadingARowWritesOnlyTheChangedCells)
{
    TDischargeWaterlevel series;
    const double q = 0.1 + 0.2; // shows as 0.3 with 15 digits
    series.AddDatapoint(q, 2.5);
    TDataGridModel grid;
    const TDischargeHeaders units{QStringLiteral("min"), QStringLiteral("l/s"), QStringLiteral("m")};
    TLevelReference amsl{csSealevel, 100, 1};
    FillDischargeGridModel(grid, series, &amsl, units);
    ASSERT_EQ(grid.Cells(1, 1), QStringLiteral("0.3"));

    // Typing a level in the elevation view stores the depth; the rate of
    // the row keeps every digit.
    grid.SetCells(2, 1, QStringLiteral("97"));
    EXPECT_EQ(ReadGridRow(grid, 1, series, &amsl, false, true), TRowReadResult::Updated);
    EXPECT_EQ(series.Point(0)->X(), q);
    EXPECT_DOUBLE_EQ(series.Point(0)->Y(), 3);
    EXPECT_EQ(grid.Cells(3, 1), QStringLiteral("2"));

    // A new row needs both cells.
    grid.SetCells(1, 2, QStringLiteral("0.5"));
    EXPECT_EQ(ReadGridRow(grid, 2, series, &amsl, true, false), TRowReadResult::Unchanged);
    EXPECT_EQ(series.Count(), 1);
    grid.SetCells(2, 2, QStringLiteral("95"));
    EXPECT_EQ(ReadGridRow(grid, 2, series, &amsl, false, true), TRowReadResult::Added);
    ASSERT_EQ(series.Count(), 2);
    EXPECT_EQ(grid.Objects(0, 2), series.Point(1));
    EXPECT_DOUBLE_EQ(series.Point(1)->Y(), 5);

    // An emptied cell removes the point and the row's derived cells.
    grid.SetCells(1, 1, QString());
    EXPECT_EQ(ReadGridRow(grid, 1, series, &amsl, true, false), TRowReadResult::Removed);
    EXPECT_EQ(series.Count(), 1);
    EXPECT_EQ(grid.Objects(0, 1), nullptr);
    EXPECT_EQ(grid.Cells(3, 1), QString());
    // A row that names no point of the series is read as a new row.
    grid.SetObjects(0, 1, &series);
    grid.SetCells(1, 1, QStringLiteral("0.7"));
    EXPECT_EQ(ReadGridRow(grid, 1, series, nullptr, true, true), TRowReadResult::Added);
    EXPECT_EQ(series.Count(), 2);
}

// A text that is no usable number never costs the row its point: it is
// refused, named by its row and column, and the point stays as stored. A
// line whose two cells came in together (a paste) is taken whole or not at
// all: the other cell of a refused line is not stored either.
TEST_F(DataPageLogic, ATextThatDoesNotReadIsRefusedAndThePointStays)
{
    for (const QString &typed : {QStringLiteral("abc"), QStringLiteral("x1"), QStringLiteral("0,25"),
                                QStringLiteral("1e300"), QStringLiteral("NAN")}) {
        SCOPED_TRACE(typed.toStdString());
        TTimeDischarge series;
        series.AddDatapoint(1, 0.23);
        TDataGridModel grid;
        const TDischargeHeaders units{QStringLiteral("min"), QStringLiteral("l/s"), QStringLiteral("m")};
        FillDischargeGridModel(grid, series, nullptr, units);
        // One cell typed: refused, the point keeps its value.
        grid.SetCells(2, 1, typed);
        std::vector<TRefusedCell> refused;
        EXPECT_EQ(ReadGridRow(grid, 1, series, nullptr, false, true, &refused), TRowReadResult::Unchanged);
        ASSERT_EQ(series.Count(), 1);
        EXPECT_EQ(series.Point(0)->Y(), 0.23);
        EXPECT_EQ(grid.Objects(0, 1), series.Point(0));
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].Col, 2);
        EXPECT_EQ(refused[0].Text, typed);
        const QString message =
            RefusedCellsMessage(refused, [&](int col, int row) { return GridCellField(grid, col, row); });
        EXPECT_TRUE(message.startsWith(QStringLiteral("Row 1, Discharge [l/s]: "))) << message.toStdString();
        EXPECT_TRUE(message.contains(typed)) << message.toStdString();

        // A line pasted over the row: neither cell is stored.
        grid.SetCells(1, 1, QStringLiteral("2"));
        grid.SetCells(2, 1, typed);
        refused.clear();
        EXPECT_EQ(ReadGridRow(grid, 1, series, nullptr, true, true, &refused), TRowReadResult::Unchanged);
        ASSERT_EQ(series.Count(), 1);
        EXPECT_EQ(series.Point(0)->X(), 1);
        EXPECT_EQ(series.Point(0)->Y(), 0.23);
        EXPECT_EQ(refused.size(), 1u);

        // A line pasted into a new row, with either cell refused: the row
        // is left empty, nothing of it half taken.
        for (int bad : {1, 2}) {
            grid.SetCells(1, 2, bad == 1 ? typed : QStringLiteral("120"));
            grid.SetCells(2, 2, bad == 2 ? typed : QStringLiteral("0.5"));
            refused.clear();
            EXPECT_EQ(ReadGridRow(grid, 2, series, nullptr, true, true, &refused), TRowReadResult::Unchanged);
            EXPECT_EQ(series.Count(), 1);
            ASSERT_EQ(refused.size(), 1u);
            EXPECT_EQ(refused[0].Col, bad);
            EXPECT_EQ(grid.Cells(1, 2), QString());
            EXPECT_EQ(grid.Cells(2, 2), QString());
        }
        // A time typed alone in a new row waits for its rate.
        grid.SetCells(1, 2, QStringLiteral("120"));
        EXPECT_EQ(ReadGridRow(grid, 2, series, nullptr, true, false), TRowReadResult::Unchanged);
        EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("120"));
    }
}

TEST_F(DataPageLogic, SortingKeepsTheLaterOfEqualTimes)
{
    TTimeDischarge series;
    series.AddDatapoint(20, 1);
    series.AddDatapoint(10, 2);
    series.AddDatapoint(20, 3);
    EXPECT_TRUE(SortAndRemoveDuplicates(series));
    ASSERT_EQ(series.Count(), 2);
    EXPECT_EQ(series.Point(0)->X(), 10);
    EXPECT_EQ(series.Point(1)->Y(), 3);
    EXPECT_FALSE(SortAndRemoveDuplicates(series));
}

TEST_F(DataPageLogic, WaterlevelColumnsFollowReferenceKindAndCorrections)
{
    TProject project(true);
    auto &pt = *project.ActivePT();
    auto *series = pt.WaterlevelList()->ItemAs<TTimeWaterlevel>(0);
    ASSERT_NE(series, nullptr);
    auto headers = [&] {
        QStringList h;
        for (const TWaterlevelColumn &c : WaterlevelColumns(pt, *series, QStringLiteral("m"), QStringLiteral("min")))
            h << c.Header;
        return h;
    };
    pt.SetCoordinateSystem(csDefault);
    EXPECT_EQ(headers(), (QStringList{"Time [min]", "Water Level [m]", "Drawdown [m]"}));
    pt.SetCoordinateSystem(csDrawdown);
    EXPECT_EQ(headers(), (QStringList{"Time [min]", "Drawdown [m]"}));

    pt.SetCoordinateSystem(csDefault);
    auto *global = new TDataCorrection;
    global->SetName(QStringLiteral("Trend"));
    pt.GlobalCorrections()->Add(global);
    auto *own = new TDataCorrection;
    own->SetName(QStringLiteral("Shift"));
    series->Corrections()->Add(own);
    const std::vector<TWaterlevelColumn> cols = WaterlevelColumns(pt, *series, QStringLiteral("m"), QStringLiteral("min"));
    // With column 0: 4 + 1 + 1 + 1 = 7 columns.
    ASSERT_EQ(cols.size() + 1, 7u);
    EXPECT_EQ(cols[3].Correction, global);
    EXPECT_TRUE(cols[3].Header.contains(QStringLiteral("href=\"global\">Trend [m]</a>")));
    EXPECT_TRUE(cols[3].Header.contains(QStringLiteral("href=\"delete\"")));
    EXPECT_EQ(cols[4].Correction, own);
    EXPECT_TRUE(cols[4].Header.contains(QStringLiteral("href=\"local\">Shift [m]</a>")));
    EXPECT_EQ(cols[5].Header, QStringLiteral("Corrected drawdown used in analysis [m]"));
    EXPECT_EQ(cols[5].Correction, nullptr);
}

TEST_F(DataPageLogic, WaterlevelGridShowsTheMatrixInTheReferenceSystem)
{
    TMtx m(2, 3);
    m << 1, 2.5, 1.5, 2, 3.25, 2.25;
    const TMtx toc = WaterlevelGridValues(m, {csDefault, NaN, 1});
    EXPECT_EQ(toc, m);
    const TMtx amsl = WaterlevelGridValues(m, {csSealevel, 100, 1});
    EXPECT_DOUBLE_EQ(amsl(1, 1), 96.75);
    EXPECT_DOUBLE_EQ(amsl(1, 2), 2.25);
    // The drawdown view leaves the stored level out.
    const TMtx dd = WaterlevelGridValues(m, {csDrawdown, NaN, 1});
    ASSERT_EQ(dd.cols(), 2);
    EXPECT_DOUBLE_EQ(dd(0, 1), 1.5);
    EXPECT_DOUBLE_EQ(dd(1, 0), 2);
}

TEST_F(DataPageLogic, WaterlevelMenuActionsFollowPageRowAndCells)
{
    struct Case {
        const char *Name;
        bool Page;
        int Row;
        TCoordinateSystem System;
        const char *Cell1, *Cell2;
        bool Static, Start, Shift;
    } cases[] = {
        {"other grid", false, 1, csDefault, "10", "2.5", false, false, false},
        {"header row", true, 0, csDefault, "10", "2.5", false, false, true},
        {"data row", true, 3, csDefault, "10", "2.5", true, true, true},
        {"drawdown view", true, 3, csDrawdown, "10", "2.5", false, true, true},
        {"empty row", true, 5, csSealevel, "", "x", false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const TWaterlevelMenuState s = WaterlevelMenuState(c.Page, c.Row, c.System, QString::fromUtf8(c.Cell1),
                                                           QString::fromUtf8(c.Cell2), QStringLiteral("m"),
                                                           QStringLiteral("min"));
        EXPECT_EQ(s.SetStaticVisible, c.Static);
        EXPECT_EQ(s.SetStartVisible, c.Start);
        EXPECT_EQ(s.TimeShiftVisible, c.Shift);
    }
    const TWaterlevelMenuState s =
        WaterlevelMenuState(true, 1, csDefault, "10", "2.5", QStringLiteral("m"), QStringLiteral("min"));
    EXPECT_EQ(s.SetStaticCaption, QStringLiteral("Set 2.5 m as static water level"));
    EXPECT_EQ(s.SetStartCaption, QStringLiteral("Set 10 min as start time (deletes prior data points)"));
}

// A paste over many rows is read back as one change: a line emptied
// removes its point, a changed line changes its point, a line pasted with
// the text it showed leaves its point alone, and the other points keep
// their rows.
TEST_F(DataPageLogic, APastedBlockIsReadBackAsOneChange)
{
    TDatalist series;
    for (int t = 1; t <= 6; ++t)
        series.AddDatapoint(t, 10 * t);
    TDataGridModel grid;
    const TDischargeHeaders units{QStringLiteral("min"), QStringLiteral("l/s"), QStringLiteral("m")};
    FillDischargeGridModel(grid, series, nullptr, units);
    TDatapoint *const kept = series.Point(0), *const last = series.Point(5);
    TGridRect reported;
    QObject::connect(&grid, &TDataGridModel::CellsChanged, [&reported](const TGridRect &r) { reported = r; });
    grid.Paste(QStringLiteral("1\t10\n\t\n3\t31\r\n4\t\n"), 1, 1);
    ASSERT_FALSE(reported.IsEmpty());
    std::vector<TRefusedCell> refused;
    EXPECT_TRUE(ReadGridRows(grid, reported, series, nullptr, &refused));
    EXPECT_TRUE(refused.empty());
    // Rows 2 and 4 lost their points; row 3 holds its new value.
    ASSERT_EQ(series.Count(), 4);
    EXPECT_EQ(series.Point(0), kept);
    EXPECT_EQ(series.Point(1)->Y(), 31);
    EXPECT_EQ(series.Point(2)->X(), 5);
    EXPECT_EQ(series.Point(3), last);
    EXPECT_EQ(grid.Objects(0, 2), nullptr);
    EXPECT_EQ(grid.Objects(0, 4), nullptr);
    EXPECT_EQ(grid.Objects(0, 3), series.Point(1));
}

// Rows the user typed among the points that were not read (a time waiting
// for its level) come back at their row numbers after the grid is filled
// again, every one of them, with the points around them in order.
TEST_F(DataPageLogic, UnreadRowsComeBackAmongThePoints)
{
    TDatalist series;
    for (int t = 1; t <= 4; ++t)
        series.AddDatapoint(t, 10 * t);
    TDataGridModel grid;
    const TDischargeHeaders units{QStringLiteral("min"), QStringLiteral("l/s"), QStringLiteral("m")};
    FillDischargeGridModel(grid, series, nullptr, units);
    const std::vector<TUnreadRow> unread{{2, {QStringLiteral("1.5"), QString()}},
                                         {4, {QStringLiteral("2.5"), QString()}},
                                         {9, {QStringLiteral("8"), QString()}}};
    RestoreUnreadRows(grid, unread);
    const QStringList expected{"1", "1.5", "2", "2.5", "3", "4", "", "", "8"};
    for (int row = 1; row <= expected.size(); ++row)
        EXPECT_EQ(grid.Cells(1, row), expected[row - 1]) << "row " << row;
    EXPECT_EQ(grid.Objects(0, 1), series.Point(0));
    EXPECT_EQ(grid.Objects(0, 2), nullptr);
    EXPECT_EQ(grid.Objects(0, 3), series.Point(1));
    EXPECT_EQ(grid.Objects(0, 4), nullptr);
    EXPECT_EQ(grid.Objects(0, 5), series.Point(2));
    EXPECT_EQ(grid.Objects(0, 6), series.Point(3));
    EXPECT_EQ(UnreadRows(grid, 2).size(), 3u);
}
