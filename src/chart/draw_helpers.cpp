#include "chart/draw_helpers.h"
#include "chart/axis_limits.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "model/format_float.h"
#include "platform/numeric_guards.h"

namespace {
constexpr double Pi = 3.14159265358979323846;
} // namespace

// ---------------------------------------------------------------------------
// Steps and ranges

double SinglePrecisionPow10(double e)
{
    // The power is formed in extended precision and then rounded once to
    // single precision.
    return static_cast<double>(static_cast<float>(std::pow(10.0L, static_cast<long double>(e))));
}

double NiceStep(double x, bool upward)
{
    double b;
    if (x > 0) {
        b = x;
    } else if (x < 0) {
        b = -x;
        upward = !upward;
    } else {
        return 1; // 0 or NaN
    }
    const double p = SinglePrecisionPow10(std::floor(std::log10(b)));
    const double m = b / p;
    double choice;
    if (upward) {
        if (m <= 1)
            choice = 1;
        else if (m <= 2)
            choice = 2;
        else if (m <= 5)
            choice = 5;
        else
            choice = 10;
    } else {
        if (m < 1.5)
            choice = 1;
        else if (m < 3)
            choice = 2;
        else if (m < 7)
            choice = 5;
        else
            choice = 10;
    }
    const double result = choice * p;
    return x < 0 ? -result : result;
}

double NiceAxisRange(double min, double max, int segments, double &lower, double &upper)
{
    lower = min;
    upper = max;
    // One segment would divide by zero in the step below.
    if (segments < 2)
        return upper;
    const double s = NiceStep(max - min, false);
    const double step = NiceStep(s / (segments - 1), true);
    if (!std::isfinite(step) || step <= 0)
        return upper;
    const double lo = std::floor(min / step) * step;
    const double hi = std::ceil(max / step) * step;
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return upper;
    lower = lo;
    upper = hi;
    return upper;
}

double AxisSegmentStep(double min, double max, int segments)
{
    return (max - min) / segments;
}

double DecadeFloor(double x)
{
    if (x > 0)
        return SinglePrecisionPow10(std::floor(std::log10(x)));
    return 1e-5;
}

double DecadeCeil(double x)
{
    if (x > 0)
        return std::pow(10.0, std::ceil(std::log10(x)));
    return 1;
}

namespace {
// m * 10^e as the double nearest to that decimal value: powers of ten up to
// 10^22 are exact, so multiplying or dividing by one rounds only once.
double ScaledMantissa(double m, double e)
{
    return e >= 0 ? m * std::pow(10.0, e) : m / std::pow(10.0, -e);
}
} // namespace

double RoundUpToMantissa(double x, std::span<const double> mantissas)
{
    if (x == 0)
        return 0;
    if (mantissas.empty())
        return x;
    // The candidates are compared as values, not as logarithms: the
    // logarithm of a value that already lies on a mantissa (20, 0.2) can come
    // out a little above that of the mantissa, which would move the value up
    // to the next mantissa.
    const double sign = x < 0 ? -1.0 : 1.0;
    const double a = std::fabs(x);
    const double e = std::floor(std::log10(a));
    for (const double m : mantissas) {
        const double candidate = ScaledMantissa(m, e);
        if (candidate >= a)
            return sign * candidate;
    }
    return sign * ScaledMantissa(mantissas.front(), e + 1);
}

namespace {

// The steps between the ticks of an automatic axis: 1, 2, 2.5, 4 and 5 × 10ⁿ.
constexpr std::array<double, 5> RoundStepMantissas{1, 2, 2.5, 4, 5};

} // namespace

