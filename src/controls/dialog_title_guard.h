#pragma once
// Dialogs keep their titles whole: a dialog narrower than its title bar
// needs for the title (in the title bar's bold, beside the bar's icon and
// buttons) is made that wide when it shows and when its title changes (a
// switch of language), so that the window manager does not shorten the
// title in its middle. Messages widen themselves (WidenForTitle).

class QWidget;

// The least width of a dialog whose title bar shows its title whole.
int TitleWidth(const QWidget *dialog);

// Installs the guard for the whole application, once; later calls do
// nothing.
void InstallDialogTitleGuard();
