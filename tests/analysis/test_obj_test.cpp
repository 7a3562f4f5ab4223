// The test base: defaults, unit conversion, the barometric and trend
// correction flows with scripted answers, report titles, ownership, copies of
// analyses and the common test record with its version gates.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "analysis/analysis_init.h"
#include "analysis/curve_caches.h"
#include "fake_tests.h"
#include "model/data_correction.h"
#include "model/model_init.h"
#include "model/preferences.h"
#include "platform/exceptions.h"
#include "solutions/method_param.h"
#include "solutions/solutions_init.h"
#include "support/scripted_prompts.h"

namespace {

// Each test builds a small test object in memory, drives one operation and compares the resulting
// state, with no window or file involved. Dialog answers come from a prompts object that lives in
// the test body; it is not passed to the test object, so it has to exist before the call that
// asks. Handlers fill the edit structures as a user would, and recorded prompts show which
// questions were asked. The record tests write to memory streams and read back, partly from bytes
// laid out by hand under a version guard. That guard sets the file version for writer and reader
// alike, so it must be alive during both steps.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// One metre in feet: 1 / 0.3048 exactly by the definition of the foot.
constexpr double FeetPerMetre = 1.0 / 0.3048;

// Scripted prompts that also answer the data dialogs of series and trend.
class DialogPrompts : public ScriptedPrompts {
public:
    // An empty handler counts as Cancel, so a test that sets none gets a dialog that returns
    // false.
    std::function<bool(TSeriesDataEdit &)> OnSeriesData;
    std::function<bool(TTrendEdit &)> OnTrend;
    // Kinds of the series dialogs in the order they were opened; the barometric tests tell from
    // the count whether a second one followed.
    std::vector<TSeriesDataDialog> SeriesDialogs;

    bool EditSeriesData(TSeriesDataEdit &edit) override
    {
        // Recorded before the handler runs, so that a cancelled dialog is counted too.
        SeriesDialogs.push_back(edit.Dialog);
        return OnSeriesData ? OnSeriesData(edit) : false;
    }
    bool EditTrend(TTrendEdit &edit) override { return OnTrend ? OnTrend(edit) : false; }
};

class TestBase : public ::testing::Test {
protected:
    // Runs once per suite, not per test. BarometricFlow inherits it and is a suite of its own, so
    // the three registrations run twice in one process and must bear repetition.
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }
};

TEST_F(TestBase, NewTestTakesTheSettingsUnitsAndEmptyDefaults)
{
    // The unit settings are global variables. They are saved here and put back right after
    // construction so that later tests see the usual units.
    const TConvType savedLength = UnitLength, savedTime = UnitTime;
    UnitLength = Units::ft;
    UnitTime = Units::min;
    FakePumptest test;
    // Restoring before the checks also proves that the test took its own copy: Unit_L() still has
    // to be feet although the setting has changed back.
    UnitLength = savedLength;
    UnitTime = savedTime;

    EXPECT_EQ(test.Unit_L(), Units::ft);
    EXPECT_EQ(test.Unit_T(), Units::min);
    EXPECT_EQ(test.Unit_Dis(), UnitFlow);
    EXPECT_EQ(test.Unit_Tra(), UnitTrans);
    EXPECT_EQ(test.Unit_P(), UnitPressure);
    EXPECT_EQ(test.Unit_LMap(), UnitMap);
    // An unknown number is NaN and not zero. It needs isnan, since NaN compares unequal even to
    // itself.
    EXPECT_TRUE(std::isnan(test.Thickness()));
    EXPECT_TRUE(std::isnan(test.ThicknessInMeter()));
    EXPECT_TRUE(std::isnan(test.BE()));
    EXPECT_EQ(test.AquiferType(), atUnkown);
    EXPECT_TRUE(test.ShowInMap());
    EXPECT_EQ(test.AnalysisList()->Count(), 0);
    EXPECT_EQ(test.GlobalCorrections()->Count(), 0);
    EXPECT_EQ(test.ActivAnalysis(), nullptr);
    EXPECT_TRUE(test.WLReportTitle().isEmpty());
    TWell well;
    EXPECT_FALSE(test.WellIsUsed(&well));

    // The plain base can be created, but the operations that depend on the kind of test throw
    // instead of returning a default.
    TTest base;
    EXPECT_EQ(base.GroupID(), -1);
    EXPECT_THROW(base.GetWellType(&well), Exception);
    TVec out;
    EXPECT_THROW(base.CalcDrawdowns(nullptr, nullptr, TMRVObjectlist(), TVec(), out, nullptr, nullptr), Exception);
}

