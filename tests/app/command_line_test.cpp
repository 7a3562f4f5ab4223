/*
 * Feeds a table of argument lists to EvaluateCommandLine and compares each returned TStartCommand
 * with the expected one.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace {

struct CommandLineCase {
    QStringList Arguments;
    TStartCommand Expected;
};

} // namespace

TEST(CommandLine, OnlyTheFirstArgumentCountsAndIsComparedExactly)
{
    // The defaults of TStartCommand are themselves under test: an empty list and the exact
    // switches -Embedding, -Automation and -Splash must give this value.
    const TStartCommand startPage{};
    const TStartCommand newProject{TStartAction::NewProject, {}};
    auto open = [](const QString &name) { return TStartCommand{TStartAction::OpenFile, name}; };
    const CommandLineCase cases[] = {
        {{}, startPage},
        {{"-New"}, newProject},
        // Not the switch: a file of that name.
        {{"-new"}, open("-new")},
        {{"-NEW"}, open("-NEW")},
        {{"-Embedding"}, startPage},
        {{"-Automation"}, startPage},
        {{"-Splash"}, startPage},
        {{"-splash"}, open("-splash")},
        {{"/home/ann/Well 7.rvn"}, open("/home/ann/Well 7.rvn")},
        {{"first.rvn", "-New"}, open("first.rvn")},
        {{"-New", "second.rvn"}, newProject},
        {{"-Splash", "second.rvn"}, startPage},
    };
    // EXPECT_EQ lets later rows run after a mismatch; the joined arguments tell which row failed,
    // and are blank for the empty list.
    for (const CommandLineCase &c : cases)
        EXPECT_EQ(EvaluateCommandLine(c.Arguments), c.Expected) << c.Arguments.join(' ').toStdString();
}
