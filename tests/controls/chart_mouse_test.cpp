#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <cmath>
#include <stdexcept>

#include "chart_mouse_helpers.h"
#include "controls/rotate_cursor.h"
#include "controls/vx_chart_view.h"
#include "support/scripted_prompts.h"

namespace {

// A visible horizontal fit line y = 5 on the default axes 0..10: chart
// y = 500 from x = 100 to x = 900.
void HorizontalFitLine(TVXChart &c)
{
    c.FitLine().SetVisible(true);
    c.FitLine().SetA(0);
    c.FitLine().SetB(5);
}

bool IsRed(const QImage &img, QPoint p)
{
    const double dpr = img.devicePixelRatio();
    const QColor col = img.pixelColor(int(p.x() * dpr), int(p.y() * dpr));
    return col.red() > 200 && col.green() < 80 && col.blue() < 80;
}

} // namespace

TEST(ChartMouse, HitTestToleranceIsSevenChartUnits)
{
    TVXChartView v;
    TVXChart &c = v.Chart();
    ShowForMouse(v);
    HorizontalFitLine(c);
    c.VertLine().SetXValue(5); // chart x = 500, hidden for now
    struct Case {
        QPoint units;
        bool fit;
    } cases[] = {
        {{500, 500}, true},  {{500, 505}, true},  {{500, 495}, true},  {{500, 493}, true},
        {{500, 510}, false}, {{500, 490}, false}, {{500, 508}, false},
        // Beyond the segment's ends the widened bounding box decides.
        {{905, 500}, true},  {{95, 500}, true},   {{910, 500}, false}, {{90, 500}, false},
    };
    for (const Case &k : cases) {
        const QPoint p = PixelAt(c, k.units);
        EXPECT_EQ(c.HitTestLine(p.x(), p.y(), &c.FitLine()), k.fit) << k.units.x() << "," << k.units.y();
    }
    // The vertical line runs from the left axis's Min to its Max.
    QPoint p = PixelAt(c, {505, 300});
    EXPECT_FALSE(c.HitTestLine(p.x(), p.y(), &c.VertLine())); // hidden
    c.VertLine().SetVisible(true);
    EXPECT_TRUE(c.HitTestLine(p.x(), p.y(), &c.VertLine()));
    p = PixelAt(c, {510, 300});
    EXPECT_FALSE(c.HitTestLine(p.x(), p.y(), &c.VertLine()));
    p = PixelAt(c, {500, 915});
    EXPECT_FALSE(c.HitTestLine(p.x(), p.y(), &c.VertLine()));
    EXPECT_FALSE(c.HitTestLine(p.x(), p.y(), nullptr));

    // A click 5 units beside the line starts a drag, 10 units beside does not.
    ChartMouse mouse(v);
    mouse.Press(PixelAt(c, {300, 505}));
    EXPECT_TRUE(c.FitLine().Dragging());
    mouse.Release(PixelAt(c, {300, 505}));
    mouse.Press(PixelAt(c, {300, 510}));
    EXPECT_FALSE(c.FitLine().Dragging());
    mouse.Release(PixelAt(c, {300, 510}));
}

TEST(ChartMouse, DraggingTheFitLineOnLogAxesShiftsTheInterceptByDecades)
{
    TVXChartView v;
    TVXChart &c = v.Chart();
    ShowForMouse(v);
    for (TVXAxis *axis : {static_cast<TVXAxis *>(&c.TopAxis()), static_cast<TVXAxis *>(&c.LeftAxis())}) {
        axis->SetLog(true);
        axis->SetMin(1);
        axis->SetMax(1e4);
    }
    // s = t^0.5: through (100, 10) and (10000, 100).
    c.FitLine().SetVisible(true);
    c.FitLine().SetA(0.5);
    c.FitLine().SetB(0);
    ChartMouse mouse(v);
    const QPoint grab = PixelOfWorld(c, 100, 10, c.TopAxis(), c.LeftAxis());
    const QPoint oneDecadeUp = PixelOfWorld(c, 100, 100, c.TopAxis(), c.LeftAxis());
    ASSERT_EQ(grab.x(), oneDecadeUp.x());
    mouse.Press(grab);
    EXPECT_TRUE(c.FitLine().Dragging());
    EXPECT_EQ(v.ScreenCursor(), ccDrag);
    EXPECT_EQ(v.PaintBox()->cursor().shape(), Qt::DragMoveCursor);
    mouse.Move(oneDecadeUp);
    mouse.Release(oneDecadeUp);
    EXPECT_EQ(c.FitLine().A(), 0.5);
    // Chart units are whole numbers: a decade of 200 units lands within a
    // unit of its pixel.
    EXPECT_NEAR(c.FitLine().B(), 1.0, 0.005);
    EXPECT_FALSE(c.FitLine().Dragging());
    EXPECT_EQ(v.ScreenCursor(), ccDefault);
    EXPECT_FALSE(v.PaintBox()->testAttribute(Qt::WA_SetCursor));

    // A sideways drag by one decade on both axes moves the line along itself
    // by (1, 1) in axis space: B grows by 1 - A.
    const QPoint from = PixelOfWorld(c, 100, 100, c.TopAxis(), c.LeftAxis());
    const QPoint to = PixelOfWorld(c, 1000, 1000, c.TopAxis(), c.LeftAxis());
    mouse.Drag(from, to);
    EXPECT_EQ(c.FitLine().A(), 0.5);
    EXPECT_NEAR(c.FitLine().B(), 1.5, 0.01);
}

