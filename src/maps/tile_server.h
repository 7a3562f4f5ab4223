#pragma once
// A background of web map tiles for the site map. The tile server knows one
// server (base address, tile extension, order of zoom, column and row in the
// tile path, an optional key appended to every request), builds tile URLs and
// the names of cached tiles, keeps tiles in a disk cache per server host,
// fetches missing tiles through the queued downloader or synchronously, and
// assembles a mosaic of the tiles that cover a UTM map area together with the
// UTM coordinates of its corners. It can also write a mosaic as a TIFF file
// with a world file.
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>

#include "chart/vx_axis.h"
#include "maps/downloader.h"

class TIniFile;

// A UTM map area at a tile zoom level.
struct TUTMArea {
    bool NorthHemisphere = true;
    int ZoomLevel = 0;
    int UTMzone = 0;
    TDblPoint BottomLeft;
    TDblPoint TopRight;
};

// An inclusive range of tile columns and rows (rows counted from the north).
struct TTileArea {
    int ZoomLevel = 0;
    int xTileFrom = 0;
    int xTileTo = 0;
    int yTileFrom = 0;
    int yTileTo = 0;
    int Columns() const { return xTileTo - xTileFrom + 1; }
    int Rows() const { return yTileTo - yTileFrom + 1; }
    friend bool operator==(const TTileArea &, const TTileArea &) = default;
};

// The in-memory store of tiles, by the name "z_x_y".
class TTileCollection : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool Contains(const QString &name) const { return FTiles.contains(name); }
    QImage Tile(const QString &name) const { return FTiles.value(name); }
    void Add(const QString &name, const QImage &tile) { FTiles.insert(name, tile); }
    int Count() const { return static_cast<int>(FTiles.size()); }
    void Clear() { FTiles.clear(); }

private:
    QHash<QString, QImage> FTiles;
};

class TVXTileServer : public QObject {
    Q_OBJECT
public:
    using TNotifyEvent = TDownloader::TNotifyEvent;
    // The largest tile area the mosaic operations and downloads accept, in
    // tiles (20 × 20 tiles of 256 pixels make a mosaic of 100 MB); a larger
    // area is refused with a message.
    static constexpr qint64 MaxTiles = 400;
    static inline const QString DefaultServer = QStringLiteral("https://tile.openstreetmap.org");
    // The notice of the default server, in the language of the program. A
    // stored notice that is this default in either language shows in the
    // current one.
    static QString DefaultCopyright();
    static bool IsDefaultCopyright(const QString &text);

    // The cache folder is cacheFolder + "VXTileServer"; empty takes the
    // user's cache folder.
    explicit TVXTileServer(QObject *owner = nullptr, const QString &cacheFolder = QString());
    ~TVXTileServer() override;

    // --- Settings -------------------------------------------------------------
    QString Server() const { return FServer; }
    void SetServer(const QString &server) { FServer = server; }
    QString TileExtension() const { return FTileExtension; }
    void SetTileExtension(const QString &extension) { FTileExtension = extension; }
    QString FieldOrder() const { return FFieldOrder; }
    // Accepts exactly three characters holding z, x and y in any case;
    // anything else keeps the old order.
    void SetFieldOrder(const QString &order);
    QString APIKey() const { return FAPIKey; }
    void SetAPIKey(const QString &key) { FAPIKey = key; }
    int TileSize() const { return FTileSize; }
    void SetTileSize(int size) { FTileSize = size; }
    QString CopyrightNotice() const
    {
        return IsDefaultCopyright(FCopyrightNotice) ? DefaultCopyright() : FCopyrightNotice;
    }
    void SetCopyrightNotice(const QString &text) { FCopyrightNotice = text; }
    int ZoomMin() const { return FZoomMin; }
    void SetZoomMin(int zoom) { FZoomMin = zoom; }
    int ZoomMax() const { return FZoomMax; }
    void SetZoomMax(int zoom) { FZoomMax = zoom; }
    // The level a map image is fetched at for the level `level` a project
    // holds: within the levels the server offers. A level set under a
    // server of more levels stays with the project and is used again once
    // the server offers it.
    int LevelInForce(int level) const { return level < FZoomMin ? FZoomMin : level > FZoomMax ? std::max(FZoomMax, FZoomMin) : level; }
    bool AddTilesToCollection() const { return FAddTilesToCollection; }
    void SetAddTilesToCollection(bool on) { FAddTilesToCollection = on; }
    TTileCollection *ImageCollection() const { return FImageCollection.data(); }
    void SetImageCollection(TTileCollection *collection) { FImageCollection = collection; }
    bool ClearCacheOnClose() const { return FClearCacheOnClose; }
    void SetClearCacheOnClose(bool on) { FClearCacheOnClose = on; }
    bool Downloading() const { return FDownloading; }
    QString TempDir() const { return fTempDir; }
    TDownloader &Downloader() { return *FDownloader; }
    // Time-out of each request, queued or synchronous.
    int TimeoutMs() const { return FDownloader->TimeoutMs(); }
    void SetTimeoutMs(int ms) { FDownloader->SetTimeoutMs(ms); }

