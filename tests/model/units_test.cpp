/*
 * Pins the unit table and the helpers built on it: numeric codes, families, conversion factors,
 * stream records, units derived from other units, and number formatting for display. A unit is a
 * plain code; its family decides which conversions are allowed, and its description is the text by
 * which stored records find it again. Many factors are compared with exact equality, so the order
 * of the arithmetic matters as much as its result. The display test changes process-wide format
 * settings and puts them back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/format_float.h"
#include "model/object_stream.h"
#include "model/units.h"
#include "platform/exceptions.h"

namespace {
QString desc(TConvType u) { return ConvTypeToDescription(u); }
} // namespace

TEST(Units, CodesFollowTheRegistrationOrder)
{
    // Codes do not form one block per family: 163 and 169 are flows, 170, 178 and 179 are
    // conductivities, and 180 is a flow again. A family therefore cannot be told from a range of
    // codes.
    struct Case {
        TConvType code;
        const char *description;
        TConvFamily family;
    } cases[] = {
        {133, "mm", UnitFamilies::Distance},       {135, "m", UnitFamilies::Distance},
        {138, "yd", UnitFamilies::Distance},       {139, "s", UnitFamilies::Time},
        {142, "d", UnitFamilies::Time},            {146, "mm Hg", UnitFamilies::Pressure},
        {149, "m²/s", UnitFamilies::Transmissivity}, {157, "U.S. gal/d-ft", UnitFamilies::Transmissivity},
        {158, "cm²/s", UnitFamilies::Transmissivity}, {163, "l/s", UnitFamilies::Flow},
        {169, "U.S. gal/d", UnitFamilies::Flow},   {170, "m/s", UnitFamilies::Conductivity},
        {178, "U.S. gal/d-ft²", UnitFamilies::Conductivity}, {179, "cm/s", UnitFamilies::Conductivity},
        {180, "U.K. gal/min", UnitFamilies::Flow}, {182, "psi", UnitFamilies::Pressure},
        {183, "m³", UnitFamilies::Volume},         {187, "U.K. gal", UnitFamilies::Volume},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(desc(c.code), QString::fromUtf8(c.description)) << c.code;
        EXPECT_EQ(ConvTypeToFamily(c.code), c.family) << c.code;
        TConvType found = 0;
        // The upper-cased text must still be found, so the lookup within a family ignores case.
        ASSERT_TRUE(DescriptionToConvType(c.family, QString::fromUtf8(c.description).toUpper(), found));
        EXPECT_EQ(found, c.code);
    }
    EXPECT_EQ(ConvTypesOfFamily(UnitFamilies::Flow).size(), 13);
    EXPECT_EQ(ConvTypeToFamily(188), CIllegalConvFamily);
}

TEST(Units, FactorsAreFormedAsTheConversionRegistryFormsThem)
{
    // The expected values are built up from the inch because 12 × 0.0254 in doubles is
    // 0.30479999999999996, not the literal 0.3048. Starting from the rounded literal would change
    // the last digits of factors derived from the foot.
    const double inch = 0.0254, ft = 12 * inch, ft2 = ft * ft, ft3 = ft * ft * ft;
    const double gal = 231 * inch * inch * inch;
    EXPECT_EQ(Convert(1, Units::ft, Units::m), 0.30479999999999996);
    EXPECT_NE(Convert(1, Units::ft, Units::m), 0.3048);
    EXPECT_EQ(ConversionFactor(Units::USgal), 0.0037854117839999997);
    EXPECT_EQ(Convert(1, Units::m2_d, Units::m2_s), 1.0 / 86400);
    EXPECT_EQ(ConversionFactor(Units::yd), 3 * ft);
    // The reciprocals look redundant, but each division rounds; shortening this to ft2 / 3600
    // could change the last bit and break the exact comparison.
    EXPECT_EQ(ConversionFactor(Units::ft2_h), 1 / (1 / ft2) / 3600);
    EXPECT_EQ(ConversionFactor(Units::ft3_d), 1 / (1 / ft3) / 86400);
    EXPECT_EQ(ConversionFactor(Units::USgal_dft), (1 / ft) / (1 / gal) / 86400);
    EXPECT_EQ(ConversionFactor(Units::USgal_dft2), (1 / ft2) / (1 / gal) / 86400);
    EXPECT_EQ(ConversionFactor(Units::UKgal_min), 1 / (1 / 0.00454609) / 60);
    EXPECT_EQ(ConversionFactor(Units::mmHg), 133.322387415);
    EXPECT_EQ(ConversionFactor(Units::psi), 6894.8);
    // Independent physical checks: 1 U.S. gal/min is 6.309e-5 m³/s, 1 ft/d is 3.528e-6 m/s.
    EXPECT_NEAR(Convert(1, Units::USgal_min, Units::m3_s), 6.30901964e-5, 1e-13);
    EXPECT_NEAR(Convert(1, Units::ft_d, Units::m_s), 3.52777778e-6, 1e-14);
    EXPECT_NEAR(Convert(90, Units::min, Units::h), 1.5, 1e-15);
    // Length to time crosses families, which throws instead of returning a number.
    EXPECT_THROW(Convert(1, Units::m, Units::s), EConvertError);
}

TEST(Units, RecordsRoundTripAndReadLegacyFamilyNames)
{
    for (TConvType u : {Units::m, Units::min, Units::cm2_s, Units::USgal_dft2, Units::UKgal}) {
        TMemoryStream s;
        WriteUnitToStream(s, u);
        s.SetPosition(0);
        EXPECT_EQ(ReadUnitFromStream(s), u);
    }
    TMemoryStream s;
    WriteUnitToStream(s, Units::m);
    s.SetPosition(0);
    // A record is two strings, the family name and then the unit's description, not the numeric
    // code.
    EXPECT_EQ(ReadStreamString(s), QStringLiteral("Distance"));
    EXPECT_EQ(ReadStreamString(s), QStringLiteral("m"));

    struct Case {
        const char *family, *unit;
        TConvType expected;
    } cases[] = {{"Entfernung", "m", Units::m}, {"Uhrzeit", "min", Units::min}, {"Flow", "l/s", Units::l_s},
                 {"Furlongs", "m", CIllegalConvType}, {"Time", "fortnight", CIllegalConvType},
                 {"Time", "m", CIllegalConvType}};
    // The problem text is filled exactly when the unit is refused. Time with m is refused although
    // m exists, since the unit has to belong to the named family.
    for (const Case &c : cases) {
        TMemoryStream r;
        WriteProjectString(r, QString::fromUtf8(c.family));
        WriteProjectString(r, QString::fromUtf8(c.unit));
        r.SetPosition(0);
        QString problem;
        EXPECT_EQ(ReadUnitFromStream(r, &problem), c.expected) << c.family << " " << c.unit;
        EXPECT_EQ(problem.isEmpty(), c.expected != CIllegalConvType);
        EXPECT_EQ(r.BytesLeft(), 0); // both strings are consumed either way
    }
}

TEST(Units, DerivedUnitsAndMasks)
{
    // Dividing by a thickness takes one length out: ft²/h over ft is ft/h, and U.S. gal/d-ft over
    // ft is U.S. gal/d-ft².
    EXPECT_EQ(desc(ConductivityUnitOfTransmissivity(Units::ft2_h)), QStringLiteral("ft/h"));
    EXPECT_EQ(desc(ConductivityUnitOfTransmissivity(Units::USgal_dft)), QStringLiteral("U.S. gal/d-ft²"));
    EXPECT_EQ(desc(ConductivityUnitOfTransmissivity(Units::cm2_s)), QStringLiteral("cm/s"));
    EXPECT_EQ(LengthUnitOfTransmissivity(Units::m2_h), Units::m);
    EXPECT_EQ(LengthUnitOfTransmissivity(Units::cm2_s), Units::cm);
    EXPECT_EQ(LengthUnitOfTransmissivity(Units::USgal_dft), Units::ft);

    // The 10 ft count as about 3.048 m, so the result is about 3.28E-4 m/s. A thickness of zero or
    // NaN gives NaN, not infinity.
    EXPECT_NEAR(ConductivityFromTransmissivity(0.001, Units::m2_s, 10, Units::ft), 0.001 / 3.0479999999999996, 1e-18);
    EXPECT_TRUE(std::isnan(ConductivityFromTransmissivity(0.001, Units::m2_s, 0, Units::m)));
    EXPECT_TRUE(std::isnan(ConductivityFromTransmissivity(0.001, Units::m2_s, NAN, Units::m)));

    EXPECT_EQ(FlowVolumeUnit(Units::m3_h), Units::m3);
    EXPECT_EQ(FlowVolumeUnit(Units::l_s), Units::l);
    EXPECT_EQ(FlowVolumeUnit(Units::USgal_d), Units::USgal);
    EXPECT_EQ(FlowVolumeUnit(Units::UKgal_min), Units::UKgal);
    // Caught by hand because the message text is checked too; FAIL covers the case that nothing is
    // thrown.
    try {
        FlowVolumeUnit(Units::m);
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("<m> is not a unit of Flow"));
    }

    // Decimals shrink with the length unit: two for m, one for cm, none for mm.
    struct MaskCase {
        TConvType unit;
        const char *mask;
    } masks[] = {{Units::m, "0.##"}, {Units::ft, "0.##"}, {Units::yd, "0.##"}, {Units::h, "0.##"},
                 {Units::cm, "0.#"}, {Units::in, "0.#"},   {Units::mm, "0"},    {Units::s, "0"},
                 {Units::min, "0"},  {Units::d, "0.###"},  {Units::m3_s, ""}};
    for (const MaskCase &c : masks)
        EXPECT_EQ(DisplayMaskOfUnit(c.unit), QString::fromLatin1(c.mask)) << c.unit;

    EXPECT_EQ(ScientificMask(3), QStringLiteral("0.000E-0"));
    EXPECT_EQ(ScientificMask(0), QStringLiteral("0.E-0"));
    EXPECT_EQ(ScientificMask(-2), QStringLiteral("0.E-0"));
}

TEST(Units, FloatToDisplayText)
{
    // Saved first since the settings are shared by the whole process. A failed EXPECT does not
    // leave the test, so the restore at the end still runs.
    const TFormatSettings saved = FormatSettings();
    SetFormatSettings(InvariantFormatSettings());
    EXPECT_EQ(FloatToDisplayText(NAN, 2, false), QString());
    EXPECT_EQ(FloatToDisplayText(NAN, 2, true), QString());
    EXPECT_EQ(FloatToDisplayText(0.000123, 2, true), QStringLiteral("1.23E-4"));
    EXPECT_EQ(FloatToDisplayText(2.5, 3, false), QStringLiteral("2.500"));
    EXPECT_EQ(FloatToDisplayText(-1234.5678, 1, false), QStringLiteral("-1234.6"));
    // No decimals are asked for, so 1.2345E4 is rounded to 1E4.
    EXPECT_EQ(FloatToDisplayText(12345, 0, true), QStringLiteral("1E4"));
    // More than 12 integer digits switch to scientific notation.
    EXPECT_EQ(FloatToDisplayText(1234567890123.0, 2, false), QStringLiteral("1.23456789012E12"));
    TFormatSettings comma;
    comma.DecimalSeparator = QLatin1Char(',');
    comma.ThousandSeparator = QLatin1Char('.');
    SetFormatSettings(comma);
    EXPECT_EQ(FloatToDisplayText(2.5, 3, false), QStringLiteral("2,500"));
    SetFormatSettings(saved);
}
