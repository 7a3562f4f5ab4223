// The automatic fit: its refusals, the worker thread with its queued end and
// its cancel, methods that fail during the search, synthetic data fitted back
// and the Oude Korendijk pumping test.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTextStream>
#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <stdexcept>
#include <thread>

#include "analysis/fit_thread.h"
#include "analysis/opt_control.h"
#include "analysis/simplex.h"
#include "fake_tests.h"
#include "model/preferences.h"
#include "oude_korendijk.h"
#include "pumptest_fixture.h"
#include "solutions/theis.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
const QString SNotEnough = QStringLiteral("[Error] - not enough data points to fit");

// Theis that fails in a chosen way.
class TBrokenTheis : public TTheis {
public:
    enum TFault { fThrows, fNaN, fSlow };
    TBrokenTheis(TFault fault) : TTheis(QStringLiteral("Broken")), Fault(fault) {}
    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                    const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override
    {
        switch (Fault) {
        case fThrows:
            throw std::runtime_error("the model broke down");
        case fNaN:
            return NaN;
        case fSlow:
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            break;
        }
        return TTheis::Drawdown(ATime, AThickness, WellData, Discharge, Params, TheAssumptions);
    }
    TFault Fault;
};

class FitTest : public PumptestFixture {
protected:
    // Log-spaced times [min] from 10^from to 10^to, n of them.
    static std::vector<double> LogTimes(double from, double to, int n)
    {
        std::vector<double> t;
        for (int i = 0; i < n; ++i)
            t.push_back(std::pow(10.0, from + (to - from) * i / (n - 1)));
        return t;
    }

    // A data set whose drawdowns are the model's own with the values given
    // (test units; NaN keeps the default), times 1 + 0.1 % relative noise.
    TAnalysisDatalist *Synthetic(const char *name, double r, const std::vector<double> &times,
                                 const std::vector<double> &values)
    {
        std::vector<std::pair<double, double>> points;
        for (double t : times)
            points.emplace_back(t, 0.0);
        TAnalysisDatalist *AL = AddPiezometer(name, r, points);
        for (std::size_t i = 0; i < values.size(); ++i)
            if (!std::isnan(values[i]))
                Param(AL, static_cast<int>(i)).SetValue(values[i]);
        TVec t, sobs, scals;
        EXPECT_TRUE(Test->GetTimeDrawdowns(A, AL, t, sobs, scals));
        std::mt19937 random(12345);
        std::uniform_real_distribution<double> noise(-0.001, 0.001);
        auto *series = AL->Datalist();
        for (int i = 0; i < series->Count(); ++i)
            series->Point(i)->SetY(scals[i] * (1 + noise(random)));
        series->RefreshMTX();
        A->UpdateData(series);
        return A->Datalist(A->IndexOfDatalist(series));
    }

    // Runs the fit on its thread and waits for its end on this thread.
    bool RunFitThread(TAnalysisDatalist *AL, TOptControl &control, const std::function<void()> &whileRunning = {})
    {
        auto thread = std::make_unique<TFitThread>(&control, Test.get(), A, AL);
        thread->FreeOnTerminate = false;
        bool endedOnMainThread = false;
        thread->OnTerminate = [&](TFitThread *) { endedOnMainThread = QThread::currentThread() == qApp->thread(); };
        QSignalSpy spy(thread.get(), &TFitThread::Fitted);
        thread->start();
        if (whileRunning)
            whileRunning();
        EXPECT_TRUE(spy.wait(120000));
        EXPECT_TRUE(endedOnMainThread);
        return thread->Succeeded();
    }

    static QStringList Messages(TOptControl &control)
    {
        std::lock_guard guard(control);
        return control.StatusMessages();
    }
};

