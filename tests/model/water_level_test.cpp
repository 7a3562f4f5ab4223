/*
 * Tests a series of water level readings together with its corrections, filter and stored record.
 * RefreshMTX turns the points into a matrix with the columns time, level and drawdown; corrections
 * add one column each, global ones before the series' own, and a last column with the corrected
 * drawdown. The point search works on that matrix, so the tests refresh it after changing the
 * series. The record tests write a series and read it back, build older layouts by hand, and
 * damage good bytes to see them refused. NaN stands for a value that is not set.
 */
#include <gtest/gtest.h>

#include "support/stream_records.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "model/data_correction.h"
#include "model/model_init.h"
#include "model/water_level.h"
#include "model/well.h"
#include "platform/exceptions.h"

namespace {

// The comma expression lets a namespace-scope constant call InitModelUnits, so it runs during
// static initialization, before the tests start.
const bool registered = (InitModelUnits(), true);

void fill(TDatalist &list, std::initializer_list<std::pair<double, double>> points)
{
    for (const auto &[x, y] : points)
        list.AddDatapoint(x, y);
}

// Copies a matrix column so it can be compared as a whole. NaN never equals itself, so missing
// values are checked cell by cell instead.
std::vector<double> column(const TMtx &m, Eigen::Index c)
{
    std::vector<double> out;
    for (Eigen::Index r = 0; r < m.rows(); ++r)
        out.push_back(m(r, c));
    return out;
}

// Coefficients not given stay NaN. The list takes ownership, and the returned pointer is only good
// while the list keeps the object.
TDataCorrection *addFormula(TVXObjectList &list, TCorrectionType type, double a, double b = NAN, double c = NAN,
                            double d = NAN)
{
    auto *corr = list.Add(std::make_unique<TDataCorrection>());
    corr->SetCorrectionType(type);
    corr->SetA(a);
    corr->SetB(b);
    corr->SetC(c);
    corr->SetD(d);
    return corr;
}

using Values = std::vector<double>;

} // namespace

TEST(TimeWaterlevel, NewSeries)
{
    TTimeWaterlevel w;
    EXPECT_TRUE(std::isnan(w.StaticWaterlevel()));
    EXPECT_TRUE(std::isnan(w.HorzWellPosition()));
    EXPECT_EQ(w.WellType(), wtObsWell);
    ASSERT_NE(w.Filter(), nullptr);
    EXPECT_FALSE(w.Filter()->Enabled());
    EXPECT_EQ(w.Corrections()->Count(), 0);
    EXPECT_TRUE(w.Corrections()->OwnsObjects());
}

TEST(TimeWaterlevel, MatrixWithoutCorrections)
{
    TTimeWaterlevel w;
    w.RefreshMTX();
    EXPECT_EQ(w.MTX().rows(), 0);
    EXPECT_EQ(w.MTX().cols(), 0);

    fill(w, {{0, 10.0}, {5, 10.5}, {9, 11.25}});
    TVXObjectList emptyGlobal(true);
    w.RefreshMTX(&emptyGlobal);
    ASSERT_EQ(w.MTX().cols(), 3);
    // Without a static level the drawdown is missing, but times and levels stay.
    EXPECT_EQ(column(w.MTX(), 0), (Values{0, 5, 9}));
    EXPECT_EQ(column(w.MTX(), 1), (Values{10.0, 10.5, 11.25}));
    EXPECT_TRUE(std::isnan(w.MTX()(1, 2)));

    w.SetStaticWaterlevel(10);
    w.RefreshMTX();
    ASSERT_EQ(w.MTX().cols(), 3);
    // Drawdown is level minus static level, 10.5 - 10 = 0.5, so it is positive for readings above
    // the static level.
    EXPECT_EQ(column(w.MTX(), 2), (Values{0, 0.5, 1.25}));
    EXPECT_EQ(w.MaxY(), 1.25);
    EXPECT_EQ(w.MinY(), 0);
}