TEST_F(TestBase, ConvertLengthScalesLevelsAndThicknessOnly)
{
    FakePumptest test;
    test.SetThickness(10);
    // X of a BE point is a pressure and Y a water level, so one point shows which axis a
    // conversion touches.
    test.BEObject()->AddDatapoint(1013, 2.5);
    test.ConvertLength(Units::ft);
    EXPECT_EQ(test.Unit_L(), Units::ft);
    // 10 m become about 32.808 ft. The factor holds because the new test starts in metres.
    EXPECT_NEAR(test.Thickness(), 10 * FeetPerMetre, 1e-12);
    // The value in metres is derived from the stored thickness and the current unit, so it stays
    // 10 when both change together.
    EXPECT_NEAR(test.ThicknessInMeter(), 10, 1e-12);
    EXPECT_NEAR(test.BEObject()->Point(0)->Y(), 2.5 * FeetPerMetre, 1e-12);
    EXPECT_DOUBLE_EQ(test.BEObject()->Point(0)->X(), 1013);

    // An unknown thickness must stay unknown: NaN times any factor is NaN.
    FakePumptest noThickness;
    noThickness.ConvertLength(Units::cm);
    EXPECT_TRUE(std::isnan(noThickness.Thickness()));
}

TEST_F(TestBase, ConvertPressureScalesPressuresOnly)
{
    FakePumptest test;
    test.SetUnit_P(Units::mbar);
    test.BEObject()->AddDatapoint(1013, 2.5);
    test.ConvertPressure(Units::Pa);
    EXPECT_EQ(test.Unit_P(), Units::Pa);
    // 1 mbar is 100 Pa, so 1013 becomes 101300 while the level 2.5 keeps its value.
    EXPECT_NEAR(test.BEObject()->Point(0)->X(), 101300, 1e-9);
    EXPECT_DOUBLE_EQ(test.BEObject()->Point(0)->Y(), 2.5);
}

TEST_F(TestBase, ConvertTimeConvertsGlobalCorrectionsInTheOldUnit)
{
    FakePumptest test;
    test.SetUnit_T(Units::min);
    auto *correction = test.GlobalCorrections()->Add(std::make_unique<TTrendCorrection>());
    // Binding gives the correction the units of the test; without it the coefficient below would
    // have no time unit to be converted from.
    test.BindCorrection(correction);
    correction->SetA(0.6); // 0.6 m per minute
    // The coefficient is a rate, so it is divided by 60: 0.6 m per minute is 0.01 m per second.
    // The correction must be converted while it still counts in minutes; with the new unit set
    // first, the factor would be 1 and the rate would stay 0.6.
    test.ConvertTime(Units::s);
    EXPECT_EQ(test.Unit_T(), Units::s);
    EXPECT_NEAR(correction->A(), 0.01, 1e-15);
    EXPECT_EQ(correction->Unit_T(), Units::s);
}

// --- Barometric correction and the BE question chain -----------------------

