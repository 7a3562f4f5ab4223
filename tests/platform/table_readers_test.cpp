// Tests of the table readers: spreadsheets (.xls, .xlsx) and delimited text.
// The fixtures come from tests/platform/make_table_fixtures.py.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

#include "model/format_float.h"
#include "platform/table_file.h"
#include "platform/text_table_reader.h"
#include "platform/xlsx_reader.h"

namespace {

QString Fixture(const char *name)
{
    return QStringLiteral(RAVELIN_TEST_DATA_DIR "/tables/") + QString::fromUtf8(name);
}

TFormatSettings Separators(char16_t decimal)
{
    TFormatSettings s;
    s.DecimalSeparator = QChar(decimal);
    s.ThousandSeparator = decimal == u',' ? QChar(u'.') : QChar(u',');
    return s;
}

std::vector<std::vector<QString>> Texts(const TTable &table)
{
    std::vector<std::vector<QString>> rows(static_cast<std::size_t>(table.RowCount()));
    for (int r = 0; r < table.RowCount(); ++r)
        for (int c = 0; c < table.RowLength(r); ++c)
            rows[static_cast<std::size_t>(r)].push_back(table.Cell(r, c).Text);
    return rows;
}

// 2024-03-15 10:30:00 as days since 1899-12-30.
constexpr double kDateSerial = 45366.4375;

} // namespace

// Every format holds the same time/level table; read through the dispatcher,
// each gives the same series and the same texts. The spreadsheets hold the
// table on their second, active sheet, and B5 is a formula (cached 12.8).
TEST(TableReaders, AllFormatsGiveTheSameTable)
{
    struct Case {
        const char *file;
        char16_t decimal;
        bool spreadsheet;
    };
    const Case cases[] = {
        {"series.xlsx", u'.', true},
        {"series.xls", u'.', true},
        // The cells decide the table's size, not a damaged dimensions record.
        {"huge_dimension.xls", u'.', true},
        {"series_utf8.txt", u'.', false},
        {"series_utf16le.txt", u'.', false},
        {"series_cp1252.txt", u'.', false},
        {"series_semicolon.csv", u',', false},
    };
    const double times[] = {0, 60, 120, 180, 240};
    const double levels[] = {12.5, 12.61, 12.73, 12.8, 12.86};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const TTable t = ReadTableFile(Fixture(c.file));
        const TFormatSettings fs = Separators(c.decimal);
        ASSERT_EQ(t.RowCount(), 6);
        EXPECT_EQ(t.ColCount(), 3);
        EXPECT_EQ(t.Cell(0, 0).Text, u"Time");
        EXPECT_EQ(t.Cell(0, 1).Text, u"Level");
        double v = 0;
        EXPECT_FALSE(CellToFloat(t.Cell(0, 0), v, fs));
        for (int r = 1; r <= 5; ++r) {
            ASSERT_TRUE(CellToFloat(t.Cell(r, 0), v, fs)) << r;
            EXPECT_EQ(v, times[r - 1]);
            ASSERT_TRUE(CellToFloat(t.Cell(r, 1), v, fs)) << r;
            EXPECT_EQ(v, levels[r - 1]);  // the same double as the literal
            // Spreadsheets store numbers, text files text; only the .xlsx
            // fixture has a number written as an inline string (A6).
            EXPECT_EQ(t.Cell(r, 1).IsNumber, c.spreadsheet);
        }
        EXPECT_TRUE(t.Cell(1, 2).Text.startsWith(QString::fromUtf8("Pegel \xC3\xA4")));
        const TCell &date = t.Cell(2, 2);
        if (c.spreadsheet) {
            EXPECT_TRUE(date.IsNumber && date.IsDate);
            EXPECT_EQ(date.Number, kDateSerial);
            EXPECT_FALSE(t.Cell(1, 1).IsDate);  // "0.00 \"m\"" holds an m only inside quotes
        } else if (c.decimal == u'.') {
            EXPECT_EQ(date.Text, u"2024-03-15 10:30:00");
        }
        EXPECT_TRUE(t.Cell(3, 2).IsEmpty());
        EXPECT_TRUE(t.Cell(99, 99).IsEmpty());
    }
    // The quoted field of the CSV keeps its delimiter and doubled quotes.
    EXPECT_EQ(ReadTableFile(Fixture("series_semicolon.csv")).Cell(1, 2).Text,
              QString::fromUtf8("Pegel \xC3\xA4; \"neu\""));
}

