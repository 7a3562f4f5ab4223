#pragma once
// The check of a number the user typed into an edit.
#include <QString>

// A number typed into the field `field`: true with the value when the text
// is a number the computations can use (UsableTypedNumber), or is empty
// while `emptyAllowed` (the value is then NaN). Otherwise a message naming
// the field and the text is shown and the result is false.
bool CheckTypedNumber(const QString &field, const QString &text, double &value, bool emptyAllowed);
