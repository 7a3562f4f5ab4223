// The slug example's fitted type-curve analysis as a user meets it in the
// running window: its model curve is drawn as soon as the page shows it,
// also after the project is saved and opened again, and its fitted values
// stay when its method is chosen once more, right away or after the plain
// time view.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysispage/analysis_chart_view.h"
#include "analysispage/analysis_page.h"
#include "chart/vx_chart.h"
#include "controls/vx_paintbox.h"
#include "solutions/slug_methods.h"
#include "support/analysis_page_road.h"
#include "support/chart_read_back.h"
#include "support/road_window.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <cmath>
#include <vector>

#include "app/form_main.h"
#include "app/form_navigation.h"

namespace {

// The line pieces the analysis chart draws inside its plot, under the
// plot's clip, as the window paints it now: the model curve (the markers
// are no lines).
int CurvePieces(RoadWindow &road)
{
    RoadWindow::Idle();
    TAnalysisChartView *view = road.Window().TabSheetAna->VXChartAnalysis;
    TVXChart &chart = view->Chart();
    const TChartReadBack drawn(view);
    QPoint topLeft, bottomRight;
    chart.GetPlotRect(&chart.LeftAxis(), topLeft, bottomRight);
    const QRect plot = QRect(topLeft, bottomRight).normalized();
    int pieces = 0;
    for (const TReadBackCanvas::TShape &l : drawn.Canvas.Lines)
        if (l.Clip && plot.adjusted(-1, -1, 1, 1).contains(*l.Clip) && plot.contains(l.Box.topLeft()) &&
            plot.contains(l.Box.bottomRight()) && l.Box.topLeft() != l.Box.bottomRight())
            ++pieces;
    return pieces;
}

// The slug example opened, its analysis page shown: the fitted analysis
// of the Cooper-Bredehoeft-Papadopulos method.
void OpenFittedExample(RoadWindow &road)
{
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("slug_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    const TAnalysis *A = ActiveAnalysis(road);
    ASSERT_TRUE(A && dynamic_cast<const TCooperSlug *>(A->Method()));
}

// The example's Hvorslev analysis clicked in the navigation.
void OpenHvorslevAnalysis(RoadWindow &road)
{
    QTreeWidget *nav = road.Window().Navigation().LVNav();
    QTreeWidgetItem *item = nullptr;
    for (int i = 0; i < nav->topLevelItemCount(); ++i)
        for (int j = 0; j < nav->topLevelItem(i)->childCount(); ++j)
            if (nav->topLevelItem(i)->child(j)->text(0) == QStringLiteral("Hvorslev"))
                item = nav->topLevelItem(i)->child(j);
    ASSERT_NE(item, nullptr) << "the example's Hvorslev analysis";
    nav->scrollToItem(item);
    QTest::mouseClick(nav->viewport(), Qt::LeftButton, {}, nav->visualItemRect(item).center());
    RoadWindow::Idle();
    ASSERT_TRUE(dynamic_cast<const THvorslev *>(ActiveAnalysis(road)->Method()));
}

} // namespace

TEST(SlugAnalysisRoad, AFittedTypeCurveAnalysisShowsItsCurveWhenFirstShown)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(OpenFittedExample(road));
    const int pieces = CurvePieces(road);
    EXPECT_GT(pieces, 10) << "the model curve is missing when the example is opened";

    // Saved, the program started again, the file opened: the same curve.
    const QString file = QDir(road.Folder()).filePath(QStringLiteral("slug.rvn"));
    road.AnswerNextFileDialog(file);
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FileSaveAs")));
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
    road.Restart();
    ASSERT_NO_FATAL_FAILURE(road.Open(file));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    EXPECT_EQ(CurvePieces(road), pieces) << "the model curve of the reopened project";
}

// The method of the fitted analysis chosen again keeps its fitted values:
// its own entry clicked once more, and after the plain time view.
TEST(SlugAnalysisRoad, ChoosingTheMethodInForceAgainKeepsTheFittedValues)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(OpenFittedExample(road));
    const std::vector<double> fitted = Values(ActiveAnalysis(road));
    ASSERT_FALSE(fitted.empty());
    TAnalysisPageView *page = road.Window().TabSheetAna;
    const QString timeView = page->LBMethod->item(0)->text();
    const QString method = page->LBMethod->currentItem()->text();
    for (const QList<QString> &clicks : {QList<QString>{method}, QList<QString>{timeView, method}}) {
        SCOPED_TRACE(clicks.join(QStringLiteral(", ")).toStdString());
        for (const QString &click : clicks) {
            ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, click));
            ASSERT_TRUE(WaitForFitEnd(road));
        }
        EXPECT_EQ(Values(ActiveAnalysis(road)), fitted);
        EXPECT_GT(CurvePieces(road), 10);
    }
}

namespace {

// The texts the chart draws left of its plot, top to bottom: the labels of
// the h/h0 or water-level axis and its caption.
QStringList LeftAxisTexts(RoadWindow &road)
{
    RoadWindow::Idle();
    TAnalysisChartView *view = road.Window().TabSheetAna->VXChartAnalysis;
    TVXChart &chart = view->Chart();
    const TChartReadBack drawn(view);
    QPoint topLeft, bottomRight;
    chart.GetPlotRect(&chart.LeftAxis(), topLeft, bottomRight);
    const QRect plot = QRect(topLeft, bottomRight).normalized();
    QList<TReadBackCanvas::TShape> left;
    for (const TReadBackCanvas::TShape &t : drawn.Canvas.Texts)
        if (t.Box.right() < plot.left())
            left << t;
    std::stable_sort(left.begin(), left.end(),
                     [](const auto &a, const auto &b) { return a.Box.top() < b.Box.top(); });
    QStringList texts;
    for (const auto &t : left)
        texts << t.Text;
    return texts;
}

} // namespace

