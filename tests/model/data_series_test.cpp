/*
 * Checks the measurement series built on TDatalist, from ordering and matrix building to stored
 * records, rate evaluation, pressure interpolation and data dialogs. A typical test fills a series
 * with points, runs an operation and compares the coordinates copied back out. The matrix is a
 * separate copy of the points, so tests that change points directly call RefreshMTX before they
 * read it. Record tests write to memory and read back, or compose the bytes by hand to imitate
 * older and damaged data. Dialog tests replace the user with a callback that edits the request.
 */
#include <gtest/gtest.h>

#include "support/stream_records.h"

#include <cmath>
#include <vector>

#include "model/data_series.h"
#include "model/model_init.h"
#include "model/status.h"
#include "model/well.h"
#include "platform/exceptions.h"
#include "support/scripted_prompts.h"

namespace {

// The comma operator discards whatever the call gives and yields true, so the unit setup can run
// as part of initialising a constant, ahead of the test bodies.
const bool registered = (InitModelUnits(), true);

// Points go in exactly as listed, unsorted and with NaN for a missing coordinate, because the
// order is itself input to the sorting and merging tests.
template <class T> void fill(T &list, std::initializer_list<std::pair<double, double>> points)
{
    for (const auto &[x, y] : points)
        list.AddDatapoint(x, y);
}

// Returns copies, so a result stays valid when the list changes later. NaN never equals itself, so
// whole-vector comparisons work only for points without missing values; the tests check the others
// with std::isnan.
std::vector<std::pair<double, double>> pointsOf(const TDatalist &list)
{
    std::vector<std::pair<double, double>> out;
    for (int i = 0; i < list.Count(); ++i)
        out.emplace_back(list.Point(i)->X(), list.Point(i)->Y());
    return out;
}

using Points = std::vector<std::pair<double, double>>;

// Prompts whose data dialog shows the request to the test and answers from it.
class DataDialogPrompts : public ScriptedPrompts {
public:
    // Left empty, it makes the dialog behave as cancelled. Returning true accepts the edited
    // request.
    std::function<bool(TSeriesDataEdit &)> Answer;
    std::vector<TSeriesDataEdit> Shown;
    bool EditSeriesData(TSeriesDataEdit &edit) override
    {
        // Stored before Answer runs, so Shown keeps what the series asked for and not what the
        // callback made of it.
        Shown.push_back(edit);
        return Answer ? Answer(edit) : false;
    }
};


} // namespace

TEST(Datalist, SortXIsStableAndPutsMissingTimesLast)
{
    TDatalist list;
    // The two points at time 1 carry 3 and then 5, so a sort that is not stable could swap them.
    // The missing time starts in second place and has to pass three numbers.
    fill(list, {{3, 1}, {NAN, 2}, {1, 3}, {2, 4}, {1, 5}});
    list.SortX();
    const Points p = pointsOf(list);
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0], std::make_pair(1.0, 3.0));
    EXPECT_EQ(p[1], std::make_pair(1.0, 5.0));
    EXPECT_EQ(p[2], std::make_pair(2.0, 4.0));
    EXPECT_EQ(p[3], std::make_pair(3.0, 1.0));
    EXPECT_TRUE(std::isnan(p[4].first));
}

