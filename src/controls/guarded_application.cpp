#include "controls/guarded_application.h"

#include <QEvent>
#include <QMenuBar>
#include <QWidget>
#include <QWindow>

#include "controls/finish_editor.h"
#include "platform/modal_guard.h"

namespace {

bool StaysOnTop(const QWidget *window) { return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

// A visible window of the program other than window that stays on top of
// the others (the parameters, scatter and status windows).
bool OtherWindowStaysOnTop(const QWidget *window)
{
    for (const QWidget *other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible() && StaysOnTop(other) &&
            other->windowType() != Qt::Popup && other->windowType() != Qt::ToolTip)
            return true;
    return false;
}

// A modal window about to show (its show event comes before the window
// system shows it) is made to stay on top while another window of the
// program does: under a window manager a window that stays on top lies
// above every other, the modal box over its owner included.
void KeepAboveToolWindows(QWidget *window)
{
    if (StandsAboveEveryWindow(window))
        return;
    const Qt::WindowFlags flags = window->windowFlags() | Qt::WindowStaysOnTopHint;
    // The window exists already: its flags change without recreating it.
    window->overrideWindowFlags(flags);
    if (QWindow *handle = window->windowHandle())
        handle->setFlags(flags);
}

} // namespace

bool StandsAboveEveryWindow(const QWidget *window) { return StaysOnTop(window) || !OtherWindowStaysOnTop(window); }

TGuardedApplication::TGuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TGuardedApplication::notify(QObject *receiver, QEvent *event)
{
    // A press on a button, or its letter, while a field elsewhere is being
    // typed waits for the field's value first; a refused value keeps it
    // from the button, before the button could take the focus.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Shortcut:
        if (ButtonPressRefused(receiver, event))
            return true;
        break;
    default:
        break;
    }
    switch (event->type()) {
    case QEvent::Paint: {
        const TNoModalScope scope("a paint");
        return QApplication::notify(receiver, event);
    }
    case QEvent::Resize: {
        const TNoModalScope scope("a resize");
        return QApplication::notify(receiver, event);
    }
    case QEvent::LayoutRequest: {
        const TNoModalScope scope("a layout");
        return QApplication::notify(receiver, event);
    }
    case QEvent::DeferredDelete: {
        const TNoModalScope scope("a deferred deletion");
        return QApplication::notify(receiver, event);
    }
    case QEvent::Polish:
    case QEvent::FocusIn:
        // Every field's typing is followed from its first key on.
        if (receiver->isWidgetType())
            WatchTyping(static_cast<QWidget *>(receiver));
        return QApplication::notify(receiver, event);
    case QEvent::Shortcut:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Alt and a menu's letter: the menu bar takes the keyboard (a field
        // being typed loses the focus) while it opens its menu; a refusal
        // of that field's text shown in between would leave the menu bar
        // working on a state the message's own events have changed. It is
        // shown once the key has been handled.
        if (qobject_cast<QMenuBar *>(receiver)) {
            const TNoModalScope scope("the menu bar's keys");
            return QApplication::notify(receiver, event);
        }
        return QApplication::notify(receiver, event);
    case QEvent::Show:
        if (receiver->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(receiver);
            if (widget->isWindow() && widget->isModal()) {
                // A modal window that opens where none may (a dialog
                // shown without the prompts) is reported too.
                if (NoModalScope())
                    ReportModalInScope(QStringLiteral("The window \"%1\" (%2)")
                                           .arg(widget->windowTitle(),
                                                QString::fromLatin1(widget->metaObject()->className())));
                KeepAboveToolWindows(widget);
            }
        }
        return QApplication::notify(receiver, event);
    default:
        return QApplication::notify(receiver, event);
    }
}
