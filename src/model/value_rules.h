#pragma once
// The rules of the values a user sets. Each value has one rule, held here
// with the model: its range in the units the model holds (SI), and where it
// has one, its relation to other values of the project. Every path that
// sets the value (a typed field, a grid cell, a paste, a dialog, a radio
// button, a link that adds a row, a project file opened) asks the same
// rule, so a path added later cannot take what another path refuses; the
// widgets only show the refusal.
//
// ValueRuleViolations walks every value the project holds against its
// rule: after any act of the user it is empty. A project file that holds a
// value outside its rule still loads as it did; what cannot be computed
// from such a value shows blank with the reason.
#include <QString>
#include <QStringList>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

class TProject;
class TTest;
class TTimeWaterlevel;

// A range of numbers; an infinite bound is open. NaN, a missing value,
// lies inside every range.
struct TValueRange {
    double Min = -std::numeric_limits<double>::infinity();
    double Max = std::numeric_limits<double>::infinity();
    bool MinIncluded = true; // false: the value must be greater than Min
    bool MaxIncluded = true; // false: the value must be less than Max

    static TValueRange Positive() { return {0, std::numeric_limits<double>::infinity(), false, true}; }
    static TValueRange NotNegative() { return {0, std::numeric_limits<double>::infinity(), true, true}; }
    static TValueRange Between(double min, double max) { return {min, max, true, true}; }
    static TValueRange Above(double min) { return {min, std::numeric_limits<double>::infinity(), false, true}; }
    static TValueRange Below(double max) { return {-std::numeric_limits<double>::infinity(), max, true, false}; }
    bool Contains(double value) const;
};

// The range as the messages word it, e.g. "between 1 and 30", "greater than 0".
QString RangeText(const TValueRange &range);
// The message that refuses the number `text` (read as `value`) set into the
// field `field` when it lies outside `range`; empty when it lies inside.
QString RangeProblem(const QString &field, const QString &text, double value, const TValueRange &range);

// Calls back with one value the project holds: where it is held (a well's
// or test's name, a row), the value in the rule's units, and why it breaks
// its relation to other values (empty when it keeps them).
using TValueVisitor = std::function<void(const QString &where, double value, const QString &relationProblem)>;

struct TValueRule {
    // A stable key of the value, e.g. "well.dip".
    std::string_view Id;
    // The value's range in the units the model holds.
    TValueRange Range;
    // Visits every value of this kind that the project holds.
    std::function<void(const TProject &, const TValueVisitor &)> Each;
    // For tests that plant a value outside the rule, as a damaged or hand-
    // made file may hold one: sets the value (in the rule's units) of the
    // first holder of this kind in the project; false when it has none.
    std::function<bool(TProject &, double)> Plant = {};
};

// The table of rules.
const std::vector<TValueRule> &ValueRules();
// The rule of the value `id`; it must exist.
const TValueRule &ValueRule(std::string_view id);
// Why `value` cannot be held by the value `id`, set through the field
// `field` as `text`: empty when its range holds it.
QString ValueRuleProblem(std::string_view id, const QString &field, const QString &text, double value);
// Why a slug test cannot hold the water level at t=0 `levelAtStart` with
// the static level `staticLevel` (both as the test holds them), set through
// the field `field` as `text`: a slug changes the level, and every model
// scales by that change. Empty when the two differ or one is missing.
QString SlugStartLevelProblem(const QString &field, const QString &text, double levelAtStart, double staticLevel);
// The least and the greatest time other than 0 of the times a correction
// applies to (a correction is 0 at t = 0 by its definition); NaN without
// such a time.
struct TCorrectionTimes {
    double First = std::numeric_limits<double>::quiet_NaN();
    double Last = std::numeric_limits<double>::quiet_NaN();
    // The data hold the time 0 (which the span leaves out).
    bool AtZero = false;
    // Every time added but NaN, 0 among them, in the order added.
    std::vector<double> Times;
    // Widens the span by the time t (0 and NaN leave it; 0 sets AtZero).
    void Add(double t);
    bool Empty() const { return !(First <= Last); }
};
// The times of the series `series` (own) and of every water-level series of
// the test (all), for a correction of the test.
void CorrectionTimesOf(const TTest &test, const TTimeWaterlevel *series, TCorrectionTimes &own,
                       TCorrectionTimes &all);
// Why the logarithmic correction A·log10(B + C·t) cannot apply at the data's
// times `times` (in the unit `timeUnit`): B + C·t must be greater than 0 at
// each of them. The message names the field `field` (the coefficient to
// change) and the times where the logarithm has no value. Empty when B + C·t
// is greater than 0 over the times, when a coefficient is missing, or when
// there are no times.
QString LogCorrectionProblem(const QString &field, double B, double C, const TCorrectionTimes &times,
                             const QString &timeUnit);
// Why the periodic correction A·(sin(B + C·t))^D cannot apply at the data's
// times `times` (the time 0 among them where the data hold it, since the
// formula is not 0 there), in the unit `timeUnit`: with a negative D (the
// whole number the correction uses) the power divides by sin(B + C·t),
// which must not be 0 at any reading of the data, nor at the time 0, whose
// value every corrected drawdown is counted from. The message names the
// field `field` (D, the coefficient to change) and the time where the sine
// is 0 (the time 0 first). Empty when D is 0 or more, when a coefficient is
// missing, or when there are no times.
QString PeriodicCorrectionProblem(const QString &field, double B, double C, double D, const TCorrectionTimes &times,
                                  const QString &timeUnit);
// Why the value `value` of a method parameter `shortName` lies outside its
// own range `min` to `max`; empty when it lies inside (or is missing).
QString ParamOutsideRangeProblem(const QString &shortName, double value, double min, double max);
// A key of the settings file that holds a number, and the rule of its value.
struct TSettingsKeyRule {
    std::string_view Section;
    std::string_view Key;
    std::string_view Rule;
};
// Every number key the program reads from its settings files.
const std::vector<TSettingsKeyRule> &SettingsKeyRules();
// The rule of the number key `key` of `section`; nullptr when it has none.
const TValueRule *SettingsKeyRule(const QString &section, const QString &key);
// Why the settings file's `value` of the key cannot be used (the key and
// value named, with the range); empty when its rule holds it or it has
// none.
QString SettingsKeyProblem(const QString &section, const QString &key, double value);

// Every value the project holds that breaks its rule, as the user is told
// of it where it is used: where it is held, the field that sets it, the
// value and its range in the unit the field shows, or the relation it
// breaks. Only the rules `ids` are asked; every rule of a project value
// when `ids` is empty. A file may bring such a value: it is kept as it was
// read, so that saving writes back what was read.
QStringList StoredValueProblems(const TProject &project, const std::vector<std::string_view> &ids = {});
// The rules of the values a site map's contours and colour shading are
// drawn from: their levels, and with the hydraulic head the regional flow.
// (A time of the drawdown at or before the start of pumping gives no
// drawdown, which the map's note says already.)
std::vector<std::string_view> ContourValueRules(bool withRegionalFlow);
// The status list's line of a problem StoredValueProblems gives.
QString StoredValueStatusLine(const QString &problem);

// Every value the project holds that breaks its rule, one line each
// ("well.dip at Well 2: 200 is out of range ..."); empty when all keep them.
QStringList ValueRuleViolations(const TProject &project);
