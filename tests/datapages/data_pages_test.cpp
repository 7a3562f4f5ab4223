#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <utility>

#include "analysis/pumptest.h"
#include "analysis/slugtest.h"
#include "app/startup.h"
#include "controls/data_grid.h"
#include "datapages/discharge_page.h"
#include "datapages/waterlevel_page.h"
#include "model/project.h"
#include "model/water_level.h"
#include "model/well.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

// A pumping test in metres and minutes with one pumping well at 100 m.
class DataPages : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }

    TempSettings Settings;
    ScriptedPrompts Prompts;
    TProject Project{true};
    TPumptest &Test = *Project.ActivePT();
    TWell &Well = *Project.Well(0);
    TTimeWaterlevel &Levels = *Test.WaterlevelList()->ItemAs<TTimeWaterlevel>(0);

    void SetUp() override
    {
        Test.SetUnit_L(Units::m);
        Test.SetUnit_T(Units::min);
        Well.SetName(QStringLiteral("PW1"));
        Well.SetAltitude(100);
    }

    // Lets the pages finish what they queued (the grid's refill).
    static void Settle() { QCoreApplication::processEvents(); }
};

// Every row object of a grid is a point the series holds.
::testing::AssertionResult RowsNameHeldPoints(const TDataGridModel &grid, const TDatalist &series)
{
    for (int row = 1; row < grid.RowCountAll(); ++row)
        if (TObject *o = grid.Objects(0, row); o && series.IndexOf(o) < 0)
            return ::testing::AssertionFailure() << "row " << row << " names a point the series does not hold";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(DataPages, WaterlevelPageShowsAndTakesElevations)
{
    Levels.SetStaticWaterlevel(1);
    Levels.AddDatapoint(1, 2.5);
    Levels.AddDatapoint(2, 3.0);
    Test.SetCoordinateSystem(csSealevel);
    TWaterlevelPage page;
    page.SetProject(&Project);
    page.SetupWaterlevelPage();
    TDataGridModel &grid = page.GridWaterlevels->Grid();

    EXPECT_EQ(page.LBWaterlevels->item(0)->text(), QStringLiteral("PW1 (Pumping Well)"));
    EXPECT_EQ(page.LblStaticWL->text(), QStringLiteral("Static Water Elev [m]\nTOC = 100.00 [m]"));
    EXPECT_EQ(page.EditStaticWL->text(), QStringLiteral("99"));
    EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("Time [min]"));
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("97.5"));
    EXPECT_EQ(grid.Cells(3, 1), QStringLiteral("1.5"));

    QSignalSpy changed(&page, &TWaterlevelPage::Changed);
    EXPECT_TRUE(grid.EditCell(2, 1, QStringLiteral("97")));
    EXPECT_DOUBLE_EQ(Levels.Point(0)->Y(), 3);
    EXPECT_EQ(Levels.Point(0)->X(), 1);
    EXPECT_GE(changed.count(), 1);
    Settle();
    EXPECT_EQ(grid.Cells(3, 1), QStringLiteral("2"));

    // A static level typed as an elevation is stored as a depth.
    page.EditStaticWL->selectAll();
    QTest::keyClicks(page.EditStaticWL, QStringLiteral("98"));
    EXPECT_DOUBLE_EQ(Levels.StaticWaterlevel(), 2);

    // In the drawdown view column 2 is the drawdown: typing x stores x + S.
    page.ReferenceSystemChosen(csDrawdown);
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.Cells(2, 0), QStringLiteral("Drawdown [m]"));
    EXPECT_TRUE(grid.EditCell(2, 2, QStringLiteral("0.5")));
    EXPECT_DOUBLE_EQ(Levels.Point(1)->Y(), 2.5);
}

