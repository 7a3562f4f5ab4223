// The analysis object: defaults, data sets with their parameter snapshots,
// the active data set, matrices, ranges, queries and unit conversions.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/analysis_init.h"
#include "analysis/analysis_settings.h"
#include "fake_tests.h"
#include "model/model_init.h"
#include "model/status.h"
#include "solutions/flow_regimes.h"
#include "solutions/method.h"
#include "solutions/method_catalogue.h"
#include "solutions/method_param.h"
#include "solutions/solutions_init.h"
#include "support/scripted_prompts.h"

namespace {

// Gives each case a fresh pumping test with three wells and their series. The cases create their
// analyses as locals or through AddAnalysis; the locals are destroyed before the fixture's
// members, so the test and the series pointers they use are still there at that time.
class AnalysisTest : public ::testing::Test {
protected:
    // Runs once, before the first SetUp creates wells and series.
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }

    // A pumping test with three observed wells, each with a series.
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) {
            wells[i].SetName(QStringLiteral("OW %1").arg(i + 1));
            // The readings grow with the index: series 0 has 0.1, 0.4, 0.8 and series 2 has 0.3,
            // 1.2, 2.4 at the times 1, 10, 100. The range test relies on these limits of 0.1 and
            // 2.4.
            series[i] = test.AddSeries(&wells[i], {{1, 0.1 * (i + 1)}, {10, 0.4 * (i + 1)}, {100, 0.8 * (i + 1)}});
        }
    }

    FakePumptest test;
    TWell wells[3];
    TTimeWaterlevel *series[3] = {};
};

// The kind of test passed to the constructor decides the default name, the catalogue the first
// method is taken from and whether the time-drawdown view is on.
TEST_F(AnalysisTest, NewAnalysisDefaultsFollowTheTestKind)
{
    TAnalysis pumping(&test);
    EXPECT_EQ(pumping.Name(), "New analysis");
    EXPECT_EQ(pumping.Method(), PumpingMethod(0));
    EXPECT_FALSE(pumping.TimeDrawdown());
    EXPECT_EQ(pumping.Test(), &test);
    EXPECT_EQ(pumping.TimeRange(), trAll);
    EXPECT_EQ(pumping.MarkerSize(), 7);
    EXPECT_EQ(pumping.LineWidth(), 3);
    EXPECT_EQ(pumping.FillQColor(), 0x00FF0000u);
    EXPECT_EQ(pumping.LeftAxisText(), "Drawdown");
    EXPECT_EQ(pumping.TopAxisText(), "Time");
    EXPECT_EQ(pumping.QAxisText(), "Discharge");
    EXPECT_TRUE(pumping.ViewData());
    EXPECT_TRUE(pumping.ViewTypecurve());
    EXPECT_FALSE(pumping.ViewDataDerivation());
    EXPECT_TRUE(pumping.DrawWaterlevelLine());
    EXPECT_TRUE(pumping.DrawDatapoints());
    EXPECT_FALSE(pumping.DrawMeasuredData());
    EXPECT_TRUE(pumping.SameDeriv());
    EXPECT_FALSE(pumping.ShowDefaultTypecurves());
    EXPECT_EQ(pumping.LegayMethodID(), 0);
    EXPECT_EQ(pumping.FlowState(), fsTransient);
    EXPECT_EQ(pumping.BlockGeometry(), bgSlab);
    EXPECT_EQ(pumping.PapaCalculate(), pcWellboreOnly);
    EXPECT_DOUBLE_EQ(pumping.PapaCDA(), 100);
    EXPECT_DOUBLE_EQ(pumping.PapaSF(), 5);
    EXPECT_TRUE(pumping.PapaShowInReport());
    EXPECT_EQ(pumping.ActiveList(), nullptr);
    EXPECT_EQ(pumping.ChartStream().Size(), 0);
    // The assumptions of a new analysis start out equal to those of its default method; two of the
    // fields stand in for the rest.
    EXPECT_EQ(pumping.MethAssumption()->AquiferType(), PumpingMethod(0)->Assumption().AquiferType());
    EXPECT_EQ(pumping.MethAssumption()->WellPenetrating(), PumpingMethod(0)->Assumption().WellPenetrating());
    // The date is a whole number of days without a time of day. Its value depends on when the test
    // runs, hence only a lower bound.
    EXPECT_EQ(pumping.Date(), std::floor(pumping.Date()));
    EXPECT_GT(pumping.Date(), 45000); // a day of this century

    FakeSlugtest slug;
    TAnalysis slugAnalysis(&slug);
    EXPECT_EQ(slugAnalysis.Name(), "New analysis");
    EXPECT_EQ(slugAnalysis.Method(), SlugMethod(0));
    EXPECT_TRUE(slugAnalysis.TimeDrawdown());

    FakePrediction prediction;
    EXPECT_EQ(TAnalysis(&prediction).Name(), "New Scenario");
}

