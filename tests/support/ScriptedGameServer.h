#pragma once

#include "protocol/FrameCodec.h"
#include "standin/Clock.h"
#include "standin/SessionScript.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>

#include <optional>

namespace standin {
class GameSession;
}

// An in-process game server on loopback that speaks the client's framing, for tests: the stand-in's
// game session in its scripted mode. It serves one client at a time (a new connection replaces the
// old one).
//
// Two ways to use it:
// - step by step: nextLine() / nextFrame() wait for what the client sends, sendLine() answers;
// - scripted: expect(line, replies) queues "when the client sends this line, send these", played as the
//   frames arrive; waitForScript() waits until every expectation was met (or one failed).
// Every wait has a timeout, so a test never hangs.
class ScriptedGameServer : public QObject {
    Q_OBJECT
public:
    static constexpr int DEFAULT_TIMEOUT_MS = 5000;

    explicit ScriptedGameServer(QObject* parent = nullptr);
    ~ScriptedGameServer() override;

    // Listens on 127.0.0.1 on a free port.
    bool listen();
    QString host() const { return QStringLiteral("127.0.0.1"); }
    quint16 port() const;

    bool waitForClient(int timeoutMs = DEFAULT_TIMEOUT_MS);
    bool hasClient() const;
    // The client's side of the connection has closed.
    bool waitForClientGone(int timeoutMs = DEFAULT_TIMEOUT_MS);

    // The next frame of the client, raw (without its zero byte); nothing on time-out.
    std::optional<QByteArray> nextFrame(int timeoutMs = DEFAULT_TIMEOUT_MS);
    // The next line: the first frame of a connection as it stands, later ones decoded; the final "\n"
    // taken off. A later frame without its "\n", or that is not the clean Base64 text of its line, is
    // noted in framingErrors().
    std::optional<QString> nextLine(int timeoutMs = DEFAULT_TIMEOUT_MS);
    // True when the client sends nothing within the time.
    bool quietFor(int ms);

    void expect(const QString& line, const QStringList& replies = {});
    bool waitForScript(int timeoutMs = DEFAULT_TIMEOUT_MS);
    QString scriptError() const { return _scriptError.isEmpty() ? _script.error() : _scriptError; }

    // Sends "ping" and waits for the client's "pong": the client has then read every line sent before it.
    // The client's other lines meanwhile are appended to `others`. False on time-out. A keep-alive "pong"
    // of the client's transport looks the same: a test that syncs puts the keep-alive out of its way.
    bool sync(QStringList* others, int timeoutMs = DEFAULT_TIMEOUT_MS);

    // One line as a server frame.
    void sendLine(const QString& line);
    // Exactly these bytes, in one write.
    void sendRaw(const QByteArray& bytes);
    // Closes the server's side of the connection.
    void closeClient();

    QStringList framingErrors() const { return _framingErrors; }
    // Every frame of the current connection so far, raw.
    QList<QByteArray> frames() const { return _frames; }

private:
    void onNewConnection();
    void onFrame(standin::GameSession* session, const protocol::ClientFrame& frame);
    QString lineOf(const protocol::ClientFrame& frame);
    void playScript();

    QTcpServer _server;
    standin::SystemClock _clock;
    QPointer<standin::GameSession> _client;
    QList<QByteArray> _frames;
    QList<protocol::ClientFrame> _pending; // not yet taken by nextFrame()/nextLine() or the script
    standin::SessionScript _script;
    QString _scriptError;
    QStringList _framingErrors;
};
