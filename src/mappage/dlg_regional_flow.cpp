/*
 * Edits the regional groundwater flow as a plane: direction, gradient and the head at one known
 * place. The values stay texts throughout; ShowEdit and TakeEdit move them between the fields and
 * the caller's edit. The "Calculate" link hands the edit to OnClickCalculate and shows what comes
 * back, and OK lets ReadGWSEdit check the texts before the dialog closes.
 */
#include "mappage/dlg_regional_flow.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "controls/frames_ok_cancel.h"
#include "controls/typed_number_check.h"
#include "maps/regional_flow.h"
#include "platform/prompts.h"

TGWSDialog::TGWSDialog(TGWSEdit &edit, QWidget *parent) : QDialog(parent), FEdit(edit)
{
    setObjectName(QStringLiteral("GWSDialog"));
    setWindowTitle(tr("Groundwater surface"));
    resize(380, 360);
    setMinimumSize(320, 360);

    auto *layout = new QVBoxLayout(this);
    // A translation must keep the href as it is: AdvPanel1AnchorClick compares it with "Calculate"
    // letter by letter, and only the visible words may change.
    AdvPanel1 = new QLabel(tr("Enter the regional groundwater flow as a plane surface: its flow direction, its "
                              "gradient and the hydraulic head at a known location. <a href=\"Calculate\">Calculate</a> "
                              "them from the water levels of three wells."),
                           this);
    AdvPanel1->setObjectName(QStringLiteral("AdvPanel1"));
    AdvPanel1->setWordWrap(true);
    AdvPanel1->setTextFormat(Qt::RichText);
    AdvPanel1->setFrameShape(QFrame::StyledPanel);
    AdvPanel1->setMargin(6);
    // QLabel doesn't open links by itself unless told to, so the click arrives here as a signal
    // carrying the href.
    connect(AdvPanel1, &QLabel::linkActivated, this, [this](const QString &link) { AdvPanel1AnchorClick(link); });
    layout->addWidget(AdvPanel1);

    auto *flow = new QFormLayout();
    edtDirection = new QLineEdit(this);
    edtDirection->setObjectName(QStringLiteral("edtDirection"));
    edtDirection->setToolTip(tr("0° = North"));
    auto *lblDirection = new QLabel(tr("Direction [°]"), this);
    lblDirection->setToolTip(edtDirection->toolTip());
    flow->addRow(lblDirection, edtDirection);
    edtGradient = new QLineEdit(this);
    edtGradient->setObjectName(QStringLiteral("edtGradient"));
    edtGradient->setToolTip(tr("Enter as fraction, eg. 0.001"));
    auto *lblGradient = new QLabel(tr("Gradient"), this);
    lblGradient->setToolTip(edtGradient->toolTip());
    flow->addRow(lblGradient, edtGradient);
    SetFieldRule(edtDirection, "map.flowDirection");
    SetFieldRule(edtGradient, "map.flowGradient");
    layout->addLayout(flow);

    GroupBox1 = new QGroupBox(tr("Known location"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *location = new QFormLayout(GroupBox1);
    LblX = new QLabel(edit.LabelX, GroupBox1);
    edtX = new QLineEdit(GroupBox1);
    edtX->setObjectName(QStringLiteral("edtX"));
    location->addRow(LblX, edtX);
    LblY = new QLabel(edit.LabelY, GroupBox1);
    edtY = new QLineEdit(GroupBox1);
    edtY->setObjectName(QStringLiteral("edtY"));
    location->addRow(LblY, edtY);
    LblHH = new QLabel(edit.LabelHH, GroupBox1);
    edtHH = new QLineEdit(GroupBox1);
    edtHH->setObjectName(QStringLiteral("edtHH"));
    location->addRow(LblHH, edtHH);
    for (QLineEdit *place : {edtX, edtY, edtHH})
        SetFieldRule(place, "map.coordinate");
    layout->addWidget(GroupBox1);
    layout->addStretch(1);

    FrameOKCancel1 = new TFrameOKCancel(this);
    layout->addWidget(FrameOKCancel1);
    ShowEdit();
}

// Fills the fields on opening and after a calculation, replacing whatever was typed.
void TGWSDialog::ShowEdit()
{
    edtDirection->setText(FEdit.Direction);
    edtGradient->setText(FEdit.Gradient);
    edtX->setText(FEdit.X);
    edtY->setText(FEdit.Y);
    edtHH->setText(FEdit.HH);
}

void TGWSDialog::TakeEdit()
{
    FEdit.Direction = edtDirection->text();
    FEdit.Gradient = edtGradient->text();
    FEdit.X = edtX->text();
    FEdit.Y = edtY->text();
    FEdit.HH = edtHH->text();
}

void TGWSDialog::AdvPanel1AnchorClick(const QString &anchor)
{
    // Does nothing for another link, or when the caller has set no calculation.
    if (anchor != QLatin1String("Calculate") || !FEdit.OnClickCalculate)
        return;
    try {
        // The typed texts go in first. Without this, ShowEdit would bring back the old text of any
        // field the calculation leaves alone.
        TakeEdit();
        FEdit.OnClickCalculate(FEdit);
        // Skipped when the calculation throws, so the fields keep what the user typed and only the
        // message appears.
        ShowEdit();
    } catch (const std::exception &e) {
        ShowMessage(QString::fromUtf8(e.what()));
    }
}

void TGWSDialog::accept()
{
    TakeEdit();
    // Filled by the check but not used afterwards; what the caller gets is the texts in the edit.
    TGWSValues values;
    QString message;
    int bad = 0;
    if (!ReadGWSEdit(FEdit, values, message, bad)) {
        Prompts().MessageDlg(message, TMsgDlgType::mtError, mbOK);
        // bad is an index into this list, from 0 for the direction to 4 for the head, so the order
        // must stay that of ReadGWSEdit. A bad of 1 focuses the gradient and selects its text.
        QLineEdit *edits[] = {edtDirection, edtGradient, edtX, edtY, edtHH};
        edits[bad]->setFocus();
        edits[bad]->selectAll();
        // Returns without the base accept, which keeps the dialog open for a correction.
        return;
    }
    QDialog::accept();
}
