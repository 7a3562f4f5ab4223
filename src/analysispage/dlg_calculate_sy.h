#pragma once
// TDlgCalculateSy: the dialog that estimates the specific yield of a drained
// sand pack from slug-test data, shown through the slug test's installed
// specific-yield dialog; TSyDialogLogic does the work, the widgets show its
// data.
#include <QDialog>
#include <functional>
#include <memory>

#include "analysis/specific_yield.h"
#include "analysispage/sy_dialog_logic.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TFrameOKCancelHelp;
class TVXChartRange;

class TDlgCalculateSy : public QDialog, public TCalculateSyDialog {
    Q_OBJECT
public:
    // showHelp opens the help at a topic; the Help button asks it for
    // HelpContext.
    explicit TDlgCalculateSy(std::function<void(int)> showHelp, QWidget *parent = nullptr);
    ~TDlgCalculateSy() override;

    // Fills the dialog from Data, runs it modally and, on OK, writes the
    // lines, the fit line, the slug volume and the check boxes back.
    bool Execute(TSyDialogData &Data) override;
    // Fills the dialog from Data without running it (Execute does this first).
    void Load(TSyDialogData &Data);

    QLabel *InfoPanel = nullptr;
    QLabel *LblSlugVol = nullptr;
    QLineEdit *EdtSlugVol = nullptr;
    // Why the results show none: the slug volume is no number its rule
    // takes (hidden while it is one, or empty).
    QLabel *LblSlugVolProblem = nullptr;
    QPushButton *BtnFit = nullptr;
    TVXChartRange *RangeChart = nullptr;
    QLabel *LblHeadInitalChange = nullptr;
    QLabel *LblHl = nullptr;
    QLabel *LblSY = nullptr;
    QLabel *LblReff = nullptr;
    // Why the results show none although the volume is one its rule takes
    // (a volume too small for the drained sand pack, no test well).
    QLabel *LblResultReason = nullptr;
    // The fields, results and boxes beside the chart; they scroll.
    QScrollArea *SideScroll = nullptr;
    QCheckBox *CheckBoxTimeRange = nullptr;
    QCheckBox *CheckBoxUseREffec = nullptr;
    QCheckBox *CheckBoxUseBoreholeR = nullptr;
    QCheckBox *CheckBoxShowInReport = nullptr;
    TFrameOKCancelHelp *FrameOKCancelHelp1 = nullptr;

    static constexpr int HelpContext = 1770;
    // The size the dialog opens at where the screen has room for it.
    static constexpr QSize DesignSize{820, 560};

public slots:
    // OK: the check boxes go into the data, then the close check decides.
    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BtnFitClick();
    void ShowResults();
    void StoreCheckBoxes();
    // The side column as wide as its contents need.
    void FitSideWidth();

    std::function<void(int)> FShowHelp;
    std::unique_ptr<TSyDialogLogic> FLogic;
    TSyDialogData *FData = nullptr;
    QString FLastProblem;
};
