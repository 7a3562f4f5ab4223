#pragma once
// Process launcher and shell for tests: they record what would have been
// started or opened and start nothing.
#include <QString>
#include <QUrl>
#include <vector>

#include "app/shell_services.h"

class RecordingLauncher : public ProcessLauncher {
public:
    struct Start {
        QString Program;
        QString Argument;
    };
    RecordingLauncher() { SetLauncher(this); }
    ~RecordingLauncher() override { SetLauncher(nullptr); }

    bool Answer = true;
    std::vector<Start> Starts;

    bool StartDetached(const QString &program, const QString &argument) override
    {
        Starts.push_back({program, argument});
        return Answer;
    }
};

class RecordingShell : public ShellOpen {
public:
    RecordingShell() { SetShell(this); }
    ~RecordingShell() override { SetShell(nullptr); }

    bool Answer = true;
    std::vector<QUrl> Opened;

    bool Open(const QUrl &url) override
    {
        Opened.push_back(url);
        return Answer;
    }
};
