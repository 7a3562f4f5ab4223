/*
 * Checks the Theis method's drawdown under varying pumping rates and several wells, the image
 * wells that stand for aquifer boundaries, and the limits in which the step-drawdown functions
 * become Theis. Expected values are put together by hand from single constant-rate steps, one per
 * rate change, and compared with what Drawdown returns for the same schedule. A model pairs a well
 * table with a list of rate matrices: row 0 is not a pumping well, and the pumping well in row i +
 * 1 takes its rates from entry i of Discharge.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/status.h"
#include "solutions/theis.h"
#include "theis_fixture.h"
#include "support/allocation_counter.h"

using namespace theis_fixture;

namespace {

// The expected values are computed from these constants, but Drawdown reads its parameter list, so
// T and S must agree with what AddTheisParams fills in.
constexpr double T = 0.001, S = 1e-4, r = 10;

// Drawdown of one constant-rate step that has lasted t seconds.
double s1(double Q, double t) { return TheisStepDrawdown(T, S, r, Q, t); }

// Each row of Steps is the end time of a step and its rate; a step begins where the row before it
// ends, the first at time 0.
struct TSuperpositionCase {
    const char *Name;
    TMtx Steps;
    double Time;
    double Expected;
};

TEST(Superposition, RateStepsOfOneWell)
{
    // Each change of rate acts as a new step that starts at the change and never stops. For {100,
    // 1e-3}, {200, 3e-3} at time 150, the first rate has lasted 150 s and the increase of 2e-3 has
    // lasted 50 s, hence s1(1e-3, 150) + s1(2e-3, 50). A falling rate enters the same way with a
    // minus sign.
    const TSuperpositionCase cases[] = {
        {"recovery after a zero row", Steps({{100, 1e-3}, {200, 0}}), 150, s1(1e-3, 150) - s1(1e-3, 50)},
        {"recovery later", Steps({{100, 1e-3}, {200, 0}}), 300, s1(1e-3, 300) - s1(1e-3, 200)},
        {"last rate goes on", Steps({{100, 1e-3}}), 500, s1(1e-3, 500)},
        {"time at a step's end includes only that step", Steps({{100, 1e-3}, {200, 3e-3}}), 100, s1(1e-3, 100)},
        {"rising rate", Steps({{100, 1e-3}, {200, 3e-3}}), 150, s1(1e-3, 150) + s1(2e-3, 50)},
        {"equal rates add nothing", Steps({{100, 1e-3}, {200, 1e-3}}), 150, s1(1e-3, 150)},
        {"falling rate", Steps({{100, 3e-3}, {200, 1e-3}}), 150, s1(3e-3, 150) - s1(2e-3, 50)},
        {"leading pause", Steps({{100, 0}, {200, 1e-3}}), 150, s1(1e-3, 50)},
        {"no rows", TMtx(0, 2), 150, 0},
        // Before pumping starts there is no drawdown (W(0) would give one).
        {"time zero", Steps({{100, 1e-3}}), 0, 0},
        {"negative time", Steps({{100, 1e-3}}), -50, 0},
    };
    TTheis theis(QStringLiteral("Theis"));
    TMRVObjectlist params;
    AddTheisParams(params);
    const TMethAssumption assumptions;
    for (const auto &c : cases) {
        TModel model;
        model.AddPumpingWell(r, c.Steps);
        const double s = theis.Drawdown(c.Time, 20, model.WellData, model.Discharge, params, assumptions);
        // The tolerance is absolute because some cases expect exactly 0, where a relative one
        // would allow nothing.
        EXPECT_NEAR(s, c.Expected, 1e-12) << c.Name;
    }
}

TEST(Superposition, SumsOverPumpingWellsAndPropagatesNaN)
{
    TTheis theis(QStringLiteral("Theis"));
    TMRVObjectlist params;
    AddTheisParams(params);
    const TMethAssumption assumptions;
    TModel model;
    model.AddPumpingWell(10, Steps({{1e15, 1e-3}}));
    // This well stops at 100 s, so at 150 s it still counts with its full rate over 150 s, less
    // the same rate over the 50 s since the stop.
    model.AddPumpingWell(25, Steps({{100, 2e-3}, {200, 0}}));
    const double expected = TheisStepDrawdown(T, S, 10, 1e-3, 150) + TheisStepDrawdown(T, S, 25, 2e-3, 150) -
                            TheisStepDrawdown(T, S, 25, 2e-3, 50);
    EXPECT_NEAR(theis.Drawdown(150, 20, model.WellData, model.Discharge, params, assumptions), expected, 1e-12);
    // A NaN time has to come out as NaN and must not fall into the branch that returns 0 for times
    // up to zero.
    EXPECT_TRUE(std::isnan(theis.Drawdown(NAN, 20, model.WellData, model.Discharge, params, assumptions)));

    // A missing rate matrix is an error of the caller, not a silent 0.
    model.Discharge.Delete(1);
    // WellData still lists both pumping wells, so the second one now has no matrix to go with it.
    EXPECT_ANY_THROW(theis.Drawdown(150, 20, model.WellData, model.Discharge, params, assumptions));
}

TEST(Superposition, EvaluatesWithoutAllocation)
{
    TTheis theis(QStringLiteral("Theis"));
    TMRVObjectlist params;
    AddTheisParams(params);
    TMethAssumption assumptions;
    TModel model;
    model.AddPumpingWell(10, Steps({{100, 1e-3}, {200, 2e-3}, {1e15, 1.5e-3}}));
    model.WellData(0, WellDataCol::ScreenTop) = 12;
    model.WellData(0, WellDataCol::ScreenBottom) = 18;
    model.WellData(1, WellDataCol::ScreenBottom) = 10;
    // The counter sees an allocation.
    Allocations = 0;
    CountAllocations = true;
    // The volatile pointer keeps the compiler from removing the unused new and delete pair.
    // Without this probe, a counter that is not hooked in would also report 0 below and the test
    // would pass for nothing.
    int *volatile probe = new int(1);
    CountAllocations = false;
    delete probe;
    ASSERT_EQ(Allocations.load(), 1);

    // The first call builds the unit registry once for the process.
    Allocations = 0;
    // Counting is still off here, so this one-time set-up does not show up in the loop.
    double sum = theis.Drawdown(10, 20, model.WellData, model.Discharge, params, assumptions);
    for (const auto penetration : {wpFully, wpPartial}) {
        assumptions.SetWellPenetrating(penetration);
        Allocations = 0;
        CountAllocations = true;
        // The 99 times from 10 to 990 fall in all three rate steps, so one, two and three
        // superposed terms are all evaluated.
        for (double t = 10; t < 1000; t += 10)
            sum += theis.Drawdown(t, 20, model.WellData, model.Discharge, params, assumptions);
        // Counting stops before the check, since the test macros may allocate themselves.
        CountAllocations = false;
        EXPECT_EQ(Allocations.load(), 0) << int(penetration);
    }
    EXPECT_TRUE(std::isfinite(sum));
}

TEST(Method, CreateAndFindParamIndex)
{
    TTheis theis(QStringLiteral("Theis"));
    EXPECT_EQ(theis.Name(), QStringLiteral("Theis"));
    EXPECT_TRUE(theis.UsesWeeksCorrection());
    EXPECT_TRUE(theis.IsPredictable());
    EXPECT_EQ(theis.Assumption().AquiferType(), atConfined);
    EXPECT_EQ(theis.DimLessParams.Count(), 0);
    EXPECT_TRUE(theis.DefaultTypecurveParams.empty());

    // The method is itself a parameter list, so the same helper fills it; FindParamIndex returns
    // the position in that list.
    AddTheisParams(theis);
    EXPECT_EQ(theis.FindParamIndex(QStringLiteral("P")), 3);
    EXPECT_EQ(theis.FindParamIndex(QStringLiteral("KV/KH")), 2);
    // The short name is matched with regard to case, and an unknown or empty name gives -1.
    EXPECT_EQ(theis.FindParamIndex(QStringLiteral("p")), -1);
    EXPECT_EQ(theis.FindParamIndex(QString()), -1);

    TJacobCorrection jacob(QStringLiteral("Theis with Jacob Correction"));
    EXPECT_EQ(jacob.Assumption().AquiferType(), atUnconfined);
}

// Image wells: a barrier adds the drawdown of a well at P times the distance,
// a recharge boundary subtracts it.
TEST(ImageWell, BarrierAndRechargeBoundaries)
{
    TTheis theis(QStringLiteral("Theis"));
    TMRVObjectlist params;
    AddTheisParams(params);
    const TMethAssumption assumptions;
    const TMtx steps = Steps({{100, 1e-3}, {200, 0}});
    const double t = 150;
    // Reference without any image: one well at the given distance, with the same schedule and
    // time.
    const auto plain = [&](double distance) {
        TModel m;
        m.AddPumpingWell(distance, steps);
        return theis.Drawdown(t, 20, m.WellData, m.Discharge, params, assumptions);
    };

    // With P = 3 and r = 10 the image lies at 30. With P = 1 it coincides with the real well, so a
    // barrier doubles the drawdown and a recharge boundary cancels it to 0.
    struct {
        TAquiferExtent Extent;
        double P;
        double Expected;
    } const cases[] = {
        {aeBoundedBarrier, 3, plain(r) + plain(3 * r)},
        {aeBoundedRecharge, 3, plain(r) - plain(3 * r)},
        {aeBoundedBarrier, 1, 2 * plain(r)},
        {aeBoundedRecharge, 1, 0},
    };
    for (const auto &c : cases) {
        TModel model;
        model.AddPumpingWell(r, steps);
        // Set before the image is made, to show that the image row takes over the real well's
        // radius.
        model.WellData(1, WellDataCol::Radius) = 0.15;
        ASSERT_TRUE(theis.CreateImageWell(&model.WellData, &model.Discharge, c.Extent, c.P));
        ASSERT_EQ(model.WellData.rows(), 3);
        ASSERT_EQ(model.Discharge.Count(), 2);
        EXPECT_EQ(model.WellData(2, WellDataCol::Distance), c.P * r);
        EXPECT_EQ(model.WellData(2, WellDataCol::Radius), 0.15);
        const TMtx &image = static_cast<TMtxObject *>(model.Discharge.Items(1))->Mtx;
        EXPECT_EQ(image.col(0), steps.col(0));
        // Both branches are wrapped in TMtx because the negated and the plain column are different
        // Eigen expression types, which the conditional operator cannot combine.
        EXPECT_EQ(image.col(1), c.Extent == aeBoundedRecharge ? TMtx(-steps.col(1)) : TMtx(steps.col(1)));
        // The original entry is untouched.
        EXPECT_EQ(static_cast<TMtxObject *>(model.Discharge.Items(0))->Mtx, steps);
        // No boundary is passed here: the image takes part only as a second well in the ordinary
        // superposition.
        EXPECT_NEAR(theis.Drawdown(t, 20, model.WellData, model.Discharge, params, assumptions), c.Expected, 1e-12);
    }
}

TEST(ImageWell, RefusesAnythingButOnePumpingWell)
{
    TStatus status;
    StatusList = &status;
    TTheis theis(QStringLiteral("Theis"));
    TModel model;
    model.AddPumpingWell(10, Steps({{100, 1e-3}}));
    model.AddPumpingWell(20, Steps({{100, 1e-3}}));
    // A copy, so that a refused call can be shown to leave the well table as it was.
    const TMtx before = model.WellData;
    EXPECT_FALSE(theis.CreateImageWell(&model.WellData, &model.Discharge, aeBoundedBarrier, 3));
    EXPECT_EQ(model.WellData, before);
    EXPECT_EQ(model.Discharge.Count(), 2);
    ASSERT_EQ(status.Count(), 1);
    EXPECT_EQ(status[0], QStringLiteral("[Error] This calculation is not possible with multiple pumping wells."));

    TModel one;
    one.AddPumpingWell(10, Steps({{100, 1e-3}}));
    EXPECT_FALSE(theis.CreateImageWell(nullptr, &one.Discharge, aeBoundedBarrier, 3));
    EXPECT_FALSE(theis.CreateImageWell(&one.WellData, nullptr, aeBoundedBarrier, 3));
    // One pumping well but two rate matrices: the lists no longer match, and this is refused as
    // well.
    one.Discharge.Add(std::make_unique<TMtxObject>(Steps({{100, 1e-3}})));
    EXPECT_FALSE(theis.CreateImageWell(&one.WellData, &one.Discharge, aeBoundedBarrier, 3));
    EXPECT_EQ(one.WellData.rows(), 2);
    // status is local to this test, so the global pointer must not outlive it.
    StatusList = nullptr;
}

} // namespace

namespace {

// The step-drawdown functions reduce to Theis in their limits; this checks
// that each passes its physical arguments to the right dimensionless ones.
TEST(StepDrawdown, LimitsReduceToTheis)
{
    const double Q = 0.01, t = 3600, rw = 0.1;
    const double theis = TheisStepDrawdown(T, S, r, Q, t);
    // The functions with a casing radius are evaluated at the well itself, so their limit is Theis
    // at rw and not at r.
    const double theisAtWell = TheisStepDrawdown(T, S, rw, Q, t);
    struct {
        const char *Name;
        double Value, Expected;
    } const cases[] = {
        {"Hantush, no leakage", HantushStepDrawdown(T, S, r, Q, t, 1e12), theis},
        {"Hantush with aquitard storage, none", HantushStorageStepDrawdown(T, S, r, Q, t, 1e12, 1e-14), theis},
        {"Papadopulos, thin casing", PapadopulosStepDrawdown(T, S, rw, 1e-4, Q, t), theisAtWell},
        {"Agarwal, no skin, thin casing", AgarwalSkinStepDrawdown(T, S, rw, 1e-4, Q, t, 0), theisAtWell},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(c.Value, c.Expected, 2e-3 * c.Expected) << c.Name;
    // At time 0 the slug head must be exactly the initial 0.7, without rounding; by 600 s it must
    // have fallen.
    EXPECT_EQ(CooperSlugHead(T, S, rw, 0.05, 0, 0.7), 0.7);
    EXPECT_LT(CooperSlugHead(T, S, rw, 0.05, 600, 0.7), 0.7);
}

} // namespace