TEST(Datalist, SortXFindsTheOnePointOutOfOrder)
{
    // Series that are in order but for one point, which a check for an
    // already sorted series must not miss; and series in order, which keep
    // their order (equal times and missing times included).
    struct Case {
        const char *name;
        std::initializer_list<std::pair<double, double>> in;
        Points out;
    } cases[] = {
        {"last two swapped", {{1, 1}, {2, 2}, {4, 4}, {3, 3}}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"first two swapped", {{2, 2}, {1, 1}, {3, 3}}, {{1, 1}, {2, 2}, {3, 3}}},
        {"in order with equal times", {{1, 2}, {1, 1}, {2, 0}}, {{1, 2}, {1, 1}, {2, 0}}},
    };
    for (const Case &c : cases) {
        // Names the failing case in the test output, since all cases share the same expectation
        // line.
        SCOPED_TRACE(c.name);
        TDatalist list;
        fill(list, c.in);
        list.SortX();
        EXPECT_EQ(pointsOf(list), c.out);
    }

    // A missing time between two numbers goes to the end; missing times at
    // the end stay there in their order.
    for (bool middle : {true, false}) {
        TDatalist list;
        if (middle)
            fill(list, {{1, 1}, {NAN, 5}, {2, 2}});
        else
            fill(list, {{1, 1}, {2, 2}, {NAN, 5}, {NAN, 6}});
        list.SortX();
        const Points p = pointsOf(list);
        EXPECT_EQ(p[0], std::make_pair(1.0, 1.0));
        EXPECT_EQ(p[1], std::make_pair(2.0, 2.0));
        EXPECT_TRUE(std::isnan(p[2].first));
        EXPECT_EQ(p[2].second, 5.0);
        // Only the second input has a fourth point; reading p[3] for the first would run past the
        // end.
        if (!middle) {
            EXPECT_EQ(p[3].second, 6.0);
        }
    }
}

TEST(Datalist, DeleteDuplicatesKeepsTheLastOfEqualTimes)
{
    TDatalist list;
    fill(list, {{1, 10}, {2, 20}, {2, 21}, {2, 22}, {3, 30}});
    // The result tells whether anything was removed. At time 2 the values 20, 21 and 22 compete
    // and 22 stays, so the second call below finds nothing to do.
    EXPECT_TRUE(list.DeleteDuplicates());
    EXPECT_EQ(pointsOf(list), (Points{{1, 10}, {2, 22}, {3, 30}}));
    EXPECT_FALSE(list.DeleteDuplicates());

    TDatalist missing;
    // Two missing times do not count as equal, so both points survive.
    fill(missing, {{NAN, 1}, {NAN, 2}});
    EXPECT_FALSE(missing.DeleteDuplicates());
    EXPECT_EQ(missing.Count(), 2);
}

TEST(Datalist, ExtremesVectorsAndMatrix)
{
    TDatalist list;
    // An empty list reports 0 for its extremes, not NaN.
    EXPECT_EQ(list.MaxX(), 0);
    EXPECT_EQ(list.MinY(), 0);
    // Missing values are skipped for each coordinate separately: the point without a time still
    // supplies the largest Y, 4, and the point without a value still supplies the smallest X, 2.
    fill(list, {{NAN, 4}, {5, -1}, {2, NAN}, {7, 3}});
    EXPECT_EQ(list.MaxX(), 7);
    EXPECT_EQ(list.MinX(), 2);
    EXPECT_EQ(list.MaxY(), 4);
    EXPECT_EQ(list.MinY(), -1);

    TVec x, y;
    list.GetXVec(x);
    list.GetYVec(y);
    // Unlike the extremes, the vectors keep points with missing coordinates, so an index means the
    // same point in the list, the vectors and the matrix rows.
    ASSERT_EQ(x.size(), 4);
    EXPECT_EQ(x[1], 5);
    EXPECT_EQ(y[3], 3);
    list.RefreshMTX();
    ASSERT_EQ(list.MTX().rows(), 4);
    ASSERT_EQ(list.MTX().cols(), 2);
    EXPECT_EQ(list.MTX()(3, 0), 7);
    EXPECT_EQ(list.MTX()(1, 1), -1);

    // A vector longer than the list is accepted: point 3 takes the fourth value, 40. Only a short
    // one is refused.
    list.SetXVec((TVec(5) << 10, 20, 30, 40, 50).finished());
    EXPECT_EQ(list.Point(3)->X(), 40);
}

TEST(Datalist, ShortVectorIsRefusedWithoutChangingThePoints)
{
    TDatalist list;
    fill(list, {{1, 10}, {2, 20}, {3, 30}});
    // The length has to be checked before the first point is written; otherwise the times would
    // already read 7, 8, 3 when the exception leaves.
    EXPECT_THROW(list.SetXVec((TVec(2) << 7, 8).finished()), EMathError);
    EXPECT_THROW(list.SetYVec(TVec()), EMathError);
    EXPECT_EQ(pointsOf(list), (Points{{1, 10}, {2, 20}, {3, 30}}));
}