    // The eight values of a settings section ("Server", "Extension",
    // "Order", "APIkey", "Copyright", "TileSize", "zMin", "zMax"). Missing
    // values keep the current ones; an invalid order keeps the current one.
    void SaveToReg(TIniFile &ini, const QString &section) const;
    void ReadFromReg(const TIniFile &ini, const QString &section);
    // The same in the user settings file, or read from the machine-wide one.
    void SaveToReg(const QString &section) const;
    void ReadFromReg(const QString &section, bool useLocalMachine);

    // --- Tiles --------------------------------------------------------------------
    // Server + "/a/b/c." + extension + APIKey, the numbers in the order of
    // FieldOrder.
    QString TileURL(int zoom, int x, int y) const;
    // The cache folder of the server's host, and a tile's file in it
    // ("z_x_y.ext"). The host folder is empty when Server has no host.
    QString CacheFolder() const;
    QString TileCacheFileName(int zoom, int x, int y) const;
    static QString TileName(int zoom, int x, int y);

    // The tiles that cover a UTM area: the columns of its corners, their
    // rows in ascending order, each clamped to 0 … 2^zoom − 1.
    static TTileArea UtmArea2TileArea(const TUTMArea &area);
    // The UTM corners of a tile range's mosaic.
    static void TileAreaCorners(const TTileArea &tiles, TDblPoint &bottomLeft, TDblPoint &topRight);
    // Whether the area has at most MaxTiles tiles (and is not empty).
    static bool TileAreaAllowed(const TTileArea &tiles);

    // Empties the downloader's queue (and urls when given) and queues every
    // tile of the area that the cache lacks; true when one was missing.
    // An area over the tile limit queues nothing and reports it.
    bool DownloadRequired(const TUTMArea &area, QStringList *urls = nullptr);
    bool DownloadRequired(const TTileArea &tiles, QStringList *urls = nullptr);
    // Starts the queue filled by DownloadRequired (nothing while Downloading).
    void DownloadTiles();
    // Queues the tiles of the range that the image collection lacks, under
    // their names without extension, and starts (only when not Downloading
    // and a collection is set).
    void DownloadTiles(int zoom, int xFrom, int xTo, int yFrom, int yTo);
    // The same for a UTM area; the outputs are the mosaic's corners.
    void DownloadTiles(bool north, int zoom, int utmZone, const TDblPoint &bottomLeft, const TDblPoint &topRight,
                       TDblPoint &bottomLeftDst, TDblPoint &topRightDst);

    // A mosaic of tiles fetched synchronously; none when no tile arrived.
    // Only "png" tiles are fetched.
    std::optional<QImage> LoadTiles(int zoom, int xFrom, int xTo, int yFrom, int yTo);
    std::optional<QImage> LoadTiles(int zoom, int xFrom, int xTo, int yFrom, int yTo, double upScale);
    std::optional<QImage> GetGeoBMP(bool north, int zoom, int utmZone, const TDblPoint &bottomLeft,
                                    const TDblPoint &topRight, double upScale, TDblPoint &bottomLeftDst,
                                    TDblPoint &topRightDst);
    // A mosaic of the cached tiles of the area; a cached file that does not
    // decode is deleted. Scaled by upScale when it is positive and not 1.
    std::optional<QImage> GetGeoBMPFromFiles(const TUTMArea &area, TDblPoint &bottomLeftDst,
                                             TDblPoint &topRightDst, double upScale);
    std::optional<QImage> GetGeoBMPFromFiles(const TTileArea &tiles, double upScale);
    // Writes fileName + ".tif" (a TIFF image) and fileName + ".tfw" (its
    // world file); false when no tile arrived or a file could not be written.
    bool MakeGeoTif(bool north, int zoom, int utmZone, const TDblPoint &bottomLeft, const TDblPoint &topRight,
                    const QString &fileName, double upScale);
    // Adds a tile to the image collection unless there is none or the name
    // is taken; always true.
    bool AddToImageCollection(const QImage &tile, const QString &name);

    // Bytes of all files in the cache folder and its sub-folders (folders
    // whose names begin with "." are not entered).
    qint64 SizeOfTempDir() const;
    static qint64 DirectorySize(const QString &folder, bool recursive);

    // Raised when a queued download has ended (Downloading is clear then).
    TNotifyEvent OnDownloadComplete;
    // Raised after each tile: by the downloader (sender the downloader) or by
    // LoadTiles (sender the tile server).
    TNotifyEvent OnTileDownloaded;

private:
    void DoDownloadComplete(QObject *sender);
    void StartQueue();

    QString FServer;
    QString FTileExtension;
    QString FAPIKey;
    int FZoomMin = 0;
    int FTileSize = 256;
    QString FCopyrightNotice;
    QString FFieldOrder;
    int FZoomMax = 19;
    QPointer<TTileCollection> FImageCollection;
    bool FAddTilesToCollection = false;
    std::unique_ptr<TDownloader> FDownloader;
    bool FDownloading = false;
    QString fTempDir;
    bool FClearCacheOnClose = false;
};
