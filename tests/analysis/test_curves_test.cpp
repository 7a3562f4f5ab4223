// Curves from a test's model: the model drawdown over a data set's times,
// the pairs of observed and calculated drawdown, the cached dimensionless
// type curves and the scatter diagram.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/curve_caches.h"
#include "canvas/recording_canvas.h"
#include "chart/vx_chart.h"
#include "pumptest_fixture.h"
#include "solutions/theis.h"
#include "support/reference_wells.h"

namespace {

constexpr double SecondsPerDay = 86400;

// Theis whose dimensionless drawdown counts its calls.
class TCountingTheis : public TTheis {
public:
    TCountingTheis() : TTheis(QStringLiteral("Counting")) {}
    double DimLessDrawdown(double TD, std::span<const double> Params) const override
    {
        ++Calls;
        return TTheis::DimLessDrawdown(TD, Params);
    }
    mutable int Calls = 0;
};

class TestCurvesTest : public PumptestFixture {
protected:
    void SetUp() override
    {
        MakeTest(800, 7, PumpingMethodIndex::Theis);
        AL = AddPiezometer("H30", 30, {{10, 0.5}, {20, 0.6}});
        Param(AL, 0).SetValue(500);
        Param(AL, 1).SetValue(1e-4);
    }

    // Reference drawdown [m] at t minutes.
    static double Theis(double tMinutes)
    {
        return ReferenceTheis(800 / SecondsPerDay, 500 / SecondsPerDay, 1e-4, 30, tMinutes * 60);
    }

    TAnalysisDatalist *AL = nullptr;
};

TEST_F(TestCurvesTest, ModelDrawdownOverTheDataSetsTimes)
{
    TMtx curve;
    ASSERT_TRUE(Test->GetTypeCurveDrawdown(A, AL, &curve, true, false));
    ASSERT_EQ(curve.rows(), 6);
    ASSERT_EQ(curve.cols(), 3);
    const double times[] = {10, 12, 14, 16, 18, 20};
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(curve(i, 0), times[i]);
        EXPECT_NEAR(curve(i, 1), Theis(times[i]), 1e-6 * Theis(times[i]));
    }
    // The derivative of the inner rows by the three-point rule: s rises with t.
    EXPECT_GT(curve(2, 2), 0);

    // In feet, at the caller's times.
    Test->SetUnit_L(Units::ft);
    TMtx given(3, 2);
    given << 5, 0, 15, 0, 25, 0;
    ASSERT_TRUE(Test->GetTypeCurveDrawdown(A, AL, &given, false, true));
    ASSERT_EQ(given.rows(), 3);
    EXPECT_EQ(given(1, 0), 15);
    EXPECT_NEAR(given(1, 1), Theis(15) / 0.3048, 1e-6 * Theis(15) / 0.3048);

    // A failed model leaves the target as it was.
    Test->SetThickness(std::numeric_limits<double>::quiet_NaN());
    A->MethAssumption()->SetAquiferType(atUnconfined);
    const TMtx before = given;
    EXPECT_FALSE(Test->GetTypeCurveDrawdown(A, AL, &given, false, true));
    EXPECT_EQ(given, before);
    TVec t, sobs, scals;
    EXPECT_FALSE(Test->GetTimeDrawdowns(A, AL, t, sobs, scals));
}

TEST_F(TestCurvesTest, TimeDrawdownsOfTheRowsInUse)
{
    TAnalysisDatalist *three = AddPiezometer("H31", 30, {{1, 0.2}, {10, 0.5}, {100, 0.9}});
    Param(three, 0).SetValue(500);
    Param(three, 1).SetValue(1e-4);
    three->Rules().Add(std::make_unique<TExcludeRule>(5, 50));
    A->RefreshMtx(three);
    TVec t, sobs, scals;
    ASSERT_TRUE(Test->GetTimeDrawdowns(A, three, t, sobs, scals));
    ASSERT_EQ(t.size(), 2);
    EXPECT_DOUBLE_EQ(t[0], 60);
    EXPECT_DOUBLE_EQ(t[1], 6000);
    EXPECT_EQ(sobs, (TVec{{0.2, 0.9}}));
    ASSERT_EQ(scals.size(), 2);
    EXPECT_NEAR(scals[1], Theis(100), 1e-6 * Theis(100));

    TAnalysisDatalist *one = AddPiezometer("H32", 30, {{1, 0.2}});
    EXPECT_FALSE(Test->GetTimeDrawdowns(A, one, t, sobs, scals));
}

