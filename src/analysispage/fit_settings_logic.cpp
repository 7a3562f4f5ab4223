/*
 * Translates between parameter bounds and the whole-number thumb positions of a slider, in both
 * directions. SliderStart converts a parameter's bounds into the master's unit and places them on
 * a TBoundScale; ApplySliderBounds goes the other way for the thumbs that moved. Both must build
 * the scale from the same master range, or the start positions would not match.
 */
#include "analysispage/fit_settings_logic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/analysis_dialogs.h"
#include "model/format_float.h"
#include "model/units.h"

namespace {
constexpr double Inf = std::numeric_limits<double>::infinity();
// Positions 1 to 31 hold the finite values, which makes 30 equal steps between them.
constexpr int Steps = TBoundScale::Max - 2;
} // namespace

// The logarithm needs both ends above zero; the negated test also sends a NaN end to the linear
// scale.
TBoundScale::TBoundScale(double MasterMin, double MasterMax)
    : FMin(MasterMin), FMax(MasterMax), FLinear(!(MasterMin > 0 && MasterMax > 0))
{
}

double TBoundScale::PosToValue(int Pos) const
{
    if (Pos <= 0)
        return -Inf;
    if (Pos >= Max)
        return Inf;
    // The ends return the stored limits themselves, free of rounding from the logarithm. Between
    // them, a range of 1E-6 to 1 gives position 16 the exponent -6 + 15 * 6 / 30 = -3, so 0.001.
    if (Pos == 1)
        return FMin;
    if (Pos == Max - 1)
        return FMax;
    if (FLinear)
        return FMin + (Pos - 1) * (FMax - FMin) / Steps;
    const double lmin = std::log10(FMin);
    return std::pow(10.0, lmin + (Pos - 1) * (std::log10(FMax) - lmin) / Steps);
}

int TBoundScale::ValueToPos(double Value) const
{
    if (Value == FMin)
        return 1;
    if (Value == FMax)
        return Max - 1;
    double step = 0;
    if (FLinear)
        step = (Value - FMin) / ((FMax - FMin) / Steps);
    else
        step = (std::log10(Value) - std::log10(FMin)) / ((std::log10(FMax) - std::log10(FMin)) / Steps);
    // A value outside the scale, or a scale of no width, gives a step that
    // is not finite: the nearer end.
    if (std::isnan(step))
        return Value > FMin ? Max - 1 : 1;
    // Clamped while still a double, because converting an infinite or huge step to int is
    // undefined. On a range of 1E-6 to 1, a value of 0 gives minus infinity and ends at position
    // 1.
    step = std::clamp(step, -1.0, double(Max));
    return std::clamp(int(std::nearbyint(step)) + 1, 1, Max - 1);
}

int TBoundScale::BoundToPos(double Value, bool Upper) const
{
    if (!std::isfinite(Value))
        return Upper ? Max : 0;
    return ValueToPos(Value);
}

QString TBoundScale::TrackLabel(int Left, int Right) const
{
    const QString unbounded = QStringLiteral("unbounded");
    const QString left = Left <= 0 ? unbounded : FormatFloat("0.#E-0", PosToValue(Left));
    const QString right = Right >= Max ? unbounded : FormatFloat("0.#E-0", PosToValue(Right));
    return QStringLiteral("Min: %1   Max: %2").arg(left, right);
}

QString TBoundScale::TickText(int Pos)
{
    if (Pos == 0)
        return QStringLiteral("-∞");
    if (Pos == Max)
        return QStringLiteral("∞");
    return {};
}

// Three sliders give 455; four reach the limit of 550, and more stay there.
int FitSettingsDialogHeight(int Count) { return std::min(Count * 95 + 170, 550); }

namespace {
// A finite value from one parameter unit into another (none: unchanged).
double ConvertBound(double v, TConvType from, TConvType to)
{
    if (std::isfinite(v) && from != CIllegalConvType && to != CIllegalConvType && from != to)
        return Convert(v, from, to);
    return v;
}
} // namespace

std::pair<int, int> SliderStart(const TFitSettingsRow &Row)
{
    if (!Row.Master || !Row.Param)
        return {0, TBoundScale::Max};
    const TBoundScale scale(Row.Master->MinValue(), Row.Master->MaxValue());
    const TConvType from = Row.Param->ValueUnit(), to = Row.Master->ValueUnit();
    return {scale.BoundToPos(ConvertBound(Row.Param->MinValue(), from, to), false),
            scale.BoundToPos(ConvertBound(Row.Param->MaxValue(), from, to), true)};
}

void ApplySliderBounds(TFitSettingsRow &Row, int StartLeft, int StartRight, int Left, int Right)
{
    if (!Row.Master || !Row.Param)
        return;
    const TBoundScale scale(Row.Master->MinValue(), Row.Master->MaxValue());
    const TConvType from = Row.Master->ValueUnit(), to = Row.Param->ValueUnit();
    // Comparing thumbs keeps an untouched bound exact: 0.0012 on a range of 1E-6 to 1 sits at
    // position 16, which would read back as 0.001. A thumb moved to an outer end stores an
    // infinity.
    if (Left != StartLeft)
        Row.MinValue = ConvertBound(scale.PosToValue(Left), from, to);
    if (Right != StartRight)
        Row.MaxValue = ConvertBound(scale.PosToValue(Right), from, to);
}
