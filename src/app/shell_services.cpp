#include "app/shell_services.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>

namespace {

class TQtProcessLauncher : public ProcessLauncher {
public:
    bool StartDetached(const QString &program, const QString &argument) override
    {
        return QProcess::startDetached(program, {argument});
    }
};

class TQtShellOpen : public ShellOpen {
public:
    bool Open(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

TQtProcessLauncher gQtLauncher;
TQtShellOpen gQtShell;
ProcessLauncher *gLauncher = nullptr;
ShellOpen *gShell = nullptr;

} // namespace

ProcessLauncher &Launcher() { return gLauncher ? *gLauncher : gQtLauncher; }
ShellOpen &Shell() { return gShell ? *gShell : gQtShell; }
void SetLauncher(ProcessLauncher *launcher) { gLauncher = launcher; }
void SetShell(ShellOpen *shell) { gShell = shell; }

bool StartProgramAgain(const QString &argument)
{
    return Launcher().StartDetached(QCoreApplication::applicationFilePath(), argument);
}

bool OpenLocalPath(const QString &path) { return Shell().Open(QUrl::fromLocalFile(path)); }
