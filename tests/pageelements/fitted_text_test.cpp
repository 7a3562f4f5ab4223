// Texts fitted into a box: the same text, smaller, wrapped or cut short, as
// the box and the kind of fit allow, never wider than the box.
//
// The recording canvas measures a character as half the font height wide,
// rounded up: at the font height 28 a character is 14 wide, at the floor of
// two thirds (19) 10 wide, at half the height (14) 7 wide.
#include <gtest/gtest.h>

#include "canvas/recording_canvas.h"
#include "model/user_fields.h"
#include "pageelements/test_headers.h"
#include "pageelements/text_helpers.h"
#include "support/recorded_drawing.h"
#include "support/temp_settings.h"

namespace {

struct DrawnLine {
    QString Text;
    int X;
    int Height;
    friend bool operator==(const DrawnLine &, const DrawnLine &) = default;
};

std::ostream &operator<<(std::ostream &os, const DrawnLine &l)
{
    return os << '"' << l.Text.toStdString() << "\" x=" << l.X << " h=" << l.Height;
}

QList<DrawnLine> Lines(const TRecordingCanvas &c)
{
    QList<DrawnLine> lines;
    for (const TCanvasCall &call : c.CallsOf(TCanvasOp::Text))
        lines << DrawnLine{call.Text, call.Points[0].x(), call.Font.Height};
    return lines;
}

} // namespace

TEST(FittedText, SmallerThenWrappedThenCutShortNumbersWhole)
{
    struct Case {
        const char *name;
        QString text;
        int width, height;
        TAlignment alignment;
        TTextFit fit;
        QList<DrawnLine> drawn;
    };
    const QString ellipsis(QChar(0x2026));
    const Case cases[] = {
        {"fits, left", "abcd", 100, 28, taLeftJustify, TTextFit::Line, {{"abcd", 0, -28}}},
        {"fits, right", "abcd", 100, 28, taRightJustify, TTextFit::Line, {{"abcd", 44, -28}}},
        {"fits, centred", "abcd", 100, 28, taCenter, TTextFit::Line, {{"abcd", 22, -28}}},
        {"smaller until it fits", "abcdefghij", 120, 28, taLeftJustify, TTextFit::Line, {{"abcdefghij", 0, -24}}},
        {"cut short at half its size", "abcdefghijklmnopqrstuvwxyz", 120, 28, taLeftJustify, TTextFit::Line,
         {{"abcdefghijklmnop" + ellipsis, 0, -14}}},
        {"at half its size before it is cut", "abcdefghijklmnopq", 120, 28, taLeftJustify, TTextFit::Line,
         {{"abcdefghijklmnopq", 0, -14}}},
        {"a number below the floor, whole", "12345678901234567", 120, 28, taLeftJustify, TTextFit::Line,
         {{"12345678901234567", 0, -14}}},
        {"wrapped when the floor is not enough", "alpha beta gamma delta", 150, 100, taLeftJustify,
         TTextFit::Wrap,
         {{"alpha beta", 0, -28}, {"gamma", 0, -28}, {"delta", 0, -28}}},
        {"wrapped into a low box: last line cut", "alpha beta gamma delta epsilon zeta", 100, 40, taLeftJustify,
         TTextFit::Wrap, {{"alpha beta", 0, -14}, {"gamma delta " + ellipsis, 0, -14}}},
        {"a word wider than the box broken between its letters", "Durchlaessigkeitsbeiwert", 150, 60,
         taLeftJustify, TTextFit::Lines, {{"Durchlaessigkei", 0, -19}, {"tsbeiwert", 0, -19}}},
        // A text with a number: smaller down to half its size before any
        // of it is cut, then cut only in its words without digits.
        {"a text with a number, wrapped at half size", QString::fromUtf8("Discharge: variable, mean rate 45 m³/h"),
         200, 28, taLeftJustify, TTextFit::Wrap,
         {{"Discharge: variable, mean", 0, -14}, {QString::fromUtf8("rate 45 m³/h"), 0, -14}}},
        {"a text with a number, its label cut", "Radial distance to the pumping well: 25 m", 150, 28, taLeftJustify,
         TTextFit::Line, {{"Radial distance" + ellipsis + " 25 m", 0, -14}}},
        {"a text with a number, wrapped and cut in its label", QString::fromUtf8("Discharge: variable, mean rate 45 m³/h"),
         100, 28, taLeftJustify, TTextFit::Wrap,
         {{"Discharge:", 0, -14}, {QString::fromUtf8("varia") + ellipsis + QString::fromUtf8(" 45 m³/h"), 0, -14}}},
        {"heading lines at full size when the box holds them", "alpha beta gamma delta", 150, 100, taLeftJustify,
         TTextFit::Lines, {{"alpha beta", 0, -28}, {"gamma", 0, -28}, {"delta", 0, -28}}},
        {"heading in one line of the box: smaller first", "alpha beta gamma", 200, 28, taLeftJustify,
         TTextFit::Lines, {{"alpha beta gamma", 0, -24}}},
        {"broken after a hyphen", "Cooper-Bredehoeft-Papadopulos", 200, 60, taLeftJustify, TTextFit::Wrap,
         {{"Cooper-Bredehoeft-", 0, -22}, {"Papadopulos", 0, -22}}},
        {"explicit lines kept", "Time\r\n[s]", 100, 60, taCenter, TTextFit::Wrap,
         {{"Time", 22, -28}, {"[s]", 29, -28}}},
    };
    for (const Case &c : cases) {
        TRecordingCanvas canvas;
        canvas.Font.Height = -28;
        const TRect box{0, 0, c.width, c.height};
        DrawFittedText(canvas, box, c.text, c.alignment, c.fit);
        EXPECT_EQ(Lines(canvas), c.drawn) << c.name;
        EXPECT_EQ(canvas.Font.Height, -28) << c.name << ": the canvas font is kept";
        for (const TCanvasCall &call : canvas.CallsOf(TCanvasOp::Text)) {
            EXPECT_TRUE(call.Clipped) << c.name;
            EXPECT_LE(call.DeviceBox.Right, call.DeviceClip.Right) << c.name;
            EXPECT_GE(call.DeviceBox.Left, 0) << c.name;
        }
    }
}

