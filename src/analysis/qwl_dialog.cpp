/*
 * Turns a step test's discharge and water-level series into a table of drawdown increments, and
 * keeps the pointer through which callers reach the dialog in force. Data runs from
 * TQWLData::FromSeries into ComputeQWLSteps, which calls FitStepLine once per step in time order,
 * since an increment is measured against the line of the step before. StepPointCount repeats the
 * row selection of FitStepLine without its point limit, so the two walks have to change together.
 * The calculations don't touch the dialog pointer.
 */
#include "analysis/qwl_dialog.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/data_series.h"
#include "model/format_float.h"
#include "model/water_level.h"

namespace {

TQWLDialog DefaultDialog;
TQWLDialog *Installed = nullptr;

} // namespace

TQWLDialog &QWLDialog() { return Installed ? *Installed : DefaultDialog; }

// The pointer is kept as given, so the dialog has to stay alive until another one or nullptr
// replaces it.
void SetQWLDialog(TQWLDialog *dialog) { Installed = dialog; }

double TStepLine::At(double t) const { return Slope * std::log10(t) + Intercept; }

bool FitStepLine(std::span<const double> t, std::span<const double> s, double tStart, double tEnd, int points,
                 TStepLine &line)
{
    const std::size_t n = std::min(t.size(), s.size());
    if (n == 0)
        return false;
    // The first row at or after the step's end, else the last row.
    std::size_t a = static_cast<std::size_t>(std::lower_bound(t.begin(), t.begin() + n, tEnd) - t.begin());
    if (a == n)
        a = n - 1;
    // Written as a negation so that a NaN time is turned away too.
    if (!(t[a] > tStart))
        return false;
    // Sums of the least-squares line of s against x = log10(t).
    double sx = 0, sy = 0, sxx = 0, sxy = 0, earliest = 0;
    int taken = 0;
    auto take = [&](std::size_t r) {
        if (!(t[r] > 0) || !std::isfinite(s[r]))
            return;
        const double x = std::log10(t[r]);
        sx += x;
        sy += s[r];
        sxx += x * x;
        sxy += x * s[r];
        // The walk goes back in time, so the last row taken leaves its time here.
        earliest = t[r];
        ++taken;
    };
    // A row past tEnd belongs to the next step. With rows at 50 and 70 and tEnd = 60, the search
    // stops at 70, which is skipped, and the walk below starts at 50.
    if (t[a] == tEnd)
        take(a);
    // The test runs before the decrement, so the unsigned index stops at 0 without wrapping. Rows
    // that take() leaves out don't use up the point limit, and the break comes after take() so
    // that one row at or before tStart still counts.
    for (std::size_t r = a; r-- > 0 && taken < points;) {
        take(r);
        if (t[r] <= tStart)
            break;
    }
    if (taken < 2)
        return false;
    // Centred least squares. Points (10, 2) and (100, 3) give x = 1 and 2, sx = 3, sxx = 5, sxy =
    // 8, so sxxc = 0.5, Slope = (8 - 7.5) / 0.5 = 1 and Intercept = (5 - 3) / 2 = 1.
    const double mx = sx / taken;
    const double sxxc = sxx - sx * mx;
    // All points at one time give no line (and would divide by zero).
    if (!(sxxc > 1e-12 * std::max(1.0, sxx)))
        return false;
    line.Slope = (sxy - mx * sy) / sxxc;
    line.Intercept = (sy - line.Slope * sx) / taken;
    line.EarliestTime = earliest;
    return true;
}

int StepPointCount(std::span<const double> t, std::span<const double> s, double tStart, double tEnd)
{
    const std::size_t n = std::min(t.size(), s.size());
    if (n == 0)
        return 0;
    std::size_t a = static_cast<std::size_t>(std::lower_bound(t.begin(), t.begin() + n, tEnd) - t.begin());
    if (a == n)
        a = n - 1;
    if (!(t[a] > tStart))
        return 0;
    // Has to match the filter in FitStepLine's take(), or the count would promise points that the
    // fit leaves out.
    const auto usable = [&](std::size_t r) { return t[r] > 0 && std::isfinite(s[r]); };
    int count = t[a] == tEnd && usable(a) ? 1 : 0;
    for (std::size_t r = a; r-- > 0;) {
        if (usable(r))
            ++count;
        if (t[r] <= tStart)
            break;
    }
    return count;
}

