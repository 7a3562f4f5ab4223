#include "analysispage/dlg_skin.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/format_float.h"

TSkinDlg::TSkinDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SkinDlg"));
    setWindowTitle(tr("Considering skin factor"));
    auto *layout = new QVBoxLayout(this);
    InfoPanel = new QLabel(tr("<b>Splitting CD into skin factor and wellbore storage</b><br>"
                              "The parameter CD can be split into skin factor σ and wellbore storage."),
                           this);
    InfoPanel->setWordWrap(true);
    InfoPanel->setFrameShape(QFrame::StyledPanel);
    InfoPanel->setMargin(6);
    InfoPanel->setAutoFillBackground(true);
    InfoPanel->setBackgroundRole(QPalette::Base);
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
}

void TSkinDlg::Load(double PapaCD, TPapaCalculate Calculate, double CDA, double SF, bool ShowInReport)
{
    LblPapaCD->setText(TSkinLogic::PapaCDText(PapaCD));
    (Calculate == pcCalcSkin ? RadioButton2 : Calculate == pcCalcWellbore ? RadioButton3 : RadioButton1)
        ->setChecked(true);
    EditCD->setText(FloatToStr(CDA));
    EditSF->setText(FloatToStr(SF));
    CBoxShowinReport->setChecked(ShowInReport);
    // Both results follow the values just loaded and the handlers now bound.
    EditSFChange();
    EditCDChange();
}

TPapaCalculate TSkinDlg::Calculate() const
{
    if (RadioButton2->isChecked())
        return pcCalcSkin;
    if (RadioButton3->isChecked())
        return pcCalcWellbore;
    return pcWellboreOnly;
}

double TSkinDlg::CDA(double Old) const
{
    double value = 0;
    return TryStrToFloat(EditCD->text(), value) ? value : Old;
}

double TSkinDlg::SF(double Old) const
{
    double value = 0;
    return TryStrToFloat(EditSF->text(), value) ? value : Old;
}

bool TSkinDlg::ShowInReport() const { return CBoxShowinReport->isChecked(); }

void TSkinDlg::EditCDChange() { LblSkinFactor->setText(Logic.SkinFactorText(EditCD->text())); }

void TSkinDlg::EditSFChange() { LblCD->setText(Logic.CDText(EditSF->text())); }
