/*
 * Tests the partial-penetration term at two levels: the series functions for a piezometer and for
 * a screened observation well, and TWell::WeeksFS, which starts from two wells. The first two
 * tests run tables of converged sums with a relative tolerance. The remaining tests share a
 * fixture that places a pump and an observation well, and check both computed values and the
 * inputs for which WeeksFS must return exactly 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/well.h"
#include "solutions/partial_penetration.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Expected values: the series summed to convergence (400 terms) with 30
// significant digits. For a ≥ 0.1 the twenty terms agree to a relative 3e-5.
TEST(PartialPenetration, PiezometerAgainstConvergedSeries)
{
    struct {
        double a, z, l, d, b, expected;
    } const cases[] = {
        {0.1, 5, 10, 0, 20, 2.5868659413110992},
        {0.25, 15, 10, 0, 20, -1.0805447387318701},
        {0.5, 2, 30, 10, 40, -0.071449242462476802},
        {1.0, 0, 10, 0, 20, 0.075115655799968459},
        {2.0, 10, 20, 5, 25, 1.9939371314850229e-6},
    };
    // The tolerance scales with the expected value because the cases span six orders of magnitude:
    // about 2.6e-4 at a = 0.1, but 2e-10 at a = 2.
    for (const auto &c : cases)
        EXPECT_NEAR(PartialPenetrationPiezometer(c.a, c.z, c.l, c.d, c.b), c.expected,
                    1e-4 * std::fabs(c.expected))
            << "a = " << c.a;
}

TEST(PartialPenetration, ObservationWellAgainstConvergedSeries)
{
    struct {
        double a, dObs, l, d, lObs, b, expected;
    } const cases[] = {
        {0.1, 12, 10, 0, 18, 20, -2.4771948014094625},
        {0.3, 0, 10, 0, 10, 20, 0.74952749943318748},
        {0.5, 5, 30, 10, 25, 40, 0.033822199397376438},
        {1.0, 12, 10, 0, 18, 20, -0.051203101171569129},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(PartialPenetrationObsWell(c.a, c.dObs, c.l, c.d, c.lObs, c.b), c.expected,
                    1e-4 * std::fabs(c.expected))
            << "a = " << c.a;
}

// Pumping well screened 0..10 m; the observation well 10 m away.
class WeeksFSTest : public ::testing::Test {
protected:
    TWell Pump, Obs;
    void SetUp() override
    {
        Pump.SetX(0);
        Pump.SetY(0);
        Pump.SetBValue(10);
        Pump.SetScreenLength(10);
        Obs.SetX(6);
        Obs.SetY(8);
    }
};

TEST_F(WeeksFSTest, ObservationScreenAndPiezometer)
{
    // a = 10/20·√0.1.
    Obs.SetBValue(18);
    // The B value is the lower end of the screen, so 18 with length 6 means 12 to 18 m; 12 with
    // length 0 is a piezometer at 12 m.
    Obs.SetScreenLength(6);
    EXPECT_NEAR(Obs.WeeksFS(0.1, 20, &Pump), -1.6968919526758596, 1e-4);
    Obs.SetBValue(12);
    Obs.SetScreenLength(0);
    EXPECT_NEAR(Obs.WeeksFS(0.1, 20, &Pump), -0.91895456007568128, 1e-4);
}

TEST_F(WeeksFSTest, ZeroWhereTheTermDoesNotApply)
{
    Obs.SetBValue(12);
    EXPECT_EQ(Obs.WeeksFS(0.1, 20, nullptr), 0);
    EXPECT_EQ(Obs.WeeksFS(0.1, 20, &Obs), 0);
    EXPECT_EQ(Obs.WeeksFS(0, 20, &Pump), 0);
    EXPECT_EQ(Obs.WeeksFS(NaN, 20, &Pump), 0);
    EXPECT_EQ(Obs.WeeksFS(0.1, 0, &Pump), 0);
    EXPECT_EQ(Obs.WeeksFS(0.1, NaN, &Pump), 0);
    TWell noCoordinates; // x and y NaN: NaN distance
    noCoordinates.SetBValue(12);
    EXPECT_EQ(noCoordinates.WeeksFS(0.1, 20, &Pump), 0);
    // A separate well standing on the pump also has distance 0, so comparing the two pointers
    // alone would not give 0 here.
    Obs.SetX(0);
    Obs.SetY(0);
    EXPECT_EQ(Obs.WeeksFS(0.1, 20, &Pump), 0);
}

} // namespace
