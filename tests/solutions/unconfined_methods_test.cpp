// Water-table methods through the full model path against independent
// values: Boulton's delayed yield against high-precision inversions of its
// Laplace-domain function; Neuman's solution against high-precision
// inversions of its eigenfunction series (gen_neuman_method_reference.py) and
// against its early and late Theis limits.
#include <gtest/gtest.h>

#include <boost/math/special_functions/expint.hpp>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "leaky_unconfined_fixture.h"
#include "model/preferences.h"
#include "solutions/neuman.h"
#include "solutions/neuman_table.h"
#include "solutions/solutions_init.h"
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

    void SetUp() override { AddParams(Params, PumpingMethodIndex::Boulton); }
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

// ---------------------------------------------------------------------------
// Neuman

// Aquifer of the Neuman tests: T = 1e-3 m²/s, Sy = 0.1, b = 10 m, r = 10 m,
// so that β = (r/b)²·Kv/Kh equals Kv/Kh.
constexpr double NeumanB = 10, NeumanR = 10;

// High-precision drawdowns (18-term Gaver–Stehfest at 30 digits) for the
// screens given as depth fractions of b.
struct TNeumanReference {
    double Beta, Sigma, PumpTop, PumpBottom, ObsTop, ObsBottom, tD, Value;
};
constexpr TNeumanReference NeumanReference[] = {
    {0.1, 0.01, 0, 1, 0, 1, 0.1, 0.02242258963906333},
    {0.1, 0.01, 0, 1, 0, 1, 1.0, 0.79228005254955421},
    {0.1, 0.01, 0, 1, 0, 1, 10.0, 1.5520264051727989},
    {0.1, 0.01, 0, 1, 0, 1, 100.0, 1.8209470924302404},
    {0.1, 0.01, 0, 1, 0, 1, 10000.0, 5.4071530534520718},
    {0.1, 0.01, 0, 1, 0, 1, 1000000.0, 10.009494015577901},
    {0.5, 0.001, 0, 1, 0, 1, 0.1, 0.019340031561535082},
    {0.5, 0.001, 0, 1, 0, 1, 1.0, 0.48638321388731193},
    {0.5, 0.001, 0, 1, 0, 1, 10.0, 0.59515112601285224},
    {0.5, 0.001, 0, 1, 0, 1, 100.0, 0.66207120345577143},
    {0.5, 0.001, 0, 1, 0, 1, 10000.0, 3.1383459014610803},
    {0.5, 0.001, 0, 1, 0, 1, 1000000.0, 7.7160849628610853},
    // Pumping screen in the upper half; a piezometer at 3/4 of the depth.
    {0.1, 0.01, 0, 0.5, 0.75, 0.75, 0.1, 0.0012099928915410719},
    {0.1, 0.01, 0, 0.5, 0.75, 0.75, 1.0, 0.37600731403702802},
    {0.1, 0.01, 0, 0.5, 0.75, 0.75, 10.0, 1.0012386998518209},
    {0.1, 0.01, 0, 0.5, 0.75, 0.75, 100.0, 1.2245094146592778},
    {0.1, 0.01, 0, 0.5, 0.75, 0.75, 10000.0, 4.6233086306394802},
    {0.1, 0.01, 0, 0.5, 0.75, 0.75, 1000000.0, 9.2244162222980611},
    // The same pumping screen; an observation screen from 0.2 to 0.8.
    {0.1, 0.01, 0, 0.5, 0.2, 0.8, 0.1, 0.02439559041722661},
    {0.1, 0.01, 0, 0.5, 0.2, 0.8, 1.0, 0.73618454875305917},
    {0.1, 0.01, 0, 0.5, 0.2, 0.8, 10.0, 1.2460420531716024},
    {0.1, 0.01, 0, 0.5, 0.2, 0.8, 100.0, 1.5558075963271552},
    {0.1, 0.01, 0, 0.5, 0.2, 0.8, 10000.0, 5.3971826284420334},
    {0.1, 0.01, 0, 0.5, 0.2, 0.8, 1000000.0, 10.009395667650386},
};

bool FullyPenetrating(const TNeumanReference &c)
{
    return c.PumpTop == 0 && c.PumpBottom == 1 && c.ObsTop == 0 && c.ObsBottom == 1;
}

// Sets the global table setting for the lifetime of the object.
class TNeumanTableSetting {
public:
    explicit TNeumanTableSetting(bool on) : FOld(NeumanTable) { NeumanTable = on; }
    ~TNeumanTableSetting() { NeumanTable = FOld; }

private:
    bool FOld;
};

class NeumanMethodTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitSolutionUnits(); }

    TNeuman Neuman{QStringLiteral("Neuman")};
    TMRVObjectlist Params{true};
    TMethAssumption Assumptions;
    TModel Model;

    void SetUp() override
    {
        AddParams(Params, PumpingMethodIndex::Neuman);
        Assumptions.SetAquiferType(atUnconfined);
        Assumptions.SetAquiferIsotropy(aiAnisotropicVertical);
        Model.AddPumpingWell(NeumanR, Steps({{1e15, QUnit}}));
    }
    // Parameters, screens and assumptions of a reference case; returns the
    // time [s] of its tD = T·t/(S·r²), S = σ·Sy.
    double Prepare(const TNeumanReference &c)
    {
        Set(Params, 1, Sy0);
        Set(Params, 2, c.Beta * NeumanB * NeumanB / (NeumanR * NeumanR));
        Set(Params, 3, 1 / c.Sigma);
        Model.WellData(0, WellDataCol::ScreenTop) = c.ObsTop * NeumanB;
        Model.WellData(0, WellDataCol::ScreenBottom) = c.ObsBottom * NeumanB;
        Model.WellData(1, WellDataCol::ScreenTop) = c.PumpTop * NeumanB;
        Model.WellData(1, WellDataCol::ScreenBottom) = c.PumpBottom * NeumanB;
        Assumptions.SetWellPenetrating(FullyPenetrating(c) ? wpFully : wpPartial);
        return c.tD * c.Sigma * Sy0 * NeumanR * NeumanR / T0;
    }
    double s(double t) const
    {
        return Neuman.Drawdown(t, NeumanB, Model.WellData, Model.Discharge, Params, Assumptions);
    }
};

TEST_F(NeumanMethodTest, DirectSolutionMatchesHighPrecisionValues)
{
    const TNeumanTableSetting off(false);
    for (const TNeumanReference &c : NeumanReference) {
        const double t = Prepare(c);
        EXPECT_NEAR(s(t), c.Value, StehfestTolerance(c.Value))
            << "β " << c.Beta << " σ " << c.Sigma << " pump " << c.PumpBottom << " obs " << c.ObsTop << "-"
            << c.ObsBottom << " tD " << c.tD;
    }
}

TEST_F(NeumanMethodTest, TableMatchesHighPrecisionValues)
{
    const TNeumanTableSetting on(true);
    for (const TNeumanReference &c : NeumanReference) {
        const double t = Prepare(c);
        EXPECT_NEAR(s(t), c.Value, 0.025 * c.Value + 3e-3)
            << "β " << c.Beta << " σ " << c.Sigma << " pump " << c.PumpBottom << " obs " << c.ObsTop << "-"
            << c.ObsBottom << " tD " << c.tD;
    }
}

// The type curve takes heights above the base for the observation interval
// (ZD1 bottom, ZD2 top) and depths for the pumping screen (DD top, LD bottom).
TEST_F(NeumanMethodTest, TypeCurveMatchesHighPrecisionValues)
{
    for (bool table : {false, true}) {
        const TNeumanTableSetting setting(table);
        for (const TNeumanReference &c : NeumanReference) {
            const double values[] = {1e9, c.Beta, c.Sigma, 1 - c.ObsBottom, 1 - c.ObsTop, c.PumpTop, c.PumpBottom};
            const double tol = table && FullyPenetrating(c) ? 0.025 * c.Value + 3e-3 : StehfestTolerance(c.Value);
            EXPECT_NEAR(Neuman.DimLessDrawdown(c.tD, values), c.Value, tol)
                << "table " << table << " β " << c.Beta << " σ " << c.Sigma << " tD " << c.tD;
        }
    }
    const double six[] = {1e9, 0.1, 0.01, 0, 1, 0};
    EXPECT_EQ(Neuman.DimLessDrawdown(10, six), 0);
}

// Early on the water table has not yet moved and the drawdown is Theis's with
// the elastic storage S (the shortfall shrinks like √(β·tD)); late it is
// Theis's with S + Sy.
TEST_F(NeumanMethodTest, EarlyAndLateTheisLimits)
{
    for (bool table : {false, true}) {
        const TNeumanTableSetting setting(table);
        const TNeumanReference early{1e-5, 0.001, 0, 1, 0, 1, 0, 0};
        for (double tD : {0.5, 2.0}) {
            TNeumanReference c = early;
            c.tD = tD;
            const double theis = boost::math::expint(1, 1 / (4 * tD));
            EXPECT_NEAR(s(Prepare(c)), theis, 0.01 * theis) << "table " << table << " tD " << tD;
        }
        const TNeumanReference late{0.1, 0.01, 0, 1, 0, 1, 0, 0};
        for (double tD : {1e7, 1e8}) {
            TNeumanReference c = late;
            c.tD = tD;
            const double theis = boost::math::expint(1, (1 + 1 / c.Sigma) / (4 * tD));
            EXPECT_NEAR(s(Prepare(c)), theis, StehfestTolerance(theis)) << "table " << table << " tD " << tD;
        }
    }
}

