#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "canvas/recording_canvas.h"
#include "chart/vx_axis.h"

// Recording metrics with the axis fonts: labels (8 pt) are 28 high and 14
// wide a character, captions (10 pt) 35 high and 18 wide a character.

namespace {

QList<TCanvasCall> Lines(const TRecordingCanvas &c)
{
    return c.CallsOf(TCanvasOp::Line);
}

QPoint TextPos(const TRecordingCanvas &c, const QString &text)
{
    for (const TCanvasCall &call : c.CallsOf(TCanvasOp::Text))
        if (call.Text == text)
            return call.Points[0];
    ADD_FAILURE() << "no text " << text.toStdString();
    return {};
}

template <typename Axis>
void Show(Axis &axis)
{
    axis.SetVisible(true);
    axis.SetShowLabels(true);
}

// Gives access to the stored segment count, which a loaded axis takes
// without the setter's check.
class TLoadedHorzAxis : public TVXHorzAxis {
public:
    void ForceSegmentCount(int n) { FSegmentCount = n; }
};

} // namespace

TEST(AxisDefaults, FieldsAndFonts)
{
    TVXVertAxis a;
    EXPECT_FALSE(a.Visible());
    EXPECT_EQ(a.Min(), 0);
    EXPECT_EQ(a.Max(), 10);
    EXPECT_EQ(a.SegmentCount(), 5);
    EXPECT_EQ(a.TickLen(), 15);
    EXPECT_EQ(a.LabelFormat(), "0.#");
    EXPECT_TRUE(a.ShowCaption());
    EXPECT_TRUE(a.MinAuto());
    EXPECT_TRUE(a.MaxAuto());
    EXPECT_TRUE(a.Leftside());
    EXPECT_EQ(a.Font().FontName(), "Arial");
    EXPECT_EQ(a.Font().Size(), 8);
    EXPECT_EQ(a.CaptionFont().Size(), 10);
    EXPECT_TRUE(a.CaptionFont().Bold());
    EXPECT_EQ(TVXHorzAxis().LabelPos(), lpUp);

    a.SetSegmentCount(0);
    a.SetSegmentCount(-4);
    EXPECT_EQ(a.SegmentCount(), 5);
    a.SetSegmentCount(8);
    EXPECT_EQ(a.SegmentCount(), 8);
}

TEST(HorzAxis, LinearTicksLabelsAndGrid)
{
    TVXHorzAxis axis;
    Show(axis);
    TRecordingCanvas c;
    c.Brush.Style = bsSolid;
    axis.Draw(c, 100, 100, 800, 600, true);
    EXPECT_EQ(c.Texts(), QStringList({"0", "2", "4", "6", "8", "10"}));
    EXPECT_EQ(c.Brush.Style, bsClear); // labels have no background
    const auto lines = Lines(c);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[1].Points, QVector<QPoint>({QPoint(260, 85), QPoint(260, 100)}));
    // Centred above the tick, top at Y - TickLen - height - 5.
    EXPECT_EQ(TextPos(c, "0"), QPoint(93, 52));
    EXPECT_EQ(TextPos(c, "10"), QPoint(886, 52));
    EXPECT_EQ(c.CallsOf(TCanvasOp::Text)[0].Font.Height, -28);

    // Below the axis, with grid lines upwards across the plot.
    axis.SetLabelPos(lpdown);
    axis.SetMainGrid(true);
    c.Clear();
    axis.Draw(c, 100, 700, 800, 600, true);
    const auto grid = Lines(c);
    ASSERT_EQ(grid.size(), 12);
    EXPECT_EQ(grid[0].Points, QVector<QPoint>({QPoint(100, 715), QPoint(100, 700)}));
    EXPECT_EQ(grid[1].Points, QVector<QPoint>({QPoint(100, 700), QPoint(100, 100)}));
    EXPECT_EQ(TextPos(c, "4"), QPoint(413, 720));
}

TEST(HorzAxis, MinMaxOnlyLabelsKeepAllTicks)
{
    TVXHorzAxis axis;
    Show(axis);
    axis.SetLabelsMinMaxOnly(true);
    TRecordingCanvas c;
    axis.Draw(c, 0, 100, 1000, 500, true);
    EXPECT_EQ(c.Texts(), QStringList({"0", "10"}));
    EXPECT_EQ(Lines(c).size(), 6);
}

TEST(HorzAxis, InvertPlaysNoPart)
{
    TVXHorzAxis plain, inverted;
    Show(plain);
    Show(inverted);
    inverted.SetInvert(true);
    TRecordingCanvas a, b;
    plain.Draw(a, 100, 100, 800, 800, true);
    inverted.Draw(b, 100, 100, 800, 800, true);
    ASSERT_EQ(a.Calls.size(), b.Calls.size());
    for (qsizetype i = 0; i < a.Calls.size(); ++i) {
        EXPECT_EQ(a.Calls[i].Points, b.Calls[i].Points);
        EXPECT_EQ(a.Calls[i].Text, b.Calls[i].Text);
    }
}

