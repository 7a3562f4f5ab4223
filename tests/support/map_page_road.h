#pragma once
// The site map of the window as road tests reach it: the page, a row of its
// side bar, and a panel of the side bar unfolded by a click on its header.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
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

// Clicks a check box of the surface panel on its indicator.
inline void ClickSurfaceBox(RoadWindow &road, int row)
{
    auto *box = qobject_cast<QCheckBox *>(BarRow(road, MapBarPanel::Surface, row)->Control());
    ASSERT_NE(box, nullptr);
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
    RoadWindow::Idle();
}
