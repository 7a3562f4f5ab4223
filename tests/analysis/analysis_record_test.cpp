// The stored record of an analysis: byte-exact round trips for every method
// block, records of older versions written field by field, the series index
// of the data sets, the shared multi-layer prototype, and the checks of the
// method index and the chart layout size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "analysis/analysis_init.h"
#include "analysis/analysis_settings.h"
#include "fake_tests.h"
#include "shared_prototypes.h"
#include "model/model_init.h"
#include "model/well.h"
#include "platform/exceptions.h"
#include "solutions/hemker_solution.h"
#include "solutions/method.h"
#include "solutions/method_catalogue.h"
#include "solutions/multilayer_methods.h"
#include "solutions/fracture_methods.h"
#include "solutions/solutions_init.h"
#include "solutions/theis.h"
#include "solutions/typecurves.h"
#include "support/scripted_prompts.h"

namespace {

// Fixture with one fake pumping test, two wells and a series per well. Tests build an analysis in
// it with FilledAnalysis or AddAnalysis, turn it into a record with Bytes, and load that record
// into a blank analysis with Read. The analyses belong to the test object, whereas Read hands its
// result to the caller.
class AnalysisRecordTest : public ::testing::Test {
protected:
    // Runs once for the suite, before any PumpingMethod or SlugMethod lookup. The method objects
    // set up here are shared by all tests below, which is why TearDown has to restore them.
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }

    // Series are added in well order, so series[0] has index 0 and series[1] index 1 in the test's
    // list. The stored data set indices checked below rely on this order.
    void SetUp() override
    {
        for (int i = 0; i < 2; ++i) {
            wells[i].SetName(QStringLiteral("OW %1").arg(i + 1));
            series[i] = test.AddSeries(&wells[i], {{1, 0.1}, {10, 0.4}, {100, 0.8}});
        }
        test.SetUnit_T(Units::min);
    }

    // The prototypes are shared: what the analyses handed them goes back.
    void TearDown() override { RestoreSharedPrototypes(); }

    // An analysis of the pumping test with every field away from its default.
    TAnalysis *FilledAnalysis(int methodIndex)
    {
        // The method comes first, and the data sets come before the access to Param(0), which
        // needs a data set to exist. Values of single-method blocks, such as the Papadopulos ones,
        // are set whatever the method is, so a test can see that they stay out of records of other
        // methods.
        TAnalysis *a = AddAnalysis(test);
        a->ChangeMethod(PumpingMethod(methodIndex));
        a->SetName(QStringLiteral("Ström analysis"));
        a->SetStrUser(QStringLiteral("user"));
        a->SetMadeBy(QStringLiteral("author"));
        a->SetComment(QStringLiteral("comment\nline 2"));
        a->SetEnclosure(QStringLiteral("A-3"));
        a->SetLeftAxisText(QStringLiteral("s"));
        a->SetTopAxisText(QStringLiteral("t"));
        a->SetQAxisText(QStringLiteral("Q"));
        a->SetDate(45123);
        a->SetTimeRange(trBetween);
        a->SetTimeStart(2);
        a->SetTimeEnd(50);
        a->SetViewData(false);
        a->SetViewDataDerivation(true);
        a->SetMarkerSize(9);
        a->SetRecoveryOnly(true);
        a->SetBlockGeometry(bgSphere);
        a->SetFlowState(fsSteady);
        a->SetPapaCalculate(pcCalcSkin);
        a->SetPapaCDA(250);
        a->SetPapaSF(-1.5);
        a->SetPapaShowInReport(false);
        a->CommentFont().SetFontName(QStringLiteral("Liberation Serif"));
        a->CommentFont().SetSize(11);
        // The length must be given, because the first byte is zero and a plain C string would end
        // there: two escapes, the six letters of "layout" and one more escape make 9 bytes. The
        // letter l is no hex digit, so it ends the \x01 escape.
        const QByteArray layout("\x00\x01layout\xff", 9);
        a->ChartStream().WriteBuffer(layout.constData(), layout.size());
        a->SetSameDeriv(false);
        a->DerivSetting()->SetLSpacing(0.3);
        a->SetShowDefaultTypecurves(true);
        a->SetDimless(true);
        a->TypecurveList()->Add(std::make_unique<TTypecurve>())->SetName(QStringLiteral("curve"));
        a->SetViewDischarge(true);
        a->SetFillQ(true);
        a->SetFillQColor(0x00123456);
        a->SetLineWidth(2);
        a->SetDrawWaterlevelLine(false);
        a->SetDrawMeasuredData(true);
        a->BinkhorstSettings()->SetSlugVol(0.25);
        a->AddData(series[0]);
        a->AddData(series[1]);
        // Gives one parameter a value of its own, so the round trip also covers the parameters
        // inside a data set.
        a->Datalist(0)->Param(0)->SetValue(2.5e-3);
        return a;
    }

