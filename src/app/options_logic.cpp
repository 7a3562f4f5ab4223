/*
 * Carries the settings in force into the state the options dialog edits, checks what was typed and
 * carries the state back. Most typed numbers stay text in the state, so a bad one can be reported
 * with its field or dropped in favour of the value in force. ReadConstants turns three of these
 * texts into the numbers that ToSettings needs as a separate argument, and CheckTileServer tests
 * the remaining ones against the value rules. The Surfer script and the tile server have
 * conversion pairs of their own, outside FromSettings and ToSettings.
 */
#include "app/options_logic.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "controls/typed_number_check.h"
#include "maps/surfer_script.h"
#include "maps/tile_server.h"
#include "model/format_float.h"
#include "model/pointer_styles.h"
#include "model/preferences.h"
#include "model/process_values.h"
#include "model/user_fields.h"
#include "model/value_rules.h"
#include "platform/ini_file.h"

namespace {

const QString TileServersKey = QStringLiteral("TileServers");

// Shortest text that reads back as the same double, in the user's locale.
QString ConstantText(double value) { return FloatToStr(value); }

// An integer as typed, or fallback when the text is none.
int IntOr(const QString &text, int fallback)
{
    int value = 0;
    return TryStrToInt(text.trimmed(), value) ? value : fallback;
}

} // namespace

QList<TConvType> TOptionsLogic::LengthUnits()
{
    return {Units::m, Units::cm, Units::mm, Units::ft, Units::in, Units::yd};
}

QList<TConvType> TOptionsLogic::TimeUnits() { return {Units::s, Units::min, Units::h, Units::d}; }

// One decimal is kept, so 1.23E-8 becomes "1.2E-8". ToSettings parses this text again, so the
// rounded value is what gets stored.
QString TOptionsLogic::ToleranceText(double tolerance) { return FormatFloat("0.0E-0", tolerance); }

// TileServer and TemplateNames are not filled here, although CheckTileServer and ToSettings read
// them; the caller supplies them. A setting copied here needs its counterpart in ToSettings, or
// the user's change to it is lost.
TOptionsState TOptionsLogic::FromSettings(const TPointerStyleList &styles)
{
    TOptionsState s;
    // ReportMargins counts tenths of a millimetre and the dialog whole ones: 250 shows as 25. The
    // integer division drops the rest, so 254 also shows as 25 and is stored as 250.
    s.MarginLeftMM = ReportMargins.left() / 10;
    s.MarginTopMM = ReportMargins.top() / 10;
    s.MarginRightMM = ReportMargins.right() / 10;
    s.MarginBottomMM = ReportMargins.bottom() / 10;
    s.DrawFrame = DrawFrame;
    s.DrawTitleblock = DrawTitleblock;
    s.CompanyLines = CompanyLines;
    s.CompanyFont = CompanyFont;
    s.LogoStyle = LogoStyle;
    s.LogoFile = LogoFile;
    s.PDFEnabled = PDFEnabled;
    s.PDFDriver = PDFDriver;

    s.WorkDir = WorkDir;
    s.FullScreen = FullScreen;
    s.CreateBackup = CreateBackup;
    s.AutoSave = AutoSave;
    s.AutoSaveTimer = AutoSaveTimer;
    s.LocalBackup = LocalBackup;
    s.LocalBackupFiles = LocalBackupFiles;
    s.Notification = Notification;
    s.UnitLabels = UnitLabels;
    s.CreateDimless = CreateDimless;
    s.DimlessTemplate = DimlessTemplate;
    s.RecoveryTemplate = RecoveryTemplate;
    s.CBPTemplate = CBPTemplate;
    s.PreferNeuman = PreferNeuman;
    s.NeumanTable = NeumanTable;
    s.UnitMap = UnitMap;
    s.UnitLength = UnitLength;
    s.UnitTime = UnitTime;
    s.UnitFlow = UnitFlow;
    s.UnitTrans = UnitTrans;
    s.UnitPressure = UnitPressure;

    s.Density = ConstantText(WaterDensity);
    s.Gravity = ConstantText(Gravity);
    s.Confidence = ConstantText(ConfidenceLevel * 100);
    s.MaxIterations = MaxIterations;
    s.Tolerance = ToleranceText(FitTolerance);
    s.ShowNoFitDialog = ShowNoFitDialog;
    s.ParamFactor = ParamFactor;
    s.CJCondition = CJCondition;
    s.CJ2NearestPoint = CJ2NearestPoint;

    s.ColorPW = ColorPW;
    s.ColorOW = ColorOW;
    for (int i = 0; i < styles.Count(); ++i)
        s.Markers.push_back({styles.Items(i)->Color(), styles.Items(i)->Style()});
    s.TypecurveColor = TypecurveColor;
    s.SymbolsBehind = SymbolsBehind;
    s.ShowDropZone = ShowDropZone;
    s.UseTestTime = UseTestTime;

    for (size_t i = 0; i < s.UserFields.size() && i < UserFields.size(); ++i) {
        const TUserField &f = *UserFields[i];
        s.UserFields[i] = {f.Visible(), f.Caption(), f.DefaultFont(), f.Font(), f.DefaultPos(),
                           QString::number(f.X()), QString::number(f.Y())};
    }
    // The box stands for any factor above 1, but ToSettings writes just 2.0 or 1.0, so a stored
    // 1.5 becomes 2.0.
    s.Upscale = MapUpscale > 1.0;
    return s;
}

