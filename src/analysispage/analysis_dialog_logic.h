#pragma once
// What the small dialogs of an analysis do, without their widgets: the time
// limit of the data used, the time ranges excluded from the automatic fit,
// the derivative settings and the splitting of the wellbore-storage value
// into skin factor and wellbore storage. The dialogs only show the state
// kept here and forward the user's actions.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "analysis/analysis_datalist.h"
#include "analysis/analysis_settings.h"

class TObject;

// The "Analysis Time Limit" dialog: which option is chosen and the texts of
// its four edits (before, after, between start, between end).
class TTimeRangeLogic {
public:
    enum TEdit { eBefore = 0, eAfter = 1, eBetweenStart = 2, eBetweenEnd = 3 };
    using TTexts = std::array<QString, 4>;
    using TEnabled = std::array<bool, 4>;

    // The edits that the option enables: before for trBefore, after for
    // trAfter, both between edits for trBetween, none for trAll.
    static TEnabled EnabledEdits(TAnalysisTimeRange Range);

    // The outcome of the check of the edits of the chosen option.
    struct TCheck {
        bool Ok = true;
        // The error text and the edit at fault when not Ok.
        QString Message;
        TEdit Focus = eBefore;
        // The times read: the start (before, after, between) and the end (between).
        double Start = 0;
        double End = 0;
    };
    // Checks the edits of the chosen option in the dialog's order and stops
    // at the first fault: a text that is not a number, a time not greater
    // than 0, an end not greater than the start.
    static TCheck Check(TAnalysisTimeRange Range, const TTexts &Texts);
};

// The "Exclude data points from the Automatic Fit" dialog: the list of rules
// it owns while it is open and its two edits.
class TExcludeDataLogic {
public:
    // The time unit's text of the rule items.
    QString TimeString;
    // The listed rules in list order, the selected one (−1 for none) and the
    // texts of the start and end edits.
    std::vector<TExcludeRule> Rules;
    int Selected = -1;
    QString StartText;
    QString EndText;

    // "<start> <unit> to <end> <unit>" with general float texts; empty for
    // anything that is not an exclusion rule.
    QString BuildItemString(const TObject *Rule) const;
    // The list's item texts, in list order.
    QStringList ItemStrings() const;

    struct TButtons {
        bool Add = false;
        bool Replace = false;
        bool Delete = false;
    };
    // Delete needs a selected rule; Add two numbers with end ≥ start; Replace both.
    TButtons Buttons() const;

    // Selects a rule (−1 or an index beyond the list selects none) and puts
    // its times into the edits.
    void Click(int Index);
    // Appends a rule from the edits and selects nothing new; false, with the
    // list unchanged, when the edits do not describe a valid range.
    bool Add();
    // The selected rule takes the edits' times; false, with the rule
    // unchanged, when nothing is selected or the edits are not a valid range.
    bool Replace();
    // Removes the selected rule; afterwards nothing is selected.
    bool Delete();

private:
    bool ReadEdits(double &Start, double &End) const;
};

// The "Derivative Settings" dialog: one setting for all data sets or one per
// data set, the method and spacing shown and what the edits store.
class TDerivativeLogic {
public:
    struct TItem {
        QString Name;
        TDerivSetting Setting;
    };

    // "Use same setting for all data" on, else each data set separately.
    bool SameForAll = true;
    // The analysis's own setting, used for all data sets.
    TDerivSetting Common;
    // One copy per data set, named after its well, and the selected one.
    std::vector<TItem> Items;
    int Selected = -1;

    // The method and spacing text that the combo and the edit show.
    TDerivMethod ShownMethod = dmStandard;
    QString ShownSpacing;

    // The spacing edit is enabled for any method but the standard one; the
    // list only when each data set is set separately.
    bool SpacingEnabled() const { return ShownMethod != dmStandard; }
    bool ListEnabled() const { return !SameForAll; }

    // The radio buttons: set separately, the first data set is selected when
    // none is; the shown method and spacing follow the setting in force.
    void SetSameForAll(bool Value);
    // The list's selection: shows the data set's setting.
    void Select(int Index);
    // The combo: the shown method and, when set separately, the selected copy's.
    void SetMethod(TDerivMethod Method);
    // The edit: a number from 0 to 0.5 is stored in the setting in force;
    // anything else leaves the stored value as it was.
    void SetSpacingText(const QString &Text);
    // The setting that the combo and the edit store into: the common one or
    // the selected copy (nullptr when set separately and none is selected).
    TDerivSetting *Target();
    // Apply and OK with one setting for all: the common setting takes the
    // shown method and spacing (the old spacing kept when it is not valid).
    void StoreCommon();

    // The check before the setting is applied: the shown spacing of a
    // non-standard method must be a number from 0 to 0.5. Empty when it is,
    // else the message naming the text.
    QString CheckSpacing() const;
    static bool ValidSpacing(double L) { return L >= 0 && L <= 0.5; }

private:
    void Show(const TDerivSetting &Setting);
};

// The "Considering skin factor" dialog: the results shown for the edits.
class TSkinLogic {
public:
    // The skin factor for a wellbore storage CD(A) and back; unset when the
    // opener has not bound them.
    std::function<double(double)> GetSigmaValue;
    std::function<double(double)> GetCDValue;

    // "Skin factor: <σ>" for the text of the CD(A) edit.
    QString SkinFactorText(const QString &CDText) const;
    // "CD(A): <CD>" for the text of the skin-factor edit.
    QString CDText(const QString &SFText) const;
    // "CD(PC): <CD>" of the wellbore-storage value of the method.
    static QString PapaCDText(double CD);
};
