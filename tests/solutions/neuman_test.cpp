// Reference values: tests/solutions/neuman_reference.py (mpmath, 30 digits).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "solutions/laplace_solutions.h"
#include "solutions/neuman.h"
#include "model/preferences.h"
#include "solutions/neuman_table.h"
#include "solutions/solutions_init.h"
#include "solutions/well_functions.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

#define EXPECT_REL(actual, expected, rel) EXPECT_NEAR((actual), (expected), std::fabs(expected) * (rel))

class NeumanTest : public testing::Test {
protected:
    static void SetUpTestSuite() { InitSolutionUnits(); }
};

} // namespace

TEST_F(NeumanTest, EigenRootsMatchHighPrecisionRoots)
{
    struct Case {
        int n;
        double q, root;
    } cases[] = {
        {1, 1e-6, 0.00099999983333336388889}, {1, 1, 0.86033358901937976248}, {2, 1, 3.4256184594817281465},
        {3, 0.5, 6.3616203920656649974},      {7, 30, 19.836140555039587528}, {50, 1e9, 155.50883619718592911},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << ", q " << c.q);
        double root = NaN;
        ASSERT_TRUE(neuman_detail::EigenRoot(c.n, c.q, root));
        EXPECT_REL(root, c.root, 1e-10);
    }
}

TEST_F(NeumanTest, WaterTableDrawdownMatchesHighPrecisionSeries)
{
    // The same eight-term Stehfest sum with exact weights, roots and series
    // evaluated to 30 digits.
    struct Case {
        double tD, alpha, beta, sigma, z1, z2, dD, lD, expected;
    } cases[] = {
        {1, 1e9, 0.1, 1e-4, 0, 1, 0, 1, 0.79143978544885156},
        {5, 10, 0.5, 0.01, 0.3, 0.3, 0.2, 0.6, 0.885733016496569},
        {20, 1e9, 0.05, 0.1, 0.2, 0.7, 0, 1, 2.5685478685730927},
        {0.5, 100, 2, 0.001, 0, 1, 0.5, 1, 0.18262437420044286},
        {1000, 1e9, 0.01, 1e-3, 0, 1, 0, 1, 3.50324708259103},
        // Small β: series of over a hundred roots each, where every root
        // starts from the sin and cos carried over from the one before.
        {19, 1e9, 2.9e-3, 0.1, 0, 1, 0, 1, 3.3526450574264694},
        {5, 1e9, 1e-3, 0.05, 0.3, 0.3, 0.2, 0.6, 0.27704633648533718},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "tD " << c.tD << ", beta " << c.beta);
        EXPECT_REL(NeumanDimlessDrawdown(c.tD, c.alpha, c.beta, c.sigma, c.z1, c.z2, c.dD, c.lD), c.expected, 1e-9);
    }
}

TEST_F(NeumanTest, WaterTableDrawdownIsCloseToTheExactInverse)
{
    // β = 0.1, σ = 1e-4, instantaneous drainage, fully penetrating wells:
    // the Laplace-domain solution inverted with a high-order Gaver-Stehfest
    // scheme in 30-digit arithmetic. Eight terms stay within 0.1 %.
    struct Case {
        double tD, exact;
    } cases[] = {{0.1, 0.02242137446}, {1, 0.7917595912}, {100, 1.554292247}, {1e5, 3.180341166}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tD);
        EXPECT_REL(NeumanDimlessDrawdown(c.tD, 1e9, 0.1, 1e-4, 0, 1, 0, 1), c.exact, 1e-3);
    }
}

