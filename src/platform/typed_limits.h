#pragma once
// The numbers a user may type for measurements and parameters.
#include <cmath>

// The largest magnitude a typed measurement or parameter may have: the
// solutions multiply and square such values, which stays finite below it.
inline constexpr double MaxTypedMagnitude = 1e100;
inline bool UsableTypedNumber(double x) { return std::isfinite(x) && std::fabs(x) <= MaxTypedMagnitude; }
