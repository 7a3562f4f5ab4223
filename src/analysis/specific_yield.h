#pragma once
// Specific yield of a drained sand pack from slug-test data (Binkhorst and
// Robbins, 1998). In an unconfined aquifer whose water table lies within the
// screen, the sand pack around the casing drains first; the slug volume gives
// the head change H0 that the slug would cause inside the screen radius, and
// the intercept of the straight mid-time part of log10(head change) over time
// gives the length Hl of the desaturated sand column. From both follow the
// specific yield Sy of the sand pack and the effective casing radius that an
// analysis can use in place of the casing radius.
//
// The dialog that picks the time range and fits the line is a window of the
// analysis page; the slug test fills a TSyDialogData, runs the installed
// dialog and reads the settings back (see TSlugtest::CalculateEffectiveRadius).
#include <QString>
#include <functional>
#include <limits>
#include <span>
#include <vector>

#include "chart/vx_axis.h"

// H0, Sy and the effective radius of one estimate; lengths in metres.
struct TSandPackEstimate {
    double H0 = 0;   // V / (π·rs²), the theoretical initial head change
    double Sy = 0;   // rs²·(H0 − Hl) / ((rb² − rs²)·Hl)
    double Reff = 0; // √(rs² + Sy·(rb² − rs²))
};

// A specific yield that a sand pack can have: 0 (nothing drains) to 1.
inline bool SpecificYieldPossible(double Sy) { return Sy >= 0 && Sy <= 1; }

// The estimate for the slug volume V [m³], the screen radius rs and the
// borehole radius rb [m] and the desaturated length Hl [m]. Inputs that make
// a value undefined give NaN or ±inf in it; callers check std::isfinite. A
// specific yield that is not possible gives no effective radius (NaN).
TSandPackEstimate EstimateSandPack(double V, double rs, double rb, double Hl);

// The least-squares line log10(Δh) = Intercept + Slope·t through the points
// (t, Δh) with t between the two line positions (bounds included, in either
// order). Points with Δh ≤ 0 or a value that is not finite have no logarithm
// and are skipped. False, with Slope and Intercept unchanged, when fewer than
// two points remain or the line is undefined (all times equal).
bool FitHeadLine(std::span<const TDblPoint> Points, double Line1, double Line2, double &Slope,
                 double &Intercept);

// What the specific-yield dialog shows and hands back. The slug test fills
// it, the dialog shows it and writes the user's choices into it.
struct TSyDialogData {
    // --- Chart: set by the slug test before the dialog opens --------------
    // (time, head change) in the test's units; the first point is (0, H0).
    std::vector<TDblPoint> Points;
    QString LeftAxisCaption;  // "Change in WL [<length unit>]"
    double LeftAxisMin = 0.01;
    double LeftAxisMax = 1;
    QString TopAxisCaption;   // "Time [<time unit>]"
    double TopAxisMax = 80;
    QString SlugVolLabel;     // "Slug volume [<volume unit>]"

    // --- In and out --------------------------------------------------------
    // Positions of the two range lines on the time axis.
    double MinLine = 10;
    double MaxLine = 60;
    // The fit line log10(Δh) = FitIntercept + FitSlope·t; NaN keeps the
    // chart's own line when the dialog opens.
    double FitSlope = std::numeric_limits<double>::quiet_NaN();
    double FitIntercept = std::numeric_limits<double>::quiet_NaN();
    QString SlugVolText;
    bool TimeRange = false;
    bool UseREffec = false;
    bool UseBoreholeR = false;
    bool ShowInReport = false;

    // --- Results, set by OnChange -------------------------------------------
    QString HeadInitalChange;
    QString Hl;
    QString SY;
    QString Reff;
    // Why the results show none although the slug volume is one its rule
    // takes; empty while they show or while the volume field says why.
    QString Reason;

    // Recomputes the four results from the slug volume text and the fit line.
    std::function<void(TSyDialogData &)> OnChange;
    // Asked when the dialog is to close with OK; false keeps it open.
    std::function<bool(TSyDialogData &)> OnCloseQuery;
};

// The specific-yield dialog as the slug test sees it. The analysis page
// installs its window at start-up; tests install a scripted fake.
class TCalculateSyDialog {
public:
    virtual ~TCalculateSyDialog() = default;
    // Shows the dialog modally; true when it closed with OK, with the
    // in-and-out fields of Data holding the dialog's state.
    virtual bool Execute(TSyDialogData &Data) = 0;
};

// The installed dialog, or nullptr (then the slug test answers as cancelled).
TCalculateSyDialog *CalculateSyDialog();
// Installs the dialog (not owned); nullptr removes it.
void SetCalculateSyDialog(TCalculateSyDialog *dialog);
