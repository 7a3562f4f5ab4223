#include "maps/map_graphic.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdlib>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/svg.h>
}
#include <emf2svg.h>

#include "platform/exceptions.h"

namespace {

// The record cannot hold more bytes than the stream has left.
QByteArray ReadCounted(TStream &S, qint64 count, const char *what)
{
    S.CheckAvailable(count, 1, what);
    return S.ReadBytes(count);
}

[[noreturn]] void Damaged(const QString &what)
{
    throw EReadError(QStringLiteral("The map image is damaged: %1.").arg(what));
}

std::uint32_t LE32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
std::uint16_t LE16(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }

} // namespace

bool TMapGraphic::LoadFromBytes(const QByteArray &bytes)
{
    if (QImage().loadFromData(bytes) || bytes.isEmpty()) {
        FBytes = bytes;
        return true;
    }
    return false;
}

QImage TMapGraphic::ToImage() const
{
    QImage image;
    if (!FBytes.isEmpty())
        image.loadFromData(FBytes);
    return image;
}

// --- JPEG -------------------------------------------------------------------

void TMyJPEG::WriteData(TStream &S) const
{
    S.WriteInt32(static_cast<std::int32_t>(FBytes.size()));
    S.WriteBuffer(FBytes.constData(), FBytes.size());
}

void TMyJPEG::ReadData(TStream &S)
{
    const std::int32_t n = S.ReadInt32();
    FBytes = ReadCounted(S, n, "JPEG image");
}

// --- Bitmap -----------------------------------------------------------------

