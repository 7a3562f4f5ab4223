/*
 * Lets the user edit a list of time ranges through two text fields and three buttons. The widgets
 * hold no state of their own: every user action goes into FLogic first, and ShowList and UpdateUI
 * then copy the logic back to the screen. Execute connects the dialog to the caller's record for
 * the duration of the modal run, and the Apply button works only in that time. FShowing marks a
 * refill of the list, so that its selection signals are not taken for clicks.
 */
#include "analysispage/dlg_exclude_data.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/gui_helpers.h"
#include "controls/typed_number_check.h"

TDlgExcludeData::TDlgExcludeData(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgExcludeData"));
    setWindowTitle(tr("Exclude data points from the Automatic Fit"));
    auto *layout = new QVBoxLayout(this);

    RzGroupBox1 = new QGroupBox(tr("Time range to exclude"), this);
    auto *grid = new QGridLayout(RzGroupBox1);
    LBRules = new QListWidget(RzGroupBox1);
    LBRules->setObjectName(QStringLiteral("LBRules"));
    LBRules->setMinimumWidth(170);
    LblStart = new QLabel(tr("Start"), RzGroupBox1);
    LblEnd = new QLabel(tr("End"), RzGroupBox1);
    LEditStart = new QLineEdit(RzGroupBox1);
    LEditStart->setObjectName(QStringLiteral("LEditStart"));
    LEditEnd = new QLineEdit(RzGroupBox1);
    LEditEnd->setObjectName(QStringLiteral("LEditEnd"));
    SetFieldRule(LEditStart, "series.time");
    SetFieldRule(LEditEnd, "series.time");
    LblStart->setBuddy(LEditStart);
    LblEnd->setBuddy(LEditEnd);
    BtnAdd = new QPushButton(tr("&Add"), RzGroupBox1);
    BtnReplace = new QPushButton(tr("&Replace"), RzGroupBox1);
    BtnDelete = new QPushButton(tr("&Delete"), RzGroupBox1);
    // The list spans grid rows 0 to 6 beside the edits. Row 6 has no widget on the right and takes
    // the spare height, which keeps the edits and buttons together at the top.
    grid->addWidget(LBRules, 0, 0, 7, 1);
    grid->addWidget(LblStart, 0, 1);
    grid->addWidget(LEditStart, 1, 1);
    grid->addWidget(LblEnd, 2, 1);
    grid->addWidget(LEditEnd, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnAdd);
    buttons->addWidget(BtnReplace);
    buttons->addWidget(BtnDelete);
    grid->addLayout(buttons, 4, 1);
    // Why Add and Replace are grey while the edits hold a text.
    LblReason = new QLabel(RzGroupBox1);
    LblReason->setObjectName(QStringLiteral("LblReason"));
    LblReason->setWordWrap(true);
    LblReason->setStyleSheet(QStringLiteral("color: #b00000"));
    grid->addWidget(LblReason, 5, 1);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(0, 1);
    layout->addWidget(RzGroupBox1);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    BtnApply = Buttons->button(QDialogButtonBox::Apply);
    layout->addWidget(Buttons);
    connect(Buttons, &QDialogButtonBox::accepted, this, &TDlgExcludeData::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &TDlgExcludeData::reject);
    // FEdit is set only while Execute runs, so after a plain Load this button does nothing. The
    // rules are copied into the record before the handler is called, because the handler gets no
    // argument and finds them there. A text still in the edits that was not added is not part of
    // them.
    connect(BtnApply, &QPushButton::clicked, this, [this] {
        if (FEdit && FEdit->Apply) {
            FEdit->Rules = FLogic.Rules;
            Guarded(FEdit->Apply);
        }
    });

    // Clearing and refilling the list in ShowList also changes the current row. Without the guard
    // those changes would reach FLogic.Click as if the user had picked a rule.
    connect(LBRules, &QListWidget::currentRowChanged, this, [this](int row) {
        if (FShowing)
            return;
        FLogic.Click(row);
        UpdateUI();
    });
    // textEdited fires for typing but not for setText, so the texts UpdateUI writes do not come
    // back through this handler.
    for (QLineEdit *edit : {LEditStart, LEditEnd})
        connect(edit, &QLineEdit::textEdited, this, [this] {
            FLogic.StartText = LEditStart->text();
            FLogic.EndText = LEditEnd->text();
            UpdateUI();
        });
    // The list is rebuilt only when the logic reports a change, while the edits, buttons and
    // reason are refreshed either way. Replace and Delete follow the same pattern.
    connect(BtnAdd, &QPushButton::clicked, this, [this] {
        if (FLogic.Add())
            ShowList();
        UpdateUI();
    });
    connect(BtnReplace, &QPushButton::clicked, this, [this] {
        if (FLogic.Replace())
            ShowList();
        UpdateUI();
    });
    connect(BtnDelete, &QPushButton::clicked, this, [this] {
        if (FLogic.Delete())
            ShowList();
        UpdateUI();
    });
    UpdateUI();
}

