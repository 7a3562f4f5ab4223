// The straight-line analyses of a pumping test (Cooper–Jacob I, II, III and
// Theis recovery): their matrices, their line fits on drawdowns made with an
// independent Theis evaluation, the line to draw and back, and the validity
// time of the approximation.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <boost/math/special_functions/expint.hpp>
#include <cmath>
#include <numbers>

#include "analysis/fit_thread.h"
#include "analysis/opt_control.h"
#include "fake_tests.h"
#include "model/preferences.h"
#include "pumptest_fixture.h"
#include "support/reference_wells.h"

namespace {

// The aquifer of the synthetic data, in SI.
constexpr double QSI = 0.01;   // m³/s
constexpr double TSI = 1e-3;   // m²/s
constexpr double SSI = 1e-4;
constexpr double Qd = QSI * 86400; // m³/d, the test's discharge unit

double Theis(double r, double tMin) { return ReferenceTheis(QSI, TSI, SSI, r, tMin * 60); }

// Residual drawdown after pumping for tp minutes, at t minutes since the start.
double TheisRecovery(double r, double tp, double tMin)
{
    return Theis(r, tMin) - Theis(r, tMin - tp);
}

// n times from a to b [min], evenly spaced in log10.
std::vector<double> LogTimes(double a, double b, int n)
{
    std::vector<double> t;
    for (int i = 0; i < n; ++i)
        t.push_back(a * std::pow(b / a, double(i) / (n - 1)));
    return t;
}

} // namespace

class StraightLineTest : public PumptestFixture {
protected:
    void SetUp() override
    {
        MakeTest(Qd, 20, 0);
        Test->SetUnit_LMap(Units::ft);
    }

    // A piezometer at r [m] with Theis drawdowns at the times.
    TAnalysisDatalist *TheisPiezometer(const char *name, double r, const std::vector<double> &times)
    {
        std::vector<std::pair<double, double>> points;
        for (double t : times)
            points.emplace_back(t, Theis(r, t));
        return AddPiezometer(name, r, points);
    }

    double T(TAnalysisDatalist *AL) { return AL->Param(0)->ValueAs(Units::m2_s); }
    double S(TAnalysisDatalist *AL) { return AL->Param(1)->Value(); }

    TOptControl Control;
};

// Each straight-line analysis recovers T (and S) of synthetic Theis data.
TEST_F(StraightLineTest, FitsRecoverTheAquiferOfTheisData)
{
    struct Case {
        int id;
        bool withS;
    };
    for (const Case c : {Case{650, true}, Case{651, true}, Case{652, true}, Case{653, false}}) {
        SCOPED_TRACE(c.id);
        SetUp();
        TAnalysisDatalist *AL = nullptr;
        if (c.id == 651) {
            // Distance–drawdown at 100 min over four piezometers.
            for (double r : {5.0, 10.0, 20.0, 30.0})
                AL = TheisPiezometer(QString::number(r).toLatin1().constData(), r, {50, 100, 200});
        } else if (c.id == 653) {
            // Pumping for 100 min, then recovery.
            TTimeDischarge *q = Test->DischargeSeries(0);
            q->SetConstant(false);
            q->AddDatapoint(100, Qd);
            q->RefreshMTX();
            std::vector<std::pair<double, double>> points{{50, Theis(10, 50)}};
            for (double tr : LogTimes(10, 1000, 25))
                points.emplace_back(100 + tr, TheisRecovery(10, 100, 100 + tr));
            AL = AddPiezometer("R", 10, points);
        } else {
            AL = TheisPiezometer("P1", 10, LogTimes(10, 1000, 25));
        }
        A->SetLegayMethodID(c.id);
        if (c.id == 651)
            AL->Param(2)->SetValue(100);
        ASSERT_TRUE(Test->FitData(A, AL, &Control));
        EXPECT_EQ(Control.StopReason, OptResConverged);
        EXPECT_NEAR(T(AL), TSI, 0.01 * TSI);
        if (c.withS) {
            EXPECT_NEAR(S(AL), SSI, 0.05 * SSI);
        }
    }
}

