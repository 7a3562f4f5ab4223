/*
 * Turns the text of a logger file into time–value rows, and holds the date, time and number
 * formats used for that. ReadLoggerText yields UTF-8 bytes, SplitLines cuts them into views, and
 * ImportLoggerRows passes each line to a TRowReader, which splits it into fields and reads one
 * date, one time and one value. Rows that survive the start time and the thinning go on to
 * ConvertLoggerRows, which scales them to the wanted units. The views point into the bytes they
 * were cut from, so those bytes must outlive the lines and fields. The field readers report
 * failure by returning false and leave their result as it was. The one piece of state shared by
 * all callers is the current import format, kept behind a lock.
 */
#include "model/logger_reader.h"

#include <QByteArrayView>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QMutex>
#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/vector_state.h"

#include "model/date_text.h"
#include "model/format_float.h"
#include "platform/table.h"
#include "platform/text_table_reader.h"

// Indexed by TImportFormat::DateSequence. The letters stand at positions 0, 2 and 4, which
// ReadDateField relies on, so an entry must keep this shape.
const char *const DateSequencePatterns[DateSequenceCount] = {"Y/M/D", "Y/D/M", "D/M/Y", "M/D/Y", "D/Y/M", "M/Y/D"};

// Only the first and last characters decide, since they settle the order of the three parts:
// "dd.MM.yyyy" gives 2 and "yyyy-MM-dd" gives 0. An empty pattern counts as month first.
int DateSequenceOfPattern(const QString &pattern)
{
    const QString p = pattern.trimmed().toLower();
    if (p.isEmpty())
        return 3;
    if (p.startsWith(u'y'))
        return p.endsWith(u'd') ? 0 : 1;
    if (p.startsWith(u'd'))
        return p.endsWith(u'y') ? 2 : 4;
    return p.endsWith(u'y') ? 3 : 5;
}

namespace {

// The first character of a pattern that is no pattern letter, or `fallback`.
char SeparatorOf(const QString &pattern, char fallback)
{
    for (const QChar c : pattern) {
        // Only an ASCII character fits the single char that is later compared with the bytes of
        // UTF-8 text. Blanks and quotes are passed over, so ". " in a pattern yields the point.
        if (!c.isLetter() && c != u' ' && c != u'\'' && c.unicode() < 128)
            return static_cast<char>(c.unicode());
    }
    return fallback;
}

// Cuts blanks only. A tab or other white space stays and makes the number readers refuse the
// field.
std::string_view TrimBlanks(std::string_view t)
{
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return t;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An unsigned integer of at most `maxDigits` digits filling `t`.
bool ReadUnsigned(std::string_view t, int maxDigits, int &value, int *digits = nullptr)
{
    // Trimming comes before the length check, so blanks around a number do not count as digits.
    // The callers pass at most 9 for maxDigits, which keeps v within int (999999999).
    t = TrimBlanks(t);
    if (t.empty() || static_cast<int>(t.size()) > maxDigits)
        return false;
    int v = 0;
    for (const char c : t) {
        if (!IsDigit(c))
            return false;
        v = v * 10 + (c - '0');
    }
    value = v;
    if (digits)
        *digits = static_cast<int>(t.size());
    return true;
}

// A CurrentYear of 0 or less means the year of the system clock; a positive one makes the reading
// of short dates independent of the day it runs.
int CurrentYearOf(const TImportFormat &format)
{
    return format.CurrentYear > 0 ? format.CurrentYear : QDate::currentDate().year();
}

// Days from 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // January and February are counted as months of the year before, so the leap day falls at the
    // end of the counted year. For 1970-01-01 this gives y = 1969, era 4, yoe 369, doy 306 and doe
    // 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Day 0 of the serial dates is 1899-12-30, so 1970-01-01 has the serial number 25569.
const long long SerialEpoch = DaysFromCivil(1899, 12, 30);

// Folds the case of ASCII letters only; other bytes of a UTF-8 marker must match exactly. An empty
// marker matches nothing.
bool StartsWithNoCase(std::string_view text, const QByteArray &marker)
{
    if (marker.isEmpty() || text.size() < static_cast<std::size_t>(marker.size()))
        return false;
    for (qsizetype i = 0; i < marker.size(); ++i) {
        char a = text[static_cast<std::size_t>(i)];
        char b = marker[i];
        if (a >= 'a' && a <= 'z')
            a = static_cast<char>(a - 32);
        if (b >= 'a' && b <= 'z')
            b = static_cast<char>(b - 32);
        if (a != b)
            return false;
    }
    return true;
}

// Copies [sign] digits [sep digits] [e [sign] digits] into buf with '.';
// false on any other character. `pointToo` also takes '.' as the separator.
bool NormaliseNumber(std::string_view t, char decimal, bool pointToo, char *buf, std::size_t cap,
                     std::size_t &len, int &integerDigits, int &firstNonZero, long long &exponent, bool &negative)
{
    std::size_t i = 0;
    const std::size_t n = t.size();
    len = 0;
    // Counts past the end of the buffer without writing there, so after a first pass len is the
    // size a second pass needs.
    auto put = [&](char c) {
        if (len < cap)
            buf[len] = c;
        ++len;
    };
    negative = false;
    // A leading plus is accepted but not copied, because std::from_chars refuses it.
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        if (negative)
            put('-');
        ++i;
    }
    int mantissa = 0;
    integerDigits = 0;
    // Index of the first nonzero digit among all mantissa digits, or -1 when they are all zero.
    // With integerDigits and exponent it lets ConvertNumber tell underflow from overflow.
    firstNonZero = -1;
    while (i < n && IsDigit(t[i])) {
        if (firstNonZero < 0 && t[i] != '0')
            firstNonZero = mantissa;
        put(t[i]);
        ++mantissa;
        ++integerDigits;
        ++i;
    }
    if (i < n && (t[i] == decimal || (pointToo && t[i] == '.'))) {
        put('.');
        ++i;
        while (i < n && IsDigit(t[i])) {
            if (firstNonZero < 0 && t[i] != '0')
                firstNonZero = mantissa;
            put(t[i]);
            ++mantissa;
            ++i;
        }
    }
    // One digit on either side of the separator is enough: "5." and ".5" pass, while "-" and "."
    // do not.
    if (mantissa == 0)
        return false;
    exponent = 0;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        put('e');
        ++i;
        bool expNegative = false;
        if (i < n && (t[i] == '+' || t[i] == '-')) {
            expNegative = t[i] == '-';
            if (expNegative)
                put('-');
            ++i;
        }
        if (i >= n || !IsDigit(t[i]))
            return false;
        while (i < n && IsDigit(t[i])) {
            put(t[i]);
            // The cap keeps a very long exponent from overflowing the integer; anything near it is
            // far outside the range of a double anyway.
            exponent = std::min<long long>(exponent * 10 + (t[i] - '0'), 1000000000LL);
            ++i;
        }
        if (expNegative)
            exponent = -exponent;
    }
    return i == n;
}

