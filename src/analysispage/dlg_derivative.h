#pragma once
// TDerivativeDlg: the "Derivative Settings" dialog. One method and spacing
// for all data sets of an analysis or one per data set. The dialog shows the
// opener's record (TDerivativeEdit) and calls the record's handlers, which
// the analysis binds, on every change; OK and Apply refuse a spacing outside
// 0 to 0.5 with a message.
#include <QDialog>

#include "analysis/analysis_dialogs.h"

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

    // Shows Edit (which must outlive the dialog's use of it), runs the dialog
    // modally and leaves the user's choices in Edit. True for OK.
    bool Execute(TDerivativeEdit &Edit);
    // Shows Edit without running the dialog (Execute does this first).
    void Load(TDerivativeEdit &Edit);
    // The check of OK and Apply: with a bad spacing shows the message, puts
    // the focus into the spacing edit and returns false.
    bool CheckInput();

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
    // Shows the record's mode, list, method, spacing and enabling.
    void ShowState();
    // Calls one of the record's handlers, then shows the record.
    void Handle(const std::function<void()> &Handler);
    // Shows the message of a spacing that will not be stored (the old value
    // stays); true when there was one.
    bool WarnBadSpacing();

    TDerivativeEdit *FEdit = nullptr;
    bool FShowing = false;
};
