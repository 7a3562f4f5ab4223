// The main window as the program builds it, driven as a user drives it: the
// analysis bar's command rows, Refresh on the analysis page and on the site
// map, a prediction's analysis page, the site map fitted to its view after
// opening a project, the tile cache's question of File > Close, the drop
// zones' caption after the test's start changed, the Lugeon default units
// after a restart, the specific-yield dialog's Help, the method list's
// hints, and the map font's colour drawn and kept in the project file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QWindow>
#include <cmath>

#include "analysis/analysis.h"
#include "analysis/lugeon_test.h"
#include "analysis/test_obj.h"
#include "analysispage/analysis_bar_logic.h"
#include "analysispage/analysis_page.h"
#include "analysispage/dlg_calculate_sy.h"
#include "analysispage/dlg_derivative.h"
#include "app/help_manual.h"
#include "app/help_window.h"
#include "controls/dlg_font.h"
#include "controls/frames_ok_cancel.h"
#include "controls/vx_controlsbar.h"
#include "controls/vx_paintbox.h"
#include "datapages/drop_zone.h"
#include "datapages/project_test_page.h"
#include "datapages/waterlevel_page.h"
#include "mappage/map_page.h"
#include "mappage/map_page_logic.h"
#include "maps/tile_server.h"
#include "model/project.h"
#include "support/paint_counter.h"
#include "support/pick_color.h"
#include "support/road_window.h"

namespace {

// The button of the row captioned caption in a panel of a controls bar.
QPushButton *BarRowButton(TVXControlsbar *bar, int panelTag, const QString &caption)
{
    // Both a missing panel and an unmatched caption end in nullptr, and the tests assert on the
    // result before they click it.
    TVXControlsPanel *panel = bar->GetTaggedPanel(panelTag);
    if (!panel)
        return nullptr;
    for (int i = 0; i < panel->CtrlRows().Count(); ++i) {
        TVXCtrlRow *row = panel->CtrlRows().Items(i);
        // Rows without a label are skipped, and the first matching caption ends the search. If
        // that row's control is not a push button, the cast makes the result nullptr as well.
        if (row->CtrlLabel() && row->CtrlLabel()->text() == caption)
            return qobject_cast<QPushButton *>(row->Control());
    }
    return nullptr;
}

// The site map fills its view in one direction and fits in the other.
void ExpectMapFitted(RoadWindow &road, const QString &where)
{
    // Callers come here straight from a page switch or a Refresh, so the sizes are read after Idle
    // and not before it.
    RoadWindow::Idle();
    TMapPageView *map = road.Window().TabSheetSiteplan;
    const QSize view = map->ScrollBoxMap->viewport()->size();
    const QSize box = map->PaintBoxMap->size();
    // A lambda, because the right side of << runs only when an expectation fails; the message is
    // not built for a map that fits.
    const auto text = [&] {
        return QStringLiteral("%1: map %2 x %3 in a view of %4 x %5")
            .arg(where)
            .arg(box.width())
            .arg(box.height())
            .arg(view.width())
            .arg(view.height())
            .toStdString();
    };
    // Rules out a collapsed view, in which a tiny map would pass the comparisons below without
    // showing anything.
    EXPECT_GT(view.width(), 200) << text();
    // One pixel of rounding is allowed: in a view 800 wide, a map of 801 passes and one of 802
    // fails.
    EXPECT_LE(box.width(), view.width() + 1) << text();
    EXPECT_LE(box.height(), view.height() + 1) << text();
    // The upper bounds alone would accept a map that is too small. In a view of 800 x 600, a map
    // of 800 x 450 passes here, while 700 x 500 fails because both sides are 100 short.
    EXPECT_TRUE(std::abs(box.width() - view.width()) <= 1 || std::abs(box.height() - view.height()) <= 1) << text();
}

// The pixels of the site map that show a strong magenta: text in Fuchsia,
// edges blended into the background included.
int MagentaPixels(RoadWindow &road)
{
    RoadWindow::Idle();
    // grab() renders the widget into a pixmap of its own, so the count does not depend on other
    // windows covering the map.
    const QImage image = road.Window().TabSheetSiteplan->PaintBoxMap->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The comparison adds 0 or 1. Pure magenta (255, 0, 255) counts, and so does an edge
            // one third white (255, 85, 255); an edge half white (255, 128, 255) has too much
            // green and does not.
            count += c.red() > 160 && c.blue() > 160 && c.green() < 100;
        }
    return count;
}

} // namespace

