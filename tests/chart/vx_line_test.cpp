/*
 * Checks where a sloped and a vertical chart line begin and end for given axis ranges. A sloped
 * line follows y = A*x + B, and the line reads its ranges from axes handed to it by pointer. A
 * table of cases builds fresh axes for each line, then compares both end points and the flags
 * returned with them. The other tests cover the slope rule, absent axes and the order in which a
 * vertical line looks for its ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "chart/vx_line.h"

namespace {

struct Axes {
    TVXHorzAxis x;
    TVXVertAxis y;
    Axes(double xmin, double xmax, bool xlog, double ymin, double ymax, bool ylog)
    {
        x.SetMin(xmin);
        x.SetMax(xmax);
        x.SetLog(xlog);
        y.SetMin(ymin);
        y.SetMax(ymax);
        y.SetLog(ylog);
    }
};

} // namespace

TEST(VXLine, DefaultsAndSlopeRule)
{
    TVXLine line;
    EXPECT_EQ(line.A(), 1);
    EXPECT_EQ(line.B(), 0);
    EXPECT_EQ(line.Width(), 2);
    EXPECT_EQ(line.Color(), clBlack);
    EXPECT_FALSE(line.Visible());
    EXPECT_EQ(line.LineSlope(), lsDontCare);
    EXPECT_EQ(line.XAxis(), nullptr);
    EXPECT_EQ(line.LineValue(3), 3);

    // Setting the rule leaves the present slope alone: A stays 1 under lsNegative, and later SetA
    // calls are filtered. Zero is neither negative nor positive, so both rules refuse it.
    line.SetLineSlope(lsNegative);
    line.SetA(0.5);
    EXPECT_EQ(line.A(), 1);
    line.SetA(-0.5);
    EXPECT_EQ(line.A(), -0.5);
    line.SetA(0);
    EXPECT_EQ(line.A(), -0.5);

    line.SetLineSlope(lsPositive);
    line.SetA(0);
    EXPECT_EQ(line.A(), -0.5);
    line.SetA(2);
    EXPECT_EQ(line.A(), 2);
    line.SetA(std::nan(""));
    EXPECT_EQ(line.A(), 2);

    line.SetLineSlope(lsDontCare);
    line.SetA(0);
    EXPECT_EQ(line.A(), 0);
}

TEST(VXLine, EntersAndLeavesThePlot)
{
    struct Case {
        const char *name;
        double xmin, xmax;
        bool xlog;
        double ymin, ymax;
        bool ylog;
        // On a log axis, a and b work on log10 of the coordinate. With y from 1 to 1000, a = 0.5
        // and b = 0, the line reaches the top at x = 3 / 0.5 = 6.
        double a, b;
        // The point is compared even when its flag is false: y = x + 20 meets y = 0 at x = -20,
        // outside the plot, and GetLeft still stores that point.
        TDblPoint left;
        bool leftOk;
        TDblPoint right;
        bool rightOk;
    } cases[] = {
        {"rising through bottom and top", 0, 10, false, 0, 10, false, 2, -5, {2.5, 0}, true, {7.5, 10}, true},
        {"falling", 0, 10, false, 0, 10, false, -2, 15, {2.5, 10}, true, {7.5, 0}, true},
        {"horizontal inside", 0, 10, false, 0, 10, false, 0, 4, {0, 4}, true, {10, 4}, true},
        {"horizontal above", 0, 10, false, 0, 10, false, 0, 12, {0, 12}, false, {10, 12}, false},
        {"within the y range", 0, 10, false, 0, 10, false, 0.5, 1, {0, 1}, true, {10, 6}, true},
        {"log-log power law", 1, 1000, true, 1, 100, true, 1, 0, {1, 1}, true, {100, 100}, true},
        {"semi-log exponential", 0, 10, false, 1, 1000, true, 0.5, 0, {0, 1}, true, {6, 1000}, true},
        {"horizontal on log y", 0, 10, false, 1, 1000, true, 0, 2, {0, 100}, true, {10, 100}, true},
        {"misses the plot", 0, 10, false, 0, 10, false, 1, 20, {-20, 0}, false, {-10, 10}, false},
    };
    for (const Case &k : cases) {
        Axes ax(k.xmin, k.xmax, k.xlog, k.ymin, k.ymax, k.ylog);
        TVXLine line;
        line.SetXAxis(&ax.x);
        line.SetYAxis(&ax.y);
        line.SetA(k.a);
        line.SetB(k.b);
        TDblPoint p;
        EXPECT_EQ(line.GetLeft(p), k.leftOk) << k.name;
        // The tolerance is relative above 1 and absolute below it: 1e-9 for 1000, 1e-12 for 0.
        EXPECT_NEAR(p.X, k.left.X, 1e-12 * std::max(1.0, std::fabs(k.left.X))) << k.name;
        EXPECT_NEAR(p.Y, k.left.Y, 1e-12 * std::max(1.0, std::fabs(k.left.Y))) << k.name;
        EXPECT_EQ(line.GetRight(p), k.rightOk) << k.name;
        EXPECT_NEAR(p.X, k.right.X, 1e-12 * std::max(1.0, std::fabs(k.right.X))) << k.name;
        EXPECT_NEAR(p.Y, k.right.Y, 1e-12 * std::max(1.0, std::fabs(k.right.Y))) << k.name;
    }
}

TEST(VXLine, MissingAxesGiveFalse)
{
    TVXHorzAxis x;
    TVXLine line;
    // The preset 7 and 8 reveal any write to p by a call that returns false.
    TDblPoint p{7, 8};
    EXPECT_FALSE(line.GetLeft(p));
    line.SetXAxis(&x);
    EXPECT_FALSE(line.GetRight(p));
    EXPECT_EQ(p, (TDblPoint{7, 8}));
}

TEST(VerticalLine, EndsComeFromEventsAxisOrDefaults)
{
    TVerticalLine line;
    EXPECT_EQ(line.XValue(), 0);
    EXPECT_EQ(line.YMin(), 0);
    EXPECT_EQ(line.YMax(), 1);

    TVXVertAxis y;
    y.SetMin(-3);
    y.SetMax(42);
    line.SetYAxis(&y);
    EXPECT_EQ(line.YMin(), -3);
    EXPECT_EQ(line.YMax(), 42);

    // The axis stays attached, so getting 0.25 and 7.5 instead of -3 and 42 shows that the events
    // outrank it.
    line.SetOnGetYMin([] { return 0.25; });
    line.SetOnGetYMax([] { return 7.5; });
    EXPECT_EQ(line.YMin(), 0.25);
    EXPECT_EQ(line.YMax(), 7.5);
}
