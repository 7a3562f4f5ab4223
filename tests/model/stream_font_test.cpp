/*
 * Checks one font object against the forms it is stored in or handed to: the current binary
 * record, a legacy record with an 8-bit name, ini keys, a QFont for drawing and the font prompt.
 * The tests build records by hand or with Store, rewind the stream and load a font from it, so a
 * change to field order or width shows up at once. Sizes are points inside the object, and the
 * conversions from legacy sizes and to canvas heights are pinned with their rounding and limits.
 */
#include <gtest/gtest.h>

#include <limits>

#include "model/object_stream.h"
#include "model/stream_font.h"
#include "platform/exceptions.h"
#include "platform/ini_file.h"
#include "support/scripted_prompts.h"

namespace {

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

} // namespace

TEST(StreamFont, NewFontRecordIsTheTwentySixBytes)
{
    TStreamFont font;
    TMemoryStream s;
    font.Store(s);
    // The length counts characters, not bytes: 4 bytes for the 5, then 10 for five two-byte
    // characters, then three 4-byte fields, which makes 26.
    const QByteArray expected = Bytes({5, 0, 0, 0, 'A', 0, 'r', 0, 'i', 0, 'a', 0, 'l', 0, // "Arial"
                                       8, 0, 0, 0,                                         // size
                                       0, 0, 0, 0,                                         // flags
                                       0, 0, 0, 0});                                       // colour
    EXPECT_EQ(s.Data(), expected);
    EXPECT_EQ(s.Data().size(), 26);
}

TEST(StreamFont, LoadSetsStyleFromTheFlagBytes)
{
    struct Case {
        int bold, italic, underline, strikeOut;
    };
    // Each flag has its own pattern down the rows, for example bold 1,1,0,0,0 and italic
    // 1,0,1,0,0, so a reader that swaps two flags fails in at least one row.
    const Case cases[] = {{1, 1, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0, 0, 0, 0}};
    for (const Case &c : cases) {
        TMemoryStream s;
        WriteStreamString(s, QStringLiteral("Tahoma"));
        s.WriteInt32(12);
        s.WriteByte(c.bold);
        s.WriteByte(c.italic);
        s.WriteByte(c.underline);
        s.WriteByte(c.strikeOut);
        s.WriteInt32(0x0000FF);
        s.SetPosition(0);
        TStreamFont font;
        font.Load(s);
        EXPECT_EQ(font.FontName(), QStringLiteral("Tahoma"));
        EXPECT_EQ(font.Size(), 12);
        EXPECT_EQ(font.Bold(), c.bold != 0);
        EXPECT_EQ(font.Italic(), c.italic != 0);
        EXPECT_EQ(font.UnderLine(), c.underline != 0);
        EXPECT_EQ(font.StrikeOut(), c.strikeOut != 0);
        EXPECT_EQ(font.Color(), 0x0000FF);
        EXPECT_EQ(s.BytesLeft(), 0);
    }
}

TEST(StreamFont, StoreLoadRoundTrip)
{
    TStreamFont font;
    font.SetFontName(QStringLiteral("DejaVu Sans"));
    font.SetSize(14);
    font.SetItalic(true);
    font.SetStrikeOut(true);
    font.SetColor(RGB(10, 20, 30));
    TMemoryStream s;
    font.Store(s);
    s.SetPosition(0);
    TStreamFont back;
    back.Load(s);
    EXPECT_EQ(back, font);
}

TEST(StreamFont, TruncatedRecordLeavesTheFontUnchanged)
{
    TMemoryStream s;
    WriteStreamString(s, QStringLiteral("Courier"));
    s.WriteInt32(20);
    // The record stops after the bold byte, with name and size already readable. Load may
    // therefore change the object only after the whole record has been read.
    s.WriteByte(1);
    s.SetPosition(0);
    TStreamFont font;
    EXPECT_THROW(font.Load(s), EReadError);
    EXPECT_EQ(font, TStreamFont());
}

TEST(StreamFont, LegacyRecordConvertsTheSize)
{
    // stored size → points: size × 254 / 1000, halves away from zero
    const std::pair<int, int> cases[] = {{32, 8}, {39, 10}, {250, 64}, {0, 0}, {-32, -8}};
    // 250 is the exact half: 250 × 254 / 1000 = 63.5 becomes 64. 39 gives 9.906 and so 10, where
    // truncation would give 9.
    for (const auto &[stored, points] : cases) {
        TMemoryStream s;
        // The name here is one length byte and 8-bit characters, unlike the 4-byte count and
        // two-byte characters of the current record.
        s.WriteByte(5);
        s.WriteBuffer("Arial", 5);
        s.WriteInt32(stored);
        s.WriteByte(1);
        s.WriteByte(0);
        s.WriteByte(0);
        s.WriteByte(1);
        s.WriteInt32(255);
        s.SetPosition(0);
        TStreamFont font;
        font.LoadShortString(s);
        EXPECT_EQ(font.Size(), points) << stored;
        EXPECT_EQ(font.FontName(), QStringLiteral("Arial"));
        EXPECT_TRUE(font.Bold());
        EXPECT_TRUE(font.StrikeOut());
        EXPECT_FALSE(font.Italic());
        EXPECT_EQ(font.Color(), 255);
    }
}

