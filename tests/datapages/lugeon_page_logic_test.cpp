// The Lugeon page's logic on a data-grid model without a window: the grid's
// layout, the readings typed or pasted back into the test, the computed
// columns for the worked example of a 5 m section at 10 bar, the counts and
// the interpretation.
#include <gtest/gtest.h>

#include <QFont>

#include <cmath>

#include "analysis/lugeon_test.h"
#include "app/startup.h"
#include "controls/data_grid_model.h"
#include "datapages/data_page_logic.h"
#include "datapages/lugeon_page_logic.h"
#include "model/well.h"

namespace {

class LugeonPageLogic : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }

    // A section from 10 to 15 m in a well of boring radius 0.05 m, pressures
    // in bar, flow readings in l/s; five steps of four readings.
    void SetUp() override
    {
        well.SetBoringRadius(0.05);
        test.SetUnit_L(Units::m);
        test.SetUnit_P(Units::bar);
        test.SetUnit_Dis(Units::l_s);
        test.SetUnit_Vol(Units::l);
        test.SetUnit_Conduc(Units::m_s);
        test.SetUnit_Conduc2(Units::m_d);
        test.SetFluxMeasurement(fmFlux);
        test.SetIntervalTop(10);
        test.SetIntervalBottom(15);
        test.AddObsWell(&well);
        test.SetNumPressureSteps(5);
        test.SetNumFlowReading(4);
        grid.CanEditCell = [this](int col, int row) { return logic.IsEditableCell(col, row); };
        logic.FillGrid(grid);
    }

    // Pastes tab-separated text at a cell and stores what the grid took.
    void Paste(const QString &text, int col, int row)
    {
        const TGridRect rect = grid.Paste(text, col, row);
        logic.StoreCells(grid, rect);
        logic.FillResults(grid);
    }

    TWell well;
    TLugeonTest test;
    TLugeonTest *active = &test;
    TLugeonPageLogic logic{[this] { return active; }};
    TDataGridModel grid;
};

TEST_F(LugeonPageLogic, GridHasHeadersStepRowsAndTheAverageRow)
{
    ASSERT_EQ(grid.ColCount(), 10);
    ASSERT_EQ(grid.RowCountAll(), 8);
    EXPECT_EQ(grid.FixedRows(), 2);
    const struct {
        int col, row;
        const char *text;
    } cells[] = {
        {0, 0, "Step"}, {1, 0, "Gauge Pressure [bar]"}, {2, 0, "Flow Meter Readings [l/s]"}, {2, 1, "1"},
        {5, 1, "4"}, {6, 0, "Average Flow Rate [l/s]"}, {7, 0, "Hydraulic Conductivity"}, {7, 1, "[m/s]"},
        {8, 1, "[m/d]"}, {9, 1, "Lugeon"}, {0, 2, "1"}, {0, 6, "5"}, {0, 7, ""}, {1, 7, "Average"},
    };
    for (const auto &c : cells)
        EXPECT_EQ(grid.Cells(c.col, c.row), QString::fromUtf8(c.text)) << c.col << "," << c.row;
    EXPECT_EQ(grid.MergeAt(2, 0), (TGridRect{2, 0, 5, 0}));
    EXPECT_EQ(grid.MergeAt(7, 0), (TGridRect{7, 0, 9, 0}));
    EXPECT_EQ(grid.MergeAt(6, 1), (TGridRect{6, 0, 6, 1}));
    EXPECT_EQ(grid.MergeAt(3, 7), (TGridRect{1, 7, 6, 7}));
    EXPECT_EQ(logic.CellAlignment(1, 7), Qt::AlignRight | Qt::AlignVCenter);
    // The row of averages is bold, the step rows are not.
    EXPECT_TRUE(grid.Bold(1, 7));
    EXPECT_TRUE(grid.Bold(9, 7));
    EXPECT_FALSE(grid.Bold(9, 6));
    EXPECT_TRUE(grid.data(grid.IndexOf(9, 7), Qt::FontRole).value<QFont>().bold());

    // Editable: the pressures and readings of the steps only.
    const struct {
        int col, row;
        bool editable, computed;
    } rules[] = {{1, 2, true, false}, {5, 6, true, false}, {6, 2, false, true}, {9, 6, false, true},
                 {0, 3, false, false}, {1, 7, false, true}, {9, 7, false, true}, {2, 1, false, false}};
    for (const auto &r : rules) {
        EXPECT_EQ(logic.IsEditableCell(r.col, r.row), r.editable) << r.col << "," << r.row;
        EXPECT_EQ(logic.IsComputedCell(r.col, r.row), r.computed) << r.col << "," << r.row;
    }

    // Volume readings: the volume unit, per minute for the average.
    test.SetFluxMeasurement(fmVolume);
    logic.FillGrid(grid);
    EXPECT_EQ(grid.Cells(2, 0), QStringLiteral("Flow Meter Readings [l]"));
    EXPECT_EQ(grid.Cells(6, 0), QStringLiteral("Average Flow Rate [l/min]"));
}

