// The pumping test and the prediction: defaults, well roles, discharge
// queries and checks, the pumping time, unit changes, and the record with
// its old forms (step-test extrapolation of 5.8 to 8.0, chart layouts of
// major version 5).
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/analysis.h"
#include "analysis/analysis_init.h"
#include "analysis/pumptest.h"
#include "analysis/pumptest_prediction.h"
#include "legacy_records.h"
#include "model/data_correction.h"
#include "model/data_filter.h"
#include "model/data_series.h"
#include "model/model_init.h"
#include "model/water_level.h"
#include "platform/cp1252.h"
#include "platform/exceptions.h"
#include "solutions/solutions_init.h"
#include "support/scripted_prompts.h"

namespace {

// Checks a pumping test and its prediction variant from outside: well roles, discharge queries,
// pumping time, unit conversion and the binary record. Each case builds a test on wells owned by
// the fixture, changes it through its public calls and then looks at the series, the analysis data
// and the step-test pairs, which have to stay in step with one another. Record cases write a test
// to bytes and read them into a second object. Older formats are put together field by field and
// read while a version guard is in scope, so the bytes must be complete before the read starts.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// One metre in feet: 1 / 0.3048 exactly by the definition of the foot.
constexpr double FeetPerMetre = 1.0 / 0.3048;

// Base fixture with three named wells. Tests made in a case are locals and so are destroyed before
// the fixture's list, which keeps the well pointers in their series valid for as long as the tests
// exist.
class PumptestTest : public ::testing::Test {
protected:
    // Runs once per suite, not per case. PumptestRecordTest inherits it, so a full run makes these
    // three calls twice in one process and they have to bear repetition.
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }

    // Fresh wells before each case, so a case may change or drop a well's roles without affecting
    // the next one. Names count from 1 and indices from 0: W(0) is W1 and W(2) is W3.
    void SetUp() override
    {
        for (const char *name : {"W1", "W2", "W3"}) {
            auto well = std::make_unique<TWell>();
            well->SetName(QString::fromLatin1(name));
            Wells.Add(std::move(well));
        }
    }

    TWell *W(int i) const { return Wells.ItemAs<TWell>(i); }

    // A test on the project's wells with W1 pumping at the given rows (t, Q).
    std::unique_ptr<TPumptest> StepTest(std::initializer_list<std::pair<double, double>> rows)
    {
        // A row (t, Q) gives the rate that holds up to and including t, counted from the row
        // before it. SetConstant(false) makes the rows count instead of the constant rate, and
        // RefreshMTX comes last so that the matrix is built from all rows.
        auto test = std::make_unique<TPumptest>();
        test->SetWellList(&Wells);
        TTimeDischarge *q = test->AddPumpwell(W(0));
        q->SetConstant(false);
        for (const auto &[t, rate] : rows)
            q->AddDatapoint(t, rate);
        q->RefreshMTX();
        return test;
    }

    // Filled through moved unique_ptrs, so the list holds the wells themselves. Series refer to
    // them by plain pointer, and the cases compare those pointers directly.
    TVXObjectList Wells{true};
};

TEST_F(PumptestTest, NewTestsHaveTheirDefaults)
{
    // A new test is not empty throughout: it starts with one analysis and a step-test series
    // without points, while the lists of discharge, water-level and extrapolation entries have
    // nothing in them.
    TPumptest test;
    EXPECT_EQ(test.GroupID(), 0);
    EXPECT_TRUE(test.IsPumptest());
    EXPECT_FALSE(test.IsPrediction());
    ASSERT_EQ(test.AnalysisList()->Count(), 1);
    EXPECT_EQ(test.Analysis(0)->Name(), "New analysis 1");
    EXPECT_EQ(test.Analysis(0)->Test(), &test);
    EXPECT_EQ(test.QWLSteps(), 2);
    EXPECT_EQ(test.QWLDatapoints(), 5);
    EXPECT_EQ(test.QWLTime(), 1);
    EXPECT_EQ(test.DischargeList()->Count(), 0);
    EXPECT_EQ(test.WaterlevelList()->Count(), 0);
    EXPECT_EQ(test.QWLExtrapolate()->Count(), 0);
    ASSERT_NE(test.DischargeWaterlevel(), nullptr);
    EXPECT_EQ(test.DischargeWaterlevel()->Count(), 0);
    EXPECT_EQ(test.ActiveWaterlevel(), nullptr);
    EXPECT_TRUE(std::isnan(test.XPressR()));
    EXPECT_EQ(test.WLReportTitle(), "Pumping Test - Water Level Data");
    EXPECT_EQ(test.DischargeReportTile(), "Pumping Test - Discharge Data");
    // The title getter answers with the built-in text until a custom title is set. The custom
    // title itself stays empty until then, as the check on withWell shows further down.
    test.SetCustomDischargeReportTitle("Rates");
    EXPECT_EQ(test.DischargeReportTile(), "Rates");

    // The prediction's first analysis is named as a prediction's analyses are.
    TPumptestPrediction prediction;
    EXPECT_TRUE(prediction.IsPrediction());
    EXPECT_EQ(prediction.GroupID(), 0);
    ASSERT_EQ(prediction.AnalysisList()->Count(), 1);
    EXPECT_EQ(prediction.Analysis(0)->Name(), "New Scenario 1");

    // Created with a pumping well: a discharge and a water-level series of
    // the well, which is also the well of the step-test pairs.
    TPumptest withWell(W(1));
    ASSERT_EQ(withWell.DischargeList()->Count(), 1);
    ASSERT_EQ(withWell.WaterlevelList()->Count(), 1);
    EXPECT_EQ(withWell.DischargeSeries(0)->Well(), W(1));
    EXPECT_EQ(withWell.WaterlevelSeries(0)->Well(), W(1));
    EXPECT_EQ(withWell.DischargeWaterlevel()->Well(), W(1));
    EXPECT_EQ(withWell.GetWellType(W(1)), wtPumpwell);
    EXPECT_TRUE(withWell.CustomDischargeReportTitle().isEmpty());
}

