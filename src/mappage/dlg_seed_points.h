#pragma once
// The "Seed points" dialog: where the site map's stream lines start. OK
// checks the distance and the number of points first and stays open naming
// the one that is wrong.
#include <QDialog>

#include "maps/map_dialogs.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TFrameOKCancel;

class TDialogSeedPoints : public QDialog {
    Q_OBJECT
public:
    // Shows the edit; the entries go back into it on OK.
    explicit TDialogSeedPoints(TSeedPointsEdit &edit, QWidget *parent = nullptr);

    QCheckBox *CBoxUpstream = nullptr;
    QLabel *LblDistance = nullptr;
    QLineEdit *edtDistance = nullptr;
    QCheckBox *CBoxInjectionWells = nullptr;
    QSpinBox *SpinEditNumPts = nullptr;
    TFrameOKCancel *FrameOKCancel1 = nullptr;

public slots:
    void accept() override;

private:
    TSeedPointsEdit &FEdit;
};
