// Geographic, UTM and tile coordinates. The UTM references are the values of
// the PROJ library's cs2cs for WGS84 (+proj=utm, +south below the equator),
// computed once and kept here so the test needs no outside program.
#include <gtest/gtest.h>

#include <cmath>

#include "maps/coord_transform.h"

namespace {

// One reference row in degrees, longitude first. Southern rows carry the 10,000,000 m false
// northing, so -0.1807° expects 9980007 rather than a negative number.
struct TUTMCase {
    double Lon, Lat;
    // Zone number padded to two digits, then the band letter. The padding matters because the
    // round trip below reads the number from the first two characters.
    const char *Zone;
    double Easting, Northing; // cs2cs, not rounded
};

const TUTMCase UTMCases[] = {
    {9, 48, "32U", 500000.0000, 5316300.2245},
    {11.5, 50.3, "32U", 678039.9655, 5574976.3305},
    {151.2, -33.87, "56H", 333510.6501, 6250800.2412},
    {-74.006, 40.7128, "18T", 583959.3723, 4507350.9982},
    {-0.1276, 51.5072, "30U", 699330.9839, 5710142.0666},
    {2.3522, 48.8566, "31U", 452482.5327, 5411717.1769},
    {13.405, 52.52, "33U", 391779.2593, 5820072.1592},
    {-122.4194, 37.7749, "10S", 551130.7685, 4180998.8815},
    {139.6917, 35.6895, "54S", 381622.2300, 3950298.9079},
    {-43.1729, -22.9068, "23K", 687394.5933, 7465634.1277},
    {18.4241, -33.9249, "34H", 261881.5985, 6243182.3545},
    {-58.3816, -34.6037, "21H", 373317.5023, 6170036.1713},
    {37.6173, 55.7558, "37U", 413224.1377, 6179766.9539},
    {-149.9003, 61.2181, "06V", 344247.2065, 6790536.8713},
    {-68.3, -54.8, "19F", 545000.0534, 3927239.3813},
    {174.7633, -36.8485, "60H", 300578.7379, 5919598.7943},
    {103.8198, 1.3521, "48N", 368700.2724, 149479.8663},
    {-78.4678, -0.1807, "17M", 781861.4575, 9980007.5669},
    {28.0473, -26.2041, "35J", 604633.1433, 7101290.7589},
    {-21.9426, 64.1466, "27W", 454138.3765, 7113689.8690},
    {-177, 10, "01P", 500000.0000, 1105412.4913},
    {20.5, 70.5, "34W", 481372.5253, 7821710.0207},
    {-3, -60, "30E", 500000.0000, 3348588.8096},
    {45.2, -45.7, "38G", 515569.9436, 4939264.2377},
    {11.95, 46.5, "32T", 726353.9458, 5153832.0685},
    {-80.2, 25.8, "17R", 580198.8453, 2853779.1026},
    {-5.1, -70.3, "30D", 421007.3698, 2199308.0033},
};

TEST(CoordTransform, LatLonToUTMAgreesWithProj)
{
    for (const TUTMCase &c : UTMCases) {
        SCOPED_TRACE(testing::Message() << c.Lon << ", " << c.Lat);
        QString zone;
        double e = 0, n = 0;
        LatLonToUTM(c.Lon, c.Lat, zone, e, n);
        EXPECT_EQ(zone, c.Zone);
        EXPECT_EQ(e, std::floor(e)) << "whole metres";
        EXPECT_EQ(n, std::floor(n)) << "whole metres";
        // One metre leaves room for the whole-metre result but can't tell rounding from
        // truncation: 678039.9655 would pass as 678039 or 678040. The exact-value test settles
        // that with 678040.
        EXPECT_NEAR(e, c.Easting, 1.0);
        EXPECT_NEAR(n, c.Northing, 1.0);

        double lon = 0, lat = 0;
        // The inverse gets the unrounded reference, not e and n. Half a metre of rounding is about
        // 5e-6° of latitude, which would exceed the 1e-6° tolerance.
        UTMToLatLon(c.Lat >= 0, zone.left(2).toInt(), c.Easting, c.Northing, lon, lat);
        EXPECT_NEAR(lon, c.Lon, 1e-6);
        EXPECT_NEAR(lat, c.Lat, 1e-6);
    }
}

TEST(CoordTransform, LatLonToUTMExactValues)
{
    struct Case {
        double Lon, Lat;
        const char *Zone;
        double Easting, Northing;
    };
    const Case cases[] = {
        {9, 48, "32U", 500000, 5316300},
        {11.5, 50.3, "32U", 678040, 5574976},
        {151.2, -33.87, "56H", 333511, 6250800},
        {9, 0, "32N", 500000, 0},           // equator on the central meridian
        {-177, 84, "01X", 500000, 9328195},   // band X
        {-177, 85.5, "01X", 500000, 9495143}, // 80° to 88° still X
        {-177, -85, "01C", 500000, 561136},   // below the bands: C
        {-177, 89, "01", 500000, 9884587}, // above the bands: no letter
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Lon << ", " << c.Lat);
        QString zone;
        double e = 0, n = 0;
        LatLonToUTM(c.Lon, c.Lat, zone, e, n);
        EXPECT_EQ(zone, c.Zone);
        EXPECT_EQ(e, c.Easting);
        // The rows at 84, 85.5, -85 and 89 skip the northing. Their easting is still compared, and
        // is 500000 at each latitude because -177 is the central meridian of zone 1.
        if (std::abs(c.Lat) < 80) { // the high-latitude rows only show the band rule
            EXPECT_EQ(n, c.Northing);
        }
    }
}

