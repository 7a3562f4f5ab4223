#include <gtest/gtest.h>

#include "chart/vx_chart.h"
#include "model/object_stream.h"
#include "platform/cp1252.h"
#include "platform/exceptions.h"

namespace {

QByteArray Record(const TVXChart &chart)
{
    TMemoryStream s;
    chart.WriteToStream(s);
    return s.Data();
}

QByteArray AxisRecord(const TVXAxis &axis)
{
    TMemoryStream s;
    axis.WriteToStream(s);
    return s.Data();
}

// A chart whose stored fields all differ from the defaults, with values the
// setters would refuse.
void MakeUnusual(TVXChart &c)
{
    c.SetChartWidth(1234);
    c.SetChartHeightAuto(true);
    c.SetMarginLeft(150);
    c.SetChartColor(0x00123456);
    c.SetLegendVisible(true);
    c.SetLegendPosition(akRight);
    c.LegendFont().SetSize(11);
    c.LegendFont().SetItalic(true);
    c.TopAxis().SetLog(true);
    c.TopAxis().SetMin(0.01);
    c.TopAxis().SetMax(1e4);
    c.TopAxis().SetCaption(QStringLiteral("Zeit t [min] – ä²"));
    c.LeftAxis().SetInvert(true);
    c.LeftAxis().SetLabelFormat(QStringLiteral("0.00E-0"));
    c.LeftAxis().CaptionFont().SetColor(clNavy);
    c.BottomAxis().SetVisible(false);
    c.QAxis().SetMainGrid(true);
    c.SetQDiagram(true);
    c.SetSplitRatio(0.55);
}

// The old form of a record: no marker, and nothing after the bottom axis.
QByteArray OldForm(TVXChart &c)
{
    const QByteArray current = Record(c);
    const qsizetype tail = AxisRecord(c.QAxis()).size() + 1 + 8;
    return current.mid(4, current.size() - 4 - tail);
}

// Writers of the encoding of old files.
void WriteLegacyFont(TStream &s, const QString &name, int storedSize, bool bold)
{
    const QByteArray n = EncodeWindows1252(name);
    s.WriteByte(std::uint8_t(n.size()));
    s.WriteBuffer(n.constData(), n.size());
    s.WriteInt32(storedSize);
    s.WriteByte(bold);
    s.WriteByte(0);
    s.WriteByte(0);
    s.WriteByte(0);
    s.WriteInt32(0);
}

void WriteAnsi(TStream &s, const QString &text)
{
    const QByteArray b = EncodeWindows1252(text);
    s.WriteInt32(std::int32_t(b.size()));
    s.WriteBuffer(b.constData(), b.size());
}

void WriteLegacyAxis(TStream &s, const QString &caption, bool horizontal, std::uint8_t labelPos)
{
    s.WriteBool(true);
    s.WriteDouble(1);
    s.WriteDouble(100);
    s.WriteBool(false);
    s.WriteBool(true);
    s.WriteInt32(4);
    s.WriteInt32(20);
    for (int i = 0; i < 7; ++i)
        s.WriteBool(i == 1); // ShowLabels .. LabelsMinMaxOnly: Log set
    WriteLegacyFont(s, QStringLiteral("Arial"), 31, false); // 31 * 254 / 1000 = 7.874: 8 pt
    WriteLegacyFont(s, QStringLiteral("Arial"), 39, true);  // 9.906: 10 pt
    WriteAnsi(s, caption);
    WriteAnsi(s, QStringLiteral("0.0"));
    if (horizontal)
        s.WriteByte(labelPos);
}

} // namespace

TEST(ChartStream, DefaultChartBeginsWithMarkerWidthAndAutoFlag)
{
    TVXChart c;
    const QByteArray r = Record(c);
    ASSERT_GE(r.size(), 9);
    EXPECT_EQ(r.left(9), QByteArray::fromHex("FEFFFFFFE803000000"));
    // Ends with QDiagram false and SplitRatio 0.7.
    double ratio = 0;
    std::memcpy(&ratio, r.constData() + r.size() - 8, 8);
    EXPECT_EQ(ratio, 0.7);
    EXPECT_EQ(r.at(r.size() - 9), 0);
}

