/*
 * Converts numbers to text and back, with separators that are either passed in or taken from one
 * process-wide setting. A finite double is written in two stages: ToDecimal rounds it to a short
 * digit string, then a general, exponent, fixed or mask writer lays those digits out, so rounding
 * is decided in one place. Format parses its percent specifiers and hands floats to the same
 * writers. The parsers check the whole text before they set a result; the TryStrTo functions
 * report failure as false, the StrTo functions as EConvertError.
 */
#include "model/format_float.h"

#include "platform/exceptions.h"

#include <QLocale>
#include <QVarLengthArray>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

// ---------------------------------------------------------------------------
// Settings

TFormatSettings TFormatSettings::FromLocale(const QLocale &locale)
{
    TFormatSettings s;
    const QString dp = locale.decimalPoint();
    const QString gs = locale.groupSeparator();
    s.DecimalSeparator = dp.isEmpty() ? QChar(u'.') : dp.at(0);
    // The two separators must differ, or a grouped number could not be told from one with
    // decimals. A locale without a group separator, or with one equal to its decimal point, gets
    // '.' beside a decimal comma and ',' otherwise.
    if (!gs.isEmpty() && gs.at(0) != s.DecimalSeparator)
        s.ThousandSeparator = gs.at(0);
    else
        s.ThousandSeparator = s.DecimalSeparator == u',' ? QChar(u'.') : QChar(u',');
    return s;
}

namespace {

// Both separators packed into one word, so that a reader on another thread
// never sees half of an update.
std::uint32_t Pack(const TFormatSettings &s)
{
    // The decimal separator takes the upper 16 bits and the thousand separator the lower 16, the
    // layout Unpack expects. '.' (0x2E) with ',' (0x2C) gives 0x002E002C.
    return (std::uint32_t(s.DecimalSeparator.unicode()) << 16) | s.ThousandSeparator.unicode();
}

TFormatSettings Unpack(std::uint32_t v)
{
    TFormatSettings s;
    s.DecimalSeparator = QChar(char16_t(v >> 16));
    s.ThousandSeparator = QChar(char16_t(v & 0xFFFFu));
    return s;
}

std::atomic<std::uint32_t> &CurrentSettings()
{
    // Filled on first use from the default QLocale of that moment. A later change of the default
    // locale does not reach it; SetFormatSettings has to be called for that.
    static std::atomic<std::uint32_t> current{Pack(TFormatSettings::FromLocale(QLocale()))};
    return current;
}

} // namespace

TFormatSettings FormatSettings()
{
    // Relaxed order is enough, because the one word carries the whole setting and no other data is
    // published along with it.
    return Unpack(CurrentSettings().load(std::memory_order_relaxed));
}

void SetFormatSettings(const TFormatSettings &settings)
{
    CurrentSettings().store(Pack(settings), std::memory_order_relaxed);
}

TFormatSettings InvariantFormatSettings()
{
    return TFormatSettings{};
}

// ---------------------------------------------------------------------------
// Decimal digits of a value

namespace {

// Passed as `decimals` when the significant digits alone limit the rounding. ToDecimal tests for a
// smaller value, so a real number of decimals must stay below this one.
constexpr int NoDecimalLimit = 9999;
constexpr int MaxPrecision = 18;

// A finite value as 0.d1d2d3... × 10^Exponent with trailing zeros removed.
// Count == 0 means the value is (or rounded to) zero; it is then never
// negative, so that no "-0" is ever printed.
struct TDecimal {
    bool Negative = false;
    int Exponent = 0;
    int Count = 0;
    char Digits[MaxPrecision + 2] = {};
};

// The value rounded to `precision` significant digits and to `decimals`
// digits after the decimal point. Digits are first generated correctly
// rounded to 15 significant digits (or `precision` digits when more are
// asked for); the further rounding works on that digit string, half away
// from zero.
TDecimal ToDecimal(double value, int precision, int decimals)
{
    TDecimal r;
    if (value == 0 || !std::isfinite(value))
        return r;
    precision = std::clamp(precision, 1, MaxPrecision);
    // At least 15 digits are generated even when fewer are asked for, so that the decimal rounding
    // below sees the number as a user would write it. 2.675 is stored slightly too small, yet
    // generates 267500000000000 and rounds to 2.68 at two decimals.
    const int generated = std::max(precision, 15);

    char buf[48];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                   std::chars_format::scientific, generated - 1);
    // buf holds "d.ddd...e+XX" (or "de+XX" when one digit is generated)
    const char *p = buf;
    int n = 0;
    r.Digits[n++] = *p++;
    if (*p == '.') {
        ++p;
        while (*p != 'e')
            r.Digits[n++] = *p++;
    }
    ++p; // 'e'
    const bool expNegative = *p == '-';
    ++p;
    int e = 0;
    while (p < res.ptr)
        e = e * 10 + (*p++ - '0');
    // The point stands before the first digit here, one place further left than in scientific
    // notation, hence the + 1: 1234.5 arrives as 1.2345e+03 and gets Exponent 4.
    r.Exponent = (expNegative ? -e : e) + 1;
    r.Negative = std::signbit(value);

