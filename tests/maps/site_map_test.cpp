// The project's site map: map coordinates on the map canvas, the scale bar,
// the axes, the wells, the background image, the drawing order, fitting the
// map to the wells, and a whole map painted into an image.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <cmath>

#include "analysis/analysis_init.h"
#include "analysis/pumptest.h"
#include "canvas/qpainter_canvas.h"
#include "canvas/recording_canvas.h"
#include "maps/contour_map.h"
#include "maps/map_graphic.h"
#include "model/model_init.h"
#include "model/project.h"
#include "model/units.h"
#include "model/well.h"
#include "solutions/solutions_init.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"
#include "support/vectors.h"

namespace {

constexpr double NaNv = std::numeric_limits<double>::quiet_NaN();

class SiteMap : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }
    SiteMap()
    {
        // The project's first well stays unused by the shown test unless a
        // case adds it.
        P.SetMapWidth(1900);
        P.SetMapHeight(2700);
        P.ActiveTest()->SetUnit_LMap(Units::m);
        P.ActiveTest()->SetUnit_L(Units::m);
    }
    TWell *AddShownWell(double x, double y, const QString &name = QStringLiteral("W"))
    {
        TWell *w = P.CreateWell();
        w->SetX(x);
        w->SetY(y);
        w->SetName(name);
        P.ActivePT()->AddPumpwell(w);
        P.ActiveTest()->SetShowInMap(true);
        return w;
    }
    QList<TCanvasCall> Draw()
    {
        Canvas.Clear();
        P.DrawMap(Canvas);
        return Canvas.Calls;
    }

    TempSettings Settings;
    ScriptedPrompts Prompts;
    TProject P{true};
    TRecordingCanvas Canvas;
};

TEST_F(SiteMap, MapCoordinates)
{
    P.SetMapScale(1000);
    P.SetMapXOrigin(500000);
    P.SetMapYOrigin(5000000);
    struct Case {
        double X, Y;
        int Px, Py;
    };
    const Case cases[] = {
        {500001, 4999999, 10, -10},
        {500000.05, 5000000.15, 0, 2}, // 0.5 and 1.5: halves to even
        {500123.456, 5000010, 1235, 100},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(P.WorldToMapX(c.X), c.Px) << c.X;
        EXPECT_EQ(P.WorldToMapY(c.Y), c.Py) << c.Y;
        EXPECT_EQ(P.PointToMap(TContourPoint{c.X, c.Y}), QPoint(c.Px, c.Py));
    }
    TVec xs = vec({500000.05, 500010}), ys = vec({4999999.97, 5000000});
    P.VectorsToMap(xs, ys);
    EXPECT_NEAR(xs[0], 0.5, 1e-6) << "unrounded";
    EXPECT_NEAR(xs[1], 100, 1e-9);
    EXPECT_NEAR(ys[0], -0.3, 1e-6);

    P.SetMapScale(2500);
    EXPECT_DOUBLE_EQ(P.MapWidthMeters(), 475);
    EXPECT_DOUBLE_EQ(P.MapHeightMeters(), 675);
    double wx = 0, wy = 0;
    P.GetMapCoordinates(QPoint(400, -40), wx, wy);
    EXPECT_DOUBLE_EQ(wx, 500100);
    EXPECT_DOUBLE_EQ(wy, 4999990);

    P.SetMapImgXMin(12.5);
    P.SetMapImgYMin(-7);
    P.SetOrignToMapOrigin();
    EXPECT_EQ(P.MapXOrigin(), 12.5);
    EXPECT_EQ(P.MapYOrigin(), -7);
}

