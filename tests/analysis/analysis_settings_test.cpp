// Derivative settings, slug-estimate settings and parameter snapshots.
#include "analysis/analysis_datalist.h"
#include "analysis/analysis_settings.h"
#include "model/data_series.h"
#include "solutions/method_param.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A data set of a series with n parameters whose values are base, base+1, ….
std::unique_ptr<TAnalysisDatalist> DataSetWithParams(TDatalist *series, int n, double base)
{
    auto ds = std::make_unique<TAnalysisDatalist>(series, nullptr);
    // Parameter i gets the value base + i, so a count of 5 and a base of 10 give 10, 11, 12, 13,
    // 14. The distinct values show which position a copied value came from.
    for (int i = 0; i < n; ++i)
        ds->MethodParams().Add(std::make_unique<TMethodParam>(QStringLiteral("P%1").arg(i), QStringLiteral("p"),
                                                              base + i, -1e9, 1e9, 0, true));
    return ds;
}

} // namespace

TEST(DerivSetting, DefaultsAndSpacingLimits)
{
    TDerivSetting d;
    EXPECT_EQ(d.Method(), dmStandard);
    EXPECT_EQ(d.LSpacing(), 0);

    struct Case {
        double value;
        double expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each case starts from 0.3, so a refused value shows as an unchanged spacing. The limit 0.5
    // itself is accepted, while 0.5000001 and -0.1 fall outside 0 … 0.5. NaN fails every ordered
    // comparison, so the range check must be written in a way that refuses it too.
    for (const Case &c : {Case{0.5, 0.5}, Case{0.5000001, 0.3}, Case{-0.1, 0.3}, Case{nan, 0.3}, Case{0, 0}}) {
        TDerivSetting s(dmBourdet, 0.3);
        s.SetLSpacing(c.value);
        EXPECT_EQ(s.LSpacing(), c.expected) << c.value;
    }
    // The constructor with values goes through the same setter.
    EXPECT_EQ(TDerivSetting(dmRegressive, 0.7).LSpacing(), 0);

    TDerivSetting target(dmBourdet, 0.1);
    // Assigning null leaves the target as it was; only a real source replaces method and spacing.
    target.Assign(nullptr);
    EXPECT_EQ(target.Method(), dmBourdet);
    const TDerivSetting source(dmRegressive, 0.25);
    target.Assign(&source);
    EXPECT_EQ(target.Method(), dmRegressive);
    EXPECT_EQ(target.LSpacing(), 0.25);
}

TEST(DerivSetting, Record)
{
    TMemoryStream s;
    TDerivSetting(dmRegressive, 0.2).Write(s);
    // The record is the spacing as an 8-byte double followed by the method as a 4-byte integer, 12
    // bytes in all.
    EXPECT_EQ(s.Data(), QByteArray::fromHex("9A9999999999C93F02000000"));

    TMemoryStream in(s.Data());
    TDerivSetting back;
    back.Read(in);
    EXPECT_EQ(in.BytesLeft(), 0);
    EXPECT_EQ(back.Method(), dmRegressive);
    EXPECT_EQ(back.LSpacing(), 0.2);
}

TEST(DerivSetting, ReadTakesLowByteAndMendsUnknownMethods)
{
    struct Case {
        std::int32_t stored;
        TDerivMethod expected;
    };
    // Only the low byte of the stored integer picks the method: 0x0101 ends in 1 and gives
    // dmBourdet, 0x7F02 ends in 2 and gives dmRegressive. 3 and 0xFF, which is also the low byte
    // of -1, match no method and become dmStandard.
    const Case cases[] = {{0, dmStandard},     {1, dmBourdet},      {2, dmRegressive},
                          {0x0101, dmBourdet}, {0x7F02, dmRegressive}, {3, dmStandard},
                          {0xFF, dmStandard},  {-1, dmStandard}};
    for (const Case &c : cases) {
        TMemoryStream out;
        out.WriteDouble(0.9); // outside 0 … 0.5: a read takes it as it stands
        out.WriteInt32(c.stored);
        TMemoryStream in(out.Data());
        // Starting from dmBourdet shows that the fallback to dmStandard is written by Read and not
        // left over from construction.
        TDerivSetting d(dmBourdet, 0.1);
        d.Read(in);
        EXPECT_EQ(d.Method(), c.expected) << c.stored;
        EXPECT_EQ(d.LSpacing(), 0.9);
    }
}

TEST(BinkhorstSettings, Record)
{
    TMemoryStream fresh;
    TBinkhorstSettings().Write(fresh);
    // Five doubles of 8 bytes and three flags of one byte make 43.
    ASSERT_EQ(fresh.Data().size(), 43);
    TMemoryStream freshRaw(fresh.Data());
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(std::isnan(freshRaw.ReadDouble())) << i;
    EXPECT_EQ(fresh.Data().right(3), QByteArray::fromHex("000001"));

    // Field order of the record: SlugVol, TimeMin, TimeMax, AX, BX, then
    // UseBoreholeRadius, UseRadiusEffec, ShowInReport.
    TBinkhorstSettings b;
    // Five different numbers, so that two fields swapped in the record would show.
    b.SetSlugVol(1);
    b.SetTimeMin(2);
    b.SetTimeMax(3);
    b.SetAX(4);
    b.SetBX(5);
    b.SetUseBoreholeRadius(true);
    b.SetUseRadiusEffec(false);
    b.SetShowInReport(false);
    TMemoryStream s;
    b.Write(s);
    TMemoryStream raw(s.Data());
    for (double v : {1.0, 2.0, 3.0, 4.0, 5.0})
        EXPECT_EQ(raw.ReadDouble(), v);
    EXPECT_EQ(s.Data().right(3), QByteArray::fromHex("010000"));

    TMemoryStream in(s.Data());
    TBinkhorstSettings back;
    back.Read(in);
    EXPECT_EQ(in.BytesLeft(), 0);
    EXPECT_EQ(back.SlugVol(), 1);
    EXPECT_EQ(back.TimeMin(), 2);
    EXPECT_EQ(back.TimeMax(), 3);
    EXPECT_EQ(back.AX(), 4);
    EXPECT_EQ(back.BX(), 5);
    EXPECT_TRUE(back.UseBoreholeRadius());
    EXPECT_FALSE(back.UseRadiusEffec());
    EXPECT_FALSE(back.ShowInReport());
}

TEST(OldParam, SnapshotAndAssignByPosition)
{
    TDatalist series;
    auto five = DataSetWithParams(&series, 5, 10);
    TOldParam snapshot(five.get());
    EXPECT_EQ(snapshot.Datalist(), &series);
    ASSERT_EQ(snapshot.Count(), 5);
    // The snapshot holds copies: later changes of the data set do not reach it.
    five->Param(0)->SetValue(99);
    EXPECT_EQ(snapshot.ItemAs<TMethodParam>(0)->Value(), 10);

    auto three = DataSetWithParams(&series, 3, 0);
    // Values are copied by position up to the shorter of the two lists: 0, 1, 2 become 10, 11, 12,
    // and the last two values of the snapshot stay unused.
    snapshot.AssignToADL(three.get());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(three->Param(i)->Value(), 10 + i);

    TOldParam small(three.get());
    auto seven = DataSetWithParams(&series, 7, 100);
    small.AssignToADL(seven.get());
    EXPECT_EQ(seven->Param(2)->Value(), 12);
    EXPECT_EQ(seven->Param(3)->Value(), 103); // beyond the snapshot: left alone

    // A null target is ignored, and a snapshot of no data set is empty and has no series.
    small.AssignToADL(nullptr);
    TOldParam none(nullptr);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(none.Datalist(), nullptr);
}