// A line that falls with time gives a negative T: a warning, no change, a failure.
TEST_F(StraightLineTest, FallingLineWarnsAndFails)
{
    std::vector<std::pair<double, double>> points;
    for (double t : LogTimes(10, 1000, 10))
        points.emplace_back(t, 5 - std::log10(t));
    TAnalysisDatalist *AL = AddPiezometer("P1", 10, points);
    A->SetLegayMethodID(650);
    A->SetName("Falling");
    const double t0 = AL->Param(0)->Value(), s0 = AL->Param(1)->Value();
    Control.StopReason = OptResConverged;
    EXPECT_FALSE(Test->FitData(A, AL, &Control));
    EXPECT_NE(Control.StopReason, OptResConverged);
    EXPECT_TRUE(Control.StatusMessages().contains(
        "[Warning] Automatic Fit for Falling did not succeed. Adjust starting parameters."));
    EXPECT_EQ(AL->Param(0)->Value(), t0);
    EXPECT_EQ(AL->Param(1)->Value(), s0);
}

// Too few usable points: the message, a failure and no change.
TEST_F(StraightLineTest, TooFewPointsFail)
{
    struct Case {
        int id;
        std::vector<std::pair<double, double>> points;
    };
    // One positive point; drawdowns not above 0; recovery without an end of pumping.
    for (const Case &c : {Case{650, {{10, 1.0}, {20, 0.0}}}, Case{652, {{10, -1.0}, {20, 0.0}}},
                          Case{653, {{10, 1.0}, {20, 2.0}}}}) {
        SCOPED_TRACE(c.id);
        SetUp();
        TAnalysisDatalist *AL = AddPiezometer("P1", 10, c.points);
        A->SetLegayMethodID(c.id);
        const double t0 = AL->Param(0)->Value();
        EXPECT_FALSE(Test->FitData(A, AL, &Control));
        EXPECT_EQ(Control.StopReason, OptResNotFound);
        EXPECT_EQ(Control.StatusMessages(), QStringList{"[Error] - not enough data points to fit"});
        EXPECT_EQ(AL->Param(0)->Value(), t0);
    }
}

// The line of the parameters gives the parameters back, in every unit.
TEST_F(StraightLineTest, LineParamsAreInverse)
{
    for (int id : {650, 651, 652, 653}) {
        SCOPED_TRACE(id);
        SetUp();
        Test->SetUnit_L(Units::ft);
        TAnalysisDatalist *AL = TheisPiezometer("P1", 10, {10, 100});
        A->SetLegayMethodID(id);
        const double p1 = id == 653 ? 1.3 : 2e-4;
        AL->Param(0)->SetValue(50);
        AL->Param(1)->SetValue(p1);
        if (id == 651)
            AL->Param(2)->SetValue(300);
        double ax = 0, bx = 0;
        ASSERT_TRUE(Test->GetLineParams(A, AL, ax, bx));
        // The slope per log cycle in ft: 2.3 Q / (4π T), twice that (falling) for 651.
        const double slope = 2.3 * QSI / (4 * std::numbers::pi * 50 / 86400) / 0.3048;
        EXPECT_NEAR(ax, id == 651 ? -2 * slope : slope, 1e-12 * slope);
        AL->Param(0)->SetValue(10);
        AL->Param(1)->SetValue(id == 653 ? 3 : 1e-3);
        ASSERT_TRUE(Test->SetLineParams(A, AL, ax, bx));
        EXPECT_NEAR(AL->Param(0)->Value(), 50, 1e-9);
        EXPECT_NEAR(AL->Param(1)->Value(), p1, 1e-9 * p1);
    }
}

// The line crosses zero where the Cooper–Jacob relation puts it.
TEST_F(StraightLineTest, LineOfCooperJacobOneCrossesAtT0)
{
    TAnalysisDatalist *AL = TheisPiezometer("P1", 10, {10, 100});
    A->SetLegayMethodID(650);
    AL->Param(0)->SetValue(TSI * 86400);
    AL->Param(1)->SetValue(SSI);
    double ax = 0, bx = 0;
    ASSERT_TRUE(Test->GetLineParams(A, AL, ax, bx));
    // t0 = r² S / (2.25 T) = 100·1e-4 / 2.25e-3 s, in minutes.
    const double t0 = 100 * SSI / (2.25 * TSI) / 60;
    EXPECT_NEAR(ax * std::log10(t0) + bx, 0, 1e-12);
}

// A dragged line that falls would give a negative T: refused, nothing changes.
TEST_F(StraightLineTest, SetLineParamsRefusesFallingLine)
{
    TAnalysisDatalist *AL = TheisPiezometer("P1", 10, {10, 100});
    A->SetLegayMethodID(650);
    const double t0 = AL->Param(0)->Value();
    EXPECT_FALSE(Test->SetLineParams(A, AL, -0.5, 2));
    EXPECT_EQ(AL->Param(0)->Value(), t0);
    // Not a straight-line analysis.
    A->SetLegayMethodID(0);
    double ax = 0, bx = 0;
    EXPECT_FALSE(Test->GetLineParams(A, AL, ax, bx));
    EXPECT_FALSE(Test->SetLineParams(A, AL, 0.5, 2));
}

