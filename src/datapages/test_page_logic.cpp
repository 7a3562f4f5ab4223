/*
 * Decides what the test page shows and what a new unit does to the model, without touching a
 * widget. The layout and the combo lists follow from the kind of test and the kind of combo; the
 * text functions pair up, so that a shown value can be read back. ChangeTestUnit is the one
 * function here that changes anything: it writes to the test and the project's wells and returns
 * what the page has to show again.
 */
#include "datapages/test_page_logic.h"

#include "platform/typed_limits.h"

#include <cmath>

#include "analysis/lugeon_test.h"
#include "analysis/test_obj.h"
#include "model/format_float.h"
#include "model/project.h"

namespace {

// Day 0 of the day count that a TDateTime holds.
const QDate DayZero(1899, 12, 30);
constexpr double MsecsPerDay = 86400000.0;

// The check for the illegal family matters: two unknown units would otherwise count as relatives,
// both having that same family.
bool SameFamily(TConvType a, TConvType b)
{
    return ConvTypeToFamily(a) != CIllegalConvFamily && ConvTypeToFamily(a) == ConvTypeToFamily(b);
}

} // namespace

// Length and volume offer a chosen few units, time its four, and the others every unit of their
// family. A value outside the enumeration gives an empty list.
QList<TConvType> UnitComboItems(TUnitCombo combo)
{
    using namespace Units;
    switch (combo) {
    case TUnitCombo::LengthMap:
    case TUnitCombo::Length:
        return {m, cm, mm, ft, in, yd};
    case TUnitCombo::Time:
        return {s, min, h, d};
    case TUnitCombo::Volume:
        return {m3, l, ft3, USgal, UKgal};
    case TUnitCombo::Discharge:
        return ConvTypesOfFamily(UnitFamilies::Flow);
    case TUnitCombo::Trans:
        return ConvTypesOfFamily(UnitFamilies::Transmissivity);
    case TUnitCombo::Pressure:
        return ConvTypesOfFamily(UnitFamilies::Pressure);
    case TUnitCombo::Conduc:
    case TUnitCombo::Conduc2:
        return ConvTypesOfFamily(UnitFamilies::Conductivity);
    }
    return {};
}

// The kind of test is found by its class. Each flag is either L or its opposite, so a Lugeon test
// and any other test never share one of these groups.
TTestPageLayout TestPageLayout(const TTest &test)
{
    const bool L = dynamic_cast<const TLugeonTest *>(&test) != nullptr;
    TTestPageLayout l;
    l.Lugeon = L;
    l.Time = l.Aquifer = l.Trans = !L;
    l.LugeonGeometry = l.FlowMeterType = l.Lithology = l.SetAsDefaultUnits = l.Conduc = L;
    return l;
}

QString ThicknessText(double thickness)
{
    return std::isnan(thickness) || thickness <= 0 ? QString() : FloatToStr(thickness);
}

QString BEText(double be)
{
    return std::isnan(be) ? QString() : FloatToStr(be);
}

// With a current value of 5, an empty text gives NaN, \"7\" gives 7 and \"abc\" leaves 5.
double ReadNumericEdit(const QString &text, double current)
{
    if (text.isEmpty())
        return std::nan("");
    double value = 0;
    return TryStrToFloat(text, value) && UsableTypedNumber(value) ? value : current;
}

// Truncation goes towards zero, so -1.25 belongs to day -1, 1899-12-29. A value that is not finite
// gives day zero.
QDate DateOfDateTime(TDateTime value)
{
    return std::isfinite(value) ? DayZero.addDays(static_cast<qint64>(std::trunc(value))) : DayZero;
}

