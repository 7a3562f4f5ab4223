#include "solutions/method_param.h"

#include <QCoreApplication>
#include <cmath>

#include "model/format_float.h"
#include "model/analysis_value_rules.h"
#include "platform/exceptions.h"
#include "platform/prompts.h"
#include "solutions/param_dialogs.h"

// ---------------------------------------------------------------------------
// TMethodParam

QString TMethodParam::Name() const
{
    // The catalogue's names are translated in the context "Methods"; any
    // other name (one stored in another language, one of the user) is shown
    // as it is.
    return QCoreApplication::translate("Methods", FName.toUtf8().constData());
}

TMethodParam::TMethodParam() : FVisible(true), FDisplayMask(QStringLiteral("0.00E-0")) {}

TMethodParam::TMethodParam(const QString &name, const QString &shortName, double value, double minValue,
                           double maxValue, TConvType unit, bool visible)
    : TMethodParam()
{
    FName = name;
    FShortName = shortName;
    FMinValue = minValue;
    FMaxValue = maxValue;
    SetValue(value);
    FValueUnit = unit;
    FLocked = false;
    FVisible = visible;
}

void TMethodParam::SetValue(double v)
{
    if (v > FMaxValue)
        FValue = FMaxValue;
    else if (v < FMinValue)
        FValue = FMinValue;
    else
        FValue = v;
}

void TMethodParam::Assign(const TMethodParam *source)
{
    if (!source)
        return;
    FName = source->FName;
    FShortName = source->FShortName;
    FMinValue = source->FMinValue;
    FMaxValue = source->FMaxValue;
    SetValue(source->FValue);
    FValueUnit = source->FValueUnit;
    FDisplayMask = source->FDisplayMask;
    FVisible = source->FVisible;
    FLocked = source->FLocked;
}

// A conductivity parameter asked for a transmissivity unit goes to the
// conductivity unit that belongs to it (m²/d gives m/d), so that one unit
// choice of a test serves both kinds of parameter. Bounds are converted
// before the value, which is then clamped into them.
void TMethodParam::ConvertUnit(TConvType newUnit)
{
    TConvType target = newUnit;
    if (FValueUnit != CIllegalConvType && ConvTypeToFamily(FValueUnit) == UnitFamilies::Conductivity &&
        ConvTypeToFamily(newUnit) == UnitFamilies::Transmissivity)
        target = ConductivityUnitOfTransmissivity(newUnit);
    if (FValueUnit == CIllegalConvType || !CompatibleConversionTypes(FValueUnit, target))
        return;
    FMaxValue = Convert(FMaxValue, FValueUnit, target);
    FMinValue = Convert(FMinValue, FValueUnit, target);
    SetValue(Convert(FValue, FValueUnit, target));
    FValueUnit = target;
}

double TMethodParam::ValueAs(TConvType targetUnit) const { return Convert(FValue, FValueUnit, targetUnit); }

namespace {

// Why minValue to maxValue (typed as minText and maxText into the fields
// minField and maxField) cannot be the range of the parameter with the
// short name: a bound outside the parameter's own limit (a transmissivity
// is greater than 0); empty when they can.
QString BoundsProblem(const QString &shortName, double minValue, double maxValue, const QString &minField,
                      const QString &maxField, const QString &minText, const QString &maxText)
{
    const TValueRule *rule = MethodParamRule(shortName);
    if (!rule)
        return {};
    if (QString problem = RangeProblem(minField, minText, minValue, rule->Range); !problem.isEmpty())
        return problem;
    return RangeProblem(maxField, maxText, maxValue, rule->Range);
}

} // namespace

