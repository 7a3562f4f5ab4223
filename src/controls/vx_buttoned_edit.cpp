#include "controls/vx_buttoned_edit.h"

#include <QAction>
#include <QStyle>

#include "model/nonvis_module.h"
#include "controls/finish_editor.h"

TVXButtonedEdit::TVXButtonedEdit(QWidget *parent) : QLineEdit(parent)
{
    FRightButton = addAction(QIcon(), QLineEdit::TrailingPosition);
    FRightButton->setObjectName(QStringLiteral("RightButton"));
    FRightButton->setVisible(false);
    // The row's own dialog opens once the editor being typed in (this one
    // or another) has finished.
    ConnectCommand(FRightButton, this, [this] { ClickRightButton(); });
    UpdateIcon();
}

void TVXButtonedEdit::SetImages(const TImageCollection *images)
{
    FImages = images;
    UpdateIcon();
}

void TVXButtonedEdit::SetRightButtonImageIndex(int index)
{
    FImageIndex = index;
    UpdateIcon();
}

void TVXButtonedEdit::SetRightButtonVisible(bool visible)
{
    FRightButton->setVisible(visible);
}

bool TVXButtonedEdit::RightButtonVisible() const
{
    return FRightButton->isVisible();
}

void TVXButtonedEdit::ClickRightButton()
{
    if (OnRightButtonClick)
        OnRightButtonClick(this);
}

void TVXButtonedEdit::UpdateIcon()
{
    QIcon icon;
    if (FImages != nullptr && FImageIndex >= 0 && FImageIndex < FImages->Count())
        icon = FImages->Icon(FImageIndex);
    // Without a picture the button would not show at all.
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    FRightButton->setIcon(icon);
}
