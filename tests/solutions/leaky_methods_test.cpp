// Hantush's leaky aquifer without and with aquitard storage, through the full
// model path (parameter list, unit conversion, wells, rate steps), against
// independent values: the leaky well function by quadrature, its late-time
// limit 2·K0(r/B), and high-precision Laplace inversions of the storage case.
#include <gtest/gtest.h>

#include <boost/math/quadrature/exp_sinh.hpp>
#include <boost/math/special_functions/bessel.hpp>
#include <cmath>
#include <limits>
#include <numbers>

#include "leaky_unconfined_fixture.h"
#include "platform/exceptions.h"
#include "solutions/leaky_methods.h"
#include "theis_fixture.h"
#include "support/reference_wells.h"

using namespace leaky_fixture;
using theis_fixture::Steps;
using theis_fixture::TModel;

namespace {

constexpr double Pi = std::numbers::pi;


// Aquifer of the tests: T = 1e-3 m²/s, S = 1e-4; with Q = 4πT the drawdown
// equals the dimensionless drawdown, and at r = 10 m tD = t/10.
constexpr double T0 = 1e-3, S0 = 1e-4;
constexpr double QUnit = 4 * Pi * T0;

// The resistance c [s] that gives r/B at distance r.
double ResistanceFor(double rB, double r) { return r * r / (rB * rB * T0); }

class LeakyMethodsTest : public ::testing::Test {
protected:
    THantush Hantush{QStringLiteral("Hantush")};
    THantushStorage Storage{QStringLiteral("Hantush with Storage")};
    TMRVObjectlist HParams{true};
    TMRVObjectlist SParams{true};
    TMethAssumption Assumptions;
    TModel Model;

