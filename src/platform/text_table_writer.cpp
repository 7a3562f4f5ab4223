/*
 * Builds the whole table in memory as text, turns it into little-endian bytes behind a two-byte
 * mark and saves them in one call.
 */
#include "platform/text_table_writer.h"

#include "platform/save_file.h"

QByteArray BuildUnicodeText(const TTable &table)
{
    QString text;
    for (int r = 0; r < table.RowCount(); ++r) {
        for (int c = 0; c < table.RowLength(r); ++c) {
            if (c > 0)
                text += u'\t';
            QString field = table.IsNumber(r, c) ? CellDisplayText(table.Cell(r, c)) : table.CellText(r, c).toString();
            for (QChar &ch : field)
                if (ch == u'\t' || ch == u'\r' || ch == u'\n')
                    ch = u' ';
            text += field;
        }
        text += QStringLiteral("\r\n");
    }
    QByteArray bytes("\xFF\xFE", 2);
    bytes.reserve(2 + 2 * text.size());
    // Low byte first: U+20AC goes out as AC 20. A character beyond U+FFFF passes through as its
    // two surrogate units.
    for (QChar ch : text) {
        bytes.append(char(ch.unicode() & 0xFF));
        bytes.append(char(ch.unicode() >> 8));
    }
    return bytes;
}

void SaveUnicodeTextFile(const QString &fileName, const TTable &table)
{
    SaveBytesToFile(fileName, BuildUnicodeText(table));
}