// Checks the edits in order and stops at the first bad one, with field 0 for density, 1 for
// gravity and 2 for confidence. The constants are assigned only after all three have passed, so a
// failure leaves the caller's values untouched.
bool TOptionsLogic::ReadConstants(const TOptionsState &state, TOptionsConstants &constants, int &field,
                                  QString &message)
{
    struct Edit {
        const QString &Text;
        const char *Caption;
        double Upper; // exclusive; infinity for none
    };
    const Edit edits[] = {
        {state.Density, QT_TR_NOOP("Density of Water [kg/m³]"), INFINITY},
        {state.Gravity, QT_TR_NOOP("Gravitational Acceleration [m/s²]"), INFINITY},
        {state.Confidence, QT_TR_NOOP("Confidence interval for t-Test [%]"), 100},
    };
    double values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Edit &e = edits[i];
        double v = 0;
        const QString caption = tr(e.Caption);
        // The finite test also turns away text that parses as infinity or NaN; infinity would
        // otherwise pass the test for being greater than 0.
        if (!TryStrToFloat(e.Text.trimmed(), v) || !std::isfinite(v)) {
            field = i;
            message = tr("%1: \"%2\" is not a valid number.").arg(caption, e.Text);
            return false;
        }
        // Both limits are exclusive: a confidence of 0 or 100 is refused. An infinite Upper lets
        // every finite value through.
        if (!(v > 0) || !(v < e.Upper)) {
            field = i;
            message = std::isinf(e.Upper) ? tr("%1 must be greater than 0.").arg(caption)
                                          : tr("%1 must lie between 0 and 100.").arg(caption);
            return false;
        }
        values[i] = v;
    }
    // The dialog shows confidence in percent while the setting is a fraction: 95 is handed on as
    // 0.95. The values are matched to the members by position.
    constants = {values[0], values[1], values[2] / 100};
    return true;
}

