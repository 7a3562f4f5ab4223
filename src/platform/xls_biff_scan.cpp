/*
 * Reads a BIFF5/8 workbook from the bytes of its compound file and collects the active sheet's
 * index and name and the results stored with its formulas. TCompoundFile loads the allocation
 * table and the directory in its constructor; Stream then joins a named stream from regular or
 * mini sectors. ScanBiffWorkbook makes two passes over the records of that stream, first through
 * the globals to find the sheets, then through the active sheet. Input without the signature or a
 * workbook stream returns early with Valid not set, while damage found on the way raises
 * ETableReadError through Fail.
 */
#include "platform/xls_biff_scan.h"

#include "platform/cp1252.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

[[noreturn]] void Fail(const QString &reason) { throw ETableReadError(reason); }

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
// The highest id that can name a sector; the values above it are markers such as kEndOfChain.
constexpr std::uint32_t kMaxRegSector = 0xFFFFFFFA;

// Joins little-endian bytes one by one, so p needs no alignment. Unsigned char keeps a byte such
// as 0xFF from being sign-extended. The caller must have checked that the bytes exist.
std::uint16_t U16(const char *p)
{
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}
std::uint32_t U32(const char *p)
{
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

// A compound file (the container of BIFF5/8 workbooks) held in memory.
class TCompoundFile {
public:
    // Needs the 512 header bytes, which ScanBiffWorkbook checks beforehand. The order is fixed:
    // the sector size locates the FAT sectors, and the FAT is needed to follow the directory's
    // chain.
    explicit TCompoundFile(const QByteArray &file) : FFile(file)
    {
        const char *h = FFile.constData();
        const std::uint16_t shift = U16(h + 0x1E);
        if (shift != 9 && shift != 12)
            Fail(QStringLiteral("the compound file has an invalid sector size"));
        // A shift of 9 gives sectors of 512 bytes, 12 gives 4096.
        FSectorSize = qint64(1) << shift;
        FMiniSectorSize = qint64(1) << U16(h + 0x20);
        if (FMiniSectorSize != 64)
            Fail(QStringLiteral("the compound file has an invalid mini sector size"));
        FMiniCutoff = U32(h + 0x38);
        // Sectors after the header, a partial last one included: with 512-byte sectors, 1024 bytes
        // give 1, 1025 give 2, and 512 give 0, which is refused.
        FSectorCount = (FFile.size() - FSectorSize + FSectorSize - 1) / FSectorSize;
        if (FSectorCount <= 0)
            Fail(QStringLiteral("the compound file is truncated"));

        // FAT sectors: 109 in the header, the rest in the DIFAT chain.
        const std::uint32_t fatSectors = U32(h + 0x2C);
        // Ties the size of the table built below to the real size of the file.
        if (fatSectors > FSectorCount)
            Fail(QStringLiteral("the compound file claims more allocation sectors than it has"));
        std::vector<std::uint32_t> fatIds;
        for (int i = 0; i < 109 && fatIds.size() < fatSectors; ++i)
            fatIds.push_back(U32(h + 0x4C + 4 * i));
        std::uint32_t difat = U32(h + 0x44);
        qint64 steps = 0;
        while (fatIds.size() < fatSectors && difat <= kMaxRegSector) {
            // More steps than sectors means that one was visited twice.
            if (++steps > FSectorCount)
                Fail(QStringLiteral("the compound file's allocation chain loops"));
            const char *s = Sector(difat);
            // The last entry of a DIFAT sector is the id of the next one, so 512 bytes hold 127
            // FAT ids.
            const qint64 perSector = FSectorSize / 4 - 1;
            for (qint64 i = 0; i < perSector && fatIds.size() < fatSectors; ++i)
                fatIds.push_back(U32(s + 4 * i));
            difat = U32(s + FSectorSize - 4);
        }
        FFat.reserve(fatIds.size() * static_cast<std::size_t>(FSectorSize / 4));
        // Joins the FAT sectors into one table in which FFat[id] is the sector that follows id.
        // Each 512-byte sector adds 128 entries.
        for (std::uint32_t id : fatIds) {
            const char *s = Sector(id);
            for (qint64 i = 0; i < FSectorSize / 4; ++i)
                FFat.push_back(U32(s + 4 * i));
        }
        FDirectory = ReadChain(FFat, U32(h + 0x30), -1);
        if (FDirectory.size() < 128)
            Fail(QStringLiteral("the compound file has no directory"));
    }

    // The stream with one of the given names, or an empty array.
    QByteArray Stream(const QString &name, const QString &altName) const
    {
        const qsizetype entries = FDirectory.size() / 128;
        // Entry 0 is the root, whose chain holds the mini stream (see ReadMini).
        for (qsizetype i = 1; i < entries; ++i) {
            const char *e = FDirectory.constData() + i * 128;
            const std::uint16_t bytes = U16(e + 0x40);
            // Type 2 is a stream. The name's length is in bytes and includes the closing null:
            // "Workbook" has 18, and 18 / 2 - 1 gives 8 characters.
            if (e[0x42] != 2 || bytes < 2 || bytes > 64)
                continue;
            const QString entryName = QString::fromUtf16(reinterpret_cast<const char16_t *>(e), bytes / 2 - 1);
            if (entryName.compare(name, Qt::CaseInsensitive) != 0 && entryName.compare(altName, Qt::CaseInsensitive) != 0)
                continue;
            const std::uint32_t start = U32(e + 0x74);
            const qint64 size = U32(e + 0x78);
            // Short streams lie in mini sectors; start is then an index into the mini FAT, not a
            // sector id.
            if (size < FMiniCutoff)
                return ReadMini(start, size);
            return ReadChain(FFat, start, size);
        }
        return {};
    }

private:
    // The header takes the first place, so sector 0 starts one sector size into the file and
    // sector id ends at (id + 2) * FSectorSize. A partial last sector is refused, so callers may
    // read FSectorSize bytes from the result.
    const char *Sector(std::uint32_t id) const
    {
        if (id >= FSectorCount || (static_cast<qint64>(id) + 2) * FSectorSize > FFile.size())
            Fail(QStringLiteral("the compound file is truncated or damaged"));
        return FFile.constData() + (static_cast<qint64>(id) + 1) * FSectorSize;
    }

    // Follows a chain of regular sectors; size -1 reads the whole chain.
    QByteArray ReadChain(const std::vector<std::uint32_t> &fat, std::uint32_t start, qint64 size) const
    {
        QByteArray out;
        std::uint32_t id = start;
        qint64 steps = 0;
        while (id != kEndOfChain && (size < 0 || out.size() < size)) {
            // An id outside the table fails here, and the step count stops a chain that loops.
            if (id >= fat.size() || ++steps > FSectorCount)
                Fail(QStringLiteral("the compound file's sector chain is damaged"));
            out.append(Sector(id), FSectorSize);
            id = fat[id];
        }
        if (size >= 0) {
            if (out.size() < size)
                Fail(QStringLiteral("a stream of the compound file is truncated"));
            // Whole sectors were copied: a size of 5000 takes ten sectors of 512 bytes, 5120 in
            // all, and is cut back here.
            out.truncate(size);
        }
        return out;
    }

    // Mini sectors are pieces of the mini stream and are chained by a table of their own. A stream
    // of 100 bytes takes two of them, 128 bytes, cut back to 100.
    QByteArray ReadMini(std::uint32_t start, qint64 size) const
    {
        const char *h = FFile.constData();
        const char *root = FDirectory.constData();
        const QByteArray miniStream = ReadChain(FFat, U32(root + 0x74), -1);
        const QByteArray miniFatBytes = ReadChain(FFat, U32(h + 0x3C), -1);
        std::vector<std::uint32_t> miniFat(static_cast<std::size_t>(miniFatBytes.size() / 4));
        for (std::size_t i = 0; i < miniFat.size(); ++i)
            miniFat[i] = U32(miniFatBytes.constData() + 4 * i);
        QByteArray out;
        std::uint32_t id = start;
        qint64 steps = 0;
        while (id != kEndOfChain && out.size() < size) {
            // Checked before the copy: the mini sector must lie wholly inside the mini stream. Id
            // 3, for instance, covers bytes 192 to 255.
            if (id >= miniFat.size() || ++steps > static_cast<qint64>(miniFat.size()) ||
                (static_cast<qint64>(id) + 1) * FMiniSectorSize > miniStream.size())
                Fail(QStringLiteral("the compound file's mini stream is damaged"));
            out.append(miniStream.constData() + static_cast<qint64>(id) * FMiniSectorSize, FMiniSectorSize);
            id = miniFat[id];
        }
        if (out.size() < size)
            Fail(QStringLiteral("a stream of the compound file is truncated"));
        out.truncate(size);
        return out;
    }

    // Only a reference, so the array must outlive this object.
    const QByteArray &FFile;
    qint64 FSectorSize = 512;
    qint64 FMiniSectorSize = 64;
    qint64 FMiniCutoff = 4096;
    qint64 FSectorCount = 0;
    std::vector<std::uint32_t> FFat;
    QByteArray FDirectory;
};

// Text of a BIFF8 string without its length field: a flags byte, then 8-bit
// (compressed) or UTF-16 characters, clipped to the bytes available.
QString Biff8Chars(const char *p, qsizetype available, qsizetype count)
{
    if (available < 1)
        return {};
    const bool wide = (p[0] & 0x01) != 0;
    qsizetype offset = 1;
    // Rich-text and phonetic fields come before the characters.
    if (p[0] & 0x08)
        offset += 2;
    if (p[0] & 0x04)
        offset += 4;
    // Half a character is dropped: 10 bytes with an offset of 1 hold at most 4 wide characters.
    const qsizetype maxChars = std::max<qsizetype>(0, (available - offset) / (wide ? 2 : 1));
    count = std::min(count, maxChars);
    if (wide) {
        QString s(count, Qt::Uninitialized);
        for (qsizetype i = 0; i < count; ++i)
            s[i] = QChar(U16(p + offset + 2 * i));
        return s;
    }
    // Compressed characters are UTF-16 units without their zero high byte, which is what Latin-1
    // decoding restores.
    return QString::fromLatin1(p + offset, count);
}

} // namespace

