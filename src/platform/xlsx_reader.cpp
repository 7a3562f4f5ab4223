/*
 * Turns the bytes of an .xlsx package into a TTable holding the cells of the workbook's active
 * sheet. ReadWorkbook drives it: it opens the zip archive, follows the package relationships to
 * the main part, picks the active tab and follows that part's relationships to the worksheet.
 * Shared strings and date styles are loaded before the sheet, because cells refer to both by
 * index. ReadSheet first collects the non-empty cells with their places, then sorts them if
 * needed, checks how much room they take and fills the table row by row. Refused input leaves
 * through Fail as an ETableReadError.
 */
#include "platform/xlsx_reader.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>
#include <zip.h>

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace {

// Sheet size limits of the file format.
constexpr int kMaxSheetRows = 1048576;
// Columns run up to XFD: 24 * 676 + 6 * 26 + 4 = 16384.
constexpr int kMaxSheetCols = 16384;
// Days between 1899-12-30 and 1904-01-01, the origin of the 1904 date system.
constexpr double k1904Offset = 1462;

// Never returns, so callers can go on after a failed check without an else branch or a dummy
// result.
[[noreturn]] void Fail(const QString &reason) { throw ETableReadError(reason); }

// Discarding closes the archive without writing anything back, which suits one opened read-only;
// it also releases the source that the archive took over.
struct TZipCloser {
    void operator()(zip_t *zip) const { zip_discard(zip); }
};
// Closes a part's stream when Read leaves, including when it leaves through Fail.
struct TZipFileCloser {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

// Read-only view of the zip package. It keeps a reference to the caller's bytes and copies
// nothing, so the QByteArray must outlive the archive and stay unchanged meanwhile.
class TArchive {
public:
    explicit TArchive(const QByteArray &data) : FData(data)
    {
        zip_error_t error;
        zip_error_init(&error);
        // The 0 before the error argument tells libzip not to free the buffer, which still belongs
        // to the caller.
        zip_source_t *source = zip_source_buffer_create(FData.constData(), static_cast<zip_uint64_t>(FData.size()), 0, &error);
        if (!source) {
            // The message is copied into a QString before zip_error_fini, since its text belongs
            // to the error object.
            const QString reason = QString::fromUtf8(zip_error_strerror(&error));
            zip_error_fini(&error);
            Fail(reason);
        }
        zip_t *zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (!zip) {
            // A successful open takes over the source, but a failed one leaves it with the caller,
            // so it is freed only on this path.
            zip_source_free(source);
            const QString reason = QStringLiteral("not a valid workbook archive (%1)").arg(QString::fromUtf8(zip_error_strerror(&error)));
            zip_error_fini(&error);
            Fail(reason);
        }
        zip_error_fini(&error);
        FZip.reset(zip);
    }

    bool Contains(const QString &name) const { return Locate(name) >= 0; }

    // The uncompressed bytes of a part; raises when it is missing.
    QByteArray Read(const QString &name) const
    {
        const zip_int64_t index = Locate(name);
        if (index < 0)
            Fail(QStringLiteral("the part %1 is missing").arg(name));
        // Opened by index, so the entry read is the very one Locate found.
        std::unique_ptr<zip_file_t, TZipFileCloser> file(zip_fopen_index(FZip.get(), static_cast<zip_uint64_t>(index), 0));
        if (!file)
            Fail(QStringLiteral("the part %1 cannot be opened (%2)").arg(name, QString::fromUtf8(zip_strerror(FZip.get()))));
        QByteArray out;
        constexpr qsizetype kChunk = 256 * 1024;
        for (;;) {
            // Each round grows the buffer by one chunk, reads into the new tail and trims it to
            // the bytes received. A read of 0 bytes marks the end of the part.
            const qsizetype old = out.size();
            if (old + kChunk > MaxXlsxPartSize + kChunk)
                Fail(QStringLiteral("the part %1 is larger than %2 MB").arg(name).arg(MaxXlsxPartSize / (1024 * 1024)));
            out.resize(old + kChunk);
            const zip_int64_t n = zip_fread(file.get(), out.data() + old, kChunk);
            if (n < 0)
                Fail(QStringLiteral("the part %1 is damaged (%2)").arg(name, QString::fromUtf8(zip_file_strerror(file.get()))));
            out.resize(old + static_cast<qsizetype>(n));
            if (n == 0)
                break;
            // The limit is tested on the bytes really unpacked, not on a size the archive states,
            // so the buffer exceeds MaxXlsxPartSize by at most one chunk of 256 KB before the part
            // is refused.
            if (out.size() > MaxXlsxPartSize)
                Fail(QStringLiteral("the part %1 is larger than %2 MB").arg(name).arg(MaxXlsxPartSize / (1024 * 1024)));
        }
        return out;
    }

private:
    // libzip answers -1 for an unknown name; Contains and Read both test for a negative index.
    zip_int64_t Locate(const QString &name) const
    {
        // Part names of the package are compared ignoring case.
        return zip_name_locate(FZip.get(), name.toUtf8().constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
    }

    const QByteArray &FData;
    std::unique_ptr<zip_t, TZipCloser> FZip;
};

// To be called after each parsing loop. QXmlStreamReader also reports atEnd() after an error, so
// without this check a part that breaks off in the middle would pass for a shorter, complete one.
void CheckXml(const QXmlStreamReader &xml, const QString &part)
{
    if (xml.hasError())
        Fail(QStringLiteral("the part %1 is not well-formed XML (%2, line %3)")
                 .arg(part, xml.errorString())
                 .arg(xml.lineNumber()));
}

// "xl/" of "xl/workbook.xml".
QString FolderOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    // The slash stays in the result, so names can be appended directly; a part at the package root
    // gives an empty folder.
    return slash < 0 ? QString() : part.left(slash + 1);
}

// The part a relationship target names, relative to the folder of its source.
QString ResolveTarget(const QString &folder, const QString &target)
{
    // A leading slash makes the target absolute within the package: from "xl/", the target
    // "/xl/styles.xml" gives "xl/styles.xml", and "worksheets/sheet1.xml" gives
    // "xl/worksheets/sheet1.xml".
    const QString joined = target.startsWith(u'/') ? target.mid(1) : folder + target;
    QStringList out;
    for (const QString &piece : joined.split(u'/', Qt::SkipEmptyParts)) {
        // Each ".." drops the folder before it: "xl/worksheets/" with "../tables/t.xml" gives
        // "xl/tables/t.xml". At the root there is nothing to drop, and the piece is ignored.
        if (piece == u"..") {
            if (!out.isEmpty())
                out.removeLast();
        } else if (piece != u".") {
            out.append(piece);
        }
    }
    return out.join(u'/');
}

struct TRelationship {
    QString Type;
    // Part name within the package, already passed through ResolveTarget, so it can go straight to
    // TArchive::Read.
    QString Target;
};

// Relationships of `part` by id, from its "_rels/<name>.rels" part (empty
// when the part has none).
QHash<QString, TRelationship> ReadRelationships(const TArchive &archive, const QString &part)
{
    const QString folder = FolderOf(part);
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". An empty part name stands for the
    // package itself and gives "_rels/.rels".
    const QString relsName = folder + QStringLiteral("_rels/") + part.mid(folder.size()) + QStringLiteral(".rels");
    QHash<QString, TRelationship> result;
    if (!archive.Contains(relsName))
        return result;
    QXmlStreamReader xml(archive.Read(relsName));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"Relationship") {
            const auto attrs = xml.attributes();
            // External targets lie outside the package, so they must not be resolved to part
            // names.
            if (attrs.value(QLatin1StringView("TargetMode")) == u"External")
                continue;
            result.insert(attrs.value(QLatin1StringView("Id")).toString(),
                          {attrs.value(QLatin1StringView("Type")).toString(), ResolveTarget(folder, attrs.value(QLatin1StringView("Target")).toString())});
        }
    }
    CheckXml(xml, relsName);
    return result;
}