    // The number of digits that survive both limits. With two decimals, 0.006 has Exponent -2 and
    // keep 0: its first digit is dropped but still rounds up, to 0.01. 0.0004 has keep -1, too
    // small for even that, and becomes zero.
    int keep = std::min(precision, n);
    if (decimals < NoDecimalLimit)
        keep = std::min(keep, r.Exponent + decimals);
    if (keep < 0)
        return TDecimal{};
    if (keep < n) {
        const bool up = r.Digits[keep] >= '5';
        n = keep;
        if (up) {
            // The carry runs left over nines, which turn into zeros and are simply cut off. When
            // all kept digits are nines, a single 1 remains and the point moves: 9.996 at two
            // decimals keeps 999 and becomes digit 1 with Exponent 2, that is 10.
            int i = n - 1;
            while (i >= 0 && r.Digits[i] == '9')
                --i;
            if (i < 0) {
                r.Digits[0] = '1';
                n = 1;
                ++r.Exponent;
            } else {
                ++r.Digits[i];
                n = i + 1;
            }
        }
    }
    // With trailing zeros gone, Count tells the writers whether any significant digit is left to
    // print. They put zeros back where the format needs them.
    while (n > 0 && r.Digits[n - 1] == '0')
        --n;
    if (n == 0)
        return TDecimal{};
    r.Count = n;
    return r;
}

// A growing output buffer that stays on the stack for the usual lengths.
class TOut {
public:
    void Put(QChar c) { FBuf.append(c); }
    // The step through unsigned char keeps a char above 127 from being sign-extended into a
    // different UTF-16 unit.
    void Put(char c) { FBuf.append(QChar(char16_t(static_cast<unsigned char>(c)))); }
    void Put(const char *s)
    {
        while (*s)
            Put(*s++);
    }
    void Put(QStringView s) { FBuf.append(s.data(), s.size()); }
    void PutZeros(int count)
    {
        // A negative count writes nothing, so callers may pass a difference such as minDigits -
        // len without a check.
        for (int i = 0; i < count; ++i)
            Put('0');
    }
    // |e| with at least `minDigits` digits (and at least one).
    void PutExponentDigits(int e, int minDigits)
    {
        char tmp[16];
        const auto res = std::to_chars(tmp, tmp + sizeof tmp, std::abs(e));
        const int len = int(res.ptr - tmp);
        PutZeros(minDigits - len);
        for (const char *q = tmp; q < res.ptr; ++q)
            Put(*q);
    }
    void Put(const TOut &other) { FBuf.append(other.FBuf.constData(), other.FBuf.size()); }
    qsizetype Size() const { return FBuf.size(); }
    QString ToString() const { return QString(FBuf.constData(), FBuf.size()); }

private:
    QVarLengthArray<QChar, 96> FBuf;
};

