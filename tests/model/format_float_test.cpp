// Tests of the shared number formatter. Every case pins its separators, so
// the results do not depend on the machine's locale.
#include "model/format_float.h"
#include "platform/exceptions.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The aggregate order is decimal separator first, then thousands separator.
const TFormatSettings Point{u'.', u','};
// These are the characters of Point with their roles swapped, so a call that ignored its settings
// argument would print a visibly different text, such as 1,234.5 instead of 1.234,5.
const TFormatSettings Comma{u',', u'.'};
constexpr double Inf = std::numeric_limits<double>::infinity();
// NaN compares unequal even to itself, so the tests compare its printed text or use std::isnan and
// do not compare the number with EXPECT_EQ.
constexpr double NaNValue = std::numeric_limits<double>::quiet_NaN();

// One row of the mask table. Mask and Expected hold UTF-8 bytes, because one mask carries a
// superscript three, so Expected has to be decoded with fromUtf8 before the comparison.
struct MaskCase {
    const char *Mask;
    double Value;
    const char *Expected;
};

// Value digits are the 15-digit decimal of the binary value, rounded at the
// mask's last decimal half away from zero.
const MaskCase MaskCases[] = {
    // ties and the 15-digit rounding
    {"0.00", 2.675, "2.68"},
    {"0.00", 1.005, "1.01"},
    {"0", 2.5, "3"},
    {"0", -2.5, "-3"},
    {"0", 0.5, "1"},
    {"0.00", 0.125, "0.13"},
    {"0.00", -0.125, "-0.13"},
    {"####0.##", 12.345, "12.35"},
    // carries through all digits
    {"0.00", 9.995, "10.00"},
    {"0", 99.5, "100"},
    {"#,##0", 999999.5, "1,000,000"},
    // zero and values that round to zero print without a sign
    {"0", -0.0, "0"},
    {"0.00", -0.001, "0.00"},
    {"0.00", 0.0, "0.00"},
    {"0.###", 0.0001, "0"},
    // optional digits
    {"0.##", 1.5, "1.5"},
    {"0.##", 2.0, "2"},
    {"0.##", 0.005, "0.01"},
    {"0.0#", 2.0, "2.0"},
    {"#.##", 0.0, ""},
    {"#.##", 0.5, ".5"},
    {"#.00", 0.5, ".50"},
    {"#.##", 0.05, ".05"},
    {"0000", 42.0, "0042"},
    {"0", 1e20, "100000000000000000000"},
    {"0.0", 123456789012345678.0, "123456789012346000.0"},
    // grouping
    {"#,##0.0", 1234567.89, "1,234,567.9"},
    {"#,##0.0", -1234567.89, "-1,234,567.9"},
    {"#,##0", 5.0, "5"},
    {"#,##0.00", 0.5, "0.50"},
    {"#,##0.00", 1234.5, "1,234.50"},
    {"#,##0.0000", 1234.56789, "1,234.5679"},
    // scientific
    {"0.00E-0", 0.000123, "1.23E-4"},
    {"0.00E-0", 12345.0, "1.23E4"},
    {"0.00E+00", 12345.0, "1.23E+04"},
    {"0.00E+00", 0.000123, "1.23E-04"},
    {"0.00E+00", 0.0, "0.00E+00"},
    {"0.00e+000", -12345.0, "-1.23e+004"},
    {"0.00E+00", 9.996, "1.00E+01"},
    {"00.0E+0", 12345.0, "12.3E+3"},
    {"0.##E+0", 1.5, "1.5E+0"},
    {"0.00E+000000", 1e100, "1.00E+0100"},
    // sections
    {"0.0;(0.0);zero", 1.25, "1.3"},
    {"0.0;(0.0);zero", -1.25, "(1.3)"},
    {"0.0;(0.0);zero", 0.0, "zero"},
    {"0.0;(0.0);zero", -0.01, "zero"},
    {"0.0;(0.0)", -0.01, "0.0"},
    {"0.0;;zero", -2.0, "-2.0"},
    {"0.0;(0.0)", -2.0, "(2.0)"},
    // literals, quoted and plain
    {"0.0 'm\xC2\xB3/s'", 1.5, "1.5 m\xC2\xB3/s"},
    {"\"#\"0", 7.0, "#7"},
    {"'a;b'0;x", 3.0, "a;b3"},
    {"0.0 %", 12.34, "12.3 %"},
    {"'$'0.00", -5.0, "-$5.00"},
    {"E0", 3.0, "E3"},
    // non-finite values and the empty mask
    {"0.00", NaNValue, "NAN"},
    {"0.00", Inf, "INF"},
    {"0.00", -Inf, "-INF"},
    {"", 0.1, "0.1"},
    {"", 1e-5, "1E-5"},
};