TEST(ChartStream, RoundTripIsByteExactAndRestoresFields)
{
    TVXChart a;
    MakeUnusual(a);
    const QByteArray r = Record(a);

    TVXChart b;
    TMemoryStream in(r);
    b.LoadFromStream(in);
    EXPECT_EQ(in.BytesLeft(), 0);
    EXPECT_EQ(Record(b), r);
    EXPECT_EQ(b.ChartWidth(), 1234);
    EXPECT_TRUE(b.ChartHeightAuto());
    EXPECT_EQ(b.LegendPosition(), akRight);
    EXPECT_EQ(b.LegendFont(), a.LegendFont());
    EXPECT_EQ(b.TopAxis().Caption(), a.TopAxis().Caption());
    EXPECT_TRUE(b.TopAxis().Log());
    EXPECT_EQ(b.LeftAxis().LabelFormat(), QStringLiteral("0.00E-0"));
    EXPECT_EQ(b.LeftAxis().CaptionFont().Color(), clNavy);
    EXPECT_TRUE(b.QDiagram());
    EXPECT_TRUE(b.QAxis().Visible());
    EXPECT_EQ(b.SplitRatio(), 0.55);
    EXPECT_EQ(b.BottomAxis().LabelPos(), lpdown);
}

TEST(ChartStream, StoredValuesOutsideTheSettersRangesAreKept)
{
    // SplitRatio 1.0 is within the setter's range; 0 legend columns, a
    // negative row count and a segment count of 0 are not.
    TVXChart a;
    a.SetQDiagram(true);
    a.SetSplitRatio(1.0);
    QByteArray r = Record(a);
    // LegendCols and LegendRows follow marker, width, flag, height, flag,
    // four margins, colour and the legend flag.
    const int colsAt = 4 + 4 + 1 + 4 + 1 + 16 + 4 + 1;
    const std::int32_t cols = 0, rows = -3;
    std::memcpy(r.data() + colsAt, &cols, 4);
    std::memcpy(r.data() + colsAt + 4, &rows, 4);

    TVXChart b;
    TMemoryStream in(r);
    b.LoadFromStream(in);
    EXPECT_EQ(b.SplitRatio(), 1.0);
    EXPECT_EQ(b.LegendCols(), 0);
    EXPECT_EQ(b.LegendRows(), -3);
    EXPECT_EQ(b.DrawnLegendCols(), 1);
    EXPECT_EQ(b.DrawnLegendRows(), 1);
    EXPECT_EQ(Record(b), r);
}

TEST(ChartStream, OldFormLeavesQAxisAndSplitAsTheyWere)
{
    TVXChart source;
    MakeUnusual(source);
    const QByteArray old = OldForm(source);
    ASSERT_EQ(old.left(4), QByteArray::fromHex("D2040000")); // 1234, no marker

    TVXChart b;
    b.SetSplitRatio(0.4);
    TMemoryStream in(old);
    b.LoadFromStream(in);
    EXPECT_EQ(in.BytesLeft(), 0);
    EXPECT_EQ(b.ChartWidth(), 1234);
    EXPECT_EQ(b.SplitRatio(), 0.4);
    EXPECT_FALSE(b.QDiagram());
    EXPECT_FALSE(b.QAxis().MainGrid());
    EXPECT_EQ(b.TopAxis().Caption(), source.TopAxis().Caption());

    // -1 is not a marker: it is the width of an old-form record.
    QByteArray minusOne = old;
    const std::int32_t w = -1;
    std::memcpy(minusOne.data(), &w, 4);
    TVXChart c;
    TMemoryStream in2(minusOne);
    c.LoadFromStream(in2);
    EXPECT_EQ(c.ChartWidth(), -1);
    EXPECT_EQ(in2.BytesLeft(), 0);
    EXPECT_EQ(c.SplitRatio(), 0.7);
}