TEST(Datalist, FindDataPointScansUpToTheWindow)
{
    TDatalist list;
    fill(list, {{1, 5}, {2, 8}, {2.5, 6}, {4, 6}});
    // Point (1, 5) is exactly 1 away in x and is not taken, (2, 8) is 2.5 off in y, and (2.5, 6)
    // is 0.5 off in both, so the result is index 2.
    EXPECT_EQ(list.FindDataPoint(2, 5.5, 1, 1), 2);
    EXPECT_EQ(list.FindDataPoint(2, 7.5, 1, 1), 1);
    EXPECT_EQ(list.FindDataPoint(0, 6, 1.5, 1), -1); // the first point is below the y window
    // The time 4 is exactly 1 away from 5, which is already outside, although the y window of 100
    // would admit the point.
    EXPECT_EQ(list.FindDataPoint(5, 0, 1, 100), -1);
}

TEST(Datalist, BaseClassHasNoDialogAndNoValidityCheck)
{
    TDatalist list;
    QString text;
    EXPECT_THROW(list.ExceDlg(Units::s, Units::m, text), Exception);
    EXPECT_THROW(list.IsOK(), Exception);
}

TEST(Datalist, InitWellsBindsByIndexAndWarnsAboutAMissingWell)
{
    TStatus status;
    // InitWells reports through this global pointer, so it has to be set before the first binding
    // and cleared before the local status object goes out of scope.
    StatusList = &status;
    TMRVObjectlist wells;
    auto *w0 = wells.Add(std::make_unique<TWell>());
    auto *w1 = wells.Add(std::make_unique<TWell>());

    TTimeDischarge series;
    series.SetName(QStringLiteral("Q P1"));
    series.SetWellList(&wells);
    series.SetWell(w1);
    TTimeDischarge other;
    other.SetName(QStringLiteral("Q P9"));

    // Stored as index 1; without a list or a well in it as -1.
    auto read = readBack<TTimeDischarge>(recordOf(series));
    ASSERT_TRUE(read);
    // Reading yields only the index; the pointer to the well is set by InitWells, once the wells
    // themselves are available.
    EXPECT_EQ(read->WellIndex(), 1);
    read->InitWells(&wells);
    EXPECT_EQ(read->Well(), w1);
    EXPECT_EQ(read->WellList(), &wells);
    auto none = readBack<TTimeDischarge>(recordOf(other));
    EXPECT_EQ(none->WellIndex(), -1);
    none->InitWells(&wells);
    EXPECT_EQ(none->Well(), nullptr);
    // Index -1 means that no well was chosen, which is a valid state and gives no warning.
    EXPECT_EQ(status.Count(), 0);

    // An index beyond the list: no well and a warning, the load goes on.
    wells.Delete(1);
    read->InitWells(&wells);
    EXPECT_EQ(read->Well(), nullptr);
    ASSERT_EQ(status.Count(), 1);
    EXPECT_TRUE(status[0].startsWith(QStringLiteral("[Warning] ")));
    EXPECT_TRUE(status[0].contains(QStringLiteral("Q P1")));
    EXPECT_EQ(read->WellIndex(), 1); // kept until the series is stored again
    EXPECT_EQ(w0, wells.Items(0));
    StatusList = nullptr;
}