TEST(TimeWaterlevel, MatrixWithGlobalAndOwnCorrections)
{
    TTimeWaterlevel w;
    w.SetStaticWaterlevel(10);
    fill(w, {{0, 10.0}, {50, 10.5}, {100, 11.0}});
    TVXObjectList global(true);
    addFormula(global, ctSimple, 0.1);
    addFormula(global, ctLinear, 0.002);
    // With these values the formula is A·sin²(B + C·t): at t = 100 that is 2·sin²(1.5) = 1.98999,
    // and at t = 0 it is 2·sin²(0.5) = 0.45970.
    addFormula(*w.Corrections(), ctPeriodic, 2, 0.5, 0.01, 2.4);

    w.RefreshMTX(&global);
    const TMtx &m = w.MTX();
    ASSERT_EQ(m.rows(), 3);
    // Three base columns, two global corrections, one own and the corrected drawdown make seven.
    ASSERT_EQ(m.cols(), 7);
    EXPECT_EQ(column(m, 0), (Values{0, 50, 100}));
    EXPECT_EQ(column(m, 2), (Values{0, 0.5, 1.0}));
    EXPECT_EQ(column(m, 3), (Values{0.1, 0.1, 0.1}));
    EXPECT_NEAR(m(0, 4), 0, 0);
    EXPECT_NEAR(m(2, 4), 0.2, 1e-15);
    // The periodic form with D = 2.4 squares the sine (values by mpmath).
    EXPECT_NEAR(m(2, 5), 1.98999249660044545727, 1e-14);
    // Corrected drawdown: the constant shift counts at time 0 too; every
    // other correction is taken relative to its value at time 0.
    EXPECT_NEAR(m(0, 6), 0.1, 1e-15);
    EXPECT_NEAR(m(1, 6), 1.65644914241528210440, 1e-14);
    // At t = 100: 1.0 drawdown + 0.1 shift + 0.2 linear + (1.98999 - 0.45970) periodic = 2.83029.
    EXPECT_NEAR(m(2, 6), 2.83029480246858517467, 1e-14);
    EXPECT_NEAR(w.MaxY(), 2.83029480246858517467, 1e-14);

    // Absolute values only in the last column.
    w.SetStaticWaterlevel(12);
    // With the static level at 12 the first drawdown is -2, and adding 0.1 gives -1.9. The last
    // argument turns that into 1.9 in the corrected column, while column 2 keeps its sign.
    w.RefreshMTX(&global, nullptr, true);
    EXPECT_EQ(w.MTX()(0, 2), -2);
    EXPECT_NEAR(w.MTX()(0, 6), 1.9, 1e-15);
}

TEST(TimeWaterlevel, FilterRunsBeforeOrAfterTheCorrections)
{
    TTimeWaterlevel w;
    w.SetStaticWaterlevel(10);
    fill(w, {{0, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}});
    TVXObjectList global(true);
    addFormula(global, ctLinear, 0.5);
    TDataFilter &f = *w.Filter();
    f.SetDeltaS(1);

    // Disabled: one row per point.
    w.RefreshMTX(&global);
    EXPECT_EQ(w.MTX().rows(), 6);

    // The level never changes, so the level filter keeps the first point only.
    f.SetEnabled(true);
    f.SetFilterType(ftDrawdown);
    w.RefreshMTX(&global);
    ASSERT_EQ(w.MTX().rows(), 1);
    // The filter drops rows, not columns: three base columns, one correction and the corrected
    // drawdown are still there.
    EXPECT_EQ(w.MTX().cols(), 5);

    // The final-drawdown filter sees the corrected drawdown 0.5·t.
    f.SetFilterType(ftFinalDrawdown);
    w.RefreshMTX(&global);
    EXPECT_EQ(w.MTX().cols(), 5);
    // Corrected values run 0, 0.5, 1, 1.5, 2, 2.5; with a step of 1 the rows at times 0, 2 and 4
    // are kept.
    EXPECT_EQ(column(w.MTX(), 0), (Values{0, 2, 4}));
    EXPECT_EQ(column(w.MTX(), 4), (Values{0, 1, 2}));
}

