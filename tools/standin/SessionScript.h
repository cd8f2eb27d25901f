#pragma once

#include "standin/SessionArea.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace standin {

class Clock;
class GameSession;

// One step of a scripted session.
struct ScriptStep {
    enum class Kind { Send, Wait, Expect };
    Kind kind = Kind::Send;
    QString line; // Send: the line to send; Expect: the client line awaited
    int ms = 0;   // Wait

    static ScriptStep send(const QString& line) { return {Kind::Send, line, 0}; }
    static ScriptStep wait(int ms) { return {Kind::Wait, QString(), ms}; }
    static ScriptStep expect(const QString& line) { return {Kind::Expect, line, 0}; }
};

// A script as text, one step a line: a line to send, "+MS" to wait, "? LINE" to await the client's
// line; empty lines are skipped.
QList<ScriptStep> parseScript(const QString& text);
// The script of a file (the lobby's and the table's scripted modes); no steps, with the reason logged,
// when the file cannot be read.
QList<ScriptStep> readScriptFile(const QString& path);

// The scripted mode of a game session: plays its steps in order on the session it is given (lines to
// send, waits on the clock, client lines to await). The client's lines are matched in the order they
// came against the awaited ones; one other than the line awaited fails the script, which then plays
// nothing more. Lines that come after the last awaited one are kept unread.
class SessionScript : public QObject {
    Q_OBJECT
public:
    explicit SessionScript(Clock& clock, QObject* parent = nullptr);

    // Where the lines go; none: they are dropped. Steps go on across a change of session.
    void setSession(GameSession* session);
    // Adds a step and plays on as far as it can.
    void append(const ScriptStep& step);
    void append(const QList<ScriptStep>& steps);

    // The script waits for a client line (and has not failed).
    bool awaitsLine() const;
    QString awaitedLine() const;
    // The client's next line; kept until the script awaits one.
    void take(const QString& line);

    bool isDone() const { return _steps.empty() && !_waiting; }
    bool hasFailed() const { return !_error.isEmpty(); }
    QString error() const { return _error; }
    // Fails the script from outside (a time-out of its owner, the session gone, ...).
    void fail(const QString& error);

signals:
    // Every step has been played, or the script failed.
    void finished();

private:
    void play();

    Clock& _clock;
    QPointer<GameSession> _session;
    std::vector<ScriptStep> _steps;
    QStringList _unread;   // client lines not matched yet
    bool _waiting = false; // a Wait step is running
    QString _error;
};

// An area that plays the same script on each of its sessions, from the auth answer on.
class ScriptArea : public SessionArea {
public:
    ScriptArea(Clock& clock, QList<ScriptStep> steps);
    ~ScriptArea() override;

    void sessionStarted(GameSession& session) override;
    void lineReceived(GameSession& session, const QString& line) override;
    void sessionClosed(GameSession& session) override;

    // The script of a session still connected; nullptr for another.
    SessionScript* scriptOf(const GameSession& session) const;
    // Every failure so far, of every session.
    QStringList errors() const { return _errors; }

private:
    Clock& _clock;
    QList<ScriptStep> _steps;
    std::vector<std::pair<const GameSession*, std::unique_ptr<SessionScript>>> _scripts;
    QStringList _errors;
};

} // namespace standin
