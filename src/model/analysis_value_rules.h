#pragma once
// The rules of the values of the analyses that are looked up by more than
// an id (see value_rules.h): a method parameter's limit by its short name,
// and the relation of an axis's limits.
#include <QString>

#include "model/value_rules.h"

// The numbers that lie inside both ranges.
TValueRange RangeWithin(const TValueRange &range, const TValueRange &other);

// The rule of a method parameter, found by its short name ("T", "S", "σ");
// none for a parameter without a limit of its own (a skin factor, a
// position, a count). The limits are 0, 1 or hold no unit, so they read the
// same in every unit the parameter is shown in.
const TValueRule *MethodParamRule(const QString &shortName);
// The rule a field of a method parameter names: the parameter's own limit,
// else "param.insideRange" (every parameter lies inside its own range).
std::string_view MethodParamFieldRule(const QString &shortName);

// Why an axis with these settings cannot be drawn: a manual limit not above
// 0 on a logarithmic axis, or a minimum not below the maximum. An automatic
// limit is worked out by the chart and is never refused; its value, where
// known, still bounds the manual one (NaN: not known). The fields name the
// rows in the message; with `maxChanged` an order that is wrong is blamed on
// the maximum, else on the minimum.
QString AxisLimitsProblem(bool log, bool minAuto, double min, bool maxAuto, double max, const QString &minField,
                          const QString &maxField, const QString &minText, const QString &maxText,
                          bool maxChanged = false);