TEST_F(AnalysisTest, AddDataCopiesTheParametersInTheTestUnits)
{
    // The unit must be set before AddData, which converts the copied parameters to the unit the
    // test has at that moment.
    test.SetUnit_Tra(Units::m2_d);
    TAnalysis analysis(&test);
    ASSERT_TRUE(analysis.AddData(series[0]));
    // A series can be in an analysis only once: the second call returns false and the count stays
    // 1.
    EXPECT_FALSE(analysis.AddData(series[0]));
    ASSERT_EQ(analysis.Count(), 1);
    EXPECT_EQ(analysis.IndexOfDatalist(series[0]), 0);
    EXPECT_EQ(analysis.IndexOfDatalist(series[1]), -1);

    const TMethod *theis = PumpingMethod(0);
    const TAnalysisDatalist *data = analysis.Datalist(0);
    ASSERT_EQ(data->ParamCount(), theis->Count());
    const TMethodParam *t = data->Param(0);
    const TMethodParam *proto = theis->Param(0);
    ASSERT_EQ(proto->ValueUnit(), Units::m2_s);
    EXPECT_EQ(t->ValueUnit(), Units::m2_d);
    // One square metre per second is 86400 square metres per day.
    EXPECT_NEAR(t->Value(), proto->Value() * 86400, 1e-9 * proto->Value() * 86400);
    // The limits are converted together with the value; otherwise a converted value could lie
    // outside its own range. The tolerance is relative, 1e-9 of the expected number.
    EXPECT_NEAR(t->MaxValue(), proto->MaxValue() * 86400, 1e-9 * proto->MaxValue() * 86400);
    // The prototype keeps its own unit.
    EXPECT_EQ(proto->ValueUnit(), Units::m2_s);
    EXPECT_EQ(data->Mtx().rows(), 3);
}

// An analysis made a straight-line analysis without the method choice.
class StraightLineAnalysis : public TAnalysis {
public:
    // The id must be in place before AddData, because the parameters of a data set are chosen when
    // it is added.
    StraightLineAnalysis(TTest *test, int id) : TAnalysis(test) { FLegayMethodID = id; }
};

TEST_F(AnalysisTest, StraightLineDataSetsKeepTransmissivityAndStorage)
{
    test.SetUnit_T(Units::min);
    StraightLineAnalysis cj1(&test, LegacyMethod::CooperJacob1);
    cj1.AddData(series[0]);
    EXPECT_EQ(cj1.Datalist(0)->ParamCount(), 2);

    StraightLineAnalysis cj2(&test, LegacyMethod::CooperJacob2);
    cj2.AddData(series[0]);
    // Cooper–Jacob II evaluates drawdown against distance at one point of time, so its data sets
    // carry that time as a third parameter, in the time unit of the test.
    ASSERT_EQ(cj2.Datalist(0)->ParamCount(), 3);
    const TMethodParam *time = cj2.Datalist(0)->Param(2);
    EXPECT_EQ(time->Name(), "Time");
    EXPECT_EQ(time->ShortName(), "T");
    EXPECT_DOUBLE_EQ(time->Value(), 100);
    EXPECT_DOUBLE_EQ(time->MinValue(), 1e-7);
    EXPECT_EQ(time->ValueUnit(), Units::min);
    EXPECT_TRUE(time->Visible());

    StraightLineAnalysis recovery(&test, LegacyMethod::TheisRecovery);
    recovery.AddData(series[0]);
    ASSERT_EQ(recovery.Datalist(0)->ParamCount(), 2);
    const TMethodParam *s = recovery.Datalist(0)->Param(1);
    // Storage keeps its position 1 but is hidden, so access by index still works. Its limits are
    // widened to ±1e30, so a fit may store numbers there that would not pass as a storage
    // coefficient.
    EXPECT_FALSE(s->Visible());
    EXPECT_DOUBLE_EQ(s->MinValue(), -1e30);
    EXPECT_DOUBLE_EQ(s->MaxValue(), 1e30);
    EXPECT_TRUE(recovery.IsLegacy());
    EXPECT_FALSE(recovery.HasTypecurves());
    EXPECT_TRUE(recovery.HasFitLine());
}

