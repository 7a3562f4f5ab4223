/*
 * Converts between longitude and latitude in degrees, map tile numbers at a zoom level, and UTM
 * zone, easting and northing in metres. Tile to UTM goes through longitude and latitude, so both
 * UTM directions and the tile route rest on the same ellipsoid constants, which are computed once
 * and then only read. The UTM functions evaluate truncated series in the distance from the zone's
 * central meridian.
 */
#include "maps/coord_transform.h"

#include <cmath>
#include <numbers>

#include "platform/numeric_guards.h"

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double DegToRad = 0.017453292519943295;
constexpr double RadToDeg = 57.29577951308232;
constexpr double K0 = 0.9996;
constexpr double FalseEasting = 500000;
constexpr double FalseNorthingSouth = 10000000;

// The ellipsoid with the flattening rounded as the transforms use it: the
// polar radius of curvature c and the second eccentricity squared.
struct TEllipsoid {
    double c;
    double e2;
    double e4;
    double e6;
    // Metres per degree, so it multiplies a latitude in degrees, while the sine terms beside it
    // take radians.
    double e8;
    // Length of one degree of meridian arc (the leading series term).
    double alpha;
};

const TEllipsoid &Ellipsoid()
{
    // Built on the first call and shared by later ones; the powers of e2 must be set before alpha,
    // which uses them.
    static const TEllipsoid e = [] {
        constexpr double a = 6378137;
        constexpr double f = 0.00335281068;
        TEllipsoid r{};
        r.c = a / (1 - f);
        r.e2 = (2 * f - f * f) / ((1 - f) * (1 - f));
        r.e4 = r.e2 * r.e2;
        r.e6 = r.e4 * r.e2;
        r.e8 = r.e4 * r.e4;
        r.alpha = r.c * Pi / 180 *
                  (1 - 3.0 / 4 * r.e2 + 45.0 / 64 * r.e4 - 175.0 / 256 * r.e6 + 11025.0 / 16384 * r.e8);
        return r;
    }();
    return e;
}

// Zones are 6 degrees wide and count from 1 at longitude -180: zone 32 gives 192 - 183 = 9
// degrees.
double CentralMeridian(int zone) { return 6.0 * zone - 183; }

// Whole metres: the integer part below a fraction of 0.5, the next integer
// from 0.5 on.
double RoundHalfUpMetres(double x)
{
    const double whole = static_cast<double>(TruncSafe(x));
    return x - whole < 0.5 ? whole : whole + 1;
}

double TilesPerAxis(int zoom) { return std::ldexp(1.0, zoom); }

} // namespace

// The world's 360 degrees are spread over the tiles of one axis: longitude 0 at zoom 1 gives 0.5 *
// 2 = column 1.
int LonToTileX(double longitude, int zoom) { return TruncSafe32((longitude + 180) / 360 * TilesPerAxis(zoom)); }

int LatToTileY(double latitude, int zoom)
{
    const double phi = latitude * Pi / 180;
    // The logarithm grows towards the north and is subtracted, so row 0 is the northernmost and
    // the equator at zoom 1 gives row 1.
    return TruncSafe32((1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / Pi) / 2 * TilesPerAxis(zoom));
}

void TileToLonLat(int zoom, int column, int row, bool centre, double &longitude, double &latitude)
{
    const double n = TilesPerAxis(zoom);
    // Without centre the result is the tile's north-west corner. Column 1 at zoom 1 gives
    // longitude 0 at the corner and 1.5 / 2 * 360 - 180 = 90 at the centre.
    const double o = centre ? 0.5 : 0;
    longitude = (column + o) / n * 360 - 180;
    latitude = std::atan(std::sinh(Pi * (1 - 2 * (row + o) / n))) * 180 / Pi;
}

void TileToUTM(int zoom, int column, int row, bool centre, QString &zone, double &easting, double &northing)
{
    double longitude, latitude;
    TileToLonLat(zoom, column, row, centre, longitude, latitude);
    LatLonToUTM(longitude, latitude, zone, easting, northing);
}