struct BEFlowCase {
    const char *name;
    // NaN stands for an unknown BE and is what starts the questions; a known value such as 0.3
    // skips them.
    double initialBE;
    bool editorOK;
    // Answers in the order asked. No to the first question ends the chain; after Yes, the second
    // answer chooses between typing the value (Yes) and the calculation tool (No).
    std::vector<int> messageAnswers;
    // Texts for the input box in order; nullopt is a cancelled box, which differs from an empty
    // text.
    std::vector<std::optional<QString>> inputAnswers;
    double dialogBE; // what the calculation tool returns, NaN when it is cancelled
    // Expectations.
    int messages;
    // Times the input box is shown, refused entries included.
    int inputs;
    bool calculationTool;
    // NaN when the flow is expected to leave BE unknown.
    double finalBE;
    int corrections;
};

// Found by GoogleTest through the namespace of the argument; a failure then names the case instead
// of dumping the bytes of the structure.
void PrintTo(const BEFlowCase &c, std::ostream *os) { *os << c.name; }

class BarometricFlow : public TestBase, public ::testing::WithParamInterface<BEFlowCase> {};

TEST_P(BarometricFlow, AsksAsScripted)
{
    const BEFlowCase &c = GetParam();
    FakePumptest test;
    test.SetBE(c.initialBE);
    DialogPrompts prompts;
    prompts.MessageAnswers.assign(c.messageAnswers.begin(), c.messageAnswers.end());
    prompts.InputAnswers.assign(c.inputAnswers.begin(), c.inputAnswers.end());
    // One handler serves both series dialogs and tells them apart by their kind: first the
    // pressure data, then possibly the calculation tool.
    prompts.OnSeriesData = [&](TSeriesDataEdit &edit) {
        if (edit.Dialog == TSeriesDataDialog::AtmosphericPressure) {
            // The columns are filled even when the case cancels, so EditorCancelledKeepsNothing
            // shows that entered data is dropped.
            edit.ColumnX = QStringList{"0", "10"};
            edit.ColumnY = QStringList{"1013", "1010"};
            return c.editorOK;
        }
        edit.BE = c.dialogBE;
        // The tool may confirm a value outside the bounds, such as 1.5; refusing it is left to the
        // flow under test.
        return !std::isnan(c.dialogBE);
    };

    // The result follows the pressure editor alone. In InputCancelled the BE stays unknown, yet
    // the call returns true and the correction is kept.
    EXPECT_EQ(test.AddBarometricCorrection(), c.editorOK);
    // Refusals count as messages besides the two questions. With the inputs 1.5, 0.05 and 0.5
    // there are two questions and two refusals, so 4 messages and 3 input boxes.
    EXPECT_EQ(static_cast<int>(prompts.Messages.size()), c.messages);
    EXPECT_EQ(prompts.InputPrompts.size(), c.inputs);
    for (const QString &prompt : prompts.InputPrompts)
        EXPECT_EQ(prompt, "BE (between 0.10 and 0.90):");
    // The pressure editor is the first series dialog, so a second entry can be the calculation
    // tool.
    const bool toolOpened = prompts.SeriesDialogs.size() > 1;
    EXPECT_EQ(toolOpened, c.calculationTool);
    // EXPECT_DOUBLE_EQ fails for NaN even against NaN, hence the separate branch.
    if (std::isnan(c.finalBE))
        EXPECT_TRUE(std::isnan(test.BE()));
    else
        EXPECT_DOUBLE_EQ(test.BE(), c.finalBE);
    EXPECT_EQ(test.GlobalCorrections()->Count(), c.corrections);
    if (c.corrections) {
        TBarometricCorrection *baro = test.BarometricCorrection();
        ASSERT_NE(baro, nullptr);
        EXPECT_EQ(baro->Unit_P(), test.Unit_P());
        // A BE set later must reach the correction already in the list, which shows that the two
        // stay linked after the flow has ended.
        test.SetBE(0.42);
        EXPECT_DOUBLE_EQ(baro->BE(), 0.42);
    }
}