TEST_F(DataPages, ElevationsWithoutTheWellsAltitudeAreRefused)
{
    Well.SetAltitude(NaN);
    Levels.SetStaticWaterlevel(1.25);
    Levels.AddDatapoint(1, 2.5);
    TWaterlevelPage page;
    page.SetProject(&Project);
    page.SetupWaterlevelPage();

    // The menu refuses the view and keeps the old one.
    page.ReferenceSystemChosen(csSealevel);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_TRUE(Prompts.Messages[0].Text.startsWith(QStringLiteral("There is no amsl value for PW1.")));
    EXPECT_EQ(Test.CoordinateSystem(), csDefault);
    EXPECT_TRUE(page.imeWaterLevelTOC1->isChecked());

    // A test stored in that view: showing it stores nothing, typing is refused.
    Test.SetCoordinateSystem(csSealevel);
    page.SetupWaterlevelPage();
    EXPECT_DOUBLE_EQ(Levels.StaticWaterlevel(), 1.25);
    EXPECT_EQ(page.EditStaticWL->text(), QString());
    QTest::keyClicks(page.EditStaticWL, QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(Levels.StaticWaterlevel(), 1.25);
    page.GridWaterlevels->Grid().EditCell(2, 1, QStringLiteral("97"));
    EXPECT_DOUBLE_EQ(Levels.Point(0)->Y(), 2.5);
    EXPECT_EQ(Prompts.Messages.size(), 3u);
}

TEST_F(DataPages, MissingStaticLevelIsAskedForFirst)
{
    Levels.SetStaticWaterlevel(NaN);
    TWaterlevelPage page;
    page.SetProject(&Project);
    page.SetupWaterlevelPage();
    TDataGridModel &grid = page.GridWaterlevels->Grid();

    // Cancel: nothing is read.
    grid.SetCells(1, 1, QStringLiteral("5"));
    grid.EditCell(2, 1, QStringLiteral("2"));
    ASSERT_EQ(Prompts.InputPrompts.size(), 1);
    EXPECT_EQ(Prompts.InputPrompts[0], QStringLiteral("Please enter a value for the static water level [m] first:"));
    EXPECT_EQ(Levels.Count(), 0);
    Settle();

    // An answer that does not parse asks again; then the row is read.
    Prompts.InputAnswers = {QStringLiteral("x"), QStringLiteral("1.5")};
    grid.SetCells(1, 1, QStringLiteral("5"));
    grid.EditCell(2, 1, QStringLiteral("2"));
    EXPECT_EQ(Prompts.InputPrompts.size(), 3);
    EXPECT_DOUBLE_EQ(Levels.StaticWaterlevel(), 1.5);
    ASSERT_EQ(Levels.Count(), 1);
    EXPECT_DOUBLE_EQ(Levels.Point(0)->Y(), 2);
}

TEST_F(DataPages, ReadBackRefillsSoNoRowNamesADroppedPoint)
{
    Levels.SetStaticWaterlevel(0);
    Levels.AddDatapoint(1.0 / 3, 2.5);
    Levels.AddDatapoint(2, 3);
    Levels.AddDatapoint(3, 4);
    TWaterlevelPage page;
    page.SetProject(&Project);
    page.SetupWaterlevelPage();
    TDataGridModel &grid = page.GridWaterlevels->Grid();

    // Row 3 takes the time of row 2: one of the two points goes.
    ASSERT_TRUE(grid.EditCell(1, 3, QStringLiteral("2")));
    EXPECT_EQ(Levels.Count(), 2);
    Settle();
    EXPECT_TRUE(RowsNameHeldPoints(grid, Levels));
    EXPECT_EQ(grid.Objects(0, 3), nullptr);

    // Editing the level keeps the time exact although the grid rounds it.
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("0.3333"));
    ASSERT_TRUE(grid.EditCell(2, 1, QStringLiteral("2.75")));
    EXPECT_EQ(Levels.Point(0)->X(), 1.0 / 3);
    EXPECT_EQ(Levels.Point(0)->Y(), 2.75);

    // Clearing a block removes the points of its rows.
    Settle();
    grid.ClearCellsByUser({1, 1, 2, 2});
    EXPECT_EQ(Levels.Count(), 0);
    Settle();
    EXPECT_TRUE(RowsNameHeldPoints(grid, Levels));
}

