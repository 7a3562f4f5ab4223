/*
 * Builds the conversion question in code: a rich-text message that takes the spare height, a check
 * box and the OK and Cancel frame. The dialog saves nothing and stores no setting, so its caller
 * has to read the check box and act on the result.
 */
#include "app/dlg_fileconvert.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/frames_ok_cancel.h"

TFileConvertDlg::TFileConvertDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FileConvertDlg"));
    setWindowTitle(tr("Information"));
    AdvPanelMsg = new QLabel(this);
    AdvPanelMsg->setTextFormat(Qt::RichText);
    AdvPanelMsg->setWordWrap(true);
    AdvPanelMsg->setText(
        tr("<b>File Conversion</b><br>This file was created with an earlier version of Ravelin. If you save it, "
           "it will be automatically converted into a new file format and you cannot open it again with "
           "previous versions of Ravelin.<br><br>Press <b>OK</b> to save the file in the new file format and "
           "override the existing file. Press <b>Cancel</b> to enter a new file name and keep the existing file."));
    CBoxDontShow = new QCheckBox(tr("Do not show this message again"), this);
    ButtonFrame = new TFrameOKCancel(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(AdvPanelMsg, 1);
    layout->addWidget(CBoxDontShow);
    layout->addWidget(ButtonFrame);
    // The message wraps, so the minimum width keeps it from becoming a tall, narrow column.
    setMinimumWidth(440);
}
