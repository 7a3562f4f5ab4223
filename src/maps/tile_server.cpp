/*
 * Turns a UTM map area into a range of web map tiles and gets those tiles by one of two routes. On
 * the queued route, DownloadRequired compares the area with the disk cache and fills the
 * downloader's queue, DownloadTiles starts it, and GetGeoBMPFromFiles later joins the cached files
 * into one image. On the direct route, LoadTiles fetches and joins the tiles while the caller
 * waits. Both routes build on the same tile names, the same limit on the number of tiles and the
 * same mosaic helper. The downloading flag keeps a second queued run from starting before the
 * first has ended.
 */
#include "maps/tile_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QUrl>
#include <algorithm>

#include "maps/coord_transform.h"
#include "maps/geo_tiff.h"
#include "model/preferences.h"
#include "model/value_rules.h"
#include "platform/app_paths.h"
#include "platform/ini_file.h"
#include "platform/net_utils.h"
#include "platform/numeric_guards.h"
#include "platform/prompts.h"

namespace {

// Free functions have no tr() of their own, so the context is spelled out; it matches the class
// name, which puts these texts beside those of the class's tr().
QString Tr(const char *text) { return QCoreApplication::translate("TVXTileServer", text); }

// Zoom levels whose tile numbers fit a 32-bit integer.
constexpr int MaxZoom = 30;

// Tile numbers run from 0 to 2^zoom − 1: at zoom 3 a value of 9 becomes 7 and −1 becomes 0. The
// zoom must already lie within 0 … MaxZoom, as 1 << 30 is the largest power of two an int can
// hold.
int ClampTile(int value, int zoom) { return std::clamp(value, 0, (1 << zoom) - 1); }

// The mosaic of a tile range, made at the size of its first tile.
class TMosaic {
public:
    // No image is allocated yet; that waits for the first tile with content, so a range for which
    // nothing arrives costs no pixel memory.
    explicit TMosaic(const TTileArea &tiles) : FTiles(tiles) {}
    // Draws a tile at its place (column and row counted from the range's
    // first); the first tile sets the size of every place.
    void Draw(int column, int row, const QImage &tile)
    {
        if (tile.isNull())
            return;
        // Tiles of 256 × 256 pixels in a range of 3 columns and 2 rows give an image of 768 × 512.
        // When the allocation fails, FImage stays null and the next tile tries again.
        if (FImage.isNull()) {
            FTileWidth = tile.width();
            FTileHeight = tile.height();
            FImage = QImage(FTileWidth * FTiles.Columns(), FTileHeight * FTiles.Rows(), QImage::Format_RGB32);
            if (FImage.isNull())
                return;
            // A new QImage holds undefined pixels. The white fill is what shows wherever a tile is
            // missing or transparent.
            FImage.fill(Qt::white);
        }
        QPainter painter(&FImage);
        // The tile is painted at its own size and not stretched to its place, so a neat mosaic
        // needs tiles of equal size.
        painter.drawImage(FTileWidth * column, FTileHeight * row, tile);
    }
    std::optional<QImage> Result() const
    {
        // A null image means that no tile was drawn; callers get nullopt instead of a blank
        // picture.
        if (FImage.isNull())
            return std::nullopt;
        return FImage;
    }

private:
    TTileArea FTiles;
    QImage FImage;
    int FTileWidth = 0;
    int FTileHeight = 0;
};

// Tells the user that an area has too many tiles; false then.
bool CheckTileArea(const TTileArea &tiles)
{
    if (TVXTileServer::TileAreaAllowed(tiles))
        return true;
    // Reversed ranges count as 0 instead of a negative number, and the product is formed in 64
    // bits because two large int factors could overflow.
    const qint64 count = qint64(std::max(tiles.Columns(), 0)) * std::max(tiles.Rows(), 0);
    // QT_TRANSLATE_NOOP marks the literal for the translation tools, which would not find it
    // through Tr.
    Prompts().MessageDlg(Tr(QT_TRANSLATE_NOOP("TVXTileServer", "The map area needs %1 map tiles at detail level %2; at most %3 tiles can be loaded at "
                            "once. Choose a lower detail level or a smaller map."))
                             .arg(count)
                             .arg(tiles.ZoomLevel)
                             .arg(TVXTileServer::MaxTiles),
                         TMsgDlgType::mtError, mbOK);
    return false;
}

} // namespace

