#pragma once
// The modal dialog that edits a longer text of a controls-bar row.
#include <QDialog>

class QPlainTextEdit;
class TFrameOKCancel;

class TDlgEditText : public QDialog {
    Q_OBJECT
public:
    explicit TDlgEditText(QWidget *parent = nullptr);

    QPlainTextEdit *MemoText = nullptr;
    TFrameOKCancel *FrameOKCancel1 = nullptr;
};
