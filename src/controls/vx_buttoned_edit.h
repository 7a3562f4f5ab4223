#pragma once
// An edit with a button at its right end. The button shows an icon of a
// picture collection (or a standard icon without one) and calls a handler
// when clicked; it is hidden until shown.
#include <QLineEdit>
#include <functional>

class QAction;
class TImageCollection;

class TVXButtonedEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TVXButtonedEdit(QWidget *parent = nullptr);

    // Not owned; must outlive the edit.
    void SetImages(const TImageCollection *images);
    const TImageCollection *Images() const { return FImages; }
    void SetRightButtonImageIndex(int index);
    int RightButtonImageIndex() const { return FImageIndex; }
    void SetRightButtonVisible(bool visible);
    bool RightButtonVisible() const;
    QAction *RightButton() const { return FRightButton; }

    // Called with the edit as sender when the right button is clicked.
    std::function<void(QObject *sender)> OnRightButtonClick;

    // Clicks the right button from code (F4 does this too): calls the
    // handler when one is set.
    void ClickRightButton();

private:
    void UpdateIcon();

    const TImageCollection *FImages = nullptr;
    int FImageIndex = -1;
    QAction *FRightButton = nullptr;
};
