#include "pageelements/text_helpers.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include <QRegularExpression>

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

// ---------------------------------------------------------------------------
// Fitted texts

namespace {

// The character height of a canvas font (0 means the default of 8 pt).
int FontMagnitude(const TCanvasFont &font)
{
    if (font.Height == 0)
        return 28;
    return font.Height == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(font.Height);
}

// The font height of the given magnitude, of the same kind (character or
// cell height) as the font's own.
int WithMagnitude(const TCanvasFont &font, int magnitude)
{
    return font.Height > 0 ? magnitude : -magnitude;
}

// The floor of the fitted sizes: two thirds of the size, or half of it for
// numbers, never below one unit.
int FloorMagnitude(int magnitude, TTextFit fit)
{
    return std::max(1, fit == TTextFit::Number ? magnitude / 2 : (2 * magnitude + 2) / 3);
}

// The text cut short with an ellipsis so that it is at most width wide;
// the ellipsis alone when not even one character fits.
QString Elided(TCanvas &canvas, const QString &text, int width)
{
    if (canvas.TextWidth(text) <= width)
        return text;
    const QString ellipsis(QChar(0x2026));
    for (qsizetype n = text.size() - 1; n > 0; --n) {
        const QString candidate = text.left(n).trimmed() + ellipsis;
        if (canvas.TextWidth(candidate) <= width)
            return candidate;
    }
    return ellipsis;
}

// The words of a line of text, parted by blanks; a short number stays with
// the word before it ("PW 1", "OW 12"): a name is never parted from its
// number.
QStringList UnbreakableWords(const QString &line)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    QStringList words;
    for (const QString &word : line.split(space, Qt::SkipEmptyParts)) {
        const bool shortNumber =
            word.size() <= 3 && std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
        if (shortNumber && !words.isEmpty() && words.last().back().isLetter())
            words.last() += QLatin1Char(' ') + word;
        else
            words << word;
    }
    return words;
}

// The text broken into lines no wider than width between words and after
// the hyphens of hyphenated words; explicit line breaks are kept. A part
// wider than the width stands on its own line.
QStringList BrokenLines(TCanvas &canvas, const QString &text, int width)
{
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        const QStringList words = UnbreakableWords(paragraph);
        QString line;
        for (const QString &word : words) {
            // The parts of the word, each ending in its hyphen.
            QStringList parts;
            qsizetype from = 0;
            for (qsizetype p = word.indexOf(QLatin1Char('-'), 1); p > 0 && p + 1 < word.size();
                 p = word.indexOf(QLatin1Char('-'), p + 1)) {
                parts << word.mid(from, p + 1 - from);
                from = p + 1;
            }
            parts << word.mid(from);
            for (qsizetype k = 0; k < parts.size(); ++k) {
                const QString glue = k == 0 ? QStringLiteral(" ") : QString();
                const QString candidate = line.isEmpty() ? parts[k] : line + glue + parts[k];
                if (line.isEmpty() || canvas.TextWidth(candidate) <= width) {
                    line = candidate;
                } else {
                    lines << line;
                    line = parts[k];
                }
            }
        }
        lines << line;
    }
    return lines;
}

// The lines with each line wider than width broken between its letters
// into lines that are not.
QStringList WithWordsBroken(TCanvas &canvas, const QStringList &lines, int width)
{
    QStringList result;
    for (const QString &line : lines) {
        QString rest = line;
        while (canvas.TextWidth(rest) > width && rest.size() > 1) {
            qsizetype n = rest.size() - 1;
            while (n > 1 && canvas.TextWidth(rest.left(n)) > width)
                --n;
            result << rest.left(n);
            rest = rest.mid(n).trimmed();
        }
        result << rest;
    }
    return result;
}

bool AllFit(TCanvas &canvas, const QStringList &lines, int width)
{
    return std::all_of(lines.begin(), lines.end(), [&](const QString &l) { return canvas.TextWidth(l) <= width; });
}

