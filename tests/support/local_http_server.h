#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (a free port) for tests of network
// code. It answers each request from a table of routes, one request per
// connection, and runs in the test's thread: it serves while the code under
// test waits in an event loop.
#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <cctype>
#include <functional>
#include <map>
#include <optional>

class LocalHttpServer {
public:
    struct Route {
        int Status = 200;
        QByteArray Body;
        // The Content-Length sent; -1 sends the body's size, -2 sends none.
        qint64 AnnouncedLength = -1;
        // Bytes of the body sent before the connection is closed (a truncated
        // body); -1 sends the whole body.
        qint64 SendBytes = -1;
        // Keeps the connection open after the bytes sent, as a stalled server.
        bool Stall = false;
        // Closes the connection without an answer.
        bool Drop = false;
    };

    LocalHttpServer()
    {
        Server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&Server, &QTcpServer::newConnection, &Server, [this] {
            while (QTcpSocket *socket = Server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Serve(socket); });
        });
    }

    bool IsListening() const { return Server.isListening(); }
    // "127.0.0.1:port/path": an address without scheme, as the feed holds them.
    QString Address(const QString &path) const
    {
        return QStringLiteral("127.0.0.1:%1/%2").arg(Server.serverPort()).arg(path);
    }
    QString Url(const QString &path) const { return QStringLiteral("http://") + Address(path); }

    // Routes by path ("/webinfo.xml"); an unknown path answers 404.
    std::map<QByteArray, Route> Routes;
    // Asked first for paths without a route: an answer made for the path.
    std::function<std::optional<Route>(const QByteArray &path)> Handler;
    // The requests served, as "GET /path".
    QStringList Requests;

private:
    void Serve(QTcpSocket *socket)
    {
        QByteArray &request = Pending[socket];
        request += socket->readAll();
        // Not HTTP (a TLS handshake for an https address): hang up.
        if (!request.isEmpty() && !std::isalpha(static_cast<unsigned char>(request[0])))
            return socket->disconnectFromHost();
        const qsizetype end = request.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        request.clear();
        if (words.size() < 2)
            return socket->disconnectFromHost();
        const QByteArray method = words[0], path = words[1];
        Requests << QString::fromLatin1(method + ' ' + path);

        Route route{404, QByteArrayLiteral("not found")};
        if (const auto it = Routes.find(path); it != Routes.end())
            route = it->second;
        else if (Handler)
            route = Handler(path).value_or(route);
        if (route.Drop)
            return socket->abort();
        QByteArray answer = "HTTP/1.1 " + QByteArray::number(route.Status) + (route.Status == 200 ? " OK" : " Error")
                            + "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n";
        if (route.AnnouncedLength != -2)
            answer += "Content-Length: "
                      + QByteArray::number(route.AnnouncedLength == -1 ? route.Body.size() : route.AnnouncedLength)
                      + "\r\n";
        answer += "\r\n";
        if (method != "HEAD")
            answer += route.SendBytes < 0 ? route.Body : route.Body.left(route.SendBytes);
        socket->write(answer);
        if (!route.Stall)
            socket->disconnectFromHost();
    }

    QTcpServer Server;
    std::map<QTcpSocket *, QByteArray> Pending;
};
