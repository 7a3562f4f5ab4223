/*
 * Converts between Windows-1252 bytes and UTF-16 text, one byte for one code unit. Only 0x80 to
 * 0x9F go through the table; other bytes equal their Unicode number.
 */
#include "platform/cp1252.h"

namespace {

// 0x80..0x9F; the five bytes that the code page leaves undefined map to the
// C1 control with the same number, as the system's conversion does.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// 0x80 gives U+20AC, while 0xE9 stays U+00E9.
char16_t decodeByte(unsigned char b)
{
    return (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(b);
}

} // namespace

QString DecodeWindows1252(const char *data, qsizetype size)
{
    QString out(size, Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < size; ++i)
        dst[i] = QChar(decodeByte(static_cast<unsigned char>(data[i])));
    return out;
}

QString DecodeWindows1252(const QByteArray &bytes) { return DecodeWindows1252(bytes.constData(), bytes.size()); }

QByteArray EncodeWindows1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    // Goes by UTF-16 units, so a character stored as a surrogate pair becomes two question marks.
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // U+0080 to U+009F are left to the table search: U+0081 is found there, U+0080 is not and
        // becomes '?'.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            if (kHigh[i] == u) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        out.append(mapped);
    }
    return out;
}