TEST(DataSeriesRecord, DischargeSeriesRoundTripsByteForByte)
{
    TTimeDischarge q;
    q.SetName(QStringLiteral("Förderrate"));
    q.SetStrUser(QStringLiteral("Zähler 2"));
    q.SetConstant(false);
    q.SetConstantRate(12.5);
    // The missing rate must survive the record as NaN, which the byte comparison below covers as
    // well.
    fill(q, {{60, 2.5}, {120, 0}, {180, NAN}});
    const QByteArray bytes = recordOf(q);
    auto read = readBack<TTimeDischarge>(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Name(), q.Name());
    EXPECT_EQ(read->StrUser(), q.StrUser());
    EXPECT_FALSE(read->Constant());
    EXPECT_EQ(read->ConstantRate(), 12.5);
    ASSERT_EQ(read->Count(), 3);
    EXPECT_TRUE(std::isnan(read->Point(2)->Y()));
    // The matrix is not restored with the points; it stays empty until RefreshMTX is called.
    EXPECT_EQ(read->MTX().size(), 0);
    EXPECT_EQ(recordOf(*read), bytes);

    TDischargeWaterlevel dw;
    dw.SetStaticWaterlevel(4.25);
    fill(dw, {{1, 5}, {2, 6}});
    auto dwRead = readBack<TDischargeWaterlevel>(recordOf(dw));
    ASSERT_TRUE(dwRead);
    EXPECT_EQ(dwRead->StaticWaterlevel(), 4.25);
    EXPECT_EQ(recordOf(*dwRead), recordOf(dw));
}

TEST(DataSeriesRecord, PressureSeriesAreWrittenWithoutClassName)
{
    TPressureWaterlevel pw;
    pw.SetBE(0.35);
    fill(pw, {{1013, 5.2}, {1020, 5.1}});
    TMemoryStream s;
    // No class name precedes the data, so the reader has to know the type and construct the object
    // itself before calling ReadData.
    pw.WriteData(s);
    s.SetPosition(0);
    TPressureWaterlevel read{Blank};
    read.ReadData(s);
    EXPECT_EQ(s.BytesLeft(), 0);
    EXPECT_EQ(read.BE(), 0.35);
    EXPECT_EQ(pointsOf(read), pointsOf(pw));
    // Neither name can be looked up, so these series cannot be created from a class name found in
    // a stream.
    EXPECT_EQ(FindStreamClass(QStringLiteral("TPressureWaterlevel")), nullptr);
    EXPECT_EQ(FindStreamClass(QStringLiteral("TTimePressure")), nullptr);
}

TEST(DataSeriesRecord, Version53HasNoUserTextAndShortNames)
{
    // An 8-bit name, no user text, well index 0, and one point under a short class name.
    TMemoryStream s;
    s.WriteInt32(3);
    // The literal is split because a hex escape takes every hex digit that follows; unsplit, the 1
    // would become part of the escape.
    s.WriteBuffer("P\xF6" "1", 3);
    s.WriteInt32(0);
    s.WriteByte(0); // a stored "does not own" flag: the series owns its points all the same
    s.WriteInt32(1);
    // The class name is stored as one length byte followed by its 10 characters, then come X and Y
    // as doubles.
    s.WriteByte(10);
    s.WriteBuffer("TDatapoint", 10);
    s.WriteDouble(30);
    s.WriteDouble(1.5);
    s.SetPosition(0);
    // The guard must exist before ReadData, which chooses the record layout by file version.
    TFileVersionGuard v(5, 3);
    TDatalist read{Blank};
    read.ReadData(s);
    // No bytes left over shows that the reader did not expect a user text in this layout.
    EXPECT_EQ(s.BytesLeft(), 0);
    EXPECT_EQ(read.Name(), QStringLiteral("Pö1"));
    EXPECT_TRUE(read.StrUser().isEmpty());
    EXPECT_EQ(read.WellIndex(), 0);
    EXPECT_EQ(pointsOf(read), (Points{{30, 1.5}}));
    EXPECT_TRUE(read.OwnsObjects());
}

