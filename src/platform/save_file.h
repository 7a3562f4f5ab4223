#pragma once
// Writing a whole file at once through a temporary file that replaces the
// target only when complete, so a failed save never destroys the previous file.
#include <QByteArray>
#include <QString>

// Raises EFOpenError when the file cannot be created, EWriteError when it
// cannot be written.
void SaveBytesToFile(const QString &fileName, const QByteArray &bytes);
