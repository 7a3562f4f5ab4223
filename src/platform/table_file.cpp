/*
 * Picks the reader for a table file from its extension alone; the content is not examined here.
 * ReadTableFile passes the delimiter on to the text reader only.
 */
#include "platform/table_file.h"

#include "platform/text_table_reader.h"
#include "platform/xls_reader.h"
#include "platform/xlsx_reader.h"

#include <QFileInfo>

TTableFileKind TableFileKind(const QString &fileName)
{
    // Only the part after the last dot counts, so "run.xls.csv" is read as text. A name without a
    // dot gives an empty suffix and is unsupported.
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    if (ext == u"XLS")
        return TTableFileKind::tfXls;
    if (ext == u"XLSX")
        return TTableFileKind::tfXlsx;
    if (ext == u"TXT" || ext == u"CSV" || ext == u"ASC")
        return TTableFileKind::tfText;
    return TTableFileKind::tfUnsupported;
}

TTable ReadTableFile(const QString &fileName, QChar delimiter)
{
    switch (TableFileKind(fileName)) {
    case TTableFileKind::tfXls:
        return ReadXlsFile(fileName);
    case TTableFileKind::tfXlsx:
        return ReadXlsxFile(fileName);
    case TTableFileKind::tfText:
        return ReadTextTableFile(fileName, delimiter);
    case TTableFileKind::tfUnsupported:
        break;
    }
    throw ETableReadError(QStringLiteral("The file format of %1 is not supported.").arg(fileName));
}
