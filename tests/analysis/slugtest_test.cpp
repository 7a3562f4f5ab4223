// The slug test: its model against the published Cooper–Bredehoeft–
// Papadopulos solution, the straight-line fits of Hvorslev, Bouwer–Rice and
// Dagan on synthetic recoveries against the textbook formulas, the failures
// of the fit, the line parameters, well roles, unit changes, the record with
// its version-5 form and the specific-yield estimate of a drained sand pack.
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTextStream>
#include <cmath>
#include <functional>
#include <numbers>

#include "analysis/analysis.h"
#include "analysis/analysis_init.h"
#include "analysis/analysis_settings.h"
#include "analysis/fit_thread.h"
#include "analysis/opt_control.h"
#include "analysis/shape_factor.h"
#include "analysis/slugtest.h"
#include "analysis/specific_yield.h"
#include "legacy_records.h"
#include "model/data_filter.h"
#include "model/model_init.h"
#include "model/water_level.h"
#include "platform/exceptions.h"
#include "solutions/method_catalogue.h"
#include "solutions/solutions_init.h"
#include "scripted_analysis_dialogs.h"
#include "support/scripted_prompts.h"
#include "support/stream_records.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double FeetPerMetre = 1.0 / 0.3048;
constexpr int Cooper = 0, Hvorslev = 1, BouwerRice = 2, Dagan = 4;

// ---------------------------------------------------------------------------
// Textbook conductivities, written out here independently of the code.

// Bouwer and Rice (1976), ln(Re/rw) with the polynomial fits of their curves
// A, B and C: fully penetrating [1.1/ln(H/rw) + C/(L/rw)]⁻¹ with H = L,
// partially [1.1/ln(H/rw) + (A + B·ln((D − H)/rw))/(L/rw)]⁻¹, where H is the
// depth of the screen bottom below the water table (the b value) and
// ln((D − H)/rw) is taken as 6 when it is larger.
double TextbookBouwerRice(double L, double rw, double D, double H, bool fully)
{
    const double x = L / rw;
    auto poly = [x](std::initializer_list<double> c) {
        double sum = 0, power = 1;
        for (double k : c) {
            sum += k * power;
            power *= x;
        }
        return sum;
    };
    const double A = poly({1.5296, 0.032561, -3.5368e-6, 4.9246e-8, -1.7384e-11});
    const double B = poly({0.19596, 0.005464, -3.5368e-6, 5.671e-10, 1.5341e-13});
    const double C = poly({0.74177, 0.040932, -6.0677e-5, 4.2266e-8, -1.0946e-11});
    if (fully)
        return 1 / (1.1 / std::log(L / rw) + C / x);
    const double lnDH = std::log((D - H) / rw);
    return 1 / (1.1 / std::log(H / rw) + (A + B * (lnDH > 6 ? 6 : lnDH)) / x);
}

// The basic time lag T0 [s] of a well with conductivity K [m/s]: the head
// falls as exp(−t/T0) with T0 = rc²·F / (2·L·K), F = ln(L/R) for Hvorslev
// (1951), ln(Re/rw) for Bouwer and Rice (1976) and 1/P for Dagan.
double TimeLag(double K, double rc, double L, double F) { return rc * rc * F / (2 * L * K); }

class SlugtestTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }

    void SetUp() override
    {
        Test.reset();
        Wells = std::make_unique<TMRVObjectlist>(true);
        Well = Wells->Add(std::make_unique<TWell>());
        Well->SetName(QStringLiteral("B1"));
        Well->SetCasingRadius(0.05);
        Well->SetScreenRadius(0.1);
        Well->SetBoringRadius(0.15);
        Well->SetScreenLength(2);
        Well->SetBValue(8);
        Well->SetFullyPenetrating(false);
        Other = Wells->Add(std::make_unique<TWell>());
        Other->SetName(QStringLiteral("B2"));
        Test = std::make_unique<TSlugtest>();
        Test->SetWellList(Wells.get());
        Test->SetWellType(Well, wtPumpwell);
        Test->SetThickness(30);
    }

    TAnalysis *Analysis() const { return Test->Analysis(0); }
    TAnalysisDatalist *Data() const { return Analysis()->Datalist(0); }
    TTimeWaterlevel *Series() const { return Test->Waterlevel(); }

    // The straight-line method of the catalogue for the first analysis, with
    // the head over time (not the time–drawdown view).
    void UseLineMethod(int method)
    {
        Analysis()->ChangeMethod(SlugMethod(method));
        Analysis()->SetTimeDrawdown(false);
        Analysis()->UpdateDataForTimeLimits();
    }

    // A recovery h(t) = h0·exp(−t/T0) [T0 in s] at the times k·dt, k = 1 … n
    // (test time unit), as depths below a static level of 10 (test length
    // unit); WLt0 = 10 + h0.
    void Recovery(double h0, double T0, double dt, int n)
    {
        Series()->Clear();
        Series()->SetStaticWaterlevel(10);
        Test->SetWLt0(10 + h0);
        for (int k = 1; k <= n; ++k) {
            const double t = k * dt;
            Series()->AddDatapoint(t, 10 + h0 * std::exp(-Convert(t, Test->Unit_T(), Units::s) / T0));
        }
        Series()->RefreshMTX(Test->GlobalCorrections());
        Analysis()->UpdateDataForTimeLimits();
    }

    double FittedK() const { return Data()->Param(0)->ValueAs(Units::m_s); }

    std::unique_ptr<TMRVObjectlist> Wells;
    TWell *Well = nullptr;
    TWell *Other = nullptr;
    std::unique_ptr<TSlugtest> Test;
};

// ---------------------------------------------------------------------------
// A new test and the model

TEST_F(SlugtestTest, NewTestHasOneAnalysisOfItsSeriesAndNoInitialChange)
{
    TSlugtest test;
    EXPECT_EQ(test.GroupID(), 1);
    EXPECT_TRUE(test.IsSlugtest());
    EXPECT_TRUE(std::isnan(test.WLt0()));
    EXPECT_EQ(test.InitalChange(), 0);
    EXPECT_EQ(test.StandardWLReportTitle(), "Slug Test - Water Level Data");
    ASSERT_EQ(test.AnalysisList()->Count(), 1);
    EXPECT_EQ(test.Analysis(0)->Name(), "New analysis 1");
    ASSERT_EQ(test.Analysis(0)->Count(), 1);
    EXPECT_EQ(test.Analysis(0)->Datalist(0)->Datalist(), test.Waterlevel());
    EXPECT_TRUE(test.ContainsObject(test.Waterlevel()));
    TTimeWaterlevel stranger;
    EXPECT_FALSE(test.ContainsObject(&stranger));

    // H0 is WLt0 minus the static level, in the test's length unit, and 0
    // while either is missing.
    test.SetWLt0(12.5);
    EXPECT_EQ(test.InitalChange(), 0);
    test.Waterlevel()->SetStaticWaterlevel(10);
    EXPECT_DOUBLE_EQ(test.InitalChange(), 2.5);
    test.SetWLt0(9);
    EXPECT_DOUBLE_EQ(test.InitalChange(), -1);
}