TEST(ChartStream, DamagedRecordsRaiseReadErrors)
{
    TVXChart a;
    MakeUnusual(a);
    const QByteArray r = Record(a);
    // Cut anywhere: inside a number, a font, a string, the Q axis, the ratio.
    for (qsizetype cut : {qsizetype(2), qsizetype(30), qsizetype(50), r.size() / 2, r.size() - 40, r.size() - 1}) {
        TVXChart b;
        TMemoryStream in(r.left(cut));
        EXPECT_THROW(b.LoadFromStream(in), EReadError) << cut;
    }
    // A legend position beyond akBottom.
    QByteArray badAnchor = r;
    badAnchor[4 + 4 + 1 + 4 + 1 + 16 + 4 + 1 + 8] = 4;
    TVXChart b;
    TMemoryStream in(badAnchor);
    EXPECT_THROW(b.LoadFromStream(in), EReadError);

    // A label position beyond lpdown, and a caption length far beyond the
    // bytes left (which must not be allocated).
    TVXHorzAxis axis;
    QByteArray ar = AxisRecord(axis);
    ar[ar.size() - 1] = 2;
    TVXHorzAxis loaded;
    TMemoryStream ain(ar);
    EXPECT_THROW(loaded.LoadFromStream(ain), EReadError);

    TVXHorzAxis plain;
    QByteArray hr = AxisRecord(plain);
    // The record ends with the empty caption (count 0), "0.#" and LabelPos.
    const qsizetype formatAt = hr.size() - 1 - (4 + 3 * 2);
    const std::int32_t n = 0x7FFFFFF0;
    std::memcpy(hr.data() + formatAt - 4, &n, 4);
    TMemoryStream hin(hr);
    EXPECT_THROW(loaded.LoadFromStream(hin), EReadError);
}

TEST(ChartStream, LegacyRecordConvertsToTheCurrentEncoding)
{
    TMemoryStream old;
    old.WriteInt32(900); // no marker
    old.WriteBool(false);
    old.WriteInt32(700);
    old.WriteBool(false);
    for (int m : {120, 80, 60, 110})
        old.WriteInt32(m);
    old.WriteInt32(clWhite);
    old.WriteBool(true);
    old.WriteInt32(3);
    old.WriteInt32(8);
    old.WriteByte(akLeft);
    WriteLegacyFont(old, QStringLiteral("Verdana"), 35, false); // 8.89: 9 pt
    WriteLegacyAxis(old, QStringLiteral("Zeit seit Pumpbeginn (ä)"), true, lpUp);
    WriteLegacyAxis(old, QStringLiteral("Absenkung"), false, 0);
    WriteLegacyAxis(old, QString(), true, lpdown);

    TVXChart temp; // the constructor's defaults
    TMemoryStream in(old.Data());
    temp.LoadLegacy(in);
    EXPECT_EQ(in.BytesLeft(), 0);
    EXPECT_EQ(temp.ChartWidth(), 900);
    EXPECT_EQ(temp.MarginLeft(), 120);
    EXPECT_EQ(temp.LegendFont().Size(), 9);
    EXPECT_EQ(temp.TopAxis().Caption(), QStringLiteral("Zeit seit Pumpbeginn (ä)"));
    EXPECT_EQ(temp.TopAxis().Font().Size(), 8);
    EXPECT_EQ(temp.TopAxis().CaptionFont().Size(), 10);
    EXPECT_TRUE(temp.TopAxis().CaptionFont().Bold());
    EXPECT_TRUE(temp.LeftAxis().Log());
    EXPECT_EQ(temp.BottomAxis().LabelPos(), lpdown);

    // Rewritten in the current form, with the temporary chart's Q axis,
    // QDiagram and SplitRatio; reading it back gives the same record.
    const QByteArray current = Record(temp);
    EXPECT_EQ(current.left(4), QByteArray::fromHex("FEFFFFFF"));
    TVXChart again;
    TMemoryStream in2(current);
    again.LoadFromStream(in2);
    EXPECT_EQ(again.TopAxis().Caption(), temp.TopAxis().Caption());
    EXPECT_FALSE(again.QDiagram());
    EXPECT_EQ(again.SplitRatio(), 0.7);
    EXPECT_TRUE(again.QAxis().Invert());
    EXPECT_EQ(Record(again), current);

    // The readers are not interchangeable: current bytes read as legacy do
    // not give the chart back.
    TVXChart wrong;
    TMemoryStream in3(current);
    bool same = false;
    try {
        wrong.LoadLegacy(in3);
        same = wrong.TopAxis().Caption() == temp.TopAxis().Caption();
    } catch (const EReadError &) {
    }
    EXPECT_FALSE(same);
}
