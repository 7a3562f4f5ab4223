#pragma once
// The program's manual: one HTML file per language, "manual/<code>/ravelin.html"
// in the program's file folders, with its PDF twin beside it. Its topics are
// the headings that carry an anchor named "topic-<context number>", which the
// help commands, the Help buttons of dialogs and the options pages ask for.
#include <QString>
#include <QStringList>
#include <vector>

struct THelpTopic {
    int Context = 0;  // the context number of the anchor
    QString Anchor;   // "topic-<Context>"
    QString Title;    // the heading's plain text
    int Level = 1;    // 1 for <h1>, 2 for <h2>, 3 for <h3>
};

// The anchor of a context number.
QString HelpAnchor(int context);

// The topics of a manual in document order: every <h1>..<h3> with an anchor
// "topic-<n>" (an <a name="topic-n"> inside the heading or an id on it).
std::vector<THelpTopic> ParseHelpTopics(const QString &html);

// The topic of a context number; the first topic for an unknown number, null
// for a manual without topics.
const THelpTopic *FindHelpTopic(const std::vector<THelpTopic> &topics, int context);

// The folders that may hold the manual of a language, best first: that
// language's folder, then English's, under each of the program's file
// folders (beside the program, the installation, the system data folders).
QStringList ManualFolders(const QString &language);

// The help file (the HTML manual) of a language; the path the first folder
// would hold when none exists, so that a message can name it.
QString HelpFilePath(const QString &language);
