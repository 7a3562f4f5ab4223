// Whether a fitted value lies on a limit of its range, on the parameter's
// own scale: logarithmic for a positive range, linear otherwise.
#include <gtest/gtest.h>

#include <limits>

#include "analysis/fit_bounds.h"

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaNValue = std::numeric_limits<double>::quiet_NaN();

struct TBoundCase {
    const char *What;
    double Value, Min, Max;
    TFitBound Expected;
};

const TBoundCase BoundCases[] = {
    // Positive ranges, on a log scale: a thousandth of the range's decades.
    {"T on its minimum 1000 of 1000-2000", 1000, 1000, 2000, TFitBound::Lower},
    {"T 0.05 % above the minimum of 1000-2000", 1000.5, 1000, 2000, TFitBound::Lower},
    {"T 1 % above the minimum of 1000-2000", 1010, 1000, 2000, TFitBound::None},
    {"T on its maximum 2000", 2000, 1000, 2000, TFitBound::Upper},
    {"T inside 1000-2000", 1500, 1000, 2000, TFitBound::None},
    {"S 1 % above 1E-7 of 1E-7-1 (7 decades)", 1.01e-7, 1e-7, 1, TFitBound::Lower},
    {"S 5 % above 1E-7 of 1E-7-1", 1.05e-7, 1e-7, 1, TFitBound::None},
    {"KV/KH 0.999 of 1E-4-1", 0.999, 1e-4, 1, TFitBound::Upper},
    {"KV/KH 0.9 of 1E-4-1", 0.9, 1e-4, 1, TFitBound::None},
    {"T on 0.5 with no maximum", 0.5, 0.5, Inf, TFitBound::Lower},
    {"T 0.08 % above 0.5 with no maximum", 0.5004, 0.5, Inf, TFitBound::Lower},
    {"T 2 % above 0.5 with no maximum", 0.51, 0.5, Inf, TFitBound::None},
    // Ranges through zero or below, on a linear scale.
    {"skin -0.999 of -1-1", -0.999, -1, 1, TFitBound::Lower},
    {"skin 0 of -1-1", 0, -1, 1, TFitBound::None},
    {"skin 0.9995 of -1-1", 0.9995, -1, 1, TFitBound::Upper},
    {"0 on its minimum 0 with no maximum", 0, 0, Inf, TFitBound::Lower},
    {"1E-9 above a minimum 0 with no maximum", 1e-9, 0, Inf, TFitBound::None},
    {"-5 on its maximum -5 with no minimum", -5, -Inf, -5, TFitBound::Upper},
    {"-5.1 below a maximum -5 with no minimum", -5.1, -Inf, -5, TFitBound::None},
    // No limit to reach.
    {"no limits", 1e30, -Inf, Inf, TFitBound::None},
    {"NaN value", NaNValue, 1, 2, TFitBound::None},
    {"NaN minimum", 1, NaNValue, 2, TFitBound::None},
    {"a range without width", 3, 3, 3, TFitBound::None},
    {"a minimum above the maximum", 3, 4, 2, TFitBound::None},
};

} // namespace

TEST(FitBounds, AValueOnALimitIsFoundOnTheParametersOwnScale)
{
    for (const TBoundCase &c : BoundCases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(FitBoundReached(c.Value, c.Min, c.Max), c.Expected);
    }
}
