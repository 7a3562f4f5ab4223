#pragma once
// The two windows of the automatic fit: the progress window shown modally
// while the fit thread runs (TFormFitData) and the fit-failed dialog
// (TDlgNoFit).
#include <QDialog>
#include <QTimer>
#include <functional>

#include "analysispage/no_fit_logic.h"

class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class TAnalysisDatalist;
class TOptControl;

class TFormFitData : public QDialog {
    Q_OBJECT
public:
    explicit TFormFitData(QWidget *parent = nullptr);

    // Set by the fit command before each fit.
    TOptControl *OptControl = nullptr;
    // Cancel pressed (or Escape): the fit is asked to stop.
    std::function<void()> OnCancel;

    // Shows the window modally with a bar of Length steps until Finish.
    void Execute(int Length);
    // The fit has ended: the window closes.
    void Finish();
    // One tick of the timer: the iteration count and the fit's messages.
    void TimerUpdateTimer();
    void BtnCancelClick();
    bool Cancelling() const { return FCancelling; }

    QLabel *LblFit = nullptr;
    QProgressBar *FitProgress = nullptr;
    QPushButton *BtnCancel = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QTimer TimerUpdate;

    // Escape cancels the fit; the window stays until the fit has ended.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // The main window moved or resized: the window is centred on it again.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CentreOnOwner();

    bool FCancelling = false;
    bool FFinished = false;
};

class TDlgNoFit : public QDialog {
    Q_OBJECT
public:
    explicit TDlgNoFit(QWidget *parent = nullptr);

    // Fills the dialog for the data set whose fit failed and shows it
    // modally; true for "Fit again" (the settings were stored).
    bool Execute(TAnalysisDatalist *Data, const QString &WellName = {});
    // Fills the panels from the logic.
    void BuildParamText();
    TNoFitDialogLogic &Logic() { return FLogic; }

    void AdvPanelParamsAnchorClick(const QString &Anchor);
    void AdvPanelLockedAnchorClick(const QString &Anchor);

    QLabel *AdvPanelHeader = nullptr;
    QLabel *AdvPanelParams = nullptr, *AdvPanelLocked = nullptr;
    QLabel *AdvPanelIterations = nullptr, *AdvPanelTolerance = nullptr;
    QLineEdit *LblEditNumIterations = nullptr, *LblEditTolerance = nullptr;
    QCheckBox *CBoxShowDialog = nullptr;
    QDialogButtonBox *Buttons = nullptr;

private:
    void OkClick();
    TNoFitDialogLogic FLogic;
};
