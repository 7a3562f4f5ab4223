// The pumping test's model drawdown: the well data and rate steps it builds
// (checked through the drawdowns against independent Theis values), its
// checks and messages, the contour grid and the horizontal-well positions.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/opt_control.h"
#include "pumptest_fixture.h"
#include "shared_prototypes.h"
#include "solutions/hemker_solution.h"
#include "support/allocation_counter.h"
#include "support/reference_wells.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double SecondsPerDay = 86400;
const QString SMissingThickness =
    QStringLiteral("[Error] Missing Parameter: Aquifer Thickness. Enter a value in the Pumping Test (or Slug Test) tab.");

class PumptestModelTest : public PumptestFixture {
protected:
    // Theis with T = 500 m²/d and S = 1e-4, Q = 800 m³/d, a piezometer at 30 m.
    void SetUp() override
    {
        MakeTest(800, 7, PumpingMethodIndex::Theis);
        AL = AddPiezometer("H30", 30, {{1, 0.1}, {10, 0.5}, {100, 1.0}});
        Param(AL, 0).SetValue(500);
        Param(AL, 1).SetValue(1e-4);
    }

    double Theis(double Qm3d, double r, double tSeconds) const
    {
        return ReferenceTheis(Qm3d / SecondsPerDay, 500 / SecondsPerDay, 1e-4, r, tSeconds);
    }

    bool Calc(const TVec &times, TVec &out, TOptControl *control = nullptr, QStringList *log = nullptr)
    {
        return Test->CalcDrawdowns(A, AL, AL->MethodParams(), times, out, control, log);
    }

    TAnalysisDatalist *AL = nullptr;
};

TEST_F(PumptestModelTest, ConstantRateGivesTheisDrawdowns)
{
    const TVec times{{60.0, 600.0, 86400.0}};
    TVec out;
    ASSERT_TRUE(Calc(times, out));
    ASSERT_EQ(out.size(), 3);
    for (Eigen::Index i = 0; i < 3; ++i)
        EXPECT_NEAR(out[i], Theis(800, 30, times[i]), 1e-6 * Theis(800, 30, times[i])) << i;

    // A confined, fully penetrating analysis needs no thickness.
    Test->SetThickness(NaN);
    QStringList log;
    ASSERT_TRUE(Calc(times, out, nullptr, &log));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_NEAR(out[1], Theis(800, 30, 600), 1e-6 * Theis(800, 30, 600));
}

TEST_F(PumptestModelTest, APreparedModelEvaluatesWithoutAllocating)
{
    for (int method : {PumpingMethodIndex::Theis, PumpingMethodIndex::Hantush}) {
        A->ChangeMethod(PumpingMethod(method));
        AL = A->Datalist(0);
        auto model = Test->PrepareDrawdowns(A, AL, nullptr, nullptr);
        const TVec times = TVec::LinSpaced(34, 60, 60000);
        TVec out(times.size());
        Allocations = 0;
        CountAllocations = true;
        bool ok = true;
        for (int i = 0; i < 10; ++i) {
            MethodParamAt(AL->MethodParams(), 0).SetValue(100 + i);
            ok = model->Evaluate(AL->MethodParams(), times, out) && ok;
        }
        CountAllocations = false;
        EXPECT_TRUE(ok);
        EXPECT_EQ(Allocations.load(), 0) << method;
        EXPECT_TRUE(out.allFinite());
    }
}

