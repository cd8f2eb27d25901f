#include "ScriptedGameServer.h"

#include "protocol/Base64.h"

#include <QTcpSocket>
#include <QTest>

ScriptedGameServer::ScriptedGameServer(QObject* parent)
    : QObject(parent) {
    connect(&_server, &QTcpServer::newConnection, this, &ScriptedGameServer::onNewConnection);
}

ScriptedGameServer::~ScriptedGameServer() {
    if (_client) {
        _client->disconnect(this);
        _client->abort();
    }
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
    return _client && _client->state() == QAbstractSocket::ConnectedState;
}

bool ScriptedGameServer::waitForClientGone(int timeoutMs) {
    return QTest::qWaitFor([this] { return !hasClient(); }, timeoutMs);
}

std::optional<QByteArray> ScriptedGameServer::nextFrame(int timeoutMs) {
    if (!QTest::qWaitFor([this] { return !_pending.isEmpty(); }, timeoutMs))
        return std::nullopt;
    ++_taken;
    return _pending.takeFirst();
}

std::optional<QString> ScriptedGameServer::nextLine(int timeoutMs) {
    const bool first = _taken == 0;
    const auto frame = nextFrame(timeoutMs);
    if (!frame)
        return std::nullopt;
    return lineOf(*frame, first);
}

bool ScriptedGameServer::quietFor(int ms) {
    QTest::qWait(ms);
    return _pending.isEmpty();
}

void ScriptedGameServer::expect(const QString& line, const QStringList& replies) {
    _script.append({line, replies});
    playScript();
}

bool ScriptedGameServer::waitForScript(int timeoutMs) {
    const bool done =
        QTest::qWaitFor([this] { return _script.isEmpty() || !_scriptError.isEmpty(); }, timeoutMs);
    if (!done && _scriptError.isEmpty())
        _scriptError = QStringLiteral("timed out waiting for \"%1\"").arg(_script.first().line);
    return _scriptError.isEmpty();
}

void ScriptedGameServer::sendLine(const QString& line) {
    sendRaw(protocol::LineTransport::serverFrame(line));
}

void ScriptedGameServer::sendRaw(const QByteArray& bytes) {
    if (!_client)
        return;
    _client->write(bytes);
    _client->flush();
}

void ScriptedGameServer::closeClient() {
    if (_client)
        _client->disconnectFromHost();
}

void ScriptedGameServer::onNewConnection() {
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        if (_client) {
            _client->disconnect(this);
            _client->abort();
            _client->deleteLater();
        }
        _client = socket;
        _reader.clear();
        _frames.clear();
        _pending.clear();
        _taken = 0;
        connect(socket, &QTcpSocket::readyRead, this, &ScriptedGameServer::onReadyRead);
    }
}

void ScriptedGameServer::onReadyRead() {
    auto* socket = qobject_cast<QTcpSocket*>(sender());
    if (!socket || socket != _client)
        return;
    _reader.append(socket->readAll());
    QByteArray frame;
    while (_reader.next(&frame)) {
        _frames.append(frame);
        _pending.append(frame);
    }
    playScript();
}

QString ScriptedGameServer::lineOf(const QByteArray& frame, bool first) {
    if (first) {
        QByteArray text = frame;
        if (text.endsWith('\n'))
            text.chop(1);
        return QString::fromUtf8(text);
    }
    const QString line = protocol::LineTransport::decodeClientFrame(frame);
    if (!frame.endsWith('\n'))
        _framingErrors
            << QStringLiteral("frame without its line end: %1").arg(QString::fromLatin1(frame.toHex()));
    else if (protocol::Base64::Encode(line).toLatin1() + '\n' != frame)
        _framingErrors << QStringLiteral("frame is not the Base64 text of a line: %1")
                              .arg(QString::fromLatin1(frame.toHex()));
    return line;
}

void ScriptedGameServer::playScript() {
    while (!_script.isEmpty() && _scriptError.isEmpty() && !_pending.isEmpty()) {
        const bool first = _taken == 0;
        ++_taken;
        const QString line = lineOf(_pending.takeFirst(), first);
        const Expectation expectation = _script.takeFirst();
        if (line != expectation.line) {
            _scriptError = QStringLiteral("expected \"%1\", got \"%2\"").arg(expectation.line, line);
            return;
        }
        for (const QString& reply : expectation.replies)
            sendLine(reply);
    }
}
