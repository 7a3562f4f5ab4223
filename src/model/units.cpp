/*
 * Keeps one table of measurement units, each tied to a family and a factor to that family's base
 * unit, and uses it to convert, name and store values. The table fills itself on first access and
 * hands out codes by counting up, so the order of registration must reproduce the constants of the
 * header. Lookups of an unknown code give answers such as NaN or false, while Convert throws. In
 * streams a unit travels as its family and unit descriptions, not as its code. The remaining
 * functions derive one unit from another or turn numbers into display text.
 */
#include "model/units.h"

#include <QtGlobal>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <vector>

#include "model/format_float.h"
#include "model/object_stream.h"
#include "platform/exceptions.h"

namespace {

// Factor multiplies a value into the family's base unit. Convert divides by the target's factor,
// so a registered factor must not be 0.
struct UnitEntry {
    TConvFamily Family = CIllegalConvFamily;
    QString Description;
    double Factor = 0;
};

// The counters get their start values before the constructor body runs, so RegisterUnitFamilies
// begins at family 1 and unit 133.
class UnitRegistry {
public:
    UnitRegistry() { RegisterUnitFamilies(); }

    std::map<TConvFamily, QString> Families;
    // Ordered by code, and codes only count up, so iteration follows registration order;
    // ConvTypesOfFamily relies on this.
    std::map<TConvType, UnitEntry> Entries;
    // Starts at 1 because 0 is CIllegalConvFamily.
    TConvFamily NextFamily = 1;
    TConvType NextUnit = 133; // the codes below belong to the platform's standard units

    TConvFamily AddFamily(const QString &description)
    {
        const TConvFamily code = NextFamily++;
        Families[code] = description;
        return code;
    }

