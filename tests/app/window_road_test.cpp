// The main window as the program builds it, driven as a user drives it:
// projects opened as the command line and File > Open open them, pages
// entered by their tabs.
#include <gtest/gtest.h>

#include <QTabWidget>

#include "analysis/test_obj.h"
#include "analysispage/analysis_page.h"
#include "analysispage/params_form.h"
#include "model/project.h"
#include "support/road_window.h"

TEST(WindowRoadTest, EveryExampleOpensOnItsTestPageAndShowsItsAnalysis)
{
    RoadWindow road;
    const QStringList examples = RoadWindow::ExampleFiles();
    ASSERT_FALSE(examples.isEmpty());
    for (const QString &example : examples) {
        SCOPED_TRACE(example.toStdString());
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(example));
        EXPECT_EQ(road.Window().ActivePage(), TMainPage::PT);
        TTest *test = road.Frame().Project->ActiveTest();
        ASSERT_NE(test, nullptr);
        if (!test->IsPumptest() && !test->IsSlugtest())
            continue;
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
        EXPECT_NE(road.Window().TabSheetAna->Logic().ActiveAnalysis(), nullptr);
    }
}

TEST(WindowRoadTest, AfterClosingAProjectFileOpenOpensTheNextInTheSameWindow)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("slug_test.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.Trigger("FileClose"));
    ASSERT_FALSE(road.Frame().ProjectOpen());
    ASSERT_NO_FATAL_FAILURE(road.OpenWithFileOpen(QDir(RoadWindow::ExamplesFolder()).filePath("leaky_aquifer.rvn")));
    EXPECT_TRUE(road.Frame().Filename.endsWith("leaky_aquifer.rvn"));
    ASSERT_EQ(road.Dialogs().size(), 1u);
    EXPECT_EQ(road.Dialogs()[0].ClassName, "QFileDialog");
}

namespace {

// Clicks a tab of the analysis page: 0 the diagnostic graph, 1 the analysis.
void ClickAnalysisTab(RoadWindow &road, int index)
{
    auto *tabs = road.Find<QTabWidget>("PageControlAnalysis");
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
    RoadWindow::Idle();
}

} // namespace

TEST(WindowRoadTest, TheParametersWindowFollowsTheAnalysisGraph)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("leaky_aquifer.rvn"));
    QWidget *params = road.Window().FormAnalysisParams;
    ASSERT_NE(params, nullptr);
    EXPECT_FALSE(params->isVisible());
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    ASSERT_NO_FATAL_FAILURE(road.Trigger("ViewParameters"));
    EXPECT_TRUE(params->isVisible());
    EXPECT_TRUE(road.Action("ViewParameters")->isChecked());

    // The diagnostic graph and the other pages hide it; the analysis graph
    // shows it again while the command is checked.
    ASSERT_NO_FATAL_FAILURE(ClickAnalysisTab(road, 0));
    EXPECT_FALSE(params->isVisible());
    ASSERT_NO_FATAL_FAILURE(ClickAnalysisTab(road, 1));
    EXPECT_TRUE(params->isVisible());
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
    EXPECT_FALSE(params->isVisible());
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    EXPECT_TRUE(params->isVisible());

    // Unchecked, it stays hidden.
    ASSERT_NO_FATAL_FAILURE(road.Trigger("ViewParameters"));
    EXPECT_FALSE(params->isVisible());
    ASSERT_NO_FATAL_FAILURE(ClickAnalysisTab(road, 0));
    ASSERT_NO_FATAL_FAILURE(ClickAnalysisTab(road, 1));
    EXPECT_FALSE(params->isVisible());
}