TEST(TimeWaterlevel, FindDataPointSearchesTheMatrix)
{
    TTimeWaterlevel w;
    w.SetStaticWaterlevel(10);
    fill(w, {{0, 10}, {3, 10.3}, {11, 11.1}, {12, 11.2}, {25, 12.5}});
    w.Filter()->SetEnabled(true);
    w.Filter()->SetFilterType(ftTime);
    w.Filter()->SetDeltaT(10);
    w.RefreshMTX();
    // A step of 10 keeps times 0, 11 and 25: 3 is too close to 0, and 12 is too close to 11.
    ASSERT_EQ(w.MTX().rows(), 3);
    // Rows of the matrix, not indices of the points; the drawdown is compared.
    EXPECT_EQ(w.FindDataPoint(24, 2.4, 2, 0.2), 2);
    // The row at 11 is within both tolerances here, yet the answer is -1: a row earlier than the
    // asked time is not matched.
    EXPECT_EQ(w.FindDataPoint(11.5, 1.1, 1, 0.2), -1); // the point at 12 was filtered out
    EXPECT_EQ(w.FindDataPoint(-5, 0, 1, 1), -1);       // before the first time

    // With a static level of exactly 0 the level column is compared.
    w.SetStaticWaterlevel(0);
    w.RefreshMTX();
    EXPECT_EQ(w.FindDataPoint(10, 11, 2, 0.2), 1);
    EXPECT_EQ(w.FindDataPoint(10, 1, 2, 0.2), -1);

    TTimeWaterlevel empty;
    // The tolerances are huge, but without any points there is no row to find.
    EXPECT_EQ(empty.FindDataPoint(0, 0, 100, 100), -1);
}

TEST(TimeWaterlevel, AddTimeOffsetDropsLeadingNegativeTimes)
{
    TTimeWaterlevel w;
    fill(w, {{0, 1}, {3, 2}, {5, 3}, {8, 4}});
    w.AddTimeOffset(-5);
    // Times become -5, -2, 0 and 3. Only those below zero go, so the point now at 0 survives with
    // its level 3.
    ASSERT_EQ(w.Count(), 2);
    EXPECT_EQ(w.Point(0)->X(), 0);
    EXPECT_EQ(w.Point(0)->Y(), 3);
    EXPECT_EQ(w.Point(1)->X(), 3);
    w.AddTimeOffset(-10);
    EXPECT_EQ(w.Count(), 0);
}

TEST(TimeWaterlevel, GetDeltaSOfAnOwnCorrection)
{
    TTimeWaterlevel w;
    addFormula(*w.Corrections(), ctSimple, 0.3);
    addFormula(*w.Corrections(), ctLinear, 0.25);
    const TDatapoint p(8, 1);
    EXPECT_EQ(w.GetDeltaS(0, &p), 0.3);
    // Linear: 0.25 × 8 = 2, with the point's time as the argument. The index counts the series'
    // own corrections.
    EXPECT_EQ(w.GetDeltaS(1, &p), 2);
    EXPECT_THROW(w.GetDeltaS(2, &p), EListError);
}


TEST(TimeWaterlevel, RecordRoundTripsByteForByte)
{
    TTimeWaterlevel w;
    w.SetName(QString::fromUtf8("GWM 3 – Süd"));
    w.SetStrUser("user text");
    w.SetStaticWaterlevel(4.25);
    w.SetWellType(wtPiezometer);
    w.SetHorzWellPosition(12.5);
    fill(w, {{0, 4.25}, {1.5, 4.5}, {60, 5.75}});
    TDataCorrection *formula = addFormula(*w.Corrections(), ctPeriodic, 0.1, 0.2, 0.3, 2);
    formula->SetName("tide");
    formula->SetObservedAt("harbour");
    formula->SetStartTime("2024-05-01");
    auto *trend = w.Corrections()->Add(std::make_unique<TTrendCorrection>());
    fill(*trend->TrendData(), {{0, 1}, {1, 1.5}, {2, 2.1}, {4, 2.9}});
    trend->TrendData()->RefreshMTX();
    trend->FitTrend();
    auto *baro = w.Corrections()->Add(std::make_unique<TBarometricCorrection>());
    fill(*baro->AtmData(), {{0, 1013}, {10, 1011.5}});
    TDataFilter &f = *w.Filter();
    f.SetEnabled(true);
    f.SetFilterType(ftLogTime);
    f.SetPointPerDecade(4);
    f.SetDeltaT(2);

    const QByteArray bytes = recordOf(w);
    std::unique_ptr<TTimeWaterlevel> back = readBack<TTimeWaterlevel>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(recordOf(*back), bytes);

    EXPECT_EQ(back->Name(), w.Name());
    EXPECT_EQ(back->StrUser(), "user text");
    EXPECT_EQ(back->WellType(), wtPiezometer);
    EXPECT_EQ(back->HorzWellPosition(), 12.5);
    EXPECT_EQ(back->Count(), 3);
    ASSERT_EQ(back->Corrections()->Count(), 3);
    EXPECT_TRUE(back->Corrections()->OwnsObjects());
    EXPECT_EQ(back->Correction(0)->ObservedAt(), "harbour");
    // The casts show that these corrections came back as their own derived classes.
    ASSERT_NE(dynamic_cast<TTrendCorrection *>(back->Correction(1)), nullptr);
    ASSERT_NE(dynamic_cast<TBarometricCorrection *>(back->Correction(2)), nullptr);
    EXPECT_EQ(back->Filter()->PointPerDecade(), 4);
    EXPECT_TRUE(back->Filter()->Enabled());
    // The matrix is rebuilt by the owner once the callbacks are set.
    EXPECT_EQ(back->MTX().rows(), 0);
}

