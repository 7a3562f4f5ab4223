// Double porosity and Moench's fracture flow through the model path, checked
// against high-precision inversions of their Laplace-domain functions
// (tests/data/laplace_reference.csv).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "method_reference_fixture.h"
#include "solutions/fracture_methods.h"

using namespace method_reference;

namespace {

constexpr double Q = 0.01;  // m³/s
constexpr double T = 1e-3;  // m²/s
constexpr double S = 1e-4;
// This is 0.01/(4π·0.001) ≈ 0.796 m. Dividing a model drawdown by it gives the dimensionless
// drawdown, which is the form the reference rows and DimLessDrawdown use.
constexpr double Scale = Q / (4 * std::numbers::pi * T);

// An observation well (row 0, own radius 0.05 m) and one pumping well (row 1)
// of radius rw at distance r, pumping at a constant rate.
struct TFractureModel {
    // Row 0 is the observation well and has no rate, so the rate matrix at index k of Discharge
    // belongs to row k + 1 here. A test that adds or removes a pumping row has to change both
    // containers, unless the mismatch is what it checks.
    TMtx WellData = TMtx::Zero(2, WellDataCol::Count);
    TMRVObjectlist Discharge{true};
    TMRVObjectlist Params{true};
    TMethAssumption Assumptions;

