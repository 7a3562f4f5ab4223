// Type curves: defaults, drawing values, the record (current and 8-bit
// legacy form, range checks), the all-or-nothing edit through the dialog,
// the list's add operation, and the flow-regime slopes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "model/format_float.h"
#include "platform/cp1252.h"
#include "platform/exceptions.h"
#include "platform/numeric_guards.h"
#include "scripted_typecurve_dialog.h"
#include "solutions/flow_regimes.h"
#include "solutions/method_catalogue.h"
#include "solutions/solutions_init.h"
#include "solutions/typecurves.h"
#include "support/scripted_prompts.h"
#include "support/stream_records.h"

namespace {

// Shared set-up of the curve tests: InitSolutionUnits runs once, before the first of them, and the
// two helpers build curves to store, read and edit. The FlowRegimes tests use plain TEST and do
// without it.
class Typecurves : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitSolutionUnits(); }

    // Names and descriptions are decoded as UTF-8 because parameter names such as β lie outside
    // Latin-1. The list receives the new parameter as a unique_ptr, so the caller has nothing to
    // free.
    static void AddDimless(TTypecurve &c, const char *name, const char *description, double value)
    {
        c.DimLessParams.Add(
            std::make_unique<TDimLessParam>(QString::fromUtf8(name), QString::fromUtf8(description), value));
    }

    // A Hantush curve with everything away from its default.
    static std::unique_ptr<TTypecurve> HantushCurve()
    {
        // Hantush has index 1 in the pumping catalogue, so a read that fell back to index 0 would
        // give Theis and be noticed. The name carries an ä, which both the current strings and the
        // 8-bit ones of version 5 can hold.
        auto c = std::make_unique<TTypecurve>();
        c->Method = PumpingMethod(PumpingMethodIndex::Hantush);
        c->SetLineWidth(2);
        c->SetLineStyle(psDashDot);
        c->SetLabelHorzPos(250);
        c->SetLabelVertPos(vpBelow);
        c->SetColor(RGB(0x11, 0x22, 0x33));
        c->SetName(QStringLiteral("r/B = 0,5 ä"));
        c->Font.SetFontName(QStringLiteral("Tahoma"));
        c->Font.SetSize(10);
        c->Font.SetBold(true);
        AddDimless(*c, "β", "leakage", 0.5);
        return c;
    }
};

// The payload of a curve as the file holds it, written field by field.
QByteArray CurrentPayload(std::int32_t width, std::uint8_t style, double horz, std::uint8_t vert, std::int32_t color,
                          const QString &fontName, std::int32_t fontSize, bool bold, const QString &name,
                          std::int32_t index, const QString &pName, const QString &pDescription, double pValue)
{
    // Built from the stream primitives and not through TTypecurve::Write, so a field that changes
    // its order or width there no longer matches. The order here is therefore the file format:
    // change it only together with the format.
    TMemoryStream s;
    s.WriteInt32(width);
    s.WriteByte(style);
    s.WriteDouble(horz);
    s.WriteByte(vert);
    s.WriteInt32(color);
    WriteStreamString(s, fontName);
    s.WriteInt32(fontSize);
    // Four style flags of one byte each follow the font size; only the first, bold, varies between
    // callers.
    for (std::uint8_t flag : {std::uint8_t(bold ? 1 : 0), std::uint8_t(0), std::uint8_t(0), std::uint8_t(0)})
        s.WriteByte(flag);
    s.WriteInt32(0); // font colour
    WriteStreamString(s, name);
    s.WriteInt32(index);
    s.WriteByte(1); // owning list
    // One item follows: its class name comes first, then its own fields, since a list has to know
    // which class to create for an item.
    s.WriteInt32(1);
    WriteStreamString(s, QStringLiteral("TDimLessParam"));
    WriteStreamString(s, pName);
    WriteStreamString(s, pDescription);
    s.WriteDouble(pValue);
    return s.Data();
}

