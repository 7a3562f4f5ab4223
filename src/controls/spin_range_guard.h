#pragma once
// Spin boxes refuse a typed number outside their range by the rule of every
// ranged field: when the typing ends (Enter, or the focus leaving the box)
// a message names the field, the whole text typed and the range, and the
// box shows the value it held before the typing again. Without the guard a
// spin box drops the key that leaves the range without a word, so that "99"
// typed into a box of 1 to 30 becomes 9.

class QAbstractSpinBox;
class QString;

// Installs the guard for the whole application, once; later calls do
// nothing.
void InstallSpinRangeGuard();

// The name of a spin box in messages: the text of the label that is its
// buddy, or of the label left of it in its grid or form, or above it in its
// grid (after the caption of its group box), or before it in its row; else
// its tool tip, or the caption of its group box.
QString SpinFieldName(const QAbstractSpinBox *spin);
