#pragma once
// A type-curve dialog for tests: records the fields it was opened with and
// plays the user through a script that edits the fields and presses Apply
// (calling apply), OK (returning apply's answer, or retrying after a refusal)
// or Cancel (returning false).
#include <functional>
#include <optional>

#include "solutions/typecurve_dialog.h"

class ScriptedTypecurveDialog : public TTypecurveDialog {
public:
    using TScript = std::function<bool(TTypecurveDialogFields &, const TTypecurveApply &)>;

    explicit ScriptedTypecurveDialog(TScript script) : Script(std::move(script)) { SetTypecurveDialog(this); }
    ~ScriptedTypecurveDialog() override { SetTypecurveDialog(nullptr); }

    bool Execute(TTypecurveDialogFields &fields, const TTypecurveApply &apply) override
    {
        Opened = fields;
        return Script(fields, apply);
    }

    TScript Script;
    std::optional<TTypecurveDialogFields> Opened;
};
