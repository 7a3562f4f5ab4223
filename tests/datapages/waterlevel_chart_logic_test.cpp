#include <gtest/gtest.h>

#include "chart/draw_helpers.h"
#include "datapages/waterlevel_chart_logic.h"
#include "platform/numeric_guards.h"

namespace {

// Matrix rows: time, stored level, drawdown.
TMtx Rows(std::initializer_list<std::array<double, 3>> rows)
{
    TMtx m(static_cast<Eigen::Index>(rows.size()), 3);
    Eigen::Index r = 0;
    for (const auto &row : rows) {
        for (int c = 0; c < 3; ++c)
            m(r, c) = row[c];
        ++r;
    }
    return m;
}

} // namespace

TEST(WaterlevelChartLimits, RoundUpTimeAndDrawdown)
{
    TWaterlevelAxisLimits l;
    // Static level 0: the drawdown equals the stored level.
    ASSERT_TRUE(WaterlevelAxisLimits(Rows({{0, 0, 0}, {10, 2.1, 2.1}, {1450, 4.2, 4.2}}), false, NaN, l));
    EXPECT_EQ(l.BottomMax, 2000);
    EXPECT_EQ(l.LeftMin, 0);
    EXPECT_EQ(l.LeftMax, 5);
    // The drawn drawdown decides, not the stored depth below the casing.
    ASSERT_TRUE(WaterlevelAxisLimits(Rows({{1, 30.5, 0.5}, {65, 32.6, 2.6}}), false, NaN, l));
    EXPECT_EQ(l.BottomMax, 70);
    EXPECT_EQ(l.LeftMax, 3);
    EXPECT_FALSE(WaterlevelAxisLimits(TMtx(0, 3), false, NaN, l));
    // Without a static level there is no drawdown: the axis keeps a range.
    ASSERT_TRUE(WaterlevelAxisLimits(Rows({{1, 3, NaN}, {2, 4, NaN}}), false, NaN, l));
    EXPECT_EQ(l.LeftMin, 0);
    EXPECT_EQ(l.LeftMax, 1);
}

TEST(WaterlevelChartLimits, SlugTestSpansInitialChangeAndNegativeChanges)
{
    TWaterlevelAxisLimits l;
    ASSERT_TRUE(WaterlevelAxisLimits(Rows({{1, 5, 1.2}, {5, 4, 0.4}, {30, 3.7, -0.1}}), true, 1.5, l));
    double lo = 0, hi = 0;
    NiceAxisRange(-0.1, 1.5, 5, lo, hi);
    EXPECT_EQ(l.LeftMin, lo);
    EXPECT_EQ(l.LeftMax, hi);
    EXPECT_LT(l.LeftMin, -0.099);
    EXPECT_GE(l.LeftMax, 1.5);
    EXPECT_EQ(l.BottomMax, 30);
}

TEST(WaterlevelChartData, SlugCurveStartsAtInitialChange)
{
    const TMtx m = Rows({{1, 5, 1.2}, {5, 4, 0.4}});
    const TMtx slug = WaterlevelChartData(m, true, 1.5);
    ASSERT_EQ(slug.rows(), 3);
    EXPECT_EQ(slug(0, 0), 0);
    EXPECT_EQ(slug(0, WaterlevelDrawnColumn), 1.5);
    EXPECT_EQ(slug(2, WaterlevelDrawnColumn), 0.4);
    EXPECT_EQ(WaterlevelChartData(m, false, 1.5).rows(), 2);
    EXPECT_EQ(WaterlevelChartData(TMtx(0, 3), true, 1.5).rows(), 0);
}

TEST(WaterlevelChartFind, FindsTheRowOfTheDrawnPointInTheBox)
{
    // Stored levels far from the drawn drawdowns: only the drawn column counts.
    const TMtx m = Rows({{1, 20, 0.5}, {2, 21, 1.5}, {2.05, 21.2, 1.7}, {3, 22, 2.5}});
    struct Case {
        double T, V;
        int Row;
    };
    const Case cases[] = {
        {2, 1.5, 1},    {2.04, 1.69, 2}, {3.05, 2.45, 3}, {1, 20, -1}, // the stored level is not drawn
        {2.5, 2, -1},   {0, 0.5, -1},    {5, 2.5, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindWaterlevelRow(m, c.T, c.V, 0.2, 0.2), c.Row) << c.T << ", " << c.V;
    // Search stops at the first time beyond the box.
    const TMtx unsorted = Rows({{1, 0, 0}, {9, 0, 0}, {1.05, 0, 0}});
    EXPECT_EQ(FindWaterlevelRow(unsorted, 1.05, 0, 0.02, 0.2), -1);
}
