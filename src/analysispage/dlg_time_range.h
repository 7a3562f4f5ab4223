#pragma once
// TDlgAnalysisTimeRange: the "Analysis Time Limit" dialog, which limits the
// data of an analysis to all times, times before or after a time, or times
// between two. OK and Apply check the chosen option's times first
// (CheckTimeRangeEdit) and stay with a message and the focus in the edit at
// fault.
#include <QDialog>
#include <array>

#include "analysis/analysis_dialogs.h"

class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TDlgAnalysisTimeRange : public QDialog {
    Q_OBJECT
public:
    explicit TDlgAnalysisTimeRange(QWidget *parent = nullptr);

    // Fills the dialog from Edit, runs it modally and leaves the dialog's
    // option and texts in Edit; Apply hands them over through Edit.Apply
    // while the dialog stays open. True for OK.
    bool Execute(TTimeRangeEdit &Edit);
    // Fills the dialog from Edit without running it (Execute does this first).
    void Load(const TTimeRangeEdit &Edit);
    // Writes the option and the texts into Edit.
    void Store(TTimeRangeEdit &Edit) const;
    // Checks the chosen option's times; on a fault shows its message, moves
    // the focus to the edit at fault and returns false.
    bool CheckInput();

    QGroupBox *RzGroupBox1 = nullptr;
    QRadioButton *RBAll = nullptr;
    QRadioButton *RBBefore = nullptr;
    QRadioButton *RBAfter = nullptr;
    QRadioButton *RBBetween = nullptr;
    // Edit1 (before), Edit2 (after), Edit3 and Edit4 (between).
    std::array<QLineEdit *, 4> Edits{};
    QDialogButtonBox *Buttons = nullptr;
    QPushButton *BtnApply = nullptr;

public slots:
    void accept() override;

private:
    TAnalysisTimeRange Range() const;
    // Enables the edits of the chosen option.
    void SetupControls();
    void Apply();

    TTimeRangeEdit *FEdit = nullptr;
};