    // Sets no file version, so the record is written in whatever version is in force, which in
    // these tests is the program's own.
    static QByteArray Bytes(const TAnalysis &a)
    {
        TMemoryStream s;
        a.WriteData(s);
        return s.Data();
    }

    // A blank analysis read from bytes, with the version of the file given.
    static std::unique_ptr<TAnalysis> Read(const QByteArray &bytes, int major = ProgramVersionMajor,
                                           int minor = ProgramVersionMinor, qint64 *left = nullptr)
    {
        // The guard has to live until ReadData returns, since the reader decides by file version
        // which fields to expect. The analysis returned has no test attached: its data sets know
        // just their series index until the caller runs SetTest and InitWaterlevelData.
        TFileVersionGuard version(major, minor);
        auto a = std::make_unique<TAnalysis>(Blank);
        TMemoryStream s(bytes);
        a->ReadData(s);
        // Zero means that the reader took exactly the bytes of the record; a field skipped at the
        // end shows up as a positive rest.
        if (left)
            *left = s.BytesLeft();
        return a;
    }

    ScriptedPrompts prompts;
    FakePumptest test;
    TWell wells[2];
    // Not owned here: the list of the test holds the series, and a test that extracts one must
    // take over its ownership.
    TTimeWaterlevel *series[2] = {};
};

// Writes, reads and writes again, then compares the two records. Equal bytes alone would not
// reveal a field that is never written, so the getters are checked against the values of
// FilledAnalysis as well.
TEST_F(AnalysisRecordTest, RoundTripIsByteExactForEveryMethodBlock)
{
    for (int method : {PumpingMethodIndex::Theis, PumpingMethodIndex::Papadopulos,
                       PumpingMethodIndex::MoenchDoublePorosity, PumpingMethodIndex::Hemker}) {
        SCOPED_TRACE(method);
        TAnalysis *source = FilledAnalysis(method);
        const QByteArray bytes = Bytes(*source);

        // Starts at -1 so that a read that never sets it cannot pass for a complete one.
        qint64 left = -1;
        auto copy = Read(bytes, ProgramVersionMajor, ProgramVersionMinor, &left);
        EXPECT_EQ(left, 0);
        // Both calls must precede the second write. They turn the stored series indices back into
        // pointers, and the writer derives the index from the series again.
        copy->SetTest(&test);
        copy->InitWaterlevelData(test.WaterlevelList());
        EXPECT_EQ(Bytes(*copy), bytes);

        EXPECT_EQ(copy->Method(), PumpingMethod(method));
        EXPECT_EQ(copy->Name(), QStringLiteral("Ström analysis"));
        EXPECT_EQ(copy->Comment(), "comment\nline 2");
        EXPECT_EQ(copy->TimeRange(), trBetween);
        EXPECT_FALSE(copy->DrawWaterlevelLine());
        EXPECT_TRUE(copy->DrawDatapoints());
        EXPECT_TRUE(copy->DrawMeasuredData());
        EXPECT_EQ(copy->LineWidth(), 2);
        EXPECT_EQ(copy->ChartStream().Data(), QByteArray("\x00\x01layout\xff", 9));
        // After the load the chart stream stands behind its last byte, not at the start, so code
        // that wants to read the layout has to rewind it first.
        EXPECT_EQ(copy->ChartStream().Position(), 9);
        EXPECT_EQ(copy->CommentFont().FontName(), "Liberation Serif");
        EXPECT_FALSE(copy->SameDeriv());
        EXPECT_EQ(copy->TypecurveList()->Count(), 1);
        EXPECT_EQ(copy->FillQColor(), 0x00123456);
        EXPECT_DOUBLE_EQ(copy->BinkhorstSettings()->SlugVol(), 0.25);
        ASSERT_EQ(copy->Count(), 2);
        EXPECT_EQ(copy->Datalist(1)->Datalist(), series[1]);
        EXPECT_DOUBLE_EQ(copy->Datalist(0)->Param(0)->Value(), 2.5e-3);
        // The method blocks belong to their methods; others read the defaults.
        const bool papa = method == PumpingMethodIndex::Papadopulos;
        // The source had pcCalcSkin, -1.5 and false for all four methods. Getting pcWellboreOnly,
        // 5 and true back for the other three shows that their records carry no such block.
        EXPECT_EQ(copy->PapaCalculate(), papa ? pcCalcSkin : pcWellboreOnly);
        EXPECT_DOUBLE_EQ(copy->PapaSF(), papa ? -1.5 : 5);
        EXPECT_EQ(copy->PapaShowInReport(), !papa);
        if (method == PumpingMethodIndex::MoenchDoublePorosity) {
            EXPECT_EQ(copy->BlockGeometry(), bgSphere);
            EXPECT_EQ(copy->FlowState(), fsSteady);
        }
        // A multi-layer model may exist in the copy just for Hemker; for the other three methods
        // the pointer has to be null.
        EXPECT_EQ(copy->HSIfCreated() != nullptr, method == PumpingMethodIndex::Hemker);
    }
}