// Writes the text of a NaN or an infinity and returns true, in which case the caller is done. It
// has to run before ToDecimal, which would turn these values into zero.
bool PutNonFinite(TOut &out, double value)
{
    if (std::isnan(value)) {
        out.Put("NAN");
        return true;
    }
    if (std::isinf(value)) {
        out.Put(value > 0 ? "INF" : "-INF");
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// General, exponent and fixed formats

void PutGeneral(TOut &out, const TDecimal &r, int precision, int expDigits, QChar decSep)
{
    if (r.Count == 0) {
        out.Put('0');
        return;
    }
    if (r.Negative)
        out.Put('-');
    // Scientific notation takes over when the integer part has more digits than the precision, or
    // when more than three zeros would follow the point. At precision 15, 0.00012 (Exponent -3) is
    // written in full, while 0.000012 (Exponent -4) becomes 1.2E-5.
    if (r.Exponent > precision || r.Exponent < -3) {
        out.Put(r.Digits[0]);
        if (r.Count > 1) {
            out.Put(decSep);
            for (int i = 1; i < r.Count; ++i)
                out.Put(r.Digits[i]);
        }
        out.Put('E');
        const int e = r.Exponent - 1;
        if (e < 0)
            out.Put('-');
        out.PutExponentDigits(e, expDigits);
    } else if (r.Exponent <= 0) {
        out.Put('0');
        out.Put(decSep);
        out.PutZeros(-r.Exponent);
        for (int i = 0; i < r.Count; ++i)
            out.Put(r.Digits[i]);
    } else {
        // Digits beyond Count are the zeros that ToDecimal stripped: 1200 is held as 12 with
        // Exponent 4.
        for (int i = 0; i < r.Exponent; ++i)
            out.Put(i < r.Count ? r.Digits[i] : '0');
        if (r.Count > r.Exponent) {
            out.Put(decSep);
            for (int i = r.Exponent; i < r.Count; ++i)
                out.Put(r.Digits[i]);
        }
    }
}

void PutExponent(TOut &out, const TDecimal &r, int precision, int expDigits, QChar decSep)
{
    if (r.Negative)
        out.Put('-');
    out.Put(r.Count > 0 ? r.Digits[0] : '0');
    // Unlike the general format, this one prints exactly `precision` digits, filled up with zeros:
    // 1234.5 at precision 6 with three exponent digits gives 1.23450E+003.
    if (precision > 1) {
        out.Put(decSep);
        for (int i = 1; i < precision; ++i)
            out.Put(i < r.Count ? r.Digits[i] : '0');
    }
    // The printed point stands after the first digit, hence the - 1. Zero is handled apart, since
    // its Exponent of 0 would come out as E-01 instead of E+00.
    const int e = r.Count > 0 ? r.Exponent - 1 : 0;
    out.Put('E');
    out.Put(e < 0 ? '-' : '+');
    out.PutExponentDigits(e, expDigits);
}

void PutFixed(TOut &out, const TDecimal &r, int decimals, bool thousands, const TFormatSettings &s)
{
    if (r.Negative)
        out.Put('-');
    if (r.Exponent <= 0) {
        out.Put('0');
    } else {
        for (int i = 0; i < r.Exponent; ++i) {
            out.Put(i < r.Count ? r.Digits[i] : '0');
            // Integer digits still to come after this one. In 1234567 a separator follows where 6
            // and 3 are left, which gives 1,234,567; none follows the last digit.
            const int left = r.Exponent - 1 - i;
            if (thousands && left > 0 && left % 3 == 0)
                out.Put(s.ThousandSeparator);
        }
    }
    if (decimals > 0) {
        out.Put(s.DecimalSeparator);
        for (int k = 0; k < decimals; ++k) {
            // The index is negative for zeros between the point and the first digit. 0.05 is held
            // as 5 with Exponent -1, so the first decimal looks at index -1 and prints 0, the
            // second at index 0 and prints 5.
            const int idx = r.Exponent + k;
            out.Put(idx >= 0 && idx < r.Count ? r.Digits[idx] : '0');
        }
    }
}

// FloatToStrF with a separate limit for the fixed formats: a number whose
// integer part has more than `fixedLimit` digits is written in the general
// format instead.
QString FloatToText(double value, TFloatFormat format, int precision, int digits, int fixedLimit,
                    const TFormatSettings &s)
{
    TOut out;
    if (PutNonFinite(out, value))
        return out.ToString();
    precision = std::clamp(precision, 1, MaxPrecision);
    switch (format) {
    case ffGeneral:
        PutGeneral(out, ToDecimal(value, precision, NoDecimalLimit), precision,
                   std::clamp(digits, 0, 4), s.DecimalSeparator);
        break;
    case ffExponent:
        PutExponent(out, ToDecimal(value, precision, NoDecimalLimit), precision,
                    std::clamp(digits, 0, 4), s.DecimalSeparator);
        break;
    case ffFixed:
    case ffNumber: {
        digits = std::clamp(digits, 0, MaxPrecision);
        const TDecimal r = ToDecimal(value, precision, digits);
        // The test uses the rounded number, so a carry counts. 99.6 at precision 2, no decimals
        // and a limit of 2 rounds to 100, has three integer digits and is written as 1E2. The
        // general format rounds again from the value itself, without the limit on decimals.
        if (r.Exponent > fixedLimit)
            PutGeneral(out, ToDecimal(value, precision, NoDecimalLimit), precision, 0,
                       s.DecimalSeparator);
        else
            PutFixed(out, r, digits, format == ffNumber, s);
        break;
    }
    }
    return out.ToString();
}

// ---------------------------------------------------------------------------
// FormatFloat masks

// What a mask section holds: placeholders, the decimal point's position among
// them, required digits on both sides, grouping and scientific notation.
struct TSectionInfo {
    int DigitCount = 0;   // '0' and '#' placeholders
    int DecimalIndex = 0; // placeholders before the decimal point
    int FirstDigit = 0;   // integer positions (counted from the point) that always print
    int LastDigit = 0;    // minus the number of decimals that always print
    bool ThousandSep = false;
    bool Scientific = false;
};

bool IsExponentSign(QStringView mask, qsizetype i, qsizetype end)
{
    return i < end && (mask[i] == u'+' || mask[i] == u'-');
}

TSectionInfo ScanSection(QStringView mask, qsizetype start, qsizetype end)
{
    TSectionInfo info;
    int count = 0;
    int decimalIndex = -1;
    int firstZero = std::numeric_limits<int>::max();
    int afterLastZero = 0;
    qsizetype i = start;
    while (i < end) {
        const char16_t c = mask[i].unicode();
        switch (c) {
        case u'#':
            ++count;
            ++i;
            break;
        case u'0':
            firstZero = std::min(firstZero, count);
            ++count;
            afterLastZero = count;
            ++i;
            break;
        case u'.':
            // The first point in a section fixes the position; further ones are ignored.
            if (decimalIndex < 0)
                decimalIndex = count;
            ++i;
            break;
        case u',':
            info.ThousandSep = true;
            ++i;
            break;
        case u'\'':
        case u'"':
            // Quoted text is skipped, so that a '0', '#' or '.' inside it does not count as part
            // of the number. A quote left open runs to the end of the section.
            ++i;
            while (i < end && mask[i].unicode() != c)
                ++i;
            if (i < end)
                ++i;
            break;
        case u'E':
        case u'e':
            ++i;
            // An E is an exponent only with a sign right behind it, otherwise it is plain text.
            // The zeros after the sign set the width of the exponent and must not be counted as
            // placeholders.
            if (IsExponentSign(mask, i, end)) {
                info.Scientific = true;
                ++i;
                while (i < end && mask[i] == u'0')
                    ++i;
            }
            break;
        default:
            ++i;
            break;
        }
    }
    if (decimalIndex < 0)
        decimalIndex = count;
    // For the mask "#,##0.00" the scan ends with DigitCount 6, DecimalIndex 4, FirstDigit 1 and
    // LastDigit -2: one integer digit and two decimals print even when the value has none there.
    info.DigitCount = count;
    info.DecimalIndex = decimalIndex;
    info.LastDigit = std::min(0, decimalIndex - afterLastZero);
    info.FirstDigit = firstZero == std::numeric_limits<int>::max() ? 0 : std::max(0, decimalIndex - firstZero);
    return info;
}

// Start and end of the mask's sections; a missing or empty section is
// replaced by the first one.
struct TSections {
    qsizetype Start[3] = {0, 0, 0};
    qsizetype End[3] = {0, 0, 0};
};

TSections FindSections(QStringView mask)
{
    TSections s;
    int n = 0;
    qsizetype start = 0;
    qsizetype i = 0;
    const qsizetype len = mask.size();
    // Splits at semicolons outside quotes. The sections serve positive, negative and zero values
    // in this order; whatever follows a third semicolon is ignored.
    while (i < len && n < 3) {
        const char16_t c = mask[i].unicode();
        if (c == u'\'' || c == u'"') {
            ++i;
            while (i < len && mask[i].unicode() != c)
                ++i;
            if (i < len)
                ++i;
        } else if (c == u';') {
            s.Start[n] = start;
            s.End[n] = i;
            ++n;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (n < 3) {
        s.Start[n] = start;
        s.End[n] = len;
        ++n;
    }
    // In "0.0;;'none'" the second section is empty, so negative values use "0.0". FormatFloatImpl
    // recognises this by the equal start and then writes the minus sign itself.
    for (int k = 1; k < 3; ++k) {
        if (k >= n || s.Start[k] == s.End[k]) {
            s.Start[k] = s.Start[0];
            s.End[k] = s.End[0];
        }
    }
    return s;
}

QString FormatFloatImpl(QStringView mask, double value, const TFormatSettings &settings)
{
    if (mask.isEmpty())
        return FloatToText(value, ffGeneral, 15, 0, 15, settings);
    TOut out;
    if (PutNonFinite(out, value))
        return out.ToString();

    const TSections sections = FindSections(mask);
    int section = value > 0 ? 0 : (value < 0 ? 1 : 2);
    TSectionInfo info = ScanSection(mask, sections.Start[section], sections.End[section]);
    // A scientific mask rounds to as many significant digits as it has placeholders, 15 at most.
    // Other masks round to the placeholders after the point, so "0.00" allows two decimals.
    TDecimal r = info.Scientific
        ? ToDecimal(value, std::clamp(info.DigitCount, 1, 15), NoDecimalLimit)
        : ToDecimal(value, 15, info.DigitCount - info.DecimalIndex);
    if (r.Count == 0 && section != 2) {
        // Rounded to zero: the zero section applies, without a sign.
        section = 2;
        // The zero section has its own placeholders, so they are counted again. The rounded value
        // has no digits and needs no second rounding.
        info = ScanSection(mask, sections.Start[2], sections.End[2]);
    }
    const qsizetype start = sections.Start[section];
    const qsizetype end = sections.End[section];

    // The '-' is written only when the first section serves a negative value.
    if (r.Negative && start == sections.Start[0])
        out.Put('-');

    int digitPlace;  // integer positions still to come (<= 0 in the decimals)
    int digitDelta;  // integer digits of the value beyond the mask's (< 0: fewer)
    int exponent = 0;
    if (info.Scientific) {
        // The mask decides how many digits stand before the point, and the exponent makes up the
        // difference. 12345 gives 1.23E+04 under "0.00E+00" and 12.3E+3 under "00.0E+0".
        digitPlace = info.DecimalIndex;
        digitDelta = 0;
        exponent = r.Count > 0 ? r.Exponent - info.DecimalIndex : 0;
    } else {
        // 1234.5 under "0.00" has Exponent 4 against one integer placeholder: digitDelta is 3 and
        // counting starts at place 4. 5 under "000" gives digitDelta -2, and the two extra places
        // are filled from the mask.
        digitDelta = r.Exponent - info.DecimalIndex;
        digitPlace = digitDelta > 0 ? r.Exponent : info.DecimalIndex;
    }
    int next = 0; // next digit of r to write

    // Moves one place to the right and writes the separator due there. On reaching place 0 the
    // decimal point appears if digits remain or the mask demands decimals, so 5 under "0.##" stays
    // 5. A thousand separator needs something written before it, which keeps 5 under "#,##0" free
    // of leading commas.
    auto advance = [&](bool written) {
        --digitPlace;
        if (digitPlace == 0) {
            if (next < r.Count || info.LastDigit < 0)
                out.Put(settings.DecimalSeparator);
        } else if (written && info.ThousandSep && digitPlace > 0 && digitPlace % 3 == 0) {
            out.Put(settings.ThousandSeparator);
        }
    };
    auto putPlaceholder = [&]() {
        // The value has no digit at this place yet. A '#' left of the first '0' prints nothing,
        // later places print a zero. This also covers zeros behind the point: 0.05 under "0.00"
        // starts with digitDelta -2, writes 0, the point and 0, and then its digit 5.
        if (digitDelta < 0) {
            ++digitDelta;
            const bool written = digitPlace <= info.FirstDigit;
            if (written)
                out.Put('0');
            advance(written);
            return;
        }
        // The first placeholder also writes the surplus integer digits, so a number too long for
        // its mask is not cut: under "0.00", 1234.5 puts out 1, 2 and 3 here and 4 just below.
        for (; digitDelta > 0; --digitDelta) {
            out.Put(next < r.Count ? r.Digits[next++] : '0');
            advance(true);
        }
        if (next < r.Count) {
            out.Put(r.Digits[next++]);
            advance(true);
        } else if (digitPlace > info.LastDigit) {
            out.Put('0');
            advance(true);
        } else {
            advance(false);
        }
    };

    qsizetype i = start;
    while (i < end) {
        const QChar ch = mask[i];
        const char16_t c = ch.unicode();
        switch (c) {
        case u'#':
        case u'0':
            putPlaceholder();
            ++i;
            break;
        case u'.':
        case u',':
            // Nothing is printed for these two. ScanSection has taken note of them, and advance
            // writes the separators where the digits call for them.
            ++i;
            break;
        case u'\'':
        case u'"': {
            ++i;
            const qsizetype from = i;
            while (i < end && mask[i].unicode() != c)
                ++i;
            out.Put(mask.sliced(from, i - from));
            if (i < end)
                ++i;
            break;
        }
        case u'E':
        case u'e':
            out.Put(ch);
            ++i;
            if (IsExponentSign(mask, i, end)) {
                // A minus is written under either sign of the mask, a plus only where the mask has
                // '+'. Under "0.0E-00", 12345 gives 1.2E04. The zeros that follow set the least
                // number of exponent digits, up to four.
                if (exponent < 0)
                    out.Put('-');
                else if (mask[i] == u'+')
                    out.Put('+');
                ++i;
                int zeros = 0;
                while (i < end && mask[i] == u'0') {
                    ++zeros;
                    ++i;
                }
                out.PutExponentDigits(exponent, std::min(zeros, 4));
            }
            break;
        default:
            out.Put(ch);
            ++i;
            break;
        }
    }
    return out.ToString();
}

} // namespace

QString FormatFloat(QStringView mask, double value)
{
    return FormatFloatImpl(mask, value, FormatSettings());
}

QString FormatFloat(QStringView mask, double value, const TFormatSettings &settings)
{
    return FormatFloatImpl(mask, value, settings);
}

QString FormatFloat(const char *mask, double value)
{
    // The temporary QString lives until the call has returned, so the view passed on stays valid
    // throughout.
    return FormatFloatImpl(QString::fromUtf8(mask), value, FormatSettings());
}

QString FormatFloat(const char *mask, double value, const TFormatSettings &settings)
{
    return FormatFloatImpl(QString::fromUtf8(mask), value, settings);
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits)
{
    return FloatToStrF(value, format, precision, digits, FormatSettings());
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings &settings)
{
    // The precision also serves as the limit for integer digits in the fixed formats: 123456 with
    // ffFixed at precision 4 is written as 1.235E5.
    const int p = std::clamp(precision, 1, MaxPrecision);
    return FloatToText(value, format, p, digits, p, settings);
}

QString FloatToStr(double value)
{
    // Fifteen significant digits hide the binary rounding error, so 0.1 + 0.2 prints as 0.3. The
    // text therefore need not read back as exactly the same double.
    return FloatToText(value, ffGeneral, 15, 0, 15, FormatSettings());
}

QString FloatToStr(double value, const TFormatSettings &settings)
{
    return FloatToText(value, ffGeneral, 15, 0, 15, settings);
}

// ---------------------------------------------------------------------------
// Format

namespace {

[[noreturn]] void InvalidFormat(QStringView format)
{
    throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument")
                            .arg(format.toString()));
}

[[noreturn]] void MissingArgument(QStringView format)
{
    throw EConvertError(QStringLiteral("No argument for format '%1'").arg(format.toString()));
}

void PutPadded(TOut &out, const TOut &item, int width, bool leftJustify)
{
    // A width of -1 stands for none and gives no padding. An item longer than its width is written
    // in full.
    const qsizetype pad = std::max<qsizetype>(0, width - item.Size());
    if (!leftJustify)
        for (qsizetype k = 0; k < pad; ++k)
            out.Put(' ');
    out.Put(item);
    if (leftJustify)
        for (qsizetype k = 0; k < pad; ++k)
            out.Put(' ');
}

// Reads a decimal number at format[i]; -1 when there is none.
int ReadNumber(QStringView format, qsizetype &i)
{
    // QChar::isDigit accepts digits of other scripts too; the last test leaves '0' to '9', the
    // ones the loop below can read.
    if (i >= format.size() || !format[i].isDigit() || format[i].unicode() > u'9')
        return -1;
    long long v = 0;
    while (i < format.size() && format[i].unicode() >= u'0' && format[i].unicode() <= u'9') {
        // The cap keeps a long run of digits from overflowing, while the loop still consumes the
        // whole run.
        v = std::min<long long>(v * 10 + (format[i].unicode() - u'0'), 1000000);
        ++i;
    }
    return int(v);
}

QString FormatImpl(QStringView format, std::initializer_list<TFormatArg> args,
                   const TFormatSettings &settings)
{
    TOut out;
    const TFormatArg *argv = args.begin();
    const int argc = int(args.size());
    int argIndex = 0;
    const qsizetype len = format.size();
    qsizetype i = 0;
    while (i < len) {
        const QChar ch = format[i];
        if (ch != u'%') {
            out.Put(ch);
            ++i;
            continue;
        }
        ++i;
        if (i < len && format[i] == u'%') {
            out.Put('%');
            ++i;
            continue;
        }
        // "%" [index ":"] ["-"] [width] ["." precision] type
        int number = ReadNumber(format, i);
        // A number is an index if a colon follows and the width if not. "%1:8.2f" takes the second
        // argument with width 8 and two decimals; a specifier without an index continues with the
        // argument after the one used last.
        if (number >= 0 && i < len && format[i] == u':') {
            argIndex = number;
            ++i;
            number = -1;
        }
        bool leftJustify = false;
        if (number < 0 && i < len && format[i] == u'-') {
            leftJustify = true;
            ++i;
        }
        const int width = number >= 0 ? number : ReadNumber(format, i);
        int precision = -1;
        if (i < len && format[i] == u'.') {
            ++i;
            // A point without a number means precision 0, which differs from no point at all (-1,
            // the default of the type).
            precision = std::max(0, ReadNumber(format, i));
        }
        if (i >= len)
            InvalidFormat(format);
        const char16_t type = format[i].toUpper().unicode();
        ++i;
        if (argIndex >= argc)
            MissingArgument(format);
        const TFormatArg &arg = argv[argIndex++];

        TOut item;
        switch (type) {
        case u'D':
        case u'X': {
            // Kinds are not converted into each other: an Integer argument under %f raises
            // EConvertError just as a String under %d does.
            if (arg.GetKind() != TFormatArg::Kind::Integer)
                InvalidFormat(format);
            const std::int64_t v = arg.Integer();
            char tmp[24];
            std::to_chars_result res;
            bool negative = false;
            if (type == u'D') {
                negative = v < 0;
                // The magnitude is formed in unsigned arithmetic, because the smallest 64-bit
                // integer has no positive counterpart in the signed type.
                const std::uint64_t mag = negative ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
                res = std::to_chars(tmp, tmp + sizeof tmp, mag);
            } else {
                // Negative values print as their two's complement pattern: 32
                // bits when they fit an int32, else 64 bits.
                const std::uint64_t bits = (v >= std::numeric_limits<std::int32_t>::min() && v < 0)
                    ? std::uint64_t(std::uint32_t(std::int32_t(v)))
                    : std::uint64_t(v);
                res = std::to_chars(tmp, tmp + sizeof tmp, bits, 16);
                // std::to_chars writes hexadecimal digits in lower case; they are raised here, so
                // -1 prints as FFFFFFFF.
                for (char *q = tmp; q < res.ptr; ++q)
                    if (*q >= 'a' && *q <= 'f')
                        *q = char(*q - 'a' + 'A');
            }
            if (negative)
                item.Put('-');
            // For integers the precision is the least number of digits. The sign goes out first,
            // so -5 under "%.3d" gives -005.
            item.PutZeros(precision - int(res.ptr - tmp));
            for (const char *q = tmp; q < res.ptr; ++q)
                item.Put(*q);
            break;
        }
        case u'S': {
            if (arg.GetKind() != TFormatArg::Kind::String)
                InvalidFormat(format);
            const QString &s = arg.String();
            item.Put(precision >= 0 && precision < s.size() ? QStringView(s).left(precision)
                                                            : QStringView(s));
            break;
        }
        case u'F':
        case u'N':
        case u'E':
        case u'G': {
            if (arg.GetKind() != TFormatArg::Kind::Float)
                InvalidFormat(format);
            const double v = arg.Float();
            QString text;
            if (type == u'F' || type == u'N') {
                const int decimals = precision < 0 ? 2 : std::min(precision, MaxPrecision);
                // Up to 18 integer digits are written out, but 15 of them carry the value:
                // 1234567890123456 under "%.0f" gives 1234567890123460. Longer numbers change to
                // the general format.
                text = FloatToText(v, type == u'F' ? ffFixed : ffNumber, 15, decimals, MaxPrecision, settings);
            } else {
                const int p = precision < 0 ? 15 : std::clamp(precision, 1, MaxPrecision);
                text = FloatToText(v, type == u'E' ? ffExponent : ffGeneral, p, type == u'E' ? 3 : 0, p,
                                   settings);
            }
            item.Put(QStringView(text));
            break;
        }
        default:
            InvalidFormat(format);
        }
        PutPadded(out, item, width, leftJustify);
    }
    return out.ToString();
}

} // namespace

QString Format(QStringView format, std::initializer_list<TFormatArg> args)
{
    return FormatImpl(format, args, FormatSettings());
}

QString Format(QStringView format, std::initializer_list<TFormatArg> args,
               const TFormatSettings &settings)
{
    return FormatImpl(format, args, settings);
}

QString Format(const char *format, std::initializer_list<TFormatArg> args)
{
    return FormatImpl(QString::fromUtf8(format), args, FormatSettings());
}

QString Format(const char *format, std::initializer_list<TFormatArg> args,
               const TFormatSettings &settings)
{
    return FormatImpl(QString::fromUtf8(format), args, settings);
}

// ---------------------------------------------------------------------------
// Parsing

namespace {

QStringView TrimBlanks(QStringView text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    // Just the space character is trimmed; a tab stays and makes the number parsers reject the
    // text.
    while (b < e && text[b] == u' ')
        ++b;
    while (e > b && text[e - 1] == u' ')
        --e;
    return text.sliced(b, e - b);
}

} // namespace

bool TryStrToFloat(QStringView text, double &value)
{
    return TryStrToFloat(text, value, FormatSettings());
}

bool TryStrToFloat(QStringView text, double &value, const TFormatSettings &settings)
{
    // `value` is set on success alone, so a default the caller put there survives a failure.
    const QStringView t = TrimBlanks(text);
    if (t.compare(u"NAN", Qt::CaseInsensitive) == 0) {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (t.compare(u"INF", Qt::CaseInsensitive) == 0 || t.compare(u"+INF", Qt::CaseInsensitive) == 0) {
        value = std::numeric_limits<double>::infinity();
        return true;
    }
    if (t.compare(u"-INF", Qt::CaseInsensitive) == 0) {
        value = -std::numeric_limits<double>::infinity();
        return true;
    }

    // Copy to plain ASCII with '.' as the decimal point, checking the syntax
    // [sign] digits [point digits] [e [sign] digits] on the way.
    QVarLengthArray<char, 64> buf;
    qsizetype i = 0;
    const qsizetype n = t.size();
    bool negative = false;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        // A plus sign is accepted but not copied, since std::from_chars rejects a leading one.
        if (negative)
            buf.append('-');
        ++i;
    }
    auto isDigit = [&](qsizetype k) { return k < n && t[k].unicode() >= u'0' && t[k].unicode() <= u'9'; };
    int mantissaDigits = 0;
    int integerDigits = 0;
    int firstNonZero = -1; // index among the mantissa digits
    while (isDigit(i)) {
        if (firstNonZero < 0 && t[i] != u'0')
            firstNonZero = mantissaDigits;
        buf.append(char(t[i].unicode()));
        ++mantissaDigits;
        ++integerDigits;
        ++i;
    }
    // A '.' is taken as the decimal point whatever the settings say. Thousand separators are not
    // skipped: with '.' as the decimal separator, "1,234.5" stops at the comma and fails.
    if (i < n && (t[i] == settings.DecimalSeparator || t[i] == u'.')) {
        buf.append('.');
        ++i;
        while (isDigit(i)) {
            if (firstNonZero < 0 && t[i] != u'0')
                firstNonZero = mantissaDigits;
            buf.append(char(t[i].unicode()));
            ++mantissaDigits;
            ++i;
        }
    }
    // Digits on one side of the point are enough: ".5" and "5." pass, a lone "." or sign does not.
    if (mantissaDigits == 0)
        return false;
    long long exponent = 0;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        buf.append('e');
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) {
            if (t[i] == u'-')
                buf.append('-');
            ++i;
        }
        if (!isDigit(i))
            return false;
        // The sign has to be looked up before the loop appends digits behind it.
        const bool expNegative = buf.back() == '-';
        while (isDigit(i)) {
            buf.append(char(t[i].unicode()));
            // Capped against overflow; the exact value no longer matters at that size, as it just
            // decides between overflow and underflow below.
            exponent = std::min<long long>(exponent * 10 + (t[i].unicode() - u'0'), 1000000000LL);
            ++i;
        }
        if (expNegative)
            exponent = -exponent;
    }
    if (i != n)
        return false;

    double result = 0;
    const auto res = std::from_chars(buf.constData(), buf.constData() + buf.size(), result);
    if (res.ptr != buf.constData() + buf.size())
        return false;
    if (res.ec == std::errc::result_out_of_range) {
        // Decimal magnitude of the first significant digit decides between
        // overflow (fails) and underflow (a zero of the right sign).
        const long long magnitude = integerDigits - firstNonZero + exponent;
        if (magnitude > 0)
            return false;
        result = negative ? -0.0 : 0.0;
    } else if (res.ec != std::errc()) {
        return false;
    }
    value = result;
    return true;
}