TEST_F(FitTest, TooFewRowsInUseOrNoFreeParameterChangeNothing)
{
    MakeTest(800, 7, PumpingMethodIndex::Theis);
    TAnalysisDatalist *one = AddPiezometer("H1", 30, {{10, 0.5}});
    TOptControl control;
    control.StopReason = OptResConverged; // left from an earlier fit
    EXPECT_FALSE(Test->FitData(A, one, &control));
    EXPECT_EQ(Messages(control), QStringList{SNotEnough});
    EXPECT_NE(control.StopReason, OptResConverged);

    // Three rows, all excluded by a rule: still nothing to fit, no change.
    TAnalysisDatalist *AL = AddPiezometer("H2", 30, {{1, 0.1}, {10, 0.5}, {100, 1.0}});
    const double T = Param(AL, 0).Value();
    AL->Rules().Add(std::make_unique<TExcludeRule>(0, 1000));
    A->RefreshMtx(AL);
    ASSERT_EQ(AL->Mtx().rows(), 3);
    control.StopReason = OptResConverged;
    EXPECT_FALSE(Test->FitData(A, AL, &control));
    EXPECT_EQ(Messages(control), QStringList{SNotEnough});
    EXPECT_NE(control.StopReason, OptResConverged);
    EXPECT_EQ(Param(AL, 0).Value(), T);
    TVec t, sobs, scals;
    EXPECT_FALSE(Test->GetTimeDrawdowns(A, AL, t, sobs, scals));

    // Rows in use again, every parameter locked or hidden.
    AL->Rules().Clear();
    A->RefreshMtx(AL);
    for (int i = 0; i < AL->ParamCount(); ++i)
        Param(AL, i).SetLocked(Param(AL, i).Visible());
    EXPECT_FALSE(Test->FitData(A, AL, &control));
    EXPECT_EQ(Messages(control),
              QStringList{QStringLiteral("Error: Cannot Fit - All parameters are locked. Unlock at least one.")});
    EXPECT_EQ(Param(AL, 0).Value(), T);
}

// A pumping test whose data set has no drawdown in use (every level above
// or at the static level): the fit is refused naming the data set, the
// values stay; one drawdown above 0 among them is fitted.
TEST_F(FitTest, ADataSetWithoutADrawdownIsRefusedByName)
{
    MakeTest(800, 7, PumpingMethodIndex::Theis);
    TAnalysisDatalist *AL = AddPiezometer("H1", 30, {{1, -0.1}, {10, -0.5}, {100, 0.0}});
    const double T = Param(AL, 0).Value();
    TOptControl control;
    EXPECT_FALSE(Test->FitData(A, AL, &control));
    EXPECT_EQ(Messages(control), QStringList{NoDrawdownFitLine(QStringLiteral("H1"))});
    EXPECT_NE(control.StopReason, OptResConverged);
    EXPECT_EQ(Param(AL, 0).Value(), T);

    TAnalysisDatalist *some = AddPiezometer("H2", 30, {{1, -0.1}, {10, 0.2}, {100, 0.5}});
    Test->FitData(A, some, &control);
    EXPECT_FALSE(Messages(control).contains(NoDrawdownFitLine(QStringLiteral("H2"))));
}

TEST_F(FitTest, SyntheticDataAreFittedBackOnTheWorkerThread)
{
    struct Case {
        int Method;
        double Thickness;
        std::vector<double> Truth; // test units: m²/d, -, and the method's others
        std::vector<double> Start;
        double From, To;
    };
    const Case cases[] = {
        {PumpingMethodIndex::Theis, 7, {500, 1e-4}, {50, 1e-3}, -1, 3},
        // c = 100 d in minutes.
        {PumpingMethodIndex::Hantush, 7, {500, 1e-4, NaN, NaN, 144000}, {50, 1e-3, NaN, NaN, 1440000}, -1, 4},
        // T, Sy, Kv/Kh, Sy/S in a 20 m thick unconfined aquifer; T a decade
        // away (with Sy a decade away as well the simplex settles in a local
        // minimum of this four-parameter model).
        {PumpingMethodIndex::Neuman, 20, {500, 0.1, 0.1, 100}, {50, 0.1, 0.1, 100}, -2, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Method);
        Test.reset();
        Wells.Clear();
        MakeTest(800, c.Thickness, c.Method);
        TAnalysisDatalist *AL = Synthetic("H31", 30, LogTimes(c.From, c.To, 40), c.Truth);
        std::vector<double> truth;
        for (int i = 0; i < AL->ParamCount(); ++i)
            truth.push_back(Param(AL, i).Value());
        for (std::size_t i = 0; i < c.Start.size(); ++i)
            if (!std::isnan(c.Start[i]))
                Param(AL, static_cast<int>(i)).SetValue(c.Start[i]);
        TOptControl control;
        ASSERT_TRUE(RunFitThread(AL, control)) << Messages(control).join('\n').toStdString();
        for (std::size_t i = 0; i < truth.size(); ++i) {
            const TMethodParam &p = Param(AL, static_cast<int>(i));
            if (p.Visible())
                EXPECT_NEAR(p.Value(), truth[i], 0.01 * truth[i]) << p.ShortName().toStdString();
            else
                EXPECT_EQ(p.Value(), truth[i]) << p.ShortName().toStdString();
        }
        {
            std::lock_guard guard(control);
            EXPECT_EQ(control.StopReason, OptResConverged);
            ASSERT_EQ(control.StatusMessages().size(), 1);
            const QString message = control.StatusMessages()[0];
            EXPECT_TRUE(message.startsWith(QStringLiteral("[Message] Automatic Fit for H31 succeeded after ")));
            EXPECT_TRUE(message.contains(QStringLiteral(" iterations.\n\r0 h 0 min "))) << message.toStdString();
        }
    }
}