// RemoveData keeps the parameter values of the data set in a snapshot tied to the series, and
// AddData of the same series copies them back and uses the snapshot up.
TEST_F(AnalysisTest, RemovedDataSetGetsItsParametersBackWhenAddedAgain)
{
    TAnalysis analysis(&test);
    analysis.AddData(series[0]);
    analysis.AddData(series[1]);
    analysis.Datalist(0)->Param(0)->SetValue(0.0123);
    analysis.Datalist(1)->Param(0)->SetValue(0.0456);

    ASSERT_TRUE(analysis.RemoveData(series[0]));
    EXPECT_FALSE(analysis.RemoveData(series[0]));
    EXPECT_EQ(analysis.OldParamsList()->Count(), 1);
    ASSERT_TRUE(analysis.AddData(series[0]));
    // Removing series 0 moved series 1 to index 0, and the series added again went to the end, so
    // its value 0.0123 is now found at index 1.
    EXPECT_DOUBLE_EQ(analysis.Datalist(1)->Param(0)->Value(), 0.0123);
    EXPECT_EQ(analysis.OldParamsList()->Count(), 0);

    // Removing twice keeps one snapshot, the latest.
    analysis.RemoveData(series[1]);
    analysis.AddData(series[1]);
    // Looked up by series, since each removal and addition changes the order. The new value 0.0789
    // replaces the restored 0.0456, which shows that the second removal takes a fresh snapshot.
    analysis.Datalist(analysis.IndexOfDatalist(series[1]))->Param(0)->SetValue(0.0789);
    analysis.RemoveData(series[1]);
    EXPECT_EQ(analysis.OldParamsList()->Count(), 1);
    analysis.AddData(series[1]);
    EXPECT_DOUBLE_EQ(analysis.Datalist(analysis.IndexOfDatalist(series[1]))->Param(0)->Value(), 0.0789);
}

TEST_F(AnalysisTest, UnitChangeForgetsKeptParameters)
{
    TAnalysis analysis(&test);
    analysis.AddData(series[0]);
    const double initial = analysis.Datalist(0)->Param(0)->Value();
    analysis.Datalist(0)->Param(0)->SetValue(0.0123);
    analysis.RemoveData(series[0]);
    // Kept values are plain numbers in the old units, so a unit change drops the snapshots and the
    // series starts again from the defaults. Parameter 0 is a transmissivity with its own unit, so
    // its default is the same number before and after this length change.
    analysis.ConvertLength(Units::cm);
    EXPECT_EQ(analysis.OldParamsList()->Count(), 0);
    analysis.AddData(series[0]);
    EXPECT_DOUBLE_EQ(analysis.Datalist(0)->Param(0)->Value(), initial);
}

TEST_F(AnalysisTest, ActiveDataSetNeverPointsAtARemovedOne)
{
    TAnalysis analysis(&test);
    for (TTimeWaterlevel *s : series)
        analysis.AddData(s);

    // RemoveData of the active data set: data set 0 takes over.
    analysis.SetActiveByDatalist(series[1]);
    ASSERT_EQ(analysis.ActiveList(), analysis.Datalist(1));
    analysis.RemoveData(series[1]);
    EXPECT_EQ(analysis.ActiveList(), analysis.Datalist(0));

    // DeleteWellObjects of the active data set's well.
    analysis.SetActiveByDatalist(series[0]);
    // The analysis now holds series 0 and 2. Deleting the well of series 0 moves series 2 to index
    // 0, and the active pointer must follow to that data set.
    analysis.DeleteWellObjects(&wells[0]);
    ASSERT_EQ(analysis.Count(), 1);
    EXPECT_EQ(analysis.ActiveList(), analysis.Datalist(0));
    EXPECT_EQ(analysis.ActiveList()->Datalist(), series[2]);

    // The last one removed: none is active.
    analysis.RemoveData(series[2]);
    EXPECT_EQ(analysis.ActiveList(), nullptr);
    // The query must cope with having no active data set and answers false.
    EXPECT_FALSE(analysis.HasDataExclude());

    // A removed inactive data set leaves the active one alone.
    analysis.AddData(series[0]);
    analysis.AddData(series[1]);
    analysis.SetActiveByDatalist(series[1]);
    // The data set of series 1 moves from index 1 to 0. The active one is remembered as an object
    // and not as an index, so it stays the same.
    analysis.RemoveData(series[0]);
    EXPECT_EQ(analysis.ActiveList()->Datalist(), series[1]);
    // Series 2 was removed above and not added again. A series without a data set clears the
    // active one instead of leaving the former choice.
    analysis.SetActiveByDatalist(series[2]);
    EXPECT_EQ(analysis.ActiveList(), nullptr);
}