TEST_F(PumptestTest, WellRolesFollowTheSeries)
{
    TPumptest test;
    test.SetWellList(&Wells);
    // A pumping well gets a discharge and a water-level series, a piezometer only the latter.
    // After the three calls the water levels are W1, W2, W3 at 0, 1, 2 and the discharges W1, W3
    // at 0, 1, which is why index 1 means different wells in the two lists below.
    test.SetWellType(W(0), wtPumpwell);
    test.SetWellType(W(1), wtPiezometer);
    test.SetWellType(W(2), wtPumpwell);
    EXPECT_EQ(test.GetWellType(W(0)), wtPumpwell);
    EXPECT_EQ(test.GetWellType(W(1)), wtPiezometer);
    EXPECT_EQ(test.GetWellType(nullptr), wtNotUsed);
    // A well without a series in the test, like a null pointer, is answered as not used instead of
    // being an error.
    TWell stranger;
    EXPECT_EQ(test.GetWellType(&stranger), wtNotUsed);
    EXPECT_FALSE(test.WellIsUsed(&stranger));
    EXPECT_TRUE(test.WellIsUsed(W(1)));
    EXPECT_EQ(test.PumpwellNames(), "W1, W3");
    EXPECT_EQ(test.WaterlevelSeries(1)->WellList(), &Wells);
    EXPECT_TRUE(test.ContainsObject(test.WaterlevelSeries(1)));
    EXPECT_TRUE(test.ContainsObject(test.DischargeSeries(1)));
    EXPECT_EQ(test.DischargeSeries(1)->WellList(), &Wells);
    // With two pumping wells the step-test pairs belong to the one that was given the role last,
    // here W3.
    EXPECT_EQ(test.DischargeWaterlevel()->Well(), W(2));
    // Setting the role again adds nothing.
    test.SetWellType(W(0), wtPumpwell);
    EXPECT_EQ(test.DischargeList()->Count(), 2);
    EXPECT_EQ(test.WaterlevelList()->Count(), 3);

    // The pumping well becomes an observation well: its discharge series
    // goes, its water-level series stays with the new role.
    TTimeWaterlevel *levelsW1 = test.WaterlevelSeries(0);
    test.SetWellType(W(0), wtObsWell);
    EXPECT_EQ(test.DischargeList()->Count(), 1);
    // Comparing pointers shows that the same series object is kept, so its points and the
    // references to it survive the change of role.
    EXPECT_EQ(test.WaterlevelSeries(0), levelsW1);
    EXPECT_EQ(levelsW1->WellType(), wtObsWell);
    EXPECT_EQ(test.GetWellType(W(0)), wtObsWell);

    // Not used: the series leaves every analysis first, then the test; no
    // kept values, no active series and no analysis data refer to it.
    TTimeWaterlevel *levelsW2 = test.WaterlevelSeries(1);
    levelsW2->AddDatapoint(1, 0.5);
    levelsW2->RefreshMTX();
    TAnalysis *analysis = test.Analysis(0);
    ASSERT_TRUE(analysis->AddData(levelsW2));
    test.SetActiveWaterlevel(levelsW2);
    test.SetWellType(W(1), wtNotUsed);
    EXPECT_EQ(analysis->Count(), 0);
    EXPECT_EQ(analysis->OldParamsList()->Count(), 0);
    EXPECT_EQ(test.ActiveWaterlevel(), nullptr);
    EXPECT_EQ(test.GetWellType(W(1)), wtNotUsed);
    EXPECT_EQ(test.WaterlevelList()->Count(), 2);

    // A well leaving the project takes its series and its analysis data with it.
    ASSERT_TRUE(analysis->AddData(test.WaterlevelSeries(1)));
    // With W2's series gone the water-level list is W1, W3, so index 1 now means W3.
    test.SetActiveWaterlevel(test.WaterlevelSeries(1));
    test.DeleteWellObjects(W(2));
    EXPECT_EQ(analysis->Count(), 0);
    EXPECT_EQ(test.ActiveWaterlevel(), nullptr);
    EXPECT_EQ(test.DischargeList()->Count(), 0);
    EXPECT_EQ(test.WaterlevelList()->Count(), 1);
    // W1 gave up pumping earlier, so W3 was the last pumping well. Once it is deleted no well is
    // left for the step-test pairs, and the pointer must be null, not left on the removed well.
    EXPECT_EQ(test.DischargeWaterlevel()->Well(), nullptr);
    EXPECT_TRUE(test.PumpwellNames().isEmpty());

    // However a series leaves the list, no analysis keeps its data set.
    ASSERT_TRUE(analysis->AddData(levelsW1));
    test.SetActiveWaterlevel(levelsW1);
    // Goes straight to the list, past SetWellType and DeleteWellObjects. The test must still
    // notice it and clear both the analysis data and the active series, or they would refer to a
    // series that has left.
    test.WaterlevelList()->Remove(levelsW1);
    EXPECT_EQ(analysis->Count(), 0);
    EXPECT_EQ(test.ActiveWaterlevel(), nullptr);
    // Cleared so that nothing further down can use a series that is no longer in the list.
    levelsW1 = nullptr;

    // Besides series, the query knows the test's own lists and its analyses. Null and a well that
    // is not part of the test are both refused.
    EXPECT_TRUE(test.ContainsObject(test.WaterlevelList()));
    EXPECT_TRUE(test.ContainsObject(test.DischargeList()));
    EXPECT_TRUE(test.ContainsObject(analysis));
    EXPECT_FALSE(test.ContainsObject(nullptr));
    EXPECT_FALSE(test.ContainsObject(&stranger));
}

