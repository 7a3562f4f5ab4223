#pragma once
// The dialogs of the analysis page that analyses and their data sets open.
// Analysis code calls AnalysisDialogs(); the analysis page installs its Qt
// dialogs at start-up and tests install a scripted fake, so no analysis
// operation opens a modal loop in a test.
#include <QString>
#include <functional>
#include <vector>

#include "analysis/analysis_datalist.h"

struct TStatsReport;

// The "Exclude data points from the Automatic Fit" dialog of a data set.
struct TExcludeDataEdit {
    // In: caption of the group box, "Time Range - <well>".
    QString GroupCaption;
    // In: the time unit's text used in the rule items.
    QString TimeString;
    // In: labels of the start and end edits, "Start [<unit>]", "End [<unit>]".
    QString StartLabel;
    QString EndLabel;
    // In and out: the rules of the list, in list order.
    std::vector<TExcludeRule> Rules;
    // Set by the caller: what the "Apply" button does once Rules holds the
    // dialog's list.
    std::function<void()> Apply;
};

class TAnalysisDialogs {
public:
    virtual ~TAnalysisDialogs() = default;
    // Shows the exclusion dialog modally. True when it closed with OK, with
    // Rules holding the list as it stood then; false on Cancel.
    virtual bool ExecuteExcludeData(TExcludeDataEdit &edit)
    {
        (void)edit;
        return false;
    }
    // Shows the statistics window with the report modally.
    virtual void ShowStatistics(const TStatsReport &report) { (void)report; }
};

// The dialogs in force. Without an installed implementation every dialog
// answers as cancelled.
TAnalysisDialogs &AnalysisDialogs();
// Installs dialogs (not owned); nullptr restores the default.
void SetAnalysisDialogs(TAnalysisDialogs *dialogs);
