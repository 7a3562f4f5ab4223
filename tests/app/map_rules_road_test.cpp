// Values of the site map and of its tile server that a dialog takes, in the
// window as main() builds it, acting as a user does: the contour levels of
// "Contour Settings...", the direction and gradient of "Regional flow..."
// and the tile size and zoom levels of Tools > Options, Tile Server. A value
// its rule refuses is refused on OK with a message that names the field,
// the text typed and the range; the dialog stays open, and what the project
// or the tile server holds stays as it was.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QDialog>
#include <QMessageBox>
#include <QTest>

#include "app/dlg_options.h"
#include "app/form_main.h"
#include "controls/frames_ok_cancel.h"
#include "maps/contour_map.h"
#include "maps/tile_server.h"
#include "mappage/dlg_map_appear.h"
#include "mappage/dlg_regional_flow.h"
#include "mappage/map_page_logic.h"
#include "model/project.h"
#include "model/value_rules.h"
#include "support/field_sweep.h"
#include "support/map_page_road.h"

namespace {

// Closes a dialog or message as its Cancel or close button does.
void CloseWindow(QWidget *window)
{
    if (auto *box = qobject_cast<QMessageBox *>(window); box && box->escapeButton())
        box->escapeButton()->click();
    else if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
    else
        window->close();
}


// Selects the text of the field and types text key by key, as a hand does.
void TypeInto(QWidget *edit, const QString &text)
{
    ASSERT_NO_FATAL_FAILURE(FocusOn(edit));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(TypeKeysSlowly(text));
}

// What one opening of a dialog saw: whether OK left it open, and the
// messages it showed.
struct TOpening {
    bool StayedOpen = false;
    QStringList Said;
};

// Opens a dialog by `open`; `fill` types into it, then OK is clicked (a
// message it raises is answered OK) and the dialog is cancelled if it is
// still open.
template <typename Dialog>
TOpening OkOnDialog(RoadWindow &road, const std::function<void()> &open, const std::function<void(Dialog &)> &fill)
{
    TOpening seen;
    const size_t before = road.Dialogs().size();
    road.AnswerNextDialog([&](QWidget *window) {
        auto *dialog = qobject_cast<Dialog *>(window);
        if (!dialog) {
            ADD_FAILURE() << "expected " << Dialog::staticMetaObject.className() << ", got "
                          << window->metaObject()->className();
            CloseWindow(window);
            return;
        }
        fill(*dialog);
        road.AnswerNextDialog(QStringLiteral("OK"));
        auto *buttons = dialog->template findChild<TFrameOKCancel *>();
        if (!buttons) {
            ADD_FAILURE() << "the dialog has no OK button";
            dialog->reject();
            return;
        }
        QTest::mouseClick(buttons->BtnOK, Qt::LeftButton);
        RoadWindow::Idle();
        seen.StayedOpen = dialog->isVisible();
        if (road.PendingAnswers() > 0)
            road.DropPendingAnswers();
        if (dialog->isVisible())
            dialog->reject();
    });
    open();
    RoadWindow::Idle();
    seen.Said = road.MessagesSince(before);
    return seen;
}

void ClickBarButton(RoadWindow &road, int panel, int row)
{
    QWidget *button = BarRow(road, panel, row)->Control();
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

void ExpectRefused(const TOpening &seen, const QStringList &words, const char *what)
{
    EXPECT_TRUE(seen.StayedOpen) << what << ": the dialog closed on a value its rule refuses";
    ASSERT_EQ(seen.Said.size(), 1) << what << ": " << seen.Said.join(QStringLiteral(" | ")).toStdString();
    for (const QString &word : words)
        EXPECT_TRUE(seen.Said[0].contains(word)) << what << ": \"" << word.toStdString() << "\" not in "
                                                 << seen.Said[0].toStdString();
}

} // namespace

// Pumping example, Site Map, "Contour Settings...": a distance of -0.5 and
// a distance of 0 are refused naming "Distance"; a minimum of 199 above a
// maximum of 195 is refused naming "Minimum"; a level typed with a decimal
// comma is refused as no number, not taken for "Auto". The contour map
// keeps its levels.
TEST(MapRulesRoad, ContourSettingsRefuseADistanceNotAboveZeroAndAMinimumAboveTheMaximum)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(ShowSurfacePanel(road));
    const TVXMapWithStreamLines &map = *road.Frame().Project->ContourMap();
    const bool autoDist = map.ZAutoDist(), autoMin = map.ZAutoMin(), autoMax = map.ZAutoMax();
    const double dist = map.ZDist(), min = map.ZMin(), max = map.ZMax();
    struct Case {
        QString Min, Max, Distance;
        QStringList Words; // the message names the field, the text and the range
    };
    const Case cases[] = {
        {QStringLiteral("Auto"), QStringLiteral("Auto"), QStringLiteral("-0.5"),
         {QStringLiteral("Distance"), QStringLiteral("-0.5"), QStringLiteral("greater than 0")}},
        {QStringLiteral("199"), QStringLiteral("195"), QStringLiteral("0"),
         {QStringLiteral("Distance"), QStringLiteral("greater than 0")}},
        {QStringLiteral("199"), QStringLiteral("195"), QStringLiteral("1"),
         {QStringLiteral("Minimum"), QStringLiteral("199"), QStringLiteral("at most 195")}},
        // A number typed with the other decimal separator is no "Auto".
        {QStringLiteral("Auto"), QStringLiteral("Auto"), QStringLiteral("0,5"),
         {QStringLiteral("Distance"), QStringLiteral("\"0,5\" is not a valid number")}},
        {QStringLiteral("190,5"), QStringLiteral("Auto"), QStringLiteral("Auto"),
         {QStringLiteral("Minimum"), QStringLiteral("190,5")}},
    };
    for (const Case &c : cases) {
        const TOpening seen = OkOnDialog<TDlgMapAppear>(
            road, [&] { ClickBarButton(road, MapBarPanel::Surface, 4); },
            [&](TDlgMapAppear &dialog) {
                ASSERT_NO_FATAL_FAILURE(TypeInto(dialog.AdvComboMin->lineEdit(), c.Min));
                ASSERT_NO_FATAL_FAILURE(TypeInto(dialog.AdvComboMax->lineEdit(), c.Max));
                ASSERT_NO_FATAL_FAILURE(TypeInto(dialog.AdvComboInterval->lineEdit(), c.Distance));
            });
        const std::string what = (c.Min + QLatin1Char('/') + c.Max + QLatin1Char('/') + c.Distance).toStdString();
        ExpectRefused(seen, c.Words, what.c_str());
        EXPECT_EQ(map.ZAutoDist(), autoDist) << what;
        EXPECT_EQ(map.ZAutoMin(), autoMin) << what;
        EXPECT_EQ(map.ZAutoMax(), autoMax) << what;
        EXPECT_EQ(map.ZDist(), dist) << what;
        EXPECT_EQ(map.ZMin(), min) << what;
        EXPECT_EQ(map.ZMax(), max) << what;
        const QStringList broken = ValueRuleViolations(*road.Frame().Project);
        EXPECT_TRUE(broken.isEmpty()) << broken.join(QStringLiteral(" | ")).toStdString();
    }
}