TEST(ChartMouse, DragAndRotateOnTheSameButtonDragsWithTheRotateCursor)
{
    TVXChartView v;
    TVXChart &c = v.Chart();
    ShowForMouse(v);
    HorizontalFitLine(c);
    v.SetRotateButton(mbLeft);
    ChartMouse mouse(v);
    mouse.Press(PixelAt(c, {500, 500}));
    EXPECT_TRUE(c.FitLine().Dragging());
    EXPECT_TRUE(c.FitLine().Rotating());
    EXPECT_EQ(v.ScreenCursor(), ccRotate);
    mouse.Move(PixelAt(c, {700, 420})); // y 5 -> 4
    EXPECT_EQ(c.FitLine().A(), 0);
    EXPECT_DOUBLE_EQ(c.FitLine().B(), 4);
    mouse.Release(PixelAt(c, {700, 420}));
    EXPECT_FALSE(c.FitLine().Rotating());
}

TEST(ChartMouse, RotatingTurnsAboutTheLeftEnd)
{
    // The line y = x + 2 on axes 0..10 enters the plot at (0, 2).
    struct Case {
        TLineSlope slope;
        QPoint mouse; // chart units
        double a, b;
    } cases[] = {
        {lsDontCare, {500, 500}, 0.6, 2},   // through (5, 6)
        {lsDontCare, {500, 180}, -0.2, 2},  // through (5, 1)
        {lsPositive, {500, 180}, 1, 2},     // a falling line is refused
        {lsNegative, {500, 500}, 1, 2},     // so is a rising one
        {lsDontCare, {100, 500}, 1, 2},     // straight above the pivot
    };
    for (const Case &k : cases) {
        TVXChartView v;
        TVXChart &c = v.Chart();
        ShowForMouse(v);
        c.FitLine().SetVisible(true);
        c.FitLine().SetB(2);
        c.FitLine().SetLineSlope(k.slope);
        ChartMouse mouse(v);
        const QPoint onLine = PixelAt(c, {300, 460}); // (2.5, 4.5)
        mouse.Press(onLine, Qt::MiddleButton);
        ASSERT_TRUE(c.FitLine().Rotating());
        EXPECT_EQ(v.ScreenCursor(), ccRotate);
        mouse.Move(PixelAt(c, k.mouse));
        mouse.Release(PixelAt(c, k.mouse), Qt::MiddleButton);
        EXPECT_DOUBLE_EQ(c.FitLine().A(), k.a) << k.mouse.x() << "," << k.mouse.y();
        EXPECT_DOUBLE_EQ(c.FitLine().B(), k.b) << k.mouse.x() << "," << k.mouse.y();
    }
}

TEST(ChartMouse, OtherButtonsStartNothing)
{
    TVXChartView v;
    TVXChart &c = v.Chart();
    ShowForMouse(v);
    HorizontalFitLine(c);
    ChartMouse mouse(v);
    mouse.Drag(PixelAt(c, {500, 500}), PixelAt(c, {500, 300}), Qt::RightButton);
    EXPECT_EQ(c.FitLine().B(), 5);
    v.SetState(csZooming);
    mouse.Drag(PixelAt(c, {200, 200}), PixelAt(c, {500, 500}), Qt::RightButton);
    EXPECT_EQ(c.TopAxis().Max(), 10);
    v.SetState(csPanning);
    mouse.Drag(PixelAt(c, {200, 200}), PixelAt(c, {500, 500}), Qt::MiddleButton);
    EXPECT_EQ(c.TopAxis().Min(), 0);
}

