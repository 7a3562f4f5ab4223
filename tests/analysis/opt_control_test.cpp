// Fit control: message list order and duplicates, re-entrant lock.
#include "analysis/opt_control.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

TEST(OptControl, StartsBlank)
{
    TOptControl c;
    EXPECT_FALSE(c.Cancel);
    EXPECT_EQ(c.IterationCount, 0);
    EXPECT_EQ(c.StopReason, OptResNotFound);
    EXPECT_TRUE(c.StatusMessages().isEmpty());
}

TEST(OptControl, MessagesSortedIgnoringCaseWithoutDuplicates)
{
    TOptControl c;
    EXPECT_TRUE(c.AddStatusMessage("[Warning] b"));
    EXPECT_TRUE(c.AddStatusMessage("[Error] Z"));
    EXPECT_TRUE(c.AddStatusMessage("[Message] a"));
    EXPECT_FALSE(c.AddStatusMessage("[ERROR] z"));  // same text ignoring case
    EXPECT_FALSE(c.AddStatusMessage("[Warning] b"));
    // Differs from "[Error] Z" after the prefix, so it is accepted. Ignoring case, it sorts first
    // because a comes before z, and [error] before [message] and [warning].
    EXPECT_TRUE(c.AddStatusMessage("[error] a"));
    EXPECT_EQ(c.StatusMessages(),
              (QStringList{"[error] a", "[Error] Z", "[Message] a", "[Warning] b"}));

    // Setting replaces the four earlier messages and applies the same rules: "B" arrives before
    // "b", so "B" is the spelling kept.
    c.SetStatusMessages({"x", "B", "b", "a"});
    EXPECT_EQ(c.StatusMessages(), (QStringList{"a", "B", "x"}));
}

TEST(OptControl, LockIsReentrantAndExcludesOtherThreads)
{
    TOptControl c;
    // Atomic because this thread reads it while t may be writing it.
    std::atomic<bool> otherInside{false};
    c.Lock();
    c.Lock(); // a nested lock on the same thread must not deadlock
    std::thread t([&] {
        c.Lock();
        otherInside = true;
        c.IterationCount = 7;
        c.UnLock();
    });
    // Gives t time to reach its Lock. A slow start cannot fail the check, only weaken it.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(otherInside);
    c.UnLock();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(otherInside); // still held once
    c.UnLock();
    // Joining first guarantees that t has finished both writes before they are read.
    t.join();
    EXPECT_TRUE(otherInside);
    EXPECT_EQ(c.IterationCount, 7);
}
