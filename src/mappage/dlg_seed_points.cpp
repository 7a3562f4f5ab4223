/*
 * Asks where seed points are to be generated: upstream of the regional flow at a distance, around
 * injection wells in a given number, or both. The constructor fills the widgets from the caller's
 * edit once, and accept writes them back and has ReadSeedPointsEdit check them before the dialog
 * closes.
 */
#include "mappage/dlg_seed_points.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/frames_ok_cancel.h"
#include "controls/typed_number_check.h"
#include "platform/prompts.h"

TDialogSeedPoints::TDialogSeedPoints(TSeedPointsEdit &edit, QWidget *parent) : QDialog(parent), FEdit(edit)
{
    setObjectName(QStringLiteral("DialogSeedPoints"));
    setWindowTitle(tr("Seed points"));
    resize(360, 220);
    setMinimumSize(320, 200);

    auto *layout = new QVBoxLayout(this);
    CBoxUpstream = new QCheckBox(tr("Generate seed points upstream of regional flow"), this);
    CBoxUpstream->setObjectName(QStringLiteral("CBoxUpstream"));
    layout->addWidget(CBoxUpstream);
    auto *upstream = new QFormLayout();
    // The left margin of 20 sets the field in under the check box it belongs to; the number of
    // points below gets the same.
    upstream->setContentsMargins(20, 0, 0, 0);
    LblDistance = new QLabel(edit.DistanceLabel, this);
    edtDistance = new QLineEdit(this);
    edtDistance->setObjectName(QStringLiteral("edtDistance"));
    SetFieldRule(edtDistance, "map.seedDistance");
    upstream->addRow(LblDistance, edtDistance);
    layout->addLayout(upstream);

    CBoxInjectionWells = new QCheckBox(tr("Generate seed points around injection wells"), this);
    CBoxInjectionWells->setObjectName(QStringLiteral("CBoxInjectionWells"));
    layout->addWidget(CBoxInjectionWells);
    auto *wells = new QFormLayout();
    wells->setContentsMargins(20, 0, 0, 0);
    SpinEditNumPts = new QSpinBox(this);
    SpinEditNumPts->setObjectName(QStringLiteral("SpinEditNumPts"));
    // Rule first, then value, because setValue clamps to the current range. The 12 is only a start
    // value that the edit's NumPts replaces below.
    SetSpinRule(SpinEditNumPts, "map.seedCount");
    SpinEditNumPts->setValue(12);
    wells->addRow(tr("# seed points"), SpinEditNumPts);
    layout->addLayout(wells);
    layout->addStretch(1);

    FrameOKCancel1 = new TFrameOKCancel(this);
    FrameOKCancel1->setMinimumHeight(40);
    layout->addWidget(FrameOKCancel1);

    CBoxUpstream->setChecked(edit.Upstream);
    edtDistance->setText(edit.Distance);
    CBoxInjectionWells->setChecked(edit.InjectionWells);
    SpinEditNumPts->setValue(edit.NumPts);
}

void TDialogSeedPoints::accept()
{
    // All four entries are written whatever the ticks say, so a distance stays in the edit even
    // with its box unticked.
    FEdit.Upstream = CBoxUpstream->isChecked();
    FEdit.Distance = edtDistance->text();
    FEdit.InjectionWells = CBoxInjectionWells->isChecked();
    FEdit.NumPts = SpinEditNumPts->value();
    // Receives the distance as a number during the check and is then dropped; the edit keeps the
    // text.
    double metres = 0;
    QString message;
    int bad = 0;
    if (!ReadSeedPointsEdit(FEdit, metres, message, bad)) {
        Prompts().MessageDlg(message, TMsgDlgType::mtError, mbOK);
        // A bad of 0 means the distance, whose text is selected for retyping; any other value
        // means the number of points.
        if (bad == 0) {
            edtDistance->setFocus();
            edtDistance->selectAll();
        } else {
            SpinEditNumPts->setFocus();
        }
        return;
    }
    QDialog::accept();
}
