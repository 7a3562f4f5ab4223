#pragma once
// Whether a fitted parameter ended on a limit of its range. A bounded search
// that runs against a limit stops there as settled as at a true minimum, so
// its result is the best the range allows, not a fit to the data: the fit's
// message names each parameter that ended so.
#include <QStringList>
#include <vector>

#include "model/object_stream.h"

enum class TFitBound { None, Lower, Upper };

// The share of its range (measured on the parameter's own scale) within
// which a value counts as lying on a limit.
inline constexpr double FitBoundTolerance = 1e-3;

// Where Value lies against [Min, Max]. A positive range (Min > 0) is
// measured on a logarithmic scale, as the fit settings' sliders show it,
// any other linearly. Within FitBoundTolerance of the range's width of a
// finite limit is on that limit; with the other limit infinite, within
// FitBoundTolerance of a decade (log) or of the limit's own size (linear).
// An infinite or NaN limit is never reached; a range without width (the
// parameter cannot move) and a NaN value give None.
TFitBound FitBoundReached(double Value, double Min, double Max);

// The free parameters (indices into Params) whose value lies on a limit,
// each as "T = 1.00E+03 m²/d, its lower limit", in the language shown.
QStringList ParamsOnBounds(const TVXObjectList &Params, const std::vector<int> &FreeParams);
