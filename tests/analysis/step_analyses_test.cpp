// The step-test analyses: the coefficients C and B against the textbook
// relations in several unit systems, the well-efficiency curve and its
// inverse, the threshold, unit changes of the test, chart ranges, texts, the
// result blocks on the recording canvas and the records.
#include <gtest/gtest.h>

#include <QByteArray>
#include <cmath>
#include <cstring>

#include "analysis/analysis_init.h"
#include "analysis/pumptest.h"
#include "analysis/step_analyses.h"
#include "canvas/recording_canvas.h"
#include "chart/vx_axis.h"
#include "model/data_series.h"
#include "model/model_init.h"
#include "model/preferences.h"
#include "solutions/solutions_init.h"
#include "support/stream_records.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

class StepAnalyses : public ::testing::Test {
protected:
    // Runs once, before the first fixture object exists, so the three unit set-ups are done before
    // any TPumptest member is constructed.
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }

    // googletest builds a new fixture for each test, so a test may change these units without
    // affecting the next one.
    void SetUp() override
    {
        test.SetUnit_L(Units::m);
        test.SetUnit_T(Units::s);
        test.SetUnit_Dis(Units::m3_s);
    }

    // The list takes ownership; the returned pointer is only borrowed and stays usable while the
    // test keeps the analysis. Tests that need the analysis to take part in unit conversion,
    // duplication or saving of the test use this instead of a local object.
    template <class A> A *add()
    {
        return test.AnalysisList()->Add(std::make_unique<A>(&test));
    }

    // Steps (discharge, drawdown) of the step test, static level 0.
    void addPairs(std::initializer_list<std::pair<double, double>> pairs)
    {
        // With the static level at 0, the water level passed for each step is the drawdown itself.
        test.DischargeWaterlevel()->SetStaticWaterlevel(0);
        for (const auto &[q, s] : pairs)
            test.DischargeWaterlevel()->AddDatapoint(q, s);
        test.DischargeWaterlevel()->RefreshMTX();
    }

    // As a fixture member it outlives the analyses that test bodies create on the stack with its
    // address.
    TPumptest test;
};

// Efficiency is a ratio, so one well described in four unit systems must give one percentage. Q
// cancels to E = 1 / (1 + C·Q/B), here 1 / 1.1.
TEST_F(StepAnalyses, EfficiencyFromBAndCInSeveralUnitSystems)
{
    // B = 1e-3 s/m², C = 1e-2 s²/m⁵ at Q = 0.01 m³/s: E = B·Q / (B·Q + C·Q²).
    const double expected = 1e-5 / (1e-5 + 1e-6) * 100;
    EXPECT_NEAR(expected, 90.909, 0.0005);
    struct Case {
        TConvType length, time, discharge;
        double q;                  // 0.01 m³/s in the discharge unit
        double lengthM, timeS;     // one length and one time unit in m and s
    };
    // The same rate each time: 0.01 m³/s is 10 l/s, 0.01 · 3600 = 36 m³/h and 0.01 · 86400 = 864
    // m³/d.
    const Case cases[] = {
        {Units::m, Units::s, Units::m3_s, 0.01, 1, 1},
        {Units::m, Units::s, Units::l_s, 10, 1, 1},
        {Units::cm, Units::min, Units::m3_h, 36, 0.01, 60},
        {Units::ft, Units::d, Units::m3_d, 864, 0.3048, 86400},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << ConvTypeToDescription(c.length).toStdString() << ", "
                                        << ConvTypeToDescription(c.discharge).toStdString());
        test.SetUnit_L(c.length);
        test.SetUnit_T(c.time);
        test.SetUnit_Dis(c.discharge);
        // A new object in each round, so no coefficient is carried over from the previous units.
        TWellEfficiency we(&test);
        // B in T/L² and C in T²/L⁵ of the test's units.
        we.SetB(1e-3 / c.timeS * c.lengthM * c.lengthM);
        // Seconds squared are divided out and the per-m⁵ part is scaled by the fifth power of the
        // length unit. For cm and min that is 1e-2 / 3600 · 1e-10, about 2.78e-16 min²/cm⁵.
        we.SetC(1e-2 / (c.timeS * c.timeS) * std::pow(c.lengthM, 5));
        EXPECT_NEAR(we.GetEfficiency(c.q), expected, 1e-9);
        // The inverse is Q = B/C · (1/E - 1) with E as a fraction: in SI units 0.1 · 0.1 = 0.01
        // m³/s.
        EXPECT_NEAR(we.GetDischargeRate(expected), c.q, c.q * 1e-12);
        // A round trip at three times the rate, where the efficiency is 1 / 1.3 or about 76.9 %,
        // checks the inverse away from the point the expected value was built on.
        EXPECT_NEAR(we.GetDischargeRate(we.GetEfficiency(3 * c.q)), 3 * c.q, c.q * 1e-12);
    }
}

