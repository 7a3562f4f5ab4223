#include "analysis/specific_yield.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/numeric.h"

namespace {
TCalculateSyDialog *installedDialog = nullptr;
} // namespace

TSandPackEstimate EstimateSandPack(double V, double rs, double rb, double Hl)
{
    TSandPackEstimate e;
    const double rs2 = rs * rs;
    const double annulus = rb * rb - rs2;
    e.H0 = V / (std::numbers::pi * rs2);
    e.Sy = rs2 * (e.H0 - Hl) / (annulus * Hl);
    // A specific yield is a share of the sand pack's volume; outside 0 to 1
    // the slug volume, the line or the well's radii are wrong, and the
    // radius worked out from it would be too.
    e.Reff = SpecificYieldPossible(e.Sy) ? std::sqrt(rs2 + e.Sy * annulus) : std::numeric_limits<double>::quiet_NaN();
    return e;
}

bool FitHeadLine(std::span<const TDblPoint> Points, double Line1, double Line2, double &Slope,
                 double &Intercept)
{
    const double lo = std::min(Line1, Line2);
    const double hi = std::max(Line1, Line2);
    TVec t(static_cast<Eigen::Index>(Points.size()));
    TVec y(t.size());
    Eigen::Index n = 0;
    for (const TDblPoint &p : Points) {
        if (p.X >= lo && p.X <= hi && p.Y > 0 && std::isfinite(p.Y)) {
            t[n] = p.X;
            y[n] = std::log10(p.Y);
            ++n;
        }
    }
    if (n < 2)
        return false;
    const TLineFit fit = FitLine(t.head(n), y.head(n));
    if (!std::isfinite(fit.Slope) || !std::isfinite(fit.Intercept))
        return false;
    Slope = fit.Slope;
    Intercept = fit.Intercept;
    return true;
}

TCalculateSyDialog *CalculateSyDialog() { return installedDialog; }

void SetCalculateSyDialog(TCalculateSyDialog *dialog) { installedDialog = dialog; }