// Runs in two sessions: the first sets the colour through the font dialog and saves under a new
// name, the second opens that file after a restart. Each session checks the project's value and
// the drawn pixels separately, so a failure tells whether the colour was lost in the model or in
// the painting.
TEST(WindowPagesRoad, TheMapFontsColourIsDrawnAndKeptInTheProjectFile)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    // The same size is set again after the restart. The pixel counts of both sessions are held
    // against one baseline, which needs a map drawn at the same scale.
    road.Window().resize(1089, 739);
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    TMapPageView *map = road.Window().TabSheetSiteplan;
    // The baseline is taken with the old font colour, so magenta that the map shows anyway is not
    // credited to the well names.
    const int before = MagentaPixels(road);
    QPushButton *font = BarRowButton(map->BarMap, MapBarPanel::Appearance, QStringLiteral("Font"));
    ASSERT_NE(font, nullptr);
    // The header is clicked only while the row is hidden; a panel that is open already is left as
    // it is.
    if (!font->isVisible())
        QTest::mouseClick(map->BarMap->GetTaggedPanel(MapBarPanel::Appearance)->Header(), Qt::LeftButton);
    RoadWindow::Idle();
    ASSERT_TRUE(font->isVisible());
    // The answer has to be registered before the click on Font, because the dialog is handled
    // while that click is still running. A failed ASSERT in here leaves only the lambda, and the
    // colour check after the click then stops the test.
    road.AnswerNextDialog([](QWidget *dialog) {
        auto *fonts = qobject_cast<TDlgFont *>(dialog);
        ASSERT_NE(fonts, nullptr) << "the font dialog with a colour";
        PickColor(fonts->ColorBoxFont, clFuchsia);
        QTest::mouseClick(fonts->Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(font, Qt::LeftButton);
    ASSERT_EQ(road.Frame().Project->MapFont().Color(), clFuchsia);
    // The well names show in the colour.
    EXPECT_GT(MagentaPixels(road), before + 20);

    const QString file = QDir(road.Folder()).filePath(QStringLiteral("magenta names.rvn"));
    // The file name is queued first for the same reason: FileSaveAs asks for it before Trigger
    // returns.
    road.AnswerNextFileDialog(file);
    road.Trigger(QStringLiteral("FileSaveAs"));
    ASSERT_TRUE(QFileInfo::exists(file));
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
    // With the project closed and the program restarted, the colour read below can come only from
    // what was saved, not from the project that was in memory.
    road.Restart();
    ASSERT_NO_FATAL_FAILURE(road.Open(file));
    road.Window().resize(1089, 739);
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    EXPECT_EQ(road.Frame().Project->MapFont().Color(), clFuchsia);
    EXPECT_GT(MagentaPixels(road), before + 20);
}

// Each row is clicked as a user would, and the recorded dialog's class name shows that the right
// one came up. The type curve dialog is only opened and rejected; the derivative dialog must also
// act on Apply while it is still open.
TEST(WindowPagesRoad, TheAnalysisBarsCommandRowsOpenTheirDialogs)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TAnalysisPageView *ana = road.Window().TabSheetAna;
    struct Case {
        int Panel;
        const char *Row, *Dialog;
    };
    const Case cases[] = {
        {AnalysisBarPanel::Display, "Derivative...", "TDerivativeDlg"},
        {AnalysisBarPanel::Typecurves, "Add type curve...", "TDlgTypeCurveProperties"},
    };
    for (const Case &c : cases) {
        QPushButton *button = BarRowButton(ana->BarAnalysis, c.Panel, QString::fromUtf8(c.Row));
        ASSERT_NE(button, nullptr) << c.Row;
        ASSERT_TRUE(button->isVisible()) << c.Row;
        // The dialog list grows over the whole session, so each case is measured against its
        // length just before the click.
        const size_t before = road.Dialogs().size();
        // Stays -1 if the derivative branch never runs, and becomes 0 if Apply painted nothing.
        // Both fail the check for more than 0 at the end of the case.
        int paintsOnApply = -1;
        road.AnswerNextDialog([&](QWidget *dialog) {
            // The derivative dialog's Apply redraws the analysis graph.
            if (auto *derivative = qobject_cast<TDerivativeDlg *>(dialog)) {
                // The counter is created right before Apply, so paints caused by opening the
                // dialog are not counted.
                PaintCounter paints(ana->VXChartAnalysis->PaintBox());
                QTest::mouseClick(derivative->BtnApply, Qt::LeftButton);
                // A Qt widget's update() only schedules its paint event, so the count is read
                // after Idle.
                RoadWindow::Idle();
                paintsOnApply = paints.Paints;
            }
            // Rejecting closes the dialog so that the click that opened it can return; no OK is
            // involved in the redraw counted above.
            static_cast<QDialog *>(dialog)->reject();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        RoadWindow::Idle();
        // Exactly one more dialog is required, and this must hold before back() is read, since
        // otherwise it would be the previous case's dialog.
        ASSERT_EQ(road.Dialogs().size(), before + 1) << c.Row << " opened no dialog";
        EXPECT_EQ(road.Dialogs().back().ClassName, QString::fromUtf8(c.Dialog)) << c.Row;
        if (c.Panel == AnalysisBarPanel::Display) {
            EXPECT_GT(paintsOnApply, 0) << "Apply left the graph as it was";
        }
    }
}

// First counts the repaints of each analysis graph on Refresh, then zooms the site map by dragging
// and expects Refresh to undo the zoom.
TEST(WindowPagesRoad, RefreshRepaintsTheAnalysisGraphsAndFitsTheSiteMapAgain)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TAnalysisPageView *ana = road.Window().TabSheetAna;
    // Both graphs of the analysis page, each on its own tab.
    for (QWidget *tab : {ana->TabSheetAnalysis, ana->TabSheetDiagnostic}) {
        QTabBar *tabs = ana->PageControlAnalysis->tabBar();
        const int index = ana->PageControlAnalysis->indexOf(tab);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        RoadWindow::Idle();
        ASSERT_EQ(ana->PageControlAnalysis->currentWidget(), tab);
        // The cast gives both branches of the conditional the common type TVXChartView, so one
        // counter setup serves both graphs.
        TVXChartView *chart = tab == ana->TabSheetAnalysis ? static_cast<TVXChartView *>(ana->VXChartAnalysis)
                                                           : ana->VXChartDiagnostic;
        // Created after the tab switch has settled, so the paint that comes from showing the tab
        // cannot pass for one caused by Refresh.
        PaintCounter paints(chart->PaintBox());
        road.Trigger(QStringLiteral("Refresh"));
        EXPECT_GT(paints.Paints, 0) << tab->objectName().toStdString();
    }

    // The site map zoomed in with the mouse comes back to its view.
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    // Establishes that the map was fitted on entry; the zoom below is then the only thing Refresh
    // has to undo.
    ExpectMapFitted(road, QStringLiteral("entered"));
    TMapPageView *map = road.Window().TabSheetSiteplan;
    map->BtnMapZoomIn->trigger();
    // The zoom command is a mode that stays switched on; without it the drag below would not mean
    // zooming.
    ASSERT_TRUE(map->BtnMapZoomIn->isChecked());
    QWidget *box = map->PaintBoxMap;
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(40, 40));
    // For a move event Qt reports NoButton as the button that caused it, and the held button goes
    // into the next argument. That argument makes this a drag, from (40, 40) to (90, 80), a
    // rectangle of 50 x 40 pixels.
    QMouseEvent move(QEvent::MouseMove, QPointF(90, 80), box->mapToGlobal(QPointF(90, 80)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(box, &move);
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(90, 80));
    RoadWindow::Idle();
    // Without a map clearly wider than its view, the fitted check after Refresh would pass even if
    // Refresh did nothing.
    ASSERT_GT(box->width(), map->ScrollBoxMap->viewport()->width() + 10) << "the zoom drag zoomed in";
    road.Trigger(QStringLiteral("Refresh"));
    ExpectMapFitted(road, QStringLiteral("refreshed"));
}

// One set of expectations is applied three times: to the measured test, to a prediction made from
// the menu command, and to the measured test again. The last round catches controls that are
// hidden for a prediction but not brought back.
TEST(WindowPagesRoad, APredictionShowsItsScenarioControls)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    // Kept by name, because creating the prediction makes another test the active one and this one
    // has to be selected again later.
    const QString measured = road.Frame().Project->Test(0)->Name();
    TAnalysisPageView *ana = road.Window().TabSheetAna;
    const TAnalysisActions &a = road.Window().AnalysisActions();
    // What a prediction hides: it has no measured data to fit, exclude,
    // differentiate or compare with type curves.
    const std::pair<const char *, QAction *> commands[] = {
        {"Fit", ana->AnalysisFitData},
        {"Exclude", a.AnalysisExcludeData},
        {"Derivative", a.AnalysisDerivative},
        {"Display Standard Typecurves", a.AnalysisShowTypecurves},
        {"tool button of the typecurves", a.BtnViewTypecurves},
    };
    // The tool bar shows the fit button through an action of its own.
    QAction *fitButton = nullptr;
    // A widget placed in a tool bar is shown and hidden through the action that holds it, so that
    // action is looked up by comparing each action's widget with the button.
    for (QAction *action : ana->ToolBarAnalysis->actions())
        if (ana->ToolBarAnalysis->widgetForAction(action) == ana->BtnFit)
            fitButton = action;
    ASSERT_NE(fitButton, nullptr);
    // The tab bar and the check box are tested with isHidden(), which reports their own hidden
    // flag. isVisible() would also be false when a parent is not shown, and no step here opens the
    // analysis page.
    const auto expectPage = [&](bool prediction) {
        const std::string kind = prediction ? "prediction" : "pumping test";
        EXPECT_EQ(ana->LblAnaName->text(), prediction ? "Scenario Name" : "Analysis Name") << kind;
        EXPECT_EQ(ana->LblAnaEvalBy->text(), prediction ? "Scenario Performed by" : "Analysis Performed by") << kind;
        EXPECT_EQ(ana->LblAnaDate->text(), prediction ? "Scenario Date" : "Analysis Date") << kind;
        EXPECT_EQ(ana->LblAnaData->text(), prediction ? "Show" : "Data from") << kind;
        EXPECT_EQ(ana->PageControlAnalysis->tabBar()->isHidden(), prediction) << kind;
        EXPECT_EQ(ana->CBoxRecoveryOnly->isHidden(), prediction) << kind;
        EXPECT_EQ(fitButton->isVisible(), !prediction) << kind;
        for (const auto &[name, action] : commands)
            EXPECT_EQ(action->isVisible(), !prediction) << kind << ": " << name;
    };
    ASSERT_NO_FATAL_FAILURE(expectPage(false));

    road.Trigger(QStringLiteral("CreatePredictedPumptest"));
    ASSERT_TRUE(road.Frame().Project->ActiveTest()->IsPrediction());
    ASSERT_NO_FATAL_FAILURE(expectPage(true));
    // With the tab bar hidden the user cannot change tabs, so the analysis graph has to be the one
    // in front.
    EXPECT_EQ(ana->PageControlAnalysis->currentWidget(), ana->TabSheetAnalysis);

    // Back to the measured test: its page as before.
    ASSERT_NO_FATAL_FAILURE(road.SelectTest(measured));
    ASSERT_FALSE(road.Frame().Project->ActiveTest()->IsPrediction());
    ASSERT_NO_FATAL_FAILURE(expectPage(false));
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
}

// Fits are checked in one session that opens the examples one after another, since a later project
// could inherit sizes from the one before. A map with a typed size then makes the trip through a
// file and a restart.
TEST(WindowPagesRoad, EveryExampleShowsItsSiteMapFittedAlsoAsALaterProjectOfTheSession)
{
    RoadWindow road;
    const QStringList examples = RoadWindow::ExampleFiles();
    // With fewer than two examples no project would be opened after another one was closed.
    ASSERT_GE(examples.size(), 2);
    // One session: each example after the one before it was closed.
    for (const QString &example : examples) {
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(example));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
        ExpectMapFitted(road, example);
        ASSERT_NO_FATAL_FAILURE(road.CloseProject());
    }

    // A map of a fixed size, saved and opened again.
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(examples.constFirst()));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    TMapPageView *map = road.Window().TabSheetSiteplan;
    // Typed into the rows "Width [mm]" and "Height [mm]".
    TVXCtrlRows &size = map->BarMap->GetTaggedPanel(MapBarPanel::Dimensions)->CtrlRows();
    // A size the paper (A4) has room for.
    for (const auto &[row, text] : {std::pair{0, "150"}, std::pair{1, "200"}}) {
        // The combo boxes must be editable: lineEdit() is null for one that is not, and the
        // assertion stops before it is used.
        auto *combo = qobject_cast<QComboBox *>(size.Items(row)->Control());
        ASSERT_TRUE(combo && combo->lineEdit());
        combo->lineEdit()->setFocus();
        // Selecting the old text makes the typed digits replace it instead of being added to it.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), QString::fromLatin1(text));
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    }
    RoadWindow::Idle();
    // The project holds the size in tenths of a millimetre: 150 typed becomes 1500, and 200
    // becomes 2000.
    ASSERT_EQ(road.Frame().Project->MapWidth(), 1500);
    ASSERT_EQ(road.Frame().Project->MapHeight(), 2000);
    const QString file = QDir(road.Folder()).filePath(QStringLiteral("fixed map.rvn"));
    road.AnswerNextFileDialog(file);
    road.Trigger(QStringLiteral("FileSaveAs"));
    ASSERT_TRUE(QFileInfo::exists(file));
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
    road.Restart();
    ASSERT_NO_FATAL_FAILURE(road.Open(file));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    EXPECT_EQ(road.Frame().Project->MapWidth(), 1500);
    ExpectMapFitted(road, QStringLiteral("fixed size"));
}

