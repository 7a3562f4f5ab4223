#pragma once
// Reader of binary Excel workbooks (.XLS, BIFF2 to BIFF8) through libfreexl:
// the values of the workbook's first worksheet.
//
// Numbers come as doubles. Cells formatted as dates or times stay numbers and
// are marked IsDate: the day number of the 1900 date system (see TCell),
// also for workbooks in the 1904 system; times to the second. Table row r,
// column c is the sheet's cell at row r + 1, column c + 1.
//
// libfreexl does not read formula records, so formula cells come out empty.
#include "platform/table.h"

#include <QString>

// Raises ETableReadError "Cannot read spreadsheet file %s: <reason>".
TTable ReadXlsFile(const QString &fileName);
