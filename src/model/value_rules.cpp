#include "model/value_rules.h"

#include <QCoreApplication>
#include <cmath>

#include "model/format_float.h"
#include "model/project.h"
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

std::vector<TValueRule> MakeRules()
{
    std::vector<TValueRule> rules;
    // A bore's dip from the vertical: a bore that turns past the horizontal
    // would give the Lugeon section negative vertical depths.
    rules.push_back({"well.dip", {0, 90, true, false}, EachWell([](const TWell &w) { return w.Dip(); })});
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
