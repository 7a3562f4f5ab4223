// Analysis data sets: the analysis matrix (time range, rules, recovery,
// absolute values, derivative), nearest point, parameter line, exclusion
// dialog, unit conversion and the data-set record with its version gate.
#include "analysis/analysis_datalist.h"
#include "analysis/analysis_init.h"
#include "model/data_series.h"
#include "model/status.h"
#include "model/well.h"
#include "platform/exceptions.h"
#include "solutions/method_param.h"
#include "analysis/scripted_analysis_dialogs.h"
#include "support/stream_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Runs both set-up functions during static initialisation, before any test body starts. The comma
// operator discards their results, and the trailing true only gives the variable a value.
const bool registered = (RegisterMethodParamClasses(), InitAnalysisUnits(), true);

// A series whose matrix has the columns of a corrected water-level series:
// time, level, drawdown before corrections, one correction, corrected
// drawdown (= drawdown + 0.5).
class SeriesFixture {
public:
    // Takes pairs of time and uncorrected drawdown s. The pair {10, 0.2} becomes the row 10, 10.2,
    // 0.2, 0.5, 0.7, so tests that read the corrected column expect 0.7. An empty list gives a
    // matrix of 0 × 5.
    explicit SeriesFixture(std::initializer_list<std::pair<double, double>> rows)
    {
        TMtx m(static_cast<Eigen::Index>(rows.size()), 5);
        Eigen::Index r = 0;
        for (auto [t, s] : rows) {
            m.row(r) << t, 10 + s, s, 0.5, s + 0.5;
            ++r;
        }
        Series.SetMTX(m);
    }
    // Data sets receive the address of this member, so a fixture has to be declared before the
    // data set that uses it and thus be destroyed after it.
    TDatalist Series;
};

// Copies one column into a vector so that a whole column can be compared in one expectation. With
// no rows the index c is never used, so a 0 × 0 matrix gives an empty vector.
std::vector<double> Column(const TMtx &m, int c)
{
    std::vector<double> v;
    for (Eigen::Index r = 0; r < m.rows(); ++r)
        v.push_back(m(r, c));
    return v;
}

// Builds a pumping schedule of one row per step: the time at which the step ends, then its rate.
// {{50, 2}, {100, 4}} means rate 2 up to time 50 and rate 4 from 50 to 100.
TMtx Discharge(std::initializer_list<std::pair<double, double>> steps)
{
    TMtx q(static_cast<Eigen::Index>(steps.size()), 2);
    Eigen::Index r = 0;
    for (auto [t, rate] : steps)
        q.row(r++) << t, rate;
    return q;
}

// Points the global StatusList at a local list for the life of the fixture, so a test can count
// the messages. The destructor clears the pointer before Status itself is destroyed. It sets null
// and does not restore an earlier value, so two fixtures must not be nested.
struct StatusFixture {
    StatusFixture() { StatusList = &Status; }
    ~StatusFixture() { StatusList = nullptr; }
    TStatus Status;
};

// Turns the rule list into pairs that compare by value. The list hands out TObject pointers, hence
// the cast; its result is used directly, so the list may hold only TExcludeRule items here.
std::vector<std::pair<double, double>> RulesOf(const TAnalysisDatalist &ds)
{
    std::vector<std::pair<double, double>> v;
    for (const TObject *o : ds.Rules()) {
        const auto *r = dynamic_cast<const TExcludeRule *>(o);
        v.emplace_back(r->TimeStart(), r->TimeEnd());
    }
    return v;
}

} // namespace

// An empty series still yields the four columns, unlike an empty time range, which yields 0 × 0.
// The extremes fall back to a range from 0 to 1, and the diagnostic minimum to its positive floor
// of 1e-10.
TEST(AnalysisDatalist, EmptySeriesGivesNeutralExtremes)
{
    SeriesFixture f({});
    TAnalysisDatalist ds(&f.Series, nullptr);
    EXPECT_EQ(ds.Mtx().rows(), 0);
    EXPECT_EQ(ds.Mtx().cols(), 4);
    EXPECT_EQ(ds.MinTime(false), 0);
    EXPECT_EQ(ds.MinTime(true), 0);
    EXPECT_EQ(ds.MaxTime(), 1);
    EXPECT_EQ(ds.MaxDrawdown(), 1);
    EXPECT_EQ(ds.MinDrawdown(false), 0);
    EXPECT_EQ(ds.MinDrawdown(true), 0);
    EXPECT_EQ(ds.MinDiagnosticDrawdown(), 1e-10);

    // Without a linked series nothing changes.
    TAnalysisDatalist unlinked(nullptr, nullptr);
    // The constant 7 is a marker: a rebuild, a flag or a derivative written by UpdateMtx would
    // replace some of the sevens.
    unlinked.SetMtx(TMtx::Constant(2, 4, 7));
    unlinked.UpdateMtx(trAll, 0, 0, false, nullptr, false, false, nullptr);
    EXPECT_EQ(unlinked.Mtx(), TMtx::Constant(2, 4, 7));
}