// The question is due on two occasions, closing the project and closing the window, and the
// running count shows that each asks exactly once. The first is answered with Yes and the second
// with No, so the file must still be there at the end.
TEST(WindowPagesRoad, FileCloseAsksOnceAboutALargeTileCache)
{
    RoadWindow road;
    // 60 MB of tiles in the cache (a sparse file), over the limit of 50 MB.
    const QString cache = road.Frame().TileServer->TempDir();
    ASSERT_TRUE(QDir().mkpath(cache));
    QFile tiles(QDir(cache).filePath(QStringLiteral("tiles.png")));
    ASSERT_TRUE(tiles.open(QIODevice::WriteOnly));
    // 60 * 1048576 is 62914560 bytes. The question is expected to show this as "60.00 MB", so its
    // megabyte is 1048576 bytes.
    ASSERT_TRUE(tiles.resize(60 * 1048576));
    tiles.close();
    // Counts by title over the whole session, so other dialogs do not disturb the result.
    const auto questions = [&road] {
        int n = 0;
        for (const RoadWindow::TSeenDialog &dialog : road.Dialogs())
            n += dialog.Title == QLatin1String("Delete temporary files?");
        return n;
    };

    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("slug_test.rvn")));
    road.AnswerNextDialog(QStringLiteral("Yes"));
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
    ASSERT_EQ(questions(), 1);
    EXPECT_TRUE(road.Dialogs().back().Text.contains(QLatin1String("60.00 MB"))) << road.Dialogs().back().Text.toStdString();
    // Yes is remembered as a flag for the closing of the program. The tiles are still on the disk
    // at this point, as their removal at the end of the test shows.
    EXPECT_TRUE(road.Frame().TileServer->ClearCacheOnClose());

    // Closing the window asks once more, not twice.
    road.AnswerNextDialog(QStringLiteral("No"));
    // Restart closes the window, so the answer for its question has to be queued before this call.
    road.Restart();
    // One question from closing the project and one from the restart; a window that asked twice
    // would bring the total to 3.
    EXPECT_EQ(questions(), 2);
    // remove() returns false for a file that is gone, so this both checks that the tiles were kept
    // and clears them away.
    EXPECT_TRUE(QFile::remove(tiles.fileName())) << "No keeps the cache";
}

