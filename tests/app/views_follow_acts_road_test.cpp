// Views that follow the user's act at once, without a resize or a second
// paint: what a view shows on the screen after the act is what the same
// view shows drawn afresh.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "analysispage/form_scatter_plot.h"
#include "app/form_main.h"
#include "app/language.h"
#include "controls/data_grid.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_paintbox.h"
#include "datapages/project_test_page.h"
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

namespace {

// A view of a window shown (a grid or a chart) and what it showed.
struct TViewShown {
    QPointer<QWidget> View;
    QString Name;
    QImage Image;
    QString Columns; // a grid's row-number and column widths
};

// The widths of a grid's row numbers and of its columns shown.
QString ColumnsOf(QWidget *view)
{
    auto *grid = qobject_cast<TDataGrid *>(view);
    if (!grid)
        return {};
    QString widths = QStringLiteral("row numbers %1, columns").arg(grid->verticalHeader()->width());
    for (int col = 0; col < grid->model()->columnCount(); ++col)
        if (!grid->isColumnHidden(col))
            widths += QStringLiteral(" %1").arg(grid->columnWidth(col));
    return widths;
}

// Every grid and chart the windows shown show now, as on the screen.
std::vector<TViewShown> ViewsShown()
{
    std::vector<TViewShown> views;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip)
            continue;
        for (QWidget *view : top->findChildren<QWidget *>()) {
            if (!qobject_cast<TDataGrid *>(view) && !dynamic_cast<TVXPaintBox *>(view))
                continue;
            if (!view->isVisible() || view->size().isEmpty() || view->visibleRegion().isEmpty())
                continue;
            QString name = view->objectName();
            for (QWidget *up = view->parentWidget(); name.isEmpty() && up; up = up->parentWidget())
                name = up->objectName();
            views.push_back({view, top->objectName() + QLatin1Char('/') + name, ShownImage(view), ColumnsOf(view)});
        }
    }
    return views;
}

// Every window shown is drawn afresh as a resize draws it: made a pixel
// larger and given back its size, so that each view lays itself out and
// paints again.
void DrawWindowsAfresh()
{
    std::vector<std::pair<QPointer<QWidget>, QSize>> windows;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowType() != Qt::Popup && top->windowType() != Qt::ToolTip)
            windows.emplace_back(top, top->size());
    for (const auto &[top, size] : windows)
        top->resize(size + QSize(1, 1));
    LetPaint();
    for (const auto &[top, size] : windows)
        if (top)
            top->resize(size);
    LetPaint();
}

// Each view shown shows what it shows once its window is drawn afresh:
// the same columns, the same picture.
void ExpectViewsAsDrawnAfresh(const char *after)
{
    SCOPED_TRACE(after);
    LetPaint();
    const std::vector<TViewShown> before = ViewsShown();
    ASSERT_FALSE(before.empty());
    DrawWindowsAfresh();
    for (const TViewShown &view : before) {
        if (!view.View || !view.View->isVisible())
            continue;
        EXPECT_EQ(view.Columns.toStdString(), ColumnsOf(view.View).toStdString())
            << view.Name.toStdString() << ": its columns changed on a resize";
        EXPECT_TRUE(view.Image == ShownImage(view.View))
            << view.Name.toStdString() << ": it showed something else until its window was resized";
    }
}

void ChooseLanguage(RoadWindow &road, const char *language)
{
    QAction *item = nullptr;
    for (QAction *each : road.Window().Language1->actions())
        if (each->data().toString() == QLatin1String(language))
            item = each;
    ASSERT_NE(item, nullptr) << language;
    item->trigger();
    RoadWindow::Idle();
    ASSERT_EQ(Languages().Current(), QLatin1String(language));
}

