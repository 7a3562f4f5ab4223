#include "maps/geo_tiff.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <tiffio.h>
#include <vector>

#include "model/format_float.h"
#include "platform/prompts.h"

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("TGeoTIFF", text); }

// libtiff reports through global handlers; the last message of this thread
// becomes the reason of a failed read instead of a line on standard error.
thread_local QString TiffMessage;

void TiffHandler(const char *module, const char *format, va_list args)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    TiffMessage = module ? QString::fromLocal8Bit(module) + QStringLiteral(": ") + QString::fromLocal8Bit(text)
                         : QString::fromLocal8Bit(text);
}

void InstallTiffHandlers()
{
    static const bool installed = [] {
        TIFFSetErrorHandler(TiffHandler);
        TIFFSetWarningHandler(nullptr);
        return true;
    }();
    (void)installed;
}

struct TiffCloser {
    void operator()(TIFF *tif) const { TIFFClose(tif); }
};
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

// A world-file number: "." as decimal separator, blanks around ignored.
bool WorldNumber(const QByteArray &line, double &value)
{
    bool ok = false;
    value = QLocale::c().toDouble(QString::fromLatin1(line).trimmed(), &ok);
    return ok && std::isfinite(value);
}

// The file of that name; else, as a file system that ignores case would
// find it, the first file of its folder (in name order) whose name differs
// from it only in case; else empty. World files made on Windows often
// differ in case from their images ("PLAN.TFW" beside "plan.tif").
QString ExistingFileIgnoringCase(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (info.isFile())
        return fileName;
    const QDir folder = info.dir();
    const QString wanted = info.fileName();
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &entry : entries)
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return fileName.left(fileName.size() - wanted.size()) + entry;
    return QString();
}

// The shortest text that gives back the double, with "." as separator.
QString WorldText(double value) { return FloatToStr(value, InvariantFormatSettings()); }

} // namespace

// --- World files ------------------------------------------------------------

QString TGeoTIFF::WorldFileName(const QString &graphicFileName)
{
    if (graphicFileName.isEmpty())
        return QString();
    const QString first = ExistingFileIgnoringCase(graphicFileName + QLatin1Char('w'));
    if (!first.isEmpty())
        return first;
    const QFileInfo info(graphicFileName);
    const QString ext = info.suffix();
    if (ext.size() < 3)
        return QString();
    const QString base = graphicFileName.left(graphicFileName.size() - ext.size());
    return ExistingFileIgnoringCase(base + ext[0] + ext[2] + QLatin1Char('w'));
}

bool TWorldFile::Import(const QString &graphicFileName, int imageHeight, int imageWidth, TMapBounds &bounds)
{
    const QString name = TGeoTIFF::WorldFileName(graphicFileName);
    if (name.isEmpty())
        return false;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // Six short lines; a longer line is no number of a world file anyway.
    double n[6];
    for (double &value : n) {
        if (file.atEnd())
            return false;
        if (!WorldNumber(file.readLine(256), value))
            return false;
    }
    // A pixel size of 0 would place the whole image on a line.
    if (n[0] == 0 || n[3] == 0)
        return false;
    bounds.X1 = n[4];
    bounds.Y1 = imageHeight * n[3] + n[5];
    bounds.X2 = imageWidth * n[0] + n[4];
    bounds.Y2 = n[5];
    if (n[1] != 0 || n[2] != 0)
        Prompts().MessageDlg(Tr(QT_TRANSLATE_NOOP("TGeoTIFF", "Warning: The map image is not perpendicular!")), TMsgDlgType::mtWarning, mbOK);
    return true;
}

bool TWorldFile::Write(const QString &fileName, const TDblPoint &bottomLeft, const TDblPoint &topRight, int width,
                       int height)
{
    if (width <= 0 || height <= 0)
        return false;
    // Line 4 from the height, so that the world file gives back the
    // mosaic's bottom edge (tiles are not square in UTM metres).
    const double pixelWidth = (topRight.X - bottomLeft.X) / width;
    const double pixelHeight = -((topRight.Y - bottomLeft.Y) / height);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString text = WorldText(pixelWidth) + QStringLiteral("\n0.0\n0.0\n") + WorldText(pixelHeight)
                         + QLatin1Char('\n') + WorldText(bottomLeft.X) + QLatin1Char('\n') + WorldText(topRight.Y)
                         + QLatin1Char('\n');
    file.write(text.toLatin1());
    return file.commit();
}

bool TGeoTIFF::Import(const QString &fileName, TMapBounds &bounds, QImage *destination)
{
    const QImage image = ReadTiff(fileName);
    if (destination)
        *destination = image;
    if (image.isNull())
        return false;
    return TWorldFile::Import(fileName, image.height(), image.width(), bounds);
}

// --- TIFF -------------------------------------------------------------------

bool WriteTiff(const QImage &image, const QString &fileName)
{
    InstallTiffHandlers();
    if (image.isNull())
        return false;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // Written beside the target and renamed over it only when complete.
    const QString part = fileName + QStringLiteral(".part");
    {
        TiffPtr tif(TIFFOpen(QFile::encodeName(part).constData(), "w"));
        if (!tif)
            return false;
        TIFF *t = tif.get();
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(rgb.width()));
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(rgb.height()));
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_RGB));
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
        TIFFSetField(t, TIFFTAG_ORIENTATION, uint16_t(ORIENTATION_TOPLEFT));
        TIFFSetField(t, TIFFTAG_COMPRESSION, uint16_t(COMPRESSION_LZW));
        TIFFSetField(t, TIFFTAG_PREDICTOR, uint16_t(PREDICTOR_HORIZONTAL));
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
        std::vector<unsigned char> row(size_t(rgb.width()) * 3);
        for (int y = 0; y < rgb.height(); ++y) {
            std::memcpy(row.data(), rgb.constScanLine(y), row.size());
            if (TIFFWriteScanline(t, row.data(), uint32_t(y), 0) < 0) {
                tif.reset();
                QFile::remove(part);
                return false;
            }
        }
    }
    QFile::remove(fileName);
    if (!QFile::rename(part, fileName)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

QImage ReadTiff(const QString &fileName, QString *error)
{
    InstallTiffHandlers();
    TiffMessage.clear();
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why.isEmpty() ? Tr(QT_TRANSLATE_NOOP("TGeoTIFF", "The file is no TIFF image libtiff can read.")) : why;
        return QImage();
    };
    TiffPtr tif(TIFFOpen(QFile::encodeName(fileName).constData(), "r"));
    if (!tif)
        return fail(TiffMessage);
    uint32_t width = 0, height = 0;
    TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height);
    if (width == 0 || height == 0 || width > 32767 || height > 32767 || qint64(width) * height > MaxTiffPixels)
        return fail(Tr(QT_TRANSLATE_NOOP("TGeoTIFF", "The TIFF image of %1 × %2 pixels is empty or too large.")).arg(width).arg(height));
    // RGBA bytes in memory order R, G, B, A, the first row at the top.
    QImage image(int(width), int(height), QImage::Format_RGBA8888);
    if (image.isNull())
        return fail(Tr(QT_TRANSLATE_NOOP("TGeoTIFF", "Not enough memory for the TIFF image.")));
    static_assert(sizeof(uint32_t) == 4);
    if (!TIFFReadRGBAImageOriented(tif.get(), width, height, reinterpret_cast<uint32_t *>(image.bits()),
                                   ORIENTATION_TOPLEFT, 0))
        return fail(TiffMessage);
    return image;
}
