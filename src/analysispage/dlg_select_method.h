#pragma once
// The select-method dialog: the analysis methods offered for the shown
// analysis; OK takes the selected one.
#include <QDialog>

#include "analysispage/analysis_page_logic.h"

class QListWidget;

class TDlgSelectMethod : public QDialog {
    Q_OBJECT
public:
    TDlgSelectMethod(const TMethodList &Entries, QWidget *parent = nullptr);

    QListWidget *LBMethod = nullptr;
    // The selected entry, -1 for none.
    int Selected() const;
};

// Shows the dialog; the chosen entry, -1 on Cancel or without a selection.
int ExecuteSelectMethod(const TMethodList &Entries, QWidget *parent);