// Both texts are converted before either bound is stored, so a text that is
// not a number leaves the parameter as it was; so do bounds outside the
// parameter's own limit, which the dialog refuses with a message naming the
// field.
bool TMethodParam::EditRange()
{
    QString minLabel;
    QString maxLabel;
    if (FValueUnit != CIllegalConvType) {
        const QString unit = ConvTypeToDescription(FValueUnit);
        minLabel = QStringLiteral("Min [%1]").arg(unit);
        maxLabel = QStringLiteral("Max [%1]").arg(unit);
    }
    const auto field = [this](const QString &label, const char *bound) {
        return QStringLiteral("%1, %2").arg(FShortName, label.isEmpty() ? QString::fromLatin1(bound) : label);
    };
    const QString minField = field(minLabel, "Min");
    const QString maxField = field(maxLabel, "Max");
    const auto check = [&](const QString &minText, const QString &maxText) {
        double newMin = 0, newMax = 0;
        // A text that is no number (a word, another locale's decimal mark)
        // is refused with its field named.
        const auto notANumber = [](const QString &fieldName, const QString &text) {
            return QCoreApplication::translate("TypedNumber", "%1: \"%2\" is not a valid number.")
                .arg(fieldName, text.trimmed());
        };
        if (!TryStrToFloat(minText, newMin) || std::isnan(newMin))
            return notANumber(minField, minText);
        if (!TryStrToFloat(maxText, newMax) || std::isnan(newMax))
            return notANumber(maxField, maxText);
        return BoundsProblem(FShortName, newMin, newMax, minField, maxField, minText, maxText);
    };
    QString minText = FloatToStr(FMinValue);
    QString maxText = FloatToStr(FMaxValue);
    if (!ParamDialogs().ExecuteParamRange(Name(), minLabel, maxLabel, minText, maxText, check))
        return false;
    if (!check(minText, maxText).isEmpty())
        return false;
    const double newMin = StrToFloat(minText);
    const double newMax = StrToFloat(maxText);
    FMinValue = newMin;
    FMaxValue = newMax;
    // A parameter's value lies inside its range: a range that leaves the
    // value out moves the value to the nearer bound, and a note says so.
    if (const double before = FValue; !std::isnan(before) && (before < FMinValue || before > FMaxValue)) {
        SetValue(before);
        const QString unit = FValueUnit != CIllegalConvType ? QLatin1Char(' ') + ConvTypeToDescription(FValueUnit)
                                                            : QString();
        Prompts().MessageDlg(
            QCoreApplication::translate("TMethodParam",
                                        "%1 = %2%3 lies outside its new range %4 to %5%3; %1 is moved to %6%3.")
                .arg(FShortName, FormatFloat(FDisplayMask, before), unit, FloatToStr(FMinValue), FloatToStr(FMaxValue),
                     FormatFloat(FDisplayMask, FValue)),
            TMsgDlgType::mtInformation, mbOK);
    }
    return true;
}

bool TMethodParam::EditDisplayMask()
{
    QString mask = FDisplayMask;
    if (!ParamDialogs().ExecuteDisplayMask(FValue, mask))
        return false;
    FDisplayMask = mask;
    return true;
}

QString TMethodParam::ValueAsFormattedString() const { return FormatFloat(FDisplayMask, FValue); }

TConvType MapLegacyParamUnitCode(TConvType code)
{
    if (code >= 118 && code <= 121)
        return static_cast<TConvType>(code + 21); // time units
    if (code >= 138 && code <= 146)
        return static_cast<TConvType>(code + 11); // first nine transmissivity units
    if (code >= 158 && code <= 166)
        return static_cast<TConvType>(code + 12); // first nine conductivity units
    if (code == 169)
        return Units::cm2_s;
    if (code == 170)
        return Units::cm_s;
    return code;
}

// Fields are stored as read, without clamping. Files of major version 5 or
// lower number their units differently; the lock byte exists from 5.1 on.
void TMethodParam::Read(TStream &stream)
{
    FName = ReadProjectString(stream);
    FShortName = ReadProjectString(stream);
    FValue = stream.ReadDouble();
    FMaxValue = stream.ReadDouble();
    FMinValue = stream.ReadDouble();
    FValueUnit = stream.ReadWord();
    if (FileVersionMajor <= 5)
        FValueUnit = MapLegacyParamUnitCode(FValueUnit);
    FVisible = stream.ReadBool();
    FDisplayMask = ReadProjectString(stream);
    FLocked = FileVersionAtLeast(5, 1) ? stream.ReadBool() : false;
}

