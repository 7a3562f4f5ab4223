#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include "maps/geo_tiff.h"
#include "maps/map_image_file.h"
#include "support/scripted_prompts.h"

namespace {

class MapImageFileTest : public ::testing::Test {
protected:
    QString Path(const QString &name) const { return Dir.filePath(name); }
    void WriteText(const QString &name, const QByteArray &text) const
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // A 100 × 50 image in the format of the file name.
    QString WriteImage(const QString &name) const
    {
        QImage image(100, 50, QImage::Format_RGB32);
        image.fill(QColor(10, 120, 230));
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
        const TMapBounds before{-1, -2, -3, -4};
        TMapBounds bounds = before;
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

TEST_F(MapImageFileTest, LoaderTakesEachFormatWithItsWorldFileOrPixelBounds)
{
    struct Case {
        const char *name;
        int format;
        const char *world;
    };
    const Case cases[] = {
        {"a.png", 6, "a.pgw"}, {"b.jpg", 1, "b.jgw"}, {"c.JPG", 1, nullptr},
        {"d.bmp", 2, "d.bpw"}, {"e.tif", 7, "e.tifw"}, {"f.TIFF", 7, nullptr},
    };
    for (const Case &c : cases) {
        const QString file = WriteImage(QString::fromLatin1(c.name));
        if (c.world)
            WriteText(QString::fromLatin1(c.world), "2\n0\n0\n-2\n1000\n5000\n");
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
    WriteText(QStringLiteral("cut.tif"), QByteArrayLiteral("II*\0garbage"));
    WriteText(QStringLiteral("plan.dxf"), "0\nSECTION\n");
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

TEST_F(MapImageFileTest, MetafileIsKeptAsItIsWithItsSizeFromTheHeader)
{
    // A placeable metafile header: bounding box 0,0 – 1440,720 at 1440 units
    // an inch (1 × 0.5 inch: 96 × 48 pixels), then a minimal metafile.
    QByteArray wmf(22, '\0');
    qToLittleEndian<quint32>(0x9AC6CDD7u, wmf.data());
    qToLittleEndian<qint16>(1440, wmf.data() + 10);
    qToLittleEndian<qint16>(720, wmf.data() + 12);
    qToLittleEndian<quint16>(1440, wmf.data() + 14);
    wmf += QByteArray::fromHex("010009000003120000000000030000000000");
    WriteText(QStringLiteral("plan.wmf"), wmf);
    TMapBounds bounds;
    const std::unique_ptr<TMapGraphic> image = LoadMapImageFile(Path(QStringLiteral("plan.wmf")), bounds);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Format(), 3);
    EXPECT_EQ(image->Bytes(), wmf);
    EXPECT_EQ(bounds.X2, 96);
    EXPECT_EQ(bounds.Y2, 48);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_TRUE(Prompts.Messages[0].Text.contains(QStringLiteral("metafile")));
}
