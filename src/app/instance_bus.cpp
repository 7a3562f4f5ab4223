/*
 * Passes short message names between running instances over local sockets, with the shared folder
 * as the only registry of who is there. Each bus owns one socket file, and a broadcast opens a
 * brief connection to every other one, writes a single line and leaves. On the receiving side a
 * connection is taken from the server, read line by line and deleted when it disconnects. Probing
 * and sending block the calling thread for up to the timeouts below.
 */
#include "app/instance_bus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <atomic>

namespace {

const QString SocketPrefix = QStringLiteral("ravelin-bus-");
// Longer lines are no message of ours: the connection is dropped.
constexpr qint64 MaxMessageLength = 256;
// Applies to each socket in turn: together with the write timeout, one peer that does not respond
// can hold up a broadcast for about 1250 ms.
constexpr int ConnectTimeoutMs = 250;
constexpr int WriteTimeoutMs = 1000;

std::atomic<int> gBusCount{0};

} // namespace

InstanceBus::InstanceBus(const QString &folder, QObject *parent) : QObject(parent), FFolder(folder)
{
    if (FFolder.isEmpty())
        FFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QDir().mkpath(FFolder);
    // Runs while FSocketPath is still empty, so peerSockets leaves nothing out and a leftover file
    // under this process's own number is probed too.
    removeStaleSockets();
    // Named per process; a second bus of the same process (tests) gets its own number.
    FSocketPath = QDir(FFolder).filePath(
        SocketPrefix + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-')
        + QString::number(gBusCount.fetch_add(1)));
    // A leftover file of the same name, possible when a process number is used again, would make
    // listen fail.
    QLocalServer::removeServer(FSocketPath);
    FServer = new QLocalServer(this);
    // Has to be set before listen, which creates the socket with these access rights: the current
    // user only.
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(FServer, &QLocalServer::newConnection, this, &InstanceBus::acceptConnections);
    if (!FServer->listen(FSocketPath))
        qWarning("Ravelin: cannot listen for other instances on %s: %s", qPrintable(FSocketPath),
                 qPrintable(FServer->errorString()));
}

InstanceBus::~InstanceBus()
{
    FServer->close(); // removes the socket file
}

bool InstanceBus::isListening() const { return FServer->isListening(); }

QStringList InstanceBus::peerSockets() const
{
    const QDir dir(FFolder);
    QStringList paths;
    // QDir::System is needed because Qt counts Unix sockets as system files, not as regular ones.
    for (const QString &name : dir.entryList({SocketPrefix + QLatin1Char('*')}, QDir::System | QDir::Files)) {
        const QString path = dir.filePath(name);
        if (path != FSocketPath)
            paths << path;
    }
    return paths;
}

void InstanceBus::removeStaleSockets()
{
    for (const QString &path : peerSockets()) {
        QLocalSocket probe;
        probe.connectToServer(path);
        // Only a refused connection shows that nobody listens any more. After a timeout the
        // instance may just be busy, so its file stays.
        if (!probe.waitForConnected(ConnectTimeoutMs)
            && probe.error() == QLocalSocket::ConnectionRefusedError)
            QFile::remove(path);
        probe.abort();
    }
}

int InstanceBus::broadcast(const QString &name)
{
    // The newline ends the message for the receiver, so a name containing one would arrive as
    // several messages.
    const QByteArray message = name.toUtf8() + '\n';
    int reached = 0;
    for (const QString &path : peerSockets()) {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (!socket.waitForConnected(ConnectTimeoutMs))
            continue;
        socket.write(message);
        // The wait also returns false when nothing is left to write, hence the second test.
        // Reached means that the bytes were handed over, not that the peer has read them.
        if (socket.waitForBytesWritten(WriteTimeoutMs) || socket.bytesToWrite() == 0)
            ++reached;
        socket.disconnectFromServer();
    }
    return reached;
}

void InstanceBus::acceptConnections()
{
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket *socket = FServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessages(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The sender may have written and gone before the socket was taken.
        readMessages(socket);
    }
}

void InstanceBus::readMessages(QLocalSocket *socket)
{
    while (socket->canReadLine()) {
        // Room for 256 bytes and the newline. A longer line comes back cut, without its newline,
        // and the connection is dropped.
        const QByteArray line = socket->readLine(MaxMessageLength + 1);
        if (!line.endsWith('\n')) {
            socket->abort();
            return;
        }
        const QString name = QString::fromUtf8(line).trimmed();
        if (!name.isEmpty())
            emit received(name);
    }
    // Guards against a line that never ends: 256 bytes without a newline may still wait for the
    // rest, 257 may not.
    if (socket->bytesAvailable() > MaxMessageLength)
        socket->abort();
}