// Text of a string item (<si> or <is>) whose start element has been read:
// every <t>, also inside rich-text runs, but not the phonetic hints (<rPh>).
QString ReadStringItem(QXmlStreamReader &xml)
{
    QString text;
    // Counts the open elements, starting with the item itself. The branches for <rPh> and <t>
    // consume their own end tags and so leave the depth alone; the loop stops on the item's end
    // tag, where the caller can read on.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh") {
                xml.skipCurrentElement();
            } else if (xml.name() == u"t") {
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else {
                ++depth;
            }
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    return text;
}

// The position in the result is the index that cells use, so an item without text still takes a
// place.
std::vector<QString> ReadSharedStrings(const TArchive &archive, const QString &part)
{
    std::vector<QString> strings;
    QXmlStreamReader xml(archive.Read(part));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si")
            strings.push_back(ReadStringItem(xml));
    }
    CheckXml(xml, part);
    return strings;
}

// For each cell format (the s attribute of a cell): whether it shows a date.
std::vector<bool> ReadDateStyles(const TArchive &archive, const QString &part)
{
    QHash<int, bool> customIsDate;
    std::vector<int> xfFormats;
    QXmlStreamReader xml(archive.Read(part));
    // <xf> elements also occur in <cellStyleXfs>, but a cell's s attribute counts only those in
    // <cellXfs>.
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"numFmt") {
                const auto attrs = xml.attributes();
                customIsDate.insert(attrs.value(QLatin1StringView("numFmtId")).toInt(), IsDateFormatCode(attrs.value(QLatin1StringView("formatCode"))));
            } else if (xml.name() == u"cellXfs") {
                inCellXfs = true;
            } else if (inCellXfs && xml.name() == u"xf") {
                xfFormats.push_back(xml.attributes().value(QLatin1StringView("numFmtId")).toInt());
            }
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    CheckXml(xml, part);
    std::vector<bool> result;
    result.reserve(xfFormats.size());
    // Resolved after the whole part is read, so the order of formats and definitions does not
    // matter. A format code defined in the file takes precedence over the built-in meaning of the
    // same id.
    for (int id : xfFormats)
        result.push_back(customIsDate.contains(id) ? customIsDate.value(id) : IsBuiltInDateFormat(id));
    return result;
}

