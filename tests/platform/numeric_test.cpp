#include <gtest/gtest.h>

#include <cmath>

#include "platform/exceptions.h"
#include "platform/numeric.h"
#include "support/vectors.h"


// Reference values: mpmath (Pearson correlation and the line in 30 digits).
TEST(FitLine, SlopeInterceptAndDeterminationOfAKnownSample)
{
    const TLineFit fit = FitLine(vec({1, 2, 3, 4, 5}), vec({1.0, 2.1, 2.9, 4.2, 4.8}));
    EXPECT_NEAR(fit.Slope, 0.97, 1e-14);
    EXPECT_NEAR(fit.Intercept, 0.09, 1e-14);
    EXPECT_NEAR(fit.R2, 0.995199001522599472 * 0.995199001522599472, 1e-14);
}

TEST(FitLine, DegenerateInputsGiveNaN)
{
    // Constant y: R² is undefined even when the mean is inexact (0.1 + 0.1 + 0.1).
    const TLineFit flat = FitLine(vec({1, 2, 3}), vec({0.1, 0.1, 0.1}));
    EXPECT_EQ(flat.Slope, 0.0);
    EXPECT_TRUE(std::isnan(flat.R2));
    EXPECT_TRUE(std::isnan(FitLine(vec({2, 2, 2}), vec({1, 2, 3})).Slope));
    EXPECT_TRUE(std::isnan(FitLine(vec({1}), vec({1})).Slope));
}

TEST(Quantiles, MatchTablesAndIdentities)
{
    // df = 1: −cot(π p) exactly; df = 3 and F(2, 10) from mpmath by inverting the regularised beta.
    EXPECT_NEAR(StudentTQuantile(0.025, 1), -12.7062047361747046, 1e-11);
    EXPECT_NEAR(StudentTQuantile(0.025, 3), -3.18244630528370959, 1e-12);
    EXPECT_NEAR(FQuantile(0.95, 2, 10), 4.10282101513040132, 1e-11);
    // F(1, ν) at 1 − α is the square of t(ν) at 1 − α/2.
    EXPECT_NEAR(FQuantile(0.95, 1, 7), std::pow(StudentTQuantile(0.975, 7), 2), 1e-11);
    EXPECT_TRUE(std::isnan(StudentTQuantile(0.025, 0)));
    EXPECT_TRUE(std::isnan(StudentTQuantile(1.5, 3)));
    EXPECT_TRUE(std::isnan(FQuantile(0.5, -1, 3)));
}

TEST(Interpolation, LinearInsideAndHeldOutside)
{
    const TVec x = vec({0, 10, 20}), y = vec({1000, 1010, 1000});
    EXPECT_DOUBLE_EQ(InterpolateLinear(x, y, 5), 1005);
    EXPECT_DOUBLE_EQ(InterpolateLinear(x, y, 15), 1005);
    EXPECT_DOUBLE_EQ(InterpolateLinear(x, y, 10), 1010);
    EXPECT_DOUBLE_EQ(InterpolateLinear(x, y, -3), 1000);
    EXPECT_DOUBLE_EQ(InterpolateLinear(x, y, 99), 1000);
    EXPECT_DOUBLE_EQ(InterpolateLinear(vec({4}), vec({7}), 99), 7);
    EXPECT_TRUE(std::isnan(InterpolateLinear(TVec(), TVec(), 1)));
    EXPECT_TRUE(std::isnan(InterpolateLinear(x, y, NAN)));
    // Equal abscissae do not divide by zero.
    EXPECT_TRUE(std::isfinite(InterpolateLinear(vec({0, 1, 1, 2}), vec({0, 1, 5, 6}), 1)));
}

TEST(Interpolation, NaturalCubicSpline)
{
    // Through (0,0), (1,1), (2,0) the natural spline is 1.5x − 0.5x³ on [0, 1].
    const TCubicSpline hat(vec({0, 1, 2}), vec({0, 1, 0}));
    EXPECT_NEAR(hat.Evaluate(0.5), 0.6875, 1e-15);
    EXPECT_NEAR(hat.Evaluate(1.5), 0.6875, 1e-15);
    EXPECT_DOUBLE_EQ(hat.Evaluate(1), 1);
    EXPECT_DOUBLE_EQ(hat.Evaluate(-1), 0);

    // A line is reproduced exactly; a smooth curve closely on dense knots.
    const TCubicSpline line(vec({0, 1, 3, 4, 7}), vec({1, 3, 7, 9, 15}));
    EXPECT_NEAR(line.Evaluate(5.5), 12, 1e-13);
    TVec kx = TVec::LinSpaced(41, 0, 4), ky = kx.array().sin();
    const TCubicSpline sine(kx, ky);
    for (double xi : {0.73, 1.91, 2.5, 3.33})
        EXPECT_NEAR(sine.Evaluate(xi), std::sin(xi), 1e-5) << xi;

    EXPECT_THROW(TCubicSpline(vec({0, 1}), vec({0, 1})), EMathError);
    EXPECT_THROW(TCubicSpline(vec({0, 1, 1}), vec({0, 1, 2})), EMathError);
}
