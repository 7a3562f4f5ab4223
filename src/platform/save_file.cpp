/*
 * Writes a byte array through QSaveFile, turning failures into exceptions.
 */
#include "platform/save_file.h"

#include <QSaveFile>

#include "platform/exceptions.h"

void SaveBytesToFile(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFOpenError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    // Without a successful commit, the QSaveFile destructor discards the temporary file and the
    // target stays untouched.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw EWriteError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}
