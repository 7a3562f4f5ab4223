// Entry point of Ravelin: the program-wide initialisations, the application
// object, the main window, the command line, then the message loop.
#include "app/command_line.h"
#include "app/form_main.h"
#include "app/startup.h"
#include "controls/guarded_application.h"

int main(int argc, char **argv)
{
    // Before any second thread exists.
    InitialiseUnits();
    TGuardedApplication app(argc, argv);
    return RunMainWindow(app, [&app](TFormMain &form) {
        form.Frame().RunCommand(EvaluateCommandLine(app.arguments().mid(1)));
    });
}