TEST_F(NeumanTest, DrainageRoutineMapsItsGeometryOntoTheSeries)
{
    // b = 20, r = 5, Kv/Kh = 0.4: β = 0.025; pumping screen 4..12 below the
    // top (d_D 0.2, l_D 0.6); observation screen bottom at 16, length 6
    // (heights 0.2 .. 0.5 above the base); a piezometer at depth 16 (0.2).
    const double tDy = 0.05, sigma = 0.01, alpha = 50;
    const double beta = 0.4 * (5.0 / 20) * (5.0 / 20);
    struct Case {
        int pumpPen, obsKind;
        double z1, z2, dD, lD;
    } cases[] = {
        {1, NeumanObsScreenedInterval, 0.2, 0.5, 0.2, 0.6},
        {1, NeumanObsPiezometer, 0.2, 0.2, 0.2, 0.6},
        {1, NeumanObsFullyScreened, 0, 1, 0.2, 0.6},
        {0, NeumanObsPiezometer, 0.2, 0.2, 0, 1},
        {0, NeumanObsFullyScreened, 0, 1, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "penetration " << c.pumpPen << ", observation " << c.obsKind);
        const double obsLen = c.obsKind == NeumanObsScreenedInterval ? 6 : 0;
        const double drainage =
            NeumanDrainageDimlessDrawdown(tDy, 2, c.pumpPen, c.obsKind, alpha, sigma, 0.4, 5, 16, 20, obsLen, 12, 8);
        EXPECT_REL(drainage, NeumanDimlessDrawdown(tDy / sigma, alpha, beta, sigma, c.z1, c.z2, c.dD, c.lD), 1e-12);
        EXPECT_GT(drainage, 0);
    }
}

TEST_F(NeumanTest, ConfinedFullyPenetratingIsTheis)
{
    // tDy 0.1 with σ 0.01: tD = 10, W(0.025) = 3.1365084032151684.
    for (int obsKind : {NeumanObsFullyScreened, NeumanObsPiezometer}) {
        const double s = NeumanDrainageDimlessDrawdown(0.1, 1, 0, obsKind, 1e9, 0.01, 1, 3, 5, 10, 0, 10, 10);
        EXPECT_REL(s, TheisDimlessDrawdown(10), 1e-11);
        EXPECT_REL(s, 3.1365084032151684, 1e-3);
    }
    // A partially penetrating well seen by a fully screened well: Theis too.
    EXPECT_REL(NeumanDrainageDimlessDrawdown(0.1, 1, 1, NeumanObsFullyScreened, 1e9, 0.01, 1, 3, 5, 10, 0, 7, 4),
               TheisDimlessDrawdown(10), 1e-11);
}

TEST_F(NeumanTest, ConfinedPartialPenetrationMatchesHantush)
{
    // Hantush's time-domain series (W(u) plus the leaky-function terms, 400
    // terms, 20 digits) at tD = 10 for a piezometer; b = 1, Kv/Kh = 1,
    // r = √β. The screen centred in the aquifer makes the odd and every
    // fourth term vanish, which must not end the series early.
    struct Case {
        double beta, dD, lD, depth, exact;
    } cases[] = {
        {0.01, 0.25, 0.75, 0.5, 4.92181998614},
        {0.01, 0.25, 0.75, 0.3, 3.82604543593},
        {0.01, 0.0, 0.5, 0.25, 5.52485572839},
        {1.0, 0.25, 0.75, 0.5, 3.13884246454},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "beta " << c.beta << ", screen " << c.dD << ".." << c.lD << ", depth "
                                        << c.depth);
        const double s = NeumanDrainageDimlessDrawdown(10, 1, 1, NeumanObsPiezometer, 1e9, 1, 1, std::sqrt(c.beta),
                                                       c.depth, 1, 0, c.lD, c.lD - c.dD);
        EXPECT_REL(s, c.exact, 5e-4);
    }
}

TEST_F(NeumanTest, DrainageRoutineRefusesCasesItCannotHandle)
{
    struct Case {
        const char *what;
        int kind, pumpPen, obsKind;
        double sigma;
    } cases[] = {
        {"aquifer kind 3", 3, 0, 0, 0.01},     {"aquifer kind 0", 0, 0, 0, 0.01},
        {"piezometer as pumping well", 2, 2, 0, 0.01}, {"sigma 0", 2, 0, 0, 0},
        {"sigma NaN", 1, 0, 0, NaN},           {"observation kind 3", 2, 0, 3, 0.01},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NeumanDrainageDimlessDrawdown(1, c.kind, c.pumpPen, c.obsKind, 1e9, c.sigma, 0.5, 1, 0, 1, 0, 0, 0),
                  0.0);
    }
}

