#pragma once
// The check of a number the user typed into an edit.
#include <QString>
#include <functional>

class QLineEdit;

// A number typed into the field `field`: true with the value when the text
// is a number the computations can use (UsableTypedNumber), or is empty
// while `emptyAllowed` (the value is then NaN). Otherwise a message naming
// the field and the text is shown and the result is false.
bool CheckTypedNumber(const QString &field, const QString &text, double &value, bool emptyAllowed);
// The message that refuses a text typed into the field `field`: empty,
// not a number, or too large; empty when the text is a usable number.
QString TypedNumberProblem(const QString &field, const QString &text);
// When the user finishes the edit (Enter, or the focus leaving it) with a
// text that is not empty and no usable number, a message names field() and
// the text (TypedNumberProblem), and the edit shows shown(), the value its
// field holds. An empty text means a missing value and passes.
void CheckNumberOnFinish(QLineEdit *edit, std::function<QString()> field, std::function<QString()> shown);
