// A project whose stored analysis chart holds limits its time axis cannot
// draw, opened and previewed on the Report tab before its analysis page was
// shown: the preview draws the analysis, and the notice of the limits made
// automatic comes once, after the paint, never inside it.
#include <gtest/gtest.h>

#include <QFile>
#include <QMessageBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "analysis/analysis.h"
#include "analysis/test_obj.h"
#include "chart/vx_chart.h"
#include "model/project.h"
#include "platform/binary_stream.h"
#include "report/report_tab.h"
#include "support/road_window.h"

namespace {

struct TUndrawableLimits {
    const char *Name;
    std::function<void(TVXAxis &)> Set;
};

// The first case fixes both ends in reverse order. The second fixes a negative minimum on a
// logarithmic scale, which has no place for it, and leaves the maximum as stored.
const TUndrawableLimits LimitCases[] = {
    {"time axis from 100 down to 10",
     [](TVXAxis &axis) {
         axis.SetLog(false);
         axis.SetMinAuto(false);
         axis.SetMin(100);
         axis.SetMaxAuto(false);
         axis.SetMax(10);
     }},
    {"logarithmic time axis from -5",
     [](TVXAxis &axis) {
         axis.SetLog(true);
         axis.SetMinAuto(false);
         axis.SetMin(-5);
     }},
};

// The first analysis of the active test that keeps a chart.
TAnalysis *StoredChartAnalysis(RoadWindow &road)
{
    // Null covers both a missing test and a test without a stored chart, so callers assert on the
    // result before using it.
    TTest *test = road.Frame().Project->ActiveTest();
    if (!test || !test->AnalysisList())
        return nullptr;
    for (int i = 0; i < test->AnalysisList()->Count(); ++i)
        if (auto *A = test->AnalysisList()->ItemAs<TAnalysis>(i); A && A->ChartStream().Size() > 0)
            return A;
    return nullptr;
}

// Walks the whole tree and compares object pointers, so the item is found whatever its caption.
// Null means that the object has no node.
QTreeWidgetItem *ItemOf(QTreeWidget *tree, const TObject *object)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (TReportTab::NodeObject(*it) == object)
            return *it;
    return nullptr;
}

} // namespace

TEST(ReportPreviewNoticeRoad, UndrawableStoredLimitsAreNotedOnceAfterThePaint)
{
    for (const TUndrawableLimits &limits : LimitCases) {
        SCOPED_TRACE(limits.Name);
        RoadWindow road;
        // The project file, written with the chart's limits as an earlier
        // build saved them.
        ASSERT_NO_FATAL_FAILURE(road.OpenExampleCopy(QStringLiteral("pumping_test_recovery.rvn")));
        const QString path = road.Frame().Filename;
        {
            TAnalysis *A = StoredChartAnalysis(road);
            ASSERT_NE(A, nullptr);
            TMemoryStream &stream = A->ChartStream();
            TVXChart chart;
            // Reading starts wherever the stream's position stands, so it is set to the start
            // first.
            stream.SetPosition(0);
            chart.LoadFromStream(stream);
            limits.Set(chart.TopAxis());
            // The old bytes are dropped before writing; a shorter new chart would otherwise leave
            // the tail of the old one behind it.
            stream.SetSize(0);
            stream.SetPosition(0);
            chart.WriteToStream(stream);
            TMemoryStream project;
            road.Frame().Project->WriteData(project);
            // The file is closed at the end of this block, which puts all its bytes on disk before
            // the restarted window opens it.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(project.Data()), project.Data().size());
        }
        road.Restart();
        ASSERT_NO_FATAL_FAILURE(road.Open(path));
        // The case depends on the analysis page not having been shown, so that the preview is the
        // first to draw this chart.
        ASSERT_NE(road.Window().ActivePage(), TMainPage::Ana);
        TAnalysis *A = StoredChartAnalysis(road);
        ASSERT_NE(A, nullptr);

        TReportTab &tab = *road.Window().TabSheetReport;
        bool insidePaint = false;
        // The answer is set up before the page is shown, since the notice may come at any later
        // turn of the event loop. Qt sets this attribute on a widget while its paint event runs,
        // so reading it here tells whether the dialog was opened from within the paint.
        road.AnswerNextDialog([&](QWidget *dialog) {
            insidePaint = tab.PBReport->testAttribute(Qt::WA_WState_InPaintEvent);
            auto *box = qobject_cast<QMessageBox *>(dialog);
            ASSERT_NE(box, nullptr) << dialog->metaObject()->className();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        // Dialogs from opening the project are left out by counting from here.
        const size_t seen = road.Dialogs().size();
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Report));
        QTreeWidget *tree = tab.ReportTree;
        // An item in a collapsed branch has no rectangle to click, so the tree is expanded and
        // later scrolled before the mouse is used.
        tree->expandAll();
        RoadWindow::Idle();
        QTreeWidgetItem *item = ItemOf(tree, A);
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(TReportTab::NodeObject(item->parent()), nullptr) << "not under \"Analysis Graphs\"";
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        RoadWindow::Idle();
        // Grabbing forces a paint now; the wait after it gives the notice time to follow.
        tab.PBReport->grab();
        ASSERT_TRUE(QTest::qWaitFor([&] { return road.Dialogs().size() > seen; }));
        RoadWindow::Idle();
        EXPECT_EQ(tab.Logic().LastItemDisplayed, A);
        EXPECT_FALSE(insidePaint) << "the notice opened inside the preview's paint";
        const RoadWindow::TSeenDialog &notice = road.Dialogs().back();
        EXPECT_TRUE(notice.Text.contains(QStringLiteral("Time axis"))) << notice.Text.toStdString();
        EXPECT_TRUE(notice.Text.contains(QStringLiteral("now automatic"))) << notice.Text.toStdString();

        // Drawn again, and with the page shown: nothing more to say.
        tab.PBReport->grab();
        // A second notice would also come late, so the event loop runs before the count is
        // compared.
        RoadWindow::Idle();
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
        EXPECT_EQ(road.Dialogs().size(), seen + 1);
    }
}
