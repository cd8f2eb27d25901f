#include "GameServer.h"

#include "PairRegistry.h"
#include "Standin.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <QXmlStreamWriter>

#include <cstdio>
#include <cstdlib>

namespace standin {

namespace {
Q_LOGGING_CATEGORY(lcGameServer, "kavelto.standin.game")

std::optional<GameIdentity> defaultIdentity(const QString& a, const QString& c) {
    if (a.isEmpty() || c.isEmpty())
        return std::nullopt;
    GameIdentity identity;
    identity.login = a;
    identity.id = QString::number(qHash(a, 0) % 100000);
    identity.time = QString::number(QDateTime::currentSecsSinceEpoch());
    identity.hash = QString::fromLatin1(
        QCryptographicHash::hash((identity.login + identity.time).toUtf8(), QCryptographicHash::Sha256)
            .toHex());
    return identity;
}

void startGameServer(Context& ctx) {
    GameServer* server = gameServer();
    if (!server->listen(QHostAddress::LocalHost, ctx.gamePort)) {
        std::fprintf(stderr, "kaveltoStandin: cannot listen on 127.0.0.1:%u for the game server\n",
                     unsigned(ctx.gamePort));
        std::exit(1);
    }
    ctx.gamePort = server->port(); // the port taken when 0 was asked for
    // Only a pair that the web routes issued lets a connection in; any other gets "auth error".
    server->setAuthResolver(&resolveIssuedPair);
}

const Area gameArea("game", &startGameServer);
} // namespace

GameServer* gameServer() {
    static GameServer* const server = new GameServer(QCoreApplication::instance());
    return server;
}

// --- GameSession ---

GameSession::GameSession(QTcpSocket* socket, QObject* parent)
    : QObject(parent)
    , _socket(socket) {
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, &GameSession::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, [this] { emit closed(this); });
}

GameSession::~GameSession() {
    if (_socket) {
        _socket->disconnect(this);
        _socket->abort();
    }
}

void GameSession::sendLine(const QString& line) {
    if (_socket && _socket->state() == QAbstractSocket::ConnectedState)
        _socket->write(platform::LineTransport::serverFrame(line));
}

void GameSession::close() {
    if (_socket)
        _socket->disconnectFromHost();
}

void GameSession::onReadyRead() {
    if (!_socket)
        return;
    _reader.append(_socket->readAll());
    QPointer<GameSession> self(this);
    QByteArray frame;
    while (self && _reader.next(&frame)) {
        if (_firstFrame) {
            _firstFrame = false;
            // "auth a c\n", in clear.
            QString text = QString::fromUtf8(frame);
            if (text.endsWith(QLatin1Char('\n')))
                text.chop(1);
            const QStringList words = text.split(QLatin1Char(' '));
            if (words.size() == 3 && words[0] == QLatin1String("auth"))
                emit authRequested(this, words[1], words[2]);
            else
                emit authRequested(this, QString(), QString());
            continue;
        }
        emit lineReceived(this, platform::LineTransport::decodeClientFrame(frame));
    }
    if (self && _reader.overflowed()) {
        qCWarning(lcGameServer) << "client frame too long; dropping the connection";
        _socket->abort();
    }
}

// --- GameServer ---

GameServer::GameServer(QObject* parent)
    : QObject(parent)
    , _resolver(defaultIdentity) {
    connect(&_server, &QTcpServer::newConnection, this, &GameServer::onNewConnection);
}

bool GameServer::listen(const QHostAddress& address, quint16 port) {
    return _server.listen(address, port);
}

QList<GameSession*> GameServer::sessions() const {
    QList<GameSession*> out;
    for (const auto& session : _sessions) {
        if (session)
            out << session.data();
    }
    return out;
}

QString GameServer::authDocument(const GameIdentity& identity) {
    QString xml;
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
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        auto* session = new GameSession(socket, this);
        _sessions.removeAll(nullptr);
        _sessions.append(session);
        qCInfo(lcGameServer) << "client connected from" << socket->peerAddress().toString();
        connect(session, &GameSession::authRequested, this, &GameServer::onAuthRequested);
        connect(session, &GameSession::lineReceived, this, &GameServer::onLine);
        connect(session, &GameSession::closed, this, [this](GameSession* s) {
            qCInfo(lcGameServer) << "client gone";
            emit sessionClosed(s);
            s->deleteLater();
        });
    }
}

void GameServer::onAuthRequested(GameSession* session, const QString& a, const QString& c) {
    // The pair is a secret of the user's: it is never logged.
    const std::optional<GameIdentity> identity = _resolver ? _resolver(a, c) : std::nullopt;
    if (!identity) {
        qCInfo(lcGameServer) << "auth refused";
        session->sendLine(QStringLiteral("auth error"));
        session->close();
        return;
    }
    session->_authenticated = true;
    session->_identity = *identity;
    session->_pairA = a;
    session->_pairC = c;
    session->sendLine(QStringLiteral("auth ok ") + authDocument(*identity));
    qCInfo(lcGameServer) << "client authenticated";
    emit authenticated(session);
}

void GameServer::onLine(GameSession* session, const QString& line) {
    if (!session->isAuthenticated())
        return;
    if (line == QLatin1String("pong"))
        return; // the client's keep-alive
    if (line == QLatin1String("ping")) {
        session->sendLine(QStringLiteral("pong"));
        return;
    }
    emit lineReceived(session, line);
}

} // namespace standin