void ZeroBasedAxisLimits(double lo, double hi, int segments, double &lower, double &upper, double r, double length)
{
    if (!std::isfinite(lo))
        lo = hi;
    if (!std::isfinite(hi))
        hi = lo;
    lower = 0;
    upper = 1;
    if (!std::isfinite(lo))
        return;
    if (lo > hi)
        std::swap(lo, hi);
    const double a = std::min(lo, 0.0), b = std::max(hi, 0.0);
    // All values 0: the range of an axis without values.
    if (!(b > a))
        return;
    const int n = std::max(segments, 1);
    const double twentieth = (b - a) / 20;
    // Room for a marker only on a plot that holds one.
    const double markerShare = r > 0 && length > 2 * r ? r / length : 0;
    // The smallest round step s at which the values with their room fit
    // into n steps from a multiple of s: k steps below 0, the others above.
    // The room grows with the step (a marker's radius is a share of the
    // axis), so each step is tried in turn.
    double s = RoundUpToMantissa((b - a) / n, RoundStepMantissas);
    for (int tries = 0; tries < 60 && std::isfinite(s) && s > 0; ++tries) {
        const double room = std::max(twentieth, markerShare * n * s);
        const double below = lo < 0 ? room - lo : 0, above = hi > 0 ? hi + room : 0;
        // At least one step on each side that holds values.
        const double kLow = below > 0 ? std::max(1.0, std::ceil(below / s - 1e-9)) : 0.0;
        const double kHigh = above > 0 ? std::max(1.0, std::ceil(above / s - 1e-9)) : 0.0;
        if (kLow + kHigh <= n) {
            // The steps to spare go where they centre the values; values on
            // one side of 0 only keep their axis ending at 0.
            double k = kLow;
            if (lo < 0 && hi > 0) {
                const double spare = n - kLow - kHigh;
                const double centre = (a + b) / 2 / s; // in steps
                k = std::clamp(std::nearbyint(n / 2.0 - centre), kLow, kLow + spare);
            } else if (hi <= 0) {
                k = n;
            }
            // The limits as m × 10ⁿ multiples, each rounded once.
            const double e = std::floor(std::log10(s) + 1e-12);
            const double m = std::nearbyint(s / std::pow(10.0, e) * 10) / 10;
            lower = -k * m == 0 ? 0.0 : (e >= 0 ? -k * m * std::pow(10.0, e) : -k * m / std::pow(10.0, -e));
            upper = (n - k) * m == 0 ? 0.0
                                      : (e >= 0 ? (n - k) * m * std::pow(10.0, e) : (n - k) * m / std::pow(10.0, -e));
            return;
        }
        s = RoundUpToMantissa(s * (1 + 1e-9), RoundStepMantissas);
    }
    // No round step found (one segment for values of both signs): each side
    // rounded on its own.
    lower = lo < 0 ? RoundUpToMantissa(lo - twentieth, RoundStepMantissas) : 0.0;
    upper = hi > 0 ? RoundUpToMantissa(hi + twentieth, RoundStepMantissas) : 0.0;
}

// ---------------------------------------------------------------------------
// Text

void AlignedTextOut(TCanvas &canvas, const QString &text, int x, int y, TAlignment alignment)
{
    switch (alignment) {
    case taLeftJustify:
        canvas.TextOut(x, y, text);
        break;
    case taRightJustify:
        canvas.TextOut(x - canvas.TextWidth(text), y, text);
        break;
    case taCenter:
        canvas.TextOut(x - canvas.TextWidth(text) / 2, y, text);
        break;
    }
}

QChar CurrentDecimalSeparator()
{
    return FormatSettings().DecimalSeparator;
}

void DecimalAlignedTextOut(TCanvas &canvas, const QString &text, int x, int y)
{
    const qsizetype p = text.indexOf(CurrentDecimalSeparator());
    if (p < 0) {
        canvas.TextOut(x - canvas.TextWidth(text), y, text);
        return;
    }
    const QString head = text.left(p);
    canvas.TextOut(x - canvas.TextWidth(head), y, head);
    canvas.TextOut(x, y, text.mid(p));
}

void RotatedTextOut(TCanvas &canvas, const TCanvasFont &font, int x, int y, int angle, const QString &text)
{
    if (text.isEmpty())
        return;
    const TCanvasFont saved = canvas.Font;
    TCanvasFont rotated = font;
    rotated.Color = saved.Color; // the text colour stays the canvas's
    // Reduced to one turn first so that the angle in tenths of a degree
    // cannot overflow.
    rotated.Orientation = (angle % 360) * 10;
    canvas.Font = rotated;
    canvas.TextOut(x, y, text);
    canvas.Font = saved;
}

double SegmentAngle(QPoint P1, QPoint P2)
{
    const double dx = double(P2.x()) - P1.x();
    const double dy = double(P2.y()) - P1.y();
    if (dx == 0) {
        if (dy > 0)
            return Pi / 2;
        if (dy < 0)
            return 3 * Pi / 2;
        return 0;
    }
    if (dx > 0) {
        if (dy > 0)
            return std::atan(dy / dx);
        if (dy < 0)
            return std::atan(dy / dx) + 2 * Pi;
        return 0;
    }
    return std::atan(dy / dx) + Pi;
}