TEST(HorzAxis, LogarithmicDecadesAndMinorTicks)
{
    TVXHorzAxis axis;
    Show(axis);
    axis.SetMin(0.5);
    axis.SetMax(200);
    axis.SetLog(true);
    axis.SetMinGrid(true);
    TRecordingCanvas c;
    axis.Draw(c, 100, 100, 800, 600, true);
    // The decade 0.1 lies outside; its minor ticks from 0.5 on are drawn.
    EXPECT_EQ(c.Texts(), QStringList({"1", "10", "100"}));
    int mainTicks = 0, minorTicks = 0, greyGrid = 0;
    for (const TCanvasCall &l : Lines(c)) {
        if (l.Pen.Color == clGray) {
            ++greyGrid;
            EXPECT_EQ(l.Points[1].y(), 700);
        } else if (l.Points[0].y() == 85) {
            ++mainTicks;
        } else {
            EXPECT_EQ(l.Points[0].y(), 93); // half a tick
            ++minorTicks;
        }
    }
    EXPECT_EQ(mainTicks, 3);
    EXPECT_EQ(minorTicks, 5 + 8 + 8 + 1); // 0.5-0.9, two full decades, 200
    EXPECT_EQ(greyGrid, minorTicks);
    EXPECT_EQ(c.Pen.Color, clBlack);
    // The minor tick at 0.5 lies on the axis start, 200 on its end.
    EXPECT_EQ(Lines(c).first().Points[0].x(), 100);
    EXPECT_EQ(Lines(c).last().Points[0].x(), 900);
}

TEST(HorzAxis, UnusableRangesDrawNothing)
{
    struct Case {
        const char *name;
        double min, max;
        bool log;
    } cases[] = {
        {"log with min <= 0", -1, 10, true},
        {"log with min >= max", 5, 2, true},
        {"log with an infinite max", 1, std::numeric_limits<double>::infinity(), true},
        {"log with NaN", std::nan(""), 10, true},
    };
    for (const Case &k : cases) {
        TVXHorzAxis axis;
        Show(axis);
        axis.SetCaption("Time");
        axis.SetLog(k.log);
        axis.SetMin(k.min);
        axis.SetMax(k.max);
        TRecordingCanvas c;
        axis.Draw(c, 100, 100, 800, 600, true);
        EXPECT_TRUE(c.Calls.isEmpty()) << k.name;
    }
    TRecordingCanvas c;
    // Nothing for a hidden axis or a length of 0.
    TVXHorzAxis hidden;
    hidden.Draw(c, 100, 100, 800, 600, true);
    TVXHorzAxis empty;
    Show(empty);
    empty.Draw(c, 100, 100, 0, 600, true);
    EXPECT_TRUE(c.Calls.isEmpty());
}

TEST(HorzAxis, CaptionAboveOrBelowTheLabels)
{
    struct Case {
        THorzLabelPos pos;
        bool labels;
        int top;
    } cases[] = {
        {lpUp, true, 100 - 15 - 2 * 35 - 5},
        {lpUp, false, 100 - 15 - 35 - 5},
        {lpdown, true, 100 + 15 + 35 + 5},
        {lpdown, false, 100 + 15 + 5},
    };
    for (const Case &k : cases) {
        TVXHorzAxis axis;
        axis.SetVisible(true);
        axis.SetShowLabels(k.labels);
        axis.SetLabelPos(k.pos);
        axis.SetCaption("Time (s)");
        TRecordingCanvas c;
        axis.Draw(c, 100, 100, 800, 600, true);
        const TCanvasCall caption = c.CallsOf(TCanvasOp::Text).last();
        EXPECT_EQ(caption.Text, "Time (s)");
        EXPECT_EQ(caption.Points[0], QPoint(500 - 8 * 18 / 2, k.top)) << k.pos << k.labels;
        EXPECT_EQ(caption.Font.Height, -35);
        EXPECT_TRUE(caption.Font.Bold);
    }
}

