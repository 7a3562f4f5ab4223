#pragma once
// The progress of printing the report or writing its PDF file, shown in a
// window-modal dialog with Cancel once the work takes longer than half a
// second. The window stays responsive between the pages.
#include <memory>

#include "report/report_print.h"

class QProgressDialog;
class QWidget;

class TPrintProgressDialog : public TPrintProgress {
public:
    explicit TPrintProgressDialog(QWidget *owner);
    ~TPrintProgressDialog() override;
    bool Step(int done, int total) override;

private:
    std::unique_ptr<QProgressDialog> FDialog;
};
