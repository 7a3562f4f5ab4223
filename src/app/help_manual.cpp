/*
 * Locates the HTML manual of a language and turns its headings into the topic list that the help
 * window shows and scrolls by. The context number is the key throughout: it is read from an anchor
 * in the HTML, kept in the topic, and turned back into the same anchor text for scrolling. Folder
 * order carries the language fallback, with English behind the wanted language.
 */
#include "app/help_manual.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include "platform/app_paths.h"

QString HelpAnchor(int context) { return QStringLiteral("topic-%1").arg(context); }

std::vector<THelpTopic> ParseHelpTopics(const QString &html)
{
    // Headings are written on one line each; the anchor is either the
    // heading's id or a named link inside it.
    static const QRegularExpression heading(
        QStringLiteral(R"(<h([1-3])([^>]*)>(.*?)</h\1>)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // The number is captured without its prefix: id="topic-1520" gives 1520. Only double-quoted
    // values match.
    static const QRegularExpression anchor(QStringLiteral(R"re((?:id|name)\s*=\s*"topic-(\d+)")re"),
                                           QRegularExpression::CaseInsensitiveOption);
    std::vector<THelpTopic> topics;
    for (auto it = heading.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // An anchor on the heading tag itself wins over one inside the heading.
        QRegularExpressionMatch a = anchor.match(m.captured(2));
        if (!a.hasMatch())
            a = anchor.match(m.captured(3));
        // A heading without a topic anchor cannot be asked for by number, so it is left out of the
        // list.
        if (!a.hasMatch())
            continue;
        THelpTopic topic;
        topic.Context = a.captured(1).toInt();
        topic.Anchor = HelpAnchor(topic.Context);
        topic.Title = QTextDocumentFragment::fromHtml(m.captured(3)).toPlainText().simplified();
        topic.Level = m.captured(1).toInt();
        topics.push_back(topic);
    }
    return topics;
}

// The result points into topics and is valid only while that vector is unchanged. If a number
// occurs twice, the first topic is taken.
const THelpTopic *FindHelpTopic(const std::vector<THelpTopic> &topics, int context)
{
    for (const THelpTopic &topic : topics)
        if (topic.Context == context)
            return &topic;
    return topics.empty() ? nullptr : &topics.front();
}

QStringList ManualFolders(const QString &language)
{
    QStringList folders;
    QStringList languages{language};
    // For English itself nothing is added, so its folders are not listed twice.
    if (language != QLatin1String("en"))
        languages << QStringLiteral("en");
    for (const QString &code : languages)
        folders << AppPaths::ProgramFileFolders(QStringLiteral("manual/") + code);
    return folders;
}

QString HelpFilePath(const QString &language)
{
    const QStringList folders = ManualFolders(language);
    // The file name is joined without a separator, so each folder has to end with a slash.
    for (const QString &folder : folders)
        if (QFileInfo(folder + QStringLiteral("ravelin.html")).isFile())
            return folder + QStringLiteral("ravelin.html");
    // value(0) yields an empty string for an empty list, which leaves just the bare file name.
    return folders.value(0) + QStringLiteral("ravelin.html");
}