// The last argument turns the case name into the test name, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BarometricFlow,
    ::testing::Values(
        BEFlowCase{"BEKnownAsksNothing", 0.3, true, {}, {}, NaN, 0, 0, false, 0.3, 1},
        BEFlowCase{"EditorCancelledKeepsNothing", NaN, false, {}, {}, NaN, 0, 0, false, NaN, 0},
        BEFlowCase{"NoToTheFirstQuestion", NaN, true, {mrNo}, {}, NaN, 1, 0, false, NaN, 1},
        // A text that is no number is refused with a message too.
        BEFlowCase{"TypedAfterAnInvalidText", NaN, true, {mrYes, mrYes}, {"abc", "0.35"}, NaN, 3, 2, false, 0.35, 1},
        // The bounds of the prompt are the rule of BE: a number outside
        // them is refused with a message, and the box asks again.
        BEFlowCase{"OutsideTheBoundsIsRefusedAndAskedAgain", NaN, true, {mrYes, mrYes}, {"1.5", "0.05", "0.5"}, NaN, 4, 3,
                   false, 0.5, 1},
        BEFlowCase{"CalculatedOutsideTheBoundsIsRefused", NaN, true, {mrYes, mrNo}, {}, 1.5, 3, 0, true, NaN, 1},
        BEFlowCase{"InputCancelled", NaN, true, {mrYes, mrYes}, {std::nullopt}, NaN, 2, 1, false, NaN, 1},
        BEFlowCase{"CalculationTool", NaN, true, {mrYes, mrNo}, {}, 0.25, 2, 0, true, 0.25, 1}),
    [](const ::testing::TestParamInfo<BEFlowCase> &info) { return info.param.name; });

TEST_F(TestBase, ExistingBarometricCorrectionStaysWhenTheEditorIsCancelled)
{
    FakePumptest test;
    test.SetBE(0.5);
    // Added straight to the list without binding, so that the unit check at the end proves that
    // the editing call did it.
    auto *existing = test.GlobalCorrections()->Add(std::make_unique<TBarometricCorrection>());
    DialogPrompts prompts;
    // No handler is set, so the editor is cancelled. That must not delete a correction that was
    // there before the call.
    EXPECT_FALSE(test.AddBarometricCorrection());
    ASSERT_EQ(test.GlobalCorrections()->Count(), 1);
    EXPECT_EQ(test.BarometricCorrection(), existing);
    // The editor ran with the correction bound to the test.
    EXPECT_EQ(existing->Unit_T(), test.Unit_T());
}

// --- Trend correction --------------------------------------------------------

TEST_F(TestBase, TrendCorrectionIsKeptOnlyWithTrendData)
{
    FakePumptest test;
    TVXObjectList wells(true);
    for (const char *name : {"PW 1", "OW 2"}) {
        auto *well = wells.Add(std::make_unique<TWell>());
        well->SetName(QString::fromLatin1(name));
    }
    test.SetWellList(&wells);
    DialogPrompts prompts;
    QStringList offered;
    QStringList times, levels;
    // The lists are captured by reference: filling times and levels later changes what the same
    // handler enters at the next call.
    prompts.OnTrend = [&](TTrendEdit &edit) {
        offered = edit.WellNames;
        edit.ColumnX = times;
        edit.ColumnY = levels;
        return true;
    };

    // OK without trend data: nothing is added.
    EXPECT_TRUE(test.AddTrendCorrection());
    // The call returned true because the dialog was confirmed; success does not mean that a
    // correction exists.
    EXPECT_EQ(test.GlobalCorrections()->Count(), 0);
    EXPECT_EQ(offered, (QStringList{"PW 1", "OW 2"}));

    // OK with data: added and bound to the test.
    times = {"0", "10", "20"};
    levels = {"1.0", "1.1", "1.2"};
    EXPECT_TRUE(test.AddTrendCorrection());
    ASSERT_EQ(test.GlobalCorrections()->Count(), 1);
    TTrendCorrection *trend = test.TrendCorrection();
    // The levels rise by 0.1 for each 10 units of time, a slope of 0.01.
    EXPECT_NEAR(trend->A(), 0.01, 1e-12);
    EXPECT_EQ(trend->Unit_L(), test.Unit_L());

    // Cancel keeps the existing one.
    prompts.OnTrend = [](TTrendEdit &) { return false; };
    EXPECT_FALSE(test.AddTrendCorrection());
    EXPECT_EQ(test.TrendCorrection(), trend);

    // Its data emptied: the existing correction is removed.
    prompts.OnTrend = [](TTrendEdit &edit) {
        // Confirming with empty columns is the way to delete a trend, unlike Cancel, which changes
        // nothing.
        edit.ColumnX.clear();
        edit.ColumnY.clear();
        return true;
    };
    EXPECT_TRUE(test.AddTrendCorrection());
    EXPECT_EQ(test.GlobalCorrections()->Count(), 0);
}

