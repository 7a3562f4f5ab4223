#pragma once
// Picks a colour from a colour drop-down list as a user does: open the
// list, click the entry.
#include <QAbstractItemView>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/vx_controlsbar.h"

inline void PickColor(TVXColorBox *box, TColor color)
{
    const int index = box->findData(QVariant::fromValue<int>(color));
    ASSERT_GE(index, 0);
    box->showPopup();
    QAbstractItemView *view = box->view();
    const QModelIndex item = view->model()->index(index, 0);
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
}
