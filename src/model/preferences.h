#pragma once
// The settings store: process-wide values with their defaults, kept in the
// user's settings file (one ini file standing for the registry key
// SettingsRootKey; sections are its sub-keys) and in the read-only machine
// settings file. Read once when the main window is made and again when
// another instance announces changed settings; written when the options
// dialog or a report-layout dialog is confirmed, a few values on their own.
// Main thread only.
#include <QMargins>
#include <QString>
#include <QStringList>

#include "model/stream_font.h"
#include "model/units.h"
#include "platform/color.h"

class TIniFile;
class TUserField;

inline const QString SettingsRootKey = QStringLiteral("Software\\Veltrix\\Ravelin\\8.0");

// ---------------------------------------------------------------------------
// Section "Report"
inline int ReportFontSize = 9;         // "Fontsize"; saved alone
inline double ReportRowHeight = 1.0;   // "RowHeight"; saved alone
inline bool MapWithWells = false;      // read only; the site-plan page clears it
inline bool DrawFrame = true;
// MarginLeft, MarginTop, MarginRight, MarginBottom in 0.1 mm.
inline QMargins ReportMargins{200, 200, 100, 200};
inline int LogoStyle = 1; // 0 none, 1 small, 2 large
inline QString LogoFile;
inline bool DrawTitleblock = true;
inline bool WellImage = true;
inline int WellColumns = 1407;
inline int AnalysesColumns = 63;
inline bool AnalysesAverage = false;
inline bool TrendTTest = true; // "t-Test"
inline bool TrendGraph = true;
inline int TrendDataColumns = 2;
inline bool AtmGraph = true;
inline int AtmDataColumns = 2;
inline bool AnalysisPWDist = true;
inline bool HideStorativity = false;
inline bool PDFEnabled = false;
inline QString PDFDriver;
inline int WDCol1 = 200;
inline int WDCol3 = 300;
inline int WDRowHeight = 450;
inline bool WDLugeonChart = true;
inline bool WDFlowPChart = true;
inline bool WDPressureChart = true;

// ---------------------------------------------------------------------------
// Section "Environment"
inline QString WorkDir;
inline bool FullScreen = false;
inline bool CreateBackup = false;
inline bool AutoSave = false;
inline int AutoSaveTimer = 10; // minutes
inline bool PreferNeuman = true;
inline bool LocalBackup = true;
inline int LocalBackupFiles = 30;
inline TColor ColorPW = RGB(173, 216, 230);
inline TColor ColorOW = RGB(224, 255, 255);
inline bool TypecurveColor = false;
inline bool SymbolsBehind = false;
inline TColor TimeMarkerColor = RGB(192, 220, 192);
inline bool ShowTimeMarker = true;
inline bool Notification = true;
inline bool UnitLabels = true;
inline QString DimlessTemplate;
inline QString RecoveryTemplate;
inline QString CBPTemplate;
inline bool NeumanTable = true;
inline bool CreateDimless = false;
inline double ParamFactor = 1.5;
// Units of new tests.
inline TConvType UnitMap = Units::m;
inline TConvType UnitLength = Units::m;
inline TConvType UnitTime = Units::s;
inline TConvType UnitFlow = Units::m3_s;
inline TConvType UnitTrans = Units::m2_s;
inline TConvType UnitPressure = Units::Pa;
inline bool MsgOnOldFiles = true;    // saved alone
inline int ScatterFormWidth = 340;   // saved alone
inline int ScatterFormHeight = 340;  // saved alone
inline bool ShowExamples = true;     // saved alone
inline bool UseTestTime = true;
inline bool ShowDropZone = true;     // full save and alone
inline double MapUpscale = 1.0;

// ---------------------------------------------------------------------------
// Sections "Company" and "Fonts": the title-block lines and their font.
inline QStringList CompanyLines;
inline TStreamFont CompanyFont;

// ---------------------------------------------------------------------------
// Section "Constants"
inline int MaxIterations = 500;
inline double FitTolerance = 1e-8;
inline bool ShowNoFitDialog = true;
inline double CJCondition = 0.01;
inline bool CJ2NearestPoint = false; // false "Linear", true "Logarithm"