TEST(WindowPagesRoad, TheDropZonesCaptionFollowsTheTestsStart)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    TProjectTestPage *page = road.Window().PagePT;
    // Only the time is changed below; the date is read from the page to build the complete
    // expected start.
    const QDate date = page->DateTimePT->date();
    page->TimePicker->setFocus();
    page->TimePicker->setTime(QTime(7, 45, 0));
    RoadWindow::Idle();
    // The expected text uses the default locale's short format, so the test is not tied to one
    // language. The caption has to contain it, not equal it, because it may carry other words.
    const QString shown = QLocale().toString(QDateTime(date, QTime(7, 45, 0)), QLocale::ShortFormat);
    EXPECT_TRUE(road.Window().PageWL->DropZoneGroup->CaptionBar->text().contains(shown))
        << road.Window().PageWL->DropZoneGroup->CaptionBar->text().toStdString() << " lacks " << shown.toStdString();
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
}

// The unit is compared twice after the restart, as the number held by the test and as the text in
// the combo box, so a default that reaches only one of them is noticed.
TEST(WindowPagesRoad, LugeonDefaultUnitsSurviveARestart)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("lugeon_test.rvn")));
    ASSERT_NE(dynamic_cast<TLugeonTest *>(road.Frame().Project->ActiveTest()), nullptr);
    TProjectTestPage *page = road.Window().PagePT;
    // Another pressure unit, chosen with the keyboard, then "Set as default".
    QComboBox *pressure = page->ComboBoxP;
    const QString before = pressure->currentText();
    pressure->setFocus();
    // Goes one entry down, or up from the last one: with 5 entries, index 3 moves to 4 and index 4
    // moves back to 3. A list with a single entry cannot move and fails the check below.
    QTest::keyClick(pressure, pressure->currentIndex() + 1 < pressure->count() ? Qt::Key_Down : Qt::Key_Up);
    const QString chosen = pressure->currentText();
    ASSERT_NE(chosen, before);
    const int chosenUnit = road.Frame().Project->ActiveTest()->Unit_P();
    QLabel *setDefault = page->LblSetAsDefaultUnits;
    ASSERT_TRUE(setDefault->isVisible());
    QTest::mouseClick(setDefault, Qt::LeftButton, {}, QPoint(8, setDefault->height() / 2));
    RoadWindow::Idle();
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());

    // A second run over the same settings: a new Lugeon test takes the unit.
    road.Restart();
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("lugeon_test.rvn")));
    // The example brings its own units from its file, so the stored default can show only in a
    // test created afresh.
    road.Trigger(QStringLiteral("CreateLugeonTest"));
    TTest *created = road.Frame().Project->ActiveTest();
    ASSERT_NE(dynamic_cast<TLugeonTest *>(created), nullptr);
    EXPECT_EQ(created->Unit_P(), chosenUnit);
    EXPECT_EQ(road.Window().PagePT->ComboBoxP->currentText(), chosen);
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
}