TEST_F(AnalysisRecordTest, DataSetsStoreTheIndexOfTheirSeries)
{
    // The analysis still points to both series, but the index is looked up in the test's list at
    // the time of writing. With series[1] taken out, its data set is stored as -1. The local owner
    // keeps the extracted series alive while the analysis refers to it.
    TAnalysis *a = FilledAnalysis(PumpingMethodIndex::Theis);
    // The second series has left the test's list.
    std::unique_ptr<TObject> gone(test.Levels->Extract(series[1]));
    auto copy = Read(Bytes(*a));
    EXPECT_EQ(copy->Datalist(0)->DataListIndex(), 0);
    EXPECT_EQ(copy->Datalist(1)->DataListIndex(), -1);

    // A slug test has a single series of its own and no list to index, so the record holds the
    // marker -2. On InitWaterlevelData the series then comes from the test, which is why a null
    // list is enough here and SetTest must come first.
    FakeSlugtest slug;
    TAnalysis *s = AddAnalysis(slug);
    s->AddData(slug.Series.get());
    ASSERT_EQ(s->Count(), 1);
    auto slugCopy = Read(Bytes(*s));
    EXPECT_EQ(slugCopy->Method(), SlugMethod(0));
    EXPECT_EQ(slugCopy->Datalist(0)->DataListIndex(), -2);
    slugCopy->SetTest(&slug);
    slugCopy->InitWaterlevelData(nullptr);
    EXPECT_EQ(slugCopy->Datalist(0)->Datalist(), slug.Series.get());
}

TEST_F(AnalysisRecordTest, MultiLayerReadLoadsItsModelIntoTheSharedPrototype)
{
    TAnalysis *a = AddAnalysis(test);
    // The model is changed while another method is still selected; switching to Hemker afterwards
    // must keep these values, as the record is expected to hold them.
    a->HS()->Transmissivity()[0] = 0.0123;
    a->HS()->UsedWells()->Add(std::make_unique<TWellPosition>(&wells[0], 3));
    a->ChangeMethod(PumpingMethod(PumpingMethodIndex::Hemker));
    const QByteArray bytes = Bytes(*a);

    auto *hemker = dynamic_cast<THemker *>(PumpingMethod(PumpingMethodIndex::Hemker));
    ASSERT_NE(hemker, nullptr);
    // Overwrites the shared prototype after the record was taken. If 0.0123 is found there later,
    // it can only have come from the read.
    hemker->ChangeModel([](THemkerSolution &hs) { hs.Transmissivity()[0] = 1; });
    auto copy = Read(bytes);
    hemker->ReadModel([](const THemkerSolution &hs) {
        EXPECT_DOUBLE_EQ(hs.Transmissivity()[0], 0.0123);
        return 0;
    });
    // The copy's own model must hold the values too, not just the prototype, including the used
    // well with its concept index 3.
    EXPECT_DOUBLE_EQ(copy->HS()->Transmissivity()[0], 0.0123);
    ASSERT_EQ(copy->HS()->UsedWells()->Count(), 1);
    EXPECT_EQ(copy->HS()->UsedWell(0)->ConceptIndex(), 3);
}

// ---------------------------------------------------------------------------
// Records of older versions, written field by field.

