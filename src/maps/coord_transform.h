#pragma once
// Conversions between geographic longitude and latitude on the WGS84
// ellipsoid, UTM coordinates, and the tile numbering of web map tile servers
// (Web Mercator, 2^zoom tiles per axis, row 0 at the north edge). Angles are
// decimal degrees, east and north positive; UTM positions are metres. None of
// the functions checks its input: out-of-range input gives whatever the
// formulas give (integers saturate instead of overflowing).
#include <QString>

// The tile column of a longitude at a zoom level, truncated toward zero.
int LonToTileX(double longitude, int zoom);
// The tile row of a latitude at a zoom level, truncated toward zero; no
// clamping to the Web Mercator latitude limit.
int LatToTileY(double latitude, int zoom);
// The north-west corner of a tile, or its centre when centre is set.
void TileToLonLat(int zoom, int column, int row, bool centre, double &longitude, double &latitude);
// The north-west corner (or centre) of a tile in UTM, in the zone that the
// point's own longitude gives.
void TileToUTM(int zoom, int column, int row, bool centre, QString &zone, double &easting, double &northing);
// The longitude and latitude of a UTM position, not rounded.
void UTMToLatLon(bool northern, int zone, double easting, double northing, double &longitude, double &latitude);
// The zone designator (two-digit zone number and latitude band letter, e.g.
// "32U") and the easting and northing of a point, rounded to whole metres
// with halves up. No exceptions for Norway and Svalbard, no wrap at 180°.
void LatLonToUTM(double longitude, double latitude, QString &zone, double &easting, double &northing);