TEST(VertAxis, LinearTicksWithDrawLastInvertAndSide)
{
    TVXVertAxis axis;
    Show(axis);
    TRecordingCanvas c;
    axis.Draw(c, 100, 100, 800, 600, false);
    EXPECT_EQ(Lines(c).size(), 5);
    EXPECT_EQ(c.Texts(), QStringList({"0", "2", "4", "6", "8"}));
    EXPECT_EQ(TextPos(c, "0"), QPoint(100 - 15 - 5 - 14, 100 - 14));

    axis.SetInvert(true);
    axis.SetMainGrid(true);
    c.Clear();
    axis.Draw(c, 100, 100, 800, 600, true);
    EXPECT_EQ(c.Texts().size(), 6);
    EXPECT_EQ(TextPos(c, "0"), QPoint(66, 886)); // Min at the bottom
    EXPECT_EQ(TextPos(c, "10"), QPoint(52, 86));
    EXPECT_EQ(Lines(c)[1].Points, QVector<QPoint>({QPoint(100, 900), QPoint(700, 900)}));

    // On the right: ticks and labels right of the line, grid to the left.
    axis.SetInvert(false);
    axis.SetLeftside(false);
    c.Clear();
    axis.Draw(c, 900, 100, 800, 600, true);
    EXPECT_EQ(Lines(c)[0].Points, QVector<QPoint>({QPoint(915, 100), QPoint(900, 100)}));
    EXPECT_EQ(Lines(c)[1].Points, QVector<QPoint>({QPoint(900, 100), QPoint(300, 100)}));
    EXPECT_EQ(TextPos(c, "2"), QPoint(920, 246));
}

TEST(VertAxis, DepthStringEventMakesLinearLabels)
{
    TVXVertAxis axis;
    Show(axis);
    axis.SetOnGetDepthString([](const QString &mask, double v) { return mask + "|" + QString::number(v); });
    TRecordingCanvas c;
    axis.Draw(c, 100, 100, 500, 500, true);
    EXPECT_EQ(c.Texts().first(), "0.#|0");
    EXPECT_EQ(c.Texts().last(), "0.#|10");
    // Not on a logarithmic axis.
    axis.SetMin(1);
    axis.SetMax(100);
    axis.SetLog(true);
    c.Clear();
    axis.Draw(c, 100, 100, 500, 500, true);
    EXPECT_EQ(c.Texts(), QStringList({"1", "10", "100"}));
}

TEST(VertAxis, LogarithmicInvertedMirrorsThePositions)
{
    TVXVertAxis axis;
    Show(axis);
    axis.SetMin(1);
    axis.SetMax(100);
    axis.SetLog(true);
    TRecordingCanvas c;
    axis.Draw(c, 100, 0, 200, 500, true);
    EXPECT_EQ(TextPos(c, "1"), QPoint(66, -14));
    EXPECT_EQ(TextPos(c, "100"), QPoint(38, 186));
    axis.SetInvert(true);
    c.Clear();
    axis.Draw(c, 100, 0, 200, 500, true);
    EXPECT_EQ(TextPos(c, "1"), QPoint(66, 186));
    EXPECT_EQ(TextPos(c, "10"), QPoint(52, 86));
    EXPECT_EQ(TextPos(c, "100"), QPoint(38, -14));
    // The minor tick at 2 lies log10(2) * 100 = 30 units from the bottom.
    bool found = false;
    for (const TCanvasCall &l : Lines(c))
        found |= l.Points == QVector<QPoint>({QPoint(93, 170), QPoint(100, 170)});
    EXPECT_TRUE(found);
}

TEST(VertAxis, CaptionReadsUpwardsClearOfTheWidestLabel)
{
    TVXVertAxis axis;
    Show(axis);
    axis.SetCaption("Drawdown");
    TRecordingCanvas c;
    axis.Draw(c, 100, 100, 800, 600, true);
    TCanvasCall caption = c.CallsOf(TCanvasOp::Text).last();
    EXPECT_EQ(caption.Text, "Drawdown");
    EXPECT_EQ(caption.Font.Orientation, 900);
    // widest label "10" = 28, caption 35 high and 144 wide
    EXPECT_EQ(caption.Points[0], QPoint(100 - 15 - 28 - 35 - 30, 100 + 400 + 72));

    axis.SetLeftside(false);
    c.Clear();
    axis.Draw(c, 900, 100, 800, 600, true);
    caption = c.CallsOf(TCanvasOp::Text).last();
    EXPECT_EQ(caption.Points[0], QPoint(900 + 15 + 28 + 15, 572));

    axis.SetShowLabels(false);
    c.Clear();
    axis.Draw(c, 900, 100, 800, 600, true);
    EXPECT_EQ(c.CallsOf(TCanvasOp::Text).last().Points[0], QPoint(900 + 15 + 0 + 15, 572));
}

