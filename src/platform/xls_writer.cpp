#include "platform/xls_writer.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/exceptions.h"
#include "platform/save_file.h"

namespace {

// --- Little-endian bytes ------------------------------------------------------

void Put16(QByteArray &b, std::uint16_t v)
{
    char bytes[2];
    qToLittleEndian(v, bytes);
    b.append(bytes, 2);
}

void Put32(QByteArray &b, std::uint32_t v)
{
    char bytes[4];
    qToLittleEndian(v, bytes);
    b.append(bytes, 4);
}

void PutDouble(QByteArray &b, double v)
{
    char bytes[8];
    qToLittleEndian(v, bytes);
    b.append(bytes, 8);
}

void Patch32(QByteArray &b, qsizetype at, std::uint32_t v) { qToLittleEndian(v, b.data() + at); }

void PutUtf16(QByteArray &b, QStringView s)
{
    for (QChar ch : s)
        Put16(b, ch.unicode());
}

// --- BIFF8 records --------------------------------------------------------------

// Largest body of one record; longer data continues in CONTINUE records.
constexpr qsizetype MaxRecordData = 8224;
// Longest text of one cell: libfreexl, which reads our workbooks back, reads
// no string that runs across more than two records, and a string that starts
// a record holds 8221 characters in two.
constexpr qsizetype MaxCellText = 8000;

enum : std::uint16_t {
    rtEOF = 0x000A,
    rtDateMode = 0x0022,
    rtContinue = 0x003C,
    rtWindow1 = 0x003D,
    rtCodePage = 0x0042,
    rtFont = 0x0031,
    rtColInfo = 0x007D,
    rtBoundSheet = 0x0085,
    rtExtSst = 0x00FF,
    rtXF = 0x00E0,
    rtSst = 0x00FC,
    rtLabelSst = 0x00FD,
    rtDimensions = 0x0200,
    rtNumber = 0x0203,
    rtWindow2 = 0x023E,
    rtStyle = 0x0293,
    rtBOF = 0x0809,
};

// XF indices: 15 style XFs come first, then the two cell XFs.
constexpr std::uint16_t XfNormal = 15;
constexpr std::uint16_t XfBold = 16;
// Font indices: 0..3 are the four standard fonts, index 4 does not exist,
// the fifth font record is index 5.
constexpr std::uint16_t FontBold = 5;

void Record(QByteArray &stream, std::uint16_t type, const QByteArray &body)
{
    Put16(stream, type);
    Put16(stream, static_cast<std::uint16_t>(body.size()));
    stream.append(body);
}

void BOF(QByteArray &stream, std::uint16_t kind)
{
    QByteArray b;
    Put16(b, 0x0600);  // BIFF8
    Put16(b, kind);    // 0x0005 workbook globals, 0x0010 worksheet
    Put16(b, 0x0DBB);  // build
    Put16(b, 0x07CC);  // year
    Put32(b, 0);       // file history
    Put32(b, 0x0006);  // lowest version that reads the file
    Record(stream, rtBOF, b);
}

void Font(QByteArray &stream, bool bold)
{
    QByteArray b;
    Put16(b, 200);               // 10 points in twips
    Put16(b, 0);                 // no italic, strike-out …
    Put16(b, 0x7FFF);            // automatic colour
    Put16(b, bold ? 700 : 400);  // weight
    Put16(b, 0);                 // no super- or subscript
    b.append(char(0));           // no underline
    b.append(char(2));           // family: swiss
    b.append(char(0));           // character set
    b.append(char(0));
    const QString name = QStringLiteral("Arial");
    b.append(char(name.size()));
    b.append(char(1));  // UTF-16 characters
    PutUtf16(b, name);
    Record(stream, rtFont, b);
}

void XF(QByteArray &stream, std::uint16_t font, bool style)
{
    QByteArray b;
    Put16(b, font);
    Put16(b, 0);                         // format "General"
    Put16(b, style ? 0xFFF5 : 0x0001);   // style XF (locked, no parent) or cell XF of style 0
    b.append(char(0x20));                // aligned to the bottom
    b.append(char(0));                   // no rotation
    b.append(char(0));                   // no indent
    b.append(char(style ? 0x00 : 0xF8)); // a cell XF uses its own attributes
    Put32(b, 0);                         // no borders
    Put32(b, 0);
    Put16(b, 0x20C0);                    // default pattern colours
    Record(stream, rtXF, b);
}

// The shared strings with CONTINUE records where a record is full, and the
// EXTSST index that points at every dsst-th string.
void SharedStrings(QByteArray &stream, const std::vector<QString> &strings, std::uint32_t total)
{
    const auto unique = static_cast<std::uint32_t>(strings.size());
    const std::uint32_t dsst = std::max<std::uint32_t>(8, (unique + 127) / 128);
    QByteArray index;
    Put16(index, static_cast<std::uint16_t>(dsst));

    QByteArray rec;
    Put32(rec, total);
    Put32(rec, unique);
    std::uint16_t type = rtSst;
    auto flush = [&] {
        Record(stream, type, rec);
        rec.clear();
        type = rtContinue;
    };
    for (std::uint32_t i = 0; i < unique; ++i) {
        const QString &s = strings[i];
        // A string that does not fit into the rest of the record starts a new
        // one, so that no string is split more than once (libfreexl reads no
        // string that runs across three records).
        if (rec.size() + 3 + 2 * s.size() > MaxRecordData)
            flush();
        if (i % dsst == 0) {
            // Stream offset of the string and its offset in its record.
            Put32(index, static_cast<std::uint32_t>(stream.size() + 4 + rec.size()));
            Put16(index, static_cast<std::uint16_t>(4 + rec.size()));
            Put16(index, 0);
        }
        Put16(rec, static_cast<std::uint16_t>(s.size()));
        rec.append(char(1));  // UTF-16 characters
        qsizetype done = 0;
        while (done < s.size()) {
            const qsizetype room = (MaxRecordData - rec.size()) / 2;
            if (room == 0) {
                // A string that runs on into a CONTINUE record repeats its flags there.
                flush();
                rec.append(char(1));
                continue;
            }
            const qsizetype take = std::min(room, s.size() - done);
            PutUtf16(rec, QStringView(s).mid(done, take));
            done += take;
        }
    }
    flush();
    Record(stream, rtExtSst, index);
}

// --- Compound file ----------------------------------------------------------------

constexpr std::uint32_t SectorSize = 512;
constexpr std::uint32_t FreeSect = 0xFFFFFFFF;
constexpr std::uint32_t EndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t FatSect = 0xFFFFFFFD;
constexpr std::uint32_t DifSect = 0xFFFFFFFC;
constexpr std::uint32_t NoStream = 0xFFFFFFFF;
constexpr std::uint32_t EntriesPerSector = SectorSize / 4;
constexpr std::uint32_t HeaderDifatEntries = 109;
// Streams below this size would belong in the mini stream; the workbook is
// padded up to it so that it always lives in ordinary sectors.
constexpr qsizetype MiniStreamCutoff = 4096;

void DirEntry(QByteArray &b, const QString &name, std::uint8_t type, std::uint32_t child, std::uint32_t start,
              std::uint32_t size)
{
    QByteArray entry(128, '\0');
    for (qsizetype i = 0; i < name.size(); ++i)
        qToLittleEndian<std::uint16_t>(name[i].unicode(), entry.data() + 2 * i);
    qToLittleEndian<std::uint16_t>(static_cast<std::uint16_t>(2 * (name.size() + 1)), entry.data() + 64);
    entry[66] = char(type);
    entry[67] = char(1);  // black
    qToLittleEndian<std::uint32_t>(NoStream, entry.data() + 68);
    qToLittleEndian<std::uint32_t>(NoStream, entry.data() + 72);
    qToLittleEndian<std::uint32_t>(child, entry.data() + 76);
    qToLittleEndian<std::uint32_t>(start, entry.data() + 116);
    qToLittleEndian<std::uint32_t>(size, entry.data() + 120);
    b.append(entry);
}

// A compound file (version 3, 512-byte sectors) with the root storage and one
// stream "Workbook". Sectors: the workbook, one directory sector, the FAT,
// then the DIFAT sectors that a FAT of more than 109 sectors needs.
QByteArray CompoundFile(QByteArray workbook)
{
    if (workbook.size() < MiniStreamCutoff)
        workbook.append(QByteArray(MiniStreamCutoff - workbook.size(), '\0'));
    const auto streamSectors = static_cast<std::uint32_t>((workbook.size() + SectorSize - 1) / SectorSize);
    workbook.append(QByteArray(qsizetype(streamSectors) * SectorSize - workbook.size(), '\0'));

    std::uint32_t fatSectors = 1, difatSectors = 0;
    for (;;) {
        const std::uint32_t total = streamSectors + 1 + fatSectors + difatSectors;
        const std::uint32_t fat = (total + EntriesPerSector - 1) / EntriesPerSector;
        const std::uint32_t difat =
            fat > HeaderDifatEntries ? (fat - HeaderDifatEntries + EntriesPerSector - 2) / (EntriesPerSector - 1) : 0;
        if (fat == fatSectors && difat == difatSectors)
            break;
        fatSectors = fat;
        difatSectors = difat;
    }
    const std::uint32_t dirSector = streamSectors;
    const std::uint32_t firstFat = dirSector + 1;
    const std::uint32_t firstDifat = firstFat + fatSectors;

    std::vector<std::uint32_t> fat(std::size_t(fatSectors) * EntriesPerSector, FreeSect);
    for (std::uint32_t i = 0; i < streamSectors; ++i)
        fat[i] = i + 1 < streamSectors ? i + 1 : EndOfChain;
    fat[dirSector] = EndOfChain;
    for (std::uint32_t i = 0; i < fatSectors; ++i)
        fat[firstFat + i] = FatSect;
    for (std::uint32_t i = 0; i < difatSectors; ++i)
        fat[firstDifat + i] = DifSect;

    QByteArray file;
    file.reserve(qsizetype(SectorSize) * (1 + firstDifat + difatSectors));
    file.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    file.append(QByteArray(16, '\0'));  // class id
    Put16(file, 0x003E);                 // minor version
    Put16(file, 0x0003);                 // major version 3
    Put16(file, 0xFFFE);                 // little-endian
    Put16(file, 9);                      // 512-byte sectors
    Put16(file, 6);                      // 64-byte mini sectors
    file.append(QByteArray(6, '\0'));
    Put32(file, 0);  // directory sectors (always 0 in version 3)
    Put32(file, fatSectors);
    Put32(file, dirSector);
    Put32(file, 0);  // transactions
    Put32(file, static_cast<std::uint32_t>(MiniStreamCutoff));
    Put32(file, EndOfChain);  // no mini FAT
    Put32(file, 0);
    Put32(file, difatSectors ? firstDifat : EndOfChain);
    Put32(file, difatSectors);
    for (std::uint32_t i = 0; i < HeaderDifatEntries; ++i)
        Put32(file, i < fatSectors ? firstFat + i : FreeSect);

    file.append(workbook);

    QByteArray dir;
    DirEntry(dir, QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0);
    DirEntry(dir, QStringLiteral("Workbook"), 2, NoStream, 0, static_cast<std::uint32_t>(workbook.size()));
    for (int i = 0; i < 2; ++i)
        DirEntry(dir, QString(), 0, NoStream, 0, 0);
    // Empty entries name no stream anywhere: start sector 0 and size 0 as
    // compound files write them, the siblings and child NoStream.
    file.append(dir);

    for (std::uint32_t v : fat)
        Put32(file, v);

    // Each DIFAT sector: 127 further FAT sector numbers, then the next DIFAT sector.
    std::uint32_t nextFat = HeaderDifatEntries;
    for (std::uint32_t d = 0; d < difatSectors; ++d) {
        for (std::uint32_t i = 0; i < EntriesPerSector - 1; ++i, ++nextFat)
            Put32(file, nextFat < fatSectors ? firstFat + nextFat : FreeSect);
        Put32(file, d + 1 < difatSectors ? firstDifat + d + 1 : EndOfChain);
    }
    return file;
}

}  // namespace

