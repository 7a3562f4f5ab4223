#pragma once
// What libfreexl leaves out of a binary workbook, read straight from the file:
// which sheet is active (the workbook window's current tab) and the cached
// results of formula cells. Only workbooks in a compound file (BIFF5, BIFF8)
// have these; older BIFF2-4 files give nothing here.
#include "platform/table.h"

#include <QByteArray>
#include <QString>
#include <vector>

struct TBiffFormulaValue {
    int Row;
    int Col;
    TCell Value;  // a number, or a text for string, Boolean and error results
};

struct TBiffScan {
    bool Valid = false;          // a compound file with a workbook stream
    QString ActiveSheetName;     // empty when unknown
    int ActiveSheetIndex = 0;    // index among the workbook's sheets
    std::vector<TBiffFormulaValue> Formulas;  // of the active sheet
};

// Scans the bytes of an .xls file. Every offset, length and chain is checked;
// a damaged structure raises ETableReadError with the reason.
TBiffScan ScanBiffWorkbook(const QByteArray &file);
