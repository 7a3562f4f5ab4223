#pragma once
// The Qt dialogs that analyses, their data sets and the multi-layer model
// open, installed at start-up.
#include <memory>

#include "analysis/analysis_dialogs.h"
#include "solutions/multilayer_dialog.h"

class TSkinDlg;

class TQtAnalysisDialogs : public TAnalysisDialogs, public TMultiLayerDialog {
public:
    TQtAnalysisDialogs();
    ~TQtAnalysisDialogs() override;

    bool ExecuteExcludeData(TExcludeDataEdit &edit) override;
    bool ExecuteTimeRange(TTimeRangeEdit &edit) override;
    bool ExecuteComment(TCommentEdit &edit) override;
    bool ExecuteDerivative(TDerivativeEdit &edit) override;
    bool ExecuteFitSettings(TFitSettingsEdit &edit) override;
    // The skin-factor dialog, made once and reused by every opening.
    bool ExecuteSkin(TSkinEdit &edit) override;
    void ShowStatistics(const TStatsReport &report) override;
    // The multi-layer system editor on the settings' working copy.
    bool Execute(const TMultiLayerDialogSettings &settings) override;

private:
    std::unique_ptr<TSkinDlg> FSkinDlg;
};
