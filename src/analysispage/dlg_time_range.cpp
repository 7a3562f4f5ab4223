/*
 * Lets the user limit data to a time range and passes the option and its four texts between the
 * widgets and a TTimeRangeEdit. Execute loads the caller's record, keeps a pointer to it while the
 * dialog runs, and stores the widgets back at the end. OK and Apply both go through CheckInput
 * first; Apply then writes the record and calls its handler without closing the dialog.
 */
#include "analysispage/dlg_time_range.h"
#include "controls/typed_number_check.h"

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
        SetFieldRule(Edits[i], "series.time");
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
    // Switching the option toggles two buttons, the old and the new, so SetupControls can run
    // twice. It reads the buttons afresh each time.
    for (QRadioButton *button : {RBAll, RBBefore, RBAfter, RBBetween})
        connect(button, &QRadioButton::toggled, this, &TDlgAnalysisTimeRange::SetupControls);
    RBAll->setChecked(true);
    SetupControls();
}

void TDlgAnalysisTimeRange::Load(const TTimeRangeEdit &Edit)
{
    RzGroupBox1->setTitle(Edit.GroupCaption);
    const std::array<QRadioButton *, 4> buttons = {RBAll, RBBefore, RBAfter, RBBetween};
    // The enum value serves as the index, so the buttons above must stand in the enum's order. A
    // value beyond trBetween falls back to All.
    buttons[Edit.Range <= trBetween ? Edit.Range : trAll]->setChecked(true);
    const std::array<QString, 4> texts = {Edit.Edit1, Edit.Edit2, Edit.Edit3, Edit.Edit4};
    for (int i = 0; i < 4; ++i)
        Edits[i]->setText(texts[i]);
    // Needed even though toggling calls it: when the loaded option is already checked, no signal
    // is sent.
    SetupControls();
}

void TDlgAnalysisTimeRange::Store(TTimeRangeEdit &Edit) const
{
    Edit.Range = Range();
    Edit.Edit1 = Edits[0]->text();
    Edit.Edit2 = Edits[1]->text();
    Edit.Edit3 = Edits[2]->text();
    Edit.Edit4 = Edits[3]->text();
}

bool TDlgAnalysisTimeRange::Execute(TTimeRangeEdit &Edit)
{
    Load(Edit);
    // Set only while the dialog runs, since it points to the caller's record; CheckInput and Apply
    // test it for null.
    FEdit = &Edit;
    const bool ok = exec() == QDialog::Accepted;
    FEdit = nullptr;
    // Runs after Cancel too, so Edit then holds the texts as typed, unchecked. The caller has to
    // go by the return value.
    Store(Edit);
    return ok;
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

void TDlgAnalysisTimeRange::SetupControls()
{
    const TAnalysisTimeRange range = Range();
    Edits[0]->setEnabled(range == trBefore);
    Edits[1]->setEnabled(range == trAfter);
    Edits[2]->setEnabled(range == trBetween);
    Edits[3]->setEnabled(range == trBetween);
}

bool TDlgAnalysisTimeRange::CheckInput()
{
    // The check works on a local copy, so an Apply that is refused leaves the caller's record as
    // it was.
    TTimeRangeEdit edit;
    Store(edit);
    // The data's times the caller gave: a range without any is refused,
    // naming them in the unit of the group's caption.
    if (FEdit) {
        edit.DataTimes = FEdit->DataTimes;
        edit.GroupCaption = FEdit->GroupCaption;
    }
    int bad = 0;
    const QString message = CheckTimeRangeEdit(edit, &bad);
    if (message.isEmpty())
        return true;
    Prompts().MessageDlg(message, TMsgDlgType::mtError, mbOK, QString());
    // The faulty edit is counted from 1, so 3 selects Edits[2], the first time of Between. With 0
    // the focus stays where it is.
    if (bad >= 1 && bad <= 4) {
        Edits[bad - 1]->setFocus();
        Edits[bad - 1]->selectAll();
    }
    return false;
}

void TDlgAnalysisTimeRange::accept()
{
    if (CheckInput())
        QDialog::accept();
}

void TDlgAnalysisTimeRange::Apply()
{
    // The check comes first, so bad times are reported even when there is no handler to call.
    if (!CheckInput() || !FEdit || !FEdit->Apply)
        return;
    // Stored before the handler runs, so that it finds the current option and texts in the record.
    Store(*FEdit);
    Guarded(FEdit->Apply);
}
