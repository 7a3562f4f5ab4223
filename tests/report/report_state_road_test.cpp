// The report pages draw what the project holds, whatever the window showed
// before: every page of every example drawn straight after the project was
// opened (one example after the other in one window, as a user opens them
// from the start page) equals the same page drawn after the user has been
// through the pages, analyses and tests of the project.
#include <gtest/gtest.h>

#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <map>

#include "analysis/analysis.h"
#include "analysis/test_obj.h"
#include "analysispage/analysis_page.h"
#include "app/tests_navigation.h"
#include "chart/vx_chart.h"
#include "controls/vx_chart_view.h"
#include "platform/binary_stream.h"
#include "canvas/recording_canvas.h"
#include "model/project.h"
#include "report/print_info.h"
#include "report/report_preview.h"
#include "report/report_print.h"
#include "report/report_tab.h"
#include "report/report_tree.h"
#include "support/road_window.h"

namespace {

QString Describe(const TCanvasCall &call)
{
    // Where the call lands on the device: a page drawn under another
    // mapping lands elsewhere.
    const auto device = [&call](QPoint p) { return call.Mapping.LPtoDP(p); };
    QStringList points;
    for (const QPoint &p : call.Points)
        points << QStringLiteral("%1,%2").arg(device(p).x()).arg(device(p).y());
    const QPoint topLeft = device({call.Rect.Left, call.Rect.Top});
    const QPoint bottomRight = device({call.Rect.Right, call.Rect.Bottom});
    const TRect r{topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
    return QStringLiteral("%1 [%2] (%3,%4,%5,%6) \"%7\" pen %8/%9/%10 brush %11/%12 font %13/%14/%15%16/%17")
        .arg(static_cast<int>(call.Op))
        .arg(points.join(QLatin1Char(' ')))
        .arg(r.Left)
        .arg(r.Top)
        .arg(r.Right)
        .arg(r.Bottom)
        .arg(call.Text)
        .arg(call.Pen.Color, 0, 16)
        .arg(call.Pen.Width)
        .arg(static_cast<int>(call.Pen.Style))
        .arg(call.Brush.Color, 0, 16)
        .arg(static_cast<int>(call.Brush.Style))
        .arg(call.Font.Name)
        .arg(call.Font.Height)
        .arg(call.Font.Bold ? QStringLiteral("b") : QString())
        .arg(call.Font.Italic ? QStringLiteral("i") : QString())
        .arg(call.Font.Orientation);
}

// Every printed page of the open project as the print command draws it,
// by node caption.
std::map<QString, QStringList> RecordReport(RoadWindow &road)
{
    TFormMain &window = road.Window();
    TProject &project = *road.Frame().Project;
    TReportPrint print(window.TabSheetReport->Logic(), *window.PrintInfo1);
    std::map<QString, QStringList> pages;
    int index = 0;
    for (const TReportNode &node : BuildReportNodes(project)) {
        ++index;
        if (!ReportNodePrinted(node, true))
            continue;
        TRecordingCanvas canvas;
        canvas.SetMapping(PrinterMapping(window.PrintInfo1->Metrics()));
        print.PrintObject(node.Object, project, canvas);
        QStringList &calls = pages[QStringLiteral("%1 %2").arg(index, 3, 10, QLatin1Char('0')).arg(node.Caption)];
        for (const TCanvasCall &call : canvas.Calls)
            calls << Describe(call);
    }
    return pages;
}

// Clicks every entry of the navigation list that shows an object (its
// commands open dialogs).
void ClickObjects(RoadWindow &road)
{
    QTreeWidget *tree = road.Window().Navigation().LVNav();
    std::vector<QString> captions;
    for (const TNavEntry &entry : road.Window().Navigation().Logic().NavEntries())
        if (entry.Object && !entry.Action)
            captions.push_back(entry.Caption);
    for (const QString &caption : captions) {
        const QList<QTreeWidgetItem *> found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        if (found.isEmpty())
            continue;
        QTreeWidgetItem *item = found.constFirst();
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        road.Idle();
    }
}

// What a curious user does: every page tab, every test and, within each
// test, every entry of the navigation list (data series, analyses).
void VisitEverything(RoadWindow &road)
{
    const auto showTabs = [&road] {
        QTabBar *bar = road.Window().PageControlMain->tabBar();
        for (TMainPage page : {TMainPage::PT, TMainPage::WDTest, TMainPage::Discharge, TMainPage::WL, TMainPage::Ana,
                               TMainPage::Siteplan, TMainPage::Report})
            if (bar->isTabVisible(static_cast<int>(page)))
                road.ShowPage(page);
    };
    showTabs();
    QTreeWidget *tests = road.Window().Navigation().ListViewTests();
    std::vector<QTreeWidgetItem *> testItems;
    for (QTreeWidgetItemIterator it(tests); *it; ++it)
        testItems.push_back(*it);
    for (QTreeWidgetItem *item : testItems) {
        tests->scrollToItem(item);
        QTest::mouseClick(tests->viewport(), Qt::LeftButton, {}, tests->visualItemRect(item).center());
        road.Idle();
        ClickObjects(road);
        showTabs();
    }
}

void ExpectSamePages(const std::map<QString, QStringList> &fresh, const std::map<QString, QStringList> &visited)
{
    ASSERT_EQ(fresh.size(), visited.size());
    for (const auto &[caption, calls] : fresh) {
        SCOPED_TRACE(caption.toStdString());
        const auto other = visited.find(caption);
        ASSERT_NE(other, visited.end());
        EXPECT_FALSE(calls.isEmpty());
        const QStringList &after = other->second;
        for (qsizetype i = 0; i < std::min(calls.size(), after.size()); ++i)
            if (calls[i] != after[i]) {
                ADD_FAILURE() << "call " << i << " before the visit: " << calls[i].toStdString()
                              << "\n after: " << after[i].toStdString();
                break;
            }
        EXPECT_EQ(calls.size(), after.size());
    }
}

} // namespace

TEST(ReportStateRoad, EveryPageDrawsTheSameBeforeAndAfterThePagesWereShown)
{
    RoadWindow road;
    const QStringList examples = RoadWindow::ExampleFiles();
    ASSERT_FALSE(examples.isEmpty());
    // One session, as from the start page: each example opened after the
    // one before was closed, and its report drawn at once.
    std::map<QString, std::map<QString, QStringList>> fresh;
    for (const QString &example : examples) {
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(example));
        fresh[example] = RecordReport(road);
        if (road.Frame().UpdateChangeMark())
            road.AnswerNextDialog(QStringLiteral("No"));
        ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FileClose")));
    }
    for (const QString &example : examples) {
        SCOPED_TRACE(example.toStdString());
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(example));
        // Opened after the user went through the example before it.
        ExpectSamePages(fresh[example], RecordReport(road));
        VisitEverything(road);
        // The report drawn twice gives the same pages: no page depends on
        // the page drawn before it.
        const std::map<QString, QStringList> visited = RecordReport(road);
        ExpectSamePages(fresh[example], visited);
        ExpectSamePages(visited, RecordReport(road));
        // The analysis chart keys its wells as the screen does.
        if (example == QLatin1String("pumping_test_recovery.rvn")) {
            const auto analysis = std::find_if(visited.begin(), visited.end(), [](const auto &page) {
                return page.first.endsWith(QLatin1String("Theis with recovery"));
            });
            ASSERT_NE(analysis, visited.end());
            for (const char *well : {"\"OW 1\"", "\"OW 2\""})
                EXPECT_GE(analysis->second.filter(QLatin1String(well)).size(), 2) << well << ": key and table";
        }
        if (road.Frame().UpdateChangeMark())
            road.AnswerNextDialog(QStringLiteral("No"));
        ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FileClose")));
    }
}

