/*
 * Turns mouse movement into new coefficients of the fit line and new axis limits. The line is
 * straight in axis space, so world points pass through AxisSpace before any slope or offset is
 * computed. Lines that lack an axis are left unchanged.
 */
#include "chart/chart_mouse.h"

#include <cmath>

#include "chart/vx_axis.h"
#include "chart/vx_line.h"

namespace {

// A value in axis space: its decimal logarithm on a logarithmic axis.
double AxisSpace(const TVXAxis &axis, double v) { return axis.Log() ? std::log10(v) : v; }

} // namespace

bool IsMouseButton(Qt::MouseButton button, TMouseButton b)
{
    switch (b) {
    case mbLeft:
        return button == Qt::LeftButton;
    case mbRight:
        return button == Qt::RightButton;
    case mbMiddle:
        return button == Qt::MiddleButton;
    }
    return false;
}

void DragLineParallel(TVXLine &line, TDblPoint From, TDblPoint To)
{
    if (line.XAxis() == nullptr || line.YAxis() == nullptr)
        return;
    const TVXHorzAxis &xa = *line.XAxis();
    const TVXVertAxis &ya = *line.YAxis();
    const double dx = AxisSpace(xa, To.X) - AxisSpace(xa, From.X);
    const double dy = AxisSpace(ya, To.Y) - AxisSpace(ya, From.Y);
    const double lo = AxisSpace(xa, xa.Min()), hi = AxisSpace(xa, xa.Max());
    const double xm = lo + (hi - lo) / 2;
    // The line's point at the middle of the x axis moves by (dx, dy) while the slope stays: with A
    // = 2, dx = 1 and dy = 5, B grows by 5 - 2 = 3.
    const double v = line.LineValue(xm);
    line.SetB((v + dy) - (xm + dx) * line.A());
}

void RotateLineThrough(TVXLine &line, TDblPoint M)
{
    if (line.XAxis() == nullptr || line.YAxis() == nullptr)
        return;
    const TVXHorzAxis &xa = *line.XAxis();
    const TVXVertAxis &ya = *line.YAxis();
    TDblPoint L, R;
    if (!line.GetLeft(L) || !line.GetRight(R))
        return;
    const double lx = AxisSpace(xa, L.X), ly = AxisSpace(ya, L.Y);
    const double mx = AxisSpace(xa, M.X), my = AxisSpace(ya, M.Y);
    const double a = (my - ly) / (mx - lx);
    // Checked before either setter runs, so a rejected slope leaves A and B as they were. Pivot
    // (1, 2) and M (3, 8) give A = 3, B = -1.
    if (mx != lx && std::isfinite(a)) {
        line.SetA(a);
        line.SetB(ly - line.A() * lx);
    }
}

void ShiftAxis(TVXAxis &axis, double a, double b)
{
    if (axis.Log()) {
        // Adding d to both logarithms multiplies both limits by a / b: with a = 10 and b = 1,
        // limits 1 and 100 become 10 and 1000.
        const double d = std::log10(a) - std::log10(b);
        axis.SetMin(std::pow(10.0, std::log10(axis.Min()) + d));
        axis.SetMax(std::pow(10.0, std::log10(axis.Max()) + d));
    } else {
        axis.SetMin(axis.Min() + (a - b));
        axis.SetMax(axis.Max() + (a - b));
    }
}