// Starts from a fresh logic object, so no selection or typed text of an earlier data set survives
// into this one.
void TDlgExcludeData::Load(const TExcludeDataEdit &Edit)
{
    RzGroupBox1->setTitle(Edit.GroupCaption);
    LblStart->setText(Edit.StartLabel);
    LblEnd->setText(Edit.EndLabel);
    FLogic = TExcludeDataLogic();
    FLogic.TimeString = Edit.TimeString;
    FLogic.Rules = Edit.Rules;
    ShowList();
    UpdateUI();
    // The list would select its first rule on taking the focus.
    LEditStart->setFocus();
}

// The list goes back into Edit.Rules whichever button closed the dialog, so the caller must tell
// OK from Cancel by the return value. FEdit is cleared after the run because the record belongs to
// the caller.
bool TDlgExcludeData::Execute(TExcludeDataEdit &Edit)
{
    Load(Edit);
    FEdit = &Edit;
    const bool ok = exec() == QDialog::Accepted;
    FEdit = nullptr;
    Edit.Rules = FLogic.Rules;
    return ok;
}

void TDlgExcludeData::ShowList()
{
    FShowing = true;
    LBRules->clear();
    LBRules->addItems(FLogic.ItemStrings());
    LBRules->setCurrentRow(FLogic.Selected);
    FShowing = false;
}

void TDlgExcludeData::UpdateUI()
{
    // Setting a text moves the cursor to the end, so an edit is written only when it differs from
    // the logic. While the user types, both are already equal and the cursor stays in place.
    if (LEditStart->text() != FLogic.StartText)
        LEditStart->setText(FLogic.StartText);
    if (LEditEnd->text() != FLogic.EndText)
        LEditEnd->setText(FLogic.EndText);
    const TExcludeDataLogic::TButtons buttons = FLogic.Buttons();
    QString reason;
    // The first filled edit with a problem gives the reason, Start before End. If both are filled
    // and both read, the order is what remains: with Start 5 and End 3 the label says that the end
    // lies before the start. With one edit empty and the other readable, the label stays blank
    // although Add is grey.
    if (!buttons.Add) {
        for (const auto &[label, text] : {std::pair{LblStart, FLogic.StartText}, std::pair{LblEnd, FLogic.EndText}})
            if (reason.isEmpty() && !text.trimmed().isEmpty())
                reason = TypedNumberProblem(QString(label->text()).remove(QLatin1Char('&')), text);
        if (reason.isEmpty() && !FLogic.StartText.trimmed().isEmpty() && !FLogic.EndText.trimmed().isEmpty())
            reason = tr("The end lies before the start.");
    }
    LblReason->setText(reason);
    BtnAdd->setEnabled(buttons.Add);
    BtnReplace->setEnabled(buttons.Replace);
    BtnDelete->setEnabled(buttons.Delete);
}
