#pragma once
// The cursor shown while the fit line of a chart is rotated: two curved
// arrows closing into a circle around a small diamond, 32 x 32 pixels, with
// its hot spot on the diamond at (10, 10).
#include <QCursor>

// Built on first use (needs the GUI application).
const QCursor &RotateCursor();
// The cursor's picture, for tests and icons.
QImage RotateCursorImage();
