#pragma once
// TDlgAnalysisComment: the "Analysis - Comments" dialog, a memo for the
// analysis comment and a button that chooses the comment's font.
#include <QDialog>

#include "analysis/analysis_dialogs.h"

class QDialogButtonBox;
class QPlainTextEdit;
class QPushButton;

class TDlgAnalysisComment : public QDialog {
    Q_OBJECT
public:
    explicit TDlgAnalysisComment(QWidget *parent = nullptr);

    // Fills the dialog from Edit, runs it modally and, on OK, writes the
    // comment and the font back. True for OK.
    bool Execute(TCommentEdit &Edit);
    // The comment's lines are separated by carriage return and line feed, as
    // the project file keeps them.
    void Load(const QString &Comment, const TStreamFont &Font);
    QString Comment() const;
    // The font chosen last (the loaded one until the font dialog confirms one).
    const TStreamFont &CommentFont() const { return FFont; }

    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *Button1 = nullptr;
    QDialogButtonBox *Buttons = nullptr;

private:
    // Runs the font dialog (Prompts) on the comment font.
    void Button1Click();

    TStreamFont FFont;
};
