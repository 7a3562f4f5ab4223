// Views that follow the user's act at once, without a resize or a second
// paint: what a view shows on the screen after the act is what the same
// view shows drawn afresh.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include "analysispage/form_scatter_plot.h"
#include "app/form_main.h"
#include "app/language.h"
#include "controls/data_grid.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_paintbox.h"
#include "datapages/waterlevel_page.h"
#include "model/data_filter.h"
#include "model/water_level.h"
#include "support/grid_typing.h"
#include "support/road_window.h"
#include "support/translations_found.h"
#include "support/shown_image.h"

namespace {

// Lets a shown window paint what it was asked to.
void LetPaint()
{
    for (int i = 0; i < 3; ++i) {
        QTest::qWait(20);
        RoadWindow::Idle();
    }
}

// The cells of every grid shown begin where its row numbers end, and the
// numbers fit in their column.
void ExpectRowNumbersBesideTheCells(QWidget *window, const char *after)
{
    SCOPED_TRACE(after);
    for (TDataGrid *grid : window->findChildren<TDataGrid *>()) {
        if (!grid->isVisible() || grid->model()->rowCount() == 0)
            continue;
        QHeaderView *numbers = grid->verticalHeader();
        EXPECT_EQ(grid->viewport()->geometry().left(), numbers->geometry().right() + 1)
            << grid->objectName().toStdString() << ": the row numbers cover the first column";
        const QString last = grid->model()->headerData(grid->model()->rowCount() - 1, Qt::Vertical).toString();
        EXPECT_GE(numbers->width(), numbers->fontMetrics().horizontalAdvance(last))
            << grid->objectName().toStdString() << ": " << last.toStdString();
    }
}

} // namespace

// The water-level filter switched on and off over a million levels: the
// row numbers (seven digits unfiltered, two filtered) keep beside the time
// column.
TEST(ViewsFollowActsRoad, TheRowNumbersOfAMillionLevelsKeepBesideTheirCellsAsTheFilterSwitches)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(ShowFirstSeriesOfLevels(road));
    TWaterlevelPage &page = *road.Window().PageWL;
    TDataGrid *grid = page.GridWaterlevels;
    constexpr int million = 1000000;
    QString rows;
    rows.reserve(million * 20);
    for (int i = 0; i < million; ++i)
        rows += QString::number(0.01 * (i + 1), 'f', 2) + u'\t' + QString::number(2 + 1e-6 * i, 'f', 6) + u'\n';
    page.DeleteAll();
    RoadWindow::Idle();
    QApplication::clipboard()->setText(rows);
    rows.clear();
    ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
    grid->SetCurrent(1, 1);
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_V, Qt::ControlModifier));
    LetPaint();
    TTimeWaterlevel *series = page.ActiveWaterlevelList();
    ASSERT_NE(series, nullptr);
    ASSERT_EQ(series->Count(), million);
    ExpectRowNumbersBesideTheCells(&road.Window(), "the paste");
    // A filter of ten points a decade of time.
    series->Filter()->SetFilterType(ftLogTime);
    series->Filter()->SetPointPerDecade(10);
    ASSERT_TRUE(series->Filter()->IsValid());
    for (const char *act : {"the filter switched on", "the filter switched off", "the filter switched on again"}) {
        QTest::mouseClick(page.BtnFilterData, Qt::LeftButton);
        LetPaint();
        ExpectRowNumbersBesideTheCells(&road.Window(), act);
    }
    road.Frame().IsChanged = false;
}

// Every chart shown while the language is switched, the scatter diagram
// among them: its axis captions, with their unit, show in the new language
// at once, as the chart drawn afresh shows them.
TEST(ViewsFollowActsRoad, TheChartsShownShowTheLanguageChosenAtOnce)
{
    const TTranslationsFound translations;
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("ViewScatterPlot")));
    auto *scatter = road.Find<TFormScatterPlot>(QStringLiteral("FormScatterPlot"));
    ASSERT_NE(scatter, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(scatter));
    LetPaint();
    for (const char *language : {"de", "en"}) {
        SCOPED_TRACE(language);
        QAction *item = nullptr;
        for (QAction *each : road.Window().Language1->actions())
            if (each->data().toString() == QLatin1String(language))
                item = each;
        ASSERT_NE(item, nullptr);
        item->trigger();
        LetPaint();
        ASSERT_EQ(Languages().Current(), QLatin1String(language));
        EXPECT_TRUE(scatter->VXChartScatter->Chart().BottomAxis().Caption().endsWith(QLatin1String("[m]")))
            << scatter->VXChartScatter->Chart().BottomAxis().Caption().toStdString();
        // The charts of every window shown, as on the screen now and drawn
        // again.
        std::vector<std::pair<TVXPaintBox *, QImage>> shown;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible())
                for (TVXPaintBox *box : top->findChildren<TVXPaintBox *>())
                    if (box->isVisible() && !box->size().isEmpty())
                        shown.emplace_back(box, ShownImage(box));
        ASSERT_FALSE(shown.empty());
        for (const auto &[box, image] : shown)
            box->update();
        LetPaint();
        for (const auto &[box, image] : shown)
            EXPECT_EQ(image, ShownImage(box)) << box->window()->windowTitle().toStdString() << " "
                                              << box->parentWidget()->objectName().toStdString()
                                              << ": the chart showed other texts until drawn again";
    }
}
