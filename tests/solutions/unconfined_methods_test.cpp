// Water-table methods through the full model path against independent
// values: Boulton's delayed yield against high-precision inversions of its
// Laplace-domain function.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "leaky_unconfined_fixture.h"
#include "solutions/unconfined_methods.h"
#include "theis_fixture.h"

using namespace leaky_fixture;
using theis_fixture::Steps;
using theis_fixture::TModel;

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double T0 = 1e-3, Sy0 = 0.1;
// With Q = 4πT the drawdown equals the dimensionless drawdown.
constexpr double QUnit = 4 * Pi * T0;

class BoultonTest : public ::testing::Test {
protected:
    TBoulton Boulton{QStringLiteral("Boulton")};
    TMRVObjectlist Params{true};
    TMethAssumption Assumptions;
    TModel Model;

    void SetUp() override { AddParams(Params, BoultonRows); }
    double s(double t, double b = 20) const
    {
        return Boulton.Drawdown(t, b, Model.WellData, Model.Discharge, Params, Assumptions);
    }
    // The time [s] at which a well at distance r reaches tD = T·t/(r²·Sy·σ).
    static double TimeOf(double tD, double r, double sigma) { return tD * r * r * Sy0 * sigma / T0; }
};

// Two wells: one at 10 m, and one nearer by 10^(1/4), which at the same
// time stands half a decade further on the curve, at the next reference row.
TEST_F(BoultonTest, MatchesHighPrecisionInversion)
{
    const std::vector<TReferenceRow> rows = ReadLaplaceReference("Boulton");
    ASSERT_GE(rows.size(), 20u);
    const double rNear = 10 / std::pow(10.0, 0.25);
    Model.AddPumpingWell(10, Steps({{1e15, QUnit}}));
    TModel two;
    two.AddPumpingWell(10, Steps({{1e15, QUnit}}));
    two.AddPumpingWell(rNear, Steps({{1e15, QUnit}}));
    for (size_t i = 0; i < rows.size(); ++i) {
        const TReferenceRow &row = rows[i];
        const double sigma = row.A[0], phi = row.A[1];
        SCOPED_TRACE(testing::Message() << "σ " << sigma << " φ " << phi << " tD " << row.tD);
        Set(Params, 1, Sy0);
        Set(Params, 2, phi);
        Set(Params, 3, 1 / sigma);
        const double t = TimeOf(row.tD, 10, sigma);
        EXPECT_NEAR(s(t), row.Value, StehfestTolerance(row.Value));
        const double values[] = {sigma, phi};
        EXPECT_NEAR(Boulton.DimLessDrawdown(row.tD, values), row.Value, StehfestTolerance(row.Value));

        if (i + 1 < rows.size() && rows[i + 1].A[0] == sigma && rows[i + 1].A[1] == phi) {
            const double sum = row.Value + rows[i + 1].Value;
            EXPECT_NEAR(Boulton.Drawdown(t, 20, two.WellData, two.Discharge, Params, Assumptions), sum,
                        StehfestTolerance(row.Value) + StehfestTolerance(rows[i + 1].Value));
        }
    }
}

// Hantush's term with Kv/Kh = 1 also under vertical anisotropy: the method
// has no anisotropy parameter (index 2 is the drainage factor). b = 40 m,
// observation screen 5–25 m, pumping screen 10–30 m, r = 10 m; the term from
// the series summed to convergence in high precision.
TEST_F(BoultonTest, PartialPenetrationUsesIsotropicTerm)
{
    Model.AddPumpingWell(10, Steps({{1e15, QUnit}}));
    Model.WellData(0, WellDataCol::ScreenTop) = 5;
    Model.WellData(0, WellDataCol::ScreenBottom) = 25;
    Model.WellData(1, WellDataCol::ScreenTop) = 10;
    Model.WellData(1, WellDataCol::ScreenBottom) = 30;
    Set(Params, 2, 0.1);
    const double full = s(5000, 40);
    for (TAquiferIsotropy iso : {aiIsotropic, aiAnisotropicVertical}) {
        Assumptions.SetAquiferIsotropy(iso);
        Assumptions.SetWellPenetrating(wpPartial);
        EXPECT_NEAR(s(5000, 40), full + 0.22302713462157145, 1e-5) << iso;
    }
}

TEST_F(BoultonTest, TooFewTypeCurveValuesGiveZero)
{
    const double one[] = {0.01};
    EXPECT_EQ(Boulton.DimLessDrawdown(10, one), 0);
    EXPECT_EQ(Boulton.DimLessDrawdown(10, {}), 0);
}

} // namespace
