#include <gtest/gtest.h>

#include "canvas/recording_canvas.h"
#include "model/user_fields.h"
#include "platform/ini_file.h"

namespace {

// A visible field with its own 12-point font at (30 mm, 40 mm).
void PlaceOwn(TUserField &field)
{
    field.SetVisible(true);
    field.SetDefaultFont(false);
    field.SetDefaultPos(false);
    field.SetX(30);
    field.SetY(40);
    field.Font().SetSize(12);
}

TCanvasFont ReportFont()
{
    TCanvasFont f;
    f.Name = QStringLiteral("Report");
    f.Height = -20;
    return f;
}

} // namespace

TEST(UserField, RegistryFormRoundTripsAndMissingKeysKeepValues)
{
    TUserField field(QStringLiteral("DischargeField"));
    PlaceOwn(field);
    field.SetCaption(QStringLiteral("Rate"));
    field.Font().SetBold(true);
    TIniFile ini{QString()};
    field.WriteToReg(ini);
    EXPECT_EQ(ini.Text(), QStringLiteral("[User]\nDischargeFieldVisible=1\nDischargeFieldCaption=Rate\n"
                                         "DischargeFieldDefFont=0\nDischargeFieldDefPos=0\nDischargeFieldPosX=30\n"
                                         "DischargeFieldPosY=40\n\n[User\\Fonts]\nDischargeFieldName=Arial\n"
                                         "DischargeFieldSize=12\nDischargeFieldBold=1\nDischargeFieldItalic=0\n"
                                         "DischargeFieldUnderLine=0\nDischargeFieldStrikeOut=0\nDischargeFieldColor=0\n"));

    TUserField read(QStringLiteral("DischargeField"));
    read.ReadFromReg(ini);
    EXPECT_TRUE(read.Visible());
    EXPECT_EQ(read.Caption(), QStringLiteral("Rate"));
    EXPECT_FALSE(read.DefaultFont());
    EXPECT_FALSE(read.DefaultPos());
    EXPECT_EQ(read.X(), 30);
    EXPECT_EQ(read.Y(), 40);
    EXPECT_EQ(read.Font(), field.Font());

    // Another field's keys are not this field's; missing keys keep the values.
    TUserField other(QStringLiteral("TestField"));
    other.SetCaption(QStringLiteral("kept"));
    other.SetX(7);
    other.ReadFromReg(ini);
    EXPECT_EQ(other.Caption(), QStringLiteral("kept"));
    EXPECT_EQ(other.X(), 7);
    EXPECT_FALSE(other.Visible());
}

TEST(UserField, DrawPlacesTheTextAndRestoresTheReportFont)
{
    struct Case {
        const char *name;
        bool visible, defaultPos, defaultFont;
        const char *text;
        QStringList drawn;
        QPoint at;
    };
    const Case cases[] = {
        {"empty caption: value alone", true, true, true, ": 12.5 l/s", {QStringLiteral("12.5 l/s")}, {100, 200}},
        {"own position in 0.1 mm", true, false, true, "Q: 12", {QStringLiteral("Q: 12")}, {300, 400}},
        {"own font", true, true, false, "Q: 12", {QStringLiteral("Q: 12")}, {100, 200}},
        {"invisible draws nothing", false, false, false, "Q: 12", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TUserField field(QStringLiteral("TestField"));
        PlaceOwn(field);
        field.SetVisible(c.visible);
        field.SetDefaultPos(c.defaultPos);
        field.SetDefaultFont(c.defaultFont);
        TRecordingCanvas canvas;
        canvas.Font = ReportFont();
        field.Draw(canvas, QString::fromUtf8(c.text), ReportFont(), 100, 200);
        EXPECT_EQ(canvas.Texts(), c.drawn);
        EXPECT_EQ(canvas.Font, ReportFont());
        if (c.drawn.isEmpty())
            continue;
        const TCanvasCall call = canvas.CallsOf(TCanvasOp::Text).first();
        EXPECT_EQ(call.Points.first(), c.at);
        // 12 pt is 42 in 0.1 mm: -(12 * 254 / 72) rounded.
        EXPECT_EQ(call.Font.Height, c.defaultFont ? -20 : -42);
    }
}

TEST(UserField, SelectionFrameAndHitRectangle)
{
    TUserField field(QStringLiteral("AnalysisField"));
    PlaceOwn(field);
    field.SetCaption(QStringLiteral("Fit"));
    field.SetSelected(true);
    TRecordingCanvas canvas;
    canvas.Font = ReportFont();
    canvas.Pen.Color = clRed;
    canvas.Brush.Style = bsClear;

    // Recording metrics at 42 high: 21 per character, 8 characters.
    const TRect expected{300, 400, 300 + 8 * 21, 400 + 42};
    EXPECT_EQ(field.GetDrawRect(canvas, QStringLiteral("Fit: 1.5"), ReportFont()), expected);
    field.DrawSelected(canvas, QStringLiteral("Fit: 1.5"), ReportFont());
    const auto frames = canvas.CallsOf(TCanvasOp::Rectangle);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames.first().Rect, expected);
    EXPECT_EQ(frames.first().Pen.Color, clBlue);
    EXPECT_EQ(frames.first().Pen.Style, psDash);
    EXPECT_EQ(frames.first().Brush.Style, bsClear);
    EXPECT_EQ(canvas.Pen.Color, clRed);
    EXPECT_EQ(canvas.Font, ReportFont());

    // With an empty caption the frame fits the value as drawn.
    EXPECT_EQ(field.GetDrawRect(canvas, QStringLiteral(": 1.5"), ReportFont()).Width(), 3 * 21);

    // At the default position, unselected or invisible: no frame, and the
    // empty rectangle except for an unselected field at its own place.
    canvas.Clear();
    field.SetDefaultPos(true);
    EXPECT_EQ(field.GetDrawRect(canvas, QStringLiteral("Fit: 1.5"), ReportFont()), TRect{});
    field.DrawSelected(canvas, QStringLiteral("Fit: 1.5"), ReportFont());
    field.SetDefaultPos(false);
    field.SetSelected(false);
    field.DrawSelected(canvas, QStringLiteral("Fit: 1.5"), ReportFont());
    EXPECT_EQ(field.GetDrawRect(canvas, QStringLiteral("Fit: 1.5"), ReportFont()), expected);
    field.SetVisible(false);
    EXPECT_EQ(field.GetDrawRect(canvas, QStringLiteral("Fit: 1.5"), ReportFont()), TRect{});
    EXPECT_TRUE(canvas.CallsOf(TCanvasOp::Rectangle).isEmpty());
}

