/*
 * Checks derivatives with respect to ln t, superposition times, axis rotation, trend statistics
 * and row filters against values known in closed form or worked out independently. The derivative
 * tests share one path: derivMatrix fills a three-column matrix, CalcDerivative writes its results
 * into the last column in place, and the marker -99 tells untouched rows from written ones. The
 * remaining functions hand back results through reference arguments or change the matrix they are
 * given. Where a call must be refused, the tests load those arguments with recognisable values
 * first and check that they survive.
 */
#include <gtest/gtest.h>

#include <boost/math/special_functions/expint.hpp>
#include <cmath>
#include <vector>

#include "model/mrv_tools.h"
#include "support/vectors.h"

namespace {


// A derivative matrix of the times with s = f(t) and column 2 marked by -99.
template <class F> TMtx derivMatrix(const std::vector<double> &times, F f)
{
    // Eigen leaves a matrix sized this way uninitialised, so the loop has to set all three columns
    // of each row.
    TMtx m(static_cast<Eigen::Index>(times.size()), 3);
    for (size_t i = 0; i < times.size(); ++i) {
        const auto r = static_cast<Eigen::Index>(i);
        m(r, 0) = times[i];
        m(r, 1) = f(times[i]);
        m(r, 2) = -99;
    }
    return m;
}

// NAN as L is a case of its own and not an error: the spacing counts as missing, and
// CalcDerivative compares each row with the first and last ones.
struct MethodCase {
    TDerivMethod Method;
    double L;
};
const MethodCase allMethods[] = {{dmStandard, 0},   {dmBourdet, 0},       {dmBourdet, 0.2},   {dmBourdet, NAN},
                                 {dmRegressive, 0}, {dmRegressive, 0.35}, {dmRegressive, NAN}};

} // namespace

// A line in ln t has the same slope between any two of its rows, so every method must return 2
// whichever rows its L selects. One expected value therefore serves all seven cases, even across
// the close pair 1 and 1.01.
TEST(CalcDerivative, LogLinearDrawdownGivesItsSlopeEverywhereInside)
{
    // Irregular spacing, including a close pair.
    const std::vector<double> times{0.5, 0.6, 1, 1.01, 3, 7.5, 20, 21, 400, 1e4};
    for (const MethodCase &c : allMethods) {
        SCOPED_TRACE(testing::Message() << int(c.Method) << " L=" << c.L);
        TMtx m = derivMatrix(times, [](double t) { return 2 * std::log(t) + 1; });
        CalcDerivative(m, false, c.Method, c.L);
        // The first and last rows lack a neighbour on one side, so the loop leaves them out and
        // the marker must still stand there.
        for (Eigen::Index i = 1; i + 1 < m.rows(); ++i)
            EXPECT_NEAR(m(i, 2), 2, 1e-9) << "row " << i;
        EXPECT_EQ(m(0, 2), -99);
        EXPECT_EQ(m(m.rows() - 1, 2), -99);
    }
}

TEST(CalcDerivative, TheisDrawdownFollowsItsAnalyticDerivative)
{
    // s = E1(u), u = c/t, so ds/d(ln t) = exp(−u). Thirty times per decade.
    const double c = 25;
    std::vector<double> times;
    // k / 30 runs from 0 to 4, which gives 121 times from 1 to 10⁴, evenly spaced in ln t.
    // Meanwhile u falls from 25 to 0.0025, so the expected derivative climbs from almost 0 to
    // almost 1.
    for (int k = 0; k <= 120; ++k)
        times.push_back(std::pow(10.0, k / 30.0));
    for (const MethodCase &mc : {MethodCase{dmStandard, 0}, MethodCase{dmBourdet, 0}, MethodCase{dmRegressive, 0},
                                 MethodCase{dmBourdet, 0.1}, MethodCase{dmRegressive, 0.1}}) {
        SCOPED_TRACE(testing::Message() << int(mc.Method) << " L=" << mc.L);
        TMtx m = derivMatrix(times, [c](double t) { return boost::math::expint(1, c / t); });
        CalcDerivative(m, false, mc.Method, mc.L);
        double worst = 0;
        for (Eigen::Index i = 1; i + 1 < m.rows(); ++i)
            worst = std::max(worst, std::fabs(m(i, 2) - std::exp(-c / m(i, 0))));
        // Second-order differences on a step of ln(10)/30 (three for L = 0.1).
        EXPECT_LT(worst, mc.L > 0 ? 2e-2 : 4e-3);
    }
}