TEST_F(AnalysisTest, DeletedWellTakesItsSnapshotsAlong)
{
    TAnalysis analysis(&test);
    analysis.AddData(series[0]);
    analysis.AddData(series[1]);
    analysis.RemoveData(series[0]);
    analysis.RemoveData(series[1]);
    ASSERT_EQ(analysis.OldParamsList()->Count(), 2);
    // A snapshot does not count as use of the well, yet it refers to the well's series.
    // DeleteWellObjects therefore has to clear snapshots as well, or they would keep a pointer to
    // a series that goes away.
    EXPECT_FALSE(analysis.WellIsUsed(&wells[0]));
    analysis.DeleteWellObjects(&wells[0]);
    ASSERT_EQ(analysis.OldParamsList()->Count(), 1);
    EXPECT_EQ(analysis.OldParamsList()->ItemAs<TOldParam>(0)->Datalist(), series[1]);
    analysis.PurgeOldParams(series[1]);
    EXPECT_EQ(analysis.OldParamsList()->Count(), 0);
}

TEST_F(AnalysisTest, SeriesLeavingTheTestLeavesNoDataSetOrSnapshot)
{
    // Analyses made with AddAnalysis are known to the test, so calls on the test reach them; a
    // local TAnalysis would not be registered in this way.
    TAnalysis *first = AddAnalysis(test);
    TAnalysis *second = AddAnalysis(test);
    first->AddData(series[0]);
    first->AddData(series[1]);
    first->SetActiveByDatalist(series[0]);
    second->AddData(series[0]);
    second->RemoveData(series[0]);
    ASSERT_EQ(second->OldParamsList()->Count(), 1);
    // The first analysis holds the series as its active data set, the second only as a snapshot.
    // Both must let go of it, and the first must not turn its removed data set into a new
    // snapshot.
    test.ForgetDatalist(series[0]);
    EXPECT_EQ(first->IndexOfDatalist(series[0]), -1);
    EXPECT_EQ(first->ActiveList(), first->Datalist(0));
    EXPECT_EQ(first->OldParamsList()->Count(), 0);
    EXPECT_EQ(second->OldParamsList()->Count(), 0);
}

TEST_F(AnalysisTest, WellQueriesOfTheTestAskItsAnalyses)
{
    TAnalysis *first = AddAnalysis(test);
    TAnalysis *second = AddAnalysis(test);
    first->AddData(series[0]);
    second->AddData(series[1]);
    second->AddData(series[0]);
    EXPECT_TRUE(test.WellIsUsed(&wells[0]));
    EXPECT_TRUE(test.WellIsUsed(&wells[1]));
    EXPECT_FALSE(test.WellIsUsed(&wells[2]));
    // The first analysis is left empty, while the second keeps the data set of well 1. The test
    // then reports well 0 as unused because none of its analyses holds it any more.
    test.DeleteWellObjects(&wells[0]);
    EXPECT_EQ(first->Count(), 0);
    EXPECT_EQ(second->Count(), 1);
    EXPECT_FALSE(test.WellIsUsed(&wells[0]));
}