QByteArray BuildXlsWorkbook(const TXlsSheet &sheet)
{
    const TTable &cells = sheet.Cells;
    const int rows = cells.RowCount(), cols = cells.ColCount();
    if (rows > XlsMaxRows || cols > XlsMaxCols)
        throw EWriteError(QStringLiteral("The table has too many rows or columns for an .xls sheet "
                                         "(at most 65536 rows and 256 columns)."));

    // Shared strings in order of first use, and the column widths.
    std::vector<QString> strings;
    std::unordered_map<QString, std::uint32_t> stringIndex;
    std::uint32_t textCells = 0;
    std::vector<qsizetype> widths(std::size_t(cols), 0);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cells.RowLength(r); ++c) {
            if (cells.IsNumber(r, c)) {
                widths[c] = std::max<qsizetype>(widths[c], 12);
                continue;
            }
            const QStringView text = cells.CellText(r, c).left(MaxCellText);
            if (text.isEmpty())
                continue;
            ++textCells;
            widths[c] = std::max(widths[c], text.size());
            const QString key = text.toString();
            if (stringIndex.emplace(key, static_cast<std::uint32_t>(strings.size())).second)
                strings.push_back(key);
        }
    }

    // Workbook globals; the sheet's offset is filled in once it is known.
    QByteArray stream;
    BOF(stream, 0x0005);
    {
        QByteArray b;
        Put16(b, 1200);  // UTF-16
        Record(stream, rtCodePage, b);
    }
    {
        QByteArray b;
        Put16(b, 0);       // position
        Put16(b, 0);
        Put16(b, 0x4000);  // size
        Put16(b, 0x2000);
        Put16(b, 0x0038);  // horizontal and vertical scroll bars, sheet tabs
        Put16(b, 0);       // active sheet
        Put16(b, 0);       // first visible tab
        Put16(b, 1);       // selected sheets
        Put16(b, 600);     // width of the tab bar
        Record(stream, rtWindow1, b);
    }
    {
        QByteArray b;
        Put16(b, 0);  // 1900 date system
        Record(stream, rtDateMode, b);
    }
    for (int i = 0; i < 4; ++i)
        Font(stream, false);
    Font(stream, true);
    for (int i = 0; i < 15; ++i)
        XF(stream, 0, true);
    XF(stream, 0, false);
    XF(stream, FontBold, false);
    {
        QByteArray b;
        Put16(b, 0x8000);  // built-in style of XF 0
        b.append(char(0)); // "Normal"
        b.append(char(0xFF));
        Record(stream, rtStyle, b);
    }
    qsizetype sheetOffsetAt = 0;
    {
        const QString name = sheet.Name.left(31);
        QByteArray b;
        Put32(b, 0);
        b.append(char(0));  // visible
        b.append(char(0));  // worksheet
        b.append(char(name.size()));
        b.append(char(1));
        PutUtf16(b, name);
        sheetOffsetAt = stream.size() + 4;
        Record(stream, rtBoundSheet, b);
    }
    SharedStrings(stream, strings, textCells);
    Record(stream, rtEOF, {});

    // The worksheet.
    Patch32(stream, sheetOffsetAt, static_cast<std::uint32_t>(stream.size()));
    BOF(stream, 0x0010);
    for (int c = 0; c < cols; ++c) {
        if (widths[c] == 0)
            continue;
        QByteArray b;
        Put16(b, static_cast<std::uint16_t>(c));
        Put16(b, static_cast<std::uint16_t>(c));
        Put16(b, static_cast<std::uint16_t>(std::min<qsizetype>(widths[c] + 2, 255) * 256));
        Put16(b, XfNormal);
        Put16(b, 0);
        Put16(b, 0);
        Record(stream, rtColInfo, b);
    }
    {
        QByteArray b;
        Put32(b, 0);
        Put32(b, static_cast<std::uint32_t>(rows));  // last row + 1
        Put16(b, 0);
        Put16(b, static_cast<std::uint16_t>(cols));  // last column + 1
        Put16(b, 0);
        Record(stream, rtDimensions, b);
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cells.RowLength(r); ++c) {
            QByteArray b;
            Put16(b, static_cast<std::uint16_t>(r));
            Put16(b, static_cast<std::uint16_t>(c));
            Put16(b, sheet.IsBold && sheet.IsBold(r, c) ? XfBold : XfNormal);
            if (cells.IsNumber(r, c)) {
                // A missing number stays an empty cell, as it shows in the program.
                const double v = cells.Cell(r, c).Number;
                if (!std::isfinite(v))
                    continue;
                PutDouble(b, v);
                Record(stream, rtNumber, b);
                continue;
            }
            const QStringView text = cells.CellText(r, c).left(MaxCellText);
            if (text.isEmpty())
                continue;
            Put32(b, stringIndex.at(text.toString()));
            Record(stream, rtLabelSst, b);
        }
    }
    {
        QByteArray b;
        Put16(b, 0x06B6);  // grid lines, headers, zeros, outline symbols; selected and shown
        Put16(b, 0);       // first visible row
        Put16(b, 0);       // first visible column
        Put16(b, 0x0040);  // automatic grid colour
        Put16(b, 0);
        Put16(b, 0);  // zoom of the page break preview (default)
        Put16(b, 0);  // zoom of the normal view (default)
        Put32(b, 0);
        Record(stream, rtWindow2, b);
    }
    Record(stream, rtEOF, {});
    return CompoundFile(std::move(stream));
}

void SaveXlsFile(const QString &fileName, const TXlsSheet &sheet)
{
    SaveBytesToFile(fileName, BuildXlsWorkbook(sheet));
}
