// The site map in the main window as the program builds it, worked as a
// user works it: the contour source chosen in its dialog, then a tick that
// draws the contours; the map's mouse read-out in the status bar only while
// the map is shown; the map keeps most of the smallest window; a map image
// placed in the georeference dialog, and Cancel in that dialog for the next
// image.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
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

// The pixels of the painted map that are clearly blue, the contour lines'
// colour.
int BluePixels(QWidget *map)
{
    const QImage image = map->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.blue() > c.red() + 60 && c.blue() > c.green() + 60;
        }
    return n;
}

// The texts of the status bar's labels.
QStringList StatusTexts(RoadWindow &road)
{
    QStringList texts;
    for (const QLabel *label : road.Window().statusBar()->findChildren<QLabel *>())
        if (!label->text().isEmpty())
            texts << label->text();
    return texts;
}

bool ShowsMapPosition(RoadWindow &road)
{
    for (const QString &text : StatusTexts(road))
        if (text.startsWith(QLatin1String("x [")))
            return true;
    return false;
}

} // namespace

TEST(SiteMapRoadTest, TickingContouringAfterChoosingTheSourceDrawsTheLines)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    TMapPageView &page = SiteMap(road);
    TVXControlsPanel *surface = page.BarMap->GetTaggedPanel(MapBarPanel::Surface);
    QTest::mouseClick(surface->Header(), Qt::LeftButton);
    RoadWindow::Idle();
    ASSERT_TRUE(surface->Expanded());

    // Data Series...: the test's analysis and its data set are clicked, the
    // time goes to 480 minutes, then OK.
    road.AnswerNextDialog([](QWidget *dialog) {
        for (const char *name : {"LBAnalysis", "LBAnalysisDatalist"}) {
            auto *list = dialog->findChild<QListWidget *>(QLatin1String(name));
            ASSERT_TRUE(list && list->count() > 0) << name;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        }
        auto *time = dialog->findChild<QLineEdit *>(QStringLiteral("LabeledEditTime"));
        ASSERT_NE(time, nullptr);
        time->setText(QStringLiteral("480"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("BtnOK")), Qt::LeftButton);
    });
    QTest::mouseClick(qobject_cast<QPushButton *>(BarRow(road, MapBarPanel::Surface, 0)->Control()), Qt::LeftButton);
    RoadWindow::Idle();
    ASSERT_EQ(road.Dialogs().size(), 1u);
    EXPECT_EQ(road.Dialogs()[0].Title, "Contour lines");
    TProject &project = *road.Frame().Project;
    ASSERT_NE(project.ContourAnalysisDatalist(), nullptr);
    EXPECT_DOUBLE_EQ(project.ContourTime(), 480 * 60);
    const int before = BluePixels(page.PaintBoxMap);

    // The tick alone draws the contours.
    auto *contouring = qobject_cast<QCheckBox *>(BarRow(road, MapBarPanel::Surface, 1)->Control());
    ASSERT_NE(contouring, nullptr);
    QStyleOptionButton option;
    option.initFrom(contouring);
    const QRect indicator = contouring->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, contouring);
    QTest::mouseClick(contouring, Qt::LeftButton, {}, indicator.center());
    RoadWindow::Idle();
    ASSERT_TRUE(project.ContourMap()->ShowContours());
    int traced = 0;
    for (const auto &line : project.ContourMap()->TheLines)
        traced += line->PtArray.size() >= 2;
    EXPECT_GT(traced, 0) << "contour lines traced";
    EXPECT_GT(BluePixels(page.PaintBoxMap), before + 100) << "and drawn on the map";
    // The changed project is not saved when the window closes.
    road.AnswerNextDialog(QStringLiteral("No"));
}