TEST(CalcDerivative, MakeAbsAppliesToTheThreePointFormulaOnly)
{
    const std::vector<double> times{1, 2, 4, 8};
    for (const MethodCase &c : {MethodCase{dmStandard, 0}, MethodCase{dmBourdet, 0}, MethodCase{dmRegressive, 0.5}}) {
        TMtx m = derivMatrix(times, [](double t) { return -0.5 * std::log(t); });
        CalcDerivative(m, true, c.Method, c.L);
        // The slope in ln t is -0.5 throughout. With the absolute value requested, dmStandard must
        // return 0.5, while the other two methods keep the sign.
        EXPECT_NEAR(m(1, 2), c.Method == dmStandard ? 0.5 : -0.5, 1e-12) << int(c.Method);
    }
}

TEST(CalcDerivative, SpacingLChoosesTheComparedRows)
{
    // s = (ln t)³, on which the chosen rows change the result. Expected values
    // from mpmath with the rows: L = 0.2: the neighbours (row 1: first row and
    // t = 1.5; row 4 (t = 3): t = 2 and t = 10); L = 0.5: rows (0,3), (0,4),
    // (1,5), (2,5); L missing: the first and last rows.
    const std::vector<double> times{1, 1.1, 1.5, 2, 3, 10};
    // L is a distance in ln t. For row 1 (t = 1.1) and L = 0.5, t = 1.5 is too near (0.31) and t =
    // 2 is far enough (0.60), so row 3 is taken. On the left even the first row is only 0.10 away,
    // and it is used for want of a better one.
    struct Case {
        double L;
        double Bourdet[4];
        double Regressive[4];
    } cases[] = {
        {0.2,
         {0.056813013106834634, 0.58243187423507837, 1.5580040843620464, 4.1090158457030514},
         {0.056813013106834634, 0.58243187423507837, 1.5580040843620464, 4.1090158457030514}},
        {0.5,
         {0.084232043158694685, 0.77425285818010385, 2.4035405762265937, 4.4553772372271192},
         {0.083618311741453927, 0.79700551425314211, 2.5031048187970463, 4.4817067698163051}},
        {NAN,
         {0.23762785997668604, 1.2624218214454093, 2.5569363930445851, 4.9435462004924247},
         {0.2483344597435195, 1.3364309109650445, 2.6604497041978749, 4.9085022298520265}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "L=" << c.L);
        TMtx b = derivMatrix(times, [](double t) { return std::pow(std::log(t), 3); });
        // Copied before the first call, because CalcDerivative works in place and both methods
        // must start from the same marked matrix.
        TMtx r = b;
        CalcDerivative(b, false, dmBourdet, c.L);
        CalcDerivative(r, false, dmRegressive, c.L);
        for (int i = 0; i < 4; ++i) {
            // Row i + 1 is compared with entry i, since the four expected values belong to the
            // inner rows 1 to 4.
            EXPECT_NEAR(b(i + 1, 2), c.Bourdet[i], 1e-13) << "row " << i + 1;
            EXPECT_NEAR(r(i + 1, 2), c.Regressive[i], 1e-13) << "row " << i + 1;
        }
    }
}

TEST(CalcDerivative, TooFewRowsOrUnknownMethodWriteNothing)
{
    // Two rows have no inner row, so there is nothing to differentiate.
    TMtx two = derivMatrix({1, 2}, [](double t) { return t; });
    CalcDerivative(two, false, dmStandard, 0);
    EXPECT_EQ(two(0, 2), -99);
    EXPECT_EQ(two(1, 2), -99);
    // Three rows would be enough, with row 1 as the only inner one; here it is the method number
    // alone that stops the calculation.
    TMtx three = derivMatrix({1, 2, 3}, [](double t) { return t; });
    CalcDerivative(three, false, static_cast<TDerivMethod>(7), 0);
    EXPECT_EQ(three(1, 2), -99);
}

TEST(SuperpositionTime, StepsPausesAndRecovery)
{
    TVec st, nd;
    // Each row holds the end time of a step and its rate. At t = 50 the step is running: the time
    // stays 50 and 2 / 5 = 0.4. At t = 150 it ended 50 ago, so the ratio is 150 / 50 = 3 and the
    // drawdown 3 / 5 = 0.6.
    const TMtx one = (TMtx(1, 2) << 100, 5).finished();
    ASSERT_TRUE(SuperpositionTime(vec({50, 150}), vec({2, 3}), one, true, st, nd));
    ASSERT_EQ(st.size(), 2);
    EXPECT_DOUBLE_EQ(st[0], 50);
    EXPECT_DOUBLE_EQ(nd[0], 0.4);
    EXPECT_DOUBLE_EQ(st[1], 3); // Theis recovery ratio t/t'
    EXPECT_DOUBLE_EQ(nd[1], 0.6);
    // Without the flag the value after the last step is dropped. The vectors still hold two
    // entries from the call before, so this also shows that they are resized.
    ASSERT_TRUE(SuperpositionTime(vec({50, 150}), vec({2, 3}), one, false, st, nd));
    ASSERT_EQ(st.size(), 1);
    EXPECT_DOUBLE_EQ(st[0], 50);

    // At t = 150 the second step runs at rate 10. Each rate change weighs in by its share of that
    // rate: 150^(5/10) · 50^(5/10) = √7500 ≈ 86.6, and 4 / 10 = 0.4.
    const TMtx two = (TMtx(2, 2) << 100, 5, 200, 10).finished();
    ASSERT_TRUE(SuperpositionTime(vec({150}), vec({4}), two, false, st, nd));
    EXPECT_NEAR(st[0], 86.6025403784438647, 1e-12);
    EXPECT_DOUBLE_EQ(nd[0], 0.4);

    // The pause is left out; the third step starts at the end of the pause.
    const TMtx pause = (TMtx(3, 2) << 100, 5, 200, 0, 300, 5).finished();
    ASSERT_TRUE(SuperpositionTime(vec({250}), vec({1}), pause, false, st, nd));
    EXPECT_NEAR(st[0], 83.3333333333333333, 1e-12);
    EXPECT_DOUBLE_EQ(nd[0], 0.2);
}