struct OldRecordOptions {
    // The defaults describe a valid record. Two tests pass such records to Read without a version,
    // so a record of 8.1 must stay readable as one of the current program version; if the format
    // grows, these defaults have to follow.
    int Major = 8, Minor = 1;
    bool Pumping = true;
    std::int32_t MethodIndex = 0;
    std::int32_t LayoutSize = 3; // bytes declared; three bytes follow in any case
    // Straight-line kind, written from 5.7 on; 0 stands for none.
    std::int32_t LegacyId = 0;
};

// Builds the record by hand instead of through WriteData, so old layouts stay pinned even when the
// writer changes. The order of the writes is the format: a field moved or left out shifts all that
// follow. Options are not checked, which lets tests produce broken records on purpose.
QByteArray OldRecord(const OldRecordOptions &o)
{
    TFileVersionGuard version(o.Major, o.Minor);
    const auto at = [&](int major, int minor) { return FileVersionAtLeast(major, minor); };
    TMemoryStream s;
    // Major version 5 stores text as a 32-bit byte count followed by the raw bytes; later ones use
    // the stream string format.
    const auto str = [&](const char *text) {
        if (o.Major == 5) {
            s.WriteInt32(static_cast<std::int32_t>(strlen(text)));
            s.WriteBuffer(text, static_cast<qint64>(strlen(text)));
        } else {
            WriteStreamString(s, QString::fromLatin1(text));
        }
    };
    str("old analysis");
    if (at(5, 4))
        str("user");
    str("author");
    str("comment");
    str("encl");
    if (at(5, 6)) {
        str("left");
        str("top");
        str("q");
    }
    s.WriteDouble(40000);           // date
    s.WriteByte(trAfter);           // time range
    s.WriteDouble(5);               // start
    s.WriteDouble(0);               // end
    // Writes true, false, true, false: data and data derivative are shown, the type curve and its
    // derivative are not. Alternating values expose a swap of neighbouring flags.
    for (int i = 0; i < 4; ++i)     // views
        s.WriteBool(i % 2 == 0);
    s.WriteInt32(5);                // marker size
    s.WriteBool(false);             // recovery only
    if (at(5, 7))
        s.WriteInt32(o.LegacyId);
    if (at(5, 1))
        s.WriteByte(o.Pumping ? 1 : 0);
    // An index into the pumping or the slug catalogue, depending on the byte before it. Records
    // before 5.1 lack that byte and count as pumping tests.
    s.WriteInt32(o.MethodIndex);
    // Blocks of single methods; only the low byte of each ordinal counts.
    if (o.Pumping && o.MethodIndex == PumpingMethodIndex::MoenchDoublePorosity) {
        s.WriteInt32(0x7700 | bgSphere);
        s.WriteInt32(0x7700 | fsSteady);
    }
    // Unlike the Moench block, which has no version condition, this one exists from 5.9 on.
    if (o.Pumping && o.MethodIndex == PumpingMethodIndex::Papadopulos && at(5, 9)) {
        s.WriteInt32(0x0100 | pcCalcWellbore);
        s.WriteDouble(7);
        s.WriteDouble(8);
        s.WriteBool(false);
    }
    // Assumption: extent, isotropy, type, pumping rate, penetration.
    for (std::uint8_t b : {0, 1, 2, 0, 1})
        s.WriteByte(b);
    if (o.Major == 5) {             // font: short-string name, size ×1000/254
        s.WriteByte(5);
        s.WriteBuffer("Arial", 5);
        s.WriteInt32(39);           // 39 × 254 / 1000 ≈ 10 points
    } else {
        WriteStreamString(s, QStringLiteral("Arial"));
        s.WriteInt32(10);
    }
    for (int i = 0; i < 4; ++i)
        s.WriteByte(0);
    s.WriteInt32(0);                // font colour
    // The declared size may differ from the three bytes that follow. A reader that trusts a larger
    // size swallows the fields behind the layout.
    s.WriteInt32(o.LayoutSize);
    s.WriteBuffer("abc", 3);
    if (at(5, 9)) {
        s.WriteBool(false);         // common derivative
        s.WriteDouble(0.4);         // derivative setting
        s.WriteInt32(0);
        s.WriteBool(true);          // default type curves
    }
    if (at(5, 1)) {
        s.WriteBool(true);          // dimensionless
        s.WriteByte(1);             // empty type-curve list
        s.WriteInt32(0);
    }
    if (at(5, 3)) {
        s.WriteBool(true);          // time-drawdown plot
        s.WriteBool(true);          // discharge view
        s.WriteBool(true);          // fill
        s.WriteInt32(0x0000FF00);   // fill colour
        s.WriteInt32(6);            // line width
        s.WriteBool(false);         // water-level line
        s.WriteBool(true);          // data points
        s.WriteBool(true);          // measured data
    }
    // Slug estimate: the first double, 1.5, comes back as SlugVol and the last, 0.7, as BX.
    if (at(7, 6)) {
        for (double v : {1.5, 2.0, 30.0, -0.1, 0.7})
            s.WriteDouble(v);
        for (int i = 0; i < 3; ++i)
            s.WriteBool(true);
    }
    // One data set with the class name of its major version, no parameters.
    s.WriteByte(1);
    s.WriteInt32(1);
    // Before version 8 the class name is a short string, one length byte (17) and then the
    // characters.
    if (o.Major < 8) {
        s.WriteByte(17);
        s.WriteBuffer("TAnalysisDatalist", 17);
    } else {
        WriteStreamString(s, QStringLiteral("TAnalysisDatalist"));
    }
    s.WriteInt32(1);                // series index
    // Two empty lists, each a leading byte 1 and a count of zero.
    for (int list = 0; list < 2; ++list) {
        s.WriteByte(1);
        s.WriteInt32(0);
    }
    // The data set has a derivative setting of its own, in the same form as the common one: a
    // double and a 32-bit integer.
    if (at(5, 9)) {
        s.WriteDouble(0.2);
        s.WriteInt32(0);
    }
    return s.Data();
}