// Normalises the text first, because std::from_chars knows only the point as decimal separator.
// The value is written only on success.
bool ConvertNumber(std::string_view t, char decimal, bool pointToo, double &value)
{
    char stack[64];
    std::size_t len = 0;
    int integerDigits = 0;
    int firstNonZero = 0;
    long long exponent = 0;
    bool negative = false;
    if (!NormaliseNumber(t, decimal, pointToo, stack, sizeof stack, len, integerDigits, firstNonZero, exponent,
                         negative))
        return false;
    std::string heap;
    const char *buf = stack;
    if (len > sizeof stack) {
        // Rare: a number of more than 64 characters.
        heap.resize(len);
        // The cap is passed by value, so it keeps the full length although the call resets len to
        // 0 and counts it up again. The result needs no check, as the same text passed the first
        // time.
        NormaliseNumber(t, decimal, pointToo, heap.data(), len, len, integerDigits, firstNonZero, exponent,
                        negative);
        buf = heap.data();
    }
    double result = 0;
    const auto res = std::from_chars(buf, buf + len, result);
    if (res.ptr != buf + len)
        return false;
    if (res.ec == std::errc::result_out_of_range) {
        // The place of the leading digit relative to the decimal point separates too small from
        // too large. "1e-400" gives 1 - 0 - 400 = -399 and becomes zero; "1e400" gives 401 and is
        // refused.
        const long long magnitude = integerDigits - firstNonZero + exponent;
        if (firstNonZero < 0 || magnitude <= 0) {
            result = negative ? -0.0 : 0.0;
        } else {
            return false;
        }
    } else if (res.ec != std::errc()) {
        return false;
    }
    value = result;
    return true;
}

// Guards CurrentFormat, which stays empty until the first ImportFormat or SetImportFormat.
QMutex FormatLock;
std::optional<TImportFormat> CurrentFormat;

} // namespace