// ---------------------------------------------------------------------------
// Machine part (read only): "Manual"/"PDF", "TileServers"/"TileServerBufferSize"
// and "Webupdate"/"FeedURL".
// The PDF manual; while it keeps its default, each language's manual has
// its own name (help_commands.h).
inline const QString DefaultManualFile = QStringLiteral("handbuch.pdf");
inline QString ManualFile = DefaultManualFile;
inline double TileCacheLimitMB = 50;
inline const QString DefaultUpdateFeedURL = QStringLiteral("https://www.veltrix.example/webupdate/webinfo.xml");
// Address of the update feed that Help > Webupdate reads.
inline QString UpdateFeedURL = DefaultUpdateFeedURL;

// ---------------------------------------------------------------------------
// Sections "User" and "User\Fonts": the four report user fields, UserFields
// in model/user_fields.h, created by InitPreferences and read and written
// with the other values.

// ---------------------------------------------------------------------------
// Values without a key.
inline bool TemplatesInIniFile = true;
inline const QString LineBreak = QStringLiteral("\r\n");
inline const QString ProductTitle = QStringLiteral("Ravelin 8.1");
inline const QString ProductName = QStringLiteral("Ravelin");
// Folders end with "/"; InitPreferences takes them from AppPaths. DataFolder
// holds "logwiz.ini", "AnalysisAppearance.ini" and the contouring files;
// LocalDataFolder the local backups.
inline QString DataFolder;
inline QString LocalDataFolder;
inline QString LoggerSettingsFile;

// New-project defaults.
inline int DefaultUTMZone = -1;
inline bool DefaultNorthernHemisphere = true;
// New Lugeon-test defaults.
inline TConvType LugeonUnitK1 = Units::m_s;
inline TConvType LugeonUnitK2 = Units::m_d;
inline TConvType LugeonUnitVolume = Units::m3;
inline TConvType LugeonUnitFlow = Units::m3_s;
inline TConvType LugeonUnitPressure = Units::bar;
inline TConvType LugeonUnitLength1 = Units::m;
inline TConvType LugeonUnitLength2 = Units::m;
inline int LugeonFlowReadings = 4;
inline int LugeonPressureSteps = 5;

// ---------------------------------------------------------------------------
// Files. Both paths can be set (tests use temporary files); empty restores
// the standard place: "settings.ini" in AppPaths::ConfigFolder() and
// "machine.ini" in AppPaths::MachineConfigFolder().
QString UserSettingsFile();
void SetUserSettingsFile(const QString &path);
QString MachineSettingsFile();
void SetMachineSettingsFile(const QString &path);

// Start-up: file version, default units, company lines and font, user
// fields, folders.
void InitPreferences();
// Shutdown: clears the company lines, the user fields and the text values.
void FinalizePreferences();

// Reads every value of the user part, then the machine part.
void LoadPreferences();
void LoadPreferences(const TIniFile &user);
// Reads the machine part; a missing file leaves its values unchanged.
void LoadMachinePreferences();
void LoadMachinePreferences(const TIniFile &machine);

// Writes every value of the full save (not the values saved alone, not
// MapWithWells) and writes the file. Raises EWriteError when it cannot.
// Why a number the settings files held was not taken (each named with its
// key, its value and the range its rule allows), since they were last read;
// the setting in force stayed.
QStringList SettingsFileProblems();
// A whole number of the settings file read through the rule of its key
// (SettingsKeyRule): a value the rule refuses leaves `current` in force, and
// the reason is kept for SettingsFileProblems.
int ReadRuledSetting(const TIniFile &ini, const QString &section, const QString &key, int current);
// Keeps why a value of the settings file was not taken for
// SettingsFileProblems.
void NoteSettingsProblem(const QString &problem);
void SavePreferences();
void SavePreferences(TIniFile &user);

// Single savers: each writes its value(s) into the user settings file.
void SaveShowDropZone();
void SaveShowExamples();
void SaveScatterFormSize();
void SaveReportFontSize();
void SaveReportRowHeight();
void SaveMsgOnOldFiles();
// One report user field's entries (moved on the report preview).
void SaveUserField(const TUserField &field);

// Units are kept by their description; a read looks the text up within the
// unit's own family, ignoring case, and keeps the unit when it is not found.
TConvType ReadUnitSetting(const TIniFile &ini, const QString &section, const QString &key, TConvType current);
void WriteUnitSetting(TIniFile &ini, const QString &section, const QString &key, TConvType unit);
