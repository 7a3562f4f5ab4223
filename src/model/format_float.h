#pragma once
// The shared number formatter of Ravelin. Every page, report and export turns
// numbers into text through these functions, so that texts match those of the
// Windows program to the character: FormatFloat masks, the general, exponent,
// fixed and number formats of FloatToStrF, and Format with the specifiers the
// program uses. The parsing counterparts (StrToFloat, StrToInt) live here too.
//
// Digits come from the value correctly rounded to 15 significant digits; a
// mask or format that keeps fewer digits then rounds that decimal digit string
// half away from zero (FormatFloat("0.00", 2.675) = "2.68").
#include <QChar>
#include <QString>
#include <QStringView>
#include <concepts>
#include <cstdint>
#include <initializer_list>

class QLocale;

// Separators used by the formatting and parsing functions.
struct TFormatSettings {
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';

    // The separators of a locale (first character of each; a locale without a
    // group separator gets ',' or '.', whichever differs from the decimal one).
    static TFormatSettings FromLocale(const QLocale &locale);
};

// The process-wide settings: taken from the default QLocale at first use,
// replaced by SetFormatSettings. Reading and setting are thread-safe.
TFormatSettings FormatSettings();
void SetFormatSettings(const TFormatSettings &settings);
// '.' and ',' whatever the locale: for files that other programs read.
TFormatSettings InvariantFormatSettings();

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber };

// Mask formatting with '0' and '#' placeholders, '.', ',', "E+0"/"E-0"
// exponents, quoted literals and up to three ';' sections. An empty mask gives
// the general format of FloatToStr. NaN gives "NAN", infinities "INF"/"-INF".
QString FormatFloat(QStringView mask, double value);
QString FormatFloat(QStringView mask, double value, const TFormatSettings &settings);
QString FormatFloat(const char *mask, double value);
QString FormatFloat(const char *mask, double value, const TFormatSettings &settings);

// `precision` is the number of significant digits (1..18, digits beyond the
// 15th come straight from the binary value); `digits` is the minimum number
// of exponent digits (0..4) for ffGeneral/ffExponent and the number of
// decimals (0..18) for ffFixed/ffNumber.
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits);
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings &settings);

// FloatToStrF(value, ffGeneral, 15, 0).
QString FloatToStr(double value);
QString FloatToStr(double value, const TFormatSettings &settings);

// One argument of Format: an integer, a floating-point number or a string.
class TFormatArg {
public:
    enum class Kind { Integer, Float, String };

    template <std::integral T>
        requires(!std::same_as<T, bool>)
    TFormatArg(T value) : FKind(Kind::Integer), FInteger(static_cast<std::int64_t>(value)) {}
    template <std::floating_point T>
    TFormatArg(T value) : FKind(Kind::Float), FFloat(static_cast<double>(value)) {}
    TFormatArg(const QString &value) : FKind(Kind::String), FString(value) {}
    TFormatArg(const char *value) : FKind(Kind::String), FString(QString::fromUtf8(value)) {}

    Kind GetKind() const { return FKind; }
    std::int64_t Integer() const { return FInteger; }
    double Float() const { return FFloat; }
    const QString &String() const { return FString; }

private:
    Kind FKind;
    std::int64_t FInteger = 0;
    double FFloat = 0;
    QString FString;
};

// Format with specifiers "%" [index ":"] ["-"] [width] ["." precision] type,
// type one of d, x (upper-case hex), s, f, n, e, g (case-insensitive), and
// "%%". Defaults: %f and %n 2 decimals, %e and %g 15 significant digits; %e
// writes at least three exponent digits, %g as few as needed. A missing
// argument or one of the wrong kind raises EConvertError.
QString Format(QStringView format, std::initializer_list<TFormatArg> args);
QString Format(QStringView format, std::initializer_list<TFormatArg> args,
               const TFormatSettings &settings);
QString Format(const char *format, std::initializer_list<TFormatArg> args);
QString Format(const char *format, std::initializer_list<TFormatArg> args,
               const TFormatSettings &settings);

// Text to double: blanks around the number allowed, the settings' decimal
// separator or '.', an optional exponent; "INF", "+INF", "-INF" and "NAN"
// in any case. Values beyond the double range fail; values too small to
// represent become 0. StrToFloat raises EConvertError on failure.
bool TryStrToFloat(QStringView text, double &value);
bool TryStrToFloat(QStringView text, double &value, const TFormatSettings &settings);
double StrToFloat(QStringView text);
double StrToFloat(QStringView text, const TFormatSettings &settings);

// Text to a 32-bit integer: blanks around it allowed, optional sign, decimal
// or hexadecimal with a "$" or "0x" prefix. Decimal values must lie in the
// int32 range; hexadecimal ones are 32-bit patterns ("$FFFFFFFF" = -1).
// StrToInt raises EConvertError on failure.
bool TryStrToInt(QStringView text, int &value);
int StrToInt(QStringView text);
