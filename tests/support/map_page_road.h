#pragma once
// The site map of the window as road tests reach it: the page, a row of its
// side bar, and a panel of the side bar unfolded by a click on its header.
#include <gtest/gtest.h>
#include <QTest>

#include "controls/vx_controlsbar.h"
#include "mappage/map_page.h"
#include "support/road_window.h"

inline TMapPageView &SiteMap(RoadWindow &road)
{
    return *road.Find<TMapPageView>(QStringLiteral("TabSheetSiteplan"));
}

// Row `row` of the side-bar panel tagged `panel` (MapBarPanel).
inline TVXCtrlRow *BarRow(RoadWindow &road, int panel, int row)
{
    return SiteMap(road).BarMap->GetTaggedPanel(panel)->CtrlRows().Items(row);
}

inline void ShowPanel(RoadWindow &road, int panel)
{
    TVXControlsPanel *shown = SiteMap(road).BarMap->GetTaggedPanel(panel);
    if (!shown->Expanded())
        QTest::mouseClick(shown->Header(), Qt::LeftButton);
    RoadWindow::Idle();
    ASSERT_TRUE(shown->Expanded());
}

// The site map shown with its "Groundwater surface" panel unfolded.
inline void ShowSurfacePanel(RoadWindow &road)
{
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    ASSERT_NO_FATAL_FAILURE(ShowPanel(road, MapBarPanel::Surface));
}
