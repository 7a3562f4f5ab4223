/*
 * Holds the value, scale and range behind a parameter's editor frame and converts between the
 * value and the track bar's position. InitFrame reads them from the parameter; typing, spinning
 * and dragging then change only the model's own value, and nothing here writes to the parameter.
 * On a log scale positions are powers of ten, so a value that is not positive has no position.
 */
#include "analysispage/param_frame_logic.h"

#include <cmath>

#include "model/format_float.h"
#include "model/analysis_value_rules.h"
#include "solutions/method_param.h"

bool UseLogScale(const TMethodParam &P)
{
    return P.Value() > 0 && P.MinValue() > 0 && P.MaxValue() > 0;
}

TNumberRange ParamRange(const TMethodParam &P)
{
    TNumberRange range;
    if (!std::isnan(P.MinValue()))
        range.Min = P.MinValue();
    if (!std::isnan(P.MaxValue()))
        range.Max = P.MaxValue();
    // The parameter's own limit holds also where a range read from a file
    // reaches beyond it.
    if (const TValueRule *rule = MethodParamRule(P.ShortName()))
        range = RangeWithin(range, rule->Range);
    return range;
}

QString ParamCaption(const TMethodParam &P)
{
    if (P.ValueUnit() == CIllegalConvType)
        return P.ShortName();
    return P.ShortName() + QStringLiteral(" [") + ConvTypeToDescription(P.ValueUnit()) + QStringLiteral("]");
}

double FrameBound(double Bound, double Value, bool IsLog, bool IsMax)
{
    // An infinite bound around the value 2 becomes 0.02 or 200 on a log scale, and -8 or 12 on a
    // linear one.
    if (!std::isinf(Bound))
        return Bound;
    if (IsLog)
        return IsMax ? Value * 100 : Value / 100;
    return IsMax ? Value + 10 : Value - 10;
}

void TParamFrameModel::InitFrame(TMethodParam *P, bool IsLog)
{
    // Item and scale are set first because ResetRange reads both.
    FItem = P;
    FLog = IsLog;
    ResetRange();
    FNumValue = P ? P->Value() : 0;
}

void TParamFrameModel::ResetRange()
{
    if (!FItem)
        return;
    const double value = FItem->Value();
    FMax = FrameBound(FItem->MaxValue(), value, FLog, true);
    FMin = FrameBound(FItem->MinValue(), value, FLog, false);
}

bool TParamFrameModel::SetNumValue(double X)
{
    if (FLog && !(X > 0))
        return false;
    FNumValue = X;
    return true;
}

bool TParamFrameModel::SetTypedValue(double X)
{
    FNumValue = X;
    return std::isfinite(TrackPosition());
}

void TParamFrameModel::SetTrackPosition(double Position) { FNumValue = FLog ? std::pow(10.0, Position) : Position; }

double TParamFrameModel::TrackMin() const { return FLog ? std::log10(FMin) : FMin; }

double TParamFrameModel::TrackMax() const { return FLog ? std::log10(FMax) : FMax; }

double TParamFrameModel::TrackPosition() const
{
    // NAN marks a value without a position; SetTypedValue then returns false and the slider
    // ignores it.
    if (FLog)
        return FNumValue > 0 ? std::log10(FNumValue) : NAN;
    return FNumValue;
}

QString TParamFrameModel::TrackToolTip(double Position) const
{
    if (FLog)
        return FloatToStrF(std::pow(10.0, Position), ffGeneral, 4, 8);
    return Format("%.2f", {Position});
}
