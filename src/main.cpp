// Entry point of Ravelin: the program-wide initialisations, the application
// object, the main window, the command line, then the message loop.
#include <QApplication>

#include "app/command_line.h"
#include "app/form_main.h"
#include "app/instance_bus.h"
#include "app/startup.h"
#include "app/version.h"
#include "controls/qt_prompts.h"
#include "platform/app_paths.h"

int main(int argc, char **argv)
{
    // Before any second thread exists.
    InitialiseUnits();
    QApplication app(argc, argv);
    ravelin::initApplicationInfo();
    // The shared data folder is written, so it is the user's own copy.
    AppPaths::PrepareDataFolder();
    // Questions from the core are asked with Qt dialogs from here on.
    TQtPrompts prompts;
    SetPrompts(&prompts);
    int result = 0;
    {
        // Messages of the other running instances of the program.
        InstanceBus bus;
        TFormMain form(&bus);
        form.Frame().RunCommand(EvaluateCommandLine(app.arguments().mid(1)));
        form.show();
        form.activateWindow();
        result = app.exec();
    }
    SetPrompts(nullptr);
    return result;
}
