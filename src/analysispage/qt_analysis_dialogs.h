#pragma once
// The Qt dialogs that analyses and their data sets open, installed at start-up.
#include "analysis/analysis_dialogs.h"

class TQtAnalysisDialogs : public TAnalysisDialogs {
public:
    void ShowStatistics(const TStatsReport &report) override;
};