// A cell that does not parse is refused and the row keeps its point; an
// emptied time drops the point, but the row keeps its level, so the user
// can type the time; a time typed into an empty row waits there for its
// level.
TEST_F(DataPages, RowsThatDoNotParseKeepWhatWasTyped)
{
    Levels.SetStaticWaterlevel(0);
    for (const auto &[t, s] : {std::pair{0.5, 0.13}, {1.0, 0.23}, {2.0, 0.33}})
        Levels.AddDatapoint(t, s);
    TWaterlevelPage page;
    page.SetProject(&Project);
    page.SetupWaterlevelPage();
    TDataGridModel &grid = page.GridWaterlevels->Grid();

    ASSERT_TRUE(grid.EditCell(1, 2, QStringLiteral("abc")));
    EXPECT_EQ(Levels.Count(), 3);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_TRUE(Prompts.Messages.back().Text.contains(QStringLiteral("abc")));
    Settle();
    EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("1"));

    ASSERT_TRUE(grid.EditCell(1, 2, QString()));
    EXPECT_EQ(Levels.Count(), 2);
    Settle();
    EXPECT_EQ(grid.Cells(1, 2), QString());
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("0.23"));
    EXPECT_EQ(grid.Cells(3, 2), QString());
    EXPECT_EQ(grid.Cells(1, 3), QStringLiteral("2"));
    EXPECT_TRUE(RowsNameHeldPoints(grid, Levels));

    // Corrected, the row is a point again with its level.
    ASSERT_TRUE(grid.EditCell(1, 2, QStringLiteral("1")));
    Settle();
    ASSERT_EQ(Levels.Count(), 3);
    EXPECT_EQ(Levels.Point(1)->X(), 1);
    EXPECT_DOUBLE_EQ(Levels.Point(1)->Y(), 0.23);

    ASSERT_TRUE(grid.EditCell(1, 4, QStringLiteral("3")));
    Settle();
    EXPECT_EQ(grid.Cells(1, 4), QStringLiteral("3"));
    ASSERT_TRUE(grid.EditCell(2, 4, QStringLiteral("0.4")));
    Settle();
    ASSERT_EQ(Levels.Count(), 4);
    EXPECT_DOUBLE_EQ(Levels.Point(3)->Y(), 0.4);
    EXPECT_TRUE(RowsNameHeldPoints(grid, Levels));
}

TEST_F(DataPages, StartTimeAndTimeShiftActOnTheShownSeries)
{
    Levels.SetStaticWaterlevel(0);
    for (double t : {5.0, 10.0, 20.0})
        Levels.AddDatapoint(t, 1);
    TWaterlevelPage page;
    page.SetProject(&Project);
    page.SetupWaterlevelPage();
    page.GridWaterlevels->SetCurrent(1, 2);
    page.DataWLSetAst0Execute();
    ASSERT_EQ(Levels.Count(), 2);
    EXPECT_EQ(Levels.Point(0)->X(), 0);
    EXPECT_EQ(Levels.Point(1)->X(), 10);

    // A text that is no number is named and changes nothing.
    Prompts.InputAnswers = {QStringLiteral("ten")};
    page.DataWLTimeOffsetExecute();
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].Text, QStringLiteral("ten is not a valid number."));
    EXPECT_EQ(Levels.Point(1)->X(), 10);

    // A slug test has no pumping test's series: the shown one moves.
    TProject slugProject(false, true);
    TTimeWaterlevel &slug = *slugProject.ActiveST()->Waterlevel();
    slug.SetStaticWaterlevel(0);
    slug.AddDatapoint(1, 1);
    page.SetProject(&slugProject);
    page.SetupWaterlevelPage();
    EXPECT_TRUE(page.EditWLT0->isVisibleTo(&page));
    Prompts.InputAnswers = {QStringLiteral("2.5")};
    page.DataWLTimeOffsetExecute();
    EXPECT_EQ(slug.Point(0)->X(), 3.5);
    page.SetProject(nullptr);
}

