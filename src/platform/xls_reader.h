#pragma once
// Reader of binary Excel workbooks (.XLS): Excel 5 (BIFF5) and Excel 97 to
// 2003 (BIFF8) workbooks in a compound file, read by our own bounds-checked
// parser. It takes the values of the active sheet (the workbook window's
// current tab, the first worksheet when that is no worksheet).
//
// Numbers come as stored (formulas give their cached result), texts as their
// plain characters (Excel 5 texts in Windows-1252), Booleans as "TRUE"/"FALSE"
// and error values as their text ("#DIV/0!"). Cells formatted as dates or
// times stay numbers and are marked IsDate: the day number of the 1900 date
// system (see TCell), also for workbooks in the 1904 system. Table row r,
// column c is the sheet's cell at row r + 1, column c + 1.
//
// Every offset, length, count and chain read from the file is checked; a
// damaged file ends with a clear error.
#include "platform/table.h"

#include <QByteArray>
#include <QString>

inline constexpr qint64 MaxXlsFileSize = 256LL * 1024 * 1024;

// Raises ETableReadError "Cannot read spreadsheet file %s: <reason>".
TTable ReadXlsFile(const QString &fileName);
// The same for a workbook held in memory; `fileName` names it in messages.
TTable ReadXlsData(const QByteArray &data, const QString &fileName);