TEST_F(TestCurvesTest, DimensionlessCurvesComeFromTheCache)
{
    TCountingTheis method;
    const std::vector<double> none;
    auto request = [&](double first, double last, int rows, bool derivative) {
        TMtx m(rows, derivative ? 3 : 2);
        m.setZero();
        m.col(0) = TVec::LinSpaced(rows, first, last);
        Test->GetDimlessTypecurve(&method, none, m, derivative);
        return m;
    };
    const TMtx first = request(1, 100, 5, false);
    EXPECT_EQ(method.Calls, 5);
    const TMtx again = request(1, 100, 5, false);
    EXPECT_EQ(method.Calls, 5);
    EXPECT_EQ(again, first);
    // A different derivative flag, row count, first or last time is another curve.
    request(1, 100, 5, true);
    request(1, 100, 6, false);
    request(2, 100, 5, false);
    request(1, 90, 5, false);
    EXPECT_EQ(method.Calls, 5 + 5 + 6 + 5 + 5);
    EXPECT_EQ(Test->BufferDimless()->Count(), 5);

    // After 50 newer curves the first one is computed anew.
    for (int i = 0; i < 50; ++i)
        request(1, 200 + i, 2, false);
    EXPECT_EQ(Test->BufferDimless()->Count(), MaxDimlessBufferItems);
    const int calls = method.Calls;
    request(1, 100, 5, false);
    EXPECT_EQ(method.Calls, calls + 5);
}

TEST_F(TestCurvesTest, ScatterDiagram)
{
    TVXChart chart;
    TRecordingCanvas canvas;
    // No active analysis: nothing at all.
    EXPECT_FALSE(Test->DrawScatterData(canvas, chart));
    EXPECT_TRUE(canvas.Calls.isEmpty());

    Test->SetActivAnalysis(A);
    A->SetActiveList(AL);
    chart.BottomAxis().SetMax(1);
    // The largest observed drawdown 0.6 m gives the axis maximum 0.7: the
    // axes change, only the 1:1 line is drawn and the chart asks for a paint.
    EXPECT_TRUE(Test->DrawScatterData(canvas, chart));
    EXPECT_DOUBLE_EQ(chart.BottomAxis().Max(), 0.7);
    EXPECT_DOUBLE_EQ(chart.LeftAxis().Max(), 0.7);
    EXPECT_EQ(chart.BottomAxis().Caption(), "s (observed)[m]");
    EXPECT_EQ(chart.LeftAxis().Caption(), "s (calculated)[m]");
    EXPECT_TRUE(canvas.CallsOf(TCanvasOp::Ellipse).isEmpty());
    const auto linesFirst = canvas.Calls.size();
    EXPECT_GT(linesFirst, 0);

    // Now the axes fit: the two points are drawn as circles.
    canvas.Clear();
    EXPECT_FALSE(Test->DrawScatterData(canvas, chart));
    EXPECT_EQ(canvas.CallsOf(TCanvasOp::Ellipse).size(), 2);

    // Fewer than two rows in use: nothing drawn, no new paint.
    AL->Rules().Add(std::make_unique<TExcludeRule>(15, 25));
    A->RefreshMtx(AL);
    canvas.Clear();
    EXPECT_FALSE(Test->DrawScatterData(canvas, chart));
    EXPECT_TRUE(canvas.Calls.isEmpty());
}

} // namespace
