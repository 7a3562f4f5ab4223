// The site-map page's view and commands: the paint box at the zoom, the map
// canvas, zoom out, the zoom rectangle, the origin drag with the status
// coordinates, re-scaling; the checks and the run of a tile download from a
// local tile server, the map saved as a bitmap or shapefiles, the grid
// export and the contouring-script hand-over; then the page in the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QFile>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <cmath>

#include "analysis/analysis_datalist.h"
#include "analysis/pumptest.h"
#include "app/form_main.h"
#include "app/startup.h"
#include "controls/vx_controlsbar.h"
#include "model/preferences.h"
#include "canvas/qpainter_canvas.h"
#include "canvas/recording_canvas.h"
#include "maps/contour_map.h"
#include "maps/surfer_script.h"
#include "maps/tile_fixture.h"
#include "mappage/map_page.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/units.h"
#include "model/well.h"
#include "platform/app_paths.h"
#include "platform/exceptions.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"
#include "support/vectors.h"
#include "support/snapshot.h"

namespace {

// A project whose contour preparation only counts.
class TCountingProject : public TProject {
public:
    using TProject::TProject;
    int Prepares = 0, GeoRefs = 0;
    void PrepareContourMap() override { ++Prepares; }
    // The user confirms the corners the georeference dialog shows.
    bool GeoRefMapImage(TConvType) override
    {
        ++GeoRefs;
        return true;
    }
};

// The hand-over without starting a program.
class TFakeSurferScript : public TSurferScript {
public:
    static inline QStringList Started;

protected:
    bool StartDetached(const QString &, const QStringList &arguments) override
    {
        Started = arguments;
        return true;
    }
};

class MapView : public TileFixture {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }
    MapView() : Page(Hooks())
    {
        P.ActiveTest()->SetUnit_LMap(Units::m);
        P.ActiveTest()->SetUnit_L(Units::m);
        P.SetMapWidthAuto(false);
        P.SetMapHeightAuto(false);
        P.SetMapWidth(1900);
        P.SetMapHeight(2700);
        P.SetMapScale(1000);
        Page.SetProject(&P);
    }
    TMapPageHooks Hooks()
    {
        TMapPageHooks h;
        h.SetChanged = [this] { ++Changes; };
        h.Repaint = [this] { ++Repaints; };
        h.TileServer = [this] { return Tiles.get(); };
        h.ZoomRatio = &Zoom;
        h.ClientSize = [this] { return Client; };
        h.ScrollPos = [this] { return Scroll; };
        h.SetScrollPos = [this](QPoint p) { Scroll = p; };
        h.SetPaintBoxSize = [this](QSize s) { Box = s; };
        h.ShowZoomRect = [this](const QRect &r) { Rect = r; };
        h.SetDragCursor = [this](bool on) { DragCursor = on; };
        h.ShowStatus = [this](int panel, const QString &text) {
            Status[panel] = text;
            StatusHistory << text;
        };
        h.Beep = [this] { ++Beeps; };
        h.AskShowContours = [this] {
            ++Asked;
            return ShowContoursAnswer;
        };
        h.ProjectFileName = [this] { return ProjectFile; };
        h.NewSurferScript = [] { return std::make_unique<TFakeSurferScript>(); };
        h.Now = [] { return QDateTime(QDate(2024, 5, 1), QTime(13, 45, 0)); };
        return h;
    }
    QString ErrorTitle() const
    {
        for (const auto &m : Prompts.Messages)
            if (m.Type == TMsgDlgType::mtError)
                return m.Caption;
        return QString();
    }

    TempSettings Settings;
    ScriptedPrompts Prompts;
    TCountingProject P{true};
    double Zoom = 0.2;
    QSize Client{570, 810}, Box;
    QPoint Scroll;
    QRect Rect;
    bool DragCursor = false, ShowContoursAnswer = false;
    QString Status[2];
    QStringList StatusHistory;
    QString ProjectFile;
    int Changes = 0, Repaints = 0, Beeps = 0, Asked = 0;
    TMapPage Page;
};

