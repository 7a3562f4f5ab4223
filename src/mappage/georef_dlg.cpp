/*
 * Takes the map coordinates of two opposite image corners as typed text. Load fills the fields and
 * keeps the image, Store copies the field texts out again, and accept runs Store into an edit of
 * its own, has CheckGeoRef judge it and closes only when no problem comes back. Load and
 * resizeEvent both end in ShowImage, which scales the kept image anew to the room the dialog gives
 * it.
 */
#include "mappage/georef_dlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "controls/frames_ok_cancel.h"
#include "controls/typed_number_check.h"
#include "platform/prompts.h"

namespace {

// The four pointer references are outputs: they receive the labels and edits, which belong to the
// box. The labels stay without text until Load sets it.
QGroupBox *CornerBox(const QString &caption, QLabel *&xLabel, QLineEdit *&x, QLabel *&yLabel, QLineEdit *&y,
                     QWidget *parent)
{
    auto *box = new QGroupBox(caption, parent);
    auto *grid = new QGridLayout(box);
    xLabel = new QLabel(box);
    yLabel = new QLabel(box);
    x = new QLineEdit(box);
    y = new QLineEdit(box);
    xLabel->setBuddy(x);
    yLabel->setBuddy(y);
    grid->addWidget(xLabel, 0, 0);
    grid->addWidget(x, 0, 1);
    grid->addWidget(yLabel, 1, 0);
    grid->addWidget(y, 1, 1);
    return box;
}

} // namespace

TGeoRefDlg::TGeoRefDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Georeference"));
    auto *layout = new QVBoxLayout(this);
    LblImageSize = new QLabel(this);
    layout->addWidget(LblImageSize);

    // The upper-right corner above the image's right edge, the lower-left
    // one below its left edge.
    auto *grid = new QGridLayout;
    grid->addWidget(CornerBox(tr("Upper right corner"), LblURX, edturx, LblURY, edtury, this), 0, 1);
    Image1 = new QLabel(this);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::StyledPanel);
    Image1->setMinimumSize(240, 160);
    // The picture follows the dialog's size instead of setting it.
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    grid->addWidget(Image1, 1, 0, 1, 2);
    grid->addWidget(CornerBox(tr("Lower left corner"), LblLLX, edtllx, LblLLY, edtlly, this), 2, 0);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid, 1);

    FrameOKCancel1 = new TFrameOKCancel(this);
    layout->addWidget(FrameOKCancel1);
    edtllx->setObjectName(QStringLiteral("edtllx"));
    edtlly->setObjectName(QStringLiteral("edtlly"));
    edturx->setObjectName(QStringLiteral("edturx"));
    edtury->setObjectName(QStringLiteral("edtury"));
    for (QLineEdit *corner : {edtllx, edtlly, edturx, edtury})
        SetFieldRule(corner, "map.coordinate");
    // The lower-left corner comes first, although its box is created second; Qt's default order
    // would follow creation.
    setTabOrder(edtllx, edtlly);
    setTabOrder(edtlly, edturx);
    setTabOrder(edturx, edtury);
    resize(460, 420);
}

void TGeoRefDlg::Load(const TGeoRefEdit &edit)
{
    LblImageSize->setText(edit.ImageSizeText);
    LblLLX->setText(edit.XLabel);
    LblURX->setText(edit.XLabel);
    LblLLY->setText(edit.YLabel);
    LblURY->setText(edit.YLabel);
    edtllx->setText(edit.llx);
    edtlly->setText(edit.lly);
    edturx->setText(edit.urx);
    edtury->setText(edit.ury);
    // Kept at full size, so that each resize scales the original and not an already reduced copy.
    FImage = edit.Image;
    ShowImage();
}

void TGeoRefDlg::ShowImage()
{
    // The frame is left out, and four pixels more each way. A contents area of 240 x 160 leaves
    // 236 x 156, into which an image of 1000 x 500 goes as 236 x 118.
    const QSize room = Image1->contentsRect().size() - QSize(4, 4);
    if (FImage.isNull() || room.isEmpty()) {
        Image1->setPixmap(QPixmap());
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(FImage.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TGeoRefDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    ShowImage();
}

// Touches only the four coordinates and the two axis labels; the image and its size text in the
// edit stay as they were.
void TGeoRefDlg::Store(TGeoRefEdit &edit) const
{
    edit.llx = edtllx->text();
    edit.lly = edtlly->text();
    edit.urx = edturx->text();
    edit.ury = edtury->text();
    // A refusal names its edit by the labels the dialog shows.
    edit.XLabel = LblLLX->text();
    edit.YLabel = LblLLY->text();
}

// None gives a null pointer, and accept then shows the message without moving the focus.
QLineEdit *TGeoRefDlg::EditOf(TGeoRefField field) const
{
    switch (field) {
    case TGeoRefField::llx:
        return edtllx;
    case TGeoRefField::lly:
        return edtlly;
    case TGeoRefField::urx:
        return edturx;
    case TGeoRefField::ury:
        return edtury;
    case TGeoRefField::None:
        break;
    }
    return nullptr;
}

void TGeoRefDlg::accept()
{
    // A local edit is checked and dropped, so OK writes nothing back by itself: the caller fetches
    // the entries with Store.
    TGeoRefEdit edit;
    Store(edit);
    if (const TGeoRefProblem problem = CheckGeoRef(edit)) {
        Prompts().MessageDlg(problem.Message, TMsgDlgType::mtError, mbOK);
        if (QLineEdit *focus = EditOf(problem.Field)) {
            focus->setFocus();
            focus->selectAll();
        }
        return;
    }
    QDialog::accept();
}
