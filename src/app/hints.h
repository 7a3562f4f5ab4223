#pragma once
// Hints: a text "short|long" whose short part is the tool tip and whose long
// part (the whole text when it has no "|") the status bar shows.
#include <QString>

class QAction;
class TMethod;

QString HintShortPart(const QString &hint);
QString HintLongPart(const QString &hint);
// Tool tip and status tip of an action from one hint.
void SetHint(QAction &action, const QString &hint);
// The hint of an entry of the analysis page's method list: the method's name
// with "&&" shown as "&" (followed on a second line by where it holds, for a
// solution of the pumped well's own drawdown), or "Select an Anaylsis
// method" without a method.
QString MethodHint(const TMethod *method);