TEST(FittedText, ScientificNumberKeepsItsDigitsWithinTheCell)
{
    // "5.9908057 × 10" and the raised "-7": 14 characters and 2 smaller
    // ones, 14 × 14 + 2 × 10 = 216 wide at height 28, in a cell 160 wide.
    TRecordingCanvas canvas;
    canvas.Font.Height = -28;
    DrawFittedScientificNumber(canvas, TRect{1000, 0, 1160, 40}, 5.9908057e-7, QStringLiteral("0.0000000E-0"),
                               taCenter);
    const QList<TCanvasCall> texts = canvas.CallsOf(TCanvasOp::Text);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].Text, QString::fromUtf8("5.9908057 × 10"));
    EXPECT_EQ(texts[1].Text, QStringLiteral("-7"));
    EXPECT_GT(texts[0].Font.Height, -28);
    EXPECT_GE(texts[0].DeviceBox.Left, 1000);
    EXPECT_LE(texts[1].DeviceBox.Right, 1160);
    EXPECT_EQ(canvas.Font.Height, -28);
}

TEST(FittedText, AUserFieldWithALongTextStaysInsideTheHeader)
{
    // The test's user field shows the test's comment, which may be long: at
    // its default position it keeps to its cell, at a position of its own
    // to the header's right edge.
    TempSettings settings;
    CreateUserFields();
    TUserField &field = *UserFields[0];
    field.SetVisible(true);
    field.SetCaption(QStringLiteral("Comment"));
    const QString comment = QStringLiteral("Pumping started late because the generator failed twice; "
                                           "readings of the first hour were taken by hand at the well head")
                                .repeated(2);
    for (const bool ownPosition : {false, true}) {
        field.SetDefaultPos(!ownPosition);
        TRecordingCanvas canvas;
        TDataHeader header;
        header.SetLeft(100);
        header.SetWidth(1800);
        header.SetTop(300);
        header.SetHeight(250);
        header.UserStrTest = comment;
        header.Draw(canvas);
        bool shown = false;
        for (const TCanvasCall &call : canvas.CallsOf(TCanvasOp::Text)) {
            shown = shown || call.Text.contains(QStringLiteral("Comment"));
            EXPECT_LE(call.DeviceBox.Right, 100 + 1800) << call.Text.toStdString();
        }
        EXPECT_TRUE(shown) << ownPosition;
    }
    CreateUserFields();
}
