#pragma once
// The computations behind a chart window's mouse work, as plain functions
// of the chart's lines and axes, so that they are tested without a display:
// which button is which, moving and rotating the fit line, and panning an
// axis. Hit tests and the zoom's ranges are methods of TVXChart
// (HitTestLine, MapMousePosReal, SetAxisRanges).
#include <Qt>
#include <cstdint>

#include "chart/vx_axis.h"

class TVXLine;

enum TChartState : std::uint8_t { csStandard, csZooming, csPanning };
enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
// The cursor a chart window shows over its paint box: the window's own, the
// drag cursor, the rotate cursor (RotateCursor()) or the horizontal sizing
// cursor.
enum TChartCursor : std::uint8_t { ccDefault, ccDrag, ccRotate, ccSizeWE };

// True when a Qt button is the chart's button b.
bool IsMouseButton(Qt::MouseButton button, TMouseButton b);

// Moves a line with axes parallel to itself by the step from From to To
// (world points on its axes), measured in axis space (decimal logarithms on
// logarithmic axes).
void DragLineParallel(TVXLine &line, TDblPoint From, TDblPoint To);
// Turns a line with axes about its left end so that it passes through the
// world point M. With M straight above or below the pivot no slope results:
// the line stays as it is.
void RotateLineThrough(TVXLine &line, TDblPoint M);
// Shifts an axis so that the value b comes to lie where a lay: by a - b on
// a linear axis, by the ratio a / b on a logarithmic one.
void ShiftAxis(TVXAxis &axis, double a, double b);
