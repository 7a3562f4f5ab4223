/*
 * Computes derivatives, superposition times, a rotation and a trend test, and thins matrix rows,
 * keeping nothing between calls. CalcDerivative checks the matrix shape, picks one of two
 * routines, and these fill column 2 in place. The two row filters first collect the row numbers to
 * keep and go through SelectRows only when a row drops out. Straight lines come from FitLine, for
 * the regressive derivative as well as for the trend.
 */
#include "model/mrv_tools.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each inner row gets the slope weighted by logarithmic spacing, the value Combine would give for
// its two neighbours. With ln t one apart (a = b = 1, c = 2) and values 1, 2, 4, the middle term
// vanishes and d = 4/2 − 1/2 = 1.5, the mean of the slopes 1 and 2.
void DerivativeThreePoint(TMtx &m, bool makeAbs)
{
    const Eigen::Index n = m.rows();
    for (Eigen::Index i = 1; i + 1 < n; ++i) {
        const double tm = m(i - 1, 0), t = m(i, 0), tp = m(i + 1, 0);
        const double sm = m(i - 1, 1), s = m(i, 1), sp = m(i + 1, 1);
        const double a = std::log(t / tm);
        const double b = std::log(tp / t);
        const double c = std::log(tp / tm);
        const double d = a * sp / (b * c) + std::log(tp * tm / (t * t)) * s / (b * a) - b * sm / (a * c);
        m(i, 2) = makeAbs ? std::fabs(d) : d;
    }
}

// Weighted mean of the left and right slopes, each weighted by the other's span.
double Combine(double d1, double dX1, double d2, double dX2) { return (d1 * dX2 + d2 * dX1) / (dX1 + dX2); }

void DerivativeLSpacing(TMtx &m, TDerivMethod method, double L)
{
    const Eigen::Index n = m.rows();
    TVec x(n), s(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        x[i] = std::log(m(i, 0));
        s[i] = m(i, 1);
    }

    if (L == 0) {
        for (Eigen::Index i = 1; i + 1 < n; ++i) {
            const double dX1 = x[i] - x[i - 1];
            const double dX2 = x[i + 1] - x[i];
            const double d1 = (s[i] - s[i - 1]) / dX1;
            const double d2 = (s[i + 1] - s[i]) / dX2;
            m(i, 2) = Combine(d1, dX1, d2, dX2);
        }
        return;
    }

    // On ascending x neither neighbour moves left as i grows, so both are
    // found by pointers that only advance; otherwise each row searches afresh.
    bool ascending = true;
    // A NaN in x makes this comparison false, so such data takes the row-by-row search below.
    for (Eigen::Index i = 1; i < n && ascending; ++i)
        ascending = x[i] >= x[i - 1];

    Eigen::Index right = 1;
    Eigen::Index left = -1; // last row found at least L before i, -1 for none
    for (Eigen::Index i = 1; i + 1 < n; ++i) {
        // Right neighbour: the first row after i at least L away (a NaN L finds none).
        Eigen::Index r = ascending ? std::max(right, i + 1) : i + 1;
        while (r < n && !(std::fabs(x[r] - x[i]) >= L))
            ++r;
        // Near the end no row may be L away; the last row then stands in, and the span is shorter
        // than L. Row 0 does the same on the left.
        if (r >= n)
            r = n - 1;
        right = r;
        // Left neighbour: the last row before i at least L away.
        Eigen::Index f;
        if (ascending) {
            while (left + 1 < i && x[i] - x[left + 1] >= L)
                ++left;
            f = left;
        } else {
            f = i - 1;
            while (f >= 0 && !(std::fabs(x[f] - x[i]) >= L))
                --f;
        }
        if (f < 0)
            f = 0;

        const double dX2 = x[r] - x[i];
        const double dX1 = x[i] - x[f];
        double d1, d2;
        if (method == dmBourdet) {
            d2 = (s[r] - s[i]) / dX2;
            d1 = (s[i] - s[f]) / dX1;
        } else {
            // Both segments include row i and the neighbour, so with adjacent rows the fit runs
            // through two points and equals the plain difference quotient.
            d2 = FitLine(x.segment(i, r - i + 1), s.segment(i, r - i + 1)).Slope;
            d1 = FitLine(x.segment(f, i - f + 1), s.segment(f, i - f + 1)).Slope;
        }
        m(i, 2) = Combine(d1, dX1, d2, dX2);
    }
}