    TConvType AddUnit(TConvFamily family, const QString &description, double factor)
    {
        const TConvType code = NextUnit++;
        Entries[code] = UnitEntry{family, description, factor};
        return code;
    }

private:
    void RegisterUnitFamilies();
};

// Registers the families and units in the order that gives the fixed codes.
// Composite factors are formed as the conversion registry forms them, with
// c(a, b) = factor(a) / factor(b), so they match to the last bit.
void UnitRegistry::RegisterUnitFamilies()
{
    const TConvFamily distance = AddFamily(QStringLiteral("Distance"));
    const TConvFamily time = AddFamily(QStringLiteral("Time"));
    // No unit here belongs to Area, but its registration takes code 3; without it Volume and each
    // later family would move down by one.
    AddFamily(QStringLiteral("Area"));
    const TConvFamily volume = AddFamily(QStringLiteral("Volume"));
    const TConvFamily pressure = AddFamily(QStringLiteral("Pressure"));
    const TConvFamily transmissivity = AddFamily(QStringLiteral("Transmissivity"));
    const TConvFamily flow = AddFamily(QStringLiteral("Flow"));
    const TConvFamily conductivity = AddFamily(QStringLiteral("Conductivity"));
    Q_ASSERT(distance == UnitFamilies::Distance && conductivity == UnitFamilies::Conductivity);

    const double inch = 0.0254;
    const double ft = 12 * inch;
    const double ft2 = ft * ft;
    const double ft3 = ft * ft * ft;
    // 231 cubic inches, which comes to 0.003785411784 m³.
    const double usGallon = 231 * inch * inch * inch;
    const double ukGallon = 0.00454609;
    auto c = [](double factorA, double factorB) { return factorA / factorB; };
    // Reciprocal factors, here about 10.764 square feet per square metre. The rows below divide by
    // them again, so 1 / cM2Ft2 may differ from ft2 in the last bit and must not be shortened to
    // it.
    const double cM2Ft2 = c(1.0, ft2);
    const double cM3Ft3 = c(1.0, ft3);
    const double cMFt = c(1.0, ft);
    const double cM3UsGal = c(1.0, usGallon);
    const double cM3UkGal = c(1.0, ukGallon);

    AddUnit(distance, QStringLiteral("mm"), 0.001);
    AddUnit(distance, QStringLiteral("cm"), 0.01);
    AddUnit(distance, QStringLiteral("m"), 1);
    AddUnit(distance, QStringLiteral("in"), inch);
    AddUnit(distance, QStringLiteral("ft"), ft);
    AddUnit(distance, QStringLiteral("yd"), 3 * ft);

    // Time counts in days, while the rates below count per second. Convert refuses to mix
    // families, so the two bases do not meet.
    AddUnit(time, QStringLiteral("s"), 1.0 / 86400);
    AddUnit(time, QStringLiteral("min"), 1.0 / 1440);
    AddUnit(time, QStringLiteral("h"), 1.0 / 24);
    AddUnit(time, QStringLiteral("d"), 1);

    AddUnit(pressure, QStringLiteral("Pa"), 1);
    AddUnit(pressure, QStringLiteral("bar"), 100000);
    AddUnit(pressure, QStringLiteral("mbar"), 100);
    AddUnit(pressure, QStringLiteral("mm Hg"), 133.322387415); // 1 mm of mercury, conventional value
    AddUnit(pressure, QStringLiteral("atm"), 101325);
    AddUnit(pressure, QStringLiteral("at"), 98066.5);

    const double ft2s = 1 / cM2Ft2;
    AddUnit(transmissivity, QStringLiteral("m²/s"), 1);
    AddUnit(transmissivity, QStringLiteral("m²/min"), 1.0 / 60);
    AddUnit(transmissivity, QStringLiteral("m²/h"), 1.0 / 3600);
    AddUnit(transmissivity, QStringLiteral("m²/d"), 1.0 / 86400);
    AddUnit(transmissivity, QStringLiteral("ft²/s"), ft2s);
    AddUnit(transmissivity, QStringLiteral("ft²/min"), ft2s / 60);
    AddUnit(transmissivity, QStringLiteral("ft²/h"), ft2s / 3600);
    AddUnit(transmissivity, QStringLiteral("ft²/d"), ft2s / 86400);
    // 3.28084 ft per m over 264.172 gallons per m³, per day: 3.28084 / 264.172 / 86400 is about
    // 1.437E-7 m²/s.
    AddUnit(transmissivity, QStringLiteral("U.S. gal/d-ft"), cMFt / cM3UsGal / 86400);
    AddUnit(transmissivity, QStringLiteral("cm²/s"), 0.0001);

    const double ft3s = 1 / cM3Ft3;
    AddUnit(flow, QStringLiteral("m³/s"), 1);
    AddUnit(flow, QStringLiteral("m³/min"), 1.0 / 60);
    AddUnit(flow, QStringLiteral("m³/h"), 1.0 / 3600);
    AddUnit(flow, QStringLiteral("m³/d"), 1.0 / 86400);
    AddUnit(flow, QStringLiteral("l/s"), 0.001);
    AddUnit(flow, QStringLiteral("ft³/s"), ft3s);
    AddUnit(flow, QStringLiteral("ft³/min"), ft3s / 60);
    AddUnit(flow, QStringLiteral("ft³/h"), ft3s / 3600);
    AddUnit(flow, QStringLiteral("ft³/d"), ft3s / 86400);
    AddUnit(flow, QStringLiteral("U.S. gal/min"), 1 / cM3UsGal / 60);
    AddUnit(flow, QStringLiteral("U.S. gal/d"), 1 / cM3UsGal / 86400);

    const double fts = 1 / cMFt;
    // Keep this list in step with the transmissivity list, row for row:
    // ConductivityUnitOfTransmissivity pairs the two by offset.
    AddUnit(conductivity, QStringLiteral("m/s"), 1);
    AddUnit(conductivity, QStringLiteral("m/min"), 1.0 / 60);
    AddUnit(conductivity, QStringLiteral("m/h"), 1.0 / 3600);
    AddUnit(conductivity, QStringLiteral("m/d"), 1.0 / 86400);
    AddUnit(conductivity, QStringLiteral("ft/s"), fts);
    AddUnit(conductivity, QStringLiteral("ft/min"), fts / 60);
    AddUnit(conductivity, QStringLiteral("ft/h"), fts / 3600);
    AddUnit(conductivity, QStringLiteral("ft/d"), fts / 86400);
    AddUnit(conductivity, QStringLiteral("U.S. gal/d-ft²"), cM2Ft2 / cM3UsGal / 86400);
    AddUnit(conductivity, QStringLiteral("cm/s"), 0.01);

    // These stand apart from the other flow units because position fixes their codes at 180 and
    // 181. Moved up to the flow list, they would shift every conductivity code.
    AddUnit(flow, QStringLiteral("U.K. gal/min"), 1 / cM3UkGal / 60);
    AddUnit(flow, QStringLiteral("U.K. gal/d"), 1 / cM3UkGal / 86400);

    AddUnit(pressure, QStringLiteral("psi"), 6894.8);

    AddUnit(volume, QStringLiteral("m³"), 1);
    AddUnit(volume, QStringLiteral("ft³"), ft3);
    AddUnit(volume, QStringLiteral("l"), 0.001);
    AddUnit(volume, QStringLiteral("U.S. gal"), usGallon);
    AddUnit(volume, QStringLiteral("U.K. gal"), ukGallon);
    // 133 plus the 55 units registered above.
    Q_ASSERT(NextUnit == 188);
}

// The registry is built on first use (thread-safe); registrations happen at
// start-up on the main thread, lookups from any thread afterwards.
UnitRegistry &Registry()
{
    static UnitRegistry registry;
    return registry;
}

// Returns null for an unregistered code, CIllegalConvType included. The pointer aims into a
// std::map node, so later registrations leave it valid, but unregistering that unit ends it.
const UnitEntry *FindEntry(TConvType unit)
{
    auto &entries = Registry().Entries;
    auto it = entries.find(unit);
    return it == entries.end() ? nullptr : &it->second;
}

} // namespace