// The next item of the test page's first unit list, chosen there as a user
// does, and the page shown before shown again.
void ChooseNextUnit(RoadWindow &road)
{
    const TMainPage shown = road.Window().ActivePage();
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
    QComboBox *combo = nullptr;
    for (QComboBox *each : road.Window().PagePT->GBoxUnits->findChildren<QComboBox *>())
        if (!combo && each->isVisible() && each->isEnabled() && each->count() > 1)
            combo = each;
    ASSERT_NE(combo, nullptr);
    const int index = (combo->currentIndex() + 1) % combo->count();
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); })) << "the list did not open";
    list->setCurrentIndex(list->model()->index(index, combo->modelColumn(), combo->rootModelIndex()));
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); })) << "the list stayed open";
    RoadWindow::Idle();
    ASSERT_EQ(combo->currentIndex(), index);
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(shown));
}

// An act of the user's, where the page shown offers it.
struct TViewAct {
    const char *Name;
    std::function<bool(RoadWindow &)> Offered;
    std::function<void(RoadWindow &)> Run;
};

QToolButton *FilterButton(RoadWindow &road)
{
    QToolButton *button = road.Window().PageWL->BtnFilterData;
    return road.Window().ActivePage() == TMainPage::WL && button->isVisible() && button->isEnabled() ? button
                                                                                                        : nullptr;
}

const TViewAct ViewActs[] = {
    {"German chosen", [](RoadWindow &) { return true; },
     [](RoadWindow &road) { ASSERT_NO_FATAL_FAILURE(ChooseLanguage(road, "de")); }},
    {"English chosen", [](RoadWindow &) { return true; },
     [](RoadWindow &road) { ASSERT_NO_FATAL_FAILURE(ChooseLanguage(road, "en")); }},
    {"another unit chosen on the test page", [](RoadWindow &) { return true; },
     [](RoadWindow &road) { ASSERT_NO_FATAL_FAILURE(ChooseNextUnit(road)); }},
    {"the filter switched on", [](RoadWindow &road) { return FilterButton(road) != nullptr; },
     [](RoadWindow &road) {
         // A filter of ten points a decade of time.
         TTimeWaterlevel *series = road.Window().PageWL->ActiveWaterlevelList();
         ASSERT_NE(series, nullptr);
         series->Filter()->SetFilterType(ftLogTime);
         series->Filter()->SetPointPerDecade(10);
         ASSERT_TRUE(series->Filter()->IsValid());
         QTest::mouseClick(FilterButton(road), Qt::LeftButton);
     }},
    {"the filter switched off", [](RoadWindow &road) { return FilterButton(road) != nullptr; },
     [](RoadWindow &road) { QTest::mouseClick(FilterButton(road), Qt::LeftButton); }},
};

struct TShownPage {
    const char *Example;
    TMainPage Page;
};

} // namespace

// Each act in turn on each page of the examples, the scatter diagram shown
// over the analysis page: every grid and chart shown shows at once what it
// shows once its window is resized (a grid's columns and row numbers
// fitted to the texts of the new language or unit included).
TEST(ViewsFollowActsRoad, EveryViewShownFollowsEachActWithoutAResize)
{
    const TTranslationsFound translations;
    const TShownPage pages[] = {
        {"pumping_test_recovery.rvn", TMainPage::PT},        {"pumping_test_recovery.rvn", TMainPage::Discharge},
        {"pumping_test_recovery.rvn", TMainPage::WL},        {"pumping_test_recovery.rvn", TMainPage::Ana},
        {"lugeon_test.rvn", TMainPage::WDTest},
    };
    for (const TShownPage &shown : pages) {
        SCOPED_TRACE(std::string(shown.Example) + " page " + std::to_string(static_cast<int>(shown.Page)));
        RoadWindow road;
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(QString::fromLatin1(shown.Example)));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(shown.Page));
        if (shown.Page == TMainPage::Ana) {
            ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("ViewScatterPlot")));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(road.Find<TFormScatterPlot>(QStringLiteral("FormScatterPlot"))));
        }
        ASSERT_NO_FATAL_FAILURE(ExpectViewsAsDrawnAfresh("the page shown"));
        for (const TViewAct &act : ViewActs) {
            if (!act.Offered(road))
                continue;
            ASSERT_NO_FATAL_FAILURE(act.Run(road));
            ASSERT_NO_FATAL_FAILURE(ExpectViewsAsDrawnAfresh(act.Name));
        }
        road.Frame().IsChanged = false;
    }
}
