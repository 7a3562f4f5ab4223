#pragma once
// The two small dialogs that edit a method parameter: its range (minimum and
// maximum) and the number format of its value. Model code calls
// ParamDialogs(); the analysis page installs the Qt dialogs and tests install
// a scripted fake, so no model operation opens a modal loop in a test.
#include <QString>
#include <functional>

// The check of the range dialog's texts on OK, given by the parameter: why
// the minimum and maximum texts cannot be its range, or empty.
using TParamRangeCheck = std::function<QString(const QString &minText, const QString &maxText)>;

class TParamDialogs {
public:
    virtual ~TParamDialogs() = default;

    // The modal "Parameter range" dialog. `caption` replaces the dialog's
    // caption; an empty label keeps the dialog's own ("Min", "Max"). The edits
    // start with minText and maxText. Returns true when the user confirmed
    // with OK, with the two texts as they stood then; the dialog lets OK
    // through only when both are numbers and the maximum is greater than the
    // minimum, and `check` finds nothing. On Cancel returns false and leaves
    // the texts alone.
    virtual bool ExecuteParamRange(const QString &caption, const QString &minLabel, const QString &maxLabel,
                                   QString &minText, QString &maxText, const TParamRangeCheck &check) = 0;

    // The modal "Edit value format" dialog, showing exampleValue formatted
    // with the mask being edited. Returns true on OK with mask set to the
    // edited text; on Cancel returns false and leaves mask alone.
    virtual bool ExecuteDisplayMask(double exampleValue, QString &mask) = 0;
};

// The dialogs in force. Without an installed implementation every dialog
// answers as cancelled.
TParamDialogs &ParamDialogs();
// Installs dialogs (not owned); nullptr restores the default.
void SetParamDialogs(TParamDialogs *dialogs);