TEST(ReportStateRoad, TheReportTreeShowsEveryNameInFull)
{
    RoadWindow road;
    road.Window().resize(1089, 739);
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Report));
    QTreeWidget *tree = road.Window().TabSheetReport->ReportTree;
    tree->expandAll();
    road.Idle();
    const int indicator = tree->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, tree);
    int items = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it, ++items) {
        QTreeWidgetItem *item = *it;
        const QRect rect = tree->visualItemRect(item);
        // Check box and name within the item's cell, and the cell within
        // the visible pane: nothing is cut short or scrolled away.
        const int name = tree->fontMetrics().horizontalAdvance(item->text(0));
        EXPECT_LE(indicator + name, rect.width()) << item->text(0).toStdString();
        EXPECT_LE(rect.right(), tree->viewport()->width()) << item->text(0).toStdString();
    }
    EXPECT_GT(items, 5);
    EXPECT_TRUE(tree->findItems(QStringLiteral("Constant-rate test PW 1 with recovery"), Qt::MatchExactly).size() == 1);
}

TEST(ReportStateRoad, StepAnalysesStoredWithoutTheirChartDrawLinearAxes)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
    TProject &project = *road.Frame().Project;
    TFormMain &window = road.Window();
    TReportPrint print(window.TabSheetReport->Logic(), *window.PrintInfo1);
    const auto page = [&](TAnalysis *A) {
        TRecordingCanvas canvas;
        print.PrintObject(A, project, canvas);
        return canvas.Texts();
    };
    TTest *test = project.Test(0);
    ASSERT_NE(test, nullptr);
    int steps = 0;
    for (int i = 0; i < test->AnalysisList()->Count(); ++i) {
        auto *A = test->AnalysisList()->ItemAs<TAnalysis>(i);
        const QStringList stored = page(A);
        // A file without the analysis's chart settings, read after an
        // analysis on logarithmic axes was shown.
        A->ChartStream().SetSize(0);
        TVXChart &chart = window.TabSheetAna->VXChartAnalysis->Chart();
        chart.LeftAxis().SetLog(true);
        chart.TopAxis().SetLog(true);
        const QStringList bare = page(A);
        SCOPED_TRACE(A->Name().toStdString());
        EXPECT_FALSE(bare.contains(QStringLiteral("0.0001"))) << bare.join('|').toStdString();
        EXPECT_EQ(bare.filter(QStringLiteral("Discharge")).size(), stored.filter(QStringLiteral("Discharge")).size());
        ++steps;
    }
    EXPECT_EQ(steps, 2);
}