namespace {

// Writes records in the forms of older files: 8-bit strings in major 5,
// short class names before major 8, and only the fields of that version.
struct OldRecord {
    int major, minor;
    TMemoryStream s;

    // Major decides first, so 6.0 passes a gate of 5.9 although its minor is smaller.
    bool atLeast(int ma, int mi) const { return major > ma || (major == ma && minor >= mi); }
    void str(const char *text)
    {
        // Major 5 uses a 4-byte length and 8-bit characters; later versions get the current string
        // form.
        if (major == 5) {
            const qint32 n = static_cast<qint32>(std::strlen(text));
            s.WriteInt32(n);
            s.WriteBuffer(text, n);
        } else {
            WriteStreamString(s, QString::fromLatin1(text));
        }
    }
    void cls(const char *name)
    {
        if (major < 8) {
            s.WriteByte(static_cast<std::uint8_t>(std::strlen(name)));
            s.WriteBuffer(name, static_cast<qint64>(std::strlen(name)));
        } else {
            WriteStreamString(s, QString::fromLatin1(name));
        }
    }
    // Fields carry no tags, so the order of these writes is the format itself. A gate that differs
    // from the reader's would shift the fields after it.
    void series(double horz)
    {
        s.WriteByte(wtObsWell);
        s.WriteDouble(2.0); // static level
        if (atLeast(5, 9))
            s.WriteDouble(horz);
        s.WriteByte(1); // corrections: owns
        s.WriteInt32(1);
        cls("TDataCorrection");
        str("drift");
        s.WriteDouble(0.01); // A
        s.WriteDouble(NAN);
        s.WriteDouble(NAN);
        s.WriteDouble(NAN);
        s.WriteByte(ctLinear);
        s.WriteByte(0);
        if (atLeast(5, 4)) {
            str("lake");
            str("May");
        }
        s.WriteDouble(5.0); // filter: delta t
        s.WriteDouble(0.1); // delta s
        s.WriteByte(1);
        s.WriteByte(1);
        s.WriteByte(ftTime);
        if (major >= 6)
            s.WriteInt32(3);
        str("GWM 1");
        if (atLeast(5, 4))
            str("note");
        s.WriteInt32(-1);
        s.WriteByte(1); // points: owns
        s.WriteInt32(2);
        for (double t : {0.0, 10.0}) {
            cls("TDatapoint");
            s.WriteDouble(t);
            s.WriteDouble(2.0 + t / 10);
        }
    }
};

} // namespace