TImportFormat TImportFormat::FromLocale(const QLocale &locale)
{
    TImportFormat f;
    f.ShortDatePattern = locale.dateFormat(QLocale::ShortFormat);
    f.LongTimePattern = locale.timeFormat(QLocale::LongFormat);
    f.DateSequence = DateSequenceOfPattern(f.ShortDatePattern);
    f.DateSeparator = SeparatorOf(f.ShortDatePattern, '/');
    f.TimeSeparator = SeparatorOf(locale.timeFormat(QLocale::ShortFormat), ':');
    const QString dec = locale.decimalPoint();
    // A decimal sign outside ASCII cannot be held in one char and is replaced by the point.
    f.DecimalSeparator = !dec.isEmpty() && dec[0].unicode() < 128 ? static_cast<char>(dec[0].unicode()) : '.';
    // Kept as UTF-8 because ReadTimeField compares the markers with the bytes of the file.
    f.TimeAMString = locale.amText().toUtf8();
    f.TimePMString = locale.pmText().toUtf8();
    return f;
}

QString TImportFormat::EditDatePattern() const
{
    QString s = ShortDatePattern;
    // The slash in the pattern stands for the date separator: with '-' set, "M/d/yy" becomes
    // "M-d-yy" here and "M-d-yyyy" below.
    s.replace(u'/', QChar(QLatin1Char(DateSeparator)));
    // A year of exactly two letters becomes four.
    static const QRegularExpression shortYear(QStringLiteral("(?<!y)yy(?!y)"));
    return s.replace(shortYear, QStringLiteral("yyyy"));
}

// Writes the date with the same pattern and locale that ReadEditDate tries, so the text shown can
// be read back.
QString EditDateText(const QDate &date, const TImportFormat &format)
{
    return DateLocale().toString(date, format.EditDatePattern());
}

bool ReadEditDate(const QString &text, const TImportFormat &format, double &date)
{
    // The t = 0 field reads dates as the date fields of the pages do: in
    // its own pattern (month names, where it has them, in the language
    // shown), else day.month.year or year-month-day.
    const QDate d = ReadTypedDate(text, {format.EditDatePattern()}, DateLocale());
    return d.isValid() && EncodeSerialDate(d.year(), d.month(), d.day(), date);
}

// Returns a copy made under the lock. The default locale is read once, on first use; a later
// change of it has no effect here until SetImportFormat is called.
TImportFormat ImportFormat()
{
    QMutexLocker lock(&FormatLock);
    if (!CurrentFormat)
        CurrentFormat = TImportFormat::FromLocale(QLocale());
    return *CurrentFormat;
}

void SetImportFormat(const TImportFormat &format)
{
    QMutexLocker lock(&FormatLock);
    CurrentFormat = format;
}

// Takes years 1 to 9999 and real calendar days only: 29 February passes for 2000 but not for 1900.
// The serial of 2000-01-01 is 36526. On false, serial is unchanged.
bool EncodeSerialDate(int year, int month, int day, double &serial)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > days[month - 1] + (month == 2 && leap ? 1 : 0))
        return false;
    serial = static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                                 SerialEpoch);
    return true;
}

void DecodeSerialDate(double serial, int &year, int &month, int &day)
{
    // Rounding down, not towards zero, keeps the time of day a positive part also before the
    // epoch: -0.25 is day -1 plus 0.75, thus 1899-12-29. The added constants shift the count to
    // the one DaysFromCivil works in.
    const long long z = static_cast<long long>(std::floor(serial)) + SerialEpoch + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Undoes the shift of the year's start: January and February belong to the next calendar year.
    year = static_cast<int>(y + (month <= 2));
}