// The scale bar in the map font (10 pt bold: 35 units high, 18 wide per
// character on the recording canvas).
TEST_F(SiteMap, ScaleBar)
{
    struct Case {
        int Scale;
        TConvType Unit;
        QStringList Labels; // three segment ends, then 0 and the unit
        int SegmentEnd;     // right end of the first segment
    };
    const Case cases[] = {
        {1000, Units::m, {"10", "20", "30", "0", "[m]"}, 200},
        {2500, Units::m, {"50", "100", "150", "0", "[m]"}, 300},
        // 1 cm is 32.8 ft, rounded up to 50 ft = 15.24 m, 1.524 cm on paper.
        {1000, Units::ft, {"50", "100", "150", "0", "[ft]"}, 252},
        {100, Units::cm, {"100", "200", "300", "0", "[cm]"}, 200},
    };
    P.SetShowScalebar(true);
    for (const Case &c : cases) {
        P.SetMapScale(c.Scale);
        P.ActiveTest()->SetUnit_LMap(c.Unit);
        Draw();
        EXPECT_EQ(Canvas.Texts(), c.Labels) << c.Scale;
        const auto rects = Canvas.CallsOf(TCanvasOp::Rectangle);
        ASSERT_EQ(rects.size(), 3);
        const int g = c.SegmentEnd - 100;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(rects[i].Rect.Left, 100 + std::lround(i * g * (c.SegmentEnd == 252 ? 1.524 / 1.52 : 1.0)))
                << i;
            EXPECT_EQ(rects[i].Rect.Top, -60);
            EXPECT_EQ(rects[i].Rect.Bottom, -80);
            EXPECT_EQ(rects[i].Brush.Color, i == 1 ? clBlack : clWhite);
            EXPECT_EQ(rects[i].Pen.Width, 1);
        }
        EXPECT_EQ(rects[0].Rect.Right, c.SegmentEnd);
        const auto texts = Canvas.CallsOf(TCanvasOp::Text);
        EXPECT_EQ(texts[0].Points[0], QPoint(c.SegmentEnd - Canvas.TextWidth(c.Labels[0]) / 2, -90));
        EXPECT_EQ(texts[3].Points[0], QPoint(100 - 9, -90));
        EXPECT_EQ(texts[4].Points[0].y(), -90 - 35) << "one line below the numbers";
        EXPECT_EQ(texts[0].Brush.Style, bsClear);
    }
    P.SetShowScalebar(false);
    EXPECT_TRUE(Draw().isEmpty());
}

TEST_F(SiteMap, AxisCoordinates)
{
    P.ContourMap()->SetAxisLabels(true);
    P.SetMapScale(1000);
    P.SetMapXOrigin(500000);
    P.SetMapYOrigin(20);
    P.SetMapWidth(600);
    P.SetMapHeight(300);
    Draw();
    EXPECT_EQ(Canvas.Texts(), (QStringList{"500000", "500025", "500050", "[m]", "20", "45"}));
    const auto lines = Canvas.CallsOf(TCanvasOp::Line);
    ASSERT_EQ(lines.size(), 1 + 3 + 1 + 2);
    EXPECT_EQ(lines[0].Points, (QVector<QPoint>{{0, 0}, {600, 0}}));
    EXPECT_EQ(lines[2].Points, (QVector<QPoint>{{250, 0}, {250, -10}}));
    EXPECT_EQ(lines[5].Points, (QVector<QPoint>{{600, 0}, {610, 0}}));
    const auto texts = Canvas.CallsOf(TCanvasOp::Text);
    EXPECT_EQ(texts[1].Points[0], QPoint(250 - 3 * 18, -10)) << "centred on the tick";
    EXPECT_EQ(texts[3].Points[0], QPoint(630, -17 - 10)) << "below the y axis' first number, clear of it";
    EXPECT_EQ(texts[5].Points[0], QPoint(620, 250 + 17)) << "vertically centred on the tick";

    // In feet; a map 10 mm wide gets only the tick at 0.
    P.ActiveTest()->SetUnit_LMap(Units::ft);
    P.SetMapXOrigin(0);
    P.SetMapWidth(100);
    P.SetMapHeight(100);
    Draw();
    EXPECT_EQ(Canvas.Texts(), (QStringList{"0", "[ft]", "65.62"}));
}

