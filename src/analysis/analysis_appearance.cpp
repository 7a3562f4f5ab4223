/*
 * Saves the look of an analysis and its chart as a named section of an ini file, and applies such
 * a section to another analysis. A single table of keys drives both directions: every entry pairs
 * a writer with a reader, so a setting is added in one place and its ini name cannot drift between
 * saving and loading. Saving writes the whole table, while loading skips the entries that do not
 * suit the kind of analysis. Some values live in the analysis and others in the chart, so both are
 * handed to every entry. Axis limits depend on several keys together and are therefore checked
 * only after the last key is read.
 */
#include "analysis/analysis_appearance.h"

#include <QStringList>
#include <functional>
#include <string_view>
#include <utility>

#include "analysis/analysis.h"
#include "analysis/step_analyses.h"
#include "analysis/test_obj.h"
#include "chart/vx_chart.h"
#include "model/analysis_value_rules.h"
#include "model/value_rules.h"
#include "platform/numeric_guards.h"
#include "platform/ini_file.h"
#include "solutions/slug_methods.h"

namespace {

// One key of a template: how it is written from and read into the analysis
// and the chart. FullOnly keys apply only to analyses with a full template.
struct TTemplateKey {
    // The chart is not const even for writing, because the accessors shared with Read return axes
    // and fonts by non-const reference.
    std::function<void(TIniFile &, const QString &, const TAnalysis &, TVXChart &)> Write;
    // The string list collects one message per refused value; a reader with nothing to refuse
    // ignores it.
    std::function<void(const TIniFile &, const QString &, TAnalysis &, TVXChart &, QStringList &)> Read;
    // Only ReadSettings looks at this flag. SaveSettings writes the key regardless, so a section
    // has the same set of keys whichever analysis it came from.
    bool FullOnly = false;
};

// Builds a yes/no entry. The current value is passed as the fallback of the read, so a key missing
// from the section leaves the setting as it was. The lambdas capture by copy because they outlive
// this call inside the static table.
template <class Get, class Set>
TTemplateKey BoolKey(QString key, Get get, Set set, bool fullOnly = false)
{
    return {[=](TIniFile &ini, const QString &s, const TAnalysis &A, TVXChart &C) { ini.WriteBool(s, key, get(A, C)); },
            [=](const TIniFile &ini, const QString &s, TAnalysis &A, TVXChart &C, QStringList &) {
                set(A, C, ini.ReadBool(s, key, get(A, C)));
            },
            fullOnly};
}

// A whole number; with a rule, a number the rule refuses (a template is
// text anyone may edit) keeps the current value and is named in problems.
template <class Get, class Set>
TTemplateKey IntKey(QString key, Get get, Set set, std::string_view rule = {})
{
    // The captured rule is a string_view and does not own its text, so callers must pass something
    // that lives as long as the table, such as a string literal.
    return {[=](TIniFile &ini, const QString &s, const TAnalysis &A, TVXChart &C) {
                ini.WriteInteger(s, key, get(A, C));
            },
            [=](const TIniFile &ini, const QString &s, TAnalysis &A, TVXChart &C, QStringList &problems) {
                // With the key missing, value is the current setting, and it goes through the rule
                // like a number from the file.
                const int value = ini.ReadInteger(s, key, get(A, C));
                if (!rule.empty())
                    if (QString problem = ValueRuleProblem(rule, key, QString::number(value), value);
                        !problem.isEmpty()) {
                        // Returning before set keeps the current value; the loop in ReadSettings
                        // still goes on with the next key.
                        problems << problem;
                        return;
                    }
                set(A, C, value);
            },
            false};
}

// Here fullOnly has no default, so each caller has to decide whether the number applies to reduced
// templates. No rule is checked at this point; axis limits are judged at the end of ReadSettings.
template <class Get, class Set>
TTemplateKey FloatKey(QString key, Get get, Set set, bool fullOnly)
{
    return {[=](TIniFile &ini, const QString &s, const TAnalysis &A, TVXChart &C) {
                ini.WriteFloat(s, key, get(A, C));
            },
            [=](const TIniFile &ini, const QString &s, TAnalysis &A, TVXChart &C, QStringList &) {
                set(A, C, ini.ReadFloat(s, key, get(A, C)));
            },
            fullOnly};
}

template <class Get, class Set>
TTemplateKey StringKey(QString key, Get get, Set set)
{
    return {[=](TIniFile &ini, const QString &s, const TAnalysis &A, TVXChart &C) {
                ini.WriteString(s, key, get(A, C));
            },
            [=](const TIniFile &ini, const QString &s, TAnalysis &A, TVXChart &C, QStringList &) {
                set(A, C, ini.ReadString(s, key, get(A, C)));
            },
            false};
}

// The font accessor returns a reference into the chart, so reading changes the chart's own font in
// place and needs no setter. The font itself stores its parts under the given base name.
template <class Font>
TTemplateKey FontKey(QString base, Font font)
{
    return {[=](TIniFile &ini, const QString &s, const TAnalysis &, TVXChart &C) {
                font(C).WriteToIniFile(&ini, s, base);
            },
            [=](const TIniFile &ini, const QString &s, TAnalysis &, TVXChart &C, QStringList &) { font(C).ReadFromIniFile(&ini, s, base); },
            false};
}

// The keys of one axis, in file order; "Invert" only for the drawdown axis.
template <class AxisOf>
void AddAxisKeys(std::vector<TTemplateKey> &keys, const QString &p, AxisOf axis, bool withInvert)
{
    // The axis is looked up anew from the chart passed to each call. The table is shared by all
    // charts, so it must hold a way to reach an axis and never a reference to one.
    auto ax = [axis](TVXChart &C) -> TVXAxis & { return axis(C); };
    keys.push_back(FontKey(p + QLatin1String("Caption"), [ax](TVXChart &C) -> TStreamFont & { return ax(C).CaptionFont(); }));
    // The scale type and the limits, from here to Max, are marked full only: a reduced template
    // leaves the axis range of the chart alone and takes over just its styling.
    keys.push_back(BoolKey(
        p + QLatin1String("Log"), [ax](const TAnalysis &, TVXChart &C) { return ax(C).Log(); },
        [ax](TAnalysis &, TVXChart &C, bool v) { ax(C).SetLog(v); }, true));
    keys.push_back(BoolKey(
        p + QLatin1String("MinAuto"), [ax](const TAnalysis &, TVXChart &C) { return ax(C).MinAuto(); },
        [ax](TAnalysis &, TVXChart &C, bool v) { ax(C).SetMinAuto(v); }, true));
    keys.push_back(FloatKey(
        p + QLatin1String("Min"), [ax](const TAnalysis &, TVXChart &C) { return ax(C).Min(); },
        [ax](TAnalysis &, TVXChart &C, double v) { ax(C).SetMin(v); }, true));
    keys.push_back(BoolKey(
        p + QLatin1String("MaxAuto"), [ax](const TAnalysis &, TVXChart &C) { return ax(C).MaxAuto(); },
        [ax](TAnalysis &, TVXChart &C, bool v) { ax(C).SetMaxAuto(v); }, true));
    keys.push_back(FloatKey(
        p + QLatin1String("Max"), [ax](const TAnalysis &, TVXChart &C) { return ax(C).Max(); },
        [ax](TAnalysis &, TVXChart &C, double v) { ax(C).SetMax(v); }, true));
    keys.push_back(BoolKey(
        p + QLatin1String("ShowLabels"), [ax](const TAnalysis &, TVXChart &C) { return ax(C).ShowLabels(); },
        [ax](TAnalysis &, TVXChart &C, bool v) { ax(C).SetShowLabels(v); }));
    keys.push_back(FontKey(p + QLatin1String("Font"), [ax](TVXChart &C) -> TStreamFont & { return ax(C).Font(); }));
    keys.push_back(StringKey(
        p + QLatin1String("LabelFormat"), [ax](const TAnalysis &, TVXChart &C) { return ax(C).LabelFormat(); },
        [ax](TAnalysis &, TVXChart &C, const QString &v) { ax(C).SetLabelFormat(v); }));
    keys.push_back(IntKey(
        p + QLatin1String("Segments"), [ax](const TAnalysis &, TVXChart &C) { return int(ax(C).SegmentCount()); },
        [ax](TAnalysis &, TVXChart &C, int v) { ax(C).SetSegmentCount(v); }, "chart.axisSegments"));
    keys.push_back(BoolKey(
        p + QLatin1String("MainGrid"), [ax](const TAnalysis &, TVXChart &C) { return ax(C).MainGrid(); },
        [ax](TAnalysis &, TVXChart &C, bool v) { ax(C).SetMainGrid(v); }));
    if (withInvert)
        keys.push_back(BoolKey(
            p + QLatin1String("Invert"), [ax](const TAnalysis &, TVXChart &C) { return ax(C).Invert(); },
            [ax](TAnalysis &, TVXChart &C, bool v) { ax(C).SetInvert(v); }));
}

// Every key of a template, in the order of the file.
const std::vector<TTemplateKey> &TemplateKeys()
{
    // Built once, on the first call, and shared afterwards. The entries hold no analysis or chart,
    // which is what makes sharing possible.
    static const std::vector<TTemplateKey> keys = [] {
        std::vector<TTemplateKey> k;
        using A_ = const TAnalysis &;
        using C_ = TVXChart &;
        // Turns a getter and setter pair of member pointers into an entry. The reference to k is
        // used only while the table is built; the stored lambdas copy the member pointers instead.
        auto analysisBool = [&k](const char *key, bool (TAnalysis::*get)() const, void (TAnalysis::*set)(bool), bool full) {
            k.push_back(BoolKey(
                QLatin1String(key), [get](A_ A, C_) { return (A.*get)(); },
                [set](TAnalysis &A, C_, bool v) { (A.*set)(v); }, full));
        };
        // Showing the data applies to every analysis, whereas the type curve and the derivatives
        // below are read only for a full template.
        analysisBool("ViewData", &TAnalysis::ViewData, &TAnalysis::SetViewData, false);
        analysisBool("ViewTypecurve", &TAnalysis::ViewTypecurve, &TAnalysis::SetViewTypecurve, true);
        analysisBool("ViewDataDerivation", &TAnalysis::ViewDataDerivation, &TAnalysis::SetViewDataDerivation, true);
        analysisBool("ViewTypecurveDerivation", &TAnalysis::ViewTypecurveDerivation,
                     &TAnalysis::SetViewTypecurveDerivation, true);
        auto chartInt = [&k](const char *key, std::int32_t (TVXChart::*get)() const, void (TVXChart::*set)(std::int32_t),
                             std::string_view rule = {}) {
            k.push_back(IntKey(
                QLatin1String(key), [get](A_, C_ C) { return int((C.*get)()); },
                [set](TAnalysis &, C_ C, int v) { (C.*set)(v); }, rule));
        };
        auto chartBool = [&k](const char *key, bool (TVXChart::*get)() const, void (TVXChart::*set)(bool)) {
            k.push_back(BoolKey(
                QLatin1String(key), [get](A_, C_ C) { return (C.*get)(); }, [set](TAnalysis &, C_ C, bool v) { (C.*set)(v); }));
        };
        chartInt("ChartWidth", &TVXChart::ChartWidth, &TVXChart::SetChartWidth, "chart.size");
        chartBool("ChartWidthAuto", &TVXChart::ChartWidthAuto, &TVXChart::SetChartWidthAuto);
        chartInt("ChartHeight", &TVXChart::ChartHeight, &TVXChart::SetChartHeight, "chart.size");
        chartBool("ChartHeightAuto", &TVXChart::ChartHeightAuto, &TVXChart::SetChartHeightAuto);
        chartInt("ChartMarginLeft", &TVXChart::MarginLeft, &TVXChart::SetMarginLeft, "chart.margin");
        chartInt("ChartMarginTop", &TVXChart::MarginTop, &TVXChart::SetMarginTop, "chart.margin");
        chartInt("ChartMarginRight", &TVXChart::MarginRight, &TVXChart::SetMarginRight, "chart.margin");
        chartInt("ChartMarginBottom", &TVXChart::MarginBottom, &TVXChart::SetMarginBottom, "chart.margin");
        // No rule is given, so a number outside the anchors is dropped by the setter without a
        // message in problems.
        k.push_back(IntKey(
            QStringLiteral("ChartLegendPosition"), [](A_, C_ C) { return int(C.LegendPosition()); },
            [](TAnalysis &, C_ C, int v) {
                // Only the four anchors exist; another number keeps the position.
                if (v >= akLeft && v <= akBottom)
                    C.SetLegendPosition(static_cast<TAnchorKind>(v));
            }));
        chartBool("ChartLegendVisible", &TVXChart::LegendVisible, &TVXChart::SetLegendVisible);
        k.push_back(FontKey(QStringLiteral("LegendFont"), [](C_ C) -> TStreamFont & { return C.LegendFont(); }));
        k.push_back(IntKey(
            QStringLiteral("MarkerSize"), [](A_ A, C_) { return A.MarkerSize(); },
            [](TAnalysis &A, C_, int v) { A.SetMarkerSize(v); }, "chart.markerSize"));
        k.push_back(IntKey(
            QStringLiteral("LineWidth"), [](A_ A, C_) { return A.LineWidth(); },
            [](TAnalysis &A, C_, int v) { A.SetLineWidth(v); }, "chart.lineWidth"));
        // The caption text belongs to the analysis, while its font and the rest of the axis belong
        // to the chart, so it is listed apart from AddAxisKeys.
        k.push_back(StringKey(
            QStringLiteral("LeftAxisCaption"), [](A_ A, C_) { return A.LeftAxisText(); },
            [](TAnalysis &A, C_, const QString &v) { A.SetLeftAxisText(v); }));
        AddAxisKeys(k, QStringLiteral("LeftAxis"), [](C_ C) -> TVXAxis & { return C.LeftAxis(); }, true);
        k.push_back(StringKey(
            QStringLiteral("TopAxisCaption"), [](A_ A, C_) { return A.TopAxisText(); },
            [](TAnalysis &A, C_, const QString &v) { A.SetTopAxisText(v); }));
        AddAxisKeys(k, QStringLiteral("TopAxis"), [](C_ C) -> TVXAxis & { return C.TopAxis(); }, false);
        return k;
    }();
    return keys;
}

} // namespace

