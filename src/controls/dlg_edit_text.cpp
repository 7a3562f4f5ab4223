/*
 * Stacks a plain-text field above a TFrameOKCancel, with no margin around them. The dialog owns
 * both as their parent, and callers reach the text through the public MemoText.
 */
#include "controls/dlg_edit_text.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "controls/frames_ok_cancel.h"

TDlgEditText::TDlgEditText(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgEditText"));
    setWindowTitle(tr("Enter Text"));
    setMinimumSize(200, 150);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    MemoText = new QPlainTextEdit(this);
    MemoText->setObjectName(QStringLiteral("MemoText"));
    layout->addWidget(MemoText);
    FrameOKCancel1 = new TFrameOKCancel(this);
    layout->addWidget(FrameOKCancel1);
}