// Zero-based place and content of a non-empty cell, kept apart from the table because the file may
// list cells out of order.
struct TPlacedCell {
    int Row;
    int Col;
    TCell Cell;
};

// "C7" → column 2, row 6 (zero-based). Raises on a malformed or out-of-range
// reference.
void ParseCellRef(QStringView ref, int &row, int &col)
{
    qsizetype i = 0;
    qint64 c = 0;
    // Letters are digits of base 26 without a zero: "AA" is 1 * 26 + 1 = 27, hence column index
    // 26. Stopping after four letters keeps the number small; a fifth is then found where a digit
    // must stand, and the reference is refused.
    while (i < ref.size() && i < 4 && ref[i].isLetter()) {
        const char16_t u = ref[i].toUpper().unicode();
        if (u < u'A' || u > u'Z')
            break;
        c = c * 26 + (u - u'A' + 1);
        ++i;
    }
    qint64 r = 0;
    const qsizetype digitsStart = i;
    // At most eight digits are read, so the value cannot overflow. A ninth digit remains unread
    // and fails the check that the whole reference was used.
    while (i < ref.size() && i - digitsStart < 8 && ref[i] >= u'0' && ref[i] <= u'9') {
        r = r * 10 + (ref[i].unicode() - u'0');
        ++i;
    }
    if (c == 0 || i == digitsStart || i != ref.size())
        Fail(QStringLiteral("the cell reference \"%1\" is not valid").arg(ref.left(20).toString()));
    if (c > kMaxSheetCols || r < 1 || r > kMaxSheetRows)
        Fail(QStringLiteral("the cell reference %1 lies outside %2 rows and %3 columns")
                 .arg(ref.toString())
                 .arg(kMaxSheetRows)
                 .arg(kMaxSheetCols));
    // Both outputs are set only here, after the checks, so a refused reference leaves them
    // untouched.
    row = static_cast<int>(r - 1);
    col = static_cast<int>(c - 1);
}

