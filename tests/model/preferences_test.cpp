/*
 * Checks how the program's settings, kept in global variables, get their defaults, are read from
 * ini files and are written back. InitPreferences sets the defaults, LoadPreferences lays the
 * values found in the user and machine files over them, SavePreferences writes the bulk of them,
 * and small savers write a few values on their own. Because the variables outlive a test, the
 * fixture points both files into a temporary folder and resets the defaults before and after each
 * test. Tests that check reading after saving call InitPreferences in between, so that a value can
 * come only from the file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <bit>
#include <cstdint>

#include "model/object_stream.h"
#include "model/preferences.h"
#include "model/user_fields.h"
#include "platform/app_paths.h"
#include "platform/ini_file.h"

namespace {

// Gives a null string when the file can't be opened, so a comparison with expected text fails
// instead of stopping the test.
QString ReadAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// Replaces the whole file. A failed ASSERT leaves only this helper, not the calling test. The file
// is closed when f goes out of scope, so the text is on hand for a load right after the call.
void WriteAll(const QString &path, const QString &text)
{
    // The folder of the user file isn't made by the fixture, so it may not exist yet.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

// An ini file that records every value looked up, in order.
class TRecordingIniFile : public TIniFile {
public:
    using TIniFile::TIniFile;
    // Mutable because Lookup is const but has to add to the list.
    mutable QStringList Reads;

protected:
    bool Lookup(const QString &section, const QString &key, QString &value) const override
    {
        // Recorded before the lookup, so keys that the file lacks are listed too. ReadOrder
        // depends on this, since its ini is empty.
        Reads << section + QLatin1Char('\\') + key;
        return TIniFile::Lookup(section, key, value);
    }
};

// Gives each test its own pair of settings files and freshly set defaults.
class Preferences : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        UserFile = Dir.filePath(QStringLiteral("cfg/settings.ini"));
        MachineFile = Dir.filePath(QStringLiteral("machine.ini"));
        // Both paths are set before any test code runs, so no test touches the settings of the
        // person running it.
        SetUserSettingsFile(UserFile);
        SetMachineSettingsFile(MachineFile);
        InitPreferences();
    }
    void TearDown() override
    {
        // The globals and the two paths live on after the fixture, so they are put back here,
        // while Dir still exists; its folder is deleted later, with the fixture object.
        InitPreferences();
        SetUserSettingsFile(QString());
        SetMachineSettingsFile(QString());
    }

    QTemporaryDir Dir;
    QString UserFile;
    QString MachineFile;
};

// The file that a full save of the defaults writes, key by key in the
// order of the full save.
const char *const DefaultFullSave = R"([Report]
DrawFrame=1
MarginLeft=200
MarginTop=200
MarginRight=100
MarginBottom=200
LogoStyle=1
LogoFile=
DrawTitleblock=1
WellImage=1
WellColumns=1407
AnalysesColumns=63
AnalysesAverage=0
t-Test=1
TrendGraph=1
TrendDataColumns=2
AtmGraph=1
AtmDataColumns=2
AnalysisPWDist=1
HideStorativity=0
PDFEnabled=0
PDFDriver=
WDCol1=200
WDCol3=300
WDRowHeight=450
WDLugeonChart=1
WDFlowPChart=1
WDPressureChart=1

[Environment]
WorkDir=
FullScreen=0
CreateBackup=0
AutoSave=0
AutoSaveTimer=10
DimlessTemplate=
RecoveryTemplate=
CBPTemplate=
NeumanTable=1
CreateDimless=0
LocalBackup=1
LocalBackupFiles=30
UnitMap=m
UnitLength=m
UnitTime=s
UnitFlow=m³/s
UnitTrans=m²/s
UnitPressure=Pa
ColorPW=15128749
ColorOW=16777184
TypecurveColor=0
SymbolsBehind=0
Notification=1
UnitLabels=1
PreferNeuman=1
ParamFactor=1.5
TimeMarkerColor=12639424
ShowTimeMarker=1
UseTestTime=1
ShowDropZone=1
MapUpscale=1

[Company]
Company0=Veltrix
Company1=Veltrix Software GmbH
Company2=Musterstadt, Germany
Company3=www.veltrix.example

[Fonts]
CompanyName=Arial
CompanySize=8
CompanyBold=0
CompanyItalic=0
CompanyUnderLine=0
CompanyStrikeOut=0
CompanyColor=0

[Constants]
MaxIterations=500
ShowNoFitDialog=1
FitTolerance=1e-08
CJCondition=0.01
CJ2NearestPoint=0

[User]
TestFieldVisible=0
TestFieldCaption=
TestFieldDefFont=1
TestFieldDefPos=1
TestFieldPosX=0
TestFieldPosY=0
DischargeFieldVisible=0
DischargeFieldCaption=
DischargeFieldDefFont=1
DischargeFieldDefPos=1
DischargeFieldPosX=0
DischargeFieldPosY=0
WaterlevelFieldVisible=0
WaterlevelFieldCaption=
WaterlevelFieldDefFont=1
WaterlevelFieldDefPos=1
WaterlevelFieldPosX=0
WaterlevelFieldPosY=0
AnalysisFieldVisible=0
AnalysisFieldCaption=
AnalysisFieldDefFont=1
AnalysisFieldDefPos=1
AnalysisFieldPosX=0
AnalysisFieldPosY=0

[User\Fonts]
TestFieldName=Arial
TestFieldSize=8
TestFieldBold=0
TestFieldItalic=0
TestFieldUnderLine=0
TestFieldStrikeOut=0
TestFieldColor=0
DischargeFieldName=Arial
DischargeFieldSize=8
DischargeFieldBold=0
DischargeFieldItalic=0
DischargeFieldUnderLine=0
DischargeFieldStrikeOut=0
DischargeFieldColor=0
WaterlevelFieldName=Arial
WaterlevelFieldSize=8
WaterlevelFieldBold=0
WaterlevelFieldItalic=0
WaterlevelFieldUnderLine=0
WaterlevelFieldStrikeOut=0
WaterlevelFieldColor=0
AnalysisFieldName=Arial
AnalysisFieldSize=8
AnalysisFieldBold=0
AnalysisFieldItalic=0
AnalysisFieldUnderLine=0
AnalysisFieldStrikeOut=0
AnalysisFieldColor=0
)";

} // namespace

// The comparison is of the whole text, so an extra key, a missing one or a changed order fails.
// Fontsize, RowHeight, MapWithWells, MsgOnOldFiles, the ScatterForm sizes and ShowExamples must be
// absent. ShowDropZone has a saver of its own as well, but belongs to the full save.
TEST_F(Preferences, FullSaveOfDefaultsWritesTheKeysInOrderWithoutTheSingleValues)
{
    SavePreferences();
    EXPECT_EQ(ReadAll(UserFile), QString::fromUtf8(DefaultFullSave));
    EXPECT_FALSE(QFile::exists(MachineFile));
}

TEST_F(Preferences, FirstStartKeepsDefaultsButEmptiesCompanyLines)
{
    // Stands for the state after an old project file: InitPreferences must bring the global
    // version back to the program's own.
    FileVersionMajor = 5;
    InitPreferences();
    EXPECT_EQ(FileVersionMajor, ProgramVersionMajor);
    EXPECT_EQ(CompanyLines.size(), 4);
    LoadPreferences(); // no file at all
    // The company lines are the exception to the rule that missing values keep their defaults: a
    // load replaces the whole list by the lines found, here none.
    EXPECT_TRUE(CompanyLines.isEmpty());
    EXPECT_EQ(ReportFontSize, 9);
    EXPECT_EQ(ReportMargins, QMargins(200, 200, 100, 200));
    // Kept as 0x00BBGGRR: 173 + 216 × 256 + 230 × 65536 = 15128749, the number that the full save
    // writes.
    EXPECT_EQ(ColorPW, RGB(173, 216, 230));
    EXPECT_EQ(UnitFlow, Units::m3_s);
    EXPECT_EQ(FitTolerance, 1e-8);
    EXPECT_EQ(ManualFile, QStringLiteral("handbuch.pdf"));
    EXPECT_EQ(TileCacheLimitMB, 50);
    EXPECT_EQ(CompanyFont, TStreamFont());
}

TEST_F(Preferences, ReadOrder)
{
    // No value is found in this ini, so each key that LoadPreferences asks for appears in Reads,
    // in the order of the calls.
    TRecordingIniFile ini{QString()};
    LoadPreferences(ini);
    // Each of the four fields is read as a block: six values from User, then seven for its font
    // from User\Fonts, before the next field begins. That makes 4 × 13 = 52 reads.
    QStringList fieldReads;
    for (const char *field : {"TestField", "DischargeField", "WaterlevelField", "AnalysisField"}) {
        for (const char *key : {"Visible", "Caption", "DefFont", "DefPos", "PosX", "PosY"})
            fieldReads << QStringLiteral("User\\") + QLatin1String(field) + QLatin1String(key);
        for (const char *key : {"Name", "Size", "Bold", "Italic", "UnderLine", "StrikeOut", "Color"})
            fieldReads << QStringLiteral("User\\Fonts\\") + QLatin1String(field) + QLatin1String(key);
    }
    const QString userFieldReads = fieldReads.join(QLatin1Char(' '));
    const QString expected =
        "Report\\Fontsize Report\\RowHeight Report\\MapWithWells Report\\DrawFrame Report\\MarginLeft "
        "Report\\MarginTop Report\\MarginRight Report\\MarginBottom Report\\LogoStyle Report\\LogoFile "
        "Report\\DrawTitleblock Report\\WellImage Report\\WellColumns Report\\AnalysesColumns "
        "Report\\AnalysesAverage Report\\t-Test Report\\TrendGraph Report\\TrendDataColumns Report\\AtmGraph "
        "Report\\AtmDataColumns Report\\AnalysisPWDist Report\\HideStorativity Report\\PDFEnabled "
        "Report\\PDFDriver Report\\WDCol1 Report\\WDCol3 Report\\WDRowHeight Report\\WDLugeonChart "
        "Report\\WDFlowPChart Report\\WDPressureChart "
        "Environment\\WorkDir Environment\\FullScreen Environment\\CreateBackup Environment\\AutoSave "
        "Environment\\AutoSaveTimer Environment\\PreferNeuman Environment\\LocalBackup "
        "Environment\\LocalBackupFiles Environment\\ColorPW Environment\\ColorOW Environment\\TypecurveColor "
        "Environment\\SymbolsBehind Environment\\TimeMarkerColor Environment\\ShowTimeMarker "
        "Environment\\Notification Environment\\UnitLabels Environment\\DimlessTemplate "
        "Environment\\RecoveryTemplate Environment\\CBPTemplate Environment\\NeumanTable "
        "Environment\\CreateDimless Environment\\ParamFactor Environment\\UnitMap Environment\\UnitLength "
        "Environment\\UnitTime Environment\\UnitFlow Environment\\UnitTrans Environment\\UnitPressure "
        "Fonts\\CompanyName Fonts\\CompanySize Fonts\\CompanyBold Fonts\\CompanyItalic Fonts\\CompanyUnderLine "
        "Fonts\\CompanyStrikeOut Fonts\\CompanyColor "
        "Constants\\MaxIterations Constants\\FitTolerance Constants\\ShowNoFitDialog Constants\\CJCondition "
        "Constants\\CJ2NearestPoint Environment\\MsgOnOldFiles " + userFieldReads +
        " "
        "Environment\\ScatterFormWidth Environment\\ScatterFormHeight Environment\\ShowExamples "
        "Environment\\UseTestTime Environment\\ShowDropZone Environment\\MapUpscale";
    // One joined string checks order, repeats and extra reads together. The read order isn't the
    // write order: PreferNeuman, for one, is read right after AutoSaveTimer but written after
    // UnitLabels. No Company key is looked up for an ini without any.
    EXPECT_EQ(ini.Reads.join(QLatin1Char(' ')), expected);
}

TEST_F(Preferences, SavedSettingsReadBackBitForBit)
{
    ReportFontSize = 11;
    // 4/3 has no exact short decimal form, so the saver must write enough digits (17 significant
    // ones are enough for a double) for the same bits to come back.
    ReportRowHeight = 4.0 / 3.0;
    DrawFrame = false;
    ReportMargins = QMargins(1, 2, 3, 4);
    LogoStyle = 2;
    LogoFile = QStringLiteral("/home/u/logo.png");
    WellColumns = 5;
    TrendTTest = false;
    // The spaces at both ends must survive writing and reading.
    PDFDriver = QStringLiteral(" PDF printer ");
    WDRowHeight = 1230;
    WorkDir = QStringLiteral("/data/tests");
    AutoSave = true;
    AutoSaveTimer = 3;
    ColorPW = RGB(1, 2, 3);
    // As 32 bits this is 0xFF00000F, with the high byte set, so the value has to pass through the
    // file as a signed number.
    TimeMarkerColor = -16777201; // a system colour
    DimlessTemplate = QStringLiteral("Dimless ü");
    ParamFactor = 1.2345678901234567;
    UnitMap = Units::ft;
    UnitLength = Units::cm;
    UnitTime = Units::min;
    UnitFlow = Units::l_s;
    UnitTrans = Units::m2_d;
    UnitPressure = Units::psi;
    MsgOnOldFiles = false;
    ScatterFormWidth = 500;
    ScatterFormHeight = 400;
    ShowExamples = false;
    UseTestTime = false;
    ShowDropZone = false;
    // The sum is 0.30000000000000004, not 0.3. A writer that rounds to fewer digits would give
    // back a different double.
    MapUpscale = 0.1 + 0.2;
    CompanyLines = {QStringLiteral("A"), QStringLiteral("B")};
    CompanyFont.SetFontName(QStringLiteral("DejaVu Sans"));
    CompanyFont.SetSize(13);
    CompanyFont.SetItalic(true);
    MaxIterations = 1000;
    FitTolerance = 3.0e-11 / 7.0;
    ShowNoFitDialog = false;
    CJCondition = 0.07;
    CJ2NearestPoint = true;

    SavePreferences();
    // SavePreferences leaves these values out, so each needs its own saver here; otherwise the
    // load below would find only defaults for them.
    SaveReportFontSize();
    SaveReportRowHeight();
    SaveMsgOnOldFiles();
    SaveScatterFormSize();
    SaveShowExamples();

    // Copies are needed because InitPreferences overwrites the globals they are compared with.
    const double rowHeight = ReportRowHeight, param = ParamFactor, upscale = MapUpscale, tol = FitTolerance;
    const TStreamFont font = CompanyFont;
    InitPreferences();
    LoadPreferences();

    EXPECT_EQ(ReportFontSize, 11);
    // Comparing the bit patterns allows no rounding difference at all, not even in the last place.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ReportRowHeight), std::bit_cast<std::uint64_t>(rowHeight));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ParamFactor), std::bit_cast<std::uint64_t>(param));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(MapUpscale), std::bit_cast<std::uint64_t>(upscale));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(FitTolerance), std::bit_cast<std::uint64_t>(tol));
    EXPECT_FALSE(DrawFrame);
    EXPECT_EQ(ReportMargins, QMargins(1, 2, 3, 4));
    EXPECT_EQ(LogoStyle, 2);
    EXPECT_EQ(LogoFile, QStringLiteral("/home/u/logo.png"));
    EXPECT_EQ(WellColumns, 5);
    EXPECT_FALSE(TrendTTest);
    EXPECT_EQ(PDFDriver, QStringLiteral(" PDF printer "));
    EXPECT_EQ(WDRowHeight, 1230);
    EXPECT_EQ(WorkDir, QStringLiteral("/data/tests"));
    EXPECT_TRUE(AutoSave);
    EXPECT_EQ(AutoSaveTimer, 3);
    EXPECT_EQ(ColorPW, RGB(1, 2, 3));
    EXPECT_EQ(TimeMarkerColor, -16777201);
    EXPECT_EQ(DimlessTemplate, QStringLiteral("Dimless ü"));
    EXPECT_EQ(UnitMap, Units::ft);
    EXPECT_EQ(UnitLength, Units::cm);
    EXPECT_EQ(UnitTime, Units::min);
    EXPECT_EQ(UnitFlow, Units::l_s);
    EXPECT_EQ(UnitTrans, Units::m2_d);
    EXPECT_EQ(UnitPressure, Units::psi);
    EXPECT_FALSE(MsgOnOldFiles);
    EXPECT_EQ(ScatterFormWidth, 500);
    EXPECT_EQ(ScatterFormHeight, 400);
    EXPECT_FALSE(ShowExamples);
    EXPECT_FALSE(UseTestTime);
    EXPECT_FALSE(ShowDropZone);
    EXPECT_EQ(CompanyLines, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(CompanyFont, font);
    EXPECT_EQ(MaxIterations, 1000);
    EXPECT_FALSE(ShowNoFitDialog);
    EXPECT_EQ(CJCondition, 0.07);
    EXPECT_TRUE(CJ2NearestPoint);
}

TEST_F(Preferences, SingleSaversWriteOnlyTheirOwnValues)
{
    struct Case {
        const char *name;
        void (*save)();
        const char *file;
    };
    const Case cases[] = {
        {"ShowDropZone", SaveShowDropZone, "[Environment]\nShowDropZone=1\n"},
        {"ShowExamples", SaveShowExamples, "[Environment]\nShowExamples=1\n"},
        {"ScatterFormSize", SaveScatterFormSize, "[Environment]\nScatterFormWidth=340\nScatterFormHeight=340\n"},
        {"ReportFontSize", SaveReportFontSize, "[Report]\nFontsize=9\n"},
        {"ReportRowHeight", SaveReportRowHeight, "[Report]\nRowHeight=1\n"},
        {"MsgOnOldFiles", SaveMsgOnOldFiles, "[Environment]\nMsgOnOldFiles=1\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The file is removed before each saver, so its whole text afterwards is the work of that
        // one saver.
        QFile::remove(UserFile);
        c.save();
        EXPECT_EQ(ReadAll(UserFile), QString::fromUtf8(c.file));
    }
}

TEST_F(Preferences, FullSaveLeavesSinglyKeptValuesAndOtherSectionsAlone)
{
    ReportFontSize = 12;
    SaveReportFontSize();
    // This adds a second [Report] section to the one that holds Fontsize. The checks below find
    // values from both, so a repeated section counts as part of the first.
    WriteAll(UserFile, ReadAll(UserFile) + QStringLiteral("\n[PanelsAnalysis]\nPanel0=1\n[Report]\nMapWithWells=1\n"));
    ReportFontSize = 7; // changed in memory only
    MapWithWells = false;
    SavePreferences();
    const TIniFile ini(UserFile);
    // 12 is what the file held; the 7 in memory must not reach it through the full save.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Report"), QStringLiteral("Fontsize"), 0), 12);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("PanelsAnalysis"), QStringLiteral("Panel0"), 0), 1);
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("Report"), QStringLiteral("MapWithWells"), false));
    // Expects MapWithWells exactly once, so the save must not double it, and RowHeight not at all,
    // since nothing has written it.
    for (const char *key : {"RowHeight", "MapWithWells"})
        EXPECT_EQ(ini.ReadSection(QStringLiteral("Report")).count(QString::fromLatin1(key)), key[0] == 'M' ? 1 : 0);
    for (const char *key : {"MsgOnOldFiles", "ScatterFormWidth", "ScatterFormHeight", "ShowExamples"})
        EXPECT_FALSE(ini.ValueExists(QStringLiteral("Environment"), QString::fromLatin1(key))) << key;

    // MapWithWells set by hand takes effect at the next read.
    LoadPreferences();
    EXPECT_TRUE(MapWithWells);
    EXPECT_EQ(ReportFontSize, 12);
}

TEST_F(Preferences, HandWrittenBooleansIntegersAndUnits)
{
    // The rules checked here: text that isn't a whole integer leaves the value as it was, a
    // non-zero integer means true, unit names match in any case but must fit the quantity, and a
    // decimal comma is accepted.
    WriteAll(UserFile, QStringLiteral("[Report]\n"
                                      "DrawFrame=true\n"   // no integer: keeps true
                                      "WellImage=abc\n"    // keeps true
                                      "PDFEnabled=yes\n"   // keeps false
                                      "AnalysesAverage=5\n" // non-zero: true
                                      "HideStorativity=-1\n"
                                      "AnalysisPWDist=0\n"
                                      "WellColumns=12x\n"  // keeps 1407
                                      "[Environment]\n"
                                      "UnitTime=S\n"        // case ignored
                                      "UnitMap=s\n"         // a time unit: keeps m
                                      "UnitLength=furlong\n"
                                      "UnitFlow=U.S. GAL/MIN\n"
                                      "UnitPressure=m\n"    // length unit: keeps Pa
                                      "ParamFactor=1,25\n"
                                      "ColorPW=0x0000FF\n"));
    LoadPreferences();
    EXPECT_TRUE(DrawFrame);
    EXPECT_TRUE(WellImage);
    EXPECT_FALSE(PDFEnabled);
    EXPECT_TRUE(AnalysesAverage);
    EXPECT_TRUE(HideStorativity);
    EXPECT_FALSE(AnalysisPWDist);
    EXPECT_EQ(WellColumns, 1407);
    EXPECT_EQ(UnitTime, Units::s);
    EXPECT_EQ(UnitMap, Units::m);
    EXPECT_EQ(UnitLength, Units::m);
    EXPECT_EQ(UnitFlow, Units::USgal_min);
    EXPECT_EQ(UnitPressure, Units::Pa);
    EXPECT_EQ(ParamFactor, 1.25);
    // Hexadecimal input is taken with red in the lowest byte, so 0x0000FF is pure red and not
    // blue.
    EXPECT_EQ(ColorPW, RGB(255, 0, 0));

    // A time unit kept as a minute keeps the minute when the text is a length.
    UnitTime = Units::min;
    WriteAll(UserFile, QStringLiteral("[Environment]\nUnitTime=m\n"));
    // The value in memory is min, while the default is s. Getting min back shows that unfit text
    // keeps the current value rather than restoring the default.
    LoadPreferences();
    EXPECT_EQ(UnitTime, Units::min);
}

TEST_F(Preferences, CompanyLinesFollowTheirIndices)
{
    QString text = QStringLiteral("[Company]\n");
    // The order is mixed on purpose. Reading in file order would fail, and so would sorting the
    // keys as text, which puts Company10 between Company1 and Company2.
    for (int i : {10, 2, 0, 11, 1, 3, 4, 5, 6, 7, 8, 9})
        text += QStringLiteral("Company%1=line %1\n").arg(i);
    WriteAll(UserFile, text);
    LoadPreferences();
    ASSERT_EQ(CompanyLines.size(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(CompanyLines[i], QStringLiteral("line %1").arg(i));

    // A shorter list leaves no earlier lines behind.
    CompanyLines = {QStringLiteral("one"), QStringLiteral("two")};
    // The file still has twelve lines, so the save must drop Company2 to Company11 and not just
    // overwrite the first two.
    SavePreferences();
    const TIniFile ini(UserFile);
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Company")),
              (QStringList{QStringLiteral("Company0"), QStringLiteral("Company1")}));
    LoadPreferences();
    EXPECT_EQ(CompanyLines, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
}

TEST_F(Preferences, MachinePartIsReadAndNeverWritten)
{
    EXPECT_EQ(UpdateFeedURL, DefaultUpdateFeedURL);
    const QString machineText = QStringLiteral("[Manual]\nPDF=/opt/manual.pdf\n[TileServers]\nTileServerBufferSize=200\n"
                                               "[Webupdate]\nFeedURL=http://intranet.local/feed.xml\n");
    WriteAll(MachineFile, machineText);
    // One call reads both files, the user's and the machine's.
    LoadPreferences();
    EXPECT_EQ(ManualFile, QStringLiteral("/opt/manual.pdf"));
    EXPECT_EQ(TileCacheLimitMB, 200);
    EXPECT_EQ(UpdateFeedURL, QStringLiteral("http://intranet.local/feed.xml"));
    SavePreferences();
    SaveShowDropZone();
    // Neither the full save nor a single saver may change a byte of the machine file, and the
    // checks below make sure that its values don't end up in the user file either.
    EXPECT_EQ(ReadAll(MachineFile), machineText);
    const TIniFile user(UserFile);
    EXPECT_FALSE(user.SectionExists(QStringLiteral("Manual")));
    EXPECT_FALSE(user.SectionExists(QStringLiteral("TileServers")));
    EXPECT_FALSE(user.SectionExists(QStringLiteral("Webupdate")));

    // A missing machine part leaves the values as they are.
    QFile::remove(MachineFile);
    ManualFile = QStringLiteral("kept.pdf");
    TileCacheLimitMB = 75;
    // 75 is neither the default of 50 nor the 200 read before, so keeping it shows that a missing
    // file changes nothing.
    LoadMachinePreferences();
    EXPECT_EQ(ManualFile, QStringLiteral("kept.pdf"));
    EXPECT_EQ(TileCacheLimitMB, 75);
}

TEST_F(Preferences, UserFieldsAreSavedAndReadWithTheOtherValues)
{
    ASSERT_EQ(UserFields.size(), 4u);
    UserFields[2]->SetCaption(QStringLiteral("Series"));
    UserFields[2]->SetX(42);
    SavePreferences();
    InitPreferences();
    // Shows that the caption was really reset, so that the one found after the load comes from the
    // file.
    EXPECT_EQ(UserFields[2]->Caption(), QString());
    LoadPreferences();
    // The index follows the order in which the fields are read and written: test, discharge, water
    // level, analysis.
    EXPECT_EQ(UserFields[2]->Name(), QStringLiteral("WaterlevelField"));
    EXPECT_EQ(UserFields[2]->Caption(), QStringLiteral("Series"));
    EXPECT_EQ(UserFields[2]->X(), 42);
    FinalizePreferences();
    EXPECT_TRUE(UserFields.empty());
}

TEST_F(Preferences, FoldersComeFromTheApplicationPaths)
{
    EXPECT_EQ(DataFolder, AppPaths::DataFolder());
    EXPECT_EQ(LocalDataFolder, AppPaths::LocalDataFolder());
    // Drops the two paths set by SetUp, so the functions below answer with their standard places.
    SetUserSettingsFile(QString());
    SetMachineSettingsFile(QString());
    EXPECT_EQ(UserSettingsFile(), AppPaths::ConfigFolder() + QStringLiteral("settings.ini"));
    EXPECT_EQ(MachineSettingsFile(), QStringLiteral("/etc/xdg/Veltrix/Ravelin/8.0/machine.ini"));
    EXPECT_EQ(LoggerSettingsFile, DataFolder + QStringLiteral("logwiz.ini"));
    EXPECT_EQ(LineBreak, QStringLiteral("\r\n"));
}
