#pragma once
// What the small dialogs of an analysis do beyond the checks and handlers of
// the analysis itself, without their widgets: the rule list of the exclusion
// dialog, the spacing check of the derivative dialog and the result texts of
// the skin-factor dialog.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "analysis/analysis_datalist.h"
#include "analysis/analysis_dialogs.h"
#include "model/value_rules.h"

class TObject;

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

// The check of the derivative dialog on OK and Apply: the spacing of a
// method other than the standard one must be a number from 0 to 0.5 (the
// analysis keeps the old value otherwise). Empty when it is, else the
// message naming the text.
QString CheckDerivativeSpacing(const TDerivativeEdit &Edit);

// The result labels of the "Considering skin factor" dialog: the skin factor
// for the text of the CD(A) edit ("Skin factor: <σ>") and CD(A) for the text
// of the skin-factor edit ("CD(A): <CD>"), through the handlers the opener
// bound; texts for a missing handler and for a failed evaluation. A text
// whose number its field's rule refuses gives no result: the text of a
// failed evaluation.
QString SkinFactorLabel(const std::function<double(double)> &GetSigmaValue, const QString &CDText);
QString CDLabel(const std::function<double(double)> &GetCDValue, const QString &SFText);
// The rules of the dialog's two fields: CD(A) divides CD(PC) under a
// logarithm, so it is greater than 0; the skin factor lies between -5 and
// 20.
TValueRange SkinCDRange();
TValueRange SkinFactorRange();
