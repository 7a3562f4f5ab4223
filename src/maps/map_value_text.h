#pragma once
// How the site map prints the values of its grid.
class TVXContourMap;

// Whether the values lo and hi read alike as the map prints its values (its
// LineLabelFormat, times its LabelFactor; "-0.0" reads as "0.0"). A grid
// whose values all read alike (tiny drawdowns far from the wells) shows one
// value, as a flat grid does: its contour labels and its legend would all
// read the same.
bool MapValuesReadAlike(const TVXContourMap &map, double lo, double hi);