// Roles given together (a pasted column of roles) and wells deleted
// together end as the same roles given, or wells deleted, one after the
// other: the same series in the same order, the same pairs' well, the same
// data sets and kept values in the analysis.
TEST_F(PumptestTest, RolesAndDeletionsTogetherEndAsOneAfterTheOther)
{
    // W1 pumps, W2 is observed with levels in the analysis, W3 is not used.
    const auto make = [this] {
        // Called twice per case to get two tests in the same starting state, so a difference at
        // the end can come only from the way the changes were applied.
        auto test = std::make_unique<TPumptest>();
        test->SetWellList(&Wells);
        test->SetWellType(W(0), wtPumpwell);
        // One row in the discharge series makes a replaced series visible: if W1 lost its series
        // and got a new one, the state text would show a different row count.
        test->DischargeSeries(0)->AddDatapoint(1, 5);
        test->SetWellType(W(1), wtObsWell);
        TTimeWaterlevel *levels = test->WaterlevelSeries(1);
        levels->AddDatapoint(1, 0.5);
        levels->RefreshMTX();
        EXPECT_TRUE(test->Analysis(0)->AddData(levels));
        test->SetActiveWaterlevel(levels);
        return test;
    };
    // Turns what the comparison covers into one line of text, with parts such as "Q W1 1" for a
    // discharge series of one row. The lists are walked in index order, so a different order of
    // series counts as a difference too.
    const auto state = [](const TPumptest &test) {
        QStringList parts;
        for (int i = 0; i < test.WaterlevelList()->Count(); ++i)
            parts << QStringLiteral("L %1 %2").arg(test.WaterlevelSeries(i)->Well()->Name()).arg(test.WaterlevelSeries(i)->WellType());
        for (int i = 0; i < test.DischargeList()->Count(); ++i)
            parts << QStringLiteral("Q %1 %2").arg(test.DischargeSeries(i)->Well()->Name()).arg(test.DischargeSeries(i)->Count());
        // After some deletions neither the pairs' well nor the active series exists, so both are
        // tested for null and shown as an empty name.
        parts << QStringLiteral("pairs %1").arg(test.DischargeWaterlevel()->Well() ? test.DischargeWaterlevel()->Well()->Name() : QString());
        const TAnalysis *analysis = test.Analysis(0);
        for (int i = 0; i < analysis->Count(); ++i)
            parts << QStringLiteral("set %1").arg(analysis->Datalist(i)->Datalist()->Well()->Name());
        parts << QStringLiteral("kept %1").arg(analysis->OldParamsList()->Count());
        parts << QStringLiteral("active %1").arg(test.ActiveWaterlevel() ? test.ActiveWaterlevel()->Well()->Name() : QString());
        return parts.join(u'|');
    };
    using TRoles = std::vector<std::pair<int, TWellType>>;
    // The order of the entries matters, and a well may occur twice. In the fourth case W2 is
    // dropped and added again, then W1 is, so the water-level series end as W2, W1 although they
    // began as W1, W2. The last case also takes a role from W3, which has none.
    const TRoles cases[] = {
        {{0, wtObsWell}, {1, wtNotUsed}, {2, wtPumpwell}},
        {{0, wtNotUsed}, {2, wtPiezometer}},
        {{2, wtPumpwell}, {0, wtPumpwell}, {1, wtPumpwell}},
        {{1, wtNotUsed}, {1, wtPumpwell}, {0, wtNotUsed}, {0, wtObsWell}},
        {{2, wtNotUsed}, {1, wtPiezometer}},
    };
    for (const TRoles &roles : cases) {
        auto single = make(), together = make();
        std::vector<std::pair<TWell *, TWellType>> given;
        QString trace;
        for (const auto &[well, role] : roles) {
            // One test gets the roles call by call, while the same pairs are collected in the same
            // order for the single call on the other. The trace names the wells from 1, as their
            // names do, to identify a failing case.
            single->SetWellType(W(well), role);
            given.emplace_back(W(well), role);
            trace += QStringLiteral(" W%1:%2").arg(well + 1).arg(role);
        }
        together->SetWellTypes(given);
        EXPECT_EQ(state(*together).toStdString(), state(*single).toStdString()) << trace.toStdString();
    }

    const std::vector<std::vector<int>> deletions = {{0}, {1}, {0, 1}, {1, 2}, {0, 1, 2}};
    for (const std::vector<int> &gone : deletions) {
        auto single = make(), together = make();
        // The wells go in as a set, so the joint deletion gets no order from the caller, yet it
        // must end like the deletions made one by one.
        TWellSet wells;
        for (int well : gone) {
            single->DeleteWellObjects(W(well));
            wells.insert(W(well));
        }
        together->DeleteObjectsOfWells(wells);
        EXPECT_EQ(state(*together).toStdString(), state(*single).toStdString()) << gone.size();
    }
}

TEST_F(PumptestTest, DischargeRatesAtTimesAndOverSeries)
{
    // Rates at 10, 20 and 30 hold for the intervals that end there. Time 10 still gives 5, 10.5
    // falls in the interval up to 20 and gives 0, 25 gives 8. Past the last row the answer is NaN,
    // meaning no rate is known, which differs from a pause with rate 0.
    auto test = StepTest({{10, 5}, {20, 0}, {30, 8}});
    const struct {
        double time, rate;
    } cases[] = {{0, 5}, {10, 5}, {10.5, 0}, {20, 0}, {25, 8}, {30, 8}, {30.5, NaN}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time);
        const double rate = test->CurrentDischargeRate(W(0), c.time);
        // NaN compares unequal to itself, so an expected NaN needs its own check; EXPECT_EQ would
        // fail even on the right answer.
        if (std::isnan(c.rate))
            EXPECT_TRUE(std::isnan(rate));
        else
            EXPECT_EQ(rate, c.rate);
    }
    EXPECT_TRUE(std::isnan(test->CurrentDischargeRate(W(1), 5)));

    // A series made this way already works as a constant one: the rate alone is enough, while
    // StepTest has to switch the constant mode off. It has no last row, so it answers even at 1e9.
    TTimeDischarge *constant = test->AddPumpwellOnly(W(1));
    constant->SetConstantRate(7);
    EXPECT_EQ(test->CurrentDischargeRate(W(1), 1e9), 7);
    // Taken over both series: the highest of 5, 0, 8 and 7 is 8, and the lowest is the 0 of the
    // pause row.
    EXPECT_EQ(test->GetMaxDischarge(), 8);
    EXPECT_EQ(test->GetMinDischarge(), 0);
    // Time-weighted over the pumping span 0..30: (10·5 + 10·0 + 10·8) / 30.
    EXPECT_DOUBLE_EQ(test->GetAverageDischarge(0), 130.0 / 30.0);
    EXPECT_EQ(test->GetAverageDischarge(1), 7);
    // The argument is an index into the discharge list. With two series only 0 and 1 are valid,
    // and an index on either side gives NaN.
    EXPECT_TRUE(std::isnan(test->GetAverageDischarge(-1)));
    EXPECT_TRUE(std::isnan(test->GetAverageDischarge(2)));

    TPumptest empty;
    // Without any series the extremes fall back to 0, but the average stays NaN, so callers have
    // to treat the two kinds of answer differently.
    EXPECT_EQ(empty.GetMaxDischarge(), 0);
    EXPECT_EQ(empty.GetMinDischarge(), 0);
    EXPECT_TRUE(std::isnan(empty.GetAverageDischarge(0)));
}

