#pragma once
// The dialogs of the analysis page that analyses and their data sets open.
// Analysis code calls AnalysisDialogs(); the analysis page installs its Qt
// dialogs at start-up and tests install a scripted fake, so no analysis
// operation opens a modal loop in a test.
#include <QFont>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "analysis/analysis_datalist.h"
#include "analysis/analysis_settings.h"
#include "model/stream_font.h"
#include "solutions/method_param.h"

struct TStatsReport;
enum TPapaCalculate : std::uint8_t;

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

// The "Analysis Time Limit" dialog.
struct TTimeRangeEdit {
    // In: caption of the group box, "Time Limit - Data to Include [<unit>]".
    QString GroupCaption;
    // In and out: the radio button chosen.
    TAnalysisTimeRange Range = trAll;
    // In and out: the edits, Edit1 "Before", Edit2 "After", Edit3 and Edit4
    // "Between" start and end, in the test's time unit.
    QString Edit1;
    QString Edit2;
    QString Edit3;
    QString Edit4;
    // In: the times of the analysis's data, in the test's time unit. A range
    // that holds none of them is refused: nothing would be left to show or
    // fit. Empty: not checked.
    std::vector<double> DataTimes;
    // Set by the caller: what the "Apply" button does once the record holds
    // the dialog's values.
    std::function<void()> Apply;
};

// The check of the time-range dialog on OK and on Apply: empty when the
// edits of the chosen range hold valid times, else the message naming the
// bad input, with *BadEdit (when given) the number 1 to 4 of the edit at
// fault.
QString CheckTimeRangeEdit(const TTimeRangeEdit &edit, int *BadEdit = nullptr);

// The "Analysis - Comments" dialog.
struct TCommentEdit {
    // In and out: the memo's text and the font that its font dialog holds.
    QString Text;
    TStreamFont Font;
};

// One entry of the derivative dialog's data-set list.
struct TDerivativeEntry {
    QString Name;          // the data set's well
    TDerivSetting Setting; // a copy of the data set's setting
};

// The "Derivative Settings" dialog. The analysis's handlers read and write
// the record; the dialog shows it after every call.
struct TDerivativeEdit {
    // In and out: "Use same setting for all data" checked, else "Set each
    // dataset separately".
    bool AllSame = true;
    // In and out: the method combo box's index (in TDerivMethod order) and
    // the L-spacing edit.
    int Method = 0;
    QString LSpacing;
    bool LSpacingEnabled = false;
    // In and out: the data-set list, its selected entry (−1 none) and whether
    // it is enabled.
    std::vector<TDerivativeEntry> Entries;
    int Selected = -1;
    bool ListEnabled = false;
    // Set by the caller: the handlers of the list's click, the combo box's
    // change, the edit's change, both radio buttons' clicks and the "Apply"
    // button.
    std::function<void()> ListClick;
    std::function<void()> MethodChange;
    std::function<void()> SpacingChange;
    std::function<void()> SameClick;
    std::function<void()> Apply;
};

// One range row of the fit-settings dialog.
struct TFitSettingsRow {
    // In: the data set's parameter whose bounds the row edits (not owned;
    // the dialog only reads it, the analysis writes the bounds on OK).
    TMethodParam *Param = nullptr;
    // In: the method's parameter at the same index in the test's units; its
    // bounds give the range of the row's slider.
    std::unique_ptr<TMethodParam> Master;
    // In and out: the chosen bounds in the unit of Param (±inf unbounded).
    double MinValue = 0;
    double MaxValue = 0;
};

// The "Fit settings" dialog.
struct TFitSettingsEdit {
    std::vector<TFitSettingsRow> Rows;
    // In and out: "Maximum number of iterations" and "Error tolerance".
    QString NumIterations;
    QString Tolerance;
};

// The check of the fit-settings dialog on OK: empty when the iteration count
// is a whole number of at least 1 and the tolerance a number above 0, else
// the message naming the bad input.
QString CheckFitSettingsEdit(const TFitSettingsEdit &edit);

// The "Considering skin factor" dialog of the Papadopulos–Cooper method.
struct TSkinEdit {
    // In: the label "CD(PC): <value>".
    QString PapaCDLabel;
    // In and out: the radio button chosen, the edits of CD(A) and the skin
    // factor, and "Show in Report".
    TPapaCalculate Calculate{};
    QString CD;
    QString SF;
    bool ShowInReport = false;
    // In: σ of a CD(A), and CD(A) of a σ, with which the dialog shows the
    // other value while the user types.
    std::function<double(double)> GetSigmaValue;
    std::function<double(double)> GetCDValue;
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
    // The dialogs of the analysis commands, shown modally. True when they
    // closed with OK, with the record holding the dialog's values; false on
    // Cancel.
    virtual bool ExecuteTimeRange(TTimeRangeEdit &edit)
    {
        (void)edit;
        return false;
    }
    virtual bool ExecuteComment(TCommentEdit &edit)
    {
        (void)edit;
        return false;
    }
    virtual bool ExecuteDerivative(TDerivativeEdit &edit)
    {
        (void)edit;
        return false;
    }
    virtual bool ExecuteFitSettings(TFitSettingsEdit &edit)
    {
        (void)edit;
        return false;
    }
    virtual bool ExecuteSkin(TSkinEdit &edit)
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
