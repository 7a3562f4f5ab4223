// The test bore of a Lugeon test and the values of its wells, reached by
// every road the window offers: the bore's radio button, a borehole radius
// typed, emptied or pasted into the wells grid, the link that adds a bore,
// a dip typed or pasted. After every step each value keeps its rule and
// every conductivity shown is finite and physical, or blank with the reason
// on the Lugeon data page.
#include <QApplication>
#include <QDir>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cmath>

#include "analysis/lugeon_test.h"
#include "app/form_main.h"
#include "controls/data_grid.h"
#include "datapages/lugeon_page.h"
#include "datapages/project_test_page.h"
#include "datapages/wells_grid.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/units.h"
#include "model/well.h"
#include "support/grid_typing.h"
#include "support/road_window.h"
#include "support/rule_invariant.h"

namespace {

class LugeonBoreRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Road.OpenExample(QStringLiteral("lugeon_test.rvn")));
        ASSERT_NO_FATAL_FAILURE(Road.ShowPage(TMainPage::PT));
        Test = Road.Frame().Project->ActiveLT();
        ASSERT_NE(Test, nullptr);
        ASSERT_NE(Test->Testwell(), nullptr);
        Bore = Test->Testwell();
        Grid = Road.Window().PagePT->GridWells;
        ASSERT_NE(Grid, nullptr);
    }

    int RowOf(const TWell *well) const
    {
        for (int row = 1; row < Grid->Grid().RowCountAll(); ++row)
            if (Grid->Grid().Objects(WellsCol::Name, row) == well)
                return row;
        return -1;
    }

    // A click on the radio button of the well's row.
    void ClickBore(const TWell *well)
    {
        const int row = RowOf(well);
        ASSERT_GT(row, 0);
        Grid->scrollTo(Grid->Grid().IndexOf(1, row));
        QHeaderView *header = Grid->verticalHeader();
        const int section = row - Grid->Grid().FixedRows();
        const QPoint at(header->width() / 2, header->sectionViewportPosition(section) + header->sectionSize(section) / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        RoadWindow::Idle();
        RoadWindow::Idle();
    }

    // A click on the link under the rows.
    void ClickAddBore()
    {
        const int linkRow = Grid->Grid().RowCountAll() - 2;
        ASSERT_TRUE(Grid->Grid().Cells(1, linkRow).contains(QLatin1String("createwell")));
        Grid->scrollTo(Grid->Grid().IndexOf(1, linkRow));
        const QRect link = Grid->visualRect(Grid->Grid().IndexOf(1, linkRow));
        QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, link.topLeft() + QPoint(20, link.height() / 2));
        RoadWindow::Idle();
    }

    void TypeCell(const TWell *well, int col, const QString &text)
    {
        const int row = RowOf(well);
        ASSERT_GT(row, 0);
        ASSERT_NO_FATAL_FAILURE(TypeIntoCell(Grid, col, row, text, Qt::Key_Tab));
        RoadWindow::Idle();
    }

    void EmptyCell(const TWell *well, int col)
    {
        const int row = RowOf(well);
        ASSERT_GT(row, 0);
        ASSERT_NO_FATAL_FAILURE(FocusOn(Grid));
        Grid->SetCurrent(col, row);
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Delete));
    }

    // The invariant, on the test page and on the Lugeon data page, whose
    // grid shows the conductivities; a blank one is explained there.
    void ExpectSound(const std::string &after)
    {
        ExpectRuleInvariant(&Road.Window(), Road.Frame().Project.get(), after + " (test page)");
        ASSERT_NO_FATAL_FAILURE(Road.ShowPage(TMainPage::WDTest));
        ExpectRuleInvariant(&Road.Window(), Road.Frame().Project.get(), after + " (Lugeon data page)");
        auto *reason = Road.Find<QLabel>(QStringLiteral("LblResultsProblem"));
        ASSERT_NE(reason, nullptr);
        const QString problem = Test->ConductivityProblem();
        EXPECT_EQ(reason->isVisible(), !problem.isEmpty()) << after << ": " << reason->text().toStdString();
        if (!problem.isEmpty()) {
            EXPECT_TRUE(reason->text().contains(problem)) << after << ": " << reason->text().toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(Road.ShowPage(TMainPage::PT));
    }

    RoadWindow Road;
    TLugeonTest *Test = nullptr;
    TWell *Bore = nullptr;
    TDataGrid *Grid = nullptr;
};

} // namespace

