// The hand-over to the outside contouring program: its settings, the script
// lines by map type, gridding and labels, the file the script is saved to,
// the start of the script host and the names of the data file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "maps/surfer_script.h"
#include "platform/ini_file.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

// Records the start of the script host instead of starting it.
class TRecordingScript : public TSurferScript {
public:
    // Program and Arguments stay empty until StartDetached() runs, so an empty Program after
    // Execute() shows that no start was attempted.
    QString Program;
    QStringList Arguments;
    // The result the recorded start reports. Setting it to false takes Execute() down its failure
    // path without needing a program that cannot be started.
    bool Starts = true;

protected:
    bool StartDetached(const QString &program, const QStringList &arguments) override
    {
        Program = program;
        Arguments = arguments;
        return Starts;
    }
};

// GoogleTest builds a new fixture for each test, so changes to S do not carry over. S is declared
// last and so is constructed after the settings, prompts and folder, and destroyed before them.
class SurferScript : public ::testing::Test {
protected:
    SurferScript()
    {
        // This path does not have to exist for tests that just build script lines. Tests that call
        // Execute() replace it with a path inside Dir, because Execute() stops with a message when
        // the data file is missing.
        S.DataFilename = QStringLiteral("/d/test_2024_01_02_03_04_05.txt");
        S.StrXYUnit = QStringLiteral("m");
        S.StrZUnit = QStringLiteral("m");
        S.StrZText = QStringLiteral("Drawdown");
    }
    // Creates the file in Dir, or empties an existing one first. The QFile is closed when it goes
    // out of scope, so the bytes are on disk before the caller uses the returned path.
    QString Touch(const char *name, const QByteArray &bytes = "x")
    {
        const QString path = Dir.filePath(QLatin1String(name));
        QFile f(path);
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and do not
        // compile in a function that returns a QString.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    TempSettings Settings;
    ScriptedPrompts Prompts;
    QTemporaryDir Dir;
    TRecordingScript S;
};

TEST_F(SurferScript, WireframeWithLabelsWritesAllThreeAxisTitles)
{
    S.MapType = 1;
    // The whole list is compared, so order and count matter. The GridData3 call is two adjacent
    // literals that form a single entry at index 4, which other tests rely on. The data file
    // appears as Command$, while the grid name is written out in full.
    const QStringList expected{
        "Sub Main",
        "Dim SurferApp As Object",
        "Set SurferApp = CreateObject(\"Surfer.Application\")",
        "SurferApp.Visible = True",
        "SurferApp.GridData3 (DataFile:=Command$, ShowReport:=False, Algorithm:=srfTriangulation, "
        "OutGrid:=\"/d/test_2024_01_02_03_04_05.grd\")",
        "Dim Plot As Object",
        "Set Plot = SurferApp.Documents.Add",
        "Dim MapFrame As Object",
        "Set MapFrame = Plot.Shapes.AddWireframe(GridFileName:=\"/d/test_2024_01_02_03_04_05.grd\")",
        "Dim Axes As Object",
        "Set Axes = MapFrame.Axes",
        "Dim Axis As Object",
        "Set Axis = Axes(\"bottom axis\")",
        "Axis.Title = \"x (m)\"",
        "Set Axis = Axes(\"left axis\")",
        "Axis.Title = \"y (m)\"",
        "Set Axis = Axes(\"z axis\")",
        "Axis.Title = \"Drawdown (m)\"",
        "End Sub",
    };
    EXPECT_EQ(S.ScriptLines(), expected);
}

TEST_F(SurferScript, ContourMapWithFillPutsTheFillLinesBeforeThePostfixAndHasNoZAxis)
{
    S.MapType = 0;
    S.FillContours = true;
    const QStringList lines = S.ScriptLines();
    const int map = lines.indexOf("Set MapFrame = Plot.Shapes.AddContourMap(GridFileName:=\"/d/test_2024_01_02_03_04_05.grd\")");
    // indexOf() gives -1 when the map line is missing; without this stop, mid() would compare from
    // the start of the script and hide the real cause.
    ASSERT_GE(map, 0);
    // Order matters here: ContourLayer must be declared and set before the lines that use it. The
    // postfix is a space followed by StrZUnit, so "m" becomes " m".
    EXPECT_EQ(lines.mid(map + 1, 6),
              QStringList({"Dim ContourLayer As Object", "Set ContourLayer = MapFrame.Overlays(1)",
                           "ContourLayer.LevelMethod = SrfConLevelMethodSimple", "ContourLayer.FillContours = True",
                           "ContourLayer.FillForegroundColorMap.LoadPreset(\"Geology2\")",
                           "ContourLayer.LabelFormat.Postfix = \" m\""}));
    EXPECT_FALSE(lines.contains("Set Axis = Axes(\"z axis\")"));
    EXPECT_TRUE(lines.contains("Axis.Title = \"y (m)\""));
}

TEST_F(SurferScript, WithoutAxesLabelsThereAreNoAxesAndNoPostfix)
{
    S.AxesLabels = false;
    for (int mapType : {0, 1, 2, 3}) {
        S.MapType = mapType;
        // Joined into one string because contains() on a QStringList matches whole entries, not
        // parts of a line.
        const QString script = S.ScriptLines().join('\n');
        EXPECT_FALSE(script.contains("Axes")) << mapType;
        EXPECT_FALSE(script.contains("Postfix")) << mapType;
    }
    S.MapType = 3; // no map line at all
    // Nine is the eight lines from "Sub Main" to "Dim MapFrame As Object" plus "End Sub".
    EXPECT_EQ(S.ScriptLines().size(), 9);
    S.MapType = 2;
    EXPECT_TRUE(S.ScriptLines().contains(
        "Set MapFrame = Plot.Shapes.AddSurface(GridFileName:=\"/d/test_2024_01_02_03_04_05.grd\")"));
}

TEST_F(SurferScript, OnlyGriddingMethodTwoIsKriging)
{
    const struct {
        int Method;
        const char *Algorithm;
    } cases[] = {{0, "srfTriangulation"}, {1, "srfTriangulation"}, {2, "srfKriging"}, {3, "srfTriangulation"}};
    for (const auto &c : cases) {
        S.GriddingMethod = c.Method;
        // Index 4 is the GridData3 line. The comma in the pattern ends the algorithm name, so a
        // longer name with the same beginning would not match.
        EXPECT_TRUE(S.ScriptLines()[4].contains(QStringLiteral("Algorithm:=%1,").arg(c.Algorithm))) << c.Method;
    }
}

TEST_F(SurferScript, GridFileAndQuotesInPaths)
{
    const struct {
        const char *Data, *Grid;
    } cases[] = {
        {"/d/test_2024_01_02_03_04_05.txt", "/d/test_2024_01_02_03_04_05.grd"},
        {"/d/a.b/data", "/d/a.b/data.grd"},
        {"/d/x.tar.txt", "/d/x.tar.grd"},
    };
    // Just the last suffix of the file name is replaced: "x.tar.txt" gives "x.tar.grd". The dot in
    // the folder "a.b" does not count as a suffix, so "data" simply gains ".grd".
    for (const auto &c : cases) {
        S.DataFilename = c.Data;
        EXPECT_EQ(S.GridFilename(), c.Grid) << c.Data;
    }
    S.DataFilename = "/d/say \"hi\".txt";
    S.StrZUnit = "ft\"";
    // A quote inside a Basic string literal is written twice. The unit ft" therefore ends in three
    // quotes: two for the character and one that closes the literal.
    EXPECT_TRUE(S.ScriptLines()[4].endsWith("OutGrid:=\"/d/say \"\"hi\"\".grd\")"));
    EXPECT_TRUE(S.ScriptLines().contains("ContourLayer.LabelFormat.Postfix = \" ft\"\"\""));
}

TEST_F(SurferScript, ExecuteWritesTheScriptInWindows1252WithCrLfAndStartsTheHost)
{
    S.ScripterEXE = Touch("scripter");
    S.DataFilename = Touch("data.txt");
    S.Scriptname = Dir.filePath("Mrv2Srf.bas");
    S.StrXYUnit = QStringLiteral("µm");
    // Leftover text that must be replaced; if the script were appended to it, the startsWith check
    // below would fail.
    Touch("Mrv2Srf.bas", "old contents");
    S.Execute();
    QFile f(S.Scriptname);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("Sub Main\r\nDim SurferApp As Object\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\nEnd Sub\r\n"));
    // UTF-8 would put 0xC2 before 0xB5 and fail this match. The escape ends at "m" because that is
    // not a hex digit.
    EXPECT_TRUE(bytes.contains("Axis.Title = \"x (\xB5m)\"\r\n")); // µ is 0xB5 in Windows-1252
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_EQ(S.Program, S.ScripterEXE);
    // The data file has to be passed along, since the generated script refers to it as Command$.
    EXPECT_EQ(S.Arguments, QStringList({"-x", S.Scriptname, S.DataFilename}));
    EXPECT_TRUE(Prompts.Messages.empty());
}

