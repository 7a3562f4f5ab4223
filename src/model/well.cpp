/*
 * Works out a well's radius, its distances and its partial-penetration term, and stores its fields
 * in the project stream. GetWellDistance serves WeeksFS as well as outside callers and uses
 * EffectiveRadius for a well's distance to itself when FUseRW is set. Read and Write have to keep
 * the same field order, since the record carries no field names.
 */
#include "model/well.h"

#include <cmath>

#include "model/status.h"
#include "platform/numeric_guards.h"
#include "solutions/partial_penetration.h"

// NaN marks the position, altitudes, b and direction as not entered; the other lengths start at 0
// from the header.
TWell::TWell()
    : fFullyPenetrating(true), fBenchmarkAlt(NaN), fY(NaN), fAltitude(NaN), fX(NaN), FBValue(NaN), FDirection(NaN)
{
}

void TWell::SetDirection(double v)
{
    // NaN and infinities are stored as they are. fmod is exact, so whole
    // degrees stay whole (370 gives 10, not 9.99999999999996).
    if (std::isfinite(v)) {
        // fmod keeps the sign of its argument: 190 gives 10 at once, while -30 stays -30 and
        // becomes 150 by the shift below.
        v = std::fmod(v, 180.0);
        if (v < 0)
            v += 180;
        // A tiny negative value rounds up to 180 when shifted.
        if (v >= 180)
            v = 0;
    }
    FDirection = v;
}

double TWell::EffectiveRadius() const
{
    // With n = 0, or with equal radii, the result is the screen radius. For r = 0.1, b = 0.2 and n
    // = 0.25 it is sqrt(0.0075 + 0.01), about 0.132.
    const double r = fScreenRadius, b = FBoringRadius, n = FGravelPorosity;
    return std::sqrt(r * r * (1 - n) + n * b * b);
}

double TWell::GetWellDistance(const TWell *other, TStatus *status) const
{
    if (!other)
        return 0;
    if (other == this) {
        const double radius = FUseRW ? EffectiveRadius() : fScreenRadius;
        // The status list only receives the message; the radius is returned as it is, also when it
        // is 0.
        if (status && radius == 0)
            status->Add(QStringLiteral("[Error] Enter a screen radius in the wells table for %1.").arg(FName));
        return radius;
    }
    const double dx = other->fX - fX;
    const double dy = other->fY - fY;
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (status && distance == 0)
        status->Add(QStringLiteral("[Error] Distance from %1 to %2 is 0. Enter well coordinates in the "
                                   "<Pumping Test> tab.")
                        .arg(other->FName, FName));
    return distance;
}

double TWell::GetWellDistance(double x, double y) const
{
    const double dx = x - fX;
    const double dy = y - fY;
    return std::sqrt(dx * dx + dy * dy);
}

QString TWell::RW_Message() const
{
    if (FUseRW && EffectiveRadius() == fScreenRadius)
        return QStringLiteral("[Warning] Calculating effective radius r(w) for %1 returns invalid value. Please "
                              "check R (screen radius), B (borehole radius) and n (porosity).")
            .arg(FName);
    return QString();
}

void TWell::Read(TStream &stream)
{
    FName = ReadProjectString(stream);
    fFullyPenetrating = stream.ReadBool();
    // Y is stored before X; Write does the same.
    fY = stream.ReadDouble();
    fX = stream.ReadDouble();
    fBenchmarkAlt = stream.ReadDouble();
    fAltitude = stream.ReadDouble();
    fScreenRadius = stream.ReadDouble();
    fScreenLength = stream.ReadDouble();
    fCasingRadius = stream.ReadDouble();
    FBoringRadius = stream.ReadDouble();
    FGravelPorosity = stream.ReadDouble();
    FUseRW = stream.ReadBool();
    FBValue = stream.ReadDouble();
    // Fields added in later file versions are read only where the file has them, or the reads
    // after them would be out of step.
    if (FileVersionAtLeast(5, 9)) {
        FHorzWell = stream.ReadBool();
        FDirection = stream.ReadDouble(); // as stored, not folded
    }
    FDip = FileVersionAtLeast(6, 2) ? stream.ReadDouble() : 0.0;
}

void TWell::Write(TStream &stream) const
{
    // Writes the newest layout, including the fields that Read takes only from version 5.9 or 6.2
    // on.
    WriteProjectString(stream, FName);
    stream.WriteBool(fFullyPenetrating);
    stream.WriteDouble(fY);
    stream.WriteDouble(fX);
    stream.WriteDouble(fBenchmarkAlt);
    stream.WriteDouble(fAltitude);
    stream.WriteDouble(fScreenRadius);
    stream.WriteDouble(fScreenLength);
    stream.WriteDouble(fCasingRadius);
    stream.WriteDouble(FBoringRadius);
    stream.WriteDouble(FGravelPorosity);
    stream.WriteBool(FUseRW);
    stream.WriteDouble(FBValue);
    stream.WriteBool(FHorzWell);
    stream.WriteDouble(FDirection);
    stream.WriteDouble(FDip);
}

void RegisterWellClasses() { RegisterStreamClass<TWell>(QStringLiteral("Read"), QStringLiteral("Write")); }

double TWell::WeeksFS(double KvKh, double thickness, const TWell *pumpingWell) const
{
    // The negated comparisons also catch NaN, which a test for <= 0 would let through.
    if (!pumpingWell || pumpingWell == this || !(KvKh > 0) || !(thickness > 0))
        return 0;
    const double r = GetWellDistance(pumpingWell, nullptr);
    if (!(r > 0))
        return 0;
    // Distance relative to the thickness, scaled for anisotropy: r = 20, thickness 10 and Kv/Kh =
    // 0.25 give 2 * 0.5 = 1.
    const double a = r / thickness * std::sqrt(KvKh);
    const double d = DValue();
    const double l = pumpingWell->BValue();
    const double dPump = pumpingWell->DValue();
    // Top and bottom of the screen coincide when the screen length is 0, so the well counts as a
    // point.
    if (d == BValue())
        return PartialPenetrationPiezometer(a, d, l, dPump, thickness);
    return PartialPenetrationObsWell(a, d, l, dPump, BValue(), thickness);
}
