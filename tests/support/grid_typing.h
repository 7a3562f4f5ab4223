#pragma once
// Typing into the window as a user types: every key goes to the widget that
// has the focus when it is pressed.
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/data_grid.h"
#include "datapages/waterlevel_page.h"
#include "support/road_window.h"

// The widget takes the focus, in the active window, as a click on it gives
// it (a message box that closed leaves no window active).
inline void FocusOn(QWidget *widget)
{
    widget->window()->activateWindow();
    widget->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([widget] { return widget->hasFocus(); }, 2000))
        << widget->metaObject()->className() << " did not get the focus";
}

// Each character of text, pressed on the focused widget.
inline void TypeKeys(const QString &text)
{
    for (const QChar c : text) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the focus";
        QTest::keyClick(focus, c.toLatin1());
    }
}

// A key pressed on the focused widget; then the window does its work.
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus";
    QTest::keyClick(focus, key, modifiers);
    RoadWindow::Idle();
}

// Types into a cell: the grid takes the focus on the cell, the first key
// opens the cell's editor, the rest goes into it, and finish (Enter, Tab)
// ends the edit.
inline void TypeIntoCell(TDataGrid *grid, int col, int row, const QString &text, Qt::Key finish = Qt::Key_Return)
{
    ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
    grid->SetCurrent(col, row);
    ASSERT_NO_FATAL_FAILURE(TypeKeys(text));
    ASSERT_NE(QApplication::focusWidget(), grid) << "no editor opened";
    ASSERT_NO_FATAL_FAILURE(PressKey(finish));
}

// The water-level page of the example pumping test, in the view of levels
// below the measuring point, with the first series of its list clicked.
inline void ShowFirstSeriesOfLevels(RoadWindow &road)
{
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    auto *reference = road.Find<QToolButton>(QStringLiteral("BtnReferenceSystem"));
    ASSERT_NE(reference, nullptr);
    reference->menu()->actions().value(0)->trigger();
    RoadWindow::Idle();
    QListWidget *wells = road.Window().PageWL->LBWaterlevels;
    ASSERT_GT(wells->count(), 0);
    QTest::mouseClick(wells->viewport(), Qt::LeftButton, {}, wells->visualItemRect(wells->item(0)).center());
    RoadWindow::Idle();
}