void TMyBitmap::Assign(const QImage &image)
{
    FBytes.clear();
    if (image.isNull())
        return;
    QBuffer buffer(&FBytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
}

void TMyBitmap::WriteData(TStream &S) const
{
    // An empty bitmap is not a BMP file; a reader could not find its end.
    if (FBytes.isEmpty())
        throw EWriteError(QStringLiteral("An empty map image cannot be stored."));
    S.WriteBuffer(FBytes.constData(), FBytes.size());
}

void TMyBitmap::ReadData(TStream &S)
{
    constexpr qint64 FileHeader = 14;
    QByteArray head = ReadCounted(S, FileHeader + 4, "bitmap header");
    if (head[0] != 'B' || head[1] != 'M')
        Damaged(QStringLiteral("the bitmap has no BM signature"));
    const qint64 pixelOffset = LE32(head, 10);
    const qint64 infoSize = LE32(head, 14);
    if (infoSize != 12 && infoSize < 40)
        Damaged(QStringLiteral("unknown bitmap header of %1 bytes").arg(infoSize));
    if (infoSize > S.BytesLeft() + 4)
        Damaged(QStringLiteral("the bitmap header is cut off"));
    head += S.ReadBytes(infoSize - 4);

    qint64 width, height;
    int bitCount;
    std::uint32_t compression = 0;
    qint64 sizeImage = 0;
    if (infoSize == 12) {
        width = LE16(head, 18);
        height = LE16(head, 20);
        bitCount = LE16(head, 24);
    } else {
        width = static_cast<std::int32_t>(LE32(head, 18));
        height = static_cast<std::int32_t>(LE32(head, 22));
        bitCount = LE16(head, 28);
        compression = LE32(head, 30);
        sizeImage = LE32(head, 34);
    }
    if (height < 0)
        height = -height;
    if (width < 0 || bitCount == 0 || bitCount > 32)
        Damaged(QStringLiteral("bitmap size or depth out of range"));

    // Pixel bytes: whole rows padded to four bytes for uncompressed rows
    // (BI_RGB, BI_BITFIELDS); the stored image size for compressed ones.
    qint64 pixelBytes;
    if (compression == 0 || compression == 3)
        pixelBytes = ((width * bitCount + 31) / 32) * 4 * height;
    else
        pixelBytes = sizeImage;
    if (pixelOffset < FileHeader + infoSize)
        Damaged(QStringLiteral("the pixels start inside the headers"));
    const qint64 rest = pixelOffset - FileHeader - infoSize + pixelBytes;
    if (rest > S.BytesLeft())
        Damaged(QStringLiteral("the bitmap is cut off"));
    head += S.ReadBytes(rest);
    FBytes = head;
}

// --- PNG --------------------------------------------------------------------

void TPngImage::WriteData(TStream &S) const
{
    if (FBytes.isEmpty())
        throw EWriteError(QStringLiteral("An empty map image cannot be stored."));
    S.WriteBuffer(FBytes.constData(), FBytes.size());
}

void TPngImage::ReadData(TStream &S)
{
    static const QByteArray Signature("\x89PNG\r\n\x1a\n", 8);
    QByteArray bytes = ReadCounted(S, 8, "PNG signature");
    if (bytes != Signature)
        Damaged(QStringLiteral("the PNG signature is missing"));
    // Chunks: big-endian length, type, data, CRC; the file ends with IEND.
    for (;;) {
        const QByteArray head = ReadCounted(S, 8, "PNG chunk");
        const qint64 length = qFromBigEndian<quint32>(head.constData());
        bytes += head;
        bytes += ReadCounted(S, length + 4, "PNG chunk");
        if (head.mid(4, 4) == "IEND")
            break;
    }
    FBytes = bytes;
}

// --- Metafile ---------------------------------------------------------------

namespace {

// An SVG document drawn on white into an image of the size given; null
// when Qt cannot read the document.
QImage DrawSvg(const QByteArray &svg, QSize size)
{
    if (svg.isEmpty() || size.isEmpty())
        return {};
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// A Windows metafile drawn on white at 96 pixels per inch: libwmf turns it
// into SVG, which Qt draws. A null image when libwmf cannot read it.
QImage DrawWindowsMetafile(QByteArray bytes)
{
    wmfAPI *api = nullptr;
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return {};
    }
    QByteArray svg;
    unsigned int width = 0, height = 0;
    wmfD_Rect bbox{};
    if (wmf_mem_open(api, reinterpret_cast<unsigned char *>(bytes.data()), long(bytes.size())) == wmf_E_None) {
        if (wmf_scan(api, 0, &bbox) == wmf_E_None && wmf_display_size(api, &width, &height, 96, 96) == wmf_E_None
            && width >= 1 && height >= 1 && width <= 32767 && height <= 32767
            && qint64(width) * height <= (qint64(1) << 27)) {
            wmf_svg_t *device = WMF_SVG_GetData(api);
            device->out = wmf_stream_create(api, nullptr);
            device->Description = const_cast<char *>("map image");
            device->bbox = bbox;
            device->width = width;
            device->height = height;
            const bool played = wmf_play(api, 0, &bbox) == wmf_E_None;
            char *text = nullptr;
            unsigned long length = 0;
            wmf_stream_destroy(api, device->out, &text, &length);
            if (played && text)
                svg = QByteArray(text, qsizetype(length));
            if (text)
                wmf_free(api, text);
        }
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    return DrawSvg(svg, QSize(int(width), int(height)));
}

// The records of an enhanced metafile lie whole within its bytes, each at
// least 8 bytes and a multiple of 4 long, up to the end-of-file record.
// The converter is not handed a file cut off or with a record that claims
// more than there is.
bool WholeEnhancedRecords(const QByteArray &bytes)
{
    constexpr std::uint32_t EndOfFile = 14;
    qsizetype at = 0;
    while (bytes.size() - at >= 8) {
        const std::uint32_t type = LE32(bytes, at), size = LE32(bytes, at + 4);
        if (size < 8 || size % 4 != 0 || size > std::uint64_t(bytes.size() - at))
            return false;
        if (type == EndOfFile)
            return true;
        at += qsizetype(size);
    }
    return false;
}

// An enhanced metafile drawn on white at 96 pixels per inch, the size of
// its frame: libemf2svg turns it into SVG, which Qt draws. A null image
// when the metafile has no usable frame or cannot be converted.
QImage DrawEnhancedMetafile(QByteArray bytes)
{
    const QSize size = EnhancedMetafileSize(bytes);
    if (size.isEmpty() || qint64(size.width()) * size.height() > (qint64(1) << 27) || !WholeEnhancedRecords(bytes))
        return {};
    generatorOptions options{};
    options.nameSpace = const_cast<char *>("svg");
    options.verbose = false;
    // Files with GDI+ records carry plain records for the same drawing as
    // well; those are drawn.
    options.emfplus = false;
    options.svgDelimiter = true;
    options.imgWidth = size.width();
    options.imgHeight = size.height();
    char *text = nullptr;
    size_t length = 0;
    const int ok = emf2svg(bytes.data(), size_t(bytes.size()), &text, &length, &options);
    QByteArray svg;
    if (ok && text)
        svg = QByteArray(text, qsizetype(length));
    std::free(text);
    return DrawSvg(svg, size);
}

} // namespace

QSize EnhancedMetafileSize(const QByteArray &bytes)
{
    if (bytes.size() < 44 || bytes.mid(40, 4) != " EMF")
        return QSize();
    // rclFrame in 0.01 mm, inclusive.
    const auto at = [&](qsizetype offset) { return double(qFromLittleEndian<qint32>(bytes.constData() + offset)); };
    const double w = (at(32) - at(24)) / 2540.0 * 96.0;
    const double h = (at(36) - at(28)) / 2540.0 * 96.0;
    if (w >= 1 && h >= 1 && w <= 32767 && h <= 32767)
        return QSize(int(w), int(h));
    return QSize();
}

QImage TMyMetafile::ToImage() const
{
    if (FBytes.isEmpty())
        return {};
    return FEnhanced ? DrawEnhancedMetafile(FBytes) : DrawWindowsMetafile(FBytes);
}

bool TMyMetafile::LoadFromBytes(const QByteArray &bytes)
{
    FBytes = bytes;
    if (bytes.size() >= 44 && bytes.mid(40, 4) == " EMF")
        FEnhanced = true;
    else if (bytes.size() >= 4 && LE32(bytes, 0) == 0x9AC6CDD7u)
        FEnhanced = false;
    return true;
}

void TMyMetafile::WriteData(TStream &S) const
{
    S.WriteInt32(static_cast<std::int32_t>(FBytes.size() + 4));
    S.WriteBuffer(FBytes.constData(), FBytes.size());
}

void TMyMetafile::ReadData(TStream &S)
{
    const std::int32_t n = S.ReadInt32();
    if (n <= 4) {
        FBytes.clear();
        return;
    }
    FBytes = ReadCounted(S, qint64(n) - 4, "metafile");
}

std::unique_ptr<TMapGraphic> CreateMapGraphic(int format)
{
    switch (format) {
    case 1:
        return std::make_unique<TMyJPEG>();
    case 2:
    case 5:
    case 7:
        return std::make_unique<TMyBitmap>(format);
    case 3:
    case 4:
        return std::make_unique<TMyMetafile>(format == 4);
    case 6:
        return std::make_unique<TPngImage>();
    default:
        return nullptr;
    }
}
