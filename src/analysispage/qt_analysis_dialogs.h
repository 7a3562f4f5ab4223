#pragma once
// The Qt dialogs that analyses, their data sets and the multi-layer model
// open, installed at start-up.
#include "analysis/analysis_dialogs.h"
#include "solutions/multilayer_dialog.h"

class TQtAnalysisDialogs : public TAnalysisDialogs, public TMultiLayerDialog {
public:
    bool ExecuteExcludeData(TExcludeDataEdit &edit) override;
    void ShowStatistics(const TStatsReport &report) override;
    // The multi-layer system editor on the settings' working copy.
    bool Execute(const TMultiLayerDialogSettings &settings) override;
};
