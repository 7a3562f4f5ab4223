#pragma once
// TDerivativeDlg: the "Derivative Settings" dialog. One method and spacing
// for all data sets of an analysis or one per data set; TDerivativeLogic
// keeps the settings, the widgets show them. OK and Apply refuse a spacing
// outside 0 to 0.5 with a message.
#include <QDialog>
#include <functional>

#include "analysispage/analysis_dialog_logic.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class TDerivativeDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDerivativeDlg(QWidget *parent = nullptr);

    // Shows the settings of Logic (mode, common setting, one item per data set).
    void Load(const TDerivativeLogic &Logic);
    // The settings as edited; with one setting for all, after StoreCommon.
    const TDerivativeLogic &Logic() const { return FLogic; }
    // The check of OK and Apply: with a bad spacing shows the message, puts
    // the focus into the spacing edit and returns false; otherwise stores
    // the common setting and returns true.
    bool CheckAndStore();

    // Called by Apply after a successful check.
    std::function<void(const TDerivativeLogic &)> OnApply;

    QLabel *InfoPanel = nullptr;
    QRadioButton *RBAllSame = nullptr;
    QRadioButton *RBSelect = nullptr;
    QComboBox *ComboMethod = nullptr;
    QLineEdit *EditLSpacing = nullptr;
    QListWidget *ListBoxWells = nullptr;
    QDialogButtonBox *Buttons = nullptr;
    QPushButton *BtnApply = nullptr;

public slots:
    void accept() override;

private:
    // Shows the logic's mode, method, spacing and enabling.
    void ShowState();
    // Shows the message of a spacing that is not stored (the old value
    // stays); true when there was one.
    bool WarnBadSpacing();

    TDerivativeLogic FLogic;
    bool FShowing = false;
};