TEST(CoordTransform, ZonesAndHemispheres)
{
    QString zone;
    double e = 0, n = 0;
    LatLonToUTM(180, 10, zone, e, n);
    // (180 + 180) / 6 + 1 gives 61, so callers passing exactly 180° get a zone number beyond the
    // usual 60.
    EXPECT_TRUE(zone.startsWith("61")) << "no wrap at 180°";
    LatLonToUTM(9, -1e-4, zone, e, n); // about 11 m south
    EXPECT_EQ(zone, "32M");
    // Just south of the equator the northing falls slightly short of the 10,000,000 m offset, here
    // by about 11 m, and the band changes from N to M.
    EXPECT_LT(n, 10000000);
    EXPECT_GT(n, 9999980);

    double lon = 0, lat = 0;
    // Easting 500000 means the central meridian, 32 * 6 - 183 = 9°. The two calls describe the
    // same equator point, with northing 0 in the north and 10,000,000 in the south.
    UTMToLatLon(true, 32, 500000, 0, lon, lat);
    EXPECT_DOUBLE_EQ(lon, 9);
    EXPECT_DOUBLE_EQ(lat, 0);
    UTMToLatLon(false, 32, 500000, 10000000, lon, lat);
    EXPECT_DOUBLE_EQ(lon, 9);
    EXPECT_DOUBLE_EQ(lat, 0);
}

TEST(CoordTransform, TileNumbers)
{
    // (9 + 180) / 360 * 8192 = 4300.8, and the fraction is dropped.
    EXPECT_EQ(LonToTileX(9, 13), 4300);
    EXPECT_EQ(LatToTileY(48, 13), 2847);
    for (int z : {0, 1, 5, 13, 19})
        EXPECT_EQ(LonToTileX(-180, z), 0) << z;
    EXPECT_EQ(LonToTileX(0, 1), 1);
    // Zoom 0 is left out because the expected value would shift by -1, which is undefined.
    for (int z : {1, 4, 13})
        EXPECT_EQ(LatToTileY(0, z), 1 << (z - 1)) << z;

    for (int z : {0, 3, 13}) {
        double lon = 0, lat = 0;
        TileToLonLat(z, 0, 0, false, lon, lat);
        EXPECT_DOUBLE_EQ(lon, -180);
        EXPECT_NEAR(lat, 85.0511287798, 1e-9);
    }
    double lon = 0, lat = 0;
    // With the flag true the result is the tile's centre. Its latitude is the middle in Mercator
    // space, 66.51°, not the 42.5° average of the edges 85.05° and 0°.
    TileToLonLat(1, 0, 0, true, lon, lat);
    EXPECT_DOUBLE_EQ(lon, -90);
    EXPECT_NEAR(lat, 66.5132604431, 1e-9);

    // The tile that holds a point has its north-west corner north-west of the
    // point and the next tiles' corners south-east of it.
    struct Point {
        double Lon, Lat;
    };
    // The last point sits just off the origin, where a tile index wrong by one shows up even at
    // zoom 17, whose tiles are about 0.0027° wide.
    for (Point p : {Point{9, 48}, Point{-122.42, 37.77}, Point{151.2, -33.87}, Point{0.001, -0.001}}) {
        for (int z : {2, 10, 17}) {
            const int x = LonToTileX(p.Lon, z), y = LatToTileY(p.Lat, z);
            double w, nLat, e, sLat;
            TileToLonLat(z, x, y, false, w, nLat);
            TileToLonLat(z, x + 1, y + 1, false, e, sLat);
            // West and north edges belong to the tile, east and south edges to its neighbours, so
            // a point on a shared edge has a single tile.
            EXPECT_LE(w, p.Lon);
            EXPECT_GT(e, p.Lon);
            EXPECT_GE(nLat, p.Lat);
            EXPECT_LT(sLat, p.Lat);
        }
    }
}

TEST(CoordTransform, TileCornersInUTM)
{
    // The corner's own longitude chooses the zone.
    const int z = 13, x = LonToTileX(9, z), y = LatToTileY(48, z);
    QString zone;
    double e = 0, n = 0;
    TileToUTM(z, x, y, true, zone, e, n);
    double lon = 0, lat = 0;
    TileToLonLat(z, x, y, true, lon, lat);
    QString zone2;
    double e2 = 0, n2 = 0;
    LatLonToUTM(lon, lat, zone2, e2, n2);
    // Exact equality holds only if TileToUTM goes through the same centre point and the same
    // rounding as the two separate calls.
    EXPECT_EQ(zone, zone2);
    EXPECT_EQ(e, e2);
    EXPECT_EQ(n, n2);
    // Checks the position independently of the comparison above, which would miss an error common
    // to both routes. A zoom 13 tile is about 3.3 km wide at 48°, so its centre lies well within
    // these limits.
    EXPECT_NEAR(e, 500000, 2500);
    EXPECT_NEAR(n, 5316300, 4000);
}

} // namespace
