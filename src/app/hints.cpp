#include "app/hints.h"

#include <QAction>

#include "solutions/method.h"

QString HintShortPart(const QString &hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

QString HintLongPart(const QString &hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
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
    return name.replace(QStringLiteral("&&"), QStringLiteral("&"));
}