// The 15-digit step decides many ties. 2.675 is stored as 2.67499999999999982..., its 15-digit
// decimal is 2.67500000000000, and the tie at the second decimal then goes away from zero to 2.68.
// Rounding the stored value directly would give 2.67. The section of a mask also depends on the
// rounded value: -0.01 under "0.0;(0.0);zero" rounds to zero and prints "zero", and without a
// third section it falls to the first one and prints "0.0".
TEST(FormatFloat, MasksWithPointSeparators)
{
    // EXPECT_EQ lets the loop go on after a mismatch, so the mask and value are streamed to tell
    // which row failed.
    for (const MaskCase &c : MaskCases)
        EXPECT_EQ(FormatFloat(c.Mask, c.Value, Point), QString::fromUtf8(c.Expected))
            << "mask " << c.Mask << " value " << c.Value;
}

// Expected texts computed with Python's decimal module from the exact binary
// values: 15 significant digits (half even), then 3 decimals (half up).
TEST(FormatFloat, ThreeDecimalsMatchExactDecimalReference)
{
    // 0.0625 is exact in binary and tests the tie rule alone, giving 0.063. Values such as 1.0005
    // have no exact binary form and become ties only after the 15-digit step. The negative rows
    // show that a tie moves away from zero, not upwards: -3.0015 gives -3.002.
    const struct {
        double Value;
        const char *Expected;
    } cases[] = {
        {1.0005, "1.001"},
        {2.0015, "2.002"},
        {1.2345, "1.235"},
        {0.0625, "0.063"},
        {1.0625, "1.063"},
        {8.0045, "8.005"},
        {1234.5675, "1234.568"},
        {0.0005, "0.001"},
        {-0.0005, "-0.001"},
        {-3.0015, "-3.002"},
        {4.3515, "4.352"},
        {100.0095, "100.010"},
        {-352.3345, "-352.335"},
        {-210.353, "-210.353"},
        {-855.1274, "-855.127"},
        {-925.00865, "-925.009"},
        {-818.57395, "-818.574"},
        {894.8994, "894.899"},
        {154.20589723499734, "154.206"},
        {-0.9008213732204571, "-0.901"},
        {-0.09068346387644875, "-0.091"},
        {-0.04207814273366475, "-0.042"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatFloat("0.000", c.Value, Point), QString::fromLatin1(c.Expected))
            << c.Value;
}

TEST(FormatFloat, UsesTheSettingsSeparators)
{
    // In the mask, ',' and '.' keep their meaning as grouping and decimal marks whatever the
    // settings are. Only the characters in the result come from Comma.
    EXPECT_EQ(FormatFloat("#,##0.00", 1234567.891, Comma), QString("1.234.567,89"));
    // 12345 becomes 1.2345 times ten to the fourth, rounds to two decimals as 1.23, and the two
    // zeros after "E+" pad the exponent to 04.
    EXPECT_EQ(FormatFloat("0.00E+00", 12345.0, Comma), QString("1,23E+04"));
    EXPECT_EQ(FormatFloat("", 0.5, Comma), QString("0,5"));
    // a mask from a QString and from a literal give the same text
    EXPECT_EQ(FormatFloat(QString("0.0"), 2.25, Point), FormatFloat("0.0", 2.25, Point));
}

// One call of FloatToStrF. Precision counts significant digits. The meaning of Digits depends on
// Format: it is the number of decimals for ffFixed and ffNumber, and the least number of exponent
// digits for ffExponent and for ffGeneral when that turns scientific, as in 1E-006 for Digits 3.
struct FloatCase {
    double Value;
    TFloatFormat Format;
    int Precision;
    int Digits;
    const char *Expected;
};

// Precision is applied before the decimals are filled in: one third as ffFixed with Precision 5
// and Digits 8 keeps five threes and pads with zeros to 0.33333000. When the integer part needs
// more digits than Precision allows, ffFixed switches to the scientific form, so 1234567 with
// Precision 4 prints 1.235E6 and not a number with invented zeros.
const FloatCase FloatCases[] = {
    // general: fixed for 1e-4 <= |v| < 10^precision, else scientific
    {0.1, ffGeneral, 15, 0, "0.1"},
    {1e-5, ffGeneral, 15, 0, "1E-5"},
    {0.0001, ffGeneral, 15, 0, "0.0001"},
    {0.000099999, ffGeneral, 15, 0, "9.9999E-5"},
    {123456789012345678.0, ffGeneral, 15, 0, "1.23456789012346E17"},
    {1.0 / 3.0, ffGeneral, 15, 0, "0.333333333333333"},
    {2.0 / 3.0, ffGeneral, 15, 0, "0.666666666666667"},
    {0.1 + 0.2, ffGeneral, 15, 0, "0.3"},
    {999999999999999.0, ffGeneral, 15, 0, "999999999999999"},
    {1e15, ffGeneral, 15, 0, "1E15"},
    {1.5e20, ffGeneral, 15, 0, "1.5E20"},
    {-1.5, ffGeneral, 15, 0, "-1.5"},
    {-0.0, ffGeneral, 15, 0, "0"},
    {100.0, ffGeneral, 15, 0, "100"},
    {5e-324, ffGeneral, 15, 0, "4.94065645841247E-324"},
    {1e-6, ffGeneral, 15, 3, "1E-006"},
    {123.456, ffGeneral, 4, 0, "123.5"},
    {12345.6, ffGeneral, 4, 0, "1.235E4"},
    {0.125, ffGeneral, 2, 0, "0.13"},
    // exponent: precision digits in all, signed exponent of at least `digits`
    {1234.5678, ffExponent, 5, 2, "1.2346E+03"},
    {0.000123, ffExponent, 3, 0, "1.23E-4"},
    {-0.000123, ffExponent, 3, 4, "-1.23E-0004"},
    {0.0, ffExponent, 4, 2, "0.000E+00"},
    {1e100, ffExponent, 2, 0, "1.0E+100"},
    // fixed and number
    {-1234.5678, ffFixed, 15, 2, "-1234.57"},
    {1.0 / 3.0, ffFixed, 5, 8, "0.33333000"},
    {-0.004, ffFixed, 15, 2, "0.00"},
    {2.5, ffFixed, 15, 0, "3"},
    {0.05, ffFixed, 15, 3, "0.050"},
    {1234567.0, ffFixed, 4, 2, "1.235E6"},
    {1234567.891, ffNumber, 15, 2, "1,234,567.89"},
    {-999.96, ffNumber, 15, 1, "-1,000.0"},
    {123.0, ffNumber, 15, 0, "123"},
    // non-finite values in every format
    {NaNValue, ffGeneral, 15, 0, "NAN"},
    {NaNValue, ffFixed, 15, 2, "NAN"},
    {Inf, ffExponent, 15, 2, "INF"},
    {-Inf, ffNumber, 15, 2, "-INF"},
};

TEST(FloatToStrF, FormatsPrecisionsAndDigits)
{
    for (const FloatCase &c : FloatCases)
        EXPECT_EQ(FloatToStrF(c.Value, c.Format, c.Precision, c.Digits, Point),
                  QString::fromLatin1(c.Expected))
            << "value " << c.Value << " format " << c.Format << " precision " << c.Precision
            << " digits " << c.Digits;
}

// Expected texts computed with Python's decimal module from the exact binary
// values, rounded to 15 significant digits.
TEST(FloatToStr, MatchesExactDecimalReference)
{
    // The expected texts follow the general format with 15 digits. Leading zeros do not count as
    // digits, so 0.0071... keeps 15 digits after them, while 7137260127694991 has 16 integer
    // digits and therefore turns scientific.
    const struct {
        double Value;
        const char *Expected;
    } cases[] = {
        {-95240892.98036276, "-95240892.9803628"},
        {7137260127694991.0, "7.13726012769499E15"},
        {-6869985.980045334, "-6869985.98004533"},
        {0.007100912718085173, "0.00710091271808517"},
        {-63067931.22902468, "-63067931.2290247"},
        {-4847352758.224743, "-4847352758.22474"},
        {5.859537450399053e-06, "5.85953745039905E-6"},
        {-1.068136944860032e-05, "-1.06813694486003E-5"},
        {-8.186589250163213e+16, "-8.18658925016321E16"},
        {780760984024.9788, "780760984024.979"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FloatToStr(c.Value, Point), QString::fromLatin1(c.Expected)) << c.Value;
    EXPECT_EQ(FloatToStr(-0.25, Comma), QString("-0,25"));
}

// Args does not own its elements. Their backing array lives as long as the table because the
// struct is an aggregate initialised in place; a constructor taking the list would leave Args
// dangling.
struct FormatCase {
    const char *Format;
    std::initializer_list<TFormatArg> Args;
    const char *Expected;
};

TEST(Format, Specifiers)
{
    // The number after the point depends on the specifier: least digits for %d and %x, longest
    // length for %s, decimals for %f and %n, and significant digits in all for %g and %e. So
    // -1234.5 with %.3e gives -1.23E+003. An index such as %1:s counts arguments from zero. The
    // smallest 64-bit integer is written as a subtraction because its positive counterpart does
    // not fit in long long.
    const FormatCase cases[] = {
        {"%d", {42}, "42"},
        {"%.2d", {5}, "05"},
        {"%.2d", {-5}, "-05"},
        {"%.2d", {123}, "123"},
        {"%5d|", {42}, "   42|"},
        {"%-5d|", {42}, "42   |"},
        {"%d", {-9223372036854775807LL - 1}, "-9223372036854775808"},
        {"%s and %s", {"left", QString("right")}, "left and right"},
        {"%.2s", {"abc"}, "ab"},
        {"[%5s]", {"ab"}, "[   ab]"},
        {"[%-5s]", {"ab"}, "[ab   ]"},
        {"%S", {"x"}, "x"},
        {"%x", {255}, "FF"},
        {"%.4x", {255}, "00FF"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%f", {1.5}, "1.50"},
        {"(BE=%f)", {0.123456}, "(BE=0.12)"},
        {"%.2f", {2.675}, "2.68"},
        {"%.1f", {-0.04}, "0.0"},
        {"%.0f", {2.5}, "3"},
        {"%.3f", {1e15}, "1000000000000000.000"},
        {"%.2f", {1e20}, "1E20"},
        {"%g", {0.5}, "0.5"},
        {"%g", {1e-6}, "1E-6"},
        {"%g", {1.0 / 3.0}, "0.333333333333333"},
        {"%.3g", {1234.5}, "1.23E3"},
        {"%.3g", {0.5}, "0.5"},
        {"%.5g", {12345.678}, "12346"},
        {"%.2g", {0.125}, "0.13"},
        {"%10.3g|", {3.14159}, "      3.14|"},
        {"%8.6g", {1.0 / 3.0}, "0.333333"},
        {"%e", {1.0}, "1.00000000000000E+000"},
        {"%e", {0.0}, "0.00000000000000E+000"},
        {"%.3e", {-1234.5}, "-1.23E+003"},
        {"%.4e", {1.5e-10}, "1.500E-010"},
        {"%n", {1234567.891}, "1,234,567.89"},
        {"%.0n", {1234.5}, "1,235"},
        {"100%%", {}, "100%"},
        {"%.3g %s", {0.5, "m"}, "0.5 m"},
        {"%1:s %0:s", {"a", "b"}, "b a"},
        {"%g", {NaNValue}, "NAN"},
        {"Discharge Rate: %g [%s]", {0.0125, "m\xC2\xB3/s"}, "Discharge Rate: 0.0125 [m\xC2\xB3/s]"},
    };
    for (const FormatCase &c : cases)
        EXPECT_EQ(Format(c.Format, c.Args, Point), QString::fromUtf8(c.Expected)) << c.Format;
}

TEST(Format, UsesTheSettingsSeparators)
{
    // One call runs the four floating-point specifiers, so each has to take its separators from
    // the settings; the '|' characters are plain text that keeps the results apart.
    EXPECT_EQ(Format("%.2f|%n|%g|%e", {1.5, 1234.5, 0.25, 2.0}, Comma),
              QString("1,50|1.234,50|0,25|2,00000000000000E+000"));
}

TEST(Format, MismatchedOrMissingArgumentsRaise)
{
    // Arguments are not converted between kinds: %f refuses the integer 1, and %s refuses the
    // integer 3. The other rows run out of arguments, name an index past the end, use an unknown
    // letter or end before any specifier letter.
    const struct {
        const char *Format;
        std::initializer_list<TFormatArg> Args;
    } cases[] = {
        {"%d", {1.5}},   {"%x", {"a"}},  {"%f", {1}},     {"%g", {"0.5"}},
        {"%s", {3}},     {"%e", {2}},    {"%d %d", {1}},  {"%z", {1}},
        {"abc %", {1}},  {"%5", {1}},    {"%3:d", {1, 2}},
    };
    for (const auto &c : cases)
        EXPECT_THROW(Format(c.Format, c.Args, Point), EConvertError) << c.Format;

    // EXPECT_THROW does not check the message, so the exception is caught by hand. The text must
    // quote the whole format string, not just the failing specifier.
    try {
        Format("Value %d", {2.5}, Point);
        // Reached only if Format returned normally; FAIL records the failure and leaves the test.
        FAIL() << "no exception";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QString("Format 'Value %d' invalid or incompatible with argument"));
    }
}

// Value matters only when Ok is true; the rows that must be refused carry a 0 as filler.
struct ParseCase {
    const char *Text;
    bool Ok;
    double Value;
};

TEST(StrToFloat, ParsesWithPointSettings)
{
    // Overflow and underflow differ: 1e400 is refused, but 1e-400 is accepted as 0. "inf" is read
    // in any letter case and with a sign, while the long form INFINITY and a signed NAN are
    // refused. Spaces are allowed around the number but not inside it or after its sign.
    const ParseCase cases[] = {
        {"1.5", true, 1.5},
        {"  -2.25e3  ", true, -2250.0},
        {"+.5", true, 0.5},
        {"5.", true, 5.0},
        {"1E-3", true, 0.001},
        {"0.1", true, 0.1},
        {"1e-400", true, 0.0},
        {"1.7976931348623157e308", true, 1.7976931348623157e308},
        {"inf", true, Inf},
        {" +Inf ", true, Inf},
        {"-INF", true, -Inf},
        {"", false, 0},
        {"   ", false, 0},
        {"abc", false, 0},
        {"1.5x", false, 0},
        {"1,5", false, 0},
        {"1 000", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {".", false, 0},
        {"--1", false, 0},
        {"- 1", false, 0},
        {"1e400", false, 0},
        {"$10", false, 0},
        {"0x10", false, 0},
        {"INFINITY", false, 0},
        {"-NAN", false, 0},
        {"1.2.3", false, 0},
    };
    for (const ParseCase &c : cases) {
        // -123 is not an expected value in the table, so it reveals a write to the output when
        // parsing fails.
        double v = -123.0;
        const bool ok = TryStrToFloat(QString::fromLatin1(c.Text), v, Point);
        EXPECT_EQ(ok, c.Ok) << '"' << c.Text << '"';
        // If ok differs from c.Ok, the check above has already reported it, and comparing against
        // the filler value would only add noise.
        if (ok && c.Ok) {
            EXPECT_EQ(v, c.Value) << '"' << c.Text << '"';
        } else if (!ok) {
            EXPECT_EQ(v, -123.0) << "value changed on failure for \"" << c.Text << '"';
        }
    }
    double v = 0;
    // NaN cannot go in the table, which compares with EXPECT_EQ. The ASSERT stops here on failure,
    // since v would still be 0.
    ASSERT_TRUE(TryStrToFloat(u"nAn", v, Point));
    EXPECT_TRUE(std::isnan(v));
}

TEST(StrToFloat, CommaSettingsAcceptCommaAndPoint)
{
    // The point is accepted as a decimal mark even though it is the thousands separator of Comma,
    // so "1.5" reads as 1.5 and not as 15.
    EXPECT_EQ(StrToFloat(u"1,5", Comma), 1.5);
    EXPECT_EQ(StrToFloat(u"1.5", Comma), 1.5);
    EXPECT_EQ(StrToFloat(u"-1,5e2", Comma), -150.0);
    double v = 0;
    // Only one decimal mark may occur, and grouping is not read, so mixing the two characters is
    // refused as well.
    EXPECT_FALSE(TryStrToFloat(u"1,5,0", v, Comma));
    EXPECT_FALSE(TryStrToFloat(u"1.5,0", v, Comma));
}

TEST(StrToFloat, RaisesOnGarbage)
{
    try {
        StrToFloat(u"12 m", Point);
        FAIL() << "no exception";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QString("'12 m' is not a valid floating point value"));
    }
}

TEST(StrToInt, ParsesDecimalAndHex)
{
    // Hexadecimal input is taken as a 32-bit pattern, so $FFFFFFFF reads as -1, while the decimal
    // 2147483648 is out of range and refused. A ninth significant hex digit, as in $100000000, is
    // refused too. A sign may stand before the prefix: -$10 is -16.
    const struct {
        const char *Text;
        bool Ok;
        int Value;
    } cases[] = {
        {"42", true, 42},
        {" -17 ", true, -17},
        {"+5", true, 5},
        {"007", true, 7},
        {"$FF", true, 255},
        {"$ff", true, 255},
        {"0x1F", true, 31},
        {"-$10", true, -16},
        {"$FFFFFFFF", true, -1},
        {"$7FFFFFFF", true, 2147483647},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"$100000000", false, 0},
        {"1.5", false, 0},
        {"1e3", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"0x", false, 0},
        {"12a", false, 0},
        {"$G1", false, 0},
        {"1 2", false, 0},
    };
    for (const auto &c : cases) {
        // -99 is not an expected value in the table, so the second check below also proves that a
        // refused text leaves v alone.
        int v = -99;
        const bool ok = TryStrToInt(QString::fromLatin1(c.Text), v);
        EXPECT_EQ(ok, c.Ok) << '"' << c.Text << '"';
        EXPECT_EQ(v, ok ? c.Value : -99) << '"' << c.Text << '"';
    }
    try {
        StrToInt(u"3.0");
        FAIL() << "no exception";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QString("'3.0' is not a valid integer value"));
    }
}