// The same content in the form of a file of major version 5: 8-bit strings,
// the short font record with its size in its old unit, short class names.
QByteArray Version5Payload(const QString &name, std::int32_t index)
{
    // Version 5 has two string forms. This one has a four-byte length and serves the curve's name
    // and the parameter's texts.
    auto ansi = [](TStream &s, const QString &text) {
        const QByteArray b = EncodeWindows1252(text);
        s.WriteInt32(static_cast<std::int32_t>(b.size()));
        s.WriteBuffer(b.constData(), b.size());
    };
    // The other form has a single length byte, which limits it to 255 bytes; the font name and the
    // class names use it. Mixing up the two would shift whatever follows by three bytes.
    auto shortString = [](TStream &s, const QString &text) {
        const QByteArray b = EncodeWindows1252(text);
        s.WriteByte(static_cast<std::uint8_t>(b.size()));
        s.WriteBuffer(b.constData(), b.size());
    };
    TMemoryStream s;
    s.WriteInt32(2);
    s.WriteByte(psDashDot);
    s.WriteDouble(250);
    s.WriteByte(vpBelow);
    s.WriteInt32(RGB(0x11, 0x22, 0x33));
    shortString(s, QStringLiteral("Tahoma"));
    s.WriteInt32(39); // 39 × 254 / 1000 = 9.9 → 10 points
    for (std::uint8_t flag : {1, 0, 0, 0})
        s.WriteByte(flag);
    s.WriteInt32(0);
    ansi(s, name);
    s.WriteInt32(index);
    s.WriteByte(1);
    s.WriteInt32(1);
    shortString(s, QStringLiteral("TDimLessParam"));
    ansi(s, QStringLiteral("r/B"));
    ansi(s, QStringLiteral("Sickerfaktor ä"));
    s.WriteDouble(0.5);
    return s.Data();
}

// Puts the class name in front of a payload. Object records, as recordOf and ReadStreamObject
// handle them, start with that name, while Read and Write of a curve deal with the payload alone.
QByteArray WithClassName(const char *className, const QByteArray &payload)
{
    TMemoryStream s;
    WriteStreamString(s, QString::fromUtf8(className));
    return s.Data() + payload;
}

TEST_F(Typecurves, NewCurvesTakeTheFirstMethodOfTheirCatalogue)
{
    const TTypecurve c;
    EXPECT_EQ(c.Method, PumpingMethod(PumpingMethodIndex::Theis));
    EXPECT_EQ(c.LineWidth(), 3);
    EXPECT_EQ(c.LineStyle(), psSolid);
    EXPECT_EQ(c.Color(), clBlack);
    EXPECT_EQ(c.LabelHorzPos(), 1000);
    EXPECT_EQ(c.LabelVertPos(), vpAbove);
    EXPECT_EQ(c.DimLessParams.Count(), 0);
    EXPECT_EQ(c.Font, TStreamFont());
    // W(1/4) = E1(0.25); eight Stehfest terms give three digits.
    EXPECT_NEAR(c.Drawdown(1), 1.0442826344437382, 1e-3);

    // The default method depends on the class: a slug curve takes index 0 of the slug catalogue,
    // not that of the pumping catalogue.
    const TSlugTypecurve slug;
    EXPECT_EQ(slug.Method, SlugMethod(SlugMethodIndex::CooperSlug));
}

// The value 0.924 differs clearly from the 1.044 that Theis gives at the same time, so the test
// fails if β = 0.5 does not reach the method.
TEST_F(Typecurves, DrawdownPassesTheParameterValuesAndIsZeroWithoutMethod)
{
    auto c = HantushCurve();
    // Hantush W(u = 0.25, r/B = 0.5) by quadrature: 0.924419.
    EXPECT_NEAR(c->Drawdown(1), 0.92441907122766586, 1e-3);
    c->Method = nullptr;
    EXPECT_EQ(c->Drawdown(1), 0);
}