// The scale bar and the axis coordinates at every map font: no two of
// their texts touch, the x axis' unit keeps off the y axis' first number,
// and all of them lie within the room the map leaves for them.
TEST_F(SiteMap, AxesAndScaleBarStandApartWithinTheirRoom)
{
    Canvas.PrintedFontMetrics = true;
    P.SetShowScalebar(true);
    P.ContourMap()->SetAxisLabels(true);
    P.SetMapScale(250);
    P.SetMapXOrigin(-3.75);
    P.SetMapYOrigin(-3.75);
    P.SetMapWidth(1510);
    P.SetMapHeight(1240);
    for (const int size : {8, 10, 16}) {
        SCOPED_TRACE(size);
        P.MapFont().SetSize(size);
        Draw();
        const QMargins room = P.MapAxesRoom();
        const QRect allowed(QPoint(-room.left(), -room.bottom()),
                            QPoint(P.MapWidth() + room.right(), P.MapHeight() + room.top()));
        QList<QRect> boxes; // y upwards, as the map draws
        for (const TCanvasCall &c : Canvas.CallsOf(TCanvasOp::Text)) {
            const QSize extent = Canvas.TextExtent(c.Text);
            const QRect box(QPoint(c.Points[0].x(), c.Points[0].y() - extent.height()), extent);
            EXPECT_TRUE(allowed.contains(box)) << c.Text.toStdString() << " beyond the room";
            for (int i = 0; i < boxes.size(); ++i)
                EXPECT_FALSE(boxes[i].intersects(box))
                    << c.Text.toStdString() << " touches " << Canvas.CallsOf(TCanvasOp::Text)[i].Text.toStdString();
            boxes << box;
        }
        EXPECT_GE(boxes.size(), 5 + 6 + 5);
        // The scale bar below the x axis' numbers.
        for (const TCanvasCall &r : Canvas.CallsOf(TCanvasOp::Rectangle))
            EXPECT_LT(std::max(r.Rect.Top, r.Rect.Bottom), -10 - Canvas.TextHeight(QStringLiteral("Xy")));
    }
}

TEST_F(SiteMap, Wells)
{
    P.SetMapScale(1000);
    P.SetMapWidth(1000);
    P.SetMapHeight(800);
    const int s = P.MapSymbolSize();
    struct Case {
        double X, Y;
        bool Drawn;
        bool Beside = true; // the name up right of the symbol; else another place inside the map
    };
    const Case cases[] = {
        {50, 40, true},         //
        {0, 0, true, false},    // on the lower-left corner
        {100, 80, true, false}, // on the upper-right corner
        {100.1, 40, false},     // one unit right of the map
        {50, -0.1, false},      //
        {NaNv, 40, false},      //
        {50, NaNv, false},      //
    };
    for (const Case &c : cases) {
        TWell *w = AddShownWell(c.X, c.Y);
        Draw();
        const auto circles = Canvas.CallsOf(TCanvasOp::Ellipse);
        ASSERT_EQ(circles.size(), c.Drawn ? 1 : 0) << c.X << " " << c.Y;
        if (c.Drawn) {
            const int px = int(c.X * 10), py = int(c.Y * 10);
            EXPECT_EQ(circles[0].Rect, (TRect{px - s, py - s, px + s, py + s}));
            EXPECT_EQ(circles[0].Brush.Color, P.MapSymbolColor());
            EXPECT_EQ(circles[0].Pen.Width, 3);
            const auto cross = Canvas.CallsOf(TCanvasOp::Line);
            ASSERT_EQ(cross.size(), 2);
            EXPECT_EQ(cross[0].Points, (QVector<QPoint>{{px - s - 10, py}, {px + s + 10, py}}));
            const auto name = Canvas.CallsOf(TCanvasOp::Text);
            ASSERT_EQ(name.size(), 1);
            if (c.Beside) {
                EXPECT_EQ(name[0].Points[0], QPoint(px + s + 5, py + s + 5));
            } else {
                // On a corner the name moves where it stays inside the map,
                // clear of the symbol.
                const QPoint at = name[0].Points[0];
                Canvas.Font = name[0].Font;
                const QRect box(QPoint(at.x(), at.y() - Canvas.TextHeight(name[0].Text)),
                                QPoint(at.x() + Canvas.TextWidth(name[0].Text), at.y()));
                EXPECT_TRUE(QRect(0, 0, 1001, 801).contains(box)) << c.X << " " << c.Y;
                EXPECT_FALSE(box.intersects(QRect(QPoint(px - s, py - s), QPoint(px + s, py + s)))) << c.X << " " << c.Y;
            }
            EXPECT_EQ(name[0].Brush, (TCanvasBrush{clWhite, bsSolid}));
            EXPECT_TRUE(name[0].Font.Bold);
        }
        P.DeleteWell(w);
    }

    // A well used by two shown tests is drawn twice; a test not shown draws
    // nothing.
    TWell *w = AddShownWell(50, 40);
    TPumptest *second = P.CreatePumptest(false);
    second->AddPumpwell(w);
    second->SetShowInMap(true);
    P.SetMapDeleteBackground(false);
    Draw();
    EXPECT_EQ(Canvas.CallsOf(TCanvasOp::Ellipse).size(), 2);
    EXPECT_EQ(Canvas.CallsOf(TCanvasOp::Text)[0].Brush.Style, bsClear);
    P.ActiveTest()->SetShowInMap(false);
    second->SetShowInMap(false);
    EXPECT_TRUE(Draw().isEmpty());
}

