#pragma once
// Guarded conversions from double to integer. Converting a non-finite or huge
// double to an integer is undefined behaviour in C++, so every such
// conversion in Ravelin goes through one of these helpers.
#include <cmath>
#include <cstdint>
#include <limits>

// Round to the nearest integer with halves to even (the rounding of the
// default floating-point environment). NaN gives `nanValue`; values beyond
// the int64 range saturate.
inline std::int64_t RoundHalfEven(double x, std::int64_t nanValue = 0)
{
    if (std::isnan(x))
        return nanValue;
    constexpr double lim = 9223372036854774784.0; // largest double below 2^63
    if (x >= lim)
        return std::numeric_limits<std::int64_t>::max();
    if (x <= -lim)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::nearbyint(x));
}

// Cut towards zero, with the same NaN and range rules as RoundHalfEven.
inline std::int64_t TruncSafe(double x, std::int64_t nanValue = 0)
{
    if (std::isnan(x))
        return nanValue;
    constexpr double lim = 9223372036854774784.0;
    if (x >= lim)
        return std::numeric_limits<std::int64_t>::max();
    if (x <= -lim)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::trunc(x));
}

// The same into 32 bits, saturating at the int32 range.
inline std::int32_t RoundHalfEven32(double x, std::int32_t nanValue = 0)
{
    const std::int64_t r = RoundHalfEven(x, nanValue);
    if (r > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (r < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

inline std::int32_t TruncSafe32(double x, std::int32_t nanValue = 0)
{
    const std::int64_t r = TruncSafe(x, nanValue);
    if (r > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (r < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