TEST(SiteMapRoadTest, TheMousePositionIsShownOnlyWhileTheMapIs)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("leaky_aquifer.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    QWidget *map = SiteMap(road).PaintBoxMap;
    QTest::mouseMove(map, QPoint(40, 40));
    RoadWindow::Idle();
    ASSERT_TRUE(ShowsMapPosition(road)) << StatusTexts(road).join(" | ").toStdString();

    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    EXPECT_FALSE(ShowsMapPosition(road)) << "another page";

    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    QTest::mouseMove(map, QPoint(60, 50));
    RoadWindow::Idle();
    ASSERT_TRUE(ShowsMapPosition(road));
    // A look at the map changed nothing: Close asks nothing.
    EXPECT_FALSE(road.Frame().UpdateChangeMark()) << "the visit changed the project";
    const size_t seen = road.Dialogs().size();
    ASSERT_NO_FATAL_FAILURE(road.Trigger("FileClose"));
    ASSERT_FALSE(road.Frame().ProjectOpen()) << "Close asked to save after a look at the map";
    EXPECT_EQ(road.Dialogs().size(), seen);
    EXPECT_FALSE(ShowsMapPosition(road)) << "the start page";
}

TEST(SiteMapRoadTest, OnTheSmallestWindowTheMapKeepsHalfThePageAndTheSideBarStacksItsRows)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("leaky_aquifer.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    TMapPageView &page = SiteMap(road);
    // Every panel open, as a user opens them.
    for (int p = 0; p < page.BarMap->Panels().Count(); ++p)
        if (TVXControlsPanel *panel = page.BarMap->Panels().Items(p); panel->Visible() && !panel->Expanded())
            QTest::mouseClick(panel->Header(), Qt::LeftButton);
    const QString shots = qEnvironmentVariable("RAVELIN_SHOTS_DIR");
    for (const QSize size : {QSize(700, 500), QSize(1089, 739)}) {
        SCOPED_TRACE(size.width());
        road.Window().resize(size);
        for (int i = 0; i < 3; ++i)
            RoadWindow::Idle();
        const bool small = size.width() == 700;
        // The map keeps about half of the page (the splitter's handle
        // aside); the side bar, too narrow for captions and values side by
        // side, stands each value under its caption and needs no sideways
        // scrolling. On the large window they stand side by side.
        EXPECT_GE(page.ScrollBoxMap->width() * 100, page.width() * 45);
        EXPECT_FALSE(page.BarMap->horizontalScrollBar()->isVisible());
        const QRect shown = page.BarMap->viewport()->rect();
        int rows = 0;
        for (int p = 0; p < page.BarMap->Panels().Count(); ++p) {
            const TVXControlsPanel *panel = page.BarMap->Panels().Items(p);
            if (!panel->Visible() || !panel->Expanded())
                continue;
            EXPECT_EQ(panel->Stacked(), small);
            for (int r = 0; r < panel->CtrlRows().Count(); ++r) {
                const TVXCtrlRow *row = panel->CtrlRows().Items(r);
                const QWidget *control = row->Control();
                if (!row->Visible() || !control)
                    continue;
                ++rows;
                const QRect c(control->mapTo(page.BarMap->viewport(), QPoint(0, 0)), control->size());
                const QRect label(row->CtrlLabel()->mapTo(page.BarMap->viewport(), QPoint(0, 0)),
                                  row->CtrlLabel()->size());
                EXPECT_LE(c.right(), shown.right()) << row->CtrlLabel()->text().toStdString();
                EXPECT_GE(c.left(), shown.left()) << row->CtrlLabel()->text().toStdString();
                if (small) {
                    EXPECT_GE(c.top(), label.bottom()) << row->CtrlLabel()->text().toStdString();
                } else {
                    EXPECT_GT(c.left(), label.right()) << row->CtrlLabel()->text().toStdString();
                }
            }
        }
        EXPECT_GT(rows, 0);
        if (!shots.isEmpty())
            page.BarMap->widget()->grab().save(
                QStringLiteral("%1/sitemap_bar_%2x%3.png").arg(shots).arg(size.width()).arg(size.height()));
    }
}

