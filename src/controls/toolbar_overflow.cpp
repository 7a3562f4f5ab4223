#include "controls/toolbar_overflow.h"

#include <QEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <vector>
#include "controls/finish_editor.h"

namespace {

// Lives as a child of its tool bar and watches the bar's "»" button.
class TOverflowKeeper : public QObject {
public:
    TOverflowKeeper(QToolBar *bar, QToolButton *extension) : QObject(bar), FBar(bar), FExtension(extension)
    {
        extension->installEventFilter(this);
        KeepEnabled();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == FExtension) {
            if (event->type() == QEvent::EnabledChange)
                KeepEnabled();
            else if (event->type() == QEvent::MouseButtonPress)
                Fill(); // before the button opens its menu
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The bar's layout greys "»" out when only widget buttons are cut off;
    // they are listed, so it stays enabled (unless the bar itself is not).
    void KeepEnabled()
    {
        if (FExtension->isEnabled() || !FBar->isEnabled() || FEnabling)
            return;
        FEnabling = true;
        FExtension->setEnabled(true);
        FEnabling = false;
    }

    void Fill()
    {
        QMenu *menu = FExtension->menu();
        if (menu == nullptr)
            return; // a bar in a main window unfolds its own buttons instead
        menu->clear();
        for (QAction *entry : FEntries)
            entry->deleteLater();
        FEntries.clear();
        for (QAction *action : FBar->actions()) {
            QWidget *widget = FBar->widgetForAction(action);
            if (!action->isVisible() || widget == nullptr || !widget->isHidden())
                continue; // not shown at all, or shown on the bar
            if (action->isSeparator()) {
                AddSeparator(menu);
            } else if (qobject_cast<QWidgetAction *>(action) != nullptr) {
                // Other widgets than buttons (fields, lists) cannot be menu entries.
                if (auto *button = qobject_cast<QToolButton *>(widget))
                    AddButton(menu, button);
            } else {
                AddCommand(menu, action, action->menu());
            }
        }
        while (!menu->isEmpty() && menu->actions().constLast()->isSeparator())
            menu->removeAction(menu->actions().constLast());
    }

    // A command, followed by the commands of its drop-down menu when it has one.
    void AddCommand(QMenu *menu, QAction *command, QMenu *dropDown)
    {
        if (command->menu() != nullptr) {
            // As a menu entry the command itself would only open its submenu.
            QAction *runner = NewEntry(command->text(), command->icon(), command->isEnabled());
            connect(runner, &QAction::triggered, command, &QAction::trigger);
            MarkNoFinishStep(runner, "runs the bar's own command, which passes the step");
            command = runner;
        }
        if (dropDown == nullptr) {
            menu->addAction(command);
            return;
        }
        AddSeparator(menu);
        menu->addAction(command);
        menu->addActions(dropDown->actions());
        menu->addSeparator();
    }

    void AddButton(QMenu *menu, QToolButton *button)
    {
        QMenu *dropDown = button->menu();
        if (dropDown != nullptr && button->popupMode() == QToolButton::InstantPopup) {
            // The button only opens its menu: so does its entry.
            QAction *entry = NewEntry(button->text(), button->icon(), button->isEnabled());
            entry->setMenu(dropDown);
            menu->addAction(entry);
            return;
        }
        QAction *command = button->defaultAction();
        if (command == nullptr) {
            command = NewEntry(button->text(), button->icon(), button->isEnabled());
            command->setCheckable(button->isCheckable());
            command->setChecked(button->isChecked());
            connect(command, &QAction::triggered, button, &QToolButton::click);
            MarkNoFinishStep(command, "clicks the bar's own button, whose command passes the step");
        }
        AddCommand(menu, command, dropDown);
    }

    QAction *NewEntry(const QString &text, const QIcon &icon, bool enabled)
    {
        auto *entry = new QAction(icon, text, this);
        entry->setEnabled(enabled);
        FEntries.push_back(entry);
        return entry;
    }

    static void AddSeparator(QMenu *menu)
    {
        if (!menu->isEmpty() && !menu->actions().constLast()->isSeparator())
            menu->addSeparator();
    }

    QToolBar *FBar;
    QToolButton *FExtension;
    std::vector<QAction *> FEntries; // the entries made for the menu shown last
    bool FEnabling = false;
};

} // namespace

void KeepCommandsInOverflow(QToolBar *bar)
{
    static const char *const kept = "ravelinOverflowKept";
    auto *extension = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly);
    if (extension == nullptr || bar->property(kept).toBool())
        return;
    bar->setProperty(kept, true);
    new TOverflowKeeper(bar, extension);
}
