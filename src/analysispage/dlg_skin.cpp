#include "analysispage/dlg_skin.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analysispage/analysis_dialog_logic.h"
#include "controls/gui_helpers.h"

TSkinDlg::TSkinDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SkinDlg"));
    setWindowTitle(tr("Considering skin factor"));
    auto *layout = new QVBoxLayout(this);
    InfoPanel = NewInfoPanel(tr("Splitting CD into skin factor and wellbore storage"),
                             tr("The parameter CD can be split into skin factor σ and wellbore storage."), this);
    layout->addWidget(InfoPanel);

    LblPapaCD = new QLabel(this);
    layout->addWidget(LblPapaCD);
    RadioButton1 = new QRadioButton(tr("Wellbore storage only, no skin effect"), this);
    RadioButton2 = new QRadioButton(tr("Calculate skin factor"), this);
    RadioButton3 = new QRadioButton(tr("Calculate Wellbore Storage"), this);
    layout->addWidget(RadioButton1);
    layout->addWidget(RadioButton2);
    layout->addWidget(RadioButton3);

    auto *grid = new QGridLayout;
    EditCD = new QLineEdit(this);
    EditCD->setObjectName(QStringLiteral("EditCD"));
    EditSF = new QLineEdit(this);
    EditSF->setObjectName(QStringLiteral("EditSF"));
    auto *lblCDA = new QLabel(tr("Dimensionless Wellbore Storage CD(A)"), this);
    auto *lblSF = new QLabel(tr("Skin factor (-5 - 20)"), this);
    lblCDA->setBuddy(EditCD);
    lblSF->setBuddy(EditSF);
    LblSkinFactor = new QLabel(this);
    LblCD = new QLabel(this);
    grid->addWidget(lblCDA, 0, 0);
    grid->addWidget(EditCD, 1, 0);
    grid->addWidget(LblSkinFactor, 2, 0);
    grid->addWidget(lblSF, 0, 1);
    grid->addWidget(EditSF, 1, 1);
    grid->addWidget(LblCD, 2, 1);
    grid->setHorizontalSpacing(16);
    layout->addLayout(grid);

    CBoxShowinReport = new QCheckBox(tr("Show in Report"), this);
    layout->addWidget(CBoxShowinReport);
    layout->addStretch();
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(Buttons);
    connect(Buttons, &QDialogButtonBox::accepted, this, &TSkinDlg::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &TSkinDlg::reject);
    connect(EditCD, &QLineEdit::textChanged, this, &TSkinDlg::EditCDChange);
    connect(EditSF, &QLineEdit::textChanged, this, &TSkinDlg::EditSFChange);
    RadioButton1->setChecked(true);
    // The wrapped heading's height depends on the width, which the layout's
    // minimum does not follow: keep the edits from being squashed.
    setMinimumHeight(sizeHint().height());
}

void TSkinDlg::Load(const TSkinEdit &Edit)
{
    FGetSigmaValue = Edit.GetSigmaValue;
    FGetCDValue = Edit.GetCDValue;
    LblPapaCD->setText(Edit.PapaCDLabel);
    (Edit.Calculate == pcCalcSkin       ? RadioButton2
     : Edit.Calculate == pcCalcWellbore ? RadioButton3
                                        : RadioButton1)
        ->setChecked(true);
    EditCD->setText(Edit.CD);
    EditSF->setText(Edit.SF);
    CBoxShowinReport->setChecked(Edit.ShowInReport);
    // Both results follow the values just loaded and the handlers now bound.
    EditSFChange();
    EditCDChange();
}

void TSkinDlg::Store(TSkinEdit &Edit) const
{
    Edit.Calculate = RadioButton2->isChecked()   ? pcCalcSkin
                     : RadioButton3->isChecked() ? pcCalcWellbore
                                                 : pcWellboreOnly;
    Edit.CD = EditCD->text();
    Edit.SF = EditSF->text();
    Edit.ShowInReport = CBoxShowinReport->isChecked();
}

bool TSkinDlg::Execute(TSkinEdit &Edit)
{
    Load(Edit);
    const bool ok = exec() == QDialog::Accepted;
    if (ok)
        Store(Edit);
    // The handlers belong to the analysis of this opening.
    FGetSigmaValue = nullptr;
    FGetCDValue = nullptr;
    return ok;
}

void TSkinDlg::EditCDChange() { LblSkinFactor->setText(SkinFactorLabel(FGetSigmaValue, EditCD->text())); }

void TSkinDlg::EditSFChange() { LblCD->setText(CDLabel(FGetCDValue, EditSF->text())); }