TEST_F(AnalysisRecordTest, OldVersionsReadTheFieldsTheyHave)
{
    struct Case {
        int Major, Minor;
    };
    // The versions sit at the edges of the format: 5.0 has the fewest fields, 5.3 is the first
    // with the drawing fields, 7.5 the last without the slug estimate and 7.6 the first with it.
    for (const Case c : {Case{5, 0}, Case{5, 3}, Case{7, 5}, Case{7, 6}}) {
        SCOPED_TRACE(QStringLiteral("%1.%2").arg(c.Major).arg(c.Minor).toStdString());
        OldRecordOptions o;
        o.Major = c.Major;
        o.Minor = c.Minor;
        o.MethodIndex = PumpingMethodIndex::Neuman;
        qint64 left = -1;
        auto a = Read(OldRecord(o), c.Major, c.Minor, &left);
        EXPECT_EQ(left, 0);

        EXPECT_EQ(a->Name(), "old analysis");
        EXPECT_EQ(a->MadeBy(), "author");
        // The name of the user exists from 5.4 and the axis texts from 5.6. Testing for a major
        // version above 5 suffices because 5.0 and 5.3, the cases with major version 5, lie below
        // both. A case such as 5.5 would need a finer condition.
        EXPECT_EQ(a->StrUser(), c.Major > 5 ? "user" : "");
        EXPECT_EQ(a->LeftAxisText(), c.Major > 5 ? "left" : "");
        EXPECT_EQ(a->TimeRange(), trAfter);
        EXPECT_EQ(a->MarkerSize(), 5);
        EXPECT_TRUE(a->ViewData());
        EXPECT_FALSE(a->ViewTypecurve());
        EXPECT_TRUE(a->ViewDataDerivation());
        EXPECT_FALSE(a->ViewTypecurveDerivation());
        EXPECT_DOUBLE_EQ(a->TimeStart(), 5);
        EXPECT_DOUBLE_EQ(a->Date(), 40000);
        EXPECT_EQ(a->LegayMethodID(), 0);
        // Before 5.1 every analysis belongs to a pumping test.
        EXPECT_EQ(a->Method(), PumpingMethod(PumpingMethodIndex::Neuman));
        EXPECT_EQ(a->MethAssumption()->AquiferType(), atUnconfined);
        EXPECT_EQ(a->MethAssumption()->WellPenetrating(), wpPartial);
        EXPECT_EQ(a->CommentFont().FontName(), "Arial");
        // Version 5 stores 39, which is 39 × 254 / 1000 = 9.906 and must be rounded; cutting it
        // off would give 9. The 7.x records store 10 directly.
        EXPECT_EQ(a->CommentFont().Size(), 10);
        EXPECT_EQ(a->ChartStream().Data(), "abc");
        EXPECT_EQ(a->PapaCalculate(), pcWellboreOnly);
        EXPECT_DOUBLE_EQ(a->PapaCDA(), 100);
        // Derivative fields from 5.9 on.
        EXPECT_EQ(a->SameDeriv(), c.Major < 7);
        EXPECT_DOUBLE_EQ(a->DerivSetting()->LSpacing(), c.Major > 5 ? 0.4 : TDerivSetting().LSpacing());
        EXPECT_EQ(a->Dimless(), c.Minor >= 1 || c.Major > 5);
        // Drawing fields from 5.3 on; older files get line width 4.
        const bool has53 = c.Major > 5 || c.Minor >= 3;
        EXPECT_EQ(a->LineWidth(), has53 ? 6 : 4);
        EXPECT_EQ(a->TimeDrawdown(), has53);
        EXPECT_EQ(a->FillQColor(), has53 ? 0x0000FF00 : 0x00FF0000);
        // The record stores false and an older file falls back to true, so the result tells the
        // two apart. For the data points both are true.
        EXPECT_EQ(a->DrawWaterlevelLine(), !has53);
        EXPECT_TRUE(a->DrawDatapoints());
        EXPECT_EQ(a->DrawMeasuredData(), has53);
        // The slug estimate from 7.6 on.
        ASSERT_NE(a->BinkhorstSettings(), nullptr);
        if (c.Major == 7 && c.Minor == 6) {
            EXPECT_DOUBLE_EQ(a->BinkhorstSettings()->SlugVol(), 1.5);
            EXPECT_DOUBLE_EQ(a->BinkhorstSettings()->BX(), 0.7);
        } else {
            // NaN marks an estimate that has no value; the settings object itself exists for all
            // versions.
            EXPECT_TRUE(std::isnan(a->BinkhorstSettings()->SlugVol()));
        }
        ASSERT_EQ(a->Count(), 1);
        EXPECT_EQ(a->Datalist(0)->DataListIndex(), 1);
        EXPECT_EQ(a->OldParamsList()->Count(), 0);
        EXPECT_NE(a->FlowRegimes(), nullptr);
    }
}