// Besides the tile server's numbers this checks the places of the user fields and the fit
// tolerance. On false, field tells which edit failed: 0 to 2 for tile size, lowest and highest
// level, 3 for the tolerance, and from 4 on two numbers per user field. On true, field and message
// are not written.
bool TOptionsLogic::CheckTileServer(const TOptionsState &state, int &field, QString &message)
{
    const TTileServerOptions &t = state.TileServer;
    const QString *texts[] = {&t.TileSize, &t.ZoomMin, &t.ZoomMax};
    const char *captions[] = {QT_TRANSLATE_NOOP("TDlgOptions", "Tile size"), QT_TRANSLATE_NOOP("TDlgOptions", "Min Details"),
                              QT_TRANSLATE_NOOP("TDlgOptions", "Max Details")};
    // Holds the numbers that have passed, because the third check needs the second: with a lowest
    // level of 5 typed, the minimum for the highest is at least 5 and a 3 is refused.
    int values[3] = {};
    for (int i = 0; i < 3; ++i) {
        // An empty edit keeps what the tile server holds (ToTileServer).
        if (texts[i]->trimmed().isEmpty())
            continue;
        TDialogNumber number;
        number.Field = QCoreApplication::translate("TDlgOptions", captions[i]);
        number.Whole = true;
        number.Range = ValueRule(i == 0 ? "tileServer.tileSize" : "tileServer.zoom").Range;
        // The highest level is no lower than the lowest.
        if (i == 2)
            number.Range.Min = std::max(number.Range.Min, double(values[1]));
        if (QString problem = DialogNumberProblem(number, *texts[i]); !problem.isEmpty()) {
            field = i;
            message = problem;
            return false;
        }
        values[i] = IntOr(*texts[i], 0);
    }
    // The fit's tolerance, on the Constants page.
    // The places of the report user fields, named by their group: every
    // group has its own "Left [mm]".
    const char *groups[] = {QT_TRANSLATE_NOOP("TDlgOptions", "Pumping/Slug Test"),
                            QT_TRANSLATE_NOOP("TDlgOptions", "Discharge"),
                            QT_TRANSLATE_NOOP("TDlgOptions", "Water Level"),
                            QT_TRANSLATE_NOOP("TDlgOptions", "Analysis")};
    // This loop has to stay ahead of the tolerance check, which returns true early when its text
    // is no number; a check placed after that return would be skipped.
    for (int i = 0; i < int(state.UserFields.size()); ++i) {
        const TUserFieldOptions &f = state.UserFields[size_t(i)];
        const std::pair<const QString *, const char *> places[] = {{&f.X, QT_TRANSLATE_NOOP("TDlgOptions", "Left [mm]")},
                                                                   {&f.Y, QT_TRANSLATE_NOOP("TDlgOptions", "Top [mm]")}};
        for (int k = 0; k < 2; ++k) {
            // A text that is no whole number keeps the place the field has.
            if (int typed = 0; !TryStrToInt(places[k].first->trimmed(), typed))
                continue;
            TDialogNumber number;
            // Only four groups have names; a fifth user field would be reported by its number,
            // "5".
            number.Field = QStringLiteral("%1, %2").arg(
                i < 4 ? QCoreApplication::translate("TDlgOptions", groups[i]) : QString::number(i + 1),
                QCoreApplication::translate("TDlgOptions", places[k].second));
            number.Whole = true;
            number.Range = ValueRule("settings.userFieldPosition").Range;
            if (QString problem = DialogNumberProblem(number, *places[k].first); !problem.isEmpty()) {
                // Left and top take neighbouring numbers: the top of the second group (i = 1, k =
                // 1) gives 4 + 2 + 1 = 7.
                field = 4 + 2 * i + k;
                message = problem;
                return false;
            }
        }
    }
    // A tolerance that is no number keeps the one in force.
    if (double typed = 0; !TryStrToFloat(state.Tolerance.trimmed(), typed))
        return true;
    TDialogNumber tolerance;
    tolerance.Field = QCoreApplication::translate("TDlgOptions", "Tolerance (Default=1E-8)");
    tolerance.Range = ValueRule("settings.fitTolerance").Range;
    if (QString problem = DialogNumberProblem(tolerance, state.Tolerance); !problem.isEmpty()) {
        field = 3;
        message = problem;
        return false;
    }
    return true;
}