TEST(FormatSettings, ProcessWideSettingsApplyToCallsWithoutSettings)
{
    // The settings are shared by the whole process, so a copy is taken before they change and put
    // back afterwards. The checks between use EXPECT, because a failing ASSERT would return early
    // and leave Comma in force for later tests.
    const TFormatSettings saved = FormatSettings();
    SetFormatSettings(Comma);
    EXPECT_EQ(FormatFloat("#,##0.0", 1234.56), QString("1.234,6"));
    EXPECT_EQ(FloatToStr(0.5), QString("0,5"));
    EXPECT_EQ(FloatToStrF(0.5, ffFixed, 15, 1), QString("0,5"));
    EXPECT_EQ(Format("%.1f", {0.5}), QString("0,5"));
    EXPECT_EQ(StrToFloat(u"2,5"), 2.5);
    SetFormatSettings(saved);

    const TFormatSettings inv = InvariantFormatSettings();
    EXPECT_EQ(inv.DecimalSeparator, QChar(u'.'));
    EXPECT_EQ(inv.ThousandSeparator, QChar(u','));

    // The locale is named explicitly, so the result does not depend on the locale of the machine.
    const TFormatSettings german = TFormatSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german.DecimalSeparator, QChar(u','));
    EXPECT_EQ(german.ThousandSeparator, QChar(u'.'));
}

} // namespace
