/*
 * Checks that a photo's GPS tags become signed decimal degrees and a signed altitude, and that
 * files without usable tags are refused. One test reads a photo written by another program, so the
 * reader is also judged by tags the test's own JPEG builder did not make. The table test starts
 * each case from the same valid tags, applies the case's change, writes a JPEG and reads it back.
 * A bad coordinate refuses the photo, while a bad altitude leaves only the altitude NaN.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>

#include "maps/photo_gps.h"
#include "support/exif_jpeg.h"

namespace {

// 47°36'22.32" N, 122°19'55.56" W, 56 m above sea level.
TGpsTags NorthWest()
{
    TGpsTags tags;
    tags.LatitudeRef = 'N';
    // Numerator and denominator of degrees, minutes and seconds: 47 + 36 / 60 + 22.32 / 3600 =
    // 47.6062.
    tags.Latitude = {{47, 1}, {36, 1}, {2232, 100}};
    tags.LongitudeRef = 'W';
    tags.Longitude = {{122, 1}, {19, 1}, {5556, 100}};
    tags.AltitudeRef = 0;
    // 112 / 2 = 56 m; a reader that ignored the denominator would give 112.
    tags.Altitude = {{112, 2}};
    return tags;
}

} // namespace

TEST(PhotoGps, CameraFixtureBelowSeaLevelInTheSouthEast)
{
    // Written with exiftool: 33.865138° S, 151.209889° E, altitude 12.5 m
    // with reference 1 (below sea level).
    TPhotoGPS gps;
    ASSERT_TRUE(ReadPhotoGPS(QStringLiteral(RAVELIN_TEST_DATA_DIR "/photos/gps_south_east_below_sea.jpg"), gps));
    EXPECT_NEAR(gps.Latitude, -33.865138, 1e-6);
    EXPECT_NEAR(gps.Longitude, 151.209889, 1e-6);
    EXPECT_FALSE(gps.North);
    EXPECT_DOUBLE_EQ(gps.Altitude, -12.5);
}

TEST(PhotoGps, TagsReadOrRefused)
{
    struct Case {
        const char *Name;
        // A plain function pointer will do because the lambdas below capture nothing.
        void (*Change)(TGpsTags &);
        bool Read;
        double Latitude, Longitude, Altitude; // NaN altitude: missing
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"north west above sea", [](TGpsTags &) {}, true, 47.6062, -122.3321, 56},
        {"altitude below sea", [](TGpsTags &t) { t.AltitudeRef = 1; }, true, 47.6062, -122.3321, -56},
        {"altitude without tag", [](TGpsTags &t) { t.Altitude.reset(); t.AltitudeRef.reset(); }, true, 47.6062,
         -122.3321, nan},
        {"altitude zero denominator", [](TGpsTags &t) { t.Altitude = {{112, 0}}; }, true, 47.6062, -122.3321, nan},
        {"latitude seconds zero denominator", [](TGpsTags &t) { t.Latitude[2] = {2232, 0}; }, false, 0, 0, 0},
        {"longitude missing", [](TGpsTags &t) { t.Longitude.clear(); }, false, 0, 0, 0},
        {"latitude of two components", [](TGpsTags &t) { t.Latitude.pop_back(); }, false, 0, 0, 0},
        {"south east", [](TGpsTags &t) { t.LatitudeRef = 'S'; t.LongitudeRef = 'E'; }, true, -47.6062, 122.3321, 56},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TGpsTags tags = NorthWest();
        c.Change(tags);
        const QString file = dir.filePath(QStringLiteral("photo.jpg"));
        ASSERT_TRUE(WriteFile(file, JpegWithGps(tags)));
        TPhotoGPS gps;
        // After a wrong answer the values in gps mean nothing, so the test stops here.
        ASSERT_EQ(ReadPhotoGPS(file, gps), c.Read);
        if (!c.Read)
            continue;
        EXPECT_NEAR(gps.Latitude, c.Latitude, 1e-9);
        EXPECT_NEAR(gps.Longitude, c.Longitude, 1e-9);
        EXPECT_EQ(gps.North, c.Latitude > 0);
        // NaN equals nothing, not even itself, so a missing altitude needs its own check.
        if (std::isnan(c.Altitude))
            EXPECT_TRUE(std::isnan(gps.Altitude));
        else
            EXPECT_DOUBLE_EQ(gps.Altitude, c.Altitude);
    }
}

TEST(PhotoGps, FilesWithoutExifGiveNoPosition)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.jpg"));
    ASSERT_TRUE(WriteFile(text, "not a photo at all"));
    TPhotoGPS gps;
    EXPECT_FALSE(ReadPhotoGPS(text, gps));
    EXPECT_FALSE(ReadPhotoGPS(dir.filePath(QStringLiteral("missing.jpg")), gps));
}

TEST(PhotoGps, UtmBands)
{
    // The limits are not alike: -80 still belongs to the bands, 84 no longer does.
    EXPECT_TRUE(InUTMBands(0, -80));
    EXPECT_TRUE(InUTMBands(179.9, 83.99));
    EXPECT_FALSE(InUTMBands(0, 84));
    EXPECT_FALSE(InUTMBands(0, -80.01));
    EXPECT_FALSE(InUTMBands(181, 10));
}