// Hantush data whose leakage (c = 10000 d) shows only late in a day of
// pumping, with 3 mm of noise, and a start at the upper bound of c, on the
// plateau where the model is Theis and the cost hardly changes with c: the
// simplex contracts there, far from the minimum, and must not claim success
// there.
TEST_F(FitTest, HantushStartedOnTheTheisPlateauEndsAtTheMinimum)
{
    MakeTest(800, 7, PumpingMethodIndex::Hantush);
    const double c = 1.44e7; // min
    std::vector<std::pair<double, double>> points;
    for (double t : LogTimes(-1, 3, 40))
        points.emplace_back(t, 0.0);
    TAnalysisDatalist *AL = AddPiezometer("H31", 30, points);
    Param(AL, 0).SetValue(500);
    Param(AL, 1).SetValue(1e-4);
    Param(AL, 4).SetValue(c);
    TVec t, sobs, scals;
    ASSERT_TRUE(Test->GetTimeDrawdowns(A, AL, t, sobs, scals));
    std::mt19937 random(12345);
    std::normal_distribution<double> noise(0, 0.003);
    auto *series = AL->Datalist();
    for (int i = 0; i < series->Count(); ++i)
        series->Point(i)->SetY(scals[i] + noise(random));
    series->RefreshMTX();
    A->UpdateData(series);
    AL = A->Datalist(A->IndexOfDatalist(series));
    Param(AL, 0).SetValue(300);
    Param(AL, 1).SetValue(1e-4);
    Param(AL, 4).SetValue(1.6e10);
    TOptControl control;
    const bool ok = Test->FitData(A, AL, &control);
    const QStringList messages = Messages(control);
    ASSERT_TRUE(ok) << messages.join('\n').toStdString();
    EXPECT_NEAR(Param(AL, 0).Value(), 500, 5);
    EXPECT_NEAR(Param(AL, 4).Value(), c, 0.05 * c);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("[Message] Automatic Fit for H31 succeeded after ")));
}

// A row with a missing or infinite value cannot enter the cost: it is left
// out, the fit reaches the truth and its message says how many rows it left.
TEST_F(FitTest, RowsWithUndefinedValuesAreLeftOutAndCounted)
{
    MakeTest(800, 7, PumpingMethodIndex::Theis);
    TAnalysisDatalist *AL = Synthetic("H30", 30, LogTimes(-1, 3, 30), {500, 1e-4});
    TMtx m = AL->Mtx();
    m(4, 1) = NaN;
    m(9, 1) = std::numeric_limits<double>::infinity();
    AL->SetMtx(m);
    Param(AL, 0).SetValue(50);
    TOptControl control;
    ASSERT_TRUE(Test->FitData(A, AL, &control)) << Messages(control).join('\n').toStdString();
    EXPECT_NEAR(Param(AL, 0).Value(), 500, 5);
    const QStringList messages = Messages(control);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], QStringLiteral("[Message] 2 data rows of H30 with a missing or infinite value were left out of the fit."));
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("[Message] Automatic Fit for H30 succeeded after ")));
}