TEST(WindowPagesRoad, TheSpecificYieldDialogsHelpOpensItsTopic)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("slug_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    // The handler clicks Help and then rejects the dialog, which lets Trigger return. The help
    // window outlives the dialog, so its topic is examined afterwards.
    road.AnswerNextDialog([](QWidget *dialog) {
        auto *sy = qobject_cast<TDlgCalculateSy *>(dialog);
        ASSERT_NE(sy, nullptr) << "no specific-yield dialog";
        QTest::mouseClick(sy->FrameOKCancelHelp1->BtnHelp, Qt::LeftButton);
        sy->reject();
    });
    road.Trigger(QStringLiteral("AnalysisCalculateRe"));
    // Only the specific-yield dialog is counted; the help must open as a window of its own and not
    // as another dialog.
    ASSERT_EQ(road.Dialogs().size(), 1u);
    // The manual's help window, at the dialog's topic.
    THelpWindow *help = THelpWindow::Existing();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->CurrentContext(), TDlgCalculateSy::HelpContext);
    const THelpTopic *topic =
        FindHelpTopic(ParseHelpTopics(QString::fromUtf8([&] {
                          QFile file(help->HelpFile());
                          return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
                      }())),
                      TDlgCalculateSy::HelpContext);
    ASSERT_NE(topic, nullptr);
    EXPECT_TRUE(help->windowTitle().endsWith(topic->Title)) << help->windowTitle().toStdString();
    // The window stays reachable through Existing(), so it is deleted here and cannot be mistaken
    // for the one a later test opens.
    delete help;
}