// Days since 1899-12-30 with the time as a fraction: 2024-01-01 at 12:00 gives 45292.5. The result
// is meaningful only if ok is true.
double SerialFromIsoDate(QStringView text, bool &ok)
{
    QDateTime dt = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    ok = dt.isValid();
    if (!ok) {
        // A date without time.
        const QDate d = QDate::fromString(text.toString(), Qt::ISODate);
        ok = d.isValid();
        return ok ? static_cast<double>(QDate(1899, 12, 30).daysTo(d)) : 0;
    }
    // Spreadsheet dates have no time zone: take the date and time as written.
    return static_cast<double>(QDate(1899, 12, 30).daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

// What ReadCell needs besides the XML. The pointers refer to local vectors of ReadWorkbook and own
// nothing; the vectors are empty if the workbook has no such part.
struct TSheetContext {
    const std::vector<QString> *SharedStrings;
    const std::vector<bool> *DateStyles;
    bool Date1904;
};

// The cell whose <c> start element has been read, or an empty cell.
TCell ReadCell(QXmlStreamReader &xml, const TSheetContext &ctx, const QStringView type, int style)
{
    QString value;
    bool hasValue = false;
    QString inlineText;
    bool hasInline = false;
    // Runs to the end tag of <c>. Each child must be consumed completely, or the loop would
    // descend into it and lose its place. For a formula, the result stored in <v> is used.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"v") {
            value = xml.readElementText();
            hasValue = true;
        } else if (xml.name() == u"is") {
            inlineText = ReadStringItem(xml);
            hasInline = true;
        } else {
            xml.skipCurrentElement();  // <f>, <extLst>
        }
    }
    if (type == u"inlineStr")
        return TCell::FromText(hasInline ? inlineText : value);
    if (type == u"s") {
        if (!hasValue)
            return TCell();
        bool ok = false;
        const qint64 index = value.trimmed().toLongLong(&ok);
        // Also catches a workbook without a shared strings part: its list is empty, so no index is
        // valid.
        if (!ok || index < 0 || index >= static_cast<qint64>(ctx.SharedStrings->size()))
            Fail(QStringLiteral("a cell refers to the shared string %1, which does not exist").arg(value.left(20)));
        return TCell::FromText((*ctx.SharedStrings)[static_cast<std::size_t>(index)]);
    }
    if (type == u"str" || type == u"e")
        return TCell::FromText(value);
    if (type == u"b") {
        if (!hasValue)
            return TCell();
        return TCell::FromText(value.trimmed() == u"0" ? QStringLiteral("FALSE") : QStringLiteral("TRUE"));
    }
    if (type == u"d") {
        bool ok = false;
        const double serial = SerialFromIsoDate(value.trimmed(), ok);
        // A date that cannot be parsed stays in the table as text. The 1904 offset is not applied,
        // since the serial was counted from 1899-12-30 already.
        return ok ? TCell::FromNumber(serial, true) : TCell::FromText(value);
    }
    // "n" or no type: a number.
    if (!hasValue || value.isEmpty())
        return TCell();
    bool ok = false;
    double number = QStringView(value).trimmed().toDouble(&ok);
    if (!ok)
        return TCell::FromText(value);
    // A missing style (-1) or one beyond the list counts as no date, so the value stays a plain
    // number.
    const bool isDate = style >= 0 && static_cast<std::size_t>(style) < ctx.DateStyles->size() && (*ctx.DateStyles)[static_cast<std::size_t>(style)];
    // Moves the serial to the 1899-12-30 origin: 0 in the 1904 system becomes 1462, which is
    // 1904-01-01. Plain numbers must not be shifted.
    if (isDate && ctx.Date1904)
        number += k1904Offset;
    return TCell::FromNumber(number, isDate);
}

