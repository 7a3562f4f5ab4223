#pragma once
// Units of measure: families of length, time, pressure, transmissivity,
// flow, conductivity and volume units with their descriptions and factors.
// Value in the family's base unit = value × factor. The codes are part of the
// file format (method parameters and the Lugeon test store them).
#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/binary_stream.h"

using TConvType = std::uint16_t;
using TConvFamily = std::uint16_t;

inline constexpr TConvType CIllegalConvType = 0;
inline constexpr TConvFamily CIllegalConvFamily = 0;

// The fixed unit codes, in registration order.
namespace Units {
// Distance
inline constexpr TConvType mm = 133, cm = 134, m = 135, in = 136, ft = 137, yd = 138;
// Time
inline constexpr TConvType s = 139, min = 140, h = 141, d = 142;
// Pressure
inline constexpr TConvType Pa = 143, bar = 144, mbar = 145, mmHg = 146, atm = 147, at = 148;
// Transmissivity
inline constexpr TConvType m2_s = 149, m2_min = 150, m2_h = 151, m2_d = 152, ft2_s = 153, ft2_min = 154,
                           ft2_h = 155, ft2_d = 156, USgal_dft = 157, cm2_s = 158;
// Flow
inline constexpr TConvType m3_s = 159, m3_min = 160, m3_h = 161, m3_d = 162, l_s = 163, ft3_s = 164,
                           ft3_min = 165, ft3_h = 166, ft3_d = 167, USgal_min = 168, USgal_d = 169;
// Conductivity
inline constexpr TConvType m_s = 170, m_min = 171, m_h = 172, m_d = 173, ft_s = 174, ft_min = 175, ft_h = 176,
                           ft_d = 177, USgal_dft2 = 178, cm_s = 179;
// Flow (U.K. gallons)
inline constexpr TConvType UKgal_min = 180, UKgal_d = 181;
// Pressure
inline constexpr TConvType psi = 182;
// Volume
inline constexpr TConvType m3 = 183, ft3 = 184, l = 185, USgal = 186, UKgal = 187;
} // namespace Units

// Family codes.
namespace UnitFamilies {
inline constexpr TConvFamily Distance = 1, Time = 2, Area = 3, Volume = 4, Pressure = 5, Transmissivity = 6,
                             Flow = 7, Conductivity = 8;
}

// Registry lookups. Description lookups ignore case.
TConvFamily RegisterConversionFamily(const QString &description);
TConvType RegisterConversionType(TConvFamily family, const QString &description, double factor);
void UnregisterConversionType(TConvType unit);
void UnregisterConversionFamily(TConvFamily family);

// value × factor(from) / factor(to); raises EConvertError for units of different families.
double Convert(double value, TConvType from, TConvType to);
bool CompatibleConversionTypes(TConvType a, TConvType b);
double ConversionFactor(TConvType unit); // NaN for an unknown unit
TConvFamily ConvTypeToFamily(TConvType unit);
QString ConvTypeToDescription(TConvType unit);
QString ConvFamilyToDescription(TConvFamily family);
bool DescriptionToConvFamily(const QString &description, TConvFamily &family);
bool DescriptionToConvType(TConvFamily family, const QString &description, TConvType &unit);
// The units of a family in registration order.
QList<TConvType> ConvTypesOfFamily(TConvFamily family);

// Unit records: the family's description, then the unit's, as project strings.
void WriteUnitToStream(TStream &stream, TConvType unit);
// Reads a unit record. An unknown family or unit gives CIllegalConvType and,
// when problem is given, a text naming what was not found.
TConvType ReadUnitFromStream(TStream &stream, QString *problem = nullptr);

// Default number mask of a length or time unit, else empty.
QString DisplayMaskOfUnit(TConvType unit);
TConvType LengthUnitOfTransmissivity(TConvType transmissivityUnit);
TConvType ConductivityUnitOfTransmissivity(TConvType transmissivityUnit);
// T divided by the thickness in the transmissivity's length unit; NaN for a
// missing or non-positive thickness.
double ConductivityFromTransmissivity(double t, TConvType transmissivityUnit, double thickness,
                                      TConvType thicknessUnit);
// Volume unit of a flow unit; raises EConvertError for other units.
TConvType FlowVolumeUnit(TConvType flowUnit);

// "0." followed by digits zeros and "E-0".
QString ScientificMask(int digits);
// Text of a number in grids, labels and reports: empty for NaN, the
// scientific mask with digits decimals, or fixed-point with digits decimals.
QString FloatToDisplayText(double value, int digits, bool scientific);