TEST_F(PumptestTest, PumpingTimeIsTheLastRowWithARate)
{
    TPumptest none;
    EXPECT_TRUE(std::isnan(none.XPressPumptime()));
    none.SetXPressPumptime(5); // nothing to set

    auto test = StepTest({{10, 5}, {20, 8}, {30, 0}});
    // The row at 30 is a pause, so pumping ends with the row at 20.
    EXPECT_EQ(test->XPressPumptime(), 20);
    test->SetXPressPumptime(25);
    // Setting the pumping time moves the row found above from 20 to 25 and leaves the pause at 30
    // alone. The matrix was built with 20 in StepTest, so the setter has to renew it as well as
    // the point.
    EXPECT_EQ(test->DischargeSeries(0)->Point(1)->X(), 25);
    EXPECT_EQ(test->DischargeSeries(0)->MTX()(1, 0), 25);
    EXPECT_EQ(test->XPressPumptime(), 25);

    // A constant-rate series without rows gets a row at its rate.
    TPumptest constant(W(0));
    // The constant rate is set before the pumping time because the row that is then created takes
    // its rate, 3, from it. Until a row exists the pumping time is NaN.
    constant.DischargeSeries(0)->SetConstantRate(3);
    EXPECT_TRUE(std::isnan(constant.XPressPumptime()));
    constant.SetXPressPumptime(100);
    ASSERT_EQ(constant.DischargeSeries(0)->Count(), 1);
    EXPECT_EQ(constant.DischargeSeries(0)->Point(0)->Y(), 3);
    EXPECT_EQ(constant.XPressPumptime(), 100);
}

