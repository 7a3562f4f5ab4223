// Well function, Bessel K and slug oscillation against independent values:
// the exponential integral of Boost.Math, 30-digit values of mpmath, and a
// numerical solution of the slug-test equation of motion.
#include <cmath>
#include <limits>

#include <boost/math/special_functions/expint.hpp>
#include <gtest/gtest.h>

#include "solutions/well_functions.h"

namespace {

const double Inf = std::numeric_limits<double>::infinity();
const double NaNv = std::numeric_limits<double>::quiet_NaN();

TEST(TheisW, PublishedValues)
{
    EXPECT_NEAR(TheisW(0.0025), 5.416747, 5e-7);
    EXPECT_NEAR(TheisW(1.0), 0.219384, 5e-7);
    EXPECT_NEAR(TheisW(2.0), 0.048901, 5e-7);
    EXPECT_NEAR(TheisW(10.0), 4.157e-6, 5e-10);
}

TEST(TheisW, OutsideTheApproximatedRange)
{
    EXPECT_EQ(TheisW(10.5), 1e-8);
    EXPECT_EQ(TheisW(Inf), 1e-8);
    EXPECT_EQ(TheisW(0.0), 1.0);
    EXPECT_EQ(TheisW(-3.0), 1.0);
    EXPECT_EQ(TheisW(-Inf), 1.0);
    EXPECT_TRUE(std::isnan(TheisW(NaNv)));
}

// The polynomial is accurate to 2e-7 absolute (0 < u ≤ 1), plus the rounding
// of Euler's constant and of the cubic coefficient (3e-7 in all); the rational
// form to about 5e-8 relative (1 < u ≤ 10). Both sides of u = 1 are sampled.
TEST(TheisW, MatchesExponentialIntegral)
{
    for (double lu = -8.0; lu <= 1.0 + 1e-9; lu += 0.05) {
        const double u = std::pow(10.0, lu);
        const double e1 = boost::math::expint(1, u);
        if (u <= 1.0)
            EXPECT_NEAR(TheisW(u), e1, 3e-7) << "u = " << u;
        else
            EXPECT_NEAR(TheisW(u), e1, 1e-7 * e1) << "u = " << u;
    }
    EXPECT_NEAR(TheisW(std::nextafter(1.0, 2.0)), boost::math::expint(1, 1.0), 1e-7);
}

TEST(TheisW, OfInverseTakesOneOverU)
{
    EXPECT_EQ(TheisWOfInverse(400.0), TheisW(0.0025));
    EXPECT_EQ(TheisWOfInverse(0.5), TheisW(2.0));
    EXPECT_EQ(TheisWOfInverse(0.0), 1e-8);
}

struct KCase {
    double order, x, value;
};

TEST(BesselK, MatchesHighPrecisionValues)
{
    // mpmath besselk at 30 digits; 708 lies below the normal range.
    const KCase cases[] = {
        {0, 1e-3, 7.0236888005623813},    {0, 0.1, 2.4270690247020166},
        {0, 1, 0.42102443824070833},      {0, 10, 1.7780062316167652e-5},
        {0, 100, 4.656628229175902e-45},  {0, 708, 1.5576629854953932e-309},
        {1, 1e-3, 999.99623815608555},    {1, 1, 0.60190723019723457},
        {1, 10, 1.8648773453825585e-5},   {1, 708, 1.5587626420903175e-309},
        {-1, 1, 0.60190723019723457},     {2.5, 3, 0.084060631974117383},
        {0.3, 0.7, 0.68956248975697506},
    };
    for (const KCase &c : cases) {
        // Subnormal results keep fewer digits.
        const double tol = c.x >= 708 ? 1e-11 : 1e-13;
        EXPECT_NEAR(BesselK(c.order, c.x) / c.value, 1.0, tol) << "K" << c.order << "(" << c.x << ")";
    }
    EXPECT_NEAR(BesselK(0, 1), 0.4210244382, 5e-11);
    EXPECT_NEAR(BesselK(1, 1), 0.6019072302, 5e-11);
    EXPECT_GT(BesselK(0, 708), 0.0);
}

TEST(BesselK, SpecialArgumentsNeverThrow)
{
    EXPECT_EQ(BesselK(0, 0.0), Inf);
    EXPECT_EQ(BesselK(1, 0.0), Inf);
    EXPECT_TRUE(std::isnan(BesselK(0, NaNv)));
    EXPECT_TRUE(std::isnan(BesselK(NaNv, 1.0)));
    EXPECT_EQ(BesselK(0, Inf), 0.0);
    EXPECT_EQ(BesselK(0, 800.0), 0.0);       // underflows quietly
    EXPECT_EQ(BesselK(200.0, 1e-3), Inf);    // overflows quietly
    // Real part of the continuation to the negative axis: cos(πν)·K_ν(|x|).
    EXPECT_NEAR(BesselK(0, -1.0), 0.42102443824070833, 1e-15);
    EXPECT_NEAR(BesselK(1, -1.0), -0.60190723019723457, 1e-15);
    EXPECT_EQ(BesselK(0.5, -1.0), 0.0);
}

// x'' + CD·x' + x = 0 with x(0) = 1, x'(0) = 0, by classical Runge-Kutta.
double SlugOde(double tD, double CD)
{
    const int steps = 20000;
    const double h = tD / steps;
    double x = 1.0, v = 0.0;
    auto acc = [CD](double x_, double v_) { return -CD * v_ - x_; };
    for (int i = 0; i < steps; ++i) {
        const double k1x = v, k1v = acc(x, v);
        const double k2x = v + h / 2 * k1v, k2v = acc(x + h / 2 * k1x, v + h / 2 * k1v);
        const double k3x = v + h / 2 * k2v, k3v = acc(x + h / 2 * k2x, v + h / 2 * k2v);
        const double k4x = v + h * k3v, k4v = acc(x + h * k3x, v + h * k3v);
        x += h / 6 * (k1x + 2 * k2x + 2 * k3x + k4x);
        v += h / 6 * (k1v + 2 * k2v + 2 * k3v + k4v);
    }
    return x;
}

TEST(SlugOscillation, SolvesTheEquationOfMotionInAllRegimes)
{
    for (double cd : {0.0, 0.1, 1.0, 1.9, 2.0, 2.1, 5.0, 40.0}) {
        for (double tD : {0.3, 1.0, 4.0, 15.0}) {
            EXPECT_NEAR(SlugOscillation(tD, cd), SlugOde(tD, cd), 1e-10) << "CD " << cd << " tD " << tD;
        }
        EXPECT_EQ(SlugOscillation(0.0, cd), 1.0) << "CD " << cd;
    }
}

TEST(SlugOscillation, CriticalDampingAndItsNeighbours)
{
    for (double tD : {0.5, 2.0, 10.0}) {
        const double critical = std::exp(-tD) * (1 + tD);
        EXPECT_EQ(SlugOscillation(tD, 2.0), critical);
        EXPECT_NEAR(SlugOscillation(tD, 2.0 - 1e-9), critical, 1e-8);
        EXPECT_NEAR(SlugOscillation(tD, 2.0 + 1e-9), critical, 1e-8);
    }
}

TEST(SlugOscillation, MissingDampingGivesNoHead)
{
    // A NaN CD fails both comparisons; it must not fall into the critical case.
    EXPECT_TRUE(std::isnan(SlugOscillation(1.0, NaNv)));
    EXPECT_TRUE(std::isnan(SlugOscillation(NaNv, 1.0)));
}

} // namespace