// The table serves fully penetrating wells only, and only when the setting
// allows it: it gives other figures than the direct solution, so the choice
// shows in the result.
TEST_F(NeumanMethodTest, TableOrDirectChoice)
{
    const TNeumanReference full{0.1, 0.01, 0, 1, 0, 1, 10, 0};
    const double t = Prepare(full);
    double withTable, direct;
    {
        const TNeumanTableSetting on(true);
        withTable = s(t);
        // Partial-penetration assumptions with both screens over the whole
        // thickness take the table as well.
        Assumptions.SetWellPenetrating(wpPartial);
        EXPECT_EQ(s(t), withTable);
        Assumptions.SetWellPenetrating(wpFully);
    }
    {
        const TNeumanTableSetting off(false);
        direct = s(t);
    }
    EXPECT_GT(std::fabs(withTable - direct), 1e-3);
    EXPECT_EQ(withTable, NeumanStepDrawdown(T0, Sy0, NeumanR, QUnit, t, 1e9, full.Sigma, full.Beta, NeumanB, 0, 0, 0,
                                            0, 0, 0));

    // A partially penetrating observation screen: the direct solution
    // whatever the setting.
    const TNeumanReference screen{0.1, 0.01, 0, 1, 0.2, 0.8, 10, 0};
    const double ts = Prepare(screen);
    double partialOn, partialOff;
    {
        const TNeumanTableSetting on(true);
        partialOn = s(ts);
    }
    {
        const TNeumanTableSetting off(false);
        partialOff = s(ts);
    }
    EXPECT_EQ(partialOn, partialOff);

    // The type curve: the table only for γ ≥ 1e9 and the full-penetration
    // geometry; changing any one geometry value leaves it.
    const TNeumanTableSetting on(true);
    const double base[] = {1e9, 0.1, 0.01, 0, 1, 0, 1};
    EXPECT_EQ(Neuman.DimLessDrawdown(10, base), NeumanTableInstance().Interpolate(40, 0.1, 100));
    for (int i = 0; i < 7; ++i) {
        if (i == 1 || i == 2)
            continue;
        double v[7];
        std::copy(std::begin(base), std::end(base), v);
        v[i] = i == 0 ? 1e8 : (i == 3 || i == 5 ? 0.1 : 0.9);
        EXPECT_EQ(Neuman.DimLessDrawdown(10, v), NeumanDimlessDrawdown(10, v[0], v[1], v[2], v[3], v[4], v[5], v[6]))
            << i;
    }
}

// Kv/Kh enters β only under vertical anisotropy; isotropic means 1.
TEST_F(NeumanMethodTest, IsotropicAquiferTakesUnitAnisotropy)
{
    const TNeumanTableSetting off(false);
    TNeumanReference c{1, 0.01, 0, 1, 0, 1, 30, 0};
    const double t = Prepare(c);
    const double unit = s(t);
    Set(Params, 2, 0.1);
    EXPECT_NE(s(t), unit);
    Assumptions.SetAquiferIsotropy(aiIsotropic);
    EXPECT_EQ(s(t), unit);
}

// Two wells at 10 m, the first pausing after 0.9·t, the second pumping twice
// the rate on: at t the steps stand at tD 100 (both wells) and tD 10 (the
// pause), whose values are reference rows.
TEST_F(NeumanMethodTest, SuperposesWellsAndSteps)
{
    const TNeumanTableSetting off(false);
    const double t = Prepare({0.1, 0.01, 0, 1, 0, 1, 100, 0});
    TModel m;
    m.AddPumpingWell(NeumanR, Steps({{0.9 * t, QUnit}, {1e15, 0}}));
    m.AddPumpingWell(NeumanR, Steps({{1e15, 2 * QUnit}}));
    const double s100 = 1.8209470924302404, s10 = 1.5520264051727989;
    EXPECT_NEAR(Neuman.Drawdown(t, NeumanB, m.WellData, m.Discharge, Params, Assumptions), 3 * s100 - s10,
                3 * StehfestTolerance(s100) + StehfestTolerance(s10));
}

} // namespace