double StrToFloat(QStringView text)
{
    return StrToFloat(text, FormatSettings());
}

double StrToFloat(QStringView text, const TFormatSettings &settings)
{
    double v = 0;
    if (!TryStrToFloat(text, v, settings))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text.toString()));
    return v;
}

bool TryStrToInt(QStringView text, int &value)
{
    const QStringView t = TrimBlanks(text);
    const qsizetype n = t.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        ++i;
    }
    bool hex = false;
    if (i < n && t[i] == u'$') {
        hex = true;
        ++i;
    } else if (i + 1 < n && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    // A sign or a hexadecimal prefix with nothing behind it is no number.
    if (i >= n)
        return false;
    std::uint64_t mag = 0;
    // Hexadecimal input may use 32 bits. The decimal cap is one above the largest int, so that
    // -2147483648 can be read; the range test at the end refuses the same magnitude without the
    // minus.
    const std::uint64_t cap = hex ? 0xFFFFFFFFull : 0x80000000ull;
    for (; i < n; ++i) {
        const char16_t c = t[i].unicode();
        int d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            return false;
        mag = mag * (hex ? 16 : 10) + std::uint64_t(d);
        // Testing after each digit keeps `mag` small enough that the next multiplication cannot
        // overflow, however long the text is.
        if (mag > cap)
            return false;
    }
    // Hexadecimal digits are read as a 32-bit pattern, so "$FFFFFFFF" gives -1. The wider type
    // leaves room for the negation: "-$80000000" becomes 2147483648 and is refused by the range
    // test.
    std::int64_t v = hex ? std::int64_t(std::int32_t(std::uint32_t(mag))) : std::int64_t(mag);
    if (negative)
        v = -v;
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return false;
    value = int(v);
    return true;
}

int StrToInt(QStringView text)
{
    int v = 0;
    if (!TryStrToInt(text, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text.toString()));
    return v;
}
