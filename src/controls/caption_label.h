#pragma once
// The captions of the controls bar's rows: wrapped between words onto as
// many lines as their column needs, and a word longer than the column
// broken with a hyphen instead of being cut off at the column's edge.
#include <QLabel>
#include <QString>
#include <QStringList>
#include <functional>

// The lines of a caption in a column of the given width, advance giving
// the width of a text. Lines break between words; a word wider than the
// column breaks after a hyphen or slash of its own where one fits, else
// within the word with a hyphen added, so that no line is wider than the
// column (a single character always stands, whatever its width). A line
// break in the text starts a new line.
QStringList WrapCaption(const QString &text, int width, const std::function<int(const QString &)> &advance);

// A plain caption with word wrap on draws the lines of WrapCaption at its
// width and asks for their height; rich text and unwrapped captions show
// as any label.
class TVXCaptionLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // The lines the caption shows in a text width of the given pixels.
    QStringList Lines(int textWidth) const;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool OwnWrap() const;
};