TEST(StreamFont, CanvasHeightInTenthsOfMillimetres)
{
    // −(size × 254 / 72) rounded: 10 pt → 35.28 → −35
    // Sizes read from a damaged file saturate at ±INT32_MAX, never INT32_MIN,
    // whose negation would overflow.
    constexpr int kMax = std::numeric_limits<int>::max();
    // 9 pt gives 31.75 and rounds to -32, while 12 pt gives 42.33 and rounds to -42. The last pair
    // starts from INT32_MIN, whose height stops at the positive limit.
    const std::pair<int, int> cases[] = {{10, -35},    {8, -28},     {9, -32},     {12, -42},
                                         {72, -254},   {kMax, -kMax}, {-kMax - 1, kMax}};
    for (const auto &[size, height] : cases) {
        TStreamFont font;
        font.SetSize(size);
        EXPECT_EQ(font.CanvasFontHeight(), height) << size;
    }
    TStreamFont font;
    font.SetSize(10);
    font.SetBold(true);
    font.SetColor(RGB(1, 2, 3));
    QFont q;
    TColor color = 0;
    // A QFont carries no colour, so it comes back through the second pointer. The pixel size is
    // the height without its sign, 35 for -35.
    font.SetCanvasFont(&q, &color);
    EXPECT_EQ(q.pixelSize(), 35);
    EXPECT_TRUE(q.bold());
    EXPECT_EQ(color, RGB(1, 2, 3));
    font.SetCanvasFont(nullptr); // no font: nothing happens
}

TEST(StreamFont, DrawingFontTransfer)
{
    TStreamFont font;
    font.SetFontName(QStringLiteral("DejaVu Serif"));
    font.SetSize(11);
    font.SetUnderLine(true);
    font.SetItalic(true);
    QFont q;
    font.SetFont(&q);
    EXPECT_EQ(q.family(), QStringLiteral("DejaVu Serif"));
    // This transfer keeps the size in points; SetCanvasFont above sets pixels instead.
    EXPECT_EQ(q.pointSize(), 11);
    EXPECT_TRUE(q.underline());
    EXPECT_TRUE(q.italic());
    EXPECT_FALSE(q.bold());
    font.SetFont(nullptr);

    TStreamFont copy;
    copy.Assign(q, RGB(9, 9, 9));
    EXPECT_EQ(copy.FontName(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(copy.Size(), 11);
    EXPECT_TRUE(copy.UnderLine());
    EXPECT_TRUE(copy.Italic());
    EXPECT_EQ(copy.Color(), RGB(9, 9, 9));
}

TEST(StreamFont, EditAsksThroughThePromptsForFontAndColour)
{
    ScriptedPrompts prompts;
    TStreamFont font;
    font.SetFontName(QStringLiteral("DejaVu Sans"));
    font.SetSize(10);
    font.SetColor(RGB(1, 2, 3));

    // Cancel leaves the font as it was.
    EXPECT_EQ(font.Edit(), mrCancel);
    // No answers are queued yet, which the prompts treat as Cancel. ASSERT stops the test before
    // the indexing below could run past an empty list.
    ASSERT_EQ(prompts.FontsOffered.size(), 1u);
    EXPECT_EQ(prompts.FontsOffered[0].family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(prompts.FontsOffered[0].pointSize(), 10);
    EXPECT_EQ(prompts.FontColorsOffered[0], RGB(1, 2, 3));
    EXPECT_EQ(font.Size(), 10);
    EXPECT_EQ(font.Color(), RGB(1, 2, 3));

    QFont chosen(QStringLiteral("DejaVu Serif"), 14);
    chosen.setBold(true);
    prompts.FontAnswers.push_back(chosen);
    // Font and colour answers sit in separate queues, so each gets an entry for the one accepted
    // prompt.
    prompts.FontColorAnswers.push_back(RGB(200, 0, 100));
    EXPECT_EQ(font.Edit(), mrOk);
    EXPECT_EQ(font.FontName(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(font.Size(), 14);
    EXPECT_TRUE(font.Bold());
    EXPECT_EQ(font.Color(), RGB(200, 0, 100));
}

TEST(StreamFont, IniFormAndMissingValues)
{
    TIniFile ini{QString()};
    TStreamFont font;
    font.SetFontName(QStringLiteral("Liberation Sans"));
    font.SetSize(9);
    font.SetBold(true);
    font.SetColor(RGB(0, 0, 255));
    font.WriteToIniFile(&ini, QStringLiteral("Fonts"), QStringLiteral("Company"));
    // The prefix is joined to each value's name, which lets several fonts share a section.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Fonts")),
              (QStringList{QStringLiteral("CompanyName"), QStringLiteral("CompanySize"), QStringLiteral("CompanyBold"),
                           QStringLiteral("CompanyItalic"), QStringLiteral("CompanyUnderLine"),
                           QStringLiteral("CompanyStrikeOut"), QStringLiteral("CompanyColor")}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Fonts"), QStringLiteral("CompanyBold"), QString()), QStringLiteral("1"));
    // Red is the lowest byte of a TColor, so pure blue is stored as 0xFF0000.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Fonts"), QStringLiteral("CompanyColor"), 0), 0xFF0000);

    TStreamFont back;
    back.ReadFromIniFile(&ini, QStringLiteral("Fonts"), QStringLiteral("Company"));
    EXPECT_EQ(back, font);

    // No values under another prefix: the font stays as it was.
    TStreamFont untouched = font;
    untouched.ReadFromIniFile(&ini, QStringLiteral("Fonts"), QStringLiteral("Other"));
    EXPECT_EQ(untouched, font);
    // No expectation follows: the call with a null ini file only has to return.
    untouched.WriteToIniFile(nullptr, QStringLiteral("Fonts"), QStringLiteral("X"));
}