TConvFamily RegisterConversionFamily(const QString &description) { return Registry().AddFamily(description); }

// Codes for added units continue from 188 in order of the calls, so a code is the same from run to
// run only if the calls keep their order.
TConvType RegisterConversionType(TConvFamily family, const QString &description, double factor)
{
    return Registry().AddUnit(family, description, factor);
}

// An unknown code is ignored. The erased code is not handed out again, since the counter does not
// step back.
void UnregisterConversionType(TConvType unit) { Registry().Entries.erase(unit); }

void UnregisterConversionFamily(TConvFamily family)
{
    auto &reg = Registry();
    reg.Families.erase(family);
    // The family's units go with it, so that none is left pointing at a family without a
    // description.
    std::erase_if(reg.Entries, [family](const auto &kv) { return kv.second.Family == family; });
}

double ConversionFactor(TConvType unit)
{
    const UnitEntry *e = FindEntry(unit);
    return e ? e->Factor : std::numeric_limits<double>::quiet_NaN();
}

// Two unknown units are not compatible, even when their codes are equal.
bool CompatibleConversionTypes(TConvType a, TConvType b)
{
    const UnitEntry *ea = FindEntry(a);
    const UnitEntry *eb = FindEntry(b);
    return ea && eb && ea->Family == eb->Family;
}

double Convert(double value, TConvType from, TConvType to)
{
    const UnitEntry *ef = FindEntry(from);
    const UnitEntry *et = FindEntry(to);
    // This check comes before the shortcut for equal units, so an unknown unit throws even when
    // converted to itself.
    if (!ef || !et || ef->Family != et->Family)
        throw EConvertError(QStringLiteral("Incompatible conversion types [%1, %2]")
                                .arg(ConvTypeToDescription(from), ConvTypeToDescription(to)));
    // Returns the value untouched, since multiplying and dividing by the same factor could change
    // its last bit.
    if (from == to)
        return value;
    // Through the base unit: 5 ft to in is 5 × 0.3048 / 0.0254 = 60.
    return value * ef->Factor / et->Factor;
}

TConvFamily ConvTypeToFamily(TConvType unit)
{
    const UnitEntry *e = FindEntry(unit);
    return e ? e->Family : CIllegalConvFamily;
}

QString ConvTypeToDescription(TConvType unit)
{
    const UnitEntry *e = FindEntry(unit);
    // An unknown code appears in hexadecimal, padded to eight digits: 200 gives "[$000000C8]".
    return e ? e->Description : QStringLiteral("[$%1]").arg(unit, 8, 16, QLatin1Char('0')).toUpper();
}

QString ConvFamilyToDescription(TConvFamily family)
{
    auto &families = Registry().Families;
    auto it = families.find(family);
    return it == families.end() ? QString() : it->second;
}

// Leaves family unchanged when nothing matches. Among equal descriptions the lowest code wins.
bool DescriptionToConvFamily(const QString &description, TConvFamily &family)
{
    for (const auto &[code, desc] : Registry().Families) {
        if (desc.compare(description, Qt::CaseInsensitive) == 0) {
            family = code;
            return true;
        }
    }
    return false;
}

// Since case is ignored, a new unit whose description differs only in case from an earlier one of
// its family could not be found here.
bool DescriptionToConvType(TConvFamily family, const QString &description, TConvType &unit)
{
    for (const auto &[code, entry] : Registry().Entries) {
        if (entry.Family == family && entry.Description.compare(description, Qt::CaseInsensitive) == 0) {
            unit = code;
            return true;
        }
    }
    return false;
}

QList<TConvType> ConvTypesOfFamily(TConvFamily family)
{
    QList<TConvType> units;
    for (const auto &[code, entry] : Registry().Entries)
        if (entry.Family == family)
            units << code;
    return units;
}

