/*
 * Lays out a row of equally wide dialog buttons from the right edge and turns clicks on OK and
 * Cancel into the end of the surrounding dialog. Each resize runs PlaceButtons, which gives every
 * button a slot, and PlaceAtSlot computes its geometry from the screen's scale and the widest
 * caption. The variant with a third button only overrides the order of slots.
 */
#include "controls/frames_ok_cancel.h"

#include <QDialog>
#include <QResizeEvent>
#include <algorithm>

#include "platform/numeric_guards.h"

namespace {

// Geometry at 96 dpi.
constexpr int FrameHeight = 41;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int Margin = 8; // top, right, and between buttons

const char *const ModalResultProperty = "ravelinModalResult";

} // namespace

TFrameOKCancel::TFrameOKCancel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameOKCancel"));
    BtnOK = new QPushButton(tr("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnOK->setProperty(ModalResultProperty, int(mrOk));
    BtnCancel = new QPushButton(tr("Cancel"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setProperty(ModalResultProperty, int(mrCancel));
    connect(BtnOK, &QPushButton::clicked, this, [this] { Finish(mrOk); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { Finish(mrCancel); });

    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(static_cast<int>(RoundHalfEven32(FrameHeight * ScaleFactor())));
    // During construction this virtual call reaches only this class's version, so a derived frame
    // must place its buttons again once it has made its own.
    PlaceButtons();
}

TModalResult TFrameOKCancel::ModalResultOf(const QPushButton *button)
{
    if (button == nullptr)
        return mrNone;
    return static_cast<TModalResult>(button->property(ModalResultProperty).toInt());
}

double TFrameOKCancel::ScaleFactor() const
{
    const int dpi = logicalDpiY();
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

void TFrameOKCancel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    PlaceButtons();
}

void TFrameOKCancel::PlaceAtSlot(QPushButton *button, int slotFromRight)
{
    const double f = ScaleFactor();
    // The design width, or the width the style gives the widest caption
    // (a longer translation): the buttons stay of one width.
    int w = RoundHalfEven32(ButtonWidth * f);
    // Every direct child button counts, so one long caption widens them all, whichever is being
    // placed.
    for (const QPushButton *b : findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
        w = std::max(w, b->sizeHint().width());
    const int h = RoundHalfEven32(ButtonHeight * f);
    const int m = RoundHalfEven32(Margin * f);
    // At 96 dpi with a frame 400 wide and buttons of 75, slot 0 starts at 317, slot 1 at 234 and
    // slot 2 at 151.
    const int x = width() - m - w - slotFromRight * (w + m);
    button->setGeometry(x, m, w, h);
}

void TFrameOKCancel::PlaceButtons()
{
    PlaceAtSlot(BtnCancel, 0);
    PlaceAtSlot(BtnOK, 1);
}

void TFrameOKCancel::Finish(TModalResult result)
{
    // window() is the topmost widget around the frame; when that is no QDialog, the click ends
    // nothing here.
    auto *dialog = qobject_cast<QDialog *>(window());
    if (dialog == nullptr)
        return;
    if (result == mrOk)
        dialog->accept();
    else
        dialog->reject();
}

TFrameOKCancelHelp::TFrameOKCancelHelp(QWidget *parent) : TFrameOKCancel(parent)
{
    setObjectName(QStringLiteral("FrameOKCancelHelp"));
    BtnHelp = new QPushButton(tr("Help"), this);
    BtnHelp->setObjectName(QStringLiteral("BtnHelp"));
    // The button is not connected to Finish either, so clicking it leaves the dialog open.
    BtnHelp->setProperty(ModalResultProperty, int(mrNone));
    // Makes room for the third button: OK and Cancel each move one slot to the left.
    PlaceButtons();
}

void TFrameOKCancelHelp::PlaceButtons()
{
    // Called from the base constructor before BtnHelp exists.
    if (BtnHelp == nullptr) {
        TFrameOKCancel::PlaceButtons();
        return;
    }
    PlaceAtSlot(BtnHelp, 0);
    PlaceAtSlot(BtnCancel, 1);
    PlaceAtSlot(BtnOK, 2);
}
