#include <gtest/gtest.h>

#include <boost/math/special_functions/expint.hpp>
#include <cmath>
#include <numbers>

#include "solutions/theis.h"
#include "theis_fixture.h"
#include "support/reference_wells.h"

using namespace theis_fixture;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();


class TheisTest : public ::testing::Test {
protected:
    TTheis Theis{QStringLiteral("Theis")};
    TJacobCorrection Jacob{QStringLiteral("Theis with Jacob Correction")};
    TMRVObjectlist Params;
    TMethAssumption Assumptions;
    TModel Model;

    void SetUp() override
    {
        AddTheisParams(Params);
        Model.AddPumpingWell(10, Steps({{1e15, 0.01}}));
    }
    double Theis_s(double t, double b = 20) const
    {
        return Theis.Drawdown(t, b, Model.WellData, Model.Discharge, Params, Assumptions);
    }
    double Jacob_s(double t, double b) const
    {
        return Jacob.Drawdown(t, b, Model.WellData, Model.Discharge, Params, Assumptions);
    }
};

TEST_F(TheisTest, ReferenceDrawdown)
{
    EXPECT_NEAR(ReferenceTheis(0.01, 0.001, 1e-4, 10, 1000), 4.3105105577457355, 1e-12); // mpmath
    EXPECT_NEAR(Theis_s(1000), 4.3105105577457355, 5e-6);
    // Over a range of u the drawdown follows E1 to the accuracy of the
    // approximation of W.
    for (double t : {2.0, 10.0, 100.0, 1e4, 1e6})
        EXPECT_NEAR(Theis_s(t), ReferenceTheis(0.01, 0.001, 1e-4, 10, t), 5e-6) << t;
    // Beyond u = 10 the well function is the constant 1e-8: tiny but not 0.
    const double late = Theis_s(2.0);
    EXPECT_GT(Theis_s(0.2), 0);
    EXPECT_LT(Theis_s(0.2), late);
}

TEST_F(TheisTest, TransmissivityIsConvertedFromItsUnit)
{
    TMRVObjectlist perDay;
    AddTheisParams(perDay, 86.4, Units::m2_d);
    EXPECT_NEAR(Theis.Drawdown(1000, 20, Model.WellData, Model.Discharge, perDay, Assumptions), Theis_s(1000), 1e-12);
}

TEST_F(TheisTest, JacobCorrection)
{
    EXPECT_NEAR(Jacob_s(1000, 20), 20 - std::sqrt(400 - 40 * 4.3105105577457355), 5e-6);
    EXPECT_NEAR(Jacob_s(1000, 20), 4.9143, 5e-5);
    EXPECT_NEAR(JacobCorrectedDrawdown(20, 4.9143), 4.3105, 5e-5);
    // The two directions are inverse to each other.
    EXPECT_NEAR(JacobCorrectedDrawdown(20, Jacob_s(1000, 20)), Theis_s(1000), 1e-12);

    for (double b : {NaN, 0.0, -5.0})
        for (double t : {10.0, 1000.0})
            EXPECT_EQ(Jacob_s(t, b), 0) << b << " " << t;

    // With s just above b/2 the correction has no real value: not a number,
    // never a silent figure. At exactly b/2 it is b.
    EXPECT_TRUE(std::isnan(Jacob_s(1000, 8.6)));
    const double s = Theis_s(1000);
    EXPECT_NEAR(Jacob_s(1000, 2 * s), 2 * s, 1e-12);
}

TEST_F(TheisTest, DimensionlessDrawdown)
{
    EXPECT_NEAR(Theis.DimLessDrawdown(1, {}), boost::math::expint(1, 0.25), 1e-3);
    EXPECT_NEAR(Theis.DimLessDrawdown(100, {}), boost::math::expint(1, 0.0025), 1e-3);
}

