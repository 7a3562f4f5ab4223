// The site map after "Download map" and its more-details command, as the
// user sees it without leaving the page: the map shows the tiles just
// fetched (from a local tile server), as the same map drawn afresh does.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/pumptest.h"

#include "app/form_main.h"
#include "controls/vx_controlsbar.h"
#include "mappage/map_page.h"
#include "maps/contour_map.h"
#include "maps/tile_fixture.h"
#include "model/project.h"
#include "platform/ini_file.h"
#include "support/map_page_road.h"
#include "support/road_window.h"
#include "support/shown_image.h"

// A tile server inside the test answers the window's requests, counting those it serves, and is
// entered in the settings before the window restarts. An example project then gets a fixed map
// frame and UTM origin, and three map commands run in turn. After each one the map is captured,
// the page left and shown again, and the two images compared. The cases share one project and one
// tile cache, so their order matters.
TEST(MapTilesRoad, TheMapShowsTheTilesJustDownloadedAtOnce)
{
    LocalHttpServer http;
    ASSERT_TRUE(http.IsListening());
    int served = 0;
    http.Handler = [&served](const QByteArray &path) -> std::optional<LocalHttpServer::Route> {
        static const QRegularExpression tilePath(QStringLiteral("^/(\\d+)/(\\d+)/(\\d+)\\.png$"));
        const auto m = tilePath.match(QString::fromLatin1(path));
        // Only tile paths are answered and counted: /17/5/9.png yields TilePng(5, 9), while other
        // paths get no route.
        if (!m.hasMatch())
            return std::nullopt;
        ++served;
        return LocalHttpServer::Route{200, TilePng(m.captured(2).toInt(), m.captured(3).toInt())};
    };
    RoadWindow road;
    {
        TIniFile ini(road.Folder() + QStringLiteral("/settings.ini"));
        ini.WriteString(QStringLiteral("TileServer"), QStringLiteral("Server"), http.Url(QString()).chopped(1));
        ini.WriteString(QStringLiteral("TileServer"), QStringLiteral("Extension"), QStringLiteral("png"));
        // Must agree with the pattern above, whose second and third numbers are taken as x and y.
        ini.WriteString(QStringLiteral("TileServer"), QStringLiteral("Order"), QStringLiteral("zxy"));
        ini.UpdateFile();
    }
    // The settings have to be on disk before this, so that the restarted window picks up the local
    // server.
    road.Restart();
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    TProject &project = *road.Frame().Project;
    // A map in UTM zone 33 with its colour shading, which carries the
    // tiles blended in.
    project.SetMapWidthAuto(false);
    project.SetMapHeightAuto(false);
    // Units are 0.1 mm on paper: 1200 x 900 at 1:1000 covers 120 m x 90 m.
    project.SetMapWidth(1200);
    project.SetMapHeight(900);
    project.SetMapScale(1000);
    project.SetTilesDetailsLevel(17);
    if (TPumptest *test = project.ActivePT(); test && test->Analysis(0) && test->Analysis(0)->Count() > 0) {
        project.SetContourPumptest(test);
        project.SetContourAnalysis(test->Analysis(0));
        project.SetContourAnalysisDatalist(test->Analysis(0)->Datalist(0));
    }
    project.ContourMap()->SetShowColors(true);
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    TMapPageView &page = SiteMap(road);
    page.ShowMapSettings();
    TVXCtrlRows &rows = page.BarMap->GetTaggedPanel(MapBarPanel::Coordinates)->CtrlRows();
    rows.Items(1)->SetAsString(QStringLiteral("399000"));
    rows.Items(2)->SetAsString(QStringLiteral("5700000"));
    rows.Items(3)->SetAsString(QStringLiteral("33"));
    QWidget *map = page.PaintBoxMap;

    struct Case {
        const char *name, *action;
    };
    const Case cases[] = {
        {"Download map", "ActionDownloadMap"},
        {"more details", "ActionMapMoreDetails"},
        {"less details (tiles in the cache)", "ActionMapLessDetails"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken afresh for each case, so tiles served earlier cannot satisfy the check below.
        const int before = served;
        ASSERT_NO_FATAL_FAILURE(road.Trigger(QLatin1String(c.action)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !road.Frame().TileServer->Downloading(); }, 20000));
        RoadWindow::Idle();
        // Less details steps back to the level the first case fetched, so it may need no request.
        if (QLatin1String(c.action) != QLatin1String("ActionMapLessDetails")) {
            EXPECT_GT(served, before) << "no tile was fetched";
        }
        ASSERT_NE(project.MapImage(), nullptr);
        // Has to be captured before the page changes, since showing the page again would hide a
        // missed repaint.
        const QImage shown = ShownImage(map);
        // The same map drawn afresh: the page left and shown again.
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Report));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
        const QImage fresh = ShownImage(map);
        EXPECT_EQ(shown, fresh) << "the map shows what it showed before the tiles came";
    }
    road.Frame().IsChanged = false;
}