bool HasDigit(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// A text with numbers cut short in its words without digits, so that every
// word with a digit stays: first the words before the first number are cut
// short (usually a label), then also the words after the last one (usually
// a unit or a remark). The lines of the first form that fits the width (and,
// when wrapped, maxLines lines); the numbers alone when none does.
QStringList CutAroundNumbers(TCanvas &canvas, const QString &text, int width, bool wrap, int maxLines)
{
    const QString ellipsis(QChar(0x2026));
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    qsizetype first = 0, last = words.size() - 1;
    while (first < words.size() && !HasDigit(words[first]))
        ++first;
    while (last > first && !HasDigit(words[last]))
        --last;
    const QString head = words.mid(0, first).join(QLatin1Char(' '));
    const QString body = words.mid(first, last - first + 1).join(QLatin1Char(' '));
    const QString tail = words.mid(last + 1).join(QLatin1Char(' '));
    QStringList lines;
    const auto fits = [&](const QString &candidate) {
        lines = wrap ? BrokenLines(canvas, candidate, width) : QStringList{candidate};
        return static_cast<int>(lines.size()) <= (wrap ? maxLines : 1) && AllFit(canvas, lines, width);
    };
    const auto joined = [](const QString &a, const QString &b) { return a.isEmpty() ? b : a + QLatin1Char(' ') + b; };
    const auto shortened = [&](const QString &part, qsizetype n) { return part.left(n).trimmed() + ellipsis; };
    const QString rest = joined(body, tail);
    for (qsizetype n = head.size() - 1; n >= 0 && !head.isEmpty(); --n)
        if (fits(joined(shortened(head, n), rest)))
            return lines;
    const QString shortHead = head.isEmpty() ? QString() : ellipsis;
    if (fits(joined(shortHead, rest)))
        return lines;
    for (qsizetype n = tail.size() - 1; n >= 0 && !tail.isEmpty(); --n)
        if (fits(joined(shortHead, joined(body, shortened(tail, n)))))
            return lines;
    fits(body);
    return lines;
}

int AlignedX(const TRect &r, int width, TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify: return r.Right - width;
    case taCenter: return r.Left + (r.Width() - width) / 2;
    default: return r.Left;
    }
}

} // namespace

namespace {

// While FittedFontHeight asks: where DrawFittedText puts the height of the
// font it would draw with, drawing nothing.
int *FittedHeightOnly = nullptr;

} // namespace

int FittedFontHeight(TCanvas &Canvas, const TRect &R, const QString &Text, TTextFit Fit)
{
    int height = Canvas.Font.Height;
    int *const before = FittedHeightOnly;
    FittedHeightOnly = &height;
    DrawFittedText(Canvas, R, Text, taLeftJustify, Fit, true);
    FittedHeightOnly = before;
    return height;
}