// Pumping example, Site Map, "Regional flow...": a direction of 400° and a
// gradient of -0.01 are refused naming their field; the regional flow
// keeps its direction and gradient.
TEST(MapRulesRoad, RegionalFlowRefusesADirectionOfAFullTurnOrMoreAndANegativeGradient)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(ShowSurfacePanel(road));
    TProject &project = *road.Frame().Project;
    const double direction = project.GWS_Direction(), gradient = project.GWS_Gradient();
    struct Case {
        QString Direction, Gradient;
        QStringList Words;
    };
    const Case cases[] = {
        {QStringLiteral("400"), QStringLiteral("0.001"),
         {QStringLiteral("Direction [°]"), QStringLiteral("400"), QStringLiteral("less than 360")}},
        {QStringLiteral("45"), QStringLiteral("-0.01"),
         {QStringLiteral("Gradient"), QStringLiteral("-0.01"), QStringLiteral("at least 0")}},
    };
    for (const Case &c : cases) {
        const TOpening seen = OkOnDialog<TGWSDialog>(
            road, [&] { ClickBarButton(road, MapBarPanel::Surface, 5); },
            [&](TGWSDialog &dialog) {
                ASSERT_NO_FATAL_FAILURE(TypeInto(dialog.edtDirection, c.Direction));
                ASSERT_NO_FATAL_FAILURE(TypeInto(dialog.edtGradient, c.Gradient));
            });
        const std::string what = (c.Direction + QLatin1Char('/') + c.Gradient).toStdString();
        ExpectRefused(seen, c.Words, what.c_str());
        EXPECT_EQ(project.GWS_Direction(), direction) << what;
        EXPECT_EQ(project.GWS_Gradient(), gradient) << what;
        const QStringList broken = ValueRuleViolations(project);
        EXPECT_TRUE(broken.isEmpty()) << broken.join(QStringLiteral(" | ")).toStdString();
    }
}

