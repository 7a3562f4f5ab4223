// Entry point of Ravelin. Until the main window exists the program only
// reports its name and version.
#include <QCoreApplication>
#include <QTextStream>

#include "app/version.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ravelin::initApplicationInfo();
    QTextStream(stdout) << ravelin::applicationTitle() << ' ' << ravelin::versionText() << '\n';
    return 0;
}