TQWLData TQWLData::FromSeries(const TTimeDischarge *q, const TTimeWaterlevel *wl)
{
    TQWLData d;
    if (q) {
        const TMtx &m = q->MTX();
        // The column test sits in the loop condition, so a matrix with fewer than two columns
        // yields empty lists.
        for (Eigen::Index r = 0; m.cols() >= 2 && r < m.rows(); ++r) {
            d.StepEnds.push_back(m(r, 0));
            d.Rates.push_back(m(r, 1));
        }
    }
    if (wl) {
        const TMtx &m = wl->MTX();
        for (Eigen::Index r = 0; m.cols() >= 2 && r < m.rows(); ++r) {
            d.Times.push_back(m(r, 0));
            // Drawdown is read from the last column, which is column 1 only when the matrix has
            // two.
            d.Drawdowns.push_back(m(r, m.cols() - 1));
        }
    }
    return d;
}

std::vector<TQWLStep> ComputeQWLSteps(const TQWLData &data, const QString &stepsText, QList<QStringList> &grid)
{
    int n = 0;
    if (!TryStrToInt(stepsText.trimmed(), n))
        n = 0;
    // Bounds every StepEnds and Rates index below; a negative entry becomes 0.
    n = std::clamp(n, 0, static_cast<int>(std::min(data.StepEnds.size(), data.Rates.size())));
    if (grid.isEmpty())
        grid.append(QStringList(7));
    // Surplus rows are dropped and new ones start empty; rows that stay keep the Δt and point
    // count entered in them.
    grid.resize(n + 1);
    for (QStringList &row : grid)
        row.resize(std::max<qsizetype>(row.size(), 7));

    const double defaultInterval = n > 0 ? data.StepEnds[0] / 2 : 0;
    std::vector<TQWLStep> steps(static_cast<std::size_t>(n));
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
        QStringList &row = grid[i];
        TQWLStep &step = steps[static_cast<std::size_t>(i - 1)];
        const double end = data.StepEnds[i - 1];
        const double start = i > 1 ? data.StepEnds[i - 2] : 0;
        row[0] = QString::number(i);
        row[1] = FloatToStrF(data.Rates[i - 1], ffGeneral, 7, 0);
        row[2] = FloatToStrF(end - start, ffGeneral, 7, 0);
        // Δt at or below 0 has no evaluation time on a log axis.
        // An empty cell, or one that gives no usable value, shows the value
        // computed with, so that what is stored from the table is what was
        // computed.
        double dt = 0;
        if (TryStrToFloat(row[5].trimmed(), dt) && dt > 0 && std::isfinite(dt)) {
            step.Interval = dt;
        } else {
            step.Interval = defaultInterval;
            row[5] = FloatToStr(defaultInterval);
        }
        int points = 0;
        if (!TryStrToInt(row[6].trimmed(), points)) {
            points = 5;
            row[6] = QStringLiteral("5");
        }
        // A line needs two points, so a limit of 1 would make every fit fail.
        if (points < 2) {
            points = 2;
            row[6] = QStringLiteral("2");
        }
        step.HasLine = FitStepLine(data.Times, data.Drawdowns, start, end, points, step.Line);
        // A step without a line adds nothing to the sum, and the next step then has no line to
        // subtract.
        if (!step.HasLine)
            continue;
        step.EvalTime = i == 1 ? step.Interval : start + step.Interval;
        step.Drawdown = step.Line.At(step.EvalTime);
        const TQWLStep *previous = i > 1 ? &steps[static_cast<std::size_t>(i - 2)] : nullptr;
        // Both lines are read at the same T. If this step's line gives 3.0 there and the previous
        // one 1.8, the increment is 1.2.
        step.Increment = step.Drawdown;
        if (previous && previous->HasLine)
            step.Increment -= previous->Line.At(step.EvalTime);
        // Drawing reaches the end of the following step; the last step computed has none, so twice
        // its earliest fitted time is used.
        step.LineEnd = i < n ? data.StepEnds[i] : 2 * step.Line.EarliestTime;
        sum += step.Increment;
        row[3] = FormatFloat("0.00", step.Increment);
        row[4] = FormatFloat("0.00", sum);
    }
    return steps;
}