TEST_F(MapView, PaintBoxAndMapCanvasFollowTheZoom)
{
    EXPECT_EQ(Page.PaintBoxSize(), QSize(380, 540));
    TRecordingCanvas canvas;
    Page.PaintBoxMapPaint(canvas);
    EXPECT_EQ(Box, QSize(380, 540));
    EXPECT_EQ(canvas.Mapping(), (TCanvasMapping{{0, 2700}, {1900, 2700}, {0, 0}, {380, -540}}));
    // The corners of the paint box are the map's top-left and bottom-right.
    EXPECT_EQ(Page.PaintBoxToMapPoint(QPoint(0, 0)), QPoint(0, 2700));
    EXPECT_EQ(Page.PaintBoxToMapPoint(QPoint(380, 540)), QPoint(1900, 0));
    EXPECT_EQ(Page.PaintBoxToMapPoint(QPoint(38, 54)), QPoint(190, 2430));

    // The automatic size comes from the printed page before the paint box.
    P.SetMapWidthAuto(true);
    Page.PaintBoxMapPaint(canvas);
    EXPECT_EQ(P.MapWidth(), AutoMapSize({}, 0).width());
    EXPECT_EQ(Box.width(), std::lround(P.MapWidth() * 0.2));

    // Isotropic: a paint box wider than the map's ratio keeps square units.
    EXPECT_EQ(TMapPage::MapCanvasMapping(100, 50, QSize(300, 100)).ViewportExt, QSize(200, -100));
}

TEST_F(MapView, ZoomOutHalvesButNotBelowTheFittingZoom)
{
    const struct {
        double From, Expected;
    } cases[] = {{0.5, 0.3}, {1.0, 0.5}, {0.3, 0.3}};
    for (const auto &c : cases) {
        Zoom = c.From;
        Page.ZoomMode = true;
        Page.BtnMapZoomOutClick();
        EXPECT_DOUBLE_EQ(Zoom, c.Expected) << c.From;
        EXPECT_FALSE(Page.ZoomMode);
    }
}

TEST_F(MapView, AZoomDragPutsItsStartCornerAtTheViewsTopLeft)
{
    const struct {
        QPoint Start, End;
    } cases[] = {{{38, 54}, {76, 108}}, {{76, 108}, {38, 54}}};
    for (const auto &c : cases) {
        Zoom = 0.2;
        Page.ZoomMode = true;
        const QPoint start = Page.PaintBoxToMapPoint(c.Start);
        Page.PaintBoxMapMouseDown(Qt::LeftButton, c.Start);
        Page.PaintBoxMapMouseMove(c.End);
        EXPECT_EQ(Rect, QRect(c.Start, c.End).normalized());
        Page.PaintBoxMapMouseUp(c.End);
        EXPECT_TRUE(Rect.isEmpty()) << "the rectangle is gone";
        // 190 x 270 units on a client of 570 x 810 pixels.
        EXPECT_DOUBLE_EQ(Zoom, 3.0);
        EXPECT_EQ(Box, QSize(5700, 8100));
        EXPECT_EQ(Page.PaintBoxToMapPoint(Scroll), start);
    }

    // A click, and a drag that spans no map unit, change nothing.
    Zoom = 20;
    for (const QPoint end : {QPoint(100, 100), QPoint(101, 101)}) {
        Page.PaintBoxMapMouseDown(Qt::LeftButton, QPoint(100, 100));
        Page.PaintBoxMapMouseUp(end);
        EXPECT_EQ(Zoom, 20);
        EXPECT_FALSE(Page.Zooming());
    }
    // A tiny rectangle zooms to the ceiling, not beyond.
    Zoom = 0.2;
    Page.PaintBoxMapMouseDown(Qt::LeftButton, QPoint(100, 100));
    Page.PaintBoxMapMouseUp(QPoint(101, 101));
    EXPECT_DOUBLE_EQ(Zoom, double(TMapPage::MaxPaintBoxSide) / 2700);
    EXPECT_LE(std::max(Box.width(), Box.height()), TMapPage::MaxPaintBoxSide);
    // Without the zoom mode the left button does nothing.
    Page.ZoomMode = false;
    Page.PaintBoxMapMouseDown(Qt::LeftButton, QPoint(10, 10));
    EXPECT_FALSE(Page.Zooming());
}

