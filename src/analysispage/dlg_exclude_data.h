#pragma once
// TDlgExcludeData: the "Exclude data points from the Automatic Fit" dialog of
// a data set. It edits copies of the data set's rules in a list with two
// edits and the Add, Replace and Delete buttons; TExcludeDataLogic keeps the
// list, the widgets show it.
#include <QDialog>

#include "analysis/analysis_dialogs.h"
#include "analysispage/analysis_dialog_logic.h"

class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TDlgExcludeData : public QDialog {
    Q_OBJECT
public:
    explicit TDlgExcludeData(QWidget *parent = nullptr);

    // Fills the dialog from Edit, runs it modally and leaves the listed rules
    // in Edit.Rules; Apply hands them over through Edit.Apply while the
    // dialog stays open. True for OK.
    bool Execute(TExcludeDataEdit &Edit);
    // Fills the dialog from Edit without running it (Execute does this first).
    void Load(const TExcludeDataEdit &Edit);

    const TExcludeDataLogic &Logic() const { return FLogic; }

    QGroupBox *RzGroupBox1 = nullptr;
    QListWidget *LBRules = nullptr;
    QLabel *LblStart = nullptr;
    QLabel *LblEnd = nullptr;
    // Why Add is grey: the text that does not read, or an end before the
    // start; empty while Add can be used or the edits are empty.
    QLabel *LblReason = nullptr;
    QLineEdit *LEditStart = nullptr;
    QLineEdit *LEditEnd = nullptr;
    QPushButton *BtnAdd = nullptr;
    QPushButton *BtnReplace = nullptr;
    QPushButton *BtnDelete = nullptr;
    QDialogButtonBox *Buttons = nullptr;
    QPushButton *BtnApply = nullptr;

private:
    // Shows the logic's list, edits and buttons.
    void UpdateUI();
    void ShowList();

    TExcludeDataLogic FLogic;
    TExcludeDataEdit *FEdit = nullptr;
    bool FShowing = false;
};
