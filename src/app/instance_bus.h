#pragma once
// Messages between the running instances of the program ("MrvSettingsChanged",
// "MrvFilesChanged"). Each instance listens on a local socket of its own in
// the user's runtime folder; a broadcast connects to every other socket found
// there and sends the message name. Messages carry no data: a sender writes
// what changed (settings, recent files) to disk before it broadcasts, and the
// receivers read it again. Main thread only; no widgets.
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

inline const QString MsgSettingsChanged = QStringLiteral("MrvSettingsChanged");
inline const QString MsgFilesChanged = QStringLiteral("MrvFilesChanged");

class InstanceBus : public QObject {
    Q_OBJECT
public:
    // Listens in folder; an empty folder means the user's runtime folder.
    // Sockets of instances that have ended without removing theirs are
    // deleted first.
    explicit InstanceBus(const QString &folder = QString(), QObject *parent = nullptr);
    ~InstanceBus() override;

    bool isListening() const;
    QString socketPath() const { return FSocketPath; }

    // Sends name to every other listening instance; never to this one.
    // Sockets that refuse the connection (their instance has ended) are
    // skipped. Returns the number of instances reached.
    int broadcast(const QString &name);

signals:
    // A message of another instance, delivered on this object's thread.
    void received(const QString &name);

private:
    QStringList peerSockets() const;
    void removeStaleSockets();
    void acceptConnections();
    void readMessages(QLocalSocket *socket);

    QString FFolder;
    QString FSocketPath;
    QLocalServer *FServer = nullptr;
};
