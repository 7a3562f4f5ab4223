#pragma once
// The menu behind a tool bar's "»" button, used as a user uses it: click
// "»", read the entries, click one at its place.
#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

// The "»" button of a tool bar.
inline QToolButton *OverflowButton(QToolBar *bar)
{
    return bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly);
}

// Clicks "»" and hands the menu it opens to act, which may click an entry;
// the menu is closed after. Returns the entries: their texts without '&',
// "-" for a separator, a trailing " >" for a submenu, " (off)" for a
// disabled entry; empty when no menu opened.
inline QStringList OpenOverflow(QToolBar *bar, const std::function<void(QMenu *)> &act = {})
{
    QStringList entries;
    bool opened = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (opened || menu == nullptr || !menu->isVisible())
            return;
        opened = true;
        for (QAction *a : menu->actions())
            entries << (a->isSeparator() ? QStringLiteral("-")
                                         : QString(a->text()).remove(QLatin1Char('&')) + (a->menu() ? " >" : "") +
                                               (a->isEnabled() ? "" : " (off)"));
        if (act)
            act(menu);
        if (menu->isVisible())
            menu->close();
    });
    watch.start();
    QToolButton *button = OverflowButton(bar);
    if (button == nullptr || !button->isVisible() || !button->isEnabled())
        return entries;
    QTest::mouseClick(button, Qt::LeftButton);
    for (int i = 0; i < 50 && !opened; ++i)
        QTest::qWait(10);
    return entries;
}

// Clicks the menu entry of that text (without '&') at its place.
inline void ClickEntry(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions())
        if (QString(a->text()).remove(QLatin1Char('&')) == text) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return;
        }
    ADD_FAILURE() << "no entry " << text.toStdString();
}

// Clicks the bar's button captioned text where the bar shows it, else its
// entry behind "»"; a failure when neither shows it.
inline void ClickOnBar(QToolBar *bar, const QString &text)
{
    for (QAction *action : bar->actions()) {
        auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
        if (button && button->isVisible() && QString(button->text()).remove(QLatin1Char('&')) == text) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    if (OpenOverflow(bar, [&text](QMenu *menu) { ClickEntry(menu, text); }).isEmpty())
        ADD_FAILURE() << text.toStdString() << " is neither on the bar nor behind its \"»\"";
}
