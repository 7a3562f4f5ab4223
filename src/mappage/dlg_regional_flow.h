#pragma once
// The "Groundwater surface" dialog: direction, gradient and a known location
// of the regional groundwater flow. Its panel's "Calculate" link runs the
// edit's OnClickCalculate and shows what it wrote; OK checks every entry
// first and stays open naming the one that is no number.
#include <QDialog>

#include "maps/map_dialogs.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class TFrameOKCancel;

class TGWSDialog : public QDialog {
    Q_OBJECT
public:
    // Shows the edit's texts; they go back into it on OK and around a
    // "Calculate" click.
    explicit TGWSDialog(TGWSEdit &edit, QWidget *parent = nullptr);

    QLabel *AdvPanel1 = nullptr;
    QLineEdit *edtDirection = nullptr;
    QLineEdit *edtGradient = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *LblX = nullptr;
    QLabel *LblY = nullptr;
    QLabel *LblHH = nullptr;
    QLineEdit *edtX = nullptr;
    QLineEdit *edtY = nullptr;
    QLineEdit *edtHH = nullptr;
    TFrameOKCancel *FrameOKCancel1 = nullptr;

    // The panel's link was clicked.
    void AdvPanel1AnchorClick(const QString &anchor);

public slots:
    void accept() override;

private:
    void ShowEdit();
    void TakeEdit();

    TGWSEdit &FEdit;
};
