/*
 * Accepts a client on a loopback socket and queues its frames for a test or a script to consume.
 * onNewConnection() wraps the socket in a session, onFrame() files what arrives, and playScript()
 * feeds the queue to the script while that awaits a line; the rest stays for nextFrame() and
 * nextLine(). The waits run the Qt event loop, so frames arrive while a test waits.
 */
#include "ScriptedGameServer.h"

#include "standin/GameSession.h"

#include <QTcpSocket>
#include <QTest>

ScriptedGameServer::ScriptedGameServer(QObject* parent)
    : QObject(parent)
    , _script(_clock) {
    connect(&_server, &QTcpServer::newConnection, this, &ScriptedGameServer::onNewConnection);
}

ScriptedGameServer::~ScriptedGameServer() {
    // The session is a child of this object, so QObject's destructor would delete it only after
    // members such as _script and _clock are gone; here they still exist.
    delete _client.data();
}

bool ScriptedGameServer::listen() {
    return _server.listen(QHostAddress::LocalHost, 0);
}

quint16 ScriptedGameServer::port() const {
    return _server.serverPort();
}

bool ScriptedGameServer::waitForClient(int timeoutMs) {
    return QTest::qWaitFor([this] { return hasClient(); }, timeoutMs);
}

bool ScriptedGameServer::hasClient() const {
    return _client && _client->isConnected();
}

bool ScriptedGameServer::waitForClientGone(int timeoutMs) {
    return QTest::qWaitFor([this] { return !hasClient(); }, timeoutMs);
}

std::optional<QByteArray> ScriptedGameServer::nextFrame(int timeoutMs) {
    if (!QTest::qWaitFor([this] { return !_pending.isEmpty(); }, timeoutMs))
        return std::nullopt;
    return _pending.takeFirst().raw;
}

std::optional<QString> ScriptedGameServer::nextLine(int timeoutMs) {
    if (!QTest::qWaitFor([this] { return !_pending.isEmpty(); }, timeoutMs))
        return std::nullopt;
    return lineOf(_pending.takeFirst());
}

bool ScriptedGameServer::quietFor(int ms) {
    QTest::qWait(ms);
    return _pending.isEmpty();
}

void ScriptedGameServer::expect(const QString& line, const QStringList& replies) {
    _script.append(standin::ScriptStep::expect(line));
    for (const QString& reply : replies)
        _script.append(standin::ScriptStep::send(reply));
    // The awaited frame may already be queued, and then no further signal would come to play it.
    playScript();
}

bool ScriptedGameServer::waitForScript(int timeoutMs) {
    const bool done = QTest::qWaitFor([this] { return _script.isDone() || _script.hasFailed(); }, timeoutMs);
    if (_script.hasFailed())
        _scriptError = _script.error();
    else if (!done)
        _scriptError = QStringLiteral("timed out waiting for \"%1\"").arg(_script.awaitedLine());
    // _scriptError is not cleared here, so after one failure or time-out later calls return false
    // too.
    return _scriptError.isEmpty();
}

bool ScriptedGameServer::sync(QStringList* others, int timeoutMs) {
    sendLine(QStringLiteral("ping"));
    for (;;) {
        // The time-out starts anew for each line, so the whole wait can last longer than
        // timeoutMs.
        const auto line = nextLine(timeoutMs);
        if (!line)
            return false;
        if (*line == QLatin1String("pong"))
            return true;
        others->append(*line);
    }
}

void ScriptedGameServer::sendLine(const QString& line) {
    if (_client)
        _client->sendLine(line);
}

void ScriptedGameServer::sendRaw(const QByteArray& bytes) {
    if (_client)
        _client->sendRaw(bytes);
}

void ScriptedGameServer::closeClient() {
    if (_client)
        _client->close();
}

void ScriptedGameServer::onNewConnection() {
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        if (_client) {
            _client->abort();
            _client->deleteLater();
        }
        _client = new standin::GameSession(socket, this);
        // Both lists describe the current connection only; _framingErrors carries over to the next
        // one.
        _frames.clear();
        _pending.clear();
        _script.setSession(_client);
        connect(_client, &standin::GameSession::frameReceived, this, &ScriptedGameServer::onFrame);
    }
}

void ScriptedGameServer::onFrame(standin::GameSession* session, const protocol::ClientFrame& frame) {
    // A replaced session lives on until its deleteLater() runs, and its frames must not mix with
    // the new client's.
    if (session != _client)
        return;
    _frames.append(frame.raw);
    _pending.append(frame);
    playScript();
}

// Notes at most one error per frame and returns the line either way. A later frame "YWJj" without
// "\n" is noted as "frame without its line end: 59574a6a".
QString ScriptedGameServer::lineOf(const protocol::ClientFrame& frame) {
    if (!frame.first && !frame.raw.endsWith('\n'))
        _framingErrors
            << QStringLiteral("frame without its line end: %1").arg(QString::fromLatin1(frame.raw.toHex()));
    else if (!frame.first && !frame.clean)
        _framingErrors << QStringLiteral("frame is not the Base64 text of a line: %1")
                              .arg(QString::fromLatin1(frame.raw.toHex()));
    return frame.line;
}

void ScriptedGameServer::playScript() {
    while (_script.awaitsLine() && !_pending.isEmpty())
        _script.take(lineOf(_pending.takeFirst()));
}