TEST_F(PumptestTest, CheckDischargesReportsTheFirstFaultBeforeAskingAboutEqualRates)
{
    using Rows = std::vector<std::pair<double, double>>;
    // One discharge series of a case. The constant flag decides whether the constant rate or the
    // rows are judged; the "valid" case passes with a constant rate of 0 beside rows, and with no
    // rows beside a constant rate of 2.
    struct Series {
        int well;
        bool constant;
        double constantRate;
        Rows rows;
    };
    // The rows at 10 and 20 share the rate 5, so merging leaves two rows of three, while answering
    // No keeps all three.
    const Rows equal = {{10, 5}, {20, 5}, {30, 8}};
    // The expected code is 1 when the rates are accepted, -1 for a missing constant rate, -2 for
    // missing rows or a row without a rate, and -3 for a negative rate or a series that never
    // pumps. The last field is the row count of the first series afterwards, which shows whether a
    // merge took place.
    const struct {
        const char *name;
        std::vector<Series> series;
        std::deque<int> answers;
        int code;
        const char *buggyWell;
        int questions;
        int rowsOfFirstAfter;
    } cases[] = {
        {"valid", {{0, false, 0, {{10, 5}, {20, 0}, {30, 8}}}, {1, true, 2, {}}}, {}, 1, "in", 0, 3},
        {"constant rate missing", {{0, true, NaN, {}}}, {}, -1, "W1", 0, 0},
        {"no rows", {{0, false, 0, {}}}, {}, -2, "W1", 0, 0},
        {"row without a rate", {{0, false, 0, {{10, 5}, {20, NaN}}}}, {}, -2, "W1", 0, 2},
        {"constant rate 0", {{0, true, 0, {}}}, {}, -3, "W1", 0, 0},
        {"only pauses", {{0, false, 0, {{10, 0}}}}, {}, -3, "W1", 0, 1},
        {"negative rate", {{0, false, 0, {{10, 5}, {20, -1}}}}, {}, -3, "W1", 0, 2},
        {"equal rates merged", {{0, false, 0, equal}}, {mrYes}, 1, "W1", 1, 2},
        {"equal rates kept", {{0, false, 0, equal}}, {mrNo}, 1, "W1", 1, 3},
        // A series after one with equal rates is still checked; a fault is
        // named before the question that removes rates, which then is not
        // asked: nothing is removed while the rates are refused.
        {"fault after equal rates", {{0, false, 0, equal}, {1, true, NaN, {}}}, {}, -1, "W2", 0, 3},
        {"a repeated pause", {{0, false, 0, {{10, 0}, {20, 0}}}}, {}, -3, "W1", 0, 2},
        {"two with equal rates", {{0, false, 0, equal}, {2, false, 0, equal}}, {mrYes, mrYes}, 1, "W3", 2, 2},
        {"first fault wins", {{1, true, NaN, {}}, {2, false, 0, {}}}, {}, -1, "W2", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TPumptest test;
        test.SetWellList(&Wells);
        for (const Series &s : c.series) {
            TTimeDischarge *q = test.AddPumpwellOnly(W(s.well));
            q->SetConstant(s.constant);
            q->SetConstantRate(s.constantRate);
            for (const auto &[t, rate] : s.rows)
                q->AddDatapoint(t, rate);
        }
        // Made anew for each case, so Messages holds only the questions asked in this one. The
        // answers are given in the order the questions come.
        ScriptedPrompts prompts;
        prompts.MessageAnswers = c.answers;
        // A marker to show whether the name is written. It stays when there is neither a fault nor
        // a question; a question sets it even if the check passes, and with two questions the
        // later well, W3, remains.
        QString buggy = QStringLiteral("in");
        EXPECT_EQ(test.CheckDischarges(buggy), c.code);
        EXPECT_EQ(buggy, c.buggyWell);
        ASSERT_EQ(static_cast<int>(prompts.Messages.size()), c.questions);
        if (c.questions > 0) {
            EXPECT_TRUE(prompts.Messages[0].Text.contains("in Well W1. This will increase computing time"));
            EXPECT_EQ(prompts.Messages[0].Buttons, mbYes | mbNo);
        }
        EXPECT_EQ(test.DischargeSeries(0)->Count(), c.rowsOfFirstAfter);
    }
}

TEST_F(PumptestTest, AddCorrectionKeepsAConfirmedCorrectionWhereItBelongs)
{
    class CorrectionPrompts : public ScriptedPrompts {
    public:
        std::deque<std::optional<bool>> Answers; // nullopt: Cancel, else OK with Global
        bool EditDataCorrection(TDataCorrectionEdit &edit) override
        {
            // Takes one answer per dialog. front() on an empty deque is undefined behaviour, so a
            // case has to queue as many answers as it makes AddCorrection calls.
            const std::optional<bool> answer = Answers.front();
            Answers.pop_front();
            if (!answer)
                return false;
            edit.AllWells = *answer;
            return true;
        }
    };
    TPumptest test(W(0));
    TTimeWaterlevel *levels = test.WaterlevelSeries(0);
    CorrectionPrompts prompts;
    // One answer for each of the three calls: Cancel stores nothing, OK for this well adds to the
    // series, and OK for all wells adds to the test's global list and leaves the series at one
    // correction.
    prompts.Answers = {std::nullopt, false, true};
    EXPECT_FALSE(test.AddCorrection(levels));
    EXPECT_EQ(levels->Corrections()->Count(), 0);
    EXPECT_EQ(test.GlobalCorrections()->Count(), 0);
    EXPECT_TRUE(test.AddCorrection(levels));
    ASSERT_EQ(levels->Corrections()->Count(), 1);
    EXPECT_EQ(levels->Correction(0)->Unit_P(), test.Unit_P());
    EXPECT_TRUE(test.AddCorrection(levels));
    EXPECT_EQ(levels->Corrections()->Count(), 1);
    EXPECT_EQ(test.GlobalCorrections()->Count(), 1);
}

TEST_F(PumptestTest, UnitChangesConvertSeriesAnalysesAndThickness)
{
    TPumptest test;
    test.SetWellList(&Wells);
    test.SetUnit_T(Units::min);
    test.SetUnit_L(Units::m);
    test.SetUnit_Dis(Units::l_s);
    test.SetThickness(10);
    TTimeDischarge *q = test.AddPumpwell(W(0));
    q->SetConstant(false);
    q->AddDatapoint(30, 2);
    q->AddDatapoint(90, 4);
    TTimeDischarge *constant = test.AddPumpwellOnly(W(2));
    // A missing rate has to pass through the conversion of discharges as missing, not turn into a
    // number.
    constant->SetConstantRate(NaN);
    TTimeWaterlevel *levels = test.AddObsWell(W(1));
    // With a static level of 3, the levels 3.5 and 4 are drawdowns of 0.5 and 1 in the analysis
    // matrix, which is what the check after the length conversion relies on.
    levels->SetStaticWaterlevel(3);
    levels->SetHorzWellPosition(6);
    levels->AddDatapoint(1, 3.5);
    levels->AddDatapoint(2, 4);
    levels->Filter()->SetDeltaT(0.5);
    levels->Filter()->SetDeltaS(0.1);
    levels->RefreshMTX();
    // Index 0 is W1's series, made by AddPumpwell; AddPumpwellOnly added none for W3. It is left
    // without a static level and a position to show that missing lengths stay NaN.
    TTimeWaterlevel *noStatic = test.WaterlevelSeries(0);
    noStatic->AddDatapoint(1, 1);
    test.DischargeWaterlevel()->SetStaticWaterlevel(2);
    // In a step-test pair X is a discharge and Y a water level, so the time conversion must leave
    // both alone, the length conversion changes only Y and the discharge conversion only X.
    test.DischargeWaterlevel()->AddDatapoint(1.5, 4);
    test.SetQWLTime(5);
    // X is a time and is converted; Y is a number of data points and has no unit.
    test.QWLExtrapolate()->Add(std::make_unique<TDatapoint>(10, 4));
    TAnalysis *analysis = test.Analysis(0);
    ASSERT_TRUE(analysis->AddData(levels));
    analysis->SetTimeRange(trAfter);
    analysis->SetTimeStart(0.5);

    // Minutes to seconds: every time × 60.
    test.ConvertTime(Units::s);
    EXPECT_EQ(test.Unit_T(), Units::s);
    // The same factor of 60 must reach the points, the matrices, the filter, the extrapolation
    // times and the analysis's time limit: 2 min becomes 120 s, and the limit of 0.5 min becomes
    // 30 s.
    EXPECT_DOUBLE_EQ(levels->Point(1)->X(), 120);
    EXPECT_DOUBLE_EQ(levels->MTX()(1, 0), 120);
    EXPECT_DOUBLE_EQ(levels->Filter()->DeltaT(), 30);
    EXPECT_DOUBLE_EQ(q->Point(1)->X(), 5400);
    // This case never calls RefreshMTX on the discharge series, so the conversion itself has to
    // bring the matrix up to date: 90 min × 60 = 5400 s.
    EXPECT_DOUBLE_EQ(q->MTX()(1, 0), 5400);
    EXPECT_DOUBLE_EQ(test.QWLTime(), 300);
    EXPECT_DOUBLE_EQ(test.QWLExtrapolate()->ItemAs<TDatapoint>(0)->X(), 600);
    EXPECT_EQ(test.QWLExtrapolate()->ItemAs<TDatapoint>(0)->Y(), 4);
    EXPECT_DOUBLE_EQ(analysis->TimeStart(), 30);
    EXPECT_DOUBLE_EQ(analysis->Datalist(0)->Mtx()(1, 0), 120);
    EXPECT_EQ(test.DischargeWaterlevel()->Point(0)->X(), 1.5); // a discharge, not a time

    // Metres to feet: levels, static levels, positions, the step-test water
    // levels and the thickness; missing values stay missing.
    test.ConvertLength(Units::ft);
    EXPECT_DOUBLE_EQ(levels->Point(1)->Y(), 4 * FeetPerMetre);
    EXPECT_DOUBLE_EQ(levels->StaticWaterlevel(), 3 * FeetPerMetre);
    EXPECT_DOUBLE_EQ(levels->HorzWellPosition(), 6 * FeetPerMetre);
    EXPECT_DOUBLE_EQ(levels->Filter()->DeltaS(), 0.1 * FeetPerMetre);
    // The matrix holds the drawdown, not the level: 4 m − 3 m = 1 m, about 3.28 ft. Level and
    // static level must be converted together, or this difference would mix units.
    EXPECT_DOUBLE_EQ(analysis->Datalist(0)->Mtx()(1, 1), 1 * FeetPerMetre);
    EXPECT_TRUE(std::isnan(noStatic->StaticWaterlevel()));
    EXPECT_TRUE(std::isnan(noStatic->HorzWellPosition()));
    EXPECT_DOUBLE_EQ(test.DischargeWaterlevel()->StaticWaterlevel(), 2 * FeetPerMetre);
    EXPECT_DOUBLE_EQ(test.DischargeWaterlevel()->Point(0)->Y(), 4 * FeetPerMetre);
    EXPECT_DOUBLE_EQ(test.Thickness(), 10 * FeetPerMetre);
    EXPECT_EQ(q->Point(1)->Y(), 4); // a rate, not a length
    EXPECT_EQ(test.Unit_L(), Units::ft);

    // Litres per second to cubic metres per second: rates and step-test discharges.
    test.ConvertDischarge(Units::m3_s);
    // 4 l/s / 1000 = 0.004 m³/s, in the point and in the matrix alike.
    EXPECT_DOUBLE_EQ(q->Point(1)->Y(), 0.004);
    EXPECT_DOUBLE_EQ(q->MTX()(1, 1), 0.004);
    EXPECT_TRUE(std::isnan(constant->ConstantRate()));
    EXPECT_DOUBLE_EQ(test.DischargeWaterlevel()->Point(0)->X(), 0.0015);
    EXPECT_EQ(test.Unit_Dis(), Units::m3_s);
}

TEST_F(PumptestTest, PredictionObservesEveryWellOfTheProject)
{
    TPumptestPrediction prediction;
    prediction.InitDatalists(); // no well list: nothing
    EXPECT_EQ(prediction.WaterlevelList()->Count(), 0);
    prediction.SetWellList(&Wells);
    prediction.InitDatalists();
    ASSERT_EQ(prediction.WaterlevelList()->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        // The series come in the order of the project's wells, and their filters answer with the
        // prediction's length unit.
        EXPECT_EQ(prediction.WaterlevelSeries(i)->Well(), W(i));
        EXPECT_EQ(prediction.WaterlevelSeries(i)->Filter()->Unit_L(), prediction.Unit_L());
    }
}

// ---------------------------------------------------------------------------
// Record

class PumptestRecordTest : public PumptestTest {
protected:
    // A test with series, corrections, step-test pairs, extrapolation steps
    // and an analysis of one series.
    std::unique_ptr<TPumptest> FullTest(std::unique_ptr<TPumptest> test)
    {
        // The caller passes in the object, so the same content can be put into a plain test or a
        // prediction. Most values differ from those of a new test, so a field lost or swapped in
        // the record shows up on reading.
        test->SetWellList(&Wells);
        test->SetCustomDischargeReportTitle("Rates of W1");
        TTimeDischarge *q = test->AddPumpwell(W(0));
        q->SetConstant(false);
        q->AddDatapoint(60, 2.5);
        q->AddDatapoint(120, 3);
        TTimeWaterlevel *levels = test->AddObsWell(W(1));
        levels->SetStaticWaterlevel(1);
        levels->AddDatapoint(10, 1.2);
        levels->AddDatapoint(20, 1.5);
        levels->Filter()->SetDeltaT(2);
        auto own = std::make_unique<TDataCorrection>();
        own->SetA(0.01);
        own->SetCorrectionType(ctLinear);
        levels->Corrections()->Add(std::move(own));
        test->GlobalCorrections()->Add(std::make_unique<TDataCorrection>());
        test->DischargeWaterlevel()->SetStaticWaterlevel(0.5);
        test->DischargeWaterlevel()->AddDatapoint(2.5, 3.1);
        // The times run downwards, 100 and then 50, so a reader that sorted or reversed the steps
        // would be found out.
        test->QWLExtrapolate()->Add(std::make_unique<TDatapoint>(100, 4));
        test->QWLExtrapolate()->Add(std::make_unique<TDatapoint>(50, 6));
        // EXPECT rather than ASSERT, because ASSERT leaves by a plain return, which a function
        // with a return value does not allow.
        EXPECT_TRUE(test->Analysis(0)->AddData(levels));
        return test;
    }

    static QByteArray Bytes(const TObject &object)
    {
        // Writes the object together with what ReadStreamObject needs to rebuild its class; that
        // is how a prediction comes back as a prediction. The cases for old versions use the bare
        // Write and Read instead.
        TMemoryStream out;
        WriteStreamObject(&object, out);
        return out.Data();
    }

    static std::unique_ptr<TPumptest> ReadBack(const QByteArray &bytes)
    {
        TMemoryStream in(bytes);
        std::unique_ptr<TObject> object = ReadStreamObject(in, false);
        // Nothing may be left over: a reader that takes fewer bytes than were written would put
        // the objects that follow in a stream out of step.
        EXPECT_EQ(in.BytesLeft(), 0);
        auto *test = dynamic_cast<TPumptest *>(object.get());
        EXPECT_NE(test, nullptr);
        // Ownership moves to the pointer of the derived type in the next line. Without the release
        // both pointers would delete the same object.
        object.release();
        return std::unique_ptr<TPumptest>(test);
    }
};

TEST_F(PumptestRecordTest, RoundTripIsByteExactAndRebindsTheSeries)
{
    for (bool prediction : {false, true}) {
        SCOPED_TRACE(prediction);
        auto test = FullTest(prediction ? std::make_unique<TPumptestPrediction>() : std::make_unique<TPumptest>());
        const QByteArray bytes = Bytes(*test);
        std::unique_ptr<TPumptest> read = ReadBack(bytes);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->IsPrediction(), prediction);
        // A record cannot hold pointers, so the series are tied to the project's wells here. This
        // has to come before the checks on Well() below.
        read->InitWells(&Wells);
        EXPECT_EQ(Bytes(*read), bytes);

        EXPECT_EQ(read->CustomDischargeReportTitle(), "Rates of W1");
        ASSERT_EQ(read->DischargeList()->Count(), 1);
        ASSERT_EQ(read->WaterlevelList()->Count(), 2);
        EXPECT_EQ(read->DischargeSeries(0)->Well(), W(0));
        EXPECT_EQ(read->GetWellType(W(1)), wtObsWell);
        EXPECT_EQ(read->DischargeWaterlevel()->Well(), W(0));
        EXPECT_EQ(read->DischargeWaterlevel()->StaticWaterlevel(), 0.5);
        ASSERT_EQ(read->QWLExtrapolate()->Count(), 2);
        EXPECT_EQ(read->QWLExtrapolate()->ItemAs<TDatapoint>(1)->X(), 50);
        EXPECT_EQ(read->QWLExtrapolate()->ItemAs<TDatapoint>(1)->Y(), 6);
        // The three old extrapolation fields are not in the current record.
        EXPECT_EQ(read->QWLSteps(), 0);
        EXPECT_EQ(read->QWLDatapoints(), 0);
        EXPECT_EQ(read->QWLTime(), 0);

        // The series answer with the reading test's units and have their matrices.
        TTimeWaterlevel *levels = read->WaterlevelSeries(1);
        read->SetUnit_T(Units::h);
        EXPECT_EQ(levels->Filter()->Unit_T(), Units::h);
        EXPECT_EQ(levels->Correction(0)->Unit_T(), Units::h);
        EXPECT_EQ(levels->MTX().rows(), 2);
        EXPECT_EQ(read->DischargeSeries(0)->MTX().rows(), 2);
        // The analysis's data set is linked to the reading test's series.
        ASSERT_EQ(read->Analysis(0)->Count(), 1);
        // The same pointer, not merely equal data: the analysis has to work on the test's own
        // series, or later edits to the series would not reach it.
        EXPECT_EQ(read->Analysis(0)->Datalist(0)->Datalist(), levels);
        EXPECT_EQ(read->Analysis(0)->Datalist(0)->Mtx().rows(), 2);
    }
}

