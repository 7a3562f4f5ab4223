#include "report/print_progress_dialog.h"

#include <QCoreApplication>
#include <QProgressDialog>

TPrintProgressDialog::TPrintProgressDialog(QWidget *owner)
    : TPrintProgressDialog(owner, QCoreApplication::translate("TPrintProgressDialog", "Printing"),
                           QCoreApplication::translate("TPrintProgressDialog", "Printing the report..."))
{
}

TPrintProgressDialog::TPrintProgressDialog(QWidget *owner, const QString &title, const QString &label)
    : FDialog(std::make_unique<QProgressDialog>(owner))
{
    FDialog->setObjectName(QStringLiteral("PrintProgress"));
    FDialog->setWindowTitle(title);
    FDialog->setLabelText(label);
    FDialog->setCancelButtonText(QCoreApplication::translate("TPrintProgressDialog", "Cancel"));
    FDialog->setWindowModality(Qt::WindowModal);
    FDialog->setMinimumDuration(500);
    FDialog->setAutoReset(false);
    FDialog->setAutoClose(false);
    // Hidden until the work has taken half a second, counted from here.
    FDialog->setRange(0, 1);
    FDialog->reset();
    FDialog->setValue(0);
}

TPrintProgressDialog::~TPrintProgressDialog() = default;

bool TPrintProgressDialog::Step(int done, int total)
{
    if (FDialog->maximum() != total)
        FDialog->setMaximum(total);
    // A modal progress dialog, once shown, lets the events of the window
    // run here, its Cancel button among them. The step that shows it lets
    // them run too: the dialog is drawn, and can be cancelled, at once
    // rather than one page later.
    const bool shown = FDialog->isVisible();
    FDialog->setValue(done);
    if (!shown && FDialog->isVisible())
        QCoreApplication::processEvents();
    return !FDialog->wasCanceled();
}
