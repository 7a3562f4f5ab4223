#pragma once
// Starting a second process and handing a file or address to the desktop.
// Callers go through Launcher() and Shell(); the program uses the Qt
// implementations, and tests install recording fakes, so no test starts a
// program or opens a browser.
#include <QString>
#include <QUrl>

class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // Starts program detached with exactly one argument, passed as it is
    // (no quoting: it reaches the program as one argument even with spaces).
    // Returns false when the program could not be started.
    virtual bool StartDetached(const QString &program, const QString &argument) = 0;
};

class ShellOpen {
public:
    virtual ~ShellOpen() = default;
    // Opens a file, folder, web page or mail link with the desktop's
    // application for it. Returns false when nothing could open it.
    virtual bool Open(const QUrl &url) = 0;
};

// The services in force: the Qt implementations unless others are installed.
ProcessLauncher &Launcher();
ShellOpen &Shell();
// Install services (not owned); nullptr restores the Qt implementation.
void SetLauncher(ProcessLauncher *launcher);
void SetShell(ShellOpen *shell);

// Starts this program's file again with one argument ("-New" or a project file).
bool StartProgramAgain(const QString &argument);
// Opens url with the desktop's application for it; when nothing could open
// it, a warning says so and names the file, folder, web page or mail
// address, so that the user can open it by hand. failureText replaces the
// general warning. Returns whether it was opened.
bool OpenOrSay(const QUrl &url, const QString &failureText = QString());