TEST_F(AnalysisTest, InitWaterlevelDataDropsDataSetsWithoutSeries)
{
    TAnalysis *analysis = AddAnalysis(test);
    for (TTimeWaterlevel *s : series)
        analysis->AddData(s);
    analysis->SetActiveByDatalist(series[2]);
    TMemoryStream stream;
    analysis->WriteData(stream);
    // WriteData stores the position of the series in the test's list in place of a pointer.
    // InitWaterlevelData later turns that position back into a series.
    EXPECT_EQ(analysis->Datalist(2)->DataListIndex(), 2);

    // Read back against a list that lost its last series.
    TAnalysis copy(Blank);
    copy.SetTest(&test);
    // Writing left the position at the end of the stream, so it is rewound before reading.
    stream.SetPosition(0);
    copy.ReadData(stream);
    ASSERT_EQ(copy.Count(), 3);
    TMRVObjectlist shorter(false);
    shorter.Add(series[0]);
    shorter.Add(series[1]);
    copy.SetActiveList(copy.Datalist(2));
    // The third data set has the stored position 2, but the list has only positions 0 and 1. It is
    // dropped, and since it was the active one, data set 0 takes over.
    copy.InitWaterlevelData(&shorter);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Datalist(0)->Datalist(), series[0]);
    EXPECT_EQ(copy.Datalist(1)->Datalist(), series[1]);
    EXPECT_EQ(copy.ActiveList(), copy.Datalist(0));

    // A slug test links every data set to its series.
    FakeSlugtest slug;
    TAnalysis slugAnalysis(&slug);
    slugAnalysis.AddData(series[0]);
    // A slug test has a single series of its own, so no list is needed: the data set added for
    // series 0 is linked to the slug test's series instead. It is stored with the index -2 and not
    // with a list position.
    slugAnalysis.InitWaterlevelData(nullptr);
    EXPECT_EQ(slugAnalysis.Datalist(0)->Datalist(), slug.Series.get());
    TMemoryStream slugStream;
    slugAnalysis.WriteData(slugStream);
    EXPECT_EQ(slugAnalysis.Datalist(0)->DataListIndex(), -2);
}

TEST_F(AnalysisTest, PredictionSharesTheParametersOfDataSetZero)
{
    FakePrediction prediction;
    TTimeWaterlevel *a = prediction.AddSeries(&wells[0], {{1, 0.1}});
    TTimeWaterlevel *b = prediction.AddSeries(&wells[1], {{1, 0.2}});
    TAnalysis analysis(&prediction);
    analysis.AddData(a);
    analysis.Datalist(0)->Param(0)->SetValue(0.0321);
    // In a prediction a new data set takes the values of data set 0, here 0.0321, and not the
    // defaults of the method.
    analysis.AddData(b);
    EXPECT_DOUBLE_EQ(analysis.Datalist(1)->Param(0)->Value(), 0.0321);

    analysis.Datalist(1)->Param(1)->SetValue(2e-4);
    // The argument names the data set that was edited; its values go to the others, so 2e-4
    // travels from data set 1 to data set 0.
    analysis.SyncParams(1);
    EXPECT_DOUBLE_EQ(analysis.Datalist(0)->Param(1)->Value(), 2e-4);
    analysis.SyncParams(5); // not a data set: nothing happens
}

TEST_F(AnalysisTest, SlugLineFitMatrixIsNormalisedByTheInitialChange)
{
    TStatus status;
    // StatusList is a global pointer to this local object, so that the error message can be read
    // back. It is set to null at the end because the object dies with the test body.
    StatusList = &status;
    FakeSlugtest slug;
    for (auto [t, h] : {std::pair{1.0, -1.5}, {10.0, -0.5}, {100.0, -0.1}})
        slug.Series->AddDatapoint(t, h);
    slug.Series->RefreshMTX();
    slug.H0 = -2;
    TAnalysis analysis(&slug);
    analysis.SetMethod(SlugMethod(SlugMethodIndex::Hvorslev));
    // A slug analysis starts in the time-drawdown view; the normalised matrix belongs to the
    // line-fit view.
    analysis.SetTimeDrawdown(false);
    analysis.AddData(slug.Series.get());
    const TMtx &m = analysis.Datalist(0)->Mtx();
    const double drawdown0 = slug.Series->MTX()(0, slug.Series->MTX().cols() - 1);
    ASSERT_EQ(m.rows(), 3);
    // The value is divided by the size of the initial change, without its sign: H0 = -2 divides by
    // 2.
    EXPECT_DOUBLE_EQ(m(0, 1), std::fabs(drawdown0) / 2);

    slug.H0 = 0;
    // UpdateData rebuilds the matrix from the series and the present H0. With H0 = 0 the division
    // is left out, so the plain drawdown remains and an error goes to the status list.
    analysis.UpdateData(slug.Series.get());
    EXPECT_DOUBLE_EQ(analysis.Datalist(0)->Mtx()(0, 1), std::fabs(drawdown0));
    EXPECT_GE(status.IndexOf("[Error] - Initial change of WL is 0"), 0);
    StatusList = nullptr;
}

