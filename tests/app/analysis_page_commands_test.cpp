// Commands of the analysis page as the user gives them on the main window
// with an example project open: the tool bar's Refresh draws the diagnostic
// graph anew, and "Apply Graph Settings" opens its template menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "analysispage/analysis_page.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_paintbox.h"
#include "support/paint_counter.h"
#include "support/road_window.h"

namespace {

class AnalysisPageCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Road.OpenExample(QStringLiteral("leaky_aquifer.rvn")));
        ASSERT_NO_FATAL_FAILURE(Road.ShowPage(TMainPage::Ana));
    }

    RoadWindow Road;
};

} // namespace

TEST_F(AnalysisPageCommands, RefreshDrawsTheDiagnosticGraphAnew)
{
    auto *tabs = Road.Find<QTabWidget>(QStringLiteral("PageControlAnalysis"));
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
    QTest::qWait(20);
    PaintCounter counter;
    Road.Window().TabSheetAna->VXChartDiagnostic->PaintBox()->installEventFilter(&counter);
    ASSERT_NO_FATAL_FAILURE(Road.Trigger(QStringLiteral("Refresh")));
    QTest::qWait(20);
    EXPECT_GT(counter.Paints, 0);
}

TEST_F(AnalysisPageCommands, ApplyGraphSettingsOpensItsTemplateMenu)
{
    TAnalysisPageView *ana = Road.Window().TabSheetAna;
    QTabBar *tabs = ana->PageControlAnalysis->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {},
                      tabs->tabRect(ana->PageControlAnalysis->indexOf(ana->TabSheetAnalysis)).center());
    RoadWindow::Idle();
    auto *button = Road.Find<QToolButton>(QStringLiteral("BtnGraphSettingsButton"));
    ASSERT_NE(button, nullptr);
    // At the design size the button waits behind the tool bar's extension;
    // the user widens the window.
    Road.Window().resize(1600, 900);
    RoadWindow::Idle();
    ASSERT_TRUE(button->isVisible());
    ASSERT_TRUE(button->isEnabled());
    // The menu runs its own loop: a watch closes it once it shows.
    QMenu *opened = nullptr;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&opened] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()); menu && menu->isVisible()) {
            opened = menu;
            menu->close();
        }
    });
    watch.start();
    QTest::mouseClick(button, Qt::LeftButton);
    for (int i = 0; i < 50 && !opened; ++i)
        QTest::qWait(20);
    watch.stop();
    EXPECT_NE(opened, nullptr) << "the template menu opened";
    // An error box would be a dialog nobody answered.
    EXPECT_TRUE(Road.Dialogs().empty());
}
