#pragma once
// Clicks on the analysis page of a RoadWindow, as a user makes them: a line
// of the data-set list, an entry of the method list.
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "analysispage/analysis_page.h"
#include "support/road_window.h"

// Clicks the line of the analysis page's data-set list that names well.
inline void ChooseDataSet(RoadWindow &road, const QString &well)
{
    auto *list = road.Find<QTreeWidget>(QStringLiteral("LVAnaData"));
    ASSERT_NE(list, nullptr);
    const QList<QTreeWidgetItem *> found = list->findItems(well, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << well.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.constFirst()).center());
    RoadWindow::Idle();
}

// Opens the method list when it is folded away and clicks the entry whose
// text is method.
inline void ChooseMethod(RoadWindow &road, const QString &method)
{
    TAnalysisPageView *page = road.Window().TabSheetAna;
    if (!page->LBMethod->isVisible())
        QTest::mouseClick(page->LblAnalysisMethod, Qt::LeftButton);
    ASSERT_TRUE(page->LBMethod->isVisible());
    const QList<QListWidgetItem *> found = page->LBMethod->findItems(method, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << method.toStdString();
    page->LBMethod->scrollToItem(found.constFirst());
    QTest::mouseClick(page->LBMethod->viewport(), Qt::LeftButton, {},
                      page->LBMethod->visualItemRect(found.constFirst()).center());
    RoadWindow::Idle();
}