TEST_F(MapView, AMiddleButtonDragMovesTheOriginAgainstTheDrag)
{
    P.SetMapXOrigin(1000);
    P.SetMapYOrigin(2000);
    // The pixel (100, 100) is the map point (500, 2200) units: 50 m, 220 m.
    Page.PaintBoxMapMouseDown(Qt::MiddleButton, QPoint(100, 100));
    EXPECT_TRUE(Page.Dragging());
    EXPECT_TRUE(DragCursor);
    // 20 pixels at zoom 0.2 are 1 cm on paper: 10 m at 1:1000.
    Page.PaintBoxMapMouseMove(QPoint(120, 100));
    EXPECT_DOUBLE_EQ(P.MapXOrigin(), 990);
    EXPECT_DOUBLE_EQ(P.MapYOrigin(), 2000);
    Page.PaintBoxMapMouseMove(QPoint(120, 80));
    EXPECT_DOUBLE_EQ(P.MapYOrigin(), 1990);
    // The status shows the point under the mouse: the one grabbed.
    EXPECT_EQ(Status[0], Format(u"x [%s]: %f   y [%s]: %f", {QStringLiteral("m"), 1050.0, QStringLiteral("m"), 2220.0}));
    EXPECT_EQ(Page.Panel(MapBarPanel::Coordinates).Rows[1].Text, "990");
    const int prepares = P.Prepares;
    Page.PaintBoxMapMouseUp(QPoint(120, 80));
    EXPECT_FALSE(Page.Dragging());
    EXPECT_FALSE(DragCursor);
    EXPECT_EQ(P.Prepares, prepares + 1) << "the contour map follows the new origin";

    // Leaving the paint box ends a drag; a zoom drag goes on.
    Page.PaintBoxMapMouseDown(Qt::MiddleButton, QPoint(100, 100));
    Page.PaintBoxMapMouseLeave();
    EXPECT_FALSE(Page.Dragging());
    Page.ZoomMode = true;
    Page.PaintBoxMapMouseDown(Qt::LeftButton, QPoint(100, 100));
    Page.PaintBoxMapMouseLeave();
    EXPECT_TRUE(Page.Zooming());

    // In feet the status converts; without a project it is emptied.
    Page.PaintBoxMapMouseUp(QPoint(100, 100));
    P.ActiveTest()->SetUnit_LMap(Units::ft);
    Page.PaintBoxMapMouseMove(QPoint(0, 540));
    EXPECT_EQ(Status[0], Format(u"x [%s]: %f   y [%s]: %f",
                                {ConvTypeToDescription(Units::ft), 990 / 0.3048, ConvTypeToDescription(Units::ft),
                                 1990 / 0.3048}));
    Page.SetProject(nullptr);
    Page.PaintBoxMapMouseMove(QPoint(0, 0));
    EXPECT_EQ(Status[0], "");
}

TEST_F(MapView, RescaleWithoutShownWellsOnlyRedraws)
{
    P.SetMapXOrigin(12);
    Zoom = 0.7;
    const int repaints = Repaints;
    Page.BtnMapRescaleClick();
    EXPECT_EQ(P.MapXOrigin(), 12);
    EXPECT_EQ(Zoom, 0.7);
    EXPECT_EQ(Repaints, repaints + 1);
}

TEST_F(MapView, ADroppedImageIsPlacedByItsWorldFileOrTheDialog)
{
    const QDir dir(Settings.Dir.path());
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(dir.filePath("photo.tif")));
    ASSERT_TRUE(image.save(dir.filePath("plan.TIF"), "TIFF"));
    QFile world(dir.filePath("plan.TIFw"));
    ASSERT_TRUE(world.open(QIODevice::WriteOnly));
    world.write("2\n0\n0\n-2\n1000\n5000\n");
    world.close();

    Page.DropFileTargetMapDrop({dir.filePath("photo.tif"), dir.filePath("plan.TIF")});
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].Text, "You dropped multiple files. You can drop a single file only!");
    EXPECT_EQ(P.MapImage(), nullptr);

    Page.DropFileTargetMapDrop({dir.filePath("photo.tif")});
    EXPECT_EQ(P.GeoRefs, 1) << "without a world file the dialog places it";
    EXPECT_NE(P.MapImage(), nullptr);
    EXPECT_EQ(P.MapXOrigin(), 0);

    Page.DropFileTargetMapDrop({dir.filePath("plan.TIF")});
    EXPECT_EQ(P.GeoRefs, 1);
    // The map's lower-left corner is the image's: (1000, 5000 - 10 rows * 2 m).
    EXPECT_DOUBLE_EQ(P.MapXOrigin(), 1000);
    EXPECT_DOUBLE_EQ(P.MapYOrigin(), 4980);
    EXPECT_EQ(Page.Panel(MapBarPanel::Coordinates).Rows[2].Text, "4980");

    // Clearing asks first.
    Prompts.MessageAnswers = {mrNo, mrYes};
    Page.ActionDeleteMapImageExecute();
    EXPECT_NE(P.MapImage(), nullptr);
    Page.ActionDeleteMapImageExecute();
    EXPECT_EQ(P.MapImage(), nullptr);
    EXPECT_EQ(Prompts.Messages.back().Text, "Delete the map graphic?");
}

