#pragma once
// Button frames that dialogs place at their bottom edge: OK and Cancel, and
// OK, Cancel and a third button. The buttons keep their place at the top
// right as the frame is resized; sizes are given at 96 dpi and scaled to the
// screen. Clicking OK or Cancel ends a surrounding QDialog with the matching
// result (through its virtual accept() and reject(), so dialogs can check
// their input first); the third button has no result, the dialog binds it.
#include <QPushButton>
#include <QWidget>

#include "platform/prompts.h"

class TFrameOKCancel : public QWidget {
    Q_OBJECT
public:
    explicit TFrameOKCancel(QWidget *parent = nullptr);

    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;

    // The modal result a button gives (mrNone for buttons without one).
    static TModalResult ModalResultOf(const QPushButton *button);
    // Pixels per 96-dpi pixel on this frame's screen.
    double ScaleFactor() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Places the buttons from the right edge, one slot per button.
    virtual void PlaceButtons();
    void PlaceAtSlot(QPushButton *button, int slotFromRight);

private:
    void Finish(TModalResult result);
};

class TFrameOKCancelHelp : public TFrameOKCancel {
    Q_OBJECT
public:
    explicit TFrameOKCancelHelp(QWidget *parent = nullptr);

    QPushButton *BtnHelp = nullptr;

protected:
    void PlaceButtons() override;
};