TEST(DataSeriesRecord, CorruptCountsAndItemsEndTheLoad)
{
    TDatalist list;
    fill(list, {{1, 2}});
    TMemoryStream good;
    list.WriteData(good);
    QByteArray bytes = good.Data();
    // The point count follows name (4), user text (4), well index (4) and the owns byte.
    const int countAt = 13;
    // Claims 2147483647 points where the stream holds one, so the load has to end with a read
    // error.
    const qint32 huge = 0x7fffffff;
    std::memcpy(bytes.data() + countAt, &huge, 4);
    TMemoryStream bad(bytes);
    TDatalist read{Blank};
    EXPECT_THROW(read.ReadData(bad), EReadError);

    // An item of another class in the list of points.
    TMemoryStream wrong;
    // Name, user text and well index form a valid head, so the failure comes from the TWell in the
    // list that follows.
    WriteProjectString(wrong, QStringLiteral("x"));
    WriteProjectString(wrong, QString());
    wrong.WriteInt32(-1);
    TMRVObjectlist inner;
    inner.Add(std::make_unique<TWell>());
    inner.WriteData(wrong);
    wrong.SetPosition(0);
    TDatalist other{Blank};
    EXPECT_THROW(other.ReadData(wrong), EReadError);
}

TEST(TimeDischarge, ValidityCodes)
{
    TTimeDischarge q;
    EXPECT_TRUE(q.Constant());
    EXPECT_TRUE(std::isnan(q.ConstantRate()));
    // A new series is in constant mode with a missing rate, which gives -1.
    EXPECT_EQ(q.IsOK(), -1);
    fill(q, {{10, 5}, {20, 5}});
    q.RefreshMTX();
    q.SetConstantRate(3);
    EXPECT_EQ(q.IsOK(), 1); // the points do not matter
    // MaxY follows the mode: the constant rate 3 here, the largest point value 5 once constant
    // mode is off.
    EXPECT_EQ(q.MaxY(), 3);
    q.SetConstant(false);
    EXPECT_EQ(q.IsOK(), -4);
    EXPECT_EQ(q.MaxY(), 5);

    TTimeDischarge empty;
    empty.SetConstant(false);
    empty.RefreshMTX();
    EXPECT_EQ(empty.MTX().rows(), 0);
    EXPECT_EQ(empty.IsOK(), -2);

    TTimeDischarge steps;
    steps.SetConstant(false);
    fill(steps, {{10, 5}, {20, 7}, {30, 0}});
    steps.RefreshMTX();
    EXPECT_EQ(steps.IsOK(), 1);
    // The closing row with rate 0 is passed over, so the last step is the one with rate 7.
    EXPECT_EQ(steps.LastStep(), 7);
}

TEST(TimeDischarge, SummarizeMergesEqualConsecutiveRates)
{
    TTimeDischarge q;
    q.SetConstant(false);
    // A run of equal rates keeps its last time: 10 and 20 become 20, 30 and 40 become 40. The
    // final 5 stays apart because the 7 lies between.
    fill(q, {{10, 5}, {20, 5}, {30, 7}, {40, 7}, {50, 5}});
    q.Summarize();
    EXPECT_EQ(pointsOf(q), (Points{{20, 5}, {40, 7}, {50, 5}}));
    // Summarize rebuilds the matrix itself; the test makes no RefreshMTX call.
    ASSERT_EQ(q.MTX().rows(), 3);
    EXPECT_EQ(q.MTX()(1, 0), 40);
}

TEST(TimeDischarge, AverageRateIsTimeWeightedOrMissing)
{
    // Each rate applies from the previous time, or from 0, up to its own time. Zero rates at the
    // start and end are cut off with their duration, those in between count. The first case gives
    // (2·10 + 4·20) / 30 = 10/3, the third (2·10 + 0·10 + 4·10) / 30 = 2.
    struct Case {
        Points Rows;
        double Expected; // NaN: missing
    } cases[] = {
        {{{10, 0}, {20, 2}, {40, 4}, {50, 0}}, 10.0 / 3.0},
        {{{100, 5}}, 5},
        {{{10, 2}, {20, 0}, {30, 4}}, 2.0},
        {{}, NAN},
        {{{10, 0}, {20, 0}}, NAN},
        {{{10, 0}, {10, 5}}, NAN}, // the remaining step spans no time
    };
    for (const Case &c : cases) {
        TTimeDischarge q;
        q.SetConstant(false);
        for (const auto &[t, r] : c.Rows)
            q.AddDatapoint(t, r);
        const double avg = q.AverageRate();
        if (std::isnan(c.Expected))
            EXPECT_TRUE(std::isnan(avg)) << c.Rows.size() << " rows: " << avg;
        else
            EXPECT_NEAR(avg, c.Expected, 1e-14);
    }
    TTimeDischarge constant;
    constant.SetConstantRate(2.5);
    // In constant mode this point has no influence on the average.
    fill(constant, {{10, 9}});
    EXPECT_EQ(constant.AverageRate(), 2.5);
}