// The search confirms a converged result with a restart. A limit that cuts
// that check short keeps the result, and the message names no more
// iterations than the limit allows; a limit below the first convergence
// ends the fit without success.
TEST_F(FitTest, TheSuccessMessageNamesNoMoreIterationsThanTheLimit)
{
    struct TRestoreLimit {
        int Saved = MaxIterations;
        ~TRestoreLimit() { MaxIterations = Saved; }
    } restore;
    auto fitWith = [&](int limit, int &iterations) {
        Test.reset();
        Wells.Clear();
        MakeTest(800, 7, PumpingMethodIndex::Theis);
        TAnalysisDatalist *AL = Synthetic("H30", 30, LogTimes(-1, 3, 30), {500, 1e-4});
        Param(AL, 0).SetValue(50);
        MaxIterations = limit;
        TOptControl control;
        const bool ok = Test->FitData(A, AL, &control);
        const QStringList messages = Messages(control);
        EXPECT_EQ(messages.size(), 1);
        const QString text = messages.value(0);
        const QString succeeded = QStringLiteral("[Message] Automatic Fit for H30 succeeded after ");
        EXPECT_EQ(ok, text.startsWith(succeeded)) << text.toStdString();
        iterations = ok ? text.mid(succeeded.size()).section(QLatin1Char(' '), 0, 0).toInt() : -1;
        if (!ok) {
            EXPECT_EQ(text, QStringLiteral("[Warning] Automatic Fit for H30 did not succeed. Adjust starting parameters."));
        }
        return ok;
    };
    int unlimited = 0;
    ASSERT_TRUE(fitWith(100000, unlimited));
    int cutShort = 0;
    for (int limit = unlimited - 1; limit > unlimited - 40 && limit > 0; --limit) {
        SCOPED_TRACE(limit);
        int iterations = 0;
        if (!fitWith(limit, iterations))
            break;
        EXPECT_LE(iterations, limit);
        EXPECT_NEAR(Param(A->Datalist(0), 0).Value(), 500, 5);
        ++cutShort;
    }
    EXPECT_GT(cutShort, 0) << "no limit cut the confirming restart short";
}