// ---------------------------------------------------------------------------
// Table

TEST_F(NeumanTest, InverseUAxisHoldsTheDecimalValues)
{
    const auto &axis = NeumanInvUAxis();
    const double expected[] = {0.4, 0.8, 1.4, 2.4, 4, 8, 14, 24, 40};
    for (int j = 0; j < 9; ++j)
        EXPECT_EQ(axis[j], expected[j]) << j;
    EXPECT_EQ(axis[29], 8e6);
    EXPECT_EQ(axis[30], 1.4e7);
    EXPECT_EQ(axis[31], 2.4e7);
    EXPECT_EQ(axis[32], 4e7);
}

TEST_F(NeumanTest, TablesHoldTheWaterTableCurveWithPlateausCarried)
{
    const TNeumanTable &t = NeumanTableInstance();
    const auto &invU = NeumanInvUAxis();
    ASSERT_EQ(t.UAMtx().rows(), 33);
    ASSERT_EQ(t.UAMtx().cols(), 19);

    // β = 0.1 (column 5): rows 0 and 4 against the exact inverse and the
    // 30-digit eight-term sum; row 24 of B (late-time branch) likewise.
    EXPECT_REL(t.UAMtx()(4, 5), 0.79143978544885156, 1e-9);
    EXPECT_REL(t.UAMtx()(0, 5), 0.02242137446, 1e-3);
    EXPECT_REL(t.UBMtx()(24, 5), 3.180341166, 1e-3);

    for (int k = 0; k < 19; ++k) {
        SCOPED_TRACE(k);
        // A: once two neighbours differ by less than 0.001 in log10 (from
        // row 2 on), every later row repeats the row before it.
        bool flat = false;
        for (int j = 1; j < 33; ++j) {
            const double a = t.UAMtx()(j, k);
            if (flat) {
                EXPECT_EQ(a, t.UAMtx()(j - 1, k));
            } else {
                EXPECT_EQ(a, NeumanDrainageDimlessDrawdown(invU[j] / 4 * 1e-4, 2, 0, 0, 1e9, 1e-4,
                                                           NeumanBetaAxis[k], 1, 0, 1, 0, 0, 0));
            }
            if (j >= 2 && std::fabs(std::log10(a) - std::log10(t.UAMtx()(j - 1, k))) < 0.001)
                flat = true;
        }
        // B: the same from the last row backwards, with the same arguments.
        flat = false;
        for (int j = 32; j >= 0; --j) {
            const double b = t.UBMtx()(j, k);
            if (flat) {
                EXPECT_EQ(b, t.UBMtx()(j + 1, k));
            } else {
                EXPECT_EQ(b, NeumanDrainageDimlessDrawdown(invU[j] / 4 * 1e-4, 2, 0, 0, 1e9, 1e-4,
                                                           NeumanBetaAxis[k], 1, 0, 1, 0, 0, 0));
            }
            if (j <= 31 && std::fabs(std::log10(b) - std::log10(t.UBMtx()(j + 1, k))) < 0.001)
                flat = true;
        }
        // The late-time branch ends near the Theis curve in u_B = 1/(4e7·1e-4):
        // W(2.5e-4) = 7.717083959576363.
        EXPECT_REL(t.UBMtx()(32, k), 7.717083959576363, 5e-3);
    }
}