QString TVXTileServer::DefaultCopyright() { return tr("Map made from OpenStreetMap data"); }

bool TVXTileServer::IsDefaultCopyright(const QString &text)
{
    // Both fixed texts are compared besides the current translation, so a notice stored while the
    // program ran in one language is still recognised in the other.
    return text == QLatin1String("Map made from OpenStreetMap data") ||
           text == QLatin1String("Karte hergestellt aus OpenStreetMap-Daten") || text == DefaultCopyright();
}

TVXTileServer::TVXTileServer(QObject *owner, const QString &cacheFolder)
    : QObject(owner), FDownloader(std::make_unique<TDownloader>())
{
    SetFieldOrder(QStringLiteral("zxy"));
    FTileExtension = QStringLiteral("png");
    FServer = DefaultServer;
    FCopyrightNotice = DefaultCopyright();
    const QString base = cacheFolder.isEmpty() ? AppPaths::CacheFolder() : cacheFolder;
    fTempDir = QDir(base).filePath(QStringLiteral("VXTileServer"));
    QDir().mkpath(fTempDir);
}

TVXTileServer::~TVXTileServer()
{
    // A download in flight is aborted before its handlers could reach a
    // tile server that no longer exists.
    FDownloader.reset();
    // This removes the folder of every host, not just that of the current server. It comes after
    // the downloader is gone, so no download can still be writing there.
    if (FClearCacheOnClose && QFileInfo(fTempDir).isDir())
        QDir(fTempDir).removeRecursively();
}

void TVXTileServer::SetFieldOrder(const QString &order)
{
    // Three characters that include z, x and y must be a permutation of them: "ZYX" passes, "zzx"
    // fails for want of a y. The text is stored in the case given, which is why TileURL lowers it
    // again.
    const QString lower = order.toLower();
    if (lower.size() == 3 && lower.contains(QLatin1Char('z')) && lower.contains(QLatin1Char('x'))
        && lower.contains(QLatin1Char('y')))
        FFieldOrder = order;
}

// --- Settings ---------------------------------------------------------------

void TVXTileServer::SaveToReg(TIniFile &ini, const QString &section) const
{
    ini.WriteString(section, QStringLiteral("Server"), FServer);
    ini.WriteString(section, QStringLiteral("Extension"), FTileExtension);
    ini.WriteString(section, QStringLiteral("Order"), FFieldOrder);
    ini.WriteString(section, QStringLiteral("APIkey"), FAPIKey);
    ini.WriteString(section, QStringLiteral("Copyright"), FCopyrightNotice);
    ini.WriteInteger(section, QStringLiteral("TileSize"), FTileSize);
    ini.WriteInteger(section, QStringLiteral("zMin"), FZoomMin);
    ini.WriteInteger(section, QStringLiteral("zMax"), FZoomMax);
}

void TVXTileServer::ReadFromReg(const TIniFile &ini, const QString &section)
{
    // Each read passes the current value as the fallback, so a key absent from the section changes
    // nothing.
    SetServer(ini.ReadString(section, QStringLiteral("Server"), FServer));
    SetTileExtension(ini.ReadString(section, QStringLiteral("Extension"), FTileExtension));
    SetFieldOrder(ini.ReadString(section, QStringLiteral("Order"), FFieldOrder));
    SetAPIKey(ini.ReadString(section, QStringLiteral("APIkey"), FAPIKey));
    SetCopyrightNotice(ini.ReadString(section, QStringLiteral("Copyright"), FCopyrightNotice));
    // A number its rule refuses (a tile of 5 pixels, a zoom level no tile
    // scheme has) leaves the setting in force, and is named as every
    // refused setting is; so do levels whose lowest lies above the highest.
    const auto ruled = [&](const QString &key, int current) {
        return ReadRuledSetting(ini, section, key, current);
    };
    SetTileSize(ruled(QStringLiteral("TileSize"), FTileSize));
    // Both levels are read before either is set, so they are judged as a pair. A stored zMin of 5
    // without a zMax, with 19 in force, gives 5 … 19; a stored pair of 12 and 10 leaves both old
    // levels.
    const int zoomMin = ruled(QStringLiteral("zMin"), FZoomMin);
    const int zoomMax = ruled(QStringLiteral("zMax"), FZoomMax);
    if (zoomMin <= zoomMax) {
        SetZoomMin(zoomMin);
        SetZoomMax(zoomMax);
    }
}