// A caption longer than a low axis is set smaller so that it stands
// within the axis' length, but never below 8 pt on a screen (96 dots an
// inch here), which still reads there, nor 6 pt on paper; one longer still
// breaks between its words into two lines, the unit on the second, or into
// three, which the axis' room holds beside its numbers; only one whose lines
// do not fit loses letters before its unit, which stays whole. One that fits keeps
// its size and its text.
TEST(VertAxis, ACaptionLongerThanTheAxisIsSetSmallerToFit)
{
    struct TCase {
        const char *Caption;
        int Length;
        int Height; // the caption's font height drawn, 0.1 mm
        const char *Drawn;
    };
    // "Change in water level [m]": 25 characters, 450 wide at 10 pt, 14 a
    // character at 8 pt.
    const TCase cases[] = {
        {"Change in water level [m]", 800, -35, "Change in water level [m]"},
        {"Change in water level [m]", 400, -31, "Change in water level [m]"},
        {"Change in water level [m]", 300, -28, "Change in water level|[m]"},
        {"Change in water level [m]", 220, -28, "Change in water|level [m]"},
        {"Change in water level [m]", 160, -28, "Change in|water level|[m]"},
        {"Change in water level [m]", 100, -28, "Ch\u2026 [m]"},
        {"Change in water level [m]", 50, -28, "[m]"},
        {"Change in water level", 100, -28, "Change\u2026"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 on %2").arg(QLatin1String(c.Caption)).arg(c.Length).toStdString());
        TVXVertAxis axis;
        Show(axis);
        axis.SetCaption(QString::fromLatin1(c.Caption));
        TRecordingCanvas canvas;
        // 0.1 mm to the screen's pixels.
        TCanvasMapping screen;
        screen.WindowExt = QSize(254, 254);
        screen.ViewportExt = QSize(96, 96);
        canvas.SetMapping(screen);
        axis.Draw(canvas, 100, 100, c.Length, 600, true);
        QList<TCanvasCall> lines;
        for (const TCanvasCall &text : canvas.CallsOf(TCanvasOp::Text))
            if (text.Font.Orientation == 900)
                lines << text;
        QStringList drawn;
        for (const TCanvasCall &caption : lines)
            drawn << caption.Text;
        EXPECT_EQ(drawn.join(QLatin1Char('|')), QString::fromUtf8(c.Drawn));
        // Where the numbers begin: the widest, "10", 28 wide, 5 beside the
        // ticks of 15.
        const int numbers = 100 - 15 - 5 - 28;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const TCanvasCall &caption = lines[i];
            SCOPED_TRACE(caption.Text.toStdString());
            EXPECT_EQ(caption.Font.Height, c.Height);
            // It reads upwards from its start, centred on the axis: within it.
            EXPECT_LE(caption.Points[0].y(), 100 + c.Length) << "the caption runs below the axis";
            const int width = int(caption.Text.size()) * ((std::abs(caption.Font.Height) + 1) / 2);
            EXPECT_GE(caption.Points[0].y() - width, 100) << "the caption runs above the axis";
            // Inside the axis' room, one line beside the other, clear of the
            // numbers.
            const int height = std::abs(caption.Font.Height);
            EXPECT_GE(caption.Points[0].x(), 100 - axis.OuterWidth(canvas, 100, c.Length, true));
            EXPECT_LE(caption.Points[0].x() + height, numbers);
            if (i > 0) {
                EXPECT_GE(caption.Points[0].x(), lines[i - 1].Points[0].x() + height) << "the lines overlap";
            }
        }
    }
    // On paper (254 dots an inch) less than 8 pt still reads: the caption
    // that the screen shortens is set smaller there and stays whole.
    TVXVertAxis axis;
    Show(axis);
    axis.SetCaption("Change in water level [m]");
    TRecordingCanvas paper;
    axis.Draw(paper, 100, 100, 300, 600, true);
    const TCanvasCall caption = paper.CallsOf(TCanvasOp::Text).last();
    EXPECT_EQ(caption.Font.Height, -23);
    EXPECT_EQ(caption.Text, "Change in water level [m]");
}

TEST(AxisLog, SwitchingOnRepairsTheRange)
{
    struct Case {
        double min, max;
        double expectedMin, expectedMax;
    } cases[] = {
        {0, 10, 0.1, 10},
        {-5, -1, 0.01, 0.1},
        {5, 2, 5, 2},        // both positive: unchanged even if min >= max
        {0, 0, 0.01, 0.1},
        {-3, 0.005, 5e-5, 0.005},
        {2, -1, 0.01, 0.1},
    };
    for (const Case &k : cases) {
        TVXHorzAxis a;
        a.SetMin(k.min);
        a.SetMax(k.max);
        a.SetLog(true);
        EXPECT_TRUE(a.Log());
        EXPECT_DOUBLE_EQ(a.Min(), k.expectedMin) << k.min << " " << k.max;
        EXPECT_DOUBLE_EQ(a.Max(), k.expectedMax) << k.min << " " << k.max;
        a.SetLog(false);
        EXPECT_FALSE(a.Log());
        EXPECT_DOUBLE_EQ(a.Min(), k.expectedMin);
    }
    TVXHorzAxis b;
    b.SetMin(-5);
    b.SetMax(-1);
    b.SetLog(true);
    EXPECT_EQ(b.Min(), 0.01);
    EXPECT_EQ(b.Max(), 0.1);
}

