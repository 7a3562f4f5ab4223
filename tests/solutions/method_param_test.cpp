/*
 * Checks a method parameter from construction to storage: how its value is clamped, copied,
 * converted between units, formatted, written to and read from streams, and edited through
 * dialogs. The records of assumptions and dimensionless parameters are checked in the same way.
 * Many tests compare the written bytes before and after a step, which covers the stored fields at
 * once and also works for NaN. Dialogs are replaced by a scripted object that installs itself
 * globally for its lifetime, and file versions are switched by a scoped guard. The units have to
 * be initialised before the first test, which the fixture does once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <optional>

#include "model/format_float.h"
#include "platform/exceptions.h"
#include "solutions/method_param.h"
#include "solutions/param_dialogs.h"
#include "solutions/solutions_init.h"
#include "support/scripted_prompts.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

QByteArray fromHex(const char *hex) { return QByteArray::fromHex(hex); }

// Writes a text as records of major version 5 hold it: a 32-bit byte count, then one byte per
// character without a terminator. "Durchlässigkeit" in Latin-1 gives the count 15; as UTF-8 it
// would give 16.
void writeAnsi(TStream &s, const QByteArray &text)
{
    s.WriteInt32(static_cast<qint32>(text.size()));
    s.WriteBuffer(text.constData(), text.size());
}

// Records what the parameter asks of the dialogs and answers from a script.
class ScriptedParamDialogs : public TParamDialogs {
public:
    // Construction installs the object as the program's dialogs and destruction removes it. It
    // must therefore live on the stack around the calls it answers, and only one should exist at a
    // time, because the destructor sets null instead of restoring a predecessor.
    ScriptedParamDialogs() { SetParamDialogs(this); }
    ~ScriptedParamDialogs() override { SetParamDialogs(nullptr); }

    struct RangeCall {
        QString Caption, MinLabel, MaxLabel, MinText, MaxText;
    };
    std::vector<RangeCall> RangeCalls;
    // Texts confirmed with OK; std::nullopt answers Cancel.
    std::optional<std::pair<QString, QString>> RangeAnswer;
    // Result of the check in the last confirmed range dialog, empty if the texts were accepted. A
    // cancelled dialog leaves it as it was.
    QString CheckMessage;

    std::vector<std::pair<double, QString>> MaskCalls;
    std::optional<QString> MaskAnswer;

    bool ExecuteParamRange(const QString &caption, const QString &minLabel, const QString &maxLabel,
                           QString &minText, QString &maxText, const TParamRangeCheck &check) override
    {
        // Recorded before the answer overwrites minText and maxText, so the entry holds the texts
        // the parameter offered. Cancelled calls are recorded too.
        RangeCalls.push_back({caption, minLabel, maxLabel, minText, maxText});
        if (!RangeAnswer)
            return false;
        // What the dialog's OK would say about the answer.
        CheckMessage = check ? check(RangeAnswer->first, RangeAnswer->second) : QString();
        // Confirms even when the check has just returned a message. The parameter thus receives
        // texts it ought to refuse, and the tests can see that it validates them itself.
        minText = RangeAnswer->first;
        maxText = RangeAnswer->second;
        return true;
    }
    bool ExecuteDisplayMask(double exampleValue, QString &mask) override
    {
        MaskCalls.emplace_back(exampleValue, mask);
        if (!MaskAnswer)
            return false;
        mask = *MaskAnswer;
        return true;
    }
};

class MethodParamTest : public testing::Test {
protected:
    static void SetUpTestSuite() { InitSolutionUnits(); }

    // A new parameter with value 0.001 in the range 1e-12 to 10 m²/s. The constructor takes the
    // minimum before the maximum, whereas the stored record has the maximum first.
    static TMethodParam transmissivity()
    {
        return TMethodParam(QStringLiteral("Transmissivity"), QStringLiteral("T"), 0.001, 1e-12, 10, Units::m2_s,
                            true);
    }

    // The record serves as a fingerprint of the parameter's stored state: two parameters count as
    // unchanged or equal if their bytes agree.
    static QByteArray bytesOf(const TMethodParam &p)
    {
        TMemoryStream s;
        p.Write(s);
        return s.Data();
    }

    // The names are compared on their own so that a failure shows readable text. The rest goes
    // through the bytes, because NaN compares unequal to itself and a field-by-field comparison
    // would fail on equal parameters.
    static void expectSameFields(const TMethodParam &a, const TMethodParam &b)
    {
        EXPECT_EQ(a.Name(), b.Name());
        EXPECT_EQ(a.ShortName(), b.ShortName());
        EXPECT_EQ(bytesOf(a), bytesOf(b)); // every field, NaN included
    }
};

} // namespace

TEST_F(MethodParamTest, ValueIsClampedIntoItsBounds)
{
    // Besides ordinary clamping, such as 20 to 10 or -1 to 1e-7, the rows cover values exactly on
    // a bound, infinite bounds, and NaN, which has to pass through because it is neither above the
    // maximum nor below the minimum.
    struct Case {
        double value, min, max, expected;
    } cases[] = {
        {0.001, 1e-12, 10, 0.001}, {20, 1e-12, 10, 10},  {-1, 1e-7, 1, 1e-7}, {10, 1e-12, 10, 10},
        {1e-12, 1e-12, 10, 1e-12}, {NaN, 1e-7, 1, NaN},  {Inf, 0, Inf, Inf},  {-Inf, -Inf, 0, -Inf},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << " in [" << c.min << ", " << c.max << "]");
        // The same value is taken once through the constructor and once through SetValue, since
        // both have to clamp alike.
        const TMethodParam created(QStringLiteral("T"), QStringLiteral("T"), c.value, c.min, c.max, 0, true);
        TMethodParam set(QStringLiteral("T"), QStringLiteral("T"), 0, c.min, c.max, 0, true);
        set.SetValue(c.value);
        for (double v : {created.Value(), set.Value()}) {
            // NaN needs its own branch because EXPECT_EQ is false for two NaNs.
            if (std::isnan(c.expected))
                EXPECT_TRUE(std::isnan(v));
            else
                EXPECT_EQ(v, c.expected);
        }
    }
}

TEST_F(MethodParamTest, NarrowedRangeDoesNotReclampUntilTheValueIsSet)
{
    TMethodParam p(QStringLiteral("P"), QStringLiteral("P"), 8, 0, 10, 0, true);
    // Setting a bound leaves the value alone, so 8 now lies above the maximum of 5. Code that
    // narrows a range must set the value again if it wants it inside.
    p.SetMaxValue(5);
    EXPECT_EQ(p.Value(), 8);
    // Leaves an inverted range, minimum 9 and maximum 5, which the setters accept. It makes the
    // order of the two comparisons visible in the next step.
    p.SetMinValue(9);
    EXPECT_EQ(p.Value(), 8);
    // Setting the value to itself triggers the clamping. 8 is above 5 and becomes 5; it is not
    // raised to 9 afterwards, although 5 is below the minimum.
    p.SetValue(p.Value());
    EXPECT_EQ(p.Value(), 5); // above the maximum wins before below the minimum
}

TEST_F(MethodParamTest, ConstructorsSetDefaults)
{
    const TMethodParam plain;
    EXPECT_TRUE(plain.Visible());
    EXPECT_FALSE(plain.Locked());
    EXPECT_EQ(plain.DisplayMask(), QStringLiteral("0.00E-0"));
    EXPECT_EQ(plain.Value(), 0);
    // Unit code 0 stands for a dimensionless parameter; later tests rely on it for labels and
    // conversions.
    EXPECT_EQ(plain.ValueUnit(), 0);
    EXPECT_TRUE(plain.Name().isEmpty());

    const TMethodParam hidden(QStringLiteral("Leakage factor"), QStringLiteral("r/B"), 0.5, 0, 1, 0, false);
    EXPECT_FALSE(hidden.Visible());
    EXPECT_FALSE(hidden.Locked());
    EXPECT_EQ(hidden.DisplayMask(), QStringLiteral("0.00E-0"));
    EXPECT_EQ(hidden.ShortName(), QStringLiteral("r/B"));
}

TEST_F(MethodParamTest, AssignCopiesEveryFieldAndIgnoresNull)
{
    TMethodParam source = transmissivity();
    // Mask, lock and visibility are moved away from their defaults, so that a field forgotten in
    // Assign shows up as a difference.
    source.SetDisplayMask(QStringLiteral("0.000"));
    source.SetLocked(true);
    source.SetVisible(false);

    TMethodParam target(QStringLiteral("S"), QStringLiteral("S"), 0.5, 0, 1, 0, true);
    target.Assign(&source);
    expectSameFields(target, source);

    const QByteArray before = bytesOf(target);
    // Assigning null has to be harmless: the target keeps its state and nothing is thrown.
    target.Assign(nullptr);
    EXPECT_EQ(bytesOf(target), before);
}

TEST_F(MethodParamTest, AssignClampsTheCopiedValueIntoTheCopiedBounds)
{
    // A source whose range was narrowed below its value hands over the clamped value.
    TMethodParam source(QStringLiteral("P"), QStringLiteral("P"), 8, 0, 10, 0, true);
    // The source now holds 8 with a maximum of 5. Assign does not reproduce this state, so a copy
    // can differ from its source in the value.
    source.SetMaxValue(5);
    TMethodParam target;
    target.Assign(&source);
    EXPECT_EQ(target.Value(), 5);
    EXPECT_EQ(target.MaxValue(), 5);
}

TEST_F(MethodParamTest, ConvertUnitConvertsBoundsAndValue)
{
    // Conductivity asked for a transmissivity unit goes to the matching conductivity unit.
    TMethodParam k(QStringLiteral("Hydraulic conductivity"), QStringLiteral("K"), 1e-4, 1e-9, 1e-2, Units::m_s,
                   true);
    // The requested unit is one of transmissivity, but its length and time parts select m/d. The
    // value becomes 1e-4 × 86400 = 8.64 and the maximum 1e-2 × 86400 = 864.
    k.ConvertUnit(Units::m2_d);
    EXPECT_EQ(k.ValueUnit(), Units::m_d);
    EXPECT_DOUBLE_EQ(k.Value(), 8.64);
    EXPECT_DOUBLE_EQ(k.MinValue(), 1e-9 * 86400);
    EXPECT_DOUBLE_EQ(k.MaxValue(), 864);

    TMethodParam t = transmissivity();
    t.ConvertUnit(Units::ft2_d);
    EXPECT_EQ(t.ValueUnit(), Units::ft2_d);
    // 0.001 m²/s is 86.4 m²/d, and divided by 0.3048² that gives about 930 ft²/d. The bound
    // checked next is 10,000 times larger, hence its wider absolute tolerance.
    EXPECT_NEAR(t.Value(), 0.001 * 86400 / (0.3048 * 0.3048), 1e-9);
    EXPECT_NEAR(t.MaxValue(), 10 * 86400 / (0.3048 * 0.3048), 1e-6);

    // A transmissivity parameter keeps transmissivity when given a conductivity unit: other family.
    TMethodParam t2 = transmissivity();
    // The matching works in one direction only: conductivity follows a transmissivity unit, while
    // this call changes nothing, neither unit nor bounds nor value.
    t2.ConvertUnit(Units::m_d);
    EXPECT_EQ(bytesOf(t2), bytesOf(transmissivity()));
}

TEST_F(MethodParamTest, ConvertUnitLeavesUnconvertibleParametersAlone)
{
    // The four rows have no usable target: no unit of their own, no unit on either side, a unit of
    // another quantity, and a code that is not known. ConvertUnit must pass over them without an
    // error.
    struct Case {
        const char *what;
        TConvType unit, newUnit;
    } cases[] = {
        {"dimensionless to a transmissivity unit", 0, Units::m2_d},
        {"dimensionless to no unit", 0, 0},
        {"time to a transmissivity unit", Units::min, Units::m2_s},
        {"transmissivity to an unknown code", Units::m2_s, 999},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TMethodParam p(QStringLiteral("P"), QStringLiteral("P"), 0.5, 0.1, 2, c.unit, true);
        // Comparing the whole record also catches a partial conversion, for instance bounds that
        // were rescaled while the unit stayed the same.
        const QByteArray before = bytesOf(p);
        p.ConvertUnit(c.newUnit);
        EXPECT_EQ(bytesOf(p), before);
    }
}

TEST_F(MethodParamTest, ValueAsConvertsWithoutChangingTheParameter)
{
    TMethodParam t(QStringLiteral("T"), QStringLiteral("T"), 1, 0, 100, Units::m2_d, true);
    EXPECT_DOUBLE_EQ(t.ValueAs(Units::m2_s), 1.0 / 86400);
    EXPECT_EQ(t.Value(), 1);
    EXPECT_EQ(t.ValueUnit(), Units::m2_d);
    // ValueAs does not substitute a related unit and does not stay silent as ConvertUnit does:
    // transmissivity asked for as conductivity throws.
    EXPECT_THROW(t.ValueAs(Units::m_s), EConvertError);
}

TEST_F(MethodParamTest, ValueAsFormattedStringUsesTheMask)
{
    // The mask decides what remains visible: 0.000123 shows three digits as "1.23E-4", but four
    // fixed decimals round it to "0.0001".
    TMethodParam p(QStringLiteral("T"), QStringLiteral("T"), 0.000123, 0, 1, Units::m2_s, true);
    EXPECT_EQ(p.ValueAsFormattedString(), QStringLiteral("1.23E-4"));
    p.SetDisplayMask(QStringLiteral("0.0000"));
    EXPECT_EQ(p.ValueAsFormattedString(), QStringLiteral("0.0001"));
}

// ---------------------------------------------------------------------------
// Records

TEST_F(MethodParamTest, RecordHasTheDocumentedBytes)
{
    // Name, short name (UTF-16 stream strings), value, maximum, minimum,
    // unit 149 (m²/s), visible, display mask, lock.
    const QByteArray expected = fromHex("0e0000005400720061006e0073006d0069007300730069007600690074007900"
                                        "010000005400"
                                        "fca9f1d24d62503f"
                                        "0000000000002440"
                                        "11ea2d819997713d"
                                        "9500"
                                        "01"
                                        "0700000030002e003000300045002d003000"
                                        "00");
    // The 84 bytes are 4 + 28 and 4 + 2 for the two names, 3 × 8 for the doubles, 2 for the unit,
    // 1 for visibility, 4 + 14 for the mask and 1 for the lock. The counts in front of the texts
    // are in characters, so "Transmissivity" has 14 (0x0e) but takes 28 bytes.
    ASSERT_EQ(expected.size(), 84);
    EXPECT_EQ(bytesOf(transmissivity()), expected);

    TMemoryStream s(expected);
    TMethodParam read(Blank);
    read.Read(s);
    // Nothing may be left over: in a file the next record follows directly, and a reader that
    // stops early would shift everything behind it.
    EXPECT_EQ(s.BytesLeft(), 0);
    EXPECT_EQ(read.Name(), QStringLiteral("Transmissivity"));
    EXPECT_EQ(read.ShortName(), QStringLiteral("T"));
    EXPECT_EQ(read.Value(), 0.001);
    EXPECT_EQ(read.MaxValue(), 10);
    EXPECT_EQ(read.MinValue(), 1e-12);
    EXPECT_EQ(read.ValueUnit(), Units::m2_s);
    EXPECT_TRUE(read.Visible());
    EXPECT_EQ(read.DisplayMask(), QStringLiteral("0.00E-0"));
    EXPECT_FALSE(read.Locked());
}

TEST_F(MethodParamTest, ObjectRecordsRoundTripByteForByte)
{
    TMethodParam locked(QStringLiteral("Speicherkoeffizient ä"), QStringLiteral("S"), 1e-4, 1e-9, 0.5, 0, false);
    locked.SetLocked(true);
    // A null string as mask has to be stored as an empty text and give the same bytes again after
    // reading.
    locked.SetDisplayMask(QString());
    TMethodParam unbounded(QStringLiteral("K"), QStringLiteral("K"), NaN, -Inf, Inf, Units::cm_s, true);
    // A value outside the bounds is stored and read as it stands, without clamping.
    TMethodParam outside = transmissivity();
    // The value 0.001 is now ten times the maximum. Clamping on load would write a different value
    // in the second pass and break the byte comparison.
    outside.SetMaxValue(1e-4);

    TMethAssumption assumption;
    assumption.SetAquiferType(atLeaky);
    assumption.SetAquiferExtent(aeBoundedBarrier);
    assumption.SetWellPenetrating(wpPiezo);
    const TDimLessParam cd(QStringLiteral("CD"), QStringLiteral("Wellbore storage 10 to 10⁵"), 1e3);

    const TObject *objects[] = {&locked, &unbounded, &outside, &assumption, &cd};
    TMemoryStream s;
    for (const TObject *o : objects)
        WriteStreamObject(o, s);
    const QByteArray written = s.Data();

    s.SetPosition(0);
    TMemoryStream again;
    for (const TObject *o : objects) {
        // The stream alone decides which class is created, so parameters, an assumption and a
        // dimensionless parameter can follow each other in one stream. The class name check below
        // confirms the choice.
        auto read = ReadStreamObject(s, false);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->ClassName(), o->ClassName());
        WriteStreamObject(read.get(), again);
    }
    EXPECT_EQ(s.BytesLeft(), 0);
    // Writing what was read must reproduce the first stream exactly. This also holds for the NaN
    // value, which could not be compared as a number.
    EXPECT_EQ(again.Data(), written);
}

TEST_F(MethodParamTest, OldFilesMapUnitCodesAndLackTheLockByte)
{
    // A unit code depends on the file version. Code 170 means cm/s in versions 5.1 and 5.3 but m/s
    // in version 8.1, and 140 becomes m²/h only for major version 5. Codes 0 and 167 have no
    // mapping and stay as they are.
    struct Case {
        int major, minor;
        TConvType stored, expected;
        bool lockByte;
    } cases[] = {
        {5, 3, 118, Units::s, true},          {5, 3, 120, Units::h, true},
        {5, 3, 121, Units::d, true},          {5, 3, 138, Units::m2_s, true},
        {5, 3, 140, Units::m2_h, true},       {5, 3, 146, Units::USgal_dft, true},
        {5, 3, 158, Units::m_s, true},        {5, 3, 160, Units::m_h, true},
        {5, 3, 166, Units::USgal_dft2, true}, {5, 3, 169, Units::cm2_s, true},
        {5, 3, 170, Units::cm_s, true},       {5, 3, 0, 0, true},
        {5, 3, 167, 167, true},               {5, 0, 140, Units::m2_h, false},
        {5, 1, 170, Units::cm_s, true},       {6, 0, 140, 140, true},
        {8, 1, 170, Units::m_s, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.major << "." << c.minor << ", code " << c.stored);
        // Sets the version that reading depends on. It has to be in place before Read and is
        // scoped to one row, so that the next one starts with its own version.
        TFileVersionGuard version(c.major, c.minor);
        TMemoryStream s;
        // Texts change their form with the version too: Latin-1 bytes for major version 5, stream
        // strings afterwards. The umlaut in the name would reveal the wrong decoder.
        auto writeText = [&](const QString &text) {
            if (c.major == 5)
                writeAnsi(s, text.toLatin1());
            else
                WriteStreamString(s, text);
        };
        writeText(QStringLiteral("Durchlässigkeit"));
        writeText(QStringLiteral("K"));
        // Value, maximum and minimum in the order of the record; three different numbers with the
        // value between the bounds.
        s.WriteDouble(2);
        s.WriteDouble(3);
        s.WriteDouble(1);
        s.WriteWord(c.stored);
        s.WriteBool(true);
        writeText(QStringLiteral("0.00"));
        // Rows 5.0 and 5.1 leave the byte out. Where it is written it is true, so the later check
        // of Locked can tell a byte that was read from the default false.
        if (c.lockByte)
            s.WriteBool(true);
        s.WriteByte(0xAB); // the next record's first byte
        s.SetPosition(0);

        TMethodParam p(Blank);
        p.Read(s);
        EXPECT_EQ(p.ValueUnit(), c.expected);
        EXPECT_EQ(p.Name(), QStringLiteral("Durchlässigkeit"));
        EXPECT_EQ(p.DisplayMask(), QStringLiteral("0.00"));
        EXPECT_EQ(p.Locked(), c.lockByte);
        // Getting the marker back shows that Read took exactly its own bytes. If it expected a
        // lock byte in a 5.0 record, it would have swallowed the marker.
        EXPECT_EQ(s.ReadByte(), 0xAB);
    }
}

TEST_F(MethodParamTest, TruncatedRecordFailsWithReadError)
{
    const QByteArray full = bytesOf(transmissivity());
    // Cuts at three places: nothing at all, inside the first name (4 count bytes and 3 of its 14
    // characters), and just before the lock byte. The last one shows that a current record may not
    // leave out that byte as the oldest ones do.
    for (qsizetype cut : {qsizetype(0), qsizetype(10), full.size() - 1}) {
        SCOPED_TRACE(cut);
        TMemoryStream s(full.left(cut));
        TMethodParam p(Blank);
        EXPECT_THROW(p.Read(s), EReadError);
    }
}

// ---------------------------------------------------------------------------
// Dialogs

TEST_F(MethodParamTest, EditRangeShowsBoundsAndStoresConfirmedTexts)
{
    ScriptedParamDialogs dialogs;
    TMethodParam t = transmissivity();
    t.SetValue(5);
    // "INF" is accepted as an open bound, and 5 lies inside the confirmed range, so the value has
    // no reason to move.
    dialogs.RangeAnswer = {QStringLiteral("1E-9"), QStringLiteral("INF")};
    EXPECT_TRUE(t.EditRange());
    ASSERT_EQ(dialogs.RangeCalls.size(), 1u);
    EXPECT_EQ(dialogs.RangeCalls[0].Caption, QStringLiteral("Transmissivity"));
    EXPECT_EQ(dialogs.RangeCalls[0].MinLabel, QStringLiteral("Min [m²/s]"));
    EXPECT_EQ(dialogs.RangeCalls[0].MaxLabel, QStringLiteral("Max [m²/s]"));
    // The bounds are offered in a short general form and not through the display mask, which would
    // have turned them into "1.00E-12" and "1.00E1".
    EXPECT_EQ(dialogs.RangeCalls[0].MinText, QStringLiteral("1E-12"));
    EXPECT_EQ(dialogs.RangeCalls[0].MaxText, QStringLiteral("10"));
    EXPECT_EQ(t.MinValue(), 1e-9);
    EXPECT_EQ(t.MaxValue(), Inf);
    EXPECT_EQ(t.Value(), 5);
}

// A range confirmed around a value it leaves out moves the value to the
// nearer bound, and a note names the parameter, the old value, the range
// and the new value; a range that holds the value leaves it without a note.
TEST_F(MethodParamTest, EditRangeMovesAValueItLeavesOutInsideWithANote)
{
    struct Case {
        const char *name;
        double value;
        const char *min, *max;
        double moved;
        const char *note; // empty: no note
    };
    // The first note is compared in full: 480.5 is shown as 4.81E2 by the value's mask, while the
    // bounds appear as plain 1000 and 2000. A value exactly on a bound counts as inside and gives
    // no note.
    const Case cases[] = {
        {"range above the value", 480.5, "1000", "2000", 1000, "T = 4.81E2 m²/s lies outside its new range 1000 to 2000 m²/s; T is moved to 1.00E3 m²/s."},
        {"range below the value", 5, "0.5", "2", 2, "T is moved to 2.00E0"},
        {"range around the value", 5, "1", "10", 5, ""},
        {"value on a bound", 2, "2", "3", 2, ""},
        {"open range", 5, "1E-9", "INF", 5, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedParamDialogs dialogs;
        ScriptedPrompts prompts;
        TMethodParam t = transmissivity();
        // The default maximum of 10 has to go first, otherwise SetValue would clamp 480.5 to 10
        // and the row would start from the wrong value.
        t.SetMaxValue(Inf);
        t.SetValue(c.value);
        dialogs.RangeAnswer = {QString::fromLatin1(c.min), QString::fromLatin1(c.max)};
        ASSERT_TRUE(t.EditRange());
        EXPECT_EQ(t.Value(), c.moved);
        if (QLatin1String(c.note).isEmpty()) {
            // Messages[0] is only evaluated when the expectation fails, that is when there is at
            // least one message, so the empty list is not accessed.
            EXPECT_TRUE(prompts.Messages.empty()) << prompts.Messages[0].Text.toStdString();
        } else {
            ASSERT_EQ(prompts.Messages.size(), 1u);
            EXPECT_TRUE(prompts.Messages[0].Text.contains(QString::fromUtf8(c.note)))
                << prompts.Messages[0].Text.toStdString();
        }
    }
}

TEST_F(MethodParamTest, EditRangeCancelledOrUnreadableChangesNothing)
{
    ScriptedParamDialogs dialogs;
    TMethodParam t = transmissivity();
    const QByteArray before = bytesOf(t);

    // Without a RangeAnswer the scripted dialog answers Cancel.
    EXPECT_FALSE(t.EditRange());
    EXPECT_EQ(bytesOf(t), before);

    // Texts that are not numbers never reach the bounds, not even the valid
    // first one; the dialog's check names the field of the text.
    const struct {
        const char *Min, *Max, *Message;
    } unreadable[] = {
        {"0.5", "zehn", "T, Max [m\u00b2/s]: \"zehn\" is not a valid number."},
        {"0,5", "1", "T, Min [m\u00b2/s]: \"0,5\" is not a valid number."},
        {"NAN", "1", "T, Min [m\u00b2/s]: \"NAN\" is not a valid number."},
    };
    for (const auto &c : unreadable) {
        dialogs.RangeAnswer = {QString::fromLatin1(c.Min), QString::fromLatin1(c.Max)};
        // EditRange returns false although the dialog was confirmed. In the first row the minimum
        // "0.5" is readable, yet it must not be stored because the maximum is not: both texts are
        // parsed before either bound changes.
        EXPECT_FALSE(t.EditRange()) << c.Max;
        EXPECT_EQ(dialogs.CheckMessage, QString::fromUtf8(c.Message));
        EXPECT_EQ(bytesOf(t), before);
    }
}

TEST_F(MethodParamTest, EditRangeOfDimensionlessParameterKeepsDialogLabels)
{
    ScriptedParamDialogs dialogs;
    TMethodParam s(QStringLiteral("Storativity"), QStringLiteral("S"), 1e-4, 1e-7, 1, 0, true);
    // No answer is scripted, so the call ends as cancelled; what matters are the labels it passed.
    // They are empty because there is no unit to show.
    EXPECT_FALSE(s.EditRange());
    ASSERT_EQ(dialogs.RangeCalls.size(), 1u);
    EXPECT_TRUE(dialogs.RangeCalls[0].MinLabel.isEmpty());
    EXPECT_TRUE(dialogs.RangeCalls[0].MaxLabel.isEmpty());
    EXPECT_EQ(dialogs.RangeCalls[0].MinText, QStringLiteral("1E-7"));
}

TEST_F(MethodParamTest, EditRangeUsesTheProgramDecimalSeparator)
{
    ScriptedParamDialogs dialogs;
    // The format settings are global to the program, so they are saved here and put back right
    // after the edit.
    const TFormatSettings saved = FormatSettings();
    SetFormatSettings({u',', u'.'});
    TMethodParam s(QStringLiteral("S"), QStringLiteral("S"), 0.5, 0.25, 0.75, 0, true);
    dialogs.RangeAnswer = {QStringLiteral("0,125"), QStringLiteral("0,875")};
    // The result is kept in a local and checked only after the settings are restored. A failing
    // ASSERT in between would leave the function and pass the comma on to later tests.
    const bool ok = s.EditRange();
    SetFormatSettings(saved);
    EXPECT_TRUE(ok);
    ASSERT_EQ(dialogs.RangeCalls.size(), 1u);
    EXPECT_EQ(dialogs.RangeCalls[0].MinText, QStringLiteral("0,25"));
    EXPECT_EQ(dialogs.RangeCalls[0].MaxText, QStringLiteral("0,75"));
    EXPECT_EQ(s.MinValue(), 0.125);
    EXPECT_EQ(s.MaxValue(), 0.875);
}

TEST_F(MethodParamTest, EditDisplayMask)
{
    TMethodParam t = transmissivity();
    {
        // The inner block ends the life of the scripted dialogs, whose destructor uninstalls them;
        // the calls after the block depend on that.
        ScriptedParamDialogs dialogs;
        EXPECT_FALSE(t.EditDisplayMask());
        EXPECT_EQ(t.DisplayMask(), QStringLiteral("0.00E-0"));
        dialogs.MaskAnswer = QStringLiteral("0.000");
        EXPECT_TRUE(t.EditDisplayMask());
        EXPECT_EQ(t.DisplayMask(), QStringLiteral("0.000"));
        // The cancelled call counts as well. The second entry shows that the dialog receives the
        // parameter's own value as example and the mask that was in force before the edit.
        ASSERT_EQ(dialogs.MaskCalls.size(), 2u);
        EXPECT_EQ(dialogs.MaskCalls[1].first, 0.001);
        EXPECT_EQ(dialogs.MaskCalls[1].second, QStringLiteral("0.00E-0"));
    }
    // Without installed dialogs every dialog answers as cancelled.
    EXPECT_FALSE(t.EditDisplayMask());
    EXPECT_FALSE(t.EditRange());
}

// ---------------------------------------------------------------------------
// Assumptions and dimensionless parameters

TEST_F(MethodParamTest, AssumptionDefaultsAssignAndRecord)
{
    const TMethAssumption defaults;
    EXPECT_EQ(defaults.AquiferExtent(), aeInfinite);
    EXPECT_EQ(defaults.AquiferIsotropy(), aiIsotropic);
    EXPECT_EQ(defaults.AquiferType(), atConfined);
    EXPECT_EQ(defaults.Pumprate(), prConstant);
    EXPECT_EQ(defaults.WellPenetrating(), wpFully);

    TMethAssumption a;
    a.SetAquiferExtent(aeBoundedRecharge);
    a.SetAquiferIsotropy(aiAnisotropicVertical);
    a.SetAquiferType(atFractureSkin);
    a.SetPumprate(prVariable);
    a.SetWellPenetrating(wpPartial);
    TMemoryStream s;
    a.Write(s);
    // One byte per enumeration in the order extent, isotropy, type, pumping rate, penetration. The
    // type has the value 5 and the other four have 1.
    EXPECT_EQ(s.Data(), fromHex("0101050101"));

    TMethAssumption copy;
    copy.Assign(&a);
    // As with parameters, assigning null leaves the copy untouched; the comparison below would
    // show any reset.
    copy.Assign(nullptr);
    TMemoryStream c;
    copy.Write(c);
    EXPECT_EQ(c.Data(), s.Data());

    s.SetPosition(0);
    TMethAssumption read(Blank);
    read.Read(s);
    EXPECT_EQ(read.AquiferType(), atFractureSkin);
    EXPECT_EQ(read.WellPenetrating(), wpPartial);
    EXPECT_EQ(read.AquiferIsotropy(), aiAnisotropicVertical);
}

TEST_F(MethodParamTest, AssumptionOutOfRangeByteFailsTheLoad)
{
    // Every row spoils a single byte and leaves the others valid. The message must name the field
    // belonging to that byte, so the rows also pin down the order of the fields.
    struct Case {
        const char *bytes;
        const char *field;
    } cases[] = {
        {"0300010000", "aquifer extent"}, {"0002010000", "aquifer isotropy"}, {"0000060000", "aquifer type"},
        {"0000010200", "pumping rate"},   {"00000100ff", "well penetration"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        TMemoryStream s(fromHex(c.bytes));
        TMethAssumption a(Blank);
        // Written out instead of EXPECT_THROW because the text of the exception has to be examined
        // too. Reaching ADD_FAILURE means that the bad byte was accepted.
        try {
            a.Read(s);
            ADD_FAILURE() << "no error";
        } catch (const EReadError &e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.field))) << e.what();
        }
    }
    // The largest value of every enumeration is accepted.
    TMemoryStream s(fromHex("0201050102"));
    TMethAssumption a(Blank);
    EXPECT_NO_THROW(a.Read(s));
}

TEST_F(MethodParamTest, DimLessParamRecordAndAssign)
{
    const TDimLessParam cd(QStringLiteral("CD"), QStringLiteral("10 - 1e5"), 100);
    TMemoryStream s;
    // The record is name, description, value. Both texts carry a 4-byte character count, so the
    // total is 4 + 4 + 4 + 16 + 8 = 36 bytes, with 100.0 as a little-endian double at the end.
    cd.Write(s);
    // "CD", "10 - 1e5", 100.0
    EXPECT_EQ(s.Data(), fromHex("020000004300440008000000310030002000"
                                "2d002000310065003500"
                                "0000000000005940"));
    s.SetPosition(0);
    TDimLessParam read(Blank);
    read.Read(s);
    EXPECT_EQ(read.Name(), QStringLiteral("CD"));
    EXPECT_EQ(read.Description(), QStringLiteral("10 - 1e5"));
    EXPECT_EQ(read.Value(), 100);

    // Starts with a different name, description and value, so that equality afterwards can only
    // come from Assign.
    TDimLessParam copy(QStringLiteral("x"), QString(), 0);
    copy.Assign(&cd);
    copy.Assign(nullptr);
    EXPECT_EQ(copy.Name(), cd.Name());
    EXPECT_EQ(copy.Description(), cd.Description());
    EXPECT_EQ(copy.Value(), cd.Value());
}
