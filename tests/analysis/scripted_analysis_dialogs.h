#pragma once
// Analysis dialogs for tests: records what each dialog was opened with and
// plays the user through a script that edits the dialog's record, may press
// its buttons (the record's callbacks) and answers OK (true) or Cancel
// (false). A dialog without a script answers Cancel. Keeps the report of the
// statistics window shown last.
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
        return ExcludeScript && ExcludeScript(edit);
    }

    bool ExecuteTimeRange(TTimeRangeEdit &edit) override
    {
        TimeRangeOpened = edit;
        return TimeRangeScript && TimeRangeScript(edit);
    }
    bool ExecuteComment(TCommentEdit &edit) override
    {
        CommentOpened = edit;
        return CommentScript && CommentScript(edit);
    }
    bool ExecuteDerivative(TDerivativeEdit &edit) override
    {
        DerivativeOpened = edit;
        return DerivativeScript && DerivativeScript(edit);
    }
    bool ExecuteFitSettings(TFitSettingsEdit &edit) override
    {
        ++FitSettingsOpenings;
        return FitSettingsScript && FitSettingsScript(edit);
    }
    bool ExecuteSkin(TSkinEdit &edit) override
    {
        SkinOpened = edit;
        return SkinScript && SkinScript(edit);
    }

    void ShowStatistics(const TStatsReport &report) override { StatisticsShown = report; }

    TExcludeScript ExcludeScript;
    std::function<bool(TTimeRangeEdit &)> TimeRangeScript;
    std::function<bool(TCommentEdit &)> CommentScript;
    std::function<bool(TDerivativeEdit &)> DerivativeScript;
    std::function<bool(TFitSettingsEdit &)> FitSettingsScript;
    std::function<bool(TSkinEdit &)> SkinScript;

    TExcludeDataEdit ExcludeOpened;
    std::optional<TTimeRangeEdit> TimeRangeOpened;
    std::optional<TCommentEdit> CommentOpened;
    std::optional<TDerivativeEdit> DerivativeOpened;
    int FitSettingsOpenings = 0;
    std::optional<TSkinEdit> SkinOpened;
    std::optional<TStatsReport> StatisticsShown;
};