TEST(ChartMouse, VerticalLineDragAndHoverCursor)
{
    TVXChartView v;
    TVXChart &c = v.Chart();
    ShowForMouse(v);
    c.VertLine().SetVisible(true);
    c.VertLine().SetXValue(5);
    ChartMouse mouse(v);
    mouse.Move(PixelAt(c, {503, 400}));
    EXPECT_EQ(v.ScreenCursor(), ccDrag);
    EXPECT_EQ(v.PaintBox()->cursor().shape(), Qt::DragMoveCursor);
    mouse.Move(PixelAt(c, {540, 400}));
    EXPECT_EQ(v.ScreenCursor(), ccDefault);
    EXPECT_FALSE(v.PaintBox()->testAttribute(Qt::WA_SetCursor));

    mouse.Press(PixelAt(c, {500, 400}));
    EXPECT_TRUE(c.VertLine().Dragging());
    mouse.Move(PixelAt(c, {580, 400}));
    EXPECT_DOUBLE_EQ(c.VertLine().XValue(), 6);
    mouse.Move(PixelAt(c, {660, 300}));
    mouse.Release(PixelAt(c, {660, 300}));
    EXPECT_DOUBLE_EQ(c.VertLine().XValue(), 7);
    EXPECT_FALSE(c.VertLine().Dragging());

    // The rotate button does not move the vertical line.
    mouse.Drag(PixelAt(c, {660, 300}), PixelAt(c, {300, 300}), Qt::MiddleButton);
    EXPECT_DOUBLE_EQ(c.VertLine().XValue(), 7);
}

TEST(ChartMouse, ZoomIntoTheRectangleAndRestoreTheRangesOfTheMode)
{
    TVXChartView v;
    TVXChart &c = v.Chart();
    ShowForMouse(v);
    c.BottomAxis().SetMax(100);
    ChartMouse mouse(v);
    v.SetState(csZooming);

    // A click, and drags along one pixel row or column, change nothing.
    mouse.Drag(PixelAt(c, {300, 300}), PixelAt(c, {300, 300}));
    mouse.Drag(PixelAt(c, {300, 300}), PixelAt(c, {700, 300}));
    mouse.Drag(PixelAt(c, {300, 300}), PixelAt(c, {300, 700}));
    EXPECT_EQ(c.TopAxis().Min(), 0);
    EXPECT_EQ(c.TopAxis().Max(), 10);
    EXPECT_EQ(c.LeftAxis().Max(), 10);
    EXPECT_FALSE(v.Zooming());

    // Upper-left to lower-right: (2.5, 2.5) .. (7.5, 5).
    mouse.Press(PixelAt(c, {300, 300}));
    EXPECT_TRUE(v.Zooming());
    mouse.Move(PixelAt(c, {500, 400}));
    mouse.Move(PixelAt(c, {700, 500}));
    mouse.Release(PixelAt(c, {700, 500}));
    EXPECT_DOUBLE_EQ(c.TopAxis().Min(), 2.5);
    EXPECT_DOUBLE_EQ(c.TopAxis().Max(), 7.5);
    EXPECT_DOUBLE_EQ(c.LeftAxis().Min(), 2.5);
    EXPECT_DOUBLE_EQ(c.LeftAxis().Max(), 5);
    EXPECT_DOUBLE_EQ(c.BottomAxis().Min(), 25);
    EXPECT_DOUBLE_EQ(c.BottomAxis().Max(), 75);

    // A second zoom within the first one.
    mouse.Drag(PixelAt(c, {100, 100}), PixelAt(c, {500, 500}));
    EXPECT_DOUBLE_EQ(c.TopAxis().Min(), 2.5);
    EXPECT_DOUBLE_EQ(c.TopAxis().Max(), 5);
    EXPECT_DOUBLE_EQ(c.LeftAxis().Max(), 3.75);

    // Backwards restores the ranges of the moment the mode began, not those
    // before the last zoom.
    mouse.Drag(PixelAt(c, {700, 700}), PixelAt(c, {300, 300}));
    EXPECT_EQ(c.TopAxis().Min(), 0);
    EXPECT_EQ(c.TopAxis().Max(), 10);
    EXPECT_EQ(c.LeftAxis().Min(), 0);
    EXPECT_EQ(c.LeftAxis().Max(), 10);
    EXPECT_EQ(c.BottomAxis().Min(), 0);
    EXPECT_EQ(c.BottomAxis().Max(), 100);

    // Entering the mode again saves the ranges of that moment; a drag up
    // and to the right also restores.
    c.TopAxis().SetMax(20);
    v.SetState(csZooming);
    mouse.Drag(PixelAt(c, {300, 300}), PixelAt(c, {700, 500}));
    mouse.Drag(PixelAt(c, {300, 700}), PixelAt(c, {700, 300}));
    EXPECT_EQ(c.TopAxis().Max(), 20);
    EXPECT_EQ(c.LeftAxis().Max(), 10);
}