// The current record of a test without analyses, with its empty extrapolation
// list replaced by the three old values.
QByteArray RecordOf80(TPumptest &test, std::int32_t datapoints, std::int32_t steps, double time)
{
    test.AnalysisList()->Clear();
    // The extrapolation list ends the record, and emptying it fixes its length: one flag byte and
    // a four-byte count. Cutting five bytes therefore removes exactly this list. Both Clear calls
    // change the caller's test.
    test.QWLExtrapolate()->Clear();
    TMemoryStream out;
    test.Write(out);
    QByteArray bytes = out.Data();
    bytes.chop(5); // owns flag and count of the empty list
    TMemoryStream tail;
    tail.WriteInt32(datapoints);
    tail.WriteInt32(steps);
    tail.WriteDouble(time);
    return bytes + tail.Data();
}

TEST_F(PumptestRecordTest, OldExtrapolationSettingsBecomeOnePointPerStep)
{
    auto test = FullTest(std::make_unique<TPumptest>());
    const QByteArray bytes = RecordOf80(*test, 4, 3, 10);
    // Set after the bytes are built and before Read, which goes by the file version to expect the
    // three old values in place of the list.
    TFileVersionGuard version(8, 0);
    TPumptest read(Blank);
    TMemoryStream in(bytes);
    read.Read(in);
    EXPECT_EQ(in.BytesLeft(), 0);
    // The arguments 4, 3, 10 are data points, steps and time, in the order they are stored. The
    // old fields keep these values, and each of the three steps also becomes a point with X = 10
    // and Y = 4.
    EXPECT_EQ(read.QWLSteps(), 3);
    EXPECT_EQ(read.QWLTime(), 10);
    EXPECT_EQ(read.QWLDatapoints(), 4);
    ASSERT_EQ(read.QWLExtrapolate()->Count(), 3);
    for (TObject *item : *read.QWLExtrapolate()) {
        EXPECT_EQ(static_cast<TDatapoint *>(item)->X(), 10);
        EXPECT_EQ(static_cast<TDatapoint *>(item)->Y(), 4);
    }
    // The series before the replaced tail still read correctly: one step-test pair and the water
    // levels of W1 and W2.
    EXPECT_EQ(read.DischargeWaterlevel()->Count(), 1);
    EXPECT_EQ(read.WaterlevelList()->Count(), 2);
}

