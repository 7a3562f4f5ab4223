/*
 * Checks that the status list keeps its lines sorted and free of duplicates regardless of letter
 * case, and that the process-wide helper writes to whichever list StatusList points to.
 */
#include <gtest/gtest.h>

#include "model/status.h"

TEST(Status, SortedCaseInsensitiveWithoutDuplicates)
{
    TStatus status;
    int changes = 0;
    status.OnChange = [&] { ++changes; };
    status.Add(QStringLiteral("[Warning] Check the screen length."));
    status.Add(QStringLiteral("[Error] Enter a screen radius in the wells table for P1."));
    status.Add(QStringLiteral("[Message] Fit converged."));
    status.Add(QStringLiteral("[error] enter a screen radius in the wells table for p1."));
    status.Add(QStringLiteral("[Warning] Check the screen length."));
    EXPECT_EQ(status.Lines(), (QStringList{QStringLiteral("[Error] Enter a screen radius in the wells table for P1."),
                                           QStringLiteral("[Message] Fit converged."),
                                           QStringLiteral("[Warning] Check the screen length.")}));
    // Five Add calls, three notifications: the two repeats, one of them differing only in case,
    // leave the list untouched.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(status.IndexOf(QStringLiteral("[MESSAGE] FIT CONVERGED.")), 1);
}

TEST(Status, ProcessListIsOptional)
{
    AddStatusLine(QStringLiteral("[Message] nobody listens")); // no list yet: nothing happens
    TStatus status;
    StatusList = &status;
    AddStatusLine(QStringLiteral("[Message] x"));
    // The list is a local, so the global pointer is cleared before it dies.
    StatusList = nullptr;
    EXPECT_EQ(status.Count(), 1);
}
