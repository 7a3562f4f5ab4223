// The site map's records in the project file: the contour map's settings in
// their current and old forms, and the map-image graphics, whose readers
// find the end of a BMP or PNG file by its own headers and refuse damage.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "maps/contour_map.h"
#include "maps/map_graphic.h"
#include "model/object_stream.h"
#include "platform/exceptions.h"

namespace {

// The bytes come from Qt's writers, so the readers are checked against files they did not make;
// format is the name Qt knows the writer by.
QByteArray Encode(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

TEST(ContourMapRecord, DefaultsAndRoundTrip)
{
    TVXMapWithStreamLines map;
    TMemoryStream grid;
    // The qualified call goes to the base class's version and leaves out what derived classes add,
    // so only the two grid counts are written, 4 bytes each, low byte first: 0x64 is 100.
    static_cast<const TContourMap &>(map).TContourMap::WriteData(grid);
    EXPECT_EQ(grid.Data(), QByteArray::fromHex("6400000064000000")) << "100 and 100";

    EXPECT_EQ(map.LineLabelFormat(), "##0.0#");
    EXPECT_EQ(map.LineColor(), 0xFF0000);
    EXPECT_EQ(map.LineLabelFont().FontName(), "Verdana");
    EXPECT_EQ(map.LineLabelFont().Size(), 14);
    EXPECT_EQ(map.Transparency(), 60);
    EXPECT_EQ(map.MaxThresColor(), 0x800000);
    EXPECT_EQ(map.LegendPos(), lpBottom);
    EXPECT_EQ(map.StreamLineColor(), 255);
    EXPECT_FALSE(map.ShowContours());

    // Values other than the defaults, since a reader that skipped them would otherwise still come
    // out equal.
    map.SetShowContours(true);
    map.SetLineLabelFormat(QStringLiteral("0.000"));
    map.SetZMin(-1.5);
    map.SetZColorMax(7);
    map.SetLegendPos(lpNone);
    map.SetMinColor(0x010203);
    TMemoryStream out;
    map.WriteData(out);
    // Colours 4×4 + 2×8 + 2 + 4 + 2 = 40; lines 1 + 4 + 4 + 1 + 4, the format
    // "0.000" (4 + 10), the font "Verdana" (4 + 14 + 4 + 4 + 4), 3 + 24 + 2
    // = 87; the grid 8.
    EXPECT_EQ(out.Data().size(), 40 + 87 + 8);

    TVXMapWithStreamLines read;
    TMemoryStream in(out.Data());
    read.ReadData(in);
    EXPECT_EQ(in.BytesLeft(), 0);
    TMemoryStream again;
    read.WriteData(again);
    // Writing the copy again compares the whole record, including fields that have no check of
    // their own below.
    EXPECT_EQ(again.Data(), out.Data());
    EXPECT_EQ(read.LineLabelFormat(), "0.000");
    EXPECT_EQ(read.LegendPos(), lpNone);
    EXPECT_EQ(read.X().size(), 100);
}

TEST(ContourMapRecord, ImpossibleGridSizesAreRefused)
{
    for (std::int32_t n : {-1, 0, 1, TContourMap::MaxNodes + 1}) {
        TMemoryStream s;
        s.WriteInt32(n);
        s.WriteInt32(3);
        // The writes leave the position at the end, so it goes back to the start before reading.
        s.SetPosition(0);
        TContourMap grid;
        EXPECT_THROW(grid.ReadData(s), EReadError) << n;
    }
    // MinNodes itself is allowed, and 10001 shows that a grid may be much finer than the default
    // 100.
    for (std::int32_t n : {TContourMap::MinNodes, 10001}) {
        TMemoryStream s;
        s.WriteInt32(n);
        s.WriteInt32(11);
        s.SetPosition(0);
        TContourMap grid;
        grid.ReadData(s);
        EXPECT_EQ(grid.X().size(), n);
        EXPECT_EQ(grid.Y().size(), 11);
    }
}

TEST(MapGraphics, FilesAreReadToTheirOwnEnd)
{
    // A width of 7 makes row padding count: 24-bit rows take 21 bytes padded to 24, so a BMP's
    // length is not simply its pixels times their size.
    QImage rgb(7, 3, QImage::Format_RGB32);
    rgb.fill(qRgb(9, 8, 7));
    QImage mono = rgb.convertToFormat(QImage::Format_Mono);
    QImage indexed = rgb.convertToFormat(QImage::Format_Indexed8);
    struct Case {
        const char *what;
        int format;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"24-bit BMP", 2, Encode(rgb, "BMP")},
        {"1-bit BMP with colour table", 7, Encode(mono, "BMP")},
        {"8-bit BMP", 5, Encode(indexed, "BMP")},
        {"PNG", 6, Encode(rgb, "PNG")},
        {"JPEG", 1, Encode(rgb, "JPG")},
    };
    const QByteArray trailer("TRAILER");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TMapGraphic> g = CreateMapGraphic(c.format);
        ASSERT_TRUE(g->LoadFromBytes(c.bytes));
        TMemoryStream out;
        g->WriteData(out);
        // These 7 bytes stand for whatever follows the graphic in a project: a reader that took
        // too many or too few would leave another count.
        out.WriteBuffer(trailer.constData(), trailer.size());
        out.SetPosition(0);
        std::unique_ptr<TMapGraphic> read = CreateMapGraphic(c.format);
        read->ReadData(out);
        EXPECT_EQ(out.BytesLeft(), trailer.size());
        EXPECT_EQ(read->Bytes(), c.bytes);
        EXPECT_EQ(read->ToImage().size(), QSize(7, 3));

        // Every cut of the file is refused with a read error.
        for (qsizetype cut : {qsizetype(1), qsizetype(17), c.bytes.size() / 2, c.bytes.size() - 1}) {
            // A JPEG is written with 4 bytes before its own, which the cut leaves out of its
            // count; at size - 1 a single byte is missing.
            TMemoryStream part(out.Data().left(cut + (c.format == 1 ? 4 : 0)));
            std::unique_ptr<TMapGraphic> g2 = CreateMapGraphic(c.format);
            EXPECT_THROW(g2->ReadData(part), EReadError) << cut;
        }
    }
}