TEST_F(AnalysisTest, RecoveryOnlyUsesTheFirstDischargeSeries)
{
    auto *q = test.Discharges->Add(std::make_unique<TTimeDischarge>());
    // The rate is 2 up to time 100 and 0 up to 300, so pumping stops at 100.
    q->SetConstant(false);
    q->AddDatapoint(100, 2);
    q->AddDatapoint(300, 0);
    TTimeWaterlevel *levels = test.AddSeries(&wells[0], {{50, 1.0}, {100, 1.5}, {200, 0.5}});
    TAnalysis analysis(&test);
    // Set before AddData, which builds the matrix according to this flag.
    analysis.SetRecoveryOnly(true);
    analysis.AddData(levels);
    const TMtx &m = analysis.Datalist(0)->Mtx();
    // The readings at 50 and 100 belong to the pumping phase and drop out; only the one at 200 is
    // left.
    ASSERT_EQ(m.rows(), 1);
    // tp = 100, Δt = 100: t_e = 100·100/200; the residual 1.5 − 0.5.
    EXPECT_DOUBLE_EQ(m(0, 0), 50);
    EXPECT_DOUBLE_EQ(m(0, 1), 1.0);
}

TEST_F(AnalysisTest, RangesOverTheDataSets)
{
    TAnalysis analysis(&test);
    // Without data sets the ranges fall back to 0 … 1, so an axis never gets a width of zero here.
    double lo = 0, hi = 0;
    EXPECT_DOUBLE_EQ(analysis.MaxTime(), 1);
    EXPECT_DOUBLE_EQ(analysis.MinTime(), 0);
    EXPECT_DOUBLE_EQ(analysis.MaxDrawdown(), 1);
    EXPECT_DOUBLE_EQ(analysis.MinDrawdown(true), 0);
    analysis.MinMaxXAxis(lo, hi);
    EXPECT_DOUBLE_EQ(lo, 0);
    EXPECT_DOUBLE_EQ(hi, 1);

    // All values below 1: the diagnostic maximum stays 1.
    analysis.AddData(series[0]);
    EXPECT_DOUBLE_EQ(analysis.MaxDiagnosticDrawdown(), 1);
    analysis.AddData(series[2]); // values up to 2.4
    EXPECT_GE(analysis.MaxDiagnosticDrawdown(), 2.4);
    EXPECT_DOUBLE_EQ(analysis.MaxDrawdown(), 2.4);
    EXPECT_DOUBLE_EQ(analysis.MinDrawdown(true), 0.1);
    EXPECT_DOUBLE_EQ(analysis.MaxTime(), 100);

    // Data sets that start at 0: the smallest positive start time.
    TTimeWaterlevel *atZero = test.AddSeries(&wells[1], {{0, 0}, {0, 0.1}});
    TTimeWaterlevel *late = test.AddSeries(&wells[1], {{0, 0}, {5, 0.1}});
    TAnalysis starts(&test);
    starts.AddData(atZero);
    starts.AddData(late);
    starts.AddData(series[1]);
    // The first series has no time above 0 and adds nothing; the second gives 5 and the third 1,
    // so the result is 1. With the first series alone there is no positive time, and the result is
    // 0.
    EXPECT_DOUBLE_EQ(starts.MinDiagnosticTime(), 1);
    TAnalysis none(&test);
    none.AddData(atZero);
    EXPECT_DOUBLE_EQ(none.MinDiagnosticTime(), 0);

    // One time only: the axis gets a width of 1.
    TTimeWaterlevel *single = test.AddSeries(&wells[1], {{5, 0.3}});
    TAnalysis one(&test);
    one.AddData(single);
    one.MinMaxXAxis(lo, hi);
    EXPECT_DOUBLE_EQ(lo, 5);
    EXPECT_DOUBLE_EQ(hi, 6);
}