// A bore added by the link, the old bore chosen again, a borehole radius of
// 10 m typed for the new bore (no test uses it), then the new bore's radio
// button: its radius lies beyond the radius of influence, so the button is
// refused with a message and the conductivity stays positive, never
// negative.
TEST_F(LugeonBoreRoad, TheRadioButtonRefusesABoreWiderThanTheRadiusOfInfluence)
{
    ASSERT_TRUE(Test->UseBoreholeRadius()) << "the example takes the section radius from the bore";
    ASSERT_NO_FATAL_FAILURE(ClickAddBore());
    ASSERT_EQ(Road.Frame().Project->Wells()->Count(), 2);
    TWell *added = Road.Frame().Project->Well(1);
    EXPECT_EQ(Test->Testwell(), added) << "the added bore is the test bore";
    // With no radius of its own, the results are blank and the page says why.
    EXPECT_TRUE(std::isnan(Test->GetConductivity(0)));
    ASSERT_NO_FATAL_FAILURE(ExpectSound("the link added a bore"));

    ASSERT_NO_FATAL_FAILURE(ClickBore(Bore));
    ASSERT_EQ(Test->Testwell(), Bore);
    const double k = Test->GetConductivity(0);
    ASSERT_GT(k, 0);
    ASSERT_NO_FATAL_FAILURE(ExpectSound("the old bore chosen again"));

    const double influence = Test->RadiusOfInfluence();
    const QString wide = FloatToStr(influence * 2);
    ASSERT_NO_FATAL_FAILURE(TypeCell(added, WellsCol::BoreB, wide));
    ASSERT_DOUBLE_EQ(Convert(added->BoringRadius(), Units::m, Test->Unit_L()), influence * 2);
    ASSERT_NO_FATAL_FAILURE(ExpectSound("a wide radius typed for a bore no test uses"));

    const size_t seen = Road.Dialogs().size();
    Road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(ClickBore(added));
    ASSERT_GT(Road.Dialogs().size(), seen) << "the bore's radio button took a radius beyond R without a word";
    const QString message = Road.Dialogs().back().Text;
    EXPECT_TRUE(message.contains(added->Name()) && message.contains(Test->Name())) << message.toStdString();
    EXPECT_EQ(Test->Testwell(), Bore);
    EXPECT_EQ(Test->GetConductivity(0), k);
    // The radio button shows the bore held.
    EXPECT_EQ(Grid->Grid().Control(0, RowOf(Bore)), TCellControl::Radio);
    EXPECT_TRUE(Grid->Grid().Checked(0, RowOf(Bore)));
    EXPECT_FALSE(Grid->Grid().Checked(0, RowOf(added)));
    ASSERT_NO_FATAL_FAILURE(ExpectSound("the wide bore's radio button"));
}

// The bore's radius emptied: the test has no section radius, so the
// section radius field and every conductivity are blank (never 0.000 and
// INF), and the Lugeon data page says why. Typed again, the results come
// back. A pasted radius beyond R is refused as a typed one.
TEST_F(LugeonBoreRoad, AnEmptiedOrPastedBoreholeRadiusLeavesNoInfiniteConductivity)
{
    ASSERT_TRUE(Test->UseBoreholeRadius());
    const double held = Bore->BoringRadius();
    const double k = Test->GetConductivity(0);
    ASSERT_GT(k, 0);
    ASSERT_NO_FATAL_FAILURE(EmptyCell(Bore, WellsCol::BoreB));
    EXPECT_EQ(Bore->BoringRadius(), 0) << "an emptied radius is no radius";
    auto *rTest = Road.Find<QLineEdit>(QStringLiteral("EdtRTest"));
    ASSERT_NE(rTest, nullptr);
    EXPECT_EQ(rTest->text(), QString());
    EXPECT_TRUE(std::isnan(Test->GetConductivity(0)));
    ASSERT_NO_FATAL_FAILURE(ExpectSound("the bore's radius emptied"));

    ASSERT_NO_FATAL_FAILURE(TypeCell(Bore, WellsCol::BoreB, FloatToStr(Convert(held, Units::m, Test->Unit_L()))));
    EXPECT_DOUBLE_EQ(Test->GetConductivity(0), k);
    ASSERT_NO_FATAL_FAILURE(ExpectSound("the bore's radius typed again"));

    // Pasted onto the cell, a radius beyond R is refused.
    QApplication::clipboard()->setText(FloatToStr(Test->RadiusOfInfluence() * 3));
    ASSERT_NO_FATAL_FAILURE(FocusOn(Grid));
    Grid->SetCurrent(WellsCol::BoreB, RowOf(Bore));
    const size_t seen = Road.Dialogs().size();
    Road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_V, Qt::ControlModifier));
    EXPECT_GT(Road.Dialogs().size(), seen) << "a pasted radius beyond R was taken without a word";
    EXPECT_EQ(Bore->BoringRadius(), held);
    EXPECT_DOUBLE_EQ(Test->GetConductivity(0), k);
    ASSERT_NO_FATAL_FAILURE(ExpectSound("a wide radius pasted"));
}