TEST_F(LugeonPageLogic, WorkedExampleShowsSixLugeonsAndItsConductivity)
{
    // 0.5 l/s at 10 bar over 5 m: 6.0 Lu; with R = 5 m and r = 0.05 m,
    // K = Q ln(R/r) / (2π L H) = 7.188E-7 m/s = 0.0621 m/d.
    Paste(QStringLiteral("10\t0.5\t0.5\t0.5\t0.5"), 1, 2);
    EXPECT_EQ(grid.Cells(6, 2), QStringLiteral("0.5"));
    EXPECT_EQ(grid.Cells(7, 2), QStringLiteral("7.1879412E-7"));
    EXPECT_EQ(grid.Cells(8, 2), QStringLiteral("0.062"));
    EXPECT_EQ(grid.Cells(9, 2), QStringLiteral("6.0"));
    // The average row over the one step with values.
    EXPECT_EQ(grid.Cells(9, 7), QStringLiteral("6.0"));
    EXPECT_EQ(grid.Cells(8, 7), QStringLiteral("0.062"));

    // Volume readings a minute apart, 30 l each minute, give the same.
    test.SetFluxMeasurement(fmVolume);
    Paste(QStringLiteral("100\t130\t160\t190"), 2, 2);
    EXPECT_EQ(grid.Cells(6, 2), QStringLiteral("30.0"));
    EXPECT_EQ(grid.Cells(9, 2), QStringLiteral("6.0"));
}

TEST_F(LugeonPageLogic, PasteStoresOnlyPressuresAndReadingsAndRefusesWhatIsNoNumber)
{
    // A block from the last reading column into the computed ones.
    Paste(QStringLiteral("0.4\t99\t99\t99\t99\n0.6\t99\t99\t99\t99"), 5, 2);
    EXPECT_EQ(test.GetPressureStep(0)->GetFlowMeterValue(3), 0.4);
    EXPECT_EQ(test.GetPressureStep(1)->GetFlowMeterValue(3), 0.6);
    EXPECT_TRUE(std::isnan(test.GetPressureStep(0)->Pressure()));
    EXPECT_NE(grid.Cells(9, 2), QStringLiteral("99"));

    // A reading that is no number is refused: it keeps its value, and its
    // cell shows it again.
    Paste(QStringLiteral("10\t0.5\t0.3\t0.5\t0.2"), 1, 2);
    const TGridRect rect = grid.Paste(QStringLiteral("abc\t1e300"), 3, 2);
    std::vector<TRefusedCell> refused;
    EXPECT_FALSE(logic.StoreCells(grid, rect, &refused));
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0].Text, QStringLiteral("abc"));
    EXPECT_EQ(logic.CellField(refused[0].Col, refused[0].Row), QStringLiteral("Step 1, reading 2"));
    EXPECT_EQ(test.GetPressureStep(0)->GetFlowMeterValue(1), 0.3);
    EXPECT_EQ(test.GetPressureStep(0)->GetFlowMeterValue(2), 0.5);
    EXPECT_EQ(grid.Cells(3, 2), QStringLiteral("0.3"));
    EXPECT_EQ(grid.Cells(4, 2), QStringLiteral("0.5"));
    // The cells cleared by the user are missing values at once.
    grid.ClearCellsByUser({1, 2, 2, 2});
    logic.StoreCells(grid, {1, 2, 2, 2});
    EXPECT_TRUE(std::isnan(test.GetPressureStep(0)->Pressure()));
    EXPECT_TRUE(std::isnan(test.GetPressureStep(0)->GetFlowMeterValue(0)));
}

TEST_F(LugeonPageLogic, CountsStayInTheirRangesAndReshapeTheGrid)
{
    Paste(QStringLiteral("10\t0.5\t0.5\t0.5\t0.5"), 1, 6); // step 5
    EXPECT_TRUE(logic.SetNumPressureSteps(6));
    logic.FillGrid(grid);
    EXPECT_EQ(grid.RowCountAll(), 9);
    EXPECT_EQ(grid.Cells(1, 8), QStringLiteral("Average"));
    EXPECT_EQ(grid.Cells(1, 7), QString());
    EXPECT_EQ(grid.Cells(9, 6), QStringLiteral("6.0"));

    const struct {
        int steps, readings, wantSteps, wantReadings;
    } cases[] = {{0, 0, 1, 1}, {-3, -1, 1, 1}, {31, 16, 30, 15}, {12, 4, 12, 4}};
    for (const auto &c : cases) {
        logic.SetNumPressureSteps(c.steps);
        logic.SetNumFlowReading(c.readings);
        EXPECT_EQ(test.NumPressureSteps(), c.wantSteps);
        EXPECT_EQ(test.NumFlowReading(), c.wantReadings);
    }
    EXPECT_FALSE(logic.SetNumPressureSteps(12));
    logic.FillGrid(grid);
    EXPECT_EQ(grid.ColCount(), 10);
    EXPECT_EQ(grid.RowCountAll(), 15);
}

