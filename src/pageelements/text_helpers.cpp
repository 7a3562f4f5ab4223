#include "pageelements/text_helpers.h"

#include <algorithm>

#include "model/format_float.h"
#include "platform/numeric_guards.h"

namespace {

// Draws a part of a text; an empty part draws nothing.
void PartOut(TCanvas &Canvas, int X, int Y, const QString &Text)
{
    if (!Text.isEmpty())
        Canvas.TextOut(X, Y, Text);
}

} // namespace

QStringList &SplitTextLines(const QString &Text, const QString &Delimiter, QStringList &List)
{
    if (Delimiter.isEmpty()) {
        List << Text;
        return List;
    }
    qsizetype from = 0;
    for (;;) {
        const qsizetype p = Text.indexOf(Delimiter, from);
        if (p < 0) {
            List << Text.mid(from);
            return List;
        }
        List << Text.mid(from, p - from);
        from = p + Delimiter.size();
    }
}

QString ReplaceAllText(const QString &Text, const QString &Old, const QString &New)
{
    QStringList pieces;
    SplitTextLines(Text, Old, pieces);
    if (pieces.size() < 2)
        return Text;
    return pieces.join(New);
}

int DrawRaisedText(TCanvas &Canvas, int X, int Y, const QString &Text, int Index, int Count, bool Lowered)
{
    const qsizetype start = std::max(0, Index - 1);
    const QString before = Text.left(start);
    const QString middle = Text.mid(start, std::max(0, Count));
    const QString after = Text.mid(start + middle.size());

    PartOut(Canvas, X, Y, before);
    const int w1 = Canvas.TextWidth(before);
    const int h = Canvas.TextHeight(QStringLiteral("X"));
    const int height = Canvas.Font.Height;
    Canvas.Font.Height = RoundHalfEven32(height / 1.5);
    const int y2 = Lowered ? Y + h / 2 : Y - Canvas.TextHeight(QStringLiteral("X")) / 3;
    PartOut(Canvas, X + w1, y2, middle);
    const int w2 = Canvas.TextWidth(middle);
    Canvas.Font.Height = height;
    PartOut(Canvas, X + w1 + w2, Y, after);
    return w1 + w2 + Canvas.TextWidth(after);
}

int DrawScientificNumber(TCanvas &Canvas, int X, int Y, double Value, const QString &Mask)
{
    QString text = FormatFloat(Mask, Value);
    if (!text.contains(QLatin1Char('E'))) {
        Canvas.TextOut(X, Y, text);
        return Canvas.TextWidth(text);
    }
    const QString times = QStringLiteral(" \u00D7 10");
    text.replace(QLatin1Char('E'), times);
    const int index = static_cast<int>(text.indexOf(times)) + 1 + 5;
    return DrawRaisedText(Canvas, X, Y, text, index, 3, false);
}

QString ToggleSquaredUnit(const QString &Unit)
{
    const QChar squared(0x00B2);
    if (Unit.contains(squared)) {
        QString result = Unit;
        result.remove(squared);
        return result;
    }
    if (Unit.isEmpty())
        return QString(squared);
    QString result = Unit;
    result.insert(Unit.size() - 1, squared);
    return result;
}

void DrawCenteredText(TCanvas &Canvas, int X, int Y, const QString &Text)
{
    Canvas.TextOut(X - Canvas.TextWidth(Text) / 2, Y, Text);
}