TEST_F(NeumanTest, TableValueOnAxisPointsAndBetweenThem)
{
    const TNeumanTable &t = NeumanTableInstance();
    const auto &invU = NeumanInvUAxis();
    for (bool useA : {true, false}) {
        const auto &m = useA ? t.UAMtx() : t.UBMtx();
        for (int j : {0, 1, 13, 31, 32})
            for (int k : {0, 1, 9, 17, 18})
                EXPECT_EQ(t.TableValue(invU[j], NeumanBetaAxis[k], useA), m(j, k)) << j << ", " << k;

        // Bilinear between rows 5, 6 and columns 6, 7.
        const double u = 8 + 0.25 * (14 - 8), beta = 0.2 + 0.5 * (0.4 - 0.2);
        const double r5 = m(5, 6) + 0.5 * (m(5, 7) - m(5, 6));
        const double r6 = m(6, 6) + 0.5 * (m(6, 7) - m(6, 6));
        EXPECT_REL(t.TableValue(u, beta, useA), r5 + 0.25 * (r6 - r5), 1e-14);
    }
    // Table B below the first 1/u: its first row, interpolated in β.
    const auto &b = t.UBMtx();
    EXPECT_REL(t.TableValue(0.1, 0.045, false), b(0, 3) + 0.5 * (b(0, 4) - b(0, 3)), 1e-12);
}

