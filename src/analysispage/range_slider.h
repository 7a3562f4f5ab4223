#pragma once
// TRangeSlider: a slider with two thumbs on the whole positions 0 .. Maximum,
// the left one never right of the right one. The part between them is
// filled; a label above the track and a text under each tick come from the
// owner. The mouse drags the nearer thumb; the arrow keys move the thumb
// moved last.
#include <QColor>
#include <QWidget>
#include <functional>

class TRangeSlider : public QWidget {
    Q_OBJECT
public:
    explicit TRangeSlider(QWidget *parent = nullptr);

    int Maximum() const { return FMaximum; }
    void SetMaximum(int value);
    int Left() const { return FLeft; }
    int Right() const { return FRight; }
    // Both thumbs, kept within 0 .. Maximum and in order.
    void SetPositions(int left, int right);
    void SetThumbSize(int value) { FThumbSize = value; update(); }
    void SetCompletedColor(const QColor &value) { FCompleted = value; update(); }
    void SetTrackColor(const QColor &value) { FTrack = value; update(); }

    std::function<QString(int)> TickMarkText;
    std::function<QString(int, int)> TrackLabel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void changed(int left, int right);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int TrackLeft() const;
    int TrackRight() const;
    int PosToX(int pos) const;
    int XToPos(int x) const;
    int TrackY() const;
    void MoveThumb(bool right, int pos);

    int FMaximum = 10;
    int FLeft = 0, FRight = 10;
    int FThumbSize = 10;
    QColor FCompleted{0, 0, 128};
    QColor FTrack{Qt::white};
    // The thumb being dragged: 0 none, 1 left, 2 right; the one moved last.
    int FGrabbed = 0;
    bool FLastRight = false;
};
