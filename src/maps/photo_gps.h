#pragma once
// The position a camera wrote into a photo: the GPS latitude, longitude and
// altitude tags of the photo's EXIF data, looked up in its GPS directory.
#include <QString>

struct TPhotoGPS {
    // Decimal degrees, north and east positive.
    double Latitude = 0;
    double Longitude = 0;
    // True when the latitude reference is North.
    bool North = false;
    // Metres above sea level (below it negative); NaN without the tag or with
    // a zero denominator.
    double Altitude = 0;
};

// Reads the GPS position of an image file. False when the file has no EXIF
// data, or its latitude or longitude is missing or unreadable (a component
// with a zero denominator).
bool ReadPhotoGPS(const QString &fileName, TPhotoGPS &gps);

// Whether a latitude lies in the latitude bands of UTM (80° S up to 84° N)
// and a longitude in -180° .. 180°.
bool InUTMBands(double longitude, double latitude);