TEST(AnalysisDatalist, TimeRangeSelectsRowsAndTakesCorrectedDrawdown)
{
    SeriesFixture f({{1, 0.1}, {10, 0.2}, {50, 0.3}, {100, 0.4}, {200, 0.5}});
    struct Case {
        const char *name;
        TAnalysisTimeRange range;
        double start, end;
        std::vector<double> times;
    };
    // The limits that a range does not use are given values that would show if they were read:
    // "all" passes a start of 500, beyond the last time, and the one-sided ranges pass an end of
    // 0. Rows exactly on a limit are kept.
    const Case cases[] = {
        {"all", trAll, 500, 0, {1, 10, 50, 100, 200}},
        {"before reads start only", trBefore, 50, 0, {1, 10, 50}},
        {"after reads start only", trAfter, 50, 0, {50, 100, 200}},
        {"between keeps both limits", trBetween, 10, 100, {10, 50, 100}},
    };
    for (const Case &c : cases) {
        auto ds = TAnalysisDatalist::CreateWithTimeLimits(&f.Series, c.range, c.start, c.end, nullptr);
        EXPECT_EQ(Column(ds->Mtx(), 0), c.times) << c.name;
        ASSERT_EQ(ds->Mtx().cols(), 4) << c.name;
        for (Eigen::Index r = 0; r < ds->Mtx().rows(); ++r) {
            // The corrected drawdown (last column) of the series row of that time.
            const TMtx &src = f.Series.MTX();
            Eigen::Index row = 0;
            // The search has no end test. It stops because the times in the series are unique and
            // are carried into the matrix unchanged, so an exact match exists for each row.
            while (src(row, 0) != ds->Mtx()(r, 0))
                ++row;
            EXPECT_EQ(ds->Mtx()(r, 1), src(row, 4)) << c.name;
            // Column 3 is the flag that says whether a row takes part; with no rules it is 1
            // throughout.
            EXPECT_EQ(ds->Mtx()(r, 3), 1) << c.name;
        }
    }

    // No row in the range: 0 × 0, and neither rules nor derivative apply.
    auto none = TAnalysisDatalist::CreateWithTimeLimits(&f.Series, trBetween, 300, 400, nullptr);
    EXPECT_EQ(none->Mtx().rows(), 0);
    EXPECT_EQ(none->Mtx().cols(), 0);
    none->Rules().Add(std::make_unique<TExcludeRule>(0, 1000));
    // Start 1000 also lies past the last time of 200, so this rebuild runs with a rule present and
    // still no rows to flag.
    none->UpdateMtx(trAfter, 1000, 0, false, nullptr, false, false, nullptr);
    EXPECT_EQ(none->Mtx().size(), 0);
}