TEST_F(StepAnalyses, NewWellEfficiencyAndItsThreshold)
{
    TWellEfficiency we(&test);
    EXPECT_EQ(we.GetB(), 0);
    EXPECT_EQ(we.GetC(), 0);
    EXPECT_FALSE(we.ShowThreshold());
    EXPECT_EQ(we.ThresholdQ(), 1);
    EXPECT_TRUE(std::isnan(we.GetEfficiency(1))); // 0/0

    // Starting from 12.5 and not from the default 1 shows that a refused value leaves the old
    // threshold in place; a fall back to the default would fail the check below.
    we.SetThresholdQ(12.5);
    for (double refused : {0.0, -5.0, NaN, Inf, -Inf})
        we.SetThresholdQ(refused);
    EXPECT_EQ(we.ThresholdQ(), 12.5);
}

TEST_F(StepAnalyses, EfficiencyCurve)
{
    TWellEfficiency we(&test);
    we.SetB(1e-3);
    we.SetC(1e-2);
    TMtx m;
    // The 300 points start one step after the minimum, so Q = 0 is not among them. Here the step
    // is 1 and x runs from 1 to 300; with C/B = 10 the first efficiency is 100 / 11, about 9.09 %.
    we.MakeLineMtx(&m, 0, 300);
    ASSERT_EQ(m.rows(), 300);
    ASSERT_EQ(m.cols(), 2);
    for (int i = 0; i < 300; ++i) {
        EXPECT_NEAR(m(i, 0), i + 1, 1e-12);
        EXPECT_NEAR(m(i, 1), 100 / (1 + 10 * (i + 1.0)), 1e-12);
    }
    // A minimum other than 0: the step is 1.5 / 300 = 0.005, so the first x is 0.505. The last x
    // must equal the maximum exactly, hence no tolerance there.
    we.MakeLineMtx(&m, 0.5, 2);
    EXPECT_NEAR(m(0, 0), 0.505, 1e-15);
    EXPECT_EQ(m(299, 0), 2);
    // A null matrix must be accepted; the check is simply that the call returns.
    we.MakeLineMtx(nullptr, 0, 1);
}

TEST_F(StepAnalyses, SpecificCapacityAndWellLossCoefficients)
{
    // Drawdown 2 m per l/s: the specific capacity Q/s is 1e-3 m³/s / 2 m.
    test.SetUnit_Dis(Units::l_s);
    TSpecCap sc(&test);
    sc.SetAX(2);
    EXPECT_NEAR(sc.GetC(), 5e-4, 1e-18);
    // AX stays at 2 m per l/s, since the slope contains no time unit of its own. Only the result
    // changes: 5e-4 m²/s · 60 = 0.03 m²/min.
    test.SetUnit_T(Units::min);
    EXPECT_NEAR(sc.GetC(), 0.03, 1e-15);
    // The way back: 0.06 m²/min is 1e-3 m²/s, or 1 l/s per metre, so the slope becomes 1.
    sc.SetC(0.06);
    EXPECT_NEAR(sc.AX(), 1, 1e-14);
    // A capacity that is not positive has no usable slope. It is stored as slope 0, and slope 0
    // reads back as capacity 0 instead of a division by zero.
    for (double notPositive : {0.0, -1.0, NaN}) {
        sc.SetC(notPositive);
        EXPECT_EQ(sc.AX(), 0);
        EXPECT_EQ(sc.GetC(), 0);
    }
    // Unlike slope 0, a NaN slope is passed on to the result.
    sc.SetAX(NaN);
    EXPECT_TRUE(std::isnan(sc.GetC()));

    // s/Q = B + C·Q: a slope of 5 (s/m²) per l/s is C = 5000 s²/m⁵.
    test.SetUnit_T(Units::s);
    TWellLosses wl(&test);
    wl.SetAX(5);
    wl.SetB(0.25);
    EXPECT_NEAR(wl.GetC(), 5000, 1e-9);
    EXPECT_EQ(wl.BX(), 0.25);
    // The inverse of the relation above: 100 s²/m⁵ is 0.1 s/m² for each l/s, as 1 l/s is 1e-3
    // m³/s.
    wl.SetC(100);
    EXPECT_NEAR(wl.AX(), 0.1, 1e-15);
}

