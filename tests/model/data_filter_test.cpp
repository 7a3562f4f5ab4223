/*
 * Checks how a data filter thins time series, describes and converts its settings, edits them
 * through a dialog and stores them in a stream. The thinning tests build small series by hand,
 * mostly run them through one helper that also checks the shape and levels of the result, and
 * compare the kept times. Optional discharge lists supply the times at which a rate change forces
 * a point to stay. The dialog test replaces the user with a script, so Apply, OK and Cancel run
 * inside a single call. Settings carry over from one check to the next within a test, so the order
 * of its statements matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "model/data_filter.h"
#include "model/data_series.h"
#include "model/model_init.h"
#include "platform/exceptions.h"
#include "support/scripted_prompts.h"
#include "support/vectors.h"

namespace {

// Runs InitModelUnits during static initialisation, so no test has to call it. The comma operator
// drops its result and supplies the bool the constant needs.
const bool registered = (InitModelUnits(), true);


// Copies one column into a std::vector, whose comparison also covers the length and whose elements
// gtest prints on a mismatch.
std::vector<double> column(const TMtx &m, Eigen::Index c)
{
    std::vector<double> out;
    for (Eigen::Index r = 0; r < m.rows(); ++r)
        out.push_back(m(r, c));
    return out;
}

// A discharge list with one series per well, each given by its step end times.
struct Discharges {
    TVXObjectList list{true};
    explicit Discharges(std::initializer_list<std::initializer_list<double>> wells)
    {
        for (const auto &times : wells) {
            auto *q = list.Add(std::make_unique<TTimeDischarge>());
            // The rate is 1.0 at each time, so two successive steps may have equal rates; the
            // tests still expect their end times to act as rate changes.
            for (double t : times)
                q->AddDatapoint(t, 1.0);
        }
    }
};

// Filters times (levels = 10 × index) and returns the kept times.
std::vector<double> keptTimes(const TDataFilter &f, std::initializer_list<double> times,
                              const TVXObjectList *q = nullptr)
{
    // The levels are distinct per index, so a row that pairs a time with another point's level is
    // noticed. Times within one call should differ, because the lookup below stops at the first
    // match.
    const TVec x = vec(times);
    TVec y(x.size());
    for (Eigen::Index i = 0; i < y.size(); ++i)
        y[i] = 10.0 * static_cast<double>(i);
    TMtx out;
    const int n = f.FilterData(x, y, q, out);
    EXPECT_EQ(n, out.rows());
    EXPECT_EQ(out.cols(), 2);
    // Every kept row carries the level of its own point.
    for (Eigen::Index r = 0; r < out.rows(); ++r) {
        // The search uses exact equality: a kept time that differs from its input in the last bit
        // runs off the end and fails the test.
        Eigen::Index i = 0;
        while (i < x.size() && x[i] != out(r, 0))
            ++i;
        EXPECT_LT(i, x.size());
        // EXPECT_LT records a failure but does not return, so this test keeps y[i] from being read
        // past its end.
        if (i < x.size()) {
            EXPECT_EQ(out(r, 1), y[i]);
        }
    }
    return column(out, 0);
}

using Times = std::vector<double>;

// Prompts whose filter dialog runs a script while it is "open".
class FilterDialogPrompts : public ScriptedPrompts {
public:
    // Left empty, the dialog behaves as if cancelled.
    std::function<bool(TDataFilterEdit &)> Answer;
    std::vector<TDataFilterEdit> Shown;
    bool EditDataFilter(TDataFilterEdit &edit) override
    {
        // The copy is taken before the script runs, so Shown holds what the filter put into the
        // dialog and not what the script changed.
        Shown.push_back(edit);
        return Answer ? Answer(edit) : false;
    }
};

} // namespace

TEST(DataFilter, NewFilterSettings)
{
    TDataFilter f;
    EXPECT_FALSE(f.Enabled());
    EXPECT_TRUE(f.DataChangeQ());
    EXPECT_EQ(f.FilterType(), ftDrawdown);
    // NaN marks a step that is not set, which is why the new drawdown filter is not valid yet.
    EXPECT_TRUE(std::isnan(f.DeltaT()));
    EXPECT_TRUE(std::isnan(f.DeltaS()));
    EXPECT_EQ(f.PointPerDecade(), 0);
    EXPECT_FALSE(f.IsValid());
}

TEST(DataFilter, TimeStepKeepsPointsAtRateChanges)
{
    TDataFilter f;
    f.SetFilterType(ftTime);
    f.SetDeltaT(10);
    // 3 is only 3 after 0, 11 is 11 after 0 and stays, 12 is 1 after 11, and 25 is 14 after 11 and
    // stays.
    EXPECT_EQ(keptTimes(f, {0, 3, 11, 12, 25}), (Times{0, 11, 25}));

    Discharges q({{12, 40}});
    // 12 stays because a step ends there, although it is 1 after 11. The step end at 40 lies
    // beyond the data and adds no point.
    EXPECT_EQ(keptTimes(f, {0, 3, 11, 12, 25}, &q.list), (Times{0, 11, 12, 25}));

    f.SetDataChangeQ(false);
    EXPECT_EQ(keptTimes(f, {0, 3, 11, 12, 25}, &q.list), (Times{0, 11, 25}));

    // A missing step leaves the data as they are; a step of 0 keeps every sorted point.
    f.SetDeltaT(NAN);
    EXPECT_EQ(keptTimes(f, {0, 3, 11, 12, 25}), (Times{0, 3, 11, 12, 25}));
    f.SetDeltaT(0);
    EXPECT_EQ(keptTimes(f, {0, 3, 11, 12, 25}), (Times{0, 3, 11, 12, 25}));
}

TEST(DataFilter, LevelChangeComparesWithTheLastKeptPoint)
{
    TDataFilter f;
    f.SetDeltaS(0.5);
    const TVec x = vec({0, 1, 2, 3, 4, 5});
    const TVec y = vec({1.0, 1.2, 1.4, 1.6, 1.7, 0.9});
    TMtx out;
    ASSERT_EQ(f.FilterData(x, y, nullptr, out), 3);
    // From 1.0 the differences are 0.2, 0.4 and 0.6, so 1.6 is kept; 1.7 differs by 0.1, and 0.9
    // by 0.7 downwards, so the size of the change counts and not its sign. Comparing neighbours
    // instead would miss the slow rise to 1.6.
    EXPECT_EQ(column(out, 0), (Times{0, 3, 5}));
    EXPECT_EQ(column(out, 1), (Times{1.0, 1.6, 0.9}));

    // No data: nothing is written.
    TMtx untouched = TMtx::Constant(1, 1, 7);
    EXPECT_EQ(f.FilterData(TVec(), TVec(), nullptr, untouched), 0);
    EXPECT_EQ(untouched(0, 0), 7);
}

TEST(DataFilter, LogTimeWithoutRateChanges)
{
    TDataFilter f;
    f.SetFilterType(ftLogTime);
    f.SetPointPerDecade(1);
    // Time 0 has no logarithm and is dropped here; the first positive time starts the series.
    EXPECT_EQ(keptTimes(f, {0, 1, 5, 10, 50, 100}), (Times{1, 10, 100}));

    // Three per decade: steps of a third of a decade from the first positive time.
    f.SetPointPerDecade(3);
    // A third of a decade is a factor of about 2.154. From 1 the next time must reach 2.154 (2.2),
    // then 4.74 (4.8), then 10.34 (11). 10 is dropped because the step runs from the last kept
    // point; a fixed grid starting at 1 would keep it.
    EXPECT_EQ(keptTimes(f, {0, 1, 2, 2.2, 4, 4.8, 10, 11}), (Times{1, 2.2, 4.8, 11}));

    // No positive time, or no valid number per decade: unfiltered.
    EXPECT_EQ(keptTimes(f, {-2, -1, 0}), (Times{-2, -1, 0}));
    f.SetPointPerDecade(0);
    EXPECT_EQ(keptTimes(f, {0, 1, 5}), (Times{0, 1, 5}));
}

TEST(DataFilter, LogTimeRestartsAtEveryRateChange)
{
    TDataFilter f;
    f.SetFilterType(ftLogTime);
    f.SetPointPerDecade(2);
    Discharges q({{100}});
    // Two per decade is a factor of about 3.162. 30 is only 3 times 10 and goes, 60 stays. After
    // the change at 100 the elapsed times 10, 100 and 900 count, so 110, 200 and 1000 stay. Unlike
    // the run without discharges, time 0 is kept.
    EXPECT_EQ(keptTimes(f, {0, 10, 30, 60, 100, 110, 200, 1000}, &q.list), (Times{0, 10, 60, 100, 110, 200, 1000}));

    // The rate changes of all wells count; a change that two wells share keeps its point once.
    Discharges shared({{100, 500}, {100}});
    EXPECT_EQ(keptTimes(f, {0, 10, 60, 100, 110, 200, 500, 520, 1000}, &shared.list),
              (Times{0, 10, 60, 100, 110, 200, 500, 520, 1000}));
    Discharges twice({{100}, {100}});
    // After 100 the elapsed times are 10 and 20, a factor of 2, so 120 is dropped.
    EXPECT_EQ(keptTimes(f, {50, 100, 110, 120}, &twice.list), (Times{50, 100, 110}));
}

TEST(DataFilter, LogTimeKeepsTheMeasuredTimes)
{
    // Taking the time back from its logarithm would give 119.75799999999998.
    TDataFilter f;
    f.SetFilterType(ftLogTime);
    f.SetPointPerDecade(1);
    Discharges q({{100}});
    const Times kept = keptTimes(f, {0, 100, 119.758, 120.646}, &q.list);
    ASSERT_EQ(kept.size(), 3u);
    // Exact comparison is intended; a tolerance would hide a time recomputed from its logarithm.
    EXPECT_EQ(kept[2], 119.758);
}

TEST(DataFilter, MatrixFormFiltersWholeRowsByTheLastColumn)
{
    TDataFilter f;
    f.SetFilterType(ftFinalDrawdown);
    f.SetDeltaS(1);
    TMtx data(5, 4);
    data << 0, 9, 0, 0.0,  //
        1, 9, 0, 0.5,      //
        2, 9, 0, 1.2,      //
        3, 9, 0, 1.5,      //
        4, 9, 0, 2.3;
    TMtx out;
    ASSERT_EQ(f.FilterData(data, nullptr, out), 3);
    EXPECT_EQ(out.cols(), 4);
    // The last column decides: 1.2 is the first value at least 1 from 0, and 2.3 is 1.1 from 1.2,
    // while 1.5 is only 0.3 away.
    EXPECT_EQ(column(out, 0), (Times{0, 2, 4}));
    EXPECT_EQ(column(out, 3), (Times{0, 1.2, 2.3}));

    Discharges q({{3}});
    // The row at the rate change is kept and becomes the reference for the next.
    ASSERT_EQ(f.FilterData(data, &q.list, out), 3);
    // 1.5 is kept for the rate change at 3, and 2.3 is then only 0.8 away, so the last row drops
    // out.
    EXPECT_EQ(column(out, 0), (Times{0, 2, 3}));

    // The time kind, a missing step and an empty matrix write nothing.
    TMtx untouched = TMtx::Constant(1, 1, 7);
    f.SetDeltaS(NAN);
    // The matrix form returns 0 for a missing step, whereas the form with separate times and
    // levels returns the data unfiltered.
    EXPECT_EQ(f.FilterData(data, nullptr, untouched), 0);
    f.SetDeltaS(1);
    f.SetFilterType(ftTime);
    EXPECT_EQ(f.FilterData(data, nullptr, untouched), 0);
    f.SetFilterType(ftFinalDrawdown);
    EXPECT_EQ(f.FilterData(TMtx(0, 4), nullptr, untouched), 0);
    EXPECT_EQ(untouched(0, 0), 7);
}

TEST(DataFilter, IsValidByKind)
{
    struct Case {
        TFilterType type;
        double deltaT, deltaS;
        int ppd;
        bool valid;
    };
    const Case cases[] = {
        {ftTime, 5, NAN, 0, true},          {ftTime, 0, 1, 3, false},          {ftTime, NAN, 1, 3, false},
        {ftDrawdown, NAN, 0.1, 0, true},    {ftDrawdown, 1, -0.1, 0, false},   {ftFinalDrawdown, 1, 0.2, 0, true},
        {ftFinalDrawdown, 1, NAN, 2, false}, {ftLogTime, NAN, NAN, 1, true},    {ftLogTime, 1, 1, 0, false},
    };
    // Several invalid cases give the other kinds usable values, so a check of the wrong field
    // would pass them. A time step of 0 is invalid here although filtering accepts it.
    for (const Case &c : cases) {
        TDataFilter f;
        f.SetFilterType(c.type);
        f.SetDeltaT(c.deltaT);
        f.SetDeltaS(c.deltaS);
        f.SetPointPerDecade(c.ppd);
        EXPECT_EQ(f.IsValid(), c.valid) << int(c.type) << " " << c.deltaT << " " << c.deltaS << " " << c.ppd;
    }
}

TEST(DataFilter, DescriptionAndUnitConversion)
{
    TDataFilter f;
    EXPECT_EQ(f.Description(), "Filter settings");
    f.SetEnabled(true);
    EXPECT_THROW(f.Description(), Exception); // no length unit yet
    // The callbacks name the unit the steps are currently in; the conversions below take the
    // target unit as their argument, so 2.5 min becomes 150 s and 0.05 m becomes 5 cm.
    f.SetOnGetUnit_L([] { return Units::m; });
    f.SetOnGetUnit_T([] { return Units::min; });
    f.SetDeltaS(0.05);
    EXPECT_EQ(f.Description(), QString::fromUtf8("Filtered by drawdown: Δs= 0.05 m"));
    f.SetFilterType(ftTime);
    f.SetDeltaT(2.5);
    EXPECT_EQ(f.Description(), QString::fromUtf8("Filtered by time: Δt= 2.5 min"));
    f.SetFilterType(ftLogTime);
    f.SetPointPerDecade(4);
    EXPECT_EQ(f.Description(), "Filtered by logarithmic time: 4 points per decade");

    f.ConvertTime(Units::s);
    EXPECT_DOUBLE_EQ(f.DeltaT(), 150);
    f.ConvertLength(Units::cm);
    EXPECT_DOUBLE_EQ(f.DeltaS(), 5);
    f.SetDeltaT(NAN);
    f.ConvertTime(Units::h);
    // A step that is not set stays unset through a conversion.
    EXPECT_TRUE(std::isnan(f.DeltaT()));

    TDataFilter noUnits;
    try {
        noUnits.ConvertTime(Units::s);
        // Reached only if nothing was thrown. The explicit try block is used because the message
        // is checked as well as the type.
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), "No unit specified for Time");
    }
    try {
        noUnits.ConvertLength(Units::m);
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), "No unit specified for Length");
    }
}

TEST(DataFilter, EditFillsTheDialogAndApplyStoresOnlyWhatTheCheckPasses)
{
    FilterDialogPrompts prompts;
    TDataFilter f;
    f.SetOnGetUnit_L([] { return Units::m; });
    f.SetOnGetUnit_T([] { return Units::s; });
    f.SetDeltaS(0.25);
    int redraws = 0;
    bool checkPasses = false;
    // Captures by reference, so the script sees the filter and the redraw counter change while
    // Edit is still running.
    prompts.Answer = [&](TDataFilterEdit &dlg) {
        // Apply inside the dialog checks every field first: a refused
        // dialog stores nothing of it and draws nothing.
        dlg.FilterType = ftTime;
        dlg.DeltaT = "12.5";
        dlg.DeltaS = "0.5";
        dlg.DischargeChange = false;
        dlg.SettingsOK = [&] { return checkPasses; };
        dlg.Apply();
        EXPECT_EQ(f.FilterType(), ftDrawdown);
        EXPECT_TRUE(std::isnan(f.DeltaT()));
        EXPECT_EQ(f.DeltaS(), 0.25);
        EXPECT_TRUE(f.DataChangeQ());
        EXPECT_EQ(redraws, 0);
        // Passing, Apply stores the values and redraws.
        checkPasses = true;
        dlg.Apply();
        EXPECT_EQ(f.FilterType(), ftTime);
        EXPECT_EQ(f.DeltaT(), 12.5);
        EXPECT_EQ(f.DeltaS(), 0.5);
        EXPECT_EQ(redraws, 1);
        dlg.FilterType = ftLogTime;
        dlg.PointsPerDecade = "5";
        dlg.DischargeChange = false;
        dlg.Apply();
        EXPECT_EQ(redraws, 2);
        return true;
    };
    // The flag given here reaches the dialog as EnableCorrections and also selects the drawdown
    // caption, as the second call with true shows.
    EXPECT_TRUE(f.Edit([&](TObject *) { ++redraws; }, false));
    ASSERT_EQ(prompts.Shown.size(), 1u);
    const TDataFilterEdit &shown = prompts.Shown[0];
    EXPECT_EQ(shown.DeltaTLabel, QString::fromUtf8("Δt [s]"));
    EXPECT_EQ(shown.DeltaSLabel, QString::fromUtf8("Δs [m]"));
    EXPECT_FALSE(shown.EnableCorrections);
    EXPECT_EQ(shown.DrawdownCaption, "Change in water level");
    // Unset values appear as empty text: NaN for the steps and 0 for the number per decade.
    EXPECT_EQ(shown.DeltaT, "");
    EXPECT_EQ(shown.DeltaS, "0.25");
    EXPECT_EQ(shown.PointsPerDecade, "");
    EXPECT_EQ(shown.FilterType, ftDrawdown);
    EXPECT_TRUE(shown.DischargeChange);
    // OK applies once more.
    EXPECT_EQ(redraws, 3);
    EXPECT_EQ(f.FilterType(), ftLogTime);
    EXPECT_EQ(f.PointPerDecade(), 5);
    EXPECT_FALSE(f.DataChangeQ());
    EXPECT_FALSE(f.Enabled());

    // Cancel: the values of an Apply stay, OK's apply does not run; no
    // dialog is open afterwards.
    prompts.Answer = [&](TDataFilterEdit &dlg) {
        dlg.PointsPerDecade = "x";
        dlg.DeltaS = "abc";
        dlg.Apply();
        return false;
    };
    // No SettingsOK is set this time and the redraw callback is null, yet Apply still stores: text
    // that is no number becomes 0 for the count and NaN for the step.
    EXPECT_FALSE(f.Edit(nullptr, true));
    EXPECT_TRUE(prompts.Shown.back().EnableCorrections);
    EXPECT_EQ(prompts.Shown.back().DrawdownCaption, "");
    EXPECT_EQ(f.PointPerDecade(), 0);
    EXPECT_TRUE(std::isnan(f.DeltaS()));
    // A value unlike the dialog's "x" shows whether ApplyFilter still reads the closed dialog;
    // doing so would turn 9 back into 0.
    f.SetPointPerDecade(9);
    f.ApplyFilter(nullptr);
    EXPECT_EQ(f.PointPerDecade(), 9);
}

TEST(DataFilter, RecordRoundTripAndOldVersions)
{
    TDataFilter f;
    f.SetDeltaT(3.5);
    f.SetDeltaS(NAN);
    f.SetDataChangeQ(false);
    f.SetEnabled(true);
    f.SetFilterType(ftLogTime);
    f.SetPointPerDecade(7);
    TMemoryStream s;
    f.Write(s);
    ASSERT_EQ(s.Data().size(), 8 + 8 + 1 + 1 + 1 + 4);

    TDataFilter back;
    TMemoryStream in(s.Data());
    back.Read(in);
    // Read must consume exactly the 23 bytes written, or whatever follows the record in a stream
    // would be read from the wrong place.
    EXPECT_EQ(in.BytesLeft(), 0);
    TMemoryStream again;
    back.Write(again);
    // Comparing bytes also covers the NaN level step, which would not compare equal to itself as a
    // number.
    EXPECT_EQ(again.Data(), s.Data());

    // Major version 5 has no number per decade.
    {
        TFileVersionGuard v(5, 9);
        // 19 is the full 23 bytes without the trailing 4-byte number per decade.
        TMemoryStream old(s.Data().left(19));
        TDataFilter fromOld;
        fromOld.Read(old);
        EXPECT_EQ(old.BytesLeft(), 0);
        EXPECT_EQ(fromOld.PointPerDecade(), 0);
        EXPECT_EQ(fromOld.FilterType(), ftLogTime);
        EXPECT_EQ(fromOld.DeltaT(), 3.5);
    }

    QByteArray bad = s.Data();
    // Offset 18 is the last of the one-byte fields (8 + 8 + 1 + 1); the value 4 there must be
    // refused rather than stored.
    bad[18] = 4;
    TMemoryStream badStream(bad);
    TDataFilter fromBad;
    EXPECT_THROW(fromBad.Read(badStream), EReadError);
}