// Every slug method chosen again, after another one or right away, labels
// its axes as on its first choice: the straight lines' h/h0 axis keeps
// "0.001 … 10" and does not turn into "1E-3 … 1E1".
TEST(SlugAnalysisRoad, AMethodChosenAgainLabelsItsAxisAsOnItsFirstChoice)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(OpenFittedExample(road));
    TAnalysisPageView *page = road.Window().TabSheetAna;
    QStringList methods;
    // Dagan's fit asks first in a dialog of its own; the others fit at once.
    for (int i = 1; i < page->LBMethod->count(); ++i)
        if (page->LBMethod->item(i)->text() != QStringLiteral("Dagan"))
            methods << page->LBMethod->item(i)->text();
    ASSERT_TRUE(methods.contains(QStringLiteral("Bouwer & Rice")));
    ASSERT_TRUE(methods.contains(QStringLiteral("Hvorslev")));
    const auto choose = [&](const QString &method) {
        ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, method));
        ASSERT_TRUE(WaitForFitEnd(road));
    };
    for (const QString &method : methods) {
        SCOPED_TRACE(method.toStdString());
        ASSERT_NO_FATAL_FAILURE(choose(method));
        const QStringList first = LeftAxisTexts(road);
        EXPECT_FALSE(first.isEmpty());
        for (const QString &other : methods) {
            if (other == method)
                continue;
            SCOPED_TRACE("after " + other.toStdString());
            ASSERT_NO_FATAL_FAILURE(choose(other));
            ASSERT_NO_FATAL_FAILURE(choose(method));
            EXPECT_EQ(LeftAxisTexts(road), first);
        }
        SCOPED_TRACE("right away");
        ASSERT_NO_FATAL_FAILURE(choose(method));
        EXPECT_EQ(LeftAxisTexts(road), first);
    }
}

// The example's Hvorslev analysis labels its h/h0 axis "0.001 … 10": Bouwer
// & Rice chosen, then Hvorslev again, and each method in force chosen once
// more, keep those labels; the straight line's axis is not set up anew.
TEST(SlugAnalysisRoad, TheStraightLinesKeepTheLabelsOfTheAxisTheyShow)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(OpenFittedExample(road));
    ASSERT_NO_FATAL_FAILURE(OpenHvorslevAnalysis(road));
    const QStringList shown = LeftAxisTexts(road);
    ASSERT_TRUE(shown.contains(QStringLiteral("0.001"))) << shown.join(u' ').toStdString();
    for (const char *method : {"Hvorslev", "Bouwer & Rice", "Bouwer & Rice", "Hvorslev"}) {
        SCOPED_TRACE(method);
        ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, QString::fromUtf8(method)));
        ASSERT_TRUE(WaitForFitEnd(road));
        EXPECT_EQ(LeftAxisTexts(road), shown);
    }
}

// The Hvorslev analysis's statistics compare each reading with the line
// the chart draws through the readings: the model values are the line's
// heads, not 0, and lie close to the readings; Bouwer & Rice chosen and
// fitted, the same.
TEST(SlugAnalysisRoad, TheStatisticsOfAStraightLineReadTheLineAtTheReadings)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(OpenFittedExample(road));
    ASSERT_NO_FATAL_FAILURE(OpenHvorslevAnalysis(road));
    for (const char *method : {"Hvorslev", "Bouwer & Rice"}) {
        SCOPED_TRACE(method);
        if (QString::fromUtf8(method) != ActiveAnalysis(road)->Method()->Name()) {
            ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, QString::fromUtf8(method)));
            ASSERT_TRUE(WaitForFitEnd(road));
            ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("AnalysisFitData")));
            ASSERT_TRUE(WaitForFitEnd(road));
        }
        // The data rows of the window: observed and model value by row.
        std::vector<std::pair<double, double>> rows;
        road.AnswerNextDialog([&rows](QWidget *dialog) {
            auto *grid = dialog->findChild<QTableWidget *>();
            ASSERT_NE(grid, nullptr);
            int header = -1;
            for (int r = 0; r < grid->rowCount() && header < 0; ++r)
                if (grid->item(r, 2) && grid->item(r, 2)->text() == QStringLiteral("s (Model) [m]"))
                    header = r;
            ASSERT_GE(header, 0) << "the header row of the data";
            for (int r = header + 1; r < grid->rowCount(); ++r) {
                if (!grid->item(r, 1) || !grid->item(r, 2) || grid->item(r, 1)->text().isEmpty())
                    break;
                rows.emplace_back(grid->item(r, 1)->text().toDouble(), grid->item(r, 2)->text().toDouble());
            }
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("AnalysisShowStats")));
        ASSERT_FALSE(rows.empty());
        double sum = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto [observed, model] = rows[i];
            EXPECT_GT(model, 0) << "row " << i;
            EXPECT_LE(model, 10) << "row " << i;
            if (i > 0) {
                EXPECT_LE(model, rows[i - 1].second) << "the line falls with time, row " << i;
            }
            sum += observed - model;
        }
        EXPECT_LT(std::fabs(sum / double(rows.size())), 0.1) << "the mean difference of the fitted line";
    }
}
