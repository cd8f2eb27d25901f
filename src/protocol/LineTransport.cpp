#include "protocol/LineTransport.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace protocol {

namespace {
Q_LOGGING_CATEGORY(lcTransport, "kavelto.transport")
} // namespace

// --- LineTransport ---

LineTransport::LineTransport(QObject* parent)
    : QObject(parent)
    , _socket(new QTcpSocket(this))
    , _keepAlive(new QTimer(this)) {
    QObject::connect(_socket, &QTcpSocket::connected, this, &LineTransport::onConnected);
    QObject::connect(_socket, &QTcpSocket::readyRead, this, &LineTransport::onReadyRead);
    QObject::connect(_socket, &QTcpSocket::disconnected, this, &LineTransport::onDisconnected);
    QObject::connect(_socket, &QTcpSocket::errorOccurred, this, &LineTransport::onError);
    QObject::connect(_keepAlive, &QTimer::timeout, this, &LineTransport::onKeepAlive);
}

LineTransport::~LineTransport() {
    // Going away reports nothing: whoever deletes the transport is done with it.
    _socket->disconnect(this);
    _keepAlive->disconnect(this);
    _socket->abort();
    // The owner may drop the transport from inside a handler of one of the socket's own signals, which
    // the socket must outlive; it goes once control is back in the event loop.
    _socket->setParent(nullptr);
    if (QCoreApplication::instance())
        _socket->deleteLater();
    else
        delete _socket;
}

void LineTransport::setAuthPair(const QString& a, const QString& c) {
    _authA = a;
    _authC = c;
}

void LineTransport::setKeepAliveInterval(int ms) {
    _keepAliveMs = qMax(1, ms);
}

void LineTransport::connect(const QString& host, quint16 port) {
    if (_state != State::Idle || !_listening)
        return;
    _state = State::Connecting;
    qCInfo(lcTransport) << "connecting to" << host << port;
    _socket->connectToHost(host, port);
}

void LineTransport::sendData(const QString& line) {
    if (_state != State::Connected)
        return;
    write(protocol::FrameCodec::clientFrame(line));
}

void LineTransport::disConnect() {
    if (_state == State::Connecting) {
        _state = State::Ended;
        _socket->abort();
        return;
    }
    if (_state != State::Connected)
        return;
    _state = State::Ended;
    _keepAlive->stop();
    // Lines written just before are still delivered; the socket closes after them.
    _socket->disconnectFromHost();
    if (_listening)
        emit gameEvent(GameEvent(GameEvent::Connection_Closed));
}

void LineTransport::cleanUp() {
    _listening = false;
    _socket->disconnect(this);
    _keepAlive->stop();
    _keepAlive->disconnect(this);
}

void LineTransport::onConnected() {
    if (_state != State::Connecting)
        return;
    _state = State::Connected;
    qCInfo(lcTransport) << "connected";
    // The auth line goes into the socket first, so that no line the owner sends from its Connected
    // handler can get ahead of it; it leaves when control returns to the event loop.
    write(protocol::FrameCodec::authFrame(_authA, _authC));
    QPointer<LineTransport> self(this);
    emit gameEvent(GameEvent(GameEvent::Connected));
    // The owner may have closed, cleaned up or dropped the transport while handling the event.
    if (!self || _state != State::Connected || !_listening)
        return;
    _keepAlive->start(_keepAliveMs);
}

void LineTransport::onReadyRead() {
    if (_state != State::Connected) {
        _socket->readAll();
        return;
    }
    _reader.append(_socket->readAll());
    QPointer<LineTransport> self(this);
    QByteArray frame;
    while (_reader.next(&frame)) {
        emit gameEvent(GameEvent(GameEvent::Data_Received, protocol::FrameCodec::decodeServerFrame(frame)));
        // The owner may have closed, cleaned up or dropped the transport while handling the line.
        if (!self || _state != State::Connected || !_listening)
            return;
    }
    if (_reader.overflowed()) {
        qCWarning(lcTransport) << "frame longer than" << protocol::FrameCodec::MAX_FRAME_BYTES
                               << "bytes; closing";
        _state = State::Ended;
        _keepAlive->stop();
        _socket->abort();
        end(GameEvent::Connection_Error);
    }
}

void LineTransport::onDisconnected() {
    if (_state == State::Connected)
        end(GameEvent::Connection_Closed);
}

void LineTransport::onError() {
    const auto error = _socket->error();
    if (_state == State::Connected && error == QAbstractSocket::RemoteHostClosedError) {
        end(GameEvent::Connection_Closed);
        return;
    }
    if (_state != State::Connecting && _state != State::Connected)
        return;
    qCWarning(lcTransport) << "socket error:" << _socket->errorString();
    end(GameEvent::Connection_Error);
}

void LineTransport::onKeepAlive() {
    sendData(QStringLiteral("pong"));
}

void LineTransport::end(const QString& eventType) {
    _state = State::Ended;
    _keepAlive->stop();
    if (_listening)
        emit gameEvent(GameEvent(eventType));
}

void LineTransport::write(const QByteArray& frame) {
    _socket->write(frame);
}

} // namespace protocol