TEST_F(StepAnalyses, UnitChangesOfTheTest)
{
    auto *sc = add<TSpecCap>();
    auto *wl = add<TWellLosses>();
    auto *we = add<TWellEfficiency>();
    sc->SetAX(2);
    sc->SetBX(0.5);
    wl->SetAX(3);
    wl->SetBX(4);
    we->SetB(1e-3);
    we->SetC(1e-2);
    we->SetThresholdQ(0.01);
    // Taken before any conversion, as the reference for the checks after each change of units.
    const double efficiency = we->GetEfficiency(0.01);

    // Both fitted slopes are per unit of discharge, so they shrink by 1000: 2 m per m³/s is 2e-3 m
    // per l/s. The intercepts, and B and C of the efficiency, are expressed without the discharge
    // unit and must not move.
    test.ConvertDischarge(Units::l_s);
    EXPECT_NEAR(sc->AX(), 2e-3, 1e-18);
    EXPECT_NEAR(wl->AX(), 3e-3, 1e-18);
    EXPECT_EQ(sc->BX(), 0.5);
    EXPECT_EQ(we->GetB(), 1e-3);
    EXPECT_EQ(we->GetC(), 1e-2);
    // The threshold follows its unit and keeps naming the same rate.
    EXPECT_NEAR(we->ThresholdQ(), 10, 1e-12);
    EXPECT_NEAR(we->GetEfficiency(we->ThresholdQ()), efficiency, 1e-9);

    // Each value scales by its own power of length. The drawdown slope and intercept grow by 100;
    // the well-loss values are per m² and shrink by 1e4; C of the efficiency is per m⁵ and shrinks
    // by 1e10.
    test.ConvertLength(Units::cm);
    EXPECT_NEAR(sc->AX(), 0.2, 1e-15);
    EXPECT_NEAR(sc->BX(), 50, 1e-12);
    EXPECT_NEAR(wl->AX(), 3e-7, 1e-20);
    EXPECT_NEAR(wl->BX(), 4e-4, 1e-18);
    EXPECT_NEAR(we->GetB(), 1e-7, 1e-21);
    EXPECT_NEAR(we->GetC(), 1e-12, 1e-26);

    // Values with one time unit are divided by 60 and C, with time squared, by 3600. The drawdown
    // slope is cm per l/s and stays as it is.
    test.ConvertTime(Units::min);
    EXPECT_NEAR(wl->AX(), 3e-7 / 60, 1e-21);
    EXPECT_NEAR(wl->BX(), 4e-4 / 60, 1e-19);
    EXPECT_NEAR(we->GetB(), 1e-7 / 60, 1e-22);
    EXPECT_NEAR(we->GetC(), 1e-12 / 3600, 1e-27);
    EXPECT_NEAR(sc->AX(), 0.2, 1e-15);

    // Efficiency, specific capacity and C are physical: the same in any units.
    EXPECT_NEAR(we->GetEfficiency(we->ThresholdQ()), efficiency, 1e-9);
    // GetC is now in cm²/min. Convert handles only the area, and the division by 60 turns minutes
    // into seconds, leading back to 1 / 2 = 0.5 m²/s.
    EXPECT_NEAR(Convert(sc->GetC(), Units::cm2_s, Units::m2_s) / 60, 0.5, 1e-12);
    EXPECT_NEAR(wl->GetC() * 3600 / std::pow(0.01, 5), 3, 1e-12);
}