// Equality of RemoveRepeatedRows.
bool SameWithin(double a, double b, double tolerance)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // The difference of two equal infinities is NaN, which would fail the tolerance test, so
    // infinities are compared directly.
    if (std::isinf(a) || std::isinf(b))
        return a == b;
    return std::fabs(a - b) <= tolerance;
}

TMtx SelectRows(const TMtx &m, const std::vector<Eigen::Index> &rows)
{
    TMtx out(static_cast<Eigen::Index>(rows.size()), m.cols());
    for (size_t k = 0; k < rows.size(); ++k)
        out.row(static_cast<Eigen::Index>(k)) = m.row(rows[k]);
    return out;
}

} // namespace

void CalcDerivative(TMtx &Mtx, bool MakeAbs, TDerivMethod Method, double L)
{
    if (Mtx.rows() < 3 || Mtx.cols() < 3)
        return;
    switch (Method) {
    case dmStandard:
        DerivativeThreePoint(Mtx, MakeAbs);
        break;
    case dmBourdet:
    case dmRegressive:
        DerivativeLSpacing(Mtx, Method, L);
        break;
    default:
        break;
    }
}

bool SuperpositionTime(const TVec &Times, const TVec &Drawdowns, const TMtx &Q, bool KeepAll, TVec &SuperTimes,
                       TVec &NormDrawdowns)
{
    if (Q.rows() < 1 || Q.cols() < 2 || Times.size() == 0 || Times.size() != Drawdowns.size())
        return false;

    // Steps (start, end, rate); pauses are left out, so the step after a pause
    // starts at the end of the pause.
    struct TStep {
        double Start, End, Rate;
    };
    // For Q rows (10, 5), (20, 0), (30, 3) the steps are 0 to 10 at rate 5 and 20 to 30 at rate 3.
    // The first row goes in whatever its rate.
    std::vector<TStep> steps;
    steps.reserve(static_cast<size_t>(Q.rows()));
    steps.push_back({0.0, Q(0, 0), Q(0, 1)});
    for (Eigen::Index r = 1; r < Q.rows(); ++r)
        if (Q(r, 1) != 0)
            steps.push_back({Q(r - 1, 0), Q(r, 0), Q(r, 1)});

    const Eigen::Index n = Times.size();
    SuperTimes.resize(n);
    NormDrawdowns.resize(n);
    Eigen::Index out = 0;
    for (Eigen::Index j = 0; j < n; ++j) {
        const double t = Times[j];
        int sigma = -1;
        // Picks the last step that starts before t. A time equal to a step's start still belongs
        // to the step before it, and a time within a pause belongs to the step before the pause,
        // past its end.
        for (int k = 0; k < static_cast<int>(steps.size()); ++k)
            if (steps[static_cast<size_t>(k)].Start < t)
                sigma = k;
        if (sigma < 0) {
            // No step: at or before the start of pumping.
            if (KeepAll) {
                SuperTimes[out] = kNaN;
                NormDrawdowns[out] = kNaN;
                ++out;
            }
            continue;
        }
        const TStep &st = steps[static_cast<size_t>(sigma)];
        const bool afterEnd = t > st.End;
        if (!KeepAll && afterEnd)
            continue;
        double T = kNaN, N = kNaN;
        // A step of rate 0 (a pause in the first row) has no normalised values.
        if (st.Rate != 0) {
            T = 1.0;
            // Each earlier step adds a factor weighted by its rate relative to the current one.
            // With steps 0 to 10 and 10 to 20 at equal rates, t = 15 gives 15/5 · 5 = 15, as a
            // single uninterrupted step would.
            for (int i = 0; i < sigma; ++i) {
                const TStep &si = steps[static_cast<size_t>(i)];
                T *= std::pow((t - si.Start) / (t - si.End), si.Rate / st.Rate);
            }
            // Past the step's end the value turns into a ratio of times: one step from 0 to 10
            // gives 15/5 = 3 at t = 15.
            T *= t - st.Start;
            if (afterEnd)
                T /= t - st.End;
            N = Drawdowns[j] / st.Rate;
        }
        SuperTimes[out] = T;
        NormDrawdowns[out] = N;
        ++out;
    }
    // With KeepAll each point has written its slot, so out equals n. Otherwise the tail is cut
    // off; conservativeResize keeps the leading values, where resize would not.
    if (!KeepAll) {
        SuperTimes.conservativeResize(out);
        NormDrawdowns.conservativeResize(out);
    }
    return true;
}