TEST(SuperpositionTime, MissingValuesInsteadOfDivisionByZero)
{
    TVec st, nd;
    // A pause as the first row: no rate to normalise by.
    const TMtx firstPause = (TMtx(2, 2) << 100, 0, 200, 5).finished();
    ASSERT_TRUE(SuperpositionTime(vec({50, 150}), vec({1, 2}), firstPause, true, st, nd));
    EXPECT_TRUE(std::isnan(st[0]));
    EXPECT_TRUE(std::isnan(nd[0]));
    // The second step starts at 100 and is the first with a rate, so t = 150 gives the plain
    // elapsed time of 50.
    EXPECT_DOUBLE_EQ(st[1], 50);
    EXPECT_DOUBLE_EQ(nd[1], 0.4);

    // Times at or before 0 have no step: NaN when kept, left out otherwise.
    const TMtx one = (TMtx(1, 2) << 100, 5).finished();
    ASSERT_TRUE(SuperpositionTime(vec({0, 10}), vec({0, 1}), one, true, st, nd));
    EXPECT_TRUE(std::isnan(st[0]) && std::isnan(nd[0]));
    EXPECT_DOUBLE_EQ(st[1], 10);
    ASSERT_TRUE(SuperpositionTime(vec({-1, 10}), vec({0, 1}), one, false, st, nd));
    ASSERT_EQ(st.size(), 1);
    EXPECT_DOUBLE_EQ(st[0], 10);
}

TEST(SuperpositionTime, UnusableInputsWriteNothing)
{
    const TMtx one = (TMtx(1, 2) << 100, 5).finished();
    // The values 7 and 8 would be lost if a refused call resized or filled the vectors. The four
    // calls pass empty data, unequal lengths, a step table without rows and one without a rate
    // column.
    TVec st = vec({7}), nd = vec({8});
    EXPECT_FALSE(SuperpositionTime(TVec(), TVec(), one, true, st, nd));
    EXPECT_FALSE(SuperpositionTime(vec({1, 2}), vec({1}), one, true, st, nd));
    EXPECT_FALSE(SuperpositionTime(vec({1}), vec({1}), TMtx(0, 2), true, st, nd));
    EXPECT_FALSE(SuperpositionTime(vec({1}), vec({1}), TMtx::Zero(1, 1), true, st, nd));
    EXPECT_EQ(st, vec({7}));
    EXPECT_EQ(nd, vec({8}));
}