// For -1.25 the fraction is 0.25, which is 06:00. The limit of one millisecond below a full day is
// needed because addMSecs wraps at midnight: a fraction rounded up to 24 h would show 00:00 of the
// same date.
QTime TimeOfDateTime(TDateTime value)
{
    if (!std::isfinite(value))
        return QTime(0, 0);
    // The time of day is the fraction's size, also before the day zero.
    const double fraction = std::fabs(value - std::trunc(value));
    return QTime(0, 0).addMSecs(static_cast<int>(std::min(std::nearbyint(fraction * MsecsPerDay), MsecsPerDay - 1)));
}

// The inverse of the two functions above. Before day zero the time is subtracted, so day -1 at
// 06:00 becomes -1.25 and not -0.75. An invalid time counts as midnight.
TDateTime DateTimeOf(const QDate &date, const QTime &time)
{
    const double days = static_cast<double>(DayZero.daysTo(date));
    const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / MsecsPerDay : 0;
    return days < 0 ? days - fraction : days + fraction;
}

// In each case the new unit is checked before anything is written. The wells belong to the
// project, so rescaling them goes through the project and not through the test.
TUnitChange ChangeTestUnit(TProject &project, TTest &test, TUnitCombo combo, TConvType newUnit, bool convert)
{
    TUnitChange result;
    auto *lugeon = dynamic_cast<TLugeonTest *>(&test);
    // The size of one new unit in old units, by which the wells are
    // rescaled when the shown numbers are to stay.
    auto factor = [newUnit](TConvType old) { return Convert(1, newUnit, old); };
    switch (combo) {
    case TUnitCombo::LengthMap:
        if (!SameFamily(newUnit, test.Unit_LMap()))
            return result;
        // Must run before SetUnit_LMap, since the factor needs the old unit. From m to cm it is
        // 0.01: a well shown at 12 m is then stored as 0.12 m and shown as 12 cm.
        if (!convert)
            project.ChangeLengthMapUnit(factor(test.Unit_LMap()));
        test.SetUnit_LMap(newUnit);
        result.RebuildWells = true;
        break;
    case TUnitCombo::Length:
        if (!SameFamily(newUnit, test.Unit_L()))
            return result;
        if (convert) {
            test.ConvertLength(newUnit);
            result.ThicknessShown = !std::isnan(test.Thickness());
        } else {
            // The same order as for the map unit: the wells are rescaled while the test still
            // names the old unit.
            project.ChangeLengthUnit(factor(test.Unit_L()));
            test.SetUnit_L(newUnit);
        }
        result.RebuildWells = true;
        break;
    case TUnitCombo::Time:
        if (SameFamily(newUnit, test.Unit_T()))
            convert ? test.ConvertTime(newUnit) : test.SetUnit_T(newUnit);
        break;
    case TUnitCombo::Pressure:
        if (SameFamily(newUnit, test.Unit_P()))
            convert ? test.ConvertPressure(newUnit) : test.SetUnit_P(newUnit);
        break;
    case TUnitCombo::Discharge:
        if (SameFamily(newUnit, test.Unit_Dis()))
            convert ? test.ConvertDischarge(newUnit) : test.SetUnit_Dis(newUnit);
        break;
    case TUnitCombo::Trans:
        if (SameFamily(newUnit, test.Unit_Tra()))
            convert ? test.ConvertTransmissivity(newUnit) : test.SetUnit_Tra(newUnit);
        break;
    case TUnitCombo::Volume:
        if (lugeon && SameFamily(newUnit, lugeon->Unit_Vol()))
            convert ? lugeon->ConvertVolume(newUnit) : lugeon->SetUnit_Vol(newUnit);
        break;
    // These two units name results and no stored readings, so convert plays no part and the new
    // unit only has to be a conductivity.
    case TUnitCombo::Conduc:
        if (lugeon && ConvTypeToFamily(newUnit) == UnitFamilies::Conductivity)
            lugeon->SetUnit_Conduc(newUnit);
        break;
    case TUnitCombo::Conduc2:
        if (lugeon && ConvTypeToFamily(newUnit) == UnitFamilies::Conductivity)
            lugeon->SetUnit_Conduc2(newUnit);
        break;
    }
    return result;
}