TEST(ChartMouse, PanningKeepsTheGrabbedPointUnderTheMouse)
{
    TVXChartView v;
    TVXChart &c = v.Chart();
    ShowForMouse(v);
    c.BottomAxis().SetLog(true);
    c.BottomAxis().SetMin(1);
    c.BottomAxis().SetMax(1000);
    c.SetQDiagram(true);
    c.QAxis().SetMax(50);
    ChartMouse mouse(v);
    v.SetState(csPanning);

    // Grab at x = 4 on the top axis 0..10, let go where x = 6 was.
    mouse.Press(PixelAt(c, {420, 300}));
    EXPECT_TRUE(v.Panning());
    mouse.Move(PixelAt(c, {500, 300}));
    mouse.Move(PixelAt(c, {580, 300}));
    mouse.Release(PixelAt(c, {580, 300}));
    EXPECT_FALSE(v.Panning());
    EXPECT_DOUBLE_EQ(c.TopAxis().Min(), -2);
    EXPECT_DOUBLE_EQ(c.TopAxis().Max(), 8);
    // The y range did not move; the log bottom axis moved by 0.2 of its
    // three decades.
    EXPECT_DOUBLE_EQ(c.LeftAxis().Min(), 0);
    EXPECT_NEAR(std::log10(c.BottomAxis().Min()), -0.6, 1e-12);
    EXPECT_NEAR(std::log10(c.BottomAxis().Max()), 2.4, 1e-12);
    EXPECT_EQ(c.QAxis().Max(), 50);

    // Upwards on the left axis (upper plot part 0..10 over 560 units).
    mouse.Drag(PixelAt(c, {500, 380}), PixelAt(c, {500, 156}));
    EXPECT_DOUBLE_EQ(c.LeftAxis().Min(), 4);
    EXPECT_DOUBLE_EQ(c.LeftAxis().Max(), 14);

    // Moves after the release pan nothing.
    mouse.Move(PixelAt(c, {800, 800}));
    EXPECT_DOUBLE_EQ(c.TopAxis().Min(), -2);
}

TEST(ChartMouse, ADragEndsWithTheButtonAlsoAfterTheModeChanged)
{
    TVXChartView v;
    TVXChart &c = v.Chart();
    ShowForMouse(v);
    HorizontalFitLine(c);
    ChartMouse mouse(v);
    mouse.Press(PixelAt(c, {500, 500}));
    ASSERT_TRUE(c.FitLine().Dragging());
    v.SetState(csZooming);
    mouse.Release(PixelAt(c, {500, 500}));
    v.SetState(csStandard);
    EXPECT_FALSE(c.FitLine().Dragging());
    mouse.Move(PixelAt(c, {500, 300})); // no button held
    EXPECT_EQ(c.FitLine().B(), 5);

    // The same for a zoom drag left by a switch to standard mode.
    v.SetState(csZooming);
    mouse.Press(PixelAt(c, {300, 300}));
    v.SetState(csStandard);
    mouse.Release(PixelAt(c, {700, 700}));
    EXPECT_FALSE(v.Zooming());
    v.SetState(csZooming);
    mouse.Move(PixelAt(c, {600, 600}));
    mouse.Release(PixelAt(c, {600, 600}));
    EXPECT_EQ(c.TopAxis().Max(), 10);
}

