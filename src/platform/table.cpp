/*
 * Keeps a table as one flat vector of compact cells, one shared text buffer and a vector of row
 * offsets, and loads spreadsheet files into memory for a reader callback. Adding a cell of either
 * sort ends in Append, which alone extends the last row, while lookups go through Data, which does
 * the bounds checks. Since text cells hold offsets into the shared buffer, that buffer may only
 * grow at its end once cells exist. The file functions prefix errors with the file name.
 */
#include "platform/table.h"

#include "model/format_float.h"

#include <QFile>

#include <algorithm>
#include <new>

TCell TCell::FromText(QString text)
{
    TCell cell;
    cell.Text = std::move(text);
    return cell;
}

TCell TCell::FromNumber(double value, bool isDate)
{
    TCell cell;
    cell.Number = value;
    cell.IsNumber = true;
    cell.IsDate = isDate;
    return cell;
}

bool CellToFloat(const TCell &cell, double &value)
{
    return CellToFloat(cell, value, FormatSettings());
}

// A number cell gives its value without any parsing, so the settings matter for text cells only.
// An empty cell returns false and leaves value unchanged.
bool CellToFloat(const TCell &cell, double &value, const TFormatSettings &settings)
{
    if (cell.IsNumber) {
        value = cell.Number;
        return true;
    }
    if (cell.Text.isEmpty())
        return false;
    return TryStrToFloat(cell.Text, value, settings);
}

QString CellDisplayText(const TCell &cell)
{
    return cell.IsNumber ? FloatToStr(cell.Number) : cell.Text;
}

int TTable::RowLength(int r) const
{
    if (r < 0 || r >= RowCount())
        return 0;
    // FRowStart always has one entry more than there are rows, so r + 1 is valid even for the last
    // row. With offsets {0, 3, 5}, row 1 has 5 - 3 = 2 cells.
    return static_cast<int>(FRowStart[r + 1] - FRowStart[r]);
}

const TTable::TCellData *TTable::Data(int r, int c) const
{
    if (r < 0 || r >= RowCount() || c < 0)
        return nullptr;
    // With offsets {0, 3, 5}, row 0 and column 3 give index 3, which already belongs to row 1.
    // Comparing with the next row's start turns this into "no cell" instead of a neighbour's
    // value.
    const std::int64_t index = FRowStart[r] + c;
    if (index >= FRowStart[r + 1])
        return nullptr;
    return &FCells[static_cast<std::size_t>(index)];
}

TCell TTable::Cell(int r, int c) const
{
    const TCellData *d = Data(r, c);
    if (!d || d->Kind == TKind::Empty)
        return TCell();
    // Number and TextStart share storage in a union, so Kind must be checked before either is
    // read.
    if (d->Kind == TKind::Text)
        return TCell::FromText(FText.mid(d->TextStart, d->TextLength));
    return TCell::FromNumber(d->Number, d->Kind == TKind::Date);
}

QStringView TTable::CellText(int r, int c) const
{
    const TCellData *d = Data(r, c);
    if (!d || d->Kind != TKind::Text)
        return {};
    // The view points into FText; adding text may reallocate the buffer and leave the view
    // dangling.
    return QStringView(FText).sliced(d->TextStart, d->TextLength);
}

bool TTable::IsNumber(int r, int c) const
{
    const TCellData *d = Data(r, c);
    return d && (d->Kind == TKind::Number || d->Kind == TKind::Date);
}

bool TTable::CellFloat(int r, int c, double &value) const
{
    return CellFloat(r, c, value, FormatSettings());
}

bool TTable::CellFloat(int r, int c, double &value, const TFormatSettings &settings) const
{
    const TCellData *d = Data(r, c);
    // Empty text is stored as Empty, never as Text of length 0, so this matches the empty check in
    // CellToFloat.
    if (!d || d->Kind == TKind::Empty)
        return false;
    if (d->Kind != TKind::Text) {
        value = d->Number;
        return true;
    }
    return TryStrToFloat(QStringView(FText).sliced(d->TextStart, d->TextLength), value, settings);
}

void TTable::AddRow()
{
    if (RowCount() >= MaxRows)
        throw ETableReadError(QStringLiteral("the table has more than %1 rows").arg(MaxRows));
    // The new row starts and ends at the current cell count, so it has no cells until Append moves
    // its end.
    FRowStart.push_back(static_cast<std::int64_t>(FCells.size()));
}

void TTable::Append(const TCellData &data)
{
    // Without a row, FRowStart holds only the leading 0, and the increment below would corrupt
    // that start offset.
    if (RowCount() == 0)
        AddRow();
    if (static_cast<std::int64_t>(FCells.size()) >= MaxCells)
        throw ETableReadError(QStringLiteral("the table has more than %1 cells").arg(MaxCells));
    FCells.push_back(data);
    // The last offset is the end of the open row, so raising it adds the new cell to that row.
    // Offsets {0, 3, 5} become {0, 3, 6}, giving row 1 a length of 3.
    const std::int64_t length = ++FRowStart.back() - FRowStart[FRowStart.size() - 2];
    if (length > FColCount)
        FColCount = static_cast<int>(length);
}

void TTable::AddCell(const TCell &cell)
{
    if (cell.IsNumber) {
        TCellData d;
        d.Number = cell.Number;
        d.TextLength = 0;
        d.Kind = cell.IsDate ? TKind::Date : TKind::Number;
        Append(d);
        return;
    }
    AddTextCell(cell.Text);
}

