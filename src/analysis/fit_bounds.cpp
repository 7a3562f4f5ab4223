/*
 * Tells whether fitted parameters ended on a limit of their range and words that for the user.
 * ParamsOnBounds asks FitBoundReached about each free parameter and turns every hit into a
 * translated line.
 */
#include "analysis/fit_bounds.h"

#include <QCoreApplication>
#include <cmath>

#include "model/units.h"
#include "solutions/method.h"
#include "solutions/method_param.h"

TFitBound FitBoundReached(double Value, double Min, double Max)
{
    if (std::isnan(Value) || std::isnan(Min) || std::isnan(Max) || !(Max > Min))
        return TFitBound::None;
    const bool lowFinite = std::isfinite(Min), highFinite = std::isfinite(Max);
    if (!lowFinite && !highFinite)
        return TFitBound::None;
    // The distance of Value from a limit on the parameter's scale, and the
    // distance that still counts as on it.
    const bool logScale = lowFinite && Min > 0 && Value > 0;
    // A value of 0 or below has no logarithm, so it is measured linearly even in a positive range.
    auto scaled = [logScale](double x) { return logScale ? std::log10(x) : x; };
    // Example: from 1E-6 to 1E-1 the range is 5 decades wide and the tolerance 0.005 decades, so
    // values up to about 1.0116E-6 count as on the lower limit.
    double tolerance;
    if (lowFinite && highFinite)
        tolerance = FitBoundTolerance * (scaled(Max) - scaled(Min));
    else if (logScale)
        tolerance = FitBoundTolerance; // of a decade
    else
        tolerance = FitBoundTolerance * std::abs(lowFinite ? Min : Max);
    // A value beyond the limit gives a negative distance and counts as on it too.
    if (lowFinite && scaled(Value) - scaled(Min) <= tolerance)
        return TFitBound::Lower;
    if (highFinite && scaled(Max) - scaled(Value) <= tolerance)
        return TFitBound::Upper;
    return TFitBound::None;
}

QStringList ParamsOnBounds(const TVXObjectList &Params, const std::vector<int> &FreeParams)
{
    QStringList found;
    for (const int i : FreeParams) {
        // Indices outside the list are passed over without a message.
        if (i < 0 || i >= Params.Count())
            continue;
        const TMethodParam &p = MethodParamAt(Params, i);
        const TFitBound bound = FitBoundReached(p.Value(), p.MinValue(), p.MaxValue());
        if (bound == TFitBound::None)
            continue;
        QString value = p.ValueAsFormattedString();
        if (p.ValueUnit() != CIllegalConvType)
            value += QLatin1Char(' ') + ConvTypeToDescription(p.ValueUnit());
        found << (bound == TFitBound::Lower
                      ? QCoreApplication::translate("TTest", "%1 = %2, its lower limit")
                      : QCoreApplication::translate("TTest", "%1 = %2, its upper limit"))
                     .arg(p.ShortName(), value);
    }
    return found;
}
