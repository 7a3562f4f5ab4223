// The contour levels of the site map, in the main window as the program
// builds it, acting as a user does: equal levels and equal colour bounds are
// taken and drawn (also after the project is saved and opened again), a
// distance that gives more levels than the map draws is refused naming the
// field, a distance shown in "Contour Settings..." reads back as the one
// held, and a map whose drawdowns differ by little is contoured and
// exported rather than called uniform.
#include <gtest/gtest.h>

#include <set>

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "controls/frames_ok_cancel.h"
#include "mappage/dlg_map_appear.h"
#include "mappage/map_page.h"
#include "maps/contour_map.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/value_rules.h"
#include "support/field_sweep.h"
#include "support/map_page_road.h"
#include "support/road_window.h"

namespace {

// A copy of the pumping example on the site map, its analysis chosen under
// "Data Series..." with OK and "Contouring" and "Color shading" ticked.
void ShowContouredExample(RoadWindow &road)
{
    ASSERT_NO_FATAL_FAILURE(road.OpenExampleCopy(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(ShowSurfacePanel(road));
    road.AnswerNextDialog(QStringLiteral("BtnOK"));
    auto *series = qobject_cast<QPushButton *>(BarRow(road, MapBarPanel::Surface, 0)->Control());
    ASSERT_NE(series, nullptr);
    QTest::mouseClick(series, Qt::LeftButton);
    RoadWindow::Idle();
    ASSERT_NE(road.Frame().Project->ContourAnalysisDatalist(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickSurfaceBox(road, 1));
    ASSERT_NO_FATAL_FAILURE(ClickSurfaceBox(road, 2));
    const TVXMapWithStreamLines &map = *road.Frame().Project->ContourMap();
    ASSERT_TRUE(map.ShowContours() && map.ShowColors());
    ASSERT_FALSE(map.TheLines.empty()) << road.Frame().Project->ContourNote().toStdString();
}

// Selects the text of a level's field and types text key by key.
void TypeLevel(QComboBox *combo, const QString &text)
{
    ASSERT_NE(combo->lineEdit(), nullptr);
    ASSERT_NO_FATAL_FAILURE(FocusOn(combo->lineEdit()));
    QTest::keyClick(combo->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(TypeKeysSlowly(text));
}

// What one opening of "Contour Settings..." saw: the texts its level fields
// showed when it opened, whether OK left it open, and the messages.
struct TOpening {
    QString Min, Max, Distance, ColorMin, ColorMax;
    bool StayedOpen = false;
    QStringList Said;
};

// Opens "Contour Settings...", lets `fill` type into it and clicks OK; a
// message OK raises is answered, and a dialog still open is cancelled.
TOpening ContourSettings(RoadWindow &road, const std::function<void(TDlgMapAppear &)> &fill)
{
    TOpening seen;
    const size_t before = road.Dialogs().size();
    road.AnswerNextDialog([&](QWidget *window) {
        auto *dialog = qobject_cast<TDlgMapAppear *>(window);
        ASSERT_NE(dialog, nullptr) << window->metaObject()->className();
        seen.Min = dialog->AdvComboMin->currentText();
        seen.Max = dialog->AdvComboMax->currentText();
        seen.Distance = dialog->AdvComboInterval->currentText();
        seen.ColorMin = dialog->AdvComboColorMin->currentText();
        seen.ColorMax = dialog->AdvComboColorMax->currentText();
        fill(*dialog);
        road.AnswerNextDialog(QStringLiteral("OK"));
        auto *buttons = dialog->findChild<TFrameOKCancel *>();
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->BtnOK, Qt::LeftButton);
        RoadWindow::Idle();
        seen.StayedOpen = dialog->isVisible();
        if (road.PendingAnswers() > 0)
            road.DropPendingAnswers();
        if (dialog->isVisible())
            dialog->reject();
        // A message about the levels taken comes once the dialog closed.
        road.AnswerNextDialog(QStringLiteral("OK"));
    });
    QWidget *button = BarRow(road, MapBarPanel::Surface, 4)->Control();
    EXPECT_NE(button, nullptr);
    if (button)
        QTest::mouseClick(button, Qt::LeftButton);
    RoadWindow::Idle();
    if (road.PendingAnswers() > 0)
        road.DropPendingAnswers();
    seen.Said = road.MessagesSince(before);
    return seen;
}

// A right click on the map and a click on "Export Grid..." in its menu.
void ExportGridFromTheMapMenu(RoadWindow &road)
{
    TMapPageView &page = SiteMap(road);
    QWidget *map = page.PaintBoxMap;
    const QPoint centre = map->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, centre, map->mapToGlobal(centre));
    QCoreApplication::sendEvent(map, &event);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.PopupMenuMap->isVisible(); }, 2000));
    ASSERT_TRUE(page.ExportGrid->isEnabled());
    QTest::mouseClick(page.PopupMenuMap, Qt::LeftButton, {},
                      page.PopupMenuMap->actionGeometry(page.ExportGrid).center());
    RoadWindow::Idle();
}

} // namespace