bool ReadDateField(std::string_view text, const TImportFormat &format, double &date)
{
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int count = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t pos = text.find(format.DateSeparator, start);
        const std::string_view piece = text.substr(start, pos == std::string_view::npos ? text.npos : pos - start);
        // The test of count comes first, so a fourth piece is refused before it could be written
        // past the arrays. Empty pieces fail in ReadUnsigned.
        if (count == 3 || !ReadUnsigned(piece, 9, parts[count], &digits[count]))
            return false;
        ++count;
        if (pos == std::string_view::npos)
            break;
        start = pos + 1;
    }
    // An index outside the table falls back to day, month, year.
    const char *order = DateSequencePatterns[format.DateSequence >= 0 && format.DateSequence < DateSequenceCount
                                                 ? format.DateSequence
                                                 : 2];
    int y = 0;
    int m = 0;
    int d = 0;
    // Stays 4 when the date has no year part, so the current year filled in below is not expanded
    // as a short one.
    int yearDigits = 4;
    if (count == 3) {
        for (int k = 0; k < 3; ++k) {
            switch (order[2 * k]) {
            case 'Y':
                y = parts[k];
                yearDigits = digits[k];
                break;
            case 'M':
                m = parts[k];
                break;
            default:
                d = parts[k];
                break;
            }
        }
    } else if (count == 2) {
        // Day and month in the order the sequence names them.
        const bool monthFirst = std::strchr(order, 'M') < std::strchr(order, 'D');
        // "5/3" is 5 March under D/M/Y and 3 May under M/D/Y.
        m = monthFirst ? parts[0] : parts[1];
        d = monthFirst ? parts[1] : parts[0];
        y = CurrentYearOf(format);
    } else {
        return false;
    }
    if (yearDigits <= 2) {
        // Places a year of one or two digits in the hundred years that start at current year minus
        // window. With 2024 and a window of 50 the start is 1974: 80 becomes 1980, while 73 gives
        // 1973 and moves on to 2073. A window of 0 keeps the current century.
        const int century = CurrentYearOf(format) - format.TwoDigitYearCenturyWindow;
        y += century / 100 * 100;
        if (format.TwoDigitYearCenturyWindow > 0 && y < century)
            y += 100;
    }
    return EncodeSerialDate(y, m, d, date);
}

// Needs at least hours and minutes; seconds and up to nine decimals of them are optional. The
// result is a fraction of a day, so 06:00 gives 0.25.
bool ReadTimeField(std::string_view text, const TImportFormat &format, double &time)
{
    std::string_view t = TrimBlanks(text);
    // An AM or PM marker at the end, blanks before it allowed.
    int half = 0;  // 1 AM, 2 PM
    for (int k = 0; k < 2 && half == 0; ++k) {
        const QByteArray &marker = k == 0 ? format.TimeAMString : format.TimePMString;
        if (!marker.isEmpty() && t.size() >= static_cast<std::size_t>(marker.size()) &&
            StartsWithNoCase(t.substr(t.size() - static_cast<std::size_t>(marker.size())), marker)) {
            half = k + 1;
            t = TrimBlanks(t.substr(0, t.size() - static_cast<std::size_t>(marker.size())));
        }
    }
    int h = 0;
    int mi = 0;
    int s = 0;
    double fraction = 0;
    const std::size_t p1 = t.find(format.TimeSeparator);
    if (p1 == std::string_view::npos || !ReadUnsigned(t.substr(0, p1), 2, h))
        return false;
    std::string_view rest = t.substr(p1 + 1);
    const std::size_t p2 = rest.find(format.TimeSeparator);
    // Without a second separator p2 is npos and substr takes the whole rest as minutes.
    if (!ReadUnsigned(rest.substr(0, p2), 2, mi))
        return false;
    if (p2 != std::string_view::npos) {
        std::string_view sec = rest.substr(p2 + 1);
        const std::size_t dp = sec.find(format.DecimalSeparator);
        if (!ReadUnsigned(sec.substr(0, dp), 2, s))
            return false;
        if (dp != std::string_view::npos) {
            const std::string_view f = sec.substr(dp + 1);
            if (f.empty() || f.size() > 9)
                return false;
            double scale = 0.1;
            for (const char c : f) {
                if (!IsDigit(c))
                    return false;
                fraction += (c - '0') * scale;
                scale *= 0.1;
            }
        }
    }
    if (half != 0) {
        // With a marker the hours follow the 12-hour clock: 12 AM becomes 0, 12 PM stays 12, 1 PM
        // becomes 13, and 13 PM is refused.
        if (h > 12)
            return false;
        if (h == 12)
            h = 0;
        if (half == 2)
            h += 12;
    }
    if (h > 23 || mi > 59 || s > 59)
        return false;
    time = (h * 3600.0 + mi * 60.0 + s + fraction) / 86400.0;
    return true;
}