// Tools > Options, Tile Server: a tile size of 5, a "Max Details" of 40 and
// a "Max Details" below "Min Details" are refused naming the field; the
// tile server keeps its settings.
TEST(MapRulesRoad, TheTileServerRefusesATileSizeOfFivePixelsAndZoomLevelsNoSchemeHas)
{
    RoadWindow road;
    TVXTileServer *server = road.Frame().TileServer.get();
    ASSERT_NE(server, nullptr);
    const int size = server->TileSize(), zoomMin = server->ZoomMin(), zoomMax = server->ZoomMax();
    struct Case {
        QString Size, Min, Max;
        QStringList Words;
    };
    const Case cases[] = {
        {QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("19"),
         {QStringLiteral("Tile size"), QStringLiteral("5"), QStringLiteral("between 64 and 1024")}},
        {QStringLiteral("256"), QStringLiteral("0"), QStringLiteral("40"),
         {QStringLiteral("Max Details"), QStringLiteral("40"), QStringLiteral("between 0 and 30")}},
        {QStringLiteral("256"), QStringLiteral("12"), QStringLiteral("10"),
         {QStringLiteral("Max Details"), QStringLiteral("10"), QStringLiteral("between 12 and 30")}},
    };
    for (const Case &c : cases) {
        const TOpening seen = OkOnDialog<TDlgOptions>(
            road, [&] { road.Trigger(QStringLiteral("ToolsOptions")); },
            [&](TDlgOptions &dialog) {
                QListWidgetItem *page = dialog.ListBoxNav->item(int(TOptionsPage::TileServer));
                QTest::mouseClick(dialog.ListBoxNav->viewport(), Qt::LeftButton, {},
                                  dialog.ListBoxNav->visualItemRect(page).center());
                RoadWindow::Idle();
                ASSERT_NO_FATAL_FAILURE(TypeInto(dialog.EdtTSTileSize, c.Size));
                ASSERT_NO_FATAL_FAILURE(TypeInto(dialog.EdtTSZoomMin, c.Min));
                ASSERT_NO_FATAL_FAILURE(TypeInto(dialog.EdtTSZoomMax, c.Max));
            });
        const std::string what = (c.Size + QLatin1Char('/') + c.Min + QLatin1Char('/') + c.Max).toStdString();
        ExpectRefused(seen, c.Words, what.c_str());
        EXPECT_EQ(server->TileSize(), size) << what;
        EXPECT_EQ(server->ZoomMin(), zoomMin) << what;
        EXPECT_EQ(server->ZoomMax(), zoomMax) << what;
    }
}

// Pumping example on A4, Site Map, "Width [mm]" 2000: a map wider than the
// paper gives it is refused naming the field and the room the paper gives;
// the map keeps its width. 100 mm is taken.
TEST(MapRulesRoad, AMapWiderThanThePaperInUseIsRefused)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    ASSERT_NO_FATAL_FAILURE(ShowPanel(road, MapBarPanel::Dimensions));
    TProject &project = *road.Frame().Project;
    const int width = project.MapWidth();
    const bool widthAuto = project.MapWidthAuto();
    const auto typeWidth = [&](const QString &text) {
        auto *combo = qobject_cast<QComboBox *>(BarRow(road, MapBarPanel::Dimensions, 0)->Control());
        ASSERT_TRUE(combo && combo->lineEdit());
        ASSERT_NO_FATAL_FAILURE(FocusOn(combo->lineEdit()));
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), text);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        RoadWindow::Idle();
        // The row is left.
        if (QApplication::focusWidget())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        RoadWindow::Idle();
    };
    size_t before = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(typeWidth(QStringLiteral("2000")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return road.PendingAnswers() == 0; }, 5000)) << "no message came";
    QStringList said = road.MessagesSince(before);
    ASSERT_EQ(said.size(), 1) << said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("Width [mm]")) && said[0].contains(QStringLiteral("2000")) &&
                said[0].contains(QStringLiteral("between 10 and")))
        << said[0].toStdString();
    EXPECT_EQ(project.MapWidth(), width);
    EXPECT_EQ(project.MapWidthAuto(), widthAuto);

    before = road.Dialogs().size();
    ASSERT_NO_FATAL_FAILURE(typeWidth(QStringLiteral("100")));
    EXPECT_TRUE(road.MessagesSince(before).isEmpty()) << road.MessagesSince(before).join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(project.MapWidth(), 1000);
    EXPECT_FALSE(project.MapWidthAuto());
}
