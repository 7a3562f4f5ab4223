#include "analysispage/qt_analysis_dialogs.h"

#include <QApplication>

#include "analysispage/dlg_exclude_data.h"
#include "analysispage/dlg_ml_params.h"
#include "analysispage/form_stats.h"

bool TQtAnalysisDialogs::ExecuteExcludeData(TExcludeDataEdit &edit)
{
    TDlgExcludeData dialog(QApplication::activeWindow());
    return dialog.Execute(edit);
}

void TQtAnalysisDialogs::ShowStatistics(const TStatsReport &report)
{
    TFormStats form(report, QApplication::activeWindow());
    form.exec();
}

bool TQtAnalysisDialogs::Execute(const TMultiLayerDialogSettings &settings)
{
    if (!settings.HS)
        return false;
    TDlgMLParams dialog(settings, QApplication::activeWindow());
    dialog.UpdateUI(true);
    return dialog.exec() == QDialog::Accepted;
}