// Stricter than ReadTableNumber: only the given decimal separator counts, and words such as NaN
// are refused. A logger value is therefore a finite number.
bool ReadValueField(std::string_view text, char decimalSeparator, double &value)
{
    double v = 0;
    if (!ConvertNumber(TrimBlanks(text), decimalSeparator, false, v) || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool ReadTableNumber(std::string_view text, char decimalSeparator, double &value)
{
    const std::string_view t = TrimBlanks(text);
    // The longest accepted word is "-INF". Ending in a digit rules a word out, so ordinary numbers
    // skip the copy to upper case.
    if (t.size() <= 4 && !t.empty() && !IsDigit(t.back())) {
        std::string up(t);
        for (char &c : up)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 32);
        if (up == "NAN") {
            value = std::numeric_limits<double>::quiet_NaN();
            return true;
        }
        if (up == "INF" || up == "+INF" || up == "-INF") {
            value = up[0] == '-' ? -std::numeric_limits<double>::infinity()
                                 : std::numeric_limits<double>::infinity();
            return true;
        }
    }
    return ConvertNumber(t, decimalSeparator, true, value);
}

namespace {

// Cuts every field of `in` at every whole occurrence of `delim` into `out`.
void SplitPass(const std::vector<std::string_view> &in, std::string_view delim, bool dropEmpty,
               std::vector<std::string_view> &out)
{
    // The pieces are views into the original line; no text is copied. An empty delimiter would
    // keep start in place and loop for ever, so the caller filters it out.
    out.clear();
    for (const std::string_view field : in) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t pos = delim.size() == 1 ? field.find(delim[0], start) : field.find(delim, start);
            const std::string_view piece =
                field.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start);
            if (!dropEmpty || !piece.empty())
                out.push_back(piece);
            if (pos == std::string_view::npos)
                break;
            start = pos + delim.size();
        }
    }
}

} // namespace

void SplitFields(std::string_view line, const TDelimiters &delimiters, std::vector<std::string_view> &fields,
                 std::vector<std::string_view> &scratch)
{
    fields.clear();
    fields.push_back(line);
    const bool drop = delimiters.TreatConsecutive;
    // With empty fields dropped, an empty line has no field at all; otherwise it has one empty
    // field.
    if (drop && line.empty())
        fields.clear();
    auto pass = [&](bool on, std::string_view delim) {
        if (!on || delim.empty())
            return;
        // Each pass cuts the fields left by the one before. Dropping empties in every pass merges
        // mixed runs too: "a;", tab, "b" gives two fields. It also means that a missing value
        // moves the later columns one place to the left.
        SplitPass(fields, delim, drop, scratch);
        fields.swap(scratch);
    };
    pass(delimiters.Tab, "\t");
    pass(delimiters.Semicolon, ";");
    pass(delimiters.Comma, ",");
    pass(delimiters.Space, " ");
    // Comes last, so a further delimiter that contains a character already cut above is no longer
    // found whole.
    pass(!delimiters.Other.isEmpty(),
         std::string_view(delimiters.Other.constData(), static_cast<std::size_t>(delimiters.Other.size())));
}

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    // A guess of 24 bytes a line that only saves reallocations; shorter lines merely make the
    // vector grow.
    lines.reserve(text.size() / 24 + 1);
    ForEachLine(text, [&](std::string_view line) { lines.push_back(line); });
    return lines;
}

QByteArray ReadLoggerText(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw ETableReadError(QStringLiteral("Cannot open file %1: %2").arg(fileName, f.errorString()));
    // Checked before readAll, so an oversized file is not loaded into memory.
    if (f.size() > MaxTextTableFileSize)
        throw ETableReadError(QStringLiteral("Cannot read file %1: the file is too large").arg(fileName));
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
        // Zero bytes are valid UTF-8 but typical of UTF-16 text without a mark, so such bytes go
        // to DecodeTableText instead of being returned as they are.
        if (QByteArrayView(bytes).isValidUtf8() && !bytes.contains('\0'))
            return bytes;
    } else if (!bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF") && QByteArrayView(bytes).isValidUtf8() &&
               !bytes.contains('\0')) {
        return bytes;
    }
    try {
        return DecodeTableText(bytes).toUtf8();
    } catch (const ETableReadError &e) {
        // Thrown again to add the file name, which the decoder is not given.
        throw ETableReadError(QStringLiteral("Cannot read file %1: %2").arg(fileName, e.Message()));
    }
}

QString TWizardPoint::GetDescription() const
{
    // Time is in days and is shown in whole seconds: 0.5 appears as 43200s.
    return FloatToStrF(Time * 86400.0, ffFixed, 15, 0) + QStringLiteral("s\t") + FloatToStr(Data);
}