void TVXTileServer::SaveToReg(const QString &section) const
{
    TIniFile ini(UserSettingsFile());
    SaveToReg(ini, section);
    ini.UpdateFile();
}

void TVXTileServer::ReadFromReg(const QString &section, bool useLocalMachine)
{
    const TIniFile ini(useLocalMachine ? MachineSettingsFile() : UserSettingsFile());
    ReadFromReg(ini, section);
}

// --- Names ------------------------------------------------------------------

QString TVXTileServer::TileURL(int zoom, int x, int y) const
{
    const QString order = FFieldOrder.toLower();
    const qsizetype pz = order.indexOf(QLatin1Char('z')), px = order.indexOf(QLatin1Char('x')),
                    py = order.indexOf(QLatin1Char('y'));
    // A letter that is not found has index −1, which would write outside the array below.
    if (pz < 0 || px < 0 || py < 0)
        return QString();
    int numbers[3] = {};
    // Each number goes to the position of its letter. With the order "zyx", zoom 3, x 4 and y 2
    // land in places 0, 2 and 1, and the path reads 3/2/4.
    numbers[pz] = zoom;
    numbers[px] = x;
    numbers[py] = y;
    QString url = QStringLiteral("%1/%2/%3/%4.%5")
                      .arg(FServer)
                      .arg(numbers[0])
                      .arg(numbers[1])
                      .arg(numbers[2])
                      .arg(FTileExtension);
    // The key is added as it stands, so a separator such as a question mark must be part of it.
    // Adding it after the arg() calls keeps a percent sign in the key from being read as a place
    // marker.
    return url + FAPIKey;
}

// The order here is fixed and does not follow FieldOrder: zoom 3, x 4, y 2 is "3_4_2" for any
// server. The name serves both as key in the image collection and as base of the cache file name.
QString TVXTileServer::TileName(int zoom, int x, int y) { return QStringLiteral("%1_%2_%3").arg(zoom).arg(x).arg(y); }

// The host alone names the folder; scheme, port and path play no part. The default server's tiles
// go to "tile.openstreetmap.org" below the temp folder.
QString TVXTileServer::CacheFolder() const { return QDir(fTempDir).filePath(QUrl(FServer).host()); }

QString TVXTileServer::TileCacheFileName(int zoom, int x, int y) const
{
    return QDir(CacheFolder()).filePath(TileName(zoom, x, y) + QLatin1Char('.') + FTileExtension);
}

// --- Areas ------------------------------------------------------------------

TTileArea TVXTileServer::UtmArea2TileArea(const TUTMArea &area)
{
    TTileArea tiles;
    tiles.ZoomLevel = area.ZoomLevel;
    // With From at 0 and To at −1, Columns() and Rows() are 0 and TileAreaAllowed refuses the
    // range. Leaving here also keeps ClampTile from shifting by a zoom out of range.
    if (area.ZoomLevel < 0 || area.ZoomLevel > MaxZoom) {
        // No tile numbering: an empty range.
        tiles.xTileTo = tiles.yTileTo = -1;
        return tiles;
    }
    double lon = 0, lat = 0;
    // The bottom left corner gives the first column but the last row, because rows are counted
    // from the north while UTM northings grow towards it.
    UTMToLatLon(area.NorthHemisphere, area.UTMzone, area.BottomLeft.X, area.BottomLeft.Y, lon, lat);
    tiles.xTileFrom = ClampTile(LonToTileX(lon, area.ZoomLevel), area.ZoomLevel);
    tiles.yTileTo = ClampTile(LatToTileY(lat, area.ZoomLevel), area.ZoomLevel);
    UTMToLatLon(area.NorthHemisphere, area.UTMzone, area.TopRight.X, area.TopRight.Y, lon, lat);
    tiles.xTileTo = ClampTile(LonToTileX(lon, area.ZoomLevel), area.ZoomLevel);
    tiles.yTileFrom = ClampTile(LatToTileY(lat, area.ZoomLevel), area.ZoomLevel);
    // Rows() needs ascending rows, so reversed ones are swapped. Columns are left alone: reversed
    // ones make Columns() zero or negative, and the range is refused.
    if (tiles.yTileTo < tiles.yTileFrom)
        std::swap(tiles.yTileFrom, tiles.yTileTo);
    return tiles;
}

