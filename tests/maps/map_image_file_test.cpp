/*
 * Checks how map images are loaded from disk: which world file is found beside an image, the
 * bounds computed from it, the formats accepted and the messages given on refusal. The fixture's
 * tests write their files into a fresh temporary directory and read messages back from the
 * scripted prompts. Ordinary images come from image writers, while metafiles are put together byte
 * by byte by helper functions. A test then changes single fields or cuts the bytes, so that it is
 * clear which rule a refusal is about.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include "maps/geo_tiff.h"
#include "maps/map_graphic.h"
#include "maps/map_image_structure.h"
#include "maps/map_image_file.h"
#include "support/scripted_prompts.h"

namespace {

class MapImageFileTest : public ::testing::Test {
protected:
    QString Path(const QString &name) const { return Dir.filePath(name); }
    void WriteText(const QString &name, const QByteArray &text) const
    {
        QFile f(Path(name));
        // WriteOnly truncates, so a later call with the same name replaces the file; loops over
        // cases rely on it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // A 100 × 50 image in the format of the file name.
    QString WriteImage(const QString &name) const
    {
        QImage image(100, 50, QImage::Format_RGB32);
        image.fill(QColor(10, 120, 230));
        // Only .tif goes through WriteTiff. A name ending in .TIFF takes the other branch, where
        // the suffix in capitals names Qt's writer, so Qt must have a TIFF writer too.
        if (name.endsWith(QLatin1String(".tif"), Qt::CaseInsensitive))
            EXPECT_TRUE(WriteTiff(image, Path(name)));
        else
            EXPECT_TRUE(image.save(Path(name), QFileInfo(name).suffix().toUpper().toLatin1()));
        return Path(name);
    }

    QTemporaryDir Dir;
    ScriptedPrompts Prompts;
};

} // namespace

TEST_F(MapImageFileTest, WorldFileGivesTheBounds)
{
    const QString image = WriteImage(QStringLiteral("image.png"));
    struct Case {
        const char *text;
        bool read;
        TMapBounds bounds;
    };
    // The six lines are pixel width, two rotation terms, pixel height, and X and Y of the upper
    // left corner. In the first case 100 pixels of 2 run from X 1000 to 1200, and 50 rows of -2
    // from Y 5000 down to 4900. No half pixel is added.
    const Case cases[] = {
        {"2\n0\n0\n-2\n1000\n5000\n", true, {1000, 4900, 1200, 5000}},
        {" 2.5 \r\n0.0\r\n0.0\r\n-0.5\r\n10\r\n20\r\n", true, {10, -5, 260, 20}},
        {"2\n0\n0\n-2\n1000\n", false, {}},           // five lines
        {"2\n0\n0\n-2\n1000\nabc\n", false, {}},      // not a number
        {"2\n0\n0\n-2\n1,5\n5000\n", false, {}},      // a comma is no decimal separator
        {"0\n0\n0\n-2\n1000\n5000\n", false, {}},     // zero pixel width
        {"2\n0\n0\n0\n1000\n5000\n", false, {}},      // zero pixel height
        {"2\n0\n0\n-2\n1000\nnan\n", false, {}},
    };
    for (const Case &c : cases) {
        WriteText(QStringLiteral("image.pgw"), c.text);
        // Import must leave the bounds alone when it fails; these odd start values would show a
        // partial write.
        const TMapBounds before{-1, -2, -3, -4};
        TMapBounds bounds = before;
        // The height comes before the width here: 50 rows, 100 columns.
        EXPECT_EQ(TWorldFile::Import(image, 50, 100, bounds), c.read) << c.text;
        const TMapBounds expected = c.read ? c.bounds : before;
        EXPECT_DOUBLE_EQ(bounds.X1, expected.X1) << c.text;
        EXPECT_DOUBLE_EQ(bounds.Y1, expected.Y1) << c.text;
        EXPECT_DOUBLE_EQ(bounds.X2, expected.X2) << c.text;
        EXPECT_DOUBLE_EQ(bounds.Y2, expected.Y2) << c.text;
    }
    EXPECT_TRUE(Prompts.Messages.empty());

    // A rotated world file warns and is used without its rotation.
    WriteText(QStringLiteral("image.pgw"), "2\n0.5\n0\n-2\n1000\n5000\n");
    TMapBounds bounds;
    EXPECT_TRUE(TWorldFile::Import(image, 50, 100, bounds));
    EXPECT_DOUBLE_EQ(bounds.X2, 1200);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].Text, QStringLiteral("Warning: The map image is not perpendicular!"));
    EXPECT_EQ(Prompts.Messages[0].Type, TMsgDlgType::mtWarning);
}

TEST_F(MapImageFileTest, WorldFileNamePrefersTheFullExtension)
{
    const QString tif = WriteImage(QStringLiteral("image.tif"));
    EXPECT_EQ(TGeoTIFF::WorldFileName(tif), QString());
    WriteText(QStringLiteral("image.tfw"), "1\n0\n0\n-1\n0\n0\n");
    EXPECT_EQ(TGeoTIFF::WorldFileName(tif), Path(QStringLiteral("image.tfw")));
    WriteText(QStringLiteral("image.tifw"), "1\n0\n0\n-1\n0\n0\n");
    EXPECT_EQ(TGeoTIFF::WorldFileName(tif), Path(QStringLiteral("image.tifw")));
    WriteText(QStringLiteral("photo.jpg"), "");
    WriteText(QStringLiteral("photo.jgw"), "");
    EXPECT_EQ(TGeoTIFF::WorldFileName(Path(QStringLiteral("photo.jpg"))), Path(QStringLiteral("photo.jgw")));
    EXPECT_EQ(TGeoTIFF::WorldFileName(QString()), QString());
}

TEST_F(MapImageFileTest, WorldFilesArePairedWhateverTheCaseOfTheirNames)
{
    // Files made on Windows often differ in case from their images.
    const struct {
        const char *image;
        const char *world;
    } cases[] = {
        {"plan.tif", "PLAN.TFW"}, {"Photo.JPG", "photo.jgw"}, {"scan.PNG", "Scan.pngW"}, {"map.bmp", "MAP.Bpw"},
    };
    for (const auto &c : cases) {
        const QString image = WriteImage(QString::fromLatin1(c.image));
        WriteText(QString::fromLatin1(c.world), "2\n0\n0\n-2\n1000\n5000\n");
        EXPECT_EQ(TGeoTIFF::WorldFileName(image), Path(QString::fromLatin1(c.world))) << c.image;
        TMapBounds bounds;
        ASSERT_TRUE(LoadMapImageFile(image, bounds)) << c.image;
        EXPECT_EQ(bounds.X1, 1000) << c.image;
        EXPECT_EQ(bounds.Y1, 4900) << c.image;
        EXPECT_EQ(bounds.X2, 1200) << c.image;
        EXPECT_EQ(bounds.Y2, 5000) << c.image;
    }
    // A file of the exact name wins over one that differs only in case, and
    // the full extension in any case over the short one.
    const QString png = WriteImage(QStringLiteral("exact.png"));
    WriteText(QStringLiteral("EXACT.PGW"), "");
    // The two names are separate files only where the file system tells case apart.
    WriteText(QStringLiteral("exact.pgw"), "");
    EXPECT_EQ(TGeoTIFF::WorldFileName(png), Path(QStringLiteral("exact.pgw")));
    WriteText(QStringLiteral("EXACT.PNGW"), "");
    EXPECT_EQ(TGeoTIFF::WorldFileName(png), Path(QStringLiteral("EXACT.PNGW")));
    // A folder of that name is no world file.
    const QString jpg = WriteImage(QStringLiteral("folder.jpg"));
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("FOLDER.JGW")));
    EXPECT_EQ(TGeoTIFF::WorldFileName(jpg), QString());
    EXPECT_TRUE(Prompts.Messages.empty());
}

TEST_F(MapImageFileTest, LoaderTakesEachFormatWithItsWorldFileOrPixelBounds)
{
    struct Case {
        const char *name;
        int format;
        const char *world;
    };
    // Without a world file the bounds are the pixel size, from 0, 0 to 100, 50. The case of the
    // suffix makes no difference to the format number: b.jpg and c.JPG both give 1.
    const Case cases[] = {
        {"a.png", 6, "a.pgw"}, {"b.jpg", 1, "b.jgw"}, {"c.JPG", 1, nullptr},
        {"d.bmp", 2, "d.bpw"}, {"e.tif", 7, "e.tifw"}, {"f.TIFF", 7, nullptr},
    };
    for (const Case &c : cases) {
        const QString file = WriteImage(QString::fromLatin1(c.name));
        if (c.world)
            WriteText(QString::fromLatin1(c.world), "2\n0\n0\n-2\n1000\n5000\n");
        // These values match neither expected result, so bounds left unset are noticed.
        TMapBounds bounds{7, 7, 7, 7};
        const std::unique_ptr<TMapGraphic> image = LoadMapImageFile(file, bounds);
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->Format(), c.format) << c.name;
        EXPECT_EQ(image->ToImage().size(), QSize(100, 50)) << c.name;
        const TMapBounds expected = c.world ? TMapBounds{1000, 4900, 1200, 5000} : TMapBounds{0, 0, 100, 50};
        EXPECT_EQ(bounds.X1, expected.X1) << c.name;
        EXPECT_EQ(bounds.Y1, expected.Y1) << c.name;
        EXPECT_EQ(bounds.X2, expected.X2) << c.name;
        EXPECT_EQ(bounds.Y2, expected.Y2) << c.name;
    }
    // The TIFF's pixels arrive (libtiff wrote and read them).
    TMapBounds bounds;
    EXPECT_EQ(LoadMapImageFile(Path(QStringLiteral("e.tif")), bounds)->ToImage().pixelColor(50, 25),
              QColor(10, 120, 230));
    EXPECT_TRUE(Prompts.Messages.empty());
}

TEST_F(MapImageFileTest, FilesThatCannotBeUsedGiveNoneAndSayWhy)
{
    const QString png = WriteImage(QStringLiteral("good.png"));
    QFile good(png);
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    WriteText(QStringLiteral("cut.png"), bytes.left(bytes.size() / 2));
    // The literal macro keeps the length, so the bytes after the embedded zero are written too; a
    // plain C string would end there.
    WriteText(QStringLiteral("cut.tif"), QByteArrayLiteral("II*\0garbage"));
    WriteText(QStringLiteral("plan.dxf"), "0\nSECTION\n");
    // An empty file would be unreadable as well, but the message expected is the one about the
    // format: .jpeg is turned away although .jpg is taken.
    WriteText(QStringLiteral("image.jpeg"), "");
    WriteText(QStringLiteral("empty.wmf"), "");
    struct Case {
        QString file;
        const char *message;
    };
    const Case cases[] = {
        {Path(QStringLiteral("missing.png")), "not found"},
        {QString(), "not found"},
        {Path(QStringLiteral("plan.dxf")), "This graphic format is not supported."},
        {Path(QStringLiteral("image.jpeg")), "This graphic format is not supported."},
        {Path(QStringLiteral("cut.png")), "could not be read"},
        {Path(QStringLiteral("cut.tif")), "could not be read"},
        {Path(QStringLiteral("empty.wmf")), "could not be read"},
    };
    for (const Case &c : cases) {
        Prompts.Messages.clear();
        TMapBounds bounds{1, 2, 3, 4};
        EXPECT_FALSE(LoadMapImageFile(c.file, bounds)) << c.file.toStdString();
        ASSERT_EQ(Prompts.Messages.size(), 1u) << c.file.toStdString();
        EXPECT_TRUE(Prompts.Messages[0].Text.contains(QString::fromLatin1(c.message)))
            << Prompts.Messages[0].Text.toStdString();
        EXPECT_EQ(Prompts.Messages[0].Type, TMsgDlgType::mtError);
        EXPECT_EQ(bounds.X2, 3);
    }
}

namespace {

// A placeable Windows metafile of 1 × 0.5 inch (1440 units an inch) that
// fills its window with a red rectangle.
QByteArray RedRectangleWmf()
{
    QByteArray records;
    // A record is its size in 16-bit words, the function number and the parameters. The size
    // counts its own two words and the function's one, hence the 3: a rectangle with 4 parameters
    // has 7 words, or 14 bytes.
    const auto record = [&](quint16 function, std::initializer_list<qint16> params) {
        QByteArray r(6, '\0');
        qToLittleEndian<quint32>(quint32(3 + params.size()), r.data());
        qToLittleEndian<quint16>(function, r.data() + 4);
        for (const qint16 p : params) {
            char word[2];
            qToLittleEndian<qint16>(p, word);
            r.append(word, 2);
        }
        records += r;
    };
    record(0x020B, {0, 0});                // SetWindowOrg
    // Parameters are stored last one first, so the height 720 stands before the width 1440, and
    // the rectangle runs bottom, right, top, left.
    record(0x020C, {720, 1440});           // SetWindowExt
    record(0x02FC, {0, 0x00FF, 0, 0});     // CreateBrushIndirect: solid red
    record(0x012D, {0});                   // SelectObject
    record(0x041B, {720, 1440, 0, 0});     // Rectangle
    record(0x0000, {});                    // end
    QByteArray header(18, '\0');
    qToLittleEndian<quint16>(1, header.data());
    qToLittleEndian<quint16>(9, header.data() + 2);
    qToLittleEndian<quint16>(0x300, header.data() + 4);
    qToLittleEndian<quint32>(quint32((18 + records.size()) / 2), header.data() + 6);
    qToLittleEndian<quint16>(1, header.data() + 10);
    qToLittleEndian<quint32>(8, header.data() + 12);
    QByteArray placeable(22, '\0');
    qToLittleEndian<quint32>(0x9AC6CDD7u, placeable.data());
    // Right and bottom edges, with 1440 units to the inch: 1 × 0.5 inch, or 96 × 48 pixels at 96
    // ppi. Left and top stay 0.
    qToLittleEndian<qint16>(1440, placeable.data() + 10);
    qToLittleEndian<qint16>(720, placeable.data() + 12);
    qToLittleEndian<quint16>(1440, placeable.data() + 14);
    quint16 checksum = 0;
    // The checksum is the exclusive or of the ten words before it, so it can be computed only
    // after the other fields are set.
    for (int i = 0; i < 10; ++i)
        checksum ^= qFromLittleEndian<quint16>(placeable.constData() + 2 * i);
    qToLittleEndian<quint16>(checksum, placeable.data() + 20);
    return placeable + header + records;
}

// An enhanced metafile, written record by record, whose frame is 50.8 ×
// 25.4 mm (192 × 96 pixels at 96 ppi) on a reference device of 96 pixels an
// inch, with a rectangle filled red over its middle.
QByteArray RedRectangleEmf()
{
    QByteArray records;
    // Unlike in the older format, the size counts bytes, including the 8 of type and size, and
    // parameters have 32 bits and stand in their natural order. The rectangle takes 8 + 4 × 4 = 24
    // bytes.
    const auto record = [&](quint32 type, std::initializer_list<qint32> params) {
        QByteArray r(8, '\0');
        qToLittleEndian<quint32>(type, r.data());
        qToLittleEndian<quint32>(quint32(8 + 4 * params.size()), r.data() + 4);
        for (const qint32 p : params) {
            char word[4];
            qToLittleEndian<qint32>(p, word);
            r.append(word, 4);
        }
        records += r;
    };
    record(39, {1, 0, 0x0000FF, 0});   // CreateBrushIndirect: object 1, solid red
    record(37, {1});                   // SelectObject
    record(43, {48, 24, 144, 72});     // Rectangle
    record(14, {0, 16, 20});           // end of file
    // Type, size, bounds, frame, signature, version, bytes (set below),
    // records, handles (the brush and the reserved 0), description, palette,
    // the reference device in pixels and in millimetres.
    QByteArray header(88, '\0');
    // These 22 fields of 4 bytes fill the 88. The frame counts hundredths of a millimetre, 5080
    // for 50.8 mm; the device has 960 pixels on 254 mm, which is 96 an inch, so the frame is 192
    // pixels wide. The 5 records include the header itself.
    const qint32 fields[] = {1, 88, 0, 0, 191, 95, 0, 0, 5080, 2540, 0x464D4520, 0x10000, 0, 5, 2, 0, 0, 0,
                             960, 960, 254, 254};
    for (int k = 0; k < 22; ++k)
        qToLittleEndian<qint32>(fields[k], header.data() + 4 * k);
    QByteArray emf = header + records;
    // The length sits in field 12, at byte 12 × 4 = 48, and is known only once the records are
    // joined.
    qToLittleEndian<quint32>(quint32(emf.size()), emf.data() + 48);
    return emf;
}

} // namespace

TEST_F(MapImageFileTest, WindowsMetafileIsDrawnAndKeptAsItIs)
{
    const QByteArray wmf = RedRectangleWmf();
    WriteText(QStringLiteral("plan.wmf"), wmf);
    TMapBounds bounds;
    const std::unique_ptr<TMapGraphic> image = LoadMapImageFile(Path(QStringLiteral("plan.wmf")), bounds);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Format(), 3);
    EXPECT_EQ(image->Bytes(), wmf);
    const QImage drawn = image->ToImage();
    EXPECT_EQ(drawn.size(), QSize(96, 48));
    EXPECT_EQ(drawn.pixelColor(48, 24), QColor(Qt::red));
    EXPECT_EQ(bounds.X2, 96);
    EXPECT_EQ(bounds.Y2, 48);
    EXPECT_TRUE(Prompts.Messages.empty());

    // Damaged metafiles are refused.
    for (const QByteArray &bad : {wmf.left(30), wmf.left(22) + QByteArray(60, '\xff'), QByteArray(200, '\x01')}) {
        // The cases are, in order, a cut inside the standard header, a good placeable header
        // followed by 0xff bytes, and no metafile at all.
        Prompts.Messages.clear();
        WriteText(QStringLiteral("bad.wmf"), bad);
        EXPECT_FALSE(LoadMapImageFile(Path(QStringLiteral("bad.wmf")), bounds)) << bad.toHex().left(60).data();
        ASSERT_EQ(Prompts.Messages.size(), 1u);
        EXPECT_TRUE(Prompts.Messages[0].Text.contains(QStringLiteral("could not be read")));
    }
}

TEST_F(MapImageFileTest, EnhancedMetafileIsDrawnAndKeptAsItIs)
{
    const QByteArray emf = RedRectangleEmf();
    WriteText(QStringLiteral("plan.emf"), emf);
    TMapBounds bounds;
    const std::unique_ptr<TMapGraphic> image = LoadMapImageFile(Path(QStringLiteral("plan.emf")), bounds);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Format(), 4);
    EXPECT_EQ(image->Bytes(), emf);
    const QImage drawn = image->ToImage();
    ASSERT_EQ(drawn.size(), QSize(192, 96));
    EXPECT_EQ(drawn.pixelColor(96, 48), QColor(Qt::red)) << "the rectangle's inside";
    // The rectangle spans 48 to 144 by 24 to 72, so 10, 10 shows the background, which must be
    // painted white.
    EXPECT_EQ(drawn.pixelColor(10, 10), QColor(Qt::white)) << "outside the rectangle";
    EXPECT_EQ(bounds.X2, 192);
    EXPECT_EQ(bounds.Y2, 96);
    EXPECT_TRUE(Prompts.Messages.empty());

    // Damaged enhanced metafiles are refused: cut off, a record longer than
    // the file, no end record, a header without frame.
    QByteArray tooLong = emf;
    // Byte 88 starts the first record after the header, and its size is 4 bytes in; 4000 is far
    // beyond the 168 bytes of the file.
    qToLittleEndian<quint32>(4000, tooLong.data() + 88 + 4);
    QByteArray noFrame = emf;
    // Byte 32 is the frame's right edge; at 0 the frame has no width.
    qToLittleEndian<qint32>(0, noFrame.data() + 32);
    // The end record is the last 20 bytes; the cut at 100 falls inside the first record.
    const QByteArray bad[] = {emf.left(100), tooLong, emf.left(emf.size() - 20), noFrame};
    for (const QByteArray &b : bad) {
        Prompts.Messages.clear();
        WriteText(QStringLiteral("bad.emf"), b);
        EXPECT_FALSE(LoadMapImageFile(Path(QStringLiteral("bad.emf")), bounds)) << b.toHex().left(60).data();
        ASSERT_EQ(Prompts.Messages.size(), 1u);
        EXPECT_TRUE(Prompts.Messages[0].Text.contains(QStringLiteral("could not be read")));
    }
}

namespace {

// The parameters come as bytes, two to a word, so their length must be even for the size to be
// right. Four rectangle words give 3 + 8 / 2 = 7.
QByteArray WmfRecord(quint16 function, const QByteArray &params)
{
    QByteArray r(6, '\0');
    qToLittleEndian<quint32>(quint32(3 + params.size() / 2), r.data());
    qToLittleEndian<quint16>(function, r.data() + 4);
    return r + params;
}

// Keeps the low 16 bits of each value, so callers can pass 32-bit numbers without a narrowing
// error inside the braces.
QByteArray Words(std::initializer_list<qint32> words)
{
    QByteArray b;
    for (const qint32 w : words) {
        char word[2];
        qToLittleEndian<qint16>(qint16(w), word);
        b.append(word, 2);
    }
    return b;
}

// A Windows metafile of the records and an end record, with a placeable
// header; maxRecord 0 gives the size of the largest record.
QByteArray Wmf(const QByteArray &records, quint32 maxRecord = 0)
{
    const QByteArray all = records + WmfRecord(0, {});
    if (maxRecord == 0)
        for (qsizetype p = 0; p < all.size();) {
            // Each step goes on by the record's own size, so a size of 0 would never end the loop;
            // WmfRecord writes at least 3. A rectangle and the end record have 7 and 3 words,
            // which makes 7 the largest.
            const quint32 words = qFromLittleEndian<quint32>(all.constData() + p);
            maxRecord = std::max(maxRecord, words);
            p += qsizetype(words) * 2;
        }
    QByteArray header(18, '\0');
    qToLittleEndian<quint16>(1, header.data());
    qToLittleEndian<quint16>(9, header.data() + 2);
    qToLittleEndian<quint16>(0x300, header.data() + 4);
    qToLittleEndian<quint32>(quint32((18 + all.size()) / 2), header.data() + 6);
    // A caller's value goes in unchecked, which is how a test makes the header disagree with the
    // records.
    qToLittleEndian<quint32>(maxRecord, header.data() + 12);
    // The checksum stays 0 here, although the words before it give another value; the cases marked
    // as sound expect this to be accepted.
    QByteArray placeable(22, '\0');
    qToLittleEndian<quint32>(0x9AC6CDD7u, placeable.data());
    qToLittleEndian<qint16>(100, placeable.data() + 10);
    qToLittleEndian<qint16>(100, placeable.data() + 12);
    qToLittleEndian<quint16>(1440, placeable.data() + 14);
    return placeable + header + all;
}

// A bitmap block transfer of a width × height bitmap of 24 bits with the
// pixel bytes given.
QByteArray DibRecord(qint32 width, qint32 height, qsizetype pixelBytes)
{
    QByteArray info(40, '\0');
    qToLittleEndian<quint32>(40, info.data());
    qToLittleEndian<qint32>(width, info.data() + 4);
    qToLittleEndian<qint32>(height, info.data() + 8);
    qToLittleEndian<quint16>(1, info.data() + 12);
    qToLittleEndian<quint16>(24, info.data() + 14);
    // The two leading words are the copy operation, low word first, and the sizes again run height
    // before width. Bitmap rows are padded to 4 bytes: 2 pixels of 3 bytes take 8, so a 2 × 2
    // bitmap needs 16 pixel bytes.
    return WmfRecord(0x0940, Words({0x0020, 0x00CC, 0, 0, height, width, 0, 0}) + info + QByteArray(pixelBytes, '\x7f'));
}

} // namespace

// libwmf reads every record into a buffer of the size the header gives for
// the largest record, and allocates what the records' counts and bitmap
// headers ask for: a metafile whose header or records promise more than its
// bytes hold is not handed to it (one such file once asked for 3.7 GB).
TEST(MetafileSoundness, HeaderSizesAndRecordCountsMustFitTheBytes)
{
    const QByteArray rectangle = WmfRecord(0x041B, Words({10, 10, 0, 0}));
    const QByteArray sound = Wmf(rectangle);
    QByteArray pastTheEnd = sound;
    // Byte 40, after the 22 and 18 bytes of the two headers, is the first record's size.
    qToLittleEndian<quint32>(1000, pastTheEnd.data() + 40);
    QByteArray noEnd = sound.left(sound.size() - 6);
    // The size is brought down to the shorter length, (54 - 22) / 2 = 16 words, so that the
    // missing end record is the only thing wrong.
    qToLittleEndian<quint32>(quint32((noEnd.size() - 22) / 2), noEnd.data() + 22 + 6);
    QByteArray shortHeaderSize = sound;
    qToLittleEndian<quint32>(100000, shortHeaderSize.data() + 22 + 6);
    struct Case {
        const char *what;
        QByteArray wmf;
        bool sound;
    };
    // A polyline gives its point count and then two words a point: 2 points fill the 4 words that
    // follow, 30000 would need 60000. The polypolygon has 2 polygons of 1 and 30000 points but
    // words for a single point. The 30000 × 30000 bitmap would need rows of 90000 bytes, 2.7 GB in
    // all.
    const Case cases[] = {
        {"a rectangle", sound, true},
        {"without the placeable header", sound.mid(22), true},
        {"the largest record claimed to be 1.85 billion words", Wmf(rectangle, 0x6E6D6B72), false},
        {"a record larger than the largest record", Wmf(rectangle, 3), false},
        {"a record running past the end", pastTheEnd, false},
        {"no end record", noEnd, false},
        {"a size beyond the bytes", shortHeaderSize, false},
        {"a polyline of 2 points", Wmf(WmfRecord(0x0325, Words({2, 0, 0, 5, 5}))), true},
        {"a polyline claiming 30000 points", Wmf(WmfRecord(0x0325, Words({30000, 0, 0, 5, 5}))), false},
        {"a polypolygon claiming more points than it holds", Wmf(WmfRecord(0x0538, Words({2, 1, 30000, 0, 0}))),
         false},
        {"a 2 x 2 bitmap with its pixels", Wmf(DibRecord(2, 2, 16)), true},
        {"a 2 x 2 bitmap without its pixels", Wmf(DibRecord(2, 2, 4)), false},
        {"a 30000 x 30000 bitmap", Wmf(DibRecord(30000, 30000, 16)), false},
        {"not a metafile", QByteArray(64, '\x01'), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WindowsMetafileIsSound(c.wmf), c.sound);
        TMyMetafile image(false);
        image.LoadFromBytes(c.wmf);
        // The refusal must show in the drawing too, as a null image. For a sound file the loop
        // asserts nothing about the drawing.
        if (!c.sound) {
            EXPECT_TRUE(image.ToImage().isNull());
        }
    }
    // A sound one is drawn.
    TMyMetafile image(false);
    image.LoadFromBytes(Wmf(DibRecord(2, 2, 16) + rectangle));
    EXPECT_FALSE(image.ToImage().isNull());
}