TEST_F(AnalysisTest, ExtractUsedRowsKeepsRowsInUse)
{
    TAnalysis analysis(&test);
    TMtx source(3, 4);
    // The last column tells whether a row is in use: 1 and 0.5 keep their rows, 0 drops the middle
    // one. Only the first two columns are copied, so the empty target becomes 2 × 2 and its second
    // row is the third of the source.
    source << 1, 0.1, 0, 1, //
        2, 0.2, 0, 0,       //
        3, 0.3, 0, 0.5;
    TMtx target;
    analysis.ExtractUsedRows(&source, &target);
    ASSERT_EQ(target.rows(), 2);
    ASSERT_EQ(target.cols(), 2);
    EXPECT_DOUBLE_EQ(target(1, 0), 3);
    EXPECT_DOUBLE_EQ(target(1, 1), 0.3);
    analysis.ExtractUsedRows(&source, nullptr); // nothing happens
}

TEST_F(AnalysisTest, QueriesFollowMethodAndView)
{
    FakeSlugtest slug;
    struct Case {
        TTest *test;
        TMethod *method;
        bool timeDrawdown;
        bool typecurves, assumptions, derivation, fitLine, defaultTypecurves;
        double slope;
    };
    // The same method can answer differently per view: Theis loses type curves and assumptions in
    // the time-drawdown view but keeps the derivative, and HighK gains one there. Hvorslev and
    // Dagan are fitted by a line and have the slope 2, the others here 1.
    const Case cases[] = {
        {&test, PumpingMethod(PumpingMethodIndex::Theis), false, true, true, true, false, false, 1},
        {&test, PumpingMethod(PumpingMethodIndex::Neuman), false, true, true, true, false, true, 1},
        {&test, PumpingMethod(PumpingMethodIndex::Theis), true, false, false, true, false, false, 1},
        {&slug, SlugMethod(SlugMethodIndex::CooperSlug), false, true, false, true, false, true, 1},
        {&slug, SlugMethod(SlugMethodIndex::Hvorslev), false, false, false, false, true, false, 2},
        {&slug, SlugMethod(SlugMethodIndex::Dagan), false, false, false, false, true, false, 2},
        {&slug, SlugMethod(SlugMethodIndex::HighK), false, false, false, false, false, false, 1},
        {&slug, SlugMethod(SlugMethodIndex::HighK), true, false, false, true, false, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method->Name().toStdString());
        TAnalysis a(c.test);
        a.SetMethod(c.method);
        a.SetTimeDrawdown(c.timeDrawdown);
        EXPECT_EQ(a.HasTypecurves(), c.typecurves);
        EXPECT_EQ(a.HasAssumptions(), c.assumptions);
        EXPECT_EQ(a.HasDerivation(), c.derivation);
        EXPECT_EQ(a.HasFitLine(), c.fitLine);
        EXPECT_EQ(a.HasDefaultTypecurves(), c.defaultTypecurves);
        EXPECT_DOUBLE_EQ(a.GetLineSlope(), c.slope);
        // The diagnostic graph depends on the kind of test alone, not on method or view.
        EXPECT_EQ(a.HasDiagnosticGraph(), c.test == &test);
    }

    TAnalysis recovery(&test);
    EXPECT_FALSE(recovery.CanRecovery()); // no discharge series
    test.Discharges->Add(std::make_unique<TTimeDischarge>());
    EXPECT_TRUE(recovery.CanRecovery());
    // Recovery needs both a discharge series and an aquifer without this boundary; with the
    // barrier set, the discharge series added above is no longer enough.
    recovery.MethAssumption()->SetAquiferExtent(aeBoundedBarrier);
    EXPECT_FALSE(recovery.CanRecovery());
}

