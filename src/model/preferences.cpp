/*
 * Holds the program's settings in process-wide variables and moves them between memory and two ini
 * files. InitPreferences puts the defaults in force first, because LoadPreferences falls back on
 * whatever a variable holds at that moment when a key is missing or its value is refused. Numbers
 * pass through the rule of their key on the way in, and refusals collect in one list that
 * SettingsFileProblems turns into notices. SavePreferences writes most of the user values in one
 * go, while the small savers at the end each open the file, change their own entries and write it
 * back. The machine file is read here but not written.
 */
#include "model/preferences.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

#include "model/object_stream.h"
#include "model/settings_notice.h"
#include "model/user_fields.h"
#include "model/value_rules.h"
#include "platform/app_paths.h"
#include "platform/ini_file.h"
#include "platform/numeric_guards.h"

namespace {

// Section names shared by the reading and the writing code. Changing one makes the values users
// have already saved under the old name unreachable, so that the defaults come back.
const QString SReport = QStringLiteral("Report");
const QString SEnvironment = QStringLiteral("Environment");
const QString SCompany = QStringLiteral("Company");
const QString SFonts = QStringLiteral("Fonts");
const QString SConstants = QStringLiteral("Constants");
// Used twice: with a number behind it for the company lines in "Company", and as the name prefix
// handed to CompanyFont for its entries in "Fonts".
const QString CompanyPrefix = QStringLiteral("Company");

// Paths set in place of the standard ones. An empty string means no override, so an empty path
// cannot itself be chosen as a file.
QString UserFileOverride;
QString MachineFileOverride;

// The lines InitPreferences puts in force. They last until the first LoadPreferences, which
// replaces the list with what the file's "Company" section holds.
QStringList DefaultCompanyLines()
{
    return {QStringLiteral("Veltrix"), QStringLiteral("Veltrix Software GmbH"),
            QStringLiteral("Musterstadt, Germany"), QStringLiteral("www.veltrix.example")};
}

// The company lines in the order of their indices ("Company0", "Company1",
// … "Company10"), whatever order the file holds them in; values under other
// names follow in file order.
QStringList ReadCompanyLines(const TIniFile &ini)
{
    // At most nine digits are accepted, so the largest index is 999999999, which still fits an int
    // and toInt cannot overflow. A name with ten digits does not match and is treated like any
    // other foreign name. The static keeps the pattern from being built again on each load.
    static const QRegularExpression indexed(QStringLiteral("^company(\\d{1,9})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // The index is kept beside its text so that sorting goes by number: as text, "Company10" would
    // come before "Company2".
    std::vector<std::pair<int, QString>> numbered;
    QStringList others;
    for (const auto &[name, value] : ini.ReadSectionValues(SCompany)) {
        const auto m = indexed.match(name);
        if (m.hasMatch())
            numbered.emplace_back(m.captured(1).toInt(), value);
        else
            others << value;
    }
    // Stable, so that two names with the same number, such as "Company1" and "Company01", keep
    // their file order.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // For example, "Company2"=C, "Title"=X, "Company0"=A gives A, C, X. Gaps in the numbering
    // leave no empty line, and the next full save numbers the three as 0, 1 and 2.
    QStringList lines;
    for (const auto &entry : numbered)
        lines << entry.second;
    return lines + others;
}

// Opens the user settings file, lets write change it and writes it back.
template <class F> void SaveUserValues(F write)
{
    // The file is opened afresh for each save, so entries that write does not touch go back as the
    // file held them and not as the variables in memory stand. A failure to write surfaces from
    // UpdateFile, after the variable in memory has already changed.
    TIniFile ini(UserSettingsFile());
    write(ini);
    ini.UpdateFile();
}

} // namespace

// ---------------------------------------------------------------------------
// Files and folders

QString UserSettingsFile()
{
    // The override is looked up on each call, so a new path counts from the next read or save on.
    if (!UserFileOverride.isEmpty())
        return UserFileOverride;
    // The name is appended without a separator, so the folder has to end with "/".
    return AppPaths::ConfigFolder() + QStringLiteral("settings.ini");
}

// Only stores the path. Values already loaded stay in force until LoadPreferences is called again.
void SetUserSettingsFile(const QString &path) { UserFileOverride = path; }

// Works like UserSettingsFile, with an override of its own: redirecting the user file alone leaves
// the machine file at its standard place.
QString MachineSettingsFile()
{
    return MachineFileOverride.isEmpty() ? AppPaths::MachineConfigFolder() + QStringLiteral("machine.ini")
                                         : MachineFileOverride;
}

void SetMachineSettingsFile(const QString &path) { MachineFileOverride = path; }

// ---------------------------------------------------------------------------
// Start-up and shutdown

void InitPreferences()
{
    // Most of the values below repeat the initialisers in the header. Setting them again lets a
    // second call return to the defaults after a load has changed them, so a default changed in
    // one place has to be changed in the other too.
    FileVersionMajor = ProgramVersionMajor;
    FileVersionMinor = ProgramVersionMinor;

    ReportFontSize = 9;
    ReportRowHeight = 1.0;
    MapWithWells = false;
    DrawFrame = true;
    // Left, top, right, bottom in 0.1 mm: 20 mm on three sides and 10 mm on the right.
    ReportMargins = QMargins(200, 200, 100, 200);
    LogoStyle = 1;
    LogoFile.clear();
    DrawTitleblock = true;
    WellImage = true;
    WellColumns = 1407;
    AnalysesColumns = 63;
    AnalysesAverage = false;
    TrendTTest = true;
    TrendGraph = true;
    TrendDataColumns = 2;
    AtmGraph = true;
    AtmDataColumns = 2;
    AnalysisPWDist = true;
    HideStorativity = false;
    PDFEnabled = false;
    PDFDriver.clear();
    WDCol1 = 200;
    WDCol3 = 300;
    WDRowHeight = 450;
    WDLugeonChart = true;
    WDFlowPChart = true;
    WDPressureChart = true;

    WorkDir.clear();
    FullScreen = false;
    CreateBackup = false;
    AutoSave = false;
    AutoSaveTimer = 10;
    PreferNeuman = true;
    LocalBackup = true;
    LocalBackupFiles = 30;
    ColorPW = RGB(173, 216, 230);
    ColorOW = RGB(224, 255, 255);
    TypecurveColor = false;
    SymbolsBehind = false;
    TimeMarkerColor = RGB(192, 220, 192);
    ShowTimeMarker = true;
    Notification = true;
    UnitLabels = true;
    DimlessTemplate.clear();
    RecoveryTemplate.clear();
    CBPTemplate.clear();
    NeumanTable = true;
    CreateDimless = false;
    ParamFactor = 1.5;
    MsgOnOldFiles = true;
    ScatterFormWidth = 340;
    ScatterFormHeight = 340;
    ShowExamples = true;
    UseTestTime = true;
    ShowDropZone = true;
    MapUpscale = 1.0;

    MaxIterations = 500;
    FitTolerance = 1e-8;
    ShowNoFitDialog = true;
    CJCondition = 0.01;
    CJ2NearestPoint = false;

    ManualFile = DefaultManualFile;
    TileCacheLimitMB = 50;
    UpdateFeedURL = DefaultUpdateFeedURL;

    UnitMap = Units::m;
    UnitLength = Units::m;
    UnitTime = Units::s;
    UnitFlow = Units::m3_s;
    UnitTrans = Units::m2_s;
    UnitPressure = Units::Pa;
    // The Lugeon units have no key: neither LoadPreferences nor SavePreferences handles them, so
    // they start from these values in each run.
    LugeonUnitK1 = Units::m_s;
    LugeonUnitK2 = Units::m_d;
    LugeonUnitVolume = Units::m3;
    LugeonUnitFlow = Units::m3_s;
    LugeonUnitPressure = Units::bar;
    LugeonUnitLength1 = Units::m;
    LugeonUnitLength2 = Units::m;

    CompanyLines = DefaultCompanyLines();
    CompanyFont = TStreamFont();
    // Has to come before LoadPreferences, whose ReadUserFields step fills the fields created here.
    CreateUserFields();

    DataFolder = AppPaths::DataFolder();
    LocalDataFolder = AppPaths::LocalDataFolder();
    // Built from DataFolder, so it must follow that assignment. Changing DataFolder later does not
    // move this path.
    LoggerSettingsFile = DataFolder + QStringLiteral("logwiz.ini");
}

// Empties texts, lists and the font but leaves numbers, switches and units as they are. Nothing
// may be saved after this: SavePreferences would erase the company lines from the file and write
// empty paths and templates over the stored ones.
void FinalizePreferences()
{
    CompanyLines.clear();
    UserFields.clear();
    CompanyFont = TStreamFont();
    LogoFile.clear();
    PDFDriver.clear();
    WorkDir.clear();
    DimlessTemplate.clear();
    RecoveryTemplate.clear();
    CBPTemplate.clear();
    ManualFile.clear();
    UpdateFeedURL.clear();
    DataFolder.clear();
    LocalDataFolder.clear();
    LoggerSettingsFile.clear();
}

// ---------------------------------------------------------------------------
// Units

namespace {

// A number of the settings file read through the rule of its key: a value
// the rule refuses (a font size of 0 would print tables as black boxes)
// leaves `current` in force, and the refusal is kept for RefusedSettings.
std::vector<TRefusedSetting> refusedSettings;

// An empty answer from SettingsKeyProblem means that the rule accepts the value. With a font size
// of 9 in force and 0 in the file, the 0 is noted with its file, section and key, and 9 is
// returned. The value is noted as a double so that whole numbers and fractions share one record
// type.
template <typename T> T Ruled(const TIniFile &ini, const QString &section, const QString &key, T value, T current)
{
    if (SettingsKeyProblem(section, key, value).isEmpty())
        return value;
    NoteRefusedSetting({ini.FileName(), section, key, double(value), {}});
    return current;
}

// `current` serves twice, as the default for a missing key and as the result when the value is
// refused.
double RuledFloat(const TIniFile &ini, const QString &section, const QString &key, double current)
{
    return Ruled(ini, section, key, ini.ReadFloat(section, key, current), current);
}

// Also used for the colours, which are kept in the file as whole numbers.
int RuledInteger(const TIniFile &ini, const QString &section, const QString &key, int current)
{
    return Ruled(ini, section, key, ini.ReadInteger(section, key, current), current);
}

} // namespace

// The wording is made at the time of the call, in the order in which the refusals were noted.
// Calling it does not empty the list; the next LoadPreferences does.
QStringList SettingsFileProblems()
{
    QStringList notices;
    for (const TRefusedSetting &refused : refusedSettings)
        notices << RefusedSettingNotice(refused);
    return notices;
}

// Returns the live list and not a copy: it changes with the next load or the next noted refusal,
// so iterators into it must not be held across either.
const std::vector<TRefusedSetting> &RefusedSettings() { return refusedSettings; }

// Gives other modules the same check and the same list of refusals. Call it after LoadPreferences,
// since the load clears whatever was noted before.
int ReadRuledSetting(const TIniFile &ini, const QString &section, const QString &key, int current)
{
    return RuledInteger(ini, section, key, current);
}

// Adds the entry directly and not through NoteRefusedSetting. File, section and key are left unset
// here, so the comparison there would take a second, different problem for a repeat of the first
// and drop it.
void NoteSettingsProblem(const QString &problem)
{
    // A refusal known by its words alone: named with the others.
    TRefusedSetting refused;
    refused.Words = problem;
    refusedSettings.push_back(refused);
}

// One entry per file, section and key. The first refusal stays and later ones for the same key are
// dropped, even with another value, so reading the same file twice does not list a setting twice.
void NoteRefusedSetting(const TRefusedSetting &refused)
{
    for (const TRefusedSetting &each : refusedSettings)
        if (each.Section == refused.Section && each.Key == refused.Key && each.File == refused.File)
            return;
    refusedSettings.push_back(refused);
}

// The unit in force also tells which family to search, so `current` must already be a unit of the
// right kind: a length unit's text under "UnitTime" is not found and the time unit stays. A
// missing key reads as the description of `current`. Text that is not found is passed over without
// a note in the list of refusals.
TConvType ReadUnitSetting(const TIniFile &ini, const QString &section, const QString &key, TConvType current)
{
    const QString text = ini.ReadString(section, key, ConvTypeToDescription(current));
    TConvType found = CIllegalConvType;
    if (DescriptionToConvType(ConvTypeToFamily(current), text, found))
        return found;
    return current;
}

// Stores the same description that ReadUnitSetting looks up. Rewording a unit's description would
// make files written earlier fall back to the unit in force.
void WriteUnitSetting(TIniFile &ini, const QString &section, const QString &key, TConvType unit)
{
    ini.WriteString(section, key, ConvTypeToDescription(unit));
}

// ---------------------------------------------------------------------------
// Reading

void LoadPreferences()
{
    // Opened as const: loading does not write missing or refused entries back to the file.
    const TIniFile user(UserSettingsFile());
    LoadPreferences(user);
}

// Ends with the machine part, taken from MachineSettingsFile whatever file was passed in. A caller
// that supplies its own user file and wants no influence from the installed machine file has to
// redirect that as well.
void LoadPreferences(const TIniFile &ini)
{
    // Must come before the first read. Otherwise a value corrected since the last load would still
    // be reported, and a newly refused one would be dropped as a repeat of the old entry for its
    // key.
    refusedSettings.clear();
    // 1. Report
    ReportFontSize = RuledInteger(ini, SReport, QStringLiteral("Fontsize"), ReportFontSize);
    ReportRowHeight = RuledFloat(ini, SReport, QStringLiteral("RowHeight"), ReportRowHeight);
    MapWithWells = ini.ReadBool(SReport, QStringLiteral("MapWithWells"), MapWithWells);
    DrawFrame = ini.ReadBool(SReport, QStringLiteral("DrawFrame"), DrawFrame);
    // The four sides are read and checked one by one, each falling back on its own current side,
    // and then set together. A refused left margin therefore keeps 200 while the other three still
    // take the values in the file.
    const int left = RuledInteger(ini, SReport, QStringLiteral("MarginLeft"), ReportMargins.left());
    const int top = RuledInteger(ini, SReport, QStringLiteral("MarginTop"), ReportMargins.top());
    const int right = RuledInteger(ini, SReport, QStringLiteral("MarginRight"), ReportMargins.right());
    const int bottom = RuledInteger(ini, SReport, QStringLiteral("MarginBottom"), ReportMargins.bottom());
    ReportMargins = QMargins(left, top, right, bottom);
    LogoStyle = RuledInteger(ini, SReport, QStringLiteral("LogoStyle"), LogoStyle);
    LogoFile = ini.ReadString(SReport, QStringLiteral("LogoFile"), LogoFile);
    DrawTitleblock = ini.ReadBool(SReport, QStringLiteral("DrawTitleblock"), DrawTitleblock);
    WellImage = ini.ReadBool(SReport, QStringLiteral("WellImage"), WellImage);
    WellColumns = RuledInteger(ini, SReport, QStringLiteral("WellColumns"), WellColumns);
    AnalysesColumns = RuledInteger(ini, SReport, QStringLiteral("AnalysesColumns"), AnalysesColumns);
    AnalysesAverage = ini.ReadBool(SReport, QStringLiteral("AnalysesAverage"), AnalysesAverage);
    TrendTTest = ini.ReadBool(SReport, QStringLiteral("t-Test"), TrendTTest);
    TrendGraph = ini.ReadBool(SReport, QStringLiteral("TrendGraph"), TrendGraph);
    TrendDataColumns = RuledInteger(ini, SReport, QStringLiteral("TrendDataColumns"), TrendDataColumns);
    AtmGraph = ini.ReadBool(SReport, QStringLiteral("AtmGraph"), AtmGraph);
    AtmDataColumns = RuledInteger(ini, SReport, QStringLiteral("AtmDataColumns"), AtmDataColumns);
    AnalysisPWDist = ini.ReadBool(SReport, QStringLiteral("AnalysisPWDist"), AnalysisPWDist);
    HideStorativity = ini.ReadBool(SReport, QStringLiteral("HideStorativity"), HideStorativity);
    PDFEnabled = ini.ReadBool(SReport, QStringLiteral("PDFEnabled"), PDFEnabled);
    PDFDriver = ini.ReadString(SReport, QStringLiteral("PDFDriver"), PDFDriver);
    WDCol1 = RuledInteger(ini, SReport, QStringLiteral("WDCol1"), WDCol1);
    WDCol3 = RuledInteger(ini, SReport, QStringLiteral("WDCol3"), WDCol3);
    WDRowHeight = RuledInteger(ini, SReport, QStringLiteral("WDRowHeight"), WDRowHeight);
    WDLugeonChart = ini.ReadBool(SReport, QStringLiteral("WDLugeonChart"), WDLugeonChart);
    WDFlowPChart = ini.ReadBool(SReport, QStringLiteral("WDFlowPChart"), WDFlowPChart);
    WDPressureChart = ini.ReadBool(SReport, QStringLiteral("WDPressureChart"), WDPressureChart);

    // 2. Environment
    WorkDir = ini.ReadString(SEnvironment, QStringLiteral("WorkDir"), WorkDir);
    FullScreen = ini.ReadBool(SEnvironment, QStringLiteral("FullScreen"), FullScreen);
    CreateBackup = ini.ReadBool(SEnvironment, QStringLiteral("CreateBackup"), CreateBackup);
    AutoSave = ini.ReadBool(SEnvironment, QStringLiteral("AutoSave"), AutoSave);
    AutoSaveTimer = RuledInteger(ini, SEnvironment, QStringLiteral("AutoSaveTimer"), AutoSaveTimer);
    PreferNeuman = ini.ReadBool(SEnvironment, QStringLiteral("PreferNeuman"), PreferNeuman);
    LocalBackup = ini.ReadBool(SEnvironment, QStringLiteral("LocalBackup"), LocalBackup);
    LocalBackupFiles = RuledInteger(ini, SEnvironment, QStringLiteral("LocalBackupFiles"), LocalBackupFiles);
    ColorPW = RuledInteger(ini, SEnvironment, QStringLiteral("ColorPW"), ColorPW);
    ColorOW = RuledInteger(ini, SEnvironment, QStringLiteral("ColorOW"), ColorOW);
    TypecurveColor = ini.ReadBool(SEnvironment, QStringLiteral("TypecurveColor"), TypecurveColor);
    SymbolsBehind = ini.ReadBool(SEnvironment, QStringLiteral("SymbolsBehind"), SymbolsBehind);
    TimeMarkerColor = RuledInteger(ini, SEnvironment, QStringLiteral("TimeMarkerColor"), TimeMarkerColor);
    ShowTimeMarker = ini.ReadBool(SEnvironment, QStringLiteral("ShowTimeMarker"), ShowTimeMarker);
    Notification = ini.ReadBool(SEnvironment, QStringLiteral("Notification"), Notification);
    UnitLabels = ini.ReadBool(SEnvironment, QStringLiteral("UnitLabels"), UnitLabels);
    DimlessTemplate = ini.ReadString(SEnvironment, QStringLiteral("DimlessTemplate"), DimlessTemplate);
    RecoveryTemplate = ini.ReadString(SEnvironment, QStringLiteral("RecoveryTemplate"), RecoveryTemplate);
    CBPTemplate = ini.ReadString(SEnvironment, QStringLiteral("CBPTemplate"), CBPTemplate);
    NeumanTable = ini.ReadBool(SEnvironment, QStringLiteral("NeumanTable"), NeumanTable);
    CreateDimless = ini.ReadBool(SEnvironment, QStringLiteral("CreateDimless"), CreateDimless);
    ParamFactor = RuledFloat(ini, SEnvironment, QStringLiteral("ParamFactor"), ParamFactor);
    UnitMap = ReadUnitSetting(ini, SEnvironment, QStringLiteral("UnitMap"), UnitMap);
    UnitLength = ReadUnitSetting(ini, SEnvironment, QStringLiteral("UnitLength"), UnitLength);
    UnitTime = ReadUnitSetting(ini, SEnvironment, QStringLiteral("UnitTime"), UnitTime);
    UnitFlow = ReadUnitSetting(ini, SEnvironment, QStringLiteral("UnitFlow"), UnitFlow);
    UnitTrans = ReadUnitSetting(ini, SEnvironment, QStringLiteral("UnitTrans"), UnitTrans);
    UnitPressure = ReadUnitSetting(ini, SEnvironment, QStringLiteral("UnitPressure"), UnitPressure);

    // 3. Company lines, then their font
    CompanyLines = ReadCompanyLines(ini);
    CompanyFont.ReadFromIniFile(&ini, SFonts, CompanyPrefix);

    // 4. Constants
    MaxIterations = RuledInteger(ini, SConstants, QStringLiteral("MaxIterations"), MaxIterations);
    FitTolerance = RuledFloat(ini, SConstants, QStringLiteral("FitTolerance"), FitTolerance);
    ShowNoFitDialog = ini.ReadBool(SConstants, QStringLiteral("ShowNoFitDialog"), ShowNoFitDialog);
    CJCondition = RuledFloat(ini, SConstants, QStringLiteral("CJCondition"), CJCondition);
    CJ2NearestPoint = ini.ReadBool(SConstants, QStringLiteral("CJ2NearestPoint"), CJ2NearestPoint);

    // 5.
    MsgOnOldFiles = ini.ReadBool(SEnvironment, QStringLiteral("MsgOnOldFiles"), MsgOnOldFiles);

    // 6. The user fields
    ReadUserFields(ini);

    // 7. Environment, continued
    ScatterFormWidth = RuledInteger(ini, SEnvironment, QStringLiteral("ScatterFormWidth"), ScatterFormWidth);
    ScatterFormHeight = RuledInteger(ini, SEnvironment, QStringLiteral("ScatterFormHeight"), ScatterFormHeight);
    ShowExamples = ini.ReadBool(SEnvironment, QStringLiteral("ShowExamples"), ShowExamples);
    UseTestTime = ini.ReadBool(SEnvironment, QStringLiteral("UseTestTime"), UseTestTime);
    ShowDropZone = ini.ReadBool(SEnvironment, QStringLiteral("ShowDropZone"), ShowDropZone);
    MapUpscale = RuledFloat(ini, SEnvironment, QStringLiteral("MapUpscale"), MapUpscale);

    // 8. The machine part
    LoadMachinePreferences();
}

// The early return keeps the values in force when there is no machine file. It does not clear the
// list of refusals, so after a user load the refusals of both files stand together.
void LoadMachinePreferences()
{
    const QString path = MachineSettingsFile();
    if (!QFileInfo::exists(path))
        return;
    const TIniFile machine(path);
    LoadMachinePreferences(machine);
}

void LoadMachinePreferences(const TIniFile &machine)
{
    ManualFile = machine.ReadString(QStringLiteral("Manual"), QStringLiteral("PDF"), ManualFile);
    // The limit is a double in memory but a whole number in the file, so the value in force is
    // rounded to serve as the fallback. After a read the limit is therefore whole: 50.3 in force
    // with no key in the file becomes 50.
    TileCacheLimitMB = RuledInteger(machine, QStringLiteral("TileServers"), QStringLiteral("TileServerBufferSize"),
                                           RoundHalfEven32(TileCacheLimitMB));
    UpdateFeedURL = machine.ReadString(QStringLiteral("Webupdate"), QStringLiteral("FeedURL"), UpdateFeedURL);
}

// ---------------------------------------------------------------------------
// Writing

void SavePreferences()
{
    // Starts from the existing file, so entries that the full save leaves out, such as "Fontsize",
    // stay in it.
    TIniFile user(UserSettingsFile());
    SavePreferences(user);
    user.UpdateFile();
}

// Changes only the ini object; the caller has to call UpdateFile. Left out are MapWithWells,
// ReportFontSize, ReportRowHeight, MsgOnOldFiles, ShowExamples and the scatter form's size, so
// changing one of these and saving here does not store it. A new setting needs the same section
// and key here and in LoadPreferences, and a default in InitPreferences.
void SavePreferences(TIniFile &ini)
{
    // 1. Report
    ini.WriteBool(SReport, QStringLiteral("DrawFrame"), DrawFrame);
    ini.WriteInteger(SReport, QStringLiteral("MarginLeft"), ReportMargins.left());
    ini.WriteInteger(SReport, QStringLiteral("MarginTop"), ReportMargins.top());
    ini.WriteInteger(SReport, QStringLiteral("MarginRight"), ReportMargins.right());
    ini.WriteInteger(SReport, QStringLiteral("MarginBottom"), ReportMargins.bottom());
    ini.WriteInteger(SReport, QStringLiteral("LogoStyle"), LogoStyle);
    ini.WriteString(SReport, QStringLiteral("LogoFile"), LogoFile);
    ini.WriteBool(SReport, QStringLiteral("DrawTitleblock"), DrawTitleblock);
    ini.WriteBool(SReport, QStringLiteral("WellImage"), WellImage);
    ini.WriteInteger(SReport, QStringLiteral("WellColumns"), WellColumns);
    ini.WriteInteger(SReport, QStringLiteral("AnalysesColumns"), AnalysesColumns);
    ini.WriteBool(SReport, QStringLiteral("AnalysesAverage"), AnalysesAverage);
    ini.WriteBool(SReport, QStringLiteral("t-Test"), TrendTTest);
    ini.WriteBool(SReport, QStringLiteral("TrendGraph"), TrendGraph);
    ini.WriteInteger(SReport, QStringLiteral("TrendDataColumns"), TrendDataColumns);
    ini.WriteBool(SReport, QStringLiteral("AtmGraph"), AtmGraph);
    ini.WriteInteger(SReport, QStringLiteral("AtmDataColumns"), AtmDataColumns);
    ini.WriteBool(SReport, QStringLiteral("AnalysisPWDist"), AnalysisPWDist);
    ini.WriteBool(SReport, QStringLiteral("HideStorativity"), HideStorativity);
    ini.WriteBool(SReport, QStringLiteral("PDFEnabled"), PDFEnabled);
    ini.WriteString(SReport, QStringLiteral("PDFDriver"), PDFDriver);
    ini.WriteInteger(SReport, QStringLiteral("WDCol1"), WDCol1);
    ini.WriteInteger(SReport, QStringLiteral("WDCol3"), WDCol3);
    ini.WriteInteger(SReport, QStringLiteral("WDRowHeight"), WDRowHeight);
    ini.WriteBool(SReport, QStringLiteral("WDLugeonChart"), WDLugeonChart);
    ini.WriteBool(SReport, QStringLiteral("WDFlowPChart"), WDFlowPChart);
    ini.WriteBool(SReport, QStringLiteral("WDPressureChart"), WDPressureChart);

    // 2. Environment
    ini.WriteString(SEnvironment, QStringLiteral("WorkDir"), WorkDir);
    ini.WriteBool(SEnvironment, QStringLiteral("FullScreen"), FullScreen);
    ini.WriteBool(SEnvironment, QStringLiteral("CreateBackup"), CreateBackup);
    ini.WriteBool(SEnvironment, QStringLiteral("AutoSave"), AutoSave);
    ini.WriteInteger(SEnvironment, QStringLiteral("AutoSaveTimer"), AutoSaveTimer);
    ini.WriteString(SEnvironment, QStringLiteral("DimlessTemplate"), DimlessTemplate);
    ini.WriteString(SEnvironment, QStringLiteral("RecoveryTemplate"), RecoveryTemplate);
    ini.WriteString(SEnvironment, QStringLiteral("CBPTemplate"), CBPTemplate);
    ini.WriteBool(SEnvironment, QStringLiteral("NeumanTable"), NeumanTable);
    ini.WriteBool(SEnvironment, QStringLiteral("CreateDimless"), CreateDimless);
    ini.WriteBool(SEnvironment, QStringLiteral("LocalBackup"), LocalBackup);
    ini.WriteInteger(SEnvironment, QStringLiteral("LocalBackupFiles"), LocalBackupFiles);
    WriteUnitSetting(ini, SEnvironment, QStringLiteral("UnitMap"), UnitMap);
    WriteUnitSetting(ini, SEnvironment, QStringLiteral("UnitLength"), UnitLength);
    WriteUnitSetting(ini, SEnvironment, QStringLiteral("UnitTime"), UnitTime);
    WriteUnitSetting(ini, SEnvironment, QStringLiteral("UnitFlow"), UnitFlow);
    WriteUnitSetting(ini, SEnvironment, QStringLiteral("UnitTrans"), UnitTrans);
    WriteUnitSetting(ini, SEnvironment, QStringLiteral("UnitPressure"), UnitPressure);
    ini.WriteInteger(SEnvironment, QStringLiteral("ColorPW"), ColorPW);
    ini.WriteInteger(SEnvironment, QStringLiteral("ColorOW"), ColorOW);
    ini.WriteBool(SEnvironment, QStringLiteral("TypecurveColor"), TypecurveColor);
    ini.WriteBool(SEnvironment, QStringLiteral("SymbolsBehind"), SymbolsBehind);
    ini.WriteBool(SEnvironment, QStringLiteral("Notification"), Notification);
    ini.WriteBool(SEnvironment, QStringLiteral("UnitLabels"), UnitLabels);
    ini.WriteBool(SEnvironment, QStringLiteral("PreferNeuman"), PreferNeuman);
    ini.WriteFloat(SEnvironment, QStringLiteral("ParamFactor"), ParamFactor);
    ini.WriteInteger(SEnvironment, QStringLiteral("TimeMarkerColor"), TimeMarkerColor);
    ini.WriteBool(SEnvironment, QStringLiteral("ShowTimeMarker"), ShowTimeMarker);
    ini.WriteBool(SEnvironment, QStringLiteral("UseTestTime"), UseTestTime);
    ini.WriteBool(SEnvironment, QStringLiteral("ShowDropZone"), ShowDropZone);
    ini.WriteFloat(SEnvironment, QStringLiteral("MapUpscale"), MapUpscale);

    // 3. Company lines and their font, rewritten whole
    ini.EraseSection(SCompany);
    // Whatever else is kept in "Fonts" is lost with each full save, since only the company font is
    // written again below.
    ini.EraseSection(SFonts);
    // Numbers run from 0 without gaps, which is the order ReadCompanyLines restores. Empty lines
    // are written too, so they keep their place between the others.
    for (int i = 0; i < CompanyLines.size(); ++i)
        ini.WriteString(SCompany, CompanyPrefix + QString::number(i), CompanyLines.at(i));
    CompanyFont.WriteToIniFile(&ini, SFonts, CompanyPrefix);

    // 4. Constants
    ini.WriteInteger(SConstants, QStringLiteral("MaxIterations"), MaxIterations);
    ini.WriteBool(SConstants, QStringLiteral("ShowNoFitDialog"), ShowNoFitDialog);
    ini.WriteFloat(SConstants, QStringLiteral("FitTolerance"), FitTolerance);
    ini.WriteFloat(SConstants, QStringLiteral("CJCondition"), CJCondition);
    ini.WriteBool(SConstants, QStringLiteral("CJ2NearestPoint"), CJ2NearestPoint);

    // 5. The user fields
    WriteUserFields(ini);
}

// Stores the switch at once, without writing other changed values that are still only in memory.
void SaveShowDropZone()
{
    SaveUserValues([](TIniFile &ini) { ini.WriteBool(SEnvironment, QStringLiteral("ShowDropZone"), ShowDropZone); });
}

void SaveShowExamples()
{
    SaveUserValues([](TIniFile &ini) { ini.WriteBool(SEnvironment, QStringLiteral("ShowExamples"), ShowExamples); });
}

// Width and height go in one pass, so the file is opened and written once for both.
void SaveScatterFormSize()
{
    SaveUserValues([](TIniFile &ini) {
        ini.WriteInteger(SEnvironment, QStringLiteral("ScatterFormWidth"), ScatterFormWidth);
        ini.WriteInteger(SEnvironment, QStringLiteral("ScatterFormHeight"), ScatterFormHeight);
    });
}

// The size is written unchecked; its rule is applied when the file is next read. A 0 stored here
// would be refused then.
void SaveReportFontSize()
{
    SaveUserValues([](TIniFile &ini) { ini.WriteInteger(SReport, QStringLiteral("Fontsize"), ReportFontSize); });
}

void SaveReportRowHeight()
{
    SaveUserValues([](TIniFile &ini) { ini.WriteFloat(SReport, QStringLiteral("RowHeight"), ReportRowHeight); });
}

// The field writes its own entries. Capturing it by reference is enough because SaveUserValues
// runs the lambda before it returns.
void SaveUserField(const TUserField &field)
{
    SaveUserValues([&field](TIniFile &ini) { field.WriteToReg(ini); });
}

// The full save skips this value, so a change to it has to be followed by this call to outlast the
// run.
void SaveMsgOnOldFiles()
{
    SaveUserValues([](TIniFile &ini) { ini.WriteBool(SEnvironment, QStringLiteral("MsgOnOldFiles"), MsgOnOldFiles); });
}