int DrawFittedText(TCanvas &Canvas, const TRect &R, const QString &Text, TAlignment Alignment, TTextFit Fit,
                   bool CentreVertically)
{
    // Numbers, also with a sign, decimal separators, an exponent or a
    // percent sign, keep all their digits.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+\u2212]?[0-9][0-9.,' ]*([eE][-+]?[0-9]+)?\\s*%?\\s*$"));
    if (Fit == TTextFit::Line && number.match(Text).hasMatch())
        Fit = TTextFit::Number;
    QString text = Text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.trimmed().isEmpty())
        return 0;
    const TCanvasFont font = Canvas.Font;
    const int width = std::max(R.Width(), 0);
    const int magnitude = FontMagnitude(font);
    const int lineHeight = Canvas.TextHeight(QStringLiteral("Hg"));
    const int floor = FloorMagnitude(magnitude, Fit);
    const bool wrap = Fit == TTextFit::Wrap || Fit == TTextFit::Lines;
    // The lines the box holds in the canvas font.
    const auto maxLines = [&] { return std::max(1, R.Height() / std::max(Canvas.TextHeight(QStringLiteral("Hg")), 1)); };

    // First the text on its own lines (one per paragraph) at the largest
    // size from the canvas font down to the floor at which they fit; then,
    // when wrapping, broken between words at the largest size at which the
    // lines fit the box's height.
    QStringList lines = text.split(QLatin1Char('\n'));
    const int paragraphs = static_cast<int>(lines.size());
    bool fits = false;
    if (Fit == TTextFit::Lines) {
        const QStringList candidate = BrokenLines(Canvas, text, width);
        if (AllFit(Canvas, candidate, width) && static_cast<int>(candidate.size()) <= std::max(maxLines(), paragraphs)) {
            lines = candidate;
            fits = true;
        }
    }
    for (int m = magnitude; m >= floor && !fits; --m) {
        Canvas.Font.Height = WithMagnitude(font, m);
        fits = AllFit(Canvas, lines, width);
    }
    // Broken between words at the largest size at which the lines fit.
    const auto wrapAt = [&](int m) {
        Canvas.Font.Height = WithMagnitude(font, m);
        const QStringList candidate = BrokenLines(Canvas, text, width);
        if (AllFit(Canvas, candidate, width) && static_cast<int>(candidate.size()) <= std::max(maxLines(), paragraphs)) {
            lines = candidate;
            fits = true;
        }
    };
    for (int m = magnitude; wrap && m >= floor && !fits; --m)
        wrapAt(m);
    // A text gets smaller still, down to the floor of numbers, before any
    // of it is cut; a text with numbers is then cut only in its other words.
    const bool keepNumbers = Fit != TTextFit::Number && HasDigit(text);
    const int lastFloor = FloorMagnitude(magnitude, TTextFit::Number);
    for (int m = floor - 1; m >= lastFloor && !fits; --m) {
        Canvas.Font.Height = WithMagnitude(font, m);
        fits = AllFit(Canvas, lines, width);
        if (wrap && !fits)
            wrapAt(m);
    }
    // A word wider than the box (a long method name, a German compound)
    // is broken between its letters, at the largest size from two thirds
    // down at which the lines fit the box's height, before anything is cut.
    for (int m = floor; wrap && m >= lastFloor && !fits; --m) {
        Canvas.Font.Height = WithMagnitude(font, m);
        const QStringList candidate = WithWordsBroken(Canvas, BrokenLines(Canvas, text, width), width);
        if (AllFit(Canvas, candidate, width) && static_cast<int>(candidate.size()) <= std::max(maxLines(), paragraphs)) {
            lines = candidate;
            fits = true;
        }
    }
    if (!fits && keepNumbers) {
        Canvas.Font.Height = WithMagnitude(font, lastFloor);
        if (wrap) {
            lines = CutAroundNumbers(Canvas, text, width, true, std::max(maxLines(), paragraphs));
        } else {
            QStringList cut;
            for (const QString &l : lines)
                cut << (HasDigit(l) ? CutAroundNumbers(Canvas, l, width, false, 1).join(QLatin1Char(' '))
                                    : Elided(Canvas, l, width));
            lines = cut;
        }
    } else if (!fits) {
        // At the floor: numbers stay whole, texts are cut.
        Canvas.Font.Height = WithMagnitude(font, lastFloor);
        if (wrap) {
            lines = BrokenLines(Canvas, text, width);
            const int keep = std::max(maxLines(), std::min(paragraphs, static_cast<int>(lines.size())));
            if (lines.size() > keep) {
                QString last = lines[keep - 1] + QStringLiteral(" \u2026");
                lines = lines.mid(0, keep);
                lines.last() = last;
            }
        }
        if (Fit != TTextFit::Number)
            for (QString &l : lines)
                l = Elided(Canvas, l, width);
    }
    // The digits a box cannot hold at the floor are never cut: they get
    // smaller still until they fit.
    for (int m = FontMagnitude(Canvas.Font) - 1; m >= 1 && HasDigit(text) && !AllFit(Canvas, lines, width); --m)
        Canvas.Font.Height = WithMagnitude(font, m);

    if (FittedHeightOnly) {
        *FittedHeightOnly = Canvas.Font.Height;
        Canvas.Font = font;
        return 0;
    }
    const int step = Canvas.TextHeight(QStringLiteral("Hg"));
    const int used = static_cast<int>(lines.size()) * step;
    // A smaller font stands centred on the line the canvas font would take,
    // as far as the box's height leaves room below its lines.
    int y = CentreVertically && R.Height() >= used
                ? R.Top + (R.Height() - used) / 2
                : R.Top + std::clamp((lineHeight - step) / 2, 0, std::max(R.Height() - used, 0));
    const TRect clip{R.Left, R.Top, R.Right, std::max(R.Bottom, R.Top + static_cast<int>(lines.size()) * lineHeight)};
    Canvas.PushClipRect(clip);
    for (const QString &line : lines) {
        if (!line.isEmpty())
            Canvas.TextOut(AlignedX(R, Canvas.TextWidth(line), Alignment), y, line);
        y += step;
    }
    Canvas.PopClipRect();
    Canvas.Font = font;
    return y - R.Top;
}

int FittedLineCount(TCanvas &Canvas, const QString &Text, int Width)
{
    QString text = Text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return static_cast<int>(WithWordsBroken(Canvas, BrokenLines(Canvas, text, std::max(Width, 1)), std::max(Width, 1)).size());
}