TEST_F(StraightLineTest, CooperJacobConditionTimes)
{
    TAnalysisDatalist *AL = TheisPiezometer("P1", 10, {10, 100});
    struct Case {
        int id;
        double expected;
    };
    // u = 0.01: r² S / (4 T u) = 250 s; S / (4 T u) = 2.5 s/m², per ft² of the map unit.
    for (const Case c : {Case{650, 250.0 / 60}, Case{652, 2.5 / 60 * 0.3048 * 0.3048}, Case{651, 0}, Case{653, 0}}) {
        SCOPED_TRACE(c.id);
        A->SetLegayMethodID(c.id);
        AL->Param(0)->SetValue(TSI * 86400);
        AL->Param(1)->SetValue(SSI);
        EXPECT_NEAR(Test->GetCJCondition(A, AL), c.expected, 1e-12 * std::max(1.0, c.expected));
    }
    A->SetLegayMethodID(0);
    EXPECT_EQ(Test->GetCJCondition(A, AL), 0);
}

// On the fit thread the line is found on the worker and written on this
// thread; a falling line ends as a failure there too.
TEST_F(StraightLineTest, FitThreadRunsTheLineFit)
{
    TAnalysisDatalist *AL = TheisPiezometer("P1", 10, LogTimes(10, 1000, 25));
    A->SetLegayMethodID(650);
    auto run = [&] {
        TFitThread thread(&Control, Test.get(), A, AL);
        thread.FreeOnTerminate = false;
        QSignalSpy spy(&thread, &TFitThread::Fitted);
        thread.start();
        EXPECT_TRUE(spy.wait(60000));
        return thread.Succeeded();
    };
    EXPECT_TRUE(run());
    EXPECT_NEAR(T(AL), TSI, 0.01 * TSI);
    for (int i = 0; i < Test->WaterlevelSeries(0)->Count(); ++i)
        Test->WaterlevelSeries(0)->Point(i)->SetY(5 - std::log10(Test->WaterlevelSeries(0)->Point(i)->X()));
    Test->WaterlevelSeries(0)->RefreshMTX();
    A->UpdateData(Test->WaterlevelSeries(0));
    const double t0 = AL->Param(0)->Value();
    EXPECT_FALSE(run());
    EXPECT_EQ(Control.StopReason, OptResNotFound);
    EXPECT_EQ(AL->Param(0)->Value(), t0);
}

// ---------------------------------------------------------------------------
// Matrices

TEST_F(StraightLineTest, RecoveryMatrixHoldsTimeRatiosAndResidualDrawdowns)
{
    TTimeDischarge *q = Test->DischargeSeries(0);
    q->SetConstant(false);
    q->AddDatapoint(100, Qd);
    q->RefreshMTX();
    std::vector<std::pair<double, double>> points;
    for (double t : {50.0, 100.0})
        points.emplace_back(t, Theis(10, t));
    for (double t : {120.0, 200.0, 300.0})
        points.emplace_back(t, TheisRecovery(10, 100, t));
    AddPiezometer("P1", 10, points);
    A->SetLegayMethodID(653);
    TMtx m;
    ASSERT_TRUE(A->MakeRecoveryMTX(&m, 0));
    ASSERT_EQ(m.rows(), 3);
    // t/t' = 120/20, 200/100, 300/200.
    const double ratios[] = {6, 2, 1.5};
    const double sr[] = {TheisRecovery(10, 100, 120), TheisRecovery(10, 100, 200), TheisRecovery(10, 100, 300)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(m(i, 0), ratios[i]);
        EXPECT_NEAR(m(i, 1), sr[i], 1e-12);
    }
    // s' at t = 120 min by hand: Q/(4πT)·(E1(r²S/4T·7200 s) − E1(r²S/4T·1200 s)).
    const double hand = QSI / (4 * std::numbers::pi * TSI) *
                        (boost::math::expint(1, 2.5 / 7200) - boost::math::expint(1, 2.5 / 1200));
    EXPECT_NEAR(m(0, 1), hand, 1e-12);
    EXPECT_DOUBLE_EQ(A->XPressMinRecoveryTime(), 1.5);
    EXPECT_DOUBLE_EQ(A->XPressMaxRecoveryTime(), 6);
    EXPECT_DOUBLE_EQ(A->XPressMaxRecoveryDrawdown(), std::max({sr[0], sr[1], sr[2]}));
}

