// Entry point of Ravelin. Until the main window exists the program only
// reports its name and version.
#include <QCoreApplication>
#include <QTextStream>

#include "app/version.h"
#include "controls/qt_prompts.h"
#include "model/model_init.h"
#include "solutions/solutions_init.h"

int main(int argc, char **argv)
{
    // Class registrations and the program-wide tables of the solutions,
    // before any second thread exists.
    InitModelUnits();
    InitSolutionUnits();
    // A QCoreApplication while the program only prints its version, so that
    // it runs without a display; it becomes a QApplication with the main
    // window, before the first question is asked.
    QCoreApplication app(argc, argv);
    ravelin::initApplicationInfo();
    // Questions from the core are asked with Qt dialogs from here on.
    TQtPrompts prompts;
    SetPrompts(&prompts);
    QTextStream(stdout) << ravelin::applicationTitle() << ' ' << ravelin::versionText() << '\n';
    SetPrompts(nullptr);
    return 0;
}