TAnalysisAppearance::TAnalysisAppearance(QString AFilename) : fFilename(std::move(AFilename)) {}

// Each section is one template, so the section names are the template names. The list is a
// snapshot: saving or deleting does not refresh it, and this has to be called again.
void TAnalysisAppearance::GetSettingsNames()
{
    const TIniFile ini(fFilename);
    FSettingName = ini.ReadSections();
}

bool TAnalysisAppearance::SaveSettings(const QString &SettingsName, const TAnalysis *A, TVXChart *C) const
{
    // The name is checked before the file is touched, so a refused name cannot erase or alter a
    // section.
    if (!A || !C || !TIniFile::ValidSectionName(SettingsName))
        return false;
    TIniFile ini(fFilename);
    // Saving under an existing name replaces that template; erasing first keeps keys that the
    // table no longer writes from lingering in the section.
    ini.EraseSection(SettingsName);
    for (const TTemplateKey &key : TemplateKeys())
        key.Write(ini, SettingsName, *A, *C);
    ini.UpdateFile();
    return true;
}

// Returns false, leaving problems untouched, when an object is null or the section does not exist.
// Refused values do not make it fail: the other keys are applied and the result is still true, so
// a caller who cares must look at problems.
bool TAnalysisAppearance::ReadSettings(const QString &SettingsName, TAnalysis *A, TVXChart *C,
                                       QStringList *problems) const
{
    QStringList refused;
    if (!A || !C)
        return false;
    const TIniFile ini(fFilename);
    if (!ini.SectionExists(SettingsName))
        return false;
    const bool full = IsFullTemplate(A);
    for (const TTemplateKey &key : TemplateKeys())
        if (full || !key.FullOnly)
            key.Read(ini, SettingsName, *A, *C, refused);
    // Replaces the caller's list instead of adding to it, so an empty list means that no value was
    // refused.
    if (problems)
        *problems = refused;
    // A template file is text anyone may edit: limits it gives that an axis
    // cannot draw (a limit not above 0 on a logarithmic axis, a minimum not
    // below the maximum) are worked out by the chart instead.
    for (TVXAxis *axis : {static_cast<TVXAxis *>(&C->LeftAxis()), static_cast<TVXAxis *>(&C->TopAxis())}) {
        // NaN stands for a limit that the chart works out itself, so a leftover number of an
        // automatic limit is not judged.
        const double min = axis->MinAuto() ? NaN : axis->Min();
        const double max = axis->MaxAuto() ? NaN : axis->Max();
        // Both limits become automatic even if only one is at fault. For example, a fixed minimum
        // of 10 with a fixed maximum of 5 makes the check return a text, and the axis then scales
        // itself. Nothing is added to problems for this.
        if (!AxisLimitsProblem(axis->Log(), axis->MinAuto(), min, axis->MaxAuto(), max, {}, {}, {}, {}).isEmpty()) {
            axis->SetMinAuto(true);
            axis->SetMaxAuto(true);
        }
    }
    return true;
}

// A name that is not in the file counts as deleted, and the file is then not rewritten.
bool TAnalysisAppearance::DeleteSetting(const QString &SettingsName) const
{
    TIniFile ini(fFilename);
    if (!ini.SectionExists(SettingsName))
        return true;
    ini.EraseSection(SettingsName);
    ini.UpdateFile();
    return !ini.SectionExists(SettingsName);
}

// Decides whether the full-only keys apply. A must not be null; ReadSettings checks that first.
// For a slug test only TCooperSlug qualifies, so a missing method gives false.
bool TAnalysisAppearance::IsFullTemplate(const TAnalysis *A)
{
    const TMethod *M = A->Method();
    if (A->Test() && A->Test()->IsSlugtest())
        return dynamic_cast<const TCooperSlug *>(M) != nullptr;
    // Outside slug tests the logic is reversed: everything is full except the listed kinds. An
    // analysis without a method can therefore still be full, since a dynamic_cast of null gives
    // null.
    return !A->IsLegacy() && !dynamic_cast<const TSpecCap *>(A) && !dynamic_cast<const THvorslev *>(M) &&
           !dynamic_cast<const TBouwerRice *>(M);
}