// Lower counts ask first only when they drop what was typed; the question
// names the steps or readings that go.
TEST_F(LugeonPageLogic, LowerCountsAskWhenTheyDropTypedValues)
{
    Paste(QStringLiteral("10\t0.5\t0.5"), 1, 5); // step 4: pressure and two readings
    const struct {
        int Steps, Readings;
        const char *Names; // empty: no question
    } cases[] = {
        {5, 4, ""},          // nothing changes
        {6, 6, ""},          // more steps and readings drop nothing
        {4, 4, ""},          // step 5 is empty
        {3, 4, "steps 4 to 5"},
        {5, 1, "readings 2 to 4 of every step"},
        {5, 2, ""},          // readings 3 and 4 are empty
        {3, 1, "steps 4 to 5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.Steps) + " steps, " + std::to_string(c.Readings) + " readings");
        const QString question = logic.CountsQuestion(c.Steps, c.Readings);
        if (*c.Names == 0)
            EXPECT_TRUE(question.isEmpty()) << question.toStdString();
        else
            EXPECT_TRUE(question.contains(QString::fromUtf8(c.Names)) && question.endsWith(QStringLiteral("Continue?")))
                << question.toStdString();
    }
    EXPECT_EQ(test.NumPressureSteps(), 5) << "asking changes nothing";
}

// A comment written by a behaviour's button is known as that behaviour's,
// also after the memo changed its line breaks; the user's own text is not.
TEST_F(LugeonPageLogic, TheInterpretationOfAButtonIsRecognised)
{
    Paste(QStringLiteral("10\t0.5\t0.5\t0.5\t0.5\n12\t0.6\t0.6\t0.6\t0.6"), 1, 2);
    EXPECT_EQ(logic.InterpretedBehaviour(), -1);
    for (int behaviour = 0; behaviour < 5; ++behaviour) {
        logic.Interpret(behaviour);
        EXPECT_EQ(logic.InterpretedBehaviour(), behaviour);
    }
    test.SetComment(QString(test.Comment()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(logic.InterpretedBehaviour(), 4);
    test.SetComment(test.Comment() + QStringLiteral("\nChecked on site."));
    EXPECT_EQ(logic.InterpretedBehaviour(), -1);
}

TEST_F(LugeonPageLogic, DigitsAndFormatsRewriteTheResults)
{
    Paste(QStringLiteral("10\t0.5\t0.5\t0.5\t0.5"), 1, 2);
    EXPECT_TRUE(logic.SetDigits(TLugeonDigits::Lugeon, 3));
    EXPECT_TRUE(logic.SetDigits(TLugeonDigits::Perm2, 40)); // clamped to 12
    EXPECT_EQ(test.DigitsPerm2(), 12);
    EXPECT_TRUE(logic.SetScientific(2, true));
    EXPECT_TRUE(logic.SetScientific(1, false));
    EXPECT_TRUE(logic.SetDigits(TLugeonDigits::Perm1, 9));
    EXPECT_FALSE(logic.SetDigits(TLugeonDigits::Perm1, 9));
    logic.FillGrid(grid);
    EXPECT_EQ(grid.Cells(9, 2), QStringLiteral("6.000"));
    EXPECT_EQ(grid.Cells(7, 2), QStringLiteral("0.000000719"));
    EXPECT_EQ(grid.Cells(8, 2), QStringLiteral("6.210381192946E-2"));
}

TEST_F(LugeonPageLogic, InterpretationAndGeometryTexts)
{
    Paste(QStringLiteral("10\t0.5\t0.5\t0.5\t0.5"), 1, 2);
    for (int behaviour = 0; behaviour < 5; ++behaviour) {
        EXPECT_EQ(logic.Interpret(behaviour), test.GetInterpretationString(behaviour));
        EXPECT_EQ(test.Comment(), test.GetInterpretationString(behaviour));
    }
    // Laminar flow takes the average Lugeon value and conductivity.
    EXPECT_EQ(logic.Interpret(0), QStringLiteral("Laminar\r\nLugeon: 6.0\r\nHydraulic Conductivity: 7.1879412E-7 m/s\r\n"
                                                 "Hydraulic Conductivity: 0.062 m/d"));

    EXPECT_EQ(logic.IntervalLengthCaption(), QStringLiteral("Test Interval Length [m]: 5.00"));
    EXPECT_EQ(logic.RadiusOfInfluenceText(), QStringLiteral("5.000"));
    EXPECT_EQ(logic.TestRadiusText(), QStringLiteral("0.050"));
    test.SetIntervalBottom(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(logic.IntervalLengthCaption(), QStringLiteral("Test Interval Length [m]: -"));
    EXPECT_EQ(logic.RadiusOfInfluenceText(), QString());

    // Without a test nothing is done.
    active = nullptr;
    EXPECT_FALSE(logic.SetNumPressureSteps(3));
    EXPECT_EQ(logic.Interpret(0), QString());
    logic.FillGrid(grid);
    EXPECT_EQ(test.NumPressureSteps(), 5);
}

} // namespace
