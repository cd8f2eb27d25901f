/*
 * Plays scripts of lines to send, lines to expect and waits. play() works off the steps at the
 * front until it needs a line, runs into a wait or fails; append(), take() and the end of a wait
 * each call it again. ScriptArea gives each session its own SessionScript with the same steps,
 * passes it the session's lines and gathers the errors.
 */
#include "standin/SessionScript.h"

#include "standin/Clock.h"
#include "standin/GameSession.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

namespace standin {

// --- SessionScript ---

SessionScript::SessionScript(Clock& clock, QObject* parent)
    : QObject(parent)
    , _clock(clock) {}

// Comes before append(), which plays at once: a Send step without a session is dropped.
void SessionScript::setSession(GameSession* session) {
    _session = session;
}

void SessionScript::append(const ScriptStep& step) {
    _steps.push_back(step);
    play();
}

void SessionScript::append(const QList<ScriptStep>& steps) {
    _steps.insert(_steps.end(), steps.begin(), steps.end());
    play();
}

bool SessionScript::awaitsLine() const {
    return !hasFailed() && !_waiting && !_steps.empty() && _steps.front().kind == ScriptStep::Kind::Expect;
}

QString SessionScript::awaitedLine() const {
    return awaitsLine() ? _steps.front().line : QString();
}

// A line that comes early, say during a wait, is kept until an Expect step takes it. Lines are
// never skipped, so an extra one fails the next Expect.
void SessionScript::take(const QString& line) {
    _unread << line;
    play();
}

// Keeps the first error and emits finished() just once for it.
void SessionScript::fail(const QString& error) {
    if (hasFailed())
        return;
    _error = error.isEmpty() ? QStringLiteral("failed") : error;
    emit finished();
}

void SessionScript::play() {
    while (!hasFailed() && !_waiting && !_steps.empty()) {
        // A copy, as the step is erased before its line is sent. If sendLine() leads back into
        // play(), that goes on with the next step and doesn't send this one twice.
        const ScriptStep step = _steps.front();
        switch (step.kind) {
        case ScriptStep::Kind::Expect:
            if (_unread.isEmpty())
                return;
            if (const QString line = _unread.takeFirst(); line != step.line) {
                fail(QStringLiteral("expected \"%1\", got \"%2\"").arg(step.line, line));
                return;
            }
            _steps.erase(_steps.begin());
            break;
        case ScriptStep::Kind::Send:
            _steps.erase(_steps.begin());
            if (_session)
                _session->sendLine(step.line);
            break;
        case ScriptStep::Kind::Wait:
            _steps.erase(_steps.begin());
            _waiting = true;
            _clock.callLater(step.ms, this, [this] {
                _waiting = false;
                play();
            });
            return;
        }
    }
    // fail() has already emitted finished() for a failed script.
    if (isDone() && !hasFailed())
        emit finished();
}

// --- ScriptArea ---

ScriptArea::ScriptArea(Clock& clock, QList<ScriptStep> steps)
    : _clock(clock)
    , _steps(std::move(steps)) {}

ScriptArea::~ScriptArea() = default;

QList<ScriptStep> parseScript(const QString& text) {
    QList<ScriptStep> steps;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        bool isWait = false;
        // "+500" waits 500 ms, "+-5" waits 0, and "+abc" is no number and is sent as it stands.
        const int ms = line.startsWith(u'+') ? line.mid(1).toInt(&isWait) : 0;
        if (isWait)
            steps << ScriptStep::wait(std::max(0, ms));
        else if (line.startsWith(QLatin1String("? ")))
            steps << ScriptStep::expect(line.mid(2));
        else
            steps << ScriptStep::send(line);
    }
    return steps;
}

// An unreadable file gives no steps, just as an empty one does.
QList<ScriptStep> readScriptFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "kaveltoStandin: cannot read the script %s\n", qPrintable(path));
        return {};
    }
    return parseScript(QString::fromUtf8(file.readAll()));
}

void ScriptArea::sessionStarted(GameSession& session) {
    auto script = std::make_unique<SessionScript>(_clock);
    SessionScript* raw = script.get();
    // Connected and listed before append(), since the script can finish or fail within that call.
    QObject::connect(raw, &SessionScript::finished, raw, [this, raw] {
        if (raw->hasFailed())
            _errors << raw->error();
    });
    raw->setSession(&session);
    _scripts.emplace_back(&session, std::move(script));
    raw->append(_steps);
}

void ScriptArea::lineReceived(GameSession& session, const QString& line) {
    if (SessionScript* script = scriptOf(session))
        script->take(line);
}

void ScriptArea::sessionClosed(GameSession& session) {
    const auto it = std::find_if(_scripts.begin(), _scripts.end(),
                                 [&](const auto& entry) { return entry.first == &session; });
    if (it == _scripts.end())
        return;
    // The error reaches _errors through finished(), so this comes before the script is given up.
    if (!it->second->isDone())
        it->second->fail(QStringLiteral("the connection ended with steps left"));
    // The script may be on the call stack of a step the session's close came from.
    it->second.release()->deleteLater();
    _scripts.erase(it);
}

SessionScript* ScriptArea::scriptOf(const GameSession& session) const {
    for (const auto& [s, script] : _scripts) {
        if (s == &session)
            return script.get();
    }
    return nullptr;
}

} // namespace standin
