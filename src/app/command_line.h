#pragma once
// What the program does with its command line once the main window exists.
// Only the first argument counts, compared exactly and case-sensitively:
// "-New" opens a new, unnamed project; "-Embedding", "-Automation" and
// "-Splash" are accepted and ignored; anything else is a project file.
// A second process that the file commands start goes through the same rule.
#include <QString>
#include <QStringList>

enum class TStartAction { ShowStartPage, NewProject, OpenFile };

struct TStartCommand {
    TStartAction Action = TStartAction::ShowStartPage;
    QString FileName; // the project file for OpenFile, else empty

    bool operator==(const TStartCommand &) const = default;
};

// arguments: the program's arguments without the program itself.
TStartCommand EvaluateCommandLine(const QStringList &arguments);