TEST(AxisRangeValues, OneValuePerAccuracyStep)
{
    TVXHorzAxis a;
    Eigen::VectorXd v;
    a.RangeValues(&v, 800, 10);
    ASSERT_EQ(v.size(), 81);
    for (int i = 0; i <= 80; ++i)
        EXPECT_EQ(v(i), 0.125 * i) << i;

    a.SetMin(1);
    a.SetMax(1000);
    a.SetLog(true);
    a.RangeValues(&v, 30, 10);
    ASSERT_EQ(v.size(), 4);
    EXPECT_EQ(v(0), 1);
    EXPECT_DOUBLE_EQ(v(1), 10);
    EXPECT_DOUBLE_EQ(v(2), 100);
    EXPECT_DOUBLE_EQ(v(3), 1000);

    // Nothing for a missing vector or bad sizes; fewer units than the
    // accuracy give the start value only.
    a.RangeValues(nullptr, 800, 10);
    a.RangeValues(&v, 0, 10);
    a.RangeValues(&v, 800, 0);
    EXPECT_EQ(v.size(), 4);
    a.RangeValues(&v, 5, 10);
    ASSERT_EQ(v.size(), 1);
    EXPECT_EQ(v(0), 1);
}

TEST(HorzAxis, ExtremeRangesAndTickLengthsStayBounded)
{
    // The decade loop ends after the last decade even across the whole
    // double range, and coordinates saturate instead of overflowing.
    TVXHorzAxis axis;
    Show(axis);
    axis.SetLog(true);
    axis.SetMin(std::numeric_limits<double>::denorm_min());
    axis.SetMax(std::numeric_limits<double>::max());
    axis.SetTickLen(std::numeric_limits<int>::max());
    axis.SetCaption("x");
    TRecordingCanvas c;
    axis.Draw(c, 0, 0, 100, 100, true);
    EXPECT_FALSE(c.Calls.isEmpty());
    EXPECT_LT(c.Calls.size(), 10 * 700);
    // Ticks start TickLen (or half of it) above the axis; the label tops lie
    // beyond the int32 range and are clamped.
    for (const TCanvasCall &call : c.CallsOf(TCanvasOp::Line))
        ASSERT_LE(call.Points[0].y(), -(std::numeric_limits<int>::max() / 2));
    ASSERT_FALSE(c.Texts().isEmpty());
    EXPECT_EQ(c.CallsOf(TCanvasOp::Text).first().Points[0].y(), std::numeric_limits<int>::min());
}

TEST(HorzAxis, StoredSegmentCountsBelowOneDrawOneSegment)
{
    for (int stored : {0, -3}) {
        TLoadedHorzAxis loaded;
        Show(loaded);
        loaded.ForceSegmentCount(stored);
        EXPECT_EQ(loaded.SegmentCount(), stored); // kept for the round trip
        TRecordingCanvas c;
        loaded.Draw(c, 100, 100, 800, 600, true);
        QStringList labels;
        for (const TCanvasCall &call : c.CallsOf(TCanvasOp::Text))
            labels << call.Text;
        EXPECT_EQ(labels, (QStringList{QStringLiteral("0"), QStringLiteral("10")})) << stored;
    }
}

