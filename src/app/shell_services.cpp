/*
 * Two replaceable services stand between the program and the desktop: one starts a process, the
 * other opens a URL. Launcher() and Shell() look at the installed pointer on every call and fall
 * back to the static Qt object when it is null, so a newly installed service counts from the next
 * call on. OpenOrSay uses the same choice and turns a failure into a warning box.
 */
#include "app/shell_services.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "platform/prompts.h"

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
// The pointer is only stored, so an installed service must outlive its use; pass nullptr before
// destroying it.
void SetLauncher(ProcessLauncher *launcher) { gLauncher = launcher; }
void SetShell(ShellOpen *shell) { gShell = shell; }

bool StartProgramAgain(const QString &argument)
{
    return Launcher().StartDetached(QCoreApplication::applicationFilePath(), argument);
}

bool OpenOrSay(const QUrl &url, const QString &failureText)
{
    if (Shell().Open(url))
        return true;
    // A caller's text passes through the empty first branch unchanged. Mail is tested before the
    // local-file check because a mailto URL is not a local file either and would get the browser
    // text.
    QString text = failureText;
    if (!text.isEmpty()) {
    } else if (url.scheme() == QLatin1String("mailto")) {
        text = QCoreApplication::translate("TShell", "No mail program could be started. Write to %1.").arg(url.path());
    } else if (!url.isLocalFile()) {
        text = QCoreApplication::translate("TShell", "No web browser could be started. The address is %1.")
                   .arg(url.toDisplayString());
    } else if (QFileInfo(url.toLocalFile()).isDir()) {
        text = QCoreApplication::translate("TShell", "No file manager could be started. The folder is \"%1\".")
                   .arg(QDir::toNativeSeparators(url.toLocalFile()));
    } else {
        text = QCoreApplication::translate("TShell", "No program could be started to open the file \"%1\".")
                   .arg(QDir::toNativeSeparators(url.toLocalFile()));
    }
    Prompts().MessageDlg(text, TMsgDlgType::mtWarning, mbOK);
    return false;
}