TEST_F(StepAnalyses, ChartRanges)
{
    auto *sc = add<TSpecCap>();
    auto *wl = add<TWellLosses>();
    auto *we = add<TWellEfficiency>();
    // With no steps entered, the specific drawdown falls back to a range of 0 to 1.
    EXPECT_EQ(wl->MaxDrawdown(), 1);
    EXPECT_EQ(wl->MinDrawdown(true), 0);

    test.SetUnit_Dis(Units::l_s);
    addPairs({{10, 2.0}, {20, 5.0}, {30, 9.0}});
    // The x axis of these charts carries discharge, so MaxTime returns the largest rate, not a
    // time.
    EXPECT_EQ(sc->MaxTime(), 30);
    EXPECT_EQ(sc->MaxDrawdown(), 9);
    // Specific drawdown s / Q in s/m²: 2 m / 0.01 m³/s … 9 m / 0.03 m³/s.
    EXPECT_NEAR(wl->MaxDrawdown(), 300, 1e-9);
    EXPECT_NEAR(wl->MinDrawdown(false), 200, 1e-9);
    // The efficiency axis covers 0 to 100 % whatever the measured drawdowns are.
    EXPECT_EQ(we->MaxDrawdown(), 100);
    EXPECT_EQ(we->MinDrawdown(true), 0);

    // Analyses attached to a plain TTest instead of a TPumptest: the capacity ranges are NaN,
    // while the well losses keep their fallback of 1.
    TTest other;
    TSpecCap alone(&other);
    EXPECT_TRUE(std::isnan(alone.MaxTime()));
    EXPECT_TRUE(std::isnan(alone.MaxDrawdown()));
    TWellLosses lossesAlone(&other);
    EXPECT_EQ(lossesAlone.MaxDrawdown(), 1);
}

TEST_F(StepAnalyses, AxisTextsAndWhatThePageOffers)
{
    TSpecCap sc(&test);
    TWellLosses wl(&test);
    TWellEfficiency we(&test);
    test.SetUnit_Dis(Units::l_s);
    EXPECT_EQ(sc.TopAxisUnitText(), QStringLiteral(" [l/s]"));
    EXPECT_EQ(sc.LeftAxisUnitText(), QStringLiteral(" [m]"));
    EXPECT_EQ(wl.LeftAxisUnitText(), QStringLiteral(" [s/m²]"));
    EXPECT_EQ(we.LeftAxisUnitText(), QStringLiteral("[%]"));
    EXPECT_EQ(sc.DefaultLeftAxisCaption(), QStringLiteral("Drawdown"));
    EXPECT_EQ(wl.DefaultLeftAxisCaption(), QStringLiteral("Specific drawdown"));
    EXPECT_EQ(we.DefaultLeftAxisCaption(), QStringLiteral("Well Efficiency"));
    EXPECT_EQ(we.DefaultTopAxisCaption(), QStringLiteral("Discharge"));
    EXPECT_EQ(wl.ChartXAxisName(), QStringLiteral("Discharge axis"));
    EXPECT_EQ(wl.ChartYAxisName(), QStringLiteral("Drawdown axis"));
    EXPECT_EQ(we.ChartYAxisName(), QStringLiteral("Well efficiency axis"));
    EXPECT_TRUE(wl.MethodDescription().contains(QStringLiteral("step-drawdown test")));

    // UnitLabels is shared beyond this test, so it is put back below. The checks in between are
    // EXPECTs, which continue after a failure; an ASSERT would return early and skip the restore.
    const bool saved = UnitLabels;
    UnitLabels = false;
    EXPECT_TRUE(sc.TopAxisUnitText().isEmpty());
    EXPECT_TRUE(wl.LeftAxisUnitText().isEmpty());
    // The percent sign is not a unit of the test and stays when unit labels are switched off.
    EXPECT_EQ(we.LeftAxisUnitText(), QStringLiteral("[%]"));
    UnitLabels = saved;

    EXPECT_TRUE(sc.HasFitLine() && wl.HasFitLine());
    EXPECT_FALSE(we.HasFitLine());
    EXPECT_TRUE(wl.HasAnalysisLine());
    EXPECT_FALSE(we.HasAnalysisLine());
    EXPECT_EQ(sc.GetLineSlope(), lsPositive);
    for (const TAnalysis *a : {static_cast<const TAnalysis *>(&sc), static_cast<const TAnalysis *>(&we)}) {
        EXPECT_FALSE(a->HasTimeRange() || a->HasModels() || a->HasTypecurves() || a->HasAssumptions() ||
                     a->HasDerivation() || a->HasDiagnosticGraph() || a->HasDataExclude() || a->CanRecovery());
        EXPECT_TRUE(a->HasDefaultLeftAxisCaption() && a->HasDefaultTopAxisCaption());
    }
}

