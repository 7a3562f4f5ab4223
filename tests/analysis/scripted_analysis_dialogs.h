#pragma once
// Analysis dialogs for tests: records what the exclusion dialog was opened
// with and plays the user through a script that edits the list, may press
// Apply (edit.Apply()) and answers OK (true) or Cancel (false).
#include <functional>

#include "analysis/analysis_dialogs.h"

class ScriptedAnalysisDialogs : public TAnalysisDialogs {
public:
    using TExcludeScript = std::function<bool(TExcludeDataEdit &)>;

    explicit ScriptedAnalysisDialogs(TExcludeScript script) : ExcludeScript(std::move(script))
    {
        SetAnalysisDialogs(this);
    }
    ~ScriptedAnalysisDialogs() override { SetAnalysisDialogs(nullptr); }

    bool ExecuteExcludeData(TExcludeDataEdit &edit) override
    {
        ExcludeOpened = edit;
        return ExcludeScript(edit);
    }

    TExcludeScript ExcludeScript;
    TExcludeDataEdit ExcludeOpened;
};