TEST_F(StraightLineTest, NoRecoveryMatrixBeforeTheEndOfPumping)
{
    TTimeDischarge *q = Test->DischargeSeries(0);
    q->SetConstant(false);
    q->AddDatapoint(500, Qd);
    AddPiezometer("P1", 10, {{50, 1}, {100, 2}});
    TMtx m;
    EXPECT_FALSE(A->MakeRecoveryMTX(&m, 0));
    EXPECT_TRUE(std::isnan(A->XPressMinRecoveryTime()));
    EXPECT_TRUE(std::isnan(A->XPressMaxRecoveryTime()));
    EXPECT_TRUE(std::isnan(A->XPressMaxRecoveryDrawdown()));
}

TEST_F(StraightLineTest, CooperJacobMatrices)
{
    TAnalysisDatalist *AL = AddPiezometer("P1", 10, {{10, 1}, {20, 2}, {40, 3}});
    AL->Rules().Add(std::make_unique<TExcludeRule>(15, 25));
    A->RefreshMtx(AL);
    A->SetLegayMethodID(652);
    TMtx m;
    // Time / r² with r = 10 m in ft; all rows, or the rows in use.
    const double r2 = std::pow(10 / 0.3048, 2);
    ASSERT_TRUE(A->MakeCJ3MTX(&m, 0, true));
    ASSERT_EQ(m.rows(), 3);
    EXPECT_DOUBLE_EQ(m(1, 0), 20 / r2);
    EXPECT_DOUBLE_EQ(m(1, 1), 2);
    ASSERT_TRUE(A->MakeCJ1MTX(&m, 0, false));
    EXPECT_EQ(m.rows(), 2);
    EXPECT_DOUBLE_EQ(m(1, 0), 40);
    // A second pumping well: the times stay as they are.
    Test->AddPumpwellOnly(NewWell("P2", 100, 0));
    ASSERT_TRUE(A->MakeCJ3MTX(&m, 0, true));
    EXPECT_DOUBLE_EQ(m(2, 0), 40);
    // Bad indices and no target.
    EXPECT_FALSE(A->MakeCJ1MTX(&m, 1, true));
    EXPECT_FALSE(A->MakeCJ1MTX(nullptr, 0, true));
}

TEST_F(StraightLineTest, DistanceMatrixNeedsADistance)
{
    TAnalysisDatalist *AL = AddPiezometer("P1", 10, {{10, 1}, {100, 2}, {1000, 3}});
    TAnalysisDatalist *AL0 = AddPiezometer("Here", 0, {{100, 5}});
    A->SetLegayMethodID(651);
    AL->Param(2)->SetValue(120);
    TMtx m;
    ASSERT_TRUE(A->MakeCJ2MTX(&m, A->IndexOf(AL)));
    ASSERT_EQ(m.rows(), 1);
    EXPECT_DOUBLE_EQ(m(0, 0), 10 / 0.3048);
    EXPECT_DOUBLE_EQ(m(0, 1), 2);
    // A well at the pumping well's place (distance 0) has no distance matrix.
    EXPECT_FALSE(A->MakeCJ2MTX(&m, A->IndexOf(AL0)));
}

// Theis with Jacob correction (and a straight line in an unconfined aquifer)
// corrects the drawdowns for the thickness: s − s²/(2b).
TEST_F(StraightLineTest, JacobCorrectionOfTheMatrices)
{
    MakeTest(Qd, 10, 2);
    Test->DischargeSeries(0)->SetConstant(false);
    Test->DischargeSeries(0)->AddDatapoint(100, Qd);
    AddPiezometer("P1", 10, {{50, 2}, {200, 2}});
    TMtx m;
    ASSERT_TRUE(A->MakeCJ1MTX(&m, 0, true));
    EXPECT_DOUBLE_EQ(m(0, 1), 1.8);
    ASSERT_TRUE(A->MakeRecoveryMTX(&m, 0));
    EXPECT_DOUBLE_EQ(m(0, 1), 1.8);
    TVec sd;
    ASSERT_TRUE(A->GetDimlessData(A->Datalist(0), nullptr, &sd));
    const double T = A->Datalist(0)->Param(0)->ValueAs(Units::m2_s);
    EXPECT_NEAR(sd[0], 1.8 * 4 * std::numbers::pi * T / QSI, 1e-12);

    MakeTest(Qd, 10, 0);
    AddPiezometer("P1", 10, {{50, 2}});
    A->SetLegayMethodID(650);
    ASSERT_TRUE(A->MakeCJ1MTX(&m, 0, true));
    EXPECT_DOUBLE_EQ(m(0, 1), 2);
    Test->SetAquiferType(atUnconfined);
    ASSERT_TRUE(A->MakeCJ1MTX(&m, 0, true));
    EXPECT_DOUBLE_EQ(m(0, 1), 1.8);
}

