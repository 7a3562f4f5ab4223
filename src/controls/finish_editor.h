#pragma once
#include <QList>
#include <QString>
#include <functional>

// The editor the user is typing in (a grid cell, a field of a page, a row of
// a side bar, a field of the parameters window or of a dialog) finishes
// before a command that writes, reads or leaves the project: its value is
// taken through the same path as when the user leaves it, so through its
// rule, as a spreadsheet takes the cell before Save.
class QAbstractItemView;
class QObject;
class QWidget;

// Finishes the editor that has the focus in the active window: a cell
// editor of an item view is committed to its model (the cell's own rule)
// and closed; any other field is left and given the focus back, which runs
// its own leave handling. False when the value was refused (the field's
// refusal message came up): the command that asked stops there, and the
// text typed stands in the field again (a cell's editor is open again with
// it) with the focus in it, for the user to correct. Quiet: a refusal shows
// no message (a command the user did not give, such as autosave, skips).
bool FinishOpenEditor(bool quiet = false);

// Whether the user is typing: a cell editor of an item view has the focus,
// or the field with the focus holds text typed there that has not been
// taken yet (shown anew by the program since, it would not). What runs by
// itself (autosave) leaves such an editor alone.
bool EditorBeingTyped();
// Follows the typing in the line edit of a field shown or focused, from its
// first key on (a field that takes its text as it is typed shows no
// modified mark afterwards).
void WatchTyping(QWidget *focus);
// Whether the field is finishing its edit only because a menu opened over
// it (a menu of the menu bar reached by Alt and its letter, its own menu)
// or the menu bar took the keyboard: the text stays typed, the user comes
// back to it when the menu closes, and a command chosen there finishes it
// first. A field's own check of its text waits then, until the focus
// really leaves the field.
bool LeftForAMenu(QWidget *field);

// A list or tree whose click changes what the window shows (another test,
// page, series or data set): a press on it first finishes the editor the
// user is typing in elsewhere, before the list takes the focus, so that a
// value refused there keeps the press from the list (its selection and the
// page stay as they are) and stands typed in its field, with the focus
// there, as for every other command. Only when the editor has finished
// does the list take the focus the press gives it. Keys reach the list
// only once it has the focus, which no editor beside it then holds.
void FinishEditorBeforeSelecting(QAbstractItemView *view);

// A button or check box of owner's windows (a side bar's, a dialog's) that
// the user presses, or reaches by its letter, while typing in a field of
// the same window elsewhere: the finish step runs before the press reaches
// the button, so before the button takes the focus from the field. A value
// refused there keeps the press from the button (it is neither clicked nor
// checked) and stands typed in its field, with the focus there, as for
// every command. The Cancel of a dialog and the buttons of a message or a
// file dialog are not held back. Every button made later is covered, as
// the watch looks at the presses themselves; it ends with owner.
void FinishEditorBeforeButtons(QObject *owner);
// Asked by the application for every mouse press, move and release and
// every shortcut, before the event reaches a window or a widget: true when
// it is the press (or the letter) of such a button that the finish step
// refused, or the rest of that press; the event then goes nowhere.
class QEvent;
bool ButtonPressRefused(QObject *receiver, QEvent *event);

// ---------------------------------------------------------------------------
// The step every command of the window passes before it runs.

class QAction;

// The window's finish step: the open editor finishes (FinishOpenEditor), and
// whatever else the window holds back from a command (a row not yet taken).
// False stops the command. The window installs its own while it lives; an
// empty step restores the plain FinishOpenEditor.
void SetFinishStep(std::function<bool()> step);
bool RunFinishStep();

// Connects the action's command: triggered from a menu, a tool bar, a key
// or a button, it first passes the finish step, and a refused value stops
// it (a checkable action keeps the check state it had). Every action of
// the window is connected so, or says why it needs no finished editor
// (MarkNoFinishStep); ActionsWithoutFinishStep finds the others.
void ConnectCommand(QAction *action, QObject *context, std::function<void()> command);
// An action whose command needs no finished editor, with the reason: the
// Edit commands work on the focused editor itself, Exit and Close ask about
// the typed value themselves, a view's zoom mode takes no value.
void MarkNoFinishStep(QAction *action, const char *reason);
// Whether the action passes the finish step (ConnectCommand), and the
// reason it needs none (MarkNoFinishStep), empty when it gave none.
bool PassesFinishStep(const QAction *action);
QString NoFinishStepReason(const QAction *action);
// The actions under root (its child objects, and the actions of its
// widgets and menus) that neither pass the finish step nor say why they
// need none; an action with no command of its own (a menu's title, a
// separator) is no command.
QList<QAction *> ActionsWithoutFinishStep(QObject *root);