    void SetUp() override
    {
        AddParams(HParams, PumpingMethodIndex::Hantush);
        AddParams(SParams, PumpingMethodIndex::HantushStorage);
        Set(SParams, 1, S0);
        Set(HParams, 1, S0);
    }
    double H(double t, double b = 20) const
    {
        return Hantush.Drawdown(t, b, Model.WellData, Model.Discharge, HParams, Assumptions);
    }
    double HS(double t, double b = 20) const
    {
        return Storage.Drawdown(t, b, Model.WellData, Model.Discharge, SParams, Assumptions);
    }
};

TEST_F(LeakyMethodsTest, HantushMatchesLeakyWellFunction)
{
    Model.AddPumpingWell(10, Steps({{1e15, QUnit}}));
    for (double rB : {0.05, 0.5, 2.0}) {
        Set(HParams, 4, ResistanceFor(rB, 10));
        for (double lt = -1; lt <= 6 + 1e-9; lt += 0.5) {
            const double tD = std::pow(10.0, lt);
            const double w = LeakyW(1 / (4 * tD), rB);
            EXPECT_NEAR(H(10 * tD), w, StehfestTolerance(w)) << "r/B " << rB << " tD " << tD;
        }
        // Steady state: 2·K0(r/B).
        const double steady = 2 * boost::math::cyl_bessel_k(0, rB);
        EXPECT_NEAR(H(1e9), steady, StehfestTolerance(steady)) << rB;
    }
}

TEST_F(LeakyMethodsTest, HantushConvertsTransmissivityAndResistance)
{
    Model.AddPumpingWell(10, Steps({{1e15, 0.01}}));
    Set(HParams, 4, 4e5);
    const double inSeconds = H(500);
    EXPECT_NEAR(inSeconds, 0.01 / (4 * Pi * T0) * LeakyW(10 * 10 * S0 / (4 * T0 * 500), 0.5), 2e-3);

    // The same values held in m²/d and days, as an analysis in those units
    // holds them.
    TMRVObjectlist other{true};
    AddParams(other, PumpingMethodIndex::Hantush);
    Set(other, 1, S0);
    Set(other, 4, 4e5);
    MethodParamAt(other, 0).ConvertUnit(Units::m2_d);
    MethodParamAt(other, 4).ConvertUnit(Units::d);
    ASSERT_NEAR(MethodParamAt(other, 0).Value(), 86.4, 1e-12);
    ASSERT_NEAR(MethodParamAt(other, 4).Value(), 4e5 / 86400, 1e-12);
    EXPECT_NEAR(Hantush.Drawdown(500, 20, Model.WellData, Model.Discharge, other, Assumptions), inSeconds,
                1e-12 * inSeconds);

    // A resistance in a length unit is a unit of the wrong family.
    MethodParamAt(other, 4).SetValueUnit(Units::m);
    EXPECT_THROW(Hantush.Drawdown(500, 20, Model.WellData, Model.Discharge, other, Assumptions), EConvertError);
}

// Two wells, the first pumping for 1000 s and then resting, the second on
// without a stop; each step is W of its own elapsed time and distance.
TEST_F(LeakyMethodsTest, HantushSuperposesWellsAndSteps)
{
    const double c = ResistanceFor(0.1, 10); // r/B = 0.1 at 10 m, 0.3 at 30 m
    Set(HParams, 4, c);
    Model.AddPumpingWell(10, Steps({{1000, QUnit}, {3000, 0}}));
    Model.AddPumpingWell(30, Steps({{1e15, 2 * QUnit}}));
    auto w = [&](double r, double t) { return LeakyW(r * r * S0 / (4 * T0 * t), r / std::sqrt(T0 * c)); };

    const double at500 = w(10, 500) + 2 * w(30, 500);
    EXPECT_NEAR(H(500), at500, 3 * StehfestTolerance(at500));
    // At the end of the first step the pause has not begun.
    const double at1000 = w(10, 1000) + 2 * w(30, 1000);
    EXPECT_NEAR(H(1000), at1000, 3 * StehfestTolerance(at1000));
    const double at2000 = w(10, 2000) - w(10, 1000) + 2 * w(30, 2000);
    EXPECT_NEAR(H(2000), at2000, 4 * StehfestTolerance(at2000));
}

// Partially penetrating wells add Hantush's term, evaluated with the
// anisotropy ratio under vertical anisotropy and 1 otherwise. Geometry: b =
// 20 m, pumping screen 0–10 m, r = 10 m, Kv/Kh = 0.1; expected terms are the
// series summed to convergence in high precision.
TEST_F(LeakyMethodsTest, PartialPenetrationAddsHantushTerm)
{
    Model.AddPumpingWell(10, Steps({{1e15, QUnit}}));
    Model.WellData(1, WellDataCol::ScreenTop) = 0;
    Model.WellData(1, WellDataCol::ScreenBottom) = 10;
    Model.WellData(0, WellDataCol::ScreenTop) = 12;
    Model.WellData(0, WellDataCol::ScreenBottom) = 18;
    Set(HParams, 4, ResistanceFor(0.5, 10));
    Set(SParams, 4, ResistanceFor(0.5, 10));
    Set(SParams, 5, 1e-26);
    Set(HParams, 2, 0.1);
    Set(SParams, 2, 0.1);
    const double full = H(1000);
    const double fullStorage = HS(1000);
    EXPECT_NEAR(full, LeakyW(10 * 10 * S0 / (4 * T0 * 1000), 0.5), 2e-3);

    struct {
        TWellPenetrating Penetration;
        TAquiferIsotropy Isotropy;
        double ObsTop, ObsBottom;
        double Term;
    } const cases[] = {
        {wpPartial, aiAnisotropicVertical, 12, 18, -1.6968919526758596},
        {wpPiezo, aiAnisotropicVertical, 12, 18, -1.6968919526758596},
        {wpPartial, aiAnisotropicVertical, 12, 12, -0.91895456007568128},
        {wpFully, aiAnisotropicVertical, 12, 18, 0},
    };
    for (const auto &c : cases) {
        Assumptions.SetWellPenetrating(c.Penetration);
        Assumptions.SetAquiferIsotropy(c.Isotropy);
        Model.WellData(0, WellDataCol::ScreenTop) = c.ObsTop;
        Model.WellData(0, WellDataCol::ScreenBottom) = c.ObsBottom;
        // The code sums 20 terms of a series that converges slowly for small
        // r': 1e-4 covers the truncation.
        EXPECT_NEAR(H(1000), full + c.Term, 1e-4) << c.Penetration << " " << c.ObsBottom;
        EXPECT_NEAR(HS(1000), fullStorage + c.Term, 1e-4) << c.Penetration << " " << c.ObsBottom;
    }

    // Isotropic: Kv/Kh = 1 whatever the parameter holds; b = 40 m,
    // observation screen 5–25 m, pumping screen 10–30 m.
    Assumptions.SetWellPenetrating(wpPartial);
    Assumptions.SetAquiferIsotropy(aiIsotropic);
    Model.WellData(0, WellDataCol::ScreenTop) = 5;
    Model.WellData(0, WellDataCol::ScreenBottom) = 25;
    Model.WellData(1, WellDataCol::ScreenTop) = 10;
    Model.WellData(1, WellDataCol::ScreenBottom) = 30;
    EXPECT_NEAR(H(1000, 40), full + 0.22302713462157145, 1e-5);
    EXPECT_NEAR(HS(1000, 40), fullStorage + 0.22302713462157145, 1e-5);

    // The term follows the sign and size of each step: after the stop the
    // drawdown recovers to the plain leaky value of the two steps.
    TModel stopped;
    stopped.AddPumpingWell(10, Steps({{1000, QUnit}, {3000, 0}}));
    stopped.WellData = Model.WellData;
    const double recovered = Hantush.Drawdown(2000, 40, stopped.WellData, stopped.Discharge, HParams, Assumptions);
    EXPECT_NEAR(recovered, LeakyW(10 * 10 * S0 / (4 * T0 * 2000), 0.5) - LeakyW(10 * 10 * S0 / (4 * T0 * 1000), 0.5),
                3e-3);

    // In the pumping well itself (distance = own radius) there is no term.
    TModel self(0.1);
    self.AddPumpingWell(0.1, Steps({{1e15, QUnit}}));
    self.WellData(0, WellDataCol::ScreenBottom) = 10;
    self.WellData(1, WellDataCol::ScreenBottom) = 10;
    const double rB = 0.1 / std::sqrt(T0 * ResistanceFor(0.5, 10));
    const double inWell = LeakyW(0.1 * 0.1 * S0 / (4 * T0 * 1000), rB);
    EXPECT_NEAR(Hantush.Drawdown(1000, 40, self.WellData, self.Discharge, HParams, Assumptions), inWell,
                StehfestTolerance(inWell));
}

// The storage case against high-precision inversions: the physical
// parameters are chosen to give each reference row's β and r/B at r = 10 m,
// β = (r/4)·√(S'/(c·T·S)).
TEST_F(LeakyMethodsTest, HantushStorageMatchesHighPrecisionInversion)
{
    const std::vector<TReferenceRow> rows = ReadLaplaceReference("HantushStorage");
    ASSERT_GE(rows.size(), 30u);
    Model.AddPumpingWell(10, Steps({{1e15, QUnit}}));
    for (const TReferenceRow &row : rows) {
        const double beta = row.A[0], rB = row.A[1];
        const double c = ResistanceFor(rB, 10);
        Set(SParams, 4, c);
        Set(SParams, 5, std::pow(beta * 4 / 10, 2) * c * T0 * S0);
        EXPECT_NEAR(HS(10 * row.tD), row.Value, StehfestTolerance(row.Value))
            << "β " << beta << " r/B " << rB << " tD " << row.tD;
        // The type curve takes (r/B, β) in this order.
        const double values[] = {rB, beta};
        EXPECT_NEAR(Storage.DimLessDrawdown(row.tD, values), row.Value, StehfestTolerance(row.Value));
    }
}

TEST_F(LeakyMethodsTest, StorageWithoutAquitardStorageIsHantush)
{
    Model.AddPumpingWell(10, Steps({{1e15, QUnit}}));
    Set(HParams, 4, ResistanceFor(0.3, 10));
    Set(SParams, 4, ResistanceFor(0.3, 10));
    Set(SParams, 5, 1e-26);
    for (double t : {1.0, 100.0, 1e4, 1e7})
        EXPECT_NEAR(HS(t), H(t), 1e-9) << t;
}

TEST_F(LeakyMethodsTest, DimensionlessDrawdown)
{
    for (double rB : {0.01, 0.5, 2.0})
        for (double tD : {0.3, 10.0, 1e4}) {
            const double w = LeakyW(1 / (4 * tD), rB);
            const double values[] = {rB};
            EXPECT_NEAR(Hantush.DimLessDrawdown(tD, values), w, StehfestTolerance(w)) << rB << " " << tD;
        }
    // Too few values: 0.
    EXPECT_EQ(Hantush.DimLessDrawdown(10, {}), 0);
    const double one[] = {0.5};
    EXPECT_EQ(Storage.DimLessDrawdown(10, one), 0);
}

// A NaN parameter reaches the result as NaN: these methods have no handler
// of their own and leave the failure to the caller.
TEST_F(LeakyMethodsTest, NaNParameterGivesNaN)
{
    Model.AddPumpingWell(10, Steps({{1e15, QUnit}}));
    Set(HParams, 1, std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(std::isnan(H(100)));
    // A missing rate matrix is the caller's error.
    TModel noRates;
    noRates.WellData = Model.WellData;
    EXPECT_THROW(Hantush.Drawdown(100, 20, noRates.WellData, noRates.Discharge, HParams, Assumptions), Exception);
}

} // namespace