TEST_F(PumptestModelTest, MissingInputsChangeNothing)
{
    TVec out{{7.0}};
    QStringList log;
    EXPECT_FALSE(Calc(TVec(), out, nullptr, &log));
    EXPECT_FALSE(Test->CalcDrawdowns(nullptr, AL, AL->MethodParams(), TVec{{60.0}}, out, nullptr, &log));
    EXPECT_FALSE(Test->CalcDrawdowns(A, nullptr, AL->MethodParams(), TVec{{60.0}}, out, nullptr, &log));
    EXPECT_EQ(out, TVec{{7.0}});
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(PumptestModelTest, FailedChecksAreLoggedAndLeaveNaN)
{
    Test->SetThickness(NaN);
    A->MethAssumption()->SetAquiferType(atUnconfined);
    A->MethAssumption()->SetWellPenetrating(wpPartial);
    TOptControl control;
    QStringList log;
    TVec out;
    EXPECT_FALSE(Calc(TVec{{60.0, 600.0}}, out, &control, &log));
    ASSERT_EQ(out.size(), 2);
    EXPECT_TRUE(out.array().isNaN().all());
    // The checks run to the end: thickness, the data set's b value, the
    // pumping well's b value.
    const QString pumpB = QStringLiteral("[Error] Distance from Bottom of Well Screen to Top of Aquifer (b value) at P "
                                         "is 0. Enter a b value in the <Pumping Test> tab.");
    EXPECT_TRUE(log.contains(SMissingThickness));
    EXPECT_TRUE(log.contains(pumpB)) << log.join("\n").toStdString();
    EXPECT_TRUE(control.StatusMessages().contains(SMissingThickness));
    EXPECT_TRUE(control.StatusMessages().contains(pumpB));

    // With the thickness given, a pumping well's b value beyond it is named.
    Test->SetThickness(7);
    Wells.ItemAs<TWell>(0)->SetBValue(9);
    Wells.ItemAs<TWell>(1)->SetBValue(5);
    log.clear();
    EXPECT_FALSE(Calc(TVec{{60.0}}, out, nullptr, &log));
    EXPECT_EQ(log, QStringList{QStringLiteral("[Error] Distance from Bottom of Well Screen to Top of Aquifer (b value) "
                                              "at P is greater than the aquifer thickness.")});
}

TEST_F(PumptestModelTest, RateStepsAndTheirMean)
{
    // Three steps of 100 s at 1, 2 and 3 m³/s, in seconds and m³/s.
    Test->SetUnit_T(Units::s);
    Test->SetUnit_Dis(Units::m3_s);
    TTimeDischarge *q = Test->DischargeSeries(0);
    q->SetConstant(false);
    for (const auto &[t, rate] : {std::pair{100.0, 1.0}, {200.0, 2.0}, {300.0, 3.0}})
        q->AddDatapoint(t, rate);
    auto theis = [](double Q, double t) { return t > 0 ? ReferenceTheis(Q, 500 / SecondsPerDay, 1e-4, 30, t) : 0.0; };
    const TVec times{{50.0, 150.0, 250.0, 400.0}};
    TVec out;

    A->MethAssumption()->SetPumprate(prVariable);
    ASSERT_TRUE(Calc(times, out));
    for (Eigen::Index i = 0; i < times.size(); ++i) {
        const double t = times[i];
        // Superposition of a rise of 1 at 0, 100 and 200 s; the last rate goes on.
        const double expected = theis(1, t) + theis(1, t - 100) + theis(1, t - 200);
        EXPECT_NEAR(out[i], expected, 1e-6 * expected) << t;
    }

    // With the constant-rate assumption: one step of (100·1 + 100·2 + 100·3) / 300 = 2.
    A->MethAssumption()->SetPumprate(prConstant);
    ASSERT_TRUE(Calc(times, out));
    for (Eigen::Index i = 0; i < times.size(); ++i)
        EXPECT_NEAR(out[i], theis(2, times[i]), 1e-6 * theis(2, times[i])) << times[i];

    // A recovery-only analysis pumps the last positive rate without end.
    A->SetRecoveryOnly(true);
    q->AddDatapoint(500, 0);
    ASSERT_TRUE(Calc(times, out));
    EXPECT_NEAR(out[3], theis(3, 400), 1e-6 * theis(3, 400));
}

TEST_F(PumptestModelTest, GridOfTheModel)
{
    TMtx grid;
    const TVec X{{10.0, 20.0, 40.0}};
    const TVec Y{{0.0, 30.0}};
    ASSERT_TRUE(Test->GenerateDrawdownGrid(&grid, &X, &Y, A, AL, 3600));
    ASSERT_EQ(grid.rows(), 2);
    ASSERT_EQ(grid.cols(), 3);
    for (Eigen::Index i = 0; i < X.size(); ++i)
        for (Eigen::Index j = 0; j < Y.size(); ++j) {
            const double expected = Theis(800, std::hypot(X[i], Y[j]), 3600);
            EXPECT_NEAR(grid(j, i), expected, 1e-6 * expected) << i << "," << j;
        }

    // An unconfined aquifer without thickness: no value is computed.
    Test->SetThickness(NaN);
    A->MethAssumption()->SetAquiferType(atUnconfined);
    EXPECT_FALSE(Test->GenerateDrawdownGrid(&grid, &X, &Y, A, AL, 3600));
    ASSERT_EQ(grid.rows(), 2);
    ASSERT_EQ(grid.cols(), 3);
    EXPECT_TRUE(grid.array().isNaN().all());
    EXPECT_FALSE(Test->GenerateDrawdownGrid(nullptr, &X, &Y, A, AL, 3600));
}

TEST_F(PumptestModelTest, HorizontalWellPositions)
{
    TWell *P = Wells.ItemAs<TWell>(0);
    TWell *H = Wells.ItemAs<TWell>(1);
    double xD = 0, yD = 0, zD = 0, zwD = 0, LD = 0;
    // A vertical pumping well: no positions.
    EXPECT_FALSE(Test->GetClontRameyDimlessParams(AL, xD, yD, zD, zwD, LD));

    P->SetHorzWell(true);
    P->SetDirection(120);
    P->SetScreenLength(50);
    P->SetBValue(2);
    P->SetX(5);
    P->SetY(-3);
    H->SetX(30);
    H->SetY(10);
    H->SetBValue(6);
    ASSERT_TRUE(Test->GetClontRameyDimlessParams(AL, xD, yD, zD, zwD, LD));
    // Direction 120° turns the axes by 450° − 120° = 330°.
    const double a = 330 * std::numbers::pi / 180;
    const double dx = 30 - 5, dy = 10 - -3;
    EXPECT_NEAR(xD, std::fabs(dx * std::cos(a) + dy * std::sin(a)) / 50, 1e-12);
    EXPECT_NEAR(yD, std::fabs(dy * std::cos(a) - dx * std::sin(a)) / 50, 1e-12);
    EXPECT_NEAR(zD, 4.0 / 50, 1e-15);
    EXPECT_NEAR(zwD, 2.0 / 7, 1e-15);
    EXPECT_NEAR(LD, 50.0 / 7, 1e-15);
    // A b value below the middle of the aquifer is measured from the bottom.
    P->SetBValue(5);
    ASSERT_TRUE(Test->GetClontRameyDimlessParams(AL, xD, yD, zD, zwD, LD));
    EXPECT_NEAR(zwD, 2.0 / 7, 1e-15);

    // A horizontal observation well: its position along the pumping well.
    H->SetHorzWell(true);
    dynamic_cast<TTimeWaterlevel *>(AL->Datalist())->SetHorzWellPosition(10);
    P->SetScreenRadius(0.5);
    ASSERT_TRUE(Test->GetClontRameyDimlessParams(AL, xD, yD, zD, zwD, LD));
    EXPECT_NEAR(xD, 10.0 / 50, 1e-15);
    EXPECT_NEAR(yD, 0.5 / 50, 1e-15);
    EXPECT_EQ(zD, 0);

    // A second pumping well: no positions, nothing written.
    Test->AddPumpwellOnly(NewWell("P2", 100, 100));
    xD = -1;
    EXPECT_FALSE(Test->GetClontRameyDimlessParams(AL, xD, yD, zD, zwD, LD));
    EXPECT_EQ(xD, -1);
}

TEST_F(PumptestModelTest, UnassignedMultiLayerWell)
{
    A->ChangeMethod(PumpingMethod(PumpingMethodIndex::Hemker));
    ASSERT_GT(AL->ParamCount(), 0);
    ASSERT_LT(A->HS()->GetAquiferIndexOfWell(AL->Datalist()->Well()), 0);
    QStringList log;
    TVec out;
    EXPECT_FALSE(Calc(TVec{{60.0}}, out, nullptr, &log));
    EXPECT_TRUE(log.contains(QStringLiteral("Well \"H30\" is not yet assigned to an aquifer in the concept model.")));
    RestoreSharedPrototypes();
}

} // namespace