// A cancelled fit did not succeed, whatever the search held when it saw the
// cancel: the parameters keep their values and the message is the plain
// one, also for a start on a limit of the range (no word of a limit).
TEST_F(FitTest, CancelEndsTheSearchWithoutChange)
{
    MakeTest(800, 7, PumpingMethodIndex::Theis);
    TAnalysisDatalist *AL = Synthetic("H30", 30, LogTimes(-1, 3, 30), {500, 1e-4});
    const double lowest = Param(AL, 0).MinValue();
    TBrokenTheis slow(TBrokenTheis::fSlow);
    A->SetMethod(&slow);
    for (const double start : {50.0, lowest}) {
        SCOPED_TRACE(start);
        Param(AL, 0).SetValue(start);
        const double S = Param(AL, 1).Value();
        TOptControl control;
        const bool ok = RunFitThread(AL, control, [&] {
            // Cancel once the search is under way.
            for (;;) {
                {
                    std::lock_guard guard(control);
                    if (control.IterationCount >= 3)
                        break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            control.Cancel = true;
        });
        EXPECT_FALSE(ok);
        EXPECT_EQ(Param(AL, 0).Value(), start);
        EXPECT_EQ(Param(AL, 1).Value(), S);
        std::lock_guard guard(control);
        EXPECT_EQ(control.StopReason, OptResMaxIter);
        EXPECT_LT(control.IterationCount, 50);
        EXPECT_EQ(control.StatusMessages(),
                  QStringList{QStringLiteral("[Warning] Automatic Fit for H30 did not succeed. Adjust starting parameters.")});
    }
}

TEST_F(FitTest, AFailingMethodEndsTheFitWithAMessage)
{
    MakeTest(800, 7, PumpingMethodIndex::Theis);
    TAnalysisDatalist *AL = AddPiezometer("H30", 30, {{1, 0.1}, {10, 0.5}, {100, 1.0}});
    const double T = Param(AL, 0).Value();
    const QString warning = QStringLiteral("[Warning] Automatic Fit for H30 did not succeed. Adjust starting parameters.");

    TBrokenTheis throws(TBrokenTheis::fThrows);
    A->SetMethod(&throws);
    TOptControl control;
    EXPECT_FALSE(RunFitThread(AL, control));
    EXPECT_EQ(Messages(control), (QStringList{QStringLiteral("[Error] the model broke down"), warning}));
    EXPECT_EQ(control.StopReason, OptResNotFound);
    EXPECT_EQ(Param(AL, 0).Value(), T);

    // Only undefined drawdowns: every trial point costs the penalty, which is
    // never a converged fit.
    TBrokenTheis nan(TBrokenTheis::fNaN);
    A->SetMethod(&nan);
    EXPECT_FALSE(Test->FitData(A, AL, &control));
    EXPECT_EQ(Messages(control), QStringList{warning});
    EXPECT_NE(control.StopReason, OptResConverged);
    EXPECT_EQ(Param(AL, 0).Value(), T);
}

TEST_F(FitTest, TheThreadFreesItselfAfterItsEnd)
{
    MakeTest(800, 7, PumpingMethodIndex::Theis);
    TAnalysisDatalist *AL = Synthetic("H30", 30, LogTimes(-1, 3, 20), {500, 1e-4});
    TOptControl control;
    QPointer<TFitThread> thread = new TFitThread(&control, Test.get(), A, AL);
    bool terminated = false;
    thread->OnTerminate = [&](TFitThread *) { terminated = true; };
    QSignalSpy spy(thread.data(), &TFitThread::Fitted);
    thread->start();
    ASSERT_TRUE(spy.wait(60000));
    EXPECT_TRUE(terminated);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(thread.isNull());
}

// ---------------------------------------------------------------------------
// Oude Korendijk: Q = 788 m³/d, a confined aquifer 7 m thick, piezometers at
// 30 m and 90 m; times in minutes, heads in metres (negative: drawdown).

class OudeKorendijkTest : public FitTest {
protected:
    void SetUp() override
    {
        H30 = ReadPiezometer(QStringLiteral("piezometer_h30.txt"));
        H90 = ReadPiezometer(QStringLiteral("piezometer_h90.txt"));
        if (H30.empty() || H90.empty())
            GTEST_SKIP() << "Oude Korendijk data not found in " << OudeKorendijkFolder().toStdString();
        MakeTest(788, 7, PumpingMethodIndex::Theis);
        AL30 = AddPiezometer("H30", 30, H30);
        AL90 = AddPiezometer("H90", 90, H90);
        for (TAnalysisDatalist *AL : {AL30, AL90}) {
            Param(AL, 0).SetValue(10 * 7); // k = 10 m/d
            Param(AL, 1).SetValue(1e-4 * 7);
        }
    }

    // k [m/d] and Ss [1/m] of a data set.
    std::pair<double, double> KSs(TAnalysisDatalist *AL) { return {Param(AL, 0).Value() / 7, Param(AL, 1).Value() / 7}; }

    std::vector<std::pair<double, double>> H30, H90;
    TAnalysisDatalist *AL30 = nullptr, *AL90 = nullptr;
};

TEST_F(OudeKorendijkTest, EachPiezometerAlone)
{
    ASSERT_EQ(CountRowsInUse(AL30), 34);
    TOptControl control;
    ASSERT_TRUE(Test->FitData(A, AL30, &control)) << Messages(control).join('\n').toStdString();
    auto [k30, Ss30] = KSs(AL30);
    EXPECT_NEAR(k30, 68.64, 0.001 * 68.64);
    EXPECT_NEAR(Ss30, 1.607e-5, 0.001 * 1.607e-5);

    ASSERT_TRUE(Test->FitData(A, AL90, &control)) << Messages(control).join('\n').toStdString();
    auto [k90, Ss90] = KSs(AL90);
    EXPECT_NEAR(k90, 71.58, 0.001 * 71.58);
    EXPECT_NEAR(Ss90, 2.911e-5, 0.001 * 2.911e-5);
}

// T limited to 1000-2000 m²/d, far above the 480 m²/d the data give: the
// search settles on the lower limit, and the fit's message names T and its
// lower limit in place of a success; the same data with their own range
// succeed.
TEST_F(OudeKorendijkTest, AFitThatEndsOnALimitSaysWhichParameterEndedThere)
{
    TMethodParam &T = Param(AL30, 0);
    const double min = T.MinValue(), max = T.MaxValue();
    T.SetMinValue(1000);
    T.SetMaxValue(2000);
    T.SetValue(1500);
    TOptControl control;
    EXPECT_TRUE(Test->FitData(A, AL30, &control));
    EXPECT_NEAR(T.Value(), 1000, 1);
    QString said = Messages(control).join('\n');
    EXPECT_FALSE(said.contains(QStringLiteral("succeeded"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("[Warning] Automatic Fit for H30 ended on a limit"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("T = ")) && said.contains(QStringLiteral("its lower limit")))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("S = "))) << said.toStdString();

    T.SetMinValue(min);
    T.SetMaxValue(max);
    EXPECT_TRUE(Test->FitData(A, AL30, &control));
    said = Messages(control).join('\n');
    EXPECT_TRUE(said.contains(QStringLiteral("succeeded"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("limit"))) << said.toStdString();
}

TEST_F(OudeKorendijkTest, BothPiezometersTogether)
{
    // The squared residuals of both data sets with one pair (T, S).
    auto cost = [&](const Eigen::VectorXd &x) {
        double sum = 0;
        for (TAnalysisDatalist *AL : {AL30, AL90}) {
            Param(AL, 0).SetValue(x[0]);
            Param(AL, 1).SetValue(x[1]);
            TVec t, sobs, scals;
            if (!Test->GetTimeDrawdowns(A, AL, t, sobs, scals))
                return NaN;
            sum += (sobs - scals).squaredNorm();
        }
        return sum;
    };
    Eigen::VectorXd x = Eigen::Vector2d(70, 7e-4);
    const Eigen::Vector2d lb(Param(AL30, 0).MinValue(), Param(AL30, 1).MinValue());
    const Eigen::Vector2d ub(Param(AL30, 0).MaxValue(), Param(AL30, 1).MaxValue());
    double best = NaN;
    TOptStopReason reason = OptResNotFound;
    SimplexBnd(cost, x, lb, ub, best, reason, MaxIterations, FitTolerance);
    ASSERT_EQ(reason, OptResConverged);
    EXPECT_NEAR(x[0] / 7, 66.09, 0.001 * 66.086);
    EXPECT_NEAR(x[1] / 7, 2.541e-5, 0.001 * 2.541e-5);
}

} // namespace

// ---------------------------------------------------------------------------
// The multi-layer method fits the first data set's parameters to the rows of
// every data set, each partial cost that is not finite counting as 1e10.

class TConstantModelTest : public FakePumptest {
public:
    // The drawdown is parameter 0 at every time; NaN for the data set NaNSet.
    bool CalcDrawdowns(TAnalysis *A, TAnalysisDatalist *AL, const TVXObjectList &Params, const TVec &Times, TVec &Out,
                       TOptControl *, QStringList *) override
    {
        const bool undefined = A->IndexOf(AL) == NaNSet;
        Out.setConstant(Times.size(), undefined ? NaN : MethodParamAt(Params, 0).Value());
        return true;
    }
    int NaNSet = -1;
};

TEST(MultiLayerFitTest, TheCostSumsEveryDataSet)
{
    InitModelUnits();
    InitSolutionUnits();
    InitAnalysisUnits();
    TConstantModelTest test;
    test.SetUnit_L(Units::m);
    TWell w1, w2, w3;
    TAnalysis *A = AddAnalysis(test);
    A->SetMethod(PumpingMethod(PumpingMethodIndex::Theis));
    for (auto [well, s] : {std::pair{&w1, 1.0}, {&w2, 3.0}, {&w3, 3.0}})
        A->AddData(test.AddSeries(well, {{1, s}, {2, s}}));
    auto first = [&] { return A->Datalist(0)->Param(0); };
    A->Datalist(0)->Param(1)->SetLocked(true);
    first()->SetValue(0.5);
    A->SetMethod(PumpingMethod(PumpingMethodIndex::Hemker));

    // Fitted for the second data set: the first one's parameters take the
    // value that suits all three, (1 + 1 + 3 + 3 + 3 + 3) / 6.
    TOptControl control;
    ASSERT_TRUE(test.FitData(A, A->Datalist(1), &control));
    EXPECT_NEAR(first()->Value(), 14.0 / 6, 1e-4);

    // One data set without a finite model: its cost is 1e10 at every trial
    // point, so the search never sees a usable cost.
    test.NaNSet = 2;
    first()->SetValue(0.5);
    const TFitResult result = test.SearchFit(A, A->Datalist(0), &control);
    EXPECT_GE(result.BestCost, FitCostPenalty);
    EXPECT_LT(result.BestCost, 2 * FitCostPenalty);
    EXPECT_FALSE(result.Converged());
    EXPECT_FALSE(test.ApplyFit(result, &control));
    EXPECT_EQ(first()->Value(), 0.5);
}
