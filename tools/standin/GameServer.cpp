/*
 * Lets game clients in and passes their lines to the area that plays them. A new connection
 * becomes a GameSession whose first frame goes to onAuth(), where the resolver turns the pair into
 * an identity or refuses it. The identity's area name picks the SessionArea, which then hears of
 * the session's start, lines and end, each time before the matching signal goes out. Area code may
 * destroy the session during the first two calls, so these are guarded by a QPointer.
 */
#include "standin/GameServer.h"

#include "standin/Clock.h"
#include "standin/SessionArea.h"

#include <QCryptographicHash>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <QXmlStreamWriter>

namespace standin {

namespace {
Q_LOGGING_CATEGORY(lcGameServer, "kavelto.standin.game")
} // namespace

GameServer::GameServer(Clock& clock, QObject* parent)
    : QObject(parent)
    , _clock(clock) {
    // The default until setAuthResolver() replaces it. It leaves the identity's area empty, so
    // such sessions are heard only through the signals.
    _resolver = [this](const QString& a, const QString& c) -> std::optional<GameIdentity> {
        if (a.isEmpty() || c.isEmpty())
            return std::nullopt;
        return identityFor(a, _clock.nowMs());
    };
    connect(&_server, &QTcpServer::newConnection, this, &GameServer::onNewConnection);
}

bool GameServer::listen(const QHostAddress& address, quint16 port) {
    return _server.listen(address, port);
}

// A null area takes the name out again. Sessions already let in keep the pointer they were given,
// so an area must outlive them.
void GameServer::setArea(const QString& name, SessionArea* area) {
    if (area)
        _areas.insert(name, area);
    else
        _areas.remove(name);
}

QList<GameSession*> GameServer::sessions() const {
    QList<GameSession*> out;
    // Entries turn null when their session is destroyed and stay in the list until the next
    // connection clears them out.
    for (const auto& session : _sessions) {
        if (session)
            out << session.data();
    }
    return out;
}

GameIdentity GameServer::identityFor(const QString& login, qint64 nowMs) {
    GameIdentity identity;
    identity.login = login;
    // The explicit seed 0 keeps the id of a login independent of Qt's per-process hash seed. Ids
    // run from 0 to 99999, so two logins can share one.
    identity.id = QString::number(qHash(login, 0) % 100000);
    // Whole seconds: 1700000000000 ms becomes "1700000000". The hash below covers the login
    // followed by this text, so both must be final before it is computed.
    identity.time = QString::number(nowMs / 1000);
    identity.hash = QString::fromLatin1(
        QCryptographicHash::hash((identity.login + identity.time).toUtf8(), QCryptographicHash::Sha256)
            .toHex());
    return identity;
}

QString GameServer::authDocument(const GameIdentity& identity) {
    QString xml;
    // Writes no line breaks of its own with auto-formatting left off, which keeps the document
    // within the single line that onAuth() sends.
    QXmlStreamWriter w(&xml);
    w.writeStartElement(QStringLiteral("auth"));
    w.writeStartElement(QStringLiteral("where"));
    w.writeTextElement(QStringLiteral("game"), identity.game);
    w.writeTextElement(QStringLiteral("room"), identity.room);
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("identity"));
    w.writeTextElement(QStringLiteral("login"), identity.login);
    w.writeTextElement(QStringLiteral("id"), identity.id);
    w.writeTextElement(QStringLiteral("time"), identity.time);
    w.writeTextElement(QStringLiteral("hash"), identity.hash);
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("content"));
    w.writeStartElement(QStringLiteral("game"));
    w.writeTextElement(QStringLiteral("nr"), identity.nr);
    w.writeTextElement(QStringLiteral("access"), identity.access);
    w.writeTextElement(QStringLiteral("timeout"), identity.timeout);
    w.writeTextElement(QStringLiteral("rated"), identity.rated);
    w.writeTextElement(QStringLiteral("parameters"), identity.parameters);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    return xml;
}

void GameServer::onNewConnection() {
    // One newConnection signal may stand for several waiting sockets, so the queue is emptied.
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        auto* session = new GameSession(socket, this);
        // Offsets the seed by the list's length before the clean-up below: with seed 7 the first
        // connection gets 7 and the second 8, so their cuts differ yet can be repeated.
        if (_slowLinkMs > 0)
            session->setSlowLink(_slowLinkMs, _slowLinkSeed + quint32(_sessions.size()));
        _sessions.removeAll(nullptr);
        _sessions.append(session);
        qCInfo(lcGameServer) << "client connected from" << socket->peerAddress().toString();
        connect(session, &GameSession::frameReceived, this, &GameServer::onFrame);
        connect(session, &GameSession::closed, this, &GameServer::onClosed);
    }
}

void GameServer::onFrame(GameSession* session, const protocol::ClientFrame& frame) {
    if (frame.first) {
        onAuth(session, frame.line);
        return;
    }
    // After a refusal the session is still not authenticated, so lines that follow are dropped.
    if (!session->isAuthenticated())
        return;
    if (frame.line == QLatin1String("pong"))
        return; // the client's keep-alive
    if (frame.line == QLatin1String("ping")) {
        session->sendLine(QStringLiteral("pong"));
        return;
    }
    QPointer<GameSession> alive(session);
    if (SessionArea* area = session->area())
        area->lineReceived(*session, frame.line);
    if (alive)
        emit lineReceived(session, frame.line);
}

void GameServer::onAuth(GameSession* session, const QString& line) {
    // The pair is a secret of the user's: it is never logged.
    QString a;
    QString c;
    std::optional<GameIdentity> identity;
    if (protocol::parseAuthLine(line, &a, &c) && _resolver)
        identity = _resolver(a, c);
    // take() removes the entry, which makes the answer a one-off, and gives Usual when none is
    // set. A pair the resolver refuses does not use it up.
    const AuthAnswer answer = identity ? _nextAnswers.take(identity->area) : AuthAnswer::Usual;
    if (!identity || answer == AuthAnswer::Refusal) {
        qCInfo(lcGameServer) << "auth refused";
        session->sendLine(QStringLiteral("auth error"));
        session->close();
        return;
    }
    SessionArea* area = _areas.value(identity->area);
    if (!identity->area.isEmpty() && !area)
        qCInfo(lcGameServer) << "no area" << identity->area << "here; the session's lines go nowhere";
    // The state is set and the answer sent before the area starts, so the area's first lines
    // follow the auth document. An unreadable document changes only the text; the session is let
    // in all the same.
    session->setAuthenticated(*identity, area);
    session->sendLine(QStringLiteral("auth ok ") + (answer == AuthAnswer::Unreadable
                                                        ? QStringLiteral("<auth><where><game>")
                                                        : authDocument(*identity)));
    qCInfo(lcGameServer) << "client authenticated";
    QPointer<GameSession> alive(session);
    if (area)
        area->sessionStarted(*session);
    if (alive)
        emit authenticated(session);
}

void GameServer::onClosed(GameSession* session) {
    qCInfo(lcGameServer) << "client gone";
    if (SessionArea* area = session->area())
        area->sessionClosed(*session);
    emit sessionClosed(session);
    // Deferred because this runs inside a signal of the session itself. The identity also stays
    // readable for the slots of sessionClosed().
    session->deleteLater();
}

} // namespace standin
