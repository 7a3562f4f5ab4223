/*
 * Checks the INI reader and writer: name matching, defaults, tolerance of malformed text and exact
 * round trips. Many tests parse text held in memory and look at the result through the typed reads
 * or through Text(). Where writing is at stake, the output is parsed again by a second object, so
 * that the check covers what a later reader would see and not what the first object remembers. The
 * tests that need real files keep them in a QTemporaryDir and call UpdateFile before another
 * object opens the path.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "platform/exceptions.h"
#include "platform/ini_file.h"

namespace {

// Gives each test an object filled by the parser alone, with no file to prepare.
TIniFile FromText(const QString &text)
{
    TIniFile ini{QString()};
    ini.SetText(text);
    return ini;
}

} // namespace

TEST(IniFile, KeepsFileOrderAndMatchesNamesIgnoringCase)
{
    TIniFile ini = FromText(QStringLiteral("[Zeta]\nb=2\na=1\n[User\\Fonts]\nTestFieldName=Arial\n"));
    // Sections come in file order, not sorted, and the backslash is an ordinary character of the
    // name.
    EXPECT_EQ(ini.ReadSections(), (QStringList{QStringLiteral("Zeta"), QStringLiteral("User\\Fonts")}));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("zeta")), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("USER\\FONTS"), QStringLiteral("testfieldname"), QString()),
              QStringLiteral("Arial"));

    // A write with other letter case replaces the value in place.
    ini.WriteInteger(QStringLiteral("ZETA"), QStringLiteral("B"), 7);
    // A new section goes to the end. Text() puts a blank line between sections even though the
    // input had none, and the names in the file keep their spelling after the write through "ZETA"
    // and "B".
    ini.WriteInteger(QStringLiteral("New"), QStringLiteral("c"), 3);
    EXPECT_EQ(ini.Text(), QStringLiteral("[Zeta]\nb=7\na=1\n\n[User\\Fonts]\nTestFieldName=Arial\n\n[New]\nc=3\n"));
}

TEST(IniFile, MissingOrUnconvertibleValuesKeepTheDefault)
{
    TIniFile ini = FromText(QStringLiteral("[S]\n"
                                           "five=5\nzero=0\nneg=-3\ntrue=true\nyes=yes\nabc=abc\nempty=\n"
                                           "float=2.5\ncomma=2,5\nhex=0x00E6D8AD\nbig=4294967296\n"));
    struct Case {
        const char *key;
        bool fromTrue;  // ReadBool with default true
        bool fromFalse; // ReadBool with default false
    };
    // A row whose two results differ is one where the default came back. Numbers decide by being
    // zero or not, so -3 is true, while the words "true" and "yes" are not converted. "big" is
    // 2^32, which does not fit an int; cut to 32 bits it would be 0 and wrongly read as false.
    const Case cases[] = {
        {"five", true, true},   {"zero", false, false}, {"neg", true, true},     {"true", true, false},
        {"yes", true, false},   {"abc", true, false},   {"empty", true, false},  {"missing", true, false},
        {"float", true, false}, {"big", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.ReadBool(QStringLiteral("S"), QString::fromLatin1(c.key), true), c.fromTrue);
        EXPECT_EQ(ini.ReadBool(QStringLiteral("S"), QString::fromLatin1(c.key), false), c.fromFalse);
    }
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("abc"), 42), 42);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("big"), 42), 42);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("hex"), 0), 0x00E6D8AD);
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("float"), 0), 2.5);
    // A decimal comma is read like a point, so "2,5" and "2.5" give the same value.
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("comma"), 0), 2.5);
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("abc"), 9.0), 9.0);
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("missing"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Nope"), QStringLiteral("five"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST(IniFile, MalformedLinesAreSkipped)
{
    // The escape \x02 ends before "garbage" only because g is not a hex digit; a letter from a to
    // f there would become part of the escape. The last line has no line end and must still be
    // read.
    const QString text = QStringLiteral("orphan=1\n"          // before any section
                                        "[Broken\n"           // header without ]
                                        "lost=1\n"            // belongs to no section
                                        "[]\n"                // empty name
                                        "x=1\n"
                                        "[Good]\n"
                                        "no equals sign\n"
                                        "=no key\n"
                                        "; comment=1\n"
                                        "  spaced  =  value  \n"
                                        "dup=first\n"
                                        "DUP=second\n"
                                        "\x01\x02garbage\r\n"
                                        "last=ok");
    TIniFile ini = FromText(text);
    EXPECT_EQ(ini.ReadSections(), QStringList{QStringLiteral("Good")});
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Good")),
              (QStringList{QStringLiteral("spaced"), QStringLiteral("dup"), QStringLiteral("last")}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Good"), QStringLiteral("spaced"), QString()), QStringLiteral("value"));
    // Of keys that differ only in letter case the first one wins, and the second is not listed as
    // a key of its own.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Good"), QStringLiteral("dup"), QString()), QStringLiteral("first"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Good"), QStringLiteral("last"), QString()), QStringLiteral("ok"));

    // Bytes that are no text at all never fail either.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("binary.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray junk;
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int i = 0; i < 4096; ++i)
        junk.append(static_cast<char>(rng() & 0xFF));
    // The leading line break puts the header on a line of its own, whatever the junk ended with.
    junk.append("\n[S]\nk=v\n");
    f.write(junk);
    // Closing writes out the buffered bytes before the path is opened again by name.
    f.close();
    TIniFile binary(path);
    EXPECT_EQ(binary.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()), QStringLiteral("v"));
}

TEST(IniFile, WrittenFileReadsBackExactly)
{
    QTemporaryDir dir;
    // Neither "sub" nor "folder" exists yet, so the save has to create both.
    const QString path = dir.filePath(QStringLiteral("sub/folder/settings.ini"));

    // Values that a short decimal form would change: nextafter(1.0, 2.0) is about
    // 1.0000000000000002 and turns into 1 when written with 15 digits. The others cover the ends
    // of the range, the sign of zero and the infinities.
    std::vector<double> doubles = {0.1,
                                   1e-8,
                                   -2.5e300,
                                   std::numeric_limits<double>::denorm_min(),
                                   std::numeric_limits<double>::max(),
                                   std::nextafter(1.0, 2.0),
                                   -0.0,
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity()};
    std::mt19937_64 rng(12345);
    while (doubles.size() < 200) {
        // Random bit patterns spread over all exponents, unlike random numbers from an interval.
        // Patterns that are NaN or infinite are dropped, and the list is filled from 9 to 200
        // values.
        const double d = std::bit_cast<double>(rng());
        if (std::isfinite(d))
            doubles.push_back(d);
    }
    // Unprotected spaces at the ends are trimmed on reading, so the writer has to guard them, and
    // quotes that belong to the text must not be taken for such a guard. The "=" and ";" inside a
    // value must not split it or cut it off.
    const QStringList texts = {QStringLiteral("  leading and trailing  "), QStringLiteral("\"quoted\""),
                               QStringLiteral("m³/s äöü €"), QStringLiteral("C:\\Data\\x=1;y"), QString()};
    {
        TIniFile ini(path);
        for (size_t i = 0; i < doubles.size(); ++i)
            ini.WriteFloat(QStringLiteral("D"), QStringLiteral("d%1").arg(i), doubles[i]);
        for (int i = 0; i < texts.size(); ++i)
            ini.WriteString(QStringLiteral("T"), QStringLiteral("t%1").arg(i), texts[i]);
        ini.WriteInteger(QStringLiteral("I"), QStringLiteral("min"), std::numeric_limits<int>::min());
        ini.WriteInteger(QStringLiteral("I"), QStringLiteral("max"), std::numeric_limits<int>::max());
        // Kept out of the list because it is checked by isnan and not by its bits.
        ini.WriteFloat(QStringLiteral("D"), QStringLiteral("nan"), std::nan(""));
        ini.UpdateFile();
        EXPECT_FALSE(ini.Modified());
    }
    const TIniFile back(path);
    for (size_t i = 0; i < doubles.size(); ++i) {
        // The default differs from the fixed values above, so a key that was lost shows up as a
        // mismatch.
        const double r = back.ReadFloat(QStringLiteral("D"), QStringLiteral("d%1").arg(i), 12345.0);
        // Compares bits, since -0.0 == 0.0 would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(r), std::bit_cast<std::uint64_t>(doubles[i])) << doubles[i];
    }
    EXPECT_TRUE(std::isnan(back.ReadFloat(QStringLiteral("D"), QStringLiteral("nan"), 0)));
    // The default "x" makes sure that the empty text is really found and not replaced.
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(back.ReadString(QStringLiteral("T"), QStringLiteral("t%1").arg(i), QStringLiteral("x")), texts[i]);
    EXPECT_EQ(back.ReadInteger(QStringLiteral("I"), QStringLiteral("min"), 0), std::numeric_limits<int>::min());
    EXPECT_EQ(back.ReadInteger(QStringLiteral("I"), QStringLiteral("max"), 0), std::numeric_limits<int>::max());
    // Booleans are written as "1" and "0".
    TIniFile b(path);
    b.WriteBool(QStringLiteral("B"), QStringLiteral("on"), true);
    b.WriteBool(QStringLiteral("B"), QStringLiteral("off"), false);
    EXPECT_EQ(b.ReadString(QStringLiteral("B"), QStringLiteral("on"), QString()), QStringLiteral("1"));
    EXPECT_EQ(b.ReadString(QStringLiteral("B"), QStringLiteral("off"), QString()), QStringLiteral("0"));
}

TEST(IniFile, LineBreaksInAValueCannotInjectKeysOrSections)
{
    TIniFile ini = FromText(QString());
    ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("a\n[Evil]\nx=1\r\nb"));
    const TIniFile back = FromText(ini.Text());
    EXPECT_EQ(back.ReadSections(), QStringList{QStringLiteral("S")});
    EXPECT_EQ(back.ReadSection(QStringLiteral("S")), QStringList{QStringLiteral("k")});
    // Each line break becomes one space, and the pair "\r\n" also gives just one: "1\r\nb" turns
    // into "1 b".
    EXPECT_EQ(back.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()), QStringLiteral("a [Evil] x=1 b"));
}

TEST(IniFile, KeysThatWouldReadBackAsSomethingElseAreNotWritten)
{
    // A key "[Evil]" would read back as a section, ";k" and "#k" as comments,
    // a key with a line break as two lines.
    TIniFile ini = FromText(QString());
    // " [Evil]" is in the list because the space before a key is trimmed on reading, which leaves
    // a line that starts with a bracket. "a=b" would come back as key "a" with the value "b=1",
    // and a line without a key is skipped.
    for (const char *key : {"[Evil]", " [Evil]", ";k", "#k", "a\nb", "a\rb", "a=b", ""})
        ini.WriteString(QStringLiteral("S"), QString::fromUtf8(key), QStringLiteral("1"));
    // The same characters are allowed after the first position, so the check must not refuse them
    // everywhere. This is the one key that section S holds afterwards.
    ini.WriteString(QStringLiteral("S"), QStringLiteral("a[b];#"), QStringLiteral("2"));
    const TIniFile back = FromText(ini.Text());
    EXPECT_EQ(back.ReadSections(), QStringList{QStringLiteral("S")});
    EXPECT_EQ(back.ReadSection(QStringLiteral("S")), QStringList{QStringLiteral("a[b];#")});
}

TEST(IniFile, EraseAndDelete)
{
    TIniFile ini = FromText(QStringLiteral("[A]\nx=1\ny=2\n[B]\nz=3\n"));
    ini.EraseSection(QStringLiteral("a"));
    ini.DeleteKey(QStringLiteral("b"), QStringLiteral("Z"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("A")));
    // Deleting the last key of a section leaves the section itself in place.
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("B")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("B"), QStringLiteral("z")));
}

TEST(IniFile, FailedSaveKeepsThePreviousFileAndReports)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    TIniFile first(path);
    first.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("old"));
    first.UpdateFile();

    // The folder of the file is a file: the save cannot succeed.
    const QString blocked = dir.filePath(QStringLiteral("s.ini/inner.ini"));
    TIniFile second(blocked);
    second.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("new"));
    EXPECT_THROW(second.UpdateFile(), EWriteError);
    // A new object reads the file from disk; asking "first" would only show what it holds in
    // memory.
    EXPECT_EQ(TIniFile(path).ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()), QStringLiteral("old"));
}