// Cooper, Bredehoeft and Papadopulos (1967): H/H0 = F(α, β) with
// α = rw²S/rc² and β = T·t/rc²; the values come from the published solution
// evaluated independently (tests/data/cooper_slug_reference.csv).
TEST_F(SlugtestTest, ModelGivesTheCooperHeadTimesTheInitialChangeInMetres)
{
    Test->SetUnit_L(Units::cm);
    Well->SetScreenRadius(0.1);
    Well->SetCasingRadius(0.1);
    Well->SetUseRW(false);
    Series()->SetStaticWaterlevel(1000);
    Test->SetWLt0(1050); // H0 = 50 cm
    TAnalysis *A = Analysis();
    A->ChangeMethod(SlugMethod(Cooper));
    TAnalysisDatalist *AL = Data();
    AL->Param(0)->SetValue(Convert(1e-3, Units::m2_s, AL->Param(0)->ValueUnit()));
    AL->Param(1)->SetValue(0.1); // α = 0.1
    // β = T·t/rc² = 0.1·t: t = 0.01 s … 0.05 s give β = 0.001 … 0.005.
    TVec times(3), out;
    times << 0.01, 0.02, 0.05;
    ASSERT_TRUE(Test->CalcDrawdowns(A, AL, AL->MethodParams(), times, out, nullptr, nullptr));
    ASSERT_EQ(out.size(), 3);
    EXPECT_NEAR(out[0], 0.5 * 0.97687364382300584, 1e-6);
    EXPECT_NEAR(out[1], 0.5 * 0.96699946111663365, 1e-6);
    EXPECT_NEAR(out[2], 0.5 * 0.94697840975178604, 1e-6);
}

