#pragma once
// The "Data Filtering Options" dialog of a water-level series' data filter.
// Its "Apply" button hands the current settings to the filter while the
// dialog stays open. Validation lives in CheckFilter.
#include <QDialog>

#include "datapages/correction_filter_logic.h"
#include "platform/prompts.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TFrameOKCancelHelp;

class TDlgFilter : public QDialog {
    Q_OBJECT
public:
    explicit TDlgFilter(QWidget *parent = nullptr);

    // Fills the controls, binds "Apply" to edit.Apply and edit.SettingsOK to
    // this dialog, shows it modally; the controls are written back into
    // edit before every apply and on OK. True on OK.
    bool Execute(TDataFilterEdit &edit);
    void Load(const TDataFilterEdit &edit);
    void Store(TDataFilterEdit &edit) const;

    TFilterType Kind() const;
    // Checks the value of the chosen kind; shows the first problem and
    // focuses its edit. True when there is none.
    bool SettingsOK();
    void accept() override;

    QRadioButton *RBByTime, *RBByLogTime, *RBByDrawdown, *RBByFinalDrawdown;
    QLabel *LblDeltaT, *LblDeltaS;
    QLineEdit *EdtDeltaT, *EdtPointsPerDecade, *EdtDeltaS;
    QCheckBox *CBoxDischargeChange;
    TFrameOKCancelHelp *FrameOKCancelHelp1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TDataFilterEdit *FEdit = nullptr;
};

// Shows the dialog for a filter (the prompts' filter dialog).
bool ShowDataFilterDialog(TDataFilterEdit &edit, QWidget *parent = nullptr);