TEST_F(PumptestRecordTest, ImplausibleOldStepCountsAndForeignItemsFailTheLoad)
{
    // The count comes from the file and decides how many points are created, so a negative value,
    // one past the limit and the largest 32-bit value must each end in a read error.
    for (std::int32_t steps : {-1, TPumptest::MaxLegacyQWLSteps + 1, 0x7FFFFFFF}) {
        SCOPED_TRACE(steps);
        TPumptest test;
        const QByteArray bytes = RecordOf80(test, 4, steps, 10);
        TFileVersionGuard version(8, 0);
        TPumptest read(Blank);
        TMemoryStream in(bytes);
        EXPECT_THROW(read.Read(in), EReadError);
    }
    {
        TPumptest test;
        // Zero steps is a valid old setting: it loads without an error and gives an empty list.
        const QByteArray bytes = RecordOf80(test, 4, 0, 10);
        TFileVersionGuard version(8, 0);
        TPumptest read(Blank);
        TMemoryStream in(bytes);
        read.Read(in);
        EXPECT_EQ(read.QWLExtrapolate()->Count(), 0);
    }

    // A water-level series where the discharge series belong: the empty
    // discharge list after the common record and the empty title is left out.
    TPumptest test;
    test.AnalysisList()->Clear();
    test.AddObsWell(nullptr);
    TMemoryStream base;
    // The qualified call writes only the part that the base class contributes, and its length
    // shows where the pumping test's own fields begin. The empty title takes four bytes, so the
    // discharge list starts right after them.
    test.TTest::Write(base);
    const qsizetype dischargesAt = base.Data().size() + 4;
    TMemoryStream out;
    test.Write(out);
    const QByteArray good = out.Data();
    // Confirms that the five bytes to be cut are the empty list, 01 and a zero count. If the
    // record's layout changes, the case stops here instead of removing the wrong bytes.
    ASSERT_EQ(good.mid(dischargesAt, 5), QByteArray::fromHex("0100000000"));
    QByteArray foreign = good;
    // The water-level list, which holds one series, moves up to where the discharge list is
    // expected. The reader then meets an item of the wrong class and must refuse it instead of
    // treating it as a discharge series.
    foreign.remove(dischargesAt, 5);
    TPumptest read(Blank);
    TMemoryStream in(foreign);
    EXPECT_THROW(read.Read(in), EReadError);

    // Cut anywhere in the pumping test's own fields: a stream error.
    for (qsizetype cut : {dischargesAt, dischargesAt + 7, good.size() - 6, good.size() - 1}) {
        // The four cuts fall right before the discharge list, inside the count of the water-level
        // list (five bytes of empty discharge list, a flag byte and one more), one byte before the
        // closing extrapolation list, and in the last byte of its count.
        TPumptest cutRead(Blank);
        TMemoryStream cutIn(good.left(cut));
        EXPECT_THROW(cutRead.Read(cutIn), EStreamError) << cut;
    }
}

