#pragma once
// What the specific-yield dialog does, without its widgets: the range
// chart's fixed settings, taking the slug test's data into the chart, the fit
// between the two range lines, the points drawn after the chart, the results
// that follow every change and the check on OK. The dialog's widgets only
// show the data and forward the user's actions here.
#include <QString>

#include "analysis/specific_yield.h"

class TCanvas;
class TVXRangeChart;

class TSyDialogLogic {
public:
    explicit TSyDialogLogic(TVXRangeChart &Chart);

    // The chart's settings of a new dialog: range lines shown, a left margin
    // that holds the left axis's labels and caption, bottom axis
    // hidden, a logarithmic inverted left axis from 0.01 to 1 without labels
    // format, top axis up to 80, lines at 10 and 60, the fit line with slope
    // −0.15 and intercept −0.4.
    void SetupChart();
    // Takes the data's axes, captions, lines and fit line (a missing slope or
    // intercept keeps the chart's) into the chart and computes the results.
    // The data must outlive the logic's use of it.
    void Load(TSyDialogData &Data);
    // The slug volume's text changed, or the fit line may have: the data
    // takes both and the results are computed again.
    void Changed(const QString &SlugVolText);
    void Changed();
    // Fits the line to the points between the range lines. False, with the
    // line unchanged, for fewer than two points; the results follow in any case.
    bool Fit();
    // Draws the points (at least two) against the top and left axes: blue
    // circles of size 10 without a line; then the results follow the chart's
    // fit line.
    void AfterDraw(TCanvas &ACanvas);
    // The data takes the chart's lines, fit line and time axis maximum.
    void Store();
    // OK: Store, then the data's close check.
    bool CanClose();

    TSyDialogData *Data() const { return FData; }
    // Forgets the data (the dialog has closed).
    void Release() { FData = nullptr; }

private:
    TVXRangeChart &FChart;
    TSyDialogData *FData = nullptr;
};