TEST(ChartMouse, ExceptionsInHandlersBecomeMessages)
{
    ScriptedPrompts prompts;
    TVXChartView v;
    TVXChart &c = v.Chart();
    ShowForMouse(v);
    c.VertLine().SetVisible(true);
    c.VertLine().SetXValue(5);
    bool fail = false;
    c.VertLine().SetOnGetYMin([&fail]() -> double {
        if (fail)
            throw std::runtime_error("no level");
        return 0;
    });
    ChartMouse mouse(v);
    mouse.Press(PixelAt(c, {500, 400}));
    ASSERT_TRUE(c.VertLine().Dragging());
    mouse.Move(PixelAt(c, {580, 400}));
    mouse.Release(PixelAt(c, {580, 400}));
    EXPECT_DOUBLE_EQ(c.VertLine().XValue(), 6);

    // The hit test asks the owner for the line's lower end, and fails.
    fail = true;
    EXPECT_NO_THROW(mouse.Press(PixelAt(c, {580, 400})));
    ASSERT_EQ(prompts.Messages.size(), 1u);
    EXPECT_EQ(prompts.Messages[0].Text, QStringLiteral("no level"));
    EXPECT_EQ(prompts.Messages[0].Type, TMsgDlgType::mtError);
    EXPECT_FALSE(c.VertLine().Dragging());
    EXPECT_EQ(v.ScreenCursor(), ccDefault);
    EXPECT_NO_THROW(mouse.Move(PixelAt(c, {660, 400})));
    EXPECT_NO_THROW(mouse.Release(PixelAt(c, {660, 400})));
    EXPECT_EQ(prompts.Messages.size(), 2u); // the hover test met it too
    EXPECT_DOUBLE_EQ(c.VertLine().XValue(), 6);
    fail = false;

    // A failing owner's paint handler is reported after the paint.
    prompts.Messages.clear();
    v.hide(); // no paints but those asked for here
    QCoreApplication::processEvents();
    c.SetAfterDrawChart([](QObject *, TCanvas &) { throw std::runtime_error("bad data"); });
    EXPECT_NO_THROW(v.PaintBox()->grab());
    EXPECT_NO_THROW(v.PaintBox()->grab());
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.Messages.size(), 1u);
    EXPECT_EQ(prompts.Messages[0].Text, QStringLiteral("bad data"));
}

TEST(ChartMouse, DragFeedbackShowsTheCachedChartAndTheMovingLine)
{
    TVXChartView v;
    TVXChart &c = v.Chart();
    ShowForMouse(v);
    HorizontalFitLine(c);
    c.FitLine().SetColor(clRed);
    c.FitLine().SetWidth(6);
    int paints = 0;
    c.SetAfterDrawChart([&paints](QObject *, TCanvas &) { ++paints; });
    ChartMouse mouse(v);
    const QPoint oldPlace = PixelAt(c, {300, 500});
    const QPoint newPlace = PixelAt(c, {300, 260}); // y = 2
    EXPECT_TRUE(IsRed(v.PaintBox()->grab().toImage(), oldPlace));

    mouse.Press(PixelAt(c, {500, 500}));
    mouse.Move(PixelAt(c, {500, 260}));
    const int paintsBefore = paints;
    const QImage during = v.PaintBox()->grab().toImage();
    EXPECT_TRUE(IsRed(during, newPlace));
    EXPECT_FALSE(IsRed(during, oldPlace));
    EXPECT_EQ(paints, paintsBefore); // the owner's data come from the cache

    mouse.Release(PixelAt(c, {500, 260}));
    const QImage after = v.PaintBox()->grab().toImage();
    EXPECT_GT(paints, paintsBefore);
    EXPECT_TRUE(IsRed(after, newPlace));
    EXPECT_FALSE(IsRed(after, oldPlace));

    // The zoom rectangle is drawn over the cache while the button is held.
    v.SetState(csZooming);
    const QPoint corner = PixelAt(c, {700, 700});
    auto darkAt = [](const QImage &img, QPoint p) {
        const double dpr = img.devicePixelRatio();
        int darkest = 255;
        for (int dx = -1; dx <= 1; ++dx)
            darkest = std::min(darkest, img.pixelColor(int(p.x() * dpr) + dx, int(p.y() * dpr)).lightness());
        return darkest < 100;
    };
    const QPoint onEdge(corner.x(), PixelAt(c, {700, 600}).y());
    EXPECT_FALSE(darkAt(v.PaintBox()->grab().toImage(), onEdge));
    mouse.Press(PixelAt(c, {300, 300}));
    mouse.Move(corner);
    EXPECT_TRUE(darkAt(v.PaintBox()->grab().toImage(), onEdge));
    mouse.Release(PixelAt(c, {300, 300}) - QPoint(2, 2)); // backwards: restore, nothing to zoom
    EXPECT_FALSE(darkAt(v.PaintBox()->grab().toImage(), onEdge));
}

TEST(ChartMouse, RotateCursorHasItsHotSpotOnTheDiamond)
{
    const QCursor &cursor = RotateCursor();
    EXPECT_EQ(cursor.hotSpot(), QPoint(10, 10));
    const QImage img = RotateCursorImage();
    EXPECT_EQ(img.size(), QSize(32, 32));
    EXPECT_LT(img.pixelColor(10, 10).lightness(), 50);
    EXPECT_EQ(img.pixelColor(10, 10).alpha(), 255);
    EXPECT_EQ(img.pixelColor(31, 31).alpha(), 0);
}