TEST_F(MapView, DownloadChecksInTheirOrder)
{
    const QString zone = "Invalid UTM zone", utm = "Invalid UTM coordinates", unit = "Unit conversion required";
    const struct {
        const char *Zone;
        const char *X, *Y;
        bool North;
        TConvType Unit;
        QString Error;
    } cases[] = {
        {"33", "399000", "5700000", true, Units::m, {}},    {"0", "399000", "5700000", true, Units::m, zone},
        {"61", "399000", "5700000", true, Units::m, zone},  {"33", "900000", "5700000", true, Units::m, utm},
        {"33", "899999", "5700000", true, Units::m, {}},    {"33", "99999", "5700000", true, Units::m, utm},
        {"33", "399000", "9999999", false, Units::m, {}},   {"33", "399000", "10000000", false, Units::m, utm},
        {"33", "399000", "9300000", true, Units::m, utm},   {"33", "399000", "-1", true, Units::m, utm},
        {"33", "399000", "5700000", true, Units::ft, unit},
    };
    for (const auto &c : cases) {
        P.ActiveTest()->SetUnit_LMap(c.Unit);
        auto &rows = Page.Panel(MapBarPanel::Coordinates).Rows;
        rows[1].Text = c.X;
        rows[2].Text = c.Y;
        rows[3].Text = c.Zone;
        rows[4].Checked = c.North;
        if (c.Unit == Units::ft) {
            // The rows hold feet: the origin in metres stays valid.
            rows[1].Text = FormatFloat(u"0.##", Convert(399000, Units::m, Units::ft));
            rows[2].Text = FormatFloat(u"0.##", Convert(5700000, Units::m, Units::ft));
        }
        Prompts.Messages.clear();
        Page.ActionDownloadMapExecute();
        EXPECT_EQ(ErrorTitle(), c.Error) << c.Zone << " " << c.X << " " << c.Y;
        ASSERT_TRUE(WaitForDownload());
    }
    // A level outside what the server offers is fetched at the nearest one
    // it offers; the project keeps the level set.
    P.ActiveTest()->SetUnit_LMap(Units::m);
    Page.Panel(MapBarPanel::Coordinates).Rows[1].Text = "399000";
    Page.Panel(MapBarPanel::Coordinates).Rows[2].Text = "5700000";
    Page.Panel(MapBarPanel::Coordinates).Rows[4].Checked = true;
    P.SetTilesDetailsLevel(16);
    Tiles->SetZoomMax(12);
    Prompts.Messages.clear();
    Page.ActionDownloadMapExecute();
    EXPECT_EQ(ErrorTitle(), "");
    EXPECT_EQ(P.UTMArea().ZoomLevel, 12);
    EXPECT_EQ(P.TilesDetailsLevel(), 16);
    ASSERT_TRUE(WaitForDownload());
}

