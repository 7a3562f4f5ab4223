// The site map's exports say why they write nothing, in the main window as
// the program builds it: "Export Grid..." on a map that shows neither
// contours nor shading, "Save Map..." as contour lines or wells where there
// are none; and a shaded map moved off the drawdown says why it shows none.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "controls/vx_controlsbar.h"
#include "mappage/map_page.h"
#include "maps/contour_map.h"
#include "model/project.h"
#include "support/map_page_road.h"
#include "support/road_window.h"

namespace {

// The pumping example on the site map, its analysis chosen under "Data
// Series..." with OK.
void ShowExampleWithSource(RoadWindow &road)
{
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    ASSERT_NO_FATAL_FAILURE(ShowPanel(road, MapBarPanel::Surface));
    road.AnswerNextDialog(QStringLiteral("BtnOK"));
    auto *series = qobject_cast<QPushButton *>(BarRow(road, MapBarPanel::Surface, 0)->Control());
    ASSERT_NE(series, nullptr);
    QTest::mouseClick(series, Qt::LeftButton);
    RoadWindow::Idle();
    ASSERT_EQ(road.Dialogs().size(), 1u);
    ASSERT_NE(road.Frame().Project->ContourAnalysisDatalist(), nullptr);
}

// The answer to "Save Map...": the file type of the dialog's list at index
// type and the name typed.
void AnswerSaveMap(RoadWindow &road, int type, const QString &file)
{
    road.AnswerNextDialog([type, file](QWidget *dialog) {
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(types && name);
        types->setFocus(Qt::OtherFocusReason);
        while (types->currentIndex() < type)
            QTest::keyClick(types, Qt::Key_Down);
        dialog->activateWindow();
        name->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }));
        name->setText(file);
        QTest::keyClick(name, Qt::Key_Return);
    });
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

// Export Grid on a map that shows neither contours nor shading says that
// this is why, and asks for no file.
TEST(SiteMapExportsRoadTest, ExportGridWithNothingShownSaysSo)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(ShowExampleWithSource(road));
    const TVXMapWithStreamLines &map = *road.Frame().Project->ContourMap();
    ASSERT_FALSE(map.ShowContours());
    ASSERT_FALSE(map.ShowColors());
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(ExportGridFromTheMapMenu(road));
    ASSERT_EQ(road.Dialogs().size(), 2u) << "a message and no file dialog";
    const QString said = road.Dialogs()[1].Text;
    EXPECT_TRUE(said.contains("neither contours nor color shading")) << said.toStdString();
    EXPECT_FALSE(said.contains("one value everywhere")) << said.toStdString();
    EXPECT_TRUE(said.contains("No grid was written.")) << said.toStdString();

    // With the shading ticked the grid is written.
    ASSERT_NO_FATAL_FAILURE(ClickSurfaceBox(road, 2));
    ASSERT_TRUE(map.ShowColors());
    const QString file = QDir(road.Folder()).filePath("grid.txt");
    road.AnswerNextFileDialog(file);
    ASSERT_NO_FATAL_FAILURE(ExportGridFromTheMapMenu(road));
    EXPECT_TRUE(QFile::exists(file));
    road.AnswerNextDialog(QStringLiteral("No"));
}

// "Contour Lines Shape" on a map without contour lines says why and writes
// no file; with the contours ticked the lines are written.
TEST(SiteMapExportsRoadTest, NoEmptyContourShapefile)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(ShowExampleWithSource(road));
    const QString file = QDir(road.Folder()).filePath("contours.shp");
    AnswerSaveMap(road, 2, file);
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(road.Trigger("ActionSaveMap"));
    ASSERT_EQ(road.Dialogs().size(), 3u);
    const QString said = road.Dialogs()[2].Text;
    EXPECT_TRUE(said.contains("no contour lines")) << said.toStdString();
    EXPECT_TRUE(said.contains("\"Contouring\"")) << said.toStdString();
    EXPECT_FALSE(QFile::exists(file));

    ASSERT_NO_FATAL_FAILURE(ClickSurfaceBox(road, 1));
    ASSERT_TRUE(road.Frame().Project->ContourMap()->ShowContours());
    AnswerSaveMap(road, 2, file);
    ASSERT_NO_FATAL_FAILURE(road.Trigger("ActionSaveMap"));
    EXPECT_EQ(road.Dialogs().size(), 4u) << "written without a word";
    EXPECT_TRUE(QFile::exists(file));
    road.AnswerNextDialog(QStringLiteral("No"));
}