TEST_F(SurferScript, ACustomScriptIsRunAndTheScriptFileIsLeftAlone)
{
    S.ScripterEXE = Touch("scripter");
    S.DataFilename = Touch("data.txt");
    S.Scriptname = Touch("Mrv2Srf.bas", "mine");
    // Execute() now hands CustomScriptname to the host in place of Scriptname and writes no script
    // of its own.
    S.UseCustomScript = true;
    S.CustomScriptname = Dir.filePath("custom.bas"); // passed on unchecked
    S.Execute();
    QFile f(S.Scriptname);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "mine");
    EXPECT_EQ(S.Arguments, QStringList({"-x", S.CustomScriptname, S.DataFilename}));
}

TEST_F(SurferScript, AMissingHostOrDataFileOrAFailedStartGivesAMessage)
{
    S.Scriptname = Dir.filePath("Mrv2Srf.bas");
    S.ScripterEXE = Dir.filePath("no-such-host");
    S.DataFilename = Touch("data.txt");
    S.Execute();
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_TRUE(Prompts.Messages[0].Text.contains("no-such-host"));

    S.ScripterEXE = Touch("scripter");
    S.DataFilename = Dir.filePath("no-such-data.txt");
    S.Execute();
    // Messages pile up over the calls, so the count rises from 1 to 3. The ASSERT guards the index
    // on the next line.
    ASSERT_EQ(Prompts.Messages.size(), 2u);
    EXPECT_TRUE(Prompts.Messages[1].Text.contains("no-such-data.txt"));
    EXPECT_TRUE(S.Program.isEmpty());
    // Covers both failed calls: the host and data file are checked before the script is written.
    EXPECT_FALSE(QFile::exists(S.Scriptname));

    S.DataFilename = Touch("data.txt");
    // Host and data file both exist now, which leaves the start itself as the cause of the third
    // message.
    S.Starts = false;
    S.Execute();
    EXPECT_EQ(Prompts.Messages.size(), 3u);
}

