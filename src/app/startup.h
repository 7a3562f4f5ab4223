#pragma once
// The program-wide initialisations that run before the application object
// exists, in the order the rest of the program relies on: units of measure
// and the object-stream registry, the Stehfest weights and the Neuman table,
// the method catalogue with its classes, the settings' defaults and folders,
// and the persistent classes of the model. Safe to call more than once.
void InitialiseUnits();

#include <functional>
#include <memory>

class QApplication;
class TFormMain;

// Everything the running program has around its main window, for as long as
// the object lives: the application's name and version, the user's data
// folder, the Qt dialogs behind the core's questions (prompts, analysis, map,
// parameter, logger-import and discharge/water-level dialogs), the chosen
// language, the picture collections, the messages of other instances, the
// main window itself and the slug test's specific-yield dialog. The program
// and its tests build the window only through this class, so both get the
// same window, wired the same way. Needs the application object; one at a
// time.
class TMainWindowSession {
public:
    TMainWindowSession();
    ~TMainWindowSession();
    TMainWindowSession(const TMainWindowSession &) = delete;
    TMainWindowSession &operator=(const TMainWindowSession &) = delete;

    TFormMain &Window();

private:
    struct TParts;
    std::unique_ptr<TParts> FParts;
};

// The program after its initialisations, under its application object: the
// application's name and version, the user's data folder, the Qt prompts,
// the messages of other instances and the main window. beforeShow runs
// once the window is built (the command line); then the window shows and
// the message loop runs until it closes. Returns the loop's exit code.
int RunMainWindow(QApplication &app, const std::function<void(TFormMain &)> &beforeShow);