TEST(DischargeWaterlevel, MatrixHasTheDrawdownColumn)
{
    TDischargeWaterlevel dw;
    dw.RefreshMTX();
    // Without points the matrix has no columns either, so code must not rely on three columns
    // being there.
    EXPECT_EQ(dw.MTX().rows(), 0);
    EXPECT_EQ(dw.MTX().cols(), 0);

    dw.SetStaticWaterlevel(10);
    fill(dw, {{1, 11.5}, {2, 13}, {3, 12}});
    EXPECT_EQ(dw.MaxY(), 13); // before the matrix: the points
    dw.RefreshMTX();
    ASSERT_EQ(dw.MTX().cols(), 3);
    // Drawdown is the water level minus the static level: 11.5 - 10 = 1.5, then 3 and 2.
    EXPECT_EQ(dw.MTX()(0, 2), 1.5);
    // With the matrix built, MaxY gives the largest drawdown, 3, while MinY still gives the
    // smallest water level, 11.5.
    EXPECT_EQ(dw.MaxY(), 3);
    EXPECT_EQ(dw.MinY(), 11.5);

    dw.SetStaticWaterlevel(NAN);
    dw.RefreshMTX();
    // Without a static level the drawdown is missing, but the measured levels remain in column 1.
    EXPECT_TRUE(std::isnan(dw.MTX()(1, 2)));
    EXPECT_EQ(dw.MTX()(1, 1), 13);
}

TEST(TimePressure, InterpolatedPressure)
{
    TTimePressure p;
    EXPECT_EQ(p.GetPValue(5, true), 0);
    fill(p, {{0, 1000}, {10, 1010}});
    EXPECT_DOUBLE_EQ(p.GetPValue(2.5, true), 1002.5);
    // Beyond the last point its value is held; the line is not extended.
    EXPECT_DOUBLE_EQ(p.GetPValue(20, true), 1010);
    EXPECT_THROW(p.GetPValue(5, false), EMathError); // cubic needs three points
    p.AddDatapoint(20, 1000);
    // Natural spline through (0,0),(1,1),(2,0) scaled: 1000 + 10·0.6875.
    EXPECT_NEAR(p.GetPValue(5, false), 1006.875, 1e-12);
}