TEST(SiteMapRoadTest, CancelInTheGeoreferenceDialogKeepsThePlacedImage)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("leaky_aquifer.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    TProject &project = *road.Frame().Project;
    const auto writeImage = [&road](const QString &name, QSize size, Qt::GlobalColor color) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        const QString path = QDir(road.Folder()).filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    };
    const auto bounds = [&project] {
        return std::array<double, 4>{project.MapImgXMin(), project.MapImgYMin(), project.MapImgXMax(),
                                     project.MapImgYMax()};
    };

    // Map Image...: a plan of 200 x 100 pixels, placed by its corners.
    road.AnswerNextFileDialog(writeImage(QStringLiteral("plan.png"), QSize(200, 100), Qt::darkGreen));
    road.AnswerNextDialog([](QWidget *dialog) {
        const std::array<std::pair<const char *, const char *>, 4> corners{
            {{"edtllx", "1000"}, {"edtlly", "2000"}, {"edturx", "1200"}, {"edtury", "2100"}}};
        for (const auto &[name, value] : corners) {
            auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(name));
            ASSERT_NE(edit, nullptr) << name;
            edit->selectAll();
            QTest::keyClicks(edit, QLatin1String(value));
        }
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("BtnOK")), Qt::LeftButton);
    });
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FileImportMapImage")));
    ASSERT_EQ(project.MapBMP().size(), QSize(200, 100));
    ASSERT_EQ(bounds(), (std::array<double, 4>{1000, 2000, 1200, 2100}));

    // The next image is opened and its georeference cancelled: the map keeps
    // the plan where it was placed.
    road.AnswerNextFileDialog(writeImage(QStringLiteral("photo.png"), QSize(64, 48), Qt::darkBlue));
    road.AnswerNextDialog(QStringLiteral("BtnCancel"));
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FileImportMapImage")));
    ASSERT_EQ(road.Dialogs().size(), 4u);
    EXPECT_EQ(road.Dialogs()[3].Title, "Georeference");
    EXPECT_EQ(project.MapFileFormat(), 6);
    EXPECT_EQ(project.MapBMP().size(), QSize(200, 100));
    EXPECT_EQ(project.MapBMP().pixelColor(10, 10), QColor(Qt::darkGreen));
    EXPECT_EQ(bounds(), (std::array<double, 4>{1000, 2000, 1200, 2100}));
    road.AnswerNextDialog(QStringLiteral("No"));
}

// Every panel of the side bar shows left of its header whether it is open
// or closed, and a click on its header turns the picture with the panel:
// "Dimensions in report" opens closed.
TEST(SiteMapRoadTest, EveryPanelShowsWhetherItIsOpen)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("leaky_aquifer.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    TVXControlsbar &bar = *SiteMap(road).BarMap;
    ASSERT_GE(bar.ImageIndexOpen, 0);
    ASSERT_GE(bar.ImageIndexClose, 0);
    ASSERT_NE(bar.ImageIndexOpen, bar.ImageIndexClose);
    const auto pictured = [&bar](const TVXControlsPanel &panel) {
        const QLabel *image = panel.OpenCloseImage();
        return panel.ShownImageIndex() == (panel.Expanded() ? bar.ImageIndexOpen : bar.ImageIndexClose) &&
               !image->pixmap().isNull() && image->isVisible();
    };
    bool someClosed = false;
    for (int i = 0; i < bar.Panels().Count(); ++i) {
        TVXControlsPanel &panel = *bar.Panels().GetItem(i);
        if (!panel.Visible())
            continue;
        someClosed = someClosed || !panel.Expanded();
        EXPECT_TRUE(pictured(panel)) << panel.Header()->text().toStdString();
        const bool expanded = panel.Expanded();
        QTest::mouseClick(panel.Header(), Qt::LeftButton);
        RoadWindow::Idle();
        ASSERT_NE(panel.Expanded(), expanded);
        EXPECT_TRUE(pictured(panel)) << panel.Header()->text().toStdString() << " after a click";
    }
    EXPECT_TRUE(someClosed);
}