TEST_F(DataPages, DischargePageShowsRatesAndStepPairs)
{
    TTimeDischarge &rates = *Test.DischargeList()->ItemAs<TTimeDischarge>(0);
    rates.AddDatapoint(60, 0.005);
    TDischargeWaterlevel &pairs = *Test.DischargeWaterlevel();
    pairs.SetStaticWaterlevel(1);
    pairs.AddDatapoint(0.01, 2.5);
    TDischargePage page;
    page.SetProject(&Project);
    QSignalSpy changed(&page, &TDischargePage::Changed);
    page.SetupDischargePage();
    page.ComboDischargeDataType->setCurrentIndex(1);
    page.ComboDischargeDataTypeClick();
    page.ComboDischargeDataType->setCurrentIndex(0);
    page.ComboDischargeDataTypeClick();
    EXPECT_EQ(changed.count(), 0) << "showing the series changes nothing";
    TDataGridModel &grid = page.GridDischarge->Grid();
    EXPECT_EQ(page.LBDischargeWells->count(), 1);
    EXPECT_EQ(page.ActiveDischargeList(), &rates);
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("0.005"));

    // Constant rate: the grid and the data type are disabled, the rate is required.
    QTest::mouseClick(page.RBConstantRate, Qt::LeftButton);
    EXPECT_TRUE(rates.Constant());
    EXPECT_FALSE(page.GridDischarge->isEnabled());
    EXPECT_EQ(page.EditConstantRate->placeholderText(), QStringLiteral("required"));
    QTest::keyClicks(page.EditConstantRate, QStringLiteral("x"));
    EXPECT_TRUE(std::isnan(rates.ConstantRate()));
    QTest::mouseClick(page.RBVariableRate, Qt::LeftButton);

    // The pairs in the elevation view.
    page.ComboDischargeDataType->setCurrentIndex(1);
    page.ComboDischargeDataTypeClick();
    page.ComboAltDis->setCurrentIndex(2);
    emit page.ComboAltDis->activated(2);
    EXPECT_EQ(page.LblStaticDis->text(), QStringLiteral("Static Water Elev [m]"));
    EXPECT_EQ(page.LblEditStaticDis->text(), QStringLiteral("99"));
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("97.5"));
    EXPECT_EQ(grid.Cells(3, 1), QStringLiteral("1.5"));
    ASSERT_TRUE(grid.EditCell(2, 1, QStringLiteral("97")));
    EXPECT_DOUBLE_EQ(pairs.Point(0)->Y(), 3);
    EXPECT_EQ(pairs.Point(0)->X(), 0.01);

    // The drawdown view: the static level is 0 there and cannot be typed.
    page.ComboAltDis->setCurrentIndex(1);
    emit page.ComboAltDis->activated(1);
    EXPECT_TRUE(page.LblEditStaticDis->isReadOnly());
    EXPECT_EQ(page.LblEditStaticDis->text(), QStringLiteral("0"));
    EXPECT_EQ(grid.ColCount(), 3);

    // Without the benchmark the benchmark view is refused.
    page.ComboAltDis->setCurrentIndex(3);
    emit page.ComboAltDis->activated(3);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_TRUE(Prompts.Messages[0].Text.startsWith(QStringLiteral("There is no benchmark value for PW1.")));
    EXPECT_EQ(page.DischargeReferenceSystem(), csDrawdown);

    // Delete All empties the shown series.
    page.DeleteAll();
    EXPECT_EQ(pairs.Count(), 0);
    EXPECT_EQ(rates.Count(), 1);
}
