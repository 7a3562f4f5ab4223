#pragma once
// How the site map prints the values of its grid.
#include <array>
#include <vector>

#include <QString>

// The map's label format with the decimals that tell neighbouring values
// apart and from 0: where the format prints two neighbours alike that are
// not equal ("0.13 0.13 0.14"), or a value other than 0 as 0 ("0.0" for
// 0.003), one more decimal, up to six more, until they read apart; a
// format with an exponent or sections stays.
QString MapDistinctMask(const QString &format, const std::vector<double> &values);

// The three values of the colour legend (its ends and its middle) in the
// map's label format. Where the format prints two neighbouring values
// alike that are not equal ("0.13 0.13 0.14"), or a value other than 0 as
// 0, they get more decimals, up to six more, until they read apart; a
// format with an exponent stays.
std::array<QString, 3> MapLegendTexts(const QString &format, const std::array<double, 3> &values);