TTable ReadSheet(const TArchive &archive, const QString &part, const TSheetContext &ctx, qint64 fileSize)
{
    std::vector<TPlacedCell> cells;
    QXmlStreamReader xml(archive.Read(part));
    // Place of the latest row and cell. Both start at -1, so the first element without an r
    // attribute lands on index 0; col is reset for each row.
    int row = -1;
    int col = -1;
    bool sorted = true;
    int lastRow = -1;
    int lastCol = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"row") {
            const QStringView r = xml.attributes().value(QLatin1StringView("r"));
            if (r.isEmpty()) {
                // A row without a number follows the one before: after r="5" (index 4) comes index
                // 5.
                ++row;
            } else {
                bool ok = false;
                const qint64 n = r.toLongLong(&ok);
                if (!ok || n < 1 || n > kMaxSheetRows)
                    Fail(QStringLiteral("the row number %1 lies outside 1 to %2").arg(r.left(20).toString()).arg(kMaxSheetRows));
                row = static_cast<int>(n - 1);
            }
            if (row >= kMaxSheetRows)
                Fail(QStringLiteral("the sheet has more than %1 rows").arg(kMaxSheetRows));
            col = -1;
        } else if (xml.name() == u"c") {
            const auto attrs = xml.attributes();
            const QStringView ref = attrs.value(QLatin1StringView("r"));
            int cellRow = row;
            if (ref.isEmpty()) {
                ++col;
                if (col >= kMaxSheetCols)
                    Fail(QStringLiteral("a row has more than %1 columns").arg(kMaxSheetCols));
            } else {
                // The reference decides the place, even against the enclosing row. It also sets
                // col, so a following cell without a reference continues to its right.
                ParseCellRef(ref, cellRow, col);
            }
            if (cellRow < 0)
                Fail(QStringLiteral("a cell lies outside any row"));
            // Copied into a string so that it stays valid while ReadCell moves the reader on.
            const QString type = attrs.value(QLatin1StringView("t")).toString();
            const int style = attrs.hasAttribute(QLatin1StringView("s")) ? attrs.value(QLatin1StringView("s")).toInt() : -1;
            // Empty cells are dropped only after col has moved and the element has been consumed,
            // so the cells after them keep their places.
            TCell cell = ReadCell(xml, ctx, type, style);
            if (cell.IsEmpty())
                continue;
            if (static_cast<qint64>(cells.size()) >= TTable::MaxCells)
                Fail(QStringLiteral("the sheet has more than %1 cells").arg(TTable::MaxCells));
            // Stays true only if places strictly ascend. An equal place clears it as well, so
            // repeated cells go through the merging below.
            if (cellRow < lastRow || (cellRow == lastRow && col <= lastCol))
                sorted = false;
            lastRow = cellRow;
            lastCol = col;
            cells.push_back({cellRow, col, std::move(cell)});
        }
    }
    CheckXml(xml, part);

    if (!sorted) {
        // Later cells of the same place win, as the last write would.
        std::stable_sort(cells.begin(), cells.end(), [](const TPlacedCell &a, const TPlacedCell &b) {
            return a.Row != b.Row ? a.Row < b.Row : a.Col < b.Col;
        });
        std::vector<TPlacedCell> unique;
        unique.reserve(cells.size());
        // The stable sort keeps repeated places in file order: A1=5, B1=7, A1=9 becomes A1=5,
        // A1=9, B1=7, and overwriting the back leaves A1=9, B1=7.
        for (auto &c : cells) {
            if (!unique.empty() && unique.back().Row == c.Row && unique.back().Col == c.Col)
                unique.back() = std::move(c);
            else
                unique.push_back(std::move(c));
        }
        cells.swap(unique);
    }

    // Rows are stored up to their last cell, so cells far to the right in many
    // rows cost room for all cells to their left. Refuse tables that would
    // need far more room than the file's cells and size justify.
    qint64 padded = 0;
    // The last cell of each row gives the row's length. With cells in A1, E1 and C2 this is 5 + 3
    // = 8 places for 3 cells.
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (i + 1 == cells.size() || cells[i + 1].Row != cells[i].Row)
            padded += cells[i].Col + 1;
    // About a million places (1048576) are granted to even the smallest file, more to one with
    // many cells or bytes, but never above MaxCells. A single cell in column XFD in each of 100
    // rows needs 1638400 places, so a small file like that is refused.
    const qint64 allowed = std::min<qint64>(TTable::MaxCells,
                                            std::max<qint64>({qint64(1) << 20, 64 * static_cast<qint64>(cells.size()), 16 * fileSize}));
    if (padded > allowed)
        Fail(QStringLiteral("the sheet spreads %1 cells over %2 cell places, more than can be read")
                 .arg(cells.size())
                 .arg(padded));

    TTable table;
    // The last cell lies in the last row because the cells are sorted by now; padded is exactly
    // the number of AddCell calls below.
    table.Reserve(cells.empty() ? 0 : cells.back().Row + 1, padded);
    int currentRow = -1;
    int nextCol = 0;
    // Relies on strictly ascending places, as cells can only be appended. For A1 and B3 it adds
    // row 1 with one cell, an empty row 2, and row 3 with a blank before the cell. A repeated
    // place would shift the rest of its row.
    for (auto &c : cells) {
        while (currentRow < c.Row) {
            table.AddRow();
            ++currentRow;
            nextCol = 0;
        }
        for (; nextCol < c.Col; ++nextCol)
            table.AddCell(TCell());
        table.AddCell(std::move(c.Cell));
        nextCol = c.Col + 1;
    }
    return table;
}

