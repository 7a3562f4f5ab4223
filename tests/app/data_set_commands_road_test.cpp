// The analysis page's data-set list and the commands of a data set agree:
// the highlighted line is the data set that Fit, Exclude, Statistics and the
// scatter diagram act on, after every tick, untick and click of a line.
#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/step_analyses.h"
#include "analysis/test_obj.h"
#include "analysispage/analysis_page.h"
#include "app/action_states.h"
#include "app/form_main.h"
#include "model/data_series.h"
#include "model/project.h"
#include "model/well.h"
#include "support/analysis_page_road.h"
#include "support/road_window.h"

namespace {

QTreeWidget *DataSetList(RoadWindow &road) { return road.Find<QTreeWidget>(QStringLiteral("LVAnaData")); }

// Clicks the check box of the line that names well, as a user ticks or
// unticks it.
void ClickCheckBox(RoadWindow &road, QTreeWidgetItem *item)
{
    QTreeWidget *list = DataSetList(road);
    list->scrollToItem(item);
    const QRect row = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 10, row.center().y()));
    RoadWindow::Idle();
}

void ClickLine(RoadWindow &road, QTreeWidgetItem *item)
{
    QTreeWidget *list = DataSetList(road);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    RoadWindow::Idle();
}

QString WellOf(const TAnalysisDatalist *AL)
{
    const TDatalist *series = AL ? AL->Datalist() : nullptr;
    return series && series->Well() ? series->Well()->Name() : QString();
}

// The invariant: a highlighted ticked line is the active data set, a
// highlighted unticked line (or none) leaves none active, and the commands
// are those of the active data set.
void ExpectListAndCommandsAgree(RoadWindow &road, const std::string &act)
{
    SCOPED_TRACE(act);
    RoadWindow::Idle();
    TAnalysis *A = road.Window().TabSheetAna->Logic().ActiveAnalysis();
    ASSERT_NE(A, nullptr);
    QTreeWidget *list = DataSetList(road);
    ASSERT_NE(list, nullptr);
    const QTreeWidgetItem *shown = list->currentItem();
    const bool shownTicked = shown && shown->checkState(0) == Qt::Checked;
    if (!dynamic_cast<TSpecCap *>(A)) {
        EXPECT_EQ(A->ActiveList() != nullptr, shownTicked) << (shown ? shown->text(0).toStdString() : "no line");
        if (shownTicked && A->ActiveList()) {
            EXPECT_TRUE(shown->text(0).startsWith(WellOf(A->ActiveList())))
                << shown->text(0).toStdString() << " shown, " << WellOf(A->ActiveList()).toStdString() << " active";
        }
    }
    const TActionStates states = ComputeActionStates(ReadModelInputs(road.Frame().Project.get()));
    EXPECT_EQ(road.Action("AnalysisFitData")->isEnabled(), states.AnalysisFitDataEnabled);
    EXPECT_EQ(road.Action("AnalysisShowStats")->isEnabled(), states.AnalysisShowStatsEnabled);
    EXPECT_EQ(road.Action("ViewScatterPlot")->isEnabled(), states.ViewScatterPlotEnabled);
    EXPECT_EQ(road.Action("AnalysisExcludeData")->isEnabled(), states.AnalysisExcludeDataEnabled);
}

} // namespace