TEST_F(StepAnalyses, ResultBlocks)
{
    TRecordingCanvas canvas;
    TSpecCap sc(&test);
    sc.SetAX(2000); // 2 m per m³/s: C = 5e-4 m²/s
    // The block is drawn at top 100 and left 50. The text sits 100 to the right and 20 below,
    // which gives the point (150, 120) checked further down.
    EXPECT_EQ(sc.DrawTable(canvas, 100, 50, 1800), 40 + 50);
    ASSERT_EQ(canvas.Texts(), QStringList{QStringLiteral("C [m²/s]: 0.00050")});
    const TCanvasCall text = canvas.CallsOf(TCanvasOp::Text).first();
    EXPECT_EQ(text.Points[0], QPoint(150, 120));
    EXPECT_EQ(text.Font.Name, QStringLiteral("Arial"));
    EXPECT_EQ(text.Font.Height, 40);
    EXPECT_EQ(text.Brush.Style, bsClear);

    // B and C in scientific form with raised exponents; the C label's unit
    // s²/m⁵ with a raised 5.
    canvas.Clear();
    TWellEfficiency we(&test);
    we.SetB(1e-3);
    we.SetC(1.5e-2);
    we.SetShowThreshold(true);
    // At this rate B·Q = 1e-5 and C·Q² = 1.5e-6, so the efficiency is 1 / 1.15 = 86.96 %, printed
    // as 87 %.
    we.SetThresholdQ(0.01);
    const int h = we.DrawTable(canvas, 100, 50, 1800);
    // The sum is 244: 192 up to the end of the C line, then 40 + 12 for the threshold line.
    EXPECT_EQ(h, 40 + 12 + 40 + 60 + 40 + 40 + 12);
    const QStringList expected = {
        QStringLiteral("Calculation after Hantush & Bierschenk"),
        QStringLiteral("B [s/m²]: "), QStringLiteral("1.00 × 10"), QStringLiteral("-3"),
        QStringLiteral("C [s²/m"), QStringLiteral("5"), QStringLiteral("]: "), QStringLiteral("1.50 × 10"),
        QStringLiteral("-2"), QStringLiteral("87 % well efficiency @ 0.01 m³/s")};
    // An ASSERT, because the position checks below index the calls up to 9 and must not run on a
    // shorter list.
    ASSERT_EQ(canvas.Texts(), expected);
    const auto calls = canvas.CallsOf(TCanvasOp::Text);
    EXPECT_EQ(calls[0].Points[0], QPoint(150, 120));
    EXPECT_EQ(calls[1].Points[0], QPoint(150, 172));  // Top + h1 + 32
    // The number follows its label: ten characters of 20 each, then a gap of 10.
    EXPECT_EQ(calls[2].Points[0], QPoint(150 + 10 * 20 + 10, 172));
    EXPECT_EQ(calls[4].Points[0], QPoint(150, 224));  // + h2 + 12
    EXPECT_LT(calls[5].Points[0].y(), 224);           // the raised 5
    EXPECT_EQ(calls[5].Font.Height, 27);              // 40 / 1.5
    EXPECT_EQ(calls[9].Points[0], QPoint(150, 100 + 192));

    // The page's threshold: the discharge of 70 % efficiency.
    canvas.Clear();
    test.SetUnit_Dis(Units::l_s);
    // B is solved from E = B / (B + C·Q) for E = 0.7 and Q = 0.0125 m³/s, giving B = C·Q·0.7 /
    // 0.3. The threshold must then come out as 12.5 in the test's l/s.
    we.SetB(1e-2 * 0.7 * 0.0125 / 0.3);
    we.SetC(1e-2);
    we.SetThresholdQ(we.GetDischargeRate(70));
    EXPECT_NEAR(we.ThresholdQ(), 12.5, 1e-12);
    we.DrawTable(canvas, 0, 0, 0);
    EXPECT_EQ(canvas.Texts().last(), QStringLiteral("70 % well efficiency @ 12.5 l/s"));
    test.SetUnit_Dis(Units::m3_s);

    // Without the threshold the block ends after C.
    canvas.Clear();
    we.SetShowThreshold(false);
    EXPECT_EQ(we.DrawTable(canvas, 0, 0, 0), 192);
    // The ten texts of the full block less the threshold line.
    EXPECT_EQ(canvas.Texts().size(), 9);
}