void TVXTileServer::TileAreaCorners(const TTileArea &tiles, TDblPoint &bottomLeft, TDblPoint &topRight)
{
    QString zone;
    // The mosaic ends at the far edge of its last tiles, which is where the next tile begins: for
    // columns 4 … 6 the right edge is the start of column 7. The corners therefore describe whole
    // tiles and usually reach beyond the area asked for.
    TileToUTM(tiles.ZoomLevel, tiles.xTileFrom, tiles.yTileTo + 1, false, zone, bottomLeft.X, bottomLeft.Y);
    TileToUTM(tiles.ZoomLevel, tiles.xTileTo + 1, tiles.yTileFrom, false, zone, topRight.X, topRight.Y);
}

bool TVXTileServer::TileAreaAllowed(const TTileArea &tiles)
{
    if (tiles.ZoomLevel < 0 || tiles.ZoomLevel > MaxZoom || tiles.Columns() <= 0 || tiles.Rows() <= 0)
        return false;
    // Widening before multiplying matters, since at high zooms the product exceeds an int. A range
    // of 20 × 20 tiles just passes, 20 × 21 makes 420 and is refused.
    return qint64(tiles.Columns()) * tiles.Rows() <= MaxTiles;
}

// --- Queued downloads -------------------------------------------------------

bool TVXTileServer::DownloadRequired(const TUTMArea &area, QStringList *urls)
{
    return DownloadRequired(UtmArea2TileArea(area), urls);
}

bool TVXTileServer::DownloadRequired(const TTileArea &tiles, QStringList *urls)
{
    if (urls)
        urls->clear();
    // The queue is emptied before the area is checked, so a refused area cannot leave the tiles of
    // an earlier one to be started by DownloadTiles. A result of false thus means either a
    // complete cache or a refused area.
    FDownloader->ClearURLs();
    if (!CheckTileArea(tiles))
        return false;
    bool missing = false;
    for (int x = tiles.xTileFrom; x <= tiles.xTileTo; ++x)
        for (int y = tiles.yTileFrom; y <= tiles.yTileTo; ++y) {
            const QString file = TileCacheFileName(tiles.ZoomLevel, x, y);
            // Only the file's existence counts. One that does not decode passes as present until
            // GetGeoBMPFromFiles has deleted it.
            if (QFileInfo::exists(file))
                continue;
            missing = true;
            const QFileInfo info(file);
            // The host's folder is made on demand, when the first tile is found missing. The
            // downloader gets the folder and the bare file name separately.
            QDir().mkpath(info.path());
            FDownloader->SetDestinationPath(info.path());
            const QString url = TileURL(tiles.ZoomLevel, x, y);
            FDownloader->Add(url, info.fileName());
            if (urls)
                urls->append(url);
        }
    return missing;
}

void TVXTileServer::StartQueue()
{
    FDownloader->OnDownloadComplete = [this](QObject *sender) { DoDownloadComplete(sender); };
    // The flag is set before the start, so that a completion raised during StartDownload can clear
    // it. Set afterwards, it would stay on and block later downloads.
    FDownloading = true;
    FDownloader->StartDownload();
}

void TVXTileServer::DownloadTiles()
{
    if (FDownloading)
        return;
    // The handler is handed over at this moment, so OnTileDownloaded should be set before the
    // call.
    FDownloader->OnFileDownloaded = OnTileDownloaded;
    StartQueue();
}

void TVXTileServer::DownloadTiles(int zoom, int xFrom, int xTo, int yFrom, int yTo)
{
    if (FDownloading || !FImageCollection)
        return;
    const TTileArea tiles{zoom, xFrom, xTo, yFrom, yTo};
    FDownloader->ClearURLs();
    if (!CheckTileArea(tiles))
        return;
    // Never the working folder of the process.
    if (FDownloader->DestinationPath().isEmpty()) {
        QDir().mkpath(CacheFolder());
        FDownloader->SetDestinationPath(CacheFolder());
    }
    for (int y = yFrom; y <= yTo; ++y)
        for (int x = xFrom; x <= xTo; ++x) {
            const QString name = TileName(zoom, x, y);
            if (!FImageCollection->Contains(name))
                FDownloader->Add(TileURL(zoom, x, y), name);
        }
    StartQueue();
}

