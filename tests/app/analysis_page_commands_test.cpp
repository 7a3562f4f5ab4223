// Commands of the analysis page as the user gives them on the main window
// with an example project open: the tool bar's Refresh draws the diagnostic
// graph anew, and "Apply Graph Settings" opens its template menu at the
// window's design size, where it waits behind the tool bar's "»".
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "analysispage/analysis_page.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_paintbox.h"
#include "support/overflow_menu.h"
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
    QWidget *diagnostic = Road.Window().TabSheetAna->VXChartDiagnostic->PaintBox();
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
    // The graph drawn once for the tab shown, before Refresh is counted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return diagnostic->isVisible(); }));
    RoadWindow::Idle();
    PaintCounter counter(diagnostic);
    ASSERT_NO_FATAL_FAILURE(Road.Trigger(QStringLiteral("Refresh")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.Paints > 0; })) << "Refresh drew nothing";
}

TEST_F(AnalysisPageCommands, ApplyGraphSettingsOpensItsTemplateMenuAtTheDesignSize)
{
    Road.Window().resize(1089, 739);
    TAnalysisPageView *ana = Road.Window().TabSheetAna;
    QTabBar *tabs = ana->PageControlAnalysis->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {},
                      tabs->tabRect(ana->PageControlAnalysis->indexOf(ana->TabSheetAnalysis)).center());
    RoadWindow::Idle();
    QToolBar *bar = ana->ToolBarAnalysis;

    // "Save settings" names a template.
    Road.AnswerNextDialog([](QWidget *dialog) {
        auto *name = dialog->findChild<QComboBox *>();
        ASSERT_TRUE(name && name->lineEdit());
        QTest::keyClicks(name->lineEdit(), QStringLiteral("Wide view"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    ASSERT_NO_FATAL_FAILURE(ClickOnBar(bar, QStringLiteral("Save settings")));
    RoadWindow::Idle();

    // "Apply Graph Settings", on the bar or behind "»", opens the template
    // menu; a watch reads and closes it.
    QStringList templates;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&templates] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu && menu->isVisible() && menu->objectName() == QStringLiteral("PopupMenuAppearance")) {
            for (QAction *a : menu->actions())
                templates << a->text();
            menu->close();
        }
    });
    watch.start();
    ASSERT_NO_FATAL_FAILURE(ClickOnBar(bar, QStringLiteral("Apply Graph Settings")));
    EXPECT_TRUE(QTest::qWaitFor([&templates] { return !templates.isEmpty(); }));
    watch.stop();
    EXPECT_TRUE(templates.contains(QStringLiteral("Wide view"))) << templates.join(", ").toStdString();
    // An error box would be a dialog nobody answered.
    ASSERT_EQ(Road.Dialogs().size(), 1u);
}