// The side bar's "Contouring" and "Color shading" boxes show what the
// Contour Settings dialog ticked, at once.
TEST(ContourLevelsRoad, TheBarsBoxesFollowWhatTheDialogTicks)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(ShowContouredExample(road));
    const auto barBox = [&](int row) {
        auto *box = qobject_cast<QCheckBox *>(BarRow(road, MapBarPanel::Surface, row)->Control());
        return box != nullptr && box->isChecked();
    };
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        ContourSettings(road, [&](TDlgMapAppear &dialog) {
            dialog.CBoxShowLine->setChecked(shown);
            dialog.CBoxShowcolors->setChecked(shown);
        });
        const TVXMapWithStreamLines &map = *road.Frame().Project->ContourMap();
        EXPECT_EQ(map.ShowContours(), shown);
        EXPECT_EQ(map.ShowColors(), shown);
        EXPECT_EQ(barBox(1), shown);
        EXPECT_EQ(barBox(2), shown);
    }
}

// Minimum = Maximum is one contour at that value, equal colour bounds a
// map in the two threshold colours: both are taken, drawn, and drawn again
// after the project is saved and opened once more.
TEST(ContourLevelsRoad, EqualLevelsAndEqualColourBoundsAreTakenAndKeptByTheFile)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(ShowContouredExample(road));
    const TOpening seen = ContourSettings(road, [](TDlgMapAppear &dialog) {
        ASSERT_NO_FATAL_FAILURE(TypeLevel(dialog.AdvComboMin, QStringLiteral("1")));
        ASSERT_NO_FATAL_FAILURE(TypeLevel(dialog.AdvComboMax, QStringLiteral("1")));
        ASSERT_NO_FATAL_FAILURE(TypeLevel(dialog.AdvComboInterval, QStringLiteral("1")));
        ASSERT_NO_FATAL_FAILURE(TypeLevel(dialog.AdvComboColorMin, QStringLiteral("2")));
        ASSERT_NO_FATAL_FAILURE(TypeLevel(dialog.AdvComboColorMax, QStringLiteral("2")));
    });
    EXPECT_FALSE(seen.StayedOpen) << seen.Said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(seen.Said.isEmpty()) << seen.Said.join(QStringLiteral(" | ")).toStdString();

    const auto expectDrawn = [&road](const char *when) {
        const TProject &project = *road.Frame().Project;
        const TVXMapWithStreamLines &map = *project.ContourMap();
        EXPECT_TRUE(ValueRuleViolations(project).isEmpty())
            << when << ": " << ValueRuleViolations(project).join(QStringLiteral(" | ")).toStdString();
        ASSERT_EQ(map.Z().size(), 1) << when << ": " << project.ContourNote().toStdString();
        EXPECT_EQ(map.Z()[0], 1) << when;
        EXPECT_FALSE(map.TheLines.empty()) << when;
        EXPECT_EQ(map.ZColorMin(), 2) << when;
        EXPECT_EQ(map.ZColorMax(), 2) << when;
        EXPECT_FALSE(map.Colors.empty()) << when << ": the shading is gone";
        EXPECT_FALSE(project.ContourNote().contains(QLatin1String("no contours"))) << when << ": "
                                                                                    << project.ContourNote().toStdString();
    };
    ASSERT_NO_FATAL_FAILURE(expectDrawn("taken"));

    const QString file = road.Frame().Filename;
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FileSave")));
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
    const size_t before = road.Dialogs().size();
    ASSERT_NO_FATAL_FAILURE(road.Open(file));
    ASSERT_NO_FATAL_FAILURE(ShowSurfacePanel(road));
    EXPECT_TRUE(road.MessagesSince(before).isEmpty()) << road.MessagesSince(before).join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(expectDrawn("opened again"));
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
}

