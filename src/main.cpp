// Entry point of Ravelin. Until the main window exists the program only
// reports its name and version.
#include <QCoreApplication>
#include <QTextStream>

#include "app/version.h"
#include "solutions/laplace_solutions.h"

int main(int argc, char **argv)
{
    // Program-wide tables of the solutions, before any second thread exists.
    initAnalytics();
    QCoreApplication app(argc, argv);
    ravelin::initApplicationInfo();
    QTextStream(stdout) << ravelin::applicationTitle() << ' ' << ravelin::versionText() << '\n';
    return 0;
}