void TVXTileServer::DownloadTiles(bool north, int zoom, int utmZone, const TDblPoint &bottomLeft,
                                  const TDblPoint &topRight, TDblPoint &bottomLeftDst, TDblPoint &topRightDst)
{
    if (FDownloading)
        return;
    const TTileArea tiles = UtmArea2TileArea({north, zoom, utmZone, bottomLeft, topRight});
    // TileAreaAllowed is the silent test. The message for a refused area comes from the overload
    // called below, so the user sees it once, and the output corners keep their old values.
    if (TileAreaAllowed(tiles))
        TileAreaCorners(tiles, bottomLeftDst, topRightDst);
    DownloadTiles(tiles.ZoomLevel, tiles.xTileFrom, tiles.xTileTo, tiles.yTileFrom, tiles.yTileTo);
}

void TVXTileServer::DoDownloadComplete(QObject *sender)
{
    // Cleared before the handler runs, so that the handler can start the next download itself.
    FDownloading = false;
    // A copy: the handler may replace itself.
    if (const TNotifyEvent handler = OnDownloadComplete)
        handler(sender);
}

// --- Mosaics ----------------------------------------------------------------

std::optional<QImage> TVXTileServer::LoadTiles(int zoom, int xFrom, int xTo, int yFrom, int yTo)
{
    const TTileArea tiles{zoom, xFrom, xTo, yFrom, yTo};
    // Anything but "png" returns without a message, because the tiles are decoded as PNG below.
    // The comparison is case-sensitive.
    if (FTileExtension != QLatin1String("png") || !CheckTileArea(tiles))
        return std::nullopt;
    TMosaic mosaic(tiles);
    for (int j = 0; j < tiles.Rows(); ++j)
        for (int i = 0; i < tiles.Columns(); ++i) {
            // Requests run one after another, each with its own time-out, so the wait grows with
            // the number of tiles.
            const NetUtils::THttpAnswer answer =
                NetUtils::Get(QUrl(TileURL(zoom, xFrom + i, yFrom + j)), FDownloader->TimeoutMs());
            // A failed request is not repeated; the tile's place stays white and the loop goes on.
            if (!answer.Ok)
                continue;
            QImage tile;
            if (!tile.loadFromData(answer.Body, "PNG"))
                continue;
            // The tile enters the collection before the event is raised, so a handler can already
            // find it there.
            if (FAddTilesToCollection && FImageCollection)
                AddToImageCollection(tile, TileName(zoom, xFrom + i, yFrom + j));
            if (OnTileDownloaded)
                OnTileDownloaded(this);
            mosaic.Draw(i, j, tile);
        }
    return mosaic.Result();
}