TEST(MapGraphics, MetafilesAreKeptAsFramedBytes)
{
    QByteArray emf(100, '\x01');
    emf.replace(40, 4, " EMF");
    TMyMetafile m(false);
    m.LoadFromBytes(emf);
    // The object was made with false: the mark at byte 40 turns it into an enhanced one on
    // loading. The rest is filler and is kept all the same.
    EXPECT_TRUE(m.Enhanced());
    EXPECT_EQ(m.Format(), 4);
    TMemoryStream out;
    m.WriteData(out);
    EXPECT_EQ(out.Data().left(4), QByteArray::fromHex("68000000")) << "104: itself and the bytes";
    out.SetPosition(0);
    TMyMetafile read(true);
    read.ReadData(out);
    EXPECT_EQ(read.Bytes(), emf);

    // A count of 4 or less is an empty metafile; a count past the end is damage.
    for (std::int32_t n : {0, 4, -7}) {
        TMemoryStream s;
        s.WriteInt32(n);
        s.SetPosition(0);
        TMyMetafile empty(false);
        empty.ReadData(s);
        EXPECT_TRUE(empty.Empty());
    }
    TMemoryStream s;
    // The count includes its own 4 bytes, so this promises 996 more where none follow.
    s.WriteInt32(1000);
    s.SetPosition(0);
    EXPECT_THROW(read.ReadData(s), EReadError);
}

TEST(MapGraphics, DamagedBitmapHeadersAreRefused)
{
    QImage image(2, 2, QImage::Format_RGB32);
    const QByteArray good = Encode(image, "BMP");
    auto withInt = [&](int at, quint32 v) {
        QByteArray b = good;
        // Least significant byte first, as BMP files store their numbers.
        for (int i = 0; i < 4; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xFF);
        return b;
    };
    // Each case damages one field of an otherwise good file. Pixels at byte 5 would lie inside the
    // 14 bytes of the file header.
    const QByteArray cases[] = {
        QByteArray("XM") + good.mid(2),
        withInt(14, 20),         // unknown info header size
        withInt(10, 5),          // pixels inside the headers
        withInt(18, 0x7FFFFFFF), // width beyond every file
    };
    for (const QByteArray &bytes : cases) {
        TMemoryStream s(bytes);
        TMyBitmap bmp;
        EXPECT_THROW(bmp.ReadData(s), EReadError);
    }
}

} // namespace
