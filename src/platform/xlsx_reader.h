#pragma once
// Reader of Office Open XML workbooks (.XLSX): the values of the active sheet
// (the workbook view's active tab, the first sheet when there is none).
//
// Numbers are taken as stored in the file (formulas give their cached value),
// shared and inline strings as their plain text (all runs of rich text, no
// phonetic hints), Booleans as "TRUE"/"FALSE" and error values as their text
// ("#DIV/0!"). Cells formatted as dates or times stay numbers and are marked
// IsDate (day count since 1899-12-30, see TCell). Table row r, column c is the
// sheet's cell at row r + 1, column c + 1; cells the sheet leaves out are empty.
#include "platform/table.h"

#include <QByteArray>
#include <QString>

// Largest .xlsx file read, and largest uncompressed part of it (bytes).
inline constexpr qint64 MaxXlsxFileSize = 256LL * 1024 * 1024;
inline constexpr qint64 MaxXlsxPartSize = 512LL * 1024 * 1024;

// Raises ETableReadError "Cannot read spreadsheet file %s: <reason>".
TTable ReadXlsxFile(const QString &fileName);
// The same for a workbook held in memory; `fileName` names it in messages.
TTable ReadXlsxData(const QByteArray &data, const QString &fileName);