// ---------------------------------------------------------------------------
// Dimensionless data

TEST_F(StraightLineTest, DimensionlessDataOfAPumpingTest)
{
    TAnalysisDatalist *AL = AddPiezometer("P1", 10, {{10, 1}, {20, 2}});
    AL->Param(0)->SetValue(TSI * 86400);
    AL->Param(1)->SetValue(SSI);
    TVec td, sd;
    ASSERT_TRUE(A->GetDimlessData(AL, &td, &sd));
    // tD = T t / (S r²) = 1e-3 · 600 / (1e-4 · 100); sD = 4πT s / Q.
    EXPECT_NEAR(td[0], 60, 1e-12);
    EXPECT_NEAR(td[1], 120, 1e-12);
    EXPECT_NEAR(sd[1], 2 * 4 * std::numbers::pi * TSI / QSI, 1e-12);
    // Neuman and Boulton: S is Sy / (Sy/S).
    A->ChangeMethod(PumpingMethod(3));
    AL->Param(0)->SetValue(TSI * 86400);
    AL->Param(1)->SetValue(0.1);
    AL->Param(3)->SetValue(100);
    ASSERT_TRUE(A->GetDimlessData(AL, &td, nullptr));
    EXPECT_NEAR(td[0], 1e-3 * 600 / (1e-3 * 100), 1e-12);
}

// A scale of 0 gives no dimensionless data rather than infinities.
TEST_F(StraightLineTest, NoDimensionlessDataForZeroScales)
{
    TAnalysisDatalist *here = AddPiezometer("Here", 0, {{10, 1}});
    TAnalysisDatalist *AL = AddPiezometer("P1", 10, {{10, 1}});
    TVec td, sd;
    EXPECT_FALSE(A->GetDimlessData(here, &td, nullptr)); // r = 0
    EXPECT_TRUE(A->GetDimlessData(here, nullptr, &sd));
    Test->DischargeSeries(0)->SetConstantRate(0);
    EXPECT_FALSE(A->GetDimlessData(AL, nullptr, &sd)); // Q = 0
    EXPECT_TRUE(A->GetDimlessData(AL, &td, nullptr));
    TAnalysisDatalist stranger(nullptr, nullptr);
    EXPECT_FALSE(A->GetDimlessData(&stranger, &td, &sd));
}

// A slug test: tD = 2 T t / rc², the same in any time unit; sD = s / H0,
// and none for H0 = 0.
TEST_F(StraightLineTest, SlugDimensionlessDataScaleByCasingRadiusAndInitialChange)
{
    TWell well;
    well.SetCasingRadius(0.05);
    for (const auto &[unit, t] : {std::pair{Units::s, 60.0}, std::pair{Units::min, 1.0}}) {
        SCOPED_TRACE(unit);
        FakeSlugtest slug;
        slug.SetUnit_T(unit);
        slug.SetUnit_L(Units::m);
        slug.SetUnit_Tra(Units::m2_s);
        slug.Series->SetWell(&well);
        slug.Series->AddDatapoint(t, 1.5);
        slug.Series->RefreshMTX();
        TAnalysis *SA = AddAnalysis(slug);
        SA->AddData(slug.Series.get());
        TAnalysisDatalist *AL = SA->Datalist(0);
        AL->Param(0)->SetValue(1e-4);
        TVec td, sd;
        ASSERT_TRUE(SA->GetDimlessData(AL, &td, &sd));
        EXPECT_NEAR(td[0], 2 * 1e-4 * 60 / 0.0025, 1e-9);
        EXPECT_DOUBLE_EQ(sd[0], 0.75);
        slug.H0 = 0;
        EXPECT_FALSE(SA->GetDimlessData(AL, nullptr, &sd));
        EXPECT_TRUE(SA->GetDimlessData(AL, &td, nullptr));
    }
}
