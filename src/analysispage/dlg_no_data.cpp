/*
 * Builds a modal dialog that asks how missing discharge and water level data are to be obtained,
 * and turns the answer into one enum value. Execute runs the dialog and reads the radio buttons
 * through Choice only after OK; any other way of closing it gives Cancel.
 */
#include "analysispage/dlg_no_data.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/gui_helpers.h"

TNoDataDlg::TNoDataDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NoDataDlg"));
    setWindowTitle(tr("No data available"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(NewInfoPanel(tr("Determination of well losses"),
                                   tr("No discharge - water level data are available to perform this analysis."),
                                   this));
    RBtnEnter = new QRadioButton(tr("Enter Discharge - water level data"), this);
    RBtnExtrapolate = new QRadioButton(tr("Extrapolate Discharge - water level data"), this);
    // Both radio buttons have the dialog as parent, so Qt makes them exclusive. Checking one here
    // means a choice exists from the start, which lets Choice test RBtnEnter alone.
    RBtnEnter->setChecked(true);
    // Each choice with its explanation indented below it.
    auto explain = [this](const QString &text) {
        auto *label = new QLabel(text, this);
        label->setIndent(24);
        return label;
    };
    layout->addWidget(RBtnEnter);
    layout->addWidget(explain(tr("for a step test with steady state in each step")));
    layout->addWidget(RBtnExtrapolate);
    layout->addWidget(explain(tr("from time-drawdown data (unsteady flow)")));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TNoDataChoice TNoDataDlg::Choice() const
{
    return RBtnEnter->isChecked() ? TNoDataChoice::Enter : TNoDataChoice::Extrapolate;
}

TNoDataChoice TNoDataDlg::Execute() { return exec() == QDialog::Accepted ? Choice() : TNoDataChoice::Cancel; }
