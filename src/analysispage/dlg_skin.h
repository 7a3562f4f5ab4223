#pragma once
// TSkinDlg: the "Considering skin factor" dialog. It splits the wellbore
// storage of the Papadopulos–Cooper method into skin factor and wellbore
// storage: the user chooses what is calculated and types CD(A) or the skin
// factor; TSkinLogic gives the results shown below the edits. The dialog
// never refuses: bad input only changes the result labels.
#include <QDialog>

#include "analysis/analysis.h"
#include "analysispage/analysis_dialog_logic.h"

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class TSkinDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSkinDlg(QWidget *parent = nullptr);

    // The method's CD value, the chosen calculation, the CD(A) and skin
    // factor texts' values and the report check box; the result labels follow.
    void Load(double PapaCD, TPapaCalculate Calculate, double CDA, double SF, bool ShowInReport);
    TPapaCalculate Calculate() const;
    // The edits' values; a text that is not a number gives Old.
    double CDA(double Old) const;
    double SF(double Old) const;
    bool ShowInReport() const;

    // The handlers that compute the results, set again by every opening.
    TSkinLogic Logic;

    QLabel *InfoPanel = nullptr;
    QLabel *LblPapaCD = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QRadioButton *RadioButton3 = nullptr;
    QLineEdit *EditCD = nullptr;
    QLineEdit *EditSF = nullptr;
    QLabel *LblSkinFactor = nullptr;
    QLabel *LblCD = nullptr;
    QCheckBox *CBoxShowinReport = nullptr;
    QDialogButtonBox *Buttons = nullptr;

    void EditCDChange();
    void EditSFChange();
};
