#include <gtest/gtest.h>

#include <cmath>
#include <utility>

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
    EXPECT_EQ(l.BottomMax, 100);
    EXPECT_EQ(l.LeftMax, 5);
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
    EXPECT_DOUBLE_EQ(l.LeftMin, -0.4);
    EXPECT_DOUBLE_EQ(l.LeftMax, 1.6);
    EXPECT_EQ(l.BottomMax, 50);
}

// Edge data: every drawn point lies inside both axes, with room to the
// frame on the side it reaches beyond 0, and the time axis starts at 0.
TEST(WaterlevelChartLimits, EveryPointOfEdgeDataLiesInsideWithRoom)
{
    TMtx many(100000, 3);
    for (Eigen::Index r = 0; r < many.rows(); ++r) {
        const double t = 0.01 * double(r + 1);
        many.row(r) << t, 20 - 0.3 * std::log10(t + 1), -0.3 * std::log10(t + 1);
    }
    struct Case {
        const char *What;
        TMtx Matrix;
        bool Slug;
    };
    const Case cases[] = {
        {"two points with negative drawdowns", Rows({{0.5, 10, -0.12}, {1, 10.1, -0.02}}), false},
        {"a single point", Rows({{3, 1, 0.7}}), false},
        {"a constant level", Rows({{1, 1, 0.3}, {2, 1, 0.3}, {3, 1, 0.3}}), false},
        {"drawdowns of both signs", Rows({{1, 1, -0.5}, {20, 1, 2.5}}), false},
        {"a logger series below an older static level", many, false},
        {"a slug test falling below 0", Rows({{1, 1, 1.0}, {9, 1, -0.4}}), true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.What);
        TWaterlevelAxisLimits l;
        ASSERT_TRUE(WaterlevelAxisLimits(k.Matrix, k.Slug, 1.2, l));
        EXPECT_EQ(l.BottomMin, 0);
        ASSERT_LT(l.BottomMin, l.BottomMax);
        ASSERT_LT(l.LeftMin, l.LeftMax);
        // Five round ticks (1, 2, 2.5, 4 or 5 × 10ⁿ apart) with 0 among them.
        for (const auto &[lower, upper] : {std::pair{l.BottomMin, l.BottomMax}, std::pair{l.LeftMin, l.LeftMax}}) {
            const double step = (upper - lower) / 5;
            const double m = step / std::pow(10.0, std::floor(std::log10(step) + 1e-12));
            EXPECT_TRUE(std::abs(m - 1) < 1e-9 || std::abs(m - 2) < 1e-9 || std::abs(m - 2.5) < 1e-9 ||
                        std::abs(m - 4) < 1e-9 || std::abs(m - 5) < 1e-9)
                << lower << " to " << upper << " in steps of " << step;
            EXPECT_NEAR(lower / step, std::nearbyint(lower / step), 1e-9) << "0 is no tick of " << lower << " to " << upper;
        }
        for (Eigen::Index r = 0; r < k.Matrix.rows(); ++r) {
            const double t = (k.Matrix(r, 0) - l.BottomMin) / (l.BottomMax - l.BottomMin);
            const double s = (k.Matrix(r, WaterlevelDrawnColumn) - l.LeftMin) / (l.LeftMax - l.LeftMin);
            ASSERT_TRUE(t > 0 && t < 0.98) << "time " << k.Matrix(r, 0) << " outside " << l.BottomMax;
            // Room on the side a value reaches beyond 0.
            const double v = k.Matrix(r, WaterlevelDrawnColumn);
            ASSERT_TRUE(v > 0 ? s >= 0 && s < 0.98 : s > 0.02 && s <= 1)
                << "value " << v << " outside or on the frame of " << l.LeftMin << " to " << l.LeftMax;
        }
    }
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