// The published heads for α = 0.001 as a recovery with rc = rw = 0.1 m,
// S = 0.001 and T = 2e-4 m²/s (t = β·rc²/T) after H0 = 0.5 m: the automatic
// fit finds T and S again from other starting values.
TEST_F(SlugtestTest, AutomaticFitOfTheCooperSolutionFindsTransmissivityAndStorage)
{
    QFile file(QStringLiteral(RAVELIN_TEST_DATA_DIR "/cooper_slug_reference.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    in.readLine();
    Well->SetScreenRadius(0.1);
    Well->SetCasingRadius(0.1);
    Series()->Clear();
    Series()->SetStaticWaterlevel(10);
    Test->SetWLt0(10.5);
    const double T = 2e-4, S = 0.001;
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split(',');
        if (cells.size() == 3 && cells[0].toDouble() == S)
            Series()->AddDatapoint(cells[1].toDouble() * 0.01 / T, 10 + 0.5 * cells[2].toDouble());
    }
    ASSERT_EQ(Series()->Count(), 16);
    Series()->RefreshMTX();
    TAnalysis *A = Analysis();
    A->ChangeMethod(SlugMethod(Cooper));
    A->UpdateDataForTimeLimits();
    TAnalysisDatalist *AL = Data();
    AL->Param(0)->SetValue(Convert(1e-3, Units::m2_s, AL->Param(0)->ValueUnit()));
    AL->Param(1)->SetValue(0.01);

    TOptControl control;
    ASSERT_TRUE(Test->FitData(A, AL, &control)) << control.StatusMessages().join("\n").toStdString();
    EXPECT_EQ(control.StopReason, OptResConverged);
    EXPECT_NEAR(AL->Param(0)->ValueAs(Units::m2_s) / T, 1, 0.01);
    EXPECT_NEAR(AL->Param(1)->Value() / S, 1, 0.05);
}

TEST_F(SlugtestTest, ModelRefusesAZeroInitialChange)
{
    Series()->SetStaticWaterlevel(10);
    Test->SetWLt0(10);
    TAnalysis *A = Analysis();
    A->ChangeMethod(SlugMethod(Cooper));
    TVec times(2), out;
    times << 1, 2;
    QStringList log;
    TOptControl control;
    EXPECT_FALSE(Test->CalcDrawdowns(A, Data(), Data()->MethodParams(), times, out, &control, &log));
    EXPECT_EQ(log, QStringList{"[Error] - Initial change of WL is 0"});
    EXPECT_EQ(control.StatusMessages(), QStringList{"[Error] - Initial change of WL is 0"});
    // Nothing to compute with: no times, or no data set.
    EXPECT_FALSE(Test->CalcDrawdowns(A, Data(), Data()->MethodParams(), TVec(), out, nullptr, nullptr));
    EXPECT_FALSE(Test->CalcDrawdowns(A, nullptr, Data()->MethodParams(), times, out, nullptr, nullptr));
}

// ---------------------------------------------------------------------------
// Straight-line fits

TEST_F(SlugtestTest, LineFitsGiveTheTextbookConductivityOfSyntheticRecoveries)
{
    struct Case {
        const char *name;
        int method;
        bool fully, useRW;
        double L, rs, rc, b, D; // metres
        TConvType time, length, transmissivity;
        double h0, K;
    };
    const Case cases[] = {
        {"Hvorslev, minutes", Hvorslev, false, false, 2, 0.1, 0.05, 8, 30, Units::min, Units::m, Units::m2_s, 0.5,
         1e-5},
        {"Hvorslev with r(w), seconds, falling head", Hvorslev, false, true, 3, 0.05, 0.05, 8, 30, Units::s, Units::m,
         Units::m2_s, -0.8, 4e-6},
        {"Bouwer-Rice fully penetrating", BouwerRice, true, false, 5, 0.1, 0.05, 5, 5, Units::min, Units::m,
         Units::m2_d, 0.5, 5e-5},
        {"Bouwer-Rice fully penetrating, feet", BouwerRice, true, false, 5, 0.1, 0.05, 5, 5, Units::h, Units::ft,
         Units::m2_s, 1.5, 2e-6},
        {"Bouwer-Rice partially penetrating", BouwerRice, false, false, 2, 0.1, 0.05, 8, 30, Units::min, Units::m,
         Units::m2_s, 0.5, 1e-5},
        {"Bouwer-Rice, ln((D-b)/rw) above 6", BouwerRice, false, false, 2, 0.1, 0.05, 8, 400, Units::min, Units::m,
         Units::m2_s, 0.5, 1e-5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Test->SetUnit_T(c.time);
        Test->SetUnit_L(c.length);
        Test->SetUnit_Tra(c.transmissivity);
        Test->SetThickness(Convert(c.D, Units::m, c.length));
        Well->SetFullyPenetrating(c.fully);
        Well->SetUseRW(c.useRW);
        Well->SetScreenLength(c.L);
        Well->SetScreenRadius(c.rs);
        Well->SetBoringRadius(0.15);
        Well->SetGravelPorosity(0.3);
        Well->SetCasingRadius(c.rc);
        Well->SetBValue(c.b);
        UseLineMethod(c.method);

        const double rw = c.useRW ? std::sqrt(c.rs * c.rs * 0.7 + 0.3 * 0.15 * 0.15) : c.rs;
        const double F = c.method == Hvorslev ? std::log(c.L / rw) : TextbookBouwerRice(c.L, rw, c.D, c.b, c.fully);
        const double T0 = TimeLag(c.K, c.rc, c.L, F);
        // Thirty readings over three time lags.
        Recovery(c.h0, T0, Convert(T0 / 10, Units::s, c.time), 30);

        TOptControl control;
        ASSERT_TRUE(Test->FitData(Analysis(), Data(), &control)) << control.StatusMessages().join("\n").toStdString();
        EXPECT_EQ(control.StopReason, OptResConverged);
        EXPECT_TRUE(control.StatusMessages().isEmpty());
        EXPECT_NEAR(FittedK() / c.K, 1, 0.01);
        // The normalised head starts at 1: the intercept log10(h/h0) is 0.
        EXPECT_NEAR(Data()->Param(1)->Value(), 0, 1e-9);
    }
}

// The statistics compare each reading with the model in force at its time:
// for a straight-line method the normalised head of Hvorslev's form,
// h/h0 = 10^BX · 0.37^(t/T0), for a type-curve method the curve the chart
// draws. The parameters are not those of the readings, so the model values
// differ from the observed ones.
TEST_F(SlugtestTest, StatisticsShowTheModelInForceAtTheTimesOfTheReadings)
{
    struct Case {
        const char *name;
        int method;
        TConvType time;
        double K, BX; // m/s of the parameters in force
    };
    const Case cases[] = {
        {"Hvorslev, minutes", Hvorslev, Units::min, 2e-5, 0},
        {"Hvorslev, seconds, intercept", Hvorslev, Units::s, 5e-6, 0.1},
        {"Bouwer-Rice", BouwerRice, Units::min, 2e-5, -0.05},
        {"Dagan", Dagan, Units::min, 2e-5, 0},
        {"Cooper-Bredehoeft-Papadopulos", Cooper, Units::min, NaN, NaN},
    };
    const double L = 6, rs = 0.1, rc = 0.05, b = 10, D = 20;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Test->SetUnit_T(c.time);
        Test->SetThickness(D);
        Well->SetScreenLength(L);
        Well->SetScreenRadius(rs);
        Well->SetCasingRadius(rc);
        Well->SetBValue(b);
        Well->SetFullyPenetrating(false);
        if (c.method == Cooper) {
            Analysis()->ChangeMethod(SlugMethod(Cooper));
            Analysis()->UpdateDataForTimeLimits();
        } else {
            UseLineMethod(c.method);
        }
        // Readings of a recovery with K = 1e-5 m/s over three time lags.
        const double T0data = TimeLag(1e-5, rc, L, std::log(L / rs));
        Recovery(0.5, T0data, Convert(T0data / 10, Units::s, c.time), 30);
        TAnalysisDatalist *AL = Data();
        if (c.method != Cooper) {
            AL->Param(0)->SetValue(Convert(c.K, Units::m_s, AL->Param(0)->ValueUnit()));
            AL->Param(1)->SetValue(c.BX);
        }
        Test->SetActivAnalysis(Analysis());
        Analysis()->SetActiveList(AL);

        ScriptedPrompts prompts;
        ScriptedAnalysisDialogs dialogs;
        Test->StatisticsDlg(Analysis(), AL, nullptr);
        ASSERT_TRUE(prompts.Messages.empty()) << prompts.Messages[0].Text.toStdString();
        ASSERT_TRUE(dialogs.StatisticsShown);
        const TStatsReport &report = *dialogs.StatisticsShown;
        ASSERT_EQ(report.DataRowCount, 30);

        // The model independently: the textbook time lag of each line
        // method, the chart's curve of the type-curve method.
        std::function<double(double)> expected;
        if (c.method == Cooper) {
            expected = [&](double seconds) {
                TMtx m(1, 2);
                m(0, 0) = Convert(seconds, Units::s, c.time);
                EXPECT_TRUE(Test->GetTypeCurveDrawdown(Analysis(), AL, &m, false, true));
                return m(0, 1);
            };
        } else {
            const double F = c.method == Hvorslev     ? std::log(L / rs)
                             : c.method == BouwerRice ? TextbookBouwerRice(L, rs, D, b, false)
                                                      : 1 / ShapeFactor(rs / L, b / L, L / D);
            const double T0 = TimeLag(c.K, rc, L, F);
            expected = [&, T0](double seconds) { return std::pow(10.0, c.BX) * std::pow(0.37, seconds / T0); };
        }
        double largest = 0;
        for (int i = 0; i < report.DataRowCount; ++i) {
            const auto &row = report.Rows[std::size_t(report.FirstDataRow + i)];
            const double t = row[1].Number, observed = row[2].Number, model = row[3].Number;
            const double want = expected(t);
            EXPECT_NEAR(model, want, 1e-9 * std::max(1.0, std::fabs(want))) << "t = " << t << " s";
            EXPECT_NEAR(row[4].Number, observed - model, 1e-12);
            largest = std::max(largest, std::fabs(observed - model));
        }
        EXPECT_GT(largest, 1e-3) << "the parameters in force are not those of the readings";
    }
}

TEST_F(SlugtestTest, LineFitRunsOnTheFitThreadAndWritesOnTheMainThread)
{
    UseLineMethod(Hvorslev);
    const double K = 2e-5, T0 = TimeLag(K, 0.05, 2, std::log(2 / 0.1));
    Recovery(0.5, T0, T0 / 10, 30);
    TOptControl control;
    TFitThread thread(&control, Test.get(), Analysis(), Data());
    thread.FreeOnTerminate = false;
    QSignalSpy spy(&thread, &TFitThread::Fitted);
    thread.start();
    ASSERT_TRUE(spy.wait(60000));
    EXPECT_TRUE(thread.Succeeded());
    EXPECT_EQ(control.StopReason, OptResConverged);
    EXPECT_TRUE(control.StatusMessages().isEmpty());
    EXPECT_NEAR(FittedK() / K, 1, 0.01);
}

TEST_F(SlugtestTest, DaganFitUsesTheShapeFactor)
{
    Well->SetScreenLength(6);
    Well->SetScreenRadius(0.1);
    Well->SetBValue(10);
    Test->SetThickness(20);
    UseLineMethod(Dagan);
    const double P = ShapeFactor(0.1 / 6, 10.0 / 6, 6.0 / 20);
    ASSERT_TRUE(std::isfinite(P));
    const double K = 3e-5;
    const double T0 = TimeLag(K, 0.05, 6, 1 / P);
    Recovery(0.4, T0, T0 / 10, 30);
    TOptControl control;
    ASSERT_TRUE(Test->FitData(Analysis(), Data(), &control));
    EXPECT_NEAR(FittedK() / K, 1, 0.01);
}

TEST_F(SlugtestTest, FailedLineFitsReportWhyAndKeepTheParameters)
{
    struct Case {
        const char *name;
        int method;
        std::function<void(SlugtestTest &)> setup;
        QStringList messages;
    };
    const Case cases[] = {
        {"no rows", Hvorslev, [](SlugtestTest &t) { t.Recovery(0.5, 100, 10, 0); },
         {"[Error] - not enough data points to fit"}},
        {"one row", Hvorslev, [](SlugtestTest &t) { t.Recovery(0.5, 100, 10, 1); },
         {"[Error] - not enough data points to fit"}},
        {"L/rw below 8", Hvorslev,
         [](SlugtestTest &t) {
             t.Well->SetScreenLength(1);
             t.Well->SetScreenRadius(0.2);
         },
         {"[Warning] - the ratio screen length/screen radius is below 8 and not in range of validity"}},
        {"no casing radius", Hvorslev, [](SlugtestTest &t) { t.Well->SetCasingRadius(NaN); },
         {"[Error] - Enter a casing radius for the well"}},
        {"r(w) of 0", Hvorslev,
         [](SlugtestTest &t) {
             t.Well->SetUseRW(true);
             t.Well->SetScreenRadius(0);
             t.Well->SetBoringRadius(0);
         },
         {"Error - the effective well radius is 0."}},
        {"no screen radius", BouwerRice, [](SlugtestTest &t) { t.Well->SetScreenRadius(0); },
         {"[Error] - missing well installation parameter: Screen radius"}},
        {"no screen length", Hvorslev, [](SlugtestTest &t) { t.Well->SetScreenLength(NaN); },
         {"[Error] - Enter a screen length for the well"}},
        {"no thickness", BouwerRice, [](SlugtestTest &t) { t.Test->SetThickness(NaN); },
         {"[Error] Missing Parameter: Aquifer Thickness. Enter a value in the Pumping Test (or Slug Test) tab."}},
        {"no b value", BouwerRice, [](SlugtestTest &t) { t.Well->SetBValue(0); },
         {"[Error] - missing the distance bottom well screen - top of aquifer - enter on tab <Slug test>"}},
        {"b below the aquifer", BouwerRice, [](SlugtestTest &t) { t.Well->SetBValue(35); },
         {"[Error] Distance from Bottom of Well Screen to Top of Aquifer (b value) at B1 is greater than the aquifer "
          "thickness."}},
        {"Dagan with L/rw 40", Dagan,
         [](SlugtestTest &t) {
             t.Well->SetScreenLength(4);
             t.Well->SetBValue(10);
         },
         {"[Error] - Method applicable if L/R>50"}},
        {"Dagan with L/rw 40 and no thickness", Dagan,
         [](SlugtestTest &t) {
             t.Well->SetScreenLength(4);
             t.Test->SetThickness(NaN);
         },
         {"[Error] Missing Parameter: Aquifer Thickness. Enter a value in the Pumping Test (or Slug Test) tab."}},
        {"rising head", Hvorslev, [](SlugtestTest &t) { t.Recovery(0.5, -100, 10, 20); },
         {"[Warning] Automatic Fit for New analysis 1 did not succeed. Adjust starting parameters."}},
        {"constant head", BouwerRice, [](SlugtestTest &t) { t.Recovery(0.5, std::numeric_limits<double>::infinity(), 10, 20); },
         {"[Warning] Automatic Fit for New analysis 1 did not succeed. Adjust starting parameters."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        UseLineMethod(c.method);
        Recovery(0.5, 100, 10, 20);
        c.setup(*this);
        Analysis()->UpdateDataForTimeLimits();
        const double K = Data()->Param(0)->Value(), BX = Data()->Param(1)->Value();
        TOptControl control;
        control.StopReason = OptResConverged; // left from an earlier fit
        control.AddStatusMessage(QStringLiteral("[Message] an earlier line"));
        EXPECT_FALSE(Test->FitData(Analysis(), Data(), &control));
        EXPECT_EQ(control.StatusMessages(), c.messages);
        EXPECT_NE(control.StopReason, OptResConverged);
        EXPECT_EQ(Data()->Param(0)->Value(), K);
        EXPECT_EQ(Data()->Param(1)->Value(), BX);
    }
}

TEST_F(SlugtestTest, LineParametersInvertTheConductivity)
{
    for (int method : {Hvorslev, BouwerRice, Dagan}) {
        SCOPED_TRACE(method);
        SetUp();
        Test->SetUnit_T(Units::min);
        Well->SetScreenLength(6); // L/rw = 60: Dagan applies
        UseLineMethod(method);
        Recovery(0.5, 100, 0.5, 10);
        const double ax = -0.05, bx = 0.01; // per minute
        ASSERT_TRUE(Test->SetLineParams(Analysis(), Data(), ax, bx));
        // K from the textbook formula with T0 = log10(0.37)/ax.
        const double T0 = std::log10(0.37) / ax * 60;
        const double F = method == Hvorslev     ? std::log(6 / 0.1)
                         : method == BouwerRice ? TextbookBouwerRice(6, 0.1, 30, 8, false)
                                                : 1 / ShapeFactor(0.1 / 6, 8.0 / 6, 6.0 / 30);
        EXPECT_NEAR(FittedK() / TimeLag(1, 0.05, 6, F) * T0, 1, 1e-9);
        double a = 0, b = 0;
        ASSERT_TRUE(Test->GetLineParams(Analysis(), Data(), a, b));
        EXPECT_NEAR(a, ax, 1e-12);
        EXPECT_EQ(b, bx);
        EXPECT_EQ(Test->Stats.value(0), Analysis()->Method()->Name());
        EXPECT_TRUE(Test->Stats.contains("r(w) [m]=0.100"));
        if (method == BouwerRice) {
            EXPECT_TRUE(Test->Stats.contains("Well Penetration Partially"));
        }

        // A line that rises has no time lag: refused, nothing changes.
        const double K = Data()->Param(0)->Value();
        EXPECT_FALSE(Test->SetLineParams(Analysis(), Data(), 0.05, 0.3));
        EXPECT_FALSE(Test->SetLineParams(Analysis(), Data(), 0, 0.3));
        EXPECT_EQ(Data()->Param(0)->Value(), K);
        EXPECT_EQ(Data()->Param(1)->Value(), bx);
    }
    // The time–drawdown view shows no line.
    Analysis()->SetTimeDrawdown(true);
    double a = 0, b = 0;
    EXPECT_FALSE(Test->GetLineParams(Analysis(), Data(), a, b));
    EXPECT_TRUE(Test->Stats.isEmpty());
}

TEST_F(SlugtestTest, BouwerRiceValueOfTheTestWell)
{
    struct Case {
        const char *name;
        bool fully;
        double L, rs, b, D, casing;
        double expected;
    };
    const Case cases[] = {
        {"fully", true, 5, 0.1, 5, 5, 0.05, TextbookBouwerRice(5, 0.1, 5, 5, true)},
        {"partially", false, 2, 0.1, 8, 30, 0.05, TextbookBouwerRice(2, 0.1, 30, 8, false)},
        // ln((D − b)/rw) = 8 is taken as 6.
        {"partially, capped", false, 2, 0.1, 8, 8 + 0.1 * std::exp(8.0), 0.05,
         TextbookBouwerRice(2, 0.1, 8 + 0.1 * std::exp(6.0), 8, false)},
        {"no casing radius", true, 5, 0.1, 5, 5, NaN, NaN},
        {"no screen length", true, 0, 0.1, 5, 5, 0.05, NaN},
        {"no thickness", true, 5, 0.1, 5, NaN, 0.05, NaN},
        {"b not inside the aquifer", false, 2, 0.1, 30, 30, 0.05, NaN},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Well->SetFullyPenetrating(c.fully);
        Well->SetScreenLength(c.L);
        Well->SetScreenRadius(c.rs);
        Well->SetBValue(c.b);
        Well->SetCasingRadius(c.casing);
        Test->SetThickness(c.D);
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(Test->GetBouwerRiceValue()));
        else
            EXPECT_NEAR(Test->GetBouwerRiceValue(), c.expected, 1e-9 * c.expected);
    }
}

TEST_F(SlugtestTest, GeometryTakesTheSpecificYieldChoicesOfTheAnalysis)
{
    double rc, rw, L;
    EXPECT_TRUE(Test->GetWellGeometry(Well, rc, rw, L, nullptr));
    EXPECT_EQ(rc, 0.05);
    EXPECT_EQ(rw, 0.1);
    EXPECT_EQ(L, 2);
    EXPECT_EQ(Test->Stats.last(), "r(w) [m]=0.100");

    // Borehole radius as intake radius; effective casing radius from the
    // slug volume (10 l in the volume unit of l/s) and the line's intercept
    // (Hl = 0.2 m): Sy = 47 %.
    Test->SetUnit_Dis(Units::l_s);
    TBinkhorstSettings &settings = *Analysis()->BinkhorstSettings();
    settings.SetUseBoreholeRadius(true);
    settings.SetUseRadiusEffec(true);
    settings.SetSlugVol(10);
    settings.SetBX(std::log10(0.2));
    const double rs = 0.1, rb = 0.15, V = 0.01, Hl = 0.2;
    const double H0 = V / (std::numbers::pi * rs * rs);
    const double Sy = rs * rs * (H0 - Hl) / ((rb * rb - rs * rs) * Hl);
    EXPECT_TRUE(Test->GetWellGeometry(Well, rc, rw, L, Analysis()));
    EXPECT_EQ(rw, 0.15);
    EXPECT_NEAR(rc, std::sqrt(rs * rs + Sy * (rb * rb - rs * rs)), 1e-12);
    EXPECT_EQ(Test->Stats.last(), "r(w) [m]=0.150");

    // A radius that cannot be computed fails the geometry: no volume, or a
    // volume too small for the line (Sy below 0).
    settings.SetSlugVol(1);
    EXPECT_FALSE(Test->GetWellGeometry(Well, rc, rw, L, Analysis()));
    settings.SetSlugVol(NaN);
    EXPECT_FALSE(Test->GetWellGeometry(Well, rc, rw, L, Analysis()));
    EXPECT_FALSE(Test->GetWellGeometry(nullptr, rc, rw, L, nullptr));
}

// ---------------------------------------------------------------------------
// Well roles and unit changes

TEST_F(SlugtestTest, TheTestWellIsTheOnlyWellInUse)
{
    Recovery(0.5, 100, 10, 5);
    EXPECT_EQ(Test->GetWellType(Well), wtPumpwell);
    EXPECT_EQ(Test->GetWellType(Other), wtNotUsed);
    EXPECT_EQ(Test->GetWellType(nullptr), wtNotUsed);
    EXPECT_TRUE(Test->WellIsUsed(Well));
    EXPECT_FALSE(Test->WellIsUsed(Other));
    EXPECT_FALSE(Test->WellIsUsed(nullptr));

    // Another well leaves the test's data alone, whatever happens to it.
    TAnalysis *first = Analysis();
    Test->SetWellType(Other, wtNotUsed);
    Test->DeleteWellObjects(Other);
    EXPECT_EQ(Series()->Well(), Well);
    EXPECT_EQ(Series()->Count(), 5);
    EXPECT_EQ(Analysis(), first);

    // The test well given another role: the series is emptied, the levels
    // are cleared and the analyses stay.
    Test->SetWellType(Well, wtObsWell);
    EXPECT_EQ(Series()->Well(), nullptr);
    EXPECT_EQ(Series()->Count(), 0);
    EXPECT_TRUE(std::isnan(Series()->StaticWaterlevel()));
    EXPECT_TRUE(std::isnan(Test->WLt0()));
    EXPECT_EQ(Analysis(), first);
    EXPECT_EQ(Data()->Mtx().rows(), 0);

    // AddObsWell makes a well the test well.
    EXPECT_EQ(Test->AddObsWell(Other), Series());
    EXPECT_EQ(Test->GetWellType(Other), wtPumpwell);
}

TEST_F(SlugtestTest, DeletingTheTestWellResetsTheTestOnANewActiveAnalysis)
{
    Recovery(0.5, 100, 10, 5);
    TAnalysis *second = Test->AnalysisList()->Add(std::make_unique<TAnalysis>(Test.get()));
    Test->SetActivAnalysis(second);
    Test->DeleteWellObjects(Well);
    EXPECT_EQ(Series()->Well(), nullptr);
    EXPECT_EQ(Series()->Count(), 0);
    EXPECT_EQ(Series()->MTX().rows(), 0);
    EXPECT_TRUE(std::isnan(Series()->StaticWaterlevel()));
    EXPECT_TRUE(std::isnan(Test->WLt0()));
    ASSERT_EQ(Test->AnalysisList()->Count(), 1);
    EXPECT_EQ(Analysis()->Name(), "New analysis 1");
    ASSERT_EQ(Analysis()->Count(), 1);
    EXPECT_EQ(Data()->Datalist(), Series());
    EXPECT_EQ(Test->ActivAnalysis(), Analysis());
}

TEST_F(SlugtestTest, UnitChangesKeepThePhysicalValuesAndRefreshTheAnalyses)
{
    Test->SetUnit_T(Units::min);
    UseLineMethod(Hvorslev);
    Recovery(0.5, 120, 0.5, 6);
    Analysis()->BinkhorstSettings()->SetTimeMin(1);

    Test->ConvertTime(Units::s);
    EXPECT_EQ(Test->Unit_T(), Units::s);
    EXPECT_DOUBLE_EQ(Series()->Point(0)->X(), 30);
    EXPECT_DOUBLE_EQ(Series()->MTX()(5, 0), 180);
    // The analysis's own matrix follows at once.
    EXPECT_DOUBLE_EQ(Data()->Mtx()(5, 0), 180);
    EXPECT_DOUBLE_EQ(Analysis()->BinkhorstSettings()->TimeMin(), 60);

    Test->ConvertLength(Units::ft);
    EXPECT_EQ(Test->Unit_L(), Units::ft);
    EXPECT_NEAR(Series()->StaticWaterlevel(), 10 * FeetPerMetre, 1e-9);
    EXPECT_NEAR(Test->WLt0(), 10.5 * FeetPerMetre, 1e-9);
    EXPECT_NEAR(Test->InitalChange(), 0.5 * FeetPerMetre, 1e-9);
    EXPECT_NEAR(Test->Thickness(), 30 * FeetPerMetre, 1e-9);
    EXPECT_NEAR(Series()->MTX()(0, 2), 0.5 * std::exp(-30.0 / 120) * FeetPerMetre, 1e-9);
    // The normalised head of the line fit does not depend on the unit.
    EXPECT_NEAR(Data()->Mtx()(0, 1), std::exp(-30.0 / 120), 1e-12);

    // A missing WLt0 stays missing.
    Test->SetWLt0(NaN);
    Test->ConvertLength(Units::m);
    EXPECT_TRUE(std::isnan(Test->WLt0()));
}

// ---------------------------------------------------------------------------
// The record

TEST_F(SlugtestTest, RecordRoundTripsAndLinksTheAnalysesToTheSeries)
{
    Test->SetName(QStringLiteral("Slug 1"));
    Test->InitWells(Wells.get());
    UseLineMethod(BouwerRice);
    Recovery(0.5, 100, 10, 5);
    Analysis()->BinkhorstSettings()->SetSlugVol(2.5);

    const QByteArray bytes = recordOf(*Test);
    std::unique_ptr<TSlugtest> read = readBack<TSlugtest>(bytes);
    ASSERT_NE(read, nullptr);
    read->InitWells(Wells.get());
    EXPECT_EQ(read->Name(), "Slug 1");
    EXPECT_DOUBLE_EQ(read->WLt0(), 10.5);
    TTimeWaterlevel *series = read->Waterlevel();
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->Well(), Well);
    EXPECT_EQ(series->Count(), 5);
    EXPECT_DOUBLE_EQ(series->StaticWaterlevel(), 10);
    EXPECT_EQ(series->MTX().rows(), 5);
    ASSERT_EQ(read->AnalysisList()->Count(), 1);
    TAnalysis *A = read->Analysis(0);
    EXPECT_EQ(A->Test(), read.get());
    ASSERT_EQ(A->Count(), 1);
    EXPECT_EQ(A->Datalist(0)->Datalist(), series);
    EXPECT_EQ(A->Datalist(0)->Mtx().rows(), 5);
    EXPECT_EQ(A->BinkhorstSettings()->SlugVol(), 2.5);
    EXPECT_EQ(recordOf(*read), bytes);
    // The series asks the reading test for its units.
    read->SetUnit_L(Units::cm);
    EXPECT_EQ(series->Filter()->Unit_L(), Units::cm);


    // Cut inside the slug test's own fields: a stream error.
    TMemoryStream whole;
    Test->Write(whole);
    const QByteArray good = whole.Data();
    for (qsizetype cut : {good.size() - 1, good.size() - 20}) {
        TSlugtest cutRead(Blank);
        TMemoryStream in(good.left(cut));
        EXPECT_THROW(cutRead.Read(in), EStreamError) << cut;
    }
}

// The slug test's fields after a version-5 test record: WLt0 and the series
// (well type, static level, corrections, a filter without points per decade
// and the series tail with two points).
QByteArray LegacySlugtest(int minor, const QByteArray &chart)
{
    TMemoryStream s;
    const QByteArray base = LegacyTestBase(minor, chart, false);
    s.WriteBuffer(base.constData(), base.size());
    s.WriteDouble(12.5); // WLt0
    s.WriteByte(wtPumpwell);
    s.WriteDouble(10);
    s.WriteByte(1); // no corrections
    s.WriteInt32(0);
    s.WriteDouble(0);
    s.WriteDouble(0);
    s.WriteBool(false);
    s.WriteBool(false);
    s.WriteByte(0);
    WriteAnsi(s, "Slug data");
    if (minor >= 4)
        WriteAnsi(s, "");
    s.WriteInt32(-1);
    s.WriteByte(1);
    s.WriteInt32(2);
    for (double t : {1.0, 2.0}) {
        WriteShort(s, "TDatapoint");
        s.WriteDouble(t);
        s.WriteDouble(10 + 2.5 / t);
    }
    return s.Data();
}

TEST_F(SlugtestTest, Version5FilesReadTheSeriesAndUpgradeChartLayouts)
{
    const QByteArray chart = LegacyChart(QStringLiteral("Zeit (ä)"));
    for (int minor : {5, 8}) {
        SCOPED_TRACE(minor);
        const QByteArray bytes = LegacySlugtest(minor, chart);
        TFileVersionGuard version(5, minor);
        TSlugtest read(Blank);
        TMemoryStream in(bytes);
        read.Read(in);
        EXPECT_EQ(in.BytesLeft(), 0);
        EXPECT_EQ(read.Name(), "Old test");
        EXPECT_EQ(read.Unit_T(), Units::min);
        EXPECT_DOUBLE_EQ(read.InitalChange(), 2.5);
        ASSERT_EQ(read.Waterlevel()->Count(), 2);
        EXPECT_EQ(read.Waterlevel()->Name(), "Slug data");
        EXPECT_DOUBLE_EQ(read.Waterlevel()->MTX()(1, 2), 1.25);
        ASSERT_EQ(read.AnalysisList()->Count(), 1);
        EXPECT_EQ(read.Analysis(0)->Method(), SlugMethod(Cooper));

        ExpectUpgradedChart(read.Analysis(0)->ChartStream(), QStringLiteral("Zeit (ä)"));
    }
}

// ---------------------------------------------------------------------------
// Specific yield of the sand pack

// A dialog that records what it was given and answers from a script.
class FakeSyDialog : public TCalculateSyDialog {
public:
    FakeSyDialog() { SetCalculateSyDialog(this); }
    ~FakeSyDialog() override { SetCalculateSyDialog(nullptr); }

    bool Execute(TSyDialogData &Data) override
    {
        Shown = Data;
        ++Runs;
        if (Act)
            Act(Data);
        return Answer;
    }

    TSyDialogData Shown;
    int Runs = 0;
    std::function<void(TSyDialogData &)> Act;
    bool Answer = true;
};

class SpecificYieldTest : public SlugtestTest {
protected:
    void SetUp() override
    {
        SlugtestTest::SetUp();
        Analysis()->SetActiveList(Data());
        Well->SetScreenRadius(0.05);
        Well->SetBoringRadius(0.1);
        Test->SetUnit_Dis(Units::l_s); // slug volumes in litres
    }

    ScriptedPrompts Script;
};

// V = 2 l, rs = 0.05 m, rb = 0.1 m, Hl = 0.2 m: H0 = V/(π·rs²) = 0.25465 m,
// Sy = rs²·(H0 − Hl)/((rb² − rs²)·Hl) = 9.108 %, r_eff = 0.05642 m.
TEST_F(SpecificYieldTest, ResultsOfTheDialog)
{
    auto results = [](const TSyDialogData &d) { return QStringList({d.HeadInitalChange, d.Hl, d.SY, d.Reff}); };
    TSyDialogData D;
    D.SlugVolText = QStringLiteral("2");
    const struct {
        TConvType length;
        double Hl;
        QStringList expected;
        const char *why; // the start of the reason given for no results
    } cases[] = {{Units::m, 0.2, {"0.255 m", "0.2 m", "9.11 %", "0.056 m"}, ""},
                 {Units::cm, 20, {"25.465 cm", "20 cm", "9.11 %", "5.642 cm"}, ""},
                 // Hl = 0.05 m gives Sy = 136 %: no sand pack holds that.
                 {Units::m, 0.05, {"0.255 m", "0.05 m", "-", "-"}, "The specific yield of the sand pack (136."},
                 // Hl = 0.3 m above the head change the volume gives.
                 {Units::m, 0.3, {"0.255 m", "0.3 m", "-", "-"}, "The length of the desaturated sand pack exceeds"}};
    for (const auto &c : cases) {
        Test->SetUnit_L(c.length);
        D.FitIntercept = std::log10(c.Hl);
        Test->UpdateSyDialog(D);
        EXPECT_EQ(results(D), c.expected);
        EXPECT_TRUE(*c.why ? D.Reason.startsWith(QLatin1String(c.why)) : D.Reason.isEmpty())
            << D.Reason.toStdString();
    }

    // No number, a volume the slug-volume rule refuses, or no well: every
    // result is "-" (a volume of -1 l would give a head change of
    // -0.127 m).
    for (const QString &text : {QString(), QStringLiteral("two"), QStringLiteral("-1"), QStringLiteral("0")}) {
        SCOPED_TRACE(text.toStdString());
        D.SlugVolText = text;
        Test->UpdateSyDialog(D);
        EXPECT_EQ(results(D), QStringList({"-", "-", "-", "-"}));
        EXPECT_EQ(D.Reason, QString()); // the field says why
    }
    D.SlugVolText = QStringLiteral("2");
    Test->SetWellType(Well, wtNotUsed);
    Test->UpdateSyDialog(D);
    EXPECT_EQ(D.SY, "-");
    EXPECT_EQ(D.Reason, "Please set the Test Well for the Slug Test!");
}

TEST_F(SpecificYieldTest, OkIsCheckedOnlyWhileTheEffectiveRadiusIsUsed)
{
    struct Case {
        const char *name;
        bool useREffec;
        QString volume;
        double Hl;
        bool testWell;
        bool canClose;
        QString message;
    };
    const QString desaturated = QStringLiteral("The length of the desaturated sand pack exceeds the theoretical head "
                                               "change.\r\nPlease check slug volume, line fit and well geometry.");
    const Case cases[] = {
        {"not used, no volume", false, "", 5, true, true, ""},
        {"valid", true, "2", 0.2, true, true, ""},
        {"no number", true, "x", 0.2, true, false, "The slug volume is not valid."},
        {"Hl above H0", true, "2", 0.3, true, false, desaturated},
        {"Sy above 100 %", true, "2", 0.05, true, false,
         "The specific yield of the sand pack (136.43 %) does not lie between 0 and 100 %.\r\nPlease check slug "
         "volume, line fit and well geometry."},
        {"no test well", true, "2", 0.2, false, false, "The slug test has no test well."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (!c.testWell)
            Test->SetWellType(Well, wtNotUsed);
        Script.Messages.clear();
        TSyDialogData D;
        D.UseREffec = c.useREffec;
        D.SlugVolText = c.volume;
        D.FitIntercept = std::log10(c.Hl);
        bool canClose = true;
        Test->CheckSandPackDesaturation(D, canClose);
        EXPECT_EQ(canClose, c.canClose);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(Script.Messages.empty());
        } else {
            ASSERT_EQ(Script.Messages.size(), 1u);
            EXPECT_EQ(Script.Messages[0].Text, c.message);
            EXPECT_EQ(Script.Messages[0].Caption, "Invalid Result");
        }
    }
}

TEST_F(SpecificYieldTest, MissingWellDataStopTheDialogBeforeItOpens)
{
    struct Case {
        const char *name;
        std::function<void(SlugtestTest &)> setup;
        const char *title;
        const char *text;
    };
    const Case cases[] = {
        {"no test well", [](SlugtestTest &t) { t.Test->SetWellType(t.Well, wtNotUsed); },
         "Please set the Test Well for the Slug Test!", "Select the test well in the wells table on the slug test tab."},
        {"no borehole radius", [](SlugtestTest &t) { t.Well->SetBoringRadius(NaN); }, "Borehole radius of \"B1\" missing",
         "Please enter the value in the wells table on the slug test tab."},
        {"screen radius 0", [](SlugtestTest &t) { t.Well->SetScreenRadius(0); }, "Screen radius of \"B1\" missing",
         "Please enter the value in the wells table on the slug test tab."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Test->SetActivAnalysis(Analysis());
        c.setup(*this);
        Script.Messages.clear();
        FakeSyDialog dialog;
        EXPECT_FALSE(Test->CalculateEffectiveRadius());
        EXPECT_EQ(dialog.Runs, 0);
        ASSERT_EQ(Script.Messages.size(), 1u);
        EXPECT_EQ(Script.Messages[0].Caption, c.title);
        EXPECT_EQ(Script.Messages[0].Text, c.text);
    }
}

TEST_F(SpecificYieldTest, DialogStartsFromTheDataAndStoresItsSettingsOnOk)
{
    Test->SetActivAnalysis(Analysis());
    Test->SetUnit_T(Units::min);
    Recovery(0.5, 600, 2, 20); // last time 40 min
    FakeSyDialog dialog;
    dialog.Act = [](TSyDialogData &D) {
        D.SlugVolText = QStringLiteral("2");
        D.MinLine = 5;
        D.MaxLine = 30;
        D.FitSlope = -0.01;
        D.FitIntercept = -0.7; // Hl = 0.2 m: Sy = 9 %
        D.UseREffec = true;
        D.ShowInReport = false;
        D.TimeRange = true;
    };
    ASSERT_TRUE(Test->CalculateEffectiveRadius());

    const TSyDialogData &shown = dialog.Shown;
    ASSERT_EQ(shown.Points.size(), 21u);
    EXPECT_EQ(shown.Points[0], (TDblPoint{0, 0.5}));
    EXPECT_DOUBLE_EQ(shown.Points[20].X, 40);
    EXPECT_NEAR(shown.Points[20].Y, 0.5 * std::exp(-4.0), 1e-12);
    EXPECT_NEAR(shown.LeftAxisMin, 0.001, 1e-9); // a decade in single precision
    EXPECT_DOUBLE_EQ(shown.LeftAxisMax, 1);
    EXPECT_EQ(shown.LeftAxisCaption, "Change in WL [m]");
    EXPECT_EQ(shown.TopAxisCaption, "Time [min]");
    EXPECT_EQ(shown.SlugVolLabel, "Slug volume [l]");
    EXPECT_DOUBLE_EQ(shown.TopAxisMax, 50);
    // Without settings from an earlier run: lines at 10 % and 90 %, the
    // chart's own fit line, no volume.
    EXPECT_DOUBLE_EQ(shown.MinLine, 5);
    EXPECT_DOUBLE_EQ(shown.MaxLine, 45);
    EXPECT_TRUE(std::isnan(shown.FitSlope));
    EXPECT_TRUE(shown.SlugVolText.isEmpty());
    EXPECT_EQ(shown.SY, "-");
    ASSERT_TRUE(shown.OnChange && shown.OnCloseQuery);

    const TBinkhorstSettings &s = *Analysis()->BinkhorstSettings();
    EXPECT_EQ(s.SlugVol(), 2);
    EXPECT_EQ(s.TimeMin(), 5);
    EXPECT_EQ(s.TimeMax(), 30);
    EXPECT_EQ(s.AX(), -0.01);
    EXPECT_EQ(s.BX(), -0.7);
    EXPECT_TRUE(s.UseRadiusEffec());
    EXPECT_FALSE(s.ShowInReport());
    // The time range became the data set's exclusion rules, in minutes as they stand.
    ASSERT_EQ(Data()->Rules().Count(), 2);
    EXPECT_EQ(Data()->Rules().ItemAs<TExcludeRule>(0)->TimeEnd(), 5);
    EXPECT_EQ(Data()->Rules().ItemAs<TExcludeRule>(1)->TimeStart(), 30);
    EXPECT_EQ(Data()->Rules().ItemAs<TExcludeRule>(1)->TimeEnd(), 50);

    // The next run starts from the stored settings.
    dialog.Act = nullptr;
    dialog.Answer = false;
    EXPECT_FALSE(Test->CalculateEffectiveRadius());
    EXPECT_EQ(dialog.Shown.SlugVolText, "2");
    EXPECT_EQ(dialog.Shown.MinLine, 5);
    EXPECT_EQ(dialog.Shown.FitIntercept, -0.7);
    EXPECT_NE(dialog.Shown.SY, "-");
    // Cancel changes nothing.
    EXPECT_EQ(s.TimeMax(), 30);
}

TEST_F(SpecificYieldTest, ExclusionBoundsOfATestInSecondsAreRoundedToTwoDecimals)
{
    Test->SetActivAnalysis(Analysis());
    Recovery(0.5, 60, 1, 20);
    FakeSyDialog dialog;
    dialog.Act = [](TSyDialogData &D) {
        D.TimeRange = true;
        D.MinLine = 0.125; // halves go to the even neighbour
        D.MaxLine = 10.375;
    };
    ASSERT_TRUE(Test->CalculateEffectiveRadius());
    ASSERT_EQ(Data()->Rules().Count(), 2);
    EXPECT_DOUBLE_EQ(Data()->Rules().ItemAs<TExcludeRule>(0)->TimeEnd(), 0.12);
    EXPECT_DOUBLE_EQ(Data()->Rules().ItemAs<TExcludeRule>(1)->TimeStart(), 10.38);
    // The settings keep the lines as they stood.
    EXPECT_EQ(Analysis()->BinkhorstSettings()->TimeMin(), 0.125);
}

TEST(SpecificYield, LineBetweenTheRangeLinesSkipsChangesWithoutLogarithm)
{
    // log10(Δh) = −0.5 − 0.02·t at t = 10, 20, 30; outside or ≤ 0 ignored.
    auto h = [](double t) { return std::pow(10.0, -0.5 - 0.02 * t); };
    const std::vector<TDblPoint> points{{0, 1},      {5, 0.9},     {10, h(10)}, {15, 0},
                                        {20, h(20)}, {25, -0.1},   {30, h(30)}, {31, 5}};
    double slope = 7, intercept = 7;
    ASSERT_TRUE(FitHeadLine(points, 30, 10, slope, intercept)); // lines in either order
    EXPECT_NEAR(slope, -0.02, 1e-12);
    EXPECT_NEAR(intercept, -0.5, 1e-12);
    // Fewer than two usable points leave the line as it was.
    slope = intercept = 7;
    EXPECT_FALSE(FitHeadLine(points, 12, 22, slope, intercept));
    EXPECT_FALSE(FitHeadLine(points, 14, 16, slope, intercept));
    EXPECT_EQ(slope, 7);
    EXPECT_EQ(intercept, 7);
}

} // namespace

// A logger import counts its row at t = 0 as the static level, as for a
// pumping test. In a slug test that row is the water level at t = 0, the
// start of the slug: the static level stays as it was, and the level
// becomes WLt0 by the slug rule that every typed path asks (the two levels
// must differ), or is refused with the rule's message naming the field.
TEST_F(SlugtestTest, AnImportedLevelAtTheStartIsTheSlugsStartLevel)
{
    const double missing = std::nan("");
    struct Case {
        const char *name;
        double staticBefore;
        bool rowAtStart;
        double levelAtStart;
        double wlt0; // WLt0 after
        bool refused;
    };
    const Case cases[] = {
        {"a level at t = 0 below the static level", 10, true, 12.5, 12.5, false},
        {"no static level yet", missing, true, 12.5, 12.5, false},
        {"the level at t = 0 equals the static level", 10, true, 10, 11, true},
        {"no row at t = 0", 10, false, 0, 11, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Test->SetWLt0(11);
        Series()->Clear();
        if (c.rowAtStart)
            Series()->AddDatapoint(0, c.levelAtStart);
        Series()->AddDatapoint(5, 10.5);
        // As the import leaves the series: the row at t = 0 as its static level.
        Series()->SetStaticWaterlevel(c.rowAtStart ? c.levelAtStart : c.staticBefore);
        const QString said = Test->TakeImportedLevelAtStart(c.staticBefore, QStringLiteral("WL at t=0 [m]"));
        EXPECT_TRUE(std::isnan(c.staticBefore) ? std::isnan(Series()->StaticWaterlevel())
                                               : Series()->StaticWaterlevel() == c.staticBefore)
            << Series()->StaticWaterlevel();
        EXPECT_EQ(Test->WLt0(), c.wlt0);
        EXPECT_EQ(said.isEmpty(), !c.refused) << said.toStdString();
        if (c.refused) {
            EXPECT_TRUE(said.startsWith(QStringLiteral("WL at t=0 [m]: "))) << said.toStdString();
        }
    }
}
