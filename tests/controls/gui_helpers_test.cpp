#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <stdexcept>

#include "controls/gui_helpers.h"

TEST(GuiHelpers, MulDivRoundsHalvesAwayFromZero)
{
    struct Case {
        int a, b, c, expected;
    };
    for (const Case c : {Case{21, 144, 96, 32}, // 31.5
                         Case{3, 144, 96, 5},   // 4.5: away from zero, not to even
                         Case{-3, 144, 96, -5},
                         Case{10, 120, 96, 13}, // 12.5
                         Case{7, 96, 96, 7},
                         Case{1, 1, 0, -1},
                         Case{100000, 100000, 1000, 10000000}}) // product beyond 32 bits
        EXPECT_EQ(MulDivRound(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(GuiHelpers, ScalingFor96Dpi)
{
    EXPECT_EQ(ScaleByPPI(21, 144), 32);
    EXPECT_EQ(ScaleByPPI(30, 120), 38); // 37.5
    // Widgets are laid out in logical pixels, so the screen form is the identity.
    for (int v : {0, 2, 3, 21, 250})
        EXPECT_EQ(ScaleByScreenPPI(v), v);
}

TEST(GuiHelpers, CursorScopeRestoresOnExceptionAndNests)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    try {
        TMyCursor cursor(Qt::WaitCursor);
        EXPECT_EQ(ScreenCursor(), Qt::WaitCursor);
        throw std::runtime_error("failed work");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    {
        TMyCursor outer(Qt::WaitCursor);
        {
            TMyCursor inner;
            EXPECT_EQ(ScreenCursor(), Qt::WaitCursor); // nothing set yet
            inner.SetCursor(Qt::BusyCursor);
            inner.SetCursor(Qt::CrossCursor); // changes, does not stack
            EXPECT_EQ(ScreenCursor(), Qt::CrossCursor);
        }
        EXPECT_EQ(ScreenCursor(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(GuiHelpers, ToolButtonDropDownOnlyOnAToolbar)
{
    ShowToolButtonDropDown(nullptr);

    QMenu menu;
    int shown = 0;
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&] {
        ++shown;
        QTimer::singleShot(0, &menu, [&] { menu.close(); });
    });

    QToolButton loose;
    loose.setMenu(&menu);
    ShowToolButtonDropDown(&loose);
    EXPECT_EQ(shown, 0);

    QToolBar bar;
    auto *button = new QToolButton(&bar);
    bar.addWidget(button);
    button->setMenu(&menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    bar.show();
    ShowToolButtonDropDown(button);
    EXPECT_EQ(shown, 1);
}
