// The step-test extrapolation: the line of each step, the increments and
// the cumulative drawdowns that the extrapolation dialog shows in its table.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/qwl_dialog.h"

namespace {

// Two steps ending at 100 and 300; the water levels lie on
// s = 1 + 2·log10(t) during the first and on s = 0.5 + 3·log10(t) during the second.
TQWLData TwoSteps()
{
    TQWLData d;
    d.StepEnds = {100, 300};
    d.Rates = {10, 20};
    for (double t : {20.0, 50.0, 100.0}) {
        d.Times.push_back(t);
        d.Drawdowns.push_back(1 + 2 * std::log10(t));
    }
    for (double t : {150.0, 200.0, 300.0}) {
        d.Times.push_back(t);
        d.Drawdowns.push_back(0.5 + 3 * std::log10(t));
    }
    return d;
}

QList<QStringList> Grid(const QStringList &dt, const QStringList &points)
{
    QList<QStringList> grid{QStringList(7)};
    for (qsizetype i = 0; i < dt.size(); ++i) {
        QStringList row(7);
        row[5] = dt[i];
        row[6] = points[i];
        grid.append(row);
    }
    return grid;
}

} // namespace

TEST(QWLSteps, TwoStepsGiveIncrementsAndCumulativeDrawdown)
{
    QList<QStringList> grid = Grid({"10", "10"}, {"3", "3"});
    const auto steps = ComputeQWLSteps(TwoSteps(), "2", grid);
    ASSERT_EQ(grid.size(), 3);
    // T1 = 10: 1 + 2·1; T2 = 110: (0.5 + 3·log10 110) − (1 + 2·log10 110) = log10(110) − 0.5.
    EXPECT_EQ(grid[1], (QStringList{"1", "10", "100", "3.00", "3.00", "10", "3"}));
    EXPECT_EQ(grid[2], (QStringList{"2", "20", "200", "1.54", "4.54", "10", "3"}));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_NEAR(steps[0].Line.Slope, 2, 1e-12);
    EXPECT_NEAR(steps[1].Line.Intercept, 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(steps[1].EvalTime, 110);
    EXPECT_NEAR(steps[1].Increment, 2.0413926851582250 - 0.5, 1e-12);
    EXPECT_EQ(steps[0].Line.EarliestTime, 20);
    // The first line is drawn to the end of the next step, the last to twice its earliest time.
    EXPECT_EQ(steps[0].LineEnd, 300);
    EXPECT_EQ(steps[1].LineEnd, 300);
}

TEST(QWLSteps, OneStepIsItsLineAtTheInterval)
{
    QList<QStringList> grid = Grid({"10", "10"}, {"3", "3"});
    ComputeQWLSteps(TwoSteps(), "1", grid);
    ASSERT_EQ(grid.size(), 2);
    EXPECT_EQ(grid[1][3], "3.00");
    EXPECT_EQ(grid[1][4], "3.00");
}

// Inputs that do not read fall back; Δt at or below 0 is no interval.
TEST(QWLSteps, InputsThatDoNotReadFallBack)
{
    struct Case {
        QString dt, points, stepsText;
        int rows;
        double interval;
        QString pointsAfter;
    } cases[] = {
        {"x", "3", "2", 3, 50, "3"},  {"0", "3", "2", 3, 50, "3"}, {"-5", "3", "2", 3, 50, "3"},
        {"10", "1", "2", 3, 10, "2"}, {"10", "abc", "2", 3, 10, "5"},
        // The count stays within the discharge rows; none reads as no step.
        {"10", "3", "9", 3, 10, "3"}, {"10", "3", "", 1, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.dt + " " + c.points + " " + c.stepsText).toStdString());
        QList<QStringList> grid = Grid({c.dt, c.dt}, {c.points, c.points});
        const auto steps = ComputeQWLSteps(TwoSteps(), c.stepsText, grid);
        ASSERT_EQ(grid.size(), c.rows);
        ASSERT_EQ(steps.size(), static_cast<std::size_t>(c.rows - 1));
        if (c.rows > 1) {
            EXPECT_EQ(steps[0].Interval, c.interval);
            // The table shows the values computed with, so that what is
            // stored from it is what was computed.
            EXPECT_EQ(grid[1][6], c.pointsAfter);
            EXPECT_EQ(grid[1][5], QString::number(c.interval));
        }
    }
}