TTable ReadWorkbook(const QByteArray &data)
{
    if (data.isEmpty())
        Fail(QStringLiteral("the file is empty"));
    const TArchive archive(data);

    // The main part, named by the package relationships.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    // Only the end of the type is compared, since the transitional and strict variants of the
    // format use different prefixes.
    for (const auto &rel : ReadRelationships(archive, QString()))
        if (rel.Type.endsWith(u"/officeDocument")) {
            workbookPart = rel.Target;
            break;
        }
    if (!archive.Contains(workbookPart))
        Fail(QStringLiteral("the file is not a spreadsheet workbook"));

    QStringList sheetIds;
    int activeTab = 0;
    bool viewSeen = false;
    bool date1904 = false;
    {
        QXmlStreamReader xml(archive.Read(workbookPart));
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            const auto attrs = xml.attributes();
            if (xml.name() == u"workbookPr") {
                const QStringView v = attrs.value(QLatin1StringView("date1904"));
                date1904 = v == u"1" || v == u"true";
            } else if (xml.name() == u"workbookView" && !viewSeen) {
                // A workbook can have several views; the first one decides the active tab.
                viewSeen = true;
                if (attrs.hasAttribute(QLatin1StringView("activeTab")))
                    activeTab = attrs.value(QLatin1StringView("activeTab")).toInt();
            } else if (xml.name() == u"sheet") {
                // The relationship id is the attribute "id" in the
                // relationships namespace, whatever its prefix.
                QString id;
                for (const auto &a : attrs)
                    if (a.name() == u"id" && !a.namespaceUri().isEmpty())
                        id = a.value().toString();
                // Appended even if no id was found, because activeTab counts <sheet> elements by
                // position.
                sheetIds.append(id);
            }
        }
        CheckXml(xml, workbookPart);
    }
    if (sheetIds.isEmpty())
        Fail(QStringLiteral("the workbook has no sheet"));
    // A tab number that fits no sheet falls back to the first one.
    if (activeTab < 0 || activeTab >= sheetIds.size())
        activeTab = 0;

    const auto rels = ReadRelationships(archive, workbookPart);
    const auto sheetRel = rels.constFind(sheetIds[activeTab]);
    if (sheetRel == rels.cend())
        Fail(QStringLiteral("the active sheet is not in the workbook"));
    // Tabs can also be chart sheets, for instance, which hold no cell grid to read.
    if (!sheetRel->Type.endsWith(u"/worksheet"))
        Fail(QStringLiteral("the active sheet is not a worksheet"));

    std::vector<QString> sharedStrings;
    std::vector<bool> dateStyles;
    // Both parts are optional. Without styles no number counts as a date; without shared strings
    // only cells that refer to one fail.
    for (const auto &rel : rels) {
        if (rel.Type.endsWith(u"/sharedStrings"))
            sharedStrings = ReadSharedStrings(archive, rel.Target);
        else if (rel.Type.endsWith(u"/styles"))
            dateStyles = ReadDateStyles(archive, rel.Target);
    }
    const TSheetContext ctx{&sharedStrings, &dateStyles, date1904};
    return ReadSheet(archive, sheetRel->Target, ctx, data.size());
}

} // namespace

TTable ReadXlsxData(const QByteArray &data, const QString &fileName)
{
    // ReadWorkbook is handed over as the parser. It sees only the bytes, so the reasons it raises
    // do not name the file.
    return ReadSpreadsheetData(data, fileName, ReadWorkbook);
}

TTable ReadXlsxFile(const QString &fileName)
{
    // ReadXlsxData is passed as the step for the loaded bytes, so files and in-memory data go
    // through the same parser.
    return ReadSpreadsheetFile(fileName, MaxXlsxFileSize, ReadXlsxData);
}