void TTable::AddTextCell(QStringView text)
{
    // The start must be taken before appending, as the text lands behind everything already in the
    // buffer.
    const qsizetype start = FText.size();
    FText.append(text);
    AddTextSpan(start, text.size());
}

void TTable::AdoptText(QString text)
{
    // Existing text cells hold offsets into the current buffer and would point at unrelated
    // characters after a swap.
    if (!FCells.empty())
        throw ETableReadError(QStringLiteral("the table already has cells"));
    FText = std::move(text);
}

void TTable::AddTextSpan(qsizetype start, qsizetype length)
{
    TCellData d;
    d.TextStart = 0;
    d.TextLength = 0;
    d.Kind = TKind::Empty;
    // A span without characters becomes an Empty cell and its start is not looked at. It still
    // takes a place in the row, so later columns keep their positions.
    if (length > 0) {
        // The length is compared with what remains after start, which avoids an overflow in start
        // + length. With 10 characters of text, start 8 and length 5 fail because 5 > 2.
        if (start < 0 || start > FText.size() || length > FText.size() - start)
            throw ETableReadError(QStringLiteral("a cell lies outside the table's text"));
        if (length > std::numeric_limits<std::int32_t>::max())
            throw ETableReadError(QStringLiteral("a cell holds too much text"));
        d.TextStart = start;
        d.TextLength = static_cast<std::int32_t>(length);
        d.Kind = TKind::Text;
    }
    Append(d);
}

void TTable::Reserve(std::int64_t rows, std::int64_t cells, qsizetype textChars)
{
    // One more offset than rows is needed. Capping at the limits keeps a large estimate from
    // claiming memory that no permitted table could use.
    FRowStart.reserve(static_cast<std::size_t>(std::min<std::int64_t>(rows, MaxRows) + 1));
    FCells.reserve(static_cast<std::size_t>(std::min<std::int64_t>(cells, MaxCells)));
    if (textChars > 0)
        FText.reserve(textChars);
}

bool IsBuiltInDateFormat(int id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// A number format code that shows a date or a time: it has one of the letters
// d, m, y, h, s outside quoted text, escaped characters and [...] sections
// (colours, conditions, locales), or an elapsed-time section like [h].
bool IsDateFormatCode(QStringView code)
{
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') {
            const qsizetype end = code.indexOf(u'"', i + 1);
            if (end < 0)
                return false;
            // The loop's own increment then steps past the closing quote.
            i = end;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;  // the next character is a literal or a padding character
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i + 1);
            if (end < 0)
                return false;
            // A section counts as elapsed time when it repeats a single letter h, m or s, ignoring
            // case: [hh] returns true. [Red] mixes letters and is skipped as a whole, so its d
            // does not make [Red]0.00 a date format.
            const QStringView inner = code.sliced(i + 1, end - i - 1);
            if (!inner.isEmpty() && std::all_of(inner.begin(), inner.end(), [&](QChar x) {
                    return x.toLower() == inner[0].toLower();
                }) && QStringView(u"hms").contains(inner[0].toLower()))
                return true;
            i = end;
        } else {
            const QChar l = c.toLower();
            if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u's')
                return true;
        }
    }
    return false;
}

QByteArray ReadWholeFile(QFile &file, qint64 maxSize)
{
    const qint64 size = file.size();
    if (size > maxSize)
        throw ETableReadError(QStringLiteral("the file is larger than %1 MB").arg(maxSize / (1024 * 1024)));
    QByteArray bytes = file.read(size);
    // A short read counts as a failure, so callers never parse a truncated file.
    if (bytes.size() != size)
        throw ETableReadError(file.errorString().isEmpty() ? QStringLiteral("the file cannot be read") : file.errorString());
    return bytes;
}

// Both values go into one arg call, so a file name that itself contains %2 is not filled in by
// mistake.
TTable ReadSpreadsheetData(const QByteArray &data, const QString &fileName, TTable (*read)(const QByteArray &))
{
    try {
        return read(data);
    } catch (const ETableReadError &e) {
        throw ETableReadError(QStringLiteral("Cannot read spreadsheet file %1: %2").arg(fileName, e.Message()));
    } catch (const std::bad_alloc &) {
        throw ETableReadError(QStringLiteral("Cannot read spreadsheet file %1: not enough memory").arg(fileName));
    }
}

TTable ReadSpreadsheetFile(const QString &fileName, qint64 maxSize,
                           TTable (*readData)(const QByteArray &, const QString &))
{
    QByteArray data;
    try {
        QFile file(fileName);
        if (!file.exists())
            throw ETableReadError(QStringLiteral("the file does not exist"));
        if (!file.open(QIODevice::ReadOnly))
            throw ETableReadError(file.errorString());
        if (file.size() == 0)
            throw ETableReadError(QStringLiteral("the file is empty"));
        // The bytes are held outside the try block, so the QFile is already closed when readData
        // runs.
        data = ReadWholeFile(file, maxSize);
    } catch (const ETableReadError &e) {
        throw ETableReadError(QStringLiteral("Cannot read spreadsheet file %1: %2").arg(fileName, e.Message()));
    }
    // Called outside the try block: errors from a readData built on ReadSpreadsheetData already
    // carry the prefix and would otherwise get it twice.
    return readData(data, fileName);
}
