// The computations behind a chart window's mouse work, without a window.
// Expected values are worked out by hand from the line and axis geometry.
#include <gtest/gtest.h>

#include "chart/chart_mouse.h"
#include "chart/vx_line.h"

namespace {

struct Axes {
    TVXHorzAxis x;
    TVXVertAxis y;
    Axes(bool log, double min, double max)
    {
        for (TVXAxis *a : {static_cast<TVXAxis *>(&x), static_cast<TVXAxis *>(&y)}) {
            a->SetLog(log);
            a->SetMin(min);
            a->SetMax(max);
        }
    }
};

void PutOn(TVXLine &line, Axes &axes, double a, double b)
{
    line.SetXAxis(&axes.x);
    line.SetYAxis(&axes.y);
    line.SetA(a);
    line.SetB(b);
}

} // namespace

TEST(ChartMouseMath, ButtonsMatchOnlyTheirOwnQtButton)
{
    EXPECT_TRUE(IsMouseButton(Qt::LeftButton, mbLeft));
    EXPECT_TRUE(IsMouseButton(Qt::RightButton, mbRight));
    EXPECT_TRUE(IsMouseButton(Qt::MiddleButton, mbMiddle));
    EXPECT_FALSE(IsMouseButton(Qt::LeftButton, mbMiddle));
    EXPECT_FALSE(IsMouseButton(Qt::NoButton, mbLeft));
}

TEST(ChartMouseMath, PanningShiftsByDifferenceOrByRatio)
{
    Axes lin(false, 0, 10);
    ShiftAxis(lin.x, 3, 5);
    EXPECT_DOUBLE_EQ(lin.x.Min(), -2);
    EXPECT_DOUBLE_EQ(lin.x.Max(), 8);
    Axes log(true, 1, 1e4);
    ShiftAxis(log.x, 10, 100); // one decade down
    EXPECT_NEAR(log.x.Min(), 0.1, 1e-12);
    EXPECT_NEAR(log.x.Max(), 1e3, 1e-9);
}

TEST(ChartMouseMath, DraggingMovesTheLineByTheMouseStepInAxisSpace)
{
    // y = x moved 2 right and 1 up is y = x - 1.
    Axes lin(false, 0, 10);
    TVXLine diagonal;
    PutOn(diagonal, lin, 1, 0);
    DragLineParallel(diagonal, {2, 5}, {4, 6});
    EXPECT_DOUBLE_EQ(diagonal.A(), 1);
    EXPECT_DOUBLE_EQ(diagonal.B(), -1);
    // On logarithmic axes a step from 100 to 1000 raises the line a decade.
    Axes log(true, 1, 1e4);
    TVXLine flat;
    PutOn(flat, log, 0, 2);
    DragLineParallel(flat, {10, 100}, {10, 1000});
    EXPECT_DOUBLE_EQ(flat.A(), 0);
    EXPECT_DOUBLE_EQ(flat.B(), 3);
}

TEST(ChartMouseMath, RotatingTurnsAboutTheLeftEndAndIgnoresAVerticalMouse)
{
    Axes lin(false, 0, 10);
    TVXLine line;
    PutOn(line, lin, 0, 5); // left end (0, 5)
    RotateLineThrough(line, {10, 10});
    EXPECT_DOUBLE_EQ(line.A(), 0.5);
    EXPECT_DOUBLE_EQ(line.B(), 5);
    RotateLineThrough(line, {0, 8}); // straight above the pivot
    EXPECT_DOUBLE_EQ(line.A(), 0.5);
    EXPECT_DOUBLE_EQ(line.B(), 5);
}