// Levels set by hand of which none lies within the map's drawdowns (about
// 0.6 to 3.6 m) draw no contour line: OK takes them and a message says why
// the map shows none, naming the levels and the map's values.
TEST(ContourLevelsRoad, LevelsOutsideTheMapsValuesAreTakenAndSaid)
{
    const struct {
        const char *Min, *Max, *Distance, *Said;
    } cases[] = {
        {"10", "10", "1", "The contour level 10 m lies outside the map's values"},
        {"20", "30", "5", "The contour levels 20 to 30 m lie outside the map's values"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Min);
        RoadWindow road;
        ASSERT_NO_FATAL_FAILURE(ShowContouredExample(road));
        const TOpening seen = ContourSettings(road, [&c](TDlgMapAppear &dialog) {
            ASSERT_NO_FATAL_FAILURE(TypeLevel(dialog.AdvComboMin, QString::fromLatin1(c.Min)));
            ASSERT_NO_FATAL_FAILURE(TypeLevel(dialog.AdvComboMax, QString::fromLatin1(c.Max)));
            ASSERT_NO_FATAL_FAILURE(TypeLevel(dialog.AdvComboInterval, QString::fromLatin1(c.Distance)));
        });
        EXPECT_FALSE(seen.StayedOpen);
        const TVXMapWithStreamLines &map = *road.Frame().Project->ContourMap();
        EXPECT_EQ(map.ZMin(), QString::fromLatin1(c.Min).toDouble());
        for (const auto &line : map.TheLines)
            EXPECT_TRUE(line->Segments().empty()) << "a line drawn at " << line->ZLevel();
        ASSERT_EQ(seen.Said.size(), 1) << seen.Said.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(seen.Said[0].startsWith(QLatin1String(c.Said))) << seen.Said[0].toStdString();
        ASSERT_NO_FATAL_FAILURE(road.CloseProject());
    }
}

// A distance that gives more levels between the minimum and the maximum
// than the map draws is refused on OK naming "Distance" and the least
// distance taken; the map keeps its levels. A distance finer than the label
// format prints is shown with its digits when the dialog opens again, and
// OK without a change keeps it.
TEST(ContourLevelsRoad, ADistanceIsShownAsHeldAndOneOfTooManyLevelsIsRefused)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(ShowContouredExample(road));
    const TVXMapWithStreamLines &map = *road.Frame().Project->ContourMap();
    const double distance = map.ZDist();
    const TOpening refused = ContourSettings(road, [](TDlgMapAppear &dialog) {
        ASSERT_NO_FATAL_FAILURE(TypeLevel(dialog.AdvComboInterval, QStringLiteral("0.0001")));
    });
    EXPECT_TRUE(refused.StayedOpen);
    ASSERT_EQ(refused.Said.size(), 1) << refused.Said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(refused.Said[0].contains(QLatin1String("Distance")) && refused.Said[0].contains(QLatin1String("0.0001")) &&
                refused.Said[0].contains(QLatin1String("more contour levels")))
        << refused.Said[0].toStdString();
    EXPECT_EQ(map.ZDist(), distance);
    EXPECT_TRUE(map.ZAutoDist());

    // 0.005 gives some 600 levels over the example's drawdowns: taken, and
    // shown as 0.005 (not as the label format's "0.01") when opened again.
    const TOpening taken = ContourSettings(road, [](TDlgMapAppear &dialog) {
        ASSERT_NO_FATAL_FAILURE(TypeLevel(dialog.AdvComboInterval, QStringLiteral("0.005")));
    });
    ASSERT_FALSE(taken.StayedOpen) << taken.Said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(map.ZAutoDist());
    const double held = map.ZDist();
    EXPECT_GT(map.Z().size(), 100);
    const TOpening again = ContourSettings(road, [](TDlgMapAppear &) {});
    EXPECT_EQ(again.Distance, QStringLiteral("0.005"));
    EXPECT_FALSE(again.StayedOpen) << again.Said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(again.Said.isEmpty()) << again.Said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(map.ZDist(), held);
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
}

