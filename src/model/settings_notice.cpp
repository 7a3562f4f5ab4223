/*
 * Words the notice for a settings value that its rule refused, and tracks which refusals the user
 * has already been told of. A fixed table links a section and key to the captions that lead to the
 * control for it, and to the factor into that control's unit. RefusedSettingNotice looks a refusal
 * up there, joins the translated captions into a path and scales value and range alike; without an
 * entry it falls back on the bare section and key. RefusalsToName checks the refusals of one
 * reading against a memo file, returns notices for the new ones and rewrites the memo when the
 * list differs.
 */
#include "model/settings_notice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <array>
#include <string_view>

#include "model/value_rules.h"
#include "model/format_float.h"

namespace {

// A caption of the program's own windows, by its translation context.
struct TCaption {
    const char *Context;
    // Null in the slots of Way that an entry leaves unfilled; RefusedSettingNotice skips those.
    const char *Text;
};

// Where a settings key is changed: the captions of the way there, and the
// factor from the key's unit to the one that place shows (margins are held
// in 0.1 mm and shown in mm).
struct TSettingsPlace {
    // Compared whole, ignoring case, so an entry for "User" does not cover "User\Fonts".
    std::string_view Section;
    std::string_view Key; // "*Size": every key ending in "Size"; "Color*": every key starting with "Color"
    std::array<TCaption, 5> Way;
    // Applied to the value and to both ends of its range: with 0.1, a margin held as 150 is shown
    // as 15.
    double Factor = 1;
};

constexpr TCaption Tools{"TFormMain", "&Tools"};
constexpr TCaption Options{"TFormMain", "&Options..."};
constexpr TCaption ReportTab{"TFormMain", "Report"};
constexpr TCaption Layout{"TReportTab", "Layout"};

// Only the pointer is kept, so pass a string literal. It has to match the source text under this
// context exactly, or the lookup finds no translation and the text appears untranslated.
constexpr TCaption OptionsPage(const char *page) { return {"TDlgOptions", page}; }
constexpr TCaption OptionsField(const char *field) { return {"TDlgOptions", field}; }

// Built on the first call and constant afterwards, so the pointers PlaceOf hands out into it stay
// valid.
const std::vector<TSettingsPlace> &Places()
{
    static const std::vector<TSettingsPlace> places{
        {"Report", "Fontsize", {ReportTab, {"TReportTab", "Increase font size"}}},
        {"Report", "RowHeight", {ReportTab, {"TReportTab", "Increase row height"}}},
        {"Report", "MarginLeft", {Tools, Options, OptionsPage("Reports"), OptionsField("Page Margins [mm]"), OptionsField("Left")}, 0.1},
        {"Report", "MarginTop", {Tools, Options, OptionsPage("Reports"), OptionsField("Page Margins [mm]"), OptionsField("Top")}, 0.1},
        {"Report", "MarginRight", {Tools, Options, OptionsPage("Reports"), OptionsField("Page Margins [mm]"), OptionsField("Right")}, 0.1},
        {"Report", "MarginBottom", {Tools, Options, OptionsPage("Reports"), OptionsField("Page Margins [mm]"), OptionsField("Bottom")}, 0.1},
        {"Report", "LogoStyle", {Tools, Options, OptionsPage("Reports"), OptionsField("Logo")}},
        {"Report", "WellColumns", {ReportTab, Layout, {"TReportTab", "Wells..."}}},
        {"Report", "AnalysesColumns", {ReportTab, Layout, {"TReportTab", "Analyses Results..."}}},
        {"Report", "TrendDataColumns", {ReportTab, Layout, {"TReportTab", "Trend Analysis..."}, {"TDlgTrendReportLayout", "Data columns"}}},
        {"Report", "AtmDataColumns", {ReportTab, Layout, {"TReportTab", "Barometric effects..."}, {"TDlgTrendReportLayout", "Data columns"}}},
        {"Report", "WDCol1", {ReportTab, Layout, {"TReportTab", "Lugeon Tests Summary..."}, {"TLayoutWDSummaryReport", "Width of column \"Test Interval\" [mm]"}}, 0.1},
        {"Report", "WDCol3", {ReportTab, Layout, {"TReportTab", "Lugeon Tests Summary..."}, {"TLayoutWDSummaryReport", "Width of column \"Result\" [mm]"}}, 0.1},
        {"Report", "WDRowHeight", {ReportTab, Layout, {"TReportTab", "Lugeon Tests Summary..."}, {"TLayoutWDSummaryReport", "Row height [mm]"}}, 0.1},
        {"Environment", "AutoSaveTimer", {Tools, Options, OptionsPage("General"), OptionsField("Auto Save every"), OptionsField("Minutes")}},
        {"Environment", "LocalBackupFiles", {Tools, Options, OptionsPage("General"), OptionsField("Max. file number")}},
        {"Environment", "ColorPW", {Tools, Options, OptionsPage("Appearance"), OptionsField("Colors for Wells Table"), OptionsField("Pumping Wells")}},
        {"Environment", "ColorOW", {Tools, Options, OptionsPage("Appearance"), OptionsField("Colors for Wells Table"), OptionsField("Observation Wells + Piezometer")}},
        {"Environment", "ParamFactor", {Tools, Options, OptionsPage("Constants"), OptionsField("Parameter Factor"), OptionsField("Multiply/divide by")}},
        {"Environment", "MapUpscale", {Tools, Options, OptionsPage("Tile Server"), OptionsField("Upscale tiles")}},
        {"Constants", "MaxIterations", {Tools, Options, OptionsPage("Constants"), OptionsField("Maximum Number of Iterations")}},
        {"Constants", "FitTolerance", {Tools, Options, OptionsPage("Constants"), OptionsField("Tolerance (Default=1E-8)")}},
        {"Constants", "CJCondition", {Tools, Options, OptionsPage("Constants"), OptionsField("Validity line u (Range 0.01-0.1)")}},
        {"TileServer", "TileSize", {Tools, Options, OptionsPage("Tile Server"), OptionsField("Tile size")}},
        {"TileServer", "zMin", {Tools, Options, OptionsPage("Tile Server"), OptionsField("Min Details")}},
        {"TileServer", "zMax", {Tools, Options, OptionsPage("Tile Server"), OptionsField("Max Details")}},
        {"User", "*PosX", {Tools, Options, OptionsPage("User fields"), OptionsField("Left [mm]")}},
        {"User", "*PosY", {Tools, Options, OptionsPage("User fields"), OptionsField("Top [mm]")}},
        {"User\\Fonts", "*Size", {Tools, Options, OptionsPage("User fields"), OptionsField("Font")}},
        {"Fonts", "*Size", {Tools, Options, OptionsPage("Reports"), OptionsField("Company Info"), OptionsField("Font...")}},
        {"Pointers", "Color*", {Tools, Options, OptionsPage("Appearance"), OptionsField("Marker Symbols")}},
        {"Pointers", "Size*", {Tools, Options, OptionsPage("Appearance"), OptionsField("Marker Symbols")}},
        {"Pointers", "Style*", {Tools, Options, OptionsPage("Appearance"), OptionsField("Marker Symbols")}},
        {"Surfer", "GriddingMethod", {Tools, Options, OptionsPage("Surfer Script"), OptionsField("Gridding Method")}},
        {"Surfer", "MapType", {Tools, Options, OptionsPage("Surfer Script"), OptionsField("Map type")}},
    };
    return places;
}

// Ignores case in all three forms: "*PosX" takes any key ending in "PosX", "Color*" any key
// starting with "Color", and a pattern without a star only the key itself.
bool KeyMatches(std::string_view pattern, const QString &key)
{
    // A view of the pattern's characters with its explicit length; nothing is copied and no
    // terminating zero is needed.
    const QLatin1String name(pattern.data(), qsizetype(pattern.size()));
    if (name.startsWith(QLatin1Char('*')))
        return key.endsWith(name.mid(1), Qt::CaseInsensitive);
    if (name.endsWith(QLatin1Char('*')))
        return key.startsWith(name.chopped(1), Qt::CaseInsensitive);
    return key.compare(name, Qt::CaseInsensitive) == 0;
}

// Returns the first entry that fits, so a narrower pattern has to stand before a wider one of the
// same section. Null means the table knows no place for the key.
const TSettingsPlace *PlaceOf(const QString &section, const QString &key)
{
    // A tile server preset's keys are those of the server in use.
    const QString kind = section.startsWith(QLatin1String("TileServers\\")) ? QStringLiteral("TileServer") : section;
    for (const TSettingsPlace &place : Places())
        if (kind.compare(QLatin1String(place.Section.data(), qsizetype(place.Section.size())), Qt::CaseInsensitive) == 0 &&
            KeyMatches(place.Key, key))
            return &place;
    return nullptr;
}

// A caption as the window shows it, without its accelerator and dots.
QString CaptionText(const TCaption &caption)
{
    // Translate first: the accelerator and the dots belong to the source text by which the
    // translation is found.
    QString text = QCoreApplication::translate(caption.Context, caption.Text);
    // A doubled ampersand stands for a real one. It is parked as a control character while the
    // single accelerator marks are removed, then put back: "&A && B" becomes "A & B".
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    if (text.endsWith(QLatin1String("...")))
        text.chop(3);
    return text;
}

QString Tr(const char *text) { return QCoreApplication::translate("SettingsNotice", text); }

} // namespace