bool TRowReader::Read(std::string_view line, double &dateTime, double &value)
{
    // The field vectors are kept between calls to reuse their memory, so one reader must not serve
    // two threads at once. The views in them are valid only as long as the line.
    SplitFields(line, FLayout.Delimiters, FFields, FScratch);
    const auto n = static_cast<int>(FFields.size());
    const TRowLayout &l = FLayout;
    if (l.ColDate < 0 || l.ColTime < 0 || l.ColData < 0 || l.ColDate >= n || l.ColTime >= n || l.ColData >= n)
        return false;
    double date = 0;
    double time = 0;
    // The value is read last and dateTime is set after it, so a refused row leaves both results
    // untouched.
    if (!ReadTimeField(FFields[static_cast<std::size_t>(l.ColTime)], l.Format, time) ||
        !ReadDateField(FFields[static_cast<std::size_t>(l.ColDate)], l.Format, date) ||
        !ReadValueField(FFields[static_cast<std::size_t>(l.ColData)], l.Format.DecimalSeparator, value))
        return false;
    dateTime = date + time;
    return true;
}

QString TLinesLeftOut::Numbers() const
{
    QStringList numbers;
    for (const int line : First)
        numbers << QString::number(line);
    // The ellipsis shows that more lines were left out than First names, as in "12, 15, …".
    if (Count > static_cast<int>(First.size()))
        numbers << QStringLiteral("…");
    return numbers.join(QStringLiteral(", "));
}

TWizardImportResult ImportLoggerRows(std::span<const std::string_view> lines, const TRowLayout &layout,
                                     TDateTime t0, int filter, double minChange, int firstLine)
{
    ClearUpperVectorState();
    TWizardImportResult r;
    r.Points.reserve(lines.size());
    TRowReader reader(layout);
    TRowThinner thinner(filter, minChange);
    // Starts one below firstLine because the loop counts before it reads; refused and skipped
    // lines are counted as well, so the numbers reported match the file.
    int number = firstLine - 1;
    for (const std::string_view line : lines) {
        ++number;
        double t = 0;
        double v = 0;
        if (!reader.Read(line, t, v)) {
            ++r.InvalidLinesCount;
            r.InvalidLines.Add(number);
            continue;
        }
        // In days, as both times are serial dates. Rows before t0 enter neither count and do not
        // reach the thinner, so they cannot influence which later rows are kept.
        const double delta = t - t0;
        if (delta < 0)
            continue;
        if (thinner.Take(delta, v))
            r.Points.push_back({delta, v, t});
        else
            ++r.FilteredLinesCount;
    }
    return r;
}

// Turns a level above a datum into a depth below it: with a datum of 12.5, a level of 10 gives
// 2.5. Value and datums must share one unit.
double RebaseValue(double value, TCoordinateSystem cs, double amslDatum, double benchmarkDatum)
{
    switch (cs) {
    case csSealevel:
        return amslDatum - value;
    case csBenchmark:
        return benchmarkDatum - value;
    default:
        return value;
    }
}

// The number of time units in a day; a unit not listed counts as days.
double DayFactor(TConvType timeUnit)
{
    switch (timeUnit) {
    case Units::s:
        return 86400;
    case Units::min:
        return 1440;
    case Units::h:
        return 24;
    default:
        return 1;
    }
}

void ConvertLoggerRows(const std::vector<TWizardPoint> &points, const TRowConversion &c, TMtx &out,
                       TImportProgress *progress)
{
    const int n = static_cast<int>(points.size());
    // At least 1, which keeps the division below valid for fewer than 20 rows. With 100 rows the
    // display advances every 5 rows, 20 times in all.
    const int step = std::max(1, n / 20);
    const double factor = DayFactor(c.TimeUnit);
    out.resize(n, 2);
    int lastStep = 0;
    for (int k = 1; k <= n; ++k) {
        const TWizardPoint &p = points[static_cast<std::size_t>(k - 1)];
        if (progress) {
            if (k / step != lastStep) {
                lastStep = k / step;
                progress->Advance();
                // The progress display may have painted.
                ClearUpperVectorState();
            }
            progress->Row(k, n);
        }
        // Scaled before rebasing, because the datums are given in the unit of the result, not in
        // that of the file.
        double value = p.Data * c.ValueFactor;
        if (c.Rebase)
            value = RebaseValue(value, c.CoordinateSystem, c.AmslDatum, c.BenchmarkDatum);
        // Rounds to a tenth of a second (864000 in a day) before changing the unit. This removes
        // the noise left by subtracting two large day numbers, so a quarter of an hour comes out
        // as 9000 tenths and then 15 minutes.
        out(k - 1, 0) = std::nearbyint(p.Time * 864000.0) / 864000.0 * factor;
        out(k - 1, 1) = value;
    }
}