// Assigns most values without testing them, so ReadConstants and CheckTileServer have to succeed
// first. What this changes is the settings in memory and the given styles.
void TOptionsLogic::ToSettings(const TOptionsState &s, const TOptionsConstants &constants, TPointerStyleList &styles)
{
    DrawFrame = s.DrawFrame;
    ReportMargins = QMargins(s.MarginLeftMM * 10, s.MarginTopMM * 10, s.MarginRightMM * 10, s.MarginBottomMM * 10);
    LogoStyle = s.LogoStyle;
    // Without graph templates the lists stay empty and keep the names stored.
    if (!s.TemplateNames.isEmpty()) {
        DimlessTemplate = s.DimlessTemplate;
        RecoveryTemplate = s.RecoveryTemplate;
        CBPTemplate = s.CBPTemplate;
    }
    CompanyLines = s.CompanyLines;
    CompanyFont = s.CompanyFont;
    DrawTitleblock = s.DrawTitleblock;
    LogoFile = s.LogoFile;
    PDFEnabled = s.PDFEnabled;
    // An empty driver name keeps the stored one, so the driver can be changed here but not
    // cleared.
    if (!s.PDFDriver.isEmpty())
        PDFDriver = s.PDFDriver;
    WorkDir = s.WorkDir;
    FullScreen = s.FullScreen;
    CreateBackup = s.CreateBackup;
    AutoSave = s.AutoSave;
    AutoSaveTimer = s.AutoSaveTimer;
    Notification = s.Notification;
    UnitLabels = s.UnitLabels;
    PreferNeuman = s.PreferNeuman;
    NeumanTable = s.NeumanTable;
    CreateDimless = s.CreateDimless;
    ParamFactor = s.ParamFactor;
    LocalBackup = s.LocalBackup;
    LocalBackupFiles = s.LocalBackupFiles;
    UnitMap = s.UnitMap;
    UnitLength = s.UnitLength;
    UnitTime = s.UnitTime;
    UnitFlow = s.UnitFlow;
    UnitTrans = s.UnitTrans;
    UnitPressure = s.UnitPressure;
    WaterDensity = constants.Density;
    Gravity = constants.Gravity;
    // Already a fraction, divided by 100 in ReadConstants; dividing again would turn 0.95 into
    // 0.0095.
    ConfidenceLevel = constants.Confidence;
    MaxIterations = s.MaxIterations;
    ShowNoFitDialog = s.ShowNoFitDialog;
    // A tolerance that is no positive number keeps the one in force.
    double tolerance = 0;
    if (TryStrToFloat(s.Tolerance.trimmed(), tolerance) && std::isfinite(tolerance) && tolerance > 0)
        FitTolerance = tolerance;
    CJCondition = s.CJCondition;
    CJ2NearestPoint = s.CJ2NearestPoint;
    ColorPW = s.ColorPW;
    ColorOW = s.ColorOW;
    TypecurveColor = s.TypecurveColor;
    SymbolsBehind = s.SymbolsBehind;
    // Markers pair with styles by position, as FromSettings listed them. The shorter of the two
    // ends the loop, and styles beyond it keep their look.
    for (int i = 0; i < styles.Count() && i < static_cast<int>(s.Markers.size()); ++i) {
        styles.Items(i)->SetColor(s.Markers[static_cast<size_t>(i)].Color);
        styles.Items(i)->SetStyle(s.Markers[static_cast<size_t>(i)].Shape);
    }
    ShowDropZone = s.ShowDropZone;
    UseTestTime = s.UseTestTime;
    MapUpscale = s.Upscale ? 2.0 : 1.0;
    for (size_t i = 0; i < s.UserFields.size() && i < UserFields.size(); ++i) {
        const TUserFieldOptions &o = s.UserFields[i];
        TUserField &f = *UserFields[i];
        f.SetVisible(o.Visible);
        f.SetCaption(o.Caption);
        f.SetDefaultFont(o.DefaultFont);
        f.Font() = o.Font;
        f.SetDefaultPos(o.DefaultPos);
        // Text that is no whole number, such as "12.5" or an empty edit, keeps the field's present
        // place; CheckTileServer lets such text pass for this reason.
        f.SetX(IntOr(o.X, f.X()));
        f.SetY(IntOr(o.Y, f.Y()));
    }
}