// A name typed without an extension takes the extension of the file type
// chosen in the dialog: the type decides what is written, never a bitmap
// for a shapefile type.
TEST(SiteMapExportsRoadTest, TheChosenTypeDecidesANameWithoutExtension)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(ShowExampleWithSource(road));
    ASSERT_NO_FATAL_FAILURE(ClickSurfaceBox(road, 1));
    ASSERT_TRUE(road.Frame().Project->ContourMap()->ShowContours());
    const QDir dir(road.Folder());
    const struct {
        int Type;
        const char *Name;
        QStringList Written;
    } cases[] = {{2, "cont3", {"cont3.shp", "cont3.shx", "cont3.dbf"}},
                 {1, "wells3", {"wells3.shp", "wells3.shx", "wells3.dbf"}},
                 {0, "map3", {"map3.bmp"}}};
    for (const auto &c : cases) {
        const std::size_t before = road.Dialogs().size();
        AnswerSaveMap(road, c.Type, dir.filePath(c.Name));
        ASSERT_NO_FATAL_FAILURE(road.Trigger("ActionSaveMap"));
        EXPECT_EQ(road.Dialogs().size(), before + 1) << c.Name << ": written without a word";
        for (const QString &file : c.Written)
            EXPECT_TRUE(QFile::exists(dir.filePath(file))) << file.toStdString();
        if (c.Type != 0) {
            EXPECT_FALSE(QFile::exists(dir.filePath(QString::fromLatin1(c.Name) + ".bmp"))) << c.Name;
        }
    }
    road.AnswerNextDialog(QStringLiteral("No"));
}

// A shaded map whose window is moved far away from the wells holds no
// drawdown: typing the new origin says so once, instead of leaving the map
// blank without a word.
TEST(SiteMapExportsRoadTest, AShadedMapMovedOffTheDrawdownSaysWhy)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(ShowExampleWithSource(road));
    ASSERT_NO_FATAL_FAILURE(ClickSurfaceBox(road, 2));
    TProject &project = *road.Frame().Project;
    ASSERT_TRUE(project.ContourMap()->ShowColors());
    ASSERT_FALSE(project.ContourMap()->Colors.empty()) << "the example's drawdown is shaded";
    ASSERT_EQ(road.Dialogs().size(), 1u);

    ASSERT_NO_FATAL_FAILURE(ShowPanel(road, MapBarPanel::Coordinates));
    auto *east = qobject_cast<QLineEdit *>(BarRow(road, MapBarPanel::Coordinates, 1)->Control());
    ASSERT_NE(east, nullptr);
    road.AnswerNextDialog(QStringLiteral("OK"));
    east->window()->activateWindow();
    east->setFocus(Qt::MouseFocusReason);
    east->selectAll();
    QTest::keyClicks(east, QString::number(project.MapXOrigin() + 5e7, 'f', 0));
    QTest::keyClick(east, Qt::Key_Return);
    RoadWindow::Idle();
    ASSERT_EQ(road.Dialogs().size(), 2u) << "the map without drawdown is explained";
    EXPECT_TRUE(road.Dialogs()[1].Text.contains("same drawdown everywhere in the map's window")) << road.Dialogs()[1].Text.toStdString();
    EXPECT_TRUE(project.ContourMap()->Colors.empty());

    // Moved once more, still without drawdown: told once, not again.
    east->setFocus(Qt::MouseFocusReason);
    east->selectAll();
    QTest::keyClicks(east, QString::number(project.MapXOrigin() + 1e6, 'f', 0));
    QTest::keyClick(east, Qt::Key_Return);
    RoadWindow::Idle();
    EXPECT_EQ(road.Dialogs().size(), 2u);
    road.AnswerNextDialog(QStringLiteral("No"));
}