// Pumping example, OW 1 chosen: unticking OW 2 keeps OW 1 the data set the
// commands work on, and a click on OW 1 keeps them as they are.
TEST(DataSetCommandsRoadTest, UntickingAnotherWellKeepsTheCommandsOfTheHighlightedOne)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TAnalysis *A = road.Window().TabSheetAna->Logic().ActiveAnalysis();
    ASSERT_NE(A, nullptr);
    QTreeWidget *list = DataSetList(road);
    const QList<QTreeWidgetItem *> ow1 = list->findItems(QStringLiteral("OW 1"), Qt::MatchExactly);
    const QList<QTreeWidgetItem *> ow2 = list->findItems(QStringLiteral("OW 2"), Qt::MatchExactly);
    ASSERT_EQ(ow1.size(), 1);
    ASSERT_EQ(ow2.size(), 1);
    ASSERT_NO_FATAL_FAILURE(ClickLine(road, ow1.constFirst()));
    ASSERT_EQ(ow2.constFirst()->checkState(0), Qt::Checked);

    ASSERT_NO_FATAL_FAILURE(ClickCheckBox(road, ow2.constFirst()));
    ASSERT_EQ(ow2.constFirst()->checkState(0), Qt::Unchecked);
    EXPECT_EQ(list->currentItem(), ow1.constFirst());
    EXPECT_EQ(WellOf(A->ActiveList()), QStringLiteral("OW 1"));
    for (const char *command : {"AnalysisFitData", "AnalysisExcludeData", "AnalysisShowStats", "ViewScatterPlot"})
        EXPECT_TRUE(road.Action(command)->isEnabled()) << command;

    ASSERT_NO_FATAL_FAILURE(ClickLine(road, ow1.constFirst()));
    EXPECT_EQ(WellOf(A->ActiveList()), QStringLiteral("OW 1"));
    EXPECT_TRUE(road.Action("AnalysisFitData")->isEnabled());
    // The fit works on the well the list shows.
    ASSERT_NO_FATAL_FAILURE(road.Trigger("AnalysisFitData"));
    ASSERT_TRUE(WaitForFitEnd(road));
    EXPECT_EQ(WellOf(A->ActiveList()), QStringLiteral("OW 1"));
    road.AnswerNextDialog(QStringLiteral("No"));
    ASSERT_NO_FATAL_FAILURE(road.Trigger("FileClose"));
}

// Every example, every line of its data-set list: untick it, tick it again,
// click each line; after every act the list and the commands agree.
TEST(DataSetCommandsRoadTest, EveryTickAndClickKeepsTheListAndTheCommandsInAgreement)
{
    RoadWindow road;
    int acts = 0;
    for (const QString &example : RoadWindow::ExampleFiles()) {
        SCOPED_TRACE(example.toStdString());
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(example));
        const TTest *test = road.Frame().Project->ActiveTest();
        ASSERT_NE(test, nullptr);
        if (test->IsPumptest() || test->IsSlugtest()) {
            ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
            QTreeWidget *list = DataSetList(road);
            ASSERT_NE(list, nullptr);
            ASSERT_NO_FATAL_FAILURE(ExpectListAndCommandsAgree(road, "opened"));
            if (list->isEnabled()) {
                const int lines = list->topLevelItemCount();
                for (int first = 0; first < lines; ++first) {
                    QTreeWidgetItem *item = list->topLevelItem(first);
                    const std::string name = item->text(0).toStdString();
                    ASSERT_NO_FATAL_FAILURE(ClickCheckBox(road, item));
                    ASSERT_NO_FATAL_FAILURE(ExpectListAndCommandsAgree(road, "toggled " + name));
                    for (int other = 0; other < lines; ++other) {
                        QTreeWidgetItem *line = list->topLevelItem(other);
                        ASSERT_NO_FATAL_FAILURE(ClickLine(road, line));
                        ASSERT_NO_FATAL_FAILURE(
                            ExpectListAndCommandsAgree(road, "toggled " + name + ", clicked " + line->text(0).toStdString()));
                        ASSERT_NO_FATAL_FAILURE(ClickCheckBox(road, line));
                        ASSERT_NO_FATAL_FAILURE(ExpectListAndCommandsAgree(
                            road, "toggled " + name + ", toggled " + line->text(0).toStdString()));
                        ASSERT_NO_FATAL_FAILURE(ClickCheckBox(road, line));
                        ASSERT_NO_FATAL_FAILURE(ExpectListAndCommandsAgree(
                            road, "toggled " + name + ", toggled back " + line->text(0).toStdString()));
                        acts += 3;
                    }
                    ASSERT_NO_FATAL_FAILURE(ClickCheckBox(road, item));
                    ASSERT_NO_FATAL_FAILURE(ExpectListAndCommandsAgree(road, "toggled back " + name));
                    acts += 2;
                }
            }
        }
        if (road.Frame().IsChanged)
            road.AnswerNextDialog(QStringLiteral("No"));
        ASSERT_NO_FATAL_FAILURE(road.Trigger("FileClose"));
    }
    EXPECT_GT(acts, 0);
}