TSurferOptions TOptionsLogic::SurferOptions(const TSurferScript &script)
{
    TSurferOptions o;
    o.ShowButton = script.ShowButton;
    o.ScripterEXE = script.ScripterEXE;
    o.GriddingLine = script.GriddingMethod == 2 ? 1 : 0;
    // A stored value outside the three choices moves to the nearest one: 7 becomes 2.
    o.MapType = std::clamp(script.MapType, 0, 2);
    o.AddTimestamp = script.AddDateTimeToFilename;
    o.FillContours = script.FillContours;
    o.AxesLabels = script.AxesLabels;
    o.UseCustomScript = script.UseCustomScript;
    o.CustomScriptname = script.CustomScriptname;
    return o;
}

void TOptionsLogic::ToSurferScript(const TSurferOptions &o, TSurferScript &script)
{
    script.ShowButton = o.ShowButton;
    script.ScripterEXE = o.ScripterEXE;
    script.GriddingMethod = o.GriddingLine == 1 ? 2 : 1;
    script.MapType = o.MapType;
    script.AddDateTimeToFilename = o.AddTimestamp;
    script.FillContours = o.FillContours;
    script.AxesLabels = o.AxesLabels;
    script.UseCustomScript = o.UseCustomScript;
    script.CustomScriptname = o.CustomScriptname;
}

TTileServerOptions TOptionsLogic::TileServerOptions(const TVXTileServer &server)
{
    // The values fill the struct by position, so their order must match its members. The last
    // three are all texts, and swapping them would still compile.
    return {server.Server(),
            server.FieldOrder(),
            server.TileExtension(),
            server.APIKey(),
            server.CopyrightNotice(),
            QString::number(server.TileSize()),
            QString::number(server.ZoomMin()),
            QString::number(server.ZoomMax())};
}

void TOptionsLogic::ToTileServer(const TTileServerOptions &o, TVXTileServer &server)
{
    server.SetServer(o.Server);
    server.SetFieldOrder(o.FieldOrder);
    server.SetTileExtension(o.TileExtension);
    server.SetAPIKey(o.APIKey);
    server.SetCopyrightNotice(o.Copyright);
    // The server's own value is the fallback, so an empty or unreadable edit leaves that number
    // unchanged.
    server.SetTileSize(IntOr(o.TileSize, server.TileSize()));
    server.SetZoomMin(IntOr(o.ZoomMin, server.ZoomMin()));
    server.SetZoomMax(IntOr(o.ZoomMax, server.ZoomMax()));
}

QStringList TOptionsLogic::TileServerPresets(const TIniFile &machine)
{
    // Sub-keys are the sections "TileServers\<name>"; deeper keys are not
    // presets of their own.
    const QString prefix = TileServersKey + QLatin1Char('\\');
    QStringList names;
    // Just the part after the prefix is returned, in the order of the file: "TileServers\A" gives
    // "A". LoadTileServerPreset puts the prefix back in front.
    for (const QString &section : machine.ReadSections()) {
        if (!section.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString name = section.mid(prefix.size());
        if (!name.isEmpty() && !name.contains(QLatin1Char('\\')))
            names << name;
    }
    return names;
}

TTileServerOptions TOptionsLogic::LoadTileServerPreset(const TIniFile &machine, const QString &name,
                                                       const TTileServerOptions &current)
{
    TVXTileServer server;
    // A temporary server takes the dialog's current texts first, then the preset's section is read
    // over them. The server in use is not touched; the result goes back only as texts. A size or
    // level in current that is no whole number is replaced by the new server's initial value.
    ToTileServer(current, server);
    server.ReadFromReg(machine, TileServersKey + QLatin1Char('\\') + name);
    return TileServerOptions(server);
}
