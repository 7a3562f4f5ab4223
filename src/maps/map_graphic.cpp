#include "maps/map_graphic.h"
#include "maps/map_image_structure.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdlib>
#include <cstring>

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
    FBytes = ReadCounted(S, n, "bytes of a JPEG image");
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
    QByteArray head = ReadCounted(S, FileHeader + 4, "bytes of a bitmap header");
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
    QByteArray bytes = ReadCounted(S, 8, "bytes of a PNG signature");
    if (bytes != Signature)
        Damaged(QStringLiteral("the PNG signature is missing"));
    // Chunks: big-endian length, type, data, CRC; the file ends with IEND.
    for (;;) {
        const QByteArray head = ReadCounted(S, 8, "bytes of a PNG chunk");
        const qint64 length = qFromBigEndian<quint32>(head.constData());
        bytes += head;
        bytes += ReadCounted(S, length + 4, "bytes of a PNG chunk");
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

// What libwmf may allocate while it reads and plays one metafile. Its own
// memory manager takes our allocator, which refuses what goes beyond this;
// libwmf then ends with an error and no image is drawn.
constexpr size_t WmfMemoryBudget = size_t(256) << 20;

struct TWmfBudget {
    size_t Used = 0;
};

// Every block carries its size in front, so that realloc and free know it.
constexpr size_t WmfBlockHeader = alignof(std::max_align_t);

void *WmfMalloc(void *context, size_t size)
{
    auto *budget = static_cast<TWmfBudget *>(context);
    if (size > WmfMemoryBudget - budget->Used)
        return nullptr;
    auto *block = static_cast<unsigned char *>(std::malloc(size + WmfBlockHeader));
    if (!block)
        return nullptr;
    std::memcpy(block, &size, sizeof size);
    budget->Used += size;
    return block + WmfBlockHeader;
}

void WmfFree(void *context, void *mem)
{
    if (!mem)
        return;
    auto *block = static_cast<unsigned char *>(mem) - WmfBlockHeader;
    size_t size;
    std::memcpy(&size, block, sizeof size);
    static_cast<TWmfBudget *>(context)->Used -= size;
    std::free(block);
}

void *WmfRealloc(void *context, void *mem, size_t size)
{
    if (!mem)
        return WmfMalloc(context, size);
    auto *budget = static_cast<TWmfBudget *>(context);
    auto *block = static_cast<unsigned char *>(mem) - WmfBlockHeader;
    size_t old;
    std::memcpy(&old, block, sizeof old);
    if (size > old && size - old > WmfMemoryBudget - budget->Used)
        return nullptr;
    auto *grown = static_cast<unsigned char *>(std::realloc(block, size + WmfBlockHeader));
    if (!grown)
        return nullptr;
    std::memcpy(grown, &size, sizeof size);
    budget->Used = budget->Used - old + size;
    return grown + WmfBlockHeader;
}

// A Windows metafile drawn on white at 96 pixels per inch: libwmf turns it
// into SVG, which Qt draws. A null image when the metafile is not sound or
// libwmf cannot read it within its memory budget.
QImage DrawWindowsMetafile(QByteArray bytes)
{
    if (!WindowsMetafileIsSound(bytes))
        return {};
    TWmfBudget budget;
    wmfAPI *api = nullptr;
    wmfAPI_Options options{};
    options.context = &budget;
    options.malloc = WmfMalloc;
    options.realloc = WmfRealloc;
    options.free = WmfFree;
    options.function = wmf_svg_function;
    const unsigned long flags =
        WMF_OPT_ALLOC | WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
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
    FBytes = ReadCounted(S, qint64(n) - 4, "bytes of a metafile");
}

namespace {

constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7u;

// The standard header of a Windows metafile: where it starts (after the
// placeable header, when there is one) and the metafile's size in bytes
// counted from there; false when there is no such header.
bool WmfHeader(const QByteArray &d, qint64 start, qint64 &header, qint64 &size, std::uint32_t &maxRecord)
{
    header = start;
    if (d.size() - start >= 4 && LE32(d, start) == PlaceableKey)
        header += 22;
    if (header < 0 || d.size() - header < 18)
        return false;
    const std::uint16_t type = LE16(d, header);
    if ((type != 1 && type != 2) || LE16(d, header + 2) != 9)
        return false;
    size = qint64(LE32(d, header + 6)) * 2;
    maxRecord = LE32(d, header + 12);
    return size >= 18 && size <= d.size() - header;
}

// JPEG: markers with their lengths, entropy-coded data after a start of
// scan up to the next marker, the end-of-image marker last.
qint64 JpegEnd(const QByteArray &d, qint64 at)
{
    const auto *b = reinterpret_cast<const unsigned char *>(d.constData());
    const qint64 n = d.size();
    if (at < 0 || n - at < 2 || b[at] != 0xFF || b[at + 1] != 0xD8)
        return -1;
    qint64 p = at + 2;
    bool scan = false;
    while (p < n) {
        if (scan) {
            // 0xFF 0x00 is a stuffed byte, 0xFF 0xD0-0xD7 a restart marker.
            while (p + 1 < n && !(b[p] == 0xFF && b[p + 1] != 0x00 && b[p + 1] != 0xFF &&
                                  (b[p + 1] < 0xD0 || b[p + 1] > 0xD7)))
                ++p;
            if (p + 1 >= n)
                return -1;
            scan = false;
        }
        if (b[p] != 0xFF)
            return -1;
        while (p < n && b[p] == 0xFF)
            ++p;
        if (p >= n)
            return -1;
        const unsigned char marker = b[p++];
        if (marker == 0xD9)
            return p;
        if (marker == 0x00 || marker == 0xD8)
            return -1;
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01)
            continue;
        if (n - p < 2)
            return -1;
        const int length = (b[p] << 8) | b[p + 1];
        if (length < 2 || length > n - p)
            return -1;
        p += length;
        scan = marker == 0xDA;
    }
    return -1;
}

// The bitmap of a bitmap record, with its info header at offset at of the
// record: its pixels must be no more than a bitmap can sensibly hold, and
// uncompressed pixels must fit the record.
bool WmfBitmapFits(const QByteArray &d, qint64 at, qint64 recordEnd)
{
    if (recordEnd - at < 12)
        return true; // the record form without a bitmap
    const std::uint32_t infoSize = LE32(d, at);
    qint64 width, height;
    int bitCount;
    std::uint32_t compression = 0;
    if (infoSize == 12) {
        width = LE16(d, at + 4);
        height = LE16(d, at + 6);
        bitCount = LE16(d, at + 10);
    } else {
        if (infoSize < 40 || recordEnd - at < infoSize)
            return false;
        width = std::abs(qint64(static_cast<std::int32_t>(LE32(d, at + 4))));
        height = std::abs(qint64(static_cast<std::int32_t>(LE32(d, at + 8))));
        bitCount = LE16(d, at + 14);
        compression = LE32(d, at + 16);
    }
    if (bitCount < 1 || bitCount > 32 || width > 1 << 15 || height > 1 << 15 || width * height > qint64(1) << 24)
        return false;
    if (compression == 0 || compression == 3)
        return ((width * bitCount + 31) / 32) * 4 * height <= recordEnd - at - infoSize;
    return true;
}

} // namespace