TEST_F(MapView, TilesAreDownloadedWithTheirProgressAndBecomeTheBackground)
{
    Tiles->SetCopyrightNotice(QStringLiteral("Local tiles"));
    auto &rows = Page.Panel(MapBarPanel::Coordinates).Rows;
    rows[1].Text = "399000";
    rows[2].Text = "5700000";
    rows[3].Text = "33";
    P.SetTilesDetailsLevel(16);
    Page.ActionDownloadMapExecute();
    EXPECT_EQ(Status[1], "Downloading...");
    EXPECT_EQ(P.MapCopyright(), "Local tiles");
    EXPECT_EQ(Page.Panel(MapBarPanel::MapImage).Rows[4].Text, "Local tiles");
    // A second command while the tiles come only reports it.
    Page.ActionDownloadMapExecute();
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].Text, "Download of tiles in progress");
    ASSERT_TRUE(WaitForDownload());
    EXPECT_TRUE(StatusHistory.contains(QStringLiteral("Downloading 1 of %1").arg(Tiles->Downloader().NumFilesToDownload())))
        << StatusHistory.join('|').toStdString();
    EXPECT_EQ(Status[1], "");
    ASSERT_NE(P.MapImage(), nullptr);
    EXPECT_LE(P.MapImgXMin(), 399000);
    EXPECT_GE(P.MapImgYMax(), 5700000 + P.MapHeightMeters());
    EXPECT_GE(Changes, 1);

    // From the cache at once; more details at the server's top level beep.
    const int requests = Http.Requests.size();
    Page.ActionDownloadMapExecute();
    EXPECT_FALSE(Tiles->Downloading());
    EXPECT_EQ(Http.Requests.size(), requests);
    Tiles->SetZoomMax(16);
    Page.ActionMapMoreDetailsExecute();
    EXPECT_EQ(Beeps, 1);
    EXPECT_EQ(P.TilesDetailsLevel(), 16);
    Tiles->SetZoomMin(16);
    Page.ActionMapLessDetailsExecute();
    EXPECT_EQ(Beeps, 1) << "less details at the lowest level is silent";
    EXPECT_EQ(P.TilesDetailsLevel(), 16);
    Tiles->SetZoomMin(0);
    Page.ActionMapLessDetailsExecute();
    EXPECT_EQ(P.TilesDetailsLevel(), 15);
    EXPECT_EQ(Page.Panel(MapBarPanel::MapImage).Rows[3].Text, "15");
    ASSERT_TRUE(WaitForDownload());
}

TEST_F(MapView, SaveMapByExtensionAndFilter)
{
    P.SetMapWidth(300);
    P.SetMapHeight(200);
    TWell *well = P.CreateWell();
    well->SetX(10);
    well->SetY(10);
    P.ActivePT()->AddPumpwell(well);
    P.ActiveTest()->SetShowInMap(true);
    // A stream line as the last preparation traced it.
    P.ContourMap()->AddStreamline(10, 10)->PtArray = {QPoint(100, 100), QPoint(150, 120)};
    // And a contour line (a map without one writes no contour shapefile).
    auto contour = std::make_unique<TContourLine>();
    contour->PtArray = {QPoint(100, 150), QPoint(150, 150)};
    contour->SetZLevel(1);
    P.ContourMap()->TheLines.push_back(std::move(contour));
    const QDir dir(Settings.Dir.path());
    // A bitmap whatever the filter; shapefiles by the filter otherwise.
    const struct {
        const char *File;
        int Filter;
        const char *Written;
    } cases[] = {{"Map.bmp", 2, "Map.bmp"},  {"wells.shp", 1, "wells.shp"}, {"lines.shp", 2, "lines.shp"},
                 {"flow.shp", 3, "flow.shp"}, {"other.shp", 0, nullptr}};
    for (const auto &c : cases) {
        Prompts.FileAnswers.push_back(dir.filePath(c.File));
        Prompts.FilterAnswers.push_back(c.Filter);
        Prompts.Messages.clear();
        Page.ActionSaveMapExecute();
        if (c.Written) {
            EXPECT_TRUE(QFile::exists(dir.filePath(c.Written))) << c.File;
            EXPECT_TRUE(Prompts.Messages.empty());
        } else {
            EXPECT_FALSE(QFile::exists(dir.filePath(c.File)));
            ASSERT_EQ(Prompts.Messages.size(), 1u);
            EXPECT_TRUE(Prompts.Messages[0].Text.startsWith("Nothing was written"));
        }
    }
    EXPECT_EQ(Changes, 0) << "saving does not change the project";
    const QImage bmp(dir.filePath("Map.bmp"));
    EXPECT_EQ(bmp.size(), QSize(300, 200)) << "one pixel per 0.1 mm";
    EXPECT_EQ(bmp.pixelColor(P.WorldToMapX(10), 200 - P.WorldToMapY(10)), QColor(Qt::black)) << "the well's cross";

    // A bitmap that cannot be made, or not saved, is reported.
    P.SetMapWidth(100000);
    P.SetMapHeight(100000);
    EXPECT_THROW(Page.SaveMapBitmap(dir.filePath("big.bmp")), EWriteError);
    P.SetMapWidth(10);
    P.SetMapHeight(10);
    EXPECT_THROW(Page.SaveMapBitmap(dir.filePath("no/such/folder/x.bmp")), EWriteError);
}