    TFractureModel(double r, double rw)
    {
        WellData(0, WellDataCol::Distance) = 0.05;
        WellData(0, WellDataCol::Radius) = 0.05; // not the pumping well's radius
        WellData(1, WellDataCol::Distance) = r;
        WellData(1, WellDataCol::Radius) = rw;
        // Both screens end at 20, the same value that s() hands to Drawdown as its second
        // argument. The columns not set here stay at 0.
        for (int k = 0; k < 2; ++k)
            WellData(k, WellDataCol::ScreenBottom) = 20;
        Discharge.Add(std::make_unique<TMtxObject>(ConstantRate(Q)));
        AddParam(Params, "Transmissivity", "T", T, 1e-12, 10, Units::m2_s);
        AddParam(Params, "Storage coefficient", "S", S, 1e-30, 0.5);
    }
    void AddDoublePorosityParams(double sigma, double lambda)
    {
        AddParam(Params, "Sigma", "σ", sigma, 1, 100000);
        AddParam(Params, "Lambda", "λ", lambda, 1e-15, 10);
    }
    void AddMoenchParams(double sigma, double gamma, double SF)
    {
        AddParam(Params, "Sigma", "σ", sigma, 1, 100000);
        AddParam(Params, "Gamma", "γ", gamma, 1e-15, 10);
        // The catalogue's lower bound is 1e-7; 0 is allowed here so that the
        // reference curves without skin can be reached.
        AddParam(Params, "SF", "SF", SF, 0, 1000);
    }
    // The extra well is nearer (3 m) and pumps ten times as much, so a method that added its
    // contribution would give a clearly different drawdown. The row and its rate matrix are added
    // together.
    void AddSecondWell()
    {
        WellData.conservativeResize(3, Eigen::NoChange);
        WellData.row(2) = WellData.row(1);
        WellData(2, WellDataCol::Distance) = 3;
        Discharge.Add(std::make_unique<TMtxObject>(ConstantRate(10 * Q)));
    }
    // Reads the containers as they are at the moment of the call, so a test may change parameters,
    // rows or assumptions between two calls on the same model.
    double s(const TMethod &m, double t) const { return m.Drawdown(t, 20, WellData, Discharge, Params, Assumptions); }
};

// Ties the name of a reference curve in the CSV file to the two settings that make the Moench
// method compute that curve.
struct TVariant {
    const char *Routine;
    TFlowState State;
    TBlockGeometry Geometry;
};
// MoenchVariantsAreFourDistinctCurves collects its results in this order and uses the same index
// to name the curves in a failure message.
constexpr TVariant Variants[] = {
    {"MoenchSlabTransient", fsTransient, bgSlab},
    {"MoenchSphereTransient", fsTransient, bgSphere},
    {"MoenchSlabSteady", fsSteady, bgSlab},
    {"MoenchSphereSteady", fsSteady, bgSphere},
};

// Google Test builds a new fixture object for each test, so the flow state and geometry that one
// test leaves in Moench do not reach the next one.
class FractureMethods : public ::testing::Test {
protected:
    TDoublePorosity DoublePorosity{QStringLiteral("Double Porosity")};
    TMoenchDoublePorosity Moench{QStringLiteral("Moench Fracture Flow")};
};

TEST_F(FractureMethods, ConstructorsSetFlagsAndTypeCurveParameters)
{
    EXPECT_FALSE(DoublePorosity.UsesWeeksCorrection());
    EXPECT_TRUE(DoublePorosity.IsPredictable());
    EXPECT_FALSE(Moench.UsesWeeksCorrection());
    EXPECT_TRUE(Moench.IsPredictable());
    EXPECT_EQ(Moench.BlockGeometry(), bgSlab);
    EXPECT_EQ(Moench.FlowState(), fsTransient);

    // The order matters as well as the names: DimLessDrawdown takes its values by position, so
    // this is also the order of the vectors passed to it in the tests below.
    struct {
        const TMethod *Method;
        std::vector<std::pair<QString, double>> Expected;
    } const cases[] = {
        {&DoublePorosity, {{QStringLiteral("σ"), 100}, {QStringLiteral("Λ"), 1}}},
        {&Moench, {{QStringLiteral("σ"), 100}, {QStringLiteral("γ"), 1}, {QStringLiteral("SF"), 1},
                   {QStringLiteral("RD"), 1}}},
    };
    for (const auto &c : cases) {
        // Has to be an ASSERT, because the loop indexes Expected with the method's own count and
        // would run past its end if the method had more parameters.
        ASSERT_EQ(c.Method->DimLessParams.Count(), static_cast<int>(c.Expected.size()));
        for (int i = 0; i < c.Method->DimLessParams.Count(); ++i) {
            const auto *p = c.Method->DimLessParams.ItemAs<TDimLessParam>(i);
            EXPECT_EQ(p->Name(), c.Expected[i].first);
            EXPECT_EQ(p->Value(), c.Expected[i].second);
            EXPECT_FALSE(p->Description().isEmpty());
        }
        EXPECT_TRUE(c.Method->DefaultTypecurveParams.empty());
    }
    EXPECT_EQ(Moench.DimLessParams.ItemAs<TDimLessParam>(3)->Description(),
              QStringLiteral("Dimensionless Distance r/rw (>=1)"));
}

TEST_F(FractureMethods, DoublePorosityMatchesHighPrecisionInversion)
{
    const auto rows = LaplaceReference("DoublePorosity");
    // Without this guard a missing or empty reference set would let the loop below run zero times
    // and the test pass.
    ASSERT_GE(rows.size(), 20u);
    const double r = 10;
    for (const auto &row : rows) {
        // The reference value sits in column 5 for both methods; columns 3 and 4 are not used by
        // this one. Each row is checked twice, once through the type curve and once through the
        // model path.
        const double tD = row[0], sigma = row[1], lambda = row[2], ref = row[5];
        EXPECT_NEAR(DoublePorosity.DimLessDrawdown(tD, std::vector<double>{sigma, lambda}), ref,
                    DrawdownTolerance(ref));
        // With r = 10 m the time for tD = 1 is 1·1e-4·100/1e-3 = 10 s. The well radius of 0.1 m
        // does not enter that conversion.
        TFractureModel m(r, 0.1);
        m.AddDoublePorosityParams(sigma, lambda);
        // tD = T·t/(S·r²) with r the distance of the pumping well.
        EXPECT_NEAR(m.s(DoublePorosity, tD * S * r * r / T) / Scale, ref, DrawdownTolerance(ref))
            << "tD " << tD << " σ " << sigma << " λ " << lambda;
    }
}

TEST_F(FractureMethods, MoenchMatchesHighPrecisionInversion)
{
    const double rw = 0.1;
    for (const TVariant &v : Variants) {
        const auto rows = LaplaceReference(v.Routine);
        ASSERT_GE(rows.size(), 20u) << v.Routine;
        // The variant is state of the method object and not an argument, so both setters must run
        // before the type curve and the model are evaluated.
        Moench.SetFlowState(v.State);
        Moench.SetBlockGeometry(v.Geometry);
        for (const auto &row : rows) {
            // tD relative to r_w; the type curve's TD is relative to r.
            const double tD = row[0], rD = row[1], sigma = row[2], gamma = row[3], SF = row[4], ref = row[5];
            // Dividing by rD² changes the reference length from r_w to r. For rD = 10 and tD =
            // 1000 the type curve is asked for 1000/100 = 10.
            EXPECT_NEAR(Moench.DimLessDrawdown(tD / (rD * rD), std::vector<double>{sigma, gamma, SF, rD}), ref,
                        DrawdownTolerance(ref))
                << v.Routine << " tD " << tD << " rD " << rD;
            // The distance is built as rD·rw, so that the ratio r/rw in the model is the rD of the
            // reference row.
            TFractureModel m(rD * rw, rw);
            m.AddMoenchParams(sigma, gamma, SF);
            EXPECT_NEAR(m.s(Moench, tD * S * rw * rw / T) / Scale, ref, DrawdownTolerance(ref))
                << v.Routine << " tD " << tD << " rD " << rD;
        }
    }
}

TEST_F(FractureMethods, MoenchVariantsAreFourDistinctCurves)
{
    const double rw = 0.1;
    TFractureModel m(10 * rw, rw);
    m.AddMoenchParams(100, 0.1, 1);
    // In seconds this is 1000·1e-4·0.01/1e-3 = 1 s.
    const double t = 1000 * S * rw * rw / T; // tD = 1000
    std::vector<double> s;
    for (const TVariant &v : Variants) {
        Moench.SetFlowState(v.State);
        Moench.SetBlockGeometry(v.Geometry);
        s.push_back(m.s(Moench, t) / Scale);
    }
    // Compares each pair once, six pairs for four curves. A setter without effect would make two
    // of them coincide and fail here.
    for (size_t i = 0; i < s.size(); ++i)
        for (size_t j = i + 1; j < s.size(); ++j)
            EXPECT_GT(std::fabs(s[i] - s[j]), 0.05) << Variants[i].Routine << " / " << Variants[j].Routine;
}

// At r = r_w the ratio RD is 1, so the time based on r and the one based on r_w are the same and
// no rD² appears. Two paths through the same method are compared, not a method with a reference,
// which is why the tolerance can be as tight as 1e-9.
TEST_F(FractureMethods, MoenchTypeCurveAtTheWellEqualsTheDrawdownThere)
{
    const double rw = 0.1;
    TFractureModel m(rw, rw);
    m.AddMoenchParams(10, 0.5, 2);
    for (const TVariant &v : Variants) {
        Moench.SetFlowState(v.State);
        Moench.SetBlockGeometry(v.Geometry);
        for (double tD : {3.0, 100.0, 1e5}) {
            const double dimless = Moench.DimLessDrawdown(tD, std::vector<double>{10, 0.5, 2, 1});
            EXPECT_NEAR(m.s(Moench, tD * S * rw * rw / T) / Scale, dimless, 1e-9 * dimless)
                << v.Routine << " " << tD;
        }
    }
}

TEST_F(FractureMethods, PartialPenetrationAndFurtherWellsAreIgnored)
{
    TFractureModel dp(10, 0.1), dp2(10, 0.1);
    dp.AddDoublePorosityParams(100, 1e-4);
    dp2.AddDoublePorosityParams(100, 1e-4);
    dp2.AddSecondWell();
    TFractureModel mo(1, 0.1), mo2(1, 0.1);
    mo.AddMoenchParams(100, 0.1, 1);
    mo2.AddMoenchParams(100, 0.1, 1);
    mo2.AddSecondWell();
    for (double t : {1.0, 100.0, 1e4}) {
        // Makes sure the drawdowns are positive first; otherwise the exact comparisons below could
        // be met by two zeros.
        ASSERT_GT(dp.s(DoublePorosity, t), 0);
        ASSERT_GT(mo.s(Moench, t), 0);
        EXPECT_EQ(dp2.s(DoublePorosity, t), dp.s(DoublePorosity, t));
        EXPECT_EQ(mo2.s(Moench, t), mo.s(Moench, t));
    }
    // The two models are reused with a changed assumption. They gave positive drawdowns at these
    // same times above, so the exact zeros come from the penetration setting alone.
    for (TWellPenetrating wp : {wpPartial, wpPiezo}) {
        dp.Assumptions.SetWellPenetrating(wp);
        mo.Assumptions.SetWellPenetrating(wp);
        for (double t : {1.0, 100.0, 1e4}) {
            EXPECT_EQ(dp.s(DoublePorosity, t), 0);
            EXPECT_EQ(mo.s(Moench, t), 0);
        }
    }
}

TEST_F(FractureMethods, FailuresGiveZero)
{
    {
        TFractureModel m(10, 0.1); // σ and λ missing
        EXPECT_EQ(m.s(DoublePorosity, 100), 0);
        m.AddDoublePorosityParams(100, 1e-4);
        EXPECT_EQ(m.s(Moench, 100), 0); // SF missing
    }
    {
        TFractureModel m(10, 0.1); // no pumping well
        m.AddMoenchParams(100, 0.1, 1);
        // Keeps just the observation row. The rates are cleared too, so rows and rates still
        // match; the next block covers the mismatch.
        m.WellData.conservativeResize(1, Eigen::NoChange);
        m.Discharge.Clear();
        EXPECT_EQ(m.s(DoublePorosity, 100), 0);
        EXPECT_EQ(m.s(Moench, 100), 0);
    }
    {
        TFractureModel m(10, 0.1); // a pumping row without its rate matrix
        m.AddMoenchParams(100, 0.1, 1);
        m.Discharge.Clear();
        EXPECT_EQ(m.s(DoublePorosity, 100), 0);
        EXPECT_EQ(m.s(Moench, 100), 0);
    }
    {
        TFractureModel m(10, 0); // a radius of 0: the solution has no finite value
        m.AddMoenchParams(100, 0.1, 1);
        EXPECT_EQ(m.s(Moench, 100), 0);
    }
    // Too few type-curve values give 0 instead of a read past the end: one value where two are
    // needed, and three where RD is the missing fourth.
    EXPECT_EQ(DoublePorosity.DimLessDrawdown(10, std::vector<double>{100}), 0);
    EXPECT_EQ(Moench.DimLessDrawdown(10, std::vector<double>{100, 0.1, 1}), 0);
}

} // namespace