TEST(Axis, TicksCloserThanADeviceUnitAreNotDrawn)
{
    // A segment count read from a damaged file (30,000 once took seconds on
    // every repaint) draws no ticks, grid lines or labels where they would
    // stand closer than one device unit; the caption is still drawn. The
    // device unit follows the canvas's mapping.
    struct TLoadedVertAxis : TVXVertAxis {
        void ForceSegmentCount(int n) { FSegmentCount = n; }
    };
    const int huge = std::numeric_limits<int>::max();
    // At 4 device units a chart unit the A4 device shows chart units up to
    // x 525 and y 742: the ticks beyond are not drawn.
    struct Case {
        int segments;
        int deviceUnitsPerChartUnit;  // viewport extent over window extent
        int ticks, vertTicks;         // 0: none drawn
    } cases[] = {
        {800, 1, 801, 801}, {801, 1, 0, 0},  {30000, 1, 0, 0}, {huge, 1, 0, 0},
        {1600, 2, 1601, 1601}, {1601, 2, 0, 0}, {3000, 4, 1594, 2408},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.segments << " segments, scale " << c.deviceUnitsPerChartUnit);
        TLoadedHorzAxis horz;
        Show(horz);
        horz.SetMainGrid(true);
        horz.SetCaption(QStringLiteral("Time"));
        horz.ForceSegmentCount(c.segments);
        TRecordingCanvas ch;
        ch.SetViewportExt(c.deviceUnitsPerChartUnit, c.deviceUnitsPerChartUnit);
        horz.Draw(ch, 100, 100, 800, 600, true);
        EXPECT_EQ(Lines(ch).size(), 2 * c.ticks);  // tick and grid line
        // Labels a device unit apart cannot stand apart: the caption only.
        EXPECT_EQ(ch.Texts(), QStringList{QStringLiteral("Time")});

        TLoadedVertAxis vert;
        Show(vert);
        vert.SetCaption(QStringLiteral("Drawdown"));
        vert.ForceSegmentCount(c.segments);
        TRecordingCanvas cv;
        cv.SetViewportExt(c.deviceUnitsPerChartUnit, c.deviceUnitsPerChartUnit);
        vert.Draw(cv, 100, 100, 800, 600, true);
        EXPECT_EQ(Lines(cv).size(), c.vertTicks);
        EXPECT_EQ(cv.Texts().last(), u"Drawdown");
    }

    // A plot area that a damaged layout stretches over two billion units
    // draws only the ticks near the device (an A4 page here, where none of
    // the ticks 67,098 units apart falls), not 29,807.
    for (const bool invert : {false, true}) {
        TLoadedHorzAxis wide;
        Show(wide);
        wide.ForceSegmentCount(29807);
        TRecordingCanvas cw;
        wide.Draw(cw, -1'000'000'000, 100, 2'000'000'000, 600, true);
        TLoadedVertAxis tall;
        Show(tall);
        tall.SetInvert(invert);
        tall.ForceSegmentCount(29807);
        tall.Draw(cw, 100, -1'000'000'000, 2'000'000'000, 600, true);
        EXPECT_LE(Lines(cw).size(), 2);
        for (const TCanvasCall &l : Lines(cw))
            for (const QPoint &p : l.Points)
                EXPECT_TRUE(p.x() > -2100 && p.x() < 4200 && p.y() > -2970 && p.y() < 5940) << p.x() << "," << p.y();
    }

    // A logarithmic axis over 600 decades: 800 units give a decade 1.33
    // units, so decades are drawn but their minor ticks (0.06 units apart at
    // 9 and 10) are not; over 100 units nothing is drawn.
    for (const int length : {800, 100}) {
        SCOPED_TRACE(length);
        TVXHorzAxis log;
        Show(log);
        log.SetShowLabels(false);
        log.SetMin(1e-300);
        log.SetMax(1e300);
        log.SetLog(true);
        TRecordingCanvas cl;
        log.Draw(cl, 100, 100, length, 600, true);
        if (length == 800)
            EXPECT_NEAR(Lines(cl).size(), 601, 1);  // the ends may round outside
        else
            EXPECT_TRUE(Lines(cl).isEmpty());
    }
}

TEST(Axis, LabelsThatCannotStandApartAreNeitherDrawnNorMeasured)
{
    // Labels are 28 high and 14 wide a character: one above the other they
    // need 28 units between ticks, side by side at least a digit's 14, and
    // labels side by side that would touch are thinned to every second,
    // third ... tick (here "9" and "10" need 7 + 14 units and half a digit
    // between them); labels one above the other, to every second to fourth
    // tick while the ticks stand a quarter of a label's height apart. The
    // ticks are drawn all the same. What the vertical axis reserves outside
    // its edge (tick 15, gap 5, widest label) counts only the labels shown,
    // so that a stored count of two billion segments is not formatted label
    // by label.
    struct TLoadedVertAxis : TVXVertAxis {
        void ForceSegmentCount(int n) { FSegmentCount = n; }
    };
    struct Case {
        int length, segments;
        int vertLabels; // how many
        int horzLabels; // how many
        int outer;
    } cases[] = {
        {800, 10, 11, 11, 15 + 5 + 28},
        {290, 10, 11, 11, 15 + 5 + 28},
        {280, 10, 11, 6, 15 + 5 + 28},
        {279, 10, 6, 6, 15 + 5 + 28},
        {140, 10, 6, 4, 15 + 5 + 28},
        {139, 10, 4, 0, 15 + 5 + 14}, // 0, 3, 6, 9: no "10"
        {70, 10, 3, 0, 15 + 5 + 14},
        {69, 10, 0, 0, 15 + 5},
        {800, std::numeric_limits<int>::max(), 0, 0, 15 + 5},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.length << " long, " << k.segments << " segments");
        TLoadedVertAxis vert;
        Show(vert);
        vert.ForceSegmentCount(k.segments);
        TRecordingCanvas cv;
        EXPECT_EQ(vert.OuterWidth(cv, 100, k.length, true), k.outer);
        vert.Draw(cv, 100, 100, k.length, 600, true);
        EXPECT_EQ(cv.Texts().size(), k.vertLabels);
        if (k.segments == 10) {
            EXPECT_EQ(Lines(cv).size(), 11);
        }

        TLoadedHorzAxis horz;
        Show(horz);
        horz.ForceSegmentCount(k.segments);
        TRecordingCanvas ch;
        horz.Draw(ch, 100, 100, k.length, 600, true);
        EXPECT_EQ(ch.Texts().size(), k.horzLabels);
        if (k.horzLabels > 0) {
            EXPECT_EQ(ch.Texts().constFirst(), QStringLiteral("0"));
        }
    }

    // With the end labels only, they need the axis's length; on a
    // logarithmic axis a decade's.
    TVXVertAxis ends;
    Show(ends);
    ends.SetLabelsMinMaxOnly(true);
    ends.SetSegmentCount(10);
    TRecordingCanvas c;
    ends.Draw(c, 100, 100, 100, 600, true);
    EXPECT_EQ(c.Texts(), (QStringList{QStringLiteral("0"), QStringLiteral("10")}));
    TVXVertAxis log;
    Show(log);
    log.SetMin(1);
    log.SetMax(1e6);
    log.SetLog(true);
    for (const int length : {6 * 28, 6 * 28 - 1}) {
        c.Clear();
        log.Draw(c, 100, 100, length, 600, true);
        EXPECT_EQ(c.Texts().size(), length == 6 * 28 ? 7 : 0) << length;
        EXPECT_EQ(log.OuterWidth(c, 100, length, true), length == 6 * 28 ? 15 + 5 + 7 * 14 : 15 + 5);
    }
}

