// Slug-test shape factor: values against an independent high-precision
// computation (shape_factor_reference.py, mpmath at 40 digits), the choice
// between the single-image form and the full image sum, scale invariance and
// undefined input.
#include "analysis/shape_factor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(ShapeFactor, MatchesHighPrecisionReference)
{
    struct Case {
        double a, b, c;
        double single, full; // reference of each form
        bool usesSingle;     // D'/b' > 1.2
    };
    const Case cases[] = {
        // Fully penetrating top screen in a thick aquifer (D' = 10).
        {0.01, 1.0, 0.1, 0.29348694915700591, 0.29347890886769249, true},
        {0.005, 3.0, 0.25, 0.20556926514014228, 0.20233127095144201, true},
        {0.01, 1.0, 0.5, 0.29348694915700591, 0.29233736450851132, true},
        {0.01, 5.0, 0.125, 0.23795212102562493, 0.23643144716625779, true},
        // D'/b' exactly 1.2 takes the full sum.
        {0.01, 1.0, 1 / 1.2, 0.29348694915700591, 0.2860353093742073, false},
        {0.02, 2.0, 0.5, 0.29688341317834856, 0.25949885330532468, false},
        {0.01, 4.0, 0.25, 0.23886277069436821, 0.20980005055258077, false},
    };
    for (const Case &c : cases) {
        const double expected = c.usesSingle ? c.single : c.full;
        const double other = c.usesSingle ? c.full : c.single;
        const double P = ShapeFactor(c.a, c.b, c.c);
        EXPECT_NEAR(P, expected, 1e-12 * expected) << c.a << " " << c.b << " " << c.c;
        // The two forms differ by far more than the tolerance, so the test
        // shows which form was taken.
        ASSERT_GT(std::fabs(other - expected), 1e-6 * expected);
    }
}

TEST(ShapeFactor, DeepScreenApproachesSlenderCylinder)
{
    // Far from both boundaries the screen is a slender cylinder in an
    // infinite medium, whose conductance 2πL·P has the asymptotic form
    // 2πL / (ln(L/rw) − 1 + ln 2) with an error of order 1/ln²(L/rw).
    struct Case {
        double a, tolerance;
    };
    for (const Case c : {Case{0.002, 0.01}, Case{0.005, 0.01}, Case{0.01, 0.015}, Case{0.02, 0.025}}) {
        const double P = ShapeFactor(c.a, 1000.0, 1e-6);
        const double cylinder = 1.0 / (std::log(1.0 / c.a) - 1.0 + std::log(2.0));
        EXPECT_NEAR(P, cylinder, c.tolerance * cylinder) << c.a;
    }
}

TEST(ShapeFactor, DependsOnlyOnRatios)
{
    // Scaling the screen length, radius, depth and thickness together leaves
    // the influence matrix, and so P, unchanged.
    struct Geometry {
        double Dp, Bp, Rw;
    };
    for (const Geometry g : {Geometry{10.0, 1.0, 0.01}, Geometry{2.0, 2.0, 0.02}, Geometry{4.0, 3.0, 0.005}}) {
        TShapeMatrix unit, scaled;
        ShapeFactorMatrix(&unit, 20, 1.0, g.Dp, g.Bp, g.Rw);
        for (double s : {0.3048, 7.5, 250.0}) {
            ShapeFactorMatrix(&scaled, 20, s, s * g.Dp, s * g.Bp, s * g.Rw);
            ASSERT_EQ(scaled.rows(), 20);
            EXPECT_LT((scaled - unit).cwiseAbs().maxCoeff(), 1e-12) << s;
        }
    }
    // The same well described in metres and in feet.
    const double L = 3.0, rw = 0.0762, b = 12.0, D = 30.0, ft = 0.3048;
    EXPECT_NEAR(ShapeFactor(rw / L, b / L, L / D),
                ShapeFactor((rw / ft) / (L / ft), (b / ft) / (L / ft), (L / ft) / (D / ft)), 1e-13);
}

TEST(ShapeFactor, MatrixArguments)
{
    TShapeMatrix M = TShapeMatrix::Constant(2, 2, 5.0);
    ShapeFactorMatrix(nullptr, 20, 1.0, 10.0, 1.0, 0.01); // nothing to fill
    ShapeFactorMatrix(&M, 0, 1.0, 10.0, 1.0, 0.01);
    EXPECT_EQ(M, TShapeMatrix::Constant(2, 2, 5.0));
    ShapeFactorMatrix(&M, 5, 1.0, 10.0, 1.0, 0.01);
    EXPECT_EQ(M.rows(), 5);
    EXPECT_EQ(M.cols(), 5);
    EXPECT_TRUE(M.allFinite());
}

TEST(ShapeFactor, UndefinedGeometryGivesNaN)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(ShapeFactor(nan, 1.0, 0.1)));
    EXPECT_TRUE(std::isnan(ShapeFactor(0.01, nan, 0.1)));
    // Zero radius: the coefficients of the line source are not defined.
    EXPECT_TRUE(std::isnan(ShapeFactor(0.0, 1.0, 0.1)));
}
