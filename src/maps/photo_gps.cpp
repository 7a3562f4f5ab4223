#include "maps/photo_gps.h"

#include <QFile>
#include <cmath>
#include <libexif/exif-data.h>
#include <limits>
#include <memory>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct TExifFree {
    void operator()(ExifData *data) const { exif_data_unref(data); }
};

// The entry of a GPS tag in the GPS directory only: GPS tag numbers repeat
// numbers of other directories (tag 1 is also the interoperability index).
ExifEntry *GPSEntry(ExifData *data, int tag)
{
    ExifContent *gps = data->ifd[EXIF_IFD_GPS];
    return gps ? exif_content_get_entry(gps, static_cast<ExifTag>(tag)) : nullptr;
}

// Component i of a rational entry; NaN for a zero denominator or when the
// entry is too short or of another format.
double Rational(const ExifEntry *entry, unsigned i, ExifByteOrder order)
{
    if (!entry || entry->format != EXIF_FORMAT_RATIONAL || i >= entry->components ||
        entry->size < 8 * (i + 1) || !entry->data)
        return NaN;
    const ExifRational r = exif_get_rational(entry->data + 8 * i, order);
    return r.denominator == 0 ? NaN : double(r.numerator) / double(r.denominator);
}

// Degrees, minutes and seconds as decimal degrees; NaN when one is missing.
double Degrees(const ExifEntry *entry, ExifByteOrder order)
{
    if (!entry || entry->components < 3)
        return NaN;
    return Rational(entry, 0, order) + Rational(entry, 1, order) / 60 + Rational(entry, 2, order) / 3600;
}

// The first character of an ASCII reference tag, or 0.
char RefChar(const ExifEntry *entry)
{
    if (!entry || entry->format != EXIF_FORMAT_ASCII || entry->size < 1 || !entry->data)
        return 0;
    return static_cast<char>(entry->data[0]);
}

} // namespace

bool ReadPhotoGPS(const QString &fileName, TPhotoGPS &gps)
{
    const std::unique_ptr<ExifData, TExifFree> data(exif_data_new_from_file(QFile::encodeName(fileName).constData()));
    if (!data)
        return false;
    const ExifByteOrder order = exif_data_get_byte_order(data.get());
    const double latitude = Degrees(GPSEntry(data.get(), EXIF_TAG_GPS_LATITUDE), order);
    const double longitude = Degrees(GPSEntry(data.get(), EXIF_TAG_GPS_LONGITUDE), order);
    if (std::isnan(latitude) || std::isnan(longitude))
        return false;

    const char latRef = RefChar(GPSEntry(data.get(), EXIF_TAG_GPS_LATITUDE_REF));
    const char lonRef = RefChar(GPSEntry(data.get(), EXIF_TAG_GPS_LONGITUDE_REF));
    gps.North = latRef == 'N';
    gps.Latitude = latRef == 'S' ? -latitude : latitude;
    gps.Longitude = lonRef == 'W' ? -longitude : longitude;

    gps.Altitude = Rational(GPSEntry(data.get(), EXIF_TAG_GPS_ALTITUDE), 0, order);
    // Reference 1 means the altitude lies below sea level.
    const ExifEntry *altRef = GPSEntry(data.get(), EXIF_TAG_GPS_ALTITUDE_REF);
    if (altRef && altRef->format == EXIF_FORMAT_BYTE && altRef->size >= 1 && altRef->data && altRef->data[0] == 1)
        gps.Altitude = -gps.Altitude;
    return true;
}

bool InUTMBands(double longitude, double latitude)
{
    return latitude >= -80 && latitude < 84 && longitude >= -180 && longitude <= 180;
}
