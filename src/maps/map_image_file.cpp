/*
 * Turns a picture file into the graphic that the project keeps, together with its place on the
 * map. The extension gives a format code, the code picks the graphic and the branch that decodes
 * the bytes, and the decoded image's size then goes into the search for a world file. Each failure
 * shows one message and returns null before bounds is touched. Metafiles, JPEG and PNG keep the
 * bytes of the file, while BMP and TIFF are decoded and stored anew as a bitmap.
 */
#include "maps/map_image_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>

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

std::unique_ptr<TMapGraphic> LoadMapImageFile(const QString &fileName, TMapBounds &bounds)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) {
        Error(Tr(QT_TRANSLATE_NOOP("VXGraphUtils", "File \"%1\" not found.")).arg(fileName));
        return nullptr;
    }
    const int format = MapImageFormatOfFile(fileName);
    if (format == 0) {
        Error(Tr(QT_TRANSLATE_NOOP("VXGraphUtils", "This graphic format is not supported.")));
        return nullptr;
    }
    QFile file(fileName);
    // Tested before reading, so that an oversized file is not pulled into memory; exactly 512 MB
    // still passes.
    if (file.size() > MaxImageFileBytes) {
        Error(Tr(QT_TRANSLATE_NOOP("VXGraphUtils", "The image \"%1\" is larger than %2 MB.")).arg(fileName).arg(MaxImageFileBytes / (1024 * 1024)));
        return nullptr;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        Error(Tr(QT_TRANSLATE_NOOP("VXGraphUtils", "The image \"%1\" could not be read: %2")).arg(fileName, file.errorString()));
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    const QString undecodable = Tr(QT_TRANSLATE_NOOP("VXGraphUtils", "The image \"%1\" could not be read: the file is damaged or no %2 file."))
                                    .arg(fileName, QFileInfo(fileName).suffix().toUpper());

    std::unique_ptr<TMapGraphic> graphic = CreateMapGraphic(format);
    QSize size;
    if (format == 3 || format == 4) {
        // The content tells a Windows from an enhanced metafile, whatever
        // the extension says.
        graphic->LoadFromBytes(bytes);
        const QImage drawn = graphic->ToImage();
        if (drawn.isNull()) {
            Error(undecodable);
            return nullptr;
        }
        size = drawn.size();
    } else if (format == 2 || format == 7) {
        QString why;
        // ReadTiff works from the file name, not from bytes, and can give its own reason; a BMP
        // leaves why empty and gets the general message.
        const QImage image = format == 7 ? ReadTiff(fileName, &why) : QImage::fromData(bytes, "BMP");
        if (image.isNull()) {
            Error(why.isEmpty() ? undecodable : Tr(QT_TRANSLATE_NOOP("VXGraphUtils", "The image \"%1\" could not be read: %2")).arg(fileName, why));
            return nullptr;
        }
        // The cast relies on CreateMapGraphic giving a TMyBitmap for codes 2 and 7.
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
    // Import takes the height before the width. Without a world file, a picture of 800 by 600
    // pixels spans 0 to 800 across and 0 to 600 up.
    if (!TWorldFile::Import(fileName, size.height(), size.width(), bounds))
        bounds = TMapBounds{0, 0, double(size.width()), double(size.height())};
    return graphic;
}