TEST_F(AnalysisTest, SlugEstimateFollowsUnitChanges)
{
    test.SetUnit_L(Units::m);
    test.SetUnit_T(Units::min);
    test.SetUnit_Dis(Units::m3_s);
    TAnalysis analysis(&test);
    TBinkhorstSettings &b = *analysis.BinkhorstSettings();
    // BX is the logarithm of a length, so a unit change shifts it instead of scaling it: from m to
    // cm it grows by 2, from log10(0.5) to log10(50).
    b.SetBX(std::log10(0.5)); // 0.5 m
    b.SetAX(-0.6);            // per minute
    b.SetTimeMin(2);
    b.SetTimeMax(10);
    b.SetSlugVol(0.01); // m³
    analysis.SetTimeStart(3);

    // ConvertLength is given the new unit and takes the old one from the test. The test's unit
    // must therefore be changed after the call, and before the next conversion; set earlier, both
    // units would be equal and nothing would be converted.
    analysis.ConvertLength(Units::cm);
    EXPECT_NEAR(b.BX(), std::log10(50.0), 1e-12);
    test.SetUnit_L(Units::cm);
    analysis.ConvertLength(Units::mm);
    test.SetUnit_L(Units::mm);
    analysis.ConvertLength(Units::m);
    EXPECT_NEAR(b.BX(), std::log10(0.5), 1e-12);

    analysis.ConvertTime(Units::s);
    // AX is a rate per time and is divided by 60, from -0.6 per minute to -0.01 per second, while
    // the times are multiplied: 2 min become 120 s.
    EXPECT_NEAR(b.AX(), -0.01, 1e-15);
    EXPECT_DOUBLE_EQ(b.TimeMin(), 120);
    EXPECT_DOUBLE_EQ(b.TimeMax(), 600);
    EXPECT_DOUBLE_EQ(analysis.TimeStart(), 180);

    // Only the volume part of the discharge unit matters for the slug volume: 0.01 m³ are 10
    // litres.
    analysis.ConvertDischarge(Units::l_s);
    EXPECT_NEAR(b.SlugVol(), 10, 1e-12);
}

TEST_F(AnalysisTest, MultiLayerDataSetOfAnUnassignedWellIsAddedWithAWarning)
{
    // Takes the place of real dialogs and collects the messages, so the warning can be read back
    // without a user.
    ScriptedPrompts prompts;
    TAnalysis analysis(&test);
    analysis.SetMethod(PumpingMethod(PumpingMethodIndex::Hemker));
    // The missing assignment only warns; the data set is added all the same. The repeated call is
    // refused as a duplicate, so the count stays 1.
    EXPECT_TRUE(analysis.AddData(series[0]));
    EXPECT_FALSE(analysis.AddData(series[0]));
    ASSERT_EQ(prompts.Messages.size(), 2u);
    EXPECT_EQ(prompts.Messages[0].Caption, "Missing assignment");
    EXPECT_EQ(prompts.Messages[0].Text, "Well \"OW 1\" is not yet assigned to an aquifer in the concept model.");
    EXPECT_EQ(prompts.Messages[0].Type, TMsgDlgType::mtWarning);
    EXPECT_EQ(analysis.Count(), 1);
}

// A parameters window that records what the analyses ask of it.
class RecordingParamsWindow : public TAnalysisParamsWindow {
public:
    // The window registers itself for all analyses and withdraws in its destructor, so no analysis
    // calls a window that is gone. The slot holds one window at a time.
    RecordingParamsWindow() { SetAnalysisParamsWindow(this); }
    ~RecordingParamsWindow() override { SetAnalysisParamsWindow(nullptr); }
    bool Visible() const override { return FVisible; }
    TAnalysis *Analysis() const override { return FAnalysis; }
    void SetAnalysis(TAnalysis *a) override { FAnalysis = a; }
    void BuildForm() override { ++Builds; }
    void UpdateUnits() override { ++UnitUpdates; }
    void Show() override { FVisible = true; }
    void Hide() override { FVisible = false; }

    bool FVisible = false;
    TAnalysis *FAnalysis = nullptr;
    int Builds = 0;
    int UnitUpdates = 0;
};

TEST_F(AnalysisTest, ParametersWindowFollowsTheAnalysisItShows)
{
    // Declared before the analyses, so it is destroyed after them: an analysis reports to the
    // window when it is destroyed, as the reset at the end shows.
    RecordingParamsWindow window;
    auto analysis = std::make_unique<TAnalysis>(&test);
    TAnalysis other(&test);
    other.AddData(series[1]); // not shown: no rebuild
    EXPECT_EQ(window.Builds, 0);
    analysis->ShowParams();
    EXPECT_EQ(window.Builds, 1);
    analysis->AddData(series[0]);
    analysis->RemoveData(series[0]);
    // One build from ShowParams, one from AddData and one from RemoveData. A change in the number
    // of data sets needs a new form, while a unit conversion asks for a unit update.
    EXPECT_EQ(window.Builds, 3);
    analysis->ConvertTransmissivity(Units::m2_d);
    EXPECT_EQ(window.UnitUpdates, 1);
    analysis.reset();
    // The destructor of the shown analysis clears the window's pointer, which would otherwise
    // refer to a deleted object.
    EXPECT_EQ(window.Analysis(), nullptr);
}

} // namespace