TEST(TimeWaterlevel, OldRecordsReadWithTheirGates)
{
    struct Case {
        int major, minor;
        bool userText, horz, observed;
        int ppd;
    };
    // Each row after the first crosses another gate: 5.4 adds the texts, 5.9 the horizontal well
    // position, 6 the points per decade and wide strings, 8 the long form of class names.
    const Case cases[] = {
        {5, 3, false, false, false, 0},
        {5, 8, true, false, true, 0},
        {5, 9, true, true, true, 0},
        {6, 0, true, true, true, 3},
        {8, 1, true, true, true, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.major << "." << c.minor);
        OldRecord rec{c.major, c.minor, {}};
        rec.series(7.5);
        // The reader takes the file version from this guard, so it has to be in place before
        // ReadData and stay in scope during it.
        TFileVersionGuard version(c.major, c.minor);
        TMemoryStream in(rec.s.Data());
        TTimeWaterlevel w(Blank);
        w.ReadData(in);
        // Leftover bytes would mean that the reader judged a gate differently from the writer.
        EXPECT_EQ(in.BytesLeft(), 0);
        EXPECT_EQ(w.Name(), "GWM 1");
        EXPECT_EQ(w.StrUser(), c.userText ? "note" : "");
        if (c.horz)
            EXPECT_EQ(w.HorzWellPosition(), 7.5);
        else
            EXPECT_TRUE(std::isnan(w.HorzWellPosition()));
        ASSERT_EQ(w.Corrections()->Count(), 1);
        EXPECT_EQ(w.Correction(0)->A(), 0.01);
        EXPECT_EQ(w.Correction(0)->ObservedAt(), c.observed ? "lake" : "");
        EXPECT_EQ(w.Filter()->PointPerDecade(), c.ppd);
        EXPECT_EQ(w.Filter()->FilterType(), ftTime);
        ASSERT_EQ(w.Count(), 2);
        EXPECT_EQ(w.Point(1)->Y(), 3.0);
    }
}

TEST(TimeWaterlevel, CorruptRecordsAreRefused)
{
    TTimeWaterlevel w;
    fill(w, {{0, 1}});
    addFormula(*w.Corrections(), ctSimple, 1);
    TMemoryStream out;
    w.WriteData(out);
    const QByteArray good = out.Data();

    // Only EReadError counts as a refusal; another exception escapes and fails the test.
    auto readFails = [](const QByteArray &bytes) {
        TMemoryStream in(bytes);
        TTimeWaterlevel back(Blank);
        try {
            back.ReadData(in);
        } catch (const EReadError &) {
            return true;
        }
        return false;
    };
    // The untouched record must read, or the refusals below would prove nothing.
    ASSERT_FALSE(readFails(good));

    QByteArray badWellType = good;
    // The first byte is the well type, and 4 has to be refused.
    badWellType[0] = 4;
    EXPECT_TRUE(readFails(badWellType));

    // Correction count far beyond the bytes left.
    QByteArray hugeCount = good;
    const qint32 huge = 0x7fffffff;
    // Offset 18 is the correction count: 1 byte well type, 8 static level, 8 horizontal position
    // and 1 ownership flag come before it.
    std::memcpy(hugeCount.data() + 18, &huge, 4);
    EXPECT_TRUE(readFails(hugeCount));

    // A list of corrections holding a data point.
    TTimeWaterlevel wrong;
    // The list accepts the point when it is added; the mismatch shows on reading and in the typed
    // accessor.
    wrong.Corrections()->Add(std::make_unique<TDatapoint>(1, 2));
    TMemoryStream wrongOut;
    wrong.WriteData(wrongOut);
    EXPECT_TRUE(readFails(wrongOut.Data()));
    EXPECT_THROW(wrong.Correction(0), EListError);
}

TEST(TimeWaterlevel, DeeplyNestedTrendDataAreRefused)
{
    // Each trend correction's reference data hold the next trend correction.
    auto build = [](int depth) {
        auto top = std::make_unique<TTimeWaterlevel>();
        TTimeWaterlevel *inner = top.get();
        // Each round adds a trend correction to the current series and steps into its reference
        // data, so top owns the whole chain.
        for (int i = 0; i < depth; ++i)
            inner = inner->Corrections()->Add(std::make_unique<TTrendCorrection>())->TrendData();
        TMemoryStream s;
        top->WriteData(s);
        return s.Data();
    };
    auto read = [](const QByteArray &bytes) {
        TMemoryStream in(bytes);
        TTimeWaterlevel w(Blank);
        w.ReadData(in);
        return in.BytesLeft();
    };
    EXPECT_EQ(read(build(3)), 0);
    // Nested series are read one inside the other, so the depth has to be limited before the call
    // stack runs out; 5000 levels must end in EReadError.
    EXPECT_THROW(read(build(5000)), EReadError);
}
