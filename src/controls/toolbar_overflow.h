#pragma once
// Every command of a tool bar stays within reach when the bar is too narrow
// for its buttons. A tool bar outside a main window lists the buttons that
// do not fit in a menu behind its "»" button, but on its own that menu
// leaves out buttons placed as widgets, shows a command that has a
// drop-down menu only as a submenu (so the command itself cannot be run),
// and greys "»" out when only widget buttons are cut off.
//
// KeepCommandsInOverflow(bar) makes the menu list, in the bar's order,
// every cut-off command as an entry that runs it: a plain command as
// itself; a command or button with a drop-down menu as an entry that runs
// it, followed by the drop-down's commands; a button that only opens a menu
// as a submenu. "»" stays enabled while anything is cut off.
class QToolBar;

void KeepCommandsInOverflow(QToolBar *bar);
