/*
 * Splits a caption into lines that fit a column, then measures and paints those lines in a label.
 * Wrapping takes text widths from a callback, so it needs no widget; the label passes in its
 * font's metrics. Measuring and painting both run the wrapping afresh from the current text and
 * font, so no line list is kept that could go stale.
 */
#include "controls/caption_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace {
// Breaks a word wider than the column into pieces that fit, each but the
// last ending in a hyphen (its own, a slash, or one added). At least two
// characters go on to the next piece where the word has them.
QStringList BreakWord(QString word, int width, const std::function<int(const QString &)> &advance)
{
    QStringList pieces;
    const QString hyphen = QStringLiteral("-");
    while (advance(word) > width && word.size() > 1) {
        // Holds back two characters for the next piece, or one when the word has three or fewer.
        // With one unit per character and width 8, "abcdefghi" gives "abcdefg-" and "hi".
        const qsizetype longest = word.size() > 3 ? word.size() - 2 : word.size() - 1;
        qsizetype cut = 0;
        // A break the word already offers wins over a longer piece with an added hyphen: at width
        // 8, "well-known" becomes "well-" and "known", not "well-kn-" and "own".
        bool own = false;
        // After a hyphen or slash of the word itself.
        for (qsizetype i = longest; i >= 1 && cut == 0; --i)
            if ((word[i - 1] == QLatin1Char('-') || word[i - 1] == QLatin1Char('/')) &&
                advance(word.left(i)) <= width) {
                cut = i;
                own = true;
            }
        for (qsizetype i = longest; i >= 1 && cut == 0; --i)
            if (advance(word.left(i) + hyphen) <= width && !word[i - 1].isHighSurrogate())
                cut = i;
        // Nothing fits, so a minimal piece is cut anyway; each pass must shorten the word or the
        // loop would not end.
        if (cut == 0)
            cut = word[0].isHighSurrogate() && word.size() > 2 ? 2 : 1;
        pieces << (own ? word.left(cut) : word.left(cut) + hyphen);
        word = word.mid(cut);
    }
    pieces << word;
    return pieces;
}
} // namespace

QStringList WrapCaption(const QString &text, int width, const std::function<int(const QString &)> &advance)
{
    QStringList lines;
    // An empty paragraph still yields one empty line, so even an empty text gives a list of one.
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString &word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (advance(joined) <= width) {
                line = joined;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            QStringList pieces = BreakWord(word, width, advance);
            // The last piece stays open as the current line so that following words can join it;
            // the earlier pieces are complete.
            line = pieces.takeLast();
            lines << pieces;
        }
        lines << line;
    }
    return lines;
}

bool TVXCaptionLabel::OwnWrap() const
{
    // Shared by heightForWidth and paintEvent, so that the height asked for and the drawing follow
    // the same layout.
    return wordWrap() && textFormat() != Qt::RichText && !Qt::mightBeRichText(text());
}

QStringList TVXCaptionLabel::Lines(int textWidth) const
{
    const QFontMetrics metrics = fontMetrics();
    return WrapCaption(text(), std::max(textWidth, 1),
                       [&metrics](const QString &line) { return metrics.horizontalAdvance(line); });
}

int TVXCaptionLabel::heightForWidth(int width) const
{
    if (!OwnWrap())
        return QLabel::heightForWidth(width);
    const QMargins frame = contentsMargins();
    const int textWidth = width - frame.left() - frame.right() - 2 * margin();
    const auto lines = static_cast<int>(Lines(textWidth).size());
    const QFontMetrics metrics = fontMetrics();
    // Line spacing counts only between lines: with height 14 and spacing 16, three lines take 14 +
    // 2 * 16 = 46. paintEvent computes its block the same way, and the two must stay in step.
    return metrics.height() + std::max(lines - 1, 0) * metrics.lineSpacing() + frame.top() + frame.bottom() +
           2 * margin();
}

void TVXCaptionLabel::paintEvent(QPaintEvent *event)
{
    if (!OwnWrap()) {
        QLabel::paintEvent(event);
        return;
    }
    const QRect room = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    const QStringList lines = Lines(room.width());
    const QFontMetrics metrics = fontMetrics();
    const int block = metrics.height() + std::max(static_cast<int>(lines.size()) - 1, 0) * metrics.lineSpacing();
    int top = room.top();
    // The offset is clamped at 0, so a block taller than the room starts at the top and runs over
    // at the bottom.
    if (alignment() & Qt::AlignVCenter)
        top += std::max((room.height() - block) / 2, 0);
    else if (alignment() & Qt::AlignBottom)
        top += std::max(room.height() - block, 0);
    // Swaps left and right for right-to-left layouts; the vertical part is already in top.
    const Qt::Alignment across = QStyle::visualAlignment(layoutDirection(), alignment() & Qt::AlignHorizontal_Mask);
    QPainter painter(this);
    for (const QString &line : lines) {
        style()->drawItemText(&painter, QRect(room.left(), top, room.width(), metrics.height()),
                              int(across | Qt::AlignVCenter), palette(), isEnabled(), line, foregroundRole());
        top += metrics.lineSpacing();
    }
}
