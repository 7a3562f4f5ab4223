// Tests of importing series points from table files and logger exports.
// Table fixtures come from tests/platform/make_table_fixtures.py; the logger
// import services are replaced by a fake that hands back prepared matrices.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "model/data_series.h"
#include "model/format_float.h"
#include "model/logger_import.h"
#include "model/model_init.h"
#include "model/preferences.h"
#include "model/water_level.h"
#include "model/well.h"
#include "platform/xls_writer.h"
#include "support/scripted_prompts.h"

namespace {

const bool registered = (InitModelUnits(), true);

using Points = std::vector<std::pair<double, double>>;

QString Fixture(const char *name)
{
    return QStringLiteral(RAVELIN_TEST_DATA_DIR "/tables/") + QString::fromUtf8(name);
}

Points PointsOf(const TDatalist &list)
{
    Points out;
    for (int i = 0; i < list.Count(); ++i)
        out.emplace_back(list.Point(i)->X(), list.Point(i)->Y());
    return out;
}

void Fill(TDatalist &list, const Points &points)
{
    for (const auto &[x, y] : points)
        list.AddDatapoint(x, y);
}

QString WriteFile(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// Restores the process-wide values a test changes.
struct SettingsGuard {
    TFormatSettings Format = FormatSettings();
    bool TestTime = UseTestTime;
    ~SettingsGuard()
    {
        SetFormatSettings(Format);
        UseTestTime = TestTime;
    }
};

const Points kFixtureSeries = {{0, 12.5}, {60, 12.61}, {120, 12.73}, {180, 12.8}, {240, 12.86}};

} // namespace

// ---------------------------------------------------------------------------
// ImportFile

// Spreadsheets, tab-separated text in three encodings and a semicolon table
// with decimal commas hold the same table
// under a header row; every one gives the same five points.
TEST(ImportFile, EveryFormatGivesTheSameSeries)
{
    ScriptedPrompts prompts;
    for (const char *name : {"series.xls", "series.xlsx", "series_utf8.txt", "series_utf16le.txt",
                             "series_cp1252.txt", "series_semicolon.csv"}) {
        SCOPED_TRACE(name);
        TTimeWaterlevel series;
        Fill(series, {{1, 1}});
        ASSERT_TRUE(series.ImportFile(Fixture(name)));
        EXPECT_EQ(PointsOf(series), kFixtureSeries);
    }
    // A header row is no line left out.
    EXPECT_TRUE(prompts.Messages.empty());
}

// The same measurements with gaps (a level without its time above the first
// full row, a time without its level, a level without its time) as a text
// table, as an .xls workbook and as an .xlsx workbook that leaves its empty
// cells out as spreadsheets write them (tests/data/tables/gaps.xlsx): the
// same rows are taken, and one message says how many lines were left out
// and which, the same for all.
TEST(ImportFile, GapsGiveTheSameRowsAndMessageFromTextAndWorkbook)
{
    ScriptedPrompts prompts;
    SettingsGuard guard;
    SetFormatSettings({u'.', u','});
    QTemporaryDir dir;
    const QString text =
        WriteFile(dir, "gaps.txt", "Time\tLevel\n\t12.4\n0\t12.5\n60\t\n120\t12.7\n\t12.8\n240\t12.86\n");
    TXlsSheet sheet;
    const auto row = [&](std::optional<double> x, std::optional<double> y) {
        sheet.Cells.AddRow();
        for (const std::optional<double> &v : {x, y})
            v ? sheet.Cells.AddCell(TCell::FromNumber(*v)) : sheet.Cells.AddTextCell(u"");
    };
    sheet.Cells.AddRow();
    sheet.Cells.AddTextCell(u"Time");
    sheet.Cells.AddTextCell(u"Level");
    row(std::nullopt, 12.4);
    row(0, 12.5);
    row(60, std::nullopt);
    row(120, 12.7);
    row(std::nullopt, 12.8);
    row(240, 12.86);
    const QString xls = dir.filePath(QStringLiteral("gaps.xls"));
    SaveXlsFile(xls, sheet);

    const QString xlsx = dir.filePath(QStringLiteral("gaps.xlsx"));
    ASSERT_TRUE(QFile::copy(Fixture("gaps.xlsx"), xlsx));

    QStringList messages;
    for (const QString &file : {text, xls, xlsx}) {
        SCOPED_TRACE(file.toStdString());
        TTimeWaterlevel series;
        const size_t before = prompts.Messages.size();
        ASSERT_TRUE(series.ImportFile(file));
        EXPECT_EQ(PointsOf(series), (Points{{0, 12.5}, {120, 12.7}, {240, 12.86}}));
        ASSERT_EQ(prompts.Messages.size(), before + 1) << "the lines left out are said at the import, in one message";
        messages << QString(prompts.Messages.back().Text).replace(file, QStringLiteral("FILE"));
    }
    EXPECT_EQ(messages[0], messages[1]);
    EXPECT_EQ(messages[0], messages[2]);
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("read): 3. Lines left out: 2, 4, 6."))) << messages[0].toStdString();
}

