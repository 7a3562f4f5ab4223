#include "analysispage/dlg_derivative.h"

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

#include "controls/gui_helpers.h"
#include "platform/prompts.h"

TDerivativeDlg::TDerivativeDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DerivativeDlg"));
    setWindowTitle(tr("Derivative Settings"));
    auto *layout = new QVBoxLayout(this);
    InfoPanel = new QLabel(
        tr("<b>Select the way the derivative is calculated</b><br>Small changes of the water level make the "
           "derivative noisy; the Bourdet and the regressive method smooth it."),
        this);
    InfoPanel->setWordWrap(true);
    InfoPanel->setFrameShape(QFrame::StyledPanel);
    InfoPanel->setMargin(6);
    InfoPanel->setAutoFillBackground(true);
    InfoPanel->setBackgroundRole(QPalette::Base);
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
    ComboMethod->addItems({tr("Standard (HORNE 1995)"), tr("Bourdet Derivative (BOURDET 1989)"),
                           tr("Regressive (SPANE & WURSTNER 1993)")});
    EditLSpacing = new QLineEdit(this);
    EditLSpacing->setObjectName(QStringLiteral("EditLSpacing"));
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
    connect(BtnApply, &QPushButton::clicked, this, [this] {
        if (CheckAndStore() && OnApply)
            Guarded([this] { OnApply(FLogic); });
    });

    connect(RBAllSame, &QRadioButton::toggled, this, [this](bool on) {
        if (FShowing)
            return;
        WarnBadSpacing();
        FLogic.SetSameForAll(on);
        ShowState();
    });
    connect(ListBoxWells, &QListWidget::currentRowChanged, this, [this](int row) {
        if (FShowing)
            return;
        WarnBadSpacing();
        FLogic.Select(row);
        ShowState();
    });
    connect(ComboMethod, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (FShowing || index < dmStandard || index > dmRegressive)
            return;
        FLogic.SetMethod(static_cast<TDerivMethod>(index));
        ShowState();
    });
    connect(EditLSpacing, &QLineEdit::textEdited, this,
            [this](const QString &text) { FLogic.SetSpacingText(text); });
    resize(460, 330);
}

void TDerivativeDlg::Load(const TDerivativeLogic &Logic)
{
    FLogic = Logic;
    FShowing = true;
    ListBoxWells->clear();
    for (const TDerivativeLogic::TItem &item : FLogic.Items)
        ListBoxWells->addItem(item.Name);
    FShowing = false;
    // The same-for-all rule runs once before the dialog shows.
    FLogic.SetSameForAll(FLogic.SameForAll);
    ShowState();
}

void TDerivativeDlg::ShowState()
{
    FShowing = true;
    RBAllSame->setChecked(FLogic.SameForAll);
    RBSelect->setChecked(!FLogic.SameForAll);
    ListBoxWells->setCurrentRow(FLogic.Selected);
    ListBoxWells->setEnabled(FLogic.ListEnabled());
    ComboMethod->setCurrentIndex(FLogic.ShownMethod);
    if (EditLSpacing->text() != FLogic.ShownSpacing)
        EditLSpacing->setText(FLogic.ShownSpacing);
    EditLSpacing->setEnabled(FLogic.SpacingEnabled());
    FShowing = false;
}

bool TDerivativeDlg::WarnBadSpacing()
{
    const QString message = FLogic.CheckSpacing();
    if (message.isEmpty())
        return false;
    Prompts().MessageDlg(message, TMsgDlgType::mtError, mbOK, QString());
    return true;
}

bool TDerivativeDlg::CheckAndStore()
{
    if (WarnBadSpacing()) {
        EditLSpacing->setFocus();
        EditLSpacing->selectAll();
        return false;
    }
    if (FLogic.SameForAll)
        FLogic.StoreCommon();
    return true;
}

void TDerivativeDlg::accept()
{
    if (CheckAndStore())
        QDialog::accept();
}
