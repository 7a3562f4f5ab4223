// What the analysis chart of the running window draws, read back while it
// draws: the markers of the step example's charts stay whole inside the
// plot, and the labels of a time axis over many decades do not print over
// each other, at the design size and at the smallest window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPixmap>
#include <QTreeWidget>
#include <cmath>

#include "analysis/analysis.h"
#include "analysispage/analysis_page.h"
#include "canvas/qpainter_canvas.h"
#include "chart/vx_chart.h"
#include "controls/data_grid.h"
#include "controls/vx_paintbox.h"
#include "datapages/waterlevel_page.h"
#include "support/grid_typing.h"
#include "support/chart_read_back.h"
#include "support/road_window.h"

namespace {

// The analysis chart as the window paints it now, read back.
void ReadBackAnalysisChart(RoadWindow &road, TReadBackCanvas::TShape *plot, QList<TReadBackCanvas::TShape> &shapes,
                           QList<TReadBackCanvas::TShape> &texts)
{
    TAnalysisChartView *view = road.Window().TabSheetAna->VXChartAnalysis;
    TVXChart &chart = view->Chart();
    const TChartReadBack drawn(view);
    QPoint topLeft, bottomRight;
    chart.GetPlotRect(&chart.LeftAxis(), topLeft, bottomRight);
    plot->Box = QRect(topLeft, bottomRight);
    shapes = drawn.Canvas.Shapes;
    texts = drawn.Canvas.Texts;
    // With RAVELIN_SHOTS_DIR set, the chart as read back is kept there.
    if (const QString shots = qEnvironmentVariable("RAVELIN_SHOTS_DIR"); !shots.isEmpty()) {
        static int n = 0;
        drawn.Pixmap.save(QStringLiteral("%1/chart_%2.png").arg(shots).arg(++n));
    }
}

void ResizeWindow(RoadWindow &road, QSize size)
{
    road.Window().resize(size);
    for (int i = 0; i < 3; ++i) {
        RoadWindow::Idle();
        QTest::qWait(10);
    }
    ASSERT_EQ(road.Window().size(), size);
}

void ClickAnalysis(RoadWindow &road, const QString &caption)
{
    auto *analyses = road.Find<QTreeWidget>(QStringLiteral("LVNav"));
    ASSERT_NE(analyses, nullptr);
    const QList<QTreeWidgetItem *> found = analyses->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << caption.toStdString();
    analyses->scrollToItem(found.constFirst());
    QTest::mouseClick(analyses->viewport(), Qt::LeftButton, {}, analyses->visualItemRect(found.constFirst()).center());
    RoadWindow::Idle();
}

const QSize kSizes[] = {QSize(1089, 739), QSize(700, 500)};

} // namespace

// The step example's Q–s chart and its well-loss chart: every data marker
// (a small shape whose centre lies at the plot or within a marker of it)
// stands whole inside the plot's frame, also the one of the largest rate.
TEST(ChartDrawingRoad, TheStepExamplesChartsDrawEveryMarkerWhole)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
    for (const char *analysis : {"Well 2 - Specific capacity", "Well 2 - Well losses"}) {
        ASSERT_NO_FATAL_FAILURE(ClickAnalysis(road, QString::fromUtf8(analysis)));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
        const TAnalysis *A = road.Window().TabSheetAna->Logic().ActiveAnalysis();
        ASSERT_NE(A, nullptr);
        const int size = A->MarkerSize();
        ASSERT_GT(size, 0);
        for (const QSize &windowSize : kSizes) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 x %3")
                             .arg(QString::fromUtf8(analysis))
                             .arg(windowSize.width())
                             .arg(windowSize.height())
                             .toStdString());
            ASSERT_NO_FATAL_FAILURE(ResizeWindow(road, windowSize));
            TReadBackCanvas::TShape plot;
            QList<TReadBackCanvas::TShape> shapes, texts;
            ReadBackAnalysisChart(road, &plot, shapes, texts);
            int markers = 0;
            for (const TReadBackCanvas::TShape &s : shapes) {
                if (s.Box.width() > 2 * size + 2 || s.Box.height() > 2 * size + 2)
                    continue;
                if (!plot.Box.adjusted(-size - 2, -size - 2, size + 2, size + 2).contains(s.Box.center()))
                    continue;
                ++markers;
                EXPECT_TRUE(plot.Box.contains(s.Box))
                    << "a marker at (" << s.Box.left() << ", " << s.Box.top() << ") " << s.Box.width() << " x "
                    << s.Box.height() << " reaches over the plot from (" << plot.Box.left() << ", "
                    << plot.Box.top() << ") to (" << plot.Box.right() << ", " << plot.Box.bottom() << ")";
            }
            // The example's four rates.
            EXPECT_GE(markers, 4);
        }
    }
}

// A series of 100,000 levels over eight decades of time, pasted into the
// leaky example's water-level grid: on the analysis graph at the smallest
// window (and at the design size) no two labels of the time axis touch.
TEST(ChartDrawingRoad, TimeAxisLabelsOverManyDecadesDoNotOverlap)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("leaky_aquifer.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    QListWidget *wells = road.Window().PageWL->LBWaterlevels;
    ASSERT_GT(wells->count(), 0);
    QTest::mouseClick(wells->viewport(), Qt::LeftButton, {}, wells->visualItemRect(wells->item(0)).center());
    RoadWindow::Idle();
    const int count = 100000;
    QString rows;
    rows.reserve(count * 24);
    for (int i = 0; i < count; ++i) {
        const double t = std::pow(10.0, -3 + 8.0 * i / (count - 1));
        rows += QStringLiteral("%1\t%2\n").arg(t, 0, 'g', 8).arg(0.2 + 0.1 * std::log10(t + 1), 0, 'f', 4);
    }
    QApplication::clipboard()->setText(rows);
    TDataGrid *grid = road.Window().PageWL->GridWaterlevels;
    ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
    grid->SetCurrent(1, 1);
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_V, Qt::ControlModifier));
    ASSERT_GE(grid->model()->rowCount(), count);

    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    for (const QSize &windowSize : {QSize(700, 500), QSize(1089, 739)}) {
        SCOPED_TRACE(windowSize.width());
        ASSERT_NO_FATAL_FAILURE(ResizeWindow(road, windowSize));
        TReadBackCanvas::TShape plot;
        QList<TReadBackCanvas::TShape> shapes, texts;
        ReadBackAnalysisChart(road, &plot, shapes, texts);
        // The labels of the time axis: numbers above the plot.
        QList<TReadBackCanvas::TShape> labels;
        for (const TReadBackCanvas::TShape &t : texts) {
            bool number = false;
            QLocale().toDouble(t.Text, &number);
            if (number && t.Box.bottom() < plot.Box.top())
                labels << t;
        }
        ASSERT_GE(labels.size(), 2);
        TVXChart &chart = road.Window().TabSheetAna->VXChartAnalysis->Chart();
        EXPECT_GE(chart.TopAxis().Max() / chart.TopAxis().Min(), 1e7) << "the axis spans fewer decades";
        for (qsizetype i = 0; i < labels.size(); ++i)
            for (qsizetype j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i].Box.intersects(labels[j].Box))
                    << labels[i].Text.toStdString() << " and " << labels[j].Text.toStdString() << " overlap";
    }
}