TEST_F(NeumanTest, TableValueRefusesPointsOutsideTheTable)
{
    const TNeumanTable &t = NeumanTableInstance();
    struct Case {
        double u, beta;
        bool useA;
        const char *message;
    } cases[] = {
        {5e7, 1, true, "1/u = 5.00E7 The valid range is between 4.00E-1 and 4.00E7"},
        {5e7, 1, false, "1/u = 5.00E7 The valid range is between 4.00E-1 and 4.00E7"},
        {0.1, 1, true, "1/u = 1.00E-1 The valid range is between 4.00E-1 and 4.00E7"},
        {NaN, 1, true, "1/u = NAN The valid range is between 4.00E-1 and 4.00E7"},
        {10, 8, true, "Beta value out of range! Beta is 8  but must be equal or below 7"},
        {10, NaN, false, "Beta value out of range! Beta is NAN  but must be equal or below 7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        try {
            t.TableValue(c.u, c.beta, c.useA);
            ADD_FAILURE() << "no error";
        } catch (const ENeumanRangeError &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
    }
}

TEST_F(NeumanTest, InterpolateIsTheisBeforeTheTableAndRefusesCasesItDoesNotHold)
{
    const TNeumanTable &t = NeumanTableInstance();
    struct Case {
        double u, beta, ssy;
        bool theis; // else refused
    } cases[] = {
        {0.3, 0.1, 100, true},   {0.3, 0.0005, 100, true}, {0.3, 0.1, 5, true},
        {50, 0.1, 5, false},     {50, 0.0005, 100, false}, {50, 8, 9.99, false},
        {4e6, 0.0005, 1e4, false},
        // Curves computed for Sy/S = 1e4 are up to 30 % off at Sy/S = 10: the
        // table serves from a storage ratio of 50 on.
        {50, 0.1, 20, false},    {50, 0.1, 49.9, false},   {0.3, 0.1, 20, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.u << ", " << c.beta << ", " << c.ssy);
        if (c.theis)
            EXPECT_EQ(t.Interpolate(c.u, c.beta, c.ssy), TheisWOfInverse(c.u));
        else
            EXPECT_THROW(t.Interpolate(c.u, c.beta, c.ssy), ENeumanRangeError);
    }
    try {
        t.Interpolate(50, 8, 100);
        ADD_FAILURE() << "no error";
    } catch (const ENeumanRangeError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Beta value out of range! Beta is 8  but must be equal or below 7"));
    }
    // NaN reaches no column and no storage ratio: refused, so that the
    // caller computes directly (a NaN Sy/S once gave a plausible 1.194).
    EXPECT_THROW(t.Interpolate(50, NaN, 100), ENeumanRangeError);
    EXPECT_THROW(t.Interpolate(50, 0.1, NaN), ENeumanRangeError);
    EXPECT_THROW(t.Interpolate(NaN, 0.1, 100), ENeumanRangeError);
}

TEST_F(NeumanTest, StepDrawdownUsesTheTableOnlyWhereItHoldsTheCurve)
{
    // T = 1e-3 m²/s, Sy = 0.2, r = 10 m, b = 20 m, Q = 0.01 m³/s.
    const double T = 1e-3, Sy = 0.2, r = 10, b = 20, Q = 0.01, scale = Q / (4 * M_PI * T);
    auto direct = [&](double t, double sigma, double kappaD) {
        return scale * NeumanDrainageDimlessDrawdown(T * t / (r * r * Sy), 2, 0, NeumanObsFullyScreened, 1e9, sigma,
                                                     kappaD, r, b, b, b, b, b);
    };
    const bool saved = NeumanTable;
    // β = 0.25·KD = 2.5e-4 lies below the table: at late time (t = 1e6 s,
    // 1/u_A = 4e5 with σ = 1e-3) the Theis curve with the elastic storage is
    // far from the water-table drawdown; the step drawdown computes directly.
    const double late = NeumanStepDrawdown(T, Sy, r, Q, 1e6, 1e9, 1e-3, 1e-3, b, 0, b, 0, b, 0, NeumanObsFullyScreened);
    EXPECT_NEAR(late, direct(1e6, 1e-3, 1e-3), 1e-12);
    const double theisS = scale * TheisW(r * r * Sy * 1e-3 / (4 * T * 1e6));
    EXPECT_LT(1.5 * late, theisS);
    // Inside the table (β = 0.25, σ = 1e-3, between grid points) the bilinear
    // lookup stays within 3 % of the direct computation.
    const double inTable = NeumanStepDrawdown(T, Sy, r, Q, 1e4, 1e9, 1e-3, 1, b, 0, b, 0, b, 0, NeumanObsFullyScreened);
    EXPECT_NEAR(inTable, direct(1e4, 1e-3, 1), 0.03 * direct(1e4, 1e-3, 1));
    EXPECT_NE(inTable, direct(1e4, 1e-3, 1)); // it did come from the table
    // With the setting off the table is never consulted.
    NeumanTable = false;
    EXPECT_EQ(NeumanStepDrawdown(T, Sy, r, Q, 1e4, 1e9, 1e-3, 1, b, 0, b, 0, b, 0, NeumanObsFullyScreened),
              direct(1e4, 1e-3, 1));
    NeumanTable = saved;
}

TEST_F(NeumanTest, InterpolateFollowsTheDirectSolution)
{
    // Sy/S = 1000: the table (made for Sy/S = 10⁴) stays within 0.5 % of the
    // direct computation over six log cycles of time, on both branches.
    const TNeumanTable &t = NeumanTableInstance();
    const double sigma = 1e-3;
    for (double beta : {0.004, 0.1, 0.8, 5.0}) {
        for (double tDy : {1e-3, 1e-2, 0.1, 1.0, 10.0, 100.0}) {
            SCOPED_TRACE(testing::Message() << "beta " << beta << ", tDy " << tDy);
            const double direct = NeumanDrainageDimlessDrawdown(tDy, 2, 0, 0, 1e9, sigma, beta, 1, 0, 1, 0, 0, 0);
            EXPECT_REL(t.Interpolate(4 * tDy / sigma, beta, 1 / sigma), direct, 5e-3);
        }
    }
    // Beyond a tenth of a log cycle past table A the late-time branch alone
    // counts; at 1/u_A = 1e9 and Sy/S = 100 its row coordinate 1e11 lies past
    // table B as well, which leaves the Theis curve W(10⁴/1e11).
    EXPECT_EQ(t.Interpolate(1e9, 0.5, 100), TheisW(1e-7));
    // Just below that limit one of the A lookups leaves the table.
    EXPECT_THROW(t.Interpolate(3.9e7, 0.5, 100), ENeumanRangeError);
}
