#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/shell_services.h"
#include "support/recording_shell.h"

TEST(ShellServices, SecondInstanceGetsTheProgramAndOneUnquotedArgument)
{
    RecordingLauncher launcher;
    const QString project = QStringLiteral("/home/user/Pumping tests/Well 3 \"east\".rvn");
    EXPECT_TRUE(StartProgramAgain(project));
    launcher.Answer = false;
    EXPECT_FALSE(StartProgramAgain(QStringLiteral("-New")));
    ASSERT_EQ(launcher.Starts.size(), 2u);
    EXPECT_EQ(launcher.Starts[0].Program, QCoreApplication::applicationFilePath());
    EXPECT_EQ(launcher.Starts[0].Argument, project);
    EXPECT_EQ(launcher.Starts[1].Argument, QStringLiteral("-New"));
}

TEST(ShellServices, LocalPathsOpenAsFileUrls)
{
    RecordingShell shell;
    EXPECT_TRUE(OpenLocalPath(QStringLiteral("/data/backups #2/")));
    ASSERT_EQ(shell.Opened.size(), 1u);
    EXPECT_TRUE(shell.Opened[0].isLocalFile());
    EXPECT_EQ(shell.Opened[0].toLocalFile(), QStringLiteral("/data/backups #2/"));
}
