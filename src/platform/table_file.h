#pragma once
// Reading a table file of any supported kind, chosen by the file's extension.
#include "platform/table.h"

#include <QChar>
#include <QString>

enum class TTableFileKind {
    tfUnsupported,
    tfXls,   // .XLS
    tfXlsx,  // .XLSX
    tfText,  // .TXT, .CSV, .ASC
};

// The kind of a file by its extension, ignoring case.
TTableFileKind TableFileKind(const QString &fileName);

// Reads the file by its kind. Text files are split at `delimiter`, or at the
// detected one when it is null. Spreadsheets give the values of their sheet.
// Raises ETableReadError with a message naming the file: "Cannot read
// spreadsheet file %s: <reason>", "Cannot read text file %s: <reason>", or
// "The file format of %s is not supported." for any other extension.
TTable ReadTableFile(const QString &fileName, QChar delimiter = QChar());
