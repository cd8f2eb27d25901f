#pragma once

#include "platform/LineTransport.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>

#include <functional>
#include <optional>

class QTcpSocket;

namespace standin {

// What the game server tells a client about itself in the auth document.
struct GameIdentity {
    QString game = QStringLiteral("rummy"); // where/game
    QString room = QStringLiteral("1");     // where/room
    QString login;                          // identity/login: the user's name at the server
    QString id;                             // identity/id
    QString time;                           // identity/time
    QString hash;                           // identity/hash
    // content/game, read by a table only
    QString nr = QStringLiteral("1");
    QString access = QStringLiteral("0");
    QString timeout = QStringLiteral("30");
    QString rated = QStringLiteral("1");
    QString parameters;
};

// One client connection of the stand-in game server.
class GameSession : public QObject {
    Q_OBJECT
public:
    GameSession(QTcpSocket* socket, QObject* parent);
    ~GameSession() override;

    bool isAuthenticated() const { return _authenticated; }
    const GameIdentity& identity() const { return _identity; }
    // The auth pair the session was let in with (never logged); empty before that.
    const QString& pairA() const { return _pairA; }
    const QString& pairC() const { return _pairC; }

    void sendLine(const QString& line);
    // Ends the connection from the server's side, after what was sent.
    void close();

signals:
    // The first frame, in clear: the two words of the auth pair (empty when it was not an auth line).
    void authRequested(standin::GameSession* session, const QString& a, const QString& c);
    void lineReceived(standin::GameSession* session, const QString& line);
    void closed(standin::GameSession* session);

private:
    friend class GameServer;
    void onReadyRead();

    QPointer<QTcpSocket> _socket;
    platform::FrameReader _reader;
    bool _firstFrame = true;
    bool _authenticated = false;
    GameIdentity _identity;
    QString _pairA;
    QString _pairC;
};

// The stand-in's game server: listens on the game port, answers each connection's auth line with
// "auth ok " and the auth document (or "auth error" and a close), answers a client's "ping" with "pong"
// and takes the client's keep-alive "pong" silently. Every other line is handed on through
// lineReceived() for the lobby and table stand-ins.
class GameServer : public QObject {
    Q_OBJECT
public:
    // Decides whether a pair is let in, and as whom; nothing refuses it.
    using AuthResolver = std::function<std::optional<GameIdentity>(const QString& a, const QString& c)>;

    explicit GameServer(QObject* parent = nullptr);

    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const { return _server.serverPort(); }
    QString errorString() const { return _server.errorString(); }

    // Without a resolver every pair of two non-empty words is let in, the first word as the login.
    void setAuthResolver(AuthResolver resolver) { _resolver = std::move(resolver); }

    QList<GameSession*> sessions() const;

    // The auth document of an identity, on one line.
    static QString authDocument(const GameIdentity& identity);

signals:
    void authenticated(standin::GameSession* session);
    void lineReceived(standin::GameSession* session, const QString& line);
    void sessionClosed(standin::GameSession* session);

private:
    void onNewConnection();
    void onAuthRequested(GameSession* session, const QString& a, const QString& c);
    void onLine(GameSession* session, const QString& line);

    QTcpServer _server;
    AuthResolver _resolver;
    QList<QPointer<GameSession>> _sessions;
};

// The stand-in's one game server, made at the first call; the game area starts it on the game port,
// and the lobby and table areas hook into it from their own start functions, in any order.
GameServer* gameServer();

} // namespace standin
