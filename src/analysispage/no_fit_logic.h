#pragma once
// The fit-failed dialog's content: the header, the start values with their
// "Change value" links, the lock states with their "Lock it now" and
// "Unlock it now" links, the current iteration limit and tolerance, and
// what OK writes into the settings. A plain class; TDlgNoFit shows it.
#include <QString>

class TAnalysisDatalist;
class TMethodParam;

// " [unit]" for a parameter with a unit, else nothing.
QString ParamUnitSuffix(const TMethodParam &Param);

class TNoFitDialogLogic {
public:
    // Fills every text from Data (may be null) and the settings.
    // WellName names the well in the header when Data has none (a
    // specific-capacity analysis fits the test's pairs, not a data set).
    void Prepare(TAnalysisDatalist *Data, const QString &WellName = {});

    // The texts of the panels (rich text).
    QString HeaderText, ParamsText, LockedText, IterationsText, ToleranceText;
    // The number of lines of each link panel, for their heights.
    int ParamLines = 0;
    // The check box and the two edits.
    bool ShowDialog = true;
    QString NumIterations, Tolerance;

    // A link of the start-value panel ("Change<short name>"): asks for the
    // parameter's new value; true when it changed the texts.
    bool ParamsAnchorClick(const QString &Anchor);
    // A link of the lock panel ("Lock<short name>" or "Unlock<short name>").
    bool LockedAnchorClick(const QString &Anchor);

    // Checks the edits on OK: empty when they may be stored (each empty, or
    // a whole number of at least 1, or a number above 0), else the message
    // naming the bad input.
    QString CheckClose() const;
    // OK: stores the check box and the edits that hold a value.
    void Close();

    TAnalysisDatalist *Data() const { return FData; }

private:
    TMethodParam *ParamByShortName(const QString &ShortName) const;
    void BuildParamsText();
    void BuildLockedText();

    TAnalysisDatalist *FData = nullptr;
};
