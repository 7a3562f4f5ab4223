#pragma once
// The program-wide initialisations that run before the application object
// exists, in the order the rest of the program relies on: units of measure
// and the object-stream registry, the Stehfest weights and the Neuman table,
// the method catalogue with its classes, the settings' defaults and folders,
// and the persistent classes of the model. Safe to call more than once.
void InitialiseUnits();

#include <functional>

class QApplication;
class TFormMain;

// The program after its initialisations, under its application object: the
// application's name and version, the user's data folder, the Qt prompts,
// the messages of other instances and the main window. beforeShow runs
// once the window is built (the command line); then the window shows and
// the message loop runs until it closes. Returns the loop's exit code.
int RunMainWindow(QApplication &app, const std::function<void(TFormMain &)> &beforeShow);