// Wells close together with long names, on a small map: each name moves
// to another side of its symbol or breaks between words, so that every name
// stays inside the map, whole, clear of the other names and of every
// symbol's circle.
TEST_F(SiteMap, LongWellNamesStayInsideTheMapAndClearOfEachOther)
{
    P.SetMapScale(1000);
    P.SetMapWidth(1000);
    P.SetMapHeight(800);
    const int s = P.MapSymbolSize();
    const QString tail = QStringLiteral(" Unterwasser meadow, north bank of the old mill race");
    const QPointF heads[] = {{5, 5}, {30, 20}, {50, 40}, {52, 41}, {95, 75}, {95, 5}, {5, 75}};
    QStringList names;
    for (const QPointF &h : heads) {
        names << QStringLiteral("W %1").arg(names.size() + 1) + tail;
        AddShownWell(h.x(), h.y(), names.last());
    }
    Draw();
    std::vector<QRect> symbols;
    for (const QPointF &h : heads) {
        const int px = int(h.x() * 10), py = int(h.y() * 10);
        symbols.push_back(QRect(QPoint(px - s, py - s), QPoint(px + s, py + s)));
    }
    // The lines of each name, in drawing order after its symbol.
    std::vector<QRect> boxes;
    QStringList drawn;
    for (const TCanvasCall &call : Canvas.Calls) {
        if (call.Op == TCanvasOp::Ellipse) {
            drawn << QString();
            continue;
        }
        if (call.Op != TCanvasOp::Text || drawn.isEmpty())
            continue;
        drawn.last() += (drawn.last().isEmpty() ? QString() : QStringLiteral(" ")) + call.Text;
        Canvas.Font = call.Font;
        const QPoint at = call.Points[0];
        boxes.push_back(QRect(QPoint(at.x(), at.y() - Canvas.TextHeight(call.Text) + 1),
                              QPoint(at.x() + Canvas.TextWidth(call.Text) - 1, at.y())));
    }
    EXPECT_EQ(drawn, names);
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(QRect(0, 0, 1001, 801).contains(boxes[i])) << i;
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].intersects(boxes[j]))
                << i << " " << j << " " << boxes[i].x() << "," << boxes[i].y() << " " << boxes[i].width() << "x"
                << boxes[i].height() << " / " << boxes[j].x() << "," << boxes[j].y() << " " << boxes[j].width() << "x"
                << boxes[j].height();
        for (const QRect &symbol : symbols)
            EXPECT_FALSE(boxes[i].intersects(symbol)) << i;
    }
}

TEST_F(SiteMap, HorizontalWells)
{
    P.SetMapScale(1000);
    P.SetMapWidth(1000);
    P.SetMapHeight(800);
    const int s = P.MapSymbolSize(), h = 35;
    struct Case {
        double X, Direction, Length;
        QVector<QPoint> Bar; // empty: drawn as a vertical well
        QPoint Name;
    };
    // Head at (px, 400); the screen 10 m = 100 units each way. The name
    // goes below right of the head while cos d > 0 (as cos 90° is in
    // floating point), above right otherwise.
    const Case cases[] = {
        {50, 0, 10, {{485, 500}, {515, 500}, {515, 300}, {485, 300}}, {500 + s + 5, 400 - s - 5}},
        {50, 90, 10, {{600, 415}, {600, 385}, {400, 385}, {400, 415}}, {500 + s + 5, 400 - s - 5}},
        {50, 135, 10, {{582, 340}, {560, 318}, {418, 460}, {440, 482}}, {500 + s + 5, 400 + s + h + 5}},
        // Head outside the map: drawn all the same.
        {120, 90, 10, {{1300, 415}, {1300, 385}, {1100, 385}, {1100, 415}}, {1200 + s + 5, 400 - s - 5}},
        {50, 90, NaNv, {}, {500 + s + 5, 400 + s + 5}},
    };
    for (const Case &c : cases) {
        TWell *w = AddShownWell(c.X, 40);
        w->SetHorzWell(true);
        w->SetDirection(c.Direction);
        w->SetScreenLength(c.Length);
        Draw();
        const auto bars = Canvas.CallsOf(TCanvasOp::Polygon);
        ASSERT_EQ(bars.size(), c.Bar.isEmpty() ? 0 : 1) << c.Direction;
        if (!c.Bar.isEmpty()) {
            EXPECT_EQ(bars[0].Points, c.Bar);
            EXPECT_EQ(bars[0].Pen.Width, 2);
            EXPECT_EQ(Canvas.CallsOf(TCanvasOp::Ellipse)[0].Pen.Width, 3);
        }
        EXPECT_EQ(Canvas.CallsOf(TCanvasOp::Text)[0].Points[0], c.Name);
        P.DeleteWell(w);
    }
}

