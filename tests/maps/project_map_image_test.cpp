/*
 * Checks how a project gets, keeps and georeferences the image under its map: from an image file
 * with or without a world file, through the georeference dialog, and from map tiles. A scripted
 * dialog takes the place of the real one, and the recorded HTTP requests tell whether tiles were
 * fetched or came from the cache. The tests compare the image and its four bounds before and after
 * an operation, because a failed or cancelled one must leave both as they were.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>

#include "analysis/analysis_init.h"
#include "maps/coord_transform.h"
#include "maps/map_dialogs.h"
#include "model/model_init.h"
#include "model/preferences.h"
#include "model/project.h"
#include "platform/binary_stream.h"
#include "solutions/solutions_init.h"
#include "support/scripted_prompts.h"
#include "tile_fixture.h"

namespace {

// Answers the georeference dialog from a script and keeps what it was shown.
class ScriptedMapDialogs : public TMapDialogs {
public:
    // The object registers itself for its lifetime, so a local variable is enough to redirect the
    // dialogs; the destructor must unregister it or a dangling pointer would stay behind.
    ScriptedMapDialogs() { SetMapDialogs(this); }
    ~ScriptedMapDialogs() override { SetMapDialogs(nullptr); }
    bool ExecuteGeoRef(TGeoRefEdit &edit) override
    {
        // Copied before the answer goes in, so Shown holds what the project offered, not what the
        // script typed.
        Shown.push_back(edit);
        // No Answer plays the part of Cancel.
        if (!Answer)
            return false;
        edit.llx = Answer->llx;
        edit.lly = Answer->lly;
        edit.urx = Answer->urx;
        edit.ury = Answer->ury;
        return true;
    }
    std::optional<TGeoRefEdit> Answer;
    std::vector<TGeoRefEdit> Shown;
};

class ProjectMapImageTest : public TileFixture {
protected:
    static void SetUpTestSuite()
    {
        // SetUpTestSuite runs once before the suite's first test, not before each test.
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }

    QString WriteImage(const QString &name, QSize size = QSize(100, 50)) const
    {
        // One solid colour lets any pixel identify the image. QImage::save picks the format from
        // the suffix, and PNG is lossless, so the exact colour can be compared later.
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(200, 30, 40));
        EXPECT_TRUE(image.save(Dir.filePath(name)));
        return Dir.filePath(name);
    }
    static std::array<double, 4> Bounds(const TProject &p)
    {
        // Both X bounds come before the Y bounds; the expected arrays must keep this order.
        return {p.MapImgXMin(), p.MapImgXMax(), p.MapImgYMin(), p.MapImgYMax()};
    }
    // The map covers the centres of tiles (4296, 2797) and (4297, 2796) at
    // zoom 13; the mosaic is the four tiles.
    void MapOverFourTiles(TProject &p) const
    {
        // Tile rows count southwards, so the lower left corner belongs to the larger row number,
        // 2797.
        const TUTMArea area = TileCentresArea(13, 4296, 2797, 4297, 2796);
        p.SetUTMZone(area.UTMzone);
        p.SetNorthernHemisphere(true);
        p.SetTilesDetailsLevel(13);
        p.SetMapXOrigin(area.BottomLeft.X);
        p.SetMapYOrigin(area.BottomLeft.Y);
        p.SetMapScale(10000); // 0.1 mm on paper is 1 m
        // At this scale the extent in metres is also the paper size in 0.1 mm, so no conversion is
        // needed. int() drops the fraction, so the map never reaches past the far tile centres.
        p.SetMapWidth(int(area.TopRight.X - area.BottomLeft.X));
        p.SetMapHeight(int(area.TopRight.Y - area.BottomLeft.Y));
        p.SetTileServer(Tiles.get());
    }
    void ExpectMosaicOfFourTiles(const TProject &p) const
    {
        // ASSERT in a helper only leaves the helper; the calling test goes on.
        ASSERT_EQ(p.MapFileFormat(), 2);
        EXPECT_EQ(p.MapBMP().size(), QSize(512, 512));
        // Pixel 300 lies beyond the first 256 both ways, so it must show the right-hand tile of
        // the lower row; swapped rows or columns would fail here.
        EXPECT_EQ(p.MapBMP().pixelColor(300, 300), TileColor(4297, 2797));
        QString zone;
        double left, bottom, right, top;
        // A tile's position is its upper left corner, so the mosaic's lower left is found at the
        // row below, 2798, and its upper right at the next column, 4298. The image thus reaches
        // half a tile beyond the map.
        TileToUTM(13, 4296, 2798, false, zone, left, bottom);
        TileToUTM(13, 4298, 2796, false, zone, right, top);
        EXPECT_EQ(Bounds(p), (std::array<double, 4>{left, right, bottom, top}));
    }

    ScriptedPrompts Prompts;
};

} // namespace

TEST_F(ProjectMapImageTest, OpenedImageTakesItsWorldFileAndSurvivesTheProjectFile)
{
    TProject p;
    const QString file = WriteImage(QStringLiteral("image.png"));
    QFile world(Dir.filePath(QStringLiteral("image.pgw")));
    ASSERT_TRUE(world.open(QIODevice::WriteOnly));
    // Pixel width, two rotations, negative pixel height, then the upper left position. 100 x 50
    // pixels of 2 m give 1000 + 200 = 1200 and 5000 - 100 = 4900.
    world.write("2\n0\n0\n-2\n1000\n5000\n");
    // Closing writes out the buffered text before the project looks for the world file.
    world.close();
    EXPECT_TRUE(p.OpenMapImage(file, Units::m, false));
    EXPECT_EQ(p.MapFileFormat(), 6);
    EXPECT_EQ(Bounds(p), (std::array<double, 4>{1000, 1200, 4900, 5000}));
    EXPECT_EQ(p.MapBMP().pixelColor(5, 5), QColor(200, 30, 40));

    TMemoryStream s;
    p.WriteData(s);
    TProject q;
    TMemoryStream in(s.Data());
    ASSERT_TRUE(q.ReadFromStream(in));
    EXPECT_EQ(q.MapFileFormat(), 6);
    // Comparing the stored bytes is stricter than comparing pixels.
    EXPECT_EQ(q.MapImage()->Bytes(), p.MapImage()->Bytes());
    EXPECT_EQ(Bounds(q), Bounds(p));
}

TEST_F(ProjectMapImageTest, UnusableFileKeepsTheCurrentImage)
{
    TProject p;
    ASSERT_TRUE(p.OpenMapImage(WriteImage(QStringLiteral("first.png")), Units::m, false));
    const QByteArray before = p.MapImage()->Bytes();
    for (const char *name : {"missing.png", "plan.dxf"}) {
        // Opening for writing creates an empty plan.dxf, closed again when the temporary QFile
        // goes; missing.png is never created.
        QFile(Dir.filePath(QStringLiteral("plan.dxf"))).open(QIODevice::WriteOnly);
        // The call returns true even for a file it cannot use; the refusal shows in the messages
        // counted below.
        EXPECT_TRUE(p.OpenMapImage(Dir.filePath(QString::fromLatin1(name)), Units::m, true)) << name;
        EXPECT_EQ(p.MapFileFormat(), 6) << name;
        EXPECT_EQ(p.MapImage()->Bytes(), before) << name;
        // Without a world file a pixel is one metre and the lower left corner is the origin.
        EXPECT_EQ(Bounds(p), (std::array<double, 4>{0, 100, 0, 50})) << name;
    }
    EXPECT_EQ(Prompts.Messages.size(), 2u);

    // Clearing keeps the bounds; nothing is stored for the image.
    p.ClearMapImage();
    EXPECT_EQ(p.MapFileFormat(), -1);
    EXPECT_EQ(p.MapImage(), nullptr);
    EXPECT_EQ(Bounds(p), (std::array<double, 4>{0, 100, 0, 50}));
}

TEST_F(ProjectMapImageTest, GeoreferenceDialogShowsAndTakesTheCornersInTheLengthUnit)
{
    ScriptedMapDialogs dialogs;
    TProject p;
    // 100 × 50 pixels at one metre a pixel; shown in feet. Cancel changes
    // nothing.
    ASSERT_TRUE(p.OpenMapImage(WriteImage(QStringLiteral("image.png")), Units::ft, false));
    EXPECT_FALSE(p.GeoRefMapImage(Units::ft));
    EXPECT_EQ(Bounds(p), (std::array<double, 4>{0, 100, 0, 50}));
    ASSERT_EQ(dialogs.Shown.size(), 1u);
    // Good only until the next dialog call, whose push_back may move the elements.
    const TGeoRefEdit &shown = dialogs.Shown[0];
    EXPECT_EQ(shown.ImageSizeText, QStringLiteral("The image size is 100 x 50 pixels."));
    EXPECT_EQ(shown.XLabel, QStringLiteral("X [ft]"));
    EXPECT_EQ(shown.llx, QStringLiteral("0"));
    // 100 m and 50 m in feet, 15 significant digits.
    EXPECT_EQ(shown.urx, QStringLiteral("328.083989501312"));
    EXPECT_EQ(shown.ury, QStringLiteral("164.041994750656"));

    TGeoRefEdit answer;
    answer.llx = QStringLiteral("1000");
    answer.lly = QStringLiteral("2000");
    answer.urx = QStringLiteral("1100");
    answer.ury = QStringLiteral("2050");
    dialogs.Answer = answer;
    EXPECT_TRUE(p.GeoRefMapImage(Units::ft));
    // The answers are feet and the bounds metres: 1000 * 0.3048 = 304.8.
    EXPECT_DOUBLE_EQ(p.MapImgXMin(), 304.8);
    EXPECT_DOUBLE_EQ(p.MapImgYMin(), 609.6);
    EXPECT_DOUBLE_EQ(p.MapImgXMax(), 335.28);
    EXPECT_DOUBLE_EQ(p.MapImgYMax(), 624.84);
}

// A refusal of a text that is no number names the edit (the corner's box
// and the edit's label) and the text: a decimal comma where the separator
// is the point is refused so, never read as another number.
TEST(GeoRefCheck, RefusesInTheDialogsOrder)
{
    struct Case {
        const char *llx, *lly, *urx, *ury;
        TGeoRefField field;
        const char *message;
    };
    const char *xMsg = "The X-value for the right corner must be greater than for the left corner";
    const char *yMsg = "The Y-value for the upper corner must be greater than for the lower corner";
    // The X pair is settled before the Y texts are looked at: with 5, x, 5 the equal X values are
    // reported, not the bad Y. Wrong order is reported at llx for X but at ury for Y.
    const Case cases[] = {
        {"0", "0", "10", "10", TGeoRefField::None, ""},
        {"12a", "x", "10", "10", TGeoRefField::llx, "Lower left corner, X [m]: \"12a\" is not a valid number."},
        {"109,75", "0", "200", "10", TGeoRefField::llx,
         "Lower left corner, X [m]: \"109,75\" is not a valid number."},
        {"0", "0", "", "10", TGeoRefField::urx, "Upper right corner, X [m]: \"\" is not a valid number."},
        {"5", "x", "5", "10", TGeoRefField::llx, xMsg},
        {"6", "0", "5", "10", TGeoRefField::llx, xMsg},
        {"0", "y", "10", "10", TGeoRefField::lly, "Lower left corner, Y [m]: \"y\" is not a valid number."},
        {"0", "0", "10", "NAN", TGeoRefField::ury, "Upper right corner, Y [m]: \"NAN\" is not a valid number."},
        {"0", "10", "10", "10", TGeoRefField::ury, yMsg},
    };
    for (const Case &c : cases) {
        TGeoRefEdit edit;
        edit.XLabel = QStringLiteral("X [m]");
        edit.YLabel = QStringLiteral("Y [m]");
        edit.llx = QString::fromLatin1(c.llx);
        edit.lly = QString::fromLatin1(c.lly);
        edit.urx = QString::fromLatin1(c.urx);
        edit.ury = QString::fromLatin1(c.ury);
        const TGeoRefProblem problem = CheckGeoRef(edit);
        EXPECT_EQ(problem.Field, c.field) << c.llx << " " << c.lly << " " << c.urx << " " << c.ury;
        EXPECT_TRUE(problem.Message.contains(QString::fromLatin1(c.message))) << problem.Message.toStdString();
    }
}

TEST_F(ProjectMapImageTest, MosaicFromCachedTilesBecomesTheImage)
{
    TProject p;
    MapOverFourTiles(p);
    for (int x = 4296; x <= 4297; ++x)
        for (int y = 2796; y <= 2797; ++y)
            CacheTile(13, x, y, TilePng(x, y));
    MapUpscale = 1;
    p.LoadMapImageFromFiles();
    ExpectMosaicOfFourTiles(p);
    EXPECT_TRUE(Http.Requests.isEmpty());

    // The program's up-scale factor applies.
    MapUpscale = 2;
    p.LoadMapImageFromFiles();
    // With the factor back at 1 a newly built mosaic would be 512 pixels wide, so the 1024 found
    // after the last load proves the old image was kept.
    MapUpscale = 1;
    EXPECT_EQ(p.MapBMP().size(), QSize(1024, 1024));

    // Without tiles, image and bounds stay.
    const auto before = Bounds(p);
    // 20 km further east the map needs other tiles, and the next line empties the cache as well.
    p.SetMapXOrigin(p.MapXOrigin() + 20000);
    QDir(Tiles->CacheFolder()).removeRecursively();
    p.LoadMapImageFromFiles();
    EXPECT_EQ(p.MapBMP().size(), QSize(1024, 1024));
    EXPECT_EQ(Bounds(p), before);
}

TEST_F(ProjectMapImageTest, TilesFetchedNowOrDownloadedFirstBecomeTheImage)
{
    {
        TProject p;
        MapOverFourTiles(p);
        p.LoadMapImage();
        ExpectMosaicOfFourTiles(p);
        EXPECT_EQ(Http.Requests.size(), 4);
    }
    // The count starts again, and four requests are expected once more: the tiles LoadMapImage has
    // just fetched do not spare the download its own.
    Http.Requests.clear();
    TProject p;
    MapOverFourTiles(p);
    int completions = 0;
    p.OnTilesDownloadComplete = [&](TObject *sender) {
        EXPECT_EQ(sender, &p);
        ++completions;
    };
    p.DownloadLoadMapImage();
    // The download finishes in the event loop, which qWaitFor keeps running for up to 10 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return completions > 0; }, 10000));
    ExpectMosaicOfFourTiles(p);
    EXPECT_EQ(Http.Requests.size(), 4);
    // Everything is cached now: the next one fetches nothing.
    p.DownloadLoadMapImage();
    // No waiting this time: with all tiles cached the callback has run before the call returns.
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Http.Requests.size(), 4);
    EXPECT_FALSE(Tiles->Downloading());
}
