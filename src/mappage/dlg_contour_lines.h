#pragma once
// The "Contour lines" dialog: the pumping test, analysis and data set whose
// drawdown the site map contours, the time, and the grid density. Choosing
// a test lists its analyses, choosing an analysis its data sets. Apply and
// OK check every entry first and stay open naming the one that is wrong.
#include <QDialog>

#include "maps/map_dialogs.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class TFrameOKCancelHelp;

class TDlgContourLines : public QDialog {
    Q_OBJECT
public:
    // Shows the edit; the choice goes back into it on Apply and OK.
    explicit TDlgContourLines(TContourLinesEdit &edit, QWidget *parent = nullptr);

    QGroupBox *GroupBoxSource = nullptr;
    QComboBox *ComboPT = nullptr;
    QListWidget *LBAnalysis = nullptr;
    QListWidget *LBAnalysisDatalist = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label9 = nullptr;
    // Why the selected analysis gives the map no drawdown; hidden when it
    // gives one.
    QLabel *LabelSourceNote = nullptr;
    QLabel *LabelTime = nullptr;
    QLineEdit *LabeledEditTime = nullptr;
    QGroupBox *GroupBoxGrid = nullptr;
    QSpinBox *AdvSpinEditRows = nullptr;
    QSpinBox *AdvSpinEditCols = nullptr;
    TFrameOKCancelHelp *FrameOKCancelHelp1 = nullptr;

    // The cascade after a choice in one of the lists.
    void ComboPTChange();
    void LBAnalysisClick();
    void LBAnalysisDatalistClick();
    // Takes the entries into the edit and runs its OnApply when they are
    // valid; false (after naming the wrong entry) otherwise.
    bool Apply();

public slots:
    void accept() override;

private:
    // The lists and labels from the edit, without running the cascade.
    void ShowLists();
    void TakeEdit();
    // True when every entry is valid; otherwise the wrong one is named and
    // focused.
    bool CheckEntries();

    TContourLinesEdit &FEdit;
    TContourLinesLogic FLogic;
    // The time the map holds (as opened, or as last applied): a refused
    // time gives way to it.
    QString FHeldTime;
};