TEST(AnalysisDatalist, RulesFlagRowsWithoutRemovingThem)
{
    // The times 5 and 5.0000001 differ by far less than a typical reading interval, which shows
    // that rule limits are compared without a tolerance.
    SeriesFixture f({{1, 0.1}, {5, 0.2}, {5.0000001, 0.3}, {20, 0.4}, {30, 0.5}});
    struct Case {
        const char *name;
        std::vector<std::pair<double, double>> rules;
        std::vector<double> flags;
    };
    // Flag 1 keeps a row, 0 excludes it. A rule whose start lies after its end matches nothing, as
    // its limits are not swapped. In the last case 5 to 20 covers three rows including both
    // limits, and the second rule catches 30.
    const Case cases[] = {
        {"no rule", {}, {1, 1, 1, 1, 1}},
        {"single instant", {{5, 5}}, {1, 0, 1, 1, 1}},
        {"start after end", {{30, 1}}, {1, 1, 1, 1, 1}},
        {"closed interval and a second rule", {{5, 20}, {30, 40}}, {1, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        TAnalysisDatalist ds(&f.Series, nullptr);
        for (auto [a, b] : c.rules)
            ds.Rules().Add(std::make_unique<TExcludeRule>(a, b));
        // The constructor built the matrix while the rule list was still empty, so the flags need
        // this rebuild after the rules have been added.
        ds.UpdateMtx(trAll, 0, 0, false, nullptr, false, false, nullptr);
        EXPECT_EQ(Column(ds.Mtx(), 3), c.flags) << c.name;
    }
}

// Recovery rows replace the real time by an equivalent time, and the drawdown by the recovery
// since pumping stopped. For one constant rate ending at tp the time is tp · Δt / t: at t = 200,
// Δt is 100 and the result is 100 · 100 / 200 = 50.
TEST(AnalysisDatalist, RecoveryEquivalentTime)
{
    StatusFixture status;
    // Corrected drawdowns: 1.5 at 50, 2.5 at 100 (end of pumping), 1.0 at 200, 0.5 at 400.
    SeriesFixture f({{50, 1.0}, {100, 2.0}, {200, 0.5}, {400, 0.0}});

    struct Case {
        const char *name;
        TMtx q;
        std::vector<double> te;
    };
    // With two rates each step contributes a factor raised to its rate change over the last rate:
    // 2/4 for the first step and (4 − 2)/4 for the second. At t = 200 this is 100 · (100/200)^0.5
    // · (50/150)^0.5, about 40.82.
    const double twoSteps200 = 100 * std::sqrt(0.5 * (1.0 / 3.0));
    // At t = 400: Δt = 300; (100/400)^0.5 · (50/350)^0.5.
    const double twoSteps400 = 300 * std::sqrt(0.25 * (50.0 / 350.0));
    // The closing step with rate 0 in the second case does not move the end of pumping. It stays
    // at 100 although the schedule runs to 500, so the times equal those of the first case.
    const Case cases[] = {
        {"one constant rate", Discharge({{100, 3}}), {50, 100 * 300 / 400.0}},
        {"a pause after pumping", Discharge({{100, 3}, {500, 0}}), {50, 75}},
        {"two rates", Discharge({{50, 2}, {100, 4}}), {twoSteps200, twoSteps400}},
    };
    for (const Case &c : cases) {
        TAnalysisDatalist ds(&f.Series, nullptr);
        ds.UpdateMtx(trAll, 0, 0, true, &c.q, false, false, nullptr);
        // The rows at 50 and 100 drop out, because only times after the end of pumping become
        // recovery rows.
        ASSERT_EQ(ds.Mtx().rows(), 2) << c.name;
        EXPECT_NEAR(ds.Mtx()(0, 0), c.te[0], 1e-12) << c.name;
        EXPECT_NEAR(ds.Mtx()(1, 0), c.te[1], 1e-12) << c.name;
        // s_p − s with s_p the corrected drawdown at the end of pumping.
        EXPECT_DOUBLE_EQ(ds.Mtx()(0, 1), 2.5 - 1.0) << c.name;
        EXPECT_DOUBLE_EQ(ds.Mtx()(1, 1), 2.5 - 0.5) << c.name;
    }
    // Checks the expected value itself against a number worked out separately, so a slip in the
    // formula above cannot go unnoticed.
    EXPECT_NEAR(twoSteps200, 40.825, 5e-4);
    EXPECT_EQ(status.Status.Count(), 0);

    // Rules of the real times survive into the recovery rows.
    TAnalysisDatalist ruled(&f.Series, nullptr);
    // The rule covers the real time 400, whose equivalent time is 75. Were rules matched against
    // the equivalent times 50 and 75, neither row would be flagged and the result would be 1, 1.
    ruled.Rules().Add(std::make_unique<TExcludeRule>(300, 500));
    const TMtx one = Discharge({{100, 3}});
    ruled.UpdateMtx(trAll, 0, 0, true, &one, false, false, nullptr);
    EXPECT_EQ(Column(ruled.Mtx(), 3), (std::vector<double>{1, 0}));

    // Nothing pumped after the last row: no recovery row remains.
    const TMtx late = Discharge({{1000, 3}});
    ruled.UpdateMtx(trAll, 0, 0, true, &late, false, false, nullptr);
    EXPECT_EQ(ruled.Mtx().size(), 0);
}

// When no step with a rate other than zero exists there is no end of pumping to count from. The
// rows then keep their real times, and one message goes to the status list.
TEST(AnalysisDatalist, RecoveryWithoutRateStepKeepsDrawdowns)
{
    SeriesFixture f({{50, 1.0}, {100, 2.0}, {200, 0.5}});
    const TMtx empty(0, 2);
    const TMtx zeros = Discharge({{50, 0}, {100, 0}});
    // The three inputs are no matrix, a matrix without rows and a matrix with only zero rates. The
    // cast is needed because the braced list must have a single element type, which a bare nullptr
    // would prevent.
    for (const TMtx *q : {static_cast<const TMtx *>(nullptr), &empty, &zeros}) {
        // A fresh status list for each pass lets the comparison demand exactly one message.
        StatusFixture status;
        TAnalysisDatalist ds(&f.Series, nullptr);
        ds.UpdateMtx(trAll, 0, 0, true, q, false, false, nullptr);
        EXPECT_EQ(Column(ds.Mtx(), 0), (std::vector<double>{50, 100, 200}));
        EXPECT_EQ(status.Status.Lines(), QStringList{QStringLiteral("No Discharge period specified - use variable rate")});
    }
}

TEST(AnalysisDatalist, AbsoluteValuesAndDerivativeSetting)
{
    // s = −3 ln t: the magnitude is 3 ln t, whose derivative by ln t is 3.
    SeriesFixture f({{1, 0}, {2, -3 * std::log(2.0)}, {4, -3 * std::log(4.0)}, {8, -3 * std::log(8.0)}});
    // The fixture's correction of 0.5 would spoil the logarithmic line once magnitudes are taken:
    // at t = 2 it would give |0.5 − 2.079| = 1.579 in place of 2.079. The matrix is a copy, so it
    // has to be set back into the series.
    TMtx m = f.Series.MTX();
    m.col(4) = m.col(2); // no correction
    f.Series.SetMTX(m);

    // A method ordinal that names no method writes no derivative, so the
    // column shows which setting was used.
    TDerivSetting none;
    none.SetMethod(static_cast<TDerivMethod>(9));
    const TDerivSetting standard;
    struct Case {
        const char *name;
        bool useAnalysis;
        const TDerivSetting *analysis;
        double expected;
    };
    // An expected 1 means that the derivative column kept its initial value, so the data set's own
    // setting was used; 3 is the slope written by the analysis setting. With the flag set but a
    // null setting, the data set falls back to its own.
    const Case cases[] = {{"own setting", false, &standard, 1},
                          {"analysis setting", true, &standard, 3},
                          {"analysis flag without a setting", true, nullptr, 1}};
    for (const Case &c : cases) {
        TAnalysisDatalist ds(&f.Series, &none);
        // The arguments after the discharge matrix are the switch for absolute values, the switch
        // for using the analysis setting, and that setting.
        ds.UpdateMtx(trAll, 0, 0, false, nullptr, true, c.useAnalysis, c.analysis);
        EXPECT_NEAR(ds.Mtx()(1, 1), 3 * std::log(2.0), 1e-15) << c.name;
        EXPECT_NEAR(ds.Mtx()(1, 2), c.expected, 1e-12) << c.name;
        EXPECT_NEAR(ds.Mtx()(2, 2), c.expected, 1e-12) << c.name;
        // The first and last rows get no derivative.
        EXPECT_EQ(ds.Mtx()(0, 2), 1) << c.name;
        EXPECT_EQ(ds.Mtx()(3, 2), 1) << c.name;
    }
}

TEST(AnalysisDatalist, Extremes)
{
    SeriesFixture f({{-1, -0.6}, {0, -0.5}, {2, 1e-12 - 0.5}, {3, 1.5}});
    TAnalysisDatalist ds(&f.Series, nullptr);
    // SetMtx replaces the rows taken from the series, so the columns can be chosen freely: time,
    // drawdown, derivative, flag. The derivative 4 exceeds the largest drawdown 2, so MaxDrawdown
    // would give it away if it read that column.
    ds.SetMtx((TMtx(4, 4) << -1, -0.1, -2, 1, 0, 0, 0.5, 1, 2, 1e-12, 0, 1, 3, 2, 4, 1).finished());
    EXPECT_EQ(ds.MinTime(false), -1);
    EXPECT_EQ(ds.MinTime(true), 2);
    EXPECT_EQ(ds.MaxTime(), 3);
    EXPECT_EQ(ds.MaxDrawdown(), 2);
    EXPECT_EQ(ds.MinDrawdown(false), -0.1);
    EXPECT_EQ(ds.MinDrawdown(true), 1e-12);
    EXPECT_EQ(ds.MinDiagnosticDrawdown(), 1e-10); // 1e-12 raised to the floor

    // Here the diagnostic minimum 0.2 comes from the derivative column, below the drawdowns 0.3
    // and 0.4. The derivative 0 in the second row is passed over, otherwise the result would be
    // the floor of 1e-10.
    ds.SetMtx((TMtx(2, 4) << -1, 0.3, 0.2, 1, 0, 0.4, 0, 1).finished());
    EXPECT_EQ(ds.MinTime(true), 0); // no time > 0: the last row's
    EXPECT_EQ(ds.MinDiagnosticDrawdown(), 0.2);
    // A single row is treated like no data: its drawdown 9 is ignored and the default of 1
    // returned.
    ds.SetMtx((TMtx(1, 4) << 5, 9, 0, 1).finished());
    EXPECT_EQ(ds.MaxDrawdown(), 1); // fewer than two rows
}

TEST(AnalysisDatalist, NearestPoint)
{
    SeriesFixture f({{1, 0.1}, {3, 0.2}, {5, 0.3}, {10, 0.4}, {10, 0.45}});
    TAnalysisDatalist ds(&f.Series, nullptr);
    // Corrected drawdowns are the stored drawdowns + 0.5.
    struct Case {
        const char *name;
        double time;
        bool useLog;
        bool found;
        double t, s;
    };
    // Between 5 and 10 the two distance measures part at the square root of 50, about 7.07. At 7
    // both choose 5. At 7.2 the logarithmic distances are ln(7.2/5) = 0.365 and ln(10/7.2) =
    // 0.329, so 10 wins, although 5 is nearer on a linear scale.
    const Case cases[] = {
        {"zero time", 0, false, false, 0, 0},
        {"negative time", -2, true, false, 0, 0},
        {"equal distance: the later", 2, false, true, 3, 0.7},
        {"linear distance", 7, false, true, 5, 0.8},
        {"log distance", 7, true, true, 5, 0.8},
        {"log favours the larger time; of equal times the later", 7.2, true, true, 10, 0.95},
        {"exact hit: the first", 10, false, true, 10, 0.9},
    };
    for (const Case &c : cases) {
        // The value -99 is in neither output column, so it shows that both outputs stay untouched
        // when no point is found.
        double t = -99, s = -99;
        EXPECT_EQ(ds.GetNearestPoint(c.time, c.useLog, t, s), c.found) << c.name;
        EXPECT_EQ(t, c.found ? c.t : -99) << c.name;
        EXPECT_DOUBLE_EQ(s, c.found ? c.s : -99) << c.name;
    }

    // There is no largest allowed distance: with one row, even a time five decades away finds it.
    SeriesFixture single({{100, 2}});
    TAnalysisDatalist one(&single.Series, nullptr);
    double t = 0, s = 0;
    EXPECT_TRUE(one.GetNearestPoint(0.001, true, t, s));
    EXPECT_EQ(t, 100);
    EXPECT_EQ(s, 2.5);
}

// The output has two columns, time and the series' third column, so 10 pairs with 0.2 and not with
// the corrected 0.7. The time range works as it does for the analysis matrix.
TEST(AnalysisDatalist, MakeDataMtxUsesDrawdownBeforeCorrections)
{
    SeriesFixture f({{1, 0.1}, {10, 0.2}, {100, 0.3}});
    TAnalysisDatalist ds(&f.Series, nullptr);
    TMtx out;
    ds.MakeDataMtx(trAfter, 10, 0, &out);
    EXPECT_EQ(out, (TMtx(2, 2) << 10, 0.2, 100, 0.3).finished());
    // The limit 0.5 lies before the first time. The rows of the previous call are replaced, and
    // the empty result keeps its two columns.
    ds.MakeDataMtx(trBefore, 0.5, 0, &out);
    EXPECT_EQ(out.rows(), 0);
    EXPECT_EQ(out.cols(), 2);
    ds.MakeDataMtx(trAll, 0, 0, nullptr); // no target: nothing happens
}

TEST(AnalysisDatalist, ParamStringAndVisibleCount)
{
    TAnalysisDatalist ds(nullptr, nullptr);
    EXPECT_EQ(ds.GetParamString(), QString());
    auto add = [&](const char *shortName, double v, TConvType unit, bool visible) {
        ds.MethodParams().Add(std::make_unique<TMethodParam>(QString::fromUtf8(shortName), QString::fromUtf8(shortName),
                                                             v, 0, 1, unit, visible));
    };
    add("T", 0.00123, Units::m2_s, true);
    add("hidden", 0.5, Units::m, false);
    // Unit 0 stands for a parameter without a unit, so its entry has no brackets.
    add("S", 0.0002, 0, true);
    EXPECT_EQ(ds.NumberOfVisibleParams(), 2);
    // Only visible parameters appear, in list order and with two decimals in exponent form. Each
    // entry ends with the separator, the last one included.
    EXPECT_EQ(ds.GetParamString(), QStringLiteral("T [m²/s]: 1.23E-3;   S: 2.00E-4;   "));
}

// The dialog works on its own copy of the rules. Apply and OK each copy it back and call the
// redraw callback once, while Cancel discards only what was changed since the last Apply.
TEST(AnalysisDatalist, ExclusionDialog)
{
    SeriesFixture f({{1, 0.1}, {10, 0.2}});
    TWell well;
    well.SetName(QStringLiteral("PW 1"));
    f.Series.SetWell(&well);

    struct Case {
        const char *name;
        // Edits the list, may press Apply, and answers OK (true) or Cancel.
        std::function<bool(TExcludeDataEdit &)> script;
        std::vector<std::pair<double, double>> rules;
        int redraws;
        bool result;
    };
    // Each script starts with the rule (1, 2) already in its list, so the first case ends with two
    // rules. Apply followed by Cancel answers false although the rules have changed, so a false
    // result does not mean that nothing happened. Apply followed by OK redraws twice.
    const Case cases[] = {
        {"OK replaces the rules",
         [](TExcludeDataEdit &e) {
             e.Rules.emplace_back(20, 30);
             return true;
         },
         {{1, 2}, {20, 30}}, 1, true},
        {"Cancel keeps them",
         [](TExcludeDataEdit &e) {
             e.Rules.clear();
             return false;
         },
         {{1, 2}}, 0, false},
        {"Apply then Cancel keeps the applied rules",
         [](TExcludeDataEdit &e) {
             e.Rules = {TExcludeRule(5, 6)};
             e.Apply();
             // Clearing the list after Apply must not reach the data set, which keeps (5, 6).
             e.Rules.clear();
             return false;
         },
         {{5, 6}}, 1, false},
        {"Apply then OK",
         [](TExcludeDataEdit &e) {
             e.Rules.clear();
             e.Apply();
             e.Rules.emplace_back(7, 8);
             return true;
         },
         {{7, 8}}, 2, true},
    };
    for (const Case &c : cases) {
        TAnalysisDatalist ds(&f.Series, nullptr);
        ds.Rules().Add(std::make_unique<TExcludeRule>(1, 2));
        // Lives for one pass of the loop, so no dialog is installed any more when the last part of
        // the test runs.
        ScriptedAnalysisDialogs dialogs(c.script);
        int redraws = 0;
        TObject *sender = nullptr;
        EXPECT_EQ(ds.EditRules(QStringLiteral("min"),
                               [&](TObject *s) {
                                   ++redraws;
                                   sender = s;
                               }),
                  c.result)
            << c.name;
        EXPECT_EQ(RulesOf(ds), c.rules) << c.name;
        EXPECT_EQ(redraws, c.redraws) << c.name;
        // Without a redraw the callback never ran and sender is still null, so the check that the
        // data set passes itself applies only here.
        if (redraws > 0) {
            EXPECT_EQ(sender, &ds) << c.name;
        }
        EXPECT_EQ(dialogs.ExcludeOpened.GroupCaption, QStringLiteral("Time Range - PW 1"));
        EXPECT_EQ(dialogs.ExcludeOpened.TimeString, QStringLiteral("min"));
        EXPECT_EQ(dialogs.ExcludeOpened.StartLabel, QStringLiteral("Start [min]"));
        EXPECT_EQ(dialogs.ExcludeOpened.EndLabel, QStringLiteral("End [min]"));
    }

    // Without an installed dialog the edit answers as cancelled.
    TAnalysisDatalist ds(&f.Series, nullptr);
    ds.Rules().Add(std::make_unique<TExcludeRule>(1, 2));
    EXPECT_FALSE(ds.EditRules(QStringLiteral("s"), nullptr));
    EXPECT_EQ(RulesOf(ds), (std::vector<std::pair<double, double>>{{1, 2}}));
}

// Each conversion changes only the parameters whose unit is of its own kind. All four start at
// 0.06, in the order time, transmissivity, conductivity and length, so their indices identify them
// below.
TEST(AnalysisDatalist, UnitConversion)
{
    TAnalysisDatalist ds(nullptr, nullptr);
    auto add = [&](TConvType unit) {
        ds.MethodParams().Add(
            std::make_unique<TMethodParam>(QStringLiteral("p"), QStringLiteral("p"), 0.06, 0, 1000, unit, true));
    };
    add(Units::min);
    add(Units::m2_min);
    add(Units::m_min);
    add(Units::cm);
    ds.Rules().Add(std::make_unique<TExcludeRule>(1, 2.5));

    // Time: parameters in a time unit and the rules; the matrix is left alone.
    ds.SetMtx(TMtx::Constant(1, 4, 7));
    // The new unit comes first, then the old one. Rules are plain numbers, so the old unit has to
    // be passed for them: 1 and 2.5 min become 60 and 150 s. The m²/min parameter contains a time
    // but is left to the transmissivity conversion.
    ds.ConvertTime(Units::s, Units::min);
    const auto rules = RulesOf(ds);
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_NEAR(rules[0].first, 60, 1e-12);
    EXPECT_NEAR(rules[0].second, 150, 1e-12);
    EXPECT_EQ(ds.Param(0)->ValueUnit(), Units::s);
    EXPECT_NEAR(ds.Param(0)->Value(), 3.6, 1e-12);
    EXPECT_EQ(ds.Param(1)->ValueUnit(), Units::m2_min);
    EXPECT_EQ(ds.Mtx(), TMtx::Constant(1, 4, 7));

    // A transmissivity unit gives a conductivity parameter the conductivity
    // unit that belongs to it.
    ds.ConvertTransmissivity(Units::m2_s);
    EXPECT_EQ(ds.Param(1)->ValueUnit(), Units::m2_s);
    EXPECT_NEAR(ds.Param(1)->Value(), 0.001, 1e-15);
    EXPECT_EQ(ds.Param(2)->ValueUnit(), Units::m_s);
    EXPECT_NEAR(ds.Param(2)->Value(), 0.001, 1e-15);

    ds.ConvertLength(Units::m);
    EXPECT_EQ(ds.Param(3)->ValueUnit(), Units::m);
    EXPECT_NEAR(ds.Param(3)->Value(), 0.0006, 1e-15);
    EXPECT_EQ(ds.Param(0)->ValueUnit(), Units::s);
}

// The index is zero-based and takes effect only through RelinkDatalist, which looks up the series
// in the given list.
TEST(AnalysisDatalist, RelinkDatalist)
{
    TMRVObjectlist list(true);
    auto *first = list.Add(std::make_unique<TDatalist>());
    auto *second = list.Add(std::make_unique<TDatalist>());
    TAnalysisDatalist ds(first, nullptr);
    ds.SetDataListIndex(1);
    ds.RelinkDatalist(list);
    EXPECT_EQ(ds.Datalist(), second);
    // Index 2 is one past the last entry. The failed lookup throws and leaves the earlier link in
    // place, so the data set never points at nothing because of a bad index.
    for (int bad : {2, -1, -2}) {
        ds.SetDataListIndex(bad);
        EXPECT_THROW(ds.RelinkDatalist(list), EListError) << bad;
        EXPECT_EQ(ds.Datalist(), second);
    }
}

TEST(AnalysisDatalist, Record)
{
    SeriesFixture f({{1, 0.1}});
    TAnalysisDatalist ds(&f.Series, nullptr);
    // A negative index is written and read back as it is; it is checked only when the series is
    // linked again.
    ds.SetDataListIndex(-2);
    ds.MethodParams().Add(
        std::make_unique<TMethodParam>(QStringLiteral("Storage"), QStringLiteral("S"), 1e-4, 0, 1, 0, true));
    ds.Rules().Add(std::make_unique<TExcludeRule>(3, 4));
    ds.DerivSetting() = TDerivSetting(dmRegressive, 0.2);

    const QByteArray bytes = recordOf(ds);
    // Class name, series index, parameter list, rule list, derivative setting.
    TMemoryStream raw(bytes);
    EXPECT_EQ(ReadStreamString(raw), QStringLiteral("TAnalysisDatalist"));
    EXPECT_EQ(raw.ReadInt32(), -2);
    // Counted from the end: 12 bytes of derivative setting, two doubles for the rule, its class
    // name as a 4-byte length and 12 characters of two bytes, then the list's ownership byte and
    // 4-byte count. Reading from the tail avoids depending on the length of the parameter list.
    TMemoryStream tail(bytes.right(12 + 2 * 8 + 4 + 1 + 4 + 2 * 12));
    EXPECT_EQ(tail.ReadByte(), 1); // the rule list owns its items
    EXPECT_EQ(tail.ReadInt32(), 1);
    EXPECT_EQ(ReadStreamString(tail), QStringLiteral("TExcludeRule"));
    EXPECT_EQ(tail.ReadDouble(), 3);
    EXPECT_EQ(tail.ReadDouble(), 4);
    // Comparing raw bytes fixes the stored layout of the setting, which a mere round trip would
    // not.
    EXPECT_EQ(bytes.right(12), QByteArray::fromHex("9a9999999999c93f02000000"));

    auto back = readBack<TAnalysisDatalist>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->DataListIndex(), -2);
    // The record holds only the index of the series, so the link stays null until RelinkDatalist
    // is called.
    EXPECT_EQ(back->Datalist(), nullptr);
    ASSERT_EQ(back->ParamCount(), 1);
    EXPECT_EQ(back->Param(0)->Value(), 1e-4);
    EXPECT_EQ(RulesOf(*back), (std::vector<std::pair<double, double>>{{3, 4}}));
    EXPECT_EQ(back->DerivSetting().Method(), dmRegressive);
    EXPECT_EQ(back->DerivSetting().LSpacing(), 0.2);
    // Writing the restored object again must reproduce the record byte for byte, which also covers
    // fields without a check of their own.
    EXPECT_EQ(recordOf(*back), bytes);
}

TEST(AnalysisDatalist, RecordVersionGateAndBadInput)
{
    // A record of an old file: lists with short 8-bit class names, no
    // parameters, one rule (3, 4); from 5.9 on the derivative setting follows.
    TMemoryStream old;
    // Written by hand in reading order: series index, then for each list its ownership byte, its
    // count and its items. The first list is empty, the second holds one rule.
    old.WriteInt32(3);
    old.WriteByte(1);
    old.WriteInt32(0);
    old.WriteByte(1);
    old.WriteInt32(1);
    // In this older form the name has a one-byte length and one byte per character, where the
    // current record uses four bytes and two bytes per character.
    old.WriteByte(12);
    old.WriteBuffer("TExcludeRule", 12);
    old.WriteDouble(3);
    old.WriteDouble(4);
    const QByteArray without = old.Data();
    const QByteArray with = without + QByteArray::fromHex("333333333333d33f01000000");

    struct Case {
        const char *name;
        int major, minor;
        QByteArray bytes;
        TDerivMethod method;
        double L;
    };
    const Case cases[] = {
        {"5.8 gets the default setting", 5, 8, without, dmStandard, 0},
        {"5.9 reads it", 5, 9, with, dmBourdet, 0.3},
    };
    for (const Case &c : cases) {
        // The reader chooses the layout by the current file version, so the guard must be in force
        // before ReadData runs.
        const TFileVersionGuard version(c.major, c.minor);
        TMemoryStream in(c.bytes);
        TAnalysisDatalist back(Blank);
        back.ReadData(in);
        // Nothing may be left over: at 5.8 the reader must not expect the setting, and at 5.9 it
        // must consume it in full.
        EXPECT_EQ(in.BytesLeft(), 0) << c.name;
        EXPECT_EQ(back.DataListIndex(), 3) << c.name;
        EXPECT_EQ(back.ParamCount(), 0) << c.name;
        EXPECT_EQ(RulesOf(back), (std::vector<std::pair<double, double>>{{3, 4}})) << c.name;
        EXPECT_EQ(back.DerivSetting().Method(), c.method) << c.name;
        EXPECT_EQ(back.DerivSetting().LSpacing(), c.L) << c.name;
    }

    // A short stream, and a rule list holding a parameter, fail the read.
    {
        // Under 5.9 the reader expects the derivative setting, but these bytes stop after the
        // rules, so the stream runs out.
        const TFileVersionGuard v59(5, 9);
        TMemoryStream shortStream(without);
        TAnalysisDatalist a(Blank);
        EXPECT_THROW(a.ReadData(shortStream), EStreamError);
    }
    // The block above has closed, so its version guard no longer applies and the record is written
    // and read in the current form. Writing accepts any object in the rule list; the item type is
    // checked on reading, with a different exception from the one for a short stream.
    TAnalysisDatalist wrong(nullptr, nullptr);
    wrong.Rules().Add(std::make_unique<TMethodParam>());
    TMemoryStream bad;
    wrong.WriteData(bad);
    TMemoryStream badIn(bad.Data());
    TAnalysisDatalist b(Blank);
    EXPECT_THROW(b.ReadData(badIn), EReadError);
}