namespace {

// Where TextOutAlongLine puts its text: the top-left corner, the angle in
// degrees, and the text's width and height on the canvas.
struct TTextAlongLine {
    QPoint Origin;
    int Angle = 0;
    int Width = 0;
    int Height = 0;
};

TTextAlongLine PlaceTextAlongLine(TCanvas &canvas, QPoint P1, QPoint P2, const TCanvasFont &font,
                                  const QString &text, bool below)
{
    const double ex = double(P1.x()) - P2.x(), ey = double(P1.y()) - P2.y();
    const int len = RoundHalfEven32(std::sqrt(ex * ex + ey * ey));
    canvas.Font = font;
    TTextAlongLine t;
    t.Width = canvas.TextWidth(text);
    t.Height = canvas.TextHeight(text);
    const int a = len / 2 - t.Width / 2;
    const int b = t.Height / 2;
    const double r = std::sqrt(double(a) * a + double(b) * b);
    const double l = SegmentAngle(QPoint(0, 0), QPoint(a, b));
    const double m = SegmentAngle(P1, P2);
    if (below)
        t.Origin = QPoint(RoundHalfEven32(P1.x() + std::nearbyint(r * std::cos(m + l))),
                          RoundHalfEven32(P1.y() + std::nearbyint(r * std::sin(m + l))));
    else
        t.Origin = QPoint(RoundHalfEven32(P1.x() + std::nearbyint(r * std::cos(l - m))),
                          RoundHalfEven32(P1.y() - std::nearbyint(r * std::sin(l - m))));
    // The angle turns the text on the device, counter-clockwise. A mapping
    // that turns one axis (a map, its y growing upwards) turns the line's
    // angle the other way on the device: the text follows the line as it
    // is seen, and so stands on it, centred, rather than mirrored beside it.
    const TCanvasMapping &mapping = canvas.Mapping();
    const bool flipX = (mapping.ViewportExt.width() < 0) != (mapping.WindowExt.width() < 0);
    const bool flipY = (mapping.ViewportExt.height() < 0) != (mapping.WindowExt.height() < 0);
    t.Angle = RoundHalfEven32(m * (flipX != flipY ? 57.29577951308232 : -57.29577951308232));
    return t;
}

} // namespace

void TextOutAlongLine(TCanvas &canvas, QPoint P1, QPoint P2, const TCanvasFont &font, const QString &text,
                      bool below)
{
    const TTextAlongLine t = PlaceTextAlongLine(canvas, P1, P2, font, text, below);
    RotatedTextOut(canvas, font, t.Origin.x(), t.Origin.y(), t.Angle, text);
}

QRect TextAlongLineBounds(TCanvas &canvas, QPoint P1, QPoint P2, const TCanvasFont &font, const QString &text,
                          bool below)
{
    const TTextAlongLine t = PlaceTextAlongLine(canvas, P1, P2, font, text, below);
    // On the device the text runs from its corner at the angle, turned
    // counter-clockwise, and extends downward (RotatedTextOut); the signs of
    // the mapping turn these directions into canvas units.
    const TCanvasMapping &mapping = canvas.Mapping();
    const double sx = (mapping.ViewportExt.width() < 0) != (mapping.WindowExt.width() < 0) ? -1 : 1;
    const double sy = (mapping.ViewportExt.height() < 0) != (mapping.WindowExt.height() < 0) ? -1 : 1;
    const double a = (t.Angle % 360) * Pi / 180;
    const double ux = sx * std::cos(a) * t.Width, uy = -sy * std::sin(a) * t.Width;
    const double dx = sx * std::sin(a) * t.Height, dy = sy * std::cos(a) * t.Height;
    const std::array<double, 4> xs{0, ux, dx, ux + dx}, ys{0, uy, dy, uy + dy};
    const auto [x0, x1] = std::minmax_element(xs.begin(), xs.end());
    const auto [y0, y1] = std::minmax_element(ys.begin(), ys.end());
    return QRect(QPoint(t.Origin.x() + RoundHalfEven32(std::floor(*x0)), t.Origin.y() + RoundHalfEven32(std::floor(*y0))),
                 QPoint(t.Origin.x() + RoundHalfEven32(std::ceil(*x1)), t.Origin.y() + RoundHalfEven32(std::ceil(*y1))));
}

// ---------------------------------------------------------------------------
// Mapping

QPoint WorldToPixel(const TRect &rect, double xmin, double ymin, double xmax, double ymax, double x, double y)
{
    const double px = xmax != xmin ? double(rect.Right - rect.Left) / (xmax - xmin) * (x - xmin) + rect.Left
                                   : double(rect.Left);
    const double dy = ymax != ymin ? double(rect.Bottom - rect.Top) / (ymax - ymin) * (y - ymin) : 0.0;
    return QPoint(RoundHalfEven32(px), RoundHalfEven32(double(rect.Top) + std::nearbyint(dy)));
}