TEST(SeriesDialogs, PressureWaterlevelTakesPointsAndBEFromTheDialog)
{
    DataDialogPrompts prompts;
    TPressureWaterlevel pw;
    fill(pw, {{1013.5, 4.25}, {1015, NAN}});
    QString text = QStringLiteral("unused");

    // Cancel changes nothing.
    EXPECT_FALSE(pw.ExceDlg(Units::mbar, Units::m, text));
    ASSERT_EQ(prompts.Shown.size(), 1u);
    // Refers into a vector that grows with the next dialog and may then move its elements, so it
    // is read only before that.
    const TSeriesDataEdit &shown = prompts.Shown[0];
    EXPECT_EQ(shown.Dialog, TSeriesDataDialog::BarometricEfficiency);
    EXPECT_EQ(shown.UnitX, Units::mbar);
    EXPECT_EQ(shown.UnitY, Units::m);
    EXPECT_EQ(shown.ColumnX, (QStringList{QStringLiteral("1013.5"), QStringLiteral("1015")}));
    // The dialog works on text, and a missing value appears as an empty cell.
    EXPECT_EQ(shown.ColumnY, (QStringList{QStringLiteral("4.25"), QString()}));
    EXPECT_EQ(pw.Count(), 2);
    EXPECT_TRUE(std::isnan(pw.BE()));

    // The row with abc and the empty row are dropped, and the spaces around 4.8 are ignored. The
    // negative BE is stored as 0.4, without its sign.
    prompts.Answer = [](TSeriesDataEdit &e) {
        e.ColumnX = QStringList{QStringLiteral("1000"), QStringLiteral("abc"), QStringLiteral("1010"), QString()};
        e.ColumnY = QStringList{QStringLiteral("5"), QStringLiteral("1"), QStringLiteral(" 4.8 "), QString()};
        e.BE = -0.4;
        return true;
    };
    EXPECT_TRUE(pw.ExceDlg(Units::mbar, Units::m, text));
    EXPECT_EQ(pointsOf(pw), (Points{{1000, 5}, {1010, 4.8}}));
    EXPECT_EQ(pw.BE(), 0.4);
    EXPECT_EQ(text, QStringLiteral("unused"));
    EXPECT_TRUE(prompts.Messages.empty());

    // Points that define no line (one point, or equal pressures) keep the
    // stored BE, take the points and tell the user.
    prompts.Answer = [](TSeriesDataEdit &e) {
        e.ColumnX = QStringList{QStringLiteral("1000"), QStringLiteral("1000")};
        e.ColumnY = QStringList{QStringLiteral("5"), QStringLiteral("6")};
        e.BE = NAN;
        return true;
    };
    EXPECT_TRUE(pw.ExceDlg(Units::mbar, Units::m, text));
    EXPECT_EQ(pointsOf(pw), (Points{{1000, 5}, {1000, 6}}));
    EXPECT_EQ(pw.BE(), 0.4);
    ASSERT_EQ(prompts.Messages.size(), 1u);
    EXPECT_EQ(prompts.Messages[0].Type, TMsgDlgType::mtInformation);
    EXPECT_TRUE(prompts.Messages[0].Text.contains(QStringLiteral("stays unchanged")));

    // A result outside the rule of BE is refused, named with the digits a
    // reader needs, and the stored BE stays.
    prompts.Messages.clear();
    prompts.Answer = [](TSeriesDataEdit &e) {
        e.ColumnX = QStringList{QStringLiteral("1000"), QStringLiteral("1010")};
        e.ColumnY = QStringList{QStringLiteral("5"), QStringLiteral("4.8")};
        e.BE = 1.96141139999997;
        return true;
    };
    // The dialog still counts as accepted; the refused BE is reported by message only.
    EXPECT_TRUE(pw.ExceDlg(Units::mbar, Units::m, text));
    EXPECT_EQ(pw.BE(), 0.4);
    ASSERT_EQ(prompts.Messages.size(), 1u);
    EXPECT_TRUE(prompts.Messages[0].Text.startsWith(QStringLiteral("Barometric Efficiency: 1.96141 is out of range")))
        << prompts.Messages[0].Text.toStdString();
}

TEST(SeriesDialogs, TimePressureTakesPlaceOfMeasurementAndRebuildsTheMatrix)
{
    DataDialogPrompts prompts;
    TTimePressure p;
    QString place = QStringLiteral("Station A");
    prompts.Answer = [](TSeriesDataEdit &e) {
        EXPECT_EQ(e.Dialog, TSeriesDataDialog::AtmosphericPressure);
        // The place of measurement travels both ways: it arrives from the caller's string and the
        // edited text is written back to it.
        EXPECT_EQ(e.Text, QStringLiteral("Station A"));
        e.Text = QStringLiteral("Station B");
        e.ColumnX = QStringList{QStringLiteral("0"), QStringLiteral("60")};
        e.ColumnY = QStringList{QStringLiteral("1012"), QStringLiteral("1011")};
        return true;
    };
    EXPECT_TRUE(p.ExceDlg(Units::min, Units::mbar, place));
    EXPECT_EQ(place, QStringLiteral("Station B"));
    // ExceDlg has rebuilt the matrix from the accepted points, so no RefreshMTX is needed here.
    ASSERT_EQ(p.MTX().rows(), 2);
    EXPECT_EQ(p.MTX()(1, 1), 1011);
}