TEST_F(SiteMap, AutoscaleFitsTheShownWells)
{
    P.SetMapScale(1234);
    P.AutoscaleMap();
    EXPECT_EQ(P.MapScale(), 1234) << "no shown well";

    // One well: centred at the scale the map has.
    TWell *a = AddShownWell(1000, 2000);
    P.AutoscaleMap();
    EXPECT_EQ(P.MapScale(), 1234);
    EXPECT_DOUBLE_EQ(P.MapXOrigin(), 1000 - 1900 * 1234 / 10000.0 / 2);
    EXPECT_DOUBLE_EQ(P.MapYOrigin(), 2000 - 2700 * 1234 / 10000.0 / 2);

    // Several wells at one point give no scale: it stays, never 0.
    TWell *b = AddShownWell(1000, 2000);
    P.AutoscaleMap();
    EXPECT_EQ(P.MapScale(), 1234);
    EXPECT_DOUBLE_EQ(P.MapXOrigin(), 1000 - 1900 * 1234 / 10000.0 / 2);

    // 120 m x 40 m on 1900 x 2700: 120 × 10000 / 1700 = 705.9, up to 750.
    b->SetX(1120);
    b->SetY(1960);
    AddShownWell(NaNv, 0);
    TWell *hidden = P.CreateWell();
    hidden->SetX(-5000);
    hidden->SetY(-5000);
    P.AutoscaleMap();
    EXPECT_EQ(P.MapScale(), 750);
    EXPECT_DOUBLE_EQ(P.MapXOrigin(), 1000 - 3.75);
    EXPECT_DOUBLE_EQ(P.MapYOrigin(), 1960 - 3.75);

    // The height decides: 40 m over 10 mm usable of a 20 mm map.
    P.SetMapWidth(150);
    P.SetMapHeight(200);
    a->SetX(1000);
    b->SetX(1000);
    P.AutoscaleMap();
    EXPECT_EQ(P.MapScale(), 5000) << "40 × 10000 / 100 = 4000, up to 5000";
}

TEST_F(SiteMap, ChangeLengthMapUnit)
{
    TWell *w = AddShownWell(100, 200);
    w->SetAltitude(50);
    w->SetBenchmarkAlt(51);
    TWell *missing = AddShownWell(NaNv, 10);
    P.SetMapXOrigin(7);
    P.ChangeLengthMapUnit(0.3048);
    EXPECT_DOUBLE_EQ(w->X(), 30.48);
    EXPECT_DOUBLE_EQ(w->Y(), 60.96);
    EXPECT_DOUBLE_EQ(w->Altitude(), 15.24);
    EXPECT_DOUBLE_EQ(w->BenchmarkAlt(), 51 * 0.3048);
    EXPECT_TRUE(std::isnan(missing->X()));
    EXPECT_EQ(P.MapXOrigin(), 7) << "the origin stays";
}

// The image becomes the project's map image, stored as PNG.
void SetMapImage(TProject &p, const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    auto png = std::make_unique<TPngImage>();
    ASSERT_TRUE(png->LoadFromBytes(bytes));
    p.SetMapImage(std::move(png));
}

