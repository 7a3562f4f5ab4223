// A tool bar too narrow for its buttons lists every cut-off command in the
// menu behind "»" as an entry that runs it, with the commands of drop-down
// menus after their command.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "controls/toolbar_overflow.h"
#include "support/overflow_menu.h"

namespace {

// A window holding a tool bar, as the pages hold theirs.
struct BarHost {
    QWidget Window;
    QToolBar *Bar = new QToolBar(&Window);

    BarHost()
    {
        auto *layout = new QVBoxLayout(&Window);
        layout->addWidget(Bar);
        Bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        KeepCommandsInOverflow(Bar);
    }

    QToolButton *Extension() const { return OverflowButton(Bar); }
    QStringList OpenOverflow(const std::function<void(QMenu *)> &act = {}) { return ::OpenOverflow(Bar, act); }

    // Shows the window that narrow, so that the bar cuts off every button
    // but its first.
    void ShowNarrow(int width)
    {
        Window.resize(width, 80);
        Window.show();
        QApplication::processEvents();
    }

    QToolButton *AddButton(const QString &text)
    {
        auto *button = new QToolButton(Bar);
        button->setText(text);
        Bar->addWidget(button);
        return button;
    }
};

} // namespace

TEST(ToolBarOverflow, ListsEveryCutOffCommandAsAnEntryThatRunsIt)
{
    BarHost host;
    int plain = 0, send = 0, configure = 0, apply = 0;
    // The bar always keeps its first button.
    host.Bar->addAction(QStringLiteral("Keep"));
    QObject::connect(host.Bar->addAction(QStringLiteral("Plain")), &QAction::triggered, [&] { ++plain; });
    // A command with a drop-down menu of further commands.
    auto *sendAction = new QAction(QStringLiteral("Send"), host.Bar);
    QMenu sendMenu;
    QObject::connect(sendAction, &QAction::triggered, [&] { ++send; });
    QObject::connect(sendMenu.addAction(QStringLiteral("Configure")), &QAction::triggered, [&] { ++configure; });
    sendAction->setMenu(&sendMenu);
    host.Bar->addAction(sendAction);
    // A button of its own with a command and a drop-down menu.
    QToolButton *applyButton = host.AddButton(QString());
    auto *applyAction = new QAction(QStringLiteral("Apply"), host.Bar);
    QObject::connect(applyAction, &QAction::triggered, [&] { ++apply; });
    applyButton->setDefaultAction(applyAction);
    QMenu templates;
    templates.addAction(QStringLiteral("Template A"));
    applyButton->setMenu(&templates);
    applyButton->setPopupMode(QToolButton::MenuButtonPopup);
    // A button that only opens its menu.
    QToolButton *reference = host.AddButton(QStringLiteral("Reference"));
    QMenu references;
    references.addAction(QStringLiteral("Above ground"));
    reference->setMenu(&references);
    reference->setPopupMode(QToolButton::InstantPopup);
    // A plain check button, a command not shown, a disabled button.
    QToolButton *filter = host.AddButton(QStringLiteral("Filter"));
    filter->setCheckable(true);
    host.Bar->addAction(QStringLiteral("Hidden"))->setVisible(false);
    host.AddButton(QStringLiteral("Off"))->setEnabled(false);

    host.ShowNarrow(40);
    ASSERT_TRUE(host.Extension()->isVisible());
    EXPECT_EQ(host.OpenOverflow(), (QStringList{"Plain", "-", "Send", "Configure", "-", "Apply", "Template A", "-",
                                                "Reference >", "Filter", "Off (off)"}));

    // Each entry runs its command; opening again lists the same entries.
    for (const char *entry : {"Plain", "Send", "Configure", "Apply", "Filter"})
        host.OpenOverflow([entry](QMenu *menu) { ClickEntry(menu, QString::fromLatin1(entry)); });
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(send, 1);
    EXPECT_EQ(configure, 1);
    EXPECT_EQ(apply, 1);
    EXPECT_TRUE(filter->isChecked());

    // With room for all, nothing is cut off and the bar's buttons run them.
    host.Window.resize(1200, 80);
    QApplication::processEvents();
    EXPECT_FALSE(host.Extension()->isVisible());
    EXPECT_TRUE(applyButton->isVisible());
}

TEST(ToolBarOverflow, StaysEnabledWhenOnlyWidgetButtonsAreCutOff)
{
    BarHost host;
    int clicks = 0;
    for (const char *text : {"First", "Second", "Third"})
        QObject::connect(host.AddButton(QString::fromLatin1(text)), &QToolButton::clicked, [&] { ++clicks; });
    host.ShowNarrow(40);
    ASSERT_TRUE(host.Extension()->isVisible());
    EXPECT_TRUE(host.Extension()->isEnabled());
    const QStringList entries = host.OpenOverflow([](QMenu *menu) { ClickEntry(menu, QStringLiteral("Third")); });
    EXPECT_TRUE(entries.contains(QStringLiteral("Third")));
    EXPECT_EQ(clicks, 1);

    // A disabled bar keeps "»" disabled.
    host.Bar->setEnabled(false);
    QApplication::processEvents();
    EXPECT_FALSE(host.Extension()->isEnabled());
}
