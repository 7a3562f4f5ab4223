/*
 * Checks the project and test page at two levels: the free functions that change units and convert
 * texts, and the widget that ties them to the model. The unit tests call ChangeTestUnit on a
 * project directly and compare the stored numbers with the returned flags. The page tests first
 * build a page on the fixture's project, then attach signal spies, so that filling the page is not
 * counted as an edit. Edits are made by key presses or, where a setter stays silent, by emitting
 * the widget's signal by hand.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <cmath>

#include "analysis/lugeon_test.h"
#include "analysis/pumptest.h"
#include "app/startup.h"
#include "controls/vx_buttoned_edit.h"
#include "datapages/project_test_page.h"
#include "datapages/test_page_logic.h"
#include "model/project.h"
#include "model/well.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

constexpr double Foot = 0.3048; // metres, by definition

class TestPage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }

    // A pumping test in metres with one well at known values.
    TempSettings Settings;
    ScriptedPrompts Prompts;
    TProject Project{true};
    // Well and Test are references into Project, so they must stay declared after it. Test is
    // bound once and keeps naming the pumping test even when another test becomes active.
    TWell &Well = *Project.Well(0);
    TTest &Test = *Project.ActiveTest();

    void SetUp() override
    {
        Test.SetUnit_L(Units::m);
        Test.SetUnit_LMap(Units::m);
        Well.SetX(1000);
        Well.SetY(2000);
        Well.SetAltitude(120);
        Well.SetBenchmarkAlt(121);
        Well.SetScreenRadius(0.1);
        Well.SetScreenLength(8);
        Test.SetThickness(10);
    }
};

} // namespace

TEST_F(TestPage, MapUnitChangeRescalesWellsOrKeepsThem)
{
    // Unchecked: the wells are rescaled by the size of a foot in metres, so
    // the shown numbers stay.
    TUnitChange change = ChangeTestUnit(Project, Test, TUnitCombo::LengthMap, Units::ft, false);
    EXPECT_TRUE(change.RebuildWells);
    EXPECT_EQ(Test.Unit_LMap(), Units::ft);
    // The stored 1000 m becomes 304.8 m, which reads as 1000 again once shown in feet.
    EXPECT_DOUBLE_EQ(Well.X(), 1000 * Foot);
    EXPECT_DOUBLE_EQ(Well.Y(), 2000 * Foot);
    EXPECT_DOUBLE_EQ(Well.Altitude(), 120 * Foot);
    EXPECT_DOUBLE_EQ(Well.BenchmarkAlt(), 121 * Foot);
    // The screen radius and the thickness follow the length unit, not the map unit, so they stay
    // put here.
    EXPECT_DOUBLE_EQ(Well.ScreenRadius(), 0.1);
    EXPECT_DOUBLE_EQ(Test.Thickness(), 10);

    // Checked: the wells keep their metres.
    change = ChangeTestUnit(Project, Test, TUnitCombo::LengthMap, Units::m, true);
    EXPECT_EQ(Test.Unit_LMap(), Units::m);
    EXPECT_DOUBLE_EQ(Well.X(), 1000 * Foot);
}

TEST_F(TestPage, LengthUnitChangeConvertsTheTestOrRescalesTheWells)
{
    // Checked converts the test's own value: 10 m becomes about 32.81 ft. The well is stored in
    // metres, so its screen length of 8 needs no change.
    TUnitChange change = ChangeTestUnit(Project, Test, TUnitCombo::Length, Units::ft, true);
    EXPECT_TRUE(change.ThicknessShown);
    EXPECT_TRUE(change.RebuildWells);
    EXPECT_EQ(Test.Unit_L(), Units::ft);
    EXPECT_NEAR(Test.Thickness(), 10 / Foot, 1e-12);
    EXPECT_DOUBLE_EQ(Well.ScreenLength(), 8);

    // Starts from the feet set above. Unchecked keeps the thickness number at 32.81, now meaning
    // centimetres, and rescales the well by the new unit over the old one: 8 * 0.01 / 0.3048 is
    // about 0.262 m.
    change = ChangeTestUnit(Project, Test, TUnitCombo::Length, Units::cm, false);
    EXPECT_FALSE(change.ThicknessShown);
    EXPECT_EQ(Test.Unit_L(), Units::cm);
    EXPECT_NEAR(Test.Thickness(), 10 / Foot, 1e-12);
    // One centimetre in feet.
    EXPECT_NEAR(Well.ScreenLength(), 8 * 0.01 / Foot, 1e-12);
    EXPECT_NEAR(Well.ScreenRadius(), 0.1 * 0.01 / Foot, 1e-14);
    // Coordinates belong to the map unit, so a change of the length unit must leave them alone.
    EXPECT_DOUBLE_EQ(Well.X(), 1000);
}

TEST_F(TestPage, OtherUnitsConvertOrRelabelAndForeignUnitsChangeNothing)
{
    struct Case {
        TUnitCombo Combo;
        TConvType Unit;
        bool Convert;
        TConvType (TTest::*Get)() const;
        TConvType Expected;
    };
    // The rows run in order on one test and build on each other. A unit of the wrong dimension,
    // such as metres for time, must leave what the row before it set, here seconds.
    const Case cases[] = {
        {TUnitCombo::Time, Units::h, false, &TTest::Unit_T, Units::h},
        {TUnitCombo::Time, Units::s, true, &TTest::Unit_T, Units::s},
        {TUnitCombo::Time, Units::m, true, &TTest::Unit_T, Units::s},
        {TUnitCombo::Pressure, Units::bar, true, &TTest::Unit_P, Units::bar},
        {TUnitCombo::Trans, Units::ft2_d, false, &TTest::Unit_Tra, Units::ft2_d},
        {TUnitCombo::Discharge, Units::l_s, true, &TTest::Unit_Dis, Units::l_s},
        {TUnitCombo::Discharge, Units::bar, true, &TTest::Unit_Dis, Units::l_s},
    };
    for (const Case &c : cases) {
        const TUnitChange change = ChangeTestUnit(Project, Test, c.Combo, c.Unit, c.Convert);
        EXPECT_FALSE(change.RebuildWells);
        // The parentheses around Test.*c.Get are required, since a call binds tighter than the
        // member pointer operator.
        EXPECT_EQ((Test.*c.Get)(), c.Expected) << ConvTypeToDescription(c.Unit).toStdString();
    }
}

TEST(TestPageTexts, ValuesShowAndReadBackAsTheyAre)
{
    EXPECT_EQ(ThicknessText(std::nan("")), "");
    EXPECT_EQ(ThicknessText(0), "");
    EXPECT_EQ(ThicknessText(-2), "");
    EXPECT_EQ(ThicknessText(12.5), "12.5");
    EXPECT_EQ(BEText(std::nan("")), "");
    EXPECT_EQ(BEText(0.123456789), "0.123456789");
    // An empty text means a missing value and gives NaN, while an unreadable one returns the
    // fallback passed as second argument.
    EXPECT_TRUE(std::isnan(ReadNumericEdit("", 3)));
    EXPECT_EQ(ReadNumericEdit("4.5", 3), 4.5);
    EXPECT_EQ(ReadNumericEdit("abc", 3), 3);

    // 45000.75 is 15 March 2023, 18:00; the days and the time go apart and
    // back together, also before the day zero.
    EXPECT_EQ(DateOfDateTime(45000.75), QDate(2023, 3, 15));
    EXPECT_EQ(TimeOfDateTime(45000.75), QTime(18, 0));
    EXPECT_DOUBLE_EQ(DateTimeOf(QDate(2023, 3, 15), QTime(18, 0)), 45000.75);
    // Before day zero the fraction still counts forward from midnight: -1.25 is day -1 plus a
    // quarter of a day, so 29 December at 6:00. Rounding down to -2 would give 28 December at
    // 18:00.
    EXPECT_EQ(DateOfDateTime(-1.25), QDate(1899, 12, 29));
    EXPECT_EQ(TimeOfDateTime(-1.25), QTime(6, 0));
    EXPECT_DOUBLE_EQ(DateTimeOf(QDate(1899, 12, 29), QTime(6, 0)), -1.25);
}

TEST_F(TestPage, ShowingATestWritesNothingBack)
{
    TProjectTestPage page;
    page.SetProject(&Project);
    QSignalSpy changed(&page, &TProjectTestPage::Changed);
    // These values would not survive a write-back: -1 shows as an empty text, which reads back as
    // NaN, and the date is split over two widgets.
    Test.SetThickness(-1);
    Test.SetBE(0.4567891);
    Test.SetDate(45000.75);
    page.SetProjectControls();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(Test.Thickness(), -1);
    EXPECT_DOUBLE_EQ(Test.BE(), 0.4567891);
    EXPECT_DOUBLE_EQ(Test.Date(), 45000.75);
    EXPECT_EQ(page.EditPTThickness->text(), "");
    EXPECT_EQ(page.EditBtnBE->text(), "0.4567891");
    EXPECT_EQ(page.DateTimePT->date(), QDate(2023, 3, 15));
    EXPECT_EQ(page.TimePicker->time(), QTime(18, 0));
    EXPECT_EQ(page.ComboBoxLengthMap->currentText(), "m");
}

TEST_F(TestPage, TheUsersEditsWriteIntoTheModel)
{
    TProjectTestPage page;
    page.SetProject(&Project);
    page.SetProjectControls();
    QSignalSpy changed(&page, &TProjectTestPage::Changed);
    QSignalSpy named(&page, &TProjectTestPage::TestNameChanged);
    QSignalSpy wells(&page, &TProjectTestPage::WellsChanged);

    QTest::keyClicks(page.EditProjectClient, "Water works");
    EXPECT_EQ(Project.Client(), "Water works");
    // Filled edits show their texts from the start.
    EXPECT_EQ(page.EditPTName->cursorPosition(), 0);
    // The cursor stands at 0 after filling, so without this step the X would land in front of the
    // name.
    page.EditPTName->end(false);
    QTest::keyClicks(page.EditPTName, "X");
    EXPECT_TRUE(Test.Name().endsWith("X"));
    EXPECT_GE(named.count(), 1);

    // A text that is no number stores nothing; clearing stores NaN, a
    // number is stored as it is typed.
    page.EditPTThickness->clear();
    const int before = changed.count();
    QTest::keyClicks(page.EditPTThickness, "a");
    // Clearing from code emits no textEdited, so the model still holds 10 although the edit was
    // emptied. The Backspace below is a user's edit and does store the missing value.
    EXPECT_EQ(Test.Thickness(), 10);
    EXPECT_EQ(changed.count(), before);
    QTest::keyClick(page.EditPTThickness, Qt::Key_Backspace);
    EXPECT_TRUE(std::isnan(Test.Thickness()));
    QTest::keyClicks(page.EditPTThickness, "7");
    EXPECT_EQ(Test.Thickness(), 7);

    // A value whose use overflows is refused like a text: leaving the edit
    // says so, naming the field, and the value from before the typing is
    // stored and shown again.
    page.EditPTThickness->setText("1e300");
    // setText does not emit textEdited either, so the signal is sent by hand to stand for typing.
    emit page.EditPTThickness->textEdited("1e300");
    EXPECT_EQ(Test.Thickness(), 7);
    emit page.EditPTThickness->editingFinished();
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_TRUE(Prompts.Messages[0].Text.startsWith("Thickness")) << Prompts.Messages[0].Text.toStdString();
    EXPECT_TRUE(Prompts.Messages[0].Text.contains("1e300"));
    // The value returns to 10, not to the 7 stored on the way, because the edit was not left in
    // between.
    EXPECT_EQ(Test.Thickness(), 10);
    EXPECT_EQ(page.EditPTThickness->text(), "10");

    // Changing the time keeps the date.
    page.DateTimePT->setDate(QDate(2024, 1, 2));
    page.TimePicker->setTime(QTime(6, 0));
    EXPECT_DOUBLE_EQ(Test.Date(), DateTimeOf(QDate(2024, 1, 2), QTime(6, 0)));

    // The site-plan unit chosen unchecked keeps the numbers of the wells.
    page.CBoxConvertUnits->setChecked(false);
    const int ft = page.ComboBoxLengthMap->findText("ft");
    page.ComboBoxLengthMap->setCurrentIndex(ft);
    // Setting the index from code does not emit activated, which only a user's choice does.
    emit page.ComboBoxLengthMap->activated(ft);
    EXPECT_EQ(Test.Unit_LMap(), Units::ft);
    EXPECT_DOUBLE_EQ(Well.X(), 1000 * Foot);
    EXPECT_GE(wells.count(), 1);

    // Choosing an aquifer type stores its index.
    emit page.CBoxAquiferType->activated(3);
    // Index 3 must match atLeaky, so the order of the combo box entries and that of the enum
    // depend on each other.
    EXPECT_EQ(Test.AquiferType(), atLeaky);
}

TEST_F(TestPage, LayoutFollowsTheTestKind)
{
    TProjectTestPage page;
    page.SetProject(&Project);
    page.resize(1089, 700);
    page.show();
    // isVisible is true only when the parents are shown too, so the page must be on screen before
    // the checks.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QSignalSpy shown(&page, &TProjectTestPage::TestShown);

    page.SetProjectControls();
    EXPECT_TRUE(page.ComboBoxTime->isVisible());
    EXPECT_TRUE(page.GBoxAquifer->isVisible());
    EXPECT_TRUE(page.ComboBoxTrans->isVisible());
    EXPECT_FALSE(page.ComboBoxConduc->isVisible());
    EXPECT_FALSE(page.GBoxLithology->isVisible());
    EXPECT_FALSE(page.ComboBoxVolume->isVisible());

    TLugeonTest *lugeon = Project.CreateLugeonTest();
    lugeon->SetLithology("Sandstone");
    lugeon->SetFluxMeasurement(fmVolume);
    // The page reads the active test, so the switch has to come before ShowTestProperties.
    Project.SetActiveTest(lugeon);
    page.ShowTestProperties();
    EXPECT_FALSE(page.ComboBoxTime->isVisible());
    EXPECT_FALSE(page.GBoxAquifer->isVisible());
    EXPECT_FALSE(page.ComboBoxTrans->isVisible());
    EXPECT_TRUE(page.ComboBoxConduc->isVisible());
    EXPECT_TRUE(page.ComboBoxConduc2->isVisible());
    EXPECT_TRUE(page.ComboBoxVolume->isVisible());
    EXPECT_FALSE(page.ComboBoxDischarge->isVisible());
    EXPECT_TRUE(page.RBfmVol->isChecked());
    EXPECT_EQ(page.EdtLithology->text(), "Sandstone");
    EXPECT_TRUE(page.LblSetAsDefaultUnits->isVisible());

    // One signal for each of the two refreshes. The check must stop the test on failure, as the
    // lines below index both entries.
    ASSERT_EQ(shown.count(), 2);
    const auto pump = shown[0][0].value<TTestPageLayout>();
    const auto lug = shown[1][0].value<TTestPageLayout>();
    EXPECT_FALSE(pump.Lugeon);
    EXPECT_TRUE(lug.Lugeon);
}