// An unknown unit is written as an empty family name and its bracketed code.
void WriteUnitToStream(TStream &stream, TConvType unit)
{
    WriteProjectString(stream, ConvFamilyToDescription(ConvTypeToFamily(unit)));
    WriteProjectString(stream, ConvTypeToDescription(unit));
}

TConvType ReadUnitFromStream(TStream &stream, QString *problem)
{
    QString familyName = ReadProjectString(stream);
    // Family names of files written under a German system.
    if (familyName == QLatin1String("Entfernung"))
        familyName = ConvFamilyToDescription(UnitFamilies::Distance);
    else if (familyName == QLatin1String("Uhrzeit"))
        familyName = ConvFamilyToDescription(UnitFamilies::Time);
    // Both strings are read before either is checked, so a record with an unknown family is still
    // consumed whole and the next read starts in the right place.
    const QString unitName = ReadProjectString(stream);

    TConvFamily family = CIllegalConvFamily;
    if (!DescriptionToConvFamily(familyName, family)) {
        if (problem)
            *problem = QStringLiteral("Unknown unit family \"%1\"").arg(familyName);
        return CIllegalConvType;
    }
    TConvType unit = CIllegalConvType;
    if (!DescriptionToConvType(family, unitName, unit)) {
        if (problem)
            *problem = QStringLiteral("Unknown unit \"%1\" of %2").arg(unitName, familyName);
        return CIllegalConvType;
    }
    return unit;
}

QString DisplayMaskOfUnit(TConvType unit)
{
    using namespace Units;
    switch (unit) {
    case m:
    case ft:
    case yd:
    case h:
        return QStringLiteral("0.##");
    case cm:
    case in:
        return QStringLiteral("0.#");
    case mm:
    case s:
    case min:
        return QStringLiteral("0");
    case d:
        return QStringLiteral("0.###");
    default:
        return QString();
    }
}

// The default covers the ft² units and U.S. gal/d-ft, but equally any code that is no
// transmissivity, so the caller must pass a transmissivity unit.
TConvType LengthUnitOfTransmissivity(TConvType transmissivityUnit)
{
    using namespace Units;
    switch (transmissivityUnit) {
    case m2_s:
    case m2_min:
    case m2_h:
    case m2_d:
        return m;
    case cm2_s:
        return cm;
    default:
        return ft;
    }
}

// Example: ft2_d is 156, 7 past m2_s, and 170 + 7 = 177 is ft_d.
TConvType ConductivityUnitOfTransmissivity(TConvType transmissivityUnit)
{
    // The transmissivity and conductivity units are registered in parallel lists.
    if (transmissivityUnit >= Units::m2_s && transmissivityUnit <= Units::cm2_s)
        return static_cast<TConvType>(Units::m_s + (transmissivityUnit - Units::m2_s));
    return CIllegalConvType;
}

// The result is in the unit ConductivityUnitOfTransmissivity names: 10 m²/d over 200 cm is 10 / 2
// = 5 m/d. A thickness unit that is no length makes Convert throw.
double ConductivityFromTransmissivity(double t, TConvType transmissivityUnit, double thickness,
                                      TConvType thicknessUnit)
{
    if (std::isnan(thickness) || !(thickness > 0))
        return std::numeric_limits<double>::quiet_NaN();
    return t / Convert(thickness, thicknessUnit, LengthUnitOfTransmissivity(transmissivityUnit));
}

// Only the volume part counts, so m3_s and m3_d both give m3.
TConvType FlowVolumeUnit(TConvType flowUnit)
{
    using namespace Units;
    switch (flowUnit) {
    case m3_s:
    case m3_min:
    case m3_h:
    case m3_d:
        return m3;
    case l_s:
        return l;
    case ft3_s:
    case ft3_min:
    case ft3_h:
    case ft3_d:
        return ft3;
    case USgal_min:
    case USgal_d:
        return USgal;
    case UKgal_min:
    case UKgal_d:
        return UKgal;
    default:
        throw EConvertError(QStringLiteral("<%1> is not a unit of Flow").arg(ConvTypeToDescription(flowUnit)));
    }
}

QString ScientificMask(int digits)
{
    // Three digits give "0.000E-0"; a negative count is treated as 0.
    return QStringLiteral("0.") + QString(qMax(digits, 0), QLatin1Char('0')) + QStringLiteral("E-0");
}

QString FloatToDisplayText(double value, int digits, bool scientific)
{
    // Tested before either format is chosen, so a missing value stays blank in both.
    if (std::isnan(value))
        return QString();
    if (scientific)
        return FormatFloat(ScientificMask(digits), value);
    return FloatToStrF(value, ffFixed, 12, digits);
}
