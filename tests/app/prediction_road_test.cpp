// A new prediction on the road: made from the step example, its well set to
// pump at a constant rate, its analysis page shows a finite drawdown axis,
// a day of pumping and no parameters of the analysis shown before until a
// well is ticked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

#include "analysis/analysis.h"
#include "analysis/pumptest.h"
#include "analysispage/analysis_page.h"
#include "controls/data_grid.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_controlsbar.h"
#include "model/data_series.h"
#include "model/project.h"
#include "model/units.h"
#include "support/road_window.h"

namespace {

void ClickCell(TDataGrid *grid, int col, int row)
{
    const QModelIndex index = grid->Grid().IndexOf(col, row);
    ASSERT_TRUE(index.isValid()) << "cell " << col << "," << row;
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    RoadWindow::Idle();
}

// The captions of the rows the analysis bar shows.
QStringList BarRows(TAnalysisPageView *ana)
{
    QStringList rows;
    TVXControlPanels &panels = ana->BarAnalysis->Panels();
    for (int p = 0; p < panels.Count(); ++p)
        if (TVXControlsPanel *panel = panels.Items(p); panel->Visible())
            for (int i = 0; i < panel->CtrlRows().Count(); ++i)
                if (TVXCtrlRow *row = panel->CtrlRows().Items(i); row->Visible() && row->CtrlLabel()->isVisible())
                    rows << row->CtrlLabel()->text().trimmed();
    return rows;
}

// True when a row's caption names the parameter, with or without its unit.
bool ShowsParameter(const QStringList &rows, const QString &name)
{
    return std::any_of(rows.begin(), rows.end(),
                       [&](const QString &row) { return row == name || row.startsWith(name + u' '); });
}

} // namespace

TEST(PredictionRoad, ANewPredictionShowsADayOfPumpingAndNoForeignParameters)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
    TAnalysisPageView *ana = road.Window().TabSheetAna;
    // The step test's well losses show B and C in the bar.
    auto *analyses = road.Find<QTreeWidget>(QStringLiteral("LVNav"));
    ASSERT_NE(analyses, nullptr);
    const QList<QTreeWidgetItem *> losses =
        analyses->findItems(QStringLiteral("Well 2 - Well losses"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(losses.size(), 1);
    analyses->scrollToItem(losses.constFirst());
    QTest::mouseClick(analyses->viewport(), Qt::LeftButton, {}, analyses->visualItemRect(losses.constFirst()).center());
    RoadWindow::Idle();
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    const QStringList stepRows = BarRows(ana);
    ASSERT_TRUE(ShowsParameter(stepRows, QStringLiteral("B")) && ShowsParameter(stepRows, QStringLiteral("C")))
        << stepRows.join(u',').toStdString();

    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("CreatePredictedPumptest")));
    auto *prediction = dynamic_cast<TPumptest *>(road.Frame().Project->ActiveTest());
    ASSERT_TRUE(prediction && prediction->IsPrediction());

    // The project's well pumps: its type pasted into the wells grid.
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
    auto *wells = road.Find<TDataGrid>(QStringLiteral("GridWells"));
    ASSERT_NE(wells, nullptr);
    ASSERT_EQ(wells->Grid().Cells(1, 1), QStringLiteral("Well 2"));
    QApplication::clipboard()->setText(QStringLiteral("Pumping Well"));
    ASSERT_NO_FATAL_FAILURE(ClickCell(wells, 2, 1));
    QTest::keyClick(wells, Qt::Key_V, Qt::ControlModifier);
    RoadWindow::Idle();
    ASSERT_EQ(wells->Grid().Cells(2, 1), QStringLiteral("Pumping Well"));

    // At 0.01 m³/s, typed in the test's unit of discharge.
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    auto *pumping = road.Find<QListWidget>(QStringLiteral("LBDischargeWells"));
    ASSERT_TRUE(pumping && pumping->count() == 1);
    auto *rate = road.Find<QLineEdit>(QStringLiteral("EditConstantRate"));
    ASSERT_NE(rate, nullptr);
    ASSERT_TRUE(rate->isEnabled());
    rate->setFocus();
    rate->selectAll();
    QTest::keyClicks(rate, QString::number(Convert(0.01, Units::m3_s, prediction->Unit_Dis())));
    QTest::keyClick(rate, Qt::Key_Tab);
    RoadWindow::Idle();

    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    QTest::qWait(20);
    RoadWindow::Idle();
    TVXChart &chart = ana->VXChartAnalysis->Chart();
    EXPECT_TRUE(std::isfinite(chart.LeftAxis().Min()) && std::isfinite(chart.LeftAxis().Max()));
    EXPECT_GT(chart.LeftAxis().Max(), chart.LeftAxis().Min());
    const double second = Convert(1.0, Units::s, prediction->Unit_T());
    EXPECT_GE(chart.TopAxis().Max(), 86400 * second * (1 - 1e-9)) << "a day of pumping";
    EXPECT_TRUE(std::isfinite(chart.TopAxis().Min()));
    const QStringList before = BarRows(ana);
    EXPECT_FALSE(ShowsParameter(before, QStringLiteral("B")) || ShowsParameter(before, QStringLiteral("C")))
        << before.join(u',').toStdString();

    // Ticking the well shows its scenario's parameters and drawdowns.
    auto *shown = road.Find<QTreeWidget>(QStringLiteral("LVAnaData"));
    ASSERT_NE(shown, nullptr);
    const QList<QTreeWidgetItem *> well = shown->findItems(QStringLiteral("Well 2"), Qt::MatchStartsWith);
    ASSERT_EQ(well.size(), 1);
    const QRect line = shown->visualItemRect(well.constFirst());
    // The check box at the line's start.
    QTest::mouseClick(shown->viewport(), Qt::LeftButton, {}, QPoint(line.left() + 10, line.center().y()));
    RoadWindow::Idle();
    ASSERT_EQ(well.constFirst()->checkState(0), Qt::Checked);
    const QStringList after = BarRows(ana);
    EXPECT_TRUE(ShowsParameter(after, QStringLiteral("T")) || ShowsParameter(after, QStringLiteral("K")))
        << after.join(u',').toStdString();
    EXPECT_TRUE(std::isfinite(chart.LeftAxis().Max()));
    EXPECT_GT(chart.LeftAxis().Max(), chart.LeftAxis().Min());
}