void LatLonToUTM(double longitude, double latitude, QString &zone, double &easting, double &northing)
{
    const TEllipsoid &E = Ellipsoid();
    const int zoneNo = TruncSafe32((longitude + 180) / 6) + 1;

    static const char bands[] = "CDEFGHJKLMNPQRSTUVWXX";
    // Bands are 8 degrees high from -80: latitude 50 gives 17.25, so band 17, letter U. The
    // doubled X carries the last band on past 80 degrees; from 88 on no letter is added.
    const std::int64_t band = TruncSafe((latitude + 80) / 8 + 1);
    zone = zoneNo < 10 ? QStringLiteral("0%1").arg(zoneNo) : QString::number(zoneNo);
    if (band <= 0)
        zone += QLatin1Char(bands[0]);
    else if (band <= 21)
        zone += QLatin1Char(bands[band - 1]);

    const double beta = E.c * (-3.0 / 8 * E.e2 + 15.0 / 32 * E.e4 - 525.0 / 1024 * E.e6 + 2205.0 / 4096 * E.e8);
    const double gamma = E.c * (15.0 / 256 * E.e4 - 105.0 / 1024 * E.e6 + 2205.0 / 16384 * E.e8);
    const double delta = E.c * (-35.0 / 3072 * E.e6 + 315.0 / 12288 * E.e8);

    const double phi = latitude * DegToRad;
    const double t = std::tan(phi);
    const double cosPhi = std::cos(phi);
    const double eta2 = E.e2 * cosPhi * cosPhi;
    const double N = E.c / std::sqrt(1 + eta2);
    // Meridian arc from the equator in metres, negative in the south, which is why the false
    // northing is added below.
    const double B = E.alpha * latitude + beta * std::sin(2 * phi) + gamma * std::sin(4 * phi) +
                     delta * std::sin(6 * phi);

    // Radians east of the central meridian. The northing uses even powers and is the same on both
    // sides; the easting uses odd powers and is exactly 500000 where this is 0.
    const double dl = (longitude - CentralMeridian(zoneNo)) * DegToRad;
    const double c2 = cosPhi * cosPhi;
    const double t2 = t * t;
    double n = (B + N * c2 * t * dl * dl / 2 + N * c2 * c2 * t * (5 - t2 + 9 * eta2) * std::pow(dl, 4) / 24) * K0;
    if (latitude < 0)
        n += FalseNorthingSouth;
    const double e = (N * cosPhi * dl + N * c2 * cosPhi * (1 - t2 + eta2) * std::pow(dl, 3) / 6 +
                      N * c2 * c2 * cosPhi * (5 - 18 * t2 + t2 * t2) * std::pow(dl, 5) / 120) *
                         K0 +
                     FalseEasting;
    easting = RoundHalfUpMetres(e);
    northing = RoundHalfUpMetres(n);
}

void UTMToLatLon(bool northern, int zone, double easting, double northing, double &longitude, double &latitude)
{
    const TEllipsoid &E = Ellipsoid();
    const double beta = (3.0 / 8 * E.e2 - 3.0 / 16 * E.e4 + 213.0 / 2048 * E.e6 - 255.0 / 4096 * E.e8) * RadToDeg;
    const double gamma = (21.0 / 256 * E.e4 - 21.0 / 256 * E.e6 + 533.0 / 8192 * E.e8) * RadToDeg;
    const double delta = (151.0 / 6144 * E.e6 - 453.0 / 12288 * E.e8) * RadToDeg;

    // A northing alone does not tell the hemisphere, so the caller's flag decides whether the
    // southern offset comes off.
    const double fromEquator = northern ? northing : northing - FalseNorthingSouth;
    const double phi0 = fromEquator / K0 / E.alpha;
    const double p0 = phi0 * DegToRad;
    // Latitude whose meridian arc equals the northing. The coefficients were scaled to degrees to
    // match phi0, and the terms below are evaluated at this latitude.
    const double phi1 = phi0 + beta * std::sin(2 * p0) + gamma * std::sin(4 * p0) + delta * std::sin(6 * p0);

    const double p1 = phi1 * DegToRad;
    const double t = std::tan(p1);
    const double t2 = t * t;
    const double cosP = std::cos(p1);
    const double eta2 = E.e2 * cosP * cosP;
    const double N = E.c / std::sqrt(1 + eta2);
    const double x = (easting - FalseEasting) / K0;

    // Corrects for the distance x from the central meridian; at easting 500000 x is 0 and phi1
    // stands unchanged.
    latitude = phi1 + (-t * (1 + eta2) / (2 * N * N) * x * x +
                       t * (5 + 3 * t2 + 6 * eta2 * (1 - t2)) / (24 * std::pow(N, 4)) * std::pow(x, 4) -
                       t * (61 + 90 * t2 + 45 * t2 * t2) / (720 * std::pow(N, 6)) * std::pow(x, 6)) *
                          RadToDeg;
    longitude = CentralMeridian(zone) + (x / (N * cosP) - (1 + 2 * t2 + eta2) / (6 * std::pow(N, 3) * cosP) * std::pow(x, 3) +
                                         (5 + 28 * t2 + 24 * t2 * t2) / (120 * std::pow(N, 5) * cosP) * std::pow(x, 5)) *
                                            RadToDeg;
}
