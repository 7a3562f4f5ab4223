#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "controls/wheel_guard.h"

namespace {

// One notch of the wheel turned towards the user over the widget's middle.
void TurnWheel(QWidget *w)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
}

} // namespace

// A turn of the wheel over a list or spin box of a scrolling panel scrolls
// the panel unless the control has the focus; then it changes the value.
TEST(ScrollWheelGuard, ControlsInAScrollingPanelTakeTheWheelOnlyWithFocus)
{
    InstallScrollWheelGuard();
    QScrollArea area;
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    auto *combo = new QComboBox;
    combo->addItems({"Crimson", "White", "MoneyGreen"});
    auto *spin = new QSpinBox;
    spin->setValue(5);
    layout->addWidget(combo);
    layout->addWidget(spin);
    layout->addSpacing(2000);
    area.setWidget(content);
    area.resize(200, 150);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    area.activateWindow();

    for (QWidget *control : {static_cast<QWidget *>(combo), static_cast<QWidget *>(spin)}) {
        SCOPED_TRACE(control->metaObject()->className());
        area.setFocus();
        area.verticalScrollBar()->setValue(0);
        TurnWheel(control);
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_EQ(spin->value(), 5);
        EXPECT_FALSE(control->hasFocus());
        EXPECT_GT(area.verticalScrollBar()->value(), 0);
    }

    combo->setFocus();
    area.verticalScrollBar()->setValue(0);
    TurnWheel(combo);
    EXPECT_EQ(combo->currentIndex(), 1);
    spin->setFocus();
    TurnWheel(spin);
    EXPECT_EQ(spin->value(), 4);
}
