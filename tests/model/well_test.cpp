/*
 * Checks how a well folds its direction, works out its effective radius and its distances, and
 * goes to a stream and back. The record tests write one filled sample and read it back whole,
 * shortened to the layout of an older file version, patched or truncated. Two forms of the bytes
 * are in use: WriteStreamObject() puts the class name in front, while TWell::Write() gives the
 * bare record, so offsets into one do not fit the other.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/model_init.h"
#include "model/status.h"
#include "model/well.h"
#include "platform/exceptions.h"

namespace {

// The comma expression runs InitModelUnits() while this file's statics are initialised, so before
// the first test; true is just the value left to store.
const bool registered = (InitModelUnits(), true);

QByteArray wellBytes(const TWell &w)
{
    TMemoryStream s;
    WriteStreamObject(&w, s);
    return s.Data();
}

// Values such as dip 2.5 and HorzWell true differ from a new well's 0 and false, so a field lost
// on the way shows up.
TWell sampleWell()
{
    TWell w;
    w.SetName(QStringLiteral("PB 1 – Süd"));
    w.SetFullyPenetrating(false);
    w.SetX(3512345.25);
    w.SetY(5801234.5);
    w.SetBenchmarkAlt(101.25);
    w.SetAltitude(100.5);
    w.SetScreenRadius(0.1);
    w.SetScreenLength(12);
    w.SetCasingRadius(0.08);
    w.SetBoringRadius(0.2);
    w.SetGravelPorosity(0.3);
    w.SetUseRW(true);
    w.SetBValue(30);
    w.SetHorzWell(true);
    w.SetDirection(45);
    w.SetDip(2.5);
    return w;
}

} // namespace

TEST(Well, NewWellHasTheDefaults)
{
    const TWell w;
    EXPECT_TRUE(w.FullyPenetrating());
    EXPECT_TRUE(std::isnan(w.X()) && std::isnan(w.Y()) && std::isnan(w.Altitude()) && std::isnan(w.BenchmarkAlt()));
    EXPECT_TRUE(std::isnan(w.BValue()) && std::isnan(w.Direction()));
    EXPECT_EQ(w.ScreenRadius(), 0);
    EXPECT_EQ(w.Dip(), 0);
    EXPECT_FALSE(w.UseRW());
    EXPECT_FALSE(w.HorzWell());
}

TEST(Well, DirectionIsFoldedIntoHalfCircle)
{
    // Input and result differ by whole multiples of 180: 725 - 4 × 180 = 5, -90 + 180 = 90. At
    // -1e300 neighbouring doubles lie far more than 180 apart, and 0 is expected.
    const struct {
        double In, Out;
    } cases[] = {{270, 90}, {-90, 90}, {180, 0}, {0, 0}, {179.5, 179.5}, {360, 0}, {-360, 0}, {725, 5}, {-1e300, 0}};
    for (const auto &c : cases) {
        TWell w;
        w.SetDirection(c.In);
        EXPECT_NEAR(w.Direction(), c.Out, 1e-9) << c.In;
        EXPECT_GE(w.Direction(), 0);
        EXPECT_LT(w.Direction(), 180);
    }
    TWell w;
    w.SetDirection(NAN);
    EXPECT_TRUE(std::isnan(w.Direction()));
}

TEST(Well, EffectiveRadiusAndItsWarning)
{
    TWell w;
    w.SetName(QStringLiteral("B1"));
    w.SetScreenRadius(0.1);
    w.SetBoringRadius(0.2);
    w.SetGravelPorosity(0.3);
    // n·B² + (1 - n)·R² = 0.3 × 0.04 + 0.7 × 0.01 = 0.019.
    EXPECT_NEAR(w.EffectiveRadius(), 0.137840487520902218, 1e-16); // sqrt(0.019), mpmath
    EXPECT_TRUE(w.RW_Message().isEmpty());                          // UseRW not set
    w.SetUseRW(true);
    EXPECT_TRUE(w.RW_Message().isEmpty());

    w.SetBoringRadius(0);
    w.SetGravelPorosity(0);
    EXPECT_EQ(w.EffectiveRadius(), 0.1);
    EXPECT_EQ(w.RW_Message(), QStringLiteral("[Warning] Calculating effective radius r(w) for B1 returns invalid "
                                             "value. Please check R (screen radius), B (borehole radius) and n "
                                             "(porosity)."));
}

TEST(Well, DistancesAndTheirMessages)
{
    TStatus status;
    TWell a, b;
    a.SetName(QStringLiteral("P1"));
    b.SetName(QStringLiteral("B2"));
    // Without coordinates: NaN and no line.
    EXPECT_TRUE(std::isnan(a.GetWellDistance(&b, &status)));
    EXPECT_EQ(status.Count(), 0);
    EXPECT_EQ(a.GetWellDistance(nullptr, &status), 0);

    a.SetX(10);
    a.SetY(20);
    b.SetX(13);
    b.SetY(24);
    EXPECT_DOUBLE_EQ(a.GetWellDistance(&b, &status), 5);
    EXPECT_DOUBLE_EQ(a.GetWellDistance(13, 24), 5);
    EXPECT_EQ(status.Count(), 0);

    b.SetX(10);
    b.SetY(20);
    // A null status is allowed: the distance is still 0, and the message is dropped.
    EXPECT_EQ(a.GetWellDistance(&b, nullptr), 0);
    EXPECT_EQ(a.GetWellDistance(&b, &status), 0);
    ASSERT_EQ(status.Count(), 1);
    EXPECT_EQ(status[0], QStringLiteral("[Error] Distance from B2 to P1 is 0. Enter well coordinates in the "
                                        "<Pumping Test> tab."));

    // To itself: its radius, r(w) when chosen.
    status.Clear();
    // The same object decides here, not the same place: b stands at a's coordinates too, yet gave
    // the distance message above.
    EXPECT_EQ(a.GetWellDistance(&a, &status), 0);
    ASSERT_EQ(status.Count(), 1);
    EXPECT_EQ(status[0], QStringLiteral("[Error] Enter a screen radius in the wells table for P1."));
    a.SetScreenRadius(0.1);
    a.SetBoringRadius(0.2);
    a.SetGravelPorosity(0.3);
    EXPECT_EQ(a.GetWellDistance(&a, &status), 0.1);
    a.SetUseRW(true);
    EXPECT_NEAR(a.GetWellDistance(&a, &status), 0.137840487520902218, 1e-16);
    EXPECT_EQ(status.Count(), 1);
}

TEST(WellRecord, RoundTripsByteForByte)
{
    const TWell w = sampleWell();
    const QByteArray bytes = wellBytes(w);
    // Class name, then the name, 1 + 9×8 + 1 + 8, and 1 + 8 + 8 bytes of the later versions.
    const int nameBytes = 4 + 2 * int(w.Name().size());
    // Both strings are a 4-byte length and 2 bytes per character. "TWell" takes 14 bytes and the
    // 10-character well name 24, so the whole is 137.
    EXPECT_EQ(bytes.size(), 4 + 2 * 5 + nameBytes + 1 + 8 * 9 + 1 + 8 + 1 + 8 + 8);

    TMemoryStream in(bytes);
    std::unique_ptr<TObject> obj = ReadStreamObject(in, false);
    EXPECT_EQ(in.BytesLeft(), 0);
    auto *read = dynamic_cast<TWell *>(obj.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Name(), w.Name());
    EXPECT_EQ(read->X(), w.X());
    EXPECT_EQ(read->Y(), w.Y());
    EXPECT_EQ(read->Dip(), 2.5);
    // Writing the copy again also compares the fields not checked one by one.
    EXPECT_EQ(wellBytes(*read), bytes);

    // Y is stored before X.
    TMemoryStream raw;
    w.Write(raw);
    double first;
    std::memcpy(&first, raw.Data().constData() + nameBytes + 1, 8);
    EXPECT_EQ(first, w.Y());
}

TEST(WellRecord, OlderVersionsLackTheLaterFields)
{
    TWell w = sampleWell();
    TMemoryStream full;
    w.Write(full);
    const QByteArray current = full.Data();

    {
        // 6.1: no dip.
        TFileVersionGuard v(6, 1);
        // Dip is the last field, so dropping 8 bytes leaves a record that ends with the direction.
        TMemoryStream in(current.left(current.size() - 8));
        TWell read{Blank};
        read.Read(in);
        EXPECT_EQ(in.BytesLeft(), 0);
        EXPECT_EQ(read.Dip(), 0);
        EXPECT_TRUE(read.HorzWell());
        EXPECT_EQ(read.Direction(), 45);
    }
    {
        // 5.8: 8-bit name, no horizontal-well fields and no dip.
        TFileVersionGuard v(5, 8);
        TMemoryStream in;
        in.WriteInt32(3);
        // The literal is split because \xE4 would otherwise take the following 1 as a further hex
        // digit.
        in.WriteBuffer("B\xE4" "1", 3);
        const int nameBytes = 4 + 2 * int(w.Name().size());
        // Takes the 82 bytes behind the name, up to and including the B value, which these
        // versions share.
        in.WriteBuffer(current.constData() + nameBytes, 1 + 8 * 9 + 1 + 8);
        in.SetPosition(0);
        TWell read{Blank};
        read.Read(in);
        EXPECT_EQ(in.BytesLeft(), 0);
        EXPECT_EQ(read.Name(), QStringLiteral("Bä1"));
        EXPECT_FALSE(read.HorzWell());
        EXPECT_EQ(read.Direction(), 0);
        EXPECT_EQ(read.Dip(), 0);
        EXPECT_EQ(read.BValue(), 30);
    }
}

TEST(WellRecord, DirectionIsReadAsStored)
{
    TWell w = sampleWell();
    TMemoryStream s;
    w.Write(s);
    QByteArray bytes = s.Data();
    const double unfolded = 270;
    // Direction is the last double but one, 16 bytes before the end. Patching the bytes gets past
    // SetDirection(), which would store 90.
    std::memcpy(bytes.data() + bytes.size() - 16, &unfolded, 8);
    TMemoryStream in(bytes);
    TWell read{Blank};
    read.Read(in);
    EXPECT_EQ(read.Direction(), 270);
}

TEST(WellRecord, TruncatedRecordRaisesReadError)
{
    TMemoryStream full;
    sampleWell().Write(full);
    // Leaves 5 of the dip's 8 bytes, so the read fails inside the last field.
    TMemoryStream in(full.Data().left(full.Data().size() - 3));
    TWell read{Blank};
    EXPECT_THROW(read.Read(in), EReadError);
}
