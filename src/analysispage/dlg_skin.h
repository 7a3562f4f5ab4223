#pragma once
// TSkinDlg: the "Considering skin factor" dialog. It splits the wellbore
// storage of the Papadopulos–Cooper method into skin factor and wellbore
// storage: the user chooses what is calculated and types CD(A) or the skin
// factor, and the results below the edits follow. The dialog is made once
// and reused. While the user types, bad input only changes the result
// labels; OK refuses a CD(A) or skin factor that does not read as a number
// with a message naming it, and the dialog stays open.
#include <QDialog>
#include <functional>

#include "analysis/analysis.h"
#include "analysis/analysis_dialogs.h"
#include "controls/typed_number_check.h"

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class TSkinDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSkinDlg(QWidget *parent = nullptr);

    // Fills the dialog from Edit (label, choice, edits, check box and the
    // handlers of the results), runs it modally and, on OK, writes the
    // choice, the edits' texts and the check box back. True for OK.
    bool Execute(TSkinEdit &Edit);
    // Fills the dialog from Edit without running it; both results follow.
    void Load(const TSkinEdit &Edit);
    void Store(TSkinEdit &Edit) const;
    void accept() override;

    QLabel *InfoPanel = nullptr;
    // The section through the well with its skin zone.
    QLabel *Picture = nullptr;
    QLabel *LblPapaCD = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QRadioButton *RadioButton3 = nullptr;
    QLineEdit *EditCD = nullptr;
    QLineEdit *EditSF = nullptr;
    QLabel *LblCDA = nullptr;
    QLabel *LblSF = nullptr;
    QLabel *LblSkinFactor = nullptr;
    QLabel *LblCD = nullptr;
    // Why the result below is not shown: the field above holds a number its
    // rule refuses (hidden while it holds none).
    QLabel *LblCDProblem = nullptr;
    QLabel *LblSFProblem = nullptr;
    QCheckBox *CBoxShowinReport = nullptr;
    QDialogButtonBox *Buttons = nullptr;

private:
    void RetranslateUi();
    void EditCDChange();
    void EditSFChange();
    // The two fields with their names and rules, as OK checks them.
    TDialogNumber CDNumber() const;
    TDialogNumber SFNumber() const;

    std::function<double(double)> FGetSigmaValue;
    std::function<double(double)> FGetCDValue;
};