// All three texts go into one arg call, which fills the places in a single pass, so a percent sign
// inside a section or key is not taken for a place marker.
QString TRefusedSetting::Id() const { return QStringLiteral("[%1] %2=%3").arg(Section, Key, FloatToStr(Value)); }

QString RefusedSettingNotice(const TRefusedSetting &refused)
{
    // Such a refusal has no key to look up, so its words are the whole notice.
    if (!refused.Words.isEmpty())
        return refused.Words;
    // A key without a rule gives null here and goes on with a default range.
    const TValueRule *rule = SettingsKeyRule(refused.Section, refused.Key);
    const TValueRange range = rule ? rule->Range : TValueRange{};
    // Quotes the value unscaled, as it stands in the file, even where the rest of the notice shows
    // it in another unit.
    const QString held = Tr("(the settings file %1 holds %2)").arg(QDir::toNativeSeparators(refused.File), refused.Id());
    const TSettingsPlace *place = PlaceOf(refused.Section, refused.Key);
    if (!place)
        return RangeProblem(QStringLiteral("[%1] %2").arg(refused.Section, refused.Key), FloatToStr(refused.Value),
                            refused.Value, range) +
               QLatin1Char(' ') + held;
    // A left page margin, untranslated, gives "Tools > Options > Reports > Page Margins [mm] >
    // Left".
    QStringList way;
    for (const TCaption &caption : place->Way)
        if (caption.Text)
            way << CaptionText(caption);
    // The value and the range in the unit the place shows.
    TValueRange shown = range;
    // Scales the copy, as the rule itself stays in the file's unit. Value and range must take the
    // same factor, or the notice would compare tenths of a millimetre with millimetres.
    shown.Min *= place->Factor;
    shown.Max *= place->Factor;
    const double value = refused.Value * place->Factor;
    return RangeProblem(way.join(QLatin1String(" > ")), FloatToStr(value), value, shown) + QLatin1Char(' ') + held;
}