void TMethodParam::Write(TStream &stream) const
{
    WriteProjectString(stream, FName);
    WriteProjectString(stream, FShortName);
    stream.WriteDouble(FValue);
    stream.WriteDouble(FMaxValue);
    stream.WriteDouble(FMinValue);
    stream.WriteWord(FValueUnit);
    stream.WriteBool(FVisible);
    WriteProjectString(stream, FDisplayMask);
    stream.WriteBool(FLocked);
}

// ---------------------------------------------------------------------------
// TMethAssumption

TMethAssumption::TMethAssumption()
    : FAquiferExtent(aeInfinite), FAquiferIsotropy(aiIsotropic), FAquiferType(atConfined),
      FPumprate(prConstant), FWellPenetrating(wpFully)
{
}

void TMethAssumption::Assign(const TMethAssumption *source)
{
    if (!source)
        return;
    FAquiferExtent = source->FAquiferExtent;
    FAquiferIsotropy = source->FAquiferIsotropy;
    FAquiferType = source->FAquiferType;
    FPumprate = source->FPumprate;
    FWellPenetrating = source->FWellPenetrating;
}

namespace {

// One assumption byte, refused when it names no value of its enumeration:
// the solutions select their variant by these values and must never see
// one outside the list.
std::uint8_t ReadAssumptionByte(TStream &stream, int count, const char *what)
{
    const std::uint8_t b = stream.ReadByte();
    if (b >= count)
        throw EReadError(QStringLiteral("Invalid method assumption in file: %1 has the value %2 (0 to %3 allowed)")
                             .arg(QLatin1String(what))
                             .arg(b)
                             .arg(count - 1));
    return b;
}

} // namespace

void TMethAssumption::Read(TStream &stream)
{
    FAquiferExtent = static_cast<TAquiferExtent>(ReadAssumptionByte(stream, AquiferExtentCount, "aquifer extent"));
    FAquiferIsotropy =
        static_cast<TAquiferIsotropy>(ReadAssumptionByte(stream, AquiferIsotropyCount, "aquifer isotropy"));
    FAquiferType = static_cast<TAquiferType>(ReadAssumptionByte(stream, AquiferTypeCount, "aquifer type"));
    FPumprate = static_cast<TPumprate>(ReadAssumptionByte(stream, PumprateCount, "pumping rate"));
    FWellPenetrating =
        static_cast<TWellPenetrating>(ReadAssumptionByte(stream, WellPenetratingCount, "well penetration"));
}

void TMethAssumption::Write(TStream &stream) const
{
    stream.WriteByte(FAquiferExtent);
    stream.WriteByte(FAquiferIsotropy);
    stream.WriteByte(FAquiferType);
    stream.WriteByte(FPumprate);
    stream.WriteByte(FWellPenetrating);
}

// ---------------------------------------------------------------------------
// TDimLessParam

TDimLessParam::TDimLessParam(const QString &name, const QString &description, double value)
    : FValue(value), FDescription(description), FName(name)
{
}

void TDimLessParam::Assign(const TDimLessParam *source)
{
    if (!source)
        return;
    FName = source->FName;
    FDescription = source->FDescription;
    FValue = source->FValue;
}

void TDimLessParam::Read(TStream &stream)
{
    FName = ReadProjectString(stream);
    FDescription = ReadProjectString(stream);
    FValue = stream.ReadDouble();
}

void TDimLessParam::Write(TStream &stream) const
{
    WriteProjectString(stream, FName);
    WriteProjectString(stream, FDescription);
    stream.WriteDouble(FValue);
}

// ---------------------------------------------------------------------------

void RegisterMethodParamClasses()
{
    RegisterStreamClass<TMethodParam>(QStringLiteral("Read"), QStringLiteral("Write"));
    RegisterStreamClass<TMethAssumption>(QStringLiteral("Read"), QStringLiteral("Write"));
    RegisterStreamClass<TDimLessParam>(QStringLiteral("Read"), QStringLiteral("Write"));
}
