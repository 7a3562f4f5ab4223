/*
 * Lets the user pick one entry from a list of methods and returns its position.
 * ExecuteSelectMethod builds the dialog for one call, runs it modally and maps Cancel to -1.
 */
#include "analysispage/dlg_select_method.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TDlgSelectMethod::TDlgSelectMethod(const TMethodList &Entries, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgSelectMethod"));
    setWindowTitle(tr("Select method"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Select the Analysis Method"), this);
    auto *groupLayout = new QVBoxLayout(group);
    LBMethod = new QListWidget(group);
    LBMethod->setObjectName(QStringLiteral("LBMethod"));
    // Rows are added in the order of Entries, so a row number is also an index into Entries: the
    // third entry gives 2. Sorting the list widget would break this.
    for (const TMethodEntry &e : Entries)
        LBMethod->addItem(e.Text);
    groupLayout->addWidget(LBMethod);
    layout->addWidget(group);
    auto *note = new QLabel(tr("The program will adjust the model assumptions."), this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(LBMethod, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // OK needs a selection.
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    // Set before the connection below, as a list without a current row has sent no change yet.
    ok->setEnabled(false);
    connect(LBMethod, &QListWidget::currentRowChanged, ok, [ok](int row) { ok->setEnabled(row >= 0); });
    layout->addWidget(buttons);
    resize(320, 360);
}

int TDlgSelectMethod::Selected() const { return LBMethod->currentRow(); }

int ExecuteSelectMethod(const TMethodList &Entries, QWidget *parent)
{
    // The dialog lives on the stack, so its selection is read before the function returns.
    TDlgSelectMethod dialog(Entries, parent);
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return dialog.Selected();
}
