#pragma once
// A well of the project: name, position, altitudes and geometry. Every length
// is held in metres. Tests, data series and analyses refer to wells and store
// them as indices into the project's wells list.
#include <QSet>
#include <QString>
#include <cstdint>

#include "model/object_stream.h"

class TStatus;

// Role of a well in a test (stored as one byte).
enum TWellType : std::uint8_t { wtPumpwell = 0, wtObsWell = 1, wtPiezometer = 2, wtNotUsed = 3 };

class TWell;
// Wells looked up by identity: the wells a test uses, the wells a command
// deletes together.
using TWellSet = QSet<const TWell *>;

class TWell : public TObject {
    RAVELIN_CLASS_NAME(TWell)
public:
    TWell();
    // A blank well for the loader: every field zero or empty.
    explicit TWell(TBlank) {}

    bool FullyPenetrating() const { return fFullyPenetrating; }
    void SetFullyPenetrating(bool v) { fFullyPenetrating = v; }
    double BenchmarkAlt() const { return fBenchmarkAlt; }
    void SetBenchmarkAlt(double v) { fBenchmarkAlt = v; }
    double ScreenRadius() const { return fScreenRadius; }
    void SetScreenRadius(double v) { fScreenRadius = v; }
    double ScreenLength() const { return fScreenLength; }
    void SetScreenLength(double v) { fScreenLength = v; }
    double Y() const { return fY; }
    void SetY(double v) { fY = v; }
    double CasingRadius() const { return fCasingRadius; }
    void SetCasingRadius(double v) { fCasingRadius = v; }
    double Altitude() const { return fAltitude; }
    void SetAltitude(double v) { fAltitude = v; }
    double X() const { return fX; }
    void SetX(double v) { fX = v; }
    const QString &Name() const { return FName; }
    void SetName(const QString &v) { FName = v; }
    bool UseRW() const { return FUseRW; }
    void SetUseRW(bool v) { FUseRW = v; }
    double BoringRadius() const { return FBoringRadius; }
    void SetBoringRadius(double v) { FBoringRadius = v; }
    double GravelPorosity() const { return FGravelPorosity; }
    void SetGravelPorosity(double v) { FGravelPorosity = v; }
    // b: distance from the top of the aquifer to the bottom of the screen.
    double BValue() const { return FBValue; }
    void SetBValue(double v) { FBValue = v; }
    bool HorzWell() const { return FHorzWell; }
    void SetHorzWell(bool v) { FHorzWell = v; }
    // Direction of a horizontal well in degrees, folded into [0, 180).
    double Direction() const { return FDirection; }
    void SetDirection(double v);
    double Dip() const { return FDip; }
    void SetDip(double v) { FDip = v; }

    // d: distance from the top of the aquifer to the top of the screen.
    virtual double DValue() const { return FBValue - fScreenLength; }
    // r(w) = sqrt(R²(1 − n) + n·B²) of screen radius R, borehole radius B and
    // gravel-pack porosity n.
    virtual double EffectiveRadius() const;

    // Distance to another well; to itself its radius. With a status list, a
    // distance of exactly 0 adds an error line naming the wells.
    virtual double GetWellDistance(const TWell *other, TStatus *status) const;
    // Distance to the point (x, y).
    virtual double GetWellDistance(double x, double y) const;
    // A warning when r(w) is in use but equals the screen radius, else empty.
    virtual QString RW_Message() const;
    // Partial-penetration term of this observation well with respect to the
    // pumping well, for the anisotropy ratio Kv/Kh and the aquifer thickness
    // [m]: the piezometer form when this well has no screen length, else the
    // observation-screen form. 0 when the pumping well is missing or is this
    // well, when Kv/Kh or the thickness is not positive, or when the distance
    // is not positive (also NaN).
    virtual double WeeksFS(double KvKh, double thickness, const TWell *pumpingWell) const;

    void Read(TStream &stream);
    void Write(TStream &stream) const;

private:
    bool fFullyPenetrating = false;
    double fBenchmarkAlt = 0;
    double fScreenRadius = 0;
    double fScreenLength = 0;
    double fY = 0;
    double fCasingRadius = 0;
    double fAltitude = 0;
    double fX = 0;
    QString FName;
    bool FUseRW = false;
    double FBoringRadius = 0;
    double FGravelPorosity = 0;
    double FBValue = 0;
    bool FHorzWell = false;
    double FDirection = 0;
    double FDip = 0;
};

// Registers the well with the object stream.
void RegisterWellClasses();