TEST(XlsxReader, SheetChoiceDateSystemAndCellTypes)
{
    // Without activeTab the first sheet is read.
    const TTable notes = ReadXlsxFile(Fixture("no_active_tab.xlsx"));
    ASSERT_EQ(notes.RowCount(), 2);
    EXPECT_EQ(notes.Cell(0, 0).Text, u"This sheet is not the active one");
    EXPECT_EQ(notes.Cell(1, 0).Number, 99);

    // A 1904 workbook stores the date 1462 days lower; the reader gives the
    // same day count as for a 1900 workbook, and leaves other numbers alone.
    const TTable mac = ReadXlsxFile(Fixture("series_1904.xlsx"));
    EXPECT_TRUE(mac.Cell(2, 2).IsDate);
    EXPECT_EQ(mac.Cell(2, 2).Number, kDateSerial);
    EXPECT_EQ(mac.Cell(2, 1).Number, 12.61);

    // Booleans, errors, formula strings, shared strings; cells placed by
    // their references with the gaps empty.
    const TTable t = ReadXlsxFile(Fixture("cell_types.xlsx"));
    ASSERT_EQ(t.RowCount(), 7);
    EXPECT_EQ(t.ColCount(), 6);
    EXPECT_EQ(t.RowLength(0), 0);
    EXPECT_TRUE(t.Cell(1, 0).IsEmpty());
    EXPECT_EQ(t.Cell(1, 1).Text, u"TRUE");
    EXPECT_EQ(t.Cell(1, 2).Text, u"FALSE");
    EXPECT_EQ(t.Cell(1, 3).Text, u"#DIV/0!");
    EXPECT_EQ(t.Cell(1, 4).Text, u"ab");
    EXPECT_EQ(t.Cell(1, 5).Text, QString::fromUtf8("Pegel \xC3\xA4"));
    EXPECT_EQ(t.RowLength(5), 0);
    EXPECT_TRUE(t.Cell(6, 2).IsNumber);
    EXPECT_EQ(t.Cell(6, 2).Number, -1.5e-3);
    double v = 0;
    EXPECT_FALSE(t.CellFloat(1, 3, v));

    // Far-apart cells at the limits of the format are placed, not refused.
    const TTable span = ReadXlsxFile(Fixture("huge_span.xlsx"));
    ASSERT_EQ(span.RowCount(), 1048576);
    EXPECT_EQ(span.Cell(0, 16383).Number, 1);
    EXPECT_EQ(span.Cell(1048575, 16383).Number, 1);
    EXPECT_EQ(span.RowLength(500000), 0);
}

