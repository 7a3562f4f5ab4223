/*
 * Lets the user pick a file into an edit: a click on the right button copies the edit's text into
 * the dialog object, runs it, and copies the name back only when the dialog was confirmed. The
 * settings live in that object between uses, while a run without a hook builds a fresh Qt dialog
 * from them.
 */
#include "controls/vx_edit_filename.h"

#include <QFileDialog>

#include "platform/chosen_folder.h"

QString FileFilterToQt(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts are taken in pairs, so a last description without patterns is dropped.
    // "Text|*.txt;*.csv|All|*.*" becomes "Text (*.txt *.csv);;All (*.*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns)
            p = p.trimmed();
        out << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns.join(QLatin1Char(' ')));
    }
    return out.join(QStringLiteral(";;"));
}

bool TOpenDialog::Execute(QWidget *parentWidget)
{
    if (ExecuteHook)
        return ExecuteHook(*this);
    QFileDialog dialog(parentWidget, Title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode((Options & ofFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt's dialog has no read-only check box, so ofHideReadOnly needs nothing.
    if (!Filter.isEmpty())
        dialog.setNameFilter(FileFilterToQt(Filter));
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    else
        dialog.setDirectory(LastFileFolder());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().constFirst();
    NoteChosenFile(FileName);
    return true;
}

TVXEditFilename::TVXEditFilename(QWidget *parent) : TVXButtonedEdit(parent)
{
    OpenDialog = new TOpenDialog(this);
    OpenDialog->setObjectName(QStringLiteral("OpenDlg"));
    OpenDialog->Options |= TOpenDialog::ofFileMustExist;
    SetRightButtonVisible(true);
    OnRightButtonClick = [this](QObject *) { Browse(); };
}

void TVXEditFilename::Browse()
{
    OpenDialog->FileName = text();
    if (!OpenDialog->Execute(this))
        return;
    // The text is set before the callback, so that the callback can read the new name from the
    // edit.
    setText(OpenDialog->FileName);
    if (AfterFileSelected)
        AfterFileSelected(this);
}