namespace {

// The mosaic resized by the factor when it is positive and not 1.
std::optional<QImage> Scaled(std::optional<QImage> mosaic, double factor)
{
    // Written as !(factor > 0) so that NaN is caught too; a test for factor <= 0 would let it
    // through.
    if (!mosaic || !(factor > 0) || factor == 1)
        return mosaic;
    // The edges are computed in 64 bits and compared with the limits before they are narrowed to
    // int. A width of 768 with a factor of 1.5 gives 1152.
    const std::int64_t width = TruncSafe(mosaic->width() * factor);
    const std::int64_t height = TruncSafe(mosaic->height() * factor);
    // QImage's own limit on an edge; a larger factor keeps the mosaic as it is.
    if (width < 1 || height < 1 || width > 32767 || height > 32767)
        return mosaic;
    // Both edges come from the same factor and are exact targets, so the aspect ratio needs no
    // further keeping.
    QImage scaled = mosaic->scaled(int(width), int(height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Out of memory: the mosaic at tile resolution.
    if (scaled.isNull())
        return mosaic;
    return scaled;
}

} // namespace

std::optional<QImage> TVXTileServer::LoadTiles(int zoom, int xFrom, int xTo, int yFrom, int yTo, double upScale)
{
    return Scaled(LoadTiles(zoom, xFrom, xTo, yFrom, yTo), upScale);
}

std::optional<QImage> TVXTileServer::GetGeoBMP(bool north, int zoom, int utmZone, const TDblPoint &bottomLeft,
                                               const TDblPoint &topRight, double upScale, TDblPoint &bottomLeftDst,
                                               TDblPoint &topRightDst)
{
    const TTileArea tiles = UtmArea2TileArea({north, zoom, utmZone, bottomLeft, topRight});
    // The corners do not depend on upScale: scaling changes the number of pixels, not the ground
    // they cover. They are set before any tile is fetched, so they can be filled even when the
    // result is empty.
    if (TileAreaAllowed(tiles))
        TileAreaCorners(tiles, bottomLeftDst, topRightDst);
    return LoadTiles(tiles.ZoomLevel, tiles.xTileFrom, tiles.xTileTo, tiles.yTileFrom, tiles.yTileTo, upScale);
}

std::optional<QImage> TVXTileServer::GetGeoBMPFromFiles(const TUTMArea &area, TDblPoint &bottomLeftDst,
                                                        TDblPoint &topRightDst, double upScale)
{
    const TTileArea tiles = UtmArea2TileArea(area);
    if (TileAreaAllowed(tiles))
        TileAreaCorners(tiles, bottomLeftDst, topRightDst);
    return GetGeoBMPFromFiles(tiles, upScale);
}

std::optional<QImage> TVXTileServer::GetGeoBMPFromFiles(const TTileArea &tiles, double upScale)
{
    if (!CheckTileArea(tiles))
        return std::nullopt;
    TMosaic mosaic(tiles);
    for (int r = 0; r < tiles.Rows(); ++r)
        for (int c = 0; c < tiles.Columns(); ++c) {
            const QString file = TileCacheFileName(tiles.ZoomLevel, tiles.xTileFrom + c, tiles.yTileFrom + r);
            // Nothing is fetched here. Tiles not in the cache stay white, so for a full picture
            // DownloadRequired and DownloadTiles must have run to their end first.
            if (!QFileInfo::exists(file))
                continue;
            QImage tile;
            if (!tile.load(file, "PNG")) {
                // Fetched again by the next DownloadRequired.
                QFile::remove(file);
                continue;
            }
            mosaic.Draw(c, r, tile);
        }
    return Scaled(mosaic.Result(), upScale);
}

bool TVXTileServer::MakeGeoTif(bool north, int zoom, int utmZone, const TDblPoint &bottomLeft,
                               const TDblPoint &topRight, const QString &fileName, double upScale)
{
    TDblPoint bl, tr;
    const std::optional<QImage> mosaic = GetGeoBMP(north, zoom, utmZone, bottomLeft, topRight, upScale, bl, tr);
    if (!mosaic)
        return false;
    // The world file follows only once the image is written. If the world file then fails, the
    // result is false but the .tif stays on disk.
    if (!WriteTiff(*mosaic, fileName + QStringLiteral(".tif")))
        return false;
    // Width and height are those of the scaled mosaic, so the world file matches the pixels
    // actually written.
    return TWorldFile::Write(fileName + QStringLiteral(".tfw"), bl, tr, mosaic->width(), mosaic->height());
}

bool TVXTileServer::AddToImageCollection(const QImage &tile, const QString &name)
{
    // The first tile stored under a name wins; a later one is dropped without notice.
    if (FImageCollection && !FImageCollection->Contains(name))
        FImageCollection->Add(name, tile);
    return true;
}

// --- Cache ------------------------------------------------------------------

qint64 TVXTileServer::DirectorySize(const QString &folder, bool recursive)
{
    qint64 size = 0;
    // Hidden and system entries are listed so that their bytes count too. NoDotAndDotDot is vital
    // to the recursion, which would otherwise enter the folder itself and its parent.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        // Links are skipped, so files outside the folder are not counted and a link back to a
        // parent cannot cause endless recursion.
        if (entry.isSymLink())
            continue;
        if (entry.isDir()) {
            // The dot rule applies to folders alone; a file whose name begins with a dot is still
            // counted.
            if (recursive && !entry.fileName().startsWith(QLatin1Char('.')))
                size += DirectorySize(entry.filePath(), true);
        } else {
            size += entry.size();
        }
    }
    return size;
}

// Covers the tiles of all hosts used so far, the same folder that ClearCacheOnClose removes.
qint64 TVXTileServer::SizeOfTempDir() const { return DirectorySize(fTempDir, true); }