TEST_F(Typecurves, RecordRoundTripsByteForByte)
{
    const auto c = HantushCurve();
    // Comparing with bytes laid out by hand catches an error that Write and Read make alike, which
    // a plain round trip would let pass.
    const QByteArray expected =
        CurrentPayload(2, psDashDot, 250, vpBelow, RGB(0x11, 0x22, 0x33), QStringLiteral("Tahoma"), 10, true,
                       QStringLiteral("r/B = 0,5 ä"), PumpingMethodIndex::Hantush, QStringLiteral("β"),
                       QStringLiteral("leakage"), 0.5);
    const QByteArray record = recordOf(*c);
    EXPECT_EQ(record, WithClassName("TTypecurve", expected));

    // Writing the curve again and comparing the bytes covers the stored fields in one step. A
    // field that Read drops or alters shows up as a difference, without a getter check for each.
    const auto back = readBack<TTypecurve>(record);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ClassName(), QStringLiteral("TTypecurve"));
    EXPECT_EQ(back->Method, c->Method);
    EXPECT_EQ(recordOf(*back), record);

    // A curve without method stores −1 and reads back without one.
    c->Method = nullptr;
    const auto none = readBack<TTypecurve>(recordOf(*c));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->Method, nullptr);
    EXPECT_EQ(none->Drawdown(1), 0);
}

// Index 0 of a slug curve is Cooper-Bredehoeft-Papadopulos, not Theis; the
// index is written against the slug catalogue.
TEST_F(Typecurves, SlugCurvesCountTheirIndexInTheSlugCatalogue)
{
    // First a full object record with a method other than the first, so that a lost index cannot
    // pass as the default.
    TSlugTypecurve c;
    c.Method = SlugMethod(SlugMethodIndex::HighK);
    auto back = readBack<TSlugTypecurve>(recordOf(c));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Method, SlugMethod(SlugMethodIndex::HighK));

    // Then one payload without a class name goes into both kinds of curve. The same index 0 must
    // become Cooper-Bredehoeft-Papadopulos in the slug curve and Theis in the pumping curve: the
    // bytes do not say which catalogue is meant, only the reading class does.
    TMemoryStream s;
    c.Method = SlugMethod(SlugMethodIndex::CooperSlug);
    c.Write(s);
    const QByteArray payload = s.Data();
    TMemoryStream in(payload);
    TSlugTypecurve read(Blank);
    read.Read(in);
    EXPECT_EQ(read.Method, SlugMethod(SlugMethodIndex::CooperSlug));
    TMemoryStream asPumping(payload);
    TTypecurve pumping(Blank);
    pumping.Read(asPumping);
    EXPECT_EQ(pumping.Method, PumpingMethod(PumpingMethodIndex::Theis));
}

// Files of major version 5 hold 8-bit strings and the short font record, for
// pumping and slug curves alike; read, the curve writes the current form.
TEST_F(Typecurves, Version5RecordsReadForBothKinds)
{
    for (const char *className : {"TTypecurve", "TSlugTypecurve"}) {
        SCOPED_TRACE(className);
        const bool slug = QString::fromUtf8(className) == QStringLiteral("TSlugTypecurve");
        // Slug curves use index 0 and pumping curves index 1, each looked up in its own catalogue
        // further down.
        const int index = slug ? SlugMethodIndex::CooperSlug : PumpingMethodIndex::Hantush;
        std::unique_ptr<TTypecurve> back;
        {
            // The version applies to the reads in this block only. The curve is declared outside
            // so that it outlives the guard, and the Write below runs after the guard has gone.
            TFileVersionGuard version(5, 0);
            TMemoryStream s;
            // The outer class name also has the short form of version 5, a length byte and then
            // the characters, so WithClassName cannot be used here.
            s.WriteByte(static_cast<std::uint8_t>(std::strlen(className)));
            s.WriteBuffer(className, static_cast<qint64>(std::strlen(className)));
            TMemoryStream in(s.Data() + Version5Payload(QStringLiteral("r/B = 0,5 ä"), index));
            std::unique_ptr<TObject> obj = ReadStreamObject(in, true);
            // Nothing may be left over: a wrong string or font form could still yield plausible
            // values but would end at another byte.
            EXPECT_EQ(in.BytesLeft(), 0);
            back.reset(dynamic_cast<TTypecurve *>(obj.release()));
        }
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->ClassName(), QString::fromUtf8(className));
        EXPECT_EQ(back->Method, slug ? SlugMethod(index) : PumpingMethod(index));
        EXPECT_EQ(back->Font.FontName(), QStringLiteral("Tahoma"));
        EXPECT_EQ(back->Font.Size(), 10);
        EXPECT_EQ(back->Name(), QStringLiteral("r/B = 0,5 ä"));
        TMemoryStream out;
        back->Write(out);
        EXPECT_EQ(out.Data(), CurrentPayload(2, psDashDot, 250, vpBelow, RGB(0x11, 0x22, 0x33),
                                             QStringLiteral("Tahoma"), 10, true, QStringLiteral("r/B = 0,5 ä"), index,
                                             QStringLiteral("r/B"), QStringLiteral("Sickerfaktor ä"), 0.5));
    }
}