TEST_F(MapView, GridExportAndTheContouringScript)
{
    const QDir dir(Settings.Dir.path());
    // The grid export writes the contour grid where the dialog says: here
    // the shaded head of the regional flow (a grid of one value is refused,
    // see the site map's road tests).
    TAnalysisDatalist data{TBlank{}};
    P.SetContourAnalysisDatalist(&data);
    P.SetShow_GWS(true);
    P.SetGWS_Direction(90);
    P.SetGWS_Gradient(0.01);
    P.ContourMap()->SetShowColors(true);
    P.TProject::PrepareContourMap();
    Prompts.FileAnswers.push_back(dir.filePath("grid.txt"));
    Page.ExportGridExecute();
    P.SetContourAnalysisDatalist(nullptr);
    P.ContourMap()->SetShowColors(false);
    ASSERT_EQ(Prompts.FileChoices.size(), 1u);
    EXPECT_EQ(Prompts.FileChoices[0].DefaultSuffix, "TXT");
    EXPECT_TRUE(QFile::exists(dir.filePath("grid.txt")));

    // The work folder lies in the temporary folder.
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dir.filePath("data").toLocal8Bit());
    QDir().mkpath(AppPaths::DataFolder());
    TSurferScript settings;
    settings.AddDateTimeToFilename = true;
    settings.ScripterEXE = QStringLiteral("/bin/true");
    settings.WriteToRegistry();

    // Without contours: asked first; Cancel writes nothing.
    Page.ActionSurferScriptExecute();
    EXPECT_EQ(Asked, 1);
    EXPECT_FALSE(P.ContourMap()->ShowContours());
    const QString data_file = AppPaths::DataFolder() + "MrvData_2024_05_01_13_45_00.txt";
    EXPECT_FALSE(QFile::exists(data_file));
    // "Show Contours": the contours are shown and the grid handed over.
    ShowContoursAnswer = true;
    TFakeSurferScript::Started.clear();
    Page.ActionSurferScriptExecute();
    EXPECT_TRUE(P.ContourMap()->ShowContours());
    EXPECT_TRUE(Page.Panel(MapBarPanel::Surface).Rows[1].Checked);
    EXPECT_TRUE(QFile::exists(data_file));
    EXPECT_TRUE(QFile::exists(AppPaths::DataFolder() + "Mrv2Srf.bas"));
    EXPECT_EQ(TFakeSurferScript::Started,
              (QStringList{"-x", AppPaths::DataFolder() + "Mrv2Srf.bas", data_file}));
    // A named project hands over beside its file; shown contours ask nothing.
    ProjectFile = dir.filePath("site.rvn");
    Page.ActionSurferScriptExecute();
    EXPECT_EQ(Asked, 2);
    EXPECT_TRUE(QFile::exists(dir.filePath("site_2024_05_01_13_45_00.txt")));
    if (oldData.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldData);
}

// ---------------------------------------------------------------------------
// The page in the main window.

class MapViewWindow : public TileFixture {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }
    MapViewWindow() { LocalBackup = false; }
    void OpenSiteMap()
    {
        Form.resize(1100, 760);
        Form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
        Form.Frame().ResetToNewProject();
        QCoreApplication::processEvents();
        Form.PageControlMain->setCurrentIndex(static_cast<int>(TMainPage::Siteplan));
        QCoreApplication::processEvents();
    }
    TMapPageView &View() { return *Form.TabSheetSiteplan; }
    TProject &Project() { return *Form.Frame().Project; }

    ScriptedPrompts Prompts;
    TempSettings Settings;
    TFormMain Form;
};

// A map of wells, contours, shading and stream lines around a pumping well,
// in UTM zone 33.
void PrepareSiteMap(TProject &p, double x0, double y0)
{
    p.SetMapXOrigin(x0);
    p.SetMapYOrigin(y0);
    p.SetShowScalebar(true);
    p.ActiveTest()->SetShowInMap(true);
    TWell *well = p.Well(0);
    well->SetX(x0 + 60);
    well->SetY(y0 + 45);
    well->SetName(QStringLiteral("PW 1"));
    TVXMapWithStreamLines &map = *p.ContourMap();
    const int n = 25;
    map.X().resize(n);
    map.Y().resize(n);
    for (int i = 0; i < n; ++i) {
        map.X()[i] = x0 + 120.0 * i / (n - 1);
        map.Y()[i] = y0 + 90.0 * i / (n - 1);
    }
    map.Data().resize(n, n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const double r = std::hypot(map.X()[i] - x0 - 60, map.Y()[j] - y0 - 45);
            map.Data()(j, i) = 100 - 0.02 * (map.X()[i] - x0) + 0.5 * std::log(std::max(r, 1.0) / 150);
        }
    map.Z() = vec({97.0, 97.5, 98.0, 98.5, 99.0});
    map.SetShowContours(true);
    map.SetShowColors(true);
    map.SetConvertPointFunc([&p](const TContourPoint &pt) { return p.PointToMap(pt); });
    map.SetConvertVecsProc([&p](TVec &xs, TVec &ys) { p.VectorsToMap(xs, ys); });
    for (int k = 0; k < 8; ++k)
        map.AddStreamline(x0 + 5, y0 + 5 + 80.0 * k / 7);
    // The cells are blended into the map image under the grid, as the
    // project's own preparation does.
    QImage under;
    QRect dest;
    p.MapImageUnderGrid(under, dest);
    map.PrepareMap(under.isNull() ? nullptr : &under, dest);
}

