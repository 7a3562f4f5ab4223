/*
 * Turns the bytes of a compound-file workbook into a TTable in stages, each using the result of
 * the one before. TCompoundFile rebuilds the workbook stream from its sectors, ReadGlobals
 * collects what the cells depend on (text version, date system, shared strings, date formats,
 * sheet offsets), ReadSheetCells decodes one sheet into placed cells, and BuildTable sorts them
 * and fills the gaps. The globals must come first, since a cell may hold only an index into the
 * shared strings or formats. Records and text pieces point into the stream instead of copying it,
 * so the stream has to outlive them.
 */
#include "platform/xls_reader.h"

#include "platform/cp1252.h"

#include <QHash>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Throws only the bare reason, without the file name. As it never returns, functions with a result
// can call it in a check and need no value to return after it.
[[noreturn]] void Fail(const QString &reason) { throw ETableReadError(reason); }

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
// Sector numbers above this are markers, not places in the file, so one comparison stops a chain
// at the end mark and at a free mark alike.
constexpr std::uint32_t kMaxRegSector = 0xFFFFFFFA;
constexpr double k1904Offset = 1462;  // days from 1899-12-30 to 1904-01-01

// Little-endian read that needs no alignment: the bytes 34 12 give 0x1234. The bytes are taken as
// unsigned, because a signed char of 0x80 or more would spread its sign over the high byte. The
// caller checks that two bytes are there.
std::uint16_t U16(const char *p)
{
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}
std::uint32_t U32(const char *p)
{
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    // Each byte is widened before the shift; as an int, a top byte of 0x80 or more shifted by 24
    // would run into the sign bit.
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

// A compound file (the container of BIFF5/8 workbooks) held in memory.
class TCompoundFile {
public:
    // Reads header fields up to offset 0x4C + 4 * 109 = 512 without a length check, so the caller
    // must pass at least 512 bytes. The order matters: sector size, then sector count, then the
    // FAT, then the directory, as each step needs the ones before it.
    explicit TCompoundFile(const QByteArray &file) : FFile(file)
    {
        const char *h = FFile.constData();
        const std::uint16_t shift = U16(h + 0x1E);
        if (shift != 9 && shift != 12)
            Fail(QStringLiteral("the compound file has an invalid sector size"));
        FSectorSize = qint64(1) << shift;
        // Both shifts are checked before they are used in a shift.
        if (U16(h + 0x20) != 6)
            Fail(QStringLiteral("the compound file has an invalid mini sector size"));
        FMiniSectorSize = 64;
        FMiniCutoff = U32(h + 0x38);
        // Sectors after the header, which takes one sector itself, with a partial last one
        // counted. With 512-byte sectors, 1536 bytes give 1535 / 512 = 2 and a bare header of 512
        // bytes gives 0. The count is an upper limit for ids and chain lengths; Sector still
        // refuses a sector that is not fully there.
        FSectorCount = (FFile.size() - FSectorSize + FSectorSize - 1) / FSectorSize;
        if (FSectorCount <= 0)
            Fail(QStringLiteral("the compound file is truncated"));

        // FAT sectors: 109 in the header, the rest in the DIFAT chain.
        const std::uint32_t fatSectors = U32(h + 0x2C);
        // Bounds the stated count by the real file size before it steers the loops and the reserve
        // below.
        if (fatSectors > FSectorCount)
            Fail(QStringLiteral("the compound file claims more allocation sectors than it has"));
        std::vector<std::uint32_t> fatIds;
        for (int i = 0; i < 109 && fatIds.size() < fatSectors; ++i)
            fatIds.push_back(U32(h + 0x4C + 4 * i));
        std::uint32_t difat = U32(h + 0x44);
        qint64 steps = 0;
        while (fatIds.size() < fatSectors && difat <= kMaxRegSector) {
            // A chain without a loop cannot have more links than the file has sectors, so a higher
            // count proves that it returns to itself.
            if (++steps > FSectorCount)
                Fail(QStringLiteral("the compound file's allocation chain loops"));
            const char *s = Sector(difat);
            // The last four bytes of each DIFAT sector link to the next one, which leaves 512 / 4
            // - 1 = 127 ids in a sector of 512 bytes.
            const qint64 perSector = FSectorSize / 4 - 1;
            for (qint64 i = 0; i < perSector && fatIds.size() < fatSectors; ++i)
                fatIds.push_back(U32(s + 4 * i));
            difat = U32(s + FSectorSize - 4);
        }
        FFat.reserve(fatIds.size() * static_cast<std::size_t>(FSectorSize / 4));
        // The ids must be taken in their listed order: the entry for sector n is found by position
        // alone, so a swapped FAT sector would shift every chain that passes through it.
        for (std::uint32_t id : fatIds) {
            const char *s = Sector(id);
            for (qint64 i = 0; i < FSectorSize / 4; ++i)
                FFat.push_back(U32(s + 4 * i));
        }
        // The directory's length is not known here, so its chain is followed to the end mark. This
        // works only once FFat is complete.
        FDirectory = ReadChain(FFat, U32(h + 0x30), -1);
        // At least one 128-byte entry must exist, because ReadMini reads the root entry at the
        // start of the directory without checking again.
        if (FDirectory.size() < 128)
            Fail(QStringLiteral("the compound file has no directory"));
    }

    // The stream with one of the given names, or an empty array.
    QByteArray Stream(const QString &name, const QString &altName) const
    {
        const qsizetype entries = FDirectory.size() / 128;
        // Entry 0 is the root, which describes the mini stream and is no candidate. The entries
        // are walked in stored order without using their tree links, and the first match of either
        // name wins.
        for (qsizetype i = 1; i < entries; ++i) {
            const char *e = FDirectory.constData() + i * 128;
            const std::uint16_t bytes = U16(e + 0x40);
            if (e[0x42] != 2 || bytes < 2 || bytes > 64)
                continue;
            // The stored length is in bytes and includes the terminating zero: "Workbook" has 18,
            // and 18 / 2 - 1 = 8 characters. The check above keeps the length within 2 to 64, so
            // the count is not negative and the name stays inside its field.
            const QString entryName = QString::fromUtf16(reinterpret_cast<const char16_t *>(e), bytes / 2 - 1);
            if (entryName.compare(name, Qt::CaseInsensitive) != 0 && entryName.compare(altName, Qt::CaseInsensitive) != 0)
                continue;
            const std::uint32_t start = U32(e + 0x74);
            const qint64 size = U32(e + 0x78);
            // Small streams lie in the mini stream, and their start is a mini sector number.
            // Choosing the wrong reader would follow the number in the wrong table. A stream
            // exactly as long as the cutoff is a regular one.
            if (size < FMiniCutoff)
                return ReadMini(start, size);
            return ReadChain(FFat, start, size);
        }
        return {};
    }

private:
    const char *Sector(std::uint32_t id) const
    {
        // Sector 0 follows the header, so sector id ends at (id + 2) * FSectorSize: with 512-byte
        // sectors, id 1 needs a file of 1536 bytes. The id is widened first so that the product
        // cannot wrap around.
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
        // With a known size the walk stops once enough bytes are there, so links behind the needed
        // part are not looked at. A start equal to the end mark gives an empty array, which is an
        // error only when a size above 0 was asked for.
        while (id != kEndOfChain && (size < 0 || out.size() < size)) {
            // The range check also catches free and other marker values, which are far larger than
            // the table; the step count catches loops.
            if (id >= fat.size() || ++steps > FSectorCount)
                Fail(QStringLiteral("the compound file's sector chain is damaged"));
            out.append(Sector(id), FSectorSize);
            id = fat[id];
        }
        if (size >= 0) {
            if (out.size() < size)
                Fail(QStringLiteral("a stream of the compound file is truncated"));
            out.truncate(size);
        }
        return out;
    }

    // Reads a small stream out of the mini stream, which is itself a regular chain that starts at
    // the root entry's sector. The mini FAT links its 64-byte pieces as the FAT links sectors. A
    // stream of 130 bytes takes three pieces, 192 bytes, and is then cut to 130.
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
            // The id must fit both the mini FAT and the mini stream, since the two are read from
            // separate chains and their lengths need not agree.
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

    // Only a reference: the array given to the constructor must live as long as this object.
    // Streams are returned as arrays of their own.
    const QByteArray &FFile;
    qint64 FSectorSize = 512;
    qint64 FMiniSectorSize = 64;
    qint64 FMiniCutoff = 4096;
    qint64 FSectorCount = 0;
    // Indexed by sector number; the value is the number of the next sector in the same chain, or
    // kEndOfChain.
    std::vector<std::uint32_t> FFat;
    QByteArray FDirectory;
};

// BIFF record types read here.
enum : std::uint16_t {
    rtFormula = 0x0006,
    rtEof = 0x000A,
    rtDateMode = 0x0022,
    rtContinue = 0x003C,
    rtWindow1 = 0x003D,
    rtBoundSheet = 0x0085,
    rtMulRk = 0x00BD,
    rtRString = 0x00D6,
    rtXf = 0x00E0,
    rtSst = 0x00FC,
    rtLabelSst = 0x00FD,
    rtNumber = 0x0203,
    rtLabel = 0x0204,
    rtBoolErr = 0x0205,
    rtString = 0x0207,
    rtRk = 0x027E,
    rtFormat = 0x041E,
    rtBof = 0x0809,
};

// Body points into the stream given to TRecordReader and is valid only while that stream exists
// unchanged.
struct TRecord {
    std::uint16_t Type = 0;
    const char *Body = nullptr;
    qsizetype Length = 0;
};

// Walks the records of the workbook stream from a position.
class TRecordReader {
public:
    TRecordReader(const QByteArray &stream, qsizetype pos) : FData(stream.constData()), FSize(stream.size()), FPos(pos) {}

    // The next record; false at the end of the stream.
    bool Next(TRecord &r)
    {
        // A start position behind the end also lands here, so a bad sheet offset gives false on
        // the first call and the caller reports the missing BOF.
        if (FPos < 0 || FPos + 4 > FSize)
            return false;
        r.Type = U16(FData + FPos);
        r.Length = U16(FData + FPos + 2);
        if (FPos + 4 + r.Length > FSize)
            Fail(QStringLiteral("a record of the workbook runs past its end"));
        r.Body = FData + FPos + 4;
        FPos += 4 + r.Length;
        return true;
    }

private:
    const char *FData;
    qsizetype FSize;
    qsizetype FPos;
};

// Reads values that may run on from one record into the CONTINUE records
// after it (the shared strings). Every read checks the bytes left; a text
// that runs into the next record starts there with a new flags byte.
class TPieceReader {
public:
    void Add(const char *data, qsizetype size) { FPieces.emplace_back(data, size); }
    bool AtEnd()
    {
        SkipEmpty();
        return FPiece >= FPieces.size();
    }
    unsigned char Byte()
    {
        SkipEmpty();
        if (FPiece >= FPieces.size())
            Fail(QStringLiteral("a text of the workbook runs past its record"));
        // The offset may be left at the end of the piece; moving on is put off until the next
        // read. Biff8Text depends on this to notice that a record has just ended.
        return static_cast<unsigned char>(FPieces[FPiece].first[FOffset++]);
    }
    std::uint16_t Word()
    {
        // The low byte is read in a statement of its own, because C++ does not fix which operand
        // of | is evaluated first.
        const unsigned lo = Byte();
        return static_cast<std::uint16_t>(lo | (Byte() << 8));
    }
    std::uint32_t Long()
    {
        const std::uint32_t lo = Word();
        return lo | (static_cast<std::uint32_t>(Word()) << 16);
    }
    void Skip(qint64 count)
    {
        while (count > 0) {
            SkipEmpty();
            if (FPiece >= FPieces.size())
                Fail(QStringLiteral("a text of the workbook runs past its record"));
            const qint64 step = std::min<qint64>(count, FPieces[FPiece].second - FOffset);
            FOffset += step;
            count -= step;
        }
    }
    // A BIFF8 text of `count` characters: a flags byte, the counts of rich
    // text runs and phonetic bytes when flagged, the characters, then the
    // runs and phonetic bytes, which are skipped.
    QString Biff8Text(qsizetype count)
    {
        unsigned char flags = Byte();
        const std::uint16_t runs = (flags & 0x08) ? Word() : 0;
        const std::uint32_t phonetic = (flags & 0x04) ? Long() : 0;
        QString text;
        text.reserve(count);
        for (qsizetype i = 0; i < count; ++i) {
            // The boundary is tested before each character, since the width can change there. If a
            // record ends after 4 of 10 two-byte characters and the next one starts with flags 0,
            // the other 6 are read as single bytes. Byte() alone would step over the boundary and
            // take the flags for a character.
            if (FPiece < FPieces.size() && FOffset == FPieces[FPiece].second) {
                // The characters go on in the next record, which repeats the flags.
                ++FPiece;
                FOffset = 0;
                flags = Byte();
            }
            text.append(QChar((flags & 0x01) ? Word() : Byte()));
        }
        // A formatting run takes 4 bytes, so 2 runs and 10 phonetic bytes skip 18. Without this
        // the next shared string would start in the wrong place. Skip crosses records without
        // expecting a flags byte.
        Skip(4 * qint64(runs) + phonetic);
        return text;
    }

private:
    void SkipEmpty()
    {
        while (FPiece < FPieces.size() && FOffset >= FPieces[FPiece].second) {
            ++FPiece;
            FOffset = 0;
        }
    }
    std::vector<std::pair<const char *, qsizetype>> FPieces;
    std::size_t FPiece = 0;
    qsizetype FOffset = 0;
};

// A text with a 16-bit length in one record (LABEL, STRING, FORMAT):
// BIFF8 texts have a flags byte, BIFF5 texts are Windows-1252 bytes.
QString RecordText(const char *p, qsizetype available, bool biff8, bool byteLength = false)
{
    TPieceReader reader;
    reader.Add(p, available);
    // The reader checks that the length field itself is there; Biff8Text then checks each further
    // byte, while the BIFF5 branch compares the whole count with what remains.
    const qsizetype count = byteLength ? reader.Byte() : reader.Word();
    const qsizetype start = byteLength ? 1 : 2;
    if (biff8)
        return reader.Biff8Text(count);
    if (count > available - start)
        Fail(QStringLiteral("a text of the workbook runs past its record"));
    return DecodeWindows1252(p + start, count);
}

// Unpacks a number held in 32 bits. Bit 1 selects a signed 30-bit integer, otherwise the value is
// the upper half of a double whose lower half is zero; bit 0 divides by 100. So 0x134B is 1234
// with both bits set, giving 12.34, and 0x3FF00000 is 1.0. The cast to a signed type before the
// shift keeps negative integers negative.
double RkNumber(std::uint32_t rk)
{
    double value;
    if (rk & 0x02) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

QString ErrorText(unsigned char code)
{
    static const struct {
        unsigned char code;
        const char *text;
    } kErrors[] = {{0x00, "#NULL!"}, {0x07, "#DIV/0!"}, {0x0F, "#VALUE!"}, {0x17, "#REF!"},
                   {0x1D, "#NAME?"}, {0x24, "#NUM!"},   {0x2A, "#N/A"}};
    for (const auto &e : kErrors)
        if (e.code == code)
            return QString::fromLatin1(e.text);
    // An unknown code still gives a visible text, so the cell is neither lost nor a reason to
    // refuse the workbook.
    return QStringLiteral("#ERROR");
}

QString BoolText(bool value) { return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

struct TSheetEntry {
    // Position of the sheet's BOF record in the workbook stream, not in the file.
    std::uint32_t Offset;
    bool IsWorksheet;
};

// What the workbook globals tell about the cells.
struct TGlobals {
    bool Biff8 = true;
    bool Date1904 = false;
    std::vector<QString> SharedStrings;
    std::vector<bool> XfIsDate;  // per cell format (XF index)
    // Chart and other sheets are listed too, because ActiveTab counts them; leaving them out would
    // make it point at the wrong sheet.
    std::vector<TSheetEntry> Sheets;
    int ActiveTab = 0;
};

// Reads the records up to the first EOF, where the globals end. The strings and date flags are
// worked out after the loop: a shared string can run on through later records, and a cell format
// can name a number format without depending on which record came first.
TGlobals ReadGlobals(const QByteArray &stream)
{
    TGlobals g;
    TRecordReader records(stream, 0);
    TRecord r;
    if (!records.Next(r) || r.Type != rtBof || r.Length < 2)
        Fail(QStringLiteral("the workbook does not start with a BOF record"));
    const std::uint16_t version = U16(r.Body);
    if (version != 0x0500 && version != 0x0600)
        Fail(QStringLiteral("the workbook is neither an Excel 5 nor an Excel 97 to 2003 workbook"));
    g.Biff8 = version == 0x0600;

    std::vector<std::uint16_t> xfFormats;
    QHash<int, bool> customIsDate;
    TPieceReader sst;
    bool inSst = false;
    bool sstSeen = false;
    std::uint32_t sstUnique = 0;
    while (records.Next(r) && r.Type != rtEof) {
        // A CONTINUE record belongs to the strings only when it follows their record or another of
        // its continuations. After any other record it carries that record's data and is passed
        // over.
        if (r.Type == rtContinue && inSst) {
            sst.Add(r.Body, r.Length);
            continue;
        }
        inSst = false;
        switch (r.Type) {
        case rtDateMode:
            if (r.Length >= 2)
                g.Date1904 = U16(r.Body) == 1;
            break;
        case rtWindow1:
            if (r.Length >= 12)
                g.ActiveTab = U16(r.Body + 10);
            break;
        case rtFormat:
            // BIFF5 stores the length of a format code in one byte, BIFF8 in two, hence the last
            // argument.
            if (r.Length >= 3)
                customIsDate.insert(U16(r.Body), IsDateFormatCode(RecordText(r.Body + 2, r.Length - 2, g.Biff8, !g.Biff8)));
            break;
        case rtXf:
            if (r.Length >= 4)
                xfFormats.push_back(U16(r.Body + 2));
            break;
        case rtBoundSheet:
            if (r.Length >= 6)
                g.Sheets.push_back({U32(r.Body), static_cast<unsigned char>(r.Body[5]) == 0});
            break;
        case rtSst:
            // The record opens with two 4-byte counts, of which the second is the number of
            // distinct strings. Only the first such record is used, so that the count and the
            // pieces belong together.
            if (g.Biff8 && !sstSeen && r.Length >= 8) {
                sstUnique = U32(r.Body + 4);
                sst.Add(r.Body + 8, r.Length - 8);
                inSst = sstSeen = true;
            }
            break;
        default:
            break;
        }
    }

    // The shared strings: the stated count is only an upper bound, so that a
    // damaged count cannot reserve memory; each text takes at least 3 bytes.
    while (g.SharedStrings.size() < sstUnique && !sst.AtEnd()) {
        const qsizetype count = sst.Word();
        g.SharedStrings.push_back(sst.Biff8Text(count));
    }
    // A format defined in the workbook takes precedence over the built-in meaning of the same
    // number. One flag per XF record, in file order, keeps the index that cells use.
    for (std::uint16_t format : xfFormats)
        g.XfIsDate.push_back(customIsDate.contains(format) ? customIsDate.value(format) : IsBuiltInDateFormat(format));
    return g;
}

struct TPlacedCell {
    std::uint32_t Row;
    std::uint32_t Col;
    TCell Value;
};

// The cells of the sheet whose BOF record is at `offset`, in file order.
std::vector<TPlacedCell> ReadSheetCells(const QByteArray &stream, const TGlobals &g, std::uint32_t offset)
{
    TRecordReader records(stream, offset);
    TRecord r;
    if (!records.Next(r) || r.Type != rtBof)
        Fail(QStringLiteral("the sheet does not start with a BOF record"));
    std::vector<TPlacedCell> cells;
    const auto numberCell = [&](std::uint16_t xf, double value) {
        const bool isDate = xf < g.XfIsDate.size() && g.XfIsDate[xf];
        // Only dates are moved to the 1900 system: in a 1904 workbook a date stored as 1 becomes
        // 1463, while a plain number 1 stays 1.
        return TCell::FromNumber(isDate && g.Date1904 ? value + k1904Offset : value, isDate);
    };
    const auto add = [&](std::uint32_t row, std::uint32_t col, TCell cell) {
        if (cell.IsEmpty())
            return;
        // Checked before the cell is stored, so that the list cannot grow past the limit.
        if (static_cast<std::int64_t>(cells.size()) >= TTable::MaxCells)
            Fail(QStringLiteral("the sheet has more than %1 cells").arg(TTable::MaxCells));
        cells.push_back({row, col, std::move(cell)});
    };
    int depth = 1;  // charts embedded in the sheet bring their own BOF .. EOF
    std::uint32_t pendingRow = 0;
    std::uint32_t pendingCol = 0;
    bool pendingText = false;  // a formula whose text result follows in a STRING record
    while (depth > 0 && records.Next(r)) {
        const char *b = r.Body;
        const qsizetype n = r.Length;
        if (r.Type == rtBof) {
            ++depth;
            continue;
        }
        if (r.Type == rtEof) {
            --depth;
            continue;
        }
        // Records of an embedded chart are passed over, or its numbers would land among the cells
        // of the sheet.
        if (depth != 1)
            continue;
        if (r.Type != rtString)
            pendingText = false;
        switch (r.Type) {
        case rtNumber:
            if (n >= 14) {
                double value;
                // The body can start at any address, so the double is copied rather than read
                // through a cast pointer.
                std::memcpy(&value, b + 6, sizeof value);
                add(U16(b), U16(b + 2), numberCell(U16(b + 4), value));
            }
            break;
        case rtRk:
            if (n >= 10)
                add(U16(b), U16(b + 2), numberCell(U16(b + 4), RkNumber(U32(b + 6))));
            break;
        case rtMulRk:
            // The row and first column take 4 bytes, each cell 6 (format and RK value), and the
            // last column 2 at the end. A body of 24 bytes holds 3 cells: for i = 2, 4 + 18 = 22
            // still fits 24 - 2. The lengths are signed, so a body that is too short gives no
            // cells.
            for (qsizetype i = 0; 4 + 6 * (i + 1) <= n - 2; ++i)
                add(U16(b), U16(b + 2) + std::uint32_t(i), numberCell(U16(b + 4 + 6 * i), RkNumber(U32(b + 6 + 6 * i))));
            break;
        case rtLabelSst:
            if (n >= 10) {
                const std::uint32_t index = U32(b + 6);
                // The string list may be shorter than its stated count, so each index is checked
                // against the strings that were really read.
                if (index >= g.SharedStrings.size())
                    Fail(QStringLiteral("a cell refers to shared string %1, which does not exist").arg(index));
                add(U16(b), U16(b + 2), TCell::FromText(g.SharedStrings[index]));
            }
            break;
        case rtLabel:
        case rtRString:
            if (n >= 8)
                add(U16(b), U16(b + 2), TCell::FromText(RecordText(b + 6, n - 6, g.Biff8)));
            break;
        case rtBoolErr:
            // Byte 7 tells whether byte 6 is an error code or a Boolean.
            if (n >= 8)
                add(U16(b), U16(b + 2), TCell::FromText(b[7] ? ErrorText(static_cast<unsigned char>(b[6])) : BoolText(b[6] != 0)));
            break;
        case rtFormula:
            if (n >= 14) {
                // The cached result: a double, or a marker 0xFFFF in its top
                // bytes with the kind of result in its first byte.
                const std::uint32_t row = U16(b);
                const std::uint32_t col = U16(b + 2);
                const char *result = b + 6;
                // A double with these top bytes is not a number, so no ordinary result can be
                // mistaken for the marker. Kinds other than 0, 1 and 2 add no cell.
                if (U16(result + 6) != 0xFFFF) {
                    double value;
                    std::memcpy(&value, result, sizeof value);
                    add(row, col, numberCell(U16(b + 4), value));
                } else if (result[0] == 0) {
                    pendingRow = row;
                    pendingCol = col;
                    pendingText = true;
                } else if (result[0] == 1) {
                    add(row, col, TCell::FromText(BoolText(result[2] != 0)));
                } else if (result[0] == 2) {
                    add(row, col, TCell::FromText(ErrorText(static_cast<unsigned char>(result[2]))));
                }
            }
            break;
        case rtString:
            if (pendingText && n >= 2)
                add(pendingRow, pendingCol, TCell::FromText(RecordText(b, n, g.Biff8)));
            pendingText = false;
            break;
        default:
            break;
        }
    }
    return cells;
}

// The table of the cells: rows and columns from the first, gaps empty, each
// row up to its last cell; a later cell at the same place replaces an earlier.
TTable BuildTable(std::vector<TPlacedCell> &cells, qint64 fileSize)
{
    // The sort must be stable: cells at the same place stay in file order, and the loop below
    // relies on this to keep the last of them.
    std::stable_sort(cells.begin(), cells.end(), [](const TPlacedCell &a, const TPlacedCell &b) {
        return a.Row != b.Row ? a.Row < b.Row : a.Col < b.Col;
    });
    // Gaps become empty cells; a few cells far apart must not make a table
    // far larger than the file.
    qint64 places = 0;
    // Adds up the width of each used row, taken from its last cell. Cells at (0,0), (0,4) and
    // (2,1) count 5 + 2 = 7 places; the empty row 1 counts none. This runs before the table is
    // built, so an excessive span costs no memory.
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (i + 1 == cells.size() || cells[i + 1].Row != cells[i].Row)
            places += qint64(cells[i].Col) + 1;
    // Up to 16 KiB of file the limit is 1048576 places, from there 64 per byte of the file, and in
    // no case more than TTable::MaxCells.
    const qint64 allowed = std::min<qint64>(TTable::MaxCells, std::max<qint64>(qint64(1) << 20, 64 * fileSize));
    if (places > allowed)
        Fail(QStringLiteral("the sheet spans %1 cells, more than can be read").arg(places));
    TTable table;
    std::uint32_t nextRow = 0;
    for (std::size_t i = 0; i < cells.size();) {
        const std::uint32_t row = cells[i].Row;
        // Also adds the rows skipped since the last used one: with cells in rows 0 and 3, rows 1
        // and 2 are added empty. Row numbers come from 16-bit fields, so there are at most 65536.
        for (; nextRow <= row; ++nextRow)
            table.AddRow();
        std::uint32_t nextCol = 0;
        for (; i < cells.size() && cells[i].Row == row; ++i) {
            // An earlier cell at the same place is skipped without moving nextCol. For columns 1,
            // 1 and 3 the row becomes empty, the second value, empty, the last value.
            if (i + 1 < cells.size() && cells[i + 1].Row == row && cells[i + 1].Col == cells[i].Col)
                continue;
            for (; nextCol < cells[i].Col; ++nextCol)
                table.AddCell(TCell());
            table.AddCell(cells[i].Value);
            ++nextCol;
        }
    }
    return table;
}

TTable ReadWorkbook(const QByteArray &file)
{
    static const char kSignature[8] = {char(0xD0), char(0xCF), 0x11, char(0xE0), char(0xA1), char(0xB1), 0x1A, char(0xE1)};
    // The length test protects the comparison and also meets the 512 bytes that the TCompoundFile
    // constructor needs.
    if (file.size() < 512 || std::memcmp(file.constData(), kSignature, 8) != 0)
        Fail(QStringLiteral("the file is not an Excel workbook"));
    const TCompoundFile compound(file);
    const QByteArray stream = compound.Stream(QStringLiteral("Workbook"), QStringLiteral("Book"));
    if (stream.isEmpty())
        Fail(QStringLiteral("the file holds no workbook"));
    const TGlobals g = ReadGlobals(stream);

    // The active tab when it is a worksheet, else the first worksheet.
    std::size_t sheet = static_cast<std::size_t>(g.ActiveTab);
    // The tab number comes from the file and may lie outside the list, so the range is tested
    // before the entry is used. The same holds for the search, which ends at the list's size when
    // there is no worksheet.
    if (sheet >= g.Sheets.size() || !g.Sheets[sheet].IsWorksheet) {
        sheet = 0;
        while (sheet < g.Sheets.size() && !g.Sheets[sheet].IsWorksheet)
            ++sheet;
    }
    if (sheet >= g.Sheets.size())
        Fail(QStringLiteral("the workbook holds no worksheet that can be read"));
    std::vector<TPlacedCell> cells = ReadSheetCells(stream, g, g.Sheets[sheet].Offset);
    return BuildTable(cells, file.size());
}

} // namespace

// ReadWorkbook sees only the bytes; the name for messages goes to ReadSpreadsheetData alone.
TTable ReadXlsData(const QByteArray &data, const QString &fileName)
{
    return ReadSpreadsheetData(data, fileName, ReadWorkbook);
}

// Hands over ReadXlsData as the parser, so a workbook from disk and one from memory are decoded by
// the same code.
TTable ReadXlsFile(const QString &fileName)
{
    return ReadSpreadsheetFile(fileName, MaxXlsFileSize, ReadXlsData);
}