// ---------------------------------------------------------------------------
// Files of major version 5

// A version-5 pumping-test record with one analysis and no series; from 5.6
// an empty step-test series with static level 2.5; from 5.8 the old
// extrapolation values 4, 3 and 10.
QByteArray LegacyPumptest(int minor, const QByteArray &chart)
{
    TMemoryStream s;
    // The fields follow one another without names or lengths, so the order of the writes below is
    // the format. Each later minor version only adds to the end, and minor 8 therefore writes the
    // step-test block as well.
    const QByteArray base = LegacyTestBase(minor, chart);
    s.WriteBuffer(base.constData(), base.size());
    for (int list = 0; list < 2; ++list) { // no discharge or water-level series
        s.WriteByte(1);
        s.WriteInt32(0);
    }
    if (minor >= 6) {
        // The static level comes first and is the one value the case looks for; the block ends
        // with an empty list of points.
        s.WriteDouble(2.5);
        WriteAnsi(s, "");
        WriteAnsi(s, "");
        s.WriteInt32(-1);
        s.WriteByte(1);
        s.WriteInt32(0);
    }
    if (minor >= 8) {
        // Data points, steps and time, the same order that RecordOf80 uses.
        s.WriteInt32(4);
        s.WriteInt32(3);
        s.WriteDouble(10);
    }
    return s.Data();
}

TEST_F(PumptestRecordTest, Version5FilesReadTheirFieldsAndUpgradeChartLayouts)
{
    // Three stages of the format: 5.5 has neither addition, 5.6 has the step-test series, and 5.8
    // also has the extrapolation values, whose three steps become three points.
    const struct {
        int minor;
        bool stepTestRecord;
        int extrapolationSteps;
    } cases[] = {{5, false, 0}, {6, true, 0}, {8, true, 3}};
    // The ä lies outside ASCII, so chart text that is converted with the wrong character set, or
    // not at all, does not pass the comparison at the end.
    const QByteArray chart = LegacyChart(QStringLiteral("Zeit (ä)"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.minor);
        const QByteArray bytes = LegacyPumptest(c.minor, chart);
        TFileVersionGuard version(5, c.minor);
        TPumptest read(Blank);
        TMemoryStream in(bytes);
        read.Read(in);
        EXPECT_EQ(in.BytesLeft(), 0);
        EXPECT_EQ(read.Name(), "Old test");
        EXPECT_TRUE(read.CustomDischargeReportTitle().isEmpty());
        // The series must exist even if the record has none, as in 5.5; its static level is then
        // NaN instead of 2.5.
        ASSERT_NE(read.DischargeWaterlevel(), nullptr);
        EXPECT_EQ(read.DischargeWaterlevel()->Count(), 0);
        if (c.stepTestRecord)
            EXPECT_EQ(read.DischargeWaterlevel()->StaticWaterlevel(), 2.5);
        else
            EXPECT_TRUE(std::isnan(read.DischargeWaterlevel()->StaticWaterlevel()));
        EXPECT_EQ(read.QWLExtrapolate()->Count(), c.extrapolationSteps);
        EXPECT_EQ(read.QWLSteps(), c.extrapolationSteps);

        // The layout is now in the current chart form, and only that.
        ASSERT_EQ(read.AnalysisList()->Count(), 1);
        ExpectUpgradedChart(read.Analysis(0)->ChartStream(), QStringLiteral("Zeit (ä)"));
    }
}

} // namespace