// An image of 200 x 100 pixels over x 0 .. 200 m and y 0 .. 100 m, the map
// window x 50 .. 150 m, y 0 .. 70 m at 1:1000.
TEST_F(SiteMap, BackgroundImageAndAttribution)
{
    QImage source(200, 100, QImage::Format_RGB32);
    source.fill(Qt::green);
    SetMapImage(P, source);
    P.SetMapImgXMin(0);
    P.SetMapImgXMax(200);
    P.SetMapImgYMin(0);
    P.SetMapImgYMax(100);
    P.SetMapXOrigin(50);
    P.SetMapYOrigin(0);
    P.SetMapScale(1000);
    P.SetMapWidth(1000);
    P.SetMapHeight(700);
    Draw();
    auto images = Canvas.CallsOf(TCanvasOp::Image);
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images[0].Rect, (TRect{0, 700, 1000, 0})) << "left, top (higher y), right, bottom";

    P.SetMapShowImage(false);
    EXPECT_TRUE(Draw().isEmpty());
    P.SetMapShowImage(true);
    P.ContourMap()->SetShowColors(true);
    EXPECT_TRUE(Canvas.CallsOf(TCanvasOp::Image).isEmpty()) << "the shaded raster carries the image";
    Draw();
    EXPECT_TRUE(Canvas.CallsOf(TCanvasOp::Image).isEmpty());

    P.SetMapCopyright(QStringLiteral("Tiles (c) somebody"));
    P.ContourMap()->SetShowColors(false);
    P.SetMapShowImage(false);
    Draw();
    const auto texts = Canvas.CallsOf(TCanvasOp::Text);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].Points[0], QPoint(50, 21 + 30));
    EXPECT_EQ(texts[0].Font.Name, "Arial");
    EXPECT_EQ(texts[0].Font.Height, -21);
    EXPECT_TRUE(texts[0].Font.Bold);
}

// The tile attribution reads black on white whatever the wells left on the
// canvas (the last well here lies outside the map and is not drawn), and
// leaves its lower-left corner for the first corner free of wells and their
// names.
TEST_F(SiteMap, AttributionIsBlackOnWhiteInACornerFreeOfWells)
{
    struct Case {
        const char *Name;
        std::vector<QPointF> Wells; // metres at 1:1000: 10 map units each
        QPoint At;                  // the note's top-left corner
    };
    P.SetMapCopyright(QStringLiteral("Map data (c) Ravelin tile contributors"));
    // A map of 1000 x 700 units; the note is 21 high and 11 wide a letter.
    const int h = 21, w = int(P.MapCopyright().size()) * 11;
    const Case cases[] = {
        {"no well in its corner", {{50, 35}}, {50, h + 30}},
        {"a well's name in the lower left", {{4, 2}}, {1000 - 50 - w, h + 30}},
        {"wells in both lower corners", {{4, 2}, {70, 2}}, {50, 700 - 30}},
    };
    P.SetMapScale(1000);
    P.SetMapWidth(1000);
    P.SetMapHeight(700);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        for (const QPointF &at : c.Wells)
            AddShownWell(at.x(), at.y(), QStringLiteral("PW 1"));
        AddShownWell(150, 35);
        Draw();
        const auto texts = Canvas.CallsOf(TCanvasOp::Text);
        ASSERT_FALSE(texts.isEmpty());
        const TCanvasCall &note = texts.constLast();
        ASSERT_EQ(note.Text, P.MapCopyright());
        EXPECT_EQ(note.Points[0], c.At);
        EXPECT_EQ(note.Font.Color, clBlack);
        EXPECT_EQ(note.Brush.Style, bsSolid);
        EXPECT_EQ(note.Brush.Color, clWhite);
        while (P.Wells()->Count() > 1)
            P.DeleteWell(P.Well(P.Wells()->Count() - 1));
    }
}

