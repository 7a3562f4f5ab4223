#include "analysispage/dlg_time_range.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/gui_helpers.h"
#include "platform/prompts.h"

TDlgAnalysisTimeRange::TDlgAnalysisTimeRange(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgAnalysisTimeRange"));
    setWindowTitle(tr("Analysis Time Limit"));
    auto *layout = new QVBoxLayout(this);

    RzGroupBox1 = new QGroupBox(tr("Time Limit - Data to Include"), this);
    auto *grid = new QGridLayout(RzGroupBox1);
    RBAll = new QRadioButton(tr("All"), RzGroupBox1);
    RBBefore = new QRadioButton(tr("Before"), RzGroupBox1);
    RBAfter = new QRadioButton(tr("After"), RzGroupBox1);
    RBBetween = new QRadioButton(tr("Between"), RzGroupBox1);
    for (int i = 0; i < 4; ++i) {
        Edits[i] = new QLineEdit(RzGroupBox1);
        Edits[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
    }
    grid->addWidget(RBAll, 0, 0);
    grid->addWidget(RBBefore, 1, 0);
    grid->addWidget(Edits[0], 1, 1);
    grid->addWidget(RBAfter, 2, 0);
    grid->addWidget(Edits[1], 2, 1);
    grid->addWidget(RBBetween, 3, 0);
    grid->addWidget(Edits[2], 3, 1);
    grid->addWidget(new QLabel(tr("and"), RzGroupBox1), 3, 2);
    grid->addWidget(Edits[3], 3, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addWidget(RzGroupBox1);
    layout->addStretch();

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    BtnApply = Buttons->button(QDialogButtonBox::Apply);
    layout->addWidget(Buttons);
    connect(Buttons, &QDialogButtonBox::accepted, this, &TDlgAnalysisTimeRange::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &TDlgAnalysisTimeRange::reject);
    connect(BtnApply, &QPushButton::clicked, this, &TDlgAnalysisTimeRange::Apply);
    for (QRadioButton *button : {RBAll, RBBefore, RBAfter, RBBetween})
        connect(button, &QRadioButton::toggled, this, &TDlgAnalysisTimeRange::SetupControls);
    RBAll->setChecked(true);
    SetupControls();
}

void TDlgAnalysisTimeRange::Load(const QString &GroupCaption, TAnalysisTimeRange Range,
                                 const TTimeRangeLogic::TTexts &Texts)
{
    RzGroupBox1->setTitle(GroupCaption);
    const std::array<QRadioButton *, 4> buttons = {RBAll, RBBefore, RBAfter, RBBetween};
    buttons[Range <= trBetween ? Range : trAll]->setChecked(true);
    for (int i = 0; i < 4; ++i)
        Edits[i]->setText(Texts[i]);
    SetupControls();
}

TAnalysisTimeRange TDlgAnalysisTimeRange::Range() const
{
    if (RBBefore->isChecked())
        return trBefore;
    if (RBAfter->isChecked())
        return trAfter;
    if (RBBetween->isChecked())
        return trBetween;
    return trAll;
}

TTimeRangeLogic::TTexts TDlgAnalysisTimeRange::Texts() const
{
    TTimeRangeLogic::TTexts texts;
    for (int i = 0; i < 4; ++i)
        texts[i] = Edits[i]->text();
    return texts;
}

void TDlgAnalysisTimeRange::SetupControls()
{
    const TTimeRangeLogic::TEnabled enabled = TTimeRangeLogic::EnabledEdits(Range());
    for (int i = 0; i < 4; ++i)
        Edits[i]->setEnabled(enabled[i]);
}

TTimeRangeLogic::TCheck TDlgAnalysisTimeRange::CheckInput()
{
    const TTimeRangeLogic::TCheck check = TTimeRangeLogic::Check(Range(), Texts());
    if (!check.Ok) {
        Prompts().MessageDlg(check.Message, TMsgDlgType::mtError, mbOK, QString());
        Edits[check.Focus]->setFocus();
        Edits[check.Focus]->selectAll();
    }
    return check;
}

void TDlgAnalysisTimeRange::accept()
{
    if (CheckInput().Ok)
        QDialog::accept();
}

void TDlgAnalysisTimeRange::Apply()
{
    const TTimeRangeLogic::TCheck check = CheckInput();
    if (check.Ok && OnApply)
        Guarded([&] { OnApply(check); });
}
