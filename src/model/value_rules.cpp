#include "model/value_rules.h"

#include <QCoreApplication>
#include <cmath>

#include "analysis/lugeon_test.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/units.h"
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

// Visits a length of every Lugeon test in metres (get gives it in the
// test's length unit), with the relation it breaks.
template <typename Get>
auto EachLugeonTest(Get get, std::function<QString(const TLugeonTest &)> relation = {})
{
    return [get, relation](const TProject &project, const TValueVisitor &visit) {
        for (TObject *item : project)
            if (const auto *test = dynamic_cast<const TLugeonTest *>(item))
                visit(test->Name(), Convert(get(*test), test->Unit_L(), Units::m),
                      relation ? relation(*test) : QString());
    };
}

std::vector<TValueRule> MakeRules()
{
    std::vector<TValueRule> rules;
    // The first well and the first Lugeon test, for planting a value.
    const auto firstWell = [](TProject &project) { return project.Wells()->Count() > 0 ? project.Well(0) : nullptr; };
    const auto plantWell = [firstWell](void (TWell::*setter)(double)) {
        return [firstWell, setter](TProject &project, double value) {
            TWell *well = firstWell(project);
            if (well)
                (well->*setter)(value);
            return well != nullptr;
        };
    };
    const auto firstLugeonTest = [](TProject &project) -> TLugeonTest * {
        for (TObject *item : project)
            if (auto *test = dynamic_cast<TLugeonTest *>(item))
                return test;
        return nullptr;
    };
    const auto plantLugeon = [firstLugeonTest](std::function<void(TLugeonTest &, double)> set) {
        return [firstLugeonTest, set](TProject &project, double metres) {
            TLugeonTest *test = firstLugeonTest(project);
            if (test)
                set(*test, Convert(metres, Units::m, test->Unit_L()));
            return test != nullptr;
        };
    };
    // A bore's dip from the vertical: a bore that turns past the horizontal
    // would give the Lugeon section negative vertical depths.
    rules.push_back({"well.dip", {0, 90, true, false}, EachWell([](const TWell &w) { return w.Dip(); }),
                     plantWell(&TWell::SetDip)});

    // Wells and Lugeon tests: the construction of a well, and the geometry
    // a Lugeon test computes its results from.
    // A well's construction lengths hold 0 where none is given (the wells
    // grid shows them empty): 0 is visited as a missing value.
    const auto given = [](double metres) { return metres == 0 ? std::numeric_limits<double>::quiet_NaN() : metres; };
    rules.push_back({"well.screenRadius", TValueRange::Positive(),
                     EachWell([given](const TWell &w) { return given(w.ScreenRadius()); }), plantWell(&TWell::SetScreenRadius)});
    rules.push_back({"well.screenLength", TValueRange::Positive(),
                     EachWell([given](const TWell &w) { return given(w.ScreenLength()); }), plantWell(&TWell::SetScreenLength)});
    rules.push_back({"well.casingRadius", TValueRange::Positive(),
                     EachWell([given](const TWell &w) { return given(w.CasingRadius()); }), plantWell(&TWell::SetCasingRadius)});
    rules.push_back({"well.boreholeRadius", TValueRange::Positive(),
                     EachWell([given](const TWell &w) { return given(w.BoringRadius()); }), plantWell(&TWell::SetBoringRadius)});
    // b, from the top of the aquifer to the bottom of the screen, may be 0.
    rules.push_back({"well.bValue", TValueRange::NotNegative(), EachWell([](const TWell &w) { return w.BValue(); }),
                     plantWell(&TWell::SetBValue)});
    // The porosity of the gravel pack as a fraction (the grid shows percent).
    rules.push_back({"well.gravelPorosity", TValueRange::Between(0, 1),
                     EachWell([](const TWell &w) { return w.GravelPorosity(); }), plantWell(&TWell::SetGravelPorosity)});
    // A Lugeon test's lengths in use, in metres: the interval is longer than
    // 0, both radii are greater than 0, and the radius of the test section
    // lies inside the radius of influence (the conductivity takes the
    // logarithm of their ratio).
    rules.push_back({"lugeon.intervalLength", TValueRange::Positive(),
                     EachLugeonTest([](const TLugeonTest &t) { return t.Geometry().IntervalLength; }),
                     plantLugeon([](TLugeonTest &t, double v) { t.SetIntervalBottom(t.IntervalTop() + v); })});
    rules.push_back({"lugeon.sectionRadius", TValueRange::Positive(),
                     EachLugeonTest(
                         [](const TLugeonTest &t) { return t.Geometry().SectionRadius; },
                         [](const TLugeonTest &t) {
                             const TLugeonTest::TGeometry g = t.Geometry();
                             return TLugeonTest::GeometryFaults(g) & TLugeonTest::gfSectionNotInside
                                        ? t.GeometryProblem({std::numeric_limits<double>::quiet_NaN(), g.SectionRadius,
                                                             g.RadiusOfInfluence})
                                        : QString();
                         }),
                     plantLugeon([](TLugeonTest &t, double v) {
                         t.SetUseBoreholeRadius(false);
                         t.SetRadiusTestSection(v);
                     })});
    rules.push_back({"lugeon.radiusOfInfluence", TValueRange::Positive(),
                     EachLugeonTest([](const TLugeonTest &t) { return t.Geometry().RadiusOfInfluence; }),
                     plantLugeon([](TLugeonTest &t, double v) {
                         t.SetUseLAsRadius(false);
                         t.SetRadiusOfInfluence(v);
                     })});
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