// Each case damages one spot of a valid payload, so the exception can be put down to that spot. A
// method index beyond the catalogue raises EListError, the other faults EReadError.
TEST_F(Typecurves, BadStoredValuesEndTheRead)
{
    const QByteArray good = CurrentPayload(2, psDashDot, 250, vpBelow, 0, QStringLiteral("Tahoma"), 10, true,
                                           QStringLiteral("x"), 1, QStringLiteral("β"), QString(), 0.5);
    // Offsets: width 0..3, style 4, position 5..12, vertical position 13;
    // the index follows colour, font and name.
    const qsizetype indexAt = 4 + 1 + 8 + 1 + 4 + (4 + 2 * 6) + 4 + 4 + 4 + (4 + 2);
    // Works on a copy and replaces as many bytes as it inserts, so the fields behind the patch
    // keep their offsets. For the index, the sum above gives 18 bytes up to the colour, 16 for the
    // font name, 12 for font size, flags and font colour, and 6 for the one-letter name: offset
    // 52.
    auto patched = [&](qsizetype at, QByteArray bytes) {
        QByteArray b = good;
        b.replace(at, bytes.size(), bytes);
        return b;
    };
    auto int32 = [](std::int32_t v) { return QByteArray(reinterpret_cast<const char *>(&v), 4); };
    const struct {
        const char *What;
        QByteArray Bytes;
        bool ListError;
    } cases[] = {
        {"style 5", patched(4, QByteArray(1, 5)), false},
        {"style 255", patched(4, QByteArray(1, char(255))), false},
        {"vertical position 3", patched(13, QByteArray(1, 3)), false},
        {"index 13", patched(indexAt, int32(13)), true},
        {"short record", good.left(good.size() - 3), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        // A Blank curve has line width 0 and not the default 3, so a width of 0 after the
        // exception shows that the stored 2 was not taken. This matters most for the short record,
        // which breaks off inside the last parameter value, when the other fields have already
        // been read.
        TTypecurve curve(Blank);
        TMemoryStream s(c.Bytes);
        if (c.ListError)
            EXPECT_THROW(curve.Read(s), EListError);
        else
            EXPECT_THROW(curve.Read(s), EReadError);
        // Nothing of the failed read was taken.
        EXPECT_EQ(curve.LineWidth(), 0);
        EXPECT_EQ(curve.DimLessParams.Count(), 0);
    }
    // A negative index is no error: like the −1 that Write stores for a curve without method, −7
    // reads as no method.
    TTypecurve curve(Blank);
    TMemoryStream s(patched(indexAt, int32(-7)));
    curve.Read(s);
    EXPECT_EQ(curve.Method, nullptr);
}

// The list in the record names the class of its items, so a record can hold an object of a known
// class that does not belong there. Read has to refuse it, since the curve's parameters are later
// used as TDimLessParam.
TEST_F(Typecurves, ListItemsOtherThanDimensionlessParametersAreRefused)
{
    TMemoryStream s;
    const TTypecurve proto;
    proto.Write(s);
    // An empty list takes up the last five bytes of the payload, one for the owning flag and four
    // for the count 0. They are cut off, and the tail supplies the flag again, a count of 1 and
    // the foreign object.
    QByteArray bytes = s.Data();
    // Replace the empty list by one holding an assumption record.
    bytes.chop(5);
    TMemoryStream tail;
    tail.WriteByte(1);
    tail.WriteInt32(1);
    const TMethAssumption a;
    WriteStreamObject(&a, tail);
    TMemoryStream in(bytes + tail.Data());
    TTypecurve curve(Blank);
    EXPECT_THROW(curve.Read(in), EReadError);
}

TEST_F(Typecurves, EditFillsTheDialogFromTheCurve)
{
    auto c = HantushCurve();
    // The dialog registers itself on construction and deregisters on destruction, so it has to
    // exist before Edit is called and stay alive until Edit returns. The script presses Cancel at
    // once; the test only looks at the fields recorded on opening.
    ScriptedTypecurveDialog dialog([](TTypecurveDialogFields &, const TTypecurveApply &) { return false; });
    EXPECT_FALSE(c->Edit(nullptr));
    ASSERT_TRUE(dialog.Opened);
    const TTypecurveDialogFields &f = *dialog.Opened;
    ASSERT_EQ(f.Models.size(), PumpingMethodIndex::Count);
    EXPECT_EQ(f.Models[1].Method, c->Method);
    EXPECT_EQ(f.Models[4].Name, QStringLiteral("Papadopulos && Cooper"));
    EXPECT_EQ(f.ModelIndex, PumpingMethodIndex::Hantush);
    EXPECT_EQ(f.Color, c->Color());
    EXPECT_EQ(f.LineWidth, 2);
    EXPECT_EQ(f.Label, c->Name());
    // Numbers reach the dialog as text, with a decimal point: the position 250 as "250" and the
    // parameter 0.5 as "0.5".
    EXPECT_EQ(f.HorzPos, QStringLiteral("250"));
    EXPECT_EQ(f.VertPos, vpBelow);
    EXPECT_EQ(f.LineStyle, psDashDot);
    EXPECT_EQ(f.Font, c->Font);
    ASSERT_EQ(f.Params.size(), 1);
    EXPECT_EQ(f.Params[0].Name, QStringLiteral("β"));
    EXPECT_EQ(f.Params[0].Value, QStringLiteral("0.5"));
    EXPECT_FALSE(f.Params[0].Description.isEmpty());

    // The slug dialog offers only the first slug method.
    TSlugTypecurve slug;
    // The curve's own method, High-K, is not among the models offered. The dialog then opens on
    // index 0, the one entry there is, and not on High-K's index in the catalogue, which would lie
    // outside the list.
    slug.Method = SlugMethod(SlugMethodIndex::HighK);
    slug.Edit(nullptr);
    ASSERT_EQ(dialog.Opened->Models.size(), 1);
    EXPECT_EQ(dialog.Opened->Models[0].Method, SlugMethod(SlugMethodIndex::CooperSlug));
    EXPECT_EQ(dialog.Opened->ModelIndex, 0);
}

// A bad position is mended and not refused, so Edit returns true in each case. Text that gives no
// usable number, such as "abc" or "NAN", keeps the curve's 250, while 0 and -5 are numbers but not
// positive and give the default 1000. The 1000 for "1e3" is the parsed value itself.
TEST_F(Typecurves, LabelPositionTextBecomesAPositiveNumber)
{
    const struct {
        const char *Text;
        double Expected;
    } cases[] = {{"0", 1000}, {"-5", 1000}, {"abc", 250}, {"", 250}, {"12.5", 12.5}, {"1e3", 1000}, {"NAN", 250}};
    for (const auto &tc : cases) {
        SCOPED_TRACE(tc.Text);
        auto c = HantushCurve();
        ScriptedTypecurveDialog dialog([&](TTypecurveDialogFields &f, const TTypecurveApply &apply) {
            f.HorzPos = QString::fromUtf8(tc.Text);
            return apply(f);
        });
        EXPECT_TRUE(c->Edit(nullptr));
        EXPECT_EQ(c->LabelHorzPos(), tc.Expected);
    }
}

// OK with a bad cell shows the error, keeps the dialog open and changes
// nothing; after the cell is mended the whole edit is taken.
TEST_F(Typecurves, EditIsAppliedAllOrNothing)
{
    // Collects the error messages, so that the test can count them and read their text.
    ScriptedPrompts prompts;
    auto c = HantushCurve();
    int refreshed = 0;
    bool firstRefused = false;
    // The script tries three times in one session: "1,5x" is refused, "INF" is refused too, and
    // "0.25" is taken. That makes two messages and one refresh. The checks after the first refusal
    // run while the dialog is still open, because by the end of Edit a partial change would have
    // been overwritten.
    ScriptedTypecurveDialog dialog([&](TTypecurveDialogFields &f, const TTypecurveApply &apply) {
        // Choose Neuman, take its grid, break its fourth cell.
        f.ModelIndex = PumpingMethodIndex::Neuman;
        // The rows have to be rebuilt whenever the model index changes: the fields still hold the
        // single Hantush row, and row 3 exists only in Neuman's grid.
        f.Params = TypecurveParamRows(f.Models[f.ModelIndex].Method);
        f.Color = clRed;
        f.Label = QStringLiteral("new");
        f.Params[3].Value = QStringLiteral("1,5x");
        firstRefused = !apply(f);
        EXPECT_EQ(c->Color(), RGB(0x11, 0x22, 0x33));
        EXPECT_EQ(c->Method, PumpingMethod(PumpingMethodIndex::Hantush));
        EXPECT_EQ(c->DimLessParams.Count(), 1);
        EXPECT_EQ(refreshed, 0);
        f.Params[3].Value = QStringLiteral("INF");
        // Were "INF" accepted, the script would end here with one message, and the count of two
        // below would fail.
        if (apply(f))
            return true;
        f.Params[3].Value = QStringLiteral("0.25");
        return apply(f);
    });
    EXPECT_TRUE(c->Edit([&](TObject *sender) {
        EXPECT_EQ(sender, c.get());
        ++refreshed;
    }));
    EXPECT_TRUE(firstRefused);
    ASSERT_EQ(prompts.Messages.size(), 2u);
    EXPECT_TRUE(prompts.Messages[0].Text.contains(QStringLiteral("1,5x"))) << prompts.Messages[0].Text.toStdString();
    EXPECT_TRUE(prompts.Messages[0].Text.contains(QStringLiteral("ZD1")));
    EXPECT_EQ(prompts.Messages[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(c->Color(), clRed);
    EXPECT_EQ(c->Name(), QStringLiteral("new"));
    EXPECT_EQ(c->Method, PumpingMethod(PumpingMethodIndex::Neuman));
    // Neuman's seven parameters replace the single β and are not added to it. Only row 3 was
    // edited, so row 0 still has the catalogue's value.
    ASSERT_EQ(c->DimLessParams.Count(), 7);
    EXPECT_EQ(c->DimLessParams.ItemAs<TDimLessParam>(3)->Value(), 0.25);
    EXPECT_EQ(c->DimLessParams.ItemAs<TDimLessParam>(0)->Value(), 1e9);
    EXPECT_EQ(c->DimLessParams.ItemAs<TDimLessParam>(0)->Name(), QStringLiteral("γ"));
    // The copies are the curve's own.
    EXPECT_NE(c->DimLessParams.Items(0), PumpingMethod(PumpingMethodIndex::Neuman)->DimLessParams.Items(0));
}

// What decides whether a new curve stays is whether an apply succeeded, not how the dialog was
// closed: Cancel after Apply does not take the curve back.
TEST_F(Typecurves, AddTypecurveKeepsCurvesThatWereAppliedOrConfirmed)
{
    const struct {
        const char *What;
        bool Apply, Ok;
        bool Kept;
    } cases[] = {
        {"cancel", false, false, false},
        {"apply, then cancel", true, false, true},
        {"ok", false, true, true},
        {"apply, then ok", true, true, true},
    };
    for (const auto &tc : cases) {
        SCOPED_TRACE(tc.What);
        TTypecurveList list;
        int added = 0;
        TObject *reported = nullptr;
        // Both buttons go through the same apply, so "apply, then ok" calls it twice. That gives
        // two reports but one list entry, which is why the expected number of reports is the sum
        // of the two flags.
        ScriptedTypecurveDialog dialog([&](TTypecurveDialogFields &f, const TTypecurveApply &apply) {
            if (tc.Apply) {
                EXPECT_TRUE(apply(f));
            }
            return tc.Ok && apply(f);
        });
        TTypecurve *curve = list.AddTypecurve(false, [&](TObject *sender) {
            ++added;
            reported = sender;
        });
        // The returned pointer is null when nothing was kept; otherwise it points to the object in
        // the list, which was also the sender of the report.
        EXPECT_EQ(curve != nullptr, tc.Kept);
        EXPECT_EQ(list.Count(), tc.Kept ? 1 : 0);
        EXPECT_EQ(added, int(tc.Apply) + int(tc.Ok));
        if (curve) {
            EXPECT_EQ(list.Items(0), curve);
            EXPECT_EQ(reported, curve);
            EXPECT_EQ(curve->ClassName(), QStringLiteral("TTypecurve"));
        }
    }
    // A slug curve, and a change of a curve already in the list, which is
    // reported but not added twice.
    TTypecurveList list;
    // OK reports once while adding the curve, and TypecurveChanged reports again for a curve the
    // list already holds, hence two reports and still one entry.
    ScriptedTypecurveDialog dialog([](TTypecurveDialogFields &f, const TTypecurveApply &apply) { return apply(f); });
    int reports = 0;
    TTypecurve *slug = list.AddTypecurve(true, [&](TObject *) { ++reports; });
    ASSERT_NE(slug, nullptr);
    EXPECT_EQ(slug->ClassName(), QStringLiteral("TSlugTypecurve"));
    list.TypecurveChanged(slug);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(reports, 2);
}

TEST(FlowRegimes, SlopesOfTheRegimes)
{
    TFlowRegimes f;
    EXPECT_EQ(f.FlowRegime(), frNone);
    const struct {
        TFlowRegime Regime;
        double Slope;
    } table[] = {{frNone, NaN},   {frRadial, 0},      {frWellboreStorage, 1}, {frLinear, 0.5},
                 {frBilinear, 0.25}, {frSpherical, -0.5}, {frCustom, NaN}};
    for (const auto &row : table) {
        f.SetFlowRegime(row.Regime);
        // States is indexed by the regime's own value, so each entry has to sit at the place of
        // the regime it names; an entry out of order would hand out another regime's slope.
        EXPECT_EQ(f.States[row.Regime].Regime, row.Regime);
        // NaN is unequal even to itself, so it needs isnan. It stands for no slope: with frNone,
        // and with frCustom until a slope has been set.
        if (std::isnan(row.Slope)) {
            EXPECT_TRUE(std::isnan(f.Slope())) << int(row.Regime);
        } else {
            EXPECT_EQ(f.Slope(), row.Slope) << int(row.Regime);
        }
    }
}

TEST(FlowRegimes, OnlyTheCustomSlopeCanBeWritten)
{
    // Follows one object through the switches: 0.3 is ignored under frLinear, which keeps 0.5, and
    // stored under frCustom. It has to survive the change to frLinear and back, so the custom
    // slope lives in its own entry and not in a shared current value.
    TFlowRegimes f;
    f.SetFlowRegime(frLinear);
    f.SetSlope(0.3);
    EXPECT_EQ(f.Slope(), 0.5);
    f.SetFlowRegime(frCustom);
    f.SetSlope(0.3);
    EXPECT_EQ(f.Slope(), 0.3);
    f.SetFlowRegime(frLinear);
    EXPECT_EQ(f.Slope(), 0.5);
    f.SetFlowRegime(frCustom);
    EXPECT_EQ(f.Slope(), 0.3);
    // Reads the table directly, to show that neither call of SetSlope changed a fixed entry,
    // including those that were never selected.
    const double others[] = {f.States[frNone].Slope, f.States[frRadial].Slope, f.States[frWellboreStorage].Slope,
                             f.States[frLinear].Slope, f.States[frBilinear].Slope, f.States[frSpherical].Slope};
    EXPECT_TRUE(std::isnan(others[0]));
    EXPECT_EQ(others[1], 0);
    EXPECT_EQ(others[2], 1);
    EXPECT_EQ(others[3], 0.5);
    EXPECT_EQ(others[4], 0.25);
    EXPECT_EQ(others[5], -0.5);
}

} // namespace

// The storage ratio σ of the two fractured families is at least 1 (the
// matrix stores at least as much as the fissures; 1 is the least of the
// method catalogue's range): its row holds that range, written out here,
// and the dialog's Apply refuses σ = 0.5 naming it while it takes 1 and 1.5.
TEST_F(Typecurves, TheStorageRatioOfTheFracturedFamiliesIsAtLeastOne)
{
    for (const int index : {PumpingMethodIndex::DoublePorosity, PumpingMethodIndex::MoenchDoublePorosity}) {
        const TMethod *method = PumpingMethod(index);
        SCOPED_TRACE(method->Name().toStdString());
        const QList<TTypecurveParamRow> rows = TypecurveParamRows(method);
        // The row is looked up by name, because the two methods may hold σ at different places.
        // The value −1 means not found, and the assertion then stops the test before it can serve
        // as an index.
        qsizetype sigma = -1;
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows[i].Name == QStringLiteral("σ"))
                sigma = i;
        ASSERT_GE(sigma, 0);
        EXPECT_EQ(rows[sigma].Min, 1);
        EXPECT_TRUE(rows[sigma].MinIncluded);
        EXPECT_TRUE(std::isinf(rows[sigma].Max));

        // The samples lie on the limit, below it and above it; 1 has to pass because the minimum
        // is included.
        for (const auto &sample : {std::pair{"1", true}, std::pair{"0.5", false}, std::pair{"1.5", true}}) {
            // Named copies: clang 14 cannot capture a structured binding in
            // a lambda.
            const char *const text = sample.first;
            const bool taken = sample.second;
            SCOPED_TRACE(text);
            // A new collector and a new curve for each sample, so the message count starts at zero
            // and a refused sample is compared with an untouched Hantush curve.
            ScriptedPrompts prompts;
            auto c = HantushCurve();
            bool applied = false;
            ScriptedTypecurveDialog dialog([&](TTypecurveDialogFields &f, const TTypecurveApply &apply) {
                f.ModelIndex = index;
                f.Params = TypecurveParamRows(f.Models[f.ModelIndex].Method);
                // The index found above still fits, since these rows are built from the same
                // method.
                f.Params[sigma].Value = QString::fromLatin1(text);
                applied = apply(f);
                return applied;
            });
            c->Edit(nullptr);
            EXPECT_EQ(applied, taken);
            if (taken) {
                EXPECT_TRUE(prompts.Messages.empty());
                // Parameters are stored in the order of the rows, so the row's index also finds
                // the parameter in the curve.
                EXPECT_EQ(c->DimLessParams.ItemAs<TDimLessParam>(int(sigma))->Value(), QString::fromLatin1(text).toDouble());
            } else {
                ASSERT_EQ(prompts.Messages.size(), 1u);
                EXPECT_TRUE(prompts.Messages[0].Text.contains(QStringLiteral("σ")) &&
                            prompts.Messages[0].Text.contains(QStringLiteral("at least 1")))
                    << prompts.Messages[0].Text.toStdString();
                // The model was changed in the fields together with σ, so a refused value must
                // hold back the change of method as well.
                EXPECT_EQ(c->Method, PumpingMethod(PumpingMethodIndex::Hantush));
            }
        }
    }
}