TEST_F(AnalysisRecordTest, MethodBlocksFollowTheirMethodAndVersion)
{
    struct Case {
        int Major, Minor;
    };
    // 5.8 and 5.9 lie on either side of the version that introduced the Papadopulos block. For 5.8
    // the reader must not expect it, or it would take the assumption bytes for it and the rest
    // would not come out at 0.
    for (const Case c : {Case{5, 0}, Case{5, 8}, Case{5, 9}, Case{8, 1}}) {
        SCOPED_TRACE(QStringLiteral("%1.%2").arg(c.Major).arg(c.Minor).toStdString());
        OldRecordOptions o;
        o.Major = c.Major;
        o.Minor = c.Minor;
        o.MethodIndex = PumpingMethodIndex::MoenchDoublePorosity;
        qint64 left = -1;
        auto moench = Read(OldRecord(o), c.Major, c.Minor, &left);
        EXPECT_EQ(left, 0);
        EXPECT_EQ(moench->BlockGeometry(), bgSphere);
        EXPECT_EQ(moench->FlowState(), fsSteady);
        // Reading also passes the geometry on to the shared method object, one of the changes that
        // TearDown has to undo.
        EXPECT_EQ(dynamic_cast<TMoenchDoublePorosity *>(moench->Method())->BlockGeometry(), bgSphere);

        o.MethodIndex = PumpingMethodIndex::Papadopulos;
        auto papa = Read(OldRecord(o), c.Major, c.Minor, &left);
        EXPECT_EQ(left, 0);
        const bool has59 = c.Major > 5 || c.Minor >= 9;
        EXPECT_EQ(papa->PapaCalculate(), has59 ? pcCalcWellbore : pcWellboreOnly);
        EXPECT_DOUBLE_EQ(papa->PapaCDA(), has59 ? 7 : 100);
        EXPECT_DOUBLE_EQ(papa->PapaSF(), has59 ? 8 : 5);
        EXPECT_EQ(papa->PapaShowInReport(), !has59);
    }
}