qint64 MapImageStructureEnd(const QByteArray &data, qint64 start, int format)
{
    if (start < 0 || start > data.size())
        return -1;
    switch (format) {
    case 1:
        return JpegEnd(data, start);
    case 3: {
        qint64 header, size;
        std::uint32_t maxRecord;
        return WmfHeader(data, start, header, size, maxRecord) ? header + size : -1;
    }
    case 4: {
        // The header record: type 1, its size, bounds and frame, " EMF",
        // version, then the byte count of the whole metafile.
        if (data.size() - start < 52 || LE32(data, start) != 1 || data.mid(start + 40, 4) != " EMF")
            return -1;
        const qint64 bytes = LE32(data, start + 48);
        return bytes >= 88 && bytes <= data.size() - start ? start + bytes : -1;
    }
    default:
        return -1;
    }
}

bool WindowsMetafileIsSound(const QByteArray &bytes)
{
    qint64 header, size;
    std::uint32_t maxRecord;
    if (!WmfHeader(bytes, 0, header, size, maxRecord))
        return false;
    const qint64 end = header + size;
    // libwmf reads every record into a buffer of the largest record's size.
    if (maxRecord < 3 || qint64(maxRecord) * 2 > size)
        return false;
    for (qint64 p = header + 18; p < end;) {
        if (end - p < 6)
            return false;
        const qint64 words = LE32(bytes, p);
        const std::uint16_t function = LE16(bytes, p + 4);
        if (words < 3 || words > maxRecord || words * 2 > end - p)
            return false;
        const qint64 recordEnd = p + words * 2;
        const qint64 params = words * 2 - 6;
        switch (function) {
        case 0x0000: // end of file
            return true;
        case 0x0324: // polygon
        case 0x0325: // polyline
            if (params < 2 || 2 + 4 * qint64(LE16(bytes, p + 6)) > params)
                return false;
            break;
        case 0x0538: { // polypolygon
            if (params < 2)
                return false;
            const qint64 polygons = LE16(bytes, p + 6);
            if (2 + 2 * polygons > params)
                return false;
            qint64 points = 0;
            for (qint64 i = 0; i < polygons; ++i)
                points += LE16(bytes, p + 8 + 2 * i);
            if (2 + 2 * polygons + 4 * points > params)
                return false;
            break;
        }
        case 0x0940: // bitmap block transfer
            if (!WmfBitmapFits(bytes, p + 22, recordEnd))
                return false;
            break;
        case 0x0B41: // stretched bitmap block transfer
            if (!WmfBitmapFits(bytes, p + 26, recordEnd))
                return false;
            break;
        case 0x0F43: // stretched bitmap
            if (!WmfBitmapFits(bytes, p + 28, recordEnd))
                return false;
            break;
        case 0x0D33: // bitmap to device
            if (!WmfBitmapFits(bytes, p + 24, recordEnd))
                return false;
            break;
        case 0x0142: // pattern brush from a bitmap
            if (!WmfBitmapFits(bytes, p + 10, recordEnd))
                return false;
            break;
        default:
            break;
        }
        p = recordEnd;
    }
    return false; // no end-of-file record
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
