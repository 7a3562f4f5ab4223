/*
 * Checks how the program hands work over to the desktop: starting itself again with one argument,
 * and opening files, folders, web pages and mail addresses. Each test first sets up a recording
 * object, then calls the free functions; the object notes what was asked for and its Answer
 * decides whether the call succeeds, so one field switches between the good and the failing path.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "app/shell_services.h"
#include "support/recording_shell.h"
#include "support/scripted_prompts.h"

TEST(ShellServices, SecondInstanceGetsTheProgramAndOneUnquotedArgument)
{
    RecordingLauncher launcher;
    // Blanks and quotes in the path must arrive unchanged; splitting at a blank or adding quotes
    // would break the comparison below.
    const QString project = QStringLiteral("/home/user/Pumping tests/Well 3 \"east\".rvn");
    EXPECT_TRUE(StartProgramAgain(project));
    launcher.Answer = false;
    EXPECT_FALSE(StartProgramAgain(QStringLiteral("-New")));
    ASSERT_EQ(launcher.Starts.size(), 2u);
    EXPECT_EQ(launcher.Starts[0].Program, QCoreApplication::applicationFilePath());
    EXPECT_EQ(launcher.Starts[0].Argument, project);
    EXPECT_EQ(launcher.Starts[1].Argument, QStringLiteral("-New"));
}

// What nothing on the desktop could open is named in a warning, so that the
// user can open it by hand; what was opened is not mentioned.
TEST(ShellServices, WhatCouldNotBeOpenedIsNamed)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("manual #2.pdf"));
    struct Case {
        const char *Name;
        QUrl Url;
        QString Says;
    } cases[] = {
        {"a file", QUrl::fromLocalFile(file), "the file \"" + QDir::toNativeSeparators(file) + "\""},
        {"a folder", QUrl::fromLocalFile(dir.path()), "folder is \"" + QDir::toNativeSeparators(dir.path()) + "\""},
        {"a web page", QUrl(QStringLiteral("https://www.veltrix.example/ravelin")),
         "web browser could be started. The address is https://www.veltrix.example/ravelin"},
        {"a mail", QUrl(QStringLiteral("mailto:support@veltrix.example?subject=Ravelin")),
         "mail program could be started. Write to support@veltrix.example."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        RecordingShell shell;
        ScriptedPrompts prompts;
        EXPECT_TRUE(OpenOrSay(c.Url));
        EXPECT_TRUE(prompts.Messages.empty());
        // From here the same address is refused, so a message must appear where the first call
        // gave none.
        shell.Answer = false;
        EXPECT_FALSE(OpenOrSay(c.Url));
        // Both calls reach the shell, so the refused one is entry 1, while the only message is
        // entry 0.
        ASSERT_EQ(shell.Opened.size(), 2u);
        EXPECT_EQ(shell.Opened[1], c.Url);
        ASSERT_EQ(prompts.Messages.size(), 1u);
        EXPECT_TRUE(prompts.Messages[0].Text.contains(c.Says)) << prompts.Messages[0].Text.toStdString();
    }
}
