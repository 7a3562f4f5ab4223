// Manual curve matching: a drag of the points by x1/x0 and y1/y0 in the
// dimensionless view changes S and T, on the first data set for the
// multi-layer method, and a step without finite positive factors changes
// nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analysis/curve_matching.h"
#include "pumptest_fixture.h"
#include "solutions/hemker_solution.h"
#include "solutions/multilayer_methods.h"

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

class CurveMatchingTest : public PumptestFixture {
protected:
    void SetUp() override
    {
        MakeTest(100, 10, PumpingMethodIndex::Theis);
        AL = AddPiezometer("H1", 10, {{1, 0.1}, {10, 0.3}});
        A->SetActiveList(AL);
        for (int i : {0, 1}) {
            Param(AL, i).SetMinValue(1e-12);
            Param(AL, i).SetMaxValue(1e6);
        }
        Param(AL, 0).SetValue(1e-3);
        Param(AL, 1).SetValue(1e-4);
    }
    TAnalysisDatalist *AL = nullptr;
};

TEST_F(CurveMatchingTest, AHorizontalDragChangesSAndAVerticalOneTAndS)
{
    struct Case {
        TDblPoint From, To;
        double T, S;
    } cases[] = {
        {{10, 1}, {20, 1}, 1e-3, 5e-5},  // points moved right: S halves
        {{10, 1}, {10, 2}, 2e-3, 2e-4},  // points moved up: T and S double
        {{10, 1}, {5, 4}, 4e-3, 8e-4},   // both: S·2·4, T·4
        {{10, 1}, {10, 1}, 1e-3, 1e-4},  // no move
        {{-2, -1}, {-4, -3}, 3e-3, 1.5e-4}, // same signs on linear axes
    };
    for (const Case &c : cases) {
        Param(AL, 0).SetValue(1e-3);
        Param(AL, 1).SetValue(1e-4);
        EXPECT_TRUE(MatchCurveStep(*A, c.From, c.To));
        EXPECT_NEAR(Param(AL, 0).Value(), c.T, 1e-12 * c.T) << c.To.X << " " << c.To.Y;
        EXPECT_NEAR(Param(AL, 1).Value(), c.S, 1e-12 * c.S) << c.To.X << " " << c.To.Y;
    }
}

TEST_F(CurveMatchingTest, AStepWithoutFinitePositiveFactorsChangesNothing)
{
    const TDblPoint steps[][2] = {
        {{10, 1}, {0, 1}},   // to x = 0
        {{0, 1}, {10, 1}},   // from x = 0
        {{10, 1}, {10, 0}},  // to y = 0
        {{10, 0}, {10, 1}},  // from y = 0
        {{10, 1}, {-10, 1}}, // across x = 0
        {{10, 1}, {10, -1}}, // across y = 0
        {{10, 1}, {NaN, 1}},
        {{Inf, 1}, {10, 1}},
    };
    for (const auto &step : steps) {
        EXPECT_FALSE(MatchCurveStep(*A, step[0], step[1])) << step[0].X << " " << step[0].Y;
        EXPECT_EQ(Param(AL, 0).Value(), 1e-3);
        EXPECT_EQ(Param(AL, 1).Value(), 1e-4);
    }
}

TEST_F(CurveMatchingTest, ValuesStayInTheirRangeAndNoDataSetNoChange)
{
    Param(AL, 1).SetMaxValue(1.5e-4);
    EXPECT_TRUE(MatchCurveStep(*A, {10, 1}, {10, 2}));
    // S is clamped, T still follows the vertical move.
    EXPECT_DOUBLE_EQ(Param(AL, 1).Value(), 1.5e-4);
    EXPECT_DOUBLE_EQ(Param(AL, 0).Value(), 2e-3);

    A->SetActiveList(nullptr);
    EXPECT_FALSE(MatchCurveStep(*A, {10, 1}, {20, 1}));
    EXPECT_EQ(MatchingDatalist(*A), nullptr);
}

TEST_F(CurveMatchingTest, TheMultiLayerMethodMovesThePumpedAquiferOfTheFirstDataSet)
{
    TAnalysisDatalist *second = AddPiezometer("H2", 20, {{1, 0.05}, {10, 0.2}});
    A->ChangeMethod(PumpingMethod(PumpingMethodIndex::Hemker));
    ASSERT_EQ(A->Count(), 2);
    TAnalysisDatalist *first = A->Datalist(0);
    second = A->Datalist(1);
    A->SetActiveList(second);
    const int k = dynamic_cast<THemker *>(A->Method())->ReadModel(
        [](const THemkerSolution &hs) { return hs.GetParamIndexOfTransPumped(); });
    ASSERT_GE(k, 0);
    ASSERT_LT(k + 1, first->ParamCount());
    ASSERT_EQ(MatchingDatalist(*A), first);
    const double T = first->Param(k)->Value(), S = first->Param(k + 1)->Value();
    const double T2 = second->Param(k)->Value(), S2 = second->Param(k + 1)->Value();
    EXPECT_TRUE(MatchCurveStep(*A, {10, 1}, {10, 2}));
    EXPECT_NEAR(first->Param(k)->Value(), 2 * T, 1e-12 * T);
    EXPECT_NEAR(first->Param(k + 1)->Value(), 2 * S, 1e-12 * S);
    EXPECT_EQ(second->Param(k)->Value(), T2);
    EXPECT_EQ(second->Param(k + 1)->Value(), S2);
}

} // namespace