TEST_F(StepAnalyses, RecordsRoundTrip)
{
    auto *we = add<TWellEfficiency>();
    we->SetB(1e-3);
    we->SetC(1e-2);
    we->SetShowThreshold(true);
    we->SetThresholdQ(12.5);
    we->SetName(QStringLiteral("PW1 - Well Efficiency"));

    // ShowThreshold, ThresholdQ, AX, BX: 25 bytes before the analysis record.
    TMemoryStream own;
    we->WriteData(own);
    TMemoryStream analysis;
    we->TAnalysis::WriteData(analysis);
    const QByteArray bytes = own.Data();
    ASSERT_EQ(bytes.size(), 25 + analysis.Data().size());
    EXPECT_EQ(bytes.mid(25), analysis.Data());
    EXPECT_EQ(bytes[0], '\x01');
    double values[3];
    // The doubles begin at byte 1, which is not aligned for a double, so they are copied out
    // instead of read through a cast pointer.
    std::memcpy(values, bytes.constData() + 1, sizeof values);
    EXPECT_EQ(values[0], 12.5);
    // AX holds C and BX holds B, so C comes first in the record.
    EXPECT_EQ(values[1], 1e-2);
    EXPECT_EQ(values[2], 1e-3);

    auto *wl = add<TWellLosses>();
    wl->SetAX(3);
    // A negative intercept here and a NaN slope below must also survive the round trip. Records
    // are compared as bytes, since NaN never compares equal to itself.
    wl->SetBX(-4);
    auto *sc = add<TSpecCap>();
    sc->SetAX(NaN);
    for (const TAnalysis *a : {static_cast<const TAnalysis *>(we), static_cast<const TAnalysis *>(wl),
                               static_cast<const TAnalysis *>(sc)}) {
        SCOPED_TRACE(a->ClassName().toStdString());
        const QByteArray record = recordOf(*a);
        // Read through the base class, so the record itself has to determine which concrete class
        // is created; the class name check confirms it.
        auto copy = readBack<TAnalysis>(record);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->ClassName(), a->ClassName());
        copy->SetTest(&test);
        EXPECT_EQ(recordOf(*copy), record);
    }

    // A copy in the test is of the same class, with the same settings.
    test.SetActivAnalysis(we);
    auto *dup = dynamic_cast<TWellEfficiency *>(test.DuplicateAnalysis());
    ASSERT_NE(dup, nullptr);
    EXPECT_TRUE(dup->ShowThreshold());
    EXPECT_EQ(dup->ThresholdQ(), 12.5);
    EXPECT_EQ(dup->GetC(), 1e-2);
    EXPECT_EQ(dup->Name(), QStringLiteral("PW1 - Well Efficiency - Copy"));

    // The whole test with its step analyses.
    const QByteArray whole = recordOf(test);
    auto loaded = readBack<TPumptest>(whole);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(recordOf(*loaded), whole);
}

} // namespace
