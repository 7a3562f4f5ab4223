#pragma once
// The "Calculate regional groundwater flow" dialog: the wells of the
// pumping tests grouped by test, with check boxes; the flow direction and
// gradient of the plane through the three ticked wells follow every change.
#include <QDialog>

#include "maps/regional_flow.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TFrameOKCancel;

class TDialogCalculateGradient : public QDialog {
    Q_OBJECT
public:
    // Shows the edit's wells; the ticks and the result go back into it.
    explicit TDialogCalculateGradient(TCalculateGradientEdit &edit, QWidget *parent = nullptr);

    QLabel *AdvPanel1 = nullptr;
    QTreeWidget *LVData = nullptr;
    QLabel *LblResults = nullptr;
    TFrameOKCancel *FrameOKCancel1 = nullptr;

    // Takes the ticks into the edit and shows the result line.
    bool ShowResults();

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The ticks of the list go into the edit.
    void TakeTicks();

    TCalculateGradientEdit &FEdit;
    TCalculateGradientLogic FLogic;
    // The item of each well, in the edit's order.
    std::vector<std::pair<QTreeWidgetItem *, TGradientWell *>> FItems;
};
