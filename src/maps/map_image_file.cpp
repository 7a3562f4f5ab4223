#include "maps/map_image_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QtEndian>

#include "platform/prompts.h"

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("VXGraphUtils", text); }

// Picture files larger than this are no map background.
constexpr qint64 MaxImageFileBytes = qint64(512) * 1024 * 1024;

void Error(const QString &text) { Prompts().MessageDlg(text, TMsgDlgType::mtError, mbOK); }

} // namespace

int MapImageFormatOfFile(const QString &fileName)
{
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    if (ext == QLatin1String("JPG"))
        return 1;
    if (ext == QLatin1String("BMP"))
        return 2;
    if (ext == QLatin1String("WMF"))
        return 3;
    if (ext == QLatin1String("EMF"))
        return 4;
    if (ext == QLatin1String("PNG"))
        return 6;
    if (ext == QLatin1String("TIF") || ext == QLatin1String("TIFF"))
        return 7;
    return 0;
}

QSize MetafileSize(const QByteArray &bytes)
{
    const auto i16 = [&](qsizetype at) { return qFromLittleEndian<qint16>(bytes.constData() + at); };
    const auto i32 = [&](qsizetype at) { return qFromLittleEndian<qint32>(bytes.constData() + at); };
    if (bytes.size() >= 44 && bytes.mid(40, 4) == " EMF") {
        // rclFrame in 0.01 mm.
        const double w = (double(i32(32)) - i32(24)) / 2540.0 * 96.0;
        const double h = (double(i32(36)) - i32(28)) / 2540.0 * 96.0;
        if (w >= 1 && h >= 1 && w <= 32767 && h <= 32767)
            return QSize(int(w), int(h));
    } else if (bytes.size() >= 22 && qFromLittleEndian<quint32>(bytes.constData()) == 0x9AC6CDD7u) {
        // Bounding box in units of which "inch" make an inch.
        const int inch = qFromLittleEndian<quint16>(bytes.constData() + 14);
        if (inch > 0) {
            const double w = (double(i16(10)) - i16(6)) * 96.0 / inch;
            const double h = (double(i16(12)) - i16(8)) * 96.0 / inch;
            if (w >= 1 && h >= 1 && w <= 32767 && h <= 32767)
                return QSize(int(w), int(h));
        }
    }
    return QSize();
}

std::unique_ptr<TMapGraphic> LoadMapImageFile(const QString &fileName, TMapBounds &bounds)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) {
        Error(Tr("File \"%1\" not found.").arg(fileName));
        return nullptr;
    }
    const int format = MapImageFormatOfFile(fileName);
    if (format == 0) {
        Error(Tr("This graphic format is not supported."));
        return nullptr;
    }
    QFile file(fileName);
    if (file.size() > MaxImageFileBytes) {
        Error(Tr("The image \"%1\" is larger than %2 MB.").arg(fileName).arg(MaxImageFileBytes / (1024 * 1024)));
        return nullptr;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        Error(Tr("The image \"%1\" could not be read: %2").arg(fileName, file.errorString()));
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    const QString undecodable = Tr("The image \"%1\" could not be read: the file is damaged or no %2 file.")
                                    .arg(fileName, QFileInfo(fileName).suffix().toUpper());

    std::unique_ptr<TMapGraphic> graphic = CreateMapGraphic(format);
    QSize size;
    if (format == 3 || format == 4) {
        size = MetafileSize(bytes);
        if (size.isEmpty()) {
            Error(undecodable);
            return nullptr;
        }
        graphic->LoadFromBytes(bytes);
        ShowMessage(Tr("The metafile is kept with the project as it is, but Ravelin cannot draw metafiles: the site "
                       "map shows no picture in its place. Convert it to PNG to see it on the map."));
    } else if (format == 2 || format == 7) {
        QString why;
        const QImage image = format == 7 ? ReadTiff(fileName, &why) : QImage::fromData(bytes, "BMP");
        if (image.isNull()) {
            Error(why.isEmpty() ? undecodable : Tr("The image \"%1\" could not be read: %2").arg(fileName, why));
            return nullptr;
        }
        static_cast<TMyBitmap &>(*graphic).Assign(image);
        size = image.size();
    } else {
        const QImage image = QImage::fromData(bytes, format == 1 ? "JPG" : "PNG");
        if (image.isNull() || !graphic->LoadFromBytes(bytes)) {
            Error(undecodable);
            return nullptr;
        }
        size = image.size();
    }
    if (!TWorldFile::Import(fileName, size.height(), size.width(), bounds))
        bounds = TMapBounds{0, 0, double(size.width()), double(size.height())};
    return graphic;
}