bool PixelToWorld(const TRect &rect, double xmin, double ymin, double xmax, double ymax, QPoint P, double &x,
                  double &y)
{
    const int w = rect.Right - rect.Left, h = rect.Bottom - rect.Top;
    x = w != 0 ? (xmax - xmin) / w * (P.x() - rect.Left) + xmin : xmin;
    y = h != 0 ? (ymax - ymin) / h * (P.y() - rect.Top) + ymin : ymin;
    return P.x() >= rect.Left && P.x() < rect.Right && P.y() >= rect.Top && P.y() < rect.Bottom;
}

int FlipCoordinate(int a, int b, int c)
{
    const std::int64_t r = std::int64_t(a) + b - c;
    return static_cast<int>(std::clamp<std::int64_t>(r, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

// ---------------------------------------------------------------------------
// Arrow head

void DrawArrowHead(TCanvas &canvas, QPoint P1, QPoint P2, int size)
{
    const double dx = double(P2.x()) - P1.x();
    const double dy = double(P2.y()) - P1.y();
    if (dx == 0 && dy == 0)
        return;
    double angle;
    if (dy == 0)
        angle = dx > 0 ? 0 : Pi;
    else if (dx == 0)
        angle = dy > 0 ? Pi / 2 : 3 * Pi / 2;
    else
        angle = std::atan(dy / dx) + (dx < 0 ? Pi : 0);

    const double cx = (double(P1.x()) + P2.x()) / 2, cy = (double(P1.y()) + P2.y()) / 2;
    const double halfSize = std::nearbyint(size / 2.0);
    Eigen::Matrix<double, 3, 2> corners;
    corners << cx + size, cy, cx - size, cy - halfSize, cx - size, cy + halfSize;
    RotatePoints(corners, angle, cx, cy);
    const QPoint points[3] = {
        QPoint(RoundHalfEven32(corners(0, 0)), RoundHalfEven32(corners(0, 1))),
        QPoint(RoundHalfEven32(corners(1, 0)), RoundHalfEven32(corners(1, 1))),
        QPoint(RoundHalfEven32(corners(2, 0)), RoundHalfEven32(corners(2, 1))),
    };
    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    canvas.Polygon(points);
}

// ---------------------------------------------------------------------------
// Vectors

void VectorBetween(QPoint P1, QPoint P2, TVector2 &v)
{
    v.x = double(P2.x()) - P1.x();
    v.y = double(P2.y()) - P1.y();
}

double DotProduct(const TVector2 &a, const TVector2 &b)
{
    return a.x * b.x + a.y * b.y;
}

void VectorSubtract(const TVector2 &a, const TVector2 &b, TVector2 &d)
{
    d.x = a.x - b.x;
    d.y = a.y - b.y;
}

double VectorLengthSquared(const TVector2 &v)
{
    return v.x * v.x + v.y * v.y;
}

double VectorLength(const TVector2 &v)
{
    return std::sqrt(VectorLengthSquared(v));
}

void ProjectVector(const TVector2 &w, const TVector2 &v, TVectorSplit &s)
{
    const double vv = DotProduct(v, v);
    const double k = vv != 0 ? DotProduct(w, v) / vv : 0.0;
    s.Projection = TVector2{k * v.x, k * v.y};
    VectorSubtract(w, s.Projection, s.Perpendicular);
    s.ProjectionLength = VectorLength(s.Projection);
    s.PerpendicularLength = VectorLength(s.Perpendicular);
}

double DistanceToLine(QPoint P1, QPoint P2, QPoint P)
{
    TVector2 w, v;
    VectorBetween(P1, P, w);
    VectorBetween(P1, P2, v);
    TVectorSplit s;
    ProjectVector(w, v, s);
    return s.PerpendicularLength;
}

void NormalizeRect(TRect &rect)
{
    if (rect.Right < rect.Left)
        std::swap(rect.Left, rect.Right);
    if (rect.Bottom < rect.Top)
        std::swap(rect.Top, rect.Bottom);
}

bool PointNearSegment(QPoint P1, QPoint P2, QPoint P, int tolerance)
{
    const int half = tolerance / 2.0 < 1 ? 1 : tolerance / 2;
    TRect r{P1.x(), P1.y(), P2.x(), P2.y()};
    NormalizeRect(r);
    const std::int64_t left = std::int64_t(r.Left) - half, right = std::int64_t(r.Right) + half;
    const std::int64_t top = std::int64_t(r.Top) - half, bottom = std::int64_t(r.Bottom) + half;
    if (P.x() < left || P.x() >= right || P.y() < top || P.y() >= bottom)
        return false;
    return DistanceToLine(P1, P2, P) <= half;
}
