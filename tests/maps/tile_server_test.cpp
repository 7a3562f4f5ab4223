/*
 * Tests a map tile server class against a local HTTP server and temporary folders: how tiles are
 * named, fetched, cached and joined into images. In the queued path DownloadRequired compares an
 * area with the cache and fills the queue, DownloadTiles works through it while the event loop
 * runs, and GetGeoBMPFromFiles builds the mosaic from the cached files. LoadTiles and MakeGeoTif
 * fetch within the call instead. The fixture tests share Tiles, the request log in Http and the
 * Failing table, which gives chosen tiles a faulty answer and is filled before the download
 * starts.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <tiffio.h>

#include "maps/coord_transform.h"
#include "maps/geo_tiff.h"
#include "platform/ini_file.h"
#include "support/scripted_prompts.h"
#include "tile_fixture.h"

namespace {

// The six numbers of a world file.
std::vector<double> WorldNumbers(const QString &fileName)
{
    // Blank lines are skipped, so a newline at the end adds no seventh number; text that is no
    // number becomes 0. If the file cannot be opened the test is marked as failed but goes on with
    // an empty list, so a caller has to check the size before indexing.
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<double> numbers;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            numbers.push_back(line.trimmed().toDouble());
    return numbers;
}

// Zoom 13, columns 4296 to 4298, rows 2796 to 2797, both ends included: 3 × 2 = 6 tiles, or 768 ×
// 512 pixels with tiles of 256. Row numbers grow to the south, so 2797 is the bottom row.
const TTileArea Area3x2{13, 4296, 4298, 2796, 2797};

} // namespace

TEST(TileServerNames, TileUrlFollowsTheFieldOrder)
{
    QTemporaryDir dir;
    TVXTileServer tiles(nullptr, dir.path());
    tiles.SetServer(QStringLiteral("https://tiles.example.org/base"));
    struct Case {
        const char *order;
        const char *key;
        const char *url;
    };
    // The order string permutes zoom, column and row in the path and may be in upper case. The key
    // is added unchanged behind the extension, so it has to bring its own question mark.
    const Case cases[] = {
        {"zxy", "", "https://tiles.example.org/base/13/4296/2796.png"},
        {"yxz", "", "https://tiles.example.org/base/2796/4296/13.png"},
        {"xyz", "?key=abc", "https://tiles.example.org/base/4296/2796/13.png?key=abc"},
        {"ZXY", "", "https://tiles.example.org/base/13/4296/2796.png"},
    };
    for (const Case &c : cases) {
        tiles.SetFieldOrder(QString::fromLatin1(c.order));
        tiles.SetAPIKey(QString::fromLatin1(c.key));
        EXPECT_EQ(tiles.TileURL(13, 4296, 2796), QString::fromLatin1(c.url)) << c.order;
        // The cache name does not follow the order.
        EXPECT_EQ(QFileInfo(tiles.TileCacheFileName(13, 4296, 2796)).fileName(), QStringLiteral("13_4296_2796.png"));
        // The cache folder is named after the host alone, without the scheme or the path part
        // "/base".
        EXPECT_EQ(QFileInfo(tiles.TileCacheFileName(13, 4296, 2796)).dir().dirName(),
                  QStringLiteral("tiles.example.org"));
    }
    // An order other than zxy is set first, so that a rejected value which fell back to zxy would
    // show. The candidates are too short, too long, made of other letters, contain a letter twice
    // or are empty.
    tiles.SetFieldOrder(QStringLiteral("yxz"));
    for (const char *invalid : {"zx", "zzxy", "abc", "zzy", ""}) {
        tiles.SetFieldOrder(QString::fromLatin1(invalid));
        EXPECT_EQ(tiles.FieldOrder(), QStringLiteral("yxz")) << invalid;
    }
}

TEST(TileServerNames, SettingsGoBackAndForthThroughASection)
{
    QTemporaryDir dir;
    TVXTileServer tiles(nullptr, dir.path());
    tiles.SetServer(QStringLiteral("http://a.example"));
    tiles.SetTileExtension(QStringLiteral("jpg"));
    tiles.SetFieldOrder(QStringLiteral("yxz"));
    tiles.SetAPIKey(QStringLiteral("?k=1"));
    tiles.SetCopyrightNotice(QStringLiteral("(c) tiles"));
    tiles.SetTileSize(512);
    tiles.SetZoomMin(2);
    tiles.SetZoomMax(17);
    TIniFile ini(dir.filePath(QStringLiteral("s.ini")));
    tiles.SaveToReg(ini, QStringLiteral("TileServer"));

    TVXTileServer read(nullptr, dir.path());
    read.ReadFromReg(ini, QStringLiteral("TileServer"));
    EXPECT_EQ(read.Server(), tiles.Server());
    EXPECT_EQ(read.TileExtension(), tiles.TileExtension());
    EXPECT_EQ(read.FieldOrder(), tiles.FieldOrder());
    EXPECT_EQ(read.APIKey(), tiles.APIKey());
    EXPECT_EQ(read.CopyrightNotice(), tiles.CopyrightNotice());
    EXPECT_EQ(read.TileSize(), 512);
    EXPECT_EQ(read.ZoomMin(), 2);
    EXPECT_EQ(read.ZoomMax(), 17);

    // An invalid order and missing values keep what is set.
    TIniFile other(dir.filePath(QStringLiteral("o.ini")));
    other.WriteString(QStringLiteral("P"), QStringLiteral("Order"), QStringLiteral("zzz"));
    other.WriteString(QStringLiteral("P"), QStringLiteral("zMax"), QStringLiteral("15"));
    // The values are taken one by one: the rejected order does not stop zMax in the same section
    // from replacing 17 by 15.
    read.ReadFromReg(other, QStringLiteral("P"));
    EXPECT_EQ(read.FieldOrder(), QStringLiteral("yxz"));
    EXPECT_EQ(read.Server(), QStringLiteral("http://a.example"));
    EXPECT_EQ(read.ZoomMax(), 15);
}

TEST(TileServerAreas, UtmAreaCoversTheTilesOfItsCorners)
{
    // The bottom-left corner lies in row 2797 and the top-right one in row 2796, because rows grow
    // southwards. The conversion has to turn them round to get ascending rows.
    const TUTMArea area = TileCentresArea(13, 4296, 2797, 4298, 2796);
    const double e1 = area.BottomLeft.X, n1 = area.BottomLeft.Y, e2 = area.TopRight.X, n2 = area.TopRight.Y;
    const int z = 13, utmZone = area.UTMzone;
    const TTileArea tiles = TVXTileServer::UtmArea2TileArea(area);
    EXPECT_EQ(tiles, Area3x2);
    // A top-right corner south of the bottom-left one: rows ascending, the
    // columns in the order of the corners.
    const TTileArea swapped = TVXTileServer::UtmArea2TileArea({true, z, utmZone, {e1, n2}, {e2, n1}});
    EXPECT_EQ(swapped, Area3x2);
    // Now the eastings are exchanged instead. The columns come out as 4298 to 4296, unsorted,
    // which is what lets TileAreaAllowed turn such an area down.
    const TTileArea reversed = TVXTileServer::UtmArea2TileArea({true, z, utmZone, {e2, n1}, {e1, n2}});
    EXPECT_EQ(reversed.xTileFrom, 4298);
    EXPECT_EQ(reversed.xTileTo, 4296);
    EXPECT_FALSE(TVXTileServer::TileAreaAllowed(reversed));

    // Rows and columns stay inside 0 … 2^z − 1, also for a corner beyond the
    // numbering (north of the Web Mercator limit).
    const TTileArea polar = TVXTileServer::UtmArea2TileArea({true, 2, 32, {500000, 9000000}, {900000, 9900000}});
    // Zoom 2 has four rows and four columns, so 3 is the last index.
    EXPECT_GE(polar.yTileFrom, 0);
    EXPECT_LE(polar.yTileTo, 3);
    EXPECT_GE(polar.xTileFrom, 0);
    EXPECT_LE(polar.xTileTo, 3);
}

TEST_F(TileFixture, MosaicFromCachedTilesPlacesEachTileAndScales)
{
    // The whole area is put into the cache, so the empty request log at the end proves that the
    // mosaic was made without the network.
    for (int x = 4296; x <= 4298; ++x)
        for (int y = 2796; y <= 2797; ++y)
            CacheTile(13, x, y, TilePng(x, y));
    struct Case {
        double factor;
        int width, height;
    };
    // Factor 2 doubles 768 × 512 to 1536 × 1024; the factors 0 and −1 give the same size as 1.
    for (const Case c : {Case{2, 1536, 1024}, Case{1, 768, 512}, Case{0, 768, 512}, Case{-1, 768, 512}}) {
        const auto mosaic = Tiles->GetGeoBMPFromFiles(Area3x2, c.factor);
        ASSERT_TRUE(mosaic) << c.factor;
        EXPECT_EQ(mosaic->size(), QSize(c.width, c.height)) << c.factor;
        // Edge of one tile in the mosaic: 1536 / 3 = 512 for factor 2, otherwise 768 / 3 = 256.
        // The colour is sampled at the tile's centre, for column 1 at 512 + 256 = 768, away from
        // the borders where scaling may mix neighbouring tiles.
        const int tile = c.width / 3;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j)
                EXPECT_EQ(mosaic->pixelColor(i * tile + tile / 2, j * tile + tile / 2),
                          TileColor(4296 + i, 2796 + j))
                    << c.factor << " tile " << i << "," << j;
    }
    EXPECT_TRUE(Http.Requests.isEmpty());
}

TEST_F(TileFixture, CachedTilesAreNotQueuedMissingAndCorruptOnesAre)
{
    for (int x = 4296; x <= 4298; ++x)
        for (int y = 2796; y <= 2797; ++y)
            CacheTile(13, x, y, TilePng(x, y));
    QStringList urls;
    EXPECT_FALSE(Tiles->DownloadRequired(Area3x2, &urls));
    EXPECT_TRUE(urls.isEmpty());
    EXPECT_TRUE(Tiles->Downloader().Queue().empty());

    // Two tiles in different columns and rows are removed, so mixing up the two indices would give
    // other URLs.
    QFile::remove(Tiles->TileCacheFileName(13, 4297, 2796));
    QFile::remove(Tiles->TileCacheFileName(13, 4298, 2797));
    EXPECT_TRUE(Tiles->DownloadRequired(Area3x2, &urls));
    EXPECT_EQ(urls, (QStringList{Tiles->TileURL(13, 4297, 2796), Tiles->TileURL(13, 4298, 2797)}));
    ASSERT_EQ(Tiles->Downloader().Queue().size(), 2u);
    // The first part of a queue entry is the cache file name, not the URL.
    EXPECT_EQ(Tiles->Downloader().Queue()[0].first, QStringLiteral("13_4297_2796.png"));

    // A cached tile that does not decode is deleted while the mosaic is made
    // (its place stays white) and queued by the next check.
    CacheTile(13, 4297, 2796, QByteArrayLiteral("<html>not a tile</html>"));
    const auto mosaic = Tiles->GetGeoBMPFromFiles(Area3x2, 1);
    ASSERT_TRUE(mosaic);
    // Pixel (384, 128) is the centre of column 1, row 0, the place of the corrupt tile (4297,
    // 2796).
    EXPECT_EQ(mosaic->pixelColor(256 + 128, 128), QColor(Qt::white));
    EXPECT_FALSE(QFileInfo::exists(Tiles->TileCacheFileName(13, 4297, 2796)));
    EXPECT_TRUE(Tiles->DownloadRequired(Area3x2, &urls));
    // The two are the corrupt tile just deleted and (4298, 2797), missing since the start. The
    // list still held two URLs from the earlier call, so a count of 2 also shows that it is
    // refilled and not appended to.
    EXPECT_EQ(urls.size(), 2);
}

TEST_F(TileFixture, QueuedDownloadFetchesTheMissingTilesOnce)
{
    int tileEvents = 0, completions = 0;
    Tiles->OnTileDownloaded = [&](QObject *) { ++tileEvents; };
    Tiles->OnDownloadComplete = [&](QObject *) { ++completions; };
    ASSERT_TRUE(Tiles->DownloadRequired(Area3x2));
    Tiles->DownloadTiles();
    // DownloadTiles returns before the tiles have arrived; they come in while WaitForDownload lets
    // events run.
    EXPECT_TRUE(Tiles->Downloading());
    // A second start while downloading is ignored.
    Tiles->DownloadTiles();
    ASSERT_TRUE(WaitForDownload());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tileEvents, 6);
    EXPECT_EQ(Http.Requests.size(), 6);
    const auto mosaic = Tiles->GetGeoBMPFromFiles(Area3x2, 1);
    ASSERT_TRUE(mosaic);
    // Pixel (517, 261) lies in column 517 / 256 = 2 and row 261 / 256 = 1, the last tile of the
    // area.
    EXPECT_EQ(mosaic->pixelColor(2 * 256 + 5, 256 + 5), TileColor(4298, 2797));

    // All cached now: nothing to fetch.
    EXPECT_FALSE(Tiles->DownloadRequired(Area3x2));
    // Starting with an empty queue still reports completion, and does so within the call: the
    // counter goes from 1 to 2 without waiting, so a caller's handler may run before DownloadTiles
    // returns.
    Tiles->DownloadTiles();
    EXPECT_FALSE(Tiles->Downloading());
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Http.Requests.size(), 6);
}

TEST_F(TileFixture, FailedTilesAreNotKeptAndTheDownloadStillEnds)
{
    // Four ways to fail: a dropped connection, a 404 with a body, a 200 without a body, and a 200
    // whose body breaks off after 100 bytes. The last two show that a good status alone does not
    // get a tile into the cache.
    LocalHttpServer::Route dropped;
    dropped.Drop = true;
    LocalHttpServer::Route cutOff{200, TilePng(4297, 2797)};
    cutOff.SendBytes = 100;
    Failing = {{{4296, 2796}, dropped},
               {{4297, 2796}, LocalHttpServer::Route{404, QByteArrayLiteral("no such tile")}},
               {{4298, 2796}, LocalHttpServer::Route{200, QByteArray()}},
               {{4297, 2797}, cutOff}};
    int completions = 0;
    Tiles->OnDownloadComplete = [&](QObject *) { ++completions; };
    ASSERT_TRUE(Tiles->DownloadRequired(Area3x2));
    Tiles->DownloadTiles();
    ASSERT_TRUE(WaitForDownload());
    // Events run a little longer, so that a second completion arriving late would be counted.
    QTest::qWait(50);
    EXPECT_EQ(completions, 1);
    // Every tile was asked for (the network layer may retry the dropped one).
    EXPECT_EQ(QSet<QString>(Http.Requests.begin(), Http.Requests.end()).size(), 6);
    for (const auto &[tile, route] : Failing)
        EXPECT_FALSE(QFileInfo::exists(Tiles->TileCacheFileName(13, tile.first, tile.second)))
            << tile.first << "," << tile.second;
    EXPECT_TRUE(QFileInfo::exists(Tiles->TileCacheFileName(13, 4296, 2797)));
    QStringList urls;
    EXPECT_TRUE(Tiles->DownloadRequired(Area3x2, &urls));
    // Failed tiles leave no file behind, so the next check simply finds these four missing again
    // and they can be retried.
    EXPECT_EQ(urls.size(), 4);
}

TEST_F(TileFixture, StalledRequestTimesOutAndTheQueueGoesOn)
{
    // The server sends 10 bytes and then keeps the connection open, so the request ends through
    // the 300 ms timeout. The second tile of the row can arrive only if the queue moves on after
    // that.
    LocalHttpServer::Route stalled{200, TilePng(4296, 2796)};
    stalled.SendBytes = 10;
    stalled.Stall = true;
    Failing = {{{4296, 2796}, stalled}};
    Tiles->SetTimeoutMs(300);
    ASSERT_TRUE(Tiles->DownloadRequired(TTileArea{13, 4296, 4297, 2796, 2796}));
    Tiles->DownloadTiles();
    ASSERT_TRUE(WaitForDownload());
    EXPECT_FALSE(QFileInfo::exists(Tiles->TileCacheFileName(13, 4296, 2796)));
    EXPECT_TRUE(QFileInfo::exists(Tiles->TileCacheFileName(13, 4297, 2796)));
}

TEST_F(TileFixture, DestroyingDuringADownloadAbortsIt)
{
    LocalHttpServer::Route stalled{200, TilePng(4296, 2796)};
    stalled.SendBytes = 10;
    stalled.Stall = true;
    Failing = {{{4296, 2796}, stalled}};
    bool completed = false;
    Tiles->OnDownloadComplete = [&](QObject *) { completed = true; };
    ASSERT_TRUE(Tiles->DownloadRequired(TTileArea{13, 4296, 4297, 2796, 2796}));
    Tiles->DownloadTiles();
    // The request must have reached the server before the object is destroyed, or nothing would be
    // under way to abort. The short wait after it gives the first 10 bytes time to arrive.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Http.Requests.isEmpty(); }, 5000));
    QTest::qWait(50);
    // The path is taken now because Tiles is gone after the reset.
    const QString partial = Tiles->TileCacheFileName(13, 4296, 2796);
    Tiles.reset();
    // Events keep running after the destruction, so that a late reply or callback would show up in
    // the checks below.
    QTest::qWait(100);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(QFileInfo::exists(partial));
    // The area has two tiles; the count of 1 shows that the one still waiting in the queue was
    // never asked for.
    EXPECT_EQ(Http.Requests.size(), 1);
}

TEST_F(TileFixture, AreaOverTheTileLimitIsRefusedWithAMessage)
{
    ScriptedPrompts prompts;
    // 20 × 20 = 400 tiles pass and 20 × 21 = 420 do not. Reversed columns (5 to 4) and zoom 31 are
    // refused too, however few tiles they name.
    EXPECT_TRUE(TVXTileServer::TileAreaAllowed({13, 0, 19, 0, 19}));
    EXPECT_FALSE(TVXTileServer::TileAreaAllowed({13, 0, 19, 0, 20}));
    EXPECT_FALSE(TVXTileServer::TileAreaAllowed({13, 5, 4, 0, 0}));
    EXPECT_FALSE(TVXTileServer::TileAreaAllowed({31, 0, 0, 0, 0}));
    const TTileArea huge{13, 0, 99, 0, 99};
    EXPECT_FALSE(Tiles->DownloadRequired(huge));
    EXPECT_TRUE(Tiles->Downloader().Queue().empty());
    EXPECT_FALSE(Tiles->GetGeoBMPFromFiles(huge, 1));
    EXPECT_FALSE(Tiles->LoadTiles(13, 0, 99, 0, 99));
    // One message for each of the three refused calls on Tiles; the static TileAreaAllowed checks
    // above added none.
    ASSERT_EQ(prompts.Messages.size(), 3u);
    EXPECT_TRUE(prompts.Messages[0].Text.contains(QStringLiteral("10000 map tiles")));
    EXPECT_TRUE(Http.Requests.isEmpty());
}

TEST_F(TileFixture, SynchronousMosaicLeavesFailedTilesBlank)
{
    Failing = {{{4297, 2797}, LocalHttpServer::Route{404, QByteArrayLiteral("missing")}}};
    // Held by pointer so that the test can destroy the collection while Tiles still refers to it.
    auto collection = std::make_unique<TTileCollection>();
    Tiles->SetImageCollection(collection.get());
    Tiles->SetAddTilesToCollection(true);
    int tileEvents = 0;
    Tiles->OnTileDownloaded = [&](QObject *sender) {
        EXPECT_EQ(sender, Tiles.get());
        ++tileEvents;
    };
    // LoadTiles does not return before the tiles are fetched, so no WaitForDownload is needed.
    const auto mosaic = Tiles->LoadTiles(13, 4296, 4298, 2796, 2797);
    ASSERT_TRUE(mosaic);
    EXPECT_EQ(mosaic->size(), QSize(768, 512));
    EXPECT_EQ(mosaic->pixelColor(10, 10), TileColor(4296, 2796));
    EXPECT_EQ(mosaic->pixelColor(256 + 10, 256 + 10), QColor(Qt::white));
    // Six tiles minus the failed one: it raises no event and is not put into the collection, yet
    // the mosaic keeps its full size with a white place.
    EXPECT_EQ(tileEvents, 5);
    EXPECT_EQ(collection->Count(), 5);
    EXPECT_TRUE(collection->Contains(QStringLiteral("13_4298_2797")));
    // The collection's end is noticed.
    collection.reset();
    EXPECT_EQ(Tiles->ImageCollection(), nullptr);

    // Only "png" tiles are fetched.
    for (const char *ext : {"PNG", "jpg"}) {
        Tiles->SetTileExtension(QString::fromLatin1(ext));
        EXPECT_FALSE(Tiles->LoadTiles(13, 4296, 4296, 2796, 2796)) << ext;
    }
}

TEST_F(TileFixture, GeoTifIsATiffWhoseWorldFileGivesTheMosaicCorners)
{
    const int z = 13;
    const TUTMArea area = TileCentresArea(z, 4296, 2797, 4298, 2796);
    const QString base = Dir.filePath(QStringLiteral("mosaic"));
    // The base name goes in without an extension; the call writes an image ending in .tif and a
    // world file ending in .tfw beside it.
    ASSERT_TRUE(Tiles->MakeGeoTif(true, z, area.UTMzone, area.BottomLeft, area.TopRight, base, 1));

    TIFF *tif = TIFFOpen(QFile::encodeName(base + QStringLiteral(".tif")).constData(), "r");
    ASSERT_NE(tif, nullptr);
    uint32_t width = 0, height = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    EXPECT_EQ(width, 768u);
    EXPECT_EQ(height, 512u);
    std::vector<uint32_t> raster(size_t(width) * height);
    // Top-left orientation is asked for because libtiff otherwise delivers the bottom row first,
    // and the index below counts rows from the top.
    ASSERT_TRUE(TIFFReadRGBAImageOriented(tif, width, height, raster.data(), ORIENTATION_TOPLEFT, 0));
    TIFFClose(tif);
    // Column 600 / 256 = 2 and row 300 / 256 = 1; the index is 300 × 768 + 600 = 231000.
    const uint32_t pixel = raster[size_t(300) * width + 600]; // tile (4298, 2797)
    const QColor expected = TileColor(4298, 2797);
    EXPECT_EQ(int(TIFFGetR(pixel)), expected.red());
    EXPECT_EQ(int(TIFFGetG(pixel)), expected.green());
    EXPECT_EQ(int(TIFFGetB(pixel)), expected.blue());

    // The corners of the mosaic: the north-west corners of the tiles beyond
    // its bottom-left and top-right tiles.
    QString zone;
    double left, bottom, right, top;
    TileToUTM(z, 4296, 2798, false, zone, left, bottom);
    TileToUTM(z, 4299, 2796, false, zone, right, top);
    const std::vector<double> w = WorldNumbers(base + QStringLiteral(".tfw"));
    ASSERT_EQ(w.size(), 6u);
    // The two rotation terms are 0 as the image is not turned. w[0] and w[3] are the pixel sizes
    // and w[4] and w[5] the top-left position. Rows run south, so w[3] is negative and 512 steps
    // of it lead from top to bottom.
    EXPECT_EQ(w[1], 0);
    EXPECT_EQ(w[2], 0);
    EXPECT_DOUBLE_EQ(w[4], left);
    EXPECT_DOUBLE_EQ(w[5], top);
    EXPECT_NEAR(w[4] + 768 * w[0], right, 1e-6);
    EXPECT_NEAR(w[5] + 512 * w[3], bottom, 1e-6);

    // No tile at all: nothing is written.
    Failing = {{{4296, 2796}, LocalHttpServer::Route{404, {}}}};
    const TUTMArea one = TileCentresArea(z, 4296, 2796, 4296, 2796);
    const QString none = Dir.filePath(QStringLiteral("none"));
    EXPECT_FALSE(Tiles->MakeGeoTif(true, z, one.UTMzone, one.BottomLeft, one.TopRight, none, 1));
    EXPECT_FALSE(QFileInfo::exists(none + QStringLiteral(".tif")));
    EXPECT_FALSE(QFileInfo::exists(none + QStringLiteral(".tfw")));
}

TEST(TileServerCache, SizeCountsSubfoldersButNotHiddenOnesAndClearsOnClose)
{
    QTemporaryDir dir;
    QString cache;
    {
        TVXTileServer tiles(nullptr, dir.path());
        cache = tiles.TempDir();
        // The ASSERT inside leaves the lambda and not the test, so a failed write shows again as a
        // wrong size below.
        const auto write = [](const QString &file, int bytes) {
            QDir().mkpath(QFileInfo(file).path());
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(bytes, 'x'));
        };
        write(cache + QStringLiteral("/a.png"), 100);
        write(cache + QStringLiteral("/host/b/c.png"), 1000);
        write(cache + QStringLiteral("/.hidden/d.png"), 5000);
        // 100 + 1000 = 1100; the 5000 bytes in the hidden folder are left out. With false as
        // second argument subfolders do not count, and 100 remain.
        EXPECT_EQ(tiles.SizeOfTempDir(), 1100);
        EXPECT_EQ(TVXTileServer::DirectorySize(cache, false), 100);
    }
    // Closing without the flag leaves the folder in place. The second object works on the same
    // folder and removes it when its block ends.
    EXPECT_TRUE(QFileInfo(cache).isDir());
    {
        TVXTileServer tiles(nullptr, dir.path());
        tiles.SetClearCacheOnClose(true);
    }
    EXPECT_FALSE(QFileInfo::exists(cache));
}

TEST_F(TileFixture, RangeDownloadFetchesWhatTheCollectionLacks)
{
    // Without a collection nothing starts.
    Tiles->DownloadTiles(13, 4296, 4297, 2796, 2796);
    EXPECT_FALSE(Tiles->Downloading());
    TTileCollection collection;
    // The tile is found by its name, so a 4 × 4 image will do. Column 4296 therefore counts as
    // present and 4297 alone is requested.
    collection.Add(QStringLiteral("13_4296_2796"), QImage(4, 4, QImage::Format_RGB32));
    Tiles->SetImageCollection(&collection);
    int completions = 0;
    Tiles->OnDownloadComplete = [&](QObject *) { ++completions; };
    Tiles->DownloadTiles(13, 4296, 4297, 2796, 2796);
    ASSERT_TRUE(WaitForDownload());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Http.Requests, QStringList{QStringLiteral("GET /13/4297/2796.png")});
    // Named without extension, in the cache, never in the working folder.
    EXPECT_TRUE(QFileInfo::exists(QDir(Tiles->CacheFolder()).filePath(QStringLiteral("13_4297_2796"))));
}