TEST_F(TheisTest, UpdateMethParamsFollowsTheAssumptions)
{
    struct {
        TAquiferExtent Extent;
        TAquiferIsotropy Isotropy;
        bool KvKhVisible, PVisible;
    } const cases[] = {
        {aeBoundedBarrier, aiIsotropic, false, true},
        {aeBoundedRecharge, aiAnisotropicVertical, true, true},
        {aeInfinite, aiAnisotropicVertical, true, false},
        {aeInfinite, aiIsotropic, false, false},
    };
    for (const auto &c : cases) {
        MethodParamAt(Params, 1).SetVisible(false);
        Assumptions.SetAquiferExtent(c.Extent);
        Assumptions.SetAquiferIsotropy(c.Isotropy);
        Theis.UpdateMethParams(Params, Assumptions);
        EXPECT_TRUE(MethodParamAt(Params, 0).Visible());
        EXPECT_TRUE(MethodParamAt(Params, 1).Visible());
        EXPECT_EQ(MethodParamAt(Params, 2).Visible(), c.KvKhVisible);
        EXPECT_EQ(MethodParamAt(Params, 3).Visible(), c.PVisible);
    }
}

// Partially penetrating wells: the pumping screen from 0 to 10 m, b = 20 m,
// Kv/Kh = 0.1, r = 10 m, so a = 0.5·√0.1. Expected Hantush terms from the
// series summed to convergence in high precision.
TEST_F(TheisTest, PartialPenetration)
{
    Model.WellData(1, WellDataCol::ScreenTop) = 0;
    Model.WellData(1, WellDataCol::ScreenBottom) = 10;
    Assumptions.SetWellPenetrating(wpPartial);
    Assumptions.SetAquiferIsotropy(aiAnisotropicVertical);
    const double scale = 0.01 / (4 * std::numbers::pi * 0.001);
    const double full = ReferenceTheis(0.01, 0.001, 1e-4, 10, 1000);

    // Observation screen from 12 to 18 m.
    Model.WellData(0, WellDataCol::ScreenTop) = 12;
    Model.WellData(0, WellDataCol::ScreenBottom) = 18;
    EXPECT_NEAR(Theis_s(1000), full + scale * -1.6968919526758596, 1e-4);
    // A piezometer at 12 m.
    Model.WellData(0, WellDataCol::ScreenBottom) = 12;
    EXPECT_NEAR(Theis_s(1000), full + scale * -0.91895456007568128, 1e-4);
    // The term is scaled by the rate and carries the sign of the step: after
    // the pump stops the drawdown goes back towards 0, term included.
    TModel stopped;
    stopped.AddPumpingWell(10, Steps({{1000, 0.01}, {2000, 0}}));
    stopped.WellData = Model.WellData;
    const double afterStop = Theis.Drawdown(1500, 20, stopped.WellData, stopped.Discharge, Params, Assumptions);
    EXPECT_NEAR(afterStop, ReferenceTheis(0.01, 0.001, 1e-4, 10, 1500) - ReferenceTheis(0.01, 0.001, 1e-4, 10, 500), 1e-5);

    // Drawdown in the pumping well itself (distance equal to the observation
    // well's own radius) takes no term.
    TModel self(0.1);
    self.AddPumpingWell(0.1, Steps({{1e15, 0.01}}));
    self.WellData(0, WellDataCol::ScreenTop) = 0;
    self.WellData(0, WellDataCol::ScreenBottom) = 10;
    self.WellData(1, WellDataCol::ScreenBottom) = 10;
    EXPECT_NEAR(Theis.Drawdown(1000, 20, self.WellData, self.Discharge, Params, Assumptions),
                ReferenceTheis(0.01, 0.001, 1e-4, 0.1, 1000), 1e-5);

    // Isotropic: Kv/Kh = 1 whatever the parameter holds; b = 40 m, a = 0.25.
    Assumptions.SetAquiferIsotropy(aiIsotropic);
    Model.WellData(0, WellDataCol::ScreenTop) = 5;
    Model.WellData(0, WellDataCol::ScreenBottom) = 25;
    Model.WellData(1, WellDataCol::ScreenTop) = 10;
    Model.WellData(1, WellDataCol::ScreenBottom) = 30;
    EXPECT_NEAR(Theis.Drawdown(1000, 40, Model.WellData, Model.Discharge, Params, Assumptions),
                full + scale * 0.22302713462157145, 1e-5);
}

} // namespace