// --- Report titles -----------------------------------------------------------

TEST_F(TestBase, ReportTitlesAreStoredAsTypedOnlyWhenConfirmed)
{
    FakePumptest test;
    ScriptedPrompts prompts;
    // One answer for each edit call: a text, Cancel, and a confirmed empty text. Cancel keeps the
    // old title while the empty text clears it.
    prompts.InputAnswers = {QString("Well field A"), std::nullopt, QString()};
    EXPECT_TRUE(test.EditWLReportTitle());
    EXPECT_EQ(test.WLReportTitle(), "Well field A");
    EXPECT_FALSE(test.EditWLReportTitle());
    EXPECT_EQ(test.CustomWLReportTitle(), "Well field A");
    // A title has to be present first, or the empty answer below would prove nothing.
    test.SetCustomAnalysisReportTitle("old");
    EXPECT_TRUE(test.EditAnalysisReportTitle());
    EXPECT_TRUE(test.CustomAnalysisReportTitle().isEmpty());
}

// --- Ownership ---------------------------------------------------------------

TEST_F(TestBase, ContainsObjectByIdentity)
{
    FakePumptest test, other;
    TAnalysis *analysis = AddAnalysis(test);
    auto *correction = test.GlobalCorrections()->Add(std::make_unique<TDataCorrection>());
    // Same type as the correction in the list but never added, so a comparison by type or content
    // would wrongly find it.
    const TDataCorrection stranger;
    // The test counts as containing itself. Parts of another test do not count, even when they are
    // as empty as its own.
    const struct {
        const TObject *object;
        bool contained;
    } cases[] = {
        {nullptr, false},          {&test, true},       {test.AnalysisList(), true}, {analysis, true},
        {test.BEObject(), true},   {test.GlobalCorrections(), true}, {correction, true},
        {&stranger, false},        {&other, false},     {other.BEObject(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(test.ContainsObject(c.object), c.contained);
}

TEST_F(TestBase, RemovedActiveAnalysisIsNoLongerActive)
{
    FakePumptest test;
    TAnalysis *analysis = AddAnalysis(test);
    test.SetActivAnalysis(analysis);
    test.AnalysisList()->Remove(analysis);
    // Without this reset the test would go on pointing at an analysis that is no longer in its
    // list.
    EXPECT_EQ(test.ActivAnalysis(), nullptr);
}

// --- Copies of analyses ------------------------------------------------------

TEST_F(TestBase, DuplicateAnalysisCopiesTheActiveOne)
{
    FakePumptest test;
    // Without an active analysis there is no source: the result is null and the list stays empty.
    EXPECT_EQ(test.DuplicateAnalysis(), nullptr);
    EXPECT_EQ(test.AnalysisList()->Count(), 0);

    TWell well;
    TTimeWaterlevel *series = test.AddSeries(&well, {{1, 0.1}, {10, 0.5}, {100, 0.9}});
    TAnalysis *source = AddAnalysis(test);
    source->SetName("Theis OW 1");
    ASSERT_TRUE(source->AddData(series));
    // Set by hand so that a copy with freshly initialised parameters would fail the comparison
    // below.
    source->Datalist(0)->Param(0)->SetValue(2.5e-3);
    test.SetActivAnalysis(source);

    TAnalysis *copy = test.DuplicateAnalysis();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_EQ(test.AnalysisList()->Count(), 2);
    EXPECT_EQ(test.ActivAnalysis(), copy);
    EXPECT_EQ(copy->Name(), "Theis OW 1 - Copy");
    EXPECT_EQ(copy->Test(), &test);
    ASSERT_EQ(copy->Count(), 1);
    // The copy refers to the same measured series; what is duplicated is the analysis with its
    // parameters, not the data.
    EXPECT_EQ(copy->Datalist(0)->Datalist(), series);
    EXPECT_DOUBLE_EQ(copy->Datalist(0)->Param(0)->Value(), 2.5e-3);
    // The three rows of the series are there at once, without a refresh by the caller.
    EXPECT_EQ(copy->Datalist(0)->Mtx().rows(), 3);
    // The copy owns its own parameters.
    copy->Datalist(0)->Param(0)->SetValue(1e-4);
    EXPECT_DOUBLE_EQ(source->Datalist(0)->Param(0)->Value(), 2.5e-3);
}

// --- The test record ---------------------------------------------------------

TEST_F(TestBase, RecordRoundTripsAndBindsTheReader)
{
    FakePumptest test;
    test.SetName("Pumping test 1");
    test.SetStrUser("user text");
    test.SetPerformedBy("Field crew");
    test.SetCustomAnalysisReportTitle("Analysis title");
    test.SetCustomWLReportTitle("Level title");
    test.SetThickness(12.5);
    test.SetDate(45000.5);
    test.SetUnit_L(Units::ft);
    test.SetUnit_LMap(Units::m);
    test.SetUnit_T(Units::min);
    test.SetUnit_Dis(Units::l_s);
    test.SetUnit_Tra(Units::m2_d);
    test.SetUnit_P(Units::mbar);
    test.SetAquiferType(atLeaky);
    test.SetShowInMap(false);
    test.BEObject()->AddDatapoint(1013, 3.2);
    test.SetBE(0.4);
    test.GlobalCorrections()->Add(std::make_unique<TBarometricCorrection>());
    test.GlobalCorrections()->Add(std::make_unique<TDataCorrection>());
    AddAnalysis(test)->SetName("first");

    TMemoryStream out;
    test.Write(out);
    const QByteArray bytes = out.Data();

    TTest read(Blank);
    TMemoryStream in(bytes);
    read.Read(in);
    // Nothing may be left over: a field written but not read would show up here, or shift the
    // values after it.
    EXPECT_EQ(in.BytesLeft(), 0);
    EXPECT_EQ(read.Name(), "Pumping test 1");
    EXPECT_EQ(read.StrUser(), "user text");
    EXPECT_EQ(read.PerformedBy(), "Field crew");
    EXPECT_EQ(read.CustomAnalysisReportTitle(), "Analysis title");
    EXPECT_EQ(read.CustomWLReportTitle(), "Level title");
    EXPECT_DOUBLE_EQ(read.Thickness(), 12.5);
    EXPECT_DOUBLE_EQ(read.Date(), 45000.5);
    EXPECT_EQ(read.Unit_L(), Units::ft);
    EXPECT_EQ(read.Unit_T(), Units::min);
    EXPECT_EQ(read.Unit_Dis(), Units::l_s);
    EXPECT_EQ(read.Unit_Tra(), Units::m2_d);
    EXPECT_EQ(read.Unit_P(), Units::mbar);
    EXPECT_EQ(read.AquiferType(), atLeaky);
    EXPECT_FALSE(read.ShowInMap());
    EXPECT_DOUBLE_EQ(read.BE(), 0.4);
    ASSERT_EQ(read.BEObject()->Count(), 1);
    // The curve caches must exist after reading, although the reader was built with Blank.
    ASSERT_NE(read.BufferDimless(), nullptr);
    ASSERT_NE(read.Bufferlist(), nullptr);

    ASSERT_EQ(read.GlobalCorrections()->Count(), 2);
    TBarometricCorrection *baro = read.BarometricCorrection();
    ASSERT_NE(baro, nullptr);
    EXPECT_DOUBLE_EQ(baro->BE(), 0.4);
    EXPECT_EQ(baro->Unit_P(), Units::mbar);
    // The list keeps its order, so index 1 is the plain correction. It reports the unit of the
    // test that read it.
    EXPECT_EQ(read.GlobalCorrections()->ItemAs<TDataCorrection>(1)->Unit_L(), Units::ft);
    // Changing the unit on the reader shows that the corrections are bound to it and do not just
    // hold a value from the stream.
    read.SetUnit_L(Units::cm);
    EXPECT_EQ(read.GlobalCorrections()->ItemAs<TDataCorrection>(1)->Unit_L(), Units::cm);
    // The length unit is part of the record, so it has to be feet again before the bytes are
    // compared below.
    read.SetUnit_L(Units::ft);

    ASSERT_EQ(read.AnalysisList()->Count(), 1);
    EXPECT_EQ(read.Analysis(0)->Test(), &read);

    // What was read writes the same bytes again.
    TMemoryStream again;
    read.Write(again);
    EXPECT_EQ(again.Data(), bytes);
}

// A test record of an older version, written field by field: strings in the
// 8-bit form for major version 5, empty BE series and lists.
QByteArray OldRecord(int major, int minor)
{
    // Sets the version that the gates below and WriteStreamString see, until this function
    // returns.
    TFileVersionGuard version(major, minor);
    TMemoryStream s;
    auto str = [&](const QString &text) {
        if (major == 5) {
            const QByteArray latin = text.toLatin1();
            // The length counts bytes and comes before the text, with no terminator after it.
            s.WriteInt32(latin.size());
            s.WriteBuffer(latin.constData(), latin.size());
        } else {
            WriteStreamString(s, text);
        }
    };
    auto unit = [&](TConvType u) {
        // A unit is stored as two texts, its family and then its own description, so a reader can
        // reject a unit of the wrong family.
        str(ConvFamilyToDescription(ConvTypeToFamily(u)));
        str(ConvTypeToDescription(u));
    };
    str("Old test");
    if (FileVersionAtLeast(5, 4))
        str("user");
    str("crew");
    if (FileVersionAtLeast(6, 0)) {
        str("A title");
        str("WL title");
    }
    s.WriteDouble(20);
    s.WriteDouble(36000);
    // The order is fixed: length, map length, time, discharge, transmissivity, pressure. The
    // damaged record test walks the same order to find its offset.
    for (TConvType u : {Units::m, Units::m, Units::s, Units::m3_s, Units::m2_s, Units::Pa})
        unit(u);
    s.WriteByte(atConfined);
    s.WriteByte(1);
    // BE series: BE, name, [user text], well index, empty point list.
    s.WriteDouble(0.2);
    str("");
    if (FileVersionAtLeast(5, 4))
        str("");
    s.WriteInt32(-1);
    s.WriteByte(1);
    s.WriteInt32(0);
    // Global corrections and analyses: empty lists.
    for (int list = 0; list < 2; ++list) {
        s.WriteByte(1);
        s.WriteInt32(0);
    }
    return s.Data();
}

TEST_F(TestBase, VersionGatesOfTheRecord)
{
    // The cases sit on both sides of each gate: 5.3 and 5.4 for the user text, 5.9 and 6.0 for the
    // titles. A field the version lacks must read as empty.
    const struct {
        int major, minor;
        const char *user;
        const char *analysisTitle;
        const char *wlTitle;
    } cases[] = {
        {5, 3, "", "", ""},
        {5, 4, "user", "", ""},
        {5, 9, "user", "", ""},
        {6, 0, "user", "A title", "WL title"},
        {8, 1, "user", "A title", "WL title"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.major << "." << c.minor);
        const QByteArray bytes = OldRecord(c.major, c.minor);
        // The guard inside OldRecord ended on return, so the reader needs its own with the same
        // version, or it would expect other fields.
        TFileVersionGuard version(c.major, c.minor);
        TTest read(Blank);
        TMemoryStream in(bytes);
        read.Read(in);
        // A gate that differs between writer and reader would leave bytes over or run past the
        // end.
        EXPECT_EQ(in.BytesLeft(), 0);
        EXPECT_EQ(read.Name(), "Old test");
        EXPECT_EQ(read.StrUser(), c.user);
        EXPECT_EQ(read.PerformedBy(), "crew");
        EXPECT_EQ(read.CustomAnalysisReportTitle(), c.analysisTitle);
        EXPECT_EQ(read.CustomWLReportTitle(), c.wlTitle);
        EXPECT_DOUBLE_EQ(read.Thickness(), 20);
        EXPECT_EQ(read.AquiferType(), atConfined);
        EXPECT_DOUBLE_EQ(read.BE(), 0.2);
    }
}

TEST_F(TestBase, DamagedRecordsFailWithAReadError)
{
    const QByteArray good = OldRecord(8, 1);
    // Cut anywhere: the stream error passes to the caller.
    for (qsizetype cut : {qsizetype(0), qsizetype(10), good.size() / 2, good.size() - 1}) {
        TTest read(Blank);
        TMemoryStream in(good.left(cut));
        EXPECT_THROW(read.Read(in), EStreamError) << cut;
    }

    // A transmissivity unit where the length unit belongs, and an aquifer
    // type beyond the enumeration.
    FakePumptest test;
    TMemoryStream out;
    test.Write(out);
    QByteArray bytes = out.Data();
    TMemoryStream header;
    // Rebuilds the start of the record to learn its length: the name, four empty texts and two
    // doubles. The values of the doubles do not matter, since each takes 8 bytes.
    WriteProjectString(header, test.Name());
    for (int i = 0; i < 4; ++i)
        WriteProjectString(header, QString());
    header.WriteDouble(NaN);
    header.WriteDouble(0);
    const qsizetype unitAt = header.Data().size();
    TMemoryStream wrongUnit;
    WriteUnitToStream(wrongUnit, Units::m2_s);
    TMemoryStream rightUnit;
    WriteUnitToStream(rightUnit, test.Unit_L());
    QByteArray badUnit = bytes;
    // The right unit is cut out at its own length and the wrong one put in whole, so later fields
    // stay aligned even if the sizes differ. The failure then comes from the family and not from
    // shifted bytes.
    badUnit.replace(unitAt, rightUnit.Data().size(), wrongUnit.Data());
    {
        TTest read(Blank);
        TMemoryStream in(badUnit);
        EXPECT_THROW(read.Read(in), EReadError);
    }

    // The aquifer type follows the six units. Their texts vary in length, so each is written to a
    // stream of its own and its size added.
    qsizetype aquiferAt = unitAt;
    for (TConvType u : {test.Unit_L(), test.Unit_LMap(), test.Unit_T(), test.Unit_Dis(), test.Unit_Tra(),
                        test.Unit_P()}) {
        TMemoryStream one;
        WriteUnitToStream(one, u);
        aquiferAt += one.Data().size();
    }
    // Taken from the undamaged bytes, so the wrong unit above plays no part in this failure.
    QByteArray badAquifer = bytes;
    // The type is a single byte, so overwriting it shifts nothing.
    badAquifer[aquiferAt] = char(6);
    TTest read(Blank);
    TMemoryStream in(badAquifer);
    EXPECT_THROW(read.Read(in), EReadError);
}

} // namespace
