/*
 * Edits the derivative settings, either one for all data or one for each entry of the list. The
 * caller's TDerivativeEdit is the single source: a user's change is written into it, the record's
 * matching handler runs, and ShowState copies the record back, so what the handler altered becomes
 * visible. FShowing mutes the signals which that copying sets off. The edits go straight into the
 * record, and Execute's result only tells OK from Cancel.
 */
#include "analysispage/dlg_derivative.h"
#include "controls/typed_number_check.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analysispage/analysis_dialog_logic.h"
#include "controls/gui_helpers.h"
#include "platform/prompts.h"

TDerivativeDlg::TDerivativeDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DerivativeDlg"));
    setWindowTitle(tr("Derivative Settings"));
    auto *layout = new QVBoxLayout(this);
    InfoPanel = NewInfoPanel(tr("Select the way the derivative is calculated"),
                             tr("Small changes of the water level make the derivative noisy; the Bourdet and "
                                "the regressive method smooth it."),
                             this);
    layout->addWidget(InfoPanel);

    RBAllSame = new QRadioButton(tr("Use same setting for all data"), this);
    RBSelect = new QRadioButton(tr("Set each dataset separately"), this);
    layout->addWidget(RBAllSame);
    layout->addWidget(RBSelect);

    auto *grid = new QGridLayout;
    ListBoxWells = new QListWidget(this);
    ListBoxWells->setObjectName(QStringLiteral("ListBoxWells"));
    ListBoxWells->setMinimumWidth(130);
    auto *form = new QFormLayout;
    ComboMethod = new QComboBox(this);
    // The index is stored as the method and compared with dmStandard, so the order of these items
    // must match the method values.
    ComboMethod->addItems({tr("Standard (HORNE 1995)"), tr("Bourdet Derivative (BOURDET 1989)"),
                           tr("Regressive (SPANE & WURSTNER 1993)")});
    EditLSpacing = new QLineEdit(this);
    EditLSpacing->setObjectName(QStringLiteral("EditLSpacing"));
    SetFieldRule(EditLSpacing, "derivative.lSpacing");
    form->addRow(tr("Method"), ComboMethod);
    form->addRow(tr("L-Spacing (0 - 0.5)"), EditLSpacing);
    grid->addWidget(ListBoxWells, 0, 0, 2, 1);
    grid->addLayout(form, 0, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid, 1);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    BtnApply = Buttons->button(QDialogButtonBox::Apply);
    layout->addWidget(Buttons);
    connect(Buttons, &QDialogButtonBox::accepted, this, &TDerivativeDlg::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &TDerivativeDlg::reject);
    // Applies only an accepted spacing and leaves the dialog open.
    connect(BtnApply, &QPushButton::clicked, this, [this] {
        if (FEdit && CheckInput())
            Handle(FEdit->Apply);
    });

    // Watching one button is enough: radio buttons with the same parent exclude each other, so
    // this one toggles on either choice.
    connect(RBAllSame, &QRadioButton::toggled, this, [this](bool on) {
        if (FShowing || !FEdit)
            return;
        // Must run before the record changes, while it still describes the setting being left. It
        // only warns; the switch goes ahead.
        WarnBadSpacing();
        FEdit->AllSame = on;
        FEdit->ListEnabled = !on;
        Handle(FEdit->SameClick);
    });
    connect(ListBoxWells, &QListWidget::currentRowChanged, this, [this](int row) {
        if (FShowing || !FEdit)
            return;
        // Checked while Selected still names the entry being left, for otherwise the message would
        // concern the wrong one.
        WarnBadSpacing();
        FEdit->Selected = row;
        Handle(FEdit->ListClick);
    });
    connect(ComboMethod, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (FShowing || !FEdit)
            return;
        FEdit->Method = index;
        FEdit->LSpacingEnabled = index > dmStandard;
        Handle(FEdit->MethodChange);
    });
    // Unlike textChanged, textEdited is not emitted by setText, so no FShowing test is needed.
    // ShowState is skipped here, which keeps the field from being rewritten during typing.
    connect(EditLSpacing, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!FEdit)
            return;
        FEdit->LSpacing = text;
        if (FEdit->SpacingChange)
            Guarded(FEdit->SpacingChange);
    });
    resize(460, 330);
    // The wrapped heading's height depends on the width, which the layout's
    // minimum does not follow: keep the edits from being squashed.
    setMinimumHeight(sizeHint().height());
}

void TDerivativeDlg::Load(TDerivativeEdit &Edit)
{
    FEdit = &Edit;
    // Clearing and filling the list can move its current row; unmuted, that would overwrite
    // Selected in the new record.
    FShowing = true;
    ListBoxWells->clear();
    for (const TDerivativeEntry &entry : Edit.Entries)
        ListBoxWells->addItem(entry.Name);
    FShowing = false;
    // The spacing is for the smoothing methods, the list for separate settings.
    Edit.LSpacingEnabled = Edit.Method > dmStandard;
    Edit.ListEnabled = !Edit.AllSame;
    ShowState();
}

bool TDerivativeDlg::Execute(TDerivativeEdit &Edit)
{
    Load(Edit);
    const bool ok = exec() == QDialog::Accepted;
    FEdit = nullptr;
    return ok;
}

// The widgets are refreshed even when the record has no such handler, because the caller has
// already changed fields that they show.
void TDerivativeDlg::Handle(const std::function<void()> &Handler)
{
    if (Handler)
        Guarded(Handler);
    ShowState();
}

void TDerivativeDlg::ShowState()
{
    if (!FEdit)
        return;
    FShowing = true;
    RBAllSame->setChecked(FEdit->AllSame);
    RBSelect->setChecked(!FEdit->AllSame);
    ListBoxWells->setCurrentRow(FEdit->Selected);
    ListBoxWells->setEnabled(FEdit->ListEnabled);
    ComboMethod->setCurrentIndex(FEdit->Method);
    // Setting the text moves the cursor to the end, so an equal text is left alone.
    if (EditLSpacing->text() != FEdit->LSpacing)
        EditLSpacing->setText(FEdit->LSpacing);
    EditLSpacing->setEnabled(FEdit->LSpacingEnabled);
    FShowing = false;
}

// Returns true when the spacing was refused and a message shown; without a record there is nothing
// to refuse.
bool TDerivativeDlg::WarnBadSpacing()
{
    const QString message = FEdit ? CheckDerivativeSpacing(*FEdit) : QString();
    if (message.isEmpty())
        return false;
    Prompts().MessageDlg(message, TMsgDlgType::mtError, mbOK, QString());
    return true;
}

// The strict form used by OK and Apply: after the message it returns the user to the field, with
// the text selected for retyping.
bool TDerivativeDlg::CheckInput()
{
    if (!WarnBadSpacing())
        return true;
    EditLSpacing->setFocus();
    EditLSpacing->selectAll();
    return false;
}

void TDerivativeDlg::accept()
{
    // A refused spacing keeps the dialog open.
    if (CheckInput())
        QDialog::accept();
}
