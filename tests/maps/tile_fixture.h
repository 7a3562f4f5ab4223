#pragma once
// Map tiles for the tile tests: generated PNG tiles whose colour tells their
// column and row, a local tile server that serves them, and a tile server
// whose cache lives in a temporary folder.
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <set>

#include "maps/coord_transform.h"
#include "maps/tile_server.h"
#include "support/local_http_server.h"

// The colour of tile (x, y): red and green from the column and row.
inline QColor TileColor(int x, int y) { return QColor(x % 251, y % 251, 200); }

inline QByteArray TilePng(int x, int y, int size = 256)
{
    QImage tile(size, size, QImage::Format_RGB32);
    tile.fill(TileColor(x, y));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    return bytes;
}

// The UTM area from the centre of tile (x1, y1) (bottom left) to the centre
// of tile (x2, y2) (top right), in the zone of the first.
inline TUTMArea TileCentresArea(int zoom, int x1, int y1, int x2, int y2)
{
    TUTMArea area;
    area.ZoomLevel = zoom;
    QString zone;
    TileToUTM(zoom, x1, y1, true, zone, area.BottomLeft.X, area.BottomLeft.Y);
    TileToUTM(zoom, x2, y2, true, zone, area.TopRight.X, area.TopRight.Y);
    area.UTMzone = zone.left(2).toInt();
    return area;
}

class TileFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        ASSERT_TRUE(Http.IsListening());
        // "/z/x/y.png": a tile, unless the tile is listed as failing.
        Http.Handler = [this](const QByteArray &path) -> std::optional<LocalHttpServer::Route> {
            static const QRegularExpression tilePath(QStringLiteral("^/(\\d+)/(\\d+)/(\\d+)\\.png$"));
            const auto m = tilePath.match(QString::fromLatin1(path));
            if (!m.hasMatch())
                return std::nullopt;
            const int x = m.captured(2).toInt(), y = m.captured(3).toInt();
            if (const auto it = Failing.find({x, y}); it != Failing.end())
                return it->second;
            return LocalHttpServer::Route{200, TilePng(x, y)};
        };
        Tiles = std::make_unique<TVXTileServer>(nullptr, Dir.path());
        Tiles->SetServer(Http.Url(QString()).chopped(1));
        Tiles->SetTimeoutMs(2000);
    }

    // Waits until the tile server's queued download has ended.
    bool WaitForDownload() const
    {
        return QTest::qWaitFor([this] { return !Tiles->Downloading(); }, 10000);
    }

    // Writes a cached tile of the tile server's extension.
    void CacheTile(int z, int x, int y, const QByteArray &bytes) const
    {
        const QString file = Tiles->TileCacheFileName(z, x, y);
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir Dir;
    LocalHttpServer Http;
    // Answers for tiles (column, row) in place of the tile.
    std::map<std::pair<int, int>, LocalHttpServer::Route> Failing;
    std::unique_ptr<TVXTileServer> Tiles;
};
