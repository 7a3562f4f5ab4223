#pragma once
// Enumerations of the aquifer and the wells that tests, analyses and methods
// share. Their ordinals are stored in files as one byte each.
#include <cstdint>

enum TAquiferType : std::uint8_t {
    atUnkown = 0,
    atConfined = 1,
    atUnconfined = 2,
    atLeaky = 3,
    atFracture = 4,
    atFractureSkin = 5,
};
inline constexpr int AquiferTypeCount = 6;

enum TWellPenetrating : std::uint8_t {
    wpFully = 0,
    wpPartial = 1,
    wpPiezo = 2,
};
inline constexpr int WellPenetratingCount = 3;
