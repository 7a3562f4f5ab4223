/*
 * Turns a delimited text file into a TTable. ReadTextTableFile loads the bytes, DecodeTableText
 * makes them a QString, DetectDelimiter chooses a separator if the caller gave none, and
 * ParseDelimitedText splits the text into rows and cells. Unquoted fields stay as spans of the
 * adopted text, while quoted ones are unescaped and appended behind it.
 */
#include "platform/text_table_reader.h"

#include "platform/cp1252.h"

#include <QFile>
#include <QStringDecoder>
#include <new>

namespace {

constexpr char16_t kQuote = u'"';
// Lines looked at by DetectDelimiter.
constexpr int kDetectLines = 100;

bool IsLineEnd(char16_t c) { return c == u'\n' || c == u'\r'; }

} // namespace

// A byte order mark decides the encoding and is removed. Without one, the bytes are tried as UTF-8
// first, since text in Windows-1252 with accented letters is rarely valid UTF-8.
QString DecodeTableText(const QByteArray &bytes)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    QString text;
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        text = QString::fromUtf8(bytes.constData() + 3, n - 3);
    } else if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
        QStringDecoder decoder(b[0] == 0xFF ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                               QStringDecoder::Flag::Stateless);
        text = decoder.decode(QByteArrayView(bytes).sliced(2));
    } else {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = decoder.decode(QByteArrayView(bytes));
        // One invalid sequence makes the whole file be decoded again as Windows-1252, so the
        // encodings never mix. A byte E9 followed by a comma is such a case.
        if (decoder.hasError())
            text = DecodeWindows1252(bytes);
    }
    // Besides binary files, this refuses UTF-16 without a byte order mark, whose ASCII characters
    // each carry a zero byte.
    if (text.contains(QChar(u'\0')))
        throw ETableReadError(QStringLiteral("the file is not a text file"));
    return text;
}

// A tab outside quotes wins at once, then a semicolon, then a comma. In "1,5;2,5" both are seen
// and the semicolon is chosen, leaving the commas as decimal separators.
QChar DetectDelimiter(QStringView text)
{
    bool semicolon = false;
    bool comma = false;
    bool quoted = false;
    int line = 0;
    for (qsizetype i = 0; i < text.size() && line < kDetectLines; ++i) {
        const char16_t c = text[i].unicode();
        if (c == kQuote) {
            quoted = !quoted;  // a doubled quote toggles twice
        } else if (quoted) {
            continue;
        } else if (c == u'\t') {
            return QChar(u'\t');
        } else if (c == u';') {
            semicolon = true;
        } else if (c == u',') {
            comma = true;
        } else if (c == u'\n' || (c == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))) {
            // The \r of a \r\n pair is passed over and its \n counted, so each line end counts
            // once.
            ++line;
        }
    }
    if (semicolon)
        return QChar(u';');
    if (comma)
        return QChar(u',');
    return QChar(u'\t');
}

TTable ParseDelimitedText(QString textBuffer, QChar delimiter)
{
    const char16_t delim = delimiter.unicode();
    // The table adopts the text and refers to unquoted fields in place.
    // `source` shares the same characters and keeps them where they are
    // while unescaped quoted fields are appended to the table's copy.
    const QString source = textBuffer;
    const QChar *const data = source.constData();
    const qsizetype n = source.size();
    const QStringView text(source);
    TTable table;
    table.AdoptText(std::move(textBuffer));
    {
        // Rough size guess so that large files are not copied while growing.
        qsizetype lines = 0;
        qsizetype fields = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = data[i].unicode();
            lines += (c == u'\n');
            fields += (c == delim);
        }
        // Each line has one cell more than it has delimiters. "a,b\nc,d" has 1 line end and 2
        // delimiters, giving 2 rows and 4 cells. Delimiters within quotes make the guess too high
        // and lone \r line ends too low, which affects only memory use.
        table.Reserve(lines + 1, lines + fields + 1);
    }

    qsizetype i = 0;
    // Each pass starts at the beginning of a line. A line end that closes the text therefore adds
    // no further row: "a\n" gives one row.
    while (i < n) {
        table.AddRow();
        if (IsLineEnd(data[i].unicode())) {
            // An empty line: a row without cells.
            i += (data[i] == u'\r' && i + 1 < n && data[i + 1] == u'\n') ? 2 : 1;
            continue;
        }
        for (;;) {
            // One field, starting at i.
            if (i < n && data[i] == kQuote) {
                QString field;
                ++i;
                for (;;) {
                    qsizetype j = i;
                    while (j < n && data[j] != kQuote)
                        ++j;
                    field.append(data + i, j - i);
                    if (j >= n) {  // no closing quote: the field runs to the end
                        i = n;
                        break;
                    }
                    // A doubled quote stands for one quote and the field goes on. The input
                    // "a""b"c yields a"bc, the c being added after the closing quote.
                    if (j + 1 < n && data[j + 1] == kQuote) {
                        field.append(QChar(kQuote));
                        i = j + 2;
                        continue;
                    }
                    i = j + 1;
                    break;
                }
                // Characters after the closing quote belong to the field.
                qsizetype j = i;
                while (j < n && data[j] != delim && !IsLineEnd(data[j].unicode()))
                    ++j;
                if (j > i)
                    field.append(data + i, j - i);
                i = j;
                table.AddTextCell(field);
            } else {
                qsizetype j = i;
                while (j < n) {
                    const char16_t c = data[j].unicode();
                    if (c == delim || c == u'\n' || c == u'\r')
                        break;
                    ++j;
                }
                // Positions in source are also valid in the table's buffer, because quoted fields
                // are only appended behind the adopted text.
                table.AddTextSpan(i, j - i);
                i = j;
            }
            if (i >= n)
                break;
            const char16_t c = data[i].unicode();
            if (c == delim) {
                ++i;
                // "a," thus gives two cells, just as "a,\n" does, where the next pass adds an
                // empty span before the line end.
                if (i >= n) {  // a delimiter at the very end leaves an empty last field
                    table.AddTextCell({});
                    break;
                }
                continue;
            }
            // Line end.
            i += (c == u'\r' && i + 1 < n && data[i + 1] == u'\n') ? 2 : 1;
            break;
        }
    }
    return table;
}

TTable ReadTextTableFile(const QString &fileName, QChar delimiter)
{
    try {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw ETableReadError(file.errorString());
        const QString text = DecodeTableText(ReadWholeFile(file, MaxTextTableFileSize));
        // Passing the QString shares its characters rather than copying them. Errors from loading,
        // decoding and parsing all get the file name below.
        return ParseDelimitedText(text, delimiter.isNull() ? DetectDelimiter(text) : delimiter);
    } catch (const ETableReadError &e) {
        throw ETableReadError(QStringLiteral("Cannot read text file %1: %2").arg(fileName, e.Message()));
    } catch (const std::bad_alloc &) {
        throw ETableReadError(QStringLiteral("Cannot read text file %1: not enough memory").arg(fileName));
    }
}
