#include "model/value_rules.h"

#include <QCoreApplication>
#include <cmath>

#include "analysis/analysis.h"
#include "analysis/analysis_settings.h"
#include "analysis/pumptest.h"
#include "analysis/slugtest.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/water_level.h"
#include "model/well.h"

bool TValueRange::Contains(double value) const
{
    if (std::isnan(value))
        return true;
    const bool aboveMin = MinIncluded ? value >= Min : value > Min;
    const bool belowMax = MaxIncluded ? value <= Max : value < Max;
    return aboveMin && belowMax;
}

QString RangeText(const TValueRange &range)
{
    const QString min = FloatToStr(range.Min);
    const QString max = FloatToStr(range.Max);
    const bool hasMin = !std::isinf(range.Min);
    const bool hasMax = !std::isinf(range.Max);
    if (hasMin && hasMax && range.MinIncluded && range.MaxIncluded)
        return QCoreApplication::translate("TypedNumber", "between %1 and %2").arg(min, max);
    QStringList parts;
    if (hasMin)
        parts << (range.MinIncluded ? QCoreApplication::translate("TypedNumber", "at least %1")
                                    : QCoreApplication::translate("TypedNumber", "greater than %1"))
                     .arg(min);
    if (hasMax)
        parts << (range.MaxIncluded ? QCoreApplication::translate("TypedNumber", "at most %1")
                                    : QCoreApplication::translate("TypedNumber", "less than %1"))
                     .arg(max);
    return parts.join(QCoreApplication::translate("TypedNumber", " and "));
}

QString RangeProblem(const QString &field, const QString &text, double value, const TValueRange &range)
{
    if (range.Contains(value))
        return {};
    return QCoreApplication::translate("TypedNumber", "%1: %2 is out of range; the value must be %3.")
        .arg(field, text.trimmed(), RangeText(range));
}

