#pragma once
// The "Data correction" dialog: name, formula kind, coefficients and scope
// of one formula correction. Validation lives in CheckCorrection.
#include <QDialog>

#include "datapages/correction_filter_logic.h"
#include "platform/prompts.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TFrameOKCancel;

class TDlgDataCorrection : public QDialog {
    Q_OBJECT
public:
    explicit TDlgDataCorrection(QWidget *parent = nullptr);

    // Fills the controls from edit, shows the dialog modally and, on OK,
    // writes the controls back; true on OK.
    bool Execute(TDataCorrectionEdit &edit);
    void Load(const TDataCorrectionEdit &edit);
    void Store(TDataCorrectionEdit &edit) const;

    // The checked formula kind (simple, linear, logarithmic, else periodic).
    TCorrectionType Kind() const;
    // Picture, labels and visible coefficients of the checked kind.
    virtual void SetupControls();
    // The closing checks: each problem is shown and its field focused; true
    // when there is none.
    bool CheckInput();
    void accept() override;

    QString str_length, str_time;
    QLineEdit *LblEditName;
    QRadioButton *RBsimple, *RBlinear, *RBlog, *RBperiodic;
    QLabel *LblFormulaPreview, *Image1;
    QLabel *LblA, *LblB, *LblC, *LabelD;
    QLineEdit *LabeledEditA, *LabeledEditB, *LabeledEditC;
    QSpinBox *AdvSpinEditD;
    QRadioButton *RBThisWell, *RBAllWells;
    TFrameOKCancel *Buttons;

private:
    // The opener's check of a logarithmic formula over the data's times.
    decltype(TDataCorrectionEdit::LogarithmProblem) FLogarithmProblem;
    // The opener's check of a periodic formula over the data's times.
    decltype(TDataCorrectionEdit::PeriodicProblem) FPeriodicProblem;
};

// Shows the dialog for a correction (the prompts' correction dialog).
bool ShowDataCorrectionDialog(TDataCorrectionEdit &edit, QWidget *parent = nullptr);
