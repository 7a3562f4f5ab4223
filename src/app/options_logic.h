#pragma once
// The values the options dialog edits, as its controls show them, and their
// way to and from the settings, the process-wide constants, the report user
// fields, the marker styles and the tile server. The dialog edits an
// TOptionsState only; nothing of the program changes before OK, so Cancel
// leaves fonts, user fields and the tile server as they were. No widgets.
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "chart/chart_markers.h"
#include "model/stream_font.h"
#include "model/units.h"
#include "platform/color.h"

class TIniFile;
class TPointerStyleList;
class TVXTileServer;
class TSurferScript;

// The pages of the dialog, in list order.
enum class TOptionsPage { Reports, General, Constants, Appearance, UserFields, Script, TileServer };
inline constexpr int OptionsPageCount = 7;

// One report user field as its panel edits it.
struct TUserFieldOptions {
    bool Visible = false;
    QString Caption;
    bool DefaultFont = true;
    TStreamFont Font;
    bool DefaultPos = true;
    QString X, Y; // millimetres, as typed
    bool operator==(const TUserFieldOptions &) const = default;
};

// One marker row: colour and shape of a marker style.
struct TMarkerRowOptions {
    TColor Color = clBlack;
    TMarkerShape Shape = msCircle;
    bool operator==(const TMarkerRowOptions &) const = default;
};

// The tile server's settings as the tile-server page edits them.
struct TTileServerOptions {
    QString Server, FieldOrder, TileExtension, APIKey, Copyright;
    QString TileSize, ZoomMin, ZoomMax; // decimal integers, as typed
    bool operator==(const TTileServerOptions &) const = default;
};

// The contouring-script page: the settings of TSurferScript as the page
// shows them (the gridding method as its line: 0 triangulation, 1 kriging).
struct TSurferOptions {
    bool ShowButton = false;
    QString ScripterEXE;
    int GriddingLine = 0;
    int MapType = 0;
    bool AddTimestamp = false, FillContours = false, AxesLabels = true, UseCustomScript = false;
    QString CustomScriptname;
    bool operator==(const TSurferOptions &) const = default;
};

struct TOptionsState {
    // Reports
    int MarginLeftMM = 20, MarginTopMM = 20, MarginRightMM = 10, MarginBottomMM = 20;
    bool DrawFrame = true;
    bool DrawTitleblock = true;
    QStringList CompanyLines;
    TStreamFont CompanyFont;
    int LogoStyle = 1;
    QString LogoFile;
    bool PDFEnabled = false;
    QStringList Printers;  // the PDF driver list
    QString PDFDriver;     // the selected line; empty when none is selected
    // General
    QString WorkDir;
    bool FullScreen = false, CreateBackup = false, AutoSave = false;
    int AutoSaveTimer = 10;
    bool LocalBackup = true;
    int LocalBackupFiles = 30;
    bool Notification = true, UnitLabels = true, CreateDimless = false;
    QStringList TemplateNames; // graph templates offered by the three lists
    QString DimlessTemplate, RecoveryTemplate, CBPTemplate;
    bool PreferNeuman = true, NeumanTable = true;
    TConvType UnitMap = 0, UnitLength = 0, UnitTime = 0, UnitFlow = 0, UnitTrans = 0, UnitPressure = 0;
    // Constants: the three process-wide values as typed in the user's locale.
    QString Density, Gravity, Confidence;
    int MaxIterations = 500;
    QString Tolerance;
    bool ShowNoFitDialog = true;
    double ParamFactor = 1.5;
    double CJCondition = 0.01;
    bool CJ2NearestPoint = false;
    // Appearance
    TColor ColorPW = clBlack, ColorOW = clBlack;
    std::vector<TMarkerRowOptions> Markers;
    bool TypecurveColor = false, SymbolsBehind = false, ShowDropZone = true, UseTestTime = true;
    // User fields: test, discharge, water level, analysis.
    std::array<TUserFieldOptions, 4> UserFields;
    // Contouring script
    TSurferOptions Surfer;
    // Tile server
    TTileServerOptions TileServer;
    QStringList TileServerPresets; // names of the machine-wide presets
    bool Upscale = false;
    bool operator==(const TOptionsState &) const = default;
};

// The three process-wide constants read from their edits.
struct TOptionsConstants {
    double Density = 0, Gravity = 0, Confidence = 0; // confidence as a fraction
};

class TOptionsLogic {
    Q_DECLARE_TR_FUNCTIONS(TOptionsLogic)
public:
    // The settings, constants, user fields and marker styles in force
    // (styles: the list given, as read from the settings).
    static TOptionsState FromSettings(const TPointerStyleList &styles);

    // Reads the density, gravity and confidence edits with the user's
    // locale. False when one is no number or out of range (density and
    // gravity above 0, confidence between 0 and 100 exclusive); field is
    // then the page-relative index of the bad edit (0 density, 1 gravity,
    // 2 confidence) and message names it.
    static bool ReadConstants(const TOptionsState &state, TOptionsConstants &constants, int &field,
                              QString &message);

    // Checks the tile server's tile size and zoom levels (the lowest level
    // at most the highest) and the fit's tolerance by their rules. False
    // when one is no number (a whole one where a level or size is asked)
    // or is refused; field is then its index (0 tile size, 1 min details,
    // 2 max details, 3 tolerance, 4 + 2·i and 5 + 2·i the left and top of
    // user field i) and message names it with its range.
    static bool CheckTileServer(const TOptionsState &state, int &field, QString &message);

    // Copies the state into the settings, the constants, the user fields
    // and the marker styles. The constants must have been read with
    // ReadConstants; nothing is written when they were not valid.
    static void ToSettings(const TOptionsState &state, const TOptionsConstants &constants,
                           TPointerStyleList &styles);

    // The contouring-script page and the script's settings.
    static TSurferOptions SurferOptions(const TSurferScript &script);
    static void ToSurferScript(const TSurferOptions &options, TSurferScript &script);

    // Tile server and its page.
    static TTileServerOptions TileServerOptions(const TVXTileServer &server);
    // Copies the page into a tile server; a size or zoom that is no integer
    // keeps the server's value.
    static void ToTileServer(const TTileServerOptions &options, TVXTileServer &server);
    // The names of the machine-wide presets: the sub-keys of "TileServers".
    static QStringList TileServerPresets(const TIniFile &machine);
    // The page's values with a preset read over them; the preset's missing
    // values keep what the page shows.
    static TTileServerOptions LoadTileServerPreset(const TIniFile &machine, const QString &name,
                                                   const TTileServerOptions &current);

    // The tolerance as the dialog shows it ("0.0E-0").
    static QString ToleranceText(double tolerance);
    // The units the six unit lists offer, in their order.
    static QList<TConvType> LengthUnits();
    static QList<TConvType> TimeUnits();
};