TEST_F(AnalysisRecordTest, StraightLineKindAndSlugCatalogueAreRead)
{
    OldRecordOptions o;
    // With this flag off, the same kind of index must be looked up in the slug catalogue instead
    // of the pumping one.
    o.Pumping = false;
    o.MethodIndex = SlugMethodIndex::BouwerRice;
    o.LegacyId = LegacyMethod::CooperJacob2;
    auto a = Read(OldRecord(o));
    EXPECT_EQ(a->Method(), SlugMethod(SlugMethodIndex::BouwerRice));
    EXPECT_EQ(a->LegayMethodID(), LegacyMethod::CooperJacob2);
}

TEST_F(AnalysisRecordTest, BadIndicesAndSizesFailTheLoadWithAMessage)
{
    struct Case {
        const char *What;
        bool Pumping;
        std::int32_t MethodIndex, LayoutSize, LegacyId;
        const char *Message;
    };
    // Each case breaks one field and leaves the others valid, so the message can be tied to it.
    // Count is the first index past the end: 13 for the pumping methods, whose valid range is 0 to
    // 12, and 5 for the slug methods. 1 << 30 is 1073741824, far more than the record holds.
    const Case cases[] = {
        {"negative method", true, -1, 3, 0, "method -1 is not in the pumping-test method list (0 to 12)"},
        {"method past the list", true, PumpingMethodIndex::Count, 3, 0, "method 13 is not in the pumping-test"},
        {"slug method past the list", false, SlugMethodIndex::Count, 3, 0, "method 5 is not in the slug-test"},
        {"negative layout", true, 0, -1, 0, "chart layout of -1 bytes"},
        {"layout past the end", true, 0, 1 << 30, 0, "chart layout of 1073741824 bytes does not fit"},
        {"unknown straight line", true, 0, 3, 649, "straight-line analysis 649 is unknown"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        OldRecordOptions o;
        o.Pumping = c.Pumping;
        o.MethodIndex = c.MethodIndex;
        o.LayoutSize = c.LayoutSize;
        o.LegacyId = c.LegacyId;
        try {
            Read(OldRecord(o));
            ADD_FAILURE() << "the read did not fail";
        } catch (const EReadError &e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.Message))) << e.what();
            // The name is the first field of the record, so it is already known when a later field
            // fails and can open the message.
            EXPECT_TRUE(e.Message().startsWith(QLatin1String("Analysis \"old analysis\""))) << e.what();
        }
    }
    // A layout that takes exactly the rest of the stream is fine as far as
    // its size goes; the read then runs short of the fields after it.
    OldRecordOptions o;
    const QByteArray whole = OldRecord(o);
    // Everything from the first layout byte to the end: a record of 300 bytes with "abc" at offset
    // 180 would give 120. The size field has a fixed width, so the second record is as long as the
    // first and the number still fits.
    o.LayoutSize = static_cast<std::int32_t>(whole.size() - whole.indexOf("abc"));
    try {
        Read(OldRecord(o));
        ADD_FAILURE() << "the read did not fail";
    } catch (const EReadError &e) {
        EXPECT_FALSE(e.Message().contains(QLatin1String("chart layout"))) << e.what();
    }
}

TEST_F(AnalysisRecordTest, MethodOutsideTheCatalogueIsNotWritten)
{
    TAnalysis *a = AddAnalysis(test);
    // A method object of a known class that is in neither catalogue. The record stores a method by
    // its index, and this one has none, so writing has to throw.
    const auto stray = std::make_unique<TTheis>(QStringLiteral("stray"));
    a->SetMethod(stray.get());
    TMemoryStream s;
    EXPECT_THROW(a->WriteData(s), EWriteError);
    // The analysis lives on in the test while stray is destroyed at the end of this scope, so a
    // catalogue method must replace the pointer first.
    a->SetMethod(PumpingMethod(0));
}

TEST_F(AnalysisRecordTest, CopyKeepsOwnTypeCurvesOutOfTheTarget)
{
    TAnalysis *source = FilledAnalysis(PumpingMethodIndex::Theis);
    TAnalysis *target = AddAnalysis(test);
    // Two curves in the target against one in the source: a result of 3 would mean that Assign
    // appends, and 1 shows that it replaces the list.
    target->TypecurveList()->Add(std::make_unique<TTypecurve>());
    target->TypecurveList()->Add(std::make_unique<TTypecurve>());
    target->Assign(source);
    EXPECT_EQ(target->TypecurveList()->Count(), 1);
    // Both analyses belong to the same test, so their series indices agree and the records can be
    // compared byte by byte.
    EXPECT_EQ(Bytes(*target), Bytes(*source));
}

} // namespace
