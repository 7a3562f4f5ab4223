#pragma once
// The small value classes with which a method describes itself: a parameter
// (TMethodParam) with its value kept inside its bounds, the set of modelling
// assumptions (TMethAssumption) and a named dimensionless value of a type
// curve (TDimLessParam). All three are persistent through the object stream.
#include <QString>
#include <cstdint>

#include "model/aquifer_types.h"
#include "model/object_stream.h"
#include "model/units.h"

// Assumption enumerations; stored as their ordinals, one byte each.
enum TAquiferExtent : std::uint8_t { aeInfinite = 0, aeBoundedRecharge = 1, aeBoundedBarrier = 2 };
inline constexpr int AquiferExtentCount = 3;
enum TAquiferIsotropy : std::uint8_t { aiIsotropic = 0, aiAnisotropicVertical = 1 };
inline constexpr int AquiferIsotropyCount = 2;
enum TPumprate : std::uint8_t { prConstant = 0, prVariable = 1 };
inline constexpr int PumprateCount = 2;
// Used by the fracture-flow method.
enum TFlowState : std::uint8_t { fsSteady = 0, fsTransient = 1 };
enum TBlockGeometry : std::uint8_t { bgSlab = 0, bgSphere = 1 };
// Vertical position of a type curve's label.
enum TLblTypecuveVertPos : std::uint8_t { vpAbove = 0, vpOn = 1, vpBelow = 2 };

// One parameter of a method. Its value is kept inside [MinValue, MaxValue]
// when it is set; its unit is a unit code of the unit registry (0: none).
class TMethodParam : public TObject {
    RAVELIN_CLASS_NAME(TMethodParam)
public:
    // Visible, display mask "0.00E-0", everything else empty or zero.
    TMethodParam();
    // Sets name, short name, minimum, maximum, the value (clamped into the
    // new bounds), the unit, unlocked and the visibility, in this order.
    TMethodParam(const QString &name, const QString &shortName, double value, double minValue,
                 double maxValue, TConvType unit, bool visible);
    // A blank parameter for the loader: every field zero or empty.
    explicit TMethodParam(TBlank) {}

    // Copies all fields: name, short name, minimum, maximum, the value through
    // the clamping setter, unit, display mask, visibility, lock. A null source
    // changes nothing.
    virtual void Assign(const TMethodParam *source);

    // Converts bounds and value into newUnit (see the implementation); a unit
    // of another family, or a parameter without unit, changes nothing.
    virtual void ConvertUnit(TConvType newUnit);
    // Opens the range dialog; true when the user confirmed and the new bounds
    // were stored.
    virtual bool EditRange();
    // Opens the value-format dialog; true when the user confirmed.
    virtual bool EditDisplayMask();
    // The value converted into targetUnit; raises EConvertError for a unit of
    // another family.
    virtual double ValueAs(TConvType targetUnit) const;

    virtual void Read(TStream &stream);
    virtual void Write(TStream &stream) const;

    // The name in the language of the user interface: a name of the method
    // catalogue that a project stores in English shows translated.
    QString Name() const;
    void SetName(const QString &v) { FName = v; }
    const QString &ShortName() const { return FShortName; }
    void SetShortName(const QString &v) { FShortName = v; }
    double Value() const { return FValue; }
    // Above the maximum stores the maximum, below the minimum the minimum;
    // NaN passes both tests and is stored.
    void SetValue(double v);
    double MinValue() const { return FMinValue; }
    // The bound setters do not clamp the current value again.
    void SetMinValue(double v) { FMinValue = v; }
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double v) { FMaxValue = v; }
    TConvType ValueUnit() const { return FValueUnit; }
    void SetValueUnit(TConvType v) { FValueUnit = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    const QString &DisplayMask() const { return FDisplayMask; }
    void SetDisplayMask(const QString &v) { FDisplayMask = v; }
    bool Locked() const { return FLocked; }
    void SetLocked(bool v) { FLocked = v; }
    // The value formatted with the display mask and the program's separators.
    QString ValueAsFormattedString() const;

private:
    double FValue = 0;
    QString FName;
    double FMaxValue = 0;
    double FMinValue = 0;
    TConvType FValueUnit = 0;
    QString FShortName;
    bool FVisible = false;
    QString FDisplayMask;
    bool FLocked = false;
};

// The unit code of a parameter record of a file of major version 5 or lower
// in the current numbering of the unit registry.
TConvType MapLegacyParamUnitCode(TConvType code);

// The modelling assumptions of a method or an analysis.
class TMethAssumption : public TObject {
    RAVELIN_CLASS_NAME(TMethAssumption)
public:
    // Infinite, isotropic, confined, constant rate, fully penetrating.
    TMethAssumption();
    // A blank assumption for the loader: every byte zero.
    explicit TMethAssumption(TBlank)
        : FAquiferExtent(aeInfinite), FAquiferIsotropy(aiIsotropic), FAquiferType(atUnkown),
          FPumprate(prConstant), FWellPenetrating(wpFully)
    {
    }

    // Copies the five fields; a null source changes nothing.
    virtual void Assign(const TMethAssumption *source);
    // Five bytes in the order extent, isotropy, aquifer type, pumping rate,
    // penetration. A byte outside its enumeration fails the read with
    // EReadError; the fields read before it keep their new values.
    virtual void Read(TStream &stream);
    virtual void Write(TStream &stream) const;

    TAquiferType AquiferType() const { return FAquiferType; }
    void SetAquiferType(TAquiferType v) { FAquiferType = v; }
    TAquiferExtent AquiferExtent() const { return FAquiferExtent; }
    void SetAquiferExtent(TAquiferExtent v) { FAquiferExtent = v; }
    TAquiferIsotropy AquiferIsotropy() const { return FAquiferIsotropy; }
    void SetAquiferIsotropy(TAquiferIsotropy v) { FAquiferIsotropy = v; }
    TPumprate Pumprate() const { return FPumprate; }
    void SetPumprate(TPumprate v) { FPumprate = v; }
    TWellPenetrating WellPenetrating() const { return FWellPenetrating; }
    void SetWellPenetrating(TWellPenetrating v) { FWellPenetrating = v; }

private:
    TAquiferExtent FAquiferExtent;
    TAquiferIsotropy FAquiferIsotropy;
    TAquiferType FAquiferType;
    TPumprate FPumprate;
    TWellPenetrating FWellPenetrating;
};

// A named dimensionless value of a type curve, e.g. "CD" with a description
// of its meaning and typical range.
class TDimLessParam : public TObject {
    RAVELIN_CLASS_NAME(TDimLessParam)
public:
    TDimLessParam(const QString &name, const QString &description, double value);
    // A blank value for the loader.
    explicit TDimLessParam(TBlank) {}

    // Copies name, description and value; a null source changes nothing.
    virtual void Assign(const TDimLessParam *source);
    // Name, description (stream strings), value (float64).
    virtual void Read(TStream &stream);
    virtual void Write(TStream &stream) const;

    const QString &Name() const { return FName; }
    void SetName(const QString &v) { FName = v; }
    const QString &Description() const { return FDescription; }
    void SetDescription(const QString &v) { FDescription = v; }
    double Value() const { return FValue; }
    void SetValue(double v) { FValue = v; }

private:
    double FValue = 0;
    QString FDescription;
    QString FName;
};

// Registers TMethodParam, TMethAssumption and TDimLessParam with the object
// stream (loader "Read", storer "Write").
void RegisterMethodParamClasses();