// Decade labels of a horizontal logarithmic axis over many decades, too
// close for all of them, are thinned to the decades that are a multiple of
// the smallest stride at which no two labels touch; all the ticks stay.
// Labels are 14 units a character.
TEST(HorzAxis, DecadeLabelsTooCloseAreThinnedUntilTheyDoNotTouch)
{
    struct Case {
        int Length;
        QStringList Labels;
    };
    const Case cases[] = {
        {9 * 100, {"0.0001", "0.001", "0.01", "0.1", "1", "10", "100", "1000", "10000", "100000"}},
        {9 * 50, {"0.0001", "0.01", "1", "100", "10000"}},
        {9 * 30, {"0.001", "1", "1000"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.Length);
        TVXHorzAxis axis;
        Show(axis);
        axis.SetMin(1e-4);
        axis.SetMax(1e5);
        axis.SetLog(true);
        axis.SetLabelFormat(QStringLiteral("0.####"));
        TRecordingCanvas c;
        axis.Draw(c, 100, 100, k.Length, 600, true);
        EXPECT_EQ(c.Texts(), k.Labels);
        // Each label ends before the next begins.
        const QList<TCanvasCall> texts = c.CallsOf(TCanvasOp::Text);
        for (qsizetype i = 1; i < texts.size(); ++i)
            EXPECT_LT(texts[i - 1].Points[0].x() + c.TextWidth(texts[i - 1].Text), texts[i].Points[0].x())
                << texts[i - 1].Text.toStdString() << " " << texts[i].Text.toStdString();
        EXPECT_EQ(Lines(c).size(), 10 + 9 * 8); // the main and minor ticks
    }
}

// Decade labels of a logarithmic axis get the decimals their decade needs
// when the label format has fewer: 0.001 never reads "0.00". Formats with
// enough decimals and scientific formats stay as they are.
TEST(VertAxis, LogarithmicLabelsKeepTheDigitsOfTheirDecade)
{
    struct Case {
        const char *Format;
        QStringList Labels;
    };
    const Case cases[] = {
        {"0.00", {"0.0001", "0.001", "0.01", "0.10", "1.00"}},
        {"0.####", {"0.0001", "0.001", "0.01", "0.1", "1"}},
        {"0E-0", {"1E-4", "1E-3", "1E-2", "1E-1", "1E0"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.Format);
        TVXVertAxis axis;
        Show(axis);
        axis.SetMin(0.0001);
        axis.SetMax(1);
        axis.SetLog(true);
        axis.SetLabelFormat(QString::fromLatin1(k.Format));
        TRecordingCanvas c;
        axis.Draw(c, 100, 0, 200, 500, true);
        QStringList texts = c.Texts();
        texts.sort();
        QStringList want = k.Labels;
        want.sort();
        EXPECT_EQ(texts, want);
    }
}

// A logarithmic axis over 600 decades, 100 units a decade, that a damaged
// layout stretches far beyond the device (an A4 page, 2100 x 2970 units)
// draws and measures only the decades whose ticks or labels reach onto the
// device, and the decade before: not each of the 601 labels, up to 302
// digits long, on every draw.
TEST(Axis, LogarithmicAxesBeyondTheDeviceDrawOnlyTheDecadesThatShow)
{
    const int length = 60000;
    auto stretch = [](TVXAxis &axis) {
        Show(axis);
        axis.SetMin(1e-300);
        axis.SetMax(1e300);
        axis.SetLog(true);
    };
    // The decade 10^300 stands at 100 units from the device's edge; the
    // labels near 10^300 show, no wider than 301 digits (10^-300 has 302).
    auto check = [](const TRecordingCanvas &c, int reach) {
        const QStringList texts = c.Texts();
        // Labels of 301 digits at 100 units a decade: thinned to one.
        EXPECT_GE(texts.size(), 1);
        EXPECT_LE(texts.size(), 50);
        for (const QString &t : texts)
            EXPECT_TRUE(t.startsWith(u'1') && t.size() <= 301) << t.size();
        for (const TCanvasCall &l : Lines(c))
            for (const QPoint &p : l.Points)
                EXPECT_TRUE(p.x() >= -reach && p.x() <= 2100 + reach && p.y() >= -reach && p.y() <= 2970 + reach)
                    << p.x() << "," << p.y();
    };

    // Upright the axis runs down from 10^-300, inverted up from it: the end
    // 10^300 is put 100 units below the device's top edge.
    for (const bool invert : {false, true}) {
        SCOPED_TRACE(invert ? "inverted" : "upright");
        TVXVertAxis vert;
        stretch(vert);
        vert.SetInvert(invert);
        const int y = invert ? 100 : 100 - length;
        TRecordingCanvas c;
        const int outer = vert.OuterWidth(c, y, length, true);
        vert.Draw(c, 100, y, length, 600, true);
        check(c, 200);
        // The room outside the axis is that of the widest label shown.
        qsizetype longest = 0;
        for (const QString &t : c.Texts())
            longest = std::max(longest, t.size());
        EXPECT_EQ(outer, 15 + 5 + 14 * longest);
    }

    // Side by side, labels centred on their ticks reach half a label's
    // width (302 digits, 4228 units at most) onto the device.
    TVXHorzAxis horz;
    stretch(horz);
    TRecordingCanvas c;
    horz.Draw(c, 100 - length, 100, length, 600, true);
    check(c, 4228 + 200);
}

// Linear tick labels carry the decimals of the step between ticks where a
// plain fixed-point format has fewer: two ticks never read alike ("0 0 0 1"),
// whatever the format or the side of the axis. A format with enough
// decimals, or one that is not plain, draws as it is.
TEST(Axis, LinearLabelsNeverRepeatAValue)
{
    struct Case {
        const char *Format;
        double Min, Max;
        QStringList Labels;
    };
    const Case cases[] = {
        {"0", 0, 0.001, {"0", "0.0002", "0.0004", "0.0006", "0.0008", "0.001"}},
        {"0.#", 0, 0.05, {"0", "0.01", "0.02", "0.03", "0.04", "0.05"}},
        {"0.00", 0, 0.025, {"0.000", "0.005", "0.010", "0.015", "0.020", "0.025"}},
        {"0.#", -0.5, 0, {"-0.5", "-0.4", "-0.3", "-0.2", "-0.1", "0"}},
        {"0.#", 0, 10, {"0", "2", "4", "6", "8", "10"}},
        {"0.000", 0, 1, {"0.000", "0.200", "0.400", "0.600", "0.800", "1.000"}},
        // Three segments of a third: three significant digits.
        {"0", 0, 1, {"0", "0.333", "0.667", "1"}},
        // The general format prints every digit already; a fraction made
        // from an optional-digit format keeps its leading zero.
        {"", 0, 0.3, {"0", "0.06", "0.12", "0.18", "0.24", "0.3"}},
        {"#", 0, 0.3, {"0", "0.06", "0.12", "0.18", "0.24", "0.3"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 over %2 to %3").arg(QLatin1String(k.Format)).arg(k.Min).arg(k.Max).toStdString());
        for (const bool vertical : {false, true}) {
            std::unique_ptr<TVXAxis> axis;
            if (vertical)
                axis = std::make_unique<TVXVertAxis>();
            else
                axis = std::make_unique<TVXHorzAxis>();
            axis->SetVisible(true);
            axis->SetShowLabels(true);
            axis->SetMin(k.Min);
            axis->SetMax(k.Max);
            axis->SetSegmentCount(static_cast<int>(k.Labels.size()) - 1);
            axis->SetLabelFormat(QString::fromLatin1(k.Format));
            TRecordingCanvas c;
            axis->Draw(c, 100, 100, 2000, 1500, true);
            QStringList texts = c.Texts(), want = k.Labels;
            texts.sort();
            want.sort();
            EXPECT_EQ(texts, want) << (vertical ? "vertical" : "horizontal");
            texts.removeDuplicates();
            EXPECT_EQ(texts.size(), c.Texts().size()) << "a label repeats";
        }
    }
}
