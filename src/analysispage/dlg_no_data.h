#pragma once
// TNoDataDlg: the "No data available" dialog of the well-loss command. It
// offers to enter discharge-water-level pairs of a step test with steady
// state in each step, or to extrapolate them from time-drawdown data.
#include <QDialog>

#include "analysispage/analysis_commands.h"

class QRadioButton;

class TNoDataDlg : public QDialog {
    Q_OBJECT
public:
    explicit TNoDataDlg(QWidget *parent = nullptr);
    QRadioButton *RBtnEnter = nullptr;
    QRadioButton *RBtnExtrapolate = nullptr;
    // The choice after OK.
    TNoDataChoice Choice() const;
    // Modal; Cancel gives TNoDataChoice::Cancel.
    TNoDataChoice Execute();
};