void RotateCoordinates(double X, double Y, double &XR, double &YR, double Angle)
{
    // X and Y are copies, so XR and YR may be the caller's own X and Y variables. The point (1, 0)
    // with a quarter turn gives (0, −1).
    XR = Y * std::sin(Angle) + X * std::cos(Angle);
    YR = Y * std::cos(Angle) - X * std::sin(Angle);
}

bool TrendSignificance(const TVec &X, const TVec &Y, double Confidence, int &DF, double &TQuantile,
                       double &RCritical, double &R, double &Slope, double &Intercept)
{
    if (X.size() <= 2 || Y.size() <= 2 || X.size() != Y.size())
        return false;
    const TLineFit fit = FitLine(X, Y);
    Slope = fit.Slope;
    Intercept = fit.Intercept;
    DF = static_cast<int>(X.size()) - 2;
    TQuantile = StudentTQuantile((1.0 - Confidence) / 2.0, DF);
    // Turns the t quantile into the correlation it corresponds to; its sign drops out. With DF =
    // 10 and a quantile of 2.228 this gives 2.228 / √(4.964 + 10) ≈ 0.576.
    RCritical = std::fabs(TQuantile) / std::sqrt(TQuantile * TQuantile + DF);
    // R comes out without a sign; the direction of the trend shows in Slope.
    R = std::sqrt(std::fabs(fit.R2));
    return std::fabs(R) >= RCritical;
}

bool KeepNonNegativeTimeRows(TMtx &Mtx)
{
    if (Mtx.cols() < 1)
        return false;
    std::vector<Eigen::Index> keep;
    // A NaN time fails this test, so its row is dropped.
    for (Eigen::Index i = 0; i < Mtx.rows(); ++i)
        if (Mtx(i, 0) >= 0)
            keep.push_back(i);
    if (keep.empty())
        return false;
    if (static_cast<Eigen::Index>(keep.size()) != Mtx.rows())
        Mtx = SelectRows(Mtx, keep);
    return true;
}

bool RemoveRepeatedRows(TMtx &Mtx, int Col, double Tolerance)
{
    if (Mtx.rows() < 1 || Col < 0 || Col >= Mtx.cols())
        return false;
    std::vector<Eigen::Index> keep{0};
    double last = Mtx(0, Col);
    for (Eigen::Index i = 1; i < Mtx.rows(); ++i) {
        const double v = Mtx(i, Col);
        // The comparison is with the last kept row, so a slow drift is not lost. With tolerance
        // 0.1 and values 1.00, 1.06, 1.12 the second row goes and the third stays.
        if (!SameWithin(v, last, Tolerance)) {
            keep.push_back(i);
            last = v;
        }
    }
    if (keep.size() <= 1)
        return false;
    if (static_cast<Eigen::Index>(keep.size()) != Mtx.rows())
        Mtx = SelectRows(Mtx, keep);
    return true;
}