// A site map as the pages set it up: a grid of drawdowns around a pumped
// well with contours, shading, stream lines, legend, scale bar and axes.
void PrepareDemoMap(TProject &p)
{
    p.SetMapScale(1000);
    p.SetMapXOrigin(0);
    p.SetMapYOrigin(0);
    p.SetMapWidth(1200);
    p.SetMapHeight(900);
    p.SetShowScalebar(true);
    p.SetMapCopyright(QStringLiteral("Ravelin test map"));
    p.ActiveTest()->SetShowInMap(true);
    p.Well(0)->SetX(60);
    p.Well(0)->SetY(45);
    p.Well(0)->SetName(QStringLiteral("PW 1"));
    TVXMapWithStreamLines &map = *p.ContourMap();
    const int n = 25;
    map.X().resize(n);
    map.Y().resize(n);
    for (int i = 0; i < n; ++i) {
        map.X()[i] = 120.0 * i / (n - 1);
        map.Y()[i] = 90.0 * i / (n - 1);
    }
    map.Data().resize(n, n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const double r = std::hypot(map.X()[i] - 60, map.Y()[j] - 45);
            map.Data()(j, i) = 100 - 0.02 * map.X()[i] + 0.5 * std::log(std::max(r, 1.0) / 150);
        }
    map.Z() = vec({97.0, 97.5, 98.0, 98.5, 99.0});
    map.SetShowContours(true);
    map.SetShowColors(true);
    map.SetConvertPointFunc([&p](const TContourPoint &pt) { return p.PointToMap(pt); });
    map.SetConvertVecsProc([&p](TVec &xs, TVec &ys) { p.VectorsToMap(xs, ys); });
    for (int k = 0; k < 8; ++k)
        map.AddStreamline(5, 5 + 80.0 * k / 7);
    map.PrepareMap(nullptr, QRect(0, 0, 2, 2));
}

TEST_F(SiteMap, WholeMapDrawsInOrder)
{
    PrepareDemoMap(P);
    Draw();
    const auto indexOf = [this](TCanvasOp op, const QString &text = QString()) {
        for (int i = 0; i < Canvas.Calls.size(); ++i)
            if (Canvas.Calls[i].Op == op && (text.isNull() || Canvas.Calls[i].Text == text))
                return i;
        return -1;
    };
    const int cells = indexOf(TCanvasOp::FillRect), stream = indexOf(TCanvasOp::Polyline),
              legend = indexOf(TCanvasOp::Text, "Drawdown [m]"), scale = indexOf(TCanvasOp::Text, "[m]"),
              well = indexOf(TCanvasOp::Ellipse), credit = indexOf(TCanvasOp::Text, "Ravelin test map");
    EXPECT_EQ(cells, 0);
    EXPECT_LT(cells, stream);
    EXPECT_LT(stream, legend);
    EXPECT_LT(legend, scale);
    EXPECT_LT(scale, well);
    EXPECT_LT(well, credit);
    EXPECT_EQ(credit, Canvas.Calls.size() - 1);
    int traced = 0;
    for (const auto &line : P.ContourMap()->Streamlines)
        traced += line->PtArray.size() > 5;
    EXPECT_EQ(traced, 8) << "every seed gives a line down to the well";
}