int ScientificNumberWidth(TCanvas &Canvas, double Value, const QString &Mask)
{
    QString text = FormatFloat(Mask, Value);
    if (!text.contains(QLatin1Char('E')))
        return Canvas.TextWidth(text);
    const QString times = QStringLiteral(" \u00D7 10");
    text.replace(QLatin1Char('E'), times);
    const qsizetype index = text.indexOf(times) + 5;
    const QString head = text.left(index);
    const QString raised = text.mid(index, 3);
    const QString tail = text.mid(index + raised.size());
    int w = Canvas.TextWidth(head) + Canvas.TextWidth(tail);
    const int height = Canvas.Font.Height;
    Canvas.Font.Height = RoundHalfEven32(height / 1.5);
    w += Canvas.TextWidth(raised);
    Canvas.Font.Height = height;
    return w;
}

void DrawFittedScientificNumber(TCanvas &Canvas, const TRect &R, double Value, const QString &Mask,
                                TAlignment Alignment)
{
    const TCanvasFont font = Canvas.Font;
    const int magnitude = FontMagnitude(font);
    // The raised exponent stands a third of its own height above the text
    // (DrawRaisedText): the number and its exponent together.
    const auto raise = [&Canvas, &Value, &Mask] {
        if (!FormatFloat(Mask, Value).contains(QLatin1Char('E')))
            return 0;
        const int height = Canvas.Font.Height;
        Canvas.Font.Height = RoundHalfEven32(height / 1.5);
        const int r = Canvas.TextHeight(QStringLiteral("X")) / 3;
        Canvas.Font.Height = height;
        return r;
    };
    const auto fits = [&](int w) {
        return w <= R.Width() && (R.Height() <= 0 || raise() + Canvas.TextHeight(QStringLiteral("Hg")) <= R.Height());
    };
    int w = ScientificNumberWidth(Canvas, Value, Mask);
    // As small as it takes: a digit is never cut.
    for (int m = magnitude - 1; !fits(w) && m >= 1; --m) {
        Canvas.Font.Height = WithMagnitude(font, m);
        w = ScientificNumberWidth(Canvas, Value, Mask);
    }
    // The exponent's top at the box's top, the number under it, centred
    // in the height the box leaves.
    const int used = raise() + Canvas.TextHeight(QStringLiteral("Hg"));
    const int y = R.Top + raise() + std::max(0, (R.Height() - used) / 2);
    Canvas.PushClipRect(TRect{R.Left, R.Top, R.Right, std::max(R.Bottom, R.Top + used)});
    DrawScientificNumber(Canvas, AlignedX(R, w, Alignment), y, Value, Mask);
    Canvas.PopClipRect();
    Canvas.Font = font;
}

// ---------------------------------------------------------------------------
// Table columns

// The widest word of the texts in the canvas font (words are parted by
// spaces and line breaks).
int WidestWord(TCanvas &c, const QStringList &texts, qsizetype count)
{
    int widest = 0;
    for (qsizetype i = 0; i < count && i < texts.size(); ++i)
        for (const QString &line : texts[i].split(QLatin1Char('\n')))
            for (const QString &word : UnbreakableWords(line))
                widest = std::max(widest, c.TextWidth(word));
    return widest;
}

// The widths of a table's columns within total: as given where each is at
// least its least width; otherwise the columns below their least widths
// get them, taken from the others in proportion to what they have beyond
// theirs, so that a narrow page breaks texts between words, never inside
// one. Where even the least widths do not fit, each column keeps its
// share of total in proportion to its least width.
std::vector<int> FitColumns(std::vector<int> widths, const std::vector<int> &least, int total)
{
    const size_t n = std::min(widths.size(), least.size());
    int deficit = 0, surplus = 0, sumLeast = 0;
    for (size_t i = 0; i < n; ++i) {
        deficit += std::max(least[i] - widths[i], 0);
        surplus += std::max(widths[i] - least[i], 0);
        sumLeast += least[i];
    }
    if (deficit == 0)
        return widths;
    if (sumLeast >= total) {
        for (size_t i = 0; i < n; ++i)
            widths[i] = static_cast<int>(static_cast<long long>(least[i]) * total / std::max(sumLeast, 1));
        return widths;
    }
    // What the columns have beyond their least widths, shared anew.
    const int spare = total - sumLeast;
    int given = 0;
    for (size_t i = 0; i < n; ++i) {
        const int extra = std::max(widths[i] - least[i], 0);
        const int share = static_cast<int>(static_cast<long long>(extra) * spare / std::max(surplus, 1));
        widths[i] = least[i] + share;
        given += widths[i];
    }
    // Rounding leaves a few units: the last column takes them.
    if (n > 0)
        widths[n - 1] += total - given;
    return widths;
}

