#pragma once
// The question shown before a project file of an earlier version is saved
// over: OK overwrites it in the current format, Cancel lets the user choose
// another name. Its check box switches the question off for good.
#include <QDialog>

class QCheckBox;
class QLabel;
class TFrameOKCancel;

class TFileConvertDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFileConvertDlg(QWidget *parent = nullptr);

    QLabel *AdvPanelMsg;
    QCheckBox *CBoxDontShow;
    TFrameOKCancel *ButtonFrame;
};