TBiffScan ScanBiffWorkbook(const QByteArray &file)
{
    TBiffScan scan;
    static const char kSignature[8] = {char(0xD0), char(0xCF), 0x11, char(0xE0), char(0xA1), char(0xB1), 0x1A, char(0xE1)};
    if (file.size() < 512 || std::memcmp(file.constData(), kSignature, 8) != 0)
        return scan;  // an older BIFF file, or no workbook at all
    const TCompoundFile compound(file);
    const QByteArray stream = compound.Stream(QStringLiteral("Workbook"), QStringLiteral("Book"));
    if (stream.isEmpty())
        return scan;
    scan.Valid = true;

    const char *data = stream.constData();
    const qsizetype size = stream.size();
    bool biff8 = true;
    std::vector<std::uint32_t> sheetOffsets;
    std::vector<QString> sheetNames;
    qsizetype pos = 0;
    bool first = true;
    // Workbook globals.
    while (pos + 4 <= size) {
        // A record is a 16-bit type, a 16-bit length and the body. The length is checked against
        // the stream before the body is read, and pos moves on first, so a record of no interest
        // needs no branch.
        const std::uint16_t type = U16(data + pos);
        const std::uint16_t length = U16(data + pos + 2);
        const char *body = data + pos + 4;
        if (pos + 4 + length > size)
            Fail(QStringLiteral("a record of the workbook runs past its end"));
        pos += 4 + length;
        if (first) {
            if (type != 0x0809 || length < 2)
                Fail(QStringLiteral("the workbook does not start with a BOF record"));
            // The version in the BOF record decides how sheet names and formula texts are decoded
            // below.
            biff8 = U16(body) >= 0x0600;
            first = false;
        } else if (type == 0x000A) {
            break;
        } else if (type == 0x003D && length >= 12) {
            scan.ActiveSheetIndex = U16(body + 10);
        } else if (type == 0x0085 && length >= 8) {
            // The offset counts from the start of the stream and is where the second pass begins.
            // Offsets and names grow together, so one index serves both.
            sheetOffsets.push_back(U32(body));
            const qsizetype count = static_cast<unsigned char>(body[6]);
            sheetNames.push_back(biff8 ? Biff8Chars(body + 7, length - 7, count)
                                       : DecodeWindows1252(body + 7, std::min<qsizetype>(count, length - 7)));
        }
    }
    // An index without a sheet falls back to the first one.
    if (scan.ActiveSheetIndex < 0 || static_cast<std::size_t>(scan.ActiveSheetIndex) >= sheetOffsets.size())
        scan.ActiveSheetIndex = 0;
    if (sheetOffsets.empty())
        return scan;
    scan.ActiveSheetName = sheetNames[static_cast<std::size_t>(scan.ActiveSheetIndex)];

    // Formula results of the active sheet.
    pos = sheetOffsets[static_cast<std::size_t>(scan.ActiveSheetIndex)];
    // The cell of a text formula whose text is still to come, -1 for none. It is remembered
    // because other records may stand between the two.
    int pendingRow = -1;
    int pendingCol = -1;
    while (pos + 4 <= size) {
        const std::uint16_t type = U16(data + pos);
        const std::uint16_t length = U16(data + pos + 2);
        const char *body = data + pos + 4;
        if (pos + 4 + length > size)
            Fail(QStringLiteral("a record of the workbook runs past its end"));
        pos += 4 + length;
        if (type == 0x000A)
            break;
        if (type == 0x0006 && length >= 14) {
            // Drops a text that never came, so that a later STRING record does not land in the
            // wrong cell.
            pendingRow = -1;
            const int row = U16(body);
            const int col = U16(body + 2);
            const char *result = body + 6;
            // The result fills 8 bytes. 0xFFFF in the last two marks a result that is no number;
            // as a double those bits would be a NaN, so no finite number is mistaken for it.
            if (U16(result + 6) != 0xFFFF) {
                double value;
                std::memcpy(&value, result, 8);
                scan.Formulas.push_back({row, col, TCell::FromNumber(value)});
            } else {
                switch (static_cast<unsigned char>(result[0])) {
                case 0:  // text in the following STRING record
                    pendingRow = row;
                    pendingCol = col;
                    break;
                case 1:
                    scan.Formulas.push_back({row, col, TCell::FromText(result[2] ? QStringLiteral("TRUE") : QStringLiteral("FALSE"))});
                    break;
                case 2: {
                    static const struct {
                        unsigned char code;
                        const char *text;
                    } kErrors[] = {{0x00, "#NULL!"}, {0x07, "#DIV/0!"}, {0x0F, "#VALUE!"}, {0x17, "#REF!"},
                                   {0x1D, "#NAME?"}, {0x24, "#NUM!"},   {0x2A, "#N/A"}};
                    // Stays when the code is not in the table.
                    QString text = QStringLiteral("#ERROR");
                    for (const auto &e : kErrors)
                        if (e.code == static_cast<unsigned char>(result[2]))
                            text = QString::fromLatin1(e.text);
                    scan.Formulas.push_back({row, col, TCell::FromText(text)});
                    break;
                }
                default:  // an empty text
                    // Nothing is stored, so the cell gets no entry in Formulas.
                    break;
                }
            }
        } else if (type == 0x0207 && pendingRow >= 0 && length >= 2) {
            const qsizetype count = U16(body);
            const QString text = biff8 ? Biff8Chars(body + 2, length - 2, count)
                                       : DecodeWindows1252(body + 2, std::min<qsizetype>(count, length - 2));
            scan.Formulas.push_back({pendingRow, pendingCol, TCell::FromText(text)});
            // One text belongs to one formula; a further STRING record is ignored until the next
            // text formula.
            pendingRow = -1;
        }
    }
    return scan;
}