// Damaged, foreign and oversized inputs end with a message naming the file
// and the reason, never with a crash or a partial table.
TEST(TableReaders, DamagedFilesGiveClearErrors)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString emptyXlsx = dir.filePath(QStringLiteral("empty.xlsx"));
    {
        QFile f(emptyXlsx);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString truncatedXls = dir.filePath(QStringLiteral("truncated.xls"));
    {
        QFile in(Fixture("series.xls"));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QFile out(truncatedXls);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(in.readAll().left(3000));
    }
    struct Case {
        QString file;
        const char *prefix;
        const char *reason;
    };
    const char *sheet = "Cannot read spreadsheet file ";
    const char *text = "Cannot read text file ";
    const Case cases[] = {
        {Fixture("truncated.xlsx"), sheet, "not a valid workbook archive"},
        {Fixture("text_named.xlsx"), sheet, "not a valid workbook archive"},
        {emptyXlsx, sheet, "the file is empty"},
        {Fixture("bad_row_ref.xlsx"), sheet, "outside 1 to 1048576"},
        {Fixture("bad_col_ref.xlsx"), sheet, "XFE1 lies outside 1048576 rows and 16384 columns"},
        {Fixture("bad_sst_index.xlsx"), sheet, "shared string 4, which does not exist"},
        {Fixture("bad_xml.xlsx"), sheet, "is not well-formed XML"},
        {Fixture("missing_sheet.xlsx"), sheet, "the part xl/worksheets/series.xml is missing"},
        {Fixture("empty.xls"), sheet, "the file is empty"},
        {Fixture("text_named.xls"), sheet, ""},
        {Fixture("bad_record.xls"), sheet, "a record of the workbook runs past its end"},
        {truncatedXls, sheet, "truncated"},
        {Fixture("binary.txt"), text, "the file is not a text file"},
        {dir.filePath(QStringLiteral("missing.txt")), text, ""},
        {dir.filePath(QStringLiteral("missing.xls")), sheet, "does not exist"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        try {
            ReadTableFile(c.file);
            ADD_FAILURE() << "no error";
        } catch (const ETableReadError &e) {
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.prefix) + c.file + QStringLiteral(": "))) << e.what();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.reason))) << e.what();
        }
    }
    try {
        ReadTableFile(QStringLiteral("/tmp/data.dat"));
        ADD_FAILURE() << "no error";
    } catch (const ETableReadError &e) {
        EXPECT_EQ(e.Message(), u"The file format of /tmp/data.dat is not supported.");
    }

    // An empty text file is an empty table, not an error.
    const QString emptyTxt = dir.filePath(QStringLiteral("empty.txt"));
    {
        QFile f(emptyTxt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(ReadTableFile(emptyTxt).RowCount(), 0);
}

TEST(TableReaders, KindByExtensionIgnoresCase)
{
    EXPECT_EQ(TableFileKind(QStringLiteral("/a/b.xlsx")), TTableFileKind::tfXlsx);
    EXPECT_EQ(TableFileKind(QStringLiteral("b.XLS")), TTableFileKind::tfXls);
    EXPECT_EQ(TableFileKind(QStringLiteral("b.Csv")), TTableFileKind::tfText);
    EXPECT_EQ(TableFileKind(QStringLiteral("b.asc")), TTableFileKind::tfText);
    EXPECT_EQ(TableFileKind(QStringLiteral("b.txt")), TTableFileKind::tfText);
    EXPECT_EQ(TableFileKind(QStringLiteral("b.xlsm")), TTableFileKind::tfUnsupported);
    EXPECT_EQ(TableFileKind(QStringLiteral("xlsx")), TTableFileKind::tfUnsupported);
}

TEST(TextTableReader, SplitsLinesFieldsAndQuotes)
{
    using Rows = std::vector<std::vector<QString>>;
    struct Case {
        const char *name;
        const char16_t *text;
        Rows expected;
    };
    const Case cases[] = {
        {"CR LF and LF", u"a\tb\r\nc\td\n", {{"a", "b"}, {"c", "d"}}},
        {"lone CR", u"a\rb\r", {{"a"}, {"b"}}},
        {"empty line keeps its row", u"a\n\r\nb", {{"a"}, {}, {"b"}}},
        {"empty fields", u"\t\tc\t", {{"", "", "c", ""}}},
        {"quoted delimiter, quote and line end", u"\"x\ty\"\t\"say \"\"hi\"\"\"\n\"two\r\nlines\"\tz",
         {{"x\ty", "say \"hi\""}, {"two\r\nlines", "z"}}},
        {"text after the closing quote", u"\"ab\"cd\te", {{"abcd", "e"}}},
        {"quote inside a field is literal", u"ab\"c\td", {{"ab\"c", "d"}}},
        {"unterminated quote runs to the end", u"1\t\"abc\ndef", {{"1", "abc\ndef"}}},
        {"empty quoted field", u"\"\"\tx", {{"", "x"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Texts(ParseDelimitedText(QString::fromUtf16(c.text), QChar(u'\t'))), c.expected);
    }
    // Fields are never converted: "12.5" stays text until the caller asks.
    const TTable t = ParseDelimitedText(QStringLiteral("12.5;1,5"), QChar(u';'));
    EXPECT_FALSE(t.Cell(0, 0).IsNumber);
    double v = 0;
    EXPECT_TRUE(CellToFloat(t.Cell(0, 1), v, Separators(u',')));
    EXPECT_EQ(v, 1.5);
    EXPECT_TRUE(CellToFloat(t.Cell(0, 0), v, Separators(u',')));  // '.' is accepted too
    EXPECT_EQ(v, 12.5);
}

TEST(TextTableReader, DetectsDelimiterInOrderTabSemicolonComma)
{
    struct Case {
        const char16_t *text;
        char16_t expected;
    };
    const Case cases[] = {
        {u"a;b,c\td", u'\t'},
        {u"Time;Level\n0,5;1,25", u';'},
        {u"Time,Level\n0.5,1.25", u','},
        {u"\"a;b\",c", u','},  // a delimiter inside quotes does not count
        {u"single column", u'\t'},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DetectDelimiter(QStringView(c.text)), QChar(c.expected)) << QString::fromUtf16(c.text).toStdString();
}

TEST(TextTableReader, DecodesByByteOrderMarkElseUtf8ElseWindows1252)
{
    const QString ae = QString::fromUtf8("\xC3\xA4");
    EXPECT_EQ(DecodeTableText(QByteArray("\xEF\xBB\xBF" "a\xC3\xA4")), QStringLiteral("a") + ae);
    EXPECT_EQ(DecodeTableText(QByteArray("\xFE\xFF\x00\x61\x00\xE4", 6)), QStringLiteral("a") + ae);
    EXPECT_EQ(DecodeTableText(QByteArray("\xFF\xFE\x61\x00\xE4\x00", 6)), QStringLiteral("a") + ae);
    EXPECT_EQ(DecodeTableText(QByteArray("a\xC3\xA4")), QStringLiteral("a") + ae);
    // Not valid UTF-8: every byte is a Windows-1252 character.
    EXPECT_EQ(DecodeTableText(QByteArray("a\xE4\x80")), QStringLiteral("a") + ae + QChar(0x20AC));
    EXPECT_THROW(DecodeTableText(QByteArray("a\0b", 3)), ETableReadError);
}

// Shared strings that run on in CONTINUE records, where a text split between
// records goes on with its own flags byte (8-bit or UTF-16), come out whole;
// RK integers and Booleans beside them.
TEST(XlsReader, SharedStringsAcrossContinueRecords)
{
    const TTable t = ReadTableFile(Fixture("strings.xls"));
    ASSERT_EQ(t.RowCount(), 400);
    for (int r = 0; r < 400; ++r) {
        SCOPED_TRACE(r);
        const QString expected = QString::number(r) + u':' + QString(r % 97 + 20, QChar(r % 2 ? 0x00E4 : 0x03A9));
        ASSERT_EQ(t.Cell(r, 0).Text, expected);
        EXPECT_TRUE(t.Cell(r, 1).IsNumber);
        EXPECT_EQ(t.Cell(r, 1).Number, r * 3);
        EXPECT_EQ(t.Cell(r, 2).Text, r % 3 == 0 ? u"TRUE" : u"FALSE");
    }
}
