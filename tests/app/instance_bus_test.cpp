/*
 * Checks how running instances of the program tell each other about changes through local sockets
 * in a common folder. Several InstanceBus objects in one process stand for the instances: each has
 * its own socket file in the fixture's temporary folder, broadcast returns how many others it
 * reached, and the received signal hands over the message at the other end. Delivery goes through
 * the event loop, so arrivals are awaited with QTRY_COMPARE. Peers that crashed and peers that
 * send broken input are imitated with plain sockets.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/instance_bus.h"

namespace {

// Leaves a socket file behind as an instance that crashed would: bound,
// then closed without removing the file, so connecting is refused.
bool MakeDeadSocket(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path needs room for its closing zero, which the zeroed address supplies. Where sun_path
    // has 108 bytes, a name of 107 fits and one of 108 is refused.
    if (name.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    std::memcpy(address.sun_path, name.constData(), name.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(path);
}

class InstanceBusTest : public ::testing::Test {
protected:
    // A fatal assertion needs a function returning void, so the folder is checked here and not in
    // a constructor.
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
    QTemporaryDir Dir;
};

} // namespace

TEST_F(InstanceBusTest, BroadcastReachesEveryOtherInstanceButNotTheSender)
{
    InstanceBus a(Dir.path()), b(Dir.path()), c(Dir.path());
    ASSERT_TRUE(a.isListening() && b.isListening() && c.isListening());
    QSignalSpy gotA(&a, &InstanceBus::received), gotB(&b, &InstanceBus::received), gotC(&c, &InstanceBus::received);

    EXPECT_EQ(a.broadcast(MsgSettingsChanged), 2);
    EXPECT_EQ(b.broadcast(MsgFilesChanged), 2);
    QTRY_COMPARE(gotC.count(), 2);
    QTRY_COMPARE(gotB.count(), 1);
    QTRY_COMPARE(gotA.count(), 1);
    // QTRY_COMPARE stops at the first match. The extra wait gives a message wrongly sent back to
    // its sender time to arrive before the counts are checked again.
    QTest::qWait(50);

    EXPECT_EQ(gotA.count(), 1);
    EXPECT_EQ(gotA.at(0).at(0).toString(), MsgFilesChanged);
    EXPECT_EQ(gotB.count(), 1);
    EXPECT_EQ(gotB.at(0).at(0).toString(), MsgSettingsChanged);
    EXPECT_EQ(gotC.at(0).at(0).toString(), MsgSettingsChanged);
    EXPECT_EQ(gotC.at(1).at(0).toString(), MsgFilesChanged);
}

TEST_F(InstanceBusTest, DeadPeerIsSkippedAndRemovedByTheNextInstance)
{
    InstanceBus a(Dir.path());
    QSignalSpy gotA(&a, &InstanceBus::received);
    const QString dead = Dir.filePath(QStringLiteral("ravelin-bus-999999-0"));
    ASSERT_TRUE(MakeDeadSocket(dead));

    InstanceBus b(Dir.path()); // removes the dead socket at start
    EXPECT_FALSE(QFileInfo::exists(dead));
    // Made a second time, now that b has finished its cleaning, so that the broadcast itself meets
    // the dead socket. The result 1 counts only a.
    ASSERT_TRUE(MakeDeadSocket(dead));

    EXPECT_EQ(b.broadcast(MsgSettingsChanged), 1);
    QTRY_COMPARE(gotA.count(), 1);
    EXPECT_EQ(gotA.at(0).at(0).toString(), MsgSettingsChanged);
}

TEST_F(InstanceBusTest, EndedInstanceRemovesItsSocket)
{
    InstanceBus a(Dir.path());
    QString path;
    {
        InstanceBus b(Dir.path());
        // Copied out of the inner scope, since b is gone when the file is looked for again.
        path = b.socketPath();
        EXPECT_TRUE(QFileInfo::exists(path));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(a.broadcast(MsgFilesChanged), 0);
}

TEST_F(InstanceBusTest, OverlongOrSplitMessagesAreHandledSafely)
{
    InstanceBus a(Dir.path());
    QSignalSpy got(&a, &InstanceBus::received);

    // A message written in two pieces arrives once, whole.
    QLocalSocket split;
    split.connectToServer(a.socketPath());
    ASSERT_TRUE(split.waitForConnected(1000));
    split.write("MrvFiles");
    split.flush();
    // Lets the receiver read the first piece alone. Without a newline it must be kept until the
    // rest comes.
    QTest::qWait(20);
    split.write("Changed\n");
    split.flush();
    QTRY_COMPARE(got.count(), 1);
    EXPECT_EQ(got.at(0).at(0).toString(), MsgFilesChanged);

    // A line beyond any message name drops the connection and emits nothing.
    QLocalSocket flood;
    flood.connectToServer(a.socketPath());
    ASSERT_TRUE(flood.waitForConnected(1000));
    flood.write(QByteArray(100000, 'x'));
    // A valid message behind the flood must be lost with the connection: the count stays at 1,
    // from the split message above.
    flood.write("\nMrvSettingsChanged\n");
    flood.flush();
    QTRY_COMPARE(flood.state(), QLocalSocket::UnconnectedState);
    EXPECT_EQ(got.count(), 1);
}
