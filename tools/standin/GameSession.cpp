#include "standin/GameSession.h"

#include <QLoggingCategory>
#include <QTcpSocket>

namespace standin {

namespace {
Q_LOGGING_CATEGORY(lcSession, "kavelto.standin.session")
}

GameSession::GameSession(QTcpSocket* socket, QObject* parent)
    : QObject(parent)
    , _socket(socket) {
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, &GameSession::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, [this] { emit closed(this); });
}

GameSession::~GameSession() {
    abort();
}

bool GameSession::isConnected() const {
    return _socket && _socket->state() == QAbstractSocket::ConnectedState;
}

void GameSession::setAuthenticated(const GameIdentity& identity, SessionArea* area) {
    _authenticated = true;
    _identity = identity;
    _area = area;
}

void GameSession::sendLine(const QString& line) {
    sendRaw(protocol::FrameCodec::serverFrame(line));
}

void GameSession::sendRaw(const QByteArray& bytes) {
    if (!isConnected())
        return;
    _socket->write(bytes);
    _socket->flush();
}

void GameSession::close() {
    if (_socket)
        _socket->disconnectFromHost();
}

void GameSession::abort() {
    if (!_socket)
        return;
    _socket->disconnect(this);
    _socket->abort();
}

void GameSession::onReadyRead() {
    if (!_socket)
        return;
    _reader.append(_socket->readAll());
    QPointer<GameSession> self(this);
    protocol::ClientFrame frame;
    // The owner may close or drop the session while it handles a frame.
    while (self && isConnected() && _reader.next(&frame))
        emit frameReceived(this, frame);
    if (self && _socket && _reader.overflowed()) {
        qCWarning(lcSession) << "client frame longer than" << protocol::FrameCodec::MAX_FRAME_BYTES
                             << "bytes; dropping the connection";
        abort();
        emit closed(this);
    }
}

} // namespace standin