TEST_F(SurferScript, SettingsRoundTripAndDefaultsOfMissingValues)
{
    TIniFile empty(Dir.filePath("empty.ini"));
    TSurferScript fresh;
    EXPECT_FALSE(fresh.AddDateTimeToFilename);
    fresh.GriddingMethod = 2;
    fresh.MapType = 1;
    fresh.ReadFromRegistry(empty);
    // Missing integers keep the current values; the Booleans take their defaults.
    EXPECT_EQ(fresh.GriddingMethod, 2);
    EXPECT_EQ(fresh.MapType, 1);
    // A new object starts with false, yet reading settings without this key turns it to true, so
    // the two defaults differ.
    EXPECT_TRUE(fresh.AddDateTimeToFilename);
    EXPECT_TRUE(fresh.AxesLabels);
    EXPECT_FALSE(fresh.ShowButton);
    EXPECT_FALSE(TSurferScript::ButtonVisibleReg());

    TSurferScript a;
    a.ScripterEXE = "/opt/host";
    a.CustomScriptname = "/home/u/my.bas";
    a.GriddingMethod = 2;
    a.MapType = 2;
    a.UseCustomScript = true;
    a.FillContours = true;
    // False is the opposite of what a missing key gives, so reading false back proves the value
    // was stored.
    a.AddDateTimeToFilename = false;
    a.ShowButton = true;
    a.AxesLabels = false;
    a.Scriptname = "not stored";
    a.WriteToRegistry();
    TIniFile ini(Settings.UserFile);
    // The key order is compared too, and Scriptname must not be among the keys.
    EXPECT_EQ(ini.ReadSection("Surfer"),
              QStringList({"ScripterEXE", "CustomScriptname", "GriddingMethod", "MapType", "UseCustomScript",
                           "FillContours", "AddDateTimeToFilename", "ShowButton", "AxesLabels"}));
    EXPECT_EQ(ini.ReadString("Surfer", "FillContours", ""), "1");
    TSurferScript b;
    b.ReadFromRegistry();
    EXPECT_EQ(b.ScripterEXE, a.ScripterEXE);
    EXPECT_EQ(b.CustomScriptname, a.CustomScriptname);
    EXPECT_EQ(b.GriddingMethod, 2);
    EXPECT_EQ(b.MapType, 2);
    EXPECT_TRUE(b.UseCustomScript);
    EXPECT_TRUE(b.FillContours);
    EXPECT_FALSE(b.AddDateTimeToFilename);
    EXPECT_FALSE(b.AxesLabels);
    EXPECT_TRUE(b.Scriptname.isEmpty());
    EXPECT_TRUE(TSurferScript::ButtonVisibleReg());
}

TEST_F(SurferScript, DataFileNamesAlwaysEndInTxtAndNeverNameTheProject)
{
    // A fixed time makes the stamp in the expected names predictable.
    const QDateTime now(QDate(2024, 1, 2), QTime(3, 4, 5));
    const struct {
        const char *Project;
        bool Stamp;
        const char *Data;
    } cases[] = {
        {"/p/site.rvn", true, "/p/site_2024_01_02_03_04_05.txt"},
        {"/p/site.rvn", false, "/p/site.txt"},
        {"", true, "/data/MrvData_2024_01_02_03_04_05.txt"},
        {"", false, "/data/MrvData.txt"},
        {"/p/site.txt", false, "/p/site_grid.txt"},
        {"/p/v1.0/site", false, "/p/v1.0/site.txt"},
    };
    // Without a stamp, "/p/site.txt" would yield its own name and the data would overwrite the
    // project, hence "_grid". An empty project name falls back to MrvData in the given data
    // folder.
    for (const auto &c : cases)
        EXPECT_EQ(SurferDataFilename(c.Project, "/data/", c.Stamp, now), c.Data) << c.Project << c.Stamp;
    EXPECT_EQ(SurferScriptFilename("/data/"), "/data/Mrv2Srf.bas");
}

} // namespace
