// Tests of the logger readers: splitting, field reading with pinned formats,
// thinning, the conversion to the driver's matrix, the named settings and the
// silent named-setting import.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/logger_import.h"
#include "model/logger_reader.h"
#include "model/model_init.h"

namespace {

// The comma operator runs InitModelUnits while this variable is initialised, ahead of the tests
// that use units such as Units::min and Units::ft, and then yields true as the value to store.
const bool registered = (InitModelUnits(), true);

// In the case tables below NaN stands for "must not read", so the expected success flag is
// !std::isnan of the expected number.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A German-style format: dd.MM.yyyy, ',' decimals, pinned year 2026.
TImportFormat GermanFormat()
{
    TImportFormat f;
    f.ShortDatePattern = QStringLiteral("dd.MM.yyyy");
    // Sequence 2 is day, month, year. It has to agree with the pattern above, as
    // DateSequenceOfPattern is checked to do further down.
    f.DateSequence = 2;
    f.DateSeparator = '.';
    f.TimeSeparator = ':';
    f.DecimalSeparator = ',';
    // Dates without a year take this one, so "01.02" reads as 1 February 2026 in whatever year the
    // tests run.
    f.CurrentYear = 2026;
    return f;
}

// Runs SplitFields on one line and returns owned strings, which can be compared with the expected
// lists directly.
std::vector<std::string> Split(const std::string &line, const TDelimiters &d)
{
    std::vector<std::string_view> fields;
    std::vector<std::string_view> scratch;
    SplitFields(line, d, fields, scratch);
    // A string_view owns no text, so the fields are copied into strings before the local vectors
    // go away.
    return {fields.begin(), fields.end()};
}

// Writes the bytes into the temporary directory and returns the full path. The file is opened
// without text mode, so "\r\n" and "\n" reach the reader exactly as the test wrote them. The QFile
// closes when it goes out of scope, so the data is on disk before the caller opens the path.
QString WriteFile(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile f(path);
    // ASSERT_TRUE returns without a value, so it cannot be used in a function that returns a
    // QString.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

TEST(LoggerSplit, PassesAndConsecutiveDelimiters)
{
    // A new TDelimiters cuts at tabs and joins runs of delimiters, so the variants below set only
    // what differs from that.
    TDelimiters tabSpace;
    tabSpace.Space = true;
    TDelimiters tabSpaceAll = tabSpace;
    tabSpaceAll.TreatConsecutive = false;
    TDelimiters semi;
    semi.Tab = false;
    semi.Semicolon = true;
    TDelimiters semiAll = semi;
    semiAll.TreatConsecutive = false;
    TDelimiters other;
    other.Other = ";,";
    other.TreatConsecutive = false;
    TDelimiters none;
    none.Tab = false;
    struct Case {
        const char *line;
        const TDelimiters *d;
        std::vector<std::string> fields;
    };
    // The first two rows split the same line, which has two spaces after the date and a tab plus a
    // space before the value. With runs joined it gives three fields; otherwise each extra
    // delimiter adds an empty one, making five. Likewise the last ';' of "a;b;" yields an empty
    // third field only when runs are not joined. An empty line has no fields at all, not one empty
    // field.
    const Case cases[] = {
        {"01.02.2020  10:15:00\t 3,25", &tabSpace, {"01.02.2020", "10:15:00", "3,25"}},
        {"01.02.2020  10:15:00\t 3,25", &tabSpaceAll, {"01.02.2020", "", "10:15:00", "", "3,25"}},
        {"a;b;", &semiAll, {"a", "b", ""}},
        {"a;b;", &semi, {"a", "b"}},
        // The Others text is one delimiter: cut only at ";," as a whole.
        {"1;,2\t3;4,5", &other, {"1", "2", "3;4,5"}},
        {"a\tb", &none, {"a\tb"}},
        {"", &tabSpace, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Split(c.line, *c.d), c.fields);
    }
}

TEST(LoggerSplit, LinesEndAtCrLfLfOrCr)
{
    // "\r\n" counts as one line end, and the end after the last line does not open another, so
    // this text gives four lines. Two ends in a row do give an empty line between them, which
    // keeps line numbers true to the file.
    const std::vector<std::string_view> lines = SplitLines("a\r\nb\nc\rd\r\n");
    EXPECT_EQ(lines, (std::vector<std::string_view>{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("x\n\ny"), (std::vector<std::string_view>{"x", "", "y"}));
    EXPECT_TRUE(SplitLines("").empty());
}

TEST(LoggerFields, DatesFollowSequenceSeparatorAndWindow)
{
    // EncodeSerialDate takes year, month and day in that order and delivers whole days through its
    // last argument.
    double expected = 0;
    ASSERT_TRUE(EncodeSerialDate(2020, 2, 1, expected));
    // 1 February 2020 is serial 43862 (counted from 30 December 1899).
    EXPECT_EQ(expected, 43862);
    struct Case {
        const char *text;
        int sequence;
        char separator;
        double serial;  // NaN: does not read
    };
    double y2026 = 0;
    EncodeSerialDate(2026, 2, 1, y2026);
    double y1999 = 0;
    EncodeSerialDate(1999, 3, 4, y1999);
    // The same day is written in all six field orders. Two-digit years may land in either century:
    // 20 becomes 2020 and 99 becomes 1999. 29 February 2020 is 43862 + 28 = 43890, while the same
    // day in 2021 does not exist and must be refused, as must a wrong separator, a fourth part or
    // a letter.
    const Case cases[] = {
        {"01.02.2020", 2, '.', 43862},    {" 1.2.2020 ", 2, '.', 43862}, {"2020-02-01", 0, '-', 43862},
        {"2020/01/02", 1, '/', 43862},   {"02/01/2020", 3, '/', 43862}, {"01.2020.02", 4, '.', 43862},
        {"02/2020/01", 5, '/', 43862},   {"01.02.20", 2, '.', 43862},   {"04.03.99", 2, '.', y1999},
        {"01.02", 2, '.', y2026},        {"02/01", 3, '/', y2026},      {"30.02.2020", 2, '.', NaN},
        {"01/02/2020", 2, '.', NaN},     {"1.2.3.4", 2, '.', NaN},      {"a.02.2020", 2, '.', NaN},
        {"", 2, '.', NaN},               {"29.02.2020", 2, '.', 43890}, {"29.02.2021", 2, '.', NaN},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        TImportFormat f = GermanFormat();
        f.DateSequence = c.sequence;
        f.DateSeparator = c.separator;
        double d = -1;
        const bool ok = ReadDateField(c.text, f, d);
        EXPECT_EQ(ok, !std::isnan(c.serial));
        if (ok) {
            EXPECT_EQ(d, c.serial);
        }
    }
}

TEST(LoggerFields, TimesAndValues)
{
    // The AM and PM texts are set here because the format above leaves them unset, and the cases
    // with a suffix depend on them.
    TImportFormat f = GermanFormat();
    f.TimeAMString = "AM";
    f.TimePMString = "PM";
    struct TimeCase {
        const char *text;
        double seconds;  // NaN: does not read
    };
    // The suffix is matched without regard to case, and 12:30 AM is half past midnight, 1800 s.
    // 1:05:00 pm is 13 * 3600 + 300 = 47100 s. Seconds may be left out but minutes may not, and a
    // fraction of a second uses the decimal separator of the format, so ",5" reads here and ".5"
    // does not.
    const TimeCase times[] = {
        {"10:15:00", 36900}, {"10:15", 36900},     {" 0:00:01 ", 1},   {"10:15:00,5", 36900.5},
        {"12:30 AM", 1800},  {"1:05:00 pm", 47100}, {"24:00:00", NaN}, {"10:60", NaN},
        {"10", NaN},         {"10:15:00.5", NaN},   {"13:00 PM", NaN}, {"", NaN},
    };
    for (const TimeCase &c : times) {
        SCOPED_TRACE(c.text);
        double t = -1;
        const bool ok = ReadTimeField(c.text, f, t);
        EXPECT_EQ(ok, !std::isnan(c.seconds));
        if (ok) {
            // Times are fractions of a day, so they are scaled by 86400 and compared with a
            // tolerance, because most seconds have no exact binary fraction.
            EXPECT_NEAR(t * 86400, c.seconds, 1e-6);
        }
    }
    struct ValueCase {
        const char *text;
        char decimal;
        double value;
    };
    // Only the given decimal mark is accepted: "3.25" fails when it is a comma, and grouped
    // numbers fail too. Infinity and values too large for a double do not count as readings.
    const ValueCase values[] = {
        {"3,250", ',', 3.25}, {" -1,5e2 ", ',', -150}, {"+7", ',', 7}, {"3.25", ',', NaN}, {"3.25", '.', 3.25},
        {"1.000,5", ',', NaN}, {"inf", '.', NaN},       {"", '.', NaN}, {"1e400", '.', NaN}, {"-", '.', NaN},
    };
    for (const ValueCase &c : values) {
        SCOPED_TRACE(c.text);
        double v = -1;
        const bool ok = ReadValueField(c.text, c.decimal, v);
        EXPECT_EQ(ok, !std::isnan(c.value));
        if (ok) {
            EXPECT_EQ(v, c.value);
        }
    }
}

TEST(LoggerFields, LocaleFormatAndSequenceOfPattern)
{
    struct Case {
        const char *pattern;
        int sequence;
    };
    // The codes are 0 for year-month-day, 1 for year-day-month, 2 for day-month-year, 3 for
    // month-day-year, 4 for day-year-month and 5 for month-year-day. Only the order of the letters
    // counts, not how often they repeat or what stands between them.
    for (const Case &c : {Case{"dd.MM.yyyy", 2}, Case{"yyyy-MM-dd", 0}, Case{"M/d/yyyy", 3}, Case{"d/yyyy/M", 4},
                          Case{"yyyy/dd/MM", 1}, Case{"MM/yyyy/dd", 5}}) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(DateSequenceOfPattern(QString::fromUtf8(c.pattern)), c.sequence);
    }
    const TImportFormat de = TImportFormat::FromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(de.DateSequence, 2);
    EXPECT_EQ(de.DateSeparator, '.');
    EXPECT_EQ(de.DecimalSeparator, ',');
    EXPECT_EQ(de.TimeSeparator, ':');
    const TImportFormat us = TImportFormat::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.DateSequence, 3);
    EXPECT_EQ(us.DateSeparator, '/');
    EXPECT_EQ(us.DecimalSeparator, '.');
}

// Thinning by value and by time; rows before t0 are silent, bad ones counted.
TEST(LoggerRows, ThinningAndCounts)
{
    // The columns are zero-based indexes into the split fields of a row.
    TRowLayout layout;
    layout.Format = GermanFormat();
    layout.ColDate = 0;
    layout.ColTime = 1;
    layout.ColData = 2;
    double t0 = 0;
    EncodeSerialDate(2020, 2, 1, t0);
    // Serial dates count days, so 10.0 / 24 moves the start to 10:00 on that day.
    t0 += 10.0 / 24;

    auto values = [](const TWizardImportResult &r) {
        std::vector<double> out;
        for (const TWizardPoint &p : r.Points)
            out.push_back(p.Data);
        return out;
    };
    const std::vector<std::string_view> byValue = {
        "01.02.2020\t09:59:59\t9,99",  // before t0: neither filtered nor invalid
        "01.02.2020\t10:00:00\t1,00", "01.02.2020\t10:00:30\t1,03", "01.02.2020\t10:01:00\t1,06",
        "01.02.2020\t10:01:30\t1,08", "01.02.2020\t10:02:00\t1,12", "Date\tTime\tLevel",
    };
    // The rows start at line 4 of their file: the invalid line is named by
    // its number there.
    const TWizardImportResult v = ImportLoggerRows(byValue, layout, t0, thValue, 0.05, 4);
    EXPECT_EQ(values(v), (std::vector<double>{1.00, 1.06, 1.12}));
    EXPECT_EQ(v.FilteredLinesCount, 2);
    EXPECT_EQ(v.InvalidLinesCount, 1);
    EXPECT_EQ(v.InvalidLines.Numbers(), QStringLiteral("10"));

    std::vector<std::string> rows;
    // Eight rows, 30 s apart. With a limit of 45 s every second one is dropped, leaving 0, 60, 120
    // and 180.
    for (int s = 0; s <= 210; s += 30)
        rows.push_back("01.02.2020\t10:0" + std::to_string(s / 60) + ":" + (s % 60 ? "30" : "00") + "\t1");
    // The views point into the strings of rows, so rows must be complete first: adding to it later
    // could move them.
    const std::vector<std::string_view> byTime(rows.begin(), rows.end());
    const TWizardImportResult t = ImportLoggerRows(byTime, layout, t0, thTime, 45.0 / 86400);
    std::vector<double> seconds;
    // Point times are days since t0; rounding after the scaling removes the binary error so the
    // seconds compare exactly.
    for (const TWizardPoint &p : t.Points)
        seconds.push_back(std::round(p.Time * 86400));
    EXPECT_EQ(seconds, (std::vector<double>{0, 60, 120, 180}));
    EXPECT_EQ(t.FilteredLinesCount, 4);
    EXPECT_EQ(t.InvalidLinesCount, 0);
    EXPECT_EQ(t.Points[0].GetDescription(), QStringLiteral("0s\t1"));

    // A row exactly the minimum change after the row taken is taken, also
    // where the days since t = 0 come out a hair short of it: a reading
    // every minute thinned by 60 s keeps every minute.
    std::vector<std::string> minutes;
    for (int m = 0; m <= 59; ++m)
        minutes.push_back("01.02.2020\t10:" + std::string(m < 10 ? "0" : "") + std::to_string(m) + ":00\t1");
    const std::vector<std::string_view> everyMinute(minutes.begin(), minutes.end());
    const TWizardImportResult kept = ImportLoggerRows(everyMinute, layout, t0, thTime, 60.0 / 86400);
    EXPECT_EQ(kept.Points.size(), minutes.size());
    EXPECT_EQ(kept.FilteredLinesCount, 0);
}

// Records at which row each Advance arrives. Row stores the number of the row just reported,
// counted from 1, so LastRow + 1 is the row in progress. This relies on Advance being called
// before Row for the same row.
class CountingProgress final : public TImportProgress {
public:
    std::vector<int> Advances;
    int LastRow = 0;
    void Advance() override { Advances.push_back(LastRow + 1); }
    void Row(int k, int) override { LastRow = k; }
};

TEST(LoggerRows, ConversionRoundsRebasesAndAdvances)
{
    struct Case {
        TConvType unit;
        double expected;
    };
    // 90.04 s is first rounded to the whole second, 90, and then converted: 1.5 min or 0.025 h.
    // Without the rounding the minutes would be about 1.5007, far outside the tolerance.
    for (const Case &c : {Case{Units::min, 1.5}, Case{Units::s, 90.0}, Case{Units::h, 0.025}, Case{Units::d, 90.0 / 86400}}) {
        TMtx m;
        TRowConversion conv;
        conv.TimeUnit = c.unit;
        ConvertLoggerRows({{90.04 / 86400, 1, 0}}, conv, m, nullptr);
        EXPECT_NEAR(m(0, 0), c.expected, 1e-12);
    }
    // Rebasing turns a level into a distance below its datum: 133.5 - 120.25 = 13.25 for sea level
    // and 2 - 1.5 = 0.5 for the benchmark. Default coordinates pass through unchanged.
    TRowConversion conv;
    conv.Rebase = true;
    conv.CoordinateSystem = csSealevel;
    conv.AmslDatum = 133.5;
    conv.BenchmarkDatum = 2;
    TMtx m;
    ConvertLoggerRows({{0, 120.25, 0}}, conv, m, nullptr);
    EXPECT_DOUBLE_EQ(m(0, 1), 13.25);
    EXPECT_EQ(RebaseValue(1.5, csBenchmark, 133.5, 2), 0.5);
    EXPECT_EQ(RebaseValue(1.5, csDefault, 133.5, 2), 1.5);
    // The coordinate system and datums stay set, so this shows that Rebase alone switches the
    // conversion.
    conv.Rebase = false;
    ConvertLoggerRows({{0, 120.25, 0}}, conv, m, nullptr);
    EXPECT_EQ(m(0, 1), 120.25);

    // 45 rows: step 2, advances at rows 2, 4, ... 44; 10 rows: every row.
    struct ProgressCase {
        int n;
        std::size_t advances;
        int first;
    };
    // The step is the row count divided by 20, rounded down but at least 1: 45 rows give 2 and 22
    // advances, 40 give 2 and 20, and 10 give 1 and 10.
    for (const ProgressCase &p : {ProgressCase{45, 22, 2}, ProgressCase{10, 10, 1}, ProgressCase{40, 20, 2}}) {
        CountingProgress progress;
        ConvertLoggerRows(std::vector<TWizardPoint>(static_cast<std::size_t>(p.n)), TRowConversion{}, m, &progress);
        EXPECT_EQ(progress.Advances.size(), p.advances);
        EXPECT_EQ(progress.Advances.front(), p.first);
        EXPECT_EQ(progress.LastRow, p.n);
    }
}

TEST(LoggerSettings, ReadsKeysDefaultsAndOlderDateFormat)
{
    QTemporaryDir dir;
    const QString ini = WriteFile(dir, "logwiz.ini",
                                  "[Old]\nDateFormat=4\nDataUnit=3\n"
                                  "[new]\nRowStart=5\nTab=0\nSemicolon=1\nOthers=1\nOtherText=;,\nOneDel=0\n"
                                  "DateColumn=0\nTimeColumn=1\nDataColumn=2\nDateSequence=0\nDateSeparator=2\n"
                                  "DecimalSeparator=1\nDataUnit=9\nDataDatum=1\nTimeChange=1\nDeltaTime=x\n"
                                  "DataChange=1\nDeltaData=0,5\n"
                                  "[Data]\nDataChange=1\nDeltaData=0.5\nDataDatum=2\nDateSequence=3\n");
    // The fallback format differs from what the sections should yield in several fields, so a
    // check can tell a value read from the file from one taken from the locale.
    TImportFormat locale = GermanFormat();
    locale.DateSequence = 0;
    locale.DateSeparator = '-';
    locale.DecimalSeparator = '.';

    // The section is found without regard to case. The single DateFormat key sets both the
    // sequence and the separator, while the decimal separator, which this section does not hold,
    // comes from the locale. Columns missing from the file become 1, 2 and 3.
    const TImportSettings old = ReadLoggerSettings(ini, QStringLiteral("old"), locale);
    EXPECT_EQ(old.InternalFormat.DateSequence, 2);
    EXPECT_EQ(old.InternalFormat.DateSeparator, '.');
    EXPECT_EQ(old.InternalFormat.DecimalSeparator, '.');
    EXPECT_EQ(old.DataUnit, Units::ft);
    EXPECT_TRUE(old.BreakOnTab);
    EXPECT_TRUE(old.TreatConsecutive);
    EXPECT_EQ(old.StartRow, 1);
    EXPECT_EQ(old.ColDate, 1);
    EXPECT_EQ(old.ColTime, 2);
    EXPECT_EQ(old.ColData, 3);
    EXPECT_EQ(old.Filter, 0);
    EXPECT_EQ(old.CoordinateSystem, csDefault);

    // DataUnit=9 names no known unit here and falls back to metres. The column numbers are taken
    // as stored, so 0 stays 0.
    const TImportSettings s = ReadLoggerSettings(ini, QStringLiteral("NEW"), locale);
    EXPECT_EQ(s.StartRow, 5);
    EXPECT_FALSE(s.BreakOnTab);
    EXPECT_TRUE(s.BreakOnSemi);
    EXPECT_EQ(s.BreakOnOther, QStringLiteral(";,"));
    EXPECT_FALSE(s.TreatConsecutive);
    EXPECT_EQ(s.ColDate, 0);
    EXPECT_EQ(s.InternalFormat.DateSequence, 0);
    EXPECT_EQ(s.InternalFormat.DateSeparator, '-');
    EXPECT_EQ(s.InternalFormat.DecimalSeparator, ',');
    EXPECT_EQ(s.DataUnit, Units::m);
    EXPECT_EQ(s.CoordinateSystem, csSealevel);
    // "TimeChange" wins over "DataChange"; an unreadable delta gives 1.
    EXPECT_EQ(s.Filter, 1);
    EXPECT_EQ(s.DeltaFilter, 1);

    // This section has no TimeChange, so DataChange is free to select filter 2 and DeltaData
    // supplies the limit.
    const TImportSettings d = ReadLoggerSettings(ini, QStringLiteral("Data"), locale);
    EXPECT_EQ(d.Filter, 2);
    EXPECT_EQ(d.DeltaFilter, 0.5);
    EXPECT_EQ(d.CoordinateSystem, csBenchmark);
    EXPECT_EQ(d.InternalFormat.DateSequence, 3);

    // A missing file reads as defaults.
    const TImportSettings none = ReadLoggerSettings(dir.filePath(QStringLiteral("none.ini")), QStringLiteral("x"), locale);
    EXPECT_EQ(none.ColData, 3);
    EXPECT_EQ(none.InternalFormat.DateSeparator, '-');
}

TEST(TimeDataImport, ReadsRowsFromStartRowAndSkipsBadLines)
{
    QTemporaryDir dir;
    TImportSettings s;
    s.ColDate = 0;
    s.ColTime = 1;
    s.ColData = 2;
    // With ";," as one delimiter next to the tab, the fourth line of the file splits into three
    // fields and its value "2,5" stays whole.
    s.BreakOnOther = QStringLiteral(";,");
    s.InternalFormat = GermanFormat();
    const QString file = WriteFile(dir, "log.txt",
                                   "01.02.2020\t10:00:00\t1,5\r\n"
                                   "Date\tTime\tLevel\r\n"
                                   "01.02.2020\t10:00:00\t1,5\r\n"
                                   "01.02.2020;,10:00:30;,2,5\r\n"
                                   "01.02.2020\t10:01:00\r\n"
                                   "01.02.2020\t10:01:30\t3,5\r\n");
    double day = 0;
    EncodeSerialDate(2020, 2, 1, day);
    // The lines from the start row on that hold text and do not read (the
    // header, the row without its level) are named by their line numbers.
    struct Case {
        int startRow;
        std::vector<double> values;
        std::vector<int> leftOut;
    };
    // Start rows count from 1, and 0 reads from the top just as 1 would. Starting at 2 begins on
    // the header, which is reported as left out; starting at 5 reports only the row without a
    // level; starting at 6 reports nothing.
    for (const Case &c : {Case{0, {1.5, 1.5, 2.5, 3.5}, {2, 5}}, Case{2, {1.5, 2.5, 3.5}, {2, 5}},
                          Case{5, {3.5}, {5}}, Case{6, {3.5}, {}}}) {
        SCOPED_TRACE(c.startRow);
        s.StartRow = c.startRow;
        TMtx m;
        TLinesLeftOut leftOut;
        // The return value is the number of rows read. ASSERT is used because the checks below
        // index the matrix and take its last row.
        ASSERT_EQ(TTimeDataImport::Import(file, s, m, &leftOut), static_cast<int>(c.values.size()));
        EXPECT_EQ(leftOut.First, c.leftOut);
        EXPECT_EQ(leftOut.Count, static_cast<int>(c.leftOut.size()));
        ASSERT_EQ(m.rows(), static_cast<Eigen::Index>(c.values.size()));
        for (Eigen::Index i = 0; i < m.rows(); ++i)
            EXPECT_EQ(m(i, 1), c.values[static_cast<std::size_t>(i)]);
        // The times stay absolute serial days here and are not counted from the first row: the
        // last one is 10:01:30 on that day, 36090 s after midnight.
        EXPECT_NEAR(m(m.rows() - 1, 0), day + (10 * 3600 + 90) / 86400.0, 1e-9);
    }
    // Nothing readable, a missing file, an empty file: 0 and the table unchanged.
    TMtx kept = TMtx::Constant(1, 2, 7);
    // The three calls share one table of sevens, so a write by any of them would show in the
    // comparison.
    for (const QString &f : {WriteFile(dir, "bad.txt", "a\tb\tc\n"), dir.filePath(QStringLiteral("missing.txt")),
                             WriteFile(dir, "empty.txt", "")}) {
        EXPECT_EQ(TTimeDataImport::Import(f, s, kept), 0);
        EXPECT_EQ(kept, TMtx::Constant(1, 2, 7));
    }
}

} // namespace
