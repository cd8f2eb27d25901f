#pragma once

#include "standin/GameSession.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>

#include <functional>
#include <optional>

namespace standin {

class Clock;
class SessionArea;

// The stand-in's game server: listens on the game port, answers each connection's auth line with
// "auth ok " and the auth document (or "auth error" and a close), answers a client's "ping" with "pong"
// and takes the client's keep-alive "pong" silently. Every other line goes to the area the session was
// let in for, and out through lineReceived().
class GameServer : public QObject {
    Q_OBJECT
public:
    // Decides whether a pair is let in, and as whom; nothing refuses it.
    using AuthResolver = std::function<std::optional<GameIdentity>(const QString& a, const QString& c)>;

    explicit GameServer(Clock& clock, QObject* parent = nullptr);

    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const { return _server.serverPort(); }
    QString errorString() const { return _server.errorString(); }

    // Without a resolver every pair of two non-empty words is let in, the first word as the login.
    void setAuthResolver(AuthResolver resolver) { _resolver = std::move(resolver); }
    // The area that plays the sessions whose identity names it; the server does not own it.
    void setArea(const QString& name, SessionArea* area);

    // How an auth that lets a session in is answered: as usual, with "auth error" and a close, or with
    // "auth ok " and a document that is not XML.
    enum class AuthAnswer { Usual, Refusal, Unreadable };
    // The answer to the next session let in for the area, once; later ones are answered as usual.
    void answerNextAuth(const QString& area, AuthAnswer answer) { _nextAnswers.insert(area, answer); }

    QList<GameSession*> sessions() const;
    // Every connection from now on goes over a slow link (GameSession::setSlowLink); 0: none.
    void setSlowLink(int delayMs, quint32 seed) {
        _slowLinkMs = delayMs;
        _slowLinkSeed = seed;
    }

    // The auth document of an identity, on one line.
    static QString authDocument(const GameIdentity& identity);
    // The identity of a login at this moment, with its id, time and hash filled in.
    static GameIdentity identityFor(const QString& login, qint64 nowMs);

signals:
    void authenticated(standin::GameSession* session);
    void lineReceived(standin::GameSession* session, const QString& line);
    void sessionClosed(standin::GameSession* session);

private:
    void onNewConnection();
    void onFrame(GameSession* session, const protocol::ClientFrame& frame);
    void onAuth(GameSession* session, const QString& line);
    void onClosed(GameSession* session);

    Clock& _clock;
    QTcpServer _server;
    AuthResolver _resolver;
    QHash<QString, SessionArea*> _areas;
    QHash<QString, AuthAnswer> _nextAnswers;
    QList<QPointer<GameSession>> _sessions;
    int _slowLinkMs = 0;
    quint32 _slowLinkSeed = 0;
};

} // namespace standin
