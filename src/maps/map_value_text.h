#pragma once
// How the site map prints the values of its grid.
#include <array>

#include <QString>

class TVXContourMap;

// Whether the values lo and hi read alike as the map prints its values (its
// LineLabelFormat, times its LabelFactor; "-0.0" reads as "0.0"). A grid
// whose values all read alike (tiny drawdowns far from the wells) shows one
// value, as a flat grid does: its contour labels and its legend would all
// read the same.
bool MapValuesReadAlike(const TVXContourMap &map, double lo, double hi);

// The three values of the colour legend (its ends and its middle) in the
// map's label format. Where the format prints two neighbouring values
// alike that are not equal ("0.13 0.13 0.14"), they get more decimals, up
// to six more, until they read apart; a format with an exponent stays.
std::array<QString, 3> MapLegendTexts(const QString &format, const std::array<double, 3> &values);
