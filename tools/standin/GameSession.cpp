/*
 * Carries one client's traffic both ways. Incoming bytes are gathered in the frame reader and
 * reported frame by frame; outgoing bytes go straight to the socket or, on a slow link, through a
 * queue that pump() empties by timer. A close joins the same queue, so it cannot overtake data,
 * while abort() throws the queue away.
 */
#include "standin/GameSession.h"

#include <QLoggingCategory>
#include <QTcpSocket>

#include <algorithm>
#include <vector>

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
    _pump.setSingleShot(true);
    connect(&_pump, &QTimer::timeout, this, &GameSession::pump);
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
    if (_delayMs <= 0) {
        write(bytes);
        return;
    }
    // Up to three cuts at random places; each piece a millisecond after the one before.
    std::vector<qsizetype> cuts;
    const int count = int(_random() % 4);
    // A single byte cannot be cut, and the size check also keeps the modulo below from being zero.
    // Cuts lie between 1 and size - 1, so no piece is empty.
    for (int i = 0; i < count && bytes.size() > 1; ++i)
        cuts.push_back(1 + qsizetype(_random() % quint32(bytes.size() - 1)));
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    cuts.push_back(bytes.size());
    const qint64 due = _linkTime.elapsed() + _delayMs;
    qsizetype from = 0;
    for (size_t i = 0; i < cuts.size(); ++i) {
        // Ten bytes cut at 3 and 7 leave as 3, 4 and 3 bytes, due at due, due + 1 and due + 2.
        _delayed.push_back({due + qint64(i), bytes.mid(from, cuts[i] - from)});
        from = cuts[i];
    }
    if (!_pump.isActive())
        pump();
}

void GameSession::setSlowLink(int delayMs, quint32 seed) {
    _delayMs = delayMs;
    _random.seed(seed);
    // Queued due times are counted from this start, so the link is to be set up before anything is
    // queued.
    _linkTime.start();
}

void GameSession::write(const QByteArray& bytes) {
    _socket->write(bytes);
    _socket->flush();
}

void GameSession::pump() {
    // Only the front is looked at: a piece that is due still waits behind an earlier one that is
    // not, which keeps the bytes in order.
    while (!_delayed.empty() && _delayed.front().dueMs <= _linkTime.elapsed()) {
        const Delayed next = std::move(_delayed.front());
        _delayed.pop_front();
        if (!_socket)
            return;
        if (next.close) {
            // Whatever was queued after the close is dropped with it.
            _delayed.clear();
            _socket->disconnectFromHost();
            return;
        }
        if (isConnected())
            write(next.bytes);
    }
    if (!_delayed.empty())
        _pump.start(int(std::max<qint64>(0, _delayed.front().dueMs - _linkTime.elapsed())));
}

void GameSession::close() {
    if (!_socket)
        return;
    if (!_delayed.empty()) {
        // Shares the last piece's due time, so the close follows that piece without further delay.
        _delayed.push_back({_delayed.back().dueMs, {}, true});
        return;
    }
    _socket->disconnectFromHost();
}

void GameSession::abort() {
    _delayed.clear();
    _pump.stop();
    if (!_socket)
        return;
    // Cut off first, so that the socket's disconnected signal does not come back as closed().
    _socket->disconnect(this);
    _socket->abort();
}

void GameSession::onReadyRead() {
    if (!_socket)
        return;
    // A read may end in the middle of a frame; the reader keeps the rest for the next call.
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
        // abort() reports nothing, so the end is reported here; without it the owner would not
        // learn that the session is over.
        emit closed(this);
    }
}

} // namespace standin
