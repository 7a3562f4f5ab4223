#pragma once
// Analysis dialogs for tests: records what the exclusion dialog was opened
// with and plays the user through a script that edits the list, may press
// Apply (edit.Apply()) and answers OK (true) or Cancel (false). Keeps the
// report of the statistics window shown last.
#include <functional>
#include <optional>

#include "analysis/analysis_dialogs.h"
#include "analysis/fit_statistics.h"

class ScriptedAnalysisDialogs : public TAnalysisDialogs {
public:
    using TExcludeScript = std::function<bool(TExcludeDataEdit &)>;

    explicit ScriptedAnalysisDialogs(TExcludeScript script = {}) : ExcludeScript(std::move(script))
    {
        SetAnalysisDialogs(this);
    }
    ~ScriptedAnalysisDialogs() override { SetAnalysisDialogs(nullptr); }

    bool ExecuteExcludeData(TExcludeDataEdit &edit) override
    {
        ExcludeOpened = edit;
        return ExcludeScript(edit);
    }

    void ShowStatistics(const TStatsReport &report) override { StatisticsShown = report; }

    TExcludeScript ExcludeScript;
    TExcludeDataEdit ExcludeOpened;
    std::optional<TStatsReport> StatisticsShown;
};
