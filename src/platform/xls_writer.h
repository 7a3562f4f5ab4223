#pragma once
// Writer of binary Excel workbooks (.XLS, BIFF8 in a compound file) with one
// worksheet of texts and numbers, the counterpart of ReadXlsFile.
//
// Table row r, column c becomes the sheet's cell at row r + 1, column c + 1.
// Number cells are written as numbers, text cells as shared strings, empty
// cells not at all; a text is cut after 8000 characters. Cells can be bold; each column gets a width that fits its
// longest text.
#include "platform/table.h"

#include <QByteArray>
#include <QString>
#include <functional>

struct TXlsSheet {
    // The sheet's name (at most 31 characters are kept).
    QString Name;
    TTable Cells;
    // True for a cell in bold; unset means no bold cell.
    std::function<bool(int row, int col)> IsBold;
};

// Most rows and columns a BIFF8 sheet holds.
inline constexpr int XlsMaxRows = 65536;
inline constexpr int XlsMaxCols = 256;

// The bytes of the workbook. Raises EWriteError "The table has too many rows
// or columns for an .xls sheet (at most 65536 rows and 256 columns)." for a
// larger table.
QByteArray BuildXlsWorkbook(const TXlsSheet &sheet);

// Writes the workbook to the file (see SaveBytesToFile for the errors).
void SaveXlsFile(const QString &fileName, const TXlsSheet &sheet);