// Help from a modal dialog (the specific-yield dialog, the options) opens
// in front of the dialog, on the screen, and takes the user's clicks while
// the dialog is open; closed, the dialog leaves the help open on its own.
TEST(WindowPagesRoad, HelpFromADialogStandsInFrontOfItOnTheScreenAndIsUsable)
{
    // The same steps run for two dialogs. While each is open, the help's stacking, position and
    // response to clicks are checked; after it has closed, the help must still be visible and no
    // longer tied to it.
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("slug_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    for (const char *command : {"AnalysisCalculateRe", "ToolsOptions"}) {
        SCOPED_TRACE(command);
        QPointer<QWindow> dialogWindow;
        road.AnswerNextDialog([&dialogWindow](QWidget *dialog) {
            // Looked up by object name, since the two dialogs are of different classes and the
            // loop knows them only as widgets.
            auto *button = dialog->findChild<QPushButton *>(QStringLiteral("BtnHelp"));
            ASSERT_TRUE(button && button->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
            RoadWindow::Idle();
            dialogWindow = dialog->windowHandle();
            // A failed ASSERT below returns from the lambda at once. The guard still rejects the
            // dialog then, without which the command that opened it would not return.
            const auto close = qScopeGuard([dialog] { qobject_cast<QDialog *>(dialog)->reject(); });
            THelpWindow *help = THelpWindow::Existing();
            ASSERT_TRUE(help && help->isVisible());
            // Position and clicks mean something only once the window system has really shown the
            // window.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
            // In front: the window system keeps it over the dialog.
            ASSERT_NE(help->windowHandle(), nullptr);
            EXPECT_EQ(help->windowHandle()->transientParent(), dialog->windowHandle());
            // On the screen, all of it.
            const QRect screen = help->screen()->availableGeometry();
            // frameGeometry() includes the title bar and borders, and availableGeometry() leaves
            // out areas such as a task bar, so the title bar has to be within reach too.
            EXPECT_TRUE(screen.contains(help->frameGeometry()))
                << "help at " << help->frameGeometry().x() << "," << help->frameGeometry().y() << " "
                << help->frameGeometry().width() << "x" << help->frameGeometry().height() << " on a screen of "
                << screen.width() << "x" << screen.height();
            // Usable: a click on another topic of its contents shows it.
            auto *contents = help->findChild<QTreeWidget *>(QStringLiteral("HelpContents"));
            ASSERT_NE(contents, nullptr);
            QTreeWidgetItem *other = contents->topLevelItem(0);
            ASSERT_NE(other, nullptr);
            // The first topic must differ from the one shown, or the click would prove nothing.
            ASSERT_NE(other->data(0, Qt::UserRole).toInt(), help->CurrentContext());
            // The item's rectangle is relative to the visible part of the list, so the item is
            // scrolled into view before its centre is turned into a position in the help window.
            contents->scrollToItem(other);
            const QPoint at = contents->viewport()->mapTo(help, contents->visualItemRect(other).center());
            // Sent to the window and not to the tree widget: events that arrive by way of the
            // window are the ones a modal dialog blocks for other windows, and this is what the
            // test is about.
            QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, at);
            RoadWindow::Idle();
            EXPECT_EQ(help->CurrentContext(), other->data(0, Qt::UserRole).toInt())
                << "the help window took no click while the dialog was open";
        });
        // Returns only after the dialog has been rejected, so the checks that follow see the help
        // without it.
        ASSERT_NO_FATAL_FAILURE(road.Trigger(QString::fromLatin1(command)));
        THelpWindow *help = THelpWindow::Existing();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        ASSERT_NE(help->windowHandle(), nullptr);
        // A transient parent left over from the closed dialog would still tie the help to it.
        EXPECT_EQ(help->windowHandle()->transientParent(), nullptr);
        // Each round starts without a help window, so the second dialog has to open and place its
        // own.
        delete help;
    }
}

