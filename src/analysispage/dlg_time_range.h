#pragma once
// TDlgAnalysisTimeRange: the "Analysis Time Limit" dialog, which limits the
// data of an analysis to all times, times before or after a time, or times
// between two. OK and Apply check the chosen option's times first
// (TTimeRangeLogic) and stay with a message and the focus in the edit at fault.
#include <QDialog>
#include <array>
#include <functional>

#include "analysispage/analysis_dialog_logic.h"

class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TDlgAnalysisTimeRange : public QDialog {
    Q_OBJECT
public:
    explicit TDlgAnalysisTimeRange(QWidget *parent = nullptr);

    // Group caption, chosen option and the texts of the four edits.
    void Load(const QString &GroupCaption, TAnalysisTimeRange Range, const TTimeRangeLogic::TTexts &Texts);
    TAnalysisTimeRange Range() const;
    TTimeRangeLogic::TTexts Texts() const;
    // Checks the chosen option's times; on a fault shows its message and
    // moves the focus to the edit at fault.
    TTimeRangeLogic::TCheck CheckInput();

    // Called by Apply once the times have passed the check.
    std::function<void(const TTimeRangeLogic::TCheck &)> OnApply;

    QGroupBox *RzGroupBox1 = nullptr;
    QRadioButton *RBAll = nullptr;
    QRadioButton *RBBefore = nullptr;
    QRadioButton *RBAfter = nullptr;
    QRadioButton *RBBetween = nullptr;
    std::array<QLineEdit *, 4> Edits{};
    QDialogButtonBox *Buttons = nullptr;
    QPushButton *BtnApply = nullptr;

public slots:
    void accept() override;

private:
    // Enables the edits of the chosen option.
    void SetupControls();
    void Apply();
};
