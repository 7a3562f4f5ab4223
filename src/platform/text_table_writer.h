#pragma once
// Writer of tab-separated text tables in UTF-16LE with a byte order mark
// ("Unicode text"), the counterpart of ReadTextTableFile.
//
// Fields are separated by a tab and never quoted, also when empty; rows end
// with CR LF. A tab or line end inside a field would split it, so it is
// written as a blank. Number cells are written in the general format with
// the process-wide separators.
#include "platform/table.h"

#include <QByteArray>
#include <QString>

QByteArray BuildUnicodeText(const TTable &table);

// Writes the text to the file (see SaveBytesToFile for the errors).
void SaveUnicodeTextFile(const QString &fileName, const TTable &table);
