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