TEST(QWLSteps, FitStepLineChoosesThePointsOfTheStep)
{
    // s = 2·log10(t) + 1 at the times listed, plus outliers (s = 50) where a
    // point must not be used.
    struct Case {
        const char *name;
        std::vector<double> t;
        std::vector<double> s;
        double tStart, tEnd;
        int points;
        bool ok;
        double earliest;
    } cases[] = {
        // A row exactly at the end is the first point; the row after it is not used.
        {"row at end", {10, 100, 1000, 2000}, {3, 5, 7, 50}, 0, 1000, 3, true, 10},
        // Without a row at the end the walk starts before the first row after it.
        {"row after end", {10, 100, 1000, 2000}, {3, 5, 7, 50}, 0, 1500, 2, true, 100},
        // The walk ends with the first row at or before the step's start,
        // which still counts; the outlier before it is not reached.
        {"start bounds", {1, 10, 100, 1000}, {50, 3, 5, 7}, 10, 1000, 9, true, 10},
        {"start row counts", {1, 10, 100, 1000}, {50, 3, 5, 7}, 50, 1000, 9, true, 10},
        {"point count", {1, 10, 100, 1000}, {50, 3, 5, 7}, 10, 1000, 2, true, 100},
        // t <= 0 has no logarithm and is left out; a missing drawdown too.
        {"t <= 0 left out", {-1, 0, 10, 100}, {50, 50, 3, 5}, 0, 100, 5, true, 10},
        {"missing drawdown", {10, 100, 1000}, {3, 5, NAN}, 0, 1000, 5, true, 10},
        // Levels that end before the step starts, and points at one time only.
        {"ends before", {10, 100}, {3, 5}, 100, 500, 5, false, 0},
        {"one time", {100, 100}, {5, 5}, 0, 100, 5, false, 0},
        {"empty", {}, {}, 0, 100, 5, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TStepLine line{9, 9, 9};
        ASSERT_EQ(FitStepLine(c.t, c.s, c.tStart, c.tEnd, c.points, line), c.ok);
        if (c.ok) {
            EXPECT_NEAR(line.Slope, 2, 1e-12);
            EXPECT_NEAR(line.Intercept, 1, 1e-12);
            EXPECT_EQ(line.EarliestTime, c.earliest);
        } else {
            EXPECT_EQ(line.Slope, 9);
        }
    }
}

// A step without a line keeps its increment cells and the running sum skips
// it; the next step subtracts nothing for it.
TEST(QWLSteps, StepWithoutLineKeepsItsCells)
{
    TQWLData d;
    d.StepEnds = {100, 300, 400};
    d.Rates = {10, 20, 30};
    // No level within the second step; the third lies on s = 0.5 + 3·log10(t).
    d.Times = {20, 50, 100, 350, 400};
    for (double t : d.Times)
        d.Drawdowns.push_back(t <= 100 ? 1 + 2 * std::log10(t) : 0.5 + 3 * std::log10(t));
    QList<QStringList> grid = Grid({"10", "10", "10"}, {"3", "3", "2"});
    grid[2][3] = "old";
    grid[2][4] = "older";
    const auto steps = ComputeQWLSteps(d, "3", grid);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_FALSE(steps[1].HasLine);
    EXPECT_EQ(grid[2][3], "old");
    EXPECT_EQ(grid[2][4], "older");
    // 0.5 + 3·log10(310) = 7.974..., summed with the first step's 3.
    EXPECT_EQ(grid[3][3], "7.97");
    EXPECT_EQ(grid[3][4], "10.97");
}
