/*
 * Bridges the analysis code's dialog interfaces to Qt. A typical call builds its dialog on the
 * stack with the application's active window as parent, passes the caller's edit record in and
 * returns the dialog's own answer. The skin dialog differs: it is created with this object and
 * reused until this object goes.
 */
#include "analysispage/qt_analysis_dialogs.h"

#include <QApplication>

#include "analysispage/dlg_analysis_comment.h"
#include "analysispage/dlg_derivative.h"
#include "analysispage/dlg_exclude_data.h"
#include "analysispage/dlg_fit_settings.h"
#include "analysispage/dlg_ml_params.h"
#include "analysispage/dlg_skin.h"
#include "analysispage/dlg_time_range.h"
#include "analysispage/form_stats.h"

TQtAnalysisDialogs::TQtAnalysisDialogs() : FSkinDlg(std::make_unique<TSkinDlg>()) {}

// Defaulted here because the header only forward-declares TSkinDlg, and unique_ptr needs the
// complete type to delete it.
TQtAnalysisDialogs::~TQtAnalysisDialogs() = default;

bool TQtAnalysisDialogs::ExecuteExcludeData(TExcludeDataEdit &edit)
{
    TDlgExcludeData dialog(QApplication::activeWindow());
    return dialog.Execute(edit);
}

bool TQtAnalysisDialogs::ExecuteTimeRange(TTimeRangeEdit &edit)
{
    TDlgAnalysisTimeRange dialog(QApplication::activeWindow());
    return dialog.Execute(edit);
}

bool TQtAnalysisDialogs::ExecuteComment(TCommentEdit &edit)
{
    TDlgAnalysisComment dialog(QApplication::activeWindow());
    return dialog.Execute(edit);
}

bool TQtAnalysisDialogs::ExecuteDerivative(TDerivativeEdit &edit)
{
    TDerivativeDlg dialog(QApplication::activeWindow());
    return dialog.Execute(edit);
}

bool TQtAnalysisDialogs::ExecuteSkin(TSkinEdit &edit)
{
    // The dialog outlives the windows, so it has no parent; it opens over
    // the active window.
    if (const QWidget *window = QApplication::activeWindow()) {
        // The size must be settled before the centre is computed from it. A 200 × 100 dialog over
        // a window centred at (500, 400) goes to (401, 351).
        FSkinDlg->adjustSize();
        FSkinDlg->move(window->geometry().center() - FSkinDlg->rect().center());
    }
    return FSkinDlg->Execute(edit);
}

void TQtAnalysisDialogs::ShowStatistics(const TStatsReport &report)
{
    TFormStats form(report, QApplication::activeWindow());
    form.exec();
}

bool TQtAnalysisDialogs::Execute(const TMultiLayerDialogSettings &settings)
{
    // Without HS no dialog opens, and the caller gets the same false as after a cancel.
    if (!settings.HS)
        return false;
    TDlgMLParams dialog(settings, QApplication::activeWindow());
    dialog.UpdateUI(true);
    return dialog.exec() == QDialog::Accepted;
}

bool TQtAnalysisDialogs::ExecuteFitSettings(TFitSettingsEdit &edit)
{
    TFitSettingsDlg dialog(QApplication::activeWindow());
    return dialog.Execute(edit);
}