TEST(ImportFile, ExtensionCaseAndLocaleDecimalSeparator)
{
    ScriptedPrompts prompts;
    SettingsGuard guard;
    QTemporaryDir dir;
    // Upper-case extensions choose the reader as lower-case ones do.
    const QString upper = dir.filePath(QStringLiteral("SERIES.XLSX"));
    ASSERT_TRUE(QFile::copy(Fixture("series.xlsx"), upper));
    TTimeDischarge discharge;
    ASSERT_TRUE(discharge.ImportFile(upper));
    EXPECT_EQ(PointsOf(discharge), kFixtureSeries);

    // Text numbers follow the user's decimal separator ('.' is read too);
    // rows without two numbers are skipped, extra columns ignored.
    const QString text = WriteFile(dir, "levels.asc", "t\ts\r\n1,5\t2,25\tnote\r\n\r\nx\t3\r\n3.5\t-0,5\r\n4\r\n");
    SetFormatSettings({u',', u'.'});
    TDatalist series;
    ASSERT_TRUE(series.ImportFile(text));
    EXPECT_EQ(PointsOf(series), (Points{{1.5, 2.25}, {3.5, -0.5}}));
}

// The delimiter is recognised from the lines: tab, semicolon (with decimal
// commas), comma and runs of blanks give the same numbers, also under a
// header that holds another delimiter; lines that do not convert are
// skipped, quoted numbers read as numbers.
TEST(ImportFile, TextDelimiterIsRecognised)
{
    ScriptedPrompts prompts;
    SettingsGuard guard;
    SetFormatSettings({u'.', u','});
    QTemporaryDir dir;
    const Points expected = {{0.1, -0.04}, {1, -0.23}, {300, -0.99}};
    struct Case {
        const char *name;
        QByteArray text;
    };
    const Case cases[] = {
        {"tab.txt", "# time (min), head (m)\n0.1\t-0.040\n1.0\t-0.230\n300\t-0.990\n"},
        {"blanks.txt", "# time (min), head (m)\n  0.1   -0.040\n1.0 \t -0.230  \n300 -0.990\n"},
        {"comma.csv", "time;head\n0.1,-0.040\n1.0, -0.230,x\n\n300,-0.990\n"},
        {"semicolon.csv", "Zeit, min;Absenkung, m\r\n0,1;-0,040\r\n1,0;-0,230;\"a; b\"\r\n300;-0,99\r\n"},
        {"quoted.csv", "\"t\",\"s\"\n\"0.1\",\"-0.04\"\n\"1\",\"-0.23\"\n\"300\",\"-0.99\"\n"},
        {"note.asc", "0.1 -0.04\nmeasured by hand\n1 -0.23\n2 n/a\n300 -0.99\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TTimeWaterlevel series;
        Fill(series, {{5, 5}});
        const size_t before = prompts.Messages.size();
        ASSERT_TRUE(series.ImportFile(WriteFile(dir, c.name, c.text)));
        EXPECT_EQ(PointsOf(series), expected);
        // The lines left out below the first numbers (a note, "n/a"; not
        // the header, not the empty ones) are counted.
        if (QByteArray(c.name) == "note.asc") {
            ASSERT_EQ(prompts.Messages.size(), before + 1);
            EXPECT_TRUE(prompts.Messages.back().Text.endsWith(QStringLiteral("read): 2. Lines left out: 2, 4.")))
                << prompts.Messages.back().Text.toStdString();
        } else {
            EXPECT_EQ(prompts.Messages.size(), before);
        }
    }

    // A German user's decimal comma in tab and blank tables.
    SetFormatSettings({u',', u'.'});
    TTimeWaterlevel series;
    ASSERT_TRUE(series.ImportFile(WriteFile(dir, "de.txt", "0,1 -0,04\n1 -0,23\n300 -0,99\n")));
    EXPECT_EQ(PointsOf(series), expected);
}

// A failed import shows why, returns false and keeps the points. The
// spreadsheet messages name the file and what is wrong with it.
TEST(ImportFile, FailuresKeepThePointsAndSayWhy)
{
    QTemporaryDir dir;
    const QString onlyText = WriteFile(dir, "header.txt", "Time\tLevel\r\nINF\t1\r\n2\tNAN\r\n");
    const QString words = WriteFile(dir, "words.csv", "Time;Level\r\nabc;def\r\none, two\r\n");
    struct Case {
        QString file;
        TMsgDlgType type;
        const char *text;  // part of the message
    };
    const Case cases[] = {
        {onlyText, TMsgDlgType::mtError, "holds a number in each of its first two columns"},
        {words, TMsgDlgType::mtError, "holds a number in each of its first two columns"},
        {Fixture("truncated.xlsx"), TMsgDlgType::mtError, "Cannot read spreadsheet file"},
        {Fixture("bad_record.xls"), TMsgDlgType::mtError, "Cannot read spreadsheet file"},
        {Fixture("empty.xls"), TMsgDlgType::mtError, "Cannot read spreadsheet file"},
        {Fixture("text_named.xlsx"), TMsgDlgType::mtError, "Cannot read spreadsheet file"},
        {Fixture("binary.txt"), TMsgDlgType::mtError, "Cannot read text file"},
        {dir.filePath(QStringLiteral("missing.txt")), TMsgDlgType::mtError, "Cannot read text file"},
        {dir.filePath(QStringLiteral("levels.dat")), TMsgDlgType::mtInformation, "The file format of"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        ScriptedPrompts prompts;
        TTimeWaterlevel series;
        Fill(series, {{1, 2}, {3, 4}});
        series.SetStaticWaterlevel(7);
        EXPECT_FALSE(series.ImportFile(c.file));
        EXPECT_EQ(PointsOf(series), (Points{{1, 2}, {3, 4}}));
        EXPECT_EQ(series.StaticWaterlevel(), 7);
        ASSERT_EQ(prompts.Messages.size(), 1u);
        const ScriptedPrompts::Message &m = prompts.Messages[0];
        EXPECT_EQ(m.Type, c.type);
        EXPECT_TRUE(m.Text.contains(QString::fromUtf8(c.text))) << m.Text.toStdString();
        EXPECT_TRUE(m.Text.contains(c.file)) << m.Text.toStdString();
        EXPECT_FALSE(m.Text.contains(QStringLiteral("Excel")));
    }
}

// ---------------------------------------------------------------------------
// Logger import through the services

namespace {

// Days since 1899-12-30 of 2024-03-15 at the given time of day.
TDateTime At(int hour, int minute, int second = 0)
{
    return 45366.0 + (hour * 3600 + minute * 60 + second) / 86400.0;
}

class FakeLoggerImport : public TLoggerImportServices {
public:
    FakeLoggerImport() { SetLoggerImportServices(this); }
    ~FakeLoggerImport() override { SetLoggerImportServices(nullptr); }

    // Named-setting import.
    TImportSettings Settings;
    TMtx FileRows;  // what Import hands back
    TLinesLeftOut FileLeftOut; // the lines Import could not read
    QString SettingsFile, SettingsSection, ImportedFile;

    // Wizard.
    std::optional<QString> ChosenFile;  // open dialog; nullopt = Cancel
    bool WizardOK = true;
    TCoordinateSystem WizardChoice = csDefault;
    TMtx WizardRows;
    std::optional<TLoggerImportJob> Job;  // as handed to Execute
    QString PathToSettings;

    bool OpenFile(TLoggerImportJob &job) override
    {
        if (!ChosenFile)
            return false;
        job.Filename = *ChosenFile;
        return true;
    }
    bool Execute(TLoggerImportJob &job, TMtx &TheData, const QString &path) override
    {
        Job = job;
        PathToSettings = path;
        if (!WizardOK)
            return false;
        job.CoordinateSystem = WizardChoice;
        TheData = WizardRows;
        return true;
    }
    void ReadLoggerSettings(TImportSettings &settings, const QString &file, const QString &section) override
    {
        SettingsFile = file;
        SettingsSection = section;
        settings = Settings;
    }
    int Import(const QString &file, const TImportSettings &, TMtx &result, TLinesLeftOut *leftOut) override
    {
        ImportedFile = file;
        result = FileRows;
        if (leftOut)
            *leftOut = FileLeftOut;
        return static_cast<int>(FileRows.rows());
    }
};

TMtx Rows(const std::vector<std::pair<double, double>> &rows)
{
    TMtx m(static_cast<Eigen::Index>(rows.size()), 2);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        m(static_cast<Eigen::Index>(i), 0) = rows[i].first;
        m(static_cast<Eigen::Index>(i), 1) = rows[i].second;
    }
    return m;
}

// A water-level series of a well "PW 1" with two old points and a static level.
struct SeriesWithWell {
    TWell Well;
    TTimeWaterlevel Series;
    SeriesWithWell()
    {
        Well.SetName(QStringLiteral("PW 1"));
        Series.SetWell(&Well);
        Fill(Series, {{5, 1}, {6, 2}});
        Series.SetStaticWaterlevel(9);
    }
    bool Unchanged() const
    {
        return PointsOf(Series) == Points{{5, 1}, {6, 2}} && Series.StaticWaterlevel() == 9;
    }
};

void ExpectTimes(const TDatalist &series, const std::vector<double> &times)
{
    ASSERT_EQ(series.Count(), static_cast<int>(times.size()));
    for (int i = 0; i < series.Count(); ++i)
        EXPECT_NEAR(series.Point(i)->X(), times[static_cast<std::size_t>(i)], 1e-9) << i;
}

} // namespace

// Logger rows every minute from 09:58 and a test that starts at 10:00.
TEST(ImportLoggerData, TimeOriginAndStaticLevel)
{
    ScriptedPrompts prompts;
    SettingsGuard guard;
    FakeLoggerImport fake;
    fake.FileRows = Rows({{At(9, 58), 3.0}, {At(9, 59), 3.1}, {At(10, 0), 3.2}, {At(10, 1), 3.4}, {At(10, 2), 3.5}});

    struct Case {
        const char *name;
        bool useTestTime;
        std::vector<double> times;
        std::vector<double> levels;
        double staticLevel;
    };
    const Case cases[] = {
        {"from the test start", true, {0, 1, 2}, {3.2, 3.4, 3.5}, 3.2},
        {"from the first row", false, {0, 1, 2, 3, 4}, {3.0, 3.1, 3.2, 3.4, 3.5}, 3.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UseTestTime = c.useTestTime;
        SeriesWithWell s;
        TCoordinateSystem cs = csBenchmark;
        ASSERT_TRUE(s.Series.ImportLoggerData(QStringLiteral("/data/pw1.mon"), QStringLiteral("Diver"), Units::min,
                                              Units::m, cs, At(10, 0)));
        EXPECT_EQ(cs, csDefault);
        ExpectTimes(s.Series, c.times);
        for (int i = 0; i < s.Series.Count(); ++i)
            EXPECT_DOUBLE_EQ(s.Series.Point(i)->Y(), c.levels[static_cast<std::size_t>(i)]);
        EXPECT_DOUBLE_EQ(s.Series.StaticWaterlevel(), c.staticLevel);
    }
    EXPECT_EQ(fake.SettingsFile, LoggerSettingsFile);
    EXPECT_EQ(fake.SettingsSection, u"Diver");
    EXPECT_EQ(fake.ImportedFile, u"/data/pw1.mon");
    EXPECT_TRUE(prompts.Messages.empty());
}

// A file dropped on a drop zone whose setting cannot read some of its lines:
// the rows read are imported, and one message at the import says how many
// lines were left out and names the first few; a file read whole says
// nothing.
TEST(ImportLoggerData, LinesTheSettingCannotReadAreNamedAtTheImport)
{
    ScriptedPrompts prompts;
    SettingsGuard guard;
    FakeLoggerImport fake;
    fake.FileRows = Rows({{At(10, 0), 3.2}, {At(10, 1), 3.4}});
    for (const int line : {3, 4, 8, 9, 11, 12, 20})
        fake.FileLeftOut.Add(line);
    UseTestTime = true;
    SeriesWithWell s;
    TCoordinateSystem cs = csDefault;
    ASSERT_TRUE(s.Series.ImportLoggerData(QStringLiteral("/data/pw1.mon"), QStringLiteral("Diver"), Units::min,
                                          Units::m, cs, At(10, 0)));
    EXPECT_EQ(s.Series.Count(), 2);
    ASSERT_EQ(prompts.Messages.size(), 1u);
    const QString said = prompts.Messages.back().Text;
    for (const char *part : {"/data/pw1.mon", ": 2.", "\"Diver\": 7.", "Lines left out: 3, 4, 8, 9, 11, …."})
        EXPECT_TRUE(said.contains(QString::fromUtf8(part))) << part << " not in: " << said.toStdString();

    fake.FileLeftOut = {};
    SeriesWithWell whole;
    ASSERT_TRUE(whole.Series.ImportLoggerData(QStringLiteral("/data/pw1.mon"), QStringLiteral("Diver"), Units::min,
                                              Units::m, cs, At(10, 0)));
    EXPECT_EQ(prompts.Messages.size(), 1u) << "a file read whole was talked about";
}

// The logger's clock and the test start may name the same moment with day
// numbers a few bits apart; the row still lands on t = 0 (times are taken to
// a tenth of a second) and sets the static level.
TEST(ImportLoggerData, RowAtTheTestStartDespiteRounding)
{
    ScriptedPrompts prompts;
    SettingsGuard guard;
    UseTestTime = true;
    FakeLoggerImport fake;
    const TDateTime start = At(10, 0);
    fake.FileRows = Rows({{std::nextafter(start, 0.0), 4.5}, {At(10, 0, 30), 4.7}});
    SeriesWithWell s;
    TCoordinateSystem cs = csDefault;
    ASSERT_TRUE(s.Series.ImportLoggerData(QStringLiteral("a.txt"), QStringLiteral("x"), Units::s, Units::m, cs,
                                          start));
    ExpectTimes(s.Series, {0, 30});
    EXPECT_EQ(s.Series.Point(0)->X(), 0);
    EXPECT_EQ(s.Series.StaticWaterlevel(), 4.5);
}

// Values are converted from the setting's unit and rebased to elevations.
TEST(ImportLoggerData, UnitsAndElevations)
{
    ScriptedPrompts prompts;
    SettingsGuard guard;
    UseTestTime = false;
    FakeLoggerImport fake;
    fake.FileRows = Rows({{At(8, 0), 320.0}, {At(8, 0, 30), 350.0}});  // centimetres below the top of casing

    struct Case {
        const char *name;
        TCoordinateSystem setting;
        TConvType unitData;
        std::vector<double> levels;
    };
    // Altitude 250 m, benchmark 251.5 m; 1 ft = 0.3048 m.
    const Case cases[] = {
        {"depths in m", csDefault, Units::m, {3.2, 3.5}},
        {"above sea level in m", csSealevel, Units::m, {246.8, 246.5}},
        {"above the benchmark in m", csBenchmark, Units::m, {248.3, 248.0}},
        {"above sea level in ft", csSealevel, Units::ft, {(250 - 3.2) / 0.3048, (250 - 3.5) / 0.3048}},
        {"depths in mm", csDefault, Units::mm, {3200, 3500}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fake.Settings.DataUnit = Units::cm;
        fake.Settings.CoordinateSystem = c.setting;
        SeriesWithWell s;
        s.Well.SetAltitude(250);
        s.Well.SetBenchmarkAlt(251.5);
        TCoordinateSystem cs = csDrawdown;
        ASSERT_TRUE(s.Series.ImportLoggerData(QStringLiteral("f.txt"), QStringLiteral("x"), Units::h, c.unitData,
                                              cs, 0));
        EXPECT_EQ(cs, c.setting);
        ExpectTimes(s.Series, {0, 30.0 / 3600});
        ASSERT_EQ(s.Series.Count(), 2);
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(s.Series.Point(i)->Y(), c.levels[static_cast<std::size_t>(i)], 1e-9);
        EXPECT_EQ(s.Well.Altitude(), 250);
    }
    EXPECT_TRUE(prompts.InputPrompts.isEmpty());
}

// A missing altitude is asked for; only a number lets the import go on, and
// the well keeps it (in metres) only when the import succeeds.
TEST(ImportLoggerData, MissingAltitudePrompt)
{
    SettingsGuard guard;
    UseTestTime = true;
    FakeLoggerImport fake;
    fake.Settings.DataUnit = Units::m;

    struct Case {
        const char *name;
        TCoordinateSystem setting;
        std::optional<QString> answer;
        TDateTime start;  // after every row: nothing to import
        bool ok;
        const char *prompt;
        const char *message;  // empty: none
    };
    const Case cases[] = {
        {"sea level", csSealevel, QStringLiteral("12.5"), At(8, 0), true, "Enter MSL altitude for PW 1 [cm]:", ""},
        {"benchmark", csBenchmark, QStringLiteral(" 12.5 "), At(8, 0), true, "Enter altitude for PW 1 [cm]:", ""},
        {"cancelled", csSealevel, std::nullopt, At(8, 0), false, "Enter MSL altitude for PW 1 [cm]:", ""},
        {"not a number", csSealevel, QStringLiteral("abc"), At(8, 0), false, "Enter MSL altitude for PW 1 [cm]:",
         "abc is not a valid number."},
        {"empty", csBenchmark, QString(), At(8, 0), false, "Enter altitude for PW 1 [cm]:",
         " is not a valid number."},
        {"import fails later", csSealevel, QStringLiteral("12.5"), At(9, 0), false,
         "Enter MSL altitude for PW 1 [cm]:", "No row of f.txt lies at or after the start of the test."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompts prompts;
        prompts.InputAnswers.push_back(c.answer);
        fake.Settings.CoordinateSystem = c.setting;
        fake.FileRows = Rows({{At(8, 0), 0.5}, {At(8, 1), 0.25}});  // m below the top of casing
        SeriesWithWell s;
        TCoordinateSystem cs = csDrawdown;
        EXPECT_EQ(s.Series.ImportLoggerData(QStringLiteral("f.txt"), QStringLiteral("x"), Units::min, Units::cm, cs,
                                            c.start),
                  c.ok);
        ASSERT_EQ(prompts.InputPrompts.size(), 1);
        EXPECT_EQ(prompts.InputPrompts[0], QString::fromUtf8(c.prompt));
        if (c.ok) {
            // The datum 12.5 cm minus depths of 50 and 25 cm.
            EXPECT_EQ(PointsOf(s.Series), (Points{{0, -37.5}, {1, -12.5}}));
            EXPECT_EQ(cs, c.setting);
            const double stored = c.setting == csSealevel ? s.Well.Altitude() : s.Well.BenchmarkAlt();
            EXPECT_DOUBLE_EQ(stored, 0.125);
            EXPECT_TRUE(std::isnan(c.setting == csSealevel ? s.Well.BenchmarkAlt() : s.Well.Altitude()));
        } else {
            EXPECT_TRUE(s.Unchanged());
            EXPECT_EQ(cs, csDrawdown);
            EXPECT_TRUE(std::isnan(s.Well.Altitude()));
            EXPECT_TRUE(std::isnan(s.Well.BenchmarkAlt()));
        }
        if (*c.message) {
            ASSERT_EQ(prompts.Messages.size(), 1u);
            EXPECT_EQ(prompts.Messages[0].Text, QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(prompts.Messages.empty());
        }
    }
}

// The tolerance is stated in seconds (time) or in the file's unit (values)
// and is compared in those units whatever the test's units are.
TEST(ImportLoggerData, Thinning)
{
    SettingsGuard guard;
    UseTestTime = false;
    ScriptedPrompts prompts;
    FakeLoggerImport fake;

    struct Case {
        const char *name;
        int filter;
        double delta;
        TConvType fileUnit, unitTime, unitData;
        std::vector<std::pair<double, double>> rows;  // seconds from the first row, value in the file's unit
        Points expected;
    };
    const Case cases[] = {
        {"by value", 2, 0.01, Units::m, Units::s, Units::m,
         {{0, 1.000}, {10, 1.004}, {20, 1.012}, {30, 1.015}}, {{0, 1.000}, {20, 1.012}}},
        {"by value, file in m, test in cm", 2, 0.01, Units::m, Units::s, Units::cm,
         {{0, 1.000}, {10, 1.004}, {20, 1.012}, {30, 1.015}}, {{0, 100.0}, {20, 101.2}}},
        {"by time, 60 s, test in minutes", 1, 60, Units::m, Units::min, Units::m,
         {{0, 1}, {40, 2}, {80, 3}, {120, 4}, {160, 5}}, {{0, 1}, {80.0 / 60, 3}, {160.0 / 60, 5}}},
        {"no filter", 0, 60, Units::m, Units::s, Units::m, {{0, 1}, {1, 1}, {2, 1}}, {{0, 1}, {1, 1}, {2, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fake.Settings.Filter = c.filter;
        fake.Settings.DeltaFilter = c.delta;
        fake.Settings.DataUnit = c.fileUnit;
        std::vector<std::pair<double, double>> rows;
        for (const auto &[sec, v] : c.rows)
            rows.emplace_back(At(12, 0) + sec / 86400.0, v);
        fake.FileRows = Rows(rows);
        SeriesWithWell s;
        TCoordinateSystem cs = csDefault;
        ASSERT_TRUE(s.Series.ImportLoggerData(QStringLiteral("f.txt"), QStringLiteral("x"), c.unitTime, c.unitData,
                                              cs, 0));
        const Points got = PointsOf(s.Series);
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].first, c.expected[i].first, 1e-9) << i;
            EXPECT_NEAR(got[i].second, c.expected[i].second, 1e-9) << i;
        }
    }
}

// Nothing read, every row before the test, services missing: false, a
// message, and the series as it was.
TEST(ImportLoggerData, FailuresKeepTheSeries)
{
    SettingsGuard guard;
    UseTestTime = true;
    struct Case {
        const char *name;
        bool services;
        TMtx rows;
        const char *message;
    };
    const Case cases[] = {
        {"no row read", true, TMtx(0, 2), "No row of f.txt could be read with the import setting \"Diver\"."},
        {"every row before the test", true, Rows({{At(9, 0), 1}, {At(9, 30), 2}}),
         "No row of f.txt lies at or after the start of the test."},
        {"missing times", true, Rows({{NAN, 1}}), "No row of f.txt lies at or after the start of the test."},
        {"no services", false, Rows({{At(10, 0), 1}}), "The logger import is not available."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompts prompts;
        std::optional<FakeLoggerImport> fake;
        if (c.services) {
            fake.emplace();
            fake->FileRows = c.rows;
        }
        SeriesWithWell s;
        TCoordinateSystem cs = csBenchmark;
        EXPECT_FALSE(s.Series.ImportLoggerData(QStringLiteral("f.txt"), QStringLiteral("Diver"), Units::s, Units::m,
                                               cs, At(10, 0)));
        EXPECT_TRUE(s.Unchanged());
        EXPECT_EQ(cs, csBenchmark);
        ASSERT_EQ(prompts.Messages.size(), 1u);
        EXPECT_EQ(prompts.Messages[0].Text, QString::fromUtf8(c.message));
    }
}

// ---------------------------------------------------------------------------
// ImportLogger (the wizard)

TEST(ImportLogger, HandsTheWellAndUnitsToTheWizardAndTakesItsRows)
{
    ScriptedPrompts prompts;
    FakeLoggerImport fake;
    fake.WizardChoice = csSealevel;
    fake.WizardRows = Rows({{0, 820.0}, {1.5, 800.0}});
    SeriesWithWell s;
    s.Well.SetAltitude(250);  // the benchmark altitude is missing
    TCoordinateSystem cs = csDefault;
    ASSERT_TRUE(s.Series.ImportLogger(Units::min, Units::ft, cs, false, QStringLiteral("/x/pw1.lev")));
    EXPECT_EQ(cs, csSealevel);
    EXPECT_EQ(PointsOf(s.Series), (Points{{0, 820.0}, {1.5, 800.0}}));
    EXPECT_EQ(s.Series.StaticWaterlevel(), 9);

    ASSERT_TRUE(fake.Job.has_value());
    const TLoggerImportJob &job = *fake.Job;
    EXPECT_EQ(job.Filename, u"/x/pw1.lev");
    EXPECT_EQ(job.DataLabel, u"Water Level");
    EXPECT_EQ(job.TimeUnit, Units::min);
    EXPECT_EQ(job.DataUnit, Units::ft);
    EXPECT_EQ(job.Units, (QList<TConvType>{Units::m, Units::cm, Units::mm, Units::ft, Units::in, Units::yd}));
    EXPECT_TRUE(job.DisplayCoordinateSystem);
    EXPECT_DOUBLE_EQ(job.AmslDatum, 250 / 0.3048);
    EXPECT_EQ(job.BenchmarkDatum, 0);
    EXPECT_EQ(job.StrAltitudeUnit, u"ft");
    EXPECT_EQ(fake.PathToSettings, DataFolder);
    EXPECT_TRUE(prompts.Messages.empty());
}

TEST(ImportLogger, CancelOrNoRowsKeepTheSeries)
{
    struct Case {
        const char *name;
        bool showOpenDialog;
        std::optional<QString> chosen;
        bool wizardOK;
        TMtx rows;
        bool wizardRan;
        const char *message;  // empty: none
    };
    const Case cases[] = {
        {"open dialog cancelled", true, std::nullopt, true, Rows({{0, 1}}), false, ""},
        {"wizard cancelled", true, QStringLiteral("/x/a.mon"), false, Rows({{0, 1}}), true, ""},
        {"no row imported", false, std::nullopt, true, TMtx(0, 2), true, "No data point was imported from b.txt."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompts prompts;
        FakeLoggerImport fake;
        fake.ChosenFile = c.chosen;
        fake.WizardOK = c.wizardOK;
        fake.WizardChoice = csBenchmark;
        fake.WizardRows = c.rows;
        SeriesWithWell s;
        TCoordinateSystem cs = csDefault;
        EXPECT_FALSE(s.Series.ImportLogger(Units::s, Units::m, cs, c.showOpenDialog, QStringLiteral("b.txt")));
        EXPECT_TRUE(s.Unchanged());
        EXPECT_EQ(cs, csDefault);
        EXPECT_EQ(fake.Job.has_value(), c.wizardRan);
        if (c.chosen && fake.Job) {
            EXPECT_EQ(fake.Job->Filename, *c.chosen);
        }
        if (*c.message) {
            ASSERT_EQ(prompts.Messages.size(), 1u);
            EXPECT_EQ(prompts.Messages[0].Text, QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(prompts.Messages.empty());
        }
    }

    // Other series have no logger import.
    FakeLoggerImport fake;
    fake.WizardRows = Rows({{0, 1}});
    TTimeDischarge discharge;
    TCoordinateSystem cs = csDefault;
    EXPECT_FALSE(discharge.ImportLogger(Units::s, Units::m3_s, cs, false, QStringLiteral("b.txt")));
    EXPECT_FALSE(fake.Job.has_value());
    EXPECT_EQ(discharge.Count(), 0);
}

// ---------------------------------------------------------------------------
// Missing altitudes: the wizard rebases elevations against 0 where the well
// lacks the altitude, and a table of depths has no datum; both ask for the
// altitude and stop without one, so no level is stored negated or missing.

TEST(ImportLogger, MissingAltitudeIsAskedForAfterTheWizard)
{
    FakeLoggerImport fake;
    struct Case {
        const char *name;
        TCoordinateSystem choice;
        double altitude;  // m, NaN: missing
        std::optional<QString> answer;
        bool asked, ok;
        Points points;
    };
    const Case cases[] = {
        // The wizard gave 0 − level; the entered 100 m is added.
        {"entered", csSealevel, NAN, QStringLiteral("100"), true, true, {{1, 92.5}, {2, 92}}},
        {"benchmark entered", csBenchmark, NAN, QStringLiteral("100"), true, true, {{1, 92.5}, {2, 92}}},
        {"cancelled", csSealevel, NAN, std::nullopt, true, false, {}},
        {"no number", csBenchmark, NAN, QStringLiteral("x"), true, false, {}},
        // With the altitude in place the wizard's rows stand as they are.
        {"known", csSealevel, 100, std::nullopt, false, true, {{1, -7.5}, {2, -8}}},
        {"depths", csDefault, NAN, std::nullopt, false, true, {{1, -7.5}, {2, -8}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompts prompts;
        prompts.InputAnswers.push_back(c.answer);
        fake.WizardChoice = c.choice;
        fake.WizardRows = Rows({{1, -7.5}, {2, -8}});
        SeriesWithWell s;
        s.Well.SetAltitude(c.altitude);
        TCoordinateSystem cs = csDrawdown;
        EXPECT_EQ(s.Series.ImportLogger(Units::min, Units::m, cs, false, QStringLiteral("f.mon")), c.ok);
        EXPECT_EQ(prompts.InputPrompts.size(), c.asked ? 1 : 0);
        if (c.ok) {
            EXPECT_EQ(PointsOf(s.Series), c.points);
            EXPECT_EQ(cs, c.choice);
            if (c.asked) {
                EXPECT_DOUBLE_EQ(c.choice == csSealevel ? s.Well.Altitude() : s.Well.BenchmarkAlt(), 100);
            }
        } else {
            EXPECT_TRUE(s.Unchanged());
            EXPECT_EQ(cs, csDrawdown);
            EXPECT_TRUE(std::isnan(s.Well.Altitude()) && std::isnan(s.Well.BenchmarkAlt()));
        }
    }
}

// Levels in the datum are stored as the altitude minus the level.
TEST(ImportFileInReference, LevelsInTheDatumBecomeDepths)
{
    QTemporaryDir dir;
    const QString file = WriteFile(dir, "depths.txt", "0\t92.5\r\n10\t93\r\n");
    struct Case {
        const char *name;
        TCoordinateSystem cs;
        double altitude;  // m, NaN: missing
        TConvType unit;
        std::optional<QString> answer;
        bool ok;
        Points points;
    };
    const Case cases[] = {
        {"sea level", csSealevel, 100, Units::m, std::nullopt, true, {{0, 7.5}, {10, 7}}},
        {"in cm", csBenchmark, 1, Units::cm, std::nullopt, true, {{0, 7.5}, {10, 7}}},
        {"depths", csDefault, NAN, Units::m, std::nullopt, true, {{0, 92.5}, {10, 93}}},
        {"entered", csSealevel, NAN, Units::m, QStringLiteral("100"), true, {{0, 7.5}, {10, 7}}},
        {"cancelled", csSealevel, NAN, Units::m, std::nullopt, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompts prompts;
        prompts.InputAnswers.push_back(c.answer);
        SeriesWithWell s;
        s.Well.SetAltitude(c.altitude);
        s.Well.SetBenchmarkAlt(c.altitude);
        ASSERT_EQ(s.Series.ImportFileInReference(file, c.cs, c.unit), c.ok);
        if (c.ok)
            EXPECT_EQ(PointsOf(s.Series), c.points);
        else
            EXPECT_TRUE(PointsOf(s.Series) == (Points{{5, 1}, {6, 2}}));
    }
    // A file that does not read leaves an entered altitude out of the well.
    ScriptedPrompts prompts;
    prompts.InputAnswers.push_back(QStringLiteral("100"));
    SeriesWithWell s;
    EXPECT_FALSE(s.Series.ImportFileInReference(dir.filePath("missing.txt"), csSealevel, Units::m));
    EXPECT_TRUE(std::isnan(s.Well.Altitude()));
}