TEST_F(MapViewWindow, TheMapPaintsOverDownloadedTilesAndZoomsWithTheMouse)
{
    OpenSiteMap();
    // The window's tile server fetches from the local one into a temporary cache.
    Form.Frame().TileServer = std::move(Tiles);
    TVXTileServer &server = *Form.Frame().TileServer;
    TProject &P = Project();
    P.SetMapWidthAuto(false);
    P.SetMapHeightAuto(false);
    P.SetMapWidth(1200);
    P.SetMapHeight(900);
    P.SetMapScale(1000);
    P.SetTilesDetailsLevel(17);
    View().ShowMapSettings();
    TVXCtrlRows &bar = View().BarMap->GetTaggedPanel(MapBarPanel::Coordinates)->CtrlRows();
    bar.Items(1)->SetAsString("399000");
    bar.Items(2)->SetAsString("5700000");
    bar.Items(3)->SetAsString("33");
    View().ActionDownloadMap->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !server.Downloading(); }, 10000));
    ASSERT_NE(P.MapImage(), nullptr) << "the tiles are the map's background";
    EXPECT_DOUBLE_EQ(P.MapXOrigin(), 399000);
    EXPECT_TRUE(Prompts.Messages.empty());

    PrepareSiteMap(P, 399000, 5700000);
    Form.Frame().fZoomRatio = 0.5;
    View().RepaintMap();
    QCoreApplication::processEvents();
    EXPECT_EQ(View().PaintBoxMap->size(), QSize(600, 450));
    SaveSnapshot(View(), "site_map_view.png");
    // The shading is blended into the tiles, not painted over them: tiles
    // have a blue of 200, opaque cells of the white-to-blue ramp one of 255,
    // the blend lies between. Most points of a coarse raster over the map
    // show the blend (lines and wells may cover a few).
    ASSERT_FALSE(P.ContourMap()->MapBitmap().isNull()) << "the blended raster";
    const QImage shot = View().PaintBoxMap->grab().toImage();
    int points = 0, blended = 0;
    for (int y = 20; y < shot.height(); y += 40)
        for (int x = 20; x < shot.width(); x += 40) {
            const int blue = shot.pixelColor(x, y).blue();
            ++points;
            blended += blue > 205 && blue < 250;
        }
    EXPECT_GT(blended, points * 4 / 5) << blended << " of " << points;

    // A zoom drag with the mouse: the start corner goes to the view's top-left.
    View().BtnMapZoomIn->setChecked(true);
    QWidget *box = View().PaintBoxMap;
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(100, 100));
    QMouseEvent move(QEvent::MouseMove, QPointF(200, 180), box->mapToGlobal(QPointF(200, 180)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(box, &move);
    EXPECT_TRUE(View().ZoomRect->isVisible());
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(200, 180));
    QCoreApplication::processEvents();
    EXPECT_FALSE(View().ZoomRect->isVisible());
    EXPECT_GT(Form.Frame().fZoomRatio, 0.5);
    EXPECT_TRUE(View().BtnMapZoomIn->isChecked()) << "the zoom mode stays on";
    const QPoint scroll(View().ScrollBoxMap->horizontalScrollBar()->value(),
                        View().ScrollBoxMap->verticalScrollBar()->value());
    EXPECT_EQ(View().Logic().PaintBoxToMapPoint(scroll), QPoint(200, 700));
    View().BtnMapZoomOut->trigger();
    EXPECT_FALSE(View().BtnMapZoomIn->isChecked());
    Form.Frame().IsChanged = false;
}

} // namespace
