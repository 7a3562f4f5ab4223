#pragma once
// Reader of delimited text tables (.TXT, .CSV, .ASC and logger exports).
//
// Decoding: a byte order mark selects UTF-8, UTF-16LE or UTF-16BE; without
// one the bytes are read as UTF-8 when they are valid UTF-8, else as
// Windows-1252. Lines end at CR LF, LF or a lone CR. A field that starts with
// a double quote runs to the closing quote, may hold delimiters and line
// ends, and writes a quote as two quotes. An empty line gives a row without
// cells; a line end after the last line adds no row.
//
// Fields stay text: converting them to numbers is the caller's business
// (CellToFloat), because the decimal separator is the user's choice.
#include "platform/table.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>

// Largest text file read (bytes).
inline constexpr qint64 MaxTextTableFileSize = 256LL * 1024 * 1024;

// The file's bytes as text (see above). Raises ETableReadError with the
// reason when the text holds NUL characters, which no text table has.
QString DecodeTableText(const QByteArray &bytes);

// The delimiter of a table given as text: tab when a tab occurs outside
// quotes in the first lines, else ';' when one occurs there, else ','
// when one occurs there, else tab.
QChar DetectDelimiter(QStringView text);

// Splits text into rows and fields at `delimiter`. The table keeps the text
// and refers to its fields in place.
TTable ParseDelimitedText(QString text, QChar delimiter);

// Reads a delimited text file. A null delimiter (QChar()) is detected with
// DetectDelimiter. Raises ETableReadError "Cannot read text file %s: <reason>"
// when the file cannot be opened, is too large, or is no text.
TTable ReadTextTableFile(const QString &fileName, QChar delimiter = QChar());