// The colour legend keeps off the wells: where a well lies in the legend's
// asked-for place, the legend moves to a place that covers no well's mark;
// otherwise it stays where it is asked for.
TEST_F(SiteMap, LegendKeepsOffTheWells)
{
    struct Case {
        const char *Name;
        TLegendPos Pos;
        std::vector<QPointF> Wells; // in metres: 10 map units each
        bool Moves;
    };
    // The grid spans the 1200 x 900 map; the legend's bar is 720 wide,
    // centred, its base line 150 above the bottom (or below the top).
    const Case cases[] = {
        {"no well under the legend", lpBottom, {{60, 45}}, false},
        {"a well under its middle", lpBottom, {{60, 45}, {60, 17}}, true},
        {"wells along the bottom", lpBottom, {{25, 17}, {60, 17}, {95, 17}}, true},
        {"a well under it at the top", lpTop, {{60, 75}}, true},
        {"a well at the map's edge", lpBottom, {{3, 3}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TProject p{true};
        p.ActiveTest()->SetUnit_LMap(Units::m);
        p.ActiveTest()->SetUnit_L(Units::m);
        p.ActiveTest()->SetShowInMap(true);
        p.SetMapScale(1000);
        p.SetMapWidth(1200);
        p.SetMapHeight(900);
        for (const QPointF &at : c.Wells) {
            TWell *w = p.CreateWell();
            w->SetX(at.x());
            w->SetY(at.y());
            p.ActivePT()->AddPumpwell(w);
        }
        TVXMapWithStreamLines &map = *p.ContourMap();
        map.X() = vec({0.0, 60, 120});
        map.Y() = vec({0.0, 45, 90});
        map.Data() = TMtx::Constant(3, 3, 1.0);
        map.SetShowColors(true);
        map.SetLegendPos(c.Pos);
        map.SetConvertPointFunc([&p](const TContourPoint &pt) { return p.PointToMap(pt); });
        map.SetLegendOffset(QPoint());
        const QRect asked = map.LegendFrame(Canvas, "Drawdown [m]", 1);

        Canvas.Clear();
        p.DrawMap(Canvas);
        QRect frame;
        QList<QRect> marks;
        for (const TCanvasCall &call : Canvas.Calls) {
            if (call.Op == TCanvasOp::Rectangle && frame.isNull() && call.Brush.Style == bsSolid &&
                call.Brush.Color == clWhite && call.Pen.Width == 3)
                frame = QRect(QPoint(call.Rect.Left, call.Rect.Top), QPoint(call.Rect.Right, call.Rect.Bottom))
                            .normalized();
            if (call.Op == TCanvasOp::Ellipse) // the symbol; its cross reaches 10 further
                marks.append(QRect(QPoint(call.Rect.Left, call.Rect.Top), QPoint(call.Rect.Right, call.Rect.Bottom))
                                 .normalized()
                                 .adjusted(-10, -10, 10, 10));
        }
        ASSERT_FALSE(frame.isNull()) << "the legend is drawn";
        ASSERT_EQ(marks.size(), qsizetype(c.Wells.size()));
        for (const QRect &m : marks)
            EXPECT_FALSE(frame.intersects(m)) << "the legend covers the well at " << m.center().x() << ", "
                                              << m.center().y();
        EXPECT_EQ(frame != asked, c.Moves);
        EXPECT_EQ(frame.size(), asked.size());
        EXPECT_TRUE(QRect(0, 0, 1200, 900).contains(frame)) << "the legend stays on the map";
    }
}

// The map painted into an image the way the pages do it: 0.1 mm units, y up
// from the lower-left corner. RAVELIN_MAP_PNG names a file to keep it in.
TEST_F(SiteMap, PaintsIntoAnImage)
{
    PrepareDemoMap(P);
    QImage image(1400, 1250, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        TQPainterCanvas canvas(&image);
        // The map's 1200 x 900 units on 1200 x 900 pixels, 100 pixels margin.
        canvas.SetMapping(TCanvasMapping{{0, 0}, {1200, 900}, {100, 1000}, {1200, -900}});
        P.DrawMap(canvas);
    }
    if (const QByteArray path = qgetenv("RAVELIN_MAP_PNG"); !path.isEmpty())
        image.save(QString::fromLocal8Bit(path));
    const auto pixel = [&](double x, double y) {
        return image.pixelColor(100 + P.WorldToMapX(x), 1000 - P.WorldToMapY(y));
    };
    EXPECT_EQ(pixel(60, 45), QColor(0, 0, 0)) << "the well's cross";
    EXPECT_EQ(pixel(60 + 1, 45 - 0.5), ColorToQColor(P.MapSymbolColor())) << "the symbol's fill";
    const QColor shade = pixel(115, 85);
    EXPECT_EQ(shade.blue(), 255) << "shaded towards blue";
    EXPECT_LT(shade.red(), 200);
    EXPECT_EQ(image.pixelColor(100 + 250, 1000 + 70), QColor(Qt::black)) << "the black scale segment";
    EXPECT_EQ(image.pixelColor(100 + 150, 1000 + 70), QColor(Qt::white));
}

// The background image stands upright on the y-up map canvas: its top rows
// at the map's top.
TEST_F(SiteMap, BackgroundImageIsUpright)
{
    QImage source(20, 20, QImage::Format_RGB32);
    source.fill(Qt::green);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            source.setPixelColor(x, y, Qt::red);
    SetMapImage(P, source);
    P.SetMapImgXMax(20);
    P.SetMapImgYMax(20);
    P.SetMapScale(1000);
    P.SetMapWidth(200);
    P.SetMapHeight(200);
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        TQPainterCanvas canvas(&image);
        canvas.SetMapping(TCanvasMapping{{0, 0}, {200, 200}, {0, 200}, {200, -200}});
        P.DrawMap(canvas);
    }
    EXPECT_EQ(image.pixelColor(100, 20), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(100, 180), QColor(Qt::green));
}

} // namespace