TEST(WindowPagesRoad, HoveringOverTheMethodListNamesTheMethod)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    QListWidget *methods = road.Window().TabSheetAna->LBMethod;
    ASSERT_TRUE(methods->isVisible());
    ASSERT_GT(methods->count(), 0);
    // Sends the tooltip event directly instead of waiting for the hover delay, then returns the
    // text that Qt is showing as a tooltip.
    const auto hover = [methods](QPoint pos) {
        QHelpEvent event(QEvent::ToolTip, pos, methods->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(methods->viewport(), &event);
        return QToolTip::text();
    };
    // An entry of a method names it, and a method of the pumped well's own
    // drawdown says where it holds; the time-drawdown view at the top and
    // the straight-line analyses at the end have no method.
    ASSERT_GT(methods->count(), 2);
    const QString none = QStringLiteral("Select an Anaylsis method");
    // Gives -1 when the text is missing or occurs more than once. item(-1) is null, so such a case
    // stops at the assertion in the loop.
    const auto row = [methods](const QString &text) {
        const QList<QListWidgetItem *> found = methods->findItems(text, Qt::MatchExactly);
        return found.size() == 1 ? methods->row(found.constFirst()) : -1;
    };
    const QString pumpedOnly = QStringLiteral("\nThis analysis method is available for a single pumping well only.");
    const std::pair<int, QString> cases[] = {
        {0, none},
        {1, methods->item(1)->text()},
        {row(QStringLiteral("Papadopulos & Cooper")), QStringLiteral("Papadopulos & Cooper") + pumpedOnly},
        {row(QStringLiteral("Agarwal skin")), QStringLiteral("Agarwal skin") + pumpedOnly},
        {methods->count() - 1, none},
    };
    for (const auto &[index, expected] : cases) {
        QListWidgetItem *item = methods->item(index);
        ASSERT_NE(item, nullptr) << expected.toStdString();
        // Entries further down may lie outside the viewport, where their rectangle would give a
        // position the mouse could not reach.
        methods->scrollToItem(item);
        EXPECT_EQ(hover(methods->visualItemRect(item).center()), expected) << item->text().toStdString();
    }
    // The tooltip is a window shared by the whole application, so it is taken down before the next
    // test.
    QToolTip::hideText();
}
