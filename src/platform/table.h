#pragma once
// A table of cells read from a spreadsheet or a delimited text file. The
// readers (ReadTableFile and the format-specific ones) fill it; the import
// commands take numbers and texts out of it.
//
// Rows are stored one after the other and may have different lengths (a text
// line with fewer fields, a spreadsheet row that ends early). Cell(r, c)
// outside a row's cells gives an empty cell, so callers index freely up to
// RowCount() × ColCount().
#include "platform/exceptions.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <limits>
#include <vector>

struct TFormatSettings;

// A file that cannot be read as a table. The message names the file and the
// reason and is shown to the user as it stands.
RAVELIN_EXCEPTION(ETableReadError, EReadError)

struct TCell {
    // The text of a text cell; empty for a number cell. Text readers never
    // turn text into numbers: a field "12.5" of a text file is a text cell.
    QString Text;
    // The value of a number cell (spreadsheets only), NaN otherwise.
    double Number = std::numeric_limits<double>::quiet_NaN();
    bool IsNumber = false;
    // A number cell formatted as a date or time in its spreadsheet. Number is
    // then the spreadsheet's day number in the 1900 date system, also for
    // workbooks in the 1904 system: days since 1899-12-30 with the time of day
    // as fraction, the same count as a TDateTime from 1900-03-01 on (earlier
    // days are one higher, as the 1900 system counts a 29 February 1900).
    bool IsDate = false;

    bool IsEmpty() const { return !IsNumber && Text.isEmpty(); }
    static TCell FromText(QString text);
    static TCell FromNumber(double value, bool isDate = false);
};

// The value of a cell as a number: a number cell's value, or the text read by
// TryStrToFloat (blanks around it allowed, the settings' decimal separator or
// '.'). False for an empty cell or a text that is no number.
bool CellToFloat(const TCell &cell, double &value);
bool CellToFloat(const TCell &cell, double &value, const TFormatSettings &settings);

// The text of a cell for display: a text cell's text, a number in the general
// format with the process-wide separators, empty for an empty cell.
QString CellDisplayText(const TCell &cell);

// Spreadsheet number formats that show a date or a time: the built-in format
// ids, and a format code with one of the letters d, m, y, h, s outside quoted
// text, escaped characters and [...] sections, or an elapsed-time [h] part.
bool IsBuiltInDateFormat(int id);
bool IsDateFormatCode(QStringView code);

// The whole content of an opened file of at most maxSize bytes, read with the
// file's size (never a buffer of maxSize for a small file). Raises
// ETableReadError for a larger file or a failed read.
class QFile;
QByteArray ReadWholeFile(QFile &file, qint64 maxSize);

class TTable;

// The frame of the spreadsheet readers: runs `read` on a workbook in memory,
// turning its ETableReadError and a lack of memory into "Cannot read
// spreadsheet file <fileName>: <reason>".
TTable ReadSpreadsheetData(const QByteArray &data, const QString &fileName, TTable (*read)(const QByteArray &));
// Reads the whole file (a missing, empty or larger than maxSize file is an
// error with that message) and hands it to readData.
TTable ReadSpreadsheetFile(const QString &fileName, qint64 maxSize,
                           TTable (*readData)(const QByteArray &, const QString &));

class TTable {
public:
    // The largest table any reader builds. Larger files are refused with an
    // error rather than exhausting memory.
    static constexpr std::int64_t MaxCells = 16 * 1024 * 1024;
    static constexpr int MaxRows = 16 * 1024 * 1024;

    int RowCount() const { return static_cast<int>(FRowStart.size()) - 1; }
    // The largest number of cells of any row.
    int ColCount() const { return FColCount; }
    // Number of cells stored in row r (0 for a row outside the table).
    int RowLength(int r) const;
    // The cell at row r, column c; an empty cell outside the stored cells.
    TCell Cell(int r, int c) const;
    // The text of a text cell without copying it (valid while the table
    // lives and is not changed); empty for number and empty cells.
    QStringView CellText(int r, int c) const;
    bool IsNumber(int r, int c) const;
    // Cell(r, c) as a number, see CellToFloat.
    bool CellFloat(int r, int c, double &value) const;
    bool CellFloat(int r, int c, double &value, const TFormatSettings &settings) const;
    std::int64_t CellCount() const { return static_cast<std::int64_t>(FCells.size()); }

    // Building: rows are appended in order, cells to the last row (a row is
    // added first when there is none).
    void AddRow();
    void AddCell(const TCell &cell);
    void AddTextCell(QStringView text);
    // For readers of text: makes `text` the table's text buffer (only while
    // the table has no cells), so that cells can refer to parts of it with
    // AddTextSpan without copying. AddTextCell appends behind it.
    void AdoptText(QString text);
    void AddTextSpan(qsizetype start, qsizetype length);
    // Reserves room for the given number of rows, cells and text characters.
    void Reserve(std::int64_t rows, std::int64_t cells, qsizetype textChars = 0);

private:
    enum class TKind : std::uint8_t { Empty, Text, Number, Date };
    // Cells are kept compact: texts live in one buffer, so a table of a
    // million rows costs no allocation per cell.
    struct TCellData {
        union {
            double Number;        // Number, Date
            qsizetype TextStart;  // Text: start in FText
        };
        std::int32_t TextLength;
        TKind Kind;
    };
    const TCellData *Data(int r, int c) const;
    void Append(const TCellData &data);

    std::vector<TCellData> FCells;
    QString FText;
    std::vector<std::int64_t> FRowStart{0};  // row r holds FCells[FRowStart[r] .. FRowStart[r + 1])
    int FColCount = 0;
};
