#pragma once
// Small enumerations and types shared by the model, the data pages and the
// analyses.
#include <cstdint>

// A date and time as a day count since 1899-12-30, the time of day as the
// fraction.
using TDateTime = double;

// The reference in which water levels are shown and typed. Stored levels are
// always depths below the well's measuring point (top of casing).
enum TCoordinateSystem : std::uint8_t {
    csDefault = 0,   // depth below the top of casing, as measured
    csSealevel = 1,  // elevation above sea level: the well's altitude − depth
    csBenchmark = 2, // elevation above the benchmark: benchmark altitude − depth
    csDrawdown = 3,  // drawdown: depth − static level
};