TEST(UserField, HugePositionSaturates)
{
    TUserField field(QStringLiteral("TestField"));
    PlaceOwn(field);
    field.SetX(2147483647);
    field.SetY(-2147483647 - 1);
    TRecordingCanvas canvas;
    field.Draw(canvas, QStringLiteral("x"), ReportFont(), 0, 0);
    // Saturated, not overflowed; a place above the paper is drawn at its edge.
    EXPECT_EQ(canvas.CallsOf(TCanvasOp::Text).first().Points.first(), QPoint(2147483647, 0));
}

// A field at a position of its own left of the paper or above it (a
// negative place) is drawn at the paper's edge, where the preview also
// finds it; the place set is kept as it was typed.
TEST(UserField, APlaceOffThePaperIsDrawnAtItsEdge)
{
    const struct {
        int X, Y;
        QPoint At;
    } cases[] = {{-50, 40, QPoint(0, 400)}, {30, -50, QPoint(300, 0)}, {-2000, -1, QPoint(0, 0)}, {0, 0, QPoint(0, 0)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << ", " << c.Y);
        TUserField field(QStringLiteral("TestField"));
        PlaceOwn(field);
        field.SetX(c.X);
        field.SetY(c.Y);
        field.SetCaption(QStringLiteral("Site"));
        TRecordingCanvas canvas;
        field.DrawFitted(canvas, QStringLiteral("Site: 7"), ReportFont(), TRect{0, 0, 100, 50}, 1900);
        const auto texts = canvas.CallsOf(TCanvasOp::Text);
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.first().Points[0], c.At);
        const TRect hit = field.GetDrawRect(canvas, QStringLiteral("Site: 7"), ReportFont());
        EXPECT_EQ(QPoint(hit.Left, hit.Top), c.At);
        EXPECT_EQ(field.X(), c.X);
        EXPECT_EQ(field.Y(), c.Y);
    }
}

// A place set for a larger paper (A3's 420 mm) keeps the whole text on the
// paper the report is drawn on: against its right or lower edge, the same
// place the preview's hit test finds; a place the paper holds stays.
TEST(UserField, APlacePastThePaperInUseIsDrawnAgainstItsEdge)
{
    const QSize a5(1480, 2100);
    TUserField::SetPaper(a5);
    const struct {
        int X, Y;
        bool Moved;
    } cases[] = {{30, 40, false}, {400, 40, true}, {30, 400, true}, {420, 420, true}, {-50, 400, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << ", " << c.Y);
        TUserField field(QStringLiteral("TestField"));
        PlaceOwn(field);
        field.SetX(c.X);
        field.SetY(c.Y);
        TRecordingCanvas canvas;
        const QString text = QStringLiteral("Site: 7");
        field.DrawFitted(canvas, text, ReportFont(), TRect{0, 0, 100, 50}, a5.width());
        const auto texts = canvas.CallsOf(TCanvasOp::Text);
        ASSERT_FALSE(texts.isEmpty());
        const TRect hit = field.GetDrawRect(canvas, text, ReportFont());
        EXPECT_EQ(texts.first().Points[0], QPoint(hit.Left, hit.Top));
        EXPECT_GE(hit.Left, 0);
        EXPECT_GE(hit.Top, 0);
        EXPECT_LE(hit.Right, a5.width());
        EXPECT_LE(hit.Bottom, a5.height());
        EXPECT_EQ(QPoint(hit.Left, hit.Top) != QPoint(c.X * 10, c.Y * 10), c.Moved);
    }
    TUserField::SetPaper({});
}