TEST(RotateCoordinates, TurnsTheAxes)
{
    double xr, yr;
    // The axes turn and the point stays: xr = x·cos + y·sin and yr = y·cos - x·sin, so (3, 4)
    // reads as (4, -3) after a quarter turn.
    RotateCoordinates(3, 4, xr, yr, M_PI / 2);
    EXPECT_NEAR(xr, 4, 1e-15);
    EXPECT_NEAR(yr, -3, 1e-15);
    RotateCoordinates(1, 1, xr, yr, M_PI / 4);
    EXPECT_NEAR(xr, std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(yr, 0, 1e-15);
}

TEST(TrendSignificance, AgainstStudentTAndPearsonCorrelation)
{
    // Quantiles: df = 1 is −cot(0.025π); df = 3 from mpmath. R from mpmath's correlation.
    struct Case {
        TVec X, Y;
        // DF is the number of points less 2. TQ is the lower quantile and hence negative; RCrit
        // follows as |TQ| / √(DF + TQ²), for three points 12.706 / √(1 + 161.45) = 0.9969. A trend
        // is significant when the correlation exceeds it: 0.316 against 0.878 is not.
        int DF;
        double TQ, RCrit, R;
        bool Significant;
    } cases[] = {
        {vec({1, 2, 3}), vec({2, 4, 6}), 1, -12.7062047361747046, 0.996917333733128, 1, true},
        {vec({1, 2, 3, 4, 5}), vec({1.0, 2.1, 2.9, 4.2, 4.8}), 3, -3.18244630528370959, 0.878339448159805294,
         0.995199001522599473, true},
        {vec({1, 2, 3, 4, 5}), vec({1, 3, 2, 1, 3}), 3, -3.18244630528370959, 0.878339448159805294,
         0.316227766016837933, false},
    };
    for (const Case &c : cases) {
        int df = 0;
        double tq, rc, r, slope, intercept;
        EXPECT_EQ(TrendSignificance(c.X, c.Y, 0.95, df, tq, rc, r, slope, intercept), c.Significant);
        EXPECT_EQ(df, c.DF);
        EXPECT_NEAR(tq, c.TQ, 1e-10);
        EXPECT_NEAR(rc, c.RCrit, 1e-12);
        EXPECT_NEAR(r, c.R, 1e-12);
    }
}

TEST(TrendSignificance, ConstantOrShortSeriesAreNotSignificant)
{
    int df = -5;
    double tq = 1, rc = 1, r = 1, slope = 1, intercept = 1;
    EXPECT_FALSE(TrendSignificance(vec({1, 2, 3, 4}), vec({5, 5, 5, 5}), 0.95, df, tq, rc, r, slope, intercept));
    // A constant Y has no variance to divide by, so the correlation is undefined, while the fitted
    // slope is still a plain 0.
    EXPECT_TRUE(std::isnan(r));
    EXPECT_EQ(slope, 0);

    df = -5;
    // The call above left NaN in r, so both markers are set again before the refused calls: two
    // points leave no degree of freedom, and the last call has unequal lengths.
    r = 1;
    EXPECT_FALSE(TrendSignificance(vec({1, 2}), vec({1, 2}), 0.95, df, tq, rc, r, slope, intercept));
    EXPECT_FALSE(TrendSignificance(vec({1, 2, 3}), vec({1, 2}), 0.95, df, tq, rc, r, slope, intercept));
    EXPECT_EQ(df, -5);
    EXPECT_EQ(r, 1);
}

TEST(RowFilters, KeepNonNegativeTimeRows)
{
    TMtx m = (TMtx(4, 2) << -1, 1, 0, 2, NAN, 3, 5, 4).finished();
    // The row with time 0 stays. The NaN row goes, as a missing time cannot be shown to be
    // non-negative.
    EXPECT_TRUE(KeepNonNegativeTimeRows(m));
    EXPECT_EQ(m, (TMtx(2, 2) << 0, 2, 5, 4).finished());

    TMtx negative = (TMtx(2, 2) << -2, 1, -1, 2).finished();
    const TMtx before = negative;
    // If no row would remain, the filter reports false and leaves the matrix whole rather than
    // emptying it.
    EXPECT_FALSE(KeepNonNegativeTimeRows(negative));
    EXPECT_EQ(negative, before);
}

TEST(RowFilters, RemoveRepeatedRows)
{
    TMtx m = (TMtx(4, 2) << 0, 1, 1, 1.005, 2, 1.02, 3, 1.021).finished();
    // Column 1 is compared with a tolerance of 0.01: 1.005 repeats 1, 1.02 is new, and 1.021
    // repeats 1.02. Whole rows are dropped, so column 0 keeps 0 and 2.
    EXPECT_TRUE(RemoveRepeatedRows(m, 1, 0.01));
    EXPECT_EQ(m, (TMtx(2, 2) << 0, 1, 2, 1.02).finished());

    // NaN equals NaN, a number differs from NaN, infinities of one sign are equal.
    const double inf = INFINITY;
    TMtx special = (TMtx(7, 1) << NAN, NAN, 1, inf, inf, -inf, -inf).finished();
    EXPECT_TRUE(RemoveRepeatedRows(special, 0, 0.5));
    ASSERT_EQ(special.rows(), 4);
    EXPECT_TRUE(std::isnan(special(0, 0)));
    EXPECT_EQ(special(1, 0), 1);
    EXPECT_EQ(special(2, 0), inf);
    EXPECT_EQ(special(3, 0), -inf);

    TMtx same = (TMtx(3, 1) << 2, 2.001, 1.999).finished();
    // All three values lie within the tolerance, so only one row would be left; the filter refuses
    // and keeps them. Column 3 does not exist and is refused too.
    EXPECT_FALSE(RemoveRepeatedRows(same, 0, 0.01));
    EXPECT_EQ(same.rows(), 3);
    EXPECT_FALSE(RemoveRepeatedRows(same, 3, 0.01));
}