// A bore's dip of 200° (past the horizontal) or -10°, typed or pasted into
// the wells grid, is refused with a message naming the range; the well
// keeps its dip and the cell shows it.
TEST_F(LugeonBoreRoad, ADipOutsideItsRangeIsRefusedTypedAndPasted)
{
    const double held = Bore->Dip();
    const int row = RowOf(Bore);
    const QString shown = Grid->Grid().Cells(WellsCol::Dip, row);
    for (const QString &dip : {QStringLiteral("200"), QStringLiteral("-10"), QStringLiteral("90")}) {
        for (const bool pasted : {false, true}) {
            SCOPED_TRACE(dip.toStdString() + (pasted ? " pasted" : " typed"));
            const size_t seen = Road.Dialogs().size();
            Road.AnswerNextDialog(QStringLiteral("OK"));
            if (pasted) {
                QApplication::clipboard()->setText(dip);
                ASSERT_NO_FATAL_FAILURE(FocusOn(Grid));
                Grid->SetCurrent(WellsCol::Dip, row);
                ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_V, Qt::ControlModifier));
            } else {
                ASSERT_NO_FATAL_FAILURE(TypeCell(Bore, WellsCol::Dip, dip));
            }
            ASSERT_GT(Road.Dialogs().size(), seen) << "a dip of " << dip.toStdString() << " was taken";
            EXPECT_TRUE(Road.Dialogs().back().Text.contains(dip) && Road.Dialogs().back().Text.contains(QLatin1String("90")))
                << Road.Dialogs().back().Text.toStdString();
            EXPECT_EQ(Bore->Dip(), held);
            EXPECT_EQ(Grid->Grid().Cells(WellsCol::Dip, row), shown);
            ExpectRuleInvariant(&Road.Window(), Road.Frame().Project.get(), "dip " + dip.toStdString());
        }
    }
    // A dip inside its range is taken.
    ASSERT_NO_FATAL_FAILURE(TypeCell(Bore, WellsCol::Dip, QStringLiteral("30")));
    EXPECT_EQ(Bore->Dip(), 30);
}

// A project file holding values outside their rules (a bore wider than
// the radius of influence, a negative borehole radius) opens as it is: the
// Lugeon data page shows no infinite or negative conductivity, the
// conductivities are blank and the page says why.
TEST(LugeonBoreFileRoad, AFileHoldingABoreOutsideTheRuleShowsBlankResultsWithTheReason)
{
    for (const double radius : {1e3, -0.05}) {
        SCOPED_TRACE(radius);
        TProject project;
        ASSERT_TRUE(project.LoadFromFile(QDir(RoadWindow::ExamplesFolder()).filePath(QStringLiteral("lugeon_test.rvn")),
                                         nullptr));
        ASSERT_NE(project.ActiveLT(), nullptr);
        ASSERT_TRUE(project.ActiveLT()->UseBoreholeRadius());
        project.ActiveLT()->Testwell()->SetBoringRadius(radius);
        RoadWindow road;
        const QString file = QDir(road.Folder()).filePath(QStringLiteral("wide.rvn"));
        project.SaveToStream(file);
        ASSERT_NO_FATAL_FAILURE(road.Open(file));
        for (TMainPage page : {TMainPage::PT, TMainPage::WDTest}) {
            ASSERT_NO_FATAL_FAILURE(road.ShowPage(page));
            ExpectResultsSound(*road.Frame().Project, "opening the file");
            ExpectNoNonNumberShown(&road.Window(), "opening the file");
        }
        auto *reason = road.Find<QLabel>(QStringLiteral("LblResultsProblem"));
        ASSERT_NE(reason, nullptr);
        EXPECT_TRUE(reason->isVisible());
        EXPECT_TRUE(reason->text().contains(road.Frame().Project->ActiveLT()->ConductivityProblem()))
            << reason->text().toStdString();
        EXPECT_FALSE(road.Frame().Project->ActiveLT()->ConductivityProblem().isEmpty());
    }
}
