/*
 * Edits the text and font of an analysis comment in a modal dialog. Execute loads copies of both
 * and writes them back only on OK, so Cancel leaves the caller's record as it was.
 */
#include "analysispage/dlg_analysis_comment.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/prompts.h"

TDlgAnalysisComment::TDlgAnalysisComment(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgAnalysisComment"));
    setWindowTitle(tr("Analysis - Comments"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Enter comments for the analysis"), this);
    layout->addWidget(label);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    label->setBuddy(Memo1);
    layout->addWidget(Memo1, 1);

    auto *row = new QHBoxLayout;
    Button1 = new QPushButton(tr("Font..."), this);
    // Push buttons in a QDialog are auto-default; without this, Enter could open the font dialog.
    Button1->setAutoDefault(false);
    row->addWidget(Button1);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    row->addWidget(Buttons, 1);
    layout->addLayout(row);
    connect(Buttons, &QDialogButtonBox::accepted, this, &TDlgAnalysisComment::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &TDlgAnalysisComment::reject);
    connect(Button1, &QPushButton::clicked, this, &TDlgAnalysisComment::Button1Click);
    resize(400, 260);
}

void TDlgAnalysisComment::Load(const QString &Comment, const TStreamFont &Font)
{
    // The replacement works in place, hence the copy of the constant argument.
    Memo1->setPlainText(QString(Comment).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    FFont = Font;
}

bool TDlgAnalysisComment::Execute(TCommentEdit &Edit)
{
    Load(Edit.Text, Edit.Font);
    if (exec() != QDialog::Accepted)
        return false;
    Edit.Text = Comment();
    Edit.Font = FFont;
    return true;
}

QString TDlgAnalysisComment::Comment() const
{
    // The memo returns bare line feeds, so each gets exactly one carriage return: a, LF, b becomes
    // a, CR, LF, b.
    return Memo1->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

void TDlgAnalysisComment::Button1Click()
{
    // Changes only the dialog's copy of the font; Execute hands it on after OK.
    FFont.Edit();
}