// With A and B in the memo and B and C refused now, only C gets a notice and the memo then holds B
// and C. A is forgotten, so it is named again if it returns.
QStringList RefusalsToName(const std::vector<TRefusedSetting> &refused, const QString &memoFile)
{
    QStringList named;
    // A memo that cannot be opened, as on a first run, counts as empty and every refusal is named.
    // Skipping empty parts makes an empty memo an empty list, equal to that of a reading without
    // refusals.
    if (QFile memo(memoFile); memo.open(QIODevice::ReadOnly | QIODevice::Text))
        named = QString::fromUtf8(memo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList ids, notices;
    // The id compared here is not Id(): it starts with the bare file name and writes the number
    // with 17 significant digits, enough to tell any two different doubles apart. Changing its
    // form makes remembered refusals count as new.
    for (const TRefusedSetting &each : refused) {
        // As the file holds it, whatever the language of the notice.
        const QString id = each.Words.isEmpty() ? QStringLiteral("%1 [%2] %3=%4")
                                                      .arg(QFileInfo(each.File).fileName(), each.Section, each.Key,
                                                           QString::number(each.Value, 'g', 17))
                                                : each.Words;
        if (ids.contains(id))
            continue;
        // Recorded even when it was named before; otherwise the rewritten memo would lose it and
        // the next reading would name it again.
        ids << id;
        if (!named.contains(id))
            notices << RefusedSettingNotice(each);
    }
    // The order counts too: the same refusals in another order rewrite the memo but give no
    // notice.
    if (ids != named) {
        // Not being able to remember only means the notice comes again.
        QDir().mkpath(QFileInfo(memoFile).absolutePath());
        // The text goes to a temporary file that replaces the memo only at commit, so a failed
        // write leaves the old memo in place.
        QSaveFile memo(memoFile);
        if (memo.open(QIODevice::WriteOnly | QIODevice::Text)) {
            memo.write(ids.join(QLatin1Char('\n')).toUtf8());
            memo.commit();
        }
    }
    return notices;
}
