/*
 * Checks the arithmetic beneath the drawing code against numbers worked out by hand: colour
 * packing, rounded scaling, the mapping from tenths of a millimetre to pixels, font heights, word
 * wrap and the pen position. The mapping, text and line tests use a TRecordingCanvas, which keeps
 * the drawing calls as data, so they read back points, pens and clip rectangles instead of
 * comparing pixels. The tests share no state, but the one on system colours needs a running
 * QGuiApplication for its palette.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <limits>

#include "canvas/canvas.h"
#include "model/stream_font.h"
#include "canvas/recording_canvas.h"

TEST(Colors, ConvertBetweenBGRAndQColor)
{
    // The lowest byte is red and the third is blue: 0x00336699 splits into blue 0x33, green 0x66
    // and red 0x99, the reverse of the usual RRGGBB reading.
    const QColor c = ColorToQColor(0x00336699);
    EXPECT_EQ(c.red(), 0x99);
    EXPECT_EQ(c.green(), 0x66);
    EXPECT_EQ(c.blue(), 0x33);
    EXPECT_EQ(c.alpha(), 255);
    EXPECT_EQ(QColorToColor(QColor(0x99, 0x66, 0x33)), 0x00336699);
    EXPECT_EQ(ColorToQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(ColorToQColor(clMoneyGreen), QColor(0xC0, 0xDC, 0xC0));
    EXPECT_EQ(RGB(1, 2, 3), 0x00030201);
    // clNone is transparent both ways; clDefault draws black.
    EXPECT_EQ(ColorToQColor(clNone).alpha(), 0);
    EXPECT_EQ(QColorToColor(QColor(Qt::transparent)), clNone);
    EXPECT_EQ(ColorToRGB(clDefault), clBlack);
    // Palette-relative high bytes are ignored.
    EXPECT_EQ(ColorToRGB(0x02336699), 0x00336699);
}

TEST(Colors, SystemColorsResolveThroughTheTable)
{
    ASSERT_NE(qobject_cast<QGuiApplication *>(QCoreApplication::instance()), nullptr);
    const QPalette pal = QGuiApplication::palette();
    // Compared with the live palette rather than fixed numbers, so the test holds under whatever
    // theme the application runs with.
    EXPECT_EQ(ColorToQColor(clBtnFace), pal.color(QPalette::Active, QPalette::Button));
    EXPECT_EQ(ColorToQColor(clWindow), pal.color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(ColorToQColor(clWindowText), pal.color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(ColorToQColor(clHighlight), pal.color(QPalette::Active, QPalette::Highlight));
    // Colours without a palette role keep the classic values; unknown
    // numbers give black.
    EXPECT_EQ(ColorToQColor(clGradientActiveCaption), QColor(0xB9, 0xD1, 0xEA));
    EXPECT_EQ(ColorToRGB(SystemColor(200)), clBlack);
    // System colours are negative as signed integers, which sets them apart from plain BGR values
    // such as 0x00336699.
    EXPECT_LT(clBtnFace, 0);
}

TEST(MulDiv, RoundsHalvesAwayFromZeroWithA64BitIntermediate)
{
    // Halves move away from zero whatever the signs: 10 * 3 / 4 = 7.5 gives 8 and -7.5 gives -8,
    // while 9 / 4 = 2.25 gives 2. A result of -1 also reports failure, and the smallest int is
    // refused even when multiplied and divided by 1.
    struct Case {
        int a, b, c, expected;
    } cases[] = {
        {10, 3, 4, 8},    {-10, 3, 4, -8},  {10, -3, 4, -8}, {10, 3, -4, -8}, {-10, -3, -4, -8},
        {5, 1, 2, 3},     {7, 1, 2, 4},     {9, 1, 4, 2},    {11, 1, 4, 3},   {0, 5, 7, 0},
        {1 << 30, 6, 4, 1610612736},        // the product needs 64 bits
        {1 << 30, 8, 4, -1},                // 2^31 does not fit
        {1, 1, 0, -1},                      // no divisor
        {2000, 96, 254, 756},               // 755.9
        {std::numeric_limits<int>::min(), 1, 1, -1},
    };
    for (const Case &k : cases)
        EXPECT_EQ(MulDiv(k.a, k.b, k.c), k.expected) << k.a << "*" << k.b << "/" << k.c;
}

TEST(CanvasMapping, MM10MapsTenthsOfMillimetresToPixels)
{
    TRecordingCanvas screen(100, 80, 96); // 378 x 302 pixels
    EXPECT_EQ(screen.HorzRes(), 378);
    EXPECT_EQ(screen.VertRes(), 302);
    MapModeMM10(screen);
    // The extent follows from the whole pixels, not the nominal size: 302 * 254 / 96 = 799.04,
    // hence 799 and not 800 for the 80 mm height.
    EXPECT_EQ(screen.Mapping().WindowExt, QSize(1000, 799));
    EXPECT_EQ(screen.Mapping().ViewportExt, QSize(378, 302));
    EXPECT_EQ(screen.LPtoDP(QPoint(1000, 0)), QPoint(378, 0));
    EXPECT_EQ(screen.LPtoDP(QPoint(254, 254)), QPoint(96, 96)); // one inch
    EXPECT_EQ(screen.DPtoLP(QPoint(96, 96)), QPoint(254, 254));

    // At 254 dpi one device unit is 0.1 mm: the identity.
    TRecordingCanvas page;
    MapModeMM10(page);
    EXPECT_EQ(page.Mapping().WindowExt, page.Mapping().ViewportExt);
    EXPECT_EQ(page.LPtoDP(QPoint(1234, 567)), QPoint(1234, 567));

    // Origins shift, zero extents are refused.
    screen.SetWindowOrg(100, 50);
    screen.SetViewportOrg(10, 20);
    EXPECT_EQ(screen.LPtoDP(QPoint(100, 50)), QPoint(10, 20));
    EXPECT_EQ(screen.DPtoLP(QPoint(10, 20)), QPoint(100, 50));
    // One zero is enough to refuse the whole call: the valid 5 is not taken over either.
    screen.SetWindowExt(0, 5);
    EXPECT_EQ(screen.Mapping().WindowExt, QSize(1000, 799));
}

TEST(CanvasFonts, PointSizesBecomeCharacterHeightsInTenthsOfMillimetres)
{
    struct Case {
        // A point is 1/72 inch and an inch 254 units, so 9 points give 9 * 254 / 72 = 31.75,
        // rounded to 32. The minus sign marks a character height rather than a cell height.
        int size, height;
    } cases[] = {{8, -28}, {10, -35}, {12, -42}, {9, -32}, {72, -254}};
    for (const Case &k : cases) {
        TStreamFont d;
        d.SetSize(k.size);
        d.SetBold(true);
        d.SetColor(clNavy);
        const TCanvasFont f = ToCanvasFont(d);
        EXPECT_EQ(f.Height, k.height) << k.size;
        EXPECT_TRUE(f.Bold);
        EXPECT_EQ(f.Color, clNavy);
        EXPECT_EQ(f.Orientation, 0);
    }
}

TEST(CanvasText, WordWrapBreaksBetweenWords)
{
    TRecordingCanvas c;
    c.Font.Height = -20; // 10 a character, 20 a line
    const TRect r{0, 0, 100, 500};
    const QString text = "aaa bbb ccc ddddddddddddd\nx";
    // With true as the last argument the text is only measured: four lines of 20 give 80, and
    // nothing is recorded. "aaa bbb ccc" would need 110 of the 100 available, so it breaks before
    // "ccc".
    EXPECT_EQ(c.TextRectWrapped(r, text, taLeftJustify, true), 80);
    EXPECT_TRUE(c.Calls.isEmpty());
    EXPECT_EQ(c.TextRectWrapped(r, text, taCenter), 80);
    EXPECT_EQ(c.Texts(), QStringList({"aaa bbb", "ccc", "ddddddddddddd", "x"}));
    const auto texts = c.CallsOf(TCanvasOp::Text);
    // Centred by half the space left over: (100 - 70) / 2 = 15. For the 130 wide word this is (100
    // - 130) / 2 = -15, left of the rectangle, which is why the clip matters.
    EXPECT_EQ(texts[0].Points[0], QPoint(15, 0));
    EXPECT_EQ(texts[1].Points[0], QPoint(35, 20));
    EXPECT_EQ(texts[2].Points[0], QPoint(-15, 40)); // too wide, alone on its line
    EXPECT_EQ(texts[3].Points[0], QPoint(45, 60));
    // Clipped to the rectangle.
    EXPECT_EQ(c.Calls.first().Op, TCanvasOp::PushClip);
    EXPECT_EQ(c.Calls.first().Rect, r);
    EXPECT_EQ(c.Calls.last().Op, TCanvasOp::PopClip);
}

TEST(CanvasLines, LineToDrawsFromThePenPosition)
{
    TRecordingCanvas c;
    c.MoveTo(1, 2);
    // Set after MoveTo on purpose: the pen counts when a line is drawn, not when the position is
    // set.
    c.Pen.Width = 3;
    c.LineTo(5, 6);
    c.LineTo(7, 8);
    const auto lines = c.CallsOf(TCanvasOp::Line);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].Points, QVector<QPoint>({QPoint(1, 2), QPoint(5, 6)}));
    EXPECT_EQ(lines[1].Points, QVector<QPoint>({QPoint(5, 6), QPoint(7, 8)}));
    EXPECT_EQ(lines[1].Pen.Width, 3);
    EXPECT_EQ(c.PenPos(), QPoint(7, 8));
}