// Pumping example, x-Minimum 1500: the drawdowns over the map differ (a few
// millimetres) though the label format prints them alike. The map is
// contoured and shaded, with labels that tell the levels apart, says
// nothing of a uniform drawdown, and Export Grid writes the grid.
TEST(ContourLevelsRoad, AMapWhoseDrawdownsDifferByLittleIsContouredAndExported)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(ShowContouredExample(road));
    ASSERT_NO_FATAL_FAILURE(ShowPanel(road, MapBarPanel::Coordinates));
    auto *east = qobject_cast<QLineEdit *>(BarRow(road, MapBarPanel::Coordinates, 1)->Control());
    ASSERT_NE(east, nullptr);
    const size_t before = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("OK"));
    east->window()->activateWindow();
    east->setFocus(Qt::MouseFocusReason);
    east->selectAll();
    QTest::keyClicks(east, QStringLiteral("1500"));
    QTest::keyClick(east, Qt::Key_Return);
    RoadWindow::Idle();
    road.DropPendingAnswers();
    const TProject &project = *road.Frame().Project;
    const TVXMapWithStreamLines &map = *project.ContourMap();
    ASSERT_EQ(project.MapXOrigin(), 1500);
    const double lo = map.Data().minCoeff(), hi = map.Data().maxCoeff();
    ASSERT_LT(lo, hi) << "the drawdowns differ";
    EXPECT_TRUE(road.MessagesSince(before).isEmpty()) << road.MessagesSince(before).join(" | ").toStdString();
    EXPECT_FALSE(project.ContourGridEmpty());
    EXPECT_FALSE(project.ContourNote().contains(QLatin1String("same drawdown"))) << project.ContourNote().toStdString();
    ASSERT_FALSE(map.TheLines.empty());
    EXPECT_FALSE(map.Colors.empty());
    // Levels that differ read apart.
    QStringList labels;
    std::set<double> levels;
    for (const auto &line : map.TheLines) {
        labels << FormatFloat(QStringView(line->LabelMask()), line->ZLevel() * map.LabelFactor());
        levels.insert(line->ZLevel());
    }
    labels.removeDuplicates();
    EXPECT_GT(levels.size(), 1u);
    EXPECT_EQ(std::size_t(labels.size()), levels.size()) << labels.join(QLatin1Char(' ')).toStdString();

    const QString file = QDir(road.Folder()).filePath(QStringLiteral("grid.txt"));
    road.AnswerNextFileDialog(file);
    ASSERT_NO_FATAL_FAILURE(ExportGridFromTheMapMenu(road));
    EXPECT_TRUE(QFile::exists(file)) << road.MessagesSince(before).join(" | ").toStdString();

    // A single level among them, Minimum = Maximum = 0.003, is labelled
    // with its value, not as the level 0 the label format alone prints.
    const TOpening single = ContourSettings(road, [](TDlgMapAppear &dialog) {
        ASSERT_NO_FATAL_FAILURE(TypeLevel(dialog.AdvComboMin, QStringLiteral("0.003")));
        ASSERT_NO_FATAL_FAILURE(TypeLevel(dialog.AdvComboMax, QStringLiteral("0.003")));
        ASSERT_NO_FATAL_FAILURE(TypeLevel(dialog.AdvComboInterval, QStringLiteral("1")));
    });
    EXPECT_FALSE(single.StayedOpen) << single.Said.join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(map.LineLabelFormat(), QStringLiteral("##0.0#"));
    ASSERT_EQ(map.Z().size(), 1) << project.ContourNote().toStdString();
    ASSERT_FALSE(map.TheLines.empty()) << project.ContourNote().toStdString();
    for (const auto &line : map.TheLines)
        EXPECT_EQ(FormatFloat(QStringView(line->LabelMask()), line->ZLevel() * map.LabelFactor()),
                  QStringLiteral("0.003"));
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
}