namespace {

// Visits a value of every well.
template <typename Get>
auto EachWell(Get get)
{
    return [get](const TProject &project, const TValueVisitor &visit) {
        for (int i = 0; i < project.Wells()->Count(); ++i)
            if (const TWell *well = project.Well(i))
                visit(well->Name(), get(*well), QString());
    };
}

// Visits every test of the project of the kind T.
template <typename T, typename Visit>
void EachTest(const TProject &project, Visit visit)
{
    for (int i = 0; i < project.Count(); ++i)
        if (auto *test = dynamic_cast<T *>(project.Test(i)))
            visit(*test);
}

// The slug test's relation between its level at t = 0 and its static level,
// as the violations list words it.
QString SlugStartRelation(const TSlugtest &test)
{
    const TTimeWaterlevel *series = test.Waterlevel();
    if (!series || SlugStartLevelProblem({}, {}, test.WLt0(), series->StaticWaterlevel()).isEmpty())
        return {};
    return QStringLiteral("the water level at t=0 equals the static water level");
}

std::vector<TValueRule> MakeRules()
{
    std::vector<TValueRule> rules;
    // A bore's dip from the vertical: a bore that turns past the horizontal
    // would give the Lugeon section negative vertical depths.
    rules.push_back({"well.dip", {0, 90, true, false}, EachWell([](const TWell &w) { return w.Dip(); })});

    // Step and slug tests, and the site map.
    // The discharge of a discharge - water level pair: the well losses
    // divide the drawdown by it, so a pair is a step of pumping (a pause has
    // no specific drawdown).
    rules.push_back({"discharge.pairs.rate", TValueRange::Positive(), [](const TProject &p, const TValueVisitor &visit) {
                         EachTest<TPumptest>(p, [&](const TPumptest &test) {
                             const TDatalist *pairs = test.DischargeWaterlevel();
                             for (int i = 0; pairs && i < pairs->Count(); ++i)
                                 if (const auto *point = pairs->ItemAs<TDatapoint>(i))
                                     visit(test.Name(), point->X(), QString());
                         });
                     }});
    // A step's interval and point count of the step-test extrapolation: the
    // interval is a time after the step's start, the line needs two points.
    rules.push_back({"extrapolation.interval", TValueRange::Positive(),
                     [](const TProject &p, const TValueVisitor &visit) {
                         EachTest<TPumptest>(p, [&](const TPumptest &test) {
                             const TMRVObjectlist *steps = test.QWLExtrapolate();
                             for (int i = 0; steps && i < steps->Count(); ++i)
                                 if (const auto *point = steps->ItemAs<TDatapoint>(i))
                                     visit(test.Name(), point->X(), QString());
                         });
                     }});
    rules.push_back({"extrapolation.points", TValueRange::Between(2, std::numeric_limits<int>::max()),
                     [](const TProject &p, const TValueVisitor &visit) {
                         EachTest<TPumptest>(p, [&](const TPumptest &test) {
                             const TMRVObjectlist *steps = test.QWLExtrapolate();
                             for (int i = 0; steps && i < steps->Count(); ++i)
                                 if (const auto *point = steps->ItemAs<TDatapoint>(i))
                                     visit(test.Name(), point->Y(), QString());
                         });
                     }});
    // A slug test's water level at t = 0 differs from its static level: the
    // difference is the slug's initial change, which every model scales by.
    rules.push_back({"slug.levelAtStart", TValueRange{}, [](const TProject &p, const TValueVisitor &visit) {
                         EachTest<TSlugtest>(p, [&](const TSlugtest &test) {
                             visit(test.Name(), test.WLt0(), SlugStartRelation(test));
                         });
                     }});
    // The slug volume of the sand-pack estimate.
    rules.push_back({"slug.volume", TValueRange::Positive(), [](const TProject &p, const TValueVisitor &visit) {
                         EachTest<TSlugtest>(p, [&](const TSlugtest &test) {
                             for (int i = 0; i < test.AnalysisList()->Count(); ++i)
                                 if (const TAnalysis *analysis = test.Analysis(i))
                                     if (const TBinkhorstSettings *settings = analysis->BinkhorstSettings())
                                         visit(test.Name() + QLatin1String(" / ") + analysis->Name(),
                                               settings->SlugVol(), QString());
                         });
                     }});
    // The site map's well symbol (its radius) and stream lines (their
    // width), in 0.1 mm: nothing is drawn below 0.1 mm, and beyond 10 cm
    // the symbol or line hides the map.
    rules.push_back({"map.symbolSize", TValueRange::Between(1, 1000),
                     [](const TProject &p, const TValueVisitor &visit) {
                         visit(QStringLiteral("site map"), p.MapSymbolSize(), QString());
                     }});
    rules.push_back({"map.streamlineWidth", TValueRange::Between(1, 1000),
                     [](const TProject &p, const TValueVisitor &visit) {
                         visit(QStringLiteral("site map"), p.StreamLineWidth(), QString());
                     }});
    // The zoom level of the map tiles: the levels a tile scheme addresses;
    // the tile server in force offers its own part of them.
    rules.push_back({"map.tileZoom", TValueRange::Between(0, 30), [](const TProject &p, const TValueVisitor &visit) {
                         visit(QStringLiteral("site map"), p.TilesDetailsLevel(), QString());
                     }});
    // The time of the drawdown a contour map shows, in seconds after the
    // start of pumping.
    rules.push_back({"map.contourTime", TValueRange::Positive(), [](const TProject &p, const TValueVisitor &visit) {
                         visit(QStringLiteral("contour map"), p.ContourTime(), QString());
                     }});
    return rules;
}

} // namespace

const std::vector<TValueRule> &ValueRules()
{
    static const std::vector<TValueRule> rules = MakeRules();
    return rules;
}

const TValueRule &ValueRule(std::string_view id)
{
    for (const TValueRule &rule : ValueRules())
        if (rule.Id == id)
            return rule;
    qFatal("no value rule \"%.*s\"", static_cast<int>(id.size()), id.data());
}

QString ValueRuleProblem(std::string_view id, const QString &field, const QString &text, double value)
{
    return RangeProblem(field, text, value, ValueRule(id).Range);
}

QString SlugStartLevelProblem(const QString &field, const QString &text, double levelAtStart, double staticLevel)
{
    if (std::isnan(levelAtStart) || std::isnan(staticLevel) || levelAtStart != staticLevel)
        return {};
    return QCoreApplication::translate("TypedNumber", "%1: %2 is the static water level; the water level at t=0 "
                                                      "must differ from it by the change the slug made.")
        .arg(field, text.trimmed());
}

QStringList ValueRuleViolations(const TProject &project)
{
    QStringList lines;
    for (const TValueRule &rule : ValueRules()) {
        const QString id = QString::fromLatin1(rule.Id.data(), static_cast<qsizetype>(rule.Id.size()));
        rule.Each(project, [&](const QString &where, double value, const QString &relation) {
            if (!rule.Range.Contains(value))
                lines << QStringLiteral("%1 at %2: %3 is not %4")
                             .arg(id, where, FloatToStr(value), RangeText(rule.Range));
            else if (!relation.isEmpty())
                lines << QStringLiteral("%1 at %2: %3").arg(id, where, relation);
        });
    }
    return lines;
}
