/*
 * Splits hint texts of the form "short|long" for an action's tool tip and status tip, and makes
 * such a hint from an analysis method.
 */
#include "app/hints.h"

#include <QAction>

#include "analysis/analysis.h"
#include "solutions/method.h"

QString HintShortPart(const QString &hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

QString HintLongPart(const QString &hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    // Only the first bar divides: "Open|Load|Save" gives "Load|Save" here and "Open" as the short
    // part.
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void SetHint(QAction &action, const QString &hint)
{
    action.setToolTip(HintShortPart(hint));
    action.setStatusTip(HintLongPart(hint));
}

QString MethodHint(const TMethod *method)
{
    if (!method)
        return QStringLiteral("Select an Anaylsis method");
    QString name = method->Name();
    // The doubled ampersand is the escape for a literal one in widget texts; a tip shows its text
    // as it is, so it is undone here.
    name.replace(QStringLiteral("&&"), QStringLiteral("&"));
    // A solution of the pumped well's own drawdown says where it holds.
    if (method->PumpedWellOnly())
        name += QLatin1Char('\n') + TAnalysis::PumpedWellOnlyText();
    return name;
}
