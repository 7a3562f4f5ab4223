#pragma once
// The progress of printing the report or writing its PDF file, shown in a
// window-modal dialog with Cancel once the work takes longer than half a
// second. The window stays responsive between the pages.
#include <memory>

#include "report/report_print.h"

class QProgressDialog;
class QString;
class QWidget;

class TPrintProgressDialog : public TPrintProgress {
public:
    // Titled and labelled for printing the report.
    explicit TPrintProgressDialog(QWidget *owner);
    // Titled and labelled for other work on the report's pages (writing a
    // PDF file).
    TPrintProgressDialog(QWidget *owner, const QString &title, const QString &label);
    ~TPrintProgressDialog() override;
    bool Step(int done, int total) override;

private:
    std::unique_ptr<QProgressDialog> FDialog;
};
