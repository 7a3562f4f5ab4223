// The pages' tool bars on the main window as the program builds it: at the
// design size and at the smallest size every command of a bar is on the bar
// or behind its "»" as an entry that runs it, and "Send to Surfer" runs from
// the site map's bar with a configured script host.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include "analysispage/analysis_page.h"
#include "controls/vx_controlsbar.h"
#include "mappage/map_page.h"
#include "maps/contour_map.h"
#include "maps/surfer_script.h"
#include "model/project.h"
#include "support/overflow_menu.h"
#include "support/road_window.h"

namespace {

// Shows "Send to Surfer" with a script host that writes the arguments it
// was started with into started, one a line; the window starts anew to
// read the setting.
void ConfigureScriptHost(RoadWindow &road, const QString &started)
{
    const QString host = QDir(road.Folder()).filePath(QStringLiteral("scripter.sh"));
    QFile file(host);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(started).toUtf8());
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    TSurferScript settings;
    settings.ReadFromRegistry();
    settings.ShowButton = true;
    settings.ScripterEXE = host;
    settings.WriteToRegistry();
    road.Restart();
}

// Clicks the tab of the analysis page's sheet.
void ShowAnalysisSheet(RoadWindow &road, QWidget *sheet)
{
    QTabWidget *tabs = road.Window().TabSheetAna->PageControlAnalysis;
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tabs->indexOf(sheet)).center());
    RoadWindow::Idle();
}

// The entries "»" must offer for the commands the bar cuts off: a button
// that only opens its menu as a submenu, every other command as an entry
// of its own caption (greyed out while the command is).
QStringList ExpectedOverflow(QToolBar *bar)
{
    QStringList expected;
    for (QAction *action : bar->actions()) {
        auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
        if (!action->isVisible() || button == nullptr || !button->isHidden())
            continue;
        // A button shows its command's caption without a trailing "...".
        QAction *command = button->defaultAction();
        QString entry = QString(command ? command->text() : button->text()).remove(QLatin1Char('&'));
        if (button->menu() != nullptr && button->popupMode() == QToolButton::InstantPopup)
            entry += QStringLiteral(" >");
        if (!button->isEnabled())
            entry += QStringLiteral(" (off)");
        expected << entry;
    }
    return expected;
}

} // namespace

TEST(ToolBarReachRoad, SendToSurferRunsFromTheSiteMapBarAtTheDesignSize)
{
    RoadWindow road;
    const QString started = QDir(road.Folder()).filePath(QStringLiteral("started.txt"));
    ASSERT_NO_FATAL_FAILURE(ConfigureScriptHost(road, started));
    // The grid goes beside the project file: a copy of the example, so
    // that the shipped folder stays as it is.
    const QString project = QDir(road.Folder()).filePath(QStringLiteral("site.rvn"));
    ASSERT_TRUE(QFile::copy(QDir(RoadWindow::ExamplesFolder()).filePath(QStringLiteral("pumping_test_recovery.rvn")),
                            project));
    ASSERT_NO_FATAL_FAILURE(road.Open(project));
    road.Window().resize(1089, 739);
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    RoadWindow::Idle();
    // The contours of the example's analysis: "Data Series..." confirmed as
    // it opens (a map without a source has no grid to hand over).
    TVXControlsPanel *surface = road.Window().TabSheetSiteplan->BarMap->GetTaggedPanel(MapBarPanel::Surface);
    if (!surface->Expanded())
        QTest::mouseClick(surface->Header(), Qt::LeftButton);
    RoadWindow::Idle();
    road.AnswerNextDialog(QStringLiteral("BtnOK"));
    QTest::mouseClick(qobject_cast<QPushButton *>(surface->CtrlRows().Items(0)->Control()), Qt::LeftButton);
    RoadWindow::Idle();
    TVXMapWithStreamLines &map = *road.Frame().Project->ContourMap();
    // Without contours on the map the command asks to show them first.
    if (!map.ShowContours() && !map.ShowColors())
        road.AnswerNextDialog(QStringLiteral("Show Contours"));
    ASSERT_NO_FATAL_FAILURE(ClickOnBar(road.Window().TabSheetSiteplan->ToolbarMap, QStringLiteral("Send to Surfer")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(started); }, 5000)) << "the script host was not started";
    QFile file(started);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList arguments = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(arguments.size(), 3);
    EXPECT_EQ(arguments[0], QStringLiteral("-x"));
    EXPECT_TRUE(QFile::exists(arguments[1])) << "the script";
    EXPECT_TRUE(QFile::exists(arguments[2])) << "the grid";
    EXPECT_EQ(QFileInfo(arguments[2]).absolutePath(), QFileInfo(project).absolutePath());
}

TEST(ToolBarReachRoad, EveryCommandOfEveryPageBarIsOnTheBarOrRunsFromBehindItsOverflow)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(
        ConfigureScriptHost(road, QDir(road.Folder()).filePath(QStringLiteral("started.txt"))));
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    TAnalysisPageView *ana = road.Window().TabSheetAna;
    struct Place {
        TMainPage Page;
        QWidget *Sheet; // the analysis page's sheet, or none
    };
    const Place places[] = {{TMainPage::WL, nullptr},
                            {TMainPage::Ana, ana->TabSheetDiagnostic},
                            {TMainPage::Ana, ana->TabSheetAnalysis},
                            {TMainPage::Siteplan, nullptr},
                            {TMainPage::Report, nullptr}};
    int cutOff = 0;
    for (const QSize size : {QSize(1089, 739), QSize(700, 500)}) {
        road.Window().resize(size);
        for (const Place &place : places) {
            ASSERT_NO_FATAL_FAILURE(road.ShowPage(place.Page));
            if (place.Sheet != nullptr)
                ShowAnalysisSheet(road, place.Sheet);
            RoadWindow::Idle();
            for (QToolBar *bar : road.Window().findChildren<QToolBar *>()) {
                // The main window's own bar unfolds its buttons in place.
                if (!bar->isVisible() || qobject_cast<QMainWindow *>(bar->parentWidget()) != nullptr)
                    continue;
                const QStringList expected = ExpectedOverflow(bar);
                if (expected.isEmpty())
                    continue;
                cutOff += static_cast<int>(expected.size());
                QStringList entries = OpenOverflow(bar);
                for (const QString &command : expected)
                    EXPECT_TRUE(entries.contains(command))
                        << bar->objectName().toStdString() << " at " << size.width() << " x " << size.height()
                        << ": \"" << command.toStdString() << "\" is not behind \"»\" as a command; it offers "
                        << entries.join(QStringLiteral(" | ")).toStdString();
            }
        }
    }
    // The smallest size cuts commands off, so the check above had work.
    EXPECT_GT(cutOff, 0);
}
